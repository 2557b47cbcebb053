// The import manager, the one class a host program creates: it is configured (language, INI
// file, host callback object), initialised from the definition database (message table,
// entities, optional custom format), given the lists and fixed formats that may be
// imported, and then shows the wizard.
#pragma once

#include "dll/ingesta/clsEntidad.h"
#include "dll/ingesta/clsFtoImportacion.h"
#include "dll/ingesta/iAppImportacion.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/clsArbolErrores.h"
#include "dll/entrega/clsGesMSG.h"
#include "dll/tramas/clsFPFichero.h"

#include "plataforma/Coleccion.h"

#include <functional>
#include <memory>
#include <string>

namespace ingesta
{

class clsGesImportacion : public plataforma::Objeto
{
  public:
    clsGesImportacion();

    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    plataforma::Coleccion& colFormatosImportacion() { return m_colFormatosImportacion; }
    plataforma::Coleccion& colEntidades() { return m_colEntidades; }
    entrega::clsGesMSG& objGestorMensajes() { return *m_objGestorMensajes; }
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    const std::string& StrFicheroINI() const { return m_StrFicheroINI; }
    void StrFicheroINI(const std::string& v) { m_StrFicheroINI = v; }
    plataforma::Coleccion& colListas() { return m_colListas; }
    entrega::clsArbolErrores& objArbolErrores() { return *m_objArbolErrores; }
    const std::string& strFicheroFormatoPersonalizado() const { return m_strFicheroFormatoPersonalizado; }
    void strFicheroFormatoPersonalizado(const std::string& v) { m_strFicheroFormatoPersonalizado = v; }
    tramas::clsFPFichero* objFP() const { return m_objFP.get(); }
    const std::string& strNotaPaso2() const { return m_strNotaPaso2; }
    void strNotaPaso2(const std::string& v) { m_strNotaPaso2 = v; }
    iAppImportacion* objAppImportacion() const { return m_objAppImportacion.get(); }
    void objAppImportacion(std::shared_ptr<iAppImportacion> v) { m_objAppImportacion = std::move(v); }

    bool booAgregarListaCOL(plataforma::PColeccion p_Lista, const std::string& p_strNombre);
    bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                            const std::string& p_strNombre);
    bool booInicializar(const std::string& p_strBDL);
    bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strFichero,
                           const std::string& p_strDescripcion, bool p_booEditable,
                           std::string& p_strAvisoFormato);
    bool booCargarEntidades(deposito::BaseDatos& p_Dtb);
    // Shows the wizard and returns when it has closed.
    void MostrarVentana();
    std::string strParametroIni(const std::string& p_strNombre) const;
    void strParametroIni(const std::string& p_strNombre, const std::string& p_strValor) const;
    // Several settings written in order, as many strParametroIni would leave the file, with one
    // save of the file instead of one each.
    void ParametrosIni(const std::vector<std::pair<std::string, std::string>>& p_colValores) const;
    long lngNumeroEntidad(const std::string& p_strNombre) const;
    // A yes/no question over the open wizard window; 0 when none is open.
    int PreguntaSiNo(const std::string& p_strMensaje);

    // The entity at a 1-based position, or the one of a name; null when none.
    PEntidad Entidad(long p_lngPosicion) const;
    PEntidad Entidad(const std::string& p_strNombre) const;
    PFtoImportacion Formato(long p_lngPosicion) const;

    // The question asker of the open window (set by the window while it is open).
    using FuncionPregunta = std::function<int(const std::string&)>;
    void Pregunta(FuncionPregunta p_fn) { m_fnPregunta = std::move(p_fn); }

  private:
    std::string m_strIdioma = "C";
    plataforma::Coleccion m_colFormatosImportacion;
    plataforma::Coleccion m_colEntidades;
    std::shared_ptr<entrega::clsGesMSG> m_objGestorMensajes;
    std::string m_strNombre = "IMPORTACION";
    std::string m_StrFicheroINI;
    plataforma::Coleccion m_colListas;
    std::shared_ptr<entrega::clsArbolErrores> m_objArbolErrores;
    std::string m_strFicheroFormatoPersonalizado;
    std::unique_ptr<tramas::clsFPFichero> m_objFP;
    std::string m_strNotaPaso2;
    std::shared_ptr<iAppImportacion> m_objAppImportacion;
    FuncionPregunta m_fnPregunta;
};

} // namespace ingesta
