// The list control over QTreeWidget. Widths are kept in twips at the boundary, as the
// wrapper saves them; the control sorts by the texts of the sort column only.
#include "dll/entrega/ControlListaQt.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace entrega
{

namespace
{

Qt::Alignment Alineacion(int p_intCodigo)
{
    return (p_intCodigo == 1   ? Qt::AlignRight
            : p_intCodigo == 2 ? Qt::AlignHCenter
                               : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

// The position from 0 of column `h` (from 1), raised as a bad subscript outside the columns.
int Indice(const QTreeWidget& p_Lista, long h)
{
    if (h < 1 || h > p_Lista.columnCount())
        plataforma::Lanzar(plataforma::errSubindice);
    return static_cast<int>(h - 1);
}

// The largest common width that, given to every column wider than it and never below each
// column's floor, makes the columns fit p_intSitio; 0 when even the floors do not fit.
int TopeComun(const std::vector<int>& p_Anchos, const std::vector<int>& p_Suelos, int p_intSitio)
{
    auto total = [&](int tope) {
        int ancho = 0;
        for (size_t c = 0; c < p_Anchos.size(); ++c)
            ancho += std::max(p_Suelos[c], std::min(p_Anchos[c], tope));
        return ancho;
    };
    if (total(0) > p_intSitio)
        return 0;
    int bajo = 0, alto = *std::max_element(p_Anchos.begin(), p_Anchos.end());
    while (bajo < alto) {
        const int medio = (bajo + alto + 1) / 2;
        if (total(medio) <= p_intSitio)
            bajo = medio;
        else
            alto = medio - 1;
    }
    return bajo;
}

} // namespace

ControlListaQt::ControlListaQt(QWidget* p_Padre) : QTreeWidget(p_Padre)
{
    setRootIsDecorated(false);
    // Each column keeps the width it is given, the last one too.
    header()->setStretchLastSection(false);
    setColumnCount(0);
    setHeaderLabels({});
    // A width the user drags stays as dragged; any other grows to the values shown.
    connect(header(), &QHeaderView::sectionResized, this, [this](int c, int, int) {
        if (!m_booAjustando && c >= 0 && c < static_cast<int>(m_AnchoDado.size()))
            m_AnchoDado[static_cast<size_t>(c)] = true;
        Rotular(c);
    });
}

void ControlListaQt::Ancho(int p_intColumna, int p_intPixeles)
{
    m_booAjustando = true;
    setColumnWidth(p_intColumna, p_intPixeles);
    m_booAjustando = false;
}

std::string ControlListaQt::strNombre() const
{
    return objectName().toStdString();
}

void ControlListaQt::Configurar()
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
}

void ControlListaQt::AgregarCabecera(const std::string& p_strClave, const std::string& p_strTitulo)
{
    const int n = columnCount();
    setColumnCount(n + 1);
    headerItem()->setToolTip(n, QString::fromStdString(p_strTitulo));
    Rotular(n);
    headerItem()->setData(n, Qt::UserRole, QString::fromStdString(p_strClave));
    m_Alineaciones.push_back(0);
    m_AnchoDado.push_back(false);
    // Until a width is given or restored, the header's own text and the rows' texts fit.
    Ancho(n,
          std::max(60, header()->fontMetrics().horizontalAdvance(QString::fromStdString(p_strTitulo)) + 24));
}

long ControlListaQt::lngCabeceras() const
{
    return columnCount();
}

std::string ControlListaQt::strClaveCabecera(long h) const
{
    return headerItem()->data(static_cast<int>(h - 1), Qt::UserRole).toString().toStdString();
}

void ControlListaQt::TextoCabecera(long h, const std::string& p_strTexto)
{
    headerItem()->setToolTip(static_cast<int>(h - 1), QString::fromStdString(p_strTexto));
    Rotular(static_cast<int>(h - 1));
}

std::string ControlListaQt::TextoCabecera(long h) const
{
    return headerItem()->toolTip(static_cast<int>(h - 1)).toStdString();
}

void ControlListaQt::AlineacionCabecera(long h, long a)
{
    const int columna = Indice(*this, h);
    m_Alineaciones[static_cast<size_t>(columna)] = static_cast<int>(a);
    headerItem()->setTextAlignment(columna, Alineacion(static_cast<int>(a)));
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(columna, Alineacion(static_cast<int>(a)));
}

void ControlListaQt::AnchoCabecera(long h, long w)
{
    // A width from the program or the saved settings (perhaps saved while the list was empty)
    // is where the column starts: the values shown still widen it, so that none is cut.
    Ancho(Indice(*this, h), plataforma::TwipsAPixeles(w));
}

long ControlListaQt::AnchoCabecera(long h) const
{
    return static_cast<long>(plataforma::PixelesATwips(columnWidth(static_cast<int>(h - 1))));
}

void ControlListaQt::AgregarFila(const std::string& p_strClave)
{
    auto* item = new QTreeWidgetItem(this); // owned by the control
    item->setData(0, Qt::UserRole, QString::fromStdString(p_strClave));
    for (size_t c = 0; c < m_Alineaciones.size(); ++c)
        item->setTextAlignment(static_cast<int>(c), Alineacion(m_Alineaciones[c]));
}

QTreeWidgetItem* ControlListaQt::Fila(long f) const
{
    QTreeWidgetItem* item =
        f >= 1 && f <= topLevelItemCount() ? topLevelItem(static_cast<int>(f - 1)) : nullptr;
    if (!item)
        plataforma::Lanzar(plataforma::errSubindice);
    return item;
}

void ControlListaQt::TextoFila(long f, long c, const std::string& p_strTexto)
{
    const int columna = Indice(*this, c);
    const QString texto = QString::fromStdString(p_strTexto);
    Fila(f)->setText(columna, texto);
    if (!m_AnchoDado[static_cast<size_t>(columna)])
        Ancho(columna, std::max(columnWidth(columna), fontMetrics().horizontalAdvance(texto) + 16));
}

int ControlListaQt::intAnchoColumnas() const
{
    int ancho = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            ancho += columnWidth(c);
    return ancho;
}

int ControlListaQt::intAnchoJusto(int p_intColumna) const
{
    // The heading's hint is for the text shown, perhaps shortened: its margins, plus the whole text.
    const QFontMetrics medidas = header()->fontMetrics();
    const int cabecera = header()->sectionSizeHint(p_intColumna) -
                         medidas.horizontalAdvance(headerItem()->text(p_intColumna)) +
                         medidas.horizontalAdvance(headerItem()->toolTip(p_intColumna));
    return std::max(cabecera, sizeHintForColumn(p_intColumna));
}

void ControlListaQt::Rotular(int p_intColumna)
{
    if (p_intColumna < 0 || p_intColumna >= columnCount())
        return;
    const QString titulo = headerItem()->toolTip(p_intColumna);
    const int margenes = 2 * header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
    headerItem()->setText(p_intColumna, header()->fontMetrics().elidedText(
                                            titulo, Qt::ElideRight, columnWidth(p_intColumna) - margenes));
}

void ControlListaQt::Encajar(int p_intSitio)
{
    // Widths the user dragged are his choice, even when they overflow.
    if (intAnchoColumnas() <= p_intSitio ||
        std::find(m_AnchoDado.begin(), m_AnchoDado.end(), true) != m_AnchoDado.end())
        return;
    std::vector<int> columnas, anchos, valores;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) {
            columnas.push_back(c);
            // First each column narrows to what its heading and values need.
            anchos.push_back(std::min(columnWidth(c), intAnchoJusto(c)));
            valores.push_back(std::min(anchos.back(), sizeHintForColumn(c)));
        }
    if (columnas.empty())
        return;
    // Then headings wider than their values (counts under "Rectificaciones") are shortened,
    // down to their values or a few letters, before any value is cut.
    const int letras = header()->fontMetrics().averageCharWidth() * 7;
    std::vector<int> suelos(anchos.size());
    for (size_t i = 0; i < anchos.size(); ++i)
        suelos[i] = std::min(anchos[i], std::max(valores[i], letras));
    int tope = TopeComun(anchos, suelos, p_intSitio);
    for (size_t i = 0; i < anchos.size(); ++i)
        anchos[i] = std::max(suelos[i], std::min(anchos[i], tope));
    // Last, the widest values (a long name) are cut to one common width that fits.
    tope = TopeComun(anchos, std::vector<int>(anchos.size(), 0), p_intSitio);
    for (size_t i = 0; i < anchos.size(); ++i)
        Ancho(columnas[i], std::min(anchos[i], std::max(tope, 1)));
}

std::string ControlListaQt::TextoFila(long f, long c) const
{
    return Fila(f)->text(static_cast<int>(c - 1)).toStdString();
}

long ControlListaQt::lngFilas() const
{
    return topLevelItemCount();
}

bool ControlListaQt::booSeleccionada(long f) const
{
    return Fila(f)->isSelected();
}

void ControlListaQt::Seleccionar(long f, bool s)
{
    Fila(f)->setSelected(s);
}

void ControlListaQt::HacerVisible(long f)
{
    scrollToItem(Fila(f));
}

void ControlListaQt::Limpiar()
{
    clear();
}

void ControlListaQt::booOrdenAutomatico(bool v)
{
    setSortingEnabled(v);
    if (v)
        sortItems(static_cast<int>(m_lngClaveOrden),
                  m_booDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool ControlListaQt::booOrdenAutomatico() const
{
    return isSortingEnabled();
}

void ControlListaQt::Ordenar(long p_lngClave, bool p_booDescendente)
{
    m_lngClaveOrden = p_lngClave;
    m_booDescendente = p_booDescendente;
    if (isSortingEnabled())
        sortItems(static_cast<int>(p_lngClave), p_booDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

long ControlListaQt::lngClaveOrden() const
{
    return m_lngClaveOrden;
}

bool ControlListaQt::booDescendente() const
{
    return m_booDescendente;
}

} // namespace entrega
