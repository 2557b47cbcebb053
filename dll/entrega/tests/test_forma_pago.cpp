// The payment-form pieces a host may enable: the change dialog with its account check and the
// host's store, the notice and its way to the change dialog, the summary and message boxes,
// and the payment-letter warning; each window also drawn in both languages.
#include "EntornoGestor.h"

#include "dll/entrega/F_AVISOFORMAPAGO.h"
#include "dll/entrega/F_CAMBIARFP.h"
#include "dll/entrega/F_CARTAPAGO.h"

#include "plataforma/Twips.h"

#include <QTest>

namespace prueba
{

namespace
{

// Stands in for the host's store. Each setter keeps its value under a name the tests can look up,
// and boomem_bas, the call that asks for the data to be stored, counts itself and gives the answer
// the test has chosen.
class Almacen : public entrega::iAlmacenDatosBanco
{
  public:
    std::map<std::string, std::string> v;
    bool responder = true;
    int llamadas = 0;
    void strNif(const std::string& s) override { v["NIF"] = s; }
    void strCuenta(const std::string& s) override { v["CUENTA"] = s; }
    void strDC(const std::string& s) override { v["DC"] = s; }
    void strEntidad(const std::string& s) override { v["ENTIDAD"] = s; }
    void strSucursal(const std::string& s) override { v["SUCURSAL"] = s; }
    void strIdioma(const std::string& s) override { v["IDIOMA"] = s; }
    bool boomem_bas() override
    {
        ++llamadas;
        return responder;
    }
};

} // namespace

// Loads the manager, lends it the recording store, and opens the change dialog through the manager
// as a host would, with a script taking the user's place.
class FormaPago : public EntornoGestor
{
  protected:
    void SetUp() override
    {
        EntornoGestor::SetUp();
        ASSERT_TRUE(Cargar(gestor));
        gestor.objGrabDatosBanco(&almacen);
        // Comes last so that the checks on messages see nothing left over from loading.
        plataforma::Grabador().Limpiar();
    }
    // The change dialog shown with the given boxes typed and Accept pressed.
    entrega::clsCambiarFP& Cambiar(bool domiciliacion, std::array<std::string, 4> cajas)
    {
        auto& c = gestor.frmCambiarFP();
        c.strNif = "12345678Z";
        guiones.cambiarFP = [=, this](entrega::clsCambiarFP& l, pruebas::CambiarFPGuion& v) {
            v.domiciliacion = domiciliacion;
            // The option is chosen before the boxes are filled, because switching to the payment
            // letter empties them.
            l.ElegirOpcion(domiciliacion);
            v.cajas = cajas;
            l.Aceptar();
            // Copied inside the script, since the view is available only there. It stays 0 when
            // Accept was refused.
            cerrada = v.cerrada;
        };
        gestor.MostrarFormularioCambiarFP();
        return c;
    }
    Almacen almacen;
    int cerrada = 0;
};

TEST_F(FormaPago, AnAccountThatPassesItsCheckIsStoredAsTypedAndClosesTheDialog)
{
    // By the usual Spanish account rule, 2095 0611 gives a weighted sum of 154, which leaves 0 on
    // dividing by 11, so the first digit is 0. The account gives 280, remainder 5, and 11 - 5 = 6,
    // hence 06. The outer blanks are removed before storing.
    auto& c = Cambiar(true, {" 2095", "0611", "06", "1234567890 "});
    EXPECT_TRUE(c.booAceptar) << pruebas::Avisos();
    EXPECT_EQ(cerrada, 1);
    EXPECT_EQ(almacen.v["ENTIDAD"], "2095");
    EXPECT_EQ(almacen.v["CUENTA"], "1234567890");
    EXPECT_EQ(almacen.v["NIF"], "12345678Z");
    // The language handed to the store is the manager's, while the NIF is the one set on the
    // dialog.
    EXPECT_EQ(almacen.v["IDIOMA"], "C");
    EXPECT_TRUE(c.booDomiciliacion);
}

TEST_F(FormaPago, AWrongAccountOrARefusingStoreKeepsTheDialogOpen)
{
    struct Caso {
        const char* nombre;
        std::array<std::string, 4> cajas;
    };
    for (const Caso& k : {Caso{"wrong check digits", {"2095", "0611", "81", "1234567890"}},
                          Caso{"no entity", {"", "0611", "80", "1234567890"}},
                          Caso{"no account", {"2095", "0611", "80", ""}}}) {
        SCOPED_TRACE(k.nombre);
        plataforma::Grabador().Limpiar();
        auto& c = Cambiar(true, k.cajas);
        EXPECT_FALSE(c.booAceptar);
        EXPECT_EQ(cerrada, 0);
        EXPECT_TRUE(Dicho("Datos Bancarios Incorrectos", "Keltoriako Kontseilua")) << pruebas::Avisos();
    }
    // The account check comes before the store, so none of the three refused accounts reached it.
    EXPECT_EQ(almacen.llamadas, 0);
    // Now the account passes its check and the store says no: it is called exactly once, and the
    // dialog stays open for another try.
    almacen.responder = false;
    auto& c = Cambiar(true, {"2095", "0611", "06", "1234567890"});
    EXPECT_FALSE(c.booAceptar);
    EXPECT_EQ(cerrada, 0);
    EXPECT_EQ(almacen.llamadas, 1);
    // Without a store, Accept cannot succeed.
    gestor.objGrabDatosBanco(nullptr);
    plataforma::Grabador().Limpiar();
    // The payment letter is chosen so that the account check cannot be what stops Accept; the
    // missing store is.
    Cambiar(false, {"", "", "", ""});
    EXPECT_EQ(cerrada, 0);
    EXPECT_TRUE(Dicho("", "Clik Botón"));
}

TEST_F(FormaPago, APaymentLetterIsNotCheckedAndEmptiesTheAccount)
{
    gestor.frmCambiarFP().strCuenta = "1234567890";
    // These boxes would be refused for a direct debit. With the payment letter they are accepted,
    // and the store receives empty texts in place of both what was typed and the account set
    // beforehand.
    auto& c = Cambiar(false, {"2095", "", "", "1"});
    EXPECT_TRUE(c.booAceptar);
    EXPECT_FALSE(c.booDomiciliacion);
    EXPECT_EQ(almacen.v["CUENTA"], "");
    EXPECT_EQ(almacen.v["ENTIDAD"], "");
}

TEST_F(FormaPago, TheNoticeShowsThePaymentFormAndRedrawsAfterAnAcceptedChange)
{
    auto& aviso = gestor.frmAvisoCartaPago();
    aviso.booDomiciliacion = true;
    aviso.strEntidad = " 2095";
    aviso.strSucursal = "0611";
    aviso.strDC = "80";
    aviso.strCuenta = "1234567890";
    std::vector<std::string> cuentas;
    // Runs while the notice is shown. It replaces the change dialog's script before each press of
    // button 1, because that press opens the change dialog from within the notice.
    guiones.avisoFormaPago = [&](entrega::clsAvisoFormaPago& l, pruebas::AvisoFormaPagoGuion& v) {
        cuentas.push_back(v.cuenta);
        EXPECT_TRUE(v.domiciliacion);
        // Change to a payment letter, then cancel the change dialog once and accept it once.
        guiones.cambiarFP = [](entrega::clsCambiarFP& c, pruebas::CambiarFPGuion&) { c.Cancelar(); };
        l.Pulsar(1);
        // A cancelled change must leave the notice unmodified, so this is checked before the
        // second attempt.
        EXPECT_FALSE(l.booModificado);
        guiones.cambiarFP = [](entrega::clsCambiarFP& c, pruebas::CambiarFPGuion& cv) {
            cv.domiciliacion = false;
            c.Aceptar();
        };
        l.Pulsar(1);
        EXPECT_TRUE(l.booModificado);
        EXPECT_FALSE(v.domiciliacion);
        EXPECT_EQ(v.nombre, "Carta de Pago");
        EXPECT_NE(v.nota.find("no podrán anularse"), std::string::npos);
        EXPECT_EQ(v.cerrada, 0); // the notice stays open
        l.Pulsar(2);
    };
    gestor.MostrarFormularioAvisoCartaPago(nullptr);
    EXPECT_EQ(cuentas, (std::vector<std::string>{"2095-0611-80-1234567890"}));
    // The parts add up to 4 + 4 + 2 + 10 digits and three hyphens, 23 characters, so the blank in
    // " 2095" has been dropped.
    EXPECT_EQ(cuentas[0].size(), 23u);
    // Cancelling the notice does not undo a change already accepted in the other dialog: the
    // modified flag and the new payment form remain.
    EXPECT_FALSE(aviso.booAceptar);
    EXPECT_TRUE(aviso.booModificado);
    EXPECT_FALSE(aviso.booDomiciliacion);
    // Without the change, Accept closes it accepted.
    aviso.booNoCambiarFP = true;
    guiones.avisoFormaPago = [&](entrega::clsAvisoFormaPago& l, pruebas::AvisoFormaPagoGuion& v) {
        EXPECT_FALSE(v.cambio);
        l.Pulsar(0);
    };
    gestor.MostrarFormularioAvisoCartaPago(nullptr);
    EXPECT_TRUE(aviso.booAceptar);
}

TEST_F(FormaPago, TheSummaryBoxCountsBothFormsAndCancelIsReported)
{
    // Starts as true so that the false below proves the call wrote it. With both counts at zero
    // there is nothing to tell and no box appears.
    bool cancelado = true;
    gestor.MostrarMensajeDomiciliacionCartaPago(0, 0, cancelado, nullptr);
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
    // The answer has to be set before the call, because the recorder replies to the box at once.
    plataforma::Grabador().Responder(plataforma::vbCancel);
    gestor.MostrarMensajeDomiciliacionCartaPago(3, 0, cancelado, nullptr);
    EXPECT_TRUE(cancelado);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    // The form with a count of zero gets no line of its own.
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "Declaraciones con domiciliación bancaria: 3\r\n");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Forma de pago de las declaraciones");
    // The message name is trimmed before it is looked up.
    gestor.MostrarMensajeSinOpcionCambioFP(" M_FP_SELUNA ");
    EXPECT_TRUE(Dicho("Seleccione una sola declaración", "Forma de pago"));
}

TEST_F(FormaPago, TheWarningAndTheDialogsInBothLanguages)
{
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const std::string sufijo = std::string("_") + idioma;
        gestor.strIdioma(idioma);
        entrega::clsCartaPago carta;
        carta.strIdioma = idioma;
        carta.colMensajes = {{"Modelo", "917"}, {"NIF", "12345678Z"}, {"Periodo", "2004 - 2T"}};
        // The window is built on the dialog object and then filled by Cargar. Working on it
        // directly, without the manager's call that shows it, lets the test take its picture and
        // click its buttons.
        entrega::F_CARTAPAGO ventana(carta);
        carta.Cargar(ventana);
        // Labels are numbered from 0, so number 2 shows the third message.
        EXPECT_EQ(ventana.findChild<QLabel*>("LblIdentificativo(2)")->text(), "2004 - 2T");
        const int salto = ventana.findChild<QLabel*>("LblDescripcion(1)")->y() -
                          ventana.findChild<QLabel*>("LblDescripcion(0)")->y();
        EXPECT_EQ(salto, plataforma::TwipsAPixeles(245));
        // The base height has room for one message; each further one adds a row, so three messages
        // add two steps. Measuring the step from the labels keeps pixel rounding the same on both
        // sides.
        EXPECT_EQ(ventana.height(), plataforma::TwipsAPixeles(2535) + 2 * salto);
        EXPECT_TRUE(pruebas::GuardarPantalla(ventana, "F_CARTAPAGO" + sufijo, 30));
        // A real click checks that the button's number reaches the dialog object.
        QTest::mouseClick(ventana.findChild<QPushButton*>("Cmd(2)"), Qt::LeftButton);
        EXPECT_EQ(carta.intBoton, 2);

        auto& aviso = gestor.frmAvisoCartaPago();
        aviso.strEntidad = "2095";
        aviso.strSucursal = "0611";
        aviso.strDC = "80";
        aviso.strCuenta = "1234567890";
        // The notice looks different for a direct debit and a payment letter, so each language
        // gives two pictures.
        for (bool dom : {true, false}) {
            aviso.booDomiciliacion = dom;
            entrega::F_AVISOFORMAPAGO w(aviso);
            aviso.Cargar(w);
            EXPECT_TRUE(pruebas::GuardarPantalla(
                w, std::string("F_AVISOFORMAPAGO_") + (dom ? "CUENTA" : "CARTA") + sufijo, 30));
        }
        auto& cambio = gestor.frmCambiarFP();
        // The dialog must open on the direct debit; otherwise choosing Opt(1) below would change
        // nothing and the boxes would not be emptied by it.
        cambio.booDomiciliacion = true;
        cambio.strEntidad = "2095";
        cambio.strSucursal = "0611";
        cambio.strDC = "80";
        cambio.strCuenta = "1234567890";
        entrega::F_CAMBIARFP dialogo(cambio);
        cambio.Cargar(dialogo);
        EXPECT_TRUE(pruebas::GuardarPantalla(dialogo, "F_CAMBIARFP" + sufijo, 30));
        // Letters typed into a box are refused; switching to the payment letter empties them.
        dialogo.Txt(3)->clear();
        QTest::keyClicks(dialogo.Txt(3), "12a3");
        EXPECT_EQ(dialogo.Txt(3)->text(), "123");
        dialogo.findChild<QRadioButton*>("Opt(1)")->setChecked(true);
        EXPECT_EQ(dialogo.Txt(0)->text(), "");
        EXPECT_FALSE(dialogo.Txt(0)->isEnabled());
    }
}

} // namespace prueba
