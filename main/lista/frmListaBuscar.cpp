// The search dialog's widgets; the search itself runs in the list.
#include "main/lista/frmListaBuscar.h"

#include "main/lista/TextosLista.h"
#include "plataforma/Texto.h"

#include <QGridLayout>
#include <QLabel>

namespace principal
{

namespace
{

// The language is an offset on the text number: 105 with idioma 100 asks strTextoLista for 205, so
// a text used here needs its other-language version exactly 100 higher.
QString T(int numero, int idioma)
{
    return QString::fromStdString(strTextoLista(numero + idioma));
}

} // namespace

// The state stays at Cargando while the widgets are filled and turns to Esperando on the last
// line. A column's intIndex travels as item data, because the columns offered may skip places of
// the definition and a row number would then point at the wrong one.
frmListaBuscar::frmListaBuscar(int intIdioma, std::vector<Campo> campos, const std::string& strTextoBusqueda,
                               int intIndexCampo, int intIndexCoincidir, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_campos(std::move(campos)),
      m_strTexto(strTextoBusqueda), m_intCampo(intIndexCampo), m_intCoincidir(intIndexCoincidir)
{
    setObjectName("frmListaBuscar");
    setWindowTitle(T(105, intIdioma));
    auto* capa = new QGridLayout(this);
    const int etiquetas[] = {105, 106, 107};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(T(etiquetas[i], intIdioma), this);
        l->setObjectName(QString("lblBuscar(%1)").arg(i));
        capa->addWidget(l, i, 0);
    }
    m_txtBuscar = new QLineEdit(this);
    m_txtBuscar->setObjectName("txtBuscar");
    m_txtBuscar->setMinimumWidth(240);
    capa->addWidget(m_txtBuscar, 0, 1);
    for (int i = 0; i < 2; ++i) {
        m_cboBuscar[i] = new QComboBox(this);
        m_cboBuscar[i]->setObjectName(QString("cboBuscar(%1)").arg(i));
        capa->addWidget(m_cboBuscar[i], i + 1, 1);
    }
    const int botones[] = {102, 103, 104};
    for (int i = 0; i < 3; ++i) {
        m_cmdBuscar[i] = new QPushButton(T(botones[i], intIdioma), this);
        m_cmdBuscar[i]->setObjectName(QString("cmdBuscar(%1)").arg(i));
        // Keeps a focused button from becoming the default one, so Enter in the text box asks for
        // the first match.
        m_cmdBuscar[i]->setAutoDefault(false);
        capa->addWidget(m_cmdBuscar[i], i, 2);
    }
    m_cmdBuscar[0]->setDefault(true);

    int elegido = 0;
    for (const auto& c : m_campos) {
        // The count before the item is added is the row it will take. With intIndex values 0, 2, 5
        // and a last column of 2, row 1 is chosen; a last column no longer offered leaves row 0.
        if (c.intIndex == m_intCampo)
            elegido = m_cboBuscar[0]->count();
        m_cboBuscar[0]->addItem(QString::fromStdString(c.strEtiqueta), c.intIndex);
    }
    m_cboBuscar[0]->setCurrentIndex(elegido);
    // The row itself is the match mode handed to the list, so changing the sequence of these texts
    // changes what 0, 1 and 2 mean.
    for (int n : {118, 116, 117})
        m_cboBuscar[1]->addItem(T(n, intIdioma));
    m_cboBuscar[1]->setCurrentIndex(std::clamp(m_intCoincidir, 0, 2));

    auto habilitar = [this] {
        const bool hay = !plataforma::Trim(m_txtBuscar->text().toStdString()).empty();
        m_cmdBuscar[0]->setEnabled(hay);
        m_cmdBuscar[1]->setEnabled(hay);
    };
    if (!plataforma::Trim(m_strTexto).empty())
        m_txtBuscar->setText(QString::fromStdString(m_strTexto));
    // Needed here because textChanged is connected further down, so the text just restored has not
    // set the buttons.
    habilitar();
    // Without columns to search in there is nothing to ask for.
    if (m_campos.empty()) {
        m_cmdBuscar[0]->setEnabled(false);
        m_cmdBuscar[1]->setEnabled(false);
    }
    connect(m_txtBuscar, &QLineEdit::textChanged, this, [this, habilitar] {
        if (!m_campos.empty())
            habilitar();
    });
    connect(m_cmdBuscar[0], &QPushButton::clicked, this, [this] { Pedir(Primera); });
    connect(m_cmdBuscar[1], &QPushButton::clicked, this, [this] { Pedir(Siguiente); });
    connect(m_cmdBuscar[2], &QPushButton::clicked, this, [this] { Pedir(Cerrar); });
    m_intEstado = Esperando;
}

// The state is set before AlPedir runs, so the list can read the new text, column and mode through
// the getters while it handles the request.
void frmListaBuscar::Pedir(int estado)
{
    m_intEstado = estado;
    // Closing hands nothing back: a text typed since the last search is not kept.
    if (estado != Cerrar) {
        m_strTexto = m_txtBuscar->text().toStdString();
        // An empty combo has index -1, which has no data to read; the column then falls back to 0.
        const int i = m_cboBuscar[0]->currentIndex();
        m_intCampo = i < 0 ? 0 : m_cboBuscar[0]->itemData(i).toInt();
        m_intCoincidir = m_cboBuscar[1]->currentIndex();
    }
    if (AlPedir)
        AlPedir(estado);
    // Tests the member, not the parameter: the callback may have set Cerrar through Estado(int),
    // and that must survive.
    if (m_intEstado != Cerrar)
        m_intEstado = Esperando;
}

} // namespace principal
