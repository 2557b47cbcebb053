// The payment-letter warning.
#include "dll/entrega/clsCartaPago.h"

#include "plataforma/Atrapar.h"

namespace entrega
{

// Puts the payment-letter warning on a view in Spanish or Basque and keeps the button the user
// presses. Mostrar fills the view through Cargar and shows it, Pulsar stores the answer in
// intBoton and closes the view, and intBoton is read afterwards. The view is borrowed: Cargar
// takes its address and Mostrar drops it.
void clsCartaPago::Cargar(iVistaCartaPago& p_Vista)
{
    m_Vista = &p_Vista;
    const bool c = strIdioma == "C";
    plataforma::Atrapar("Form Load", [&] {
        p_Vista.Textos(
            "Keltoriako Kontseilua",
            {{"Cmd(0)", c ? "&SI" : "&Bai"},
             {"Cmd(1)", c ? "&NO" : "&Ez"},
             {"Cmd(2)", c ? "Si a &Todo" : "&Danak Baiezkoa"},
             {"Lbl(1)", c ? "No ha consignado datos bancarios de domiciliación para esta declaración, "
                            "cuando tramite esta declaración a través del Keltonet se generará un "
                            "documento de Carta de Pago que no podrá ser anulado"
                          : "Ez duzu aitorpen honetarako helbideratze-daturik eman; aitorpena Keltonet "
                            "bidez bideratzean, ezeztatu ezin den Ordain-gutuna sortuko da"},
             {"Lbl(2)", c ? "¿Desea Continuar?" : "Jarraitu nahi al duzu?"}});
        p_Vista.OcultarSiATodo(booSiUnica);
        p_Vista.Lineas(colMensajes);
    });
}

void clsCartaPago::Mostrar(iVistaCartaPago& p_Vista)
{
    Cargar(p_Vista);
    p_Vista.Mostrar();
    m_Vista = nullptr;
}

void clsCartaPago::Pulsar(int p_intBoton)
{
    plataforma::Atrapar("Click Boton", [&] {
        // The answer is stored before the view is looked at, so it is kept even when no view is
        // attached.
        intBoton = static_cast<int16_t>(p_intBoton);
        if (m_Vista)
            m_Vista->Cerrar();
    });
}

} // namespace entrega
