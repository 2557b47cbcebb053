// Loading, cancellation questions and repainting of the progress window.
#include "dll/marcha/frmProgreso.h"

#include "dll/marcha/Puntero.h"
#include "dll/marcha/internal/VistaProgreso.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QApplication>

namespace marcha
{

namespace
{
// Width of one character of the percentage font when nothing can measure it (twips).
constexpr int64_t AnchoCaracterEstimado = 105;
} // namespace

// The title and the bar width set here last only until Cargar clears them. The bar's left edge
// stays, and the percentage label keeps this place until a progress value moves it.
frmProgreso::frmProgreso()
{
    Caption = "Nombre de la aplicación";
    lblProgreso.curLeft = plataforma::Currency::desdeEntero(LeftBarra);
    lblProgreso.curWidth = plataforma::Currency::desdeEntero(150);
    lblPorcentajeProgreso.curLeft = plataforma::Currency::desdeEntero(1170);
    lblPorcentajeProgreso.curWidth = plataforma::Currency::desdeEntero(105);
}

// Defined here because the header only declares VistaProgreso, and unique_ptr needs the complete
// type to delete it.
frmProgreso::~frmProgreso() = default;

bool frmProgreso::booCancelado() const
{
    return m_booCancelado;
}

void frmProgreso::booCancelado(bool p_booCancelado)
{
    m_booCancelado = p_booCancelado;
}

std::string frmProgreso::strMensajeCancelacion() const
{
    return m_strMensajeCancelacion;
}

void frmProgreso::strMensajeCancelacion(const std::string& p_strMensaje)
{
    m_strMensajeCancelacion = p_strMensaje;
}

std::string frmProgreso::strIdioma() const
{
    return m_strIdioma;
}

void frmProgreso::strIdioma(const std::string& p_strIdioma)
{
    m_strIdioma = p_strIdioma;
}

// Runs its body once. A second pass would wipe the captions and the bar width that callers have
// set since.
void frmProgreso::Cargar()
{
    if (m_booCargado) {
        return;
    }
    m_booCargado = true;
    // Blanks and case do not matter, so " c " gives "&Cancelar". Any other value, the empty one
    // included, gives "&Ezeztatu".
    cmdCancelar = plataforma::UCase(plataforma::Trim(m_strIdioma)) == "C" ? "&Cancelar" : "&Ezeztatu";
    // A QWidget needs a QApplication; a plain QCoreApplication is not enough. When no view is made
    // m_vista stays null, which the methods that draw or measure check for, and the state works
    // the same.
    if (!m_booCerrado && !plataforma::EsHeadless() &&
        qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_vista = std::make_unique<VistaProgreso>(*this);
        m_vista->Centrar();
    }
    Caption.clear();
    lblProceso.strCaption.clear();
    lblProgreso.curWidth = plataforma::Currency();
    Refresh();
}

void frmProgreso::Mostrar()
{
    Cargar();
    // A window the user closed stays closed.
    if (m_vista && !m_booCerrado) {
        m_vista->show();
    }
    Refresh();
}

void frmProgreso::Refresh()
{
    if (m_vista) {
        m_vista->Actualizar();
    }
}

// Depends on the current caption, so call it after changing the text. Without a view "50%" counts
// as 3 * 105 = 315 twips.
void frmProgreso::AjustarPorcentaje()
{
    int64_t ancho = m_vista ? m_vista->MedirPorcentaje(lblPorcentajeProgreso.strCaption)
                            : AnchoCaracterEstimado * plataforma::Len(lblPorcentajeProgreso.strCaption);
    lblPorcentajeProgreso.curWidth = plataforma::Currency::desdeEntero(ancho);
}

bool frmProgreso::booCargado() const
{
    return m_booCargado;
}

bool frmProgreso::booCerrado() const
{
    return m_booCerrado;
}

bool frmProgreso::PreguntarCancelacion()
{
    // The question shows the arrow, whatever the work had set.
    const bool espera = booPunteroEspera();
    // This call clears the waiting flag, so the flag has to be read beforehand. The hourglass
    // comes back only if it was on before the question.
    PunteroPredeterminado();
    const bool si = plataforma::MsgBox(m_strMensajeCancelacion, plataforma::vbYesNo | plataforma::vbQuestion,
                                       Caption) == plataforma::vbYes;
    if (espera) {
        PunteroEspera();
    }
    return si;
}

void frmProgreso::cmdCancelar_Click()
{
    // Answering no leaves the flag as it was, so it does not take back an earlier yes.
    if (PreguntarCancelacion()) {
        m_booCancelado = true;
    }
}

// A confirmed close also counts as a cancellation, and booCerrado then keeps Mostrar from showing
// the window again. The view is not destroyed here, since this is called from its own closeEvent.
bool frmProgreso::Form_QueryUnload(bool p_booPorUsuario)
{
    if (!p_booPorUsuario) {
        return true;
    }
    if (!PreguntarCancelacion()) {
        return false;
    }
    m_booCancelado = true;
    m_booCerrado = true;
    return true;
}

// Marking the form closed stops a later Cargar from creating a view. Captions and flags stay
// readable afterwards.
void frmProgreso::Descargar()
{
    m_booCerrado = true;
    m_vista.reset();
}

} // namespace marcha
