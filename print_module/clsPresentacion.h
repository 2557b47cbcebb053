// The root of one run's record graph: the services lent by the driver, the presenter, the
// declarations in file order and the barcode header values; the outputs act on it through
// iSalidasPresentacion.
#pragma once

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/ajustes/clsGestorParametros.h"
#include "dll/balizas/clsGestor_XML.h"
#include "dll/marcha/clsGestorProgreso.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/rumbo/clsPartesDisco.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsLstDescrip.h"
#include "print_module/clsPresentador.h"
#include "print_module/clsPropiedades.h"
#include "print_module/iSalidasPresentacion.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modimp
{

class clsValidaciones917;

class clsPresentacion
{
  public:
    explicit clsPresentacion(std::shared_ptr<iSalidasPresentacion> p_objSalidas);
    clsPresentacion(const clsPresentacion&) = delete;
    clsPresentacion& operator=(const clsPresentacion&) = delete;

    // Services, not owned (the driver's).
    tramas::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;
    tramas::clsProcesadorFicheros* clsProcesadorPDF = nullptr;
    ajustes::clsGestorParametros* clsGestorParametros = nullptr;
    moldes::clsgestorObjetos* clsGestorObjetos = nullptr;
    ajustes::clsGestorMensajes* clsGestorMensajes = nullptr;
    ajustes::ClsGestorErrores* clsGestorErrores = nullptr;
    clsLstDescrip* clsListaProvincias = nullptr;
    balizas::clsGestor_XML* clsGestorXML = nullptr;
    marcha::clsGestorProgreso* clsGestorProgreso = nullptr;
    papel::ClsProcesadorImpresion* clsProcesadorImpresion = nullptr; // the page printer of the outputs
    std::string strSelloElectronico;

    clsPresentador& objPresentador() { return m_objPresentador; }
    std::vector<std::unique_ptr<clsDeclaracion>>& colDeclaraciones() { return m_colDeclaraciones; }
    plataforma::Coleccion& colPDF() { return m_colPDF; }
    iSalidasPresentacion& Salidas() { return *m_objSalidas; }
    // The run's digest of the object definitions (made on first use).
    clsPropiedades& Propiedades();

    // The run's message text by code and kind, in the language of IDIOMA, trimmed.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);
    std::string strIdioma();
    // Lends the run's services to a validator, for the declaration numbered p_intDeclaracion.
    void PrepararValidador(clsValidaciones917& p_objValidador, int32_t p_intDeclaracion);
    // The fields of a format of one of the two record engines that take their value by counter;
    // read from the definition once per run.
    const std::vector<std::pair<std::string, std::string>>&
    ClavesFormato(const tramas::clsProcesadorFicheros& p_objFormatos, const std::string& p_strFormato);
    // Appends one error entry through the error manager.
    void AgregarError(int32_t p_intDeclaracion, const std::string& p_strCodigo, const std::string& p_strTipo,
                      const std::string& p_strDescripcion, const std::string& p_strReferencia,
                      plataforma::Coleccion& p_colErrores);

    bool booInicializar() { return m_objSalidas->booInicializar(*this); }
    bool booAsignarValoresPorDefecto() { return m_objSalidas->booAsignarValoresPorDefecto(*this); }
    bool booValidar(plataforma::Coleccion& p_colErrores)
    {
        return m_objSalidas->booValidar(*this, p_colErrores);
    }
    bool booValidarEjercicioPeriodoXML(plataforma::Coleccion& p_colErrores)
    {
        return m_objSalidas->booValidarEjercicioPeriodoXML(*this, p_colErrores);
    }
    bool booComprobar(plataforma::Coleccion& p_colErrores)
    {
        return m_objSalidas->booComprobar(*this, p_colErrores);
    }
    bool booConfirmar() { return m_objSalidas->booConfirmar(*this); }
    void Deshacer() { m_objSalidas->Deshacer(*this); }
    bool booObtenerInternet(plataforma::Coleccion& p_colErrores)
    {
        return m_objSalidas->booObtenerInternet(*this, p_colErrores);
    }
    bool booSeleccionarUnidad(bool& p_booCancelado)
    {
        return m_objSalidas->booSeleccionarUnidad(*this, p_booCancelado);
    }
    bool booObtenerSalidas(plataforma::Coleccion& p_colErrores)
    {
        return m_objSalidas->booObtenerSalidas(*this, p_colErrores);
    }
    // Whether the records' barcode lines are written; asked of the outputs once per run.
    bool booLineasDeBarras();
    // Ends every declaration (their work files go) and lets the outputs close.
    void Terminar();

    // The run's one work file of diskette lines, every declaration's in file order (each keeps
    // where its own lie): one file for the run instead of one for each declaration, written as
    // the parts the diskette file is copied in (a folder of them, read by place as one file).
    // Made with the first line; false when it could not be made or written. p_lngLugar: where
    // it went.
    bool booEscribirDisco(std::string_view p_strLinea, int64_t& p_lngLugar);
    const std::string& strFicheroDisco() const { return m_objDisco.strCarpeta(); }
    // Bytes written to it so far: where the next line goes.
    int64_t lngBytesDisco() const { return m_objDisco.lngBytes(); }
    // The file opens with the presenter's first record as read, this many bytes with its line
    // end, so that the diskette file can be that file itself; 0 when it has none.
    int64_t lngPresentadorDisco() const { return m_lngPresentadorDisco; }
    // Its part files, of the lines handed to them so far.
    std::vector<rumbo::TramoDisco> colPartesDisco() const { return m_objDisco.colPartes(); }
    // Hands the lines written so far to the file, for the outputs to read.
    void VolcarDisco();
    // The barcode header as the data-file record "A" lays it out, with the values of "PDF917"
    // and the definitions' load it was made from: the declarations of a run mostly share them.
    struct CabeceraDeBarras {
        plataforma::Coleccion valores;
        uint64_t carga = 0;
        std::string texto; // "" before the first
    };
    CabeceraDeBarras& UltimaCabeceraDeBarras() { return m_objCabeceraDeBarras; }
    // The declarants whose values are open and the keys their packed values share.
    const std::shared_ptr<clsDeclarantesAbiertos>& DeclarantesAbiertos() { return m_objDeclarantesAbiertos; }

  private:
    // Whether the parts are written to the disk as they close: only for parts that the copy
    // will rename into the destination, not for a run that makes the Internet file.
    bool booAdelantarDisco();

    std::shared_ptr<iSalidasPresentacion> m_objSalidas;
    CabeceraDeBarras m_objCabeceraDeBarras;
    std::shared_ptr<clsDeclarantesAbiertos> m_objDeclarantesAbiertos =
        std::make_shared<clsDeclarantesAbiertos>();
    clsPresentador m_objPresentador;
    std::vector<std::unique_ptr<clsDeclaracion>> m_colDeclaraciones;
    plataforma::Coleccion m_colPDF;
    std::unique_ptr<clsPropiedades> m_objPropiedades;
    std::string m_strIdioma;
    bool m_booIdioma = false;
    std::optional<bool> m_booLineasDeBarras;
    std::map<std::pair<const void*, std::string>, std::vector<std::pair<std::string, std::string>>>
        m_colClaves;
    rumbo::clsPartesDisco m_objDisco; // removed with the run: it holds taxpayer data
    int64_t m_lngPresentadorDisco = 0;
};

} // namespace modimp
