// The window reads the tree only while it loads; printing works from the nodes it added, in
// that order, whatever the user has expanded or collapsed since.
#include "dll/entrega/F_ARBOL_ERRORES.h"

#include "dll/entrega/F_AVANCE.h"
#include "dll/entrega/clsGesMSG.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeWidget>

#include <filesystem>

namespace entrega
{

using namespace plataforma;

namespace
{

// Takes a place and size in twips and converts each of the four numbers to pixels. The result is
// relative to the parent widget, so boxes for controls inside m_Fra count from the corner of the
// group box, not from the window.
QRect Caja(int izquierda, int arriba, int ancho, int alto)
{
    return {TwipsAPixeles(izquierda), TwipsAPixeles(arriba), TwipsAPixeles(ancho), TwipsAPixeles(alto)};
}

// The pictures of the image list, drawn here: 1 error, 2 group, 3 information.
QIcon Imagen(int p_intImagen)
{
    QPixmap pm(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before drawing; what no shape covers
    // stays see-through over the row's background.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The error and information pictures share the disc and differ in its colour and in the white
    // strokes on top. A number other than 1, 2 or 3 gives a fully transparent picture.
    if (p_intImagen == 1 || p_intImagen == 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(p_intImagen == 1 ? QColor(200, 30, 30) : QColor(30, 80, 200));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        if (p_intImagen == 1) {
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
        } else {
            p.drawPoint(QPointF(8, 4.5));
            p.drawLine(QPointF(8, 7), QPointF(8, 12));
        }
    } else if (p_intImagen == 2) {
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(240, 200, 40));
        QPainterPath carpeta;
        carpeta.moveTo(1, 4);
        carpeta.lineTo(6, 4);
        carpeta.lineTo(7, 5.5);
        carpeta.lineTo(15, 5.5);
        carpeta.lineTo(15, 14);
        carpeta.lineTo(1, 14);
        carpeta.closeSubpath();
        p.drawPath(carpeta);
    }
    return QIcon(pm);
}

// A printer in colour, and its own pale grey picture for the disabled button: a grey picture
// greyed by the style would look the same enabled or not.
QIcon ImagenImpresora()
{
    // Draws both states with the same shapes, changing just the colours. The order matters: the
    // body is painted after the upper sheet, and the lower sheet last, so that it covers the
    // bottom of the body from y = 10 on.
    auto dibujar = [](bool habilitada) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(habilitada ? QColor(Qt::black) : QColor(175, 175, 175));
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(habilitada ? QColor(70, 110, 170) : QColor(215, 215, 215));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        return pm;
    };
    QIcon icono(dibujar(true));
    // With a pixmap registered for the disabled mode, Qt shows it as it is instead of deriving a
    // grey one from the normal picture.
    icono.addPixmap(dibujar(false), QIcon::Disabled);
    return icono;
}

} // namespace

// Builds the controls and their connections but loads no data: Cargar fills the tree and the
// printer list. Each control is given a parent, which deletes it, so the member pointers own
// nothing.
F_ARBOL_ERRORES::F_ARBOL_ERRORES(QWidget* p_padre) : QDialog(p_padre)
{
    setObjectName("F_ARBOL_ERRORES");
    setWindowTitle("Listado de Errores _");
    resize(TwipsAPixeles(8640), TwipsAPixeles(6585));
    m_Fra = new QGroupBox(this);
    m_Fra->setObjectName("Fra");
    m_Fra->setGeometry(Caja(60, 30, 8535, 5955));
    m_Arbol = new QTreeWidget(m_Fra);
    m_Arbol->setObjectName("Arbol");
    m_Arbol->setGeometry(Caja(150, 240, 8205, 5235));
    m_Arbol->setHeaderHidden(true);
    m_Arbol->setColumnCount(1);
    m_Arbol->header()->setStretchLastSection(false);
    // The single column grows to its widest text, and with the last section not stretched a long
    // message is reached by scrolling sideways instead of being cut.
    m_Arbol->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_cboImpresoras = new QComboBox(m_Fra);
    m_cboImpresoras->setObjectName("cboImpresoras");
    m_cboImpresoras->setEditable(false);
    m_cboImpresoras->setGeometry(Caja(150, 5550, 7695, 315));
    m_cmdImprimir = new QPushButton(m_Fra);
    m_cmdImprimir->setObjectName("cmdImprimir");
    m_cmdImprimir->setGeometry(Caja(7920, 5520, 435, 345));
    m_cmdImprimir->setIcon(ImagenImpresora());
    // Stays disabled until CargarComboImpresoras has found at least one entry to print on.
    m_cmdImprimir->setEnabled(false);
    m_cmdSalir = new QPushButton("&Salir_", this);
    m_cmdSalir->setObjectName("cmd(4)");
    m_cmdSalir->setProperty("Tag", "M_SALIR");
    m_cmdSalir->setGeometry(Caja(7470, 6060, 1125, 465));
    connect(m_cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { accept(); });
}

// Without a message manager the text is empty, so callers get blank captions rather than an error.
std::string F_ARBOL_ERRORES::Mensaje(const std::string& p_strCodigo) const
{
    return objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo) : std::string();
}

// Fills the window: captions, printers, then the nodes with a progress window open, then one tree
// item per node. The sizes are recorded at the end, and from then on resizeEvent moves the
// controls.
void F_ARBOL_ERRORES::Cargar()
{
    Atrapar("Form Load", [&] {
        if (objGestorMensajes)
            objGestorMensajes->CargarMensajes(this, "M_LISTA_ERRORES");
    });
    CargarComboImpresoras();
    F_AVANCE avance;
    Atrapar("Form Load", [&] {
        avance.lngMaximo(colErrores ? static_cast<int32_t>(colErrores->Count()) : 0);
        avance.lngMinimo(1);
        avance.lngIncremento(1);
        avance.strTitulo(Mensaje("M_CARGA_ERRORES"));
        avance.strCancelar(Mensaje("M_CANCELAR"));
        avance.Show();
    });
    const std::string espere = Mensaje("M_ESPERE");
    m_lngPasosAvance = 0;
    m_Arbol->clear();
    // The node list is kept in a member because colListado builds the printed lines from it later.
    // The first callback counts a step and advances the progress window; the second lets pending
    // events run, if there is an application object, so that windows can repaint during the load.
    m_colNodos = colErrores ? clsListadoErrores::colNodos(
                                  *colErrores,
                                  [&] {
                                      ++m_lngPasosAvance;
                                      avance.Avanzar(espere);
                                  },
                                  [] {
                                      if (QCoreApplication::instance())
                                          QCoreApplication::processEvents();
                                  })
                            : std::vector<NodoArbolErrores>();
    std::vector<QTreeWidgetItem*> elementos;
    elementos.reserve(m_colNodos.size());
    for (const NodoArbolErrores& nodo : m_colNodos) {
        // lngPadre is a position counted from 1, and 0 means a top-level item. A parent must
        // therefore come before its children in the list: lngPadre 3 reads elementos[2], which
        // exists once three nodes have been added.
        QTreeWidgetItem* item = nodo.lngPadre == 0 ? new QTreeWidgetItem(m_Arbol)
                                                   : new QTreeWidgetItem(elementos[nodo.lngPadre - 1]);
        item->setText(0, QString::fromStdString(nodo.strTexto));
        if (nodo.intImagen > 0)
            item->setIcon(0, Imagen(nodo.intImagen));
        elementos.push_back(item);
    }
    // Expanded once every child is in place: an item expands only when it has children.
    for (size_t i = 0; i < m_colNodos.size(); ++i)
        elementos[i]->setExpanded(m_colNodos[i].booDesplegado);
    avance.Descargar(true);
    RegistrarTamanos();
}

// Returns at once when windows are not to wait for the user; otherwise it blocks in exec until the
// dialog is closed.
void F_ARBOL_ERRORES::Mostrar()
{
    if (VentanasSinEspera())
        return;
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        // The available area can start away from 0, for instance beside a task bar, so its origin
        // is added. In an area 1920 wide starting at 0, a window 600 wide goes to x = (1920 - 600)
        // / 2 = 660.
        const QRect r = pantalla->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    exec();
}

void F_ARBOL_ERRORES::CargarComboImpresoras()
{
    // Failures here are passed over: the window opens without a printer to choose.
    Callar(false, [&] {
        LlenarListaImpresoras(*m_cboImpresoras, Impresora::Global().strDispositivo(), strIdioma());
        m_cmdImprimir->setEnabled(m_cboImpresoras->count() > 0);
        return true;
    });
}

std::string F_ARBOL_ERRORES::strIdioma() const
{
    return objGestorMensajes ? objGestorMensajes->strIdioma() : std::string("C");
}

// Makes the chosen printer the process's device. With nothing chosen, the PDF entry chosen, or no
// installed name matching, the device stays as it was.
void F_ARBOL_ERRORES::SeleccionarImpresora()
{
    Callar(false, [&] {
        if (m_cboImpresoras->currentIndex() < 0 || booPdfElegido(*m_cboImpresoras))
            return true;
        const std::string elegida = Trim(m_cboImpresoras->currentText().toStdString());
        for (const std::string& nombre : ImpresorasInstaladas().nombres)
            if (IgualesSinCaso(Trim(nombre), elegida)) {
                // Names are compared trimmed and without regard to case, but the device receives
                // the name exactly as the system lists it.
                Impresora::Global().strDispositivo(nombre);
                break;
            }
        return true;
    });
}

std::vector<std::string> F_ARBOL_ERRORES::colListado() const
{
    return clsListadoErrores::colLineas(m_colNodos);
}

void F_ARBOL_ERRORES::cmdImprimir_Click()
{
    if (m_cboImpresoras->count() == 0)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SeleccionarImpresora();
    Impresora& impresora = Impresora::Global();
    // Read after SeleccionarImpresora, so it holds the device in force for this listing. It is put
    // back after a PDF listing; an ordinary printer chosen in the list remains the process's
    // device.
    const std::string anterior = impresora.strDispositivo();
    // Each listing on the PDF device is a new file; the process's printer is left as it was,
    // so that nothing else prints into that file.
    const std::string pdf = booPdfElegido(*m_cboImpresoras)
                                ? Callar(std::string(), [] { return strNuevoPdfEnCarpetaDatos(); })
                                : std::string();
    if (!pdf.empty())
        impresora.strDispositivo(pdf);
    clsListadoErrores::Imprimir(colListado(), windowTitle().toStdString(), strIdioma(), lngTamaLetraListado);
    if (!pdf.empty())
        impresora.strDispositivo(anterior);
    QGuiApplication::restoreOverrideCursor();
    // The error_code overload reports a failed file check as false instead of throwing, and the
    // user is told of a saved document when the file really exists.
    std::error_code ec;
    if (!pdf.empty() && std::filesystem::is_regular_file(pdf, ec))
        InformarDocumentoGuardado(pdf, strIdioma());
}

// Records the layout that resizeEvent measures from, so it must run once the controls are in their
// designed places.
void F_ARBOL_ERRORES::RegistrarTamanos()
{
    m_Ventana = size();
    m_ArbolTam = m_Arbol->size();
    m_FraTam = m_Fra->size();
    m_SalirPos = m_cmdSalir->pos();
    m_ImprimirPos = m_cmdImprimir->pos();
    m_cboTop = m_cboImpresoras->y();
    m_cboAncho = m_cboImpresoras->width();
    m_booTamanos = true;
}

void F_ARBOL_ERRORES::resizeEvent(QResizeEvent* e)
{
    // Resizes that arrive before RegistrarTamanos has run get the default handling alone, as there
    // is no recorded layout to measure from.
    QDialog::resizeEvent(e);
    if (!m_booTamanos)
        return;
    // No minimum size: a window made too small leaves its controls where Qt puts them.
    const int dW = m_Ventana.width() - width();
    // Differences are taken from the recorded layout, not from the previous size, so repeated
    // resizing adds up no error. They are positive when the window has shrunk: recorded 600 wide
    // and now 700, dW is -100, so the tree gains 100 pixels and the buttons move 100 to the right.
    const int dH = m_Ventana.height() - height();
    m_Arbol->resize(std::max(0, m_ArbolTam.width() - dW), std::max(0, m_ArbolTam.height() - dH));
    m_Fra->resize(std::max(0, m_FraTam.width() - dW), std::max(0, m_FraTam.height() - dH));
    m_cmdSalir->move(m_SalirPos.x() - dW, m_SalirPos.y() - dH);
    m_cmdImprimir->move(m_ImprimirPos.x() - dW, m_ImprimirPos.y() - dH);
    // The printer list keeps its left edge and height, follows the bottom edge, and takes up the
    // change in width.
    m_cboImpresoras->setGeometry(m_cboImpresoras->x(), m_cboTop - dH, std::max(0, m_cboAncho - dW),
                                 m_cboImpresoras->height());
}

} // namespace entrega
