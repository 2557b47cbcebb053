// Rows of labels, text boxes, printer combos and file buttons placed as the design gives them.
#include "dll/ajustes/internal/VistaCargarParametros.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/DialogoFicheros.h"

#include "dll/ajustes/frmCargarParametros.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ajustes
{

namespace
{
// Row controls keep the names of their control arrays, row n as "name(n)".
QString Indexado(const char* nombre, int16_t indice)
{
    return QString("%1(%2)").arg(nombre).arg(indice);
}
} // namespace

// Builds the controls from rows that booCrearControles must already have laid out. The form keeps
// the state: this view holds a reference to it, so the form has to outlive the view, and copies
// its texts back before the handlers that read them.
VistaCargarParametros::VistaCargarParametros(frmCargarParametros& p_frm) : QDialog(nullptr), m_frm(p_frm)
{
    setWindowTitle(QString::fromUtf8("Cargar Parámetros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The outer height of the design includes a caption of about 400 twips.
    const int alto =
        std::max(plataforma::TwipsAPixeles(m_frm.intAltura() - 400), plataforma::TwipsAPixeles(1300));
    // With one row the design height is 500 + 700 = 1200 twips, less 400 for the caption 800, so
    // the minimum of 1300 applies; three rows give 2200 - 400 = 1800.
    setFixedSize(plataforma::TwipsAPixeles(frmCargarParametros::AnchoVentana), alto);
    // Without a screen the pointer is null and the position is left as it is.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect r = pantalla->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    QWidget* anterior = nullptr;
    int16_t indice = 0;
    for (const FilaParametro& fila : m_frm.Filas()) {
        // Rows count from 1, as in EscribirTexto and cmdEscogerFichero_Click of the form; the
        // vectors count from 0.
        ++indice;
        auto* etiqueta = new QLabel(QString::fromStdString(fila.strEtiqueta), this);
        etiqueta->setObjectName(Indexado("lblEntradaTexto", indice));
        etiqueta->setGeometry(plataforma::TwipsAPixeles(180), plataforma::TwipsAPixeles(fila.intTopEtiqueta),
                              plataforma::TwipsAPixeles(3075), plataforma::TwipsAPixeles(255));
        QWidget* entrada = nullptr;
        // Both vectors grow by one in either branch, one of them with a null, so that position i
        // stands for row i + 1 in both. PasarTextos depends on this.
        if (fila.strTipo == "PRI") {
            auto* combo = new QComboBox(this);
            combo->setObjectName(Indexado("cboLista", indice));
            combo->setEditable(true);
            for (const std::string& impresora : fila.colImpresoras) {
                combo->addItem(QString::fromStdString(impresora));
            }
            // Has to follow the addItem calls: the first item added to an empty combo becomes its
            // current text and would hide the stored one. A stored printer that is not in the list
            // is still shown, since the combo is editable.
            combo->setEditText(QString::fromStdString(fila.strTexto));
            m_combos.push_back(combo);
            m_textos.push_back(nullptr);
            entrada = combo;
        } else {
            auto* texto = new QLineEdit(QString::fromStdString(fila.strTexto), this);
            texto->setObjectName(Indexado("txtEntradaParametro", indice));
            m_textos.push_back(texto);
            m_combos.push_back(nullptr);
            entrada = texto;
        }
        entrada->setGeometry(plataforma::TwipsAPixeles(3360), plataforma::TwipsAPixeles(fila.intTop),
                             plataforma::TwipsAPixeles(4515), plataforma::TwipsAPixeles(315));
        // Chains the focus through the rows: entry, then its file button if it has one, then the
        // next row's entry.
        if (anterior) {
            setTabOrder(anterior, entrada);
        }
        anterior = entrada;
        if (fila.strTipo == "SFC") {
            auto* boton = new QPushButton("...", this);
            boton->setObjectName(Indexado("cmdEscogerFichero", indice));
            boton->setGeometry(plataforma::TwipsAPixeles(7980), plataforma::TwipsAPixeles(fila.intTop),
                               plataforma::TwipsAPixeles(435), plataforma::TwipsAPixeles(315));
            setTabOrder(entrada, boton);
            anterior = boton;
            QLineEdit* destino = m_textos.back();
            // The row number and the text box are captured by value, because the loop goes on
            // changing indice after this connection is made.
            connect(boton, &QPushButton::clicked, this, [this, indice, destino] {
                const QString elegido = QString::fromStdString(
                    plataforma::ElegirFicheroParaAbrir(this, "Seleccione un Archivo", "", "*.*"));
                // The form must know what has been typed so far before the click is handled: the
                // box is refilled from the form afterwards, and without this step a cancelled
                // choice would put an older text back.
                PasarTextos();
                m_frm.cmdEscogerFichero_Click(
                    indice,
                    elegido.isEmpty() ? std::nullopt : std::optional<std::string>(elegido.toStdString()));
                destino->setText(QString::fromStdString(m_frm.Filas()[indice - 1].strTexto));
            });
        }
    }
    auto* aceptar = new QPushButton("Aceptar", this);
    auto* cancelar = new QPushButton("Cancelar", this);
    aceptar->setObjectName("cmdAceptar");
    cancelar->setObjectName("cmdCancelar");
    // Enter presses Accept unless another push button has the focus.
    aceptar->setDefault(true);
    // A short dialog would put the buttons above its client area: keep them inside.
    aceptar->setGeometry(
        plataforma::TwipsAPixeles(8640),
        std::max(plataforma::TwipsAPixeles(100), plataforma::TwipsAPixeles(m_frm.intTopAceptar() - 400)),
        plataforma::TwipsAPixeles(1215), plataforma::TwipsAPixeles(375));
    // With one row the form gives 200 for Cancel, so 200 - 400 = -200 is raised to 600, while
    // Accept (-250 - 400) is raised to 100 and ends at 475, above it. With four rows the values
    // are 1700 - 400 = 1300 and 1250 - 400 = 850, and no limit applies.
    cancelar->setGeometry(
        plataforma::TwipsAPixeles(8640),
        std::max(plataforma::TwipsAPixeles(600), plataforma::TwipsAPixeles(m_frm.intTopCancelar() - 400)),
        plataforma::TwipsAPixeles(1215), plataforma::TwipsAPixeles(375));
    // The texts go first, as cmdAceptar_Click checks and writes the form's rows and not the
    // controls. A refused Accept leaves booAceptar false and the dialog open.
    connect(aceptar, &QPushButton::clicked, this, [this] {
        PasarTextos();
        m_frm.cmdAceptar_Click();
        if (m_frm.booAceptar()) {
            accept();
        }
    });
    // The typed texts are not handed over, so the form keeps the rows as they were last passed.
    connect(cancelar, &QPushButton::clicked, this, [this] {
        m_frm.cmdCancelar_Click();
        reject();
    });
}

// Takes the text from whichever of the two pointers is set for the row, and stores it in the form
// as UTF-8.
void VistaCargarParametros::PasarTextos()
{
    for (size_t i = 0; i < m_textos.size(); ++i) {
        QString t = m_textos[i] ? m_textos[i]->text() : m_combos[i]->currentText();
        m_frm.EscribirTexto(static_cast<int16_t>(i + 1), t.toStdString());
    }
}

} // namespace ajustes
