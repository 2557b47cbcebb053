// A connection: loading its tables from the map rows and handing generation to them.
#include "dll/sentencias/clsConexion.h"

#include "dll/deposito/Avisar.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace sentencias
{
using deposito::DescripcionDe;
using deposito::InformarError;
using deposito::TextoDe;
using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{
// A map row; a storage that hands back anything else fails the load instead of crashing it.
plataforma::PColeccion FilaDe(Coleccion& p_Filas)
{
    auto fila = p_Filas.Item(1).Como<Coleccion>();
    if (!fila)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return fila;
}
} // namespace

// p_Filas must hold at least one row, since the name is read before the loop, and equal names must
// stand together. Rows (A,1), (A,2), (B,3) give "A" with (1) and (2) in p_Grupo and leave (B,3);
// an A after the B would form a group of its own.
std::string strSacarGrupo(Coleccion& p_Filas, Coleccion& p_Grupo)
{
    std::string nombre = UCase(Trim(TextoDe(FilaDe(p_Filas)->Item(1))));
    while (p_Filas.Count() > 0) {
        auto fila = FilaDe(p_Filas);
        if (UCase(Trim(TextoDe(fila->Item(1)))) != nombre)
            break;
        // fila keeps the row alive while it leaves p_Filas; the row then loses its first value, so
        // the next level finds its own name or data at position 1.
        p_Filas.Remove(1);
        fila->Remove(1);
        p_Grupo.Add(Variant(fila));
    }
    return nombre;
}

clsConexionTabla& clsConexion::Tabla(long i) const
{
    // No check is made here: i must lie between 1 and Count(), and m_colTablas must hold nothing
    // but the tables that booCargarConexion adds.
    return *m_colTablas.Item(i).ComoPuntero<clsConexionTabla>();
}

std::string clsConexion::strNombreCampoBas(const std::string& p_StrObjeto,
                                           const std::string& p_strPropiedad) const
{
    // The first table alone is searched, whatever the number of tables.
    return m_colTablas.Count() == 0 ? std::string() : Tabla(1).strNombreCampoBas(p_StrObjeto, p_strPropiedad);
}

bool clsConexion::booCargarConexion(const std::string& p_strConexion, Coleccion& p_Valores)
{
    return plataforma::Atrapar("Carga de Conexion", [&]() -> bool {
        m_colTablas.Clear();
        m_strNombre = p_strConexion;
        bool ok = true;
        // Rows arrive starting with the table name; strSacarGrupo takes it off, so booCargarTabla
        // receives rows that start with the column name. p_Valores is used up on the way, and the
        // first table that fails ends the load with the earlier ones still held.
        while (ok && p_Valores.Count() > 0) {
            Coleccion grupo;
            std::string tabla = strSacarGrupo(p_Valores, grupo);
            auto t = std::make_shared<clsConexionTabla>();
            ok = t->booCargarTabla(m_strNombre, tabla, grupo);
            if (ok)
                m_colTablas.Add(Variant(t), t->strNombre());
        }
        return ok;
    });
}

bool clsConexion::booGenerarSQL(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                Coleccion& p_SQL, int16_t p_intTipoSQL, Coleccion* p_Parametros)
{
    return plataforma::Atrapar("Generar SQL", [&]() -> bool {
        // A failure stops the loop but leaves the statements of earlier tables in p_SQL, so after
        // false the list must be taken as incomplete.
        for (long i = 1; i <= m_colTablas.Count(); ++i) {
            clsConexionTabla& t = Tabla(i);
            std::string sql;
            // A new collection for each table keeps its bound values apart from the others'. With
            // v null the table writes its values as literals instead.
            auto valores = plataforma::NuevaColeccion();
            Coleccion* v = p_Parametros ? valores.get() : nullptr;
            bool ok = false;
            switch (p_intTipoSQL) {
            case sqlINSERT:
                ok = t.booGenerarINSERT(p_Datos, p_GestorObjetos, sql, v);
                break;
            case sqlUPDATE:
                ok = t.booGenerarUPDATE(p_Datos, p_GestorObjetos, sql, v);
                break;
            case sqlDELETE:
                ok = t.booGenerarDELETE(p_Datos, p_GestorObjetos, sql, v);
                break;
            case sqlSELECT:
                ok = t.booGenerarSELECT(p_Datos, p_GestorObjetos, sql, v);
                break;
            default:
                plataforma::Lanzar(plataforma::errLlamadaNoValida);
            }
            if (!ok)
                return false;
            // Statement and values are added one after the other and only after success, which
            // keeps item i of p_SQL matched with item i of p_Parametros.
            p_SQL.Add(Variant(std::move(sql)));
            if (p_Parametros)
                p_Parametros->Add(Variant(valores));
        }
        return true;
    });
}

const std::string* clsConexion::ValoresINSERT(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                              ValoresEnlazados& p_Valores)
{
    return m_colTablas.Count() == 1 ? Tabla(1).ValoresINSERT(p_Datos, p_GestorObjetos, p_Valores) : nullptr;
}

void clsConexion::DiseñoBaseDatos(Coleccion& p_Lista, const Coleccion& p_colTablasExternas)
{
    plataforma::Atrapar("Diseño Base Datos", [&] {
        for (long i = 1; i <= m_colTablas.Count(); ++i) {
            clsConexionTabla& t = Tabla(i);
            bool externa = false;
            // The outside name is put in the form strNombreSQL has, trimmed, upper case and in
            // brackets, so that " clientes " matches "[CLIENTES]".
            for (const auto& e : p_colTablasExternas)
                if ("[" + UCase(Trim(TextoDe(e))) + "]" == t.strNombreSQL()) {
                    externa = true;
                    break;
                }
            if (!externa)
                t.DiseñoBaseDatos(p_Lista);
        }
    });
}

bool clsConexion::booGenerarCONSULTA(Coleccion& p_Valores, Coleccion& p_CamposOrden, Coleccion& p_CamposWhere,
                                     moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL,
                                     Coleccion* p_Parametros)
{
    // Cleared before the check, so a refused query leaves no earlier statement in the caller's
    // text.
    p_strSQL.clear();
    if (m_colTablas.Count() != 1) {
        plataforma::MsgBox("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.",
                           plataforma::vbInformation, "Desarrollo");
        return false;
    }
    return Tabla(1).booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL,
                                       p_Parametros);
}

bool clsConexion::booBAS_MEM(Coleccion& p_BAS, Coleccion& p_MEM, moldes::clsgestorObjetos& p_GestorObjetos)
{
    // The table reads p_BAS by position, value i for column i, which has a meaning for one table's
    // column list only.
    if (m_colTablas.Count() != 1) {
        plataforma::MsgBox("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.",
                           plataforma::vbInformation, "Desarrollo");
        return false;
    }
    return Tabla(1).booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
}

} // namespace sentencias
