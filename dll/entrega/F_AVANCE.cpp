// Every update lets pending window events run, so that the Cancel click and the timer's ticks
// reach the window in the middle of the caller's work; the caller polls booCancelarPulsado.
#include "dll/entrega/F_AVANCE.h"

#include "dll/entrega/internal/Colocar.h"
#include "plataforma/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace entrega
{

using plataforma::TwipsAPixeles;

namespace
{

// Runs a modeless progress display whose values live in F_AVANCE and are copied to a VistaAvance
// when there is one. Texts and limits set beforehand are only stored; Show builds the bar and the
// window from them, and Avanzar, Incrementar or the timer then move the bar. Clicks and ticks
// travel back through the view's reference to cmdCancelar_Click and Timer_Timer. Since events run
// inside the updates, a tick can enter Incrementar while another call is still in progress.
// Descargar or Clear ends the cycle and destroys the view.
void DejarPasarEventos()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

// The Qt window: it only draws the state of its F_AVANCE and hands back the button and ticks.
class VistaAvance : public QDialog
{
  public:
    explicit VistaAvance(F_AVANCE& p_Logica)
        : QDialog(nullptr,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
          m_logica(p_Logica)
    {
        setObjectName("F_AVANCE");
        setWindowTitle(F_AVANCE::kCaption);
        setFixedSize(TwipsAPixeles(4740), TwipsAPixeles(1545));
        setCursor(Qt::BusyCursor);
        lblTitulo = new QLabel(this);
        lblTitulo->setObjectName("lblTitulo");
        // The namespace must be written out: inside this class the plain name finds the member
        // Colocar(), which takes no arguments and hides the free function.
        entrega::Colocar(lblTitulo, 90, 150, 4485, 255);
        QFont negrita = lblTitulo->font();
        negrita.setBold(true);
        lblTitulo->setFont(negrita);
        lblMensaje = new QLabel(this);
        lblMensaje->setObjectName("lblMensaje");
        entrega::Colocar(lblMensaje, 180, 600, 3015, 375);
        lblMensaje->setWordWrap(true);
        cmdCancelar = new QPushButton(this);
        cmdCancelar->setObjectName("cmdCancelar");
        entrega::Colocar(cmdCancelar, 3360, 570, 1125, 435);
        cmdCancelar->setCursor(Qt::ArrowCursor);
        // Without this, Enter in the dialog could press the button and cancel the work.
        cmdCancelar->setAutoDefault(false);
        connect(cmdCancelar, &QPushButton::clicked, this, [this] { m_logica.cmdCancelar_Click(); });
        Pgb = new QProgressBar(this);
        Pgb->setObjectName("Pgb");
        Pgb->setTextVisible(false);
        Pgb->setGeometry(0, height() - TwipsAPixeles(375), width(), TwipsAPixeles(375));
        Timer = new QTimer(this);
        Timer->setObjectName("Timer");
        connect(Timer, &QTimer::timeout, this, [this] { m_logica.Timer_Timer(); });
    }

    // Centred across, one window height above the vertical centre.
    void Colocar()
    {
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        if (!pantalla)
            return;
        const QRect r = pantalla->geometry();
        // On a 1920 x 1080 screen at the origin, a 300 x 100 window goes to x = 810 and y = 490 -
        // 100 = 390.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2 - height());
    }

    void Pintar(const clsBarraAvance& p_Barra)
    {
        // The range goes first, because QProgressBar ignores a value outside its current range.
        Pgb->setRange(p_Barra.lngMinimo(), p_Barra.lngMaximo());
        Pgb->setValue(p_Barra.lngValor());
    }

    QLabel* lblTitulo;
    QLabel* lblMensaje;
    QPushButton* cmdCancelar;
    QProgressBar* Pgb;
    QTimer* Timer;

  protected:
    // Escape presses Cancel when it is enabled; the window never closes itself.
    void reject() override
    {
        if (cmdCancelar->isEnabled())
            cmdCancelar->click();
    }

  private:
    // The F_AVANCE owns this view through m_vista, so the reference outlives it.
    F_AVANCE& m_logica;
};

// Constructor and destructor are defined here, where VistaAvance is complete; the unique_ptr could
// not destroy the type that the header only forward-declares.
F_AVANCE::F_AVANCE() = default;
F_AVANCE::~F_AVANCE() = default;

// A text property stores its text; on a shown window it also goes on its control at once.
void F_AVANCE::PonerTexto(std::string& p_strGuardado, std::string& p_strMostrado, const std::string& v,
                          void (*p_Poner)(VistaAvance&, const QString&))
{
    p_strGuardado = v;
    if (!m_booMostrado)
        return;
    p_strMostrado = v;
    if (m_vista)
        p_Poner(*m_vista, QString::fromStdString(v));
    DejarPasarEventos();
}

void F_AVANCE::strTitulo(const std::string& v)
{
    // The lambda captures nothing, so that it converts to the plain function pointer PonerTexto
    // takes.
    PonerTexto(m_strTitulo, m_lblTitulo, v,
               [](VistaAvance& w, const QString& t) { w.lblTitulo->setText(t); });
}

void F_AVANCE::strCancelar(const std::string& v)
{
    PonerTexto(m_strCancelar, m_strTextoCancelar, v,
               [](VistaAvance& w, const QString& t) { w.cmdCancelar->setText(t); });
}

void F_AVANCE::strMensaje(const std::string& v)
{
    PonerTexto(m_strMensaje, m_lblMensaje, v,
               [](VistaAvance& w, const QString& t) { w.lblMensaje->setText(t); });
}

void F_AVANCE::Show()
{
    if (m_booMostrado)
        return;
    // Set before the texts are applied below: PonerTexto stops after storing while this is false,
    // and the labels would stay blank.
    m_booMostrado = true;
    // Widgets need a QApplication; with a bare QCoreApplication or none, m_vista stays null and
    // only the state moves.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_vista = std::make_unique<VistaAvance>(*this);
    strMensaje(m_strMensaje);
    strTitulo(m_strTitulo);
    m_strTextoCancelar = m_strCancelar;
    m_booBotonHabilitado = m_booHabilitarCancelar;
    // A new bar drops the position of an earlier showing. The limits are read only here, so a
    // change to them while shown waits for the next Show, whereas the step and the reverse flag
    // are read at each advance.
    m_Pgb = clsBarraAvance();
    m_Pgb.lngMinimo(m_lngMinimo);
    m_Pgb.lngMaximo(m_lngMaximo);
    m_Pgb.lngValor(m_Pgb.lngMinimo());
    // Seconds become whole milliseconds, with any fraction cut off: the default 0.3 gives 300.
    if (m_booAutoIncremento)
        m_intIntervalo = static_cast<int>(m_dblSegundos * 1000.0);
    if (m_vista) {
        m_vista->cmdCancelar->setText(QString::fromStdString(m_strTextoCancelar));
        m_vista->cmdCancelar->setEnabled(m_booBotonHabilitado);
        m_vista->Pintar(m_Pgb);
        if (m_booAutoIncremento) {
            m_vista->Timer->setInterval(m_intIntervalo);
            m_vista->Timer->start();
        }
        m_vista->Colocar();
        m_vista->show();
    }
    Refrescar();
}

void F_AVANCE::Avanzar(const std::string& p_strMensaje)
{
    Incrementar(m_lngIncremento, p_strMensaje);
}

void F_AVANCE::Incrementar(int32_t p_lngValor, const std::string& p_strMensaje)
{
    if (!m_booMostrado)
        return;
    // Only the marker keeps the current line; an empty message is a real text and blanks it.
    if (p_strMensaje != kSinMensaje)
        strMensaje(p_strMensaje);
    m_Pgb.Incrementar(p_lngValor, m_booAutoReverse);
    if (m_vista)
        m_vista->Pintar(m_Pgb);
    DejarPasarEventos();
}

void F_AVANCE::Descargar(bool p_booAvanceRapido)
{
    if (m_booMostrado && p_booAvanceRapido) {
        // Events still run during the fast advance, so the button goes off first; Escape checks
        // the same state and is silenced with it.
        m_booBotonHabilitado = false;
        if (m_vista)
            m_vista->cmdCancelar->setEnabled(false);
        // Ticks that arrive during the loop now do nothing, and the bar is no longer told to
        // reverse. Both flags stay off afterwards, so a later Show needs them set again.
        m_booAutoReverse = false;
        m_booAutoIncremento = false;
        // A step of 0 or less would never fill the bar: the run to the end goes one by one.
        const int32_t paso = std::max<int32_t>(m_lngIncremento, 1);
        while (m_Pgb.lngValor() < m_Pgb.lngMaximo())
            Incrementar(paso, kSinMensaje);
    }
    m_booMostrado = false;
    m_intIntervalo = 0;
    m_vista.reset();
}

// Restores the same defaults as the member initialisers in the header; the two lists must change
// together. Only this and the setter lower booCancelarPulsado, so a caller can still read it after
// Descargar.
void F_AVANCE::Clear()
{
    m_lngMinimo = 1;
    m_lngMaximo = 100;
    m_lngIncremento = 1;
    m_booHabilitarCancelar = false;
    m_booAutoReverse = false;
    m_booAutoIncremento = false;
    m_dblSegundos = 0.3;
    m_booCancelarPulsado = false;
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_booMostrado = false;
    m_intIntervalo = 0;
    m_vista.reset();
}

void F_AVANCE::cmdCancelar_Click()
{
    m_booCancelarPulsado = true;
}

void F_AVANCE::Timer_Timer()
{
    if (m_booAutoIncremento)
        Avanzar(kSinMensaje);
}

int F_AVANCE::intIntervaloTemporizador() const
{
    return m_intIntervalo;
}

// The window stays owned by m_vista, and the pointer dies with Descargar or Clear.
QWidget* F_AVANCE::Ventana() const
{
    return m_vista.get();
}

void F_AVANCE::Refrescar()
{
    if (m_vista)
        m_vista->repaint();
    DejarPasarEventos();
}

} // namespace entrega
