// Loading, showing, re-selecting and printing a list. The grid's titles are its header; data
// row n is grid row n - 1, and an empty list keeps one empty placeholder row.
#include "dll/ventanas/clsControladorGrid.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "dll/ventanas/B_Controles.h"
#include "dll/ventanas/clsGestorPantallas.h"
#include "dll/ventanas/clsInterfazPantalla.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/Utf8.h"
#include "plataforma/gui/Impresora.h"

#include <QApplication>
#include <QHeaderView>

namespace ventanas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::Variant;

namespace
{

// Row texts go into the grid in batches: pending events are handled between them, so a long
// load keeps the window repainting without paying for it on every row.
constexpr long FilasPorPausa = 500;

// Maps a column's numeric alignment code to Qt flags: 3 to 5 centre, 6 to 8 align right, and
// anything else aligns left. A column whose property was never set reads as 0 and so falls to the
// left. LineasListado tests the same ranges for the printed list, so both must change together.
Qt::Alignment AlineacionFlex(int32_t codigo)
{
    if (codigo >= 3 && codigo <= 5)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (codigo >= 6 && codigo <= 8)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Fits a text to a width in characters: cut, or padded by the alignment (10 right, 11 left,
// 12 centred).
std::string Justificar(const std::string& texto, long ancho, int alineacion)
{
    // The length is counted in characters, not bytes, so that accented letters do not shift the
    // columns.
    const long n = plataforma::utf8::Caracteres(texto);
    if (n >= ancho)
        return plataforma::Left(texto, ancho);
    const long resto = ancho - n;
    if (alineacion == 10)
        return plataforma::Space(resto) + texto;
    // An odd remainder puts the extra space on the right: a 4-character text in a width of 7 gets
    // 1 space before and 2 after.
    if (alineacion == 12)
        return plataforma::Space(resto / 2) + texto + plataforma::Space(resto - resto / 2);
    return texto + plataforma::Space(resto);
}

} // namespace

clsControladorGrid::clsControladorGrid() : m_Datos(NuevaColeccion()) {}

// Values pair with the positions given to AddCampoSeleccion by order of insertion, so both must be
// added in the same order and in equal number.
void clsControladorGrid::ValoresSeleccion_ADD(const Variant& p_varValor)
{
    m_colValoresSeleccion.push_back(p_varValor);
}

// Clears the values but keeps the field positions, so the next key can be given without declaring
// the fields again.
void clsControladorGrid::ValoresSeleccion_RESET()
{
    m_colValoresSeleccion.clear();
}

// Only queues the column; Inicializar applies the queue to the grid, so columns must be added
// before it. Columns count from 1 and the width is in twips.
void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion)
{
    m_colColumnas.push_back({p_lngColumna, p_lngAncho, p_lngAlineacion});
}

void clsControladorGrid::AddCondicionConsulta(const std::string& p_strCampoItem,
                                              const std::string& p_strOperando, const Variant& p_varValor,
                                              const std::string& p_strCampo)
{
    auto c = NuevaColeccion();
    c->Add(p_strCampoItem, "PROPIEDAD");
    c->Add(p_strOperando, "OPERADOR");
    c->Add(p_varValor, "VALOR");
    // CAMPO is left out, not stored empty, when no field is given. Inicializar adds the key for
    // the conditions present at that moment, so a condition added afterwards has CAMPO only if the
    // caller passes it.
    if (!p_strCampo.empty())
        c->Add(p_strCampo, "CAMPO");
    m_colCondiciones.Add(Variant(c));
}

// Removes the first condition on that property and does nothing if there is none. Leaving straight
// after Remove avoids going on with positions that have shifted; a second condition on the same
// property needs a second call.
void clsControladorGrid::RemoveCondicionConsulta(const std::string& p_strCampoItem)
{
    for (long i = 1; i <= m_colCondiciones.Count(); ++i)
        if (m_colCondiciones.Item(i).Como<Coleccion>()->Item("PROPIEDAD").CStr() == p_strCampoItem) {
            m_colCondiciones.Remove(i);
            return;
        }
}

void clsControladorGrid::AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex)
{
    m_colControlesDependientes.emplace_back(p_strNombre, p_intIndex);
}

// The number is the position, from 1, of a property inside the loaded item instance, not a grid
// column.
void clsControladorGrid::AddCampoSeleccion(int16_t p_intNumero)
{
    m_colCamposSeleccion.push_back(p_intNumero);
}

// Stores the managers and the window, then applies the conditions and columns queued so far. It
// must run before CargarGrid, which uses these pointers.
void clsControladorGrid::Inicializar(clsGestorPantallas* p_GestorPantallas,
                                     sentencias::clsGestorConexSQL* p_GestorConexionesSQL,
                                     plataforma::iInterfazAlmacenamiento* p_GestorAlmacenamiento,
                                     moldes::clsgestorObjetos* p_GestorObjetos, QWidget* p_Form,
                                     const std::string& p_strConexion, const std::string& p_strItem,
                                     const std::string&, QTableWidget* p_Grid)
{
    m_objGestorPantallas = p_GestorPantallas;
    m_objGestorConexionesSQL = p_GestorConexionesSQL;
    m_objGestorAlmacenamiento = p_GestorAlmacenamiento;
    m_objGestorObjetos = p_GestorObjetos;
    m_frmFormulario = p_Form;
    m_grdGrid = p_Grid;
    m_strConexion = p_strConexion;
    m_strItem = p_strItem;
    for (long i = 1; i <= m_colCondiciones.Count(); ++i)
        plataforma::Atrapar("Inicialización del Grid ...", [&] {
            auto c = m_colCondiciones.Item(i).Como<Coleccion>();
            // Translates the item's property name into the field name that the connection's
            // generator knows, and keeps it beside the condition for the query.
            c->Add(m_objGestorConexionesSQL->strNombreCampoBas(m_strConexion, m_strItem,
                                                               c->Item("PROPIEDAD").CStr()),
                   "CAMPO");
        });
    for (const Columna& c : m_colColumnas)
        plataforma::Atrapar("Columnas del grid", [&] {
            // Checked before the grid is touched: with 4 columns, only 1 to 4 are accepted, which
            // become Qt columns 0 to 3.
            if (c.columna < 1 || c.columna > m_grdGrid->columnCount())
                plataforma::Lanzar(plataforma::errSubindice);
            // A width of zero or less hides the column, and LineasListado then leaves it out of
            // the printed list too.
            if (c.ancho <= 0)
                m_grdGrid->setColumnHidden(c.columna - 1, true);
            else
                m_grdGrid->setColumnWidth(c.columna - 1, plataforma::TwipsAPixeles(c.ancho));
            // The code is kept as a dynamic property of the grid because cells are created anew on
            // each load. Column 3 with code 7 becomes "ColAlignment2" = 7, which CargarFlexGrid
            // and LineasListado read back.
            m_grdGrid->setProperty(("ColAlignment" + std::to_string(c.columna - 1)).c_str(), c.alineacion);
        });
}

int32_t clsControladorGrid::lngFilas() const
{
    return m_Datos ? static_cast<int32_t>(m_Datos->Count()) : 0;
}

// Takes the last fully selected row, or the current row if no whole row is selected, and converts
// it to a count from 1. On an empty list the selected placeholder can give 1, so lngFilas is what
// tells whether there is data.
int32_t clsControladorGrid::lngFilaSeleccionada() const
{
    if (!m_grdGrid)
        return 0;
    const auto filas =
        m_grdGrid->selectionModel() ? m_grdGrid->selectionModel()->selectedRows() : QModelIndexList();
    const int r = filas.isEmpty() ? m_grdGrid->currentRow() : filas.last().row();
    return r < 0 ? 0 : r + 1;
}

// Runs the query, fills the grid, restores the remembered row and then sets the dependent
// controls. The order matters: filling the grid selects row 1, so the remembered row has to be
// selected afterwards.
void clsControladorGrid::CargarGrid(Coleccion& p_CamposOrden, bool p_booFilaTopRow)
{
    // A new collection is made so that one handed out earlier by Datos() is not emptied by this
    // load.
    m_Datos = NuevaColeccion();
    // The result is not needed here: a query that fails before returning rows leaves m_Datos
    // empty, and the grid then shows its placeholder.
    booCargarDatosConsulta(p_CamposOrden);
    plataforma::Atrapar("Cargar Grid", [&] {
        CargarFlexGrid(m_grdGrid, *m_Datos, *m_objGestorObjetos, m_strItem, m_strIdioma);
    });
    const bool hayFilas = m_Datos->Count() > 0;
    if (hayFilas) {
        const int32_t fila = lngBuscarFilaSeleccion();
        // With no match the search gives -1 and the selection stays on row 1.
        if (fila > 0) {
            SeleccionarFilaGrid(m_grdGrid, fila);
            if (p_booFilaTopRow && m_grdGrid)
                m_grdGrid->scrollTo(m_grdGrid->model()->index(fila - 1, 0), QAbstractItemView::PositionAtTop);
        }
    }
    for (const auto& [nombre, indice] : m_colControlesDependientes) {
        // A dependent control that the window lacks is skipped.
        if (!m_frmFormulario)
            break;
        // The controls follow each load in both directions: a later query without rows disables
        // them again.
        if (auto* w = m_frmFormulario->findChild<QWidget*>(
                QString::fromStdString(strNombreControl(nombre, indice))))
            w->setEnabled(hayFilas);
    }
}

// Puts the condition values into a blank item instance, from which the generator builds the SQL
// and its parameters, then turns each returned row into an instance of its own. Returns false if
// the instance, the SQL or the retrieval fails.
bool clsControladorGrid::booCargarDatosConsulta(Coleccion& p_CamposOrden)
{
    return plataforma::Atrapar("Carga de una lista", [&] {
        m_Datos->Clear();
        auto instancia = NuevaColeccion();
        if (!m_objGestorObjetos->booCrearObjeto(m_strItem, *instancia))
            return false;
        for (long i = 1; i <= m_colCondiciones.Count(); ++i) {
            auto c = m_colCondiciones.Item(i).Como<Coleccion>();
            m_objGestorObjetos->AsignarValor(m_strItem, c->Item("PROPIEDAD").CStr(), c->Item("VALOR"),
                                             *instancia);
        }
        Coleccion valores;
        // The instance travels inside a collection under the item's name, the same shape used
        // below for each row and for the screen interface.
        valores.Add(Variant(instancia), m_strItem);
        std::string sql;
        Coleccion parametros;
        if (!m_objGestorConexionesSQL->booGenerarCONSULTA(m_strConexion, valores, p_CamposOrden,
                                                          m_colCondiciones, *m_objGestorObjetos, sql,
                                                          parametros))
            return false;
        Coleccion filas;
        if (!m_objGestorAlmacenamiento->booRecuperarDatosSQL(sql, parametros, filas))
            return false;
        for (long i = 1; i <= filas.Count(); ++i) {
            auto fila = filas.Item(i).Como<Coleccion>();
            auto nueva = NuevaColeccion();
            m_objGestorObjetos->booCrearObjeto(m_strItem, *nueva);
            Coleccion mem;
            mem.Add(Variant(nueva), m_strItem);
            m_objGestorConexionesSQL->booBAS_MEM(m_strConexion, *fila, mem, *m_objGestorObjetos);
            // The row is added after its conversion, so an error raised in booBAS_MEM leaves no
            // half-converted row in m_Datos.
            m_Datos->Add(Variant(nueva));
            // Event handlers can run at this point, when m_Datos holds only the first i rows.
            if (i % FilasPorPausa == 0)
                QApplication::processEvents();
        }
        return true;
    });
}

// Rebuilds the grid's contents from p_Datos. The screen interface registered for m_strItem gives
// each row as one tab-separated line, while the headings come from the properties of p_strObjeto.
void clsControladorGrid::CargarFlexGrid(QTableWidget* p_Grid, Coleccion& p_Datos,
                                        moldes::clsgestorObjetos& p_GestorObjetos,
                                        const std::string& p_strObjeto, const std::string& p_strIdioma)
{
    Coleccion propiedades;
    p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
    PInterfazPantalla pantalla;
    plataforma::Atrapar("Cargar Grid", [&] {
        pantalla = m_objGestorPantallas->Interfaces()->Item(m_strItem).Como<clsInterfazPantalla>();
    });
    const int columnas = p_Grid->columnCount();
    // Stops the grid from painting half-filled contents while events are handled in the loop; it
    // must be paired with the call that turns updates on again below.
    p_Grid->setUpdatesEnabled(false);
    p_Grid->clearContents();
    const long n = p_Datos.Count();
    p_Grid->setRowCount(n > 0 ? static_cast<int>(n) : 1);
    std::vector<Qt::Alignment> alineaciones;
    for (int c = 0; c < columnas; ++c)
        alineaciones.push_back(
            AlineacionFlex(p_Grid->property(("ColAlignment" + std::to_string(c)).c_str()).toInt()));
    // Without a screen interface no row text can be made, so the loop is skipped and only the
    // headings are set.
    for (long i = 1; i <= n && pantalla; ++i) {
        Coleccion valores;
        valores.Add(p_Datos.Item(i), m_strItem);
        const std::string linea =
            pantalla->strMEM_GRID(valores, p_GestorObjetos, m_objGestorPantallas, p_strIdioma);
        const QStringList celdas = QString::fromStdString(linea).split('\t');
        // Stops at the shorter of the two: three texts in a two-column grid lose the third, and
        // columns without a text get no item. The grid takes ownership of the items it is given.
        for (int c = 0; c < columnas && c < celdas.size(); ++c) {
            auto* item = new QTableWidgetItem(celdas[c]);
            item->setTextAlignment(alineaciones[c]);
            p_Grid->setItem(static_cast<int>(i - 1), c, item);
        }
        if (i % FilasPorPausa == 0)
            QApplication::processEvents();
    }
    // Headings are placed by property order, so grid column k must show property k.
    QStringList titulos;
    for (long k = 1; k <= propiedades.Count(); ++k)
        titulos << QString::fromStdString(
            p_GestorObjetos.strDescripcion(p_strObjeto, propiedades.Item(k).CStr(), p_strIdioma));
    p_Grid->setHorizontalHeaderLabels(titulos);
    // Gives the placeholder row real, blank cells, so that reading them does not yield null items.
    if (n == 0)
        for (int c = 0; c < columnas; ++c)
            p_Grid->setItem(0, c, new QTableWidgetItem(QString()));
    p_Grid->setUpdatesEnabled(true);
    SeleccionarFilaGrid(p_Grid, 1);
}

// Returns the first row, from 1, whose properties equal all the remembered values, or -1 if there
// is none or if fields and values differ in number. With positions 1 and 3 and values A and 7, a
// row matches when its property 1 equals A and its property 3 equals 7.
int32_t clsControladorGrid::lngBuscarFilaSeleccion() const
{
    if (m_colCamposSeleccion.empty() || m_colCamposSeleccion.size() != m_colValoresSeleccion.size())
        return -1;
    return plataforma::Callar(-1, [&] {
        for (long r = 1; r <= m_Datos->Count(); ++r) {
            auto inst = m_Datos->Item(r).Como<Coleccion>();
            bool igual = true;
            for (size_t k = 0; k < m_colCamposSeleccion.size() && igual; ++k) {
                const long pos = m_colCamposSeleccion[k];
                // The range is tested before the read, so a position outside the instance counts
                // as no match.
                igual = pos >= 1 && pos <= inst->Count() && inst->Item(pos) == m_colValoresSeleccion[k];
            }
            if (igual)
                return static_cast<int32_t>(r);
        }
        return int32_t{-1};
    });
}

void clsControladorGrid::SeleccionarFilaGrid(QTableWidget* p_Grid, int32_t p_lngNum)
{
    if (!p_Grid || p_lngNum < 1 || p_lngNum > p_Grid->rowCount())
        return;
    p_Grid->setCurrentCell(p_lngNum - 1, 0);
    // Selecting the whole row matters because lngFilaSeleccionada looks for complete rows first.
    p_Grid->selectRow(p_lngNum - 1);
}

// Builds the list in two passes: the first gathers texts, column widths and totals, and the second
// lays out the lines, since a width is known only after every row has been read. Entry 0 of lineas
// is the heading and entry i is data row i.
std::vector<std::pair<std::string, bool>>
clsControladorGrid::LineasListado(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                  QTableWidget* p_Grid, Coleccion& p_Datos,
                                  moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                  const std::string& p_strIdioma, Coleccion& p_colTotales)
{
    using plataforma::Trim;
    using plataforma::UCase;
    std::vector<std::pair<std::string, bool>> salida;
    Coleccion propiedades;
    p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
    const long n = propiedades.Count();
    // One element more than the properties, so that index k counts from 1 as the collections do.
    std::vector<long> anchos(n + 1, 0);
    std::vector<plataforma::Currency> totales(n + 1);
    std::vector<std::vector<std::string>> lineas;
    std::vector<std::string> cabecera;
    for (long k = 1; k <= n; ++k) {
        // The declared width is a minimum that only row texts can widen. With a declared 6 and
        // texts of 4 and 9 characters the column is 9 wide, and a heading of 12 is cut to 9.
        anchos[k] = p_GestorObjetos.lngNumero(p_strObjeto, propiedades.Item(k).CStr());
        cabecera.push_back(
            p_GestorObjetos.strDescripcion(p_strObjeto, propiedades.Item(k).CStr(), p_strIdioma));
    }
    lineas.push_back(cabecera);
    PInterfazPantalla pantalla;
    plataforma::Atrapar("Cargar Grid", [&] {
        pantalla = m_objGestorPantallas->Interfaces()->Item(m_strItem).Como<clsInterfazPantalla>();
    });
    for (long i = 1; i <= p_Datos.Count() && pantalla; ++i) {
        Coleccion valores, textos;
        valores.Add(p_Datos.Item(i), m_strItem);
        pantalla->MEM_LIST(valores, p_GestorObjetos, m_objGestorPantallas, p_strIdioma, &textos);
        std::vector<std::string> fila;
        for (long k = 1; k <= n; ++k) {
            // Missing texts become empty ones, so each row has n entries and can be indexed by
            // property below.
            const std::string t = k <= textos.Count() ? textos.Item(k).CStr() : std::string();
            anchos[k] = std::max(anchos[k], plataforma::utf8::Caracteres(t));
            // Names are matched ignoring case and outer spaces. The amount is converted back from
            // the displayed text, so the total adds up what the list shows.
            for (long j = 1; j <= p_colTotales.Count(); ++j)
                if (UCase(Trim(p_colTotales.Item(j).CStr())) == UCase(Trim(propiedades.Item(k).CStr())))
                    totales[k] = totales[k] + conversiones::curImportePAN_MEM(t, 2);
            fila.push_back(t);
        }
        lineas.push_back(fila);
    }
    // Without a grid all properties are listed; with one, those hidden or beyond its columns are
    // left out.
    auto visible = [&](long k) {
        return !p_Grid || (k - 1 < p_Grid->columnCount() && !p_Grid->isColumnHidden(k - 1));
    };
    auto alineacion = [&](long k) {
        const int a = p_Grid ? p_Grid->property(("ColAlignment" + std::to_string(k - 1)).c_str()).toInt() : 0;
        return a >= 3 && a <= 5 ? 12 : (a >= 6 && a <= 8 ? 10 : 11);
    };
    std::string regla;
    for (size_t l = 0; l < lineas.size(); ++l) {
        std::string celdas;
        for (long k = 1; k <= n; ++k)
            if (visible(k))
                celdas += " " + Justificar(lineas[l][k - 1], anchos[k], alineacion(k));
        const bool cabeza = l == 0;
        if (cabeza) {
            // The rule is 10 longer than the cells: 5 cover the number prefix and 5 run past the
            // row. Columns of 6 and 10 give 18 with their leading spaces, hence a rule of 28. It
            // is kept for the totals block.
            regla = std::string(plataforma::utf8::Caracteres(celdas) + 10, '-');
            salida.emplace_back(regla, true);
            if (!p_strTitulo.empty()) {
                const long largo = static_cast<long>(regla.size());
                salida.emplace_back("", true);
                salida.emplace_back(Justificar(UCase(Trim(p_strTitulo)), largo, 12), true);
                // The second title appears only under a first one.
                if (!p_strTitulo2.empty()) {
                    salida.emplace_back("", true);
                    salida.emplace_back(Justificar(UCase(Trim(p_strTitulo2)), largo, 12), true);
                }
                salida.emplace_back("", true);
            }
        }
        // Both prefixes are 5 characters wide, which keeps the heading over the data: row 7 gets
        // three spaces, the digit and a dot.
        const std::string prefijo = cabeza ? std::string(5, ' ') : Justificar(std::to_string(l), 4, 10) + ".";
        salida.emplace_back(prefijo + celdas, cabeza);
        if (cabeza) {
            salida.emplace_back(regla, true);
            salida.emplace_back("", true);
        }
    }
    if (lineas.size() > 1 && p_colTotales.Count() > 0) {
        std::string celdas;
        for (long k = 1; k <= n; ++k)
            if (visible(k))
                celdas += " " + Justificar(totales[k] == plataforma::Currency()
                                               ? std::string()
                                               : conversiones::strImporteMEM_PAN(totales[k], true, 2, false),
                                           anchos[k], 10);
        salida.emplace_back("", true);
        salida.emplace_back(regla, true);
        salida.emplace_back(std::string(5, ' ') + celdas, true);
        salida.emplace_back(regla, true);
    }
    return salida;
}

void clsControladorGrid::ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                          QTableWidget* p_Grid, Coleccion& p_Datos,
                                          moldes::clsgestorObjetos& p_GestorObjetos,
                                          const std::string& p_strObjeto, const std::string& p_strIdioma,
                                          Coleccion& p_colTotales, bool, int32_t p_lngTama)
{
    // Qt stacks override cursors, so this call needs the matching restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::pair<std::string, bool>> lineas;
    plataforma::Atrapar("Cargar Grid", [&] {
        lineas = LineasListado(p_strTitulo, p_strTitulo2, p_Grid, p_Datos, p_GestorObjetos, p_strObjeto,
                               p_strIdioma, p_colTotales);
    });
    auto& impresora = plataforma::Impresora::Global();
    plataforma::Atrapar("Cargar Grid", [&] {
        // The font must be fixed-pitch because the columns are aligned with spaces alone.
        impresora.Fuente("Courier New", p_lngTama);
        for (const auto& [texto, negrita] : lineas)
            impresora.ImprimirLinea(texto);
    });
    // Closing the job is a step of its own, apart from the printing of the lines.
    plataforma::Atrapar("Cargar Grid", [&] { impresora.booFinalizar(); });
    QApplication::restoreOverrideCursor();
}

} // namespace ventanas
