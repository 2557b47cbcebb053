// The generator: the maps it loads and the statement members it hands to its connections.
#include "dll/sentencias/clsGestorConexSQL.h"

#include "dll/deposito/Avisar.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace sentencias
{
using deposito::DescripcionDe;
using deposito::InformarError;
using deposito::TextoDe;
using plataforma::Coleccion;
using plataforma::PColeccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{
// Builds an unkeyed collection holding the names in the order they are written, which is how the
// constructor states the default load lists.
PColeccion ListaDe(std::initializer_list<const char*> nombres)
{
    auto c = plataforma::NuevaColeccion();
    for (auto n : nombres)
        c->Add(Variant(n));
    return c;
}
} // namespace

// Sets the defaults booCargarConexiones reads with until a caller replaces them: seven columns of
// INTERFACES_BAS, requested in the order connection, table, column, so that the rows of one
// connection come together. The options and the external tables begin as empty collections rather
// than null, since both are dereferenced without a test.
clsGestorConexSQL::clsGestorConexSQL()
    : m_colTablasExternas(plataforma::NuevaColeccion()),
      m_CARGA_Conexiones_Campos(
          ListaDe({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      m_CARGA_Conexiones_Tablas(ListaDe({"INTERFACES_BAS"})),
      m_CARGA_Conexiones_Campos_Orden(ListaDe({"CONEXION", "TABLA", "CAMPO"})),
      m_CARGA_Conexiones_Opciones(plataforma::NuevaColeccion())
{
}

// Hands out the collection held, not a copy of its contents: what a caller adds through it is seen
// by DiseñoBaseDatos.
PColeccion clsGestorConexSQL::colTablasExternas() const
{
    return m_colTablasExternas;
}
// Replaces the whole collection. It must not be null by the time DiseñoBaseDatos runs, which
// dereferences it.
void clsGestorConexSQL::colTablasExternas(PColeccion p_col)
{
    m_colTablasExternas = std::move(p_col);
}
PColeccion clsGestorConexSQL::CARGA_Conexiones_Campos() const
{
    return m_CARGA_Conexiones_Campos;
}
// Takes effect at the next booCargarConexiones; connections already loaded stay as they are. That
// load dereferences the list, so it must not be null then. The same holds for the tables, order
// and options setters below.
void clsGestorConexSQL::CARGA_Conexiones_Campos(PColeccion p_col)
{
    m_CARGA_Conexiones_Campos = std::move(p_col);
}
PColeccion clsGestorConexSQL::CARGA_Conexiones_Tablas() const
{
    return m_CARGA_Conexiones_Tablas;
}
void clsGestorConexSQL::CARGA_Conexiones_Tablas(PColeccion p_col)
{
    m_CARGA_Conexiones_Tablas = std::move(p_col);
}
PColeccion clsGestorConexSQL::CARGA_Conexiones_Campos_Orden() const
{
    return m_CARGA_Conexiones_Campos_Orden;
}
void clsGestorConexSQL::CARGA_Conexiones_Campos_Orden(PColeccion p_col)
{
    m_CARGA_Conexiones_Campos_Orden = std::move(p_col);
}
PColeccion clsGestorConexSQL::CARGA_Conexiones_Opciones() const
{
    return m_CARGA_Conexiones_Opciones;
}
void clsGestorConexSQL::CARGA_Conexiones_Opciones(PColeccion p_col)
{
    m_CARGA_Conexiones_Opciones = std::move(p_col);
}

// Rebuilds every connection from the stored map. It is not all or nothing: the old connections are
// dropped first, so a failed read leaves none, and a group that fails to load leaves those added
// before it.
bool clsGestorConexSQL::booCargarConexiones(plataforma::iInterfazAlmacenamiento& p_InterfazAlmacenamiento)
{
    return plataforma::Atrapar("Cargar Conexiones", [&]() -> bool {
        // Both remembered connections are forgotten before the collection is emptied. Otherwise a
        // later call with the same name would match the remembered one and skip the lookup,
        // working on a connection of the previous load.
        m_ultimaConexion = nullptr;
        m_conexionInsert = nullptr;
        m_colConexiones.Clear();
        Coleccion filas;
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(
                *m_CARGA_Conexiones_Campos, *m_CARGA_Conexiones_Tablas, *m_CARGA_Conexiones_Opciones,
                *m_CARGA_Conexiones_Campos_Orden, filas))
            return false;
        // One connection a pass. The loop ends because strSacarGrupo takes the rows of the group
        // out of filas, so it must remove at least one each time.
        while (filas.Count() > 0) {
            Coleccion grupo;
            std::string conexion = strSacarGrupo(filas, grupo);
            auto c = std::make_shared<clsConexion>();
            if (!c->booCargarConexion(conexion, grupo))
                return false;
            // The key is the name the connection reports once loaded; every lookup in this class
            // goes by it.
            m_colConexiones.Add(Variant(c), c->strNombre());
        }
        return true;
    });
}

// Common body of both booGenerarCONSULTA overloads; a null p_Parametros asks for the values as
// literals in the text. Unlike booGenerarSentencia it shows no box of its own for an unknown name,
// leaving the lookup to Item inside Atrapar.
bool clsGestorConexSQL::booConsulta(const std::string& p_strConexion, Coleccion& p_Valores,
                                    Coleccion& p_CamposOrden, Coleccion& p_CamposWhere,
                                    moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL,
                                    Coleccion* p_Parametros)
{
    // Emptied before the lookup, so that a call failing there does not leave the previous
    // statement in the caller's string.
    p_strSQL.clear();
    return plataforma::Atrapar("Generar CONSULTA", [&]() -> bool {
        auto c = m_colConexiones.Item(p_strConexion).Como<clsConexion>();
        return c->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL,
                                     p_Parametros);
    });
}

bool clsGestorConexSQL::booGenerarCONSULTA(std::string p_strConexion, Coleccion& p_Valores,
                                           Coleccion& p_CamposOrden, Coleccion& p_CamposWhere,
                                           moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL)
{
    return booConsulta(p_strConexion, p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL,
                       nullptr);
}

bool clsGestorConexSQL::booGenerarCONSULTA(std::string p_strConexion, Coleccion& p_Valores,
                                           Coleccion& p_CamposOrden, Coleccion& p_CamposWhere,
                                           moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL,
                                           Coleccion& p_Parametros)
{
    // The list ends up with this query's values alone. It must not be one of the input
    // collections, as it is emptied before they are read. The bound overloads of the other
    // statements pass their list on without clearing it here.
    p_Parametros.Clear();
    return booConsulta(p_strConexion, p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL,
                       &p_Parametros);
}

// Single path of the eight INSERT, SELECT, UPDATE and DELETE overloads, which differ only in the
// type, the title and whether a parameter list is given. A null p_Parametros writes literals;
// otherwise the values travel bound.
bool clsGestorConexSQL::booGenerarSentencia(const std::string& p_strConexion, Coleccion& p_Datos,
                                            moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL,
                                            int16_t p_intTipoSQL, Coleccion* p_Parametros,
                                            std::string_view p_strTitulo)
{
    return plataforma::Atrapar(p_strTitulo, [&]() -> bool {
        const Variant* v = m_colConexiones.Buscar(p_strConexion);
        // An unknown name gets a box that quotes it and a false result, with p_SQL and
        // p_Parametros left untouched.
        if (!v) {
            plataforma::MsgBox("No existe la conexión '" + p_strConexion + "'.", plataforma::vbInformation,
                               "Generar SQL");
            return false;
        }
        return v->ComoPuntero<clsConexion>()->booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, p_intTipoSQL,
                                                            p_Parametros);
    });
}

bool clsGestorConexSQL::booGenerarINSERT(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlINSERT, nullptr,
                               "Generar INSERT");
}
bool clsGestorConexSQL::booGenerarSELECT(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlSELECT, nullptr,
                               "Generar SELECT");
}
bool clsGestorConexSQL::booGenerarUPDATE(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlUPDATE, nullptr,
                               "Generar UPDATE");
}
bool clsGestorConexSQL::booGenerarDELETE(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlDELETE, nullptr,
                               "Generar DELETE");
}
bool clsGestorConexSQL::booGenerarINSERT(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL,
                                         Coleccion& p_Parametros)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlINSERT, &p_Parametros,
                               "Generar INSERT");
}
bool clsGestorConexSQL::booGenerarSELECT(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL,
                                         Coleccion& p_Parametros)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlSELECT, &p_Parametros,
                               "Generar SELECT");
}
bool clsGestorConexSQL::booGenerarUPDATE(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL,
                                         Coleccion& p_Parametros)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlUPDATE, &p_Parametros,
                               "Generar UPDATE");
}
bool clsGestorConexSQL::booGenerarDELETE(std::string p_strConexion, Coleccion& p_Datos,
                                         moldes::clsgestorObjetos& p_GestorObjetos, Coleccion& p_SQL,
                                         Coleccion& p_Parametros)
{
    return booGenerarSentencia(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sqlDELETE, &p_Parametros,
                               "Generar DELETE");
}

// Fast path for inserting row after row: it shows nothing and lets no exception out, so null is
// the only sign of failure, and the caller turns to booGenerarINSERT to have the reason told.
// p_Valores may point into the instances of p_Datos, which must stay unchanged until the row is
// bound.
const std::string* clsGestorConexSQL::ValoresINSERT(const std::string& p_strConexion, Coleccion& p_Datos,
                                                    moldes::clsgestorObjetos& p_GestorObjetos,
                                                    ValoresEnlazados& p_Valores) noexcept
{
    try {
        // The lookup is skipped while the name repeats: rows for A, A, B search twice. This pair
        // is separate from the one booBAS_MEM keeps, so reading from one connection while
        // inserting into another does not make them displace each other.
        if (!m_conexionInsert || p_strConexion != m_strConexionInsert) {
            const Variant* v = m_colConexiones.Buscar(p_strConexion);
            // Leaves before either member changes, so the remembered name and connection still
            // belong together.
            if (!v)
                return nullptr;
            m_conexionInsert = v->ComoPuntero<clsConexion>();
            m_strConexionInsert = p_strConexion;
        }
        return m_conexionInsert ? m_conexionInsert->ValoresINSERT(p_Datos, p_GestorObjetos, p_Valores)
                                : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void clsGestorConexSQL::DiseñoBaseDatos(Coleccion& p_Lista)
{
    plataforma::Atrapar("Diseño Base Datos", [&] {
        // Emptied once, ahead of the loop, because every connection receives this same list.
        p_Lista.Clear();
        for (auto& v : m_colConexiones)
            v.Como<clsConexion>()->DiseñoBaseDatos(p_Lista, *m_colTablasExternas);
    });
}

// Success is a Variant holding true; failure is a default Variant, not false, whether the copy was
// refused or Atrapar stopped an error. Callers must tell the two apart on that basis.
Variant clsGestorConexSQL::booBAS_MEM(std::string p_strConexion, Coleccion& p_BAS, Coleccion& p_MEM,
                                      moldes::clsgestorObjetos& p_GestorObjetos)
{
    return plataforma::Atrapar("BAS->MEM", Variant(), [&]() -> Variant {
        // Names are found without case: no upper-cased copy for every row. Rows read one after
        // another name the same connection, found once.
        if (!m_ultimaConexion || p_strConexion != m_strUltimaConexion) {
            m_ultimaConexion = m_colConexiones.Item(Trim(p_strConexion)).ComoPuntero<clsConexion>();
            // The name is kept as it was given, not trimmed, because the test above compares it
            // with the next row's raw name. With "A " in every row, the first looks up "A" and
            // remembers "A ", and the following rows match without a search.
            m_strUltimaConexion = p_strConexion;
        }
        return m_ultimaConexion->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos) ? Variant(true) : Variant();
    });
}

// An unknown connection gives an empty string and no box. There is no Atrapar here, so an
// exception raised further down reaches the caller.
std::string clsGestorConexSQL::strNombreCampoBas(std::string p_strConexion, std::string p_StrObjeto,
                                                 std::string p_strPropiedad) const
{
    const Variant* v = m_colConexiones.Buscar(p_strConexion);
    return v ? v->Como<clsConexion>()->strNombreCampoBas(p_StrObjeto, p_strPropiedad) : std::string();
}

} // namespace sentencias
