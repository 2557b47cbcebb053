// Accept and Cancel of the destination dialog, and its modal show.
#include "dll/rumbo/frmSeleccionarUnidad.h"

#include "dll/marcha/Puntero.h"
#include "dll/rumbo/clsListaUnidades.h"
#include "dll/rumbo/internal/VistaSeleccionarUnidad.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"

#include <QApplication>

namespace rumbo
{

namespace
{
// The static is built on first use and holds one answer for the whole process, so it outlasts each
// dialog until another replaces it; an empty function means no answer is set.
std::function<void(frmSeleccionarUnidad&)>& RespuestaSinPantalla()
{
    static std::function<void(frmSeleccionarUnidad&)> f;
    return f;
}
} // namespace

std::string ListaDesplegable::Text() const
{
    // An index of -1 or past the end, such as 2 with two entries, gives an empty text instead of
    // reading outside the list.
    return ListIndex >= 0 && ListIndex < static_cast<int>(colEntradas.size()) ? colEntradas[ListIndex] : "";
}

frmSeleccionarUnidad::frmSeleccionarUnidad()
{
    // The wait pointer stays on while the drives are listed, until Form_Load restores the default
    // one.
    marcha::PunteroEspera();
    cboUnidad.colEntradas = clsListaUnidades::Unidades();
    cboUnidad.ListIndex = cboUnidad.colEntradas.empty() ? -1 : 0;
}

frmSeleccionarUnidad::~frmSeleccionarUnidad()
{
    marcha::PunteroEspera();
}

bool frmSeleccionarUnidad::BooAceptar() const
{
    return m_booAceptar;
}

void frmSeleccionarUnidad::BooAceptar(bool p_booAceptar)
{
    m_booAceptar = p_booAceptar;
}

void frmSeleccionarUnidad::Form_Load()
{
    marcha::PunteroPredeterminado();
}

void frmSeleccionarUnidad::cmdAceptar_Click()
{
    m_booAceptar = true;
    marcha::PunteroEspera();
}

void frmSeleccionarUnidad::cmdCancelar_Click()
{
    m_booAceptar = false;
    marcha::PunteroEspera();
}

void frmSeleccionarUnidad::Mostrar()
{
    Form_Load();
    // The cast yields null without an application or with a plain QCoreApplication, under which Qt
    // cannot open widgets.
    if (!plataforma::VentanasSinEspera() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        VistaSeleccionarUnidad vista(*this);
        vista.exec();
    } else if (RespuestaSinPantalla()) {
        // With no answer set either, Mostrar returns at once and m_booAceptar keeps its value,
        // false in a new form.
        RespuestaSinPantalla()(*this);
    }
}

void frmSeleccionarUnidad::EstablecerRespuestaSinPantalla(
    std::function<void(frmSeleccionarUnidad&)> p_fnRespuesta)
{
    RespuestaSinPantalla() = std::move(p_fnRespuesta);
}

} // namespace rumbo
