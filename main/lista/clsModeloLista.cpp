// The list control's logic over SQLite: pages are read in a total order (the user's keys,
// then the list's key columns), so that a list of any size opens at once and a record's
// position is stable; positions of records are found again by their keys. In key order the
// primary key's index serves the pages; a user's order is sorted once into a private table
// of keys, whose row numbers are the positions.
#include "main/lista/clsModeloLista.h"

#include "dll/deposito/Cursor.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include "plataforma/gui/Impresora.h"

#include <QPainter>

#include <atomic>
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
    // An empty name or a leading digit is refused. The cast matters where char is signed: a byte
    // above 127 would reach isdigit as a negative value, which it does not accept.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

// A column that the result lacks and a NULL both read as "", so the callers need no test of their
// own.
std::string CampoTexto(const deposito::Cursor& rs, const std::string& nombre)
{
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
    // With idioma "CAS", "NOMBRE_EUS" has its underscore at position 6 of 10 and the suffix EUS,
    // so it belongs to the other language; "NOMBRE_CAS" and "NOMBRE" do not. Only the suffix is
    // upper-cased, so idioma must come in capitals, as Idioma stores it.
    if (origen.size() < 4 || origen[origen.size() - 4] != '_')
        return false;
    const std::string suf = plataforma::UCase(origen.substr(origen.size() - 3));
    return (suf == "CAS" || suf == "EUS") && suf != idioma;
}

} // namespace

// The counter is shared by the lists of the process, so the first gets kv_orden_1 and the next
// kv_orden_2. Lists on one connection share its temporary schema, and with equal names one would
// drop the other's sorted keys.
clsModeloLista::clsModeloLista()
{
    static std::atomic<long> contador{0};
    m_strTablaOrden = "kv_orden_" + std::to_string(++contador);
}

clsModeloLista::~clsModeloLista()
{
    // The table lives in the connection's temporary schema; a failure only leaves it there
    // until the connection closes.
    if (m_bdWrite && m_booOrdenPreparado)
        plataforma::Callar(false, [&] {
            m_bdWrite->Ejecutar("DROP TABLE IF EXISTS temp.[" + m_strTablaOrden + "]");
            return true;
        });
}

// Whatever is not EUS becomes CAS. It has to be set before ConfigurarLista, which picks the
// headings and hides the other language's columns by this code.
void clsModeloLista::Idioma(const std::string& idioma)
{
    m_strCodIdioma = plataforma::UCase(idioma) == "EUS" ? "EUS" : "CAS";
}

// Builds the columns from the definition rows, then applies the order and the widths the user
// saved. That sequence is needed because both readers check the INI entries against m_definicion.
// It returns false when the read fails or no usable column is left.
bool clsModeloLista::ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla)
{
    m_strNombreLista = p_strNombre;
    OlvidarOrden();
    m_definicion.clear();
    m_avisos.clear();
    const std::string titulo = "Error en la configuración de la lista: " + p_strNombre;
    // A table name cannot be bound as a parameter, so it must pass as a plain identifier before it
    // is joined to the statement; the list's name is bound.
    if (!m_bdRead || !booIdentificador(p_strDefGListasTabla))
        return false;
    const bool leido = plataforma::Atrapar(titulo, [&] {
        Coleccion p;
        p.Add(Variant(p_strNombre));
        auto rs = m_bdRead->Consultar(
            "SELECT * FROM [" + p_strDefGListasTabla + "] WHERE dgNombre = ? ORDER BY dgPosicion", &p);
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
            c.strEtiqueta = CampoTexto(*rs, "dgTexto" + m_strCodIdioma);
            // A repeated strOrigenDato is refused like a malformed one: Columna, the keys of
            // colElemento and the column names of the ordered query all identify a column by that
            // name alone.
            if (!booIdentificador(c.strOrigenDato) || !booIdentificador(c.strTabla) ||
                Columna(c.strOrigenDato)) {
                m_avisos.push_back("Columna no válida en la definición: " + c.strOrigenDato);
                continue;
            }
            // The column stays in the definition with width 0: it is not shown or printed, but it
            // can still be filtered, searched and read through colElemento.
            if (booOtroIdioma(c.strOrigenDato, m_strCodIdioma))
                c.lngAncho = 0;
            // The keys keep the definition's order, which is also their order as tie-breakers in
            // strOrdenSQL and as columns of the private table.
            if (c.booEsClave)
                m_colClaves.push_back(c.strOrigenDato);
            m_definicion.push_back(std::move(c));
            // The index advances for accepted rows alone, so it stays equal to the place in
            // m_definicion plus one: if the second of three rows is refused, the third gets index
            // 2.
            ++n;
        }
    });
    if (!leido || m_definicion.empty())
        return false;
    // A saved order that survives the checks is remembered as the user's, and booEstablecerOrden
    // then leaves it in place.
    m_orden = LeerOrdenINI();
    m_booOrdenGuardado = !m_orden.empty();
    LeerAnchosINI();
    return true;
}

// The name must match exactly, case included. The pointer leads into m_definicion, so it does not
// outlast the next ConfigurarLista. strDonde and strOrdenSQL dereference it untested, which is why
// a field has to be looked up here before it enters a filter or an order.
const clsControlLista* clsModeloLista::Columna(const std::string& origen) const
{
    for (const auto& c : m_definicion)
        if (c.strOrigenDato == origen)
            return &c;
    return nullptr;
}

bool clsModeloLista::booFiltrar(const std::string& campo, const std::string& valor)
{
    return booFiltrar(campo, "=", valor);
}

bool clsModeloLista::booFiltrar(const std::string& campo, const std::string& operador,
                                const std::string& valor)
{
    static const char* const operadores[] = {"=", "<", "<=", ">", ">="};
    // The operator goes into the statement as it stands, so it must be one of the five; the value
    // is bound later by strDonde.
    if (!Columna(campo) ||
        std::find(std::begin(operadores), std::end(operadores), operador) == std::end(operadores))
        return false;
    // Conditions add up and are joined with AND, so ">=" and "<=" on one field make a range. The
    // sorted keys are dropped at once, but the record count stays as it was until CargarDatos
    // runs.
    m_filtro.push_back({campo, operador, valor});
    OlvidarOrden();
    return true;
}

void clsModeloLista::QuitarFiltro(const std::string& campo)
{
    // Both ends of a range go together, since every condition on the field is removed.
    std::erase_if(m_filtro, [&](const Condicion& c) { return c.campo == campo; });
    OlvidarOrden();
}

bool clsModeloLista::Posicionar(const Coleccion& claves)
{
    // Without keys the search would have no WHERE and answer with some row of the list, so an
    // empty collection counts as not found.
    const long pos = claves.Count() ? lngPosicionDeClaves(claves) : 0;
    return pos > 0 && Seleccionar(pos);
}

// Each table is named once, in order of first use; a table repeated in the FROM clause would be
// joined with itself.
std::vector<std::string> clsModeloLista::Tablas() const
{
    std::vector<std::string> vistas;
    for (const auto& c : m_definicion)
        if (std::find(vistas.begin(), vistas.end(), c.strTabla) == vistas.end())
            vistas.push_back(c.strTabla);
    return vistas;
}

std::string clsModeloLista::strTablas() const
{
    std::string tablas;
    for (const auto& t : Tablas())
        tablas += (tablas.empty() ? "[" : ", [") + t + "]";
    return tablas;
}

// The fields follow m_definicion, so result column i belongs to m_definicion[i]. FilasLeidas and
// LineasImpresion read the values by that position.
std::string clsModeloLista::strDesde() const
{
    std::string campos;
    for (const auto& c : m_definicion)
        campos += (campos.empty() ? "" : ", ") + strCampo(c);
    return "SELECT " + campos + " FROM " + strTablas();
}

std::string clsModeloLista::strCampo(const clsControlLista& c) const
{
    return "[" + c.strTabla + "].[" + c.strOrigenDato + "]";
}

// Two filters give " WHERE [T].[A] = ? AND [T].[B] >= ?" and append their values in the same
// order. Parameters are bound by position, so callers run this before they add values for marks
// further on in the statement.
std::string clsModeloLista::strDonde(Coleccion& parametros) const
{
    std::string sql;
    for (const auto& f : m_filtro) {
        const clsControlLista& c = *Columna(f.campo);
        // Equality keeps the stored collation (the keys' index serves it); ranges of text
        // follow the Spanish order.
        const bool rango = f.operador != "=" && c.lngClase() == clsControlLista::Texto;
        sql += (sql.empty() ? " WHERE " : " AND ") + strCampo(c) +
               (rango ? std::string(" COLLATE ") + deposito::ColacionTexto : "") + " " + f.operador + " ?";
        parametros.Add(Variant(f.valor));
    }
    return sql;
}

// Text in the Spanish order (Ñ after N, accents with their letter), numbers and amounts by
// value; the key columns last make the order total.
std::string clsModeloLista::strOrdenSQL() const
{
    // An order by NOMBRE descending with the key NIF gives NOMBRE DESC, then NIF ASC. Without the
    // key, rows with equal names could change places between two queries, and pages cut by LIMIT
    // and OFFSET would repeat or miss records.
    std::string sql;
    auto anadir = [&](const clsControlLista& c, const std::string& dir) {
        std::string e;
        switch (c.lngClase()) {
        case clsControlLista::Numero:
        case clsControlLista::Importe:
            // Compared as text, "10" would come before "9".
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

bool clsModeloLista::CargarDatos()
{
    // The count is cleared before the query, so that a failed load leaves an empty list and not
    // the old count over unknown rows.
    m_lngNumRegistros = 0;
    OlvidarOrden();
    const bool ok = m_bdWrite && !m_definicion.empty() && plataforma::Atrapar("Error", [&] {
                        Coleccion p;
                        // strDonde fills p while the statement is being built; as p is passed by
                        // address, the values are there when the query runs.
                        auto rs =
                            m_bdWrite->Consultar("SELECT COUNT(*) FROM " + strTablas() + strDonde(p), &p);
                        m_lngNumRegistros = rs->EOF_() ? 0 : static_cast<long>(plataforma::Val(rs->Texto(0)));
                    });
    // The selected record is found again by its keys; gone (deleted elsewhere), nothing is.
    long sel = m_clavesSel.Count() ? lngPosicionDeClaves(m_clavesSel) : 0;
    // A list without key columns has nothing to find the record by, so the position is kept and
    // cut to the new count: record 10 of a list that now has 7 becomes record 7.
    if (sel == 0 && m_lngRegistroSel > 0 && m_clavesSel.Count() == 0)
        sel = std::min(m_lngRegistroSel, m_lngNumRegistros);
    // This also runs with 0, which clears the selection and tells the dependants.
    Seleccionar(sel);
    return ok;
}

// Amounts are the one class that is reformatted, to two decimals. An amount that cannot be parsed
// is shown as stored, so that a bad value stays visible; null and blank values give an empty cell.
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

// Rows `desde` to desde + cuantas - 1 in the list's order, their values as stored.
std::vector<clsModeloLista::FilaBruta> clsModeloLista::Filas(long desde, long cuantas) const
{
    std::vector<FilaBruta> filas;
    if (!m_bdWrite || m_definicion.empty() || desde < 1 || cuantas < 1)
        return filas;
    // The last row of the window: 20 rows from 21 end at 40. This end, not the start, decides
    // whether the window lies within the directly read head.
    const long hasta = desde + cuantas - 1;
    // The head of a list in a user's order is read once: the rows of the first window, the
    // selected record and the strip then cost no further partial sort.
    if (!m_orden.empty() && booDirecta(hasta)) {
        if (!m_booCabezaLeida) {
            // The whole head is read even for a window of one row. It then answers windows that
            // end within FilasDirectas until OlvidarOrden discards it.
            m_cabeza = FilasLeidas(1, FilasDirectas, true);
            m_booCabezaLeida = true;
        }
        // A list shorter than the window ends the loop early, so fewer rows than asked for may
        // come back.
        for (long i = desde; i <= hasta && i <= static_cast<long>(m_cabeza.size()); ++i)
            filas.push_back(m_cabeza[static_cast<size_t>(i - 1)]);
        return filas;
    }
    return FilasLeidas(desde, cuantas, booDirecta(hasta));
}

std::vector<clsModeloLista::FilaBruta> clsModeloLista::FilasLeidas(long desde, long cuantas,
                                                                   bool directa) const
{
    std::vector<FilaBruta> filas;
    plataforma::Atrapar("Error", [&] {
        Coleccion p;
        std::string sql;
        if (directa) {
            // For 20 rows from 21 this binds 20 and 20, after the filter values that strDonde
            // added, because LIMIT and OFFSET stand last in the statement.
            sql = strDesde() + strDonde(p) + strOrdenSQL() + " LIMIT ? OFFSET ?";
            p.Add(Variant(static_cast<long long>(cuantas)));
            p.Add(Variant(static_cast<long long>(desde - 1)));
        } else {
            // The same window becomes BETWEEN 21 AND 40 on the stored row numbers, which reads a
            // range of the primary key and steps over no earlier rows. A join promises no order,
            // so the rows are ordered by n again.
            sql = strOrdenadas(" WHERE kv_n.n BETWEEN ? AND ?") + " ORDER BY kv_n.n";
            p.Add(Variant(static_cast<long long>(desde)));
            p.Add(Variant(static_cast<long long>(desde + cuantas - 1)));
        }
        // The ordered rows bring their position first.
        const int d = directa ? 0 : 1;
        for (auto rs = m_bdWrite->Consultar(sql, &p); !rs->EOF_(); rs->MoveNext()) {
            FilaBruta fila;
            for (size_t i = 0; i < m_definicion.size(); ++i) {
                const int k = static_cast<int>(i) + d;
                // NULL is kept apart from the empty text, because colElemento gives the two
                // different values in numeric columns.
                fila.push_back(rs->EsNulo(k) ? std::nullopt : std::optional<std::string>(rs->Texto(k)));
            }
            filas.push_back(std::move(fila));
        }
    });
    return filas;
}

std::vector<std::vector<std::string>> clsModeloLista::Pagina(long desde, long cuantas) const
{
    std::vector<std::vector<std::string>> filas;
    for (const auto& f : Filas(desde, cuantas)) {
        std::vector<std::string> fila;
        for (size_t i = 0; i < f.size(); ++i)
            fila.push_back(
                strFormatoCelda(f[i] ? Variant(*f[i]) : Variant::Null(), m_definicion[i].lngClase()));
        filas.push_back(std::move(fila));
    }
    return filas;
}

// Returns the record's values under their field names, or an empty collection for a position
// outside the loaded count, which includes any position before the first CargarDatos.
Coleccion clsModeloLista::colElemento(long posicion) const
{
    Coleccion e;
    if (posicion < 1 || posicion > m_lngNumRegistros)
        return e;
    const auto filas = Filas(posicion, 1);
    if (filas.empty())
        return e;
    for (size_t i = 0; i < m_definicion.size(); ++i) {
        const auto& c = m_definicion[i];
        const auto& v = filas[0][i];
        // A NULL number or amount is handed out as "0" and other NULLs as "", so the caller gets a
        // value for every column.
        const bool cero = c.lngClase() == clsControlLista::Numero || c.lngClase() == clsControlLista::Importe;
        e.Add(Variant(v ? *v : cero ? std::string("0") : std::string()), c.strOrigenDato);
    }
    return e;
}

bool clsModeloLista::Seleccionar(long posicion)
{
    if (posicion < 1 || posicion > m_lngNumRegistros) {
        // Position 0, or any position on an empty list, clears the selection. Another position out
        // of range is refused and the current selection stays.
        if (m_lngNumRegistros == 0 || posicion == 0) {
            m_lngRegistroSel = 0;
            m_clavesSel.Clear();
            AvisarDependientes();
        }
        return false;
    }
    m_lngRegistroSel = posicion;
    // The keys are stored beside the position because the position changes with a reload or a new
    // order; CargarDatos and Ordenar find the record again by them.
    m_clavesSel.Clear();
    const Coleccion e = colElemento(posicion);
    for (const auto& k : m_colClaves)
        if (const Variant* v = e.Buscar(k))
            m_clavesSel.Add(*v, k);
    // The dependants are told last, when position and keys already agree, since a callback may
    // read the selection.
    AvisarDependientes();
    return true;
}

// The new dependant is told the current state at once, and again whenever a selection is made or
// cleared. What the callback refers to must therefore live as long as it stays registered.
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
    // This branch leaves parametros untouched, because the filter was applied, with its own
    // parameters, when the keys were sorted.
    if (!m_orden.empty())
        return strOrdenadas("");
    const std::string internas = strDesde() + strDonde(parametros);
    const std::string orden = strOrdenSQL().substr(std::string(" ORDER BY ").size());
    // The subquery takes the name of the first column's table, so that the qualified fields of
    // strOrdenSQL, such as [T].[NIF], still resolve outside it. The leading " ORDER BY " was cut
    // off above because the window clause supplies its own.
    return "SELECT ROW_NUMBER() OVER (ORDER BY " + orden + ") AS n, * FROM (" + internas + ") AS [" +
           m_definicion[0].strTabla + "]";
}

// Near the top of a list in a user's order the engine keeps only the first rows while it
// reads (a partial sort), which opens the list without sorting all of it; further down, or
// once sorted, the private table serves.
bool clsModeloLista::booDirecta(long hasta) const
{
    // In key order the answer is true at any depth. In a user's order it turns false for the whole
    // list once the private table exists, as reading that is cheaper than another partial sort.
    return m_orden.empty() || (!m_booOrdenPreparado && hasta <= FilasDirectas);
}

// Must run whenever the filter, the order or the loaded data change, or pages would show old
// positions. It is const because it touches nothing but caches. The table itself stays;
// PrepararOrden drops it before building the next.
void clsModeloLista::OlvidarOrden() const
{
    m_booOrdenPreparado = false;
    m_booCabezaLeida = false;
    m_cabeza.clear();
}

// One sort of the keys per load or order: pages, positions and searches then read ranges of
// row numbers instead of sorting the list again each time.
void clsModeloLista::PrepararOrden() const
{
    // Errors are not caught here. The callers reach this through strOrdenadas inside their own
    // Atrapar, which reports them.
    if (m_booOrdenPreparado)
        return;
    const std::string t = "temp.[" + m_strTablaOrden + "]";
    std::string claves, campos;
    for (const auto& k : m_colClaves) {
        // Each name brings its comma along, since in CREATE the list follows the column n; the
        // INSERT has no n and cuts off the first two characters with substr(2).
        claves += ", [" + k + "]";
        campos += (campos.empty() ? "" : ", ") + strCampo(*Columna(k));
    }
    Coleccion p;
    const std::string donde = strDonde(p);
    m_bdWrite->Ejecutar("DROP TABLE IF EXISTS " + t);
    m_bdWrite->Ejecutar("CREATE TEMP TABLE [" + m_strTablaOrden + "] (n INTEGER PRIMARY KEY" + claves + ")");
    // n is not given, so SQLite numbers the rows of the emptied table 1, 2, 3 as they arrive. They
    // arrive in the list's order, which makes n the position.
    m_bdWrite->Ejecutar("INSERT INTO " + t + " (" + claves.substr(2) + ") SELECT " + campos + " FROM " +
                            strTablas() + donde + strOrdenSQL(),
                        &p);
    // Set last, so that a statement that throws leaves the flag down and the next call starts
    // again from the DROP.
    m_booOrdenPreparado = true;
}

// The list's columns with their position n in the user's order; `donde` filters on kv_n.n.
// It binds nothing: the list's filter was applied when the keys were sorted.
std::string clsModeloLista::strOrdenadas(const std::string& donde) const
{
    PrepararOrden();
    std::string campos = "kv_n.n AS n";
    // Each field is renamed to its bare name, because the outer queries of the searches refer to
    // it as [campo] without a table.
    for (const auto& c : m_definicion)
        campos += ", " + strCampo(c) + " AS [" + c.strOrigenDato + "]";
    std::string desde = "temp.[" + m_strTablaOrden + "] AS kv_n";
    for (const auto& t : Tablas()) {
        std::string enlace;
        // A table is tied to the sorted keys by those key columns that belong to it, for example
        // JOIN [T] ON [T].[NIF] = kv_n.[NIF], so the values shown are read from the table now and
        // not copied at sorting time.
        for (const auto& k : m_colClaves)
            if (Columna(k)->strTabla == t)
                enlace += (enlace.empty() ? "" : " AND ") + strCampo(*Columna(k)) + " = kv_n.[" + k + "]";
        desde += " JOIN [" + t + "]" + (enlace.empty() ? "" : " ON " + enlace);
    }
    return "SELECT " + campos + " FROM " + desde + donde;
}

// Numbers the whole list and keeps the row whose named columns equal the given values. The result
// is 0 when no row matches or the query fails, and callers take that as no selection.
long clsModeloLista::lngPosicionDeClaves(const Coleccion& claves) const
{
    long pos = 0;
    plataforma::Atrapar("Error", [&] {
        Coleccion p;
        // It comes before the other parameters because the filter's marks stand inside the
        // subquery, ahead of those in the outer WHERE. Both searches below keep the same order.
        const std::string numeradas = strNumeradas(p);
        std::string donde;
        for (long i = 1; i <= claves.Count(); ++i) {
            donde += (i == 1 ? " WHERE [" : " AND [") + claves.Clave(i) + "] = ?";
            p.Add(claves.Item(i));
        }
        auto rs = m_bdWrite->Consultar("SELECT n FROM (" + numeradas + ")" + donde, &p);
        if (!rs->EOF_())
            pos = static_cast<long>(plataforma::Val(rs->Texto(0)));
    });
    return pos;
}

long clsModeloLista::lngBuscar(const std::string& campo, const std::string& texto, long desde)
{
    const clsControlLista* c = Columna(campo);
    if (!c || !m_bdWrite || m_lngNumRegistros == 0)
        return 0;
    long pos = 0;
    plataforma::Atrapar("Buscar", [&] {
        Coleccion p;
        const std::string numeradas = strNumeradas(p);
        // The text is bound twice, once for its length and once for the comparison of that many
        // leading characters.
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

// Searches forward without wrapping, from the top or from the row after the selected one. The
// caller's text is changed to its trimmed, upper-case form. A match is selected; without one the
// selection stays where it was.
long clsModeloLista::lngBuscar(std::string& texto, const std::string& campo, int modo, bool siguiente)
{
    texto = plataforma::UCase(plataforma::Trim(texto));
    const clsControlLista* c = Columna(campo);
    if (!c || !m_bdWrite || m_lngNumRegistros == 0 || modo < CualquierParte || modo > Comienzo)
        return 0;
    // After a search that found nothing, "next" answers 0 without a query until a search from the
    // top finds a match and lowers the flag.
    if (siguiente && m_booBuscarAlFinal)
        return 0;
    const long despues = siguiente ? m_lngRegistroSel : 0;
    // The typed text is a value, never a pattern: its own wildcards are escaped.
    std::string patron;
    for (char ch : texto) {
        // "50%" becomes "50\%", and as the start of a field "50\%%": the first percent sign is
        // then literal and the last a wildcard. The backslash is escaped too, since it is the
        // escape character itself.
        if (ch == '%' || ch == '_' || ch == '\\')
            patron += '\\';
        patron += ch;
    }
    // In the mode between these two the pattern gets no wildcard, so the trimmed field has to
    // match as a whole.
    if (modo == CualquierParte)
        patron = "%" + patron + "%";
    else if (modo == Comienzo)
        patron += "%";
    long pos = 0;
    plataforma::Atrapar("Error", [&] {
        Coleccion p;
        const std::string numeradas = strNumeradas(p);
        p.Add(Variant(static_cast<long long>(despues)));
        p.Add(Variant(patron));
        auto rs = m_bdWrite->Consultar("SELECT n FROM (" + numeradas + ") WHERE n > ? AND trim(CAST([" +
                                           campo + "] AS TEXT)) LIKE ? ESCAPE '\\' ORDER BY n LIMIT 1",
                                       &p);
        if (!rs->EOF_())
            pos = static_cast<long>(plataforma::Val(rs->Texto(0)));
    });
    m_booBuscarAlFinal = pos == 0;
    if (pos > 0)
        Seleccionar(pos);
    return pos;
}

// Takes a new width for a column that already has a positive one, and saves it at once if there is
// an INI file. Hidden columns and those with the default width are refused, as LeerAnchosINI
// refuses them on reading.
bool clsModeloLista::ColWidth(const std::string& origen, long twips)
{
    for (auto& c : m_definicion)
        if (c.strOrigenDato == origen && c.lngAncho > 0 && twips > 0) {
            c.lngAncho = twips;
            if (!plataforma::Trim(m_strFicheroINI).empty())
                plataforma::WritePrivateProfileString(strSeccionINI(), "ANCHO_" + origen,
                                                      std::to_string(twips), m_strFicheroINI);
            return true;
        }
    return false;
}

void clsModeloLista::LeerAnchosINI()
{
    if (plataforma::Trim(m_strFicheroINI).empty())
        return;
    const std::string s = strSeccionINI();
    for (const auto& clave : plataforma::GetPrivateProfileKeyNames(s, 32767, m_strFicheroINI)) {
        if (!plataforma::IgualesSinCaso(clave.substr(0, std::min<size_t>(6, clave.size())), "ANCHO_"))
            continue;
        const std::string origen = clave.substr(6);
        const std::string valor = plataforma::GetPrivateProfileString(s, clave, "", 255, m_strFicheroINI);
        clsControlLista* col = nullptr;
        for (auto& c : m_definicion)
            if (plataforma::IgualesSinCaso(c.strOrigenDato, origen))
                col = &c;
        // A saved width cannot bring back a hidden column: one of the other language was set to 0
        // before this runs and stays so, with a notice.
        if (!col || col->lngAncho <= 0) {
            m_avisos.push_back("Ancho guardado de una columna que la lista no muestra: " + origen);
            continue;
        }
        // Widths beyond a screen's are damage, not a choice.
        if (!plataforma::SoloDigitos(valor) || valor.size() > 6 || std::stol(valor) < 1 ||
            std::stol(valor) > 100000) {
            m_avisos.push_back("Ancho guardado no válido: " + clave + "=" + valor);
            continue;
        }
        col->lngAncho = std::stol(valor);
    }
}

std::string clsModeloLista::strAjustar(const std::string& texto, char alineacion, long ancho)
{
    std::string t = plataforma::Trim(texto);
    // The cut text is trimmed again and then padded like a short one: "AB CD" in 3 becomes "AB "
    // whether it was cut or not, and right-aligned " AB".
    if (plataforma::Len(t) > ancho)
        t = plataforma::Trim(plataforma::Left(t, ancho));
    const long falta = ancho - plataforma::Len(t);
    if (falta <= 0)
        return t;
    if (alineacion == 'D')
        return plataforma::Space(falta) + t;
    // An odd remainder goes to the right: of 3 spaces, 1 stands before the text and 2 after it.
    if (alineacion == 'C')
        return plataforma::Space(falta / 2) + t + plataforma::Space(falta - falta / 2);
    return t + plataforma::Space(falta);
}

namespace
{

// Reduces the grid codes to the letters of strAjustar. Of those intAlineacionGrid returns, 4 is
// centred, 7 goes right, and 1 and the default 0 go left.
char AlineacionImpresa(int codigoGrid)
{
    if (codigoGrid >= 3 && codigoGrid <= 5)
        return 'C';
    if (codigoGrid >= 6 && codigoGrid <= 8)
        return 'D';
    return 'I';
}

} // namespace

// Builds the whole listing as text before anything is printed. The rows are held in memory because
// a column's width is known only after its longest value has been read, and the headings that come
// first already need it.
std::vector<clsModeloLista::LineaImpresion>
clsModeloLista::LineasImpresion(const OpcionesImpresion& o, const plataforma::Fecha& ahora) const
{
    std::vector<LineaImpresion> lineas;
    if (!m_bdWrite || m_definicion.empty())
        return lineas;
    const size_t nc = m_definicion.size();
    std::vector<long> ancho(nc);
    std::vector<plataforma::Currency> total(nc);
    std::vector<bool> totaliza(nc, false);
    for (size_t i = 0; i < nc; ++i) {
        // A heading is printed whole: "Herrialdea" over a four-letter code.
        ancho[i] = std::max<long>(m_definicion[i].intMaxLong, plataforma::Len(m_definicion[i].strEtiqueta));
        // Names are compared without case or outer spaces; one that matches no column has no
        // effect.
        for (const auto& t : o.colTotalesImpresion)
            if (plataforma::IgualesSinCaso(plataforma::Trim(t),
                                           plataforma::Trim(m_definicion[i].strOrigenDato)))
                totaliza[i] = true;
    }
    // Every record in the list's order, read as stored (widths are measured before formatting).
    std::vector<std::vector<std::string>> filas;
    plataforma::Atrapar("Cargar Grid", [&] {
        Coleccion p;
        std::string sql;
        if (m_orden.empty())
            sql = strDesde() + strDonde(p) + strOrdenSQL();
        else
            sql = strOrdenadas("") + " ORDER BY kv_n.n";
        // In a user's order the query returns the position ahead of the fields, which moves every
        // column by one.
        const int desplazamiento = m_orden.empty() ? 0 : 1;
        for (auto rs = m_bdWrite->Consultar(sql, &p); !rs->EOF_(); rs->MoveNext()) {
            std::vector<std::string> f(nc);
            for (size_t i = 0; i < nc; ++i) {
                const int k = static_cast<int>(i) + desplazamiento;
                f[i] = rs->EsNulo(k) ? std::string() : rs->Texto(k);
                ancho[i] = std::max(ancho[i], plataforma::Len(f[i]));
                if (totaliza[i] && !plataforma::Trim(f[i]).empty()) {
                    // Each amount is rounded to two decimals, halves to the even digit, before it
                    // is added: 0.125 counts as 0.12 and 0.135 as 0.14. A value that cannot be
                    // read is reported and left out of the total.
                    if (auto v = plataforma::Currency::desdeTexto(f[i]))
                        total[i] += v->redondearMitadPar(2);
                    else
                        plataforma::Informar("Importe no válido: " + f[i], "Cargar Grid");
                }
            }
            filas.push_back(std::move(f));
        }
    });
    auto texto = [&](const std::vector<std::string>& f, bool cabecera) {
        std::string r;
        for (size_t i = 0; i < nc; ++i) {
            const auto& c = m_definicion[i];
            // The totals line skips the same columns, which keeps each total under its heading.
            if (c.lngAncho <= 0)
                continue;
            std::string v = f[i];
            if (!cabecera && c.lngClase() == clsControlLista::Importe && !plataforma::Trim(v).empty())
                v = strFormatoCelda(Variant(v), clsControlLista::Importe);
            r += " " + strAjustar(v, AlineacionImpresa(c.intAlineacionGrid()), ancho[i]);
        }
        return r;
    };
    std::vector<std::string> cabeceras;
    for (const auto& c : m_definicion)
        cabeceras.push_back(c.strEtiqueta);
    const std::string cab = texto(cabeceras, true);
    // Ten characters more than the headings: five for the indent in which the rows carry their
    // number, five beyond the right end.
    const std::string regla(static_cast<size_t>(plataforma::Len(cab) + 10), '-');
    const long w = plataforma::Len(regla);
    lineas.push_back({regla, true});
    if (!o.strTituloImpresion.empty()) {
        const bool eus = m_strCodIdioma == "EUS";
        const std::string fecha = ahora.aTexto("dd/mm/yyyy"), hora = ahora.aTexto("hh:mm:ss");
        long n = plataforma::Len(fecha);
        if (plataforma::Len(o.strTituloModelo) > n)
            n = plataforma::Len(plataforma::Trim(o.strTituloModelo));
        auto linea = [&](const char* cas, const char* eu, const std::string& valor) {
            // The label is filled to 6 characters, so "Hora" and "Modelo" put their colons in the
            // same column; the line as a whole is then pushed to the right edge.
            return strAjustar(strAjustar(eus ? eu : cas, 'I', 6) + ": " + strAjustar(valor, 'D', n), 'D', w);
        };
        const std::string lFecha = linea("Fecha", "Data", fecha), lHora = linea("Hora", "Ordua", hora),
                          lModelo = linea("Modelo", "Eredua", o.strTituloModelo);
        const std::string t = plataforma::UCase(plataforma::Trim(o.strTituloImpresion));
        const long lt = plataforma::Len(t);
        // The title covers the left part of the time line; the time stays at its right end.
        const std::string lTitulo = lt + 10 <= w ? plataforma::Space(10) + t + plataforma::Mid(lHora, lt + 11)
                                                 : t + plataforma::Mid(lHora, lt + 1);
        lineas.push_back({lFecha, true});
        lineas.push_back({lTitulo, true});
        lineas.push_back({lModelo, true});
        const std::string sub = plataforma::UCase(plataforma::Trim(o.strSubTituloImpresion));
        if (!sub.empty())
            lineas.push_back({(plataforma::Len(sub) + 10 <= w ? plataforma::Space(10) : std::string()) +
                                  strAjustar(sub, 'I', w),
                              true});
        lineas.push_back({"", true});
        lineas.push_back({regla, true});
    }
    lineas.push_back({plataforma::Space(5) + cab, true});
    lineas.push_back({regla, true});
    lineas.push_back({"", true});
    // Record 12 starts with "  12.", five characters, the same as the five spaces put before the
    // headings and the totals.
    for (size_t r = 0; r < filas.size(); ++r)
        lineas.push_back({strAjustar(std::to_string(r + 1), 'D', 4) + "." + texto(filas[r], false), false});
    bool hayTotales = false;
    for (bool t : totaliza)
        hayTotales = hayTotales || t;
    if (!filas.empty() && hayTotales) {
        std::string tot;
        for (size_t i = 0; i < nc; ++i) {
            if (m_definicion[i].lngAncho <= 0)
                continue;
            // A column that is not totalled still has its zero, so it prints as blanks of its
            // width, and so does a requested total that comes to zero.
            const bool cero = total[i].esCero();
            tot += " " + strAjustar(cero ? std::string() : plataforma::Format(Variant(total[i]), "#,##0.00"),
                                    'D', ancho[i]);
        }
        lineas.push_back({"", true});
        lineas.push_back({regla, true});
        lineas.push_back({plataforma::Space(5) + tot, true});
        lineas.push_back({regla, true});
    }
    return lineas;
}

bool clsModeloLista::Imprimir(const OpcionesImpresion& o)
{
    const auto lineas = LineasImpresion(o, plataforma::Reloj::Ahora());
    // An empty result means that there is no connection or no definition. A list without records
    // still yields its headings and is printed.
    if (lineas.empty())
        return false;
    return plataforma::Atrapar("Cargar Grid", [&] {
        auto& imp = plataforma::Impresora::Global();
        imp.Orientacion(o.TipoImpresion == 0 ? plataforma::Impresora::Apaisada
                                             : plataforma::Impresora::Vertical);
        // The columns are lined up with spaces, which needs a font of fixed pitch; a size of 0 or
        // less gives 9.
        imp.Fuente("Courier New", o.intTamanoFuenteImpresion > 0 ? o.intTamanoFuenteImpresion : 9);
        for (const auto& l : lineas) {
            QPainter& pintor = imp.Pintor();
            QFont f = pintor.font();
            // Set for each line, whether bold or not, because the painter keeps the font from one
            // line to the next.
            f.setBold(l.negrita);
            pintor.setFont(f);
            imp.ImprimirLinea(l.texto);
        }
        const bool ok = imp.booFinalizar();
        // The printer object is shared by the program, so the orientation is put back before the
        // error is raised.
        imp.Orientacion(plataforma::Impresora::Vertical);
        if (!ok)
            plataforma::Lanzar(plataforma::errImpresora, "No se ha podido imprimir la lista.");
    });
}

bool clsModeloLista::Ordenar(const Orden& orden)
{
    // The whole order is checked before anything is stored, so one bad entry leaves the old order
    // in force. The direction goes into the statement as text, hence the exact match. An empty
    // order is valid and returns the list to key order.
    for (const auto& o : orden)
        if (!Columna(o.CAMPO) || (o.TIPO_ORDEN != "ASC" && o.TIPO_ORDEN != "DESC"))
            return false;
    m_orden = orden;
    OlvidarOrden();
    // The selected record stays the same and gets its new position; without this the old number
    // would point to another record.
    if (m_clavesSel.Count())
        Seleccionar(lngPosicionDeClaves(m_clavesSel));
    return true;
}

// Unlike Ordenar, this also saves the order for the next session. Accepting an empty order lowers
// the flag, so that a default from booEstablecerOrden can apply again.
bool clsModeloLista::booAceptarOrden(const Orden& orden)
{
    if (!Ordenar(orden))
        return false;
    GuardarOrdenINI();
    m_booOrdenGuardado = !orden.empty();
    return true;
}

bool clsModeloLista::booEstablecerOrden(const std::string& campo, const std::string& tipoOrden)
{
    // A value under the list's name in CONFIGURACIONLISTAS rules out a default order, and this is
    // tested before the field itself.
    if (!plataforma::Trim(m_strFicheroINI).empty() &&
        !plataforma::Trim(plataforma::GetPrivateProfileString("CONFIGURACIONLISTAS", m_strNombreLista, "",
                                                              255, m_strFicheroINI))
             .empty())
        return false;
    if (!Columna(campo) || (tipoOrden != "ASC" && tipoOrden != "DESC"))
        return false;
    // The order the user accepted wins over the host's default.
    if (!m_booOrdenGuardado) {
        // Calls add up: a second one appends a further sort field after the first. The result is
        // true as well when a saved order kept the default out.
        m_orden.push_back({campo, tipoOrden});
        OlvidarOrden();
    }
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
    // The bounds come before the cast, since converting a double outside the range of long is
    // undefined. Anything beyond them, or not finite, counts as 0 and leaves a notice.
    const long n = std::isfinite(d) && d > -1000 && d < 1000 ? static_cast<long>(std::nearbyint(d)) : 0;
    if (n < 1 && plataforma::Trim(num) != "0")
        m_avisos.push_back("Orden guardado no válido: NUMEROCAMPOS=" + num);
    for (long i = 1; i <= n; ++i) {
        const std::string campo =
            plataforma::GetPrivateProfileString(s, "CAMPO_" + std::to_string(i), "", 255, m_strFicheroINI);
        // A gap in the numbering is passed over, and the fields after it still count.
        if (plataforma::Trim(campo).empty())
            continue;
        std::string dir =
            plataforma::GetPrivateProfileString(s, "ORDEN_" + std::to_string(i), "", 255, m_strFicheroINI);
        if (plataforma::Trim(dir).empty())
            dir = "ASC";
        // Field and direction must match exactly, so "asc" is refused with a notice; a blank
        // direction was already taken as ASC.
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
    // An order shorter than the one before leaves old CAMPO_ and ORDEN_ entries behind, which do
    // no harm because LeerOrdenINI stops at this count. An empty order writes 0, which it reads as
    // none.
    plataforma::WritePrivateProfileString(s, "NUMEROCAMPOS", std::to_string(m_orden.size()), m_strFicheroINI);
    for (size_t i = 0; i < m_orden.size(); ++i) {
        plataforma::WritePrivateProfileString(s, "CAMPO_" + std::to_string(i + 1), m_orden[i].CAMPO,
                                              m_strFicheroINI);
        plataforma::WritePrivateProfileString(s, "ORDEN_" + std::to_string(i + 1), m_orden[i].TIPO_ORDEN,
                                              m_strFicheroINI);
    }
}

} // namespace principal
