// Every method traps its own failures under its own title and answers False; the loaders it
// calls report their own failures, after which the method still answers True, as hosts
// rely on (a list or format that did not load is simply not offered).
#include "dll/ingesta/clsGesImportacion.h"

#include "dll/deposito/BFG_BAS.h"
#include "dll/ingesta/F_IMPORTAR.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <cstdlib>

namespace ingesta
{
namespace
{
std::string Clave(const std::string& nombre)
{
    return plataforma::UCase(plataforma::Trim(nombre));
}

// The wizard's settings go to the writable data folder, never beside the library.
std::string FicheroIniPorDefecto()
{
    const char* datos = std::getenv("KTB_DATOS");
    const std::string carpeta = (datos && *datos) ? std::string(datos) : plataforma::CarpetaTemporal();
    return plataforma::UnirRuta(carpeta, "Gestor Importaciones.INI");
}
} // namespace

clsGesImportacion::clsGesImportacion()
    : m_objGestorMensajes(std::make_shared<entrega::clsGesMSG>()), m_StrFicheroINI(FicheroIniPorDefecto()),
      m_objArbolErrores(std::make_shared<entrega::clsArbolErrores>())
{
}

bool clsGesImportacion::booAgregarListaCOL(plataforma::PColeccion p_Lista, const std::string& p_strNombre)
{
    const bool ok =
        plataforma::Atrapar("Agregar Lista COL", [&] { m_colListas.Add(p_Lista, Clave(p_strNombre)); });
    if (!ok)
        plataforma::MsgBox("Error al agregar la lista '" + p_strNombre + "'");
    return ok;
}

bool clsGesImportacion::booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                                           const std::string& p_strNombre)
{
    return plataforma::Atrapar("Agregar Lista SQL", [&] {
        auto dtb = deposito::BaseDatos::Abrir(p_strBD, {false, true});
        auto filas = plataforma::NuevaColeccion();
        if (deposito::booBAS_CargarColeccion(dtb.get(), *filas, p_strSQL, 0))
            return booAgregarListaCOL(filas, p_strNombre);
        return true;
    });
}

bool clsGesImportacion::booInicializar(const std::string& p_strBDL)
{
    return plataforma::Atrapar("Inicializar", [&] {
        auto dtb = deposito::BaseDatos::Abrir(p_strBDL, {false, true});
        bool ok = true;
        m_objGestorMensajes->strTabla(m_strNombre + "_MENSAJES");
        m_objGestorMensajes->strIdioma(m_strIdioma);
        ok = m_objGestorMensajes->booCargar(dtb.get());
        if (ok)
            ok = booCargarEntidades(*dtb);
        if (ok && !m_strFicheroFormatoPersonalizado.empty()) {
            m_objFP = std::make_unique<tramas::clsFPFichero>();
            ok = m_objFP->booCargar(m_strFicheroFormatoPersonalizado);
            if (!ok)
                m_objFP.reset();
        }
        return ok;
    });
}

bool clsGesImportacion::booAgregarFormato(const std::string& p_strNombre, const std::string& p_strFichero,
                                          const std::string& p_strDescripcion, bool p_booEditable,
                                          std::string& p_strAvisoFormato)
{
    const bool ok = plataforma::Atrapar("Agregar Formato", [&] {
        auto fto = std::make_shared<clsFtoImportacion>();
        if (fto->objGesFicheros().booFormatos_Cargar(p_strFichero)) {
            fto->strNombre(Clave(p_strNombre));
            fto->strFichero(p_strFichero);
            fto->strDescripcion(p_strDescripcion);
            fto->booEditable(p_booEditable);
            fto->strNotaAviso(p_strAvisoFormato);
            m_colFormatosImportacion.Add(fto, fto->strNombre());
        }
    });
    if (!ok)
        plataforma::MsgBox("Error al agregar el formato '" + p_strDescripcion + "' - " + p_strNombre + ".->" +
                           p_strFichero);
    return ok;
}

bool clsGesImportacion::booCargarEntidades(deposito::BaseDatos& p_Dtb)
{
    bool ok = true;
    plataforma::Coleccion filas;
    ok = plataforma::Atrapar("Cargar Entidades", [&] {
        // The table's name is ours; the order column decides the order of the wizard's rows.
        if (!deposito::booBAS_CargarColeccion(&p_Dtb, filas,
                                              "SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN", 0))
            filas.Clear();
    });
    while (ok && filas.Count() > 0) {
        auto entidad = std::make_shared<clsEntidad>();
        entidad->strIdioma(m_strIdioma);
        ok = plataforma::Atrapar("Cargar Entidades", [&] {
            const auto fila = filas.Item(1L).Como<plataforma::Coleccion>();
            if (!entidad->booCargar(*fila)) {
                plataforma::MsgBox("Error al cargar la entidad '" + entidad->strNombre() + "'");
                return false;
            }
            m_colEntidades.Add(entidad, entidad->strNombre());
            return true;
        });
        filas.Remove(1L);
    }
    for (long i = 1; i <= m_colEntidades.Count(); ++i) {
        const auto e = Entidad(i);
        for (const auto& nombre : e->colEntidadesAsociadas())
            ok = plataforma::Atrapar("Cargar Entidades",
                                     [&] {
                                         m_colEntidades.Item(std::string_view(nombre.CStr()))
                                             .Como<clsEntidad>()
                                             ->colEntidadesDependientes()
                                             .Add(e->strNombre(), e->strNombre());
                                     }) &&
                 ok;
    }
    return ok;
}

void clsGesImportacion::MostrarVentana()
{
    plataforma::Atrapar("MostrarVentana", [&] {
        // The window's own event loop runs the wizard, its runs and the host's callbacks
        // until it closes; nothing polls.
        F_IMPORTAR ventana(*this);
        ventana.exec();
    });
}

std::string clsGesImportacion::strParametroIni(const std::string& p_strNombre) const
{
    // A setting that cannot be read is a missing one: the wizard takes its default.
    return plataforma::Callar(std::string(), [&] {
        return plataforma::Trim(
            plataforma::GetPrivateProfileString("Importacion", p_strNombre, "", 256, m_StrFicheroINI));
    });
}

void clsGesImportacion::strParametroIni(const std::string& p_strNombre, const std::string& p_strValor) const
{
    // A setting that cannot be written is only not remembered.
    plataforma::Callar(false, [&] {
        return plataforma::WritePrivateProfileString("Importacion", p_strNombre, p_strValor, m_StrFicheroINI);
    });
}

void clsGesImportacion::ParametrosIni(
    const std::vector<std::pair<std::string, std::string>>& p_colValores) const
{
    if (p_colValores.empty())
        return;
    // A setting that cannot be written is only not remembered; the others still are.
    plataforma::Callar(false, [&] {
        plataforma::DocumentoIni doc = plataforma::DocumentoIni::Abrir(m_StrFicheroINI);
        if (!doc.Legible())
            return false;
        for (const auto& [nombre, valor] : p_colValores)
            doc.Escribir("Importacion", nombre, valor);
        return doc.Guardar();
    });
}

long clsGesImportacion::lngNumeroEntidad(const std::string& p_strNombre) const
{
    // A change of case keeps each byte ASCII or not: names of ASCII bytes alone, as entities
    // have, match by a compare without case and never match the others.
    const std::string_view vista = plataforma::TrimVista(p_strNombre);
    const bool ascii = plataforma::utf8::SoloAscii(vista);
    const std::string buscado = ascii ? std::string() : Clave(p_strNombre);
    for (long i = 1; i <= m_colEntidades.Count(); ++i) {
        long encontrado = 0;
        plataforma::Atrapar("Numero de Entidad", [&] {
            const std::string& nombre = Entidad(i)->strNombre();
            const std::string_view otra = plataforma::TrimVista(nombre);
            if (ascii != plataforma::utf8::SoloAscii(otra))
                return;
            if (ascii ? plataforma::IgualesSinCaso(otra, vista) : Clave(nombre) == buscado)
                encontrado = i;
        });
        if (encontrado)
            return encontrado;
    }
    return 0;
}

int clsGesImportacion::PreguntaSiNo(const std::string& p_strMensaje)
{
    if (!m_fnPregunta)
        return 0;
    return plataforma::Callar(0, [&] { return m_fnPregunta(p_strMensaje); });
}

PEntidad clsGesImportacion::Entidad(long p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > m_colEntidades.Count())
        return nullptr;
    return m_colEntidades.Item(p_lngPosicion).Como<clsEntidad>();
}

PEntidad clsGesImportacion::Entidad(const std::string& p_strNombre) const
{
    const plataforma::Variant* v = m_colEntidades.Buscar(p_strNombre);
    return v ? v->Como<clsEntidad>() : nullptr;
}

PFtoImportacion clsGesImportacion::Formato(long p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > m_colFormatosImportacion.Count())
        return nullptr;
    return m_colFormatosImportacion.Item(p_lngPosicion).Como<clsFtoImportacion>();
}

} // namespace ingesta
