// Loading and looking up the record types. A row that names itself as its parent gets no
// parent; a repeated type code keeps its first row.
#include "dll/lupa/ClsGestorTipos.h"

#include "dll/deposito/BFG_BAS.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

namespace lupa
{

// Fills a map of record types from a database table and answers questions about one type by its
// code. The name and the language must be set before booCargar, which builds the query and picks
// the description column from them; the collective flag is read at each parent lookup, so it may
// change later. The text lookups go through Tipo, which throws on an unknown code, inside Atrapar
// with an empty text as the fallback. Each type's last inserted value is the part that changes
// after loading.
const ClsTipo& ClsGestorTipos::Tipo(const std::string& p_strTipo) const
{
    auto it = m_colTipos.find(p_strTipo);
    if (it == m_colTipos.end())
        plataforma::Lanzar(plataforma::errLlamadaNoValida,
                           plataforma::DescripcionError(plataforma::errLlamadaNoValida));
    return it->second;
}

// Run it once per object: the map is not emptied first, so on a second run the codes already held
// count as repeated, keep their old rows and make the result false. A bad row is reported and the
// load goes on, so false can still leave types in the map.
bool ClsGestorTipos::booCargar(deposito::BaseDatos* p_Dtb)
{
    return plataforma::Atrapar("Cargar", [&] {
        plataforma::Coleccion filas;
        // The table name is the viewer's own prefix, never a user's text.
        if (!deposito::booBAS_CargarColeccion(p_Dtb, filas,
                                              "SELECT * FROM " + m_strNombre + "_REGISTROS_TRATABLES", 0))
            return false;
        bool correcto = true;
        for (const auto& v : filas) {
            const auto fila = v.Como<plataforma::Coleccion>();
            auto columna = [&](const char* nombre) {
                // A row that is no collection, or one without the column, gives an empty text
                // here; the type is still stored with what the other columns hold.
                const plataforma::Variant* c = fila ? fila->Buscar(nombre) : nullptr;
                if (!c) {
                    correcto = false;
                    plataforma::Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida),
                                         "Cargar");
                    return std::string();
                }
                return c->CStr();
            };
            ClsTipo t;
            t.strTipo = columna("TIPO_REG");
            t.strTipoPadreColectivo = columna("PADRE_COLECTIVA");
            t.strTipoPadreIndividual = columna("PADRE_INDIVIDUAL");
            t.booExclusivoColectivas =
                plataforma::UCase(plataforma::Trim(columna("EXCLUSIVO_COLECTIVAS"))) == "S";
            t.strCampoContenido = columna("CAMPO_CONTENIDO");
            t.strDescripcion = columna(m_strIdioma == "C" ? "DES_CAS" : "DES_EUS");
            // Left in place, a type that is its own parent would hang each record under the
            // previous one of its type instead of beside it.
            if (t.strTipoPadreColectivo == t.strTipo)
                t.strTipoPadreColectivo.clear();
            if (t.strTipoPadreIndividual == t.strTipo)
                t.strTipoPadreIndividual.clear();
            if (!m_colTipos.emplace(t.strTipo, t).second) {
                correcto = false;
                plataforma::Informar(plataforma::DescripcionError(plataforma::errClaveDuplicada), "Cargar");
            }
        }
        return correcto;
    });
}

std::string ClsGestorTipos::strObtenerTipoPadre(const std::string& p_strTipo) const
{
    return plataforma::Atrapar("Obtener Tipo Padre", std::string(), [&] {
        const ClsTipo& t = Tipo(p_strTipo);
        return m_booFicheroColectivo ? t.strTipoPadreColectivo : t.strTipoPadreIndividual;
    });
}

std::string ClsGestorTipos::strObtenerCampoContenido(const std::string& p_strTipo) const
{
    return plataforma::Atrapar("Obtener Campo Contenido", std::string(),
                               [&] { return Tipo(p_strTipo).strCampoContenido; });
}

std::string ClsGestorTipos::strObtenerDescripcion(const std::string& p_strTipo) const
{
    return plataforma::Atrapar("Obtener Campo Contenido", std::string(),
                               [&] { return Tipo(p_strTipo).strDescripcion; });
}

bool ClsGestorTipos::booExclusivoColectivas(const std::string& p_strTipo) const
{
    return plataforma::Atrapar("", [&] { return Tipo(p_strTipo).booExclusivoColectivas; });
}

std::string ClsGestorTipos::strValorUltimaInsercion(const std::string& p_strTipo) const
{
    return plataforma::Atrapar("Actualizar Valor", std::string(),
                               [&] { return Tipo(p_strTipo).strUltimoValorIns; });
}

void ClsGestorTipos::strValorUltimaInsercion(const std::string& p_strTipo, const std::string& p_strValor)
{
    // The cast is valid because this method is not const, so the map's entries are not const
    // either; Tipo only returns them as such.
    plataforma::Atrapar("Actualizar Valor",
                        [&] { const_cast<ClsTipo&>(Tipo(p_strTipo)).strUltimoValorIns = p_strValor; });
}

} // namespace lupa
