// The payment-form change dialog. The values handed to the store are the trimmed texts as
// typed; the leading zeros the account check adds to its own copies are not passed on.
#include "dll/entrega/clsCambiarFP.h"

#include "dll/entrega/clsGesPresentacion.h"
#include "dll/utiles/clsValBanco.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace entrega
{

// Lets the user choose between direct debit and a payment letter and stores the choice. Cargar
// fills the view from the public fields, ElegirOpcion follows the option buttons, and Aceptar
// reads the boxes back, checks the account and calls the store. The fields are overwritten before
// the checks, so callers should use them only when booAceptar is true after Mostrar returns.
std::string clsCambiarFP::strIdioma() const
{
    return objGesPresentacion ? objGesPresentacion->strIdioma() : std::string("C");
}

void clsCambiarFP::Cargar(iVistaCambiarFP& p_Vista)
{
    m_Vista = &p_Vista;
    const bool c = strIdioma() == "C";
    plataforma::Atrapar("Form Load", [&] {
        p_Vista.Textos(c ? "Forma de Pago" : "Ordainketa Mota",
                       {{"cmd(0)", c ? "&Aceptar" : "&Onartu"},
                        {"cmd(1)", c ? "&Cancelar" : "&Ezeztatu"},
                        {"Opt(0)", c ? "Domiciliación" : "Helbideratxea"},
                        {"Opt(1)", c ? "Carta de Pago" : "Ordain gutuna"},
                        {"Lbl(0)", c ? "Entidad" : "Entitatea"},
                        {"Lbl(1)", c ? "Sucursal" : "Bulegoa"},
                        {"Lbl(2)", c ? "D.C." : "K.D."},
                        {"Lbl(3)", c ? "Numero de Cuenta" : "Kontuaren Zenbakia"}});
        p_Vista.Opcion(booDomiciliacion);
        // Needs m_Vista already set, as it returns at once without a view.
        ElegirOpcion(booDomiciliacion);
        // Comes after ElegirOpcion, which enables the boxes for direct debit and would undo part
        // of this.
        if (BooDeshabilitado)
            p_Vista.HabilitarEdicion(false);
    });
    // Filled last, because ElegirOpcion empties the boxes for a payment letter. The order of the
    // four texts is the one Aceptar reads them back in.
    plataforma::Atrapar("MEM_PAN", [&] { p_Vista.Cajas({strEntidad, strSucursal, strDC, strCuenta}); });
}

void clsCambiarFP::Mostrar(iVistaCambiarFP& p_Vista)
{
    Cargar(p_Vista);
    p_Vista.Mostrar();
    m_Vista = nullptr;
}

// Choosing the payment letter erases what was typed, so going back to direct debit enables empty
// boxes.
void clsCambiarFP::ElegirOpcion(bool p_booDomiciliacion)
{
    if (!m_Vista)
        return;
    // The option handler passes failures over.
    plataforma::Callar(false, [&] {
        if (!p_booDomiciliacion)
            m_Vista->Cajas({"", "", "", ""});
        m_Vista->HabilitarCajas(p_booDomiciliacion);
        return true;
    });
}

// Runs three steps, each only if the one before succeeded: read the view, check the account, store
// the data. A failure in one of them leaves the dialog open for another try.
void clsCambiarFP::Aceptar()
{
    if (!m_Vista)
        return;
    booAceptar = true;
    bool ok = plataforma::Atrapar("PAN_MEM", [&] {
        if (m_Vista->booOpcionDomiciliacion()) {
            const auto cajas = m_Vista->Cajas();
            strEntidad = plataforma::Trim(cajas[0]);
            strSucursal = plataforma::Trim(cajas[1]);
            strDC = plataforma::Trim(cajas[2]);
            strCuenta = plataforma::Trim(cajas[3]);
            booDomiciliacion = true;
        } else {
            // The old account is cleared, so a payment letter reaches the store with four empty
            // texts.
            strEntidad.clear();
            strSucursal.clear();
            strDC.clear();
            strCuenta.clear();
            booDomiciliacion = false;
        }
    });
    // A payment letter has no account to check and goes straight to the store.
    if (ok && booDomiciliacion)
        ok = plataforma::Atrapar("Validar Datos Bancarios", [&] {
            utiles::clsValBanco banco;
            banco.strCuenta(strCuenta);
            banco.strDC(strDC);
            banco.strSucursal(strSucursal);
            banco.strEntidad(strEntidad);
            if (banco.booValidar())
                return true;
            plataforma::Informar(strIdioma() == "C" ? "Datos Bancarios Incorrectos"
                                                    : "Banku-Datuak oker daude",
                                 "Keltoriako Kontseilua");
            return false;
        });
    if (ok)
        ok = plataforma::Atrapar("Clik Botón", [&] {
            iAlmacenDatosBanco* almacen =
                objGesPresentacion ? objGesPresentacion->objGrabDatosBanco() : nullptr;
            // Without a manager or a store the choice cannot be saved, so this is raised as an
            // error and ends like a failed save instead of closing the dialog.
            if (!almacen)
                throw plataforma::ErrorVB(plataforma::errObjetoNoEstablecido);
            almacen->strNif(strNif);
            almacen->strCuenta(strCuenta);
            almacen->strDC(strDC);
            almacen->strEntidad(strEntidad);
            almacen->strSucursal(strSucursal);
            almacen->strIdioma(strIdioma());
            // The store's own answer decides whether the dialog closes.
            return almacen->boomem_bas();
        });
    if (!ok) {
        // Takes back the true set at the start, so a later close of the window is not read as
        // accepted.
        booAceptar = false;
        return;
    }
    m_Vista->Cerrar();
}

void clsCambiarFP::Cancelar()
{
    // Set before closing, so that the caller finds it false when Mostrar returns.
    booAceptar = false;
    if (m_Vista)
        m_Vista->Cerrar();
}

} // namespace entrega
