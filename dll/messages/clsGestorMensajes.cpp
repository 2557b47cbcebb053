// The message manager over the definitions database, opened shared and read-only.
#include "dll/messages/clsGestorMensajes.h"

#include "dll/storage/Avisar.h"
#include "dll/storage/Cursor.h"
#include "dll/storage/clsSGBD.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace avisos
{
using deposito::InformarError;
using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{
// A text field of the current record; a null cannot be a message.
std::string TextoCampo(deposito::Cursor& rs, const std::string& campo)
{
    int i = rs.IndiceCampo(campo);
    // The column names are settable, so a name the table lacks shows up here as a negative index.
    // The error carries the column name, and the callers' catch blocks report it.
    if (i < 0)
        plataforma::Lanzar(plataforma::errSubindice, "No se encuentra el campo '" + campo + "'.");
    // Only a null is refused. An empty text passes and comes back as an empty string.
    if (rs.EsNulo(i))
        plataforma::Lanzar(plataforma::errUsoNoValidoNull,
                           plataforma::DescripcionError(plataforma::errUsoNoValidoNull));
    return rs.Texto(i);
}
} // namespace

// The column and table names are read at every query, so they must be set before booInicializar,
// which already loads two tables through them. Setting one later touches neither the loaded tables
// nor the cached texts; it acts from the next query on.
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

// Opens the database, then loads the global and the local table, stopping at the first step that
// gives false. What was done before that step stays in place, the open database included.
bool clsGestorMensajes::booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal)
{
    try {
        std::string global = UCase(Trim(p_strTablaGlobal));
        std::string local = UCase(Trim(p_strTablaLocal));
        if (!booConectarServidor(p_strBaseDatos))
            return false;
        if (!booCargarTablaObjeto(global, m_objTablaGlobal))
            return false;
        if (!booCargarTablaObjeto(local, m_objTablaLocal))
            return false;
        // Cache keys hold object, code and language but not the database, so texts kept from an
        // earlier database would otherwise go on answering for the new one.
        m_colCache.Clear();
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Inicializar gestor Mensajes");
        return false;
    }
}

// Swaps the local table for another object's messages over the connection already open. A blank
// name gives false and leaves the current table alone; the name already held gives true without a
// query.
bool clsGestorMensajes::booCargarTablaMensajes(const std::string& p_strNombre)
{
    std::string nombre = UCase(Trim(p_strNombre));
    if (nombre.empty())
        return false;
    if (nombre == m_objTablaLocal.strNombre())
        return true;
    return booCargarTablaObjeto(nombre, m_objTablaLocal);
}

// Looks in the global table, then the local one, and only for an object that is neither asks the
// database through strMensajeInmediato. A name that matches a loaded table is answered from that
// table alone. A failure is reported and gives an empty text.
std::string clsGestorMensajes::strMensaje(const std::string& p_strObjeto, long p_lngCodigo,
                                          const std::string& p_strIdioma)
{
    std::string texto;
    try {
        std::string objeto = UCase(Trim(p_strObjeto));
        // Whatever is not "E" after trimming and upper-casing counts as "C": " e " gives "E",
        // while "" and "fr" give "C".
        std::string idioma = UCase(Trim(p_strIdioma)) == "E" ? "E" : "C";
        // A blank object name must not match a table whose own name is empty. When both tables
        // bear the same name, the global one answers.
        if (!objeto.empty() && objeto == m_objTablaGlobal.strNombre())
            texto = m_objTablaGlobal.strMensaje(p_lngCodigo, idioma);
        else if (!objeto.empty() && objeto == m_objTablaLocal.strNombre())
            texto = m_objTablaLocal.strMensaje(p_lngCodigo, idioma);
        else
            texto = strMensajeInmediato(objeto, p_lngCodigo, idioma);
    } catch (const std::exception& e) {
        InformarError(e, "Obtener Mensaje");
    }
    return Trim(texto);
}

std::string clsGestorMensajes::strMensajeInmediato(const std::string& p_strObjeto, long p_lngCodigo,
                                                   const std::string& p_strIdioma)
{
    try {
        std::string objeto = UCase(Trim(p_strObjeto));
        std::string idioma = UCase(Trim(p_strIdioma));
        std::string clave = strClaveCache(objeto, p_lngCodigo, idioma);
        // The cache comes before the check for an open database, so a text already kept is served
        // even with none open.
        if (const std::string* t = strBuscarCache(clave))
            return Trim(*t);
        if (!m_dtbMensajes)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido,
                               "No hay ninguna base de datos de mensajes abierta.");
        Coleccion valores;
        // The order must follow the placeholders of strSelect: the object is ?1 and the code is
        // ?2.
        valores.Add(Variant(objeto));
        valores.Add(Variant(p_lngCodigo));
        std::string texto;
        auto rs = m_dtbMensajes->Consultar(strSelect(true), &valores);
        // Just the first matching row is read. With no row the text stays empty, which is not an
        // error.
        if (!rs->EOF_())
            texto = TextoCampo(*rs, idioma == "E" ? m_strCampoEus : m_strCampoCas);
        rs.reset();
        // An empty text is not kept, so a message that is absent or blank is queried again at each
        // request.
        if (!texto.empty())
            GuardarCache(clave, texto);
        return Trim(texto);
    } catch (const std::exception& e) {
        InformarError(e, "Mensaje Inmediato");
        return {};
    }
}

bool clsGestorMensajes::booConectarServidor(const std::string& p_strBaseDatos)
{
    try {
        // The old database is closed before the new one is opened, so a failed opening leaves none
        // and later queries raise errObjetoNoEstablecido.
        CerrarBaseDatos();
        m_dtbMensajes = deposito::BaseDatos::Abrir(p_strBaseDatos, deposito::ModoApertura{false, true});
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Conectar Servidor de Mensajes");
        return false;
    }
}

void clsGestorMensajes::CerrarBaseDatos()
{
    m_dtbMensajes.reset();
}

// Replaces the whole content of p_Tabla with the rows of one object. An object with no rows gives
// true and an empty table.
bool clsGestorMensajes::booCargarTablaObjeto(const std::string& p_strNombre, clsTablaMensajes& p_Tabla)
{
    try {
        std::string nombre = UCase(Trim(p_strNombre));
        // Emptied and renamed before anything can fail, so rows of the previous object never stay
        // under the new name.
        p_Tabla.Inicializar();
        p_Tabla.strNombre(nombre);
        if (!m_dtbMensajes)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido,
                               "No hay ninguna base de datos de mensajes abierta.");
        Coleccion valores;
        valores.Add(Variant(nombre));
        bool ok = true;
        for (auto rs = m_dtbMensajes->Consultar(strSelect(false), &valores); !rs->EOF_(); rs->MoveNext()) {
            // Each row has its own catch: one with a null or a missing column is reported and
            // skipped, the rest still load, and the result is false at the end. MoveNext sits in
            // the loop header, so it runs after a failed row too.
            try {
                // The code is read as text and turned into a number, so "000012" and "12" are the
                // same code.
                long codigo = plataforma::CLng(plataforma::Val(TextoCampo(*rs, m_strCampoCodigo)));
                if (!p_Tabla.booAgregarMensaje(codigo, TextoCampo(*rs, m_strCampoCas),
                                               TextoCampo(*rs, m_strCampoEus)))
                    ok = false;
            } catch (const std::exception& e) {
                InformarError(e, "Cargar Tabla");
                ok = false;
            }
        }
        return ok;
    } catch (const std::exception& e) {
        InformarError(e, "Cargar Tabla");
        return false;
    }
}

std::string clsGestorMensajes::strClaveCache(const std::string& p_strObjeto, long p_lngCodigo,
                                             const std::string& p_strIdioma) const
{
    // The language is part of the key, so the two texts of one message take two entries.
    return UCase(Trim(p_strObjeto + "_" + NumeroSeisCifras(p_lngCodigo) + "_" + p_strIdioma));
}

// Gives a pointer to the kept text, not a copy: use it before the cache changes, as
// strMensajeInmediato does by copying at once. Null means no such key or an item that is not text.
const std::string* clsGestorMensajes::strBuscarCache(const std::string& p_strClave) const
{
    const Variant* v = m_colCache.Buscar(p_strClave);
    return v ? v->SiTexto() : nullptr;
}

void clsGestorMensajes::GuardarCache(const std::string& p_strClave, const std::string& p_strTexto)
{
    if (m_colCache.Existe(p_strClave))
        return;
    // Items are added at the end, so item 1 is the oldest. Being read does not move an entry, so
    // the first one in is the first one out.
    if (m_colCache.Count() >= TamanoCache)
        m_colCache.Remove(1);
    m_colCache.Add(Variant(p_strTexto), p_strClave);
}

std::string clsGestorMensajes::strSelect(bool p_booConCodigo) const
{
    using deposito::NombreSinCorchetes;
    // Table and column names cannot be bound as parameters, so they are written in brackets,
    // stripped of any of their own; the values searched for are bound. All columns are selected
    // because TextoCampo finds them by name.
    std::string sql = "SELECT * FROM [" + NombreSinCorchetes(m_strTabla) + "] WHERE [" +
                      NombreSinCorchetes(m_strCampoObjeto) + "]=?1";
    // A caller that passes true must bind two values; booCargarTablaObjeto passes false and binds
    // the object alone.
    if (p_booConCodigo)
        sql += " AND [" + NombreSinCorchetes(m_strCampoCodigo) + "]=?2";
    return sql;
}

} // namespace avisos
