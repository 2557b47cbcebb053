// The shared frame of the declaration windows, laid out by Qt: title band on top, data labels
// under it, the window's own controls on the left and its buttons on the right.
#include "main/declaraciones/VentanaDeclaraciones.h"

#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "plataforma/Mensajes.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace principal
{

// Builds the frame that the list windows fill with labels, buttons and a list, and governs how one
// window opens another and gets control back. AbrirHija disables the opener and leaves two
// callbacks in the child: m_Soltar breaks the link between them, and AlTerminar enables the opener
// and lets it go on. closeEvent runs them in that order, unless the close is passed on to the
// deepest open child or the program is closing. Derived constructors add their buttons first, then
// call AplicarCaptions and CrearLista.
VentanaDeclaraciones::VentanaDeclaraciones(const std::string& p_strPantalla, ServiciosListas p_Servicios,
                                           const std::string& p_strIdioma, QWidget* p_Padre)
    : QWidget(p_Padre), m_s(std::move(p_Servicios)), m_strPantalla(p_strPantalla),
      m_strIdioma(p_strIdioma == "E" ? "E" : "C")
{
    setObjectName(QString::fromStdString(p_strPantalla));
    // Qt destroys the window after an accepted close, so code that can run later must hold it
    // through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* capa = new QVBoxLayout(this);
    m_lblTitulo = new QLabel(this);
    m_lblTitulo->setObjectName("lblTitulo(0)");
    m_lblTitulo->setStyleSheet(
        "QLabel { background: #000080; color: white; font-size: 12pt; padding: 3px; }");
    // A long title wraps rather than widen the window past a small screen.
    m_lblTitulo->setWordWrap(true);
    capa->addWidget(m_lblTitulo);
    m_datos = new QHBoxLayout;
    capa->addLayout(m_datos);
    auto* medio = new QHBoxLayout;
    m_cuerpo = new QVBoxLayout;
    medio->addLayout(m_cuerpo, 1);
    m_botones = new QVBoxLayout;
    m_botones->addSpacing(24);
    medio->addLayout(m_botones);
    capa->addLayout(medio, 1);
}

VentanaDeclaraciones::~VentanaDeclaraciones()
{
    // Covers a window destroyed without a close event: its opener must not keep a pointer to it.
    if (auto soltar = std::move(m_Soltar))
        soltar();
}

QPushButton* VentanaDeclaraciones::cmd(int i) const
{
    // An index that was never added gives a null pointer, and lblDat behaves the same way.
    auto it = m_cmd.find(i);
    return it == m_cmd.end() ? nullptr : it->second;
}

QLabel* VentanaDeclaraciones::lblDat(int i) const
{
    auto it = m_lblDat.find(i);
    return it == m_lblDat.end() ? nullptr : it->second;
}

QPushButton* VentanaDeclaraciones::AnadirBoton(int indice, bool separado)
{
    // The stretch goes in before the button and so separates it from those above.
    if (separado)
        m_botones->addStretch();
    auto* b = new QPushButton(this);
    b->setObjectName(QString("cmd(%1)").arg(indice));
    b->setMinimumWidth(130);
    m_botones->addWidget(b);
    m_cmd[indice] = b;
    return b;
}

QLabel* VentanaDeclaraciones::AnadirDato(int indice, int ancho)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString("lblDat(%1)").arg(indice));
    l->setStyleSheet(
        "QLabel { background: #FFFFC0; border: 1px solid gray; font-weight: bold; padding: 2px; }");
    l->setMinimumWidth(ancho);
    // The width also serves as stretch factor: labels of 320, 50 and 200 share extra room in about
    // that proportion.
    m_datos->addWidget(l, ancho);
    m_lblDat[indice] = l;
    return l;
}

void VentanaDeclaraciones::AplicarCaptions()
{
    VarGlobal::AplicarDefinicion(this, m_strPantalla, m_strIdioma, false);
    // Must follow the last AnadirBoton, as this closing stretch has to lie below all the buttons.
    m_botones->addStretch();
}

ctrlLista* VentanaDeclaraciones::CrearLista(const std::string& nombre, const std::string& ini)
{
    m_lista = new ctrlLista(this);
    clsModeloLista& l = m_lista->Modelo();
    // Databases, language and INI file are set before ConfigurarLista, which reads the list's
    // definition by name.
    l.BDRead(m_s.bdDefiniciones);
    l.BDWrite(m_s.bdDatos);
    l.Idioma(booVasco() ? "EUS" : "CAS");
    l.FicheroINI(ini);
    // A failed configuration is reported but does not stop the window; the control is still
    // created and returned, so callers get no null pointer.
    if (!l.ConfigurarLista(nombre))
        plataforma::Informar("Error en la configuración de la lista: " + nombre, "Modelo 917");
    for (const auto& a : l.Avisos())
        plataforma::Informar(a, "Modelo 917");
    m_lista->ConfigurarVista();
    m_lista->Filas(16);
    m_cuerpo->addWidget(m_lista, 1);
    return m_lista;
}

ctrlLista* VentanaDeclaraciones::PrepararDetalle(const DatosDeclaracion& d, const std::string& lista,
                                                 const std::string& ini)
{
    AnadirDato(0, 320)->setText(QString::fromStdString(" " + d.strNom));
    AnadirDato(1, 50)->setText(QString::fromStdString(" " + std::to_string(d.lngEjercicio)));
    AnadirDato(2, 200)->setText(QString::fromStdString(" " + d.strDescPeriodo));
    for (int i = 0; i < 5; ++i)
        AnadirBoton(i, i == 3 || i == 4);
    AplicarCaptions();
    return CrearLista(lista, ini);
}

void VentanaDeclaraciones::ConectarDetalle(std::function<void()> nueva, std::function<void()> modificar,
                                           std::function<void()> borrar, bool& otra)
{
    // Changing and deleting need a selected row. The two buttons are registered before the load,
    // so they are in place when the rows arrive.
    for (int i : {1, 2})
        m_lista->Modelo().AgregarDependiente([b = cmd(i)](bool h) { b->setEnabled(h); });
    m_lista->CargarDatos();
    // DblClick takes a copy of modificar; this must come before the connection for button 1, which
    // moves it away.
    m_lista->DblClick = modificar;
    connect(cmd(0), &QPushButton::clicked, this, std::move(nueva));
    connect(cmd(1), &QPushButton::clicked, this, std::move(modificar));
    connect(cmd(2), &QPushButton::clicked, this, std::move(borrar));
    connect(cmd(3), &QPushButton::clicked, this, [this, &otra] {
        // The flag is set first because closing can run AlTerminar before close returns, and the
        // opener may read the flag there.
        otra = true;
        close();
    });
    connect(cmd(4), &QPushButton::clicked, this, &QWidget::close);
    cmd(4)->setShortcut(Qt::Key_Escape);
}

void VentanaDeclaraciones::RecargarEn(const plataforma::Coleccion& claves, long posicionSiFalta)
{
    m_lista->CargarDatos();
    // If the key is missing, the old row number is used, limited to the new count: row 7 of 7
    // deleted leaves 6 rows, so row 6 is selected; row 3 deleted selects the new row 3.
    if (!m_lista->Posicionar(claves) && posicionSiFalta > 0)
        m_lista->Situar(std::min(posicionSiFalta, m_lista->Modelo().lngNumRegistros()));
}

void VentanaDeclaraciones::AbrirHija(VentanaDeclaraciones* hija, std::function<void()> luego)
{
    setEnabled(false);
    m_hija = hija;
    QPointer<VentanaDeclaraciones> yo(this);
    hija->m_Soltar = [yo, hija] {
        // The comparison keeps a late call, such as the one from the destructor, from clearing the
        // link to another child opened in the meantime.
        if (yo && yo->m_hija == hija)
            yo->m_hija = nullptr;
    };
    hija->AlTerminar = [yo, luego = std::move(luego)] {
        if (!yo)
            return;
        // The opener is enabled before luego runs, because luego may open the next child and
        // disable it again.
        yo->setEnabled(true);
        if (luego)
            luego();
    };
    // The callbacks are in place before the child is shown, while its MDI frame can only be looked
    // up afterwards, since Mostrar may create it.
    m_s.Mostrar(hija);
    // The MDI area hands activity to some other child when this one's frame goes; the user comes
    // back to the window that opened it, once that frame is gone.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(hija->parentWidget()))
        connect(marco, &QObject::destroyed, this, [yo] {
            // A disabled opener has already opened another child, which should keep the activity,
            // and one that has finished is on its way out.
            if (yo && yo->isEnabled() && !yo->m_booFinPantalla)
                yo->Activar();
        });
}

void VentanaDeclaraciones::Activar()
{
    // Inside an MDI area the frame has to be made active; a window shown on its own has no such
    // frame and relies on activateWindow below.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()); marco && marco->mdiArea())
        marco->mdiArea()->setActiveSubWindow(marco);
    // When the main window is activated again it gives the keyboard to its last focused control
    // and brings that control's frame to the front: let that control be one of this window's.
    QWidget* foco = focusWidget();
    (foco && foco->isEnabled() ? foco : this)->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

void VentanaDeclaraciones::Refrescar()
{
    if (m_lista)
        m_lista->CargarDatos();
}

VentanaDeclaraciones* VentanaDeclaraciones::HijaAbierta() const
{
    VentanaDeclaraciones* h = m_hija;
    // Follows the chain to its end: if A opened B and B opened C, A gets C. Without a child the
    // result is null.
    while (h && h->m_hija)
        h = h->m_hija;
    return h;
}

void VentanaDeclaraciones::CerrarSinRelevo()
{
    // Set before close, because closeEvent reads it: the close is then neither passed on to a
    // child nor reported to the opener.
    m_booSinRelevo = true;
    close();
}

void VentanaDeclaraciones::Volver(QMdiArea* p_Area, QMdiSubWindow* p_Activa)
{
    if (!p_Area)
        return;
    // Windows that have finished may still be in the area until Qt destroys them; they are
    // skipped.
    for (QMdiSubWindow* sub : p_Area->subWindowList())
        if (auto* v = dynamic_cast<VentanaDeclaraciones*>(sub->widget()); v && !v->m_booFinPantalla)
            v->Refrescar();
    if (auto* v = p_Activa ? dynamic_cast<VentanaDeclaraciones*>(p_Activa->widget()) : nullptr)
        v->Activar();
    else if (p_Activa)
        p_Area->setActiveSubWindow(p_Activa);
}

bool VentanaDeclaraciones::booRemitirCierre(QCloseEvent* e)
{
    // True means that the event was refused and the deepest child brought forward, so the caller
    // must return without closing anything.
    VentanaDeclaraciones* h = m_booSinRelevo ? nullptr : HijaAbierta();
    if (!h)
        return false;
    e->ignore();
    h->Activar();
    return true;
}

bool VentanaDeclaraciones::booPreguntar(long texto, long titulo) const
{
    return plataforma::MsgBox(strMensaje(texto), plataforma::vbYesNo | plataforma::vbQuestion,
                              strMensaje(titulo)) == plataforma::vbYes;
}

void VentanaDeclaraciones::Avisar(long texto) const
{
    plataforma::MsgBox(strMensaje(texto), plataforma::vbInformation, m_lblTitulo->text().toStdString());
}

std::string VentanaDeclaraciones::strMensaje(long numero) const
{
    return strObtenerMensaje("PAN", numero, m_strIdioma);
}

void VentanaDeclaraciones::closeEvent(QCloseEvent* e)
{
    if (booRemitirCierre(e))
        return;
    QWidget::closeEvent(e);
    // The link is broken before AlTerminar, so the opener no longer counts this window as its
    // child when it goes on.
    if (auto soltar = std::move(m_Soltar))
        soltar();
    // A further close event stops here, so the opener is told once at most.
    if (m_booFinPantalla)
        return;
    m_booFinPantalla = true;
    // Closed for the program: its opener is being closed as well and goes on no further.
    if (m_booSinRelevo) {
        AlTerminar = nullptr;
        return;
    }
    // The opener goes on once this window has gone from the screen.
    if (auto fin = std::move(AlTerminar))
        fin();
}

} // namespace principal
