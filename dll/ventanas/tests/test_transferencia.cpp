// Values through a window and back for every control kind and data type, captions by
// language, and the operations on one bound control.
#include "Definiciones.h"

#include "dll/ventanas/B_Controles.h"
#include "dll/ventanas/clsDefinicionPantalla.h"
#include "dll/ventanas/clsInterfazPantalla.h"

#include <QApplication>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

namespace
{

// Fixture for the tests below: one window, one FICHA record and the interface and definition of
// screen F_PRUEBA. The record is filled through Poner, the transfer calls receive it inside
// valores, and Leer looks at it directly.
class Transferencia : public Pantallas
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // definitions that did not load. The loading comes first because the record and both
        // screen objects are looked up in what it loaded.
        ASSERT_TRUE(Cargar()) << Textos();
        ficha = plataforma::NuevaColeccion();
        ASSERT_TRUE(objetos.booCrearObjeto("FICHA", *ficha));
        // valores and ficha share one collection: values put later through Poner reach the screen
        // by way of valores, and what booPAN_MEM stores there is seen through Leer.
        valores.Add(Variant(ficha), "FICHA");
        pantalla = pantallas.Interfaces()->Item("F_PRUEBA").Como<ventanas::clsInterfazPantalla>();
        definicion = pantallas.Definiciones()->Item("F_PRUEBA").Como<ventanas::clsDefinicionPantalla>();
        // Several tests require an empty list of boxes or an exact one, so the recorder starts
        // with nothing left from the set-up.
        plataforma::Grabador().Limpiar();
    }
    // An ASSERT inside a helper leaves only the helper. A refused value marks the test as failed
    // and names the property, but the test body carries on.
    void Poner(const char* p, Variant v) { ASSERT_TRUE(objetos.AsignarValor("FICHA", p, v, *ficha)) << p; }
    Variant Leer(const char* p) { return ficha->Item(p); }

    // GoogleTest builds a new fixture for each test, so texts, checks and disabled controls do not
    // pass from one test to the next.
    VentanaPrueba v;
    plataforma::PColeccion ficha;
    Coleccion valores;
    ventanas::PInterfazPantalla pantalla;
    ventanas::PDefinicionPantalla definicion;
};

} // namespace

TEST_F(Transferencia, ValuesSurviveObjectScreenObjectForEveryTypeInBothLanguages)
{
    // Both passes use the same window and record. The first leaves ACTIVO and OPCION false, so
    // every value is put again at the start of a pass.
    for (const char* idioma : {"C", "E"}) {
        pantallas.InicializarInterfaz(&v, objetos, "F_PRUEBA", idioma);
        Poner("NOMBRE", std::string("ÑANDÚ ÇA"));
        Poner("IMPORTE", *Currency::desdeTexto("-1234567.89"));
        Poner("CANTIDAD", 4321);
        Poner("FECHA", std::string("29/02/2004"));
        Poner("CLAVE", 3);
        Poner("ETIQUETA", std::string("Texto fijo"));
        Poner("ACTIVO", true);
        Poner("OPCION", true);
        Poner("LINEA1", std::string("uno"));
        Poner("LINEA2", std::string("dos"));
        Poner("CODIGO", 7);
        ASSERT_TRUE(pantalla->booMEM_PAN(&v, valores, objetos, idioma)) << Textos();
        // The amount goes in with a decimal point and no grouping, and is shown with points
        // between thousands and a decimal comma, whichever the language.
        EXPECT_EQ(v.C<QLineEdit>("txtImporte")->text(), "-1.234.567,89");
        EXPECT_EQ(v.C<QLineEdit>("txtCantidad")->text(), "4.321");
        // The combo is chosen by key and not by position: key 3 is the entry at index 1.
        EXPECT_EQ(v.C<QComboBox>("cboClave")->currentIndex(), 1);
        EXPECT_EQ(v.C<QLineEdit>("txt(1)")->text(), "dos");
        // The code is padded on screen, 7 becoming "007", yet the comparison below needs the
        // number 7 back.
        EXPECT_EQ(v.C<QLineEdit>("txtCodigo")->text(), "007");
        EXPECT_TRUE(v.C<QCheckBox>("chkActivo")->isChecked());

        // Reading back goes into a second, newly made record. With ficha as the target, a property
        // that was never read would still hold its old value and pass.
        Coleccion copia;
        auto otra = plataforma::NuevaColeccion();
        ASSERT_TRUE(objetos.booCrearObjeto("FICHA", *otra));
        copia.Add(Variant(otra), "FICHA");
        ASSERT_TRUE(pantalla->booPAN_MEM(&v, copia, objetos, idioma)) << Textos();
        for (const char* p : {"NOMBRE", "IMPORTE", "CANTIDAD", "FECHA", "CLAVE", "ETIQUETA", "ACTIVO",
                              "OPCION", "LINEA1", "LINEA2", "CODIGO"})
            EXPECT_EQ(otra->Item(p), ficha->Item(p)) << idioma << " " << p;
        EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();

        // False Booleans come back false too.
        Poner("ACTIVO", false);
        Poner("OPCION", false);
        ASSERT_TRUE(pantalla->booMEM_PAN(&v, valores, objetos, idioma));
        // copia still holds true for both properties from the read above, so a transfer that
        // skipped unchecked controls would be caught here.
        ASSERT_TRUE(pantalla->booPAN_MEM(&v, copia, objetos, idioma));
        EXPECT_EQ(otra->Item("ACTIVO"), Variant(false));
        EXPECT_EQ(otra->Item("OPCION"), Variant(false));
    }
}

TEST_F(Transferencia, InitialisingAppliesLengthsAlignmentAndTipsInTheLanguage)
{
    pantallas.InicializarInterfaz(&v, objetos, "F_PRUEBA", "E");
    EXPECT_EQ(v.C<QLineEdit>("txtNombre")->maxLength(), 20);
    EXPECT_EQ(v.C<QLineEdit>("txtFecha")->maxLength(), 10);
    // alignment() can carry vertical flags as well, so the horizontal one is masked out instead of
    // compared whole.
    EXPECT_TRUE(v.C<QLineEdit>("txtCantidad")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(v.C<QLineEdit>("txtFecha")->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(v.C<QLineEdit>("txtNombre")->toolTip(), "NOMBRE eus");
    // The input box's members are set by name.
    EXPECT_EQ(v.C<QLineEdit>("txtImporte")->property("strFormato").toString(), "IMPORTE");
    // A property that was never set reads as 0 through toInt(), so 12 and 1 can only come from the
    // initialisation.
    EXPECT_EQ(v.C<QLineEdit>("txtImporte")->property("lngNumeroMaximoDigitos").toInt(), 12);
    EXPECT_EQ(v.C<QLineEdit>("txtImporte")->property("intAlineacion").toInt(), 1);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}

TEST_F(Transferencia, CaptionsFollowTheLanguageAndTextBoxesTakeNone)
{
    definicion->booInicializarPantalla(&v, "E", false);
    EXPECT_EQ(v.windowTitle(), "Proba fitxa");
    EXPECT_EQ(v.C<QLabel>("lbl(1)")->text(), "Zenbatekoa");
    EXPECT_EQ(v.C<QPushButton>("cmdAceptar")->text(), "&Onartu");
    EXPECT_EQ(v.C<QGroupBox>("fraDatos")->title(), "Datuak");
    EXPECT_EQ(v.C<QAction>("mnuArchivo")->text(), "&Fitxategia");
    EXPECT_EQ(v.C<QLineEdit>("txtNombre")->text(), "");
    // The language code is case-sensitive: a lower-case "e" gives the same texts as "C", not the
    // Basque ones. The "C" pass also shows that captions already set in "E" are replaced.
    for (const char* idioma : {"C", "e"}) {
        definicion->booInicializarPantalla(&v, idioma, false);
        EXPECT_EQ(v.windowTitle(), "Ficha de prueba");
        EXPECT_EQ(v.C<QCheckBox>("chkActivo")->text(), "Activo");
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}

TEST_F(Transferencia, ControlRulesOfComboCheckAndOption)
{
    auto* combo = v.C<QComboBox>("cboClave");
    combo->setCurrentIndex(2);
    // An empty text, one that is no number and the number 5 all leave the choice at index 2; none
    // of them clears it to -1.
    for (const char* nada : {"", "x", "5"}) {
        ventanas::AsignarValorControl(combo, "COMBO", nada);
        EXPECT_EQ(combo->currentIndex(), 2) << nada;
    }
    ventanas::AsignarValorControl(combo, "COMBO", "3");
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(-1);
    // The text starts as "?" so that the empty result for a combo with no choice (index -1) must
    // have been written by the call.
    std::string t = "?";
    ventanas::RecuperarValorControl(combo, "COMBO", t);
    EXPECT_EQ(t, "");

    auto* check = v.C<QCheckBox>("chkActivo");
    ventanas::AsignarValorControl(check, "CHECK", "s");
    ventanas::RecuperarValorControl(check, "CHECK", t);
    EXPECT_EQ(t, "S");
    // For a check box an empty text means unchecked, and it reads back as "N".
    ventanas::AsignarValorControl(check, "CHECK", "");
    ventanas::RecuperarValorControl(check, "CHECK", t);
    EXPECT_EQ(t, "N");

    auto* opcion = v.C<QRadioButton>("optOpcion");
    // An option button treats the empty text the opposite way to a check box: it switches the
    // button on, as "X" does. The button is switched off before each text so that each has to do
    // the work.
    for (const char* pone : {"", "X"}) {
        opcion->setChecked(false);
        ventanas::AsignarValorControl(opcion, "OPTION", pone);
        EXPECT_TRUE(opcion->isChecked()) << pone;
    }
    // Blanks around the letter and its case do not matter: " n " switches the option off.
    ventanas::AsignarValorControl(opcion, "OPTION", " n ");
    EXPECT_FALSE(opcion->isChecked());
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}

TEST_F(Transferencia, DisableEnableEmptyAndSendFollowTheBindings)
{
    auto* nombre = v.C<QLineEdit>("txtNombre");
    nombre->setText("algo");
    // Object and property are given in lower case here and still find the binding declared for
    // FICHA and NOMBRE.
    pantallas.DesHabilitar("ficha", "nombre", &v, "F_PRUEBA");
    EXPECT_FALSE(nombre->isEnabled());
    // Disabling also takes the control out of the focus order; enabling must give back
    // StrongFocus, or the user could no longer reach it by tab or click.
    EXPECT_EQ(nombre->focusPolicy(), Qt::NoFocus);
    pantallas.Habilitar("FICHA", "NOMBRE", &v, "F_PRUEBA");
    EXPECT_TRUE(nombre->isEnabled());
    EXPECT_EQ(nombre->focusPolicy(), Qt::StrongFocus);
    pantallas.Vaciar("FICHA", "NOMBRE", &v, "F_PRUEBA");
    EXPECT_EQ(nombre->text(), "");
    v.C<QLabel>("lblEtiqueta")->setText("x");
    pantallas.Vaciar("FICHA", "ETIQUETA", &v, "F_PRUEBA");
    EXPECT_EQ(v.C<QLabel>("lblEtiqueta")->text(), "");
    v.C<QCheckBox>("chkActivo")->setChecked(true);
    pantallas.Vaciar("FICHA", "ACTIVO", &v, "F_PRUEBA");
    // Emptying clears texts only; a ticked check box stays ticked.
    EXPECT_TRUE(v.C<QCheckBox>("chkActivo")->isChecked());
    pantallas.EnviarValor("FICHA", "LINEA2", std::string("enviado"), &v, "F_PRUEBA");
    EXPECT_EQ(v.C<QLineEdit>("txt(1)")->text(), "enviado");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();

    // The pointer starts as a non-null address that is never followed, so the null found
    // afterwards proves that the failed call reset it.
    QObject* c = reinterpret_cast<QObject*>(&v);
    EXPECT_FALSE(pantallas.booObtenerReferenciaControl(&v, "F_PRUEBA", "FICHA", "NADA", c));
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Obtener Control"});
    // Titulos() is compared as a whole list, so the recorder is emptied between failures. An
    // unknown property and an unknown screen give boxes with different titles.
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(pantallas.booObtenerReferenciaControl(&v, "F_NO_HAY", "FICHA", "NOMBRE", c));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Obtener Referencia de Control"});
    plataforma::Grabador().Limpiar();
    pantallas.InicializarInterfaz(&v, objetos, "F_NO_HAY", "C");
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Inicializar Interfaz"});
}

TEST_F(Transferencia, FocusGoesToTheBoundControlWhenItCanTakeIt)
{
    v.show();
    // focusWidget() answers for the active window only, so the window has to be shown and
    // activated before focus can be checked.
    QApplication::setActiveWindow(&v);
    pantallas.Enfocar("FICHA", "CANTIDAD", &v, "F_PRUEBA");
    EXPECT_EQ(QApplication::focusWidget(), v.C<QLineEdit>("txtCantidad"));
    v.C<QLineEdit>("txtFecha")->setEnabled(false);
    pantallas.Enfocar("FICHA", "FECHA", &v, "F_PRUEBA");
    // A disabled control cannot take the focus: the request is dropped without a box and the focus
    // stays on the quantity.
    EXPECT_EQ(QApplication::focusWidget(), v.C<QLineEdit>("txtCantidad"));
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
}

// A screen text that does not convert: a box, the focus on its control, the old value kept.
struct CasoMalo {
    const char* control;
    const char* propiedad;
    const char* texto;
};

// Joins the fixture to the case parameter, so every bad text gets its own window and record.
class EntradaMala : public Transferencia, public ::testing::WithParamInterface<CasoMalo>
{
};

TEST_P(EntradaMala, RefusedWithTheFocusOnTheControlAndTheOldValueKept)
{
    const CasoMalo& c = GetParam();
    v.show();
    QApplication::setActiveWindow(&v);
    // All four properties get valid values first, so the one text spoiled below is the only reason
    // for the transfer to fail and exactly one box is expected.
    Poner("IMPORTE", *Currency::desdeTexto("5"));
    Poner("FECHA", std::string("01/01/2004"));
    Poner("NOMBRE", std::string("ANTES"));
    Poner("CANTIDAD", 9);
    ASSERT_TRUE(pantalla->booMEM_PAN(&v, valores, objetos, "C"));
    const Variant antes = Leer(c.propiedad);
    // setText() cuts a text at maxLength. Qt's default of 32767 lets the over-long name arrive
    // whole, so that the transfer has to refuse it and not the control.
    v.C<QLineEdit>(c.control)->setMaxLength(32767);
    v.C<QLineEdit>(c.control)->setText(QString::fromUtf8(c.texto));
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(pantalla->booPAN_MEM(&v, valores, objetos, "C"));
    EXPECT_EQ(Leer(c.propiedad), antes);
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Textos();
    EXPECT_EQ(QApplication::focusWidget(), v.C<QLineEdit>(c.control));
}

INSTANTIATE_TEST_SUITE_P(Casos, EntradaMala,
                         ::testing::Values(CasoMalo{"txtImporte", "IMPORTE", "doce"},
                                           CasoMalo{"txtFecha", "FECHA", "31/02/2004"},
                                           CasoMalo{"txtCantidad", "CANTIDAD", "mil"},
                                           CasoMalo{"txtNombre", "NOMBRE", "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ"}));

TEST_F(Transferencia, GridLineHasOneTextPerBindingEvenWhenValuesAreMissing)
{
    auto lst = pantallas.Interfaces()->Item("LINEA").Como<ventanas::clsInterfazPantalla>();
    auto linea = plataforma::NuevaColeccion();
    ASSERT_TRUE(objetos.booCrearObjeto("LINEA", *linea));
    objetos.AsignarValor("LINEA", "NOMBRE", std::string("A"), *linea);
    objetos.AsignarValor("LINEA", "IMPORTE", *Currency::desdeTexto("2.5"), *linea);
    Coleccion v1;
    v1.Add(Variant(linea), "LINEA");
    // Four bindings give four texts with three tabs between them. The first and last have no value
    // here and stay empty, which keeps the others in their columns.
    EXPECT_EQ(lst->strMEM_GRID(v1, objetos, &pantallas, "C"), "\tA\t2,50\t");
    Coleccion vacio;
    EXPECT_EQ(lst->strMEM_GRID(vacio, objetos, &pantallas, "C"), "\t\t\t");
    Coleccion lista;
    lst->MEM_LIST(v1, objetos, &pantallas, "C", &lista);
    EXPECT_EQ(lista.Count(), 4);
    plataforma::Grabador().Limpiar();
    // A null list is accepted quietly: nothing is filled and no box appears.
    lst->MEM_LIST(v1, objetos, &pantallas, "C", nullptr);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(Transferencia, TheInputBoxTurnsPaleYellowWhenDisabledAndWhiteWhenEnabled)
{
    // The input box's colour member, as a window's input box carries it.
    auto* caja = v.C<QLineEdit>("txtImporte");
    caja->setProperty("lngBackColor", 0xFFFFFF);
    pantallas.DesHabilitar("FICHA", "IMPORTE", &v, "F_PRUEBA");
    EXPECT_FALSE(caja->isEnabled());
    // The colour has blue in its high byte and red in its low one: C0 blue, FF green and FF red
    // make pale yellow. Read as RGB it would be a pale cyan.
    EXPECT_EQ(caja->property("lngBackColor").toInt(), 0xC0FFFF);
    pantallas.Habilitar("FICHA", "IMPORTE", &v, "F_PRUEBA");
    EXPECT_TRUE(caja->isEnabled());
    EXPECT_EQ(caja->property("lngBackColor").toInt(), 0xFFFFFF);
    // A plain text box has no colour of its own.
    pantallas.DesHabilitar("FICHA", "NOMBRE", &v, "F_PRUEBA");
    // setProperty() creates a property that the control lacks, so an unconditional colour write
    // would make this one valid.
    EXPECT_FALSE(v.C<QLineEdit>("txtNombre")->property("lngBackColor").isValid());
}
