// Drawing the bar and percentage, and the other members of the progress window.
#include "dll/marcha/clsGestorProgreso.h"

#include "dll/marcha/Puntero.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <QImageReader>

namespace marcha
{

namespace
{
// a / b rounded to a whole number, halves to the even neighbour (b > 0).
int64_t DividirMitadPar(int64_t a, int64_t b)
{
    // C++ division cuts towards zero, so a negative a leaves a negative remainder. The correction
    // below turns q into the floor and brings r into 0..b-1. For -5 / 2, q = -2 and r = -1 become
    // q = -3 and r = 1.
    int64_t q = a / b;
    int64_t r = a % b;
    if (r < 0) {
        r += b;
        --q;
    }
    // On an exact half only an odd q moves up: 5 / 2 stays at 2, 7 / 2 goes from 3 to 4, and the
    // -3 of -5 / 2 goes to -2.
    if (2 * r > b || (2 * r == b && (q % 2 != 0))) {
        ++q;
    }
    return q;
}
} // namespace

// The form exists from the start but is not loaded yet, which leaves room to set the language
// before the button caption is chosen.
clsGestorProgreso::clsGestorProgreso()
    : m_frmProgreso(std::make_unique<frmProgreso>()),
      m_curAnchoTotal(plataforma::Currency::desdeEntero(AnchoTotalBarra))
{
    m_frmProgreso->strMensajeCancelacion("¿Está Vd. seguro que desea cancelar el proceso?");
}

// The waiting pointer is state of the whole process, so destroying the form would not release it.
// Descargar then drops the view while the form that it refers to is still alive.
clsGestorProgreso::~clsGestorProgreso()
{
    PunteroPredeterminado();
    m_frmProgreso->Descargar();
}

// The first load empties the title, the step line and the bar width. It therefore has to happen
// before a setter writes its value, or that value would be wiped; later calls change nothing.
frmProgreso& clsGestorProgreso::Cargada()
{
    m_frmProgreso->Cargar();
    return *m_frmProgreso;
}

// Does not load the window, because loading fixes the button caption from the language held at
// that moment. Call it before any member that goes through Cargada.
void clsGestorProgreso::strIdioma(const std::string& p_strIdioma)
{
    m_frmProgreso->strIdioma(p_strIdioma);
}

void clsGestorProgreso::Mostrar()
{
    Cargada().Mostrar();
    PunteroEspera();
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strProceso)
{
    Cargada().lblProceso.strCaption = p_strProceso;
    m_frmProgreso->Refresh();
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strIcono)
{
    frmProgreso& frm = Cargada();
    // A picture that cannot be read leaves the icon as it was. A missing file is told apart
    // first: asking the picture readers loads their plugins.
    if (plataforma::ExisteFichero(p_strIcono) && QImageReader(QString::fromStdString(p_strIcono)).canRead()) {
        frm.strIcono = p_strIcono;
    }
    frm.Refresh();
}

// Sets bar and label together for three cases: 100 or more, exactly zero, and the rest. For 50 the
// bar gets 500000 * 4995 / 100 = 24975000 ten-thousandths, that is 2497.5 twips, and the label is
// centred over that part.
void clsGestorProgreso::curProgreso(plataforma::Currency p_curProgreso)
{
    frmProgreso& frm = Cargada();
    auto& barra = frm.lblProgreso;
    auto& pct = frm.lblPorcentajeProgreso;
    const plataforma::Currency cien = plataforma::Currency::desdeEntero(100);
    const plataforma::Currency izquierda = barra.curLeft;
    // Only a value below 100 is scaled, so that no value can overflow the product.
    auto anchoDe = [](plataforma::Currency v) {
        return plataforma::Currency::desdeDiezMilesimas(v.diezMilesimas() * AnchoTotalBarra / 100);
    };
    auto centrarSobre = [&](plataforma::Currency anchoLleno) {
        // The label must be resized before it is centred, and it is sized from its caption, so the
        // caption has to be set before this is called. With "50%" estimated at 315 twips over a
        // bar of 2497.5, the left edge is 60 + 1248.75 - 157.5 = 1151.25.
        frm.AjustarPorcentaje();
        pct.curLeft = izquierda + plataforma::Currency::desdeDiezMilesimas(anchoLleno.diezMilesimas() / 2) -
                      plataforma::Currency::desdeDiezMilesimas(pct.curWidth.diezMilesimas() / 2);
    };
    if (p_curProgreso >= cien) {
        barra.booVisible = true;
        barra.curWidth = m_curAnchoTotal;
        pct.strCaption = "100%";
        pct.fondo = FondoEtiqueta::Azul;
        centrarSobre(m_curAnchoTotal);
        pct.booVisible = true;
    } else if (p_curProgreso.esCero()) {
        barra.booVisible = false;
        pct.booVisible = false;
        pct.curLeft = izquierda;
        barra.curWidth = plataforma::Currency();
    } else {
        barra.booVisible = true;
        // A negative width cannot be given to the bar: it keeps the one it had.
        if (p_curProgreso > plataforma::Currency()) {
            barra.curWidth = anchoDe(p_curProgreso);
        }
        pct.strCaption = p_curProgreso.aTexto(plataforma::SeparadorDecimalRegional) + "%";
        // Below 6 the text starts at the bar's left edge instead of being centred over it.
        // Negative values land here too.
        if (p_curProgreso < plataforma::Currency::desdeEntero(6)) {
            pct.fondo = FondoEtiqueta::ColorMenu;
            frm.AjustarPorcentaje();
            pct.curLeft = izquierda;
        } else {
            pct.fondo = FondoEtiqueta::Azul;
            centrarSobre(barra.curWidth);
        }
        pct.booVisible = true;
    }
    frm.Refresh();
}

plataforma::Currency clsGestorProgreso::curProgreso() const
{
    const int64_t ancho = m_frmProgreso->lblProgreso.curWidth.diezMilesimas();
    return plataforma::Currency::desdeEntero(DividirMitadPar(ancho * 100, AnchoTotalBarra * 10000));
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTituloProceso)
{
    Cargada().Caption = p_strTituloProceso;
    m_frmProgreso->Refresh();
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strProcesoGeneral)
{
    Cargada().lblProcesoGeneral.strCaption = p_strProcesoGeneral;
    m_frmProgreso->Refresh();
}

// Can be changed at any time, as the text is read only when the question is asked; it does not
// load the window.
void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strMensaje)
{
    m_frmProgreso->strMensajeCancelacion(p_strMensaje);
}

bool clsGestorProgreso::booCancelado() const
{
    return m_frmProgreso->booCancelado();
}

frmProgreso& clsGestorProgreso::Ventana()
{
    return *m_frmProgreso;
}

} // namespace marcha
