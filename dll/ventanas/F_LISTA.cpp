// The pick list's loading, ordering, accepting and resizing. Sizes are designed in twips; on
// resizing the grid follows the window and the options and buttons keep their distance to
// the bottom (and the buttons to the right) edge.
#include "dll/ventanas/F_LISTA.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace ventanas
{

using plataforma::TwipsAPixeles;

namespace
{

QRect Twips(int x, int y, int w, int h)
{
    return QRect(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(w), TwipsAPixeles(h));
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

F_LISTA::F_LISTA()
{
    setObjectName("F_LISTA");
    // Only the minimize flag is removed; the remaining flags that QDialog chose are kept.
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(TwipsAPixeles(5460), TwipsAPixeles(3540));
    m_grd = new QTableWidget(1, 2, this);
    m_grd->setObjectName("grdLista");
    m_grd->setGeometry(Twips(105, 90, 5265, 2805));
    m_grd->horizontalHeader()->hide();
    m_grd->verticalHeader()->hide();
    m_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grd->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setWordWrap(true);
    m_grd->verticalHeader()->setDefaultSectionSize(m_grd->fontMetrics().height() + 6);
    // Key presses reach the table before they reach this dialog, so eventFilter can act on Home
    // and End only if it is installed on the table.
    m_grd->installEventFilter(this);
    for (int k = 0; k < 2; ++k) {
        m_opt[k] = new QRadioButton(this);
        m_opt[k]->setObjectName(QString("opt(%1)").arg(k));
        m_opt[k]->setGeometry(Twips(120, k == 0 ? 2910 : 3180, 2790, 300));
        QFont f = m_opt[k]->font();
        f.setPointSizeF(6.75);
        m_opt[k]->setFont(f);
        m_cmd[k] = new QPushButton(this);
        m_cmd[k]->setObjectName(QString("cmd(%1)").arg(k));
        m_cmd[k]->setGeometry(Twips(k == 0 ? 2970 : 4185, 3000, 1155, 435));
    }
    m_opt[0]->setChecked(true);
    m_cmd[0]->setDefault(true);
    m_cmd[0]->setAutoDefault(true);
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(m_grd, &QTableWidget::cellDoubleClicked, this, [this] { Aceptar(); });
    // The clicked signal comes from the user and not from setChecked, so checking an option in
    // code does not sort the list; Cargar calls Ordenar itself for that reason.
    connect(m_opt[0], &QRadioButton::clicked, this, [this] { Ordenar(0); });
    connect(m_opt[1], &QRadioButton::clicked, this, [this] { Ordenar(1); });
    // Taken after the initial resize, as the reference from which resizeEvent measures every
    // change of size.
    m_tamDiseno = size();
}

// Loads the list on the first show only, so the public fields must be filled before it. Loading
// comes before the base call so that the dialog already has its final size when QDialog handles
// the show.
void F_LISTA::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(e);
}

void F_LISTA::Cargar()
{
    // Each step is trapped separately, so a failure in one, such as an entry without a
    // description, still lets the later ones run.
    auto paso = [](auto&& cuerpo) { plataforma::Atrapar("Load", cuerpo); };
    paso([&] { setWindowTitle(Q(" " + strTitulo)); });
    // Only "E" selects Basque; any other language value, empty included, gives the Spanish texts
    // and descriptions.
    const bool euskera = strIdioma == "E";
    m_strCampoDescripcion = euskera ? "DES_EUS" : "DES_CAS";
    m_cmd[0]->setText(euskera ? "&Onartu" : "&Aceptar");
    m_cmd[1]->setText(euskera ? "&Utzi" : "&Cancelar");
    m_opt[0]->setText(Q(plataforma::Trim(strDescripcionOption1).empty()
                            ? (euskera ? "Ordenatu kodearen arabera" : "Ordenar por código")
                            : strDescripcionOption1));
    m_opt[1]->setText(Q(plataforma::Trim(strDescripcionOption2).empty()
                            ? (euskera ? "Ordenatu deskripzioaren arabera" : "Ordenar por descripción")
                            : strDescripcionOption2));
    // A list that was not set is treated like an empty one.
    const long n = Lista ? Lista->Count() : 0;
    int ancho = TwipsAPixeles(3500);
    paso([&] {
        const QFontMetrics fm(m_grd->font());
        for (long i = 1; i <= n; ++i) {
            auto e = Lista->Item(i).Como<plataforma::Coleccion>();
            const std::string d = plataforma::UCase(plataforma::Trim(e->Item(m_strCampoDescripcion).CStr()));
            // Widths are measured on the upper-cased text although the cells show it as stored.
            // The column starts at 3500 twips and grows to the widest entry plus 8 pixels.
            ancho = std::max(ancho, fm.horizontalAdvance(Q(d)) + 8);
        }
    });
    m_grd->setColumnWidth(0, TwipsAPixeles(1000));
    m_grd->setColumnWidth(1, ancho);
    paso([&] {
        // The grid keeps one blank row when there is nothing to list.
        m_grd->setRowCount(n > 0 ? static_cast<int>(n) : 1);
        for (long i = 1; i <= n; ++i) {
            auto e = Lista->Item(i).Como<plataforma::Coleccion>();
            auto* codigo = new QTableWidgetItem(Q(e->Item("CODIGO").CStr()));
            codigo->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            auto* desc = new QTableWidgetItem(Q(e->Item(m_strCampoDescripcion).CStr()));
            desc->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The collection counts from 1 and the grid from 0. The grid takes ownership of each
            // item placed in it.
            m_grd->setItem(static_cast<int>(i - 1), 0, codigo);
            m_grd->setItem(static_cast<int>(i - 1), 1, desc);
        }
    });
    if (n == 0) {
        // With nothing to pick, accepting by button or by double click is closed off and Cancel
        // remains available.
        m_cmd[0]->setEnabled(false);
        m_grd->setEnabled(false);
    }
    m_opt[0]->setVisible(booOrdenable);
    m_opt[1]->setVisible(booOrdenable);
    m_opt[0]->setChecked(true);
    // Sorting reads the grid's cells, so it must come after they are filled. It also leaves the
    // first row selected.
    Ordenar(0);
    QSize tam = size();
    // A width or height of 0 keeps the designed one. Any other value is in twips, and the resize
    // that follows makes resizeEvent lay the controls out.
    if (lngAncho != 0)
        tam.setWidth(TwipsAPixeles(lngAncho));
    if (lngAlto != 0)
        tam.setHeight(TwipsAPixeles(lngAlto));
    resize(tam);
}

// Sorts the rows by code (0) or description (1). The texts are copied out, sorted and written back
// into the existing items, so the alignment given to each column stays.
void F_LISTA::Ordenar(int p_intColumna)
{
    // Failures while ordering are passed over: the list stays as it was.
    plataforma::Callar(false, [&] {
        if (!Lista || Lista->Count() == 0)
            return true;
        struct Fila {
            QString c, d;
        };
        std::vector<Fila> filas;
        for (int r = 0; r < m_grd->rowCount(); ++r)
            filas.push_back({m_grd->item(r, 0) ? m_grd->item(r, 0)->text() : QString(),
                             m_grd->item(r, 1) ? m_grd->item(r, 1)->text() : QString()});
        auto clave = [&](const Fila& f) -> const QString& { return p_intColumna == 0 ? f.c : f.d; };
        // A stable sort keeps the previous order between equal keys: after sorting by code, rows
        // with the same description remain in code order.
        std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
            const auto na = plataforma::TextoANumero(clave(a).toStdString());
            const auto nb = plataforma::TextoANumero(clave(b).toStdString());
            // Two numbers compare by value, so "9" comes before "10", which a text comparison
            // would reverse.
            if (na && nb)
                return *na < *nb;
            // Here at most one key is a number, and it goes first. Keeping numbers and texts in
            // separate groups gives the consistent order that the sort requires: "10", "A", "9"
            // ends as "9", "10", "A".
            if (na != std::nullopt || nb != std::nullopt)
                return na.has_value();
            return QString::localeAwareCompare(clave(a), clave(b)) < 0;
        });
        for (int r = 0; r < static_cast<int>(filas.size()); ++r) {
            m_grd->item(r, 0)->setText(filas[r].c);
            m_grd->item(r, 1)->setText(filas[r].d);
        }
        // The current row stays at the same position while its contents change, so it is moved to
        // the top to give a definite choice after each sort.
        m_grd->setCurrentCell(0, 0);
        m_grd->selectRow(0);
        return true;
    });
}

bool F_LISTA::eventFilter(QObject* o, QEvent* e)
{
    // The table's own Home and End move along the row, which a whole-row selection does not
    // show: the row picked would stay the one reached before.
    if (o == m_grd && e->type() == QEvent::KeyPress && m_grd->rowCount() > 0) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Home || tecla == Qt::Key_End) {
            const int fila = tecla == Qt::Key_Home ? 0 : m_grd->rowCount() - 1;
            // Sets the current row as well as the selection, because Aceptar reads the current
            // row.
            m_grd->setCurrentCell(fila, 0);
            m_grd->selectRow(fila);
            m_grd->scrollTo(m_grd->model()->index(fila, 0));
            // Marks the key as handled; otherwise the table would go on to apply its own movement.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Publishes the chosen row in the public fields and closes the dialog. The fields are filled
// before accept(), because code waiting for the dialog may read them as soon as it ends.
void F_LISTA::Aceptar()
{
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    const int fila = m_grd->currentRow();
    if (fila >= 0 && m_grd->item(fila, 0)) {
        strCodigo = m_grd->item(fila, 0)->text().toStdString();
        strDescripcion = m_grd->item(fila, 1) ? m_grd->item(fila, 1)->text().toStdString() : std::string();
    }
    booAceptar = true;
    accept();
}

// Clears any earlier choice before closing, so a dialog used again does not hand back the code of
// a previous pick.
void F_LISTA::Cancelar()
{
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    reject();
}

void F_LISTA::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The differences are positive when the window is smaller than designed. With a window 40
    // pixels wider, dW is -40, so the grid gains 40 pixels and the buttons move 40 to the right.
    // Everything is worked out from the design rectangles and not from current positions, so
    // repeated resizing adds up no error.
    const int dW = m_tamDiseno.width() - width();
    const int dH = m_tamDiseno.height() - height();
    const QRect g = Twips(105, 90, 5265, 2805);
    // If the window is too small to leave the grid a positive size, the grid keeps its last
    // geometry.
    if (g.width() - dW > 0 && g.height() - dH > 0)
        m_grd->setGeometry(g.x(), g.y(), g.width() - dW, g.height() - dH);
    for (int k = 0; k < 2; ++k) {
        const QRect o = Twips(120, k == 0 ? 2910 : 3180, 2790, 300);
        // The options follow only the bottom edge and keep their left position; a move that would
        // put them at or above the top is skipped.
        if (o.y() - dH > 0)
            m_opt[k]->move(o.x(), o.y() - dH);
        const QRect c = Twips(k == 0 ? 2970 : 4185, 3000, 1155, 435);
        // The buttons follow both edges and move only if both coordinates stay positive, so they
        // are not pushed out at the top or left.
        if (c.x() - dW > 0 && c.y() - dH > 0)
            m_cmd[k]->move(c.x() - dW, c.y() - dH);
    }
}

} // namespace ventanas
