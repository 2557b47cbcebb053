// The list control's widgets and their wiring to the model; the window shows only the
// records in view, read from the model a page at a time.
#include "main/lista/ctrlLista.h"

#include "main/lista/TextosLista.h"
#include "main/lista/frmListaOrdenar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace principal
{

namespace
{

// The grid asks for room for the rows of the window, but lets itself be made as small as a few
// of them: where the screen has less room the window holds the rows that fit (AjustarFilas).
class Rejilla : public QTableWidget
{
  public:
    using QTableWidget::QTableWidget;
    // While this is 0 the size hint is the one of QTableWidget; Filas sets it to the rows asked
    // for.
    int intFilasPedidas = 0;
    // The height that is not rows: header, both frame edges and the horizontal scroll bar, counted
    // even while the bar is not shown so that its appearance does not cover a row. isHidden
    // answers for the header before the window is on screen, where isVisible would still be false.
    int AltoMarco() const
    {
        return (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height()) +
               2 * frameWidth() + horizontalScrollBar()->sizeHint().height();
    }
    // With rows of 25 pixels, 10 rows asked for and 30 pixels of AltoMarco, the hint is 280 high.
    QSize sizeHint() const override
    {
        QSize s = QTableWidget::sizeHint();
        if (intFilasPedidas > 0)
            s.setHeight(verticalHeader()->defaultSectionSize() * intFilasPedidas + AltoMarco());
        return s;
    }
};

constexpr int kFilasMinimas = 4;

// Both grids are made here as Rejilla, which the static_cast in Filas and AjustarFilas relies on.
// The grid's own vertical bar is off because it would scroll only the loaded window; m_scbLista
// scrolls the whole list.
QTableWidget* NuevaRejilla(QWidget* padre, bool cabecera)
{
    auto* g = new Rejilla(padre);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setVisible(cabecera);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setHighlightSections(false);
    return g;
}

// Any code other than 1, 4 or 7 falls back to left.
Qt::Alignment Alineacion(int codigo)
{
    switch (codigo) {
    case 1:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 7:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 4:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The grid shows a window, not the list, so its own cursor keys would stop at the window's edge.
class FiltroTeclas : public QObject
{
  public:
    // The row count is held by reference, so a page step follows every change that AjustarFilas
    // makes to it.
    explicit FiltroTeclas(ctrlLista& lista, int& filas) : m_lista(lista), m_filas(filas) {}
    // Answering true consumes the key, so the grid does not also move its own cursor; other keys
    // go on to the grid.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(objeto, e);
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Down:
            m_lista.Mover(1);
            return true;
        case Qt::Key_Up:
            m_lista.Mover(-1);
            return true;
        // A page keeps the last record of the old window as the first of the new one.
        case Qt::Key_PageDown:
            // lngPrimero counts from 0: with 10 rows at offset 0 the new offset is 9, so record 10
            // moves from the last row to the first.
            m_lista.Paginar(m_lista.lngPrimero() + m_filas - 1, false);
            return true;
        case Qt::Key_PageUp:
            m_lista.Paginar(m_lista.lngPrimero() - m_filas + 1, false);
            return true;
        case Qt::Key_Home:
            m_lista.Paginar(0, false);
            return true;
        case Qt::Key_End:
            // The total lies past the last valid offset on purpose; Paginar brings it back to the
            // last full window.
            m_lista.Paginar(m_lista.Modelo().lngNumRegistros(), true);
            return true;
        default:
            return QObject::eventFilter(objeto, e);
        }
    }

  private:
    ctrlLista& m_lista;
    int& m_filas;
};

} // namespace

ctrlLista::ctrlLista(QWidget* p_Padre) : QWidget(p_Padre)
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->setSpacing(2);

    // The three buttons sit at the right of the row above the grid.
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto boton = [&](const char* nombre, QStyle::StandardPixmap icono) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setIcon(style()->standardIcon(icono));
        botones->addWidget(b);
        return b;
    };
    m_cmdBuscar = boton("cmdBuscar", QStyle::SP_FileDialogContentsView);
    m_cmdOrden = boton("cmdOrden", QStyle::SP_ArrowDown);
    m_cmdImprimirLista = boton("cmdImprimirLista", QStyle::SP_FileDialogDetailedView);
    capa->addLayout(botones);

    auto* rejilla = new QHBoxLayout;
    rejilla->setSpacing(0);
    m_grdLista = NuevaRejilla(this, true);
    m_grdLista->setObjectName("grdLista");
    m_scbLista = new QScrollBar(Qt::Vertical, this);
    m_scbLista->setObjectName("scbLista");
    rejilla->addWidget(m_grdLista);
    rejilla->addWidget(m_scbLista);
    capa->addLayout(rejilla, 1);

    m_grdSelec = NuevaRejilla(this, false);
    m_grdSelec->setObjectName("grdSelec");
    m_grdSelec->setRowCount(1);
    m_grdSelec->setFocusPolicy(Qt::NoFocus);
    m_grdSelec->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    capa->addWidget(m_grdSelec);

    auto* banda = new QHBoxLayout;
    m_lblNReg0 = new QLabel(this);
    m_lblNReg0->setObjectName("lblNReg(0)");
    m_lblNReg1 = new QLabel("0", this);
    m_lblNReg1->setObjectName("lblNReg(1)");
    QFont negrita = m_lblNReg0->font();
    negrita.setBold(true);
    m_lblNReg0->setFont(negrita);
    m_lblNReg1->setFont(negrita);
    banda->addWidget(m_lblNReg0);
    banda->addWidget(m_lblNReg1);
    banda->addStretch();
    capa->addLayout(banda);

    // Code that sets the bar's range or value raises m_booDesplazando first; without that test,
    // its own signal would scroll and fill the grid a second time.
    connect(m_scbLista, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_booDesplazando)
            Desplazar(v);
    });
    connect(m_grdLista, &QTableWidget::cellClicked, this, [this](int fila, int) { Pulsar(fila); });
    connect(m_cmdOrden, &QToolButton::clicked, this, [this] { AbrirOrdenar(); });
    connect(m_cmdBuscar, &QToolButton::clicked, this, [this] { AbrirBuscar(); });
    connect(m_cmdImprimirLista, &QToolButton::clicked, this, [this] { ImprimirLista(); });
    connect(m_grdLista, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        // The row is selected before the host is called, so DblClick finds the clicked record as
        // the selected one.
        Pulsar(fila);
        if (DblClick)
            DblClick();
    });
    // A width the user drags is the list's from then on, in this and later runs.
    connect(m_grdLista->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int ancho) {
                const auto& def = m_modelo.Definicion();
                // This signal also comes when ConfigurarVista sets the widths and when a column is
                // hidden with width 0; neither is the user's choice and neither may be saved.
                if (m_booDesplazando || c < 0 || c >= static_cast<int>(def.size()) || ancho <= 0)
                    return;
                m_modelo.ColWidth(def[static_cast<size_t>(c)].strOrigenDato,
                                  static_cast<long>(plataforma::PixelesATwips(ancho)));
                // The strip below has the same columns and must keep in line with the grid.
                m_grdSelec->setColumnWidth(c, ancho);
            });
    m_teclas = std::make_unique<FiltroTeclas>(*this, m_intFilas);
    m_grdLista->installEventFilter(m_teclas.get());
    // Comes last because Filas measures and sizes both grids, which must exist by then.
    Filas(m_intFilasPedidas);
}

// Moves the selection and scrolls only as far as needed. With offset 10 and 5 rows, records 11 to
// 15 are in view: going to 16 sets offset 11, going to 10 sets offset 9. With nothing selected, a
// step either way lands on record 1.
void ctrlLista::Mover(long p_lngPasos)
{
    const long total = m_modelo.lngNumRegistros();
    // Besides having nothing to move to, an empty list would give std::clamp an upper bound below
    // its lower one, which is undefined.
    if (total == 0)
        return;
    const long destino = std::clamp(m_modelo.lngRegistroSel() + p_lngPasos, 1L, total);
    m_modelo.Seleccionar(destino);
    if (destino <= m_lngPrimero)
        Desplazar(destino - 1);
    else if (destino > m_lngPrimero + m_intFilas)
        Desplazar(destino - m_intFilas);
    else
        MostrarSeleccion();
}

// Takes a wanted offset, limits it to the last full window, and selects the window's last or first
// record. With 25 records and 10 rows, End arrives as 25, becomes 15 and selects 25; a page down
// from offset 10 arrives as 19, becomes 15 and selects 16.
void ctrlLista::Paginar(long p_lngPrimero, bool p_booUltimo)
{
    const long total = m_modelo.lngNumRegistros();
    if (total == 0)
        return;
    const long primero = std::clamp(p_lngPrimero, 0L, std::max(0L, total - m_intFilas));
    m_modelo.Seleccionar(p_booUltimo ? std::min(primero + m_intFilas, total) : primero + 1);
    Desplazar(primero);
}

// Records how many rows the host wants and derives the heights from the current row height, so it
// must run again whenever that height changes. AjustarFilas then decides how many of them are
// really used.
void ctrlLista::Filas(int p_intFilas)
{
    m_intFilasPedidas = std::max(1, p_intFilas);
    auto* rejilla = static_cast<Rejilla*>(m_grdLista);
    rejilla->intFilasPedidas = m_intFilasPedidas;
    const int alto = m_grdLista->verticalHeader()->defaultSectionSize();
    // Asking for 10 rows lets the layout shrink the grid to 4; asking for 2 keeps room for both.
    m_grdLista->setMinimumHeight(alto * std::min(m_intFilasPedidas, kFilasMinimas) + rejilla->AltoMarco());
    m_grdLista->updateGeometry();
    m_grdSelec->setFixedHeight(alto + 2 * m_grdSelec->frameWidth());
    AjustarFilas();
}

// Sets m_intFilas, the rows really in view, between 1 and the number asked for. The rest of the
// class computes its windows from this value.
void ctrlLista::AjustarFilas()
{
    const auto* rejilla = static_cast<Rejilla*>(m_grdLista);
    const int alto = std::max(1, m_grdLista->verticalHeader()->defaultSectionSize());
    // Until the grid is on screen its height means nothing, so the requested number stands.
    // Afterwards a height of 280 with 30 of frame and rows of 25 gives 10.
    const int caben =
        m_grdLista->isVisible() ? (m_grdLista->height() - rejilla->AltoMarco()) / alto : m_intFilasPedidas;
    const int filas = std::clamp(caben, 1, m_intFilasPedidas);
    if (filas == m_intFilas)
        return;
    m_intFilas = filas;
    m_grdLista->setRowCount(std::min(m_grdLista->rowCount(), m_intFilas));
    // Before the first CargarDatos there are no records to lay out again.
    if (!m_booCargada)
        return;
    // The window of records follows: the selected one stays in view.
    const long total = m_modelo.lngNumRegistros();
    m_booDesplazando = true;
    m_scbLista->setRange(0, static_cast<int>(std::max(0L, total - m_intFilas)));
    m_scbLista->setPageStep(m_intFilas);
    m_scbLista->setVisible(total > m_intFilas);
    m_booDesplazando = false;
    const long sel = m_modelo.lngRegistroSel();
    // If 10 rows shrink to 5 at offset 10 with record 18 selected, 18 lies past 15, so the offset
    // becomes 13 and records 14 to 18 show.
    Desplazar(sel > m_lngPrimero + m_intFilas ? sel - m_intFilas : m_lngPrimero);
}

void ctrlLista::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The grid has its new height once the layout has run.
    QMetaObject::invokeMethod(
        this, [this] { AjustarFilas(); }, Qt::QueuedConnection);
}

// Builds the columns from the model's definition, so the model must have been configured before.
// It puts no records in the grids; CargarDatos does that.
void ctrlLista::ConfigurarVista()
{
    m_lblNReg0->setText(QString::fromStdString(strTextoLista(101 + intIdioma())));
    const auto& def = m_modelo.Definicion();
    // Keeps the width changes below from being saved to the INI as if the user had dragged them.
    m_booDesplazando = true;
    const int n = static_cast<int>(def.size());
    for (QTableWidget* g : {m_grdLista, m_grdSelec}) {
        g->clear();
        g->setColumnCount(n);
    }
    QStringList cabeceras;
    for (int i = 0; i < n; ++i) {
        const auto& c = def[static_cast<size_t>(i)];
        cabeceras << QString::fromStdString(c.strEtiqueta);
        for (QTableWidget* g : {m_grdLista, m_grdSelec}) {
            // A column of width 0 is hidden, not left out, so a grid column and its entry in
            // Definicion share one index; the resize handler and RellenarGrid depend on that.
            g->setColumnHidden(i, c.lngAncho == 0);
            if (c.lngAncho > 0)
                g->setColumnWidth(i, plataforma::TwipsAPixeles(c.lngAncho));
        }
    }
    m_grdLista->setHorizontalHeaderLabels(cabeceras);
    m_grdSelec->setHorizontalHeaderLabels(cabeceras);
    m_booDesplazando = false;
}

// Reloads the model and then brings everything that depends on the count into line: band, strip,
// buttons, scroll bar and window. The order matters: AplicarVisibles reads m_booVacia, and
// Desplazar needs the bar's new range.
void ctrlLista::CargarDatos()
{
    m_modelo.CargarDatos();
    m_booCargada = true;
    const long total = m_modelo.lngNumRegistros();
    m_lblNReg1->setText(QString::number(total));
    const bool hay = total > 0;
    // An empty list shows its header only: no strip and no count band of 0.
    m_booVacia = !hay;
    AplicarVisibles();
    m_grdLista->setEnabled(hay);
    m_cmdOrden->setEnabled(hay);
    m_cmdBuscar->setEnabled(hay);
    m_cmdImprimirLista->setEnabled(hay);
    m_booDesplazando = true;
    m_scbLista->setRange(0, static_cast<int>(std::max(0L, total - m_intFilas)));
    m_scbLista->setPageStep(m_intFilas);
    m_scbLista->setVisible(total > m_intFilas);
    m_scbLista->setValue(0);
    m_booDesplazando = false;
    // The model keeps the earlier selection when its record still exists; only without one is the
    // first record chosen.
    if (hay && m_modelo.lngRegistroSel() == 0)
        m_modelo.Seleccionar(1);
    // A selection beyond the first window becomes the top row: record 30 with 10 rows gives offset
    // 29, which Desplazar lowers if too few records follow.
    Desplazar(m_modelo.lngRegistroSel() > m_intFilas ? m_modelo.lngRegistroSel() - 1 : 0);
}

// Changes of offset in this class pass through here, which keeps m_lngPrimero, the scroll bar and
// the grid in step. With 25 records and 10 rows the offset stays within 0 to 15. The grid is
// filled even when the offset is unchanged, since a reload or a new order may have changed the
// rows.
void ctrlLista::Desplazar(long p_lngPrimero)
{
    const long tope = std::max(0L, m_modelo.lngNumRegistros() - m_intFilas);
    m_lngPrimero = std::clamp(p_lngPrimero, 0L, tope);
    m_booDesplazando = true;
    m_scbLista->setValue(static_cast<int>(m_lngPrimero));
    m_booDesplazando = false;
    RellenarGrid();
}

void ctrlLista::RellenarGrid()
{
    // The offset counts from 0 and the model's positions from 1.
    const auto filas = m_modelo.Pagina(m_lngPrimero + 1, m_intFilas);
    const auto& def = m_modelo.Definicion();
    m_grdLista->clearContents();
    // As many rows as records in view: an empty list shows its header alone, a short one no
    // blank rows below its last record.
    m_grdLista->setRowCount(static_cast<int>(filas.size()));
    for (size_t r = 0; r < filas.size(); ++r)
        for (size_t c = 0; c < filas[r].size() && c < def.size(); ++c) {
            // setItem hands the cell to the grid, which deletes it at the next clearContents.
            auto* celda = new QTableWidgetItem(QString::fromStdString(filas[r][c]));
            celda->setTextAlignment(Alineacion(def[c].intAlineacionGrid()));
            m_grdLista->setItem(static_cast<int>(r), static_cast<int>(c), celda);
        }
    MostrarSeleccion();
}

void ctrlLista::MostrarSeleccion()
{
    const long sel = m_modelo.lngRegistroSel();
    m_grdLista->clearSelection();
    // At offset 10 record 13 is grid row 2; a selected record outside the window leaves no row
    // marked.
    if (sel > m_lngPrimero && sel <= m_lngPrimero + m_intFilas)
        m_grdLista->selectRow(static_cast<int>(sel - m_lngPrimero - 1));
    // The strip repeats the selected record whether or not it is in view.
    m_grdSelec->clearContents();
    // With nothing selected this is an empty page of the same type; the call inside decltype is
    // never run.
    const auto fila = sel > 0 ? m_modelo.Pagina(sel, 1) : decltype(m_modelo.Pagina(1, 1)){};
    const auto& def = m_modelo.Definicion();
    if (!fila.empty())
        for (size_t c = 0; c < fila[0].size() && c < def.size(); ++c) {
            auto* celda = new QTableWidgetItem(QString::fromStdString(fila[0][c]));
            celda->setTextAlignment(Alineacion(def[c].intAlineacionGrid()));
            m_grdSelec->setItem(0, static_cast<int>(c), celda);
        }
}

void ctrlLista::Pulsar(int fila)
{
    // The row counts from 0 within the window: row 2 at offset 10 is record 13. It is already in
    // view, so nothing scrolls.
    if (m_modelo.Seleccionar(m_lngPrimero + fila + 1))
        MostrarSeleccion();
}

// Carries the stored properties over to the widgets; a change in m_propiedades has no effect on
// them until this runs.
void ctrlLista::AplicarPropiedades()
{
    const auto& p = m_propiedades;
    AplicarVisibles();
    m_cmdBuscar->setVisible(p.booValor("VisibleBuscar"));
    m_cmdOrden->setVisible(p.booValor("VisibleOrdenar"));
    m_cmdImprimirLista->setVisible(p.booValor("VisibleImprimir"));
    setEnabled(p.booValor("Enabled"));
    m_scbLista->setSingleStep(static_cast<int>(std::max(1LL, p.Valor("SmallChange"))));
    // The default height is the one the platform's font needs; another one is the host's.
    if (p.Valor("RowsHeight") != 225) {
        // The limits keep a damaged or extreme height from making rows that cannot be read or that
        // fill the screen.
        const int alto = std::clamp(plataforma::TwipsAPixeles(p.Valor("RowsHeight")), 8, 200);
        m_grdLista->verticalHeader()->setDefaultSectionSize(alto);
        m_grdSelec->verticalHeader()->setDefaultSectionSize(alto);
        // Minimum height, strip height and rows in view all come from the row height, so they are
        // worked out again.
        Filas(m_intFilasPedidas);
    }
}

// These parts need both a list with records and their own property, so CargarDatos and
// AplicarPropiedades both call this, and either may run first.
void ctrlLista::AplicarVisibles()
{
    const auto& p = m_propiedades;
    m_grdSelec->setVisible(!m_booVacia && p.booValor("VisibleSel"));
    m_lblNReg0->setVisible(!m_booVacia && p.booValor("VisibleNReg"));
    m_lblNReg1->setVisible(!m_booVacia && p.booValor("VisibleNReg"));
}

// The model finds and selects the record; Situar then brings it into view. When the record is not
// listed the window stays where it is.
bool ctrlLista::Posicionar(const plataforma::Coleccion& claves)
{
    if (!m_modelo.Posicionar(claves))
        return false;
    Situar(m_modelo.lngRegistroSel());
    return true;
}

void ctrlLista::Situar(long p_lngPosicion)
{
    if (!m_modelo.Seleccionar(p_lngPosicion))
        return;
    // With offset 10 and 5 rows, records 11 to 15 are left in place; any other record is moved to
    // the top row, or as near to it as the end of the list allows.
    if (p_lngPosicion <= m_lngPrimero || p_lngPosicion > m_lngPrimero + m_intFilas)
        Desplazar(p_lngPosicion - 1);
    else
        MostrarSeleccion();
}

// The search window does not block the list, and only one exists at a time: a second request
// brings the open one to the front.
void ctrlLista::AbrirBuscar()
{
    if (m_frmBuscar) {
        m_frmBuscar->raise();
        m_frmBuscar->activateWindow();
        return;
    }
    std::vector<frmListaBuscar::Campo> campos;
    const auto& def = m_modelo.Definicion();
    // Each field carries its index in Definicion, because skipping hidden or untitled columns
    // makes its place in this list differ from it.
    for (size_t i = 0; i < def.size(); ++i)
        if (!plataforma::Trim(def[i].strEtiqueta).empty() && def[i].lngAncho > 0)
            campos.push_back({def[i].strEtiqueta, static_cast<int>(i)});
    // The last text, field and match choice are kept in the control, so a reopened window starts
    // from them.
    m_frmBuscar = std::make_unique<frmListaBuscar>(intIdioma(), std::move(campos), m_strTextoBusqueda,
                                                   m_intIndexCampo, m_intIndexCoincidir, this);
    m_frmBuscar->setWindowFlag(Qt::Window);
    m_frmBuscar->AlPedir = [this](int estado) { AtenderBusqueda(estado); };
    m_frmBuscar->show();
}

void ctrlLista::AtenderBusqueda(int estado)
{
    if (estado == frmListaBuscar::Cerrar) {
        // Deleted once control is back in the event loop: the request came from its button.
        m_frmBuscar.release()->deleteLater();
        return;
    }
    // Copied before the search, because lngBuscar changes the text it is given: it comes back
    // trimmed and in upper case.
    m_strTextoBusqueda = m_frmBuscar->strTextoBusqueda();
    m_intIndexCampo = m_frmBuscar->intIndexCampo();
    m_intIndexCoincidir = m_frmBuscar->intIndexCoincidir();
    const auto& def = m_modelo.Definicion();
    if (m_intIndexCampo < 0 || m_intIndexCampo >= static_cast<int>(def.size()))
        return;
    const long pos =
        m_modelo.lngBuscar(m_strTextoBusqueda, def[static_cast<size_t>(m_intIndexCampo)].strOrigenDato,
                           m_intIndexCoincidir, estado == frmListaBuscar::Siguiente);
    // The model has already selected the record; a search that found nothing leaves the window
    // unmoved.
    if (pos > 0)
        Desplazar(pos - 1);
    m_frmBuscar->activateWindow();
}

void ctrlLista::AbrirOrdenar()
{
    // The headings come from the grid as it stands, so a column without a title or with no width
    // is not listed as visible.
    std::vector<std::string> visibles;
    for (int c = 0; c < m_grdLista->columnCount(); ++c)
        if (!m_grdLista->isColumnHidden(c) && m_grdLista->columnWidth(c) > 0)
            if (auto* h = m_grdLista->horizontalHeaderItem(c); h && !h->text().isEmpty())
                visibles.push_back(h->text().toStdString());
    frmListaOrdenar dlg(intIdioma(), m_modelo.Definicion(), visibles, m_modelo.OrdenActual(), this);
    if (dlg.exec() != QDialog::Accepted || !dlg.booAceptar())
        return;
    // The order is applied and saved by the model; if it refuses, the grid is left as it was.
    if (m_modelo.booAceptarOrden(dlg.Orden())) {
        const long sel = m_modelo.lngRegistroSel();
        // Puts the selected record near the middle: record 30 with 10 rows gives offset 25,
        // showing 26 to 35.
        Desplazar(sel > m_intFilas ? sel - m_intFilas / 2 : 0);
    }
}

bool ctrlLista::ImprimirLista()
{
    // Runs before anything is tested or read, so the host can still fill in Impresion or load the
    // list.
    if (BeforePrint)
        BeforePrint();
    if (m_modelo.lngNumRegistros() == 0)
        return false;
    // A list of 500 records prints without asking, 501 asks first, and any answer but Yes cancels
    // with false, the same answer as for an empty list.
    if (m_modelo.lngNumRegistros() > 500 &&
        plataforma::MsgBox(strTextoLista(119 + intIdioma()), plataforma::vbYesNo | plataforma::vbQuestion,
                           "Modelo 917") != plataforma::vbYes)
        return false;
    return m_modelo.Imprimir(Impresion);
}

} // namespace principal
