// The list control's logic over SQLite: pages are read with LIMIT and OFFSET in a total
// order (the user's keys, then the list's key columns), so that a list of any size opens at
// once and a record's position is stable; positions of records are found again by their keys.
#include "main/clsModeloLista.h"

#include "dll/storage/Cursor.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include <cmath>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// Names placed into statements come from the definitions; even so only plain identifiers pass.
bool booIdentificador(const std::string& s)
{
    // An empty name or one that starts with a digit is refused, and the loop then admits only
    // letters, digits and underscores. NIF_DECL passes; 2T and A-B do not. The cast to unsigned
    // char is required because isdigit has undefined behaviour for negative values.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

std::string CampoTexto(const deposito::Cursor& rs, const std::string& nombre)
{
    // A column that the table lacks and a column holding NULL both read as empty text, so the
    // definition can be read from a table without some of the optional columns.
    const int k = rs.IndiceCampo(nombre);
    return k < 0 || rs.EsNulo(k) ? std::string() : rs.Texto(k);
}

long CampoLargo(const deposito::Cursor& rs, const std::string& nombre)
{
    return static_cast<long>(plataforma::Val(CampoTexto(rs, nombre)));
}

// A column of a language pair ("…_CAS", "…_EUS") of the other language.
bool booOtroIdioma(const std::string& origen, const std::string& idioma)
{
    // The name must end in an underscore and three letters. With the language CAS, NOMBRE_EUS
    // gives true and NOMBRE_CAS gives false; a name such as IMPORTE has no underscore in that
    // place and is never taken for a language column.
    if (origen.size() < 4 || origen[origen.size() - 4] != '_')
        return false;
    const std::string suf = plataforma::UCase(origen.substr(origen.size() - 3));
    return (suf == "CAS" || suf == "EUS") && suf != idioma;
}

} // namespace

void clsModeloLista::Idioma(const std::string& idioma)
{
    // Whatever is not EUS becomes CAS. ConfigurarLista reads this code to choose the headings and
    // hide columns, so the language must be set before it is called.
    m_strCodIdioma = plataforma::UCase(idioma) == "EUS" ? "EUS" : "CAS";
}

// Reads the column definitions of one list and then its saved order. A row that is not usable is
// skipped with a warning in m_avisos; the list is refused only when the reading fails or no column
// is left. The other methods find their columns in what is loaded here, so this call comes before
// filtering, sorting or loading data.
bool clsModeloLista::ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla)
{
    m_strNombreLista = p_strNombre;
    m_definicion.clear();
    m_avisos.clear();
    const std::string titulo = "Error en la configuración de la lista: " + p_strNombre;
    // A table name cannot be bound as a parameter and goes into the statement as text, hence the
    // check before it is used.
    if (!m_bdRead || !booIdentificador(p_strDefGListasTabla))
        return false;
    const bool leido = plataforma::Atrapar(titulo, [&] {
        Coleccion p;
        p.Add(Variant(p_strNombre));
        auto rs = m_bdRead->Consultar(
            "SELECT * FROM [" + p_strDefGListasTabla + "] WHERE dgNombre = ? ORDER BY dgPosicion", &p);
        // n advances only at the end of an accepted row, so the indexes have no gaps: if the
        // second of three rows is refused, the other two get 1 and 2.
        for (int n = 1; !rs->EOF_(); rs->MoveNext()) {
            clsControlLista c;
            c.booCabecera = CampoLargo(*rs, "dgPosicion") == 0;
            c.intIndex = n;
            c.strAlineacion = CampoTexto(*rs, "dgAlineacion");
            c.intMaxLong = std::max(0L, CampoLargo(*rs, "dgMaxLong"));
            c.lngAncho = CampoLargo(*rs, "dgAncho");
            c.strOrigenDato = CampoTexto(*rs, "dgOrigenDato");
            c.strTipoDato = CampoTexto(*rs, "dgTipoDato");
            c.strTabla = CampoTexto(*rs, "dgTabla");
            c.booEsClave = plataforma::UCase(CampoTexto(*rs, "dgClave")) == "X";
            // The language code completes the column name, giving dgTextoCAS or dgTextoEUS.
            c.strEtiqueta = CampoTexto(*rs, "dgTexto" + m_strCodIdioma);
            // The last condition refuses a second column with the same source field. Columns are
            // looked up by that name, and a repeated one could not be told from the first.
            if (!booIdentificador(c.strOrigenDato) || !booIdentificador(c.strTabla) ||
                Columna(c.strOrigenDato)) {
                m_avisos.push_back("Columna no válida en la definición: " + c.strOrigenDato);
                continue;
            }
            // The column of the other language gets width 0 but remains in the definition, so it
            // is still selected from the database and can be used to filter or sort.
            if (booOtroIdioma(c.strOrigenDato, m_strCodIdioma))
                c.lngAncho = 0;
            if (c.booEsClave)
                m_colClaves.push_back(c.strOrigenDato);
            m_definicion.push_back(std::move(c));
            ++n;
        }
    });
    if (!leido || m_definicion.empty())
        return false;
    // Read last, because each saved field is checked against the columns just loaded.
    m_orden = LeerOrdenINI();
    m_booOrdenGuardado = !m_orden.empty();
    return true;
}

// The name is compared exactly, case included. The pointer refers to an element of m_definicion
// and must not be kept across a new ConfigurarLista.
const clsControlLista* clsModeloLista::Columna(const std::string& origen) const
{
    for (const auto& c : m_definicion)
        if (c.strOrigenDato == origen)
            return &c;
    return nullptr;
}

// Conditions accumulate and are joined with AND. The record count and the selection do not change
// until CargarDatos runs.
bool clsModeloLista::booFiltrar(const std::string& campo, const std::string& valor)
{
    if (!Columna(campo))
        return false;
    m_filtro.emplace_back(campo, valor);
    return true;
}

// Fields come out in the order of m_definicion, and Pagina and colElemento read the results by
// that same index, so the two must stay in step. Each table is named once, however many columns it
// supplies.
std::string clsModeloLista::strDesde() const
{
    std::string campos, tablas;
    std::vector<std::string> vistas;
    for (const auto& c : m_definicion) {
        campos += (campos.empty() ? "" : ", ") + strCampo(c);
        if (std::find(vistas.begin(), vistas.end(), c.strTabla) == vistas.end()) {
            vistas.push_back(c.strTabla);
            tablas += (tablas.empty() ? "[" : ", [") + c.strTabla + "]";
        }
    }
    return "SELECT " + campos + " FROM " + tablas;
}

std::string clsModeloLista::strCampo(const clsControlLista& c) const
{
    return "[" + c.strTabla + "].[" + c.strOrigenDato + "]";
}

// Appends the filter values to parametros in the order of their question marks. Callers must
// therefore call it before adding parameters of their own, which stand later in the statement.
std::string clsModeloLista::strDonde(Coleccion& parametros) const
{
    std::string sql;
    for (const auto& [campo, valor] : m_filtro) {
        sql += (sql.empty() ? " WHERE " : " AND ") + strCampo(*Columna(campo)) + " = ?";
        parametros.Add(Variant(valor));
    }
    return sql;
}

// Text in the Spanish order (Ñ after N, accents with their letter), numbers and amounts by
// value; the key columns last make the order total.
std::string clsModeloLista::strOrdenSQL() const
{
    // With the user's order NOMBRE DESC and the key NIF, the clause sorts by NOMBRE descending and
    // then by NIF ascending. Without the key, rows with equal names could change places between
    // two pages.
    std::string sql;
    auto anadir = [&](const clsControlLista& c, const std::string& dir) {
        std::string e;
        switch (c.lngClase()) {
        case clsControlLista::Numero:
        case clsControlLista::Importe:
            // Compared as text, 10 would come before 9; the cast makes the comparison numeric.
            e = "CAST(" + strCampo(c) + " AS REAL)";
            break;
        case clsControlLista::Fecha:
            e = strCampo(c);
            break;
        default:
            e = strCampo(c) + " COLLATE " + deposito::ColacionTexto;
        }
        sql += (sql.empty() ? " ORDER BY " : ", ") + e + " " + dir;
    };
    for (const auto& o : m_orden)
        anadir(*Columna(o.CAMPO), o.TIPO_ORDEN);
    // The keys in their stored collation, so that the primary key's index serves the order.
    for (const auto& k : m_colClaves)
        sql += (sql.empty() ? " ORDER BY " : ", ") + strCampo(*Columna(k)) + " ASC";
    return sql;
}

// Counts the records under the current filter and then restores the selection. The count has to
// come first, because Seleccionar checks positions against it. Selection and dependents are
// updated even when the count fails, in which case the list is treated as empty.
bool clsModeloLista::CargarDatos()
{
    m_lngNumRegistros = 0;
    const bool ok =
        m_bdWrite && !m_definicion.empty() && plataforma::Atrapar("Error", [&] {
            Coleccion p;
            auto rs = m_bdWrite->Consultar("SELECT COUNT(*) FROM (" + strDesde() + strDonde(p) + ")", &p);
            m_lngNumRegistros = rs->EOF_() ? 0 : static_cast<long>(plataforma::Val(rs->Texto(0)));
        });
    // The selected record is found again by its keys; gone (deleted elsewhere), nothing is.
    long sel = m_clavesSel.Count() ? lngPosicionDeClaves(m_clavesSel) : 0;
    // Only for a selection that has no stored keys: the position is kept, cut to the new size.
    // With record 12 selected and 10 records left, record 10 is selected.
    if (sel == 0 && m_lngRegistroSel > 0 && m_clavesSel.Count() == 0)
        sel = std::min(m_lngRegistroSel, m_lngNumRegistros);
    // A position of 0 clears the selection and notifies the dependents.
    Seleccionar(sel);
    return ok;
}

// Null and blank values give an empty cell. Amounts are formatted with two decimals; an amount
// that cannot be converted is shown as its stored text instead of being dropped.
std::string clsModeloLista::strFormatoCelda(const Variant& valor, clsControlLista::Clase clase)
{
    if (valor.IsNull())
        return {};
    const std::string t = valor.CStr();
    if (plataforma::Trim(t).empty())
        return {};
    if (clase == clsControlLista::Importe) {
        if (auto c = plataforma::Currency::desdeTexto(t))
            return plataforma::Format(Variant(*c), "#,##0.00");
    }
    return t;
}

// Positions start at 1: desde 101 with cuantas 50 becomes LIMIT 50 OFFSET 100 and returns records
// 101 to 150. The last page may be shorter, and arguments below 1 give no rows.
std::vector<std::vector<std::string>> clsModeloLista::Pagina(long desde, long cuantas) const
{
    std::vector<std::vector<std::string>> filas;
    if (!m_bdWrite || m_definicion.empty() || desde < 1 || cuantas < 1)
        return filas;
    plataforma::Atrapar("Error", [&] {
        Coleccion p;
        std::string sql = strDesde() + strDonde(p) + strOrdenSQL() + " LIMIT ? OFFSET ?";
        p.Add(Variant(static_cast<long long>(cuantas)));
        p.Add(Variant(static_cast<long long>(desde - 1)));
        for (auto rs = m_bdWrite->Consultar(sql, &p); !rs->EOF_(); rs->MoveNext()) {
            std::vector<std::string> fila;
            for (size_t i = 0; i < m_definicion.size(); ++i)
                fila.push_back(strFormatoCelda(rs->EsNulo(static_cast<int>(i))
                                                   ? Variant::Null()
                                                   : Variant(rs->Texto(static_cast<int>(i))),
                                               m_definicion[i].lngClase()));
            filas.push_back(std::move(fila));
        }
    });
    return filas;
}

// Returns one record keyed by source field, with the values as stored and not as Pagina formats
// them, because Seleccionar takes from here the keys it later searches for. A position outside the
// list gives an empty collection.
Coleccion clsModeloLista::colElemento(long posicion) const
{
    Coleccion e;
    if (!m_bdWrite || posicion < 1 || posicion > m_lngNumRegistros)
        return e;
    plataforma::Atrapar("Error", [&] {
        Coleccion p;
        std::string sql = strDesde() + strDonde(p) + strOrdenSQL() + " LIMIT 1 OFFSET ?";
        p.Add(Variant(static_cast<long long>(posicion - 1)));
        auto rs = m_bdWrite->Consultar(sql, &p);
        if (rs->EOF_())
            return;
        for (size_t i = 0; i < m_definicion.size(); ++i) {
            const auto& c = m_definicion[i];
            const int k = static_cast<int>(i);
            std::string v = rs->EsNulo(k) ? std::string() : rs->Texto(k);
            // Null numbers and amounts are returned as 0, so that the caller can convert them;
            // other null fields are returned as empty text.
            if (rs->EsNulo(k) &&
                (c.lngClase() == clsControlLista::Numero || c.lngClase() == clsControlLista::Importe))
                v = "0";
            e.Add(Variant(v), c.strOrigenDato);
        }
    });
    return e;
}

// A position outside the list is refused and the present selection stays, except that 0, or any
// position outside an empty list, clears it. With 10 records, 11 changes nothing and 0 clears;
// both return false.
bool clsModeloLista::Seleccionar(long posicion)
{
    if (posicion < 1 || posicion > m_lngNumRegistros) {
        if (m_lngNumRegistros == 0 || posicion == 0) {
            m_lngRegistroSel = 0;
            m_clavesSel.Clear();
            AvisarDependientes();
        }
        return false;
    }
    m_lngRegistroSel = posicion;
    m_clavesSel.Clear();
    const Coleccion e = colElemento(posicion);
    // The keys are what identifies the record from here on. Its position may change after a reload
    // or a new order, and lngPosicionDeClaves finds it again from these values.
    for (const auto& k : m_colClaves)
        if (const Variant* v = e.Buscar(k))
            m_clavesSel.Add(*v, k);
    AvisarDependientes();
    return true;
}

// The new dependent is called at once with the present state, so it does not have to wait for the
// next selection to be enabled or disabled correctly.
void clsModeloLista::AgregarDependiente(std::function<void(bool)> habilitar)
{
    m_dependientes.push_back(std::move(habilitar));
    m_dependientes.back()(m_lngRegistroSel > 0);
}

void clsModeloLista::AvisarDependientes() const
{
    for (const auto& d : m_dependientes)
        d(m_lngRegistroSel > 0);
}

// The list's rows with their 1-based position n in the list's order.
std::string clsModeloLista::strNumeradas(Coleccion& parametros) const
{
    const std::string internas = strDesde() + strDonde(parametros);
    // The window function needs the sort terms without the leading words, which are cut off by
    // length. The order must not be empty here, so the list needs a sort field or a key column.
    const std::string orden = strOrdenSQL().substr(std::string(" ORDER BY ").size());
    // The subquery takes the name of the first column's table, because the sort terms refer to
    // fields as [table].[field] and must still find that name outside it.
    return "SELECT ROW_NUMBER() OVER (ORDER BY " + orden + ") AS n, * FROM (" + internas + ") AS [" +
           m_definicion[0].strTabla + "]";
}

long clsModeloLista::lngPosicionDeClaves(const Coleccion& claves) const
{
    long pos = 0;
    plataforma::Atrapar("Error", [&] {
        Coleccion p;
        const std::string numeradas = strNumeradas(p);
        std::string donde;
        for (long i = 1; i <= claves.Count(); ++i) {
            donde += (i == 1 ? " WHERE [" : " AND [") + claves.Clave(i) + "] = ?";
            p.Add(claves.Item(i));
        }
        // The keys are compared outside the numbered query. Placed inside, they would reduce the
        // rows before numbering and the record found would always be number 1. The result is 0
        // when no row matches.
        auto rs = m_bdWrite->Consultar("SELECT n FROM (" + numeradas + ")" + donde, &p);
        if (!rs->EOF_())
            pos = static_cast<long>(plataforma::Val(rs->Texto(0)));
    });
    return pos;
}

// Looks for the first record whose field begins with the given text, starting at desde and
// continuing from the top. A match is selected and its position returned; without one the result
// is 0 and the selection stays. An empty text matches the first record reached whose field is not
// null.
long clsModeloLista::lngBuscar(const std::string& campo, const std::string& texto, long desde)
{
    const clsControlLista* c = Columna(campo);
    if (!c || !m_bdWrite || m_lngNumRegistros == 0)
        return 0;
    long pos = 0;
    plataforma::Atrapar("Buscar", [&] {
        Coleccion p;
        const std::string numeradas = strNumeradas(p);
        // The text is bound twice, once for the length of the prefix and once for the comparison,
        // and desde follows for the sorting. With desde 5, n < 5 is 0 for records 5 onwards and 1
        // for records 1 to 4, which therefore come last.
        p.Add(Variant(texto));
        p.Add(Variant(texto));
        p.Add(Variant(static_cast<long long>(desde)));
        // Rows from `desde` first, then those before it.
        auto rs = m_bdWrite->Consultar("SELECT n FROM (" + numeradas + ") WHERE substr(CAST([" + campo +
                                           "] AS TEXT), 1, length(?)) = ? COLLATE " +
                                           deposito::ColacionTexto + " ORDER BY n < ?, n LIMIT 1",
                                       &p);
        if (!rs->EOF_())
            pos = static_cast<long>(plataforma::Val(rs->Texto(0)));
    });
    if (pos > 0)
        Seleccionar(pos);
    return pos;
}

// The whole order is checked before any of it is stored, so one bad field or direction leaves the
// previous order in force. An empty order is valid and leaves the list sorted by its keys.
bool clsModeloLista::Ordenar(const Orden& orden)
{
    for (const auto& o : orden)
        if (!Columna(o.CAMPO) || (o.TIPO_ORDEN != "ASC" && o.TIPO_ORDEN != "DESC"))
            return false;
    m_orden = orden;
    GuardarOrdenINI();
    // The selected record has another position in the new order; it is located by its keys so that
    // the selection follows the record and not the row number.
    if (m_clavesSel.Count())
        Seleccionar(lngPosicionDeClaves(m_clavesSel));
    return true;
}

// Adds a default sort field after those already set. It does nothing and returns false when the
// INI file has an entry for this list under CONFIGURACIONLISTAS. It must follow ConfigurarLista,
// which loads the columns and finds out whether an order was saved. True does not mean that the
// field was added: a saved order is kept and the result is still true.
bool clsModeloLista::booEstablecerOrden(const std::string& campo, const std::string& tipoOrden)
{
    if (!plataforma::Trim(m_strFicheroINI).empty() &&
        !plataforma::Trim(plataforma::GetPrivateProfileString("CONFIGURACIONLISTAS", m_strNombreLista, "",
                                                              255, m_strFicheroINI))
             .empty())
        return false;
    if (!Columna(campo) || (tipoOrden != "ASC" && tipoOrden != "DESC"))
        return false;
    // The order the user accepted wins over the host's default.
    if (!m_booOrdenGuardado)
        m_orden.push_back({campo, tipoOrden});
    return true;
}

clsModeloLista::Orden clsModeloLista::LeerOrdenINI()
{
    Orden orden;
    if (plataforma::Trim(m_strFicheroINI).empty())
        return orden;
    const std::string s = strSeccionINI();
    const std::string num = plataforma::GetPrivateProfileString(s, "NUMEROCAMPOS", "0", 255, m_strFicheroINI);
    if (num == "0")
        return orden;
    const double d = plataforma::Val(num);
    // The limit is tested before the conversion, since a double too large for long has no defined
    // result. A count of 1000 or more becomes 0, which is reported below and leaves the list
    // without a saved order.
    const long n = std::isfinite(d) && d < 1000 ? static_cast<long>(std::nearbyint(d)) : 0;
    if (n < 1 && plataforma::Trim(num) != "0")
        m_avisos.push_back("Orden guardado no válido: NUMEROCAMPOS=" + num);
    for (long i = 1; i <= n; ++i) {
        const std::string campo =
            plataforma::GetPrivateProfileString(s, "CAMPO_" + std::to_string(i), "", 255, m_strFicheroINI);
        if (plataforma::Trim(campo).empty())
            continue;
        std::string dir =
            plataforma::GetPrivateProfileString(s, "ORDEN_" + std::to_string(i), "", 255, m_strFicheroINI);
        if (plataforma::Trim(dir).empty())
            dir = "ASC";
        // A saved field may no longer be in the definition. It is reported and left out, and the
        // remaining fields keep their relative order.
        if (!Columna(campo) || (dir != "ASC" && dir != "DESC")) {
            m_avisos.push_back("Orden guardado no aplicado: " + campo + " " + dir);
            continue;
        }
        orden.push_back({campo, dir});
    }
    return orden;
}

void clsModeloLista::GuardarOrdenINI() const
{
    if (plataforma::Trim(m_strFicheroINI).empty())
        return;
    const std::string s = strSeccionINI();
    // The count decides how many entries LeerOrdenINI reads. Going from three fields to one leaves
    // CAMPO_2 and CAMPO_3 in the file, but they are no longer read. A count of 0 reads back as no
    // saved order.
    plataforma::WritePrivateProfileString(s, "NUMEROCAMPOS", std::to_string(m_orden.size()), m_strFicheroINI);
    for (size_t i = 0; i < m_orden.size(); ++i) {
        plataforma::WritePrivateProfileString(s, "CAMPO_" + std::to_string(i + 1), m_orden[i].CAMPO,
                                              m_strFicheroINI);
        plataforma::WritePrivateProfileString(s, "ORDEN_" + std::to_string(i + 1), m_orden[i].TIPO_ORDEN,
                                              m_strFicheroINI);
    }
}

} // namespace principal
