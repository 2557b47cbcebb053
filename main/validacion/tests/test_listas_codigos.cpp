// Code-table checks and look-ups over the lists as start-up loads them, the person-name
// rules, the identifier findings and the members that hold no rule.
#include "main/pruebas/ValidadorPrueba.h"

#include "dll/utiles/clsValNIF.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace prueba
{
namespace
{

using ListasCodigos = ValidadorPrueba;

TEST_F(ListasCodigos, StartUpLoadsTheNineListsWithNumericCodesWithoutZeros)
{
    const auto listas = ListasGeneradas();
    ASSERT_EQ(listas->Count(), 9);
    const char* nombres[] = {"SIGLAS",   "PROVINCIAS", "MESES",      "PAISES",  "ERRORES",
                             "PERIODOS", "CLAVES",     "MUNICIPIOS", "TIPO_DEC"};
    for (long i = 1; i <= 9; ++i)
        EXPECT_EQ(listas->Clave(i), nombres[i - 1]);
    EXPECT_EQ(Lista("PROVINCIAS").Count(), 52);
    // Entries are reached by K_ followed by the code, or by position counted from 1.
    EXPECT_EQ(Lista("PROVINCIAS").Item("K_48").Como<Coleccion>()->Item("DES_EUS").CStr(), "Bizkaia");
    EXPECT_EQ(Lista("MESES").Item(1L).Como<Coleccion>()->Item("CODIGO").CStr(), "01");
    EXPECT_EQ(Lista("PERIODOS").Item("K_0A").Como<Coleccion>()->Item("DES_CAS").CStr(), "Anual");
    EXPECT_EQ(Lista("TIPO_DEC").Item("K_N").Como<Coleccion>()->Item("DES_EUS").CStr(), "Arrunta");
    EXPECT_TRUE(Lista("MUNICIPIOS").Existe("K_3"));
}

// Every error number any rule adds has a text in both languages.
TEST_F(ListasCodigos, EveryErrorNumberHasTextsInBothLanguages)
{
    const int numeros[] = {1,  3,  4,  7,  22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                           36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                           54, 56, 57, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 72, 73, 74, 86};
    for (int n : numeros) {
        const auto error = principal::ErrorValidacion::Crear(n, "X", "Grave");
        const std::string cas = principal::ErrorValidacion::strTexto(*error, Lista("ERRORES"), "C");
        const std::string eus = principal::ErrorValidacion::strTexto(*error, Lista("ERRORES"), "E");
        // strTexto answers a number absent from the list with Error and the number, so that exact
        // text means a missing entry.
        EXPECT_NE(cas, "Error " + std::to_string(n)) << n;
        EXPECT_FALSE(eus.empty()) << n;
        EXPECT_NE(cas, eus) << n;
    }
}

TEST_F(ListasCodigos, MemberStatesOfTheListAreTheValidatorsWithTheirNumbers)
{
    const auto& paises = Lista("PAISES");
    EXPECT_EQ(paises.Count(), 24);
    EXPECT_FALSE(paises.Existe("K_ES"));
    // The list's own error column is read from the database: it must name the number the
    // validator gives a wrong VAT number of that state.
    deposito::clsInterfazAlmacDAO36 bd;
    ASSERT_TRUE(bd.booConectar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", false, true));
    Coleccion filas;
    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT CODIGO, ERROR_NIF FROM LISTA_PAISES", filas));
    ASSERT_EQ(filas.Count(), 24);
    for (const Variant& f : filas) {
        const auto fila = f.Como<Coleccion>();
        std::string pais = fila->Item(1L).CStr();
        Coleccion errores;
        // A question mark is refused by the rule of each of the 24 states and gives exactly one
        // error, whose number is then compared as text with the column.
        EXPECT_FALSE(val.booValidarNifComunitario("?", pais, "OPERACION", "NIF_COM", "PAIS", errores));
        ASSERT_EQ(errores.Count(), 1) << pais;
        EXPECT_EQ(std::to_string(Fallos(errores)[0].cod), fila->Item(2L).CStr()) << pais;
    }
    bd.CerrarBD();
}

TEST_F(ListasCodigos, KeyedChecksIgnoreCaseAndWalkingChecksCountIt)
{
    // booValidarSiglas and BooValidarPeriodo find a code in either case, though 'CL ' shows that a
    // trailing blank is not dropped. The other three compare the code as written.
    // BooValidarPeriodo therefore takes '1t' while booValidarCodPeriodo refuses '4t', and one
    // cannot replace the other.
    EXPECT_TRUE(val.booValidarSiglas(Lista("SIGLAS"), "CL"));
    EXPECT_TRUE(val.booValidarSiglas(Lista("SIGLAS"), "cl"));
    EXPECT_FALSE(val.booValidarSiglas(Lista("SIGLAS"), "CL "));
    EXPECT_TRUE(val.BooValidarPeriodo(Lista("PERIODOS"), "1t"));
    EXPECT_TRUE(val.booValidarCodPais(Lista("PAISES"), "FR"));
    EXPECT_FALSE(val.booValidarCodPais(Lista("PAISES"), "fr"));
    EXPECT_TRUE(val.booValidarCodPeriodo(Lista("PERIODOS"), "4T"));
    EXPECT_FALSE(val.booValidarCodPeriodo(Lista("PERIODOS"), "4t"));
    EXPECT_TRUE(val.booValidarClaveOp(Lista("CLAVES"), "T"));
    EXPECT_FALSE(val.booValidarClaveOp(Lista("CLAVES"), "t"));
    EXPECT_FALSE(val.booValidarClaveOp(Lista("CLAVES"), ""));
}

TEST_F(ListasCodigos, PostalCodeFindsTheProvinceOfItsFirstTwoCharacters)
{
    // ' 1234' starts with a blank and a 1, read as province 1. '53000' and '00999' give 53 and 0,
    // which are no provinces. The rows expecting 7, the starting value, show that a refusal leaves
    // the code alone.
    struct {
        const char* cpo;
        bool ok;
        int32_t cod;
    } const casos[] = {{"48001", true, 48}, {" 1234", true, 1},  {"01001", true, 1}, {"52000", true, 52},
                       {"53000", false, 7}, {"AB123", false, 7}, {"", false, 7},     {"00999", false, 7}};
    for (const auto& c : casos) {
        bool correcta = true;
        int32_t cod = 7;
        EXPECT_EQ(val.booValidarCodigoPostal(Lista("PROVINCIAS"), c.cpo, correcta, cod), c.ok) << c.cpo;
        EXPECT_EQ(cod, c.cod) << c.cpo;
    }
}

TEST_F(ListasCodigos, ProvinceByDescriptionInTheLanguage)
{
    bool correcta = false;
    int32_t cod = 0;
    // The return value tells that the look-up could be made; correcta tells whether the name was
    // found. Callers need both, unlike the postal code check, whose return value is the verdict.
    EXPECT_TRUE(val.booValidarProvincia(Lista("PROVINCIAS"), "Bizkaia", correcta, "E", cod));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(cod, 48);
    // 'vizcaya' differs from the listed name in case alone, which is enough for no match, and the
    // code set beforehand stays at 5.
    cod = 5;
    EXPECT_TRUE(val.booValidarProvincia(Lista("PROVINCIAS"), "vizcaya", correcta, "C", cod));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(cod, 5);
    EXPECT_FALSE(val.booValidarProvincia(Lista("PROVINCIAS"), "Vizcaya", correcta, "X", cod));
    EXPECT_FALSE(correcta);
}

TEST_F(ListasCodigos, MunicipalityIsCheckedForTheHomeProvinceOnly)
{
    bool correcta = false;
    int32_t cod = 77;
    // Province 28 is not the home province 48, so the made-up name passes unchecked and the code
    // stays at 77.
    EXPECT_TRUE(val.booValidarMunicipio(Lista("MUNICIPIOS"), "Cualquiera", 28, correcta, "C", cod));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(cod, 77);
    // Without the data database the name is found but not confirmed.
    EXPECT_FALSE(val.booValidarMunicipio(Lista("MUNICIPIOS"), "Bilbao", 48, correcta, "C", cod));
    EXPECT_FALSE(correcta);
    // Madrid is not among the municipalities of the list, which settles the matter without the
    // data database: the call succeeds and correcta says no. The false returned above is for a
    // listed name that cannot be confirmed.
    EXPECT_TRUE(val.booValidarMunicipio(Lista("MUNICIPIOS"), "Madrid", 48, correcta, "C", cod));
    EXPECT_FALSE(correcta);
}

// A province or municipality stored as typed in one language is named in the other from its
// stored code, or else from its description in either language.
TEST_F(ListasCodigos, AStoredDescriptionIsNamedInTheLanguageAsked)
{
    struct {
        // The code decides first, provided the description is one of its two names: 1 with Araba
        // gives Álava in Castilian, and 01 counts as 1. Without such a code the description is
        // searched, and one found nowhere, like Atlantida, comes back as it was. An unknown
        // language or an empty description also changes nothing.
        const char *lista, *codigo, *descripcion, *idioma, *esperado;
    } const casos[] = {
        {"PROVINCIAS", "1", "Álava", "E", "Araba"},      {"PROVINCIAS", "1", "Araba", "C", "Álava"},
        {"PROVINCIAS", "", "Araba", "C", "Álava"},       {"PROVINCIAS", "01", "Araba", "C", "Álava"},
        {"PROVINCIAS", "48", "Bizkaia", "E", "Bizkaia"}, {"PROVINCIAS", "48", "Vizcaya", "C", "Vizcaya"},
        {"PROVINCIAS", "2", "Álava", "E", "Araba"}, // a code not so described: the description decides
        {"PROVINCIAS", "0", "Madrid", "E", "Madril"},    {"PROVINCIAS", "", "Atlantida", "E", "Atlantida"},
        {"PROVINCIAS", "", "álava", "E", "álava"}, // letter case counts, as in the look-ups
        {"PROVINCIAS", "1", "Álava", "X", "Álava"},      {"PROVINCIAS", "1", "", "E", ""},
        {"MUNICIPIOS", "", "Bilbao", "E", "Bilbo"},      {"MUNICIPIOS", "", "Bilbo", "C", "Bilbao"},
        {"MUNICIPIOS", "", "Getxo", "C", "Getxo"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(val.strDescripcionEnIdioma(Lista(c.lista), c.codigo, c.descripcion, c.idioma), c.esperado)
            << c.lista << " " << c.codigo << " " << c.descripcion << " " << c.idioma;
}

TEST_F(ListasCodigos, APersonsAddressIsShownInTheLanguageWithItsCodesAsStored)
{
    // Province and municipality are treated one by one: in the third row the province is already
    // in Basque and stays, while Bilbao still becomes Bilbo.
    struct {
        const char *pro, *mun, *idioma, *proEsperada, *munEsperado;
        long codPro;
    } const casos[] = {
        {"Vizcaya", "Bilbao", "E", "Bizkaia", "Bilbo", 48},
        {"Bizkaia", "Bilbo", "C", "Vizcaya", "Bilbao", 48},
        {"Bizkaia", "Bilbao", "E", "Bizkaia", "Bilbo", 48},
        {"Madrid", "Bilbao", "E", "Madril", "Bilbao", 28}, // municipalities of the home province only
        {"Atlantida", "Bilbao", "E", "Atlantida", "Bilbao", 0},
    };
    for (const auto& c : casos) {
        auto persona = Instancia("DECLARANTE", {{"PRO", c.pro}, {"MUN", c.mun}, {"COD_PRO", c.codPro}});
        // The call rewrites PRO and MUN in place and leaves COD_PRO alone, so a person is built
        // anew for each row.
        val.LocalizarDireccion("DECLARANTE", *persona, c.idioma);
        EXPECT_EQ(persona->Item("PRO").CStr(), c.proEsperada) << c.pro;
        EXPECT_EQ(persona->Item("MUN").CStr(), c.munEsperado) << c.pro;
        EXPECT_EQ(persona->Item("COD_PRO").CLng(), c.codPro) << c.pro;
    }
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(ListasCodigos, LookUpsByCodeAndByDescription)
{
    std::string texto = "sin cambio";
    EXPECT_TRUE(val.booRecuperarDescPais(Lista("PAISES"), texto, "NL", "E"));
    EXPECT_EQ(texto, "Herbehereak");
    // 'nl' is not found, as case counts here, and the call still returns true with texto
    // untouched. The Basque name left from the previous call shows it; a found entry would have
    // given the Castilian one.
    EXPECT_TRUE(val.booRecuperarDescPais(Lista("PAISES"), texto, "nl", "C"));
    EXPECT_EQ(texto, "Herbehereak");
    EXPECT_TRUE(val.booRecuperarDescPeriodo(Lista("PERIODOS"), texto, "2T", "C"));
    EXPECT_EQ(texto, "Segundo trimestre");
    bool correcta = false;
    std::string codigo = "--";
    EXPECT_TRUE(val.booRecuperarCodPais(Lista("PAISES"), "suecia", correcta, "C", codigo));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(codigo, "SE");
    EXPECT_TRUE(val.booRecuperarCodPais(Lista("PAISES"), " Suecia", correcta, "C", codigo));
    EXPECT_FALSE(correcta);
    EXPECT_FALSE(val.booRecuperarCodPais(Lista("PAISES"), "Suecia", correcta, "", codigo));
    // The last argument chooses what is typed: true reads a code, trimmed and in either case, so '
    // 1t ' gives 1T; false reads a description in the language, so urtekoa gives 0A.
    EXPECT_TRUE(val.booValidarDescPeriodo(Lista("PERIODOS"), " 1t ", correcta, "C", codigo, true));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(codigo, "1T");
    EXPECT_TRUE(val.booValidarDescPeriodo(Lista("PERIODOS"), "urtekoa", correcta, "E", codigo, false));
    EXPECT_EQ(codigo, "0A");
}

TEST_F(ListasCodigos, CompletionOfATypedBeginning)
{
    // texto carries the typed beginning in and the whole name out. No match empties it and still
    // returns true, and an empty beginning matches the first entry, Álava.
    std::string texto = "Viz";
    EXPECT_TRUE(val.booRecuperarRestoProvincia(Lista("PROVINCIAS"), texto, "C"));
    EXPECT_EQ(texto, "Vizcaya");
    // Provinces are matched with case, so 'viz' finds nothing, while 'ital' and 'lau' below are
    // completed from lower case.
    texto = "viz";
    EXPECT_TRUE(val.booRecuperarRestoProvincia(Lista("PROVINCIAS"), texto, "C"));
    EXPECT_EQ(texto, "");
    texto = "";
    EXPECT_TRUE(val.booRecuperarRestoProvincia(Lista("PROVINCIAS"), texto, "C"));
    EXPECT_EQ(texto, "Álava");
    texto = "ital";
    EXPECT_TRUE(val.booRecuperarRestoPais(Lista("PAISES"), texto, "C"));
    EXPECT_EQ(texto, "Italia");
    texto = "lau";
    EXPECT_TRUE(val.booRecuperarRestoPeriodo(Lista("PERIODOS"), texto, "E"));
    EXPECT_EQ(texto, "Laugarren hiruhilekoa");
    texto = "Bil";
    EXPECT_TRUE(val.booRecuperarRestoMunicipio(Lista("MUNICIPIOS"), texto, "E"));
    EXPECT_EQ(texto, "Bilbo");
    std::string clave = "a";
    EXPECT_TRUE(val.booRecuperarClave(Lista("CLAVES"), clave, "C"));
    EXPECT_EQ(clave, "A");
    clave = "q";
    EXPECT_TRUE(val.booRecuperarClave(Lista("CLAVES"), clave, "C"));
    EXPECT_EQ(clave, "");
}

TEST_F(ListasCodigos, OperatorNameWithoutDataDatabaseIsAFailureWithItsBox)
{
    // There is no data database in this fixture, so the look-up fails; nombre is emptied even so,
    // and no old name can be taken for an answer.
    std::string nombre = "x";
    EXPECT_FALSE(val.booRecuperarOperador("DE", "136695976", nombre));
    EXPECT_EQ(nombre, "");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].titulo, "Obtener operador");
}

using NombresPersona = ValidadorPrueba;

TEST_F(NombresPersona, NaturalPersonsNeedThreeWords)
{
    // The leading comma of ',LOPEZ JUAN' counts as a word, which makes three, while '  GARCIA   ,
    // JUAN ' has two. A legal person passes with one word but not with blanks. 12345678A has a
    // wrong control letter and is refused even with a good name. diferenciar lets the foreigner's
    // X1234567L pass with one word but changes nothing for kNifFisica.
    struct {
        const char* nif;
        const char* nombre;
        bool diferenciar;
        bool ok;
    } const casos[] = {
        {kNifFisica, "GARCIA LOPEZ JUAN", false, true},
        {kNifFisica, "GARCIA JUAN", false, false},
        {kNifFisica, "garcia,lopez,juan", false, true},
        {kNifFisica, ",LOPEZ JUAN", false, true},
        {kNifFisica, "  GARCIA   ,  JUAN ", false, false},
        {kNifFisica, "", false, false},
        {"12345678A", "GARCIA LOPEZ JUAN", false, false},
        {kNifJuridica, "X", false, true},
        {kNifJuridica, "   ", false, false},
        {"X1234567L", "SMITH", true, true},
        {kNifFisica, "SMITH", true, false},
        {"X1234567L", "SMITH", false, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(val.booValidarNombre(c.nif, c.nombre, c.diferenciar), c.ok)
            << c.nif << " '" << c.nombre << "'";
}

TEST_F(NombresPersona, FormattingCollapsesBlanksAndCommas)
{
    int16_t palabras = -1;
    EXPECT_EQ(val.strFormatearNombre(kNifFisica, "garcia,lopez,juan", &palabras), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(palabras, 3);
    EXPECT_EQ(val.strFormatearNombre(kNifFisica, " GARCIA  ,  LOPEZ  J.  ", &palabras), "GARCIA LOPEZ J.");
    EXPECT_EQ(palabras, 3);
    // The empty part before the comma is dropped from the text but kept in the count, which agrees
    // with booValidarNombre accepting this name above.
    EXPECT_EQ(val.strFormatearNombre(kNifFisica, ",LOPEZ JUAN", &palabras), "LOPEZ JUAN");
    EXPECT_EQ(palabras, 3);
    // A blank name leaves the count unwritten, so the 9 stays. A caller has to set the count
    // beforehand or test for an empty result.
    palabras = 9;
    EXPECT_EQ(val.strFormatearNombre(kNifFisica, "   ", &palabras), "");
    EXPECT_EQ(palabras, 9);
    // For a legal person the text is trimmed and put in capitals; the inner comma and double blank
    // stay, and the word count is given as 0.
    EXPECT_EQ(val.strFormatearNombre(kNifJuridica, " talleres,  sa ", &palabras), "TALLERES,  SA");
    EXPECT_EQ(palabras, 0);
    EXPECT_EQ(val.strFormatearNombre(kNifFisica, "ÑUÑEZ ÁLVAREZ ÍÑIGO", &palabras), "ÑUÑEZ ÁLVAREZ ÍÑIGO");
}

using Identificadores = ValidadorPrueba;

TEST_F(Identificadores, FindingsOfTheSpanishValidatorInSixKeys)
{
    Coleccion hallazgos;
    EXPECT_TRUE(val.booValidarNif(kNifJuridica, hallazgos));
    ASSERT_EQ(hallazgos.Count(), 6);
    // Letra_Control carries a blank at its end that is part of the key; a reader that leaves it
    // out asks for another key.
    const char* claves[] = {"Val_Correcto", "Fmt_Correcto", "PF", "PJ", "Letra_Control ", "Digito_Control"};
    for (long i = 1; i <= 6; ++i)
        EXPECT_EQ(hallazgos.Clave(i), claves[i - 1]);
    EXPECT_TRUE(hallazgos.Item("PJ").CBool());
    EXPECT_FALSE(hallazgos.Item("PF").CBool());
    Coleccion malo;
    // True means the findings were added, not that the identifier holds: '12' also returns true,
    // with a wrong format, neither kind of person and empty control characters. The verdict is in
    // the findings.
    EXPECT_TRUE(val.booValidarNif("12", malo));
    EXPECT_FALSE(malo.Item("Fmt_Correcto").CBool());
    EXPECT_FALSE(malo.Item("PF").CBool());
    EXPECT_FALSE(malo.Item("PJ").CBool());
    EXPECT_EQ(malo.Item("Letra_Control ").CStr(), "");
    EXPECT_EQ(malo.Item("Digito_Control").CStr(), "");
    EXPECT_FALSE(val.booValidarNif(kNifFisica, malo)); // keys already there
}

// Error 7 for presenter, declarant and representative exactly when the Spanish validator
// refuses the identifier, whatever its kind.
TEST_F(Identificadores, Error7ExactlyWhenTheSpanishValidatorRefuses)
{
    const char* nifs[] = {kNifFisica,  kNifFisica2, kNifJuridica, "12345678A",  "X1234567L", "X1234567A",
                          "B12345674", "B12345670", "A5881850",   "A588185011", "",          "123456789",
                          "K1234567L", "Q2826000H", "Q2826000A",  "J00000000",  "12345678z", " 12345678Z "};
    for (const char* nif : nifs) {
        utiles::clsValNIF referencia;
        referencia.strValor(nif);
        const bool refusa = !referencia.booVal_Correcto();
        // Other rules may add errors of their own, so the search is for number 7 on the NIF field
        // of the given object rather than for an exact list.
        auto tiene7 = [&](const Coleccion& errores, const char* obj) {
            for (const Fallo& f : Fallos(errores))
                if (f.cod == 7 && f.obj == obj && f.cmp1 == "NIF")
                    return true;
            return false;
        };
        const Valores persona = {{"NIF", nif},
                                 {"NOM", "GARCIA LOPEZ JUAN"},
                                 {"TIPO_CON", "P"},
                                 {"NOM_CONTACTO", "ANA"},
                                 {"TEL_CONTACTO", "944000000"}};
        const Valores representante = {{"NIF", nif}, {"NOM", "PEREZ PEREZ ANA"}};
        // A blank identifier gets no 7 from any of the three rules, even where the validator
        // refuses it, so it is taken out of the expectation.
        const bool vacio = std::string(nif).find_first_not_of(' ') == std::string::npos;
        {
            Coleccion errores;
            val.booValidarPresentador(*Bolsa({{"PRESENTADOR", Instancia("PRESENTADOR", persona)},
                                              {"REPRESENTANTE", Instancia("REPRESENTANTE", {})}}),
                                      errores, "C");
            EXPECT_EQ(tiene7(errores, "PRESENTADOR"), refusa && !vacio) << "presenter " << nif;
        }
        {
            Coleccion errores;
            val.booValidarDeclarante(*Bolsa({{"DECLARANTE", Instancia("DECLARANTE", persona)},
                                             {"REPRESENTANTE", Instancia("REPRESENTANTE", {})}}),
                                     errores, "C");
            EXPECT_EQ(tiene7(errores, "DECLARANTE"), refusa && !vacio) << "declarant " << nif;
        }
        {
            Coleccion errores;
            val.booValidarRepresentante(*Instancia("REPRESENTANTE", representante), errores, "C");
            EXPECT_EQ(tiene7(errores, "REPRESENTANTE"), refusa && !vacio) << "representative " << nif;
        }
    }
}

using MiembrosSinRegla = ValidadorPrueba;

TEST_F(MiembrosSinRegla, InitialisationSetsTheEightNamesInOrder)
{
    principal::clsGestorValidar917 otro;
    // Eight different names make two exchanged assignments visible, since the members are read
    // back in the order of the arguments.
    ASSERT_TRUE(otro.booInicializar(gestor, "1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(otro.goGestorObjetos(), gestor);
    const std::string nombres[] = {
        otro.strOBJ_TITULO,  otro.strOBJ_PRESENTADOR, otro.strOBJ_DECLARANTE, otro.strOBJ_REPRESENTANTE,
        otro.strOBJ_GENERAL, otro.strOBJ_DECLARACION, otro.strOBJ_OPERACION,  otro.strOBJ_RECTIFICACION};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(nombres[i], std::to_string(i + 1));
    EXPECT_FALSE(otro.booInicializar(nullptr, "", "", "", "", "", "", "", ""));
}

TEST_F(MiembrosSinRegla, ModelCheckAnswersFalseAndMessagesAreKeyed)
{
    Coleccion datos, errores;
    EXPECT_FALSE(val.booValidarModelo917(datos, errores, "C"));
    val.AgregarMsg("uno", "K1");
    // 'k1' equals 'K1' as a key, so the second message is not added: a warning box is raised and
    // the count stays at 1.
    val.AgregarMsg("dos", "k1");
    EXPECT_EQ(val.lngNumeroMensajes(), 1);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].titulo, "Agregar mensaje al Gestor de Validaciones");
    val.VaciarMsg();
    EXPECT_EQ(val.lngNumeroMensajes(), 0);
}

TEST_F(MiembrosSinRegla, ErrorsExistWhenAThirdMemberHoldsEntries)
{
    Coleccion lista;
    // A single error item has five members, but its third, CMP1, is a text and not a collection,
    // so a list of plain items does not count as holding errors.
    lista.Add(Variant(principal::ErrorValidacion::Crear(1, "X", "Grave")));
    EXPECT_FALSE(val.booExistenErrores(lista));
    auto grupo = plataforma::NuevaColeccion();
    grupo->Add(Variant("a"));
    grupo->Add(Variant("b"));
    auto hijos = plataforma::NuevaColeccion();
    grupo->Add(Variant(hijos));
    lista.Add(Variant(grupo));
    EXPECT_FALSE(val.booExistenErrores(lista));
    // hijos is shared with the group, not copied, so adding to it here changes what lista holds:
    // the group's third member now has one entry and the answer turns.
    hijos->Add(Variant("c"));
    EXPECT_TRUE(val.booExistenErrores(lista));
}

TEST_F(MiembrosSinRegla, AnItemWithoutFieldsHoldsEmptyTexts)
{
    const auto e = principal::ErrorValidacion::Crear(1, "DECLARACION", "Grave");
    ASSERT_EQ(e->Count(), 5);
    const char* claves[] = {"COD", "OBJ", "CMP1", "CMP2", "TIP"};
    for (long i = 1; i <= 5; ++i)
        EXPECT_EQ(e->Clave(i), claves[i - 1]);
    EXPECT_EQ(e->Item("COD").VarType(), plataforma::TipoVariant::Long);
    EXPECT_EQ(e->Item("CMP1").CStr(), "");
    EXPECT_EQ(e->Item("CMP2").CStr(), "");
    EXPECT_TRUE(principal::ErrorValidacion::booGrave(*e));
}

TEST_F(MiembrosSinRegla, UndefinedObjectIsAFailureNotAPass)
{
    Coleccion errores;
    // The operation rules ask about an object the definitions lack.
    val.strOBJ_OPERACION = "NO_EXISTE";
    // The operation has its state, number, key, amount and name filled in, so the refusal comes
    // from the missing definition. The box raised as well tells this failure from an ordinary rule
    // error.
    EXPECT_FALSE(val.booValidarOperacion(*Instancia("OPERACION", {{"COD_PAIS", "DE"},
                                                                  {"NIF_COM", "136695976"},
                                                                  {"CLAVE", "E"},
                                                                  {"BASE_IMP", C("1")},
                                                                  {"NOM", "A"}}),
                                         "2T", 2004, errores));
    EXPECT_FALSE(Avisos().empty());
}

} // namespace
} // namespace prueba

namespace prueba
{
namespace
{

// The data database's tables the look-ups read, in a database of the test's own.
class TablasDatos : public ValidadorPrueba
{
  protected:
    void SetUp() override
    {
        ValidadorPrueba::SetUp();
        // The process number keeps test processes running side by side from using one file.
        ruta = ::testing::TempDir() + "/reglas_datos_" + std::to_string(::getpid()) + ".mdb";
        // A file left by an earlier run with the same number would already hold the tables and
        // make CREATE TABLE fail.
        std::remove(ruta.c_str());
        {
            // The inner block releases db, which just creates and fills the tables, before the
            // connection used by the tests opens the same file.
            auto db = deposito::BaseDatos::Crear(ruta);
            db->Ejecutar("CREATE TABLE MUNICIPIOS (CONTADOR INTEGER, CODIGO INTEGER)");
            // CONTADOR is the municipality's code in the list and CODIGO its municipal code:
            // Bilbao is 3 in the list and gets 20.
            db->Ejecutar("INSERT INTO MUNICIPIOS VALUES (3, 20), (4, 27)");
            db->Ejecutar("CREATE TABLE OPERADORES (COD_PAIS TEXT, NIF TEXT, NOMBRE TEXT)");
            // In SQL a doubled quote inside a text stands for one, so the FR row stores X' OR
            // '1'='1 as its number.
            db->Ejecutar("INSERT INTO OPERADORES VALUES ('DE', '136695976', 'WERK GMBH'), "
                         "('FR', 'X'' OR ''1''=''1', 'TRAMPA')");
        }
        auto bd = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(bd->booConectar(ruta, false, false));
        val.objBDEscritura(bd);
        // The test keeps its own hold on the connection that val uses, so it can be closed and
        // reopened from here.
        almacen = bd;
    }
    void TearDown() override
    {
        almacen->CerrarBD();
        std::remove(ruta.c_str());
    }
    std::string ruta;
    std::shared_ptr<deposito::clsInterfazAlmacDAO36> almacen;
};

TEST_F(TablasDatos, MunicipalityOfTheHomeProvinceGetsItsMunicipalCode)
{
    bool correcta = false;
    int32_t cod = 0;
    EXPECT_TRUE(val.booValidarMunicipio(Lista("MUNICIPIOS"), "Bilbo", 48, correcta, "E", cod));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(cod, 20);
    cod = 0;
    EXPECT_TRUE(val.booValidarMunicipio(Lista("MUNICIPIOS"), "Getxo", 48, correcta, "C", cod));
    EXPECT_FALSE(correcta); // in the list, not in the data database
    EXPECT_EQ(cod, 0);
}

// The shipped data database carries both tables, the municipalities from the list's own rows.
TEST_F(TablasDatos, ShippedDataDatabaseAnswersBothLookUps)
{
    // The file is exchanged under the same connection object, closed first and connected again
    // below, so val needs no new assignment.
    almacen->CerrarBD();
    std::remove(ruta.c_str());
    std::filesystem::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", ruta);
    // copy_file takes over the permissions of its source; a read-only source would give a copy
    // that cannot be written, so the owner's write permission is added.
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_TRUE(almacen->booConectar(ruta, false, false));
    bool correcta = false;
    int32_t cod = 0;
    EXPECT_TRUE(val.booValidarMunicipio(Lista("MUNICIPIOS"), "Getxo", 48, correcta, "C", cod));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(cod, 44);
    std::string nombre = "x";
    // True with an empty name means the query ran and found no name for this operator; nombre
    // loses its x.
    EXPECT_TRUE(val.booRecuperarOperador("DE", "136695976", nombre));
    EXPECT_EQ(nombre, "");
}

TEST_F(TablasDatos, OperatorNameWithBoundValues)
{
    std::string nombre;
    EXPECT_TRUE(val.booRecuperarOperador("DE", "136695976", nombre));
    EXPECT_EQ(nombre, "WERK GMBH");
    EXPECT_TRUE(val.booRecuperarOperador("DE", "000000000", nombre));
    EXPECT_EQ(nombre, "");
    // A typed quote is a value, never part of the statement.
    EXPECT_TRUE(val.booRecuperarOperador("FR", "X' OR '1'='1", nombre));
    EXPECT_EQ(nombre, "TRAMPA");
    // Pasted into the statement, this text would make the condition hold for stored rows. Bound as
    // a value it equals no stored number, so the name is empty.
    EXPECT_TRUE(val.booRecuperarOperador("DE", "' OR '1'='1", nombre));
    EXPECT_EQ(nombre, "");
    EXPECT_TRUE(Avisos().empty());
}

} // namespace
} // namespace prueba
