// The selection window. Controls carry their message codes in "Tag", so the message table
// gives their texts; every event goes to the logic, which decides.
#include "dll/entrega/F_SELECCION.h"

#include "dll/entrega/clsGesMSG.h"
#include "dll/entrega/clsSeleccion.h"
#include "dll/entrega/internal/Colocar.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/EstadoControles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

namespace entrega
{

namespace
{

// A 6.75 point font for the labels and buttons that have little room.
QFont Pequena(bool p_booNegrita = false, bool p_booSubrayada = false)
{
    QFont f;
    f.setPointSizeF(6.75);
    f.setBold(p_booNegrita);
    f.setUnderline(p_booSubrayada);
    return f;
}

} // namespace

// Places the controls at their design positions, connects them to the logic, and finally records
// those positions for resizeEvent. A control that must follow the window's edges has to be placed
// before it is recorded.
F_SELECCION::F_SELECCION(clsSeleccion& p_Logica, QWidget* p_Padre) : QWidget(p_Padre), m_Logica(p_Logica)
{
    setObjectName("F_SELECCION");
    // Closing only hides the window, so the same object can be shown again later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(plataforma::TwipsAPixeles(11295), plataforma::TwipsAPixeles(7305));
    m_fra = new QGroupBox(this);
    m_fra->setObjectName("fra");
    Colocar(m_fra, 30, 90, 11205, 7155);

    auto* lblCombo = new QLabel("...", m_fra);
    lblCombo->setObjectName("lblCombo(0)");
    Colocar(lblCombo, 210, 240, 1605, 225);
    auto* cbo = new QComboBox(m_fra);
    cbo->setObjectName("cboSeleccion(0)");
    Colocar(cbo, 180, 480, 1515, 315);
    // The first combo and its label are always present. Combo copies their size and height on the
    // window for every further one, so these vectors must not be empty.
    m_lblCombo.push_back(lblCombo);
    m_cbo.push_back(cbo);
    // This signal fires on changes made by code as well as by the user, so filling the combo also
    // reaches ComboClick.
    connect(cbo, &QComboBox::currentIndexChanged, this, [this](int i) { m_Logica.ComboClick(0, i); });

    // A null tag leaves the property unset, as for the buttons that show only an icon.
    auto boton = [&](const char* nombre, const char* texto, const char* tag, int x, int y, int w, int h) {
        auto* b = new QPushButton(QString::fromUtf8(texto), m_fra);
        b->setObjectName(nombre);
        if (tag)
            b->setProperty("Tag", tag);
        Colocar(b, x, y, w, h);
        return b;
    };
    auto etiqueta = [&](const char* nombre, const char* texto, const char* tag, int x, int y, int w, int h) {
        auto* l = new QLabel(QString::fromUtf8(texto), m_fra);
        l->setObjectName(nombre);
        if (tag)
            l->setProperty("Tag", tag);
        l->setWordWrap(true);
        l->setFont(Pequena(true));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Colocar(l, x, y, w, h);
        return l;
    };
    m_cmdSelAll = boton("cmdSelAll", "Seleccionar Todas _", "M_SEL_TODAS", 8880, 270, 1035, 555);
    m_cmdImprimirLista = boton("cmdImprimirLista", "Imprimir Lista_", "M_LISTA", 9930, 270, 1005, 555);
    for (QPushButton* b : {m_cmdSelAll, m_cmdImprimirLista})
        b->setFont(Pequena());
    connect(m_cmdSelAll, &QPushButton::clicked, this, [this] { m_Logica.SeleccionarTodas(); });
    connect(m_cmdImprimirLista, &QPushButton::clicked, this, [this] { m_Logica.ImprimirLista(); });

    m_lst = new ControlListaQt(m_fra);
    m_lst->setObjectName("lstPresentacion");
    Colocar(m_lst, 150, 900, 10815, 5235);

    // The vectors get their full size first because the entries are filled out of order: 4, 0, 3,
    // 1, 2. The index is also the number in the object name and the one passed to cmdClick.
    m_lbl.resize(5);
    m_cmd.resize(5);
    m_lbl[4] = etiqueta("lbl(4)", "...", "M_TECLAS", 150, 6150, 10800, 270);
    // Replaces the bold font that etiqueta gives to every label.
    m_lbl[4]->setFont(Pequena(false, true));
    m_cmd[0] = boton("cmd(0)", "Ordenar por ... _", "M_ORDENAR", 150, 6480, 1695, 465);
    m_lbl[0] = etiqueta("lbl(0)", "...", nullptr, 1920, 6435, 1800, 660);
    m_lbl[0]->setFont(Pequena());
    m_lbl[0]->setStyleSheet("color: #0000c0;");
    m_cmd[3] = boton("cmd(3)", "", nullptr, 3735, 6480, 495, 465);
    m_cmd[3]->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_lbl[3] = etiqueta("lbl(3)", "Modificar Forma de Pago_", "M_FORMA_PAGO", 4275, 6495, 1095, 495);
    m_cmd[1] = boton("cmd(1)", "", nullptr, 5400, 6480, 495, 465);
    m_cmd[1]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_lbl[1] = etiqueta("lbl(1)", "IMPRIMIR declaraciones _", "M_IMPRIMIR", 5970, 6540, 1215, 525);
    m_cmd[2] = boton("cmd(2)", "", nullptr, 7260, 6480, 495, 465);
    m_cmd[2]->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_lbl[2] = etiqueta("lbl(2)", "Obtener fichero para presentar por INTERNET _", "M_INTERNET", 7800, 6540,
                        1905, 525);
    m_cmd[4] = boton("cmd(4)", "&Salir_", "M_SALIR", 9810, 6480, 1125, 465);
    for (int i = 0; i < 5; ++i)
        connect(m_cmd[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { m_Logica.cmdClick(i); });

    // The design size is the reference for every later resize, so it is taken once all fixed
    // controls are in place.
    m_Diseno = size();
    // The first two flags stretch the control with the window's width and height; the last two
    // move it with the right and bottom edges.
    auto anclar = [this](QWidget* w, bool ancho, bool alto, bool horizontal, bool vertical) {
        m_Anclados.push_back({w, w->geometry(), ancho, alto, horizontal, vertical});
    };
    anclar(m_fra, true, true, false, false);
    anclar(m_lst, true, true, false, false);
    // The bottom row moves down with the window, but only button 4, the exit, also keeps to the
    // right edge.
    for (size_t i = 0; i < 5; ++i) {
        anclar(m_cmd[i], false, false, i == 4, true);
        anclar(m_lbl[i], false, false, false, true);
    }
    anclar(m_cmdImprimirLista, false, false, true, false);
    anclar(m_cmdSelAll, false, false, true, false);
}

// Works from the design rectangles and not the current ones, so repeated resizing adds up no
// error. With the window 100 pixels wider and 50 taller than designed, the list grows by 100 and
// 50, the bottom row moves down 50, and the exit button also moves right 100.
void F_SELECCION::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int dW = width() - m_Diseno.width(), dH = height() - m_Diseno.height();
    for (const Anclado& a : m_Anclados) {
        QRect r = a.diseno;
        // Each change is made only if the result stays above zero; otherwise the design value is
        // kept. A height of 40 with dH at -50 stays 40.
        if (a.alto && r.height() + dH > 0)
            r.setHeight(r.height() + dH);
        if (a.vertical && r.top() + dH > 0)
            r.moveTop(r.top() + dH);
        if (a.ancho && r.width() + dW > 0)
            r.setWidth(r.width() + dW);
        if (a.horizontal && r.left() + dW > 0)
            r.moveLeft(r.left() + dW);
        a.control->setGeometry(r);
    }
}

QWidget* F_SELECCION::Control(const std::string& p_strNombre) const
{
    // Searches all descendants by object name and gives null when there is none. Habilitar,
    // Visible, Tooltip and Restaurar then do nothing, so a misspelt name goes unnoticed.
    return findChild<QWidget*>(QString::fromStdString(p_strNombre));
}

void F_SELECCION::Titulo(const std::string& p_strTitulo)
{
    setWindowTitle(QString::fromStdString(p_strTitulo));
}

void F_SELECCION::Traducir(clsGesMSG& p_Mensajes)
{
    p_Mensajes.CargarMensajes(this, "");
    // The two small buttons take their text on two lines when one does not fit.
    for (QPushButton* b : {m_cmdSelAll, m_cmdImprimirLista}) {
        QString texto = b->text();
        const int blanco = texto.indexOf(' ');
        // A blank at position 0 or no blank at all (-1) leaves the text alone. Only the first
        // blank is replaced: "Seleccionar Todas _" becomes "Seleccionar" above "Todas _". The 8
        // pixels are kept free for the button's edges.
        if (blanco > 0 && b->fontMetrics().horizontalAdvance(texto) > b->width() - 8)
            texto[blanco] = '\n';
        b->setText(texto);
    }
}

void F_SELECCION::Habilitar(const std::string& p_strControl, bool p_booHabilitado)
{
    if (QWidget* w = Control(p_strControl))
        w->setEnabled(p_booHabilitado);
}

void F_SELECCION::Visible(const std::string& p_strControl, bool p_booVisible)
{
    if (QWidget* w = Control(p_strControl))
        w->setVisible(p_booVisible);
}

void F_SELECCION::Tooltip(const std::string& p_strControl, const std::string& p_strTexto)
{
    if (QWidget* w = Control(p_strControl))
        w->setToolTip(QString::fromStdString(p_strTexto));
}

// Fills combo n, first creating it and any missing ones before it. With only combo 0 present, a
// call for 2 makes 1 and 2.
void F_SELECCION::Combo(int n, const std::string& p_strEtiqueta, long p_lngAnchura,
                        const clsComboConsulta::Entradas& p_Entradas)
{
    while (static_cast<int>(m_cbo.size()) <= n) {
        const size_t k = m_cbo.size();
        QComboBox* previo = m_cbo[k - 1];
        auto* cbo = new QComboBox(m_fra);
        cbo->setObjectName(QString("cboSeleccion(%1)").arg(k));
        // The new combo starts 100 twips after the right edge of the previous one as it is now.
        // Later widening of the previous one does not move it, so combos should be set up in
        // rising order.
        cbo->setGeometry(previo->x() + previo->width() + plataforma::TwipsAPixeles(100), m_cbo[0]->y(),
                         m_cbo[0]->width(), m_cbo[0]->height());
        setTabOrder(previo, cbo);
        auto* lbl = new QLabel(m_fra);
        lbl->setObjectName(QString("lblCombo(%1)").arg(k));
        lbl->setGeometry(cbo->x(), m_lblCombo[0]->y(), m_lblCombo[0]->width(), m_lblCombo[0]->height());
        // Children added to a window already on screen stay hidden until they are shown
        // explicitly.
        cbo->show();
        lbl->show();
        const int indice = static_cast<int>(k);
        connect(cbo, &QComboBox::currentIndexChanged, this,
                [this, indice](int i) { m_Logica.ComboClick(indice, i); });
        m_cbo.push_back(cbo);
        m_lblCombo.push_back(lbl);
    }
    QComboBox* cbo = m_cbo[static_cast<size_t>(n)];
    QLabel* lbl = m_lblCombo[static_cast<size_t>(n)];
    // A width of zero or less keeps the present size.
    if (p_lngAnchura > 0) {
        cbo->resize(plataforma::TwipsAPixeles(p_lngAnchura), cbo->height());
        lbl->resize(plataforma::TwipsAPixeles(p_lngAnchura), lbl->height());
    }
    lbl->setText(QString::fromStdString(p_strEtiqueta));
    cbo->setToolTip(QString::fromStdString(p_Entradas.strTooltip));
    // Refilling emits index changes: clearing gives -1 if an entry was current, the first entry
    // added becomes current at 0, and setCurrentIndex gives intActual if it differs. ComboClick
    // receives each of them.
    cbo->clear();
    for (const std::string& t : p_Entradas.textos)
        cbo->addItem(QString::fromStdString(t));
    cbo->setCurrentIndex(p_Entradas.intActual);
}

void F_SELECCION::Orden(const std::string& p_strTexto)
{
    m_lbl[0]->setText(QString::fromStdString(p_strTexto));
    // The order is told at the end of every load: values that grew a column (a presentation's
    // date, a longer name) are fitted again, as the first show fitted them.
    if (m_booColocada)
        m_lst->Encajar(intSitioLista());
}

// The width left for columns: the list without its two frame edges and the scroll bar. The bar is
// deducted even when it is not visible, so its appearing does not cover a column. A list 700 wide
// with a frame of 1 and a bar of 16 gives 682.
int F_SELECCION::intSitioLista() const
{
    return m_lst->width() - 2 * m_lst->frameWidth() - m_lst->verticalScrollBar()->sizeHint().width();
}

// Records every named control before disabling any. Disabling a parent also disables its children,
// so doing both in one pass could disturb states not yet read.
iVistaSeleccion::Estados F_SELECCION::GuardarYDeshabilitar()
{
    Estados estados;
    std::vector<QWidget*> controles;
    // Qt's own parts of a control (named "qt_…", and repeated) go with their control.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) {
            estados.emplace_back(w->objectName().toStdString(), plataforma::booHabilitadoPropio(*w));
            controles.push_back(w);
        }
    for (QWidget* w : controles)
        w->setEnabled(false);
    return estados;
}

// Matches controls by name, so names must be unique. Controls absent from the saved list keep
// their present state.
void F_SELECCION::Restaurar(const Estados& p_Estados)
{
    for (const auto& [nombre, habilitado] : p_Estados)
        if (QWidget* w = Control(nombre))
            w->setEnabled(habilitado);
}

void F_SELECCION::showEvent(QShowEvent* e)
{
    // Widening and centring happen on the first show only; later shows keep the size and place the
    // user left.
    if (!m_booColocada) {
        m_booColocada = true;
        const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
        // With no screen known, the window's own size stands in for the area, which puts it at the
        // origin.
        const QRect area = pantalla ? pantalla->availableGeometry() : QRect(0, 0, width(), height());
        // The frame the platform draws around the window counts against the screen too.
        const QMargins marco = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const int anchoMarco = marco.left() + marco.right(), altoMarco = marco.top() + marco.bottom();
        const int columnas = m_lst->intAnchoColumnas();
        int sitio = intSitioLista();
        if (columnas > sitio) {
            const int antes = width();
            // Widens by what the columns lack, up to the screen's width less the frame. With
            // columns of 800, room for 680, a window of 940 and a limit of 990, the window gets
            // 990 instead of 1060, and the room becomes 730.
            resize(std::min(width() + columnas - sitio, area.width() - anchoMarco), height());
            // The list follows the window's width one to one.
            sitio += width() - antes;
        }
        // A screen too narrow for the widened window: the columns give way instead, so that
        // none is scrolled out of view.
        m_lst->Encajar(sitio);
        // Centres the window with its frame. The vertical offset never goes below 0, so a window
        // taller than the screen starts at the top edge and its title bar stays in reach.
        move(area.left() + (area.width() - width() - anchoMarco) / 2,
             area.top() + std::max(0, (area.height() - height() - altoMarco) / 2));
    }
    QWidget::showEvent(e);
}

void F_SELECCION::Mostrar()
{
    show();
}

void F_SELECCION::Activar()
{
    show();
    raise();
    activateWindow();
}

void F_SELECCION::Cerrar()
{
    // Must be set before close(), which runs closeEvent at once and reads it.
    m_booCerrando = true;
    close();
}

// When the flag is set, booDescargar is not called. Otherwise its answer decides: false ignores
// the event and the window stays open.
void F_SELECCION::closeEvent(QCloseEvent* e)
{
    // The exit button has already been let through; the close box asks the logic.
    if (m_booCerrando || m_Logica.booDescargar())
        e->accept();
    else
        e->ignore();
    // Cleared after every attempt because the object outlives its closing; left set, the close box
    // would skip the logic the next time.
    m_booCerrando = false;
}

} // namespace entrega
