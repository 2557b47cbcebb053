// Statements of one table, written from the map and the object instances; values either as
// literals (quotes doubled) or bound, names only from the map, operators and sort
// directions only from fixed lists.
#include "dll/sentencias/clsConexionTabla.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "dll/deposito/Avisar.h"
#include "dll/deposito/BaseDatos.h"
#include "dll/sentencias/FuncConversionSQL.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace sentencias
{

namespace
{
// A box the user may meet, in the program's language: the programs' translator of the dialogs
// holds its Basque text; without one (a tool, a test) it stays as written.
std::string Traducido(const char* p_strTexto, const std::string& p_str1 = {}, const std::string& p_str2 = {})
{
    // translate answers the text it was given when no translation is found. The two values are put
    // in by one call to arg, so a "%2" inside the first value is not taken for a place to fill; a
    // text without "%1" skips the call.
    QString texto = QCoreApplication::translate("Sentencias", p_strTexto);
    if (texto.contains("%1"))
        texto = texto.arg(QString::fromStdString(p_str1), QString::fromStdString(p_str2));
    return texto.toStdString();
}
} // namespace

using deposito::DescripcionDe;
using deposito::InformarError;
using deposito::TextoDe;
using plataforma::Coleccion;
using plataforma::Lanzar;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{
// The query compares with these after trimming and upper-casing the caller's operator, so an entry
// must be in upper case to be matched.
constexpr std::array<const char*, 7> Operadores = {"=", "<>", "<", "<=", ">", ">=", "LIKE"};

// The position of a key in a collection, trying first where it stood the last time: rows read
// one after another find their keys in the same places.
long PosicionDe(const Coleccion& p_Coleccion, const std::string& p_strClave, long& p_lngSupuesta)
{
    // The remembered place may come from another collection, or be 0 at the start, so it is
    // checked against this one's count before use.
    if (p_lngSupuesta >= 1 && p_lngSupuesta <= p_Coleccion.Count()) {
        const std::string& clave = p_Coleccion.Clave(p_lngSupuesta);
        // Plain equality is tried first as the cheaper test; the second ignores case.
        if (clave == p_strClave || plataforma::IgualesSinCaso(clave, p_strClave))
            return p_lngSupuesta;
    }
    // The place found replaces the remembered one. The callers take 0 to mean that the key is not
    // there.
    return p_lngSupuesta = p_Coleccion.Indice(p_strClave);
}

// The same, where a place found under a key index that the collection still holds needs no
// look: collections of one index have their keys in the same places.
long LugarDe(const Coleccion& p_Coleccion, const std::string& p_strClave, long& p_lngSupuesta,
             std::shared_ptr<const void>& p_Claves)
{
    // p_Claves owns the index it was taken from, so that index stays alive and its address cannot
    // pass to a new one. That is what makes comparing bare addresses reliable; a plain pointer
    // here could match a different index. A null identity never takes the shortcut.
    const void* claves = p_Coleccion.IdentidadClaves();
    if (claves && claves == p_Claves.get() && p_lngSupuesta >= 1 && p_lngSupuesta <= p_Coleccion.Count())
        return p_lngSupuesta;
    const long posicion = PosicionDe(p_Coleccion, p_strClave, p_lngSupuesta);
    // The index is kept only with a place that was found. After a miss it is released, so the next
    // call searches again.
    p_Claves = posicion && claves ? p_Coleccion.ClavesCompartidas() : nullptr;
    return posicion;
}
} // namespace

clsConexionCampo& clsConexionTabla::Campo(long i) const
{
    // Callers count from 1 as in m_colCampos, the vector from 0. Both are filled together in
    // booCargarTabla, so place i is the same column in each.
    return *m_vecCampos[static_cast<size_t>(i - 1)];
}

std::string clsConexionTabla::strNombreCampoBas(const std::string& p_StrObjeto,
                                                const std::string& p_strPropiedad) const
{
    // The comparison is exact and the stored names are in upper case, so the arguments must be
    // too. The first column that matches wins; with none the answer is "".
    for (long i = 1; i <= m_colCampos.Count(); ++i) {
        const clsConexionCampo& c = Campo(i);
        if (c.strObjeto() == p_StrObjeto && c.strPropiedad() == p_strPropiedad)
            return c.strNombre();
    }
    return {};
}

bool clsConexionTabla::booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla,
                                      Coleccion& p_Datos)
{
    return plataforma::Atrapar("Cargar Tabla", [&]() -> bool {
        // Whatever was worked out from the previous columns goes with them: the name list, the
        // remembered places with their key indexes and the ready INSERT texts. A new cache that
        // depends on the columns must be cleared here too, or a reload would leave it describing
        // the old ones.
        m_colCampos.Clear();
        m_strListaNombres.clear();
        m_vecCampos.clear();
        m_vecObjetos.clear();
        m_vecObjetoDeCampo.clear();
        m_vecPosicionObjeto.clear();
        m_vecPosicionPropiedad.clear();
        m_vecClavesObjeto.clear();
        m_vecClavesPropiedad.clear();
        m_strValoresInsert.clear();
        m_strInsert.clear();
        m_strInsertEnlazado.clear();
        m_strConexion = p_strConexion;
        m_strNombre = p_strTabla;
        m_strNombreSQL = "[" + UCase(Trim(p_strTabla)) + "]";
        bool ok = true;
        // Each row is taken off p_Datos once tried, even a bad one, and the first bad one ends the
        // load. A row that is no collection counts as bad without being read.
        while (ok && p_Datos.Count() > 0) {
            auto fila = p_Datos.Item(1).Como<Coleccion>();
            auto campo = std::make_shared<clsConexionCampo>();
            ok = fila && campo->booCargarPropiedades(p_strConexion, p_strTabla, *fila);
            p_Datos.Remove(1);
            if (ok) {
                // The collection finds a column by name, as the queries need; the vector gives it
                // by number without a search.
                m_colCampos.Add(Variant(campo), campo->strNombre());
                m_vecCampos.push_back(campo);
                // Each object name is held once, in order of first appearance. Columns of CLIENTE,
                // CLIENTE and PAIS give m_vecObjetos {CLIENTE, PAIS} and m_vecObjetoDeCampo {0, 0,
                // 1}, so an instance is looked up once for all its columns.
                const auto objeto = std::find(m_vecObjetos.begin(), m_vecObjetos.end(), campo->strObjeto());
                // Worked out before the push_back below, which may invalidate the iterator. For a
                // new name the distance equals the present size, the very place it is about to
                // take.
                m_vecObjetoDeCampo.push_back(static_cast<size_t>(objeto - m_vecObjetos.begin()));
                if (objeto == m_vecObjetos.end())
                    m_vecObjetos.push_back(campo->strObjeto());
            }
        }
        return ok;
    });
}

std::string clsConexionTabla::strConcatenar(const std::string& p_strLista, const std::string& p_strItem,
                                            const std::string& p_strSeparador) const
{
    // Both sides are trimmed and the separator is written only between two texts that are not
    // empty: "A" and "B" with ", " give "A, B", while an empty item gives back "A".
    std::string lista = Trim(p_strLista), item = Trim(p_strItem);
    if (item.empty())
        return lista;
    return lista.empty() ? item : lista + p_strSeparador + item;
}

// The form for a column found by name, used by the query. A NULL is written as the word and adds
// nothing to p_Parametros, so the number of "?" in a statement equals the number of bound values,
// in the same order.
std::string clsConexionTabla::strValor(clsConexionCampo& p_Campo, Coleccion& p_Datos,
                                       moldes::clsgestorObjetos& p_GestorObjetos, Coleccion* p_Parametros)
{
    if (!p_Parametros)
        return p_Campo.strValorBAS(p_Datos, p_GestorObjetos);
    Variant v = p_Campo.varValorBAS(p_Datos, p_GestorObjetos);
    if (v.IsNull())
        return "NULL";
    p_Parametros->Add(std::move(v));
    return "?";
}

// The form for a column known by its number, counted from 0. It gives the same result as the one
// above, but finds the value through the remembered places.
std::string clsConexionTabla::strValor(size_t p_lngColumna, Coleccion& p_Datos,
                                       moldes::clsgestorObjetos& p_GestorObjetos, Coleccion* p_Parametros)
{
    clsConexionCampo& c = *m_vecCampos[p_lngColumna];
    if (!p_Parametros)
        return c.strValorBAS(p_Datos, p_GestorObjetos);
    const Variant* valor = Ranura(p_lngColumna, p_Datos);
    // What cannot be found so is looked for again the long way, which reports it.
    Variant v = c.varValorBAS(valor ? *valor : c.ValorEn(p_Datos), p_GestorObjetos);
    if (v.IsNull())
        return "NULL";
    p_Parametros->Add(std::move(v));
    return "?";
}

void clsConexionTabla::PrepararPosiciones()
{
    // One vector's size stands for all of them: booCargarTabla clears it, so the first use after a
    // load sizes the whole set again. A place of 0 means not known yet.
    if (m_vecPosicionPropiedad.size() != m_vecCampos.size()) {
        m_vecPosicionObjeto.assign(m_vecObjetos.size(), 0);
        m_vecPosicionPropiedad.assign(m_vecCampos.size(), 0);
        m_vecClavesObjeto.assign(m_vecObjetos.size(), nullptr);
        m_vecClavesPropiedad.assign(m_vecCampos.size(), nullptr);
        m_vecInstancias.assign(m_vecObjetos.size(), nullptr);
    }
}

// Null both when the bag has no such object and when what it holds is no collection; the callers
// then leave the shortcut.
const Coleccion* clsConexionTabla::InstanciaDe(size_t p_lngObjeto, Coleccion& p_Datos)
{
    if (const long objeto = LugarDe(p_Datos, m_vecObjetos[p_lngObjeto], m_vecPosicionObjeto[p_lngObjeto],
                                    m_vecClavesObjeto[p_lngObjeto]))
        return p_Datos.Item(objeto).ComoPuntero<Coleccion>();
    return nullptr;
}

const Variant* clsConexionTabla::Ranura(size_t p_lngColumna, const Coleccion& p_Instancia)
{
    if (const long propiedad =
            LugarDe(p_Instancia, m_vecCampos[p_lngColumna]->strPropiedad(),
                    m_vecPosicionPropiedad[p_lngColumna], m_vecClavesPropiedad[p_lngColumna]))
        return &p_Instancia.Item(propiedad);
    return nullptr;
}

const Variant* clsConexionTabla::Ranura(size_t p_lngColumna, Coleccion& p_Datos)
{
    PrepararPosiciones();
    // The column's object leads to its instance and the property to the value inside it; a miss at
    // either step answers null without a message.
    const Coleccion* instancia = InstanciaDe(m_vecObjetoDeCampo[p_lngColumna], p_Datos);
    return instancia ? Ranura(p_lngColumna, *instancia) : nullptr;
}

// A shortcut beside booGenerarINSERT that answers null whenever the usual road has to be taken.
// The values are pointers into p_Datos or into p_Valores.propios, so both must stay unchanged
// until the statement has run; a null pointer stands for NULL. The text answered belongs to the
// table and lasts until its next load.
const std::string* clsConexionTabla::ValoresINSERT(Coleccion& p_Datos,
                                                   moldes::clsgestorObjetos& p_GestorObjetos,
                                                   ValoresEnlazados& p_Valores)
{
    const size_t n = m_vecCampos.size();
    // Sized before any address is taken: a later growth of propios would move its elements and
    // leave earlier pointers in valores dangling.
    p_Valores.valores.resize(n);
    p_Valores.propios.resize(n);
    // Each value is converted only when its conversion can show no box, so that a bag that must
    // take the long road has shown nothing on this one.
    PrepararPosiciones();
    // All the instances are found before the first conversion, so the loop below can use them
    // without a check.
    for (size_t o = 0; o < m_vecObjetos.size(); ++o)
        if (!(m_vecInstancias[o] = InstanciaDe(o, p_Datos)))
            return nullptr;
    try {
        for (size_t k = 0; k < n; ++k) {
            clsConexionCampo& c = *m_vecCampos[k];
            const Variant* ranura = Ranura(k, *m_vecInstancias[m_vecObjetoDeCampo[k]]);
            if (!ranura)
                return nullptr;
            bool sinAvisos = false;
            const Variant* v = c.ValorSinAvisos(*ranura, p_GestorObjetos, p_Valores.propios[k], sinAvisos);
            // Tested before v, because a null v without this flag means not converted, while with
            // it null means NULL.
            if (!sinAvisos)
                return nullptr;
            // A key without value is refused by the long road, with its box.
            if (!v && c.booClave())
                return nullptr;
            p_Valores.valores[k] = v;
        }
    } catch (...) {
        // What a conversion refuses, the long road reports.
        return nullptr;
    }
    // Here every column has a "?", NULLs included, so the text depends on the columns alone and is
    // built once per load. Three columns give "VALUES (?, ?, ?)".
    if (m_strInsertEnlazado.empty()) {
        std::string valores;
        for (size_t k = 0; k < n; ++k)
            valores += k > 0 ? ", ?" : "?";
        m_strInsertEnlazado =
            "INSERT INTO " + m_strNombreSQL + " (" + strListaNombres() + ") VALUES (" + valores + ")";
    }
    return &m_strInsertEnlazado;
}

std::string clsConexionTabla::strCondicionesClave(Coleccion& p_Datos,
                                                  moldes::clsgestorObjetos& p_GestorObjetos,
                                                  Coleccion* p_Parametros)
{
    std::string r;
    for (long i = 1; i <= m_colCampos.Count(); ++i) {
        clsConexionCampo& c = Campo(i);
        if (!c.booClave())
            continue;
        // The loop counts from 1 and strValor from 0. The key values join the parameters in column
        // order, the order in which their "?" are written.
        std::string valor = strValor(static_cast<size_t>(i - 1), p_Datos, p_GestorObjetos, p_Parametros);
        RechazarClaveVacia(c, valor);
        r = strConcatenar(r, c.strNombreSQL() + "=" + valor, " AND ");
    }
    return r;
}

// The common frame of the statement writers. p_Escribir fills a collection of its own, and text
// and values are handed over only once it has finished, so an error halfway leaves p_strSQL empty
// and p_Parametros as it was.
template <class F>
bool clsConexionTabla::booEscribir(std::string_view p_strTitulo, std::string& p_strSQL,
                                   Coleccion* p_Parametros, F&& p_Escribir)
{
    p_strSQL.clear();
    return plataforma::Atrapar(p_strTitulo, [&]() -> bool {
        Coleccion propios;
        if (p_Parametros)
            propios.Reservar(static_cast<long>(m_vecCampos.size()));
        // A null pointer tells the writer that values are wanted as literals.
        std::string sql = p_Escribir(p_Parametros ? &propios : nullptr);
        // An empty target takes the whole collection at once; one that already holds values keeps
        // them and gets the new ones after them.
        if (p_Parametros && p_Parametros->Count() == 0)
            *p_Parametros = std::move(propios);
        else if (p_Parametros)
            for (auto& v : propios)
                p_Parametros->Add(std::move(v));
        p_strSQL = std::move(sql);
        return true;
    });
}

// The comparison cannot mistake data for a missing value: a text that reads NULL arrives as 'NULL'
// in quotes when literal and as "?" when bound.
void clsConexionTabla::RechazarClaveVacia(const clsConexionCampo& p_Campo,
                                          const std::string& p_strValor) const
{
    // "=NULL" would match no record and hide the fault: an empty key is refused.
    if (p_Campo.booClave() && p_strValor == "NULL")
        Lanzar(plataforma::errLlamadaNoValida,
               Traducido("El campo clave '%1' de la tabla '%2' no tiene valor.", p_Campo.strNombre(),
                         m_strNombre));
}

const std::string& clsConexionTabla::strListaNombres() const
{
    // Every statement writes the same list: built once per load of the columns.
    if (m_strListaNombres.empty())
        for (long i = 1; i <= m_colCampos.Count(); ++i)
            m_strListaNombres = strConcatenar(m_strListaNombres, Campo(i).strNombreSQL(), ", ");
    return m_strListaNombres;
}

bool clsConexionTabla::booGenerarINSERT(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL, Coleccion* p_Parametros)
{
    return booEscribir(Traducido("Generar Insert"), p_strSQL, p_Parametros, [&](Coleccion* parametros) {
        // Bound, each value is "?" or NULL: the text is told by where the NULLs are, and rows
        // mostly have them where the last one had them.
        std::string valores, nulos;
        std::vector<std::string> literales;
        // Each value is converted even when the text will be reused, as the parameters are filled
        // on the way. For three columns whose second is empty, nulos ends as "?N?".
        for (size_t k = 0; k < m_vecCampos.size(); ++k) {
            std::string valor = strValor(k, p_Datos, p_GestorObjetos, parametros);
            RechazarClaveVacia(*m_vecCampos[k], valor);
            if (parametros)
                nulos.push_back(valor == "?" ? '?' : 'N');
            else
                literales.push_back(std::move(valor));
        }
        // The second test matters before the first text exists: a table without columns gives an
        // empty nulos that equals the empty m_strValoresInsert, and "" would be answered as the
        // statement.
        if (parametros && nulos == m_strValoresInsert && !m_strInsert.empty())
            return m_strInsert;
        // Every value is "?", NULL or a literal without blanks around it: joined as it is.
        for (size_t k = 0; k < m_vecCampos.size(); ++k) {
            if (k > 0)
                valores += ", ";
            valores += parametros ? (nulos[k] == '?' ? "?" : "NULL") : literales[k];
        }
        std::string sql =
            "INSERT INTO " + m_strNombreSQL + " (" + strListaNombres() + ") VALUES (" + valores + ")";
        // A text with literals carries one row's data, so only the bound form is kept for the next
        // row.
        if (parametros) {
            m_strValoresInsert = std::move(nulos);
            m_strInsert = sql;
        }
        return sql;
    });
}

bool clsConexionTabla::booGenerarUPDATE(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL, Coleccion* p_Parametros)
{
    return booEscribir("Generar Update", p_strSQL, p_Parametros, [&](Coleccion* parametros) {
        std::string asignaciones;
        // Key columns are left out of SET; they serve to find the record and are written in the
        // condition.
        for (long i = 1; i <= m_colCampos.Count(); ++i) {
            clsConexionCampo& c = Campo(i);
            if (!c.booClave())
                asignaciones = strConcatenar(
                    asignaciones,
                    c.strNombreSQL() + "=" +
                        strValor(static_cast<size_t>(i - 1), p_Datos, p_GestorObjetos, parametros),
                    ", ");
        }
        // Must come after the loop: the "?" of SET stand before those of WHERE, and the parameters
        // are appended in the order of these calls.
        std::string claves = strCondicionesClave(p_Datos, p_GestorObjetos, parametros);
        return "UPDATE " + strNombreSQL() + " SET " + asignaciones + " WHERE " + claves;
    });
}

bool clsConexionTabla::booGenerarSELECT(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL, Coleccion* p_Parametros)
{
    return booEscribir("Generar Select", p_strSQL, p_Parametros, [&](Coleccion* parametros) {
        std::string claves = strCondicionesClave(p_Datos, p_GestorObjetos, parametros);
        // The columns are listed in map order, the order in which booBAS_MEM expects the values of
        // a row.
        return "SELECT " + strListaNombres() + " FROM " + strNombreSQL() + " WHERE " + claves;
    });
}

bool clsConexionTabla::booBAS_MEM(Coleccion& p_BAS, Coleccion& p_MEM,
                                  moldes::clsgestorObjetos& p_GestorObjetos)
{
    bool ok = true;
    // Each object's instance is looked up once; it takes its values in one pass at the end,
    // in the order of the fields, as one assignment after another would leave them.
    m_vecDestinos.resize(m_vecObjetos.size());
    m_vecPosiciones.resize(m_vecCampos.size());
    m_vecClavesPosiciones.resize(m_vecCampos.size());
    // Writes the waiting values and empties the list, so a second call does not write them again.
    const auto aplicar = [](Destino& d) {
        if (d.instancia && !d.cambios.empty())
            d.instancia->Reponer(d.cambios);
        d.cambios.clear();
    };
    for (long i = 1; i <= m_colCampos.Count(); ++i) {
        // Each field has its own Atrapar, and ok is tested after the call, so a field that fails
        // does not keep the remaining ones from being read; the answer is still false.
        ok = plataforma::Atrapar(
                 "BAS->MEM",
                 [&] {
                     const size_t k = static_cast<size_t>(i - 1);
                     clsConexionCampo& c = *m_vecCampos[k];
                     const Variant& bas = p_BAS.Item(i);
                     std::string propio;
                     // A value that is already text is read where it stands. Otherwise propio
                     // holds the converted text and must live as long as leido points at it.
                     const std::string* leido = bas.SiTexto();
                     if (!leido)
                         leido = &(propio = TextoDe(bas));
                     const std::string& texto = *leido;
                     plataforma::TipoVariant clase = plataforma::TipoVariant::Empty;
                     int32_t n = 0;
                     std::string tipo;
                     // When the manager's load gives the kind, the type's text is not fetched at
                     // all; otherwise TipoYNumero gives the text and the kind is worked out from
                     // it.
                     const bool deLaCarga = c.booClaseYNumero(p_GestorObjetos, clase, n);
                     if (!deLaCarga) {
                         c.TipoYNumero(p_GestorObjetos, tipo, n);
                         clase = moldes::clsDefinicionObjeto::ClaseDeTipo(tipo);
                     }
                     Variant valor = [&] {
                         switch (clase) {
                         case plataforma::TipoVariant::Currency:
                             // n is the property's number from the manager, used here as the
                             // decimals to keep: "12.345" with 2 becomes 12.35.
                             return Variant(curImporteBAS_MEM(texto, n));
                         case plataforma::TipoVariant::Long:
                             return Variant(static_cast<long>(conversiones::lngEnteroBAS_MEM(texto, n)));
                         case plataforma::TipoVariant::Boolean:
                             return Variant(booLogicoBAS_MEM(texto));
                         case plataforma::TipoVariant::String:
                             return Variant(conversiones::strTextoBAS_MEM(texto, n, c.strTipo()));
                         default:
                             // The text of the type is needed only for the message, so it is
                             // fetched here if the load gave no more than the kind.
                             if (deLaCarga)
                                 c.TipoYNumero(p_GestorObjetos, tipo, n);
                             plataforma::MsgBox("Error en el tipo de la propiedad '" + c.strPropiedad() +
                                                    "' del objeto '" + c.strObjeto() + "', el tipo '" + tipo +
                                                    "' no es tratable.",
                                                plataforma::vbInformation, "Gestor de Conexiones SQL");
                             // After the message the field goes on with an empty text, so this
                             // case alone does not make the answer false.
                             return Variant(std::string());
                         }
                     }();
                     Destino* d = &m_vecDestinos[m_vecObjetoDeCampo[k]];
                     if (!d->instancia) {
                         // d->posicion still holds the place from the previous row, which is tried
                         // before searching the bag.
                         const long posicion = PosicionDe(p_MEM, c.strObjeto(), d->posicion);
                         d->instancia = posicion ? p_MEM.Item(posicion).ComoPuntero<Coleccion>() : nullptr;
                         if (!d->instancia) {
                             p_MEM.Item(c.strObjeto()); // ErrorVB 5 when the bag has no such object
                             Lanzar(plataforma::errObjetoNoEstablecido);
                         }
                         // One instance under two names takes its values in one list.
                         for (Destino& otro : m_vecDestinos)
                             if (&otro != d && otro.instancia == d->instancia && !otro.propio)
                                 d->propio = &otro;
                     }
                     // From here on an alias writes to the owner's list. The search above accepts
                     // only a destination without propio, so a single step leads to the owner.
                     if (d->propio)
                         d = d->propio;
                     // A value read by the memory type of the manager's load has that type's
                     // kind, which is all the manager would check: it takes its place directly.
                     // Found under the instance's key index as it stands, a place needs no look.
                     long posicion = 0;
                     // Without the load's type the place stays 0, which sends the value to
                     // AsignarValor below.
                     if (deLaCarga) {
                         const void* claves = d->instancia->IdentidadClaves();
                         // As in LugarDe, the stored pointer keeps the index alive, so equal
                         // addresses mean the same index and the remembered place still holds.
                         if (claves && claves == m_vecClavesPosiciones[k].get()) {
                             posicion = m_vecPosiciones[k];
                         } else {
                             posicion = PosicionDe(*d->instancia, c.strPropiedad(), m_vecPosiciones[k]);
                             m_vecClavesPosiciones[k] =
                                 posicion ? d->instancia->ClavesCompartidas() : std::shared_ptr<const void>();
                         }
                     }
                     if (posicion != 0) {
                         // The value waits in the list by its place; the instance does not change
                         // until aplicar runs.
                         d->cambios.emplace_back(posicion, std::move(valor));
                     } else {
                         // AsignarValor writes at once, so the waiting values must go in first. If
                         // column 1 waited while column 3 wrote the same property directly, the
                         // final pass would put column 1's older value over it.
                         aplicar(*d);
                         p_GestorObjetos.AsignarValor(c.strObjeto(), c.strPropiedad(), valor, *d->instancia);
                     }
                 }) &&
             ok;
    }
    // What was read is written even when some field failed. The pointers are cleared because they
    // belong to this call's p_MEM; kept, they would send the next row's values to an old instance.
    for (Destino& d : m_vecDestinos) {
        ok = plataforma::Atrapar("BAS->MEM", [&] { aplicar(d); }) && ok;
        d.instancia = nullptr;
        d.cambios.clear();
        d.propio = nullptr;
    }
    return ok;
}

bool clsConexionTabla::booGenerarDELETE(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL, Coleccion* p_Parametros)
{
    return booEscribir("Generar Delete", p_strSQL, p_Parametros, [&](Coleccion* parametros) {
        // The record is chosen by its key columns alone. A key without value throws inside
        // strCondicionesClave, and booEscribir then hands over no text.
        return "DELETE FROM " + strNombreSQL() + " WHERE " +
               strCondicionesClave(p_Datos, p_GestorObjetos, parametros);
    });
}

bool clsConexionTabla::booGenerarCONSULTA(Coleccion& p_Valores, Coleccion& p_CamposOrden,
                                          Coleccion& p_CamposWhere, moldes::clsgestorObjetos& p_GestorObjetos,
                                          std::string& p_strSQL, Coleccion* p_Parametros)
{
    return booEscribir("Generar CONSULTA", p_strSQL, p_Parametros, [&](Coleccion* parametros) {
        std::string condiciones;
        // Each item names a column and an operator; the value to compare is not in it but comes
        // from p_Valores, through the object and property of that column.
        for (auto& v : p_CamposWhere) {
            auto item = v.Como<Coleccion>();
            if (!item)
                Lanzar(plataforma::errTiposNoCoinciden);
            std::string nombre = TextoDe(item->Item("CAMPO"));
            std::string operador = UCase(Trim(TextoDe(item->Item("OPERADOR"))));
            // Looked up among the table's own columns, and the name written later is the column's,
            // not the caller's text.
            auto campo = m_colCampos.Item(nombre).Como<clsConexionCampo>();
            bool conocido = false;
            for (const char* o : Operadores)
                conocido = conocido || operador == o;
            if (!conocido)
                Lanzar(plataforma::errLlamadaNoValida,
                       "Operador de comparación no admitido: '" + operador + "'");
            std::string valor = strValor(*campo, p_Valores, p_GestorObjetos, parametros);
            // A criterion without value is left out instead of comparing with NULL. A numeric zero
            // counts as no value too, since its database text is empty, so a search for 0 does not
            // narrow the result.
            if (valor == "NULL")
                continue;
            // A text compares in our folding order; LIKE folds by itself on our connections.
            std::string nombreCampo = campo->strNombre();
            if (campo->strTipo() == "TXT" && operador != "LIKE")
                nombreCampo += std::string(" COLLATE ") + deposito::ColacionTexto;
            condiciones = strConcatenar(condiciones, nombreCampo + " " + operador + " " + valor, " AND ");
        }

        // Built as a list of name, collation and direction. Two fields give the form "A COLLATE x
        // ASC, B COLLATE x DESC", where x stands for the collation's name.
        std::string orden;
        // The first item decides how the whole list is read: collections with CAMPO and
        // TIPO_ORDEN, or plain names sorted ascending. In a list that starts with a collection, a
        // later plain name raises the type error.
        bool colecciones = p_CamposOrden.Count() > 0 && p_CamposOrden.Item(1).IsObject();
        for (auto& v : p_CamposOrden) {
            std::string nombre, sentido = "ASC";
            if (colecciones) {
                auto item = v.Como<Coleccion>();
                if (!item)
                    Lanzar(plataforma::errTiposNoCoinciden);
                nombre = TextoDe(item->Item("CAMPO"));
                sentido = UCase(Trim(TextoDe(item->Item("TIPO_ORDEN"))));
            } else {
                nombre = TextoDe(v);
            }
            auto campo = m_colCampos.Item(nombre).Como<clsConexionCampo>();
            // The direction goes into the statement as text, so anything but these two words is
            // refused.
            if (sentido != "ASC" && sentido != "DESC")
                Lanzar(plataforma::errLlamadaNoValida,
                       "Sentido de ordenación no admitido: '" + sentido + "'");
            // Names sort in our folding order; numbers are untouched by a collation.
            orden = strConcatenar(orden, campo->strNombre() + " COLLATE " + deposito::ColacionTexto, ", ") +
                    " " + sentido;
        }

        // With no condition left WHERE is omitted and the query covers the whole table; ORDER BY
        // is likewise written only when there is an order.
        std::string sql = "SELECT DISTINCT " + strListaNombres() + " FROM " + strNombreSQL();
        if (!condiciones.empty())
            sql += " WHERE " + condiciones;
        if (!Trim(orden).empty())
            sql += " ORDER BY " + Trim(orden);
        return Trim(sql);
    });
}

void clsConexionTabla::DiseñoBaseDatos(Coleccion& p_Lista)
{
    plataforma::Atrapar("Diseño Base Datos", [&] {
        // The entry has two keyed items, TABLA with the table's name and CAMPOS with its column
        // names in map order, all in brackets. It joins p_Lista last, when it is complete.
        auto entrada = plataforma::NuevaColeccion();
        auto campos = plataforma::NuevaColeccion();
        for (long i = 1; i <= m_colCampos.Count(); ++i)
            campos->Add(Variant(Campo(i).strNombreSQL()));
        entrada->Add(Variant(strNombreSQL()), "TABLA");
        entrada->Add(Variant(campos), "CAMPOS");
        p_Lista.Add(Variant(entrada));
    });
}

} // namespace sentencias
