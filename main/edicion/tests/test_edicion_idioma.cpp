// Data typed in one language and the program switched to the other: the presenter and declarant
// windows show the province and municipality in the new language, save without errors, and the
// rules of a presentation accept the stored rows in either language.
#include "main/arranque/VarGlobal.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsOperacion.h"
#include "main/pruebas/EdicionPrueba.h"
#include "main/pruebas/EntornoModelo.h"
#include "main/validacion/ErrorValidacion.h"
#include "plataforma/Currency.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace
{

using plataforma::Coleccion;
using Cajas = std::map<int, std::string>;

// Tests that type persons through the windows in one language, switch the program by its menu, and
// compare three things: what the windows show, what the rows hold and what the validation rules
// report. The helpers for entering data end in Aceptar, so their rows are stored by the program's
// own save. The codes beside the texts (48, 20, 1) stay the same in both languages while the texts
// change.
class EdicionIdioma : public pruebas::ProgramaPrueba
{
  protected:
    // Joins the columns of the first row with bars, so that a whole row is compared as one string
    // such as Vizcaya|48|Bilbao|20|Álava|1. A query without rows gives a text that no expected row
    // equals.
    std::string Fila(const std::string& sql)
    {
        Coleccion filas;
        principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(sql, filas);
        if (filas.Count() == 0)
            return "(none)";
        std::string r;
        for (const auto& v : *filas.Item(1).Como<Coleccion>())
            r += (r.empty() ? "" : "|") + v.CStr();
        return r;
    }
    // Switches by the menu action, as a user would, and confirms the change. The assertion leaves
    // this helper only, not the test that called it.
    void Idioma(const char* accion, const std::string& idioma)
    {
        mdi->findChild<QAction*>(accion)->trigger();
        QApplication::processEvents();
        ASSERT_EQ(mdi->strIdioma(), idioma);
    }
    // Types each box and leaves it, as a user moving through the window.
    static void Rellenar(principal::F_EDICION& v, const Cajas& cajas)
    {
        // The map runs in ascending box number whatever order the caller writes, so the province
        // in box 9 is left before the municipality in box 10.
        for (const auto& [i, texto] : cajas) {
            pruebas::Escribir(v.txt(i), texto);
            pruebas::Salir(v.txt(i));
        }
    }
    // Returning a map lets one comparison cover several boxes, and a failure prints them together.
    static Cajas Mostradas(principal::F_EDICION& v, std::initializer_list<int> cajas)
    {
        Cajas r;
        for (int i : cajas)
            r[i] = v.Texto(i);
        return r;
    }
    // The presenter typed in Castilian: Vizcaya and Bilbao, its representative in Álava.
    void PresentadorEnCastellano()
    {
        mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
        auto* v = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
        ASSERT_TRUE(v) << Avisos();
        // Values are typed as a user would shorten them: NIFs with a small letter and the province
        // by its beginning, left for the window to complete. Box 22 is held back because it needs
        // a choice from a list.
        Rellenar(*v, {{0, "12345678z"},
                      {1, "garcia perez, juan"},
                      {2, "CL"},
                      {3, "mayor"},
                      {9, "Viz"},
                      {10, "Bilbao"},
                      {11, "48001"},
                      {12, "944111111"},
                      {13, "00000000t"},
                      {14, "lopez lopez ana"},
                      {15, "AV"},
                      {16, "sol"},
                      {24, "01001"}});
        // The boxes take no accented capital: Álava comes from the province list.
        principal::F_EDICION::EleccionesLista() = {"1"};
        // Leaving the province box empty opens its list, where the queued code 1 picks Álava. This
        // runs apart from the other boxes so that the choice is queued right before the list that
        // uses it.
        Rellenar(*v, {{22, ""}});
        v->Opt(0)->click();
        QApplication::processEvents();
        // Checked before saving, so a wrong completion shows here and not later as a wrong row.
        EXPECT_EQ(Mostradas(*v, {9, 22}), (Cajas{{9, "Vizcaya"}, {22, "Álava"}}));
        Aceptar(*v);
    }
    // A declarant typed in Basque, the program switched to Basque first: Bizkaia and Bilbo,
    // its representative in Araba.
    void DeclaranteEnEuskera()
    {
        // The switch comes before the window opens, so its lists and completions work in Basque
        // from the start. The program is still in Basque when the helper returns.
        Idioma("mnuIdEus(0)", "E");
        mdi->findChild<QAction*>("MnuDec(0)")->trigger();
        auto* v = Abierta<principal::F_DECLARANTE>("F_DECLARANTE");
        ASSERT_TRUE(v) << Avisos();
        // Option 1 makes the declarant its own contact, so no contact boxes have to be typed.
        v->Opt(1)->click();
        QApplication::processEvents();
        // Araba has no accent, so its beginning can be typed here and no choice from the list is
        // needed, unlike Álava in the presenter's window.
        Rellenar(*v, {{0, "87654321x"},
                      {1, "lopez garcia, maria"},
                      {2, "AV"},
                      {3, "libertad"},
                      {9, "Biz"},
                      {10, "Bilbo"},
                      {11, "48002"},
                      {12, "944222222"},
                      {13, "00000000t"},
                      {14, "ruiz ruiz pedro"},
                      {15, "CL"},
                      {16, "nueva"},
                      {22, "Ara"},
                      {24, "01002"}});
        EXPECT_EQ(Mostradas(*v, {9, 22}), (Cajas{{9, "Bizkaia"}, {22, "Araba"}}));
        Aceptar(*v);
    }
    // A declaration of the period with one operation, stored as its windows store them.
    static void Declaracion(const std::string& nif, const char* periodo)
    {
        auto& objetos = *principal::VarGlobal::Global().gobjManejadorObjetos;
        // Creates an empty object of the named definition and then sets the given properties. It
        // uses EXPECT because a fatal assertion can't be used in a lambda that returns a value.
        const auto nueva = [&](const char* objeto,
                               std::initializer_list<std::pair<const char*, plataforma::Variant>> v) {
            auto i = plataforma::NuevaColeccion();
            objetos.booCrearObjeto(objeto, *i);
            for (const auto& [propiedad, valor] : v)
                EXPECT_TRUE(objetos.AsignarValor(objeto, propiedad, valor, *i)) << objeto << "." << propiedad;
            return i;
        };
        // One collection serves both saves: the declaration is stored from its declarant and
        // header, and the operation is added afterwards, so that its save finds the declaration it
        // belongs to in the same data.
        Coleccion datos;
        datos.Add(plataforma::Variant(nueva("DECLARANTE", {{"NIF", plataforma::Variant(nif)}})),
                  "DECLARANTE");
        datos.Add(plataforma::Variant(nueva("DECLARACION", {{"EJERCICIO", plataforma::Variant(int32_t{2004})},
                                                            {"COD_PERIODO", plataforma::Variant(periodo)}})),
                  "DECLARACION");
        // Asserted because the operation below needs a stored declaration to hang from.
        ASSERT_TRUE(principal::clsDeclaracion().booMEM_BAS(datos, nif, 0, "", true, "C")) << Avisos();
        datos.Add(
            plataforma::Variant(nueva(
                "OPERACION", {{"COD_PAIS", plataforma::Variant("FR")},
                              {"NIF_COM", plataforma::Variant("12345678901")},
                              {"CLAVE", plataforma::Variant("E")},
                              {"NOM", plataforma::Variant("SOCIETE GENERALE")},
                              {"BASE_IMP", plataforma::Variant(*plataforma::Currency::desdeTexto("100"))}})),
            "OPERACION");
        ASSERT_TRUE(principal::clsOperacion().booMEM_BAS(datos, datos, true, "C")) << Avisos();
    }
    // What the presentation's gathering finds in the stored declarations, in the language given.
    static std::string ErroresReunidos(const std::string& nif, const std::string& idioma)
    {
        Coleccion seleccion, datos;
        // The selection names both quarters, so a test has to store a declaration for each before
        // calling this.
        for (const char* periodo : {"1T", "2T"}) {
            auto fila = plataforma::NuevaColeccion();
            fila->Add(plataforma::Variant(nif), "NIF");
            fila->Add(plataforma::Variant("2004"), "EJERCICIO");
            fila->Add(plataforma::Variant(periodo), "PER_COD");
            seleccion.Add(plataforma::Variant(fila));
        }
        principal::clsModelo917 m;
        // The model takes the language as a member and again as an argument, and both must agree.
        m.strIdioma = idioma;
        prueba::PresentacionDoble pm;
        // A gathering that fails without listing an error still gives a non-empty text, so an
        // empty result means that it succeeded and that no group holds an error.
        std::string r = m.booObtenerDatos917(datos, seleccion, pm, idioma, true) ? "" : "failed; ";
        for (const auto& g : pm.grupos)
            for (const auto& e : g.errores)
                r += e[0] + "; ";
        return r;
    }
    // Accept closes the window with no box shown.
    void Aceptar(principal::F_EDICION& v)
    {
        bool cerrada = false;
        // The signal is watched instead of the window's visibility, because the window may be gone
        // once the events have run. The connection has to be made before the click.
        QObject::connect(&v, &QDialog::finished, [&] { cerrada = true; });
        // The count is compared with its value before the click, so messages from earlier steps
        // don't matter.
        const size_t antes = plataforma::Grabador().Avisos().size();
        v.findChild<QPushButton*>("cmd(0)")->click();
        QApplication::processEvents();
        EXPECT_TRUE(cerrada) << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos().size(), antes) << Avisos();
    }
    // The stored rows checked by the rules a presentation runs, in the language given.
    static std::string ErroresPresentador(const std::string& idioma)
    {
        // The data is read back from the database and not taken from a window, so the rules see
        // what was really stored.
        Coleccion datos, errores;
        principal::clsModelo917().booObtenerPresentadorRepresentante(datos);
        principal::VarGlobal::Global().gobjGestorValidar->booValidarPresentador(datos, errores, idioma);
        return Textos(errores, idioma);
    }
    static std::string ErroresDeclarante(const std::string& nif, const std::string& idioma)
    {
        // Works as for the presenter, except that the NIF picks one declarant among those stored.
        Coleccion datos, errores;
        principal::clsModelo917().booObtenerDeclaranteRepresentante(datos, nif);
        principal::VarGlobal::Global().gobjGestorValidar->booValidarDeclarante(datos, errores, idioma);
        return Textos(errores, idioma);
    }
    // The rules report errors as entries to be looked up in the program's ERRORES list. They are
    // turned into text so that a failed comparison prints the messages; without errors the result
    // is an empty string.
    static std::string Textos(const Coleccion& errores, const std::string& idioma)
    {
        std::string r;
        const auto& errs = *principal::VarGlobal::Global().gcolListas->Item("ERRORES").Como<Coleccion>();
        for (const auto& e : errores)
            r += principal::ErrorValidacion::strTexto(*e.Como<Coleccion>(), errs, idioma) + "; ";
        return r;
    }
};

// The presenter's representative is joined on a condition that is always true because the query
// has no key to match it by. The left join keeps the presenter's row when there is no
// representative.
const char* const PersonaPres =
    "SELECT P.PRO, P.COD_PRO, P.MUN, P.COD_MUN, R.PRO AS PRO_R, R.COD_PRO AS COD_R FROM PERSONAS P "
    "JOIN PRESENTADORES T ON T.NIF = P.NIF LEFT JOIN REPRESENTANTES_P R ON 1 = 1";
// Here the representative is matched by the declarant's NIF, and a declarant without one still
// gives a row.
const char* const PersonaDecl =
    "SELECT P.PRO, P.COD_PRO, P.MUN, P.COD_MUN, R.PRO AS PRO_R, R.COD_PRO AS COD_R FROM PERSONAS P "
    "JOIN DECLARANTES D ON D.NIF = P.NIF LEFT JOIN REPRESENTANTES R ON R.NIF_DECL = D.NIF";

} // namespace

TEST_F(EdicionIdioma, APresenterTypedInOneLanguageShowsAndSavesInTheOther)
{
    // The helper's fatal assertions return from the helper alone. This wrapper stops the test too,
    // instead of letting it go on without a stored presenter.
    ASSERT_NO_FATAL_FAILURE(PresentadorEnCastellano());
    EXPECT_EQ(Fila(PersonaPres), "Vizcaya|48|Bilbao|20|Álava|1");
    EXPECT_EQ(ErroresPresentador("E"), "") << "Castilian rows pass the Basque rules";

    Idioma("mnuIdEus(0)", "E");
    mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
    auto* v = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(v);
    // The row still holds Vizcaya, Bilbao and Álava at this point, so the Basque names come from
    // loading the window and not from a save.
    EXPECT_EQ(Mostradas(*v, {9, 10, 22}), (Cajas{{9, "Bizkaia"}, {10, "Bilbo"}, {22, "Araba"}}));
    EXPECT_TRUE(pruebas::GuardarPantalla(*v, "F_PRESENTADOR_castellano_en_E"));
    // Leaving the boxes untouched runs their completion on the translated texts, which must be
    // found in the Basque lists and stay as they are.
    for (int i : {9, 10, 22})
        pruebas::Salir(v->txt(i));
    EXPECT_EQ(Mostradas(*v, {9, 10, 22}), (Cajas{{9, "Bizkaia"}, {10, "Bilbo"}, {22, "Araba"}}));
    Aceptar(*v);
    // Nothing was typed, yet accepting rewrites the three texts in the window's language. The
    // codes are the ones stored before.
    EXPECT_EQ(Fila(PersonaPres), "Bizkaia|48|Bilbo|20|Araba|1");
    EXPECT_EQ(ErroresPresentador("C"), "") << "Basque rows pass the Castilian rules";

    Idioma("mnuIdCas(0)", "C");
    mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
    v = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(v);
    EXPECT_EQ(Mostradas(*v, {9, 10, 22}), (Cajas{{9, "Vizcaya"}, {10, "Bilbao"}, {22, "Álava"}}));
    EXPECT_TRUE(pruebas::GuardarPantalla(*v, "F_PRESENTADOR_euskera_en_C"));
    Aceptar(*v);
    // The row is again the one stored at the start, so a trip through the other language loses
    // nothing.
    EXPECT_EQ(Fila(PersonaPres), "Vizcaya|48|Bilbao|20|Álava|1");
}

TEST_F(EdicionIdioma, ADeclarantTypedInOneLanguageShowsAndSavesInTheOther)
{
    // Declarants are entered once a presenter is.
    ASSERT_NO_FATAL_FAILURE(PresentadorEnCastellano());
    // The presenter goes first, typed in Castilian, and this helper then switches to Basque, so
    // the two persons are stored in different languages.
    ASSERT_NO_FATAL_FAILURE(DeclaranteEnEuskera());
    EXPECT_EQ(Fila(PersonaDecl), "Bizkaia|48|Bilbo|20|Araba|1");
    EXPECT_EQ(ErroresDeclarante("87654321X", "C"), "") << "Basque rows pass the Castilian rules";

    Idioma("mnuIdCas(0)", "C");
    principal::F_DECLARANTE::Abrir(mdi.get(), "87654321X", "C");
    auto* v = Abierta<principal::F_DECLARANTE>("F_DECLARANTE");
    ASSERT_TRUE(v) << Avisos();
    // The opposite direction to the presenter's test: rows stored in Basque are opened in
    // Castilian.
    EXPECT_EQ(Mostradas(*v, {9, 10, 22}), (Cajas{{9, "Vizcaya"}, {10, "Bilbao"}, {22, "Álava"}}));
    for (int i : {9, 10, 22})
        pruebas::Salir(v->txt(i));
    Aceptar(*v);
    EXPECT_EQ(Fila(PersonaDecl), "Vizcaya|48|Bilbao|20|Álava|1");
    EXPECT_EQ(ErroresDeclarante("87654321X", "E"), "") << "Castilian rows pass the Basque rules";

    Idioma("mnuIdEus(0)", "E");
    principal::F_DECLARANTE::Abrir(mdi.get(), "87654321X", "E");
    v = Abierta<principal::F_DECLARANTE>("F_DECLARANTE");
    ASSERT_TRUE(v) << Avisos();
    EXPECT_EQ(Mostradas(*v, {9, 10, 22}), (Cajas{{9, "Bizkaia"}, {10, "Bilbo"}, {22, "Araba"}}));
    // By now the rows are Castilian again and the program is in Basque. This save checks that the
    // window still closes without a message.
    Aceptar(*v);
}

TEST_F(EdicionIdioma, APresentationGathersPersonsStoredInEitherLanguageInBoth)
{
    ASSERT_NO_FATAL_FAILURE(PresentadorEnCastellano());
    ASSERT_NO_FATAL_FAILURE(DeclaranteEnEuskera());
    // Both quarters are needed because the gathering selects both.
    for (const char* periodo : {"1T", "2T"})
        ASSERT_NO_FATAL_FAILURE(Declaracion("87654321X", periodo));
    // The presenter's row is in Castilian and the declarant's in Basque, so whichever language is
    // used, one of the two persons is stored in the other.
    EXPECT_EQ(ErroresReunidos("87654321X", "E"), "") << Avisos();
    EXPECT_EQ(ErroresReunidos("87654321X", "C"), "") << Avisos();
}
