// The viewer object: checks its configuration, loads its three services from the viewer
// database and the format file, and answers what a record line is.
#include "dll/lupa/clsVisor.h"

#include "dll/lupa/F_PANTALLA_VISOR.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace lupa
{

// The three services exist from construction, since the accessors dereference them without a
// check, but they hold no tables until booInicializar has run.
clsVisor::clsVisor()
    : m_GesFicheros(std::make_unique<tramas::clsProcesadorFicheros>()),
      m_objGesTipos(std::make_unique<ClsGestorTipos>()), m_objGesMsg(std::make_unique<entrega::clsGesMSG>())
{
}

// Stops at the first setting that fails and tells the user with a message box. Paths are trimmed
// before the check, while the message quotes them as configured. One of the two masks is enough.
bool clsVisor::booValidarConfiguracion()
{
    auto fallo = [](const std::string& texto) {
        plataforma::MsgBox(texto, plataforma::vbInformation, "KTB");
        return false;
    };
    if (!plataforma::ExisteFichero(plataforma::Trim(m_strFicFormatoEntrada)))
        return fallo("Falta (o no existe) el Fichero de Formatos de Entrada.'" + m_strFicFormatoEntrada +
                     "'");
    if (plataforma::Trim(m_strMascaraFicDisquete).empty() &&
        plataforma::Trim(m_strMascaraFicInternet).empty())
        return fallo("Debe consignar al menos una de las máscaras.");
    if (!plataforma::ExisteFichero(plataforma::Trim(m_strBDL)))
        return fallo("Falta (o no existe) la base de datos de lectura.'" + m_strBDL + "'");
    return true;
}

// The settings must be in place before this call. The steps run in order and the first that fails
// ends it with false; services loaded before that point keep what they loaded.
bool clsVisor::booInicializar()
{
    return plataforma::Atrapar("", [&] {
        if (!booValidarConfiguracion())
            return false;
        // The unpacking password is a setting of the viewer's INI file, never shown.
        if (!m_strFicheroConfiguracion.empty())
            m_strPassword = plataforma::GetPrivateProfileString("Visor", "ClaveZip", m_strPassword, 256,
                                                                m_strFicheroConfiguracion);
        // The handle belongs to this block and the loaders receive only a bare pointer, which must
        // not be used after the block ends.
        auto bd = deposito::BaseDatos::Abrir(plataforma::Trim(m_strBDL), {false, true});
        // The viewer's own language setter changes just its member, so a language set later does
        // not reach the message and type tables until this runs again.
        m_objGesMsg->strIdioma(m_strIdioma);
        // With the default name VISOR the message table is VISOR_MENSAJES.
        m_objGesMsg->strTabla(m_strNombre + "_MENSAJES");
        m_objGesMsg->strCampoCodigo("TAG");
        if (!m_objGesMsg->booCargar(bd.get()))
            return false;
        if (!m_GesFicheros->booFormatos_Cargar(m_strFicFormatoEntrada))
            return false;
        m_objGesTipos->strIdioma(m_strIdioma);
        m_objGesTipos->strNombre(m_strNombre);
        return m_objGesTipos->booCargar(bd.get());
    });
}

void clsVisor::Mostrar()
{
    // The window reports its own failures; the caller only waits for it to close.
    plataforma::Callar(false, [&] {
        // The window holds a reference to this viewer and exec() runs until it closes, so the
        // viewer must outlive the call.
        F_PANTALLA_VISOR ventana(*this);
        ventana.exec();
        return true;
    });
}

bool clsVisor::booFTO_CamposValoresCOL(const std::string& p_strRegistro, plataforma::Coleccion& p_Col)
{
    return plataforma::Atrapar(
        "Campo Valor COl", [&] { return m_GesFicheros->booFTO_CamposValoresCOL(p_strRegistro, p_Col, ""); });
}

// This lookup and the next three go straight to the type table, which booInicializar loads last.
std::string clsVisor::strObtenerCampoContenido(const std::string& p_strTipo)
{
    return m_objGesTipos->strObtenerCampoContenido(p_strTipo);
}

std::string clsVisor::strObtenerDescripcion(const std::string& p_strTipo)
{
    return m_objGesTipos->strObtenerDescripcion(p_strTipo);
}

std::string clsVisor::strObtenerTipoPadre(const std::string& p_strTipo)
{
    return m_objGesTipos->strObtenerTipoPadre(p_strTipo);
}

bool clsVisor::booExclusivoColectivas(const std::string& p_strTipo)
{
    return m_objGesTipos->booExclusivoColectivas(p_strTipo);
}

std::string clsVisor::strObtenerFormato(const std::string& p_strReg)
{
    return plataforma::Atrapar("", std::string(), [&]() -> std::string {
        plataforma::Coleccion errores;
        std::string formato;
        // A record that a format accepts but the type table lacks gives an empty type at once; it
        // does not go on to the fallback. ListadoVisor::Lineas leaves out records with an empty
        // type.
        if (m_GesFicheros->booVerificarRegistro_Extendida(p_strReg, errores, formato))
            return m_objGesTipos->booExiste(formato) ? formato : std::string();
        if (plataforma::Trim(m_strFormatoDesconocido).empty() || p_strReg.empty())
            return {};
        // A record no format accepts is tried again as the fallback type.
        const std::string copia = plataforma::Left(m_strFormatoDesconocido, 1) + plataforma::Mid(p_strReg, 2);
        // The errors of the first attempt are dropped so that the second starts with an empty
        // collection.
        errores.Clear();
        // With "9" as the fallback, a line starting "5917" is tried as "9917": Mid counts from 1,
        // so just the first character changes, and only in the copy. The type found here is
        // returned without a look in the type table.
        return m_GesFicheros->booVerificarRegistro_Extendida(copia, errores, formato) ? formato
                                                                                      : std::string();
    });
}

std::string clsVisor::strObtenerValorCampo(const std::string& p_strReg, const std::string& p_strCampo)
{
    return plataforma::Atrapar("", std::string(), [&] {
        return m_GesFicheros->strFTO_ExtraerCampo(p_strReg, p_strCampo, "", 0, "");
    });
}

std::string clsVisor::strMensaje(const std::string& p_strCodigo)
{
    return m_objGesMsg->strMensaje(p_strCodigo);
}

} // namespace lupa
