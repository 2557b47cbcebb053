// The window is laid out by Qt's layouts, so it follows its edges when resized.
#include "dll/entrega/F_MOSTRAR.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace entrega
{

// Builds both the text box and the list, both hidden. Cargar later shows the one that m_estilo
// selects, so the style must be set before Cargar runs.
F_MOSTRAR::F_MOSTRAR(QWidget* p_padre) : QDialog(p_padre)
{
    setObjectName("F_MOSTRAR");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* fra = new QGroupBox(this);
    fra->setObjectName("fra");
    m_cbo = new QComboBox(fra);
    m_cbo->setObjectName("cboImpresoras");
    m_cmd = new QPushButton(fra);
    m_cmd->setObjectName("cmd");
    m_cmd->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_txt = new QPlainTextEdit(fra);
    m_txt->setObjectName("txtMensajes");
    m_txt->setReadOnly(true);
    // Without wrapping, each message keeps to one line and long ones scroll sideways.
    m_txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lst = new QListWidget(fra);
    m_lst->setObjectName("lstMensajes");
    QFont fuente("Liberation Mono");
    fuente.setPointSizeF(8.25);
    m_txt->setFont(fuente);
    m_lst->setFont(fuente);
    m_txt->hide();
    m_lst->hide();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(m_cbo, 1);
    arriba->addWidget(m_cmd);
    auto* dentro = new QVBoxLayout(fra);
    dentro->addLayout(arriba);
    // Both views have the same stretch, but a hidden widget takes no room in a layout, so the
    // visible one fills the space.
    dentro->addWidget(m_txt, 1);
    dentro->addWidget(m_lst, 1);
    auto* fuera = new QVBoxLayout(this);
    fuera->addWidget(fra);
    resize(plataforma::TwipsAPixeles(6045), plataforma::TwipsAPixeles(4710));
    connect(m_cmd, &QPushButton::clicked, this, [this] { booImprimir(); });
}

// Adds to colMensajes without clearing it, so calling it twice on a three-line file leaves six
// lines.
void F_MOSTRAR::CargarFichero()
{
    if (strFichero.empty())
        return;
    // A missing or unreadable file shows what was added before it, without a box.
    plataforma::Callar(false, [&] {
        const auto bytes = plataforma::LeerFichero(strFichero);
        if (!bytes)
            return false;
        // The raw bytes are split first and each line is converted to UTF-8 on its own.
        for (const auto& l : plataforma::PartirLineas(*bytes))
            colMensajes.push_back(plataforma::AnsiAUtf8(l));
        return true;
    });
}

void F_MOSTRAR::Cargar()
{
    plataforma::Atrapar("Form Load", [&] {
        if (m_estilo == 1) {
            m_txt->clear();
            m_txt->show();
        } else if (m_estilo == 2) {
            m_lst->show();
            m_lst->clear();
        }
        setWindowTitle(QString::fromStdString(strTitulo));
        plataforma::LlenarListaImpresoras(*m_cbo, "", strIdioma);
        // The file must be read before the loop below copies colMensajes to the screen. Its lines
        // go after those already added: two calls to AddMensaje and a three-line file show five
        // lines, the two added ones first.
        CargarFichero();
        QString texto;
        for (const auto& l : colMensajes) {
            if (m_estilo == 1)
                texto += QString::fromStdString(l) + "\r\n";
            else if (m_estilo == 2)
                m_lst->addItem(QString::fromStdString(l));
        }
        // The text is gathered first and set in one go. In list style texto stays empty, because
        // the items were added in the loop.
        if (m_estilo == 1)
            m_txt->setPlainText(texto);
    });
}

// Prints from colMensajes, not from the widgets, so both styles print the same lines. An empty
// collection returns before a printer object is made.
bool F_MOSTRAR::booImprimir()
{
    if (colMensajes.empty())
        return false;
    // A printing failure ends only the printing.
    std::string pdf;
    // pdf is declared outside the lambda so that the path is still known after printing, when the
    // user is told of the file.
    const bool impreso = plataforma::Callar(false, [&] {
        plataforma::Impresora impresora;
        // The PDF entry is tested first because it needs a new file path, not a printer name. With
        // nothing selected (index -1) no device is set at all.
        if (plataforma::booPdfElegido(*m_cbo))
            impresora.strDispositivo(pdf = plataforma::strNuevoPdfEnCarpetaDatos());
        else if (m_cbo->currentIndex() >= 0)
            impresora.strDispositivo(m_cbo->currentText().toStdString());
        impresora.Fuente("Courier New", 8);
        for (const auto& l : colMensajes)
            impresora.ImprimirLinea(l);
        // The result of the whole print is decided here, once every line has been sent.
        return impresora.booFinalizar();
    });
    // A file the user did not name is told, as the forms' files are.
    if (impreso && !pdf.empty())
        plataforma::InformarDocumentoGuardado(pdf, strIdioma);
    return impreso;
}

} // namespace entrega
