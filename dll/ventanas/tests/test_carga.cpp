// Loading of the formats, bindings and captions, and what a bad definition row does.
#include "Definiciones.h"

#include "dll/ventanas/clsDefinicionPantalla.h"
#include "dll/ventanas/clsFormato.h"
#include "dll/ventanas/clsInterfazPantalla.h"

using namespace prueba;
using plataforma::Coleccion;

// The counts are those of the unmodified fixture script, so adding a format, binding or caption
// row there means changing them here. The lower-case key f_prueba must find the same screen that
// other tests ask for as F_PRUEBA.
TEST_F(Pantallas, LoadsFormatsBindingsAndCaptionsGroupedByScreen)
{
    ASSERT_TRUE(Cargar()) << Textos();
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Textos();
    EXPECT_EQ(pantallas.Formatos()->Count(), 6);
    EXPECT_EQ(pantallas.Interfaces()->Count(), 2);
    EXPECT_EQ(pantallas.Definiciones()->Count(), 1);
    auto f = pantallas.Interfaces()->Item("f_prueba").Como<ventanas::clsInterfazPantalla>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Controles.Count(), 11);
    EXPECT_TRUE(f->Controles.Existe("FICHA_LINEA2"));
    // Each screen points back to the manager that loaded it, without owning it.
    EXPECT_EQ(f->GestorPantallas, &pantallas);
    auto d = pantallas.Definiciones()->Item("F_PRUEBA").Como<ventanas::clsDefinicionPantalla>();
    EXPECT_EQ(d->Controles.Count(), 15);
}

// The second load reads the same rows again over a manager that is already filled. Had the first
// reading stayed, its keys would collide with the new ones or the counts would grow beyond 6 and
// 2.
TEST_F(Pantallas, LoadingTwiceKeepsOnlyTheSecondReading)
{
    ASSERT_TRUE(Cargar());
    ASSERT_TRUE(pantallas.booCargarGestorPantallas(bd));
    EXPECT_EQ(pantallas.Formatos()->Count(), 6);
    EXPECT_EQ(pantallas.Interfaces()->Count(), 2);
}

// Needs no loaded database, since the key is built from the two names alone: each is trimmed and
// upper-cased, then joined with an underscore. This is the form under which a screen's bindings
// are stored, as in FICHA_LINEA2.
TEST_F(Pantallas, FieldKeyTrimsAndUpperCases)
{
    EXPECT_EQ(pantallas.strClaveCampoInterfaz("declarante ", " nif"), "DECLARANTE_NIF");
    EXPECT_EQ(pantallas.strClaveCampoInterfaz("", ""), "_");
}

// A binding without a format is legal, so a blank name counts as existing. The question itself
// shows no box, even for MONEDA, which is not loaded; reporting is left to the caller.
TEST_F(Pantallas, FormatExistsIgnoringCaseAndBlankMeansNone)
{
    ASSERT_TRUE(Cargar());
    EXPECT_TRUE(pantallas.booExisteFormato(""));
    EXPECT_TRUE(pantallas.booExisteFormato("   "));
    EXPECT_TRUE(pantallas.booExisteFormato("importe"));
    EXPECT_FALSE(pantallas.booExisteFormato("MONEDA"));
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(Pantallas, CopyOfAFormatThatIsNotLoadedLeavesTheTargetAndSaysSo)
{
    ASSERT_TRUE(Cargar());
    ventanas::clsFormato f;
    // A value set beforehand, to show that the failed copy does not reset the target's fields.
    f.lngLongitud = 7;
    pantallas.CopiarFormato("MONEDA", f);
    EXPECT_EQ(f.lngLongitud, 7);
    EXPECT_EQ(Titulos(), std::vector<std::string>{""});
}

// Each bad definition: the rows added, whether the load still succeeds, the box titles shown
// and how many screens of bindings end loaded.
struct CasoCarga {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* nombre;
    const char* sql;
    bool carga;
    // The full list in order: a box too many fails the case just as a missing one does.
    std::vector<std::string> titulos;
    const char* texto; // part of the first box's text
};

class CargaFallida : public Pantallas, public ::testing::WithParamInterface<CasoCarga>
{
};

// Runs the load with the case's rows added to the fixture. The box text is looked at only when
// there is a box, since indexing an empty list would be undefined.
TEST_P(CargaFallida, ShowsTheBoxAndFailsCleanly)
{
    const CasoCarga& c = GetParam();
    EXPECT_EQ(Cargar(c.sql), c.carga) << Textos();
    EXPECT_EQ(Titulos(), c.titulos) << Textos();
    if (!plataforma::Grabador().Avisos().empty()) {
        EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find(c.texto), std::string::npos) << Textos();
    }
    // After a failure in the formats or the bindings no captions may be left loaded, so a caller
    // never finds half a screen definition.
    if (!c.carga) {
        EXPECT_EQ(pantallas.Definiciones()->Count(), 0) << "no captions after a failed load";
    }
}

// Duplicate keys stop the load, while doubtful contents only warn. 'ficha ' and 'nombre' become
// FICHA_NOMBRE, a key the fixture already binds; 'fecha' and 'f_prueba' clash with FECHA and
// F_PRUEBA because case does not count. A missing format, an unknown generic kind or contradictory
// character classes show one box and the load still succeeds. Control txtN with index 2 is named
// txtN(2) in its message; rows with -1 have no index.
INSTANTIATE_TEST_SUITE_P(
    Tablas, CargaFallida,
    ::testing::Values(
        CasoCarga{
            "DuplicateBinding",
            "INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','ficha ','nombre','txtOtro',-1,'TEXTBOX','','');",
            false,
            {"Cargar Interfaces"},
            ""},
        CasoCarga{"DuplicateFormatByCase",
                  "INSERT INTO INTERFACES_PAN_FORMATOS VALUES "
                  "('fecha','FECHA','','','9','','','','','','','','','','','','');",
                  false,
                  {"Cargar Formatos"},
                  ""},
        CasoCarga{
            "MissingFormatWarnsOnly",
            "INSERT INTO INTERFACES_PAN VALUES ('F_OTRA','FICHA','NOMBRE','txtN',2,'TEXTBOX','MONEDA','');",
            true,
            {"Cargar Interfaces"},
            "Error en el control 'txtN(2) de la pantalla 'F_OTRA: Su formato 'MONEDA' no está definido en la "
            "tabla INTERFACES_PAN_FORMATOS."},
        CasoCarga{"UnknownGenericKindWarnsOnly",
                  "INSERT INTO INTERFACES_PAN_FORMATOS VALUES "
                  "('RARO','MONEDA','','','','','','','','','','','','','','','');",
                  true,
                  {"Cargar Formatos"},
                  "Formato Genérico desconocido: 'MONEDA'"},
        CasoCarga{"AnyCharacterWithClassesWarnsOnly",
                  "INSERT INTO INTERFACES_PAN_FORMATOS VALUES "
                  "('LIBRE','TEXTO','','','','','','','','','','S','','S','','','');",
                  true,
                  {"Cargar Formato"},
                  "Cualquier Caracter"},
        CasoCarga{
            "ScreensDifferingOnlyInCase",
            "INSERT INTO INTERFACES_PAN VALUES ('f_prueba','FICHA','NOMBRE','txtNombre',-1,'TEXTBOX','','');",
            false,
            {"Agregar elemento"},
            ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Pantallas, AControlTheWindowLacksIsReportedAndTheOthersAreStillFilled)
{
    // The DELETE goes by control name, so it removes the fixture's row for lblEtiqueta and keeps
    // the new one. Two rows with the same field key would make the load itself fail, as in the
    // DuplicateBinding case.
    ASSERT_TRUE(Cargar(
        "INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','ETIQUETA','lblNoHay',-1,'LABEL','','');"
        "DELETE FROM INTERFACES_PAN WHERE CONTROL='lblEtiqueta';"));
    VentanaPrueba v;
    Coleccion valores;
    auto ficha = plataforma::NuevaColeccion();
    ASSERT_TRUE(objetos.booCrearObjeto("FICHA", *ficha));
    objetos.AsignarValor("FICHA", "NOMBRE", std::string("ANA"), *ficha);
    // The transfer finds an instance by its object's name, so the key must be the one the binding
    // rows use.
    valores.Add(plataforma::Variant(ficha), "FICHA");
    auto pantalla = pantallas.Interfaces()->Item("F_PRUEBA").Como<ventanas::clsInterfazPantalla>();
    // Drops anything recorded up to here, so that the titles below come from the transfer only.
    plataforma::Grabador().Limpiar();
    // The answer is false because one control was missing, yet txtNombre is filled: the routine
    // reports the bad binding and goes on with the next. A caller cannot read false as "nothing
    // was written".
    EXPECT_FALSE(pantalla->booMEM_PAN(&v, valores, objetos, "C"));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Asignar control"});
    EXPECT_EQ(v.C<QLineEdit>("txtNombre")->text(), "ANA");
}

// Here the control exists and only its declared type is unknown. That binding is skipped with a
// box but the transfer still answers true, unlike the missing control of the test above.
TEST_F(Pantallas, UnknownControlTypeIsReportedWithoutFailingTheTransfer)
{
    ASSERT_TRUE(Cargar("UPDATE INTERFACES_PAN SET TIPOCONTROL='SLIDER' WHERE CONTROL='lblEtiqueta';"));
    VentanaPrueba v;
    Coleccion valores;
    auto ficha = plataforma::NuevaColeccion();
    ASSERT_TRUE(objetos.booCrearObjeto("FICHA", *ficha));
    valores.Add(plataforma::Variant(ficha), "FICHA");
    auto pantalla = pantallas.Interfaces()->Item("F_PRUEBA").Como<ventanas::clsInterfazPantalla>();
    plataforma::Grabador().Limpiar();
    EXPECT_TRUE(pantalla->booMEM_PAN(&v, valores, objetos, "C"));
    ASSERT_EQ(Titulos(), std::vector<std::string>{"Asignar Valor"});
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "Tipo de control no tratable: 'SLIDER'");
}

// Yes/no readings of the definition columns.
TEST(Formato, YesNoColumns)
{
    // Blanks around the letter and its case do not matter.
    for (const char* si : {"s", " X ", "1", "-1", "True"})
        EXPECT_TRUE(ventanas::clsFormato::booSiNo(si)) << si;
    // The whole word SI is not a yes; only the short forms and True listed above are.
    for (const char* no : {"", "N", "0", "False", "SI"})
        EXPECT_FALSE(ventanas::clsFormato::booSiNo(no)) << no;
}

// The generic kind overrides part of its row. IMP15 asks for length 15 and 4 decimals: the length
// is kept, but an amount has 2 decimals whatever the column says. The kind is read trimmed and in
// any case, since ' importe ' works. A negative length, -3 in NEG, is taken as 0.
TEST_F(Pantallas, FormatKindsFixTheirLengthsAndDecimals)
{
    ASSERT_TRUE(Cargar("INSERT INTO INTERFACES_PAN_FORMATOS VALUES "
                       "('IMP15',' importe ','','','15','4','','','','','','','','','','','');"
                       "INSERT INTO INTERFACES_PAN_FORMATOS VALUES "
                       "('NEG','IMPORTE','','','-3','','','','','','','','','','','','');"));
    auto f = [&](const char* n) { return pantallas.Formatos()->Item(n).Como<ventanas::clsFormato>(); };
    EXPECT_EQ(f("IMPORTE")->lngLongitud, 21);
    EXPECT_EQ(f("IMPORTE")->lngDecimales, 2);
    EXPECT_EQ(f("IMP15")->lngLongitud, 15);
    EXPECT_EQ(f("IMP15")->lngDecimales, 2);
    EXPECT_EQ(f("NEG")->lngLongitud, 0);
    // A date gets length 10, as in 31/12/2004, and has its sign flag set.
    EXPECT_EQ(f("FECHA")->lngLongitud, 10);
    EXPECT_TRUE(f("FECHA")->booSigno);
    EXPECT_EQ(f("MAYUS")->lngLongitud, 0);
    // MAYUS names its classes, letters plus the two characters - and /, so the any-character flag
    // has to stay off.
    EXPECT_FALSE(f("MAYUS")->booCualquierCaracter);
    EXPECT_TRUE(f("MAYUS")->booAlfabeticos);
    EXPECT_EQ(f("MAYUS")->strOtrosCaracteres, "-/");
}
