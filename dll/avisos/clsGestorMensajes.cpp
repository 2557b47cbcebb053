// The message manager over the definitions database, opened shared and read-only.
#include "dll/avisos/clsGestorMensajes.h"

#include "dll/deposito/clsSGBD.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace avisos
{
using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{
// A text field of a row read from the table; a null cannot be a message.
std::string TextoCampo(const Coleccion& fila, const std::string& campo)
{
    // A field absent from the row and a field holding null raise different errors, so a misnamed
    // column can be told from bad data.
    const Variant* v = fila.Buscar(campo);
    if (!v)
        plataforma::Lanzar(plataforma::errSubindice, "No se encuentra el campo '" + campo + "'.");
    if (v->IsNull())
        plataforma::Lanzar(plataforma::errUsoNoValidoNull,
                           plataforma::DescripcionError(plataforma::errUsoNoValidoNull));
    return v->CStr();
}

const char* const SinBaseDeDatos = "No hay ninguna base de datos de mensajes abierta.";
} // namespace

// The five names below are settings with defaults in the header. strSelect and the row readers
// look them up at each call, so a change applies from the next read; texts already loaded or
// cached stay as they are.
std::string clsGestorMensajes::strCampoCas() const
{
    return m_strCampoCas;
}
void clsGestorMensajes::strCampoCas(const std::string& v)
{
    m_strCampoCas = v;
}
std::string clsGestorMensajes::strCampoEus() const
{
    return m_strCampoEus;
}
void clsGestorMensajes::strCampoEus(const std::string& v)
{
    m_strCampoEus = v;
}
std::string clsGestorMensajes::strCampoObjeto() const
{
    return m_strCampoObjeto;
}
void clsGestorMensajes::strCampoObjeto(const std::string& v)
{
    m_strCampoObjeto = v;
}
std::string clsGestorMensajes::strCampoCodigo() const
{
    return m_strCampoCodigo;
}
void clsGestorMensajes::strCampoCodigo(const std::string& v)
{
    m_strCampoCodigo = v;
}
std::string clsGestorMensajes::strTabla() const
{
    return m_strTabla;
}
void clsGestorMensajes::strTabla(const std::string& v)
{
    m_strTabla = v;
}

// Connects, then loads the global and the local group. The result is false when the opening or
// either load fails.
bool clsGestorMensajes::booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal)
{
    return plataforma::Atrapar("Inicializar gestor Mensajes", [&] {
        std::string global = UCase(Trim(p_strTablaGlobal));
        std::string local = UCase(Trim(p_strTablaLocal));
        // The order matters: both loads read through the connection just opened. The first failure
        // stops the chain, so a failed global load leaves the local table untouched.
        if (!booConectarServidor(p_strBaseDatos) || !booCargarTablaObjeto(global, m_objTablaGlobal) ||
            !booCargarTablaObjeto(local, m_objTablaLocal))
            return false;
        // Texts cached from the database used before must not answer for the new one.
        m_colCache.Clear();
        return true;
    });
}

// Replaces the local group with another one; the global group is not touched. A blank name gives
// false with no report.
bool clsGestorMensajes::booCargarTablaMensajes(const std::string& p_strNombre)
{
    std::string nombre = UCase(Trim(p_strNombre));
    if (nombre.empty())
        return false;
    // A group already held counts as loaded, so rows changed in the table since then are not
    // picked up.
    if (nombre == m_objTablaLocal.strNombre())
        return true;
    return booCargarTablaObjeto(nombre, m_objTablaLocal);
}

// Answers from the global table, then from the local one, and otherwise through
// strMensajeInmediato. A number missing from a held group brings up that table's box; one missing
// from another group gives an empty text in silence.
std::string clsGestorMensajes::strMensaje(const std::string& p_strObjeto, long p_lngCodigo,
                                          const std::string& p_strIdioma)
{
    std::string texto;
    plataforma::Atrapar("Obtener Mensaje", [&] {
        std::string objeto = UCase(Trim(p_strObjeto));
        // Whatever is not E becomes C: " e " gives E, while "X" and an empty text give C.
        std::string idioma = UCase(Trim(p_strIdioma)) == "E" ? "E" : "C";
        // A table not yet loaded has an empty name; without the first test an empty group would
        // match it.
        if (!objeto.empty() && objeto == m_objTablaGlobal.strNombre())
            texto = m_objTablaGlobal.strMensaje(p_lngCodigo, idioma);
        else if (!objeto.empty() && objeto == m_objTablaLocal.strNombre())
            texto = m_objTablaLocal.strMensaje(p_lngCodigo, idioma);
        else
            texto = strMensajeInmediato(objeto, p_lngCodigo, idioma);
    });
    return Trim(texto);
}

std::string clsGestorMensajes::strMensajeInmediato(const std::string& p_strObjeto, long p_lngCodigo,
                                                   const std::string& p_strIdioma)
{
    const std::string titulo = "Mensaje Inmediato";
    return plataforma::Atrapar(titulo, std::string(), [&] {
        std::string objeto = UCase(Trim(p_strObjeto));
        // The language is not reduced to C or E here: "X" reads the Castilian field but is cached
        // under its own key, ending in _X.
        std::string idioma = UCase(Trim(p_strIdioma));
        std::string clave = strClaveCache(objeto, p_lngCodigo, idioma);
        // The cache is asked before the connection is checked, so a cached text needs no open
        // database.
        if (const std::string* t = strBuscarCache(clave))
            return Trim(*t);
        if (!m_dtbMensajes)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido, SinBaseDeDatos);
        Coleccion valores, filas;
        // The values are bound by position: the group is ?1 and the number ?2 in strSelect.
        valores.Add(Variant(objeto));
        valores.Add(Variant(p_lngCodigo));
        if (!m_dtbMensajes->booLeerFilas(strSelect(true), &valores, filas, titulo))
            return std::string();
        std::string texto;
        // When several rows share the number, the first one read gives the text.
        if (filas.Count() > 0)
            texto =
                TextoCampo(*filas.Item(1).Como<Coleccion>(), idioma == "E" ? m_strCampoEus : m_strCampoCas);
        // An empty result is not kept, so a message added to the table later is found by the next
        // call.
        if (!texto.empty())
            GuardarCache(clave, texto);
        return Trim(texto);
    });
}

bool clsGestorMensajes::booConectarServidor(const std::string& p_strBaseDatos)
{
    // The old connection is released before the new one opens. A failed opening leaves a null
    // pointer, which the readers test for.
    CerrarBaseDatos();
    m_dtbMensajes = deposito::BaseDatos::Abrir(p_strBaseDatos, deposito::ModoApertura{false, true},
                                               "Conectar Servidor de Mensajes");
    return m_dtbMensajes != nullptr;
}

void clsGestorMensajes::CerrarBaseDatos()
{
    m_dtbMensajes.reset();
}

bool clsGestorMensajes::booCargarTablaObjeto(const std::string& p_strNombre, clsTablaMensajes& p_Tabla)
{
    const std::string titulo = "Cargar Tabla";
    return plataforma::Atrapar(titulo, [&] {
        std::string nombre = UCase(Trim(p_strNombre));
        // Emptying also wipes the name, so the name has to be set after it. It is set before the
        // rows are read: a group loaded in part still answers from memory.
        p_Tabla.Inicializar();
        p_Tabla.strNombre(nombre);
        if (!m_dtbMensajes)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido, SinBaseDeDatos);
        Coleccion valores, filas;
        valores.Add(Variant(nombre));
        if (!m_dtbMensajes->booLeerFilas(strSelect(false), &valores, filas, titulo))
            return false;
        bool ok = true;
        // A record that cannot be added is reported and fails the load; the others still load.
        for (const auto& v : filas) {
            const Coleccion& fila = *v.Como<Coleccion>();
            // The call stands to the left of the && so that it runs for each row; with ok first,
            // one failure would skip the rows that follow.
            ok = plataforma::Atrapar(
                     titulo,
                     [&] {
                         long codigo = plataforma::CLng(plataforma::Val(TextoCampo(fila, m_strCampoCodigo)));
                         return p_Tabla.booAgregarMensaje(codigo, TextoCampo(fila, m_strCampoCas),
                                                          TextoCampo(fila, m_strCampoEus));
                     }) &&
                 ok;
        }
        return ok;
    });
}

// Group PAN, number 3 and language C give "PAN_000003_C".
std::string clsGestorMensajes::strClaveCache(const std::string& p_strObjeto, long p_lngCodigo,
                                             const std::string& p_strIdioma) const
{
    return UCase(Trim(p_strObjeto + "_" + NumeroSeisCifras(p_lngCodigo) + "_" + p_strIdioma));
}

const std::string* clsGestorMensajes::strBuscarCache(const std::string& p_strClave) const
{
    const Variant* v = m_colCache.Buscar(p_strClave);
    return v ? v->SiTexto() : nullptr;
}

void clsGestorMensajes::GuardarCache(const std::string& p_strClave, const std::string& p_strTexto)
{
    // A key already present keeps its text and its place in the queue.
    if (m_colCache.Existe(p_strClave))
        return;
    // New texts go to the end, so item 1 is the oldest: with 500 held, the 501st drops the first.
    // A cache hit does not move a text back.
    if (m_colCache.Count() >= TamanoCache)
        m_colCache.Remove(1);
    m_colCache.Add(Variant(p_strTexto), p_strClave);
}

std::string clsGestorMensajes::strSelect(bool p_booConCodigo) const
{
    // Table and field names cannot be bound as parameters, so each one passes through NombreSeguro
    // before it is joined to the SQL. A refused name raises an error, which the callers' Atrapar
    // reports.
    auto nombre = [](const std::string& n) {
        auto limpio = deposito::NombreSeguro(n);
        if (!limpio)
            plataforma::Lanzar(plataforma::errLlamadaNoValida,
                               "Nombre de tabla o campo no válido: '" + n + "'");
        return *limpio;
    };
    std::string sql =
        "SELECT * FROM [" + nombre(m_strTabla) + "] WHERE [" + nombre(m_strCampoObjeto) + "]=?1";
    // With the default names the whole text is SELECT * FROM [MENSAJES] WHERE [OBJETO]=?1 AND
    // [CODIGO]=?2.
    if (p_booConCodigo)
        sql += " AND [" + nombre(m_strCampoCodigo) + "]=?2";
    return sql;
}

} // namespace avisos
