// The sort dialog's two lists and its moves; an item's data holds its direction.
#include "main/lista/frmListaOrdenar.h"

#include "main/lista/TextosLista.h"
#include "plataforma/gui/MarcoDialogo.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace principal
{

namespace
{

// Item data role holding "ASC" or "DESC". The item's text stays the bare label, which is what
// Aceptar uses to find the data origin.
constexpr int RolTipo = Qt::UserRole;

QString T(int numero, int idioma)
{
    return QString::fromStdString(strTextoLista(numero + idioma));
}

QLabel* Titulo(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet("QLabel { background: #000080; color: #C0FFFF; font-weight: bold; padding: 2px; }");
    return l;
}

} // namespace

// Works in three steps that depend on each other: collects the choosable columns in m_campos, puts
// those of the current order on the right, then puts on the left whatever the right list lacks.
// The signals are connected last, and each button or menu ends in one of the public methods, which
// can also be called directly.
frmListaOrdenar::frmListaOrdenar(int intIdioma, const std::vector<clsControlLista>& colDefinicion,
                                 const std::vector<std::string>& ordenables,
                                 const clsModeloLista::Orden& actual, QWidget* padre)
    : QDialog(padre), m_intIdioma(intIdioma)
{
    setObjectName("frmListaOrdenar");
    setWindowTitle(T(110, intIdioma));
    auto* capa = new QGridLayout(this);
    auto* lbl0 = Titulo(T(111, intIdioma), this);
    lbl0->setObjectName("lblOrdenar(0)");
    auto* lbl1 = Titulo(T(112, intIdioma), this);
    lbl1->setObjectName("lblOrdenar(1)");
    m_lvCampos = new QListWidget(this);
    m_lvCampos->setObjectName("lvCampos");
    m_lvOrden = new QListWidget(this);
    m_lvOrden->setObjectName("lvOrden");
    for (QListWidget* l : {m_lvCampos, m_lvOrden}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setMinimumSize(180, 190);
    }
    // With sorting on, an item coming back finds its alphabetical place by itself. The order's
    // list must stay unsorted, since its sequence is the priority of the keys.
    m_lvCampos->setSortingEnabled(true);
    // An order's field dragged onto another takes its place, keeping its mark.
    m_lvOrden->setDragDropMode(QAbstractItemView::InternalMove);
    m_lvOrden->setDefaultDropAction(Qt::MoveAction);
    // Each list under a heading "Nombre"; the available list's sorts it either way.
    auto columna = [&](QListWidget* lista, int i) {
        auto* c = new QVBoxLayout;
        c->setSpacing(0);
        m_cabecera[i] = new QPushButton(T(113, m_intIdioma), this);
        m_cabecera[i]->setObjectName(QString("cabecera(%1)").arg(i));
        m_cabecera[i]->setFlat(false);
        m_cabecera[i]->setStyleSheet("QPushButton { text-align: left; padding: 2px 6px; }");
        c->addWidget(m_cabecera[i]);
        c->addWidget(lista);
        return c;
    };
    capa->addWidget(lbl0, 0, 0);
    capa->addLayout(columna(m_lvCampos, 0), 1, 0);
    auto* mover = new QVBoxLayout;
    mover->addStretch();
    // Same sequence as the connections below: all to the order, selected to the order, selected
    // back, all back.
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_MediaSeekForward, QStyle::SP_MediaPlay,
                                             QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward};
    for (int i = 0; i < 4; ++i) {
        m_cmdOrden[i] = new QPushButton(this);
        m_cmdOrden[i]->setObjectName(QString("cmdOrden(%1)").arg(i));
        m_cmdOrden[i]->setIcon(style()->standardIcon(iconos[i]));
        mover->addWidget(m_cmdOrden[i]);
    }
    mover->addStretch();
    capa->addLayout(mover, 1, 1);
    capa->addWidget(lbl1, 0, 2);
    capa->addLayout(columna(m_lvOrden, 1), 1, 2);
    m_cabecera[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    // This heading does nothing when clicked, so it is kept out of the Tab chain.
    m_cabecera[1]->setFocusPolicy(Qt::NoFocus);
    connect(m_cabecera[0], &QPushButton::clicked, this, [this] { InvertirDisponibles(); });
    auto* botones = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_cmdOrdenar[i] = new QPushButton(T(108 + i, intIdioma), this);
        m_cmdOrdenar[i]->setObjectName(QString("cmdOrdenar(%1)").arg(i));
        botones->addWidget(m_cmdOrdenar[i]);
    }
    botones->addStretch();
    capa->addLayout(botones, 0, 3, 2, 1);

    auto ordenable = [&](const std::string& e) {
        return std::find(ordenables.begin(), ordenables.end(), e) != ordenables.end();
    };
    // Labels must be unique and not empty, because they are the only link from an item back to its
    // column. Of two columns labelled alike, just the first is kept.
    for (const auto& c : colDefinicion)
        if (ordenable(c.strEtiqueta) && !c.strEtiqueta.empty() &&
            std::none_of(m_campos.begin(), m_campos.end(),
                         [&](const auto& m) { return m.first == c.strEtiqueta; }))
            m_campos.emplace_back(c.strEtiqueta, c.strOrigenDato);
    // The outer loop follows the current order, so its first key lands on top. The break stops two
    // columns with the same data origin from both entering for one key. A key whose column is not
    // choosable gets no item, and so is absent from the order Aceptar builds.
    for (const auto& o : actual)
        for (const auto& [etiqueta, campo] : m_campos)
            if (campo == o.CAMPO) {
                AnadirOrden(QString::fromStdString(etiqueta), o.TIPO_ORDEN);
                break;
            }
    // Must run after the order's list is filled, as it looks there to decide what is still
    // available.
    for (const auto& [etiqueta, campo] : m_campos)
        if (m_lvOrden->findItems(QString::fromStdString(etiqueta), Qt::MatchExactly).isEmpty())
            m_lvCampos->addItem(QString::fromStdString(etiqueta));
    // Each list as wide as its longest field name with its mark, so that none is cut and
    // neither list scrolls sideways.
    const QFontMetrics fm(m_lvCampos->font());
    int texto = fm.horizontalAdvance(T(113, m_intIdioma));
    for (const auto& [etiqueta, campo] : m_campos)
        texto = std::max(texto, fm.horizontalAdvance(QString::fromStdString(etiqueta)));
    const int marca = style()->pixelMetric(QStyle::PM_SmallIconSize) + 8;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QListWidget* l : {m_lvCampos, m_lvOrden}) {
        // With a text of 150, a mark of 24, a bar of 16 and a frame of 1, the width is 150 + 24 +
        // 16 + 2 + 12 = 204; a text of 100 gives 154 and the minimum of 180 applies.
        l->setMinimumWidth(std::max(180, texto + marca + barra + 2 * l->frameWidth() + 12));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setWindowFlags(plataforma::kDialogoConCierre);
    // The dialog always takes its layout's size hint and cannot be resized, so the minimum widths
    // above decide how wide it is.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdOrden[0], &QPushButton::clicked, this, [this] {
        // Checked before asking, so that no direction menu opens when there is nothing to move. An
        // empty answer afterwards means the menu was dismissed and the lists stay as they are.
        if (m_lvCampos->count() == 0)
            return;
        if (const auto t = strPedirTipo(); !t.empty())
            PasarTodos(t);
    });
    connect(m_cmdOrden[1], &QPushButton::clicked, this, [this] {
        if (m_lvCampos->selectedItems().isEmpty())
            return;
        if (const auto t = strPedirTipo(); !t.empty())
            PasarSeleccionados(t);
    });
    connect(m_cmdOrden[2], &QPushButton::clicked, this, [this] { DevolverSeleccionados(); });
    connect(m_cmdOrden[3], &QPushButton::clicked, this, [this] { DevolverTodos(); });
    connect(m_lvOrden, &QListWidget::itemDoubleClicked, this, [this] { InvertirSeleccionados(); });
    m_lvOrden->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvOrden, &QListWidget::customContextMenuRequested, this, [this] {
        if (m_lvOrden->selectedItems().isEmpty())
            return;
        if (const auto t = strPedirTipo(); !t.empty())
            MarcarSeleccionados(t);
    });
    connect(m_cmdOrdenar[0], &QPushButton::clicked, this, [this] { Aceptar(); });
    // Leaves m_booAceptar false and m_orden empty, which is how the caller tells a cancelled
    // dialog from an accepted empty order.
    connect(m_cmdOrdenar[1], &QPushButton::clicked, this, &QDialog::reject);
}

// Blocks until the menu closes. A dismissed menu returns a null action, which matches neither
// entry and gives "".
std::string frmListaOrdenar::strPedirTipo()
{
    QMenu menu(this);
    QAction* asc = menu.addAction(T(114, m_intIdioma));
    menu.addSeparator();
    QAction* desc = menu.addAction(T(115, m_intIdioma));
    QAction* elegida = menu.exec(QCursor::pos());
    return elegida == asc ? "ASC" : elegida == desc ? "DESC" : "";
}

// The one place that writes a direction, so data and arrow cannot drift apart. Anything other than
// "DESC" shows the ascending arrow.
void frmListaOrdenar::Marcar(QListWidgetItem* item, const std::string& tipoOrden)
{
    item->setData(RolTipo, QString::fromStdString(tipoOrden));
    item->setIcon(style()->standardIcon(tipoOrden == "DESC" ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
}

// New keys go to the bottom, as the least significant ones. The item is marked before it is added,
// and the list owns it from then on.
void frmListaOrdenar::AnadirOrden(const QString& etiqueta, const std::string& tipoOrden)
{
    auto* item = new QListWidgetItem(etiqueta);
    Marcar(item, tipoOrden);
    m_lvOrden->addItem(item);
}

void frmListaOrdenar::Limpiar()
{
    m_lvCampos->clearSelection();
    m_lvOrden->clearSelection();
}

// Moved items keep the sequence they had in the source list. tipoOrden matters only towards the
// order; on the way back the direction is lost, since a fresh item is made from the text alone.
void frmListaOrdenar::Mover(bool alOrden, bool todos, const std::string& tipoOrden)
{
    QListWidget* de = alOrden ? m_lvCampos : m_lvOrden;
    for (int i = 0; i < de->count();) {
        if (!todos && !de->item(i)->isSelected()) {
            // The index advances only past items that stay, because taking one shifts the rest up.
            // With A, B, C and the last two selected, i stops at 1 and takes B, then C from that
            // same position.
            ++i;
            continue;
        }
        // takeItem hands ownership to the caller, so the old item has to be deleted here once its
        // text is copied.
        std::unique_ptr<QListWidgetItem> item(de->takeItem(i));
        if (alOrden)
            AnadirOrden(item->text(), tipoOrden);
        else
            m_lvCampos->addItem(item->text());
    }
    // Drops what is left selected in either list, so the next move or mark acts only on a new
    // choice.
    Limpiar();
}

void frmListaOrdenar::PasarTodos(const std::string& tipoOrden)
{
    Mover(true, true, tipoOrden);
}

void frmListaOrdenar::PasarSeleccionados(const std::string& tipoOrden)
{
    Mover(true, false, tipoOrden);
}

void frmListaOrdenar::DevolverSeleccionados()
{
    Mover(false, false, "");
}

void frmListaOrdenar::DevolverTodos()
{
    Mover(false, true, "");
}

void frmListaOrdenar::MarcarSeleccionados(const std::string& tipoOrden)
{
    // Marking does not disturb the sequence, as this list is not sorted; only the direction of
    // each key changes.
    for (QListWidgetItem* item : m_lvOrden->selectedItems())
        Marcar(item, tipoOrden);
}

void frmListaOrdenar::InvertirSeleccionados()
{
    // An item with no known direction counts as ascending, matching its arrow, and so turns to
    // "DESC".
    for (QListWidgetItem* item : m_lvOrden->selectedItems())
        Marcar(item, item->data(RolTipo).toString() == "DESC" ? "ASC" : "DESC");
}

void frmListaOrdenar::InvertirDisponibles()
{
    m_ordenDisponibles = m_ordenDisponibles == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The list remembers this direction, so items returned later are also inserted according to
    // it.
    m_lvCampos->sortItems(m_ordenDisponibles);
    m_cabecera[0]->setIcon(style()->standardIcon(
        m_ordenDisponibles == Qt::AscendingOrder ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}

// Positions out of range are ignored. `hasta` is the final position, counted once the item is out:
// in A, B, C, D, moving 0 to 2 leaves B, C, D and inserts at 2, giving B, C, A, D. The last valid
// `hasta` therefore appends.
void frmListaOrdenar::Reordenar(int desde, int hasta)
{
    if (desde < 0 || hasta < 0 || desde >= m_lvOrden->count() || hasta >= m_lvOrden->count())
        return;
    QListWidgetItem* item = m_lvOrden->takeItem(desde);
    m_lvOrden->insertItem(hasta, item);
    m_lvOrden->clearSelection();
}

// Reads the list from top to bottom, so drags and Reordenar need no bookkeeping of their own. The
// previous result is cleared first, so a second call does not repeat keys. An empty list is
// accepted too and gives an empty order.
void frmListaOrdenar::Aceptar()
{
    m_booAceptar = false;
    m_orden.clear();
    std::string anterior;
    for (int i = 0; i < m_lvOrden->count(); ++i) {
        const std::string etiqueta = m_lvOrden->item(i)->text().toStdString();
        std::string tipo = m_lvOrden->item(i)->data(RolTipo).toString().toStdString();
        // A direction the dialog does not know takes the one of the marked item above.
        if (tipo != "ASC" && tipo != "DESC")
            tipo = anterior.empty() ? "ASC" : anterior;
        anterior = tipo;
        // Turns the label back into its data origin. Labels are unique in m_campos, so an item
        // adds at most one key.
        for (const auto& [e, campo] : m_campos)
            if (e == etiqueta)
                m_orden.push_back({campo, tipo});
    }
    // Set before accept() closes the dialog, so the flag and the order are both ready when the
    // modal call returns.
    m_booAceptar = true;
    accept();
}

} // namespace principal
