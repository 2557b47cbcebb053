// The print module's driver: owns every service of a run, loads the definitions of _PRN,
// reads the parameter file and runs one pass over the presentation data file. A run
// succeeds only when nothing failed and no serious entry was recorded; every failure that
// happens once the error file's path is known leaves a "GRV" entry in it.
#pragma once

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/ajustes/clsGestorParametros.h"
#include "dll/ajustes/clsInterfazAlmac.h"
#include "dll/balizas/clsGestor_XML.h"
#include "dll/marcha/clsGestorProgreso.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "print_module/clsLstDescrip.h"
#include "print_module/clsReferencia.h"
#include "print_module/iSalidasPresentacion.h"

#include <map>
#include <memory>
#include <string>

namespace modimp
{

class clsMain
{
  public:
    // p_strCarpetaPrograma: the folder whose _PRN holds the definitions; the executable's own
    // folder when empty.
    explicit clsMain(std::shared_ptr<iSalidasPresentacion> p_objSalidas,
                     std::string p_strCarpetaPrograma = {});

    // p_strLinea: the whole command-line text, the parameter file's path (empty: ask for it).
    bool booRealizarDeclaraciones(marcha::clsGestorProgreso& p_GestorProgreso, const std::string& p_strLinea);

    // False once the user has cancelled the parameter window.
    bool booAceptadoParametros() const { return booAceptado; }

    // The folder the executable runs from.
    static std::string strCarpetaEjecutable();

  private:
    bool booCargarDefiniciones(const std::string& p_strLinea);
    // Why the error file named by the parameters must not be replaced ("" when it may).
    std::string strMotivoFicheroErroresRechazado(const std::string& p_strFichero);
    // Why the parameters must be refused because two of the run's inputs, outputs and copies
    // name one file, or an output names a file of the main program ("" when none does);
    // p_booFicheroErrores when the error file is one of them (it must not be written then).
    std::string strMotivoNombresRepetidos(bool& p_booFicheroErrores);
    bool booProcesarFicheroDatos(marcha::clsGestorProgreso& p_GestorProgreso);
    std::string strRuta(const std::string& p_strSufijo) const;
    // Characters of a record of the data-file format.
    long lngLongitudFormato(const std::string& p_strFormato);
    // A "GRV" entry straight into the error file, when its path is known.
    void GrabarFalloGrave(const std::string& p_strDescripcion);

    bool booAceptado = true;
    ajustes::clsGestorParametros objGestorParametros;
    tramas::clsProcesadorFicheros objProcesadorFicheros;
    papel::ClsProcesadorImpresion objProcesadorImpresion;
    tramas::clsProcesadorFicheros objProcesadorPDF;
    ajustes::clsInterfazAlmac objInterfazAlmac;
    moldes::clsgestorObjetos objGestorObjetos;
    ajustes::ClsGestorErrores objGestorErrores;
    balizas::clsGestor_XML objGestorXML;
    ajustes::clsGestorMensajes objGestorMensajes;
    clsLstDescrip objListaProvincias;
    clsReferencia objReferencia;

    std::shared_ptr<iSalidasPresentacion> m_objSalidas;
    std::string m_strCarpetaPrograma;
    std::string m_strPaso; // the loading step, for the failure box
    bool m_booFicheroErroresConocido = false;
    bool m_booLineaLarga = false; // the data file was refused for a line far too long
    std::map<std::string, long> m_colLongitudes;
    bool m_booUltimaLongitud = false;
    std::string m_strUltimoFormato;
    long m_lngUltimaLongitud = 0;
};

} // namespace modimp
