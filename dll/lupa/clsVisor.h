// The presentation-file viewer: its configuration, the record processor loaded with the data
// file's formats, the message table and the record-type table, and the questions the window
// asks about a record line (its type, a field's value, its fields).
#pragma once

#include "dll/entrega/clsGesMSG.h"
#include "dll/lupa/ClsGestorTipos.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lupa
{

class clsVisor
{
  public:
    // The unpacking password's default; a setting, never shown or logged.
    static constexpr const char* kClaveZipPorDefecto = "Vardelmo Quix Trenzale";

    clsVisor();

    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    const std::string& strFicheroConfiguracion() const { return m_strFicheroConfiguracion; }
    void strFicheroConfiguracion(const std::string& v) { m_strFicheroConfiguracion = v; }
    const std::string& strFicFormatoEntrada() const { return m_strFicFormatoEntrada; }
    void strFicFormatoEntrada(const std::string& v) { m_strFicFormatoEntrada = v; }
    const std::string& strMascaraFicDisquete() const { return m_strMascaraFicDisquete; }
    void strMascaraFicDisquete(const std::string& v) { m_strMascaraFicDisquete = v; }
    const std::string& strMascaraFicInternet() const { return m_strMascaraFicInternet; }
    void strMascaraFicInternet(const std::string& v) { m_strMascaraFicInternet = v; }
    const std::string& strBDL() const { return m_strBDL; }
    void strBDL(const std::string& v) { m_strBDL = v; }
    const std::string& strFormatoDesconocido() const { return m_strFormatoDesconocido; }
    void strFormatoDesconocido(const std::string& v) { m_strFormatoDesconocido = v; }
    tramas::clsProcesadorFicheros& GesFicheros() { return *m_GesFicheros; }
    int32_t lngTamano() const { return m_lngTamano; }
    void lngTamano(int32_t v) { m_lngTamano = v; }
    ClsGestorTipos& objGesTipos() { return *m_objGesTipos; }
    entrega::clsGesMSG& objGesMsg() { return *m_objGesMsg; }
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    // Password for Internet files packed with one.
    const std::string& strPassword() const { return m_strPassword; }
    void strPassword(const std::string& v) { m_strPassword = v; }

    bool booInicializar();
    // Opens the viewer window and returns when it has closed.
    void Mostrar();
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, plataforma::Coleccion& p_Col);
    std::string strObtenerCampoContenido(const std::string& p_strTipo);
    std::string strObtenerDescripcion(const std::string& p_strTipo);
    std::string strObtenerTipoPadre(const std::string& p_strTipo);
    bool booExclusivoColectivas(const std::string& p_strTipo);
    // The record type of a line, or "" when the viewer does not show it.
    std::string strObtenerFormato(const std::string& p_strReg);
    std::string strObtenerValorCampo(const std::string& p_strReg, const std::string& p_strCampo);
    // The text of a message code of the viewer's table.
    std::string strMensaje(const std::string& p_strCodigo);

  private:
    bool booValidarConfiguracion();

    std::string m_strIdioma = "C";
    std::string m_strFicheroConfiguracion;
    std::string m_strFicFormatoEntrada;
    std::string m_strMascaraFicDisquete;
    std::string m_strMascaraFicInternet;
    std::string m_strBDL;
    std::string m_strFormatoDesconocido;
    std::unique_ptr<tramas::clsProcesadorFicheros> m_GesFicheros;
    int32_t m_lngTamano = 7;
    std::unique_ptr<ClsGestorTipos> m_objGesTipos;
    std::unique_ptr<entrega::clsGesMSG> m_objGesMsg;
    std::string m_strNombre = "VISOR";
    std::string m_strPassword = kClaveZipPorDefecto;
};

} // namespace lupa
