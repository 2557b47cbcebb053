// Worked cases of the engine that the other test files leave out: table layout and the
// lines a table takes, identification order, typed readers, verification of table rows,
// format editing messages and the custom field's extraction, key form and output.
#include "Ayuda.h"

#include "dll/tramas/clsFPCampo.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Currency.h"

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Grabador;
using tramas::clsProcesadorFicheros;

namespace
{
// Each test gets its own processor p, fills it through Cargar and asks it about short records
// written in the test. A later Cargar in the same test replaces the formats of the one before, and
// one that fails leaves none that can be saved.
class TramasEjemplos : public ConCarpeta
{
  protected:
    // Loads the lines as a definition file and answers whether the load succeeded.
    bool Cargar(std::initializer_list<std::string> lineas)
    {
        const std::string f = Ruta("DEF.TXT");
        EscribirDefinicion(f, lineas);
        return p.booFormatos_Cargar(f);
    }
    // The reference points into the format that p's collection keeps alive, so it holds until the
    // next Cargar; the tests ask for it again after each load.
    const tramas::ClsFormato& Formato(const std::string& nombre) const
    {
        return *p.colFormatos().Item(std::string_view(nombre)).Como<tramas::ClsFormato>();
    }
    // Gives the texts in collection order, so one comparison checks contents, order and count
    // together.
    std::vector<std::string> Textos(const Coleccion& c) const
    {
        std::vector<std::string> r;
        for (const auto& v : c)
            r.push_back(v.CStr());
        return r;
    }

    clsProcesadorFicheros p;
};
} // namespace

TEST_F(TramasEjemplos, TableRowsFollowEachOtherAndTheFieldsAfterTheTableComeLast)
{
    // A takes 1 and 2, so the table starts at 3 with rows of 4 + 1 = 5 characters. Its three rows
    // fill 3 to 17 and Z lands on 18, which is also the length of the format.
    ASSERT_TRUE(Cargar({"T | 1 | A | TXT | 2", "T | TAB | FILAS | 3 | 2", "T | - | X | NUM | 4",
                        "T | - | Y | NUM | 1", "T | 2 | Z | TXT | 1"}))
        << Avisos();
    const auto& f = Formato("T");
    const auto* tabla = f.colCampos().Item(2L).Como<tramas::clsTabla>().get();
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->Campo("X")->lngPosicionInicial(1), 3);
    EXPECT_EQ(tabla->Campo("Y")->lngPosicionInicial(1), 7);
    EXPECT_EQ(tabla->lngLongitudFila(), 5);
    EXPECT_EQ(tabla->Campo("Y")->lngPosicionInicial(2), 12);
    EXPECT_EQ(f.Campo("Z")->lngPosicionInicial(0), 18);
    EXPECT_EQ(f.lnglongitud(), 18);

    // A table that got the fields it announced closes: the next line is the format's.
    ASSERT_TRUE(
        Cargar({"U | TAB | T | 2 | 2", "U | - | X | TXT | 1", "U | - | Y | TXT | 1", "U | 1 | Z | TXT | 1"}))
        << Avisos();
    // X and Y belong to the table, so the format counts two elements, T and Z. Two rows of two
    // characters fill 1 to 4 and Z starts at 5.
    EXPECT_EQ(Formato("U").colCampos().Count(), 2);
    EXPECT_NE(Formato("U").Campo("Z"), nullptr);
    EXPECT_EQ(Formato("U").Campo("Z")->lngPosicionInicial(0), 5);

    // A table of no rows takes no room and gives nothing when split.
    ASSERT_TRUE(
        Cargar({"V | 1 | A | TXT | 1", "V | TAB | T | 0 | 1", "V | - | X | TXT | 3", "V | 2 | B | TXT | 1"}))
        << Avisos();
    EXPECT_EQ(Formato("V").lnglongitud(), 2);
    Coleccion col;
    ASSERT_TRUE(p.booFTO_COL("ab", col));
    EXPECT_EQ(Textos(col), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TramasEjemplos, TheFirstLoadedFormatThatMatchesTakesTheRecordAndBlanksAroundTheTypeDoNotCount)
{
    // P and Q ask for the same type value, so their order in the file decides between them. R has
    // no identifying field and takes what the others refuse, the empty record included; placed
    // first it would hide both.
    ASSERT_TRUE(Cargar({"P | - | TIPO | TXT | 2 | 1 | S", "P | 1 | A | TXT | 2",
                        "Q | - | TIPO | TXT | 2 | 1 | S", "Q | 1 | B | TXT | 2", "R | 1 | C | TXT | 4"}))
        << Avisos();
    const struct {
        const char* registro;
        const char* formato;
    } casos[] = {{"1 xy", "P"}, {" 1xy", "P"}, {"1", "P"}, {"2 xy", "R"}, {"", "R"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        Coleccion mac;
        std::string formato;
        ASSERT_TRUE(p.booFTO_MAC(c.registro, mac, formato));
        EXPECT_EQ(formato, c.formato);
    }
}

TEST_F(TramasEjemplos, TypedReadersAndSingleFieldAccessFollowTheFieldsSlice)
{
    // FLAG fills 1 and 2, IMPORTE 3 to 11 and N 12 to 15, so a whole record has 15 characters.
    ASSERT_TRUE(Cargar({"L | 1 | FLAG | TXT | 2", "L | 2 | IMPORTE | NUM | 9", "L | 3 | N | NUM | 4"}))
        << Avisos();
    const struct {
        const char* flag;
        bool valor;
    } flags[] = {{" x", true}, {"S ", true}, {"N ", false}, {"  ", false}};
    for (const auto& c : flags) {
        const std::string r = std::string(c.flag) + "000012345" + "0007";
        EXPECT_EQ(p.booFTO_ExtraerCampo(r, "FLAG", "", 0), c.valor) << c.flag;
    }
    const std::string r = "S 0000123450007";
    // The last argument decides whether the final two digits are decimals: 000012345 reads as
    // 123.45 with true and as 12345 with false.
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "IMPORTE", "", 0, true), *Currency::desdeTexto("123.45"));
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "IMPORTE", "", 0, false), *Currency::desdeTexto("12345"));
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "N", "", 0, "L"), "0007");
    // A record of 14 characters cuts N short, and the result is empty, not the three characters
    // that are left. In the cases below, "ÑÇ000012345000" also has 14 characters but 16 bytes in
    // UTF-8, so counting bytes would find N complete.
    EXPECT_EQ(p.strFTO_ExtraerCampo(r.substr(0, 14), "N", "", 0, "L"), "");
    // A record counts in characters: accents make it longer in bytes, never in characters.
    for (const auto& [registro, n] :
         std::initializer_list<std::pair<std::string, std::string>>{{"ÑÇ0000123450007", "0007"},
                                                                    {"ÑÇ000012345000", ""},
                                                                    {"ÑÇ00001234500Á", ""},
                                                                    {"ÑÇ0000123450ÁÉÜ", "0ÁÉÜ"}})
        EXPECT_EQ(p.strFTO_ExtraerCampo(registro, "N", "", 0, "L"), n) << registro;
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "", "", 0, "L"), "");
    EXPECT_TRUE(HayAviso("Nombre de Campo vacío", "Extraer Campo"));
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "NOESTA", "", 0, "L"), "");
    EXPECT_TRUE(HayAviso("El Nombre del Campo NOESTA no existe en el Formato L", "Identificar Campo"));
    std::string copia = r;
    EXPECT_FALSE(p.booFTO_AsignarValor(copia, "1", "", "", 0, "L"));
    EXPECT_TRUE(HayAviso("Nombre de Campo vacío", "Asignar Valor"));
    EXPECT_EQ(copia, r);
}

TEST_F(TramasEjemplos, VerificationChecksEveryRowOfATableAtItsOwnStart)
{
    ASSERT_TRUE(
        Cargar({"M | - | TIPO | TXT | 1 | M | S", "M | TAB | T | 3 | 1", "M | - | C | TXT | 2 | | | | S"}))
        << Avisos();
    Coleccion errores;
    // The record ends inside row 2: only row 3 has no value (row 2 keeps one character).
    EXPECT_FALSE(p.booFTO_Validar("Mabc", errores));
    EXPECT_EQ(Textos(errores), (std::vector<std::string>{"El campo Ces obligatorio. No tiene valor."}));
    errores.Clear();
    // Rows wholly past the end: the first one is checked and stands for the others.
    EXPECT_FALSE(p.booFTO_Validar("Mab", errores));
    EXPECT_EQ(Textos(errores), (std::vector<std::string>{"El campo Ces obligatorio. No tiene valor."}));

    // A fills 7 characters from 1, since prefix, sign and suffix are added to its three digits; B
    // fills 6 from 8 and D starts at 14. Those are the numbers that close the messages.
    ASSERT_TRUE(Cargar({"N | 1 | A | NE+ | 3", "N | 2 | B | NE+- | 3", "N | 3 | D | DEC3+- | 7"}))
        << Avisos();
    // Each record breaks one rule: a letter among A's digits, X where B's suffix # belongs, a
    // letter among B's digits, and two decimals in D where three are asked.
    const struct {
        std::string registro;
        std::vector<std::string> textos;
    } casos[] = {
        {"*@+12A#*@+12#+12.345", {"Contenido Alfanumerico en un Campo numérico A 1"}},
        {"*@+012#*@+12X+12.345", {"El sufijo de campo no es correcto B 8"}},
        {"*@+012#*@+1A#+12.345", {"Contenido Erroneo en un Campo numérico con signoB 8"}},
        {"*@+012#*@+12#+123.45", {"Contenido Erroneo en un Campo numérico con 3 decimalesD 14"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        errores.Clear();
        EXPECT_EQ(p.booFTO_VerificarRegistro(c.registro, errores, "N"), c.textos.empty());
        auto esperado = c.textos;
        esperado.push_back("El registro no pertenece a ninguno de los formatos posibles.");
        EXPECT_EQ(Textos(errores), esperado);
    }
}

TEST_F(TramasEjemplos, FormatEditingRefusesUnknownNamesWithTheirMessages)
{
    ASSERT_TRUE(Cargar({"A | 1 | X | TXT | 1"}));
    EXPECT_FALSE(p.booBorrarFormato("NADA"));
    EXPECT_TRUE(HayAviso("No existe NADA' en la Colección de Formatos", "Error del Formato")) << Avisos();
    Coleccion d;
    EXPECT_FALSE(p.booABM_Campo("NADA", "X", d, true));
    EXPECT_TRUE(HayAviso("No se encuentra el formato 'NADA'")) << Avisos();
    // The new name must be free, and A itself counts as taken, so renaming a format to its own
    // name is refused.
    EXPECT_FALSE(p.booModificarFormato("A", "A"));
    EXPECT_TRUE(HayAviso("El Formato A definido existe", "Error del Formato"));
    EXPECT_EQ(p.strNombreFormato(1), "A");
    EXPECT_FALSE(p.booAgregarFormato(""));
    // The object in the collection isn't const; the cast just undoes the const that the helper
    // adds to its result.
    auto& f = const_cast<tramas::ClsFormato&>(Formato("A"));
    Grabador().Limpiar();
    EXPECT_FALSE(f.booBorrarCampo(""));
    EXPECT_TRUE(HayAviso("No existe ' ' en la Colección de Formato", "Error del Campo")) << Avisos();

    // A failed load leaves nothing to save back to.
    EXPECT_FALSE(Cargar({"A | 1 | X | TXT | 1", "B | 1 | X | TXT | 1", "A | 2 | Y | TXT | 1"}));
    Grabador().Limpiar();
    // The lines of format A are split by B, which makes the load fail; the successful load at the
    // start of the test no longer counts either.
    EXPECT_FALSE(p.booFicheroFor_GuardarCambios());
    EXPECT_TRUE(HayAviso("No se pueden guardar los cambios si no se ha cargado previamente el formato",
                         "Guardar Cambios"));
}

TEST_F(TramasEjemplos, TheDataListNumbersFieldsAndTableRowsWithoutGaps)
{
    // Two fields, two rows of two fields and one more field make 2 + 2 x 2 + 1 = 7 entries. A
    // field may share its table's name, as T does.
    ASSERT_TRUE(Cargar({"D | 1 | A | TXT | 1", "D | 2 | B | TXT | 1", "D | TAB | T | 2 | 2",
                        "D | - | T | TXT | 1", "D | - | U | TXT | 1", "D | 3 | C | TXT | 1"}))
        << Avisos();
    Coleccion datos;
    p.ObtenerDatosFormato("D", datos);
    ASSERT_EQ(datos.Count(), 7);
    std::vector<long> numeros;
    std::vector<std::string> nombres;
    for (const auto& v : datos) {
        const auto& fila = *v.Como<Coleccion>();
        EXPECT_EQ(fila.Item(1L).CStr(), "D");
        numeros.push_back(fila.Item(2L).CLng());
        nombres.push_back(fila.Item(8L).CStr());
    }
    EXPECT_EQ(numeros, (std::vector<long>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nombres, (std::vector<std::string>{"A", "B", "T", "U", "T", "U", "C"}));
}

TEST_F(TramasEjemplos, ACustomFieldCutsKeysValidatesAndFitsItsValue)
{
    tramas::clsFPCampo c;
    c.strNombre("CAMPO");
    c.lngPosicionInicial(5);
    c.lnglongitud(3);
    // Positions count from 1 and in characters. A record that ends inside the field gives what is
    // left, and one that ends before it gives an empty text.
    EXPECT_EQ(c.strExtraerValor("ABCDEFGH"), "EFG");
    EXPECT_EQ(c.strExtraerValor("ABCDÑ"), "Ñ");
    EXPECT_EQ(c.strExtraerValor("ABC"), "");
    c.strTipo("NUM");
    // The key form of a number drops blanks and leading zeros and stops at the first letter; an
    // empty text gives 0.
    const std::pair<const char*, const char*> claves[] = {
        {"  12", "12"}, {"1 2", "12"}, {"", "0"}, {"007", "7"}, {"7abc", "7"}};
    for (const auto& [valor, clave] : claves)
        EXPECT_EQ(c.strValorClave(valor), clave) << valor;
    c.strTipo("TXT");
    // Text keys are trimmed and put in capitals, ñ included; a type the field doesn't know gives
    // an empty key.
    EXPECT_EQ(c.strValorClave(" ñb "), "ÑB");
    c.strTipo("OTRO");
    EXPECT_EQ(c.strValorClave("x"), "");

    c.strTipo("NUM");
    c.booObligatorio(true);
    // For a mandatory number zero counts as no value. "0A" fails on both grounds: its leading
    // digits give 0 and the letter breaks the type.
    const struct {
        const char* valor;
        bool obligatorio, tipo;
    } validos[] = {{"000", true, false}, {"12A", false, true}, {"0A", true, true}, {"10", false, false}};
    for (const auto& v : validos) {
        bool o = false, t = false;
        EXPECT_EQ(c.booValidar(v.valor, o, t), !v.obligatorio && !v.tipo) << v.valor;
        EXPECT_EQ(o, v.obligatorio) << v.valor;
        EXPECT_EQ(t, v.tipo) << v.valor;
    }
    c.strTipo("TXT");
    bool o = false, t = false;
    // In a text field blanks count as a value: the empty text fails and three blanks pass.
    EXPECT_FALSE(c.booValidar("", o, t));
    EXPECT_TRUE(o);
    EXPECT_TRUE(c.booValidar("   ", o, t));

    c.lnglongitud(4);
    Coleccion v;
    v.Add(std::string("  ÑÇ"), "CAMPO");
    // The value is found by the field's name, trimmed and filled with blanks on the right; a
    // number with no value is filled with zeros.
    EXPECT_EQ(c.strObtenerValorSalida(v), "ÑÇ  ");
    c.strTipo("NUM");
    Coleccion vacio;
    EXPECT_EQ(c.strObtenerValorSalida(vacio), "0000");

    c.lngPosicionInicial(10);
    Coleccion items;
    c.ObtenerDatosCampo(items);
    ASSERT_EQ(items.Count(), 11);
    EXPECT_EQ(items.Item(1L).CLng(), 10);
    EXPECT_EQ(items.Item(2L).CLng(), 13);
    EXPECT_EQ(items.Item(11L).CStr(), "IMPORTACION_OCULTO");
}

TEST_F(TramasEjemplos, GridLinesAndTheQueriesOfAnEmptyFormat)
{
    ASSERT_TRUE(Cargar({"G | - | FECHA | NUM | 8 | 1 | S | Fecha ÑÇ | S | OBJ | PROP | OCULTO,",
                        "G | 7 | NOMBRE | TXT | 3 | | | Nombre | N"}))
        << Avisos();
    Coleccion lineas;
    ASSERT_TRUE(p.booGridCampos_Formato("G", lineas));
    // The columns are joined by tabs without the format's name. A flag left out and a flag N both
    // come out as one blank.
    EXPECT_EQ(Textos(lineas),
              (std::vector<std::string>{"-\tFECHA\tNUM\t8\t1\tS\tFecha ÑÇ\tS\tOBJ\tPROP\tOCULTO,",
                                        "7\tNOMBRE\tTXT\t3\t\t \tNombre\t \t\t\t"}));

    const auto& g = Formato("G");
    Coleccion maestro;
    // FECHA reads "1" with blanks and identifies the record. It is defined with - where NOMBRE has
    // 7, so K_7 is the one entry.
    EXPECT_TRUE(g.booCargar_Maestro("1       abc", maestro, "MAC"));
    ASSERT_EQ(maestro.Count(), 1);
    EXPECT_EQ(maestro.Item(std::string_view("K_7")).CStr(), "abc");

    tramas::ClsFormato vacio;
    vacio.strNombre(" vacío ");
    EXPECT_EQ(vacio.strNombre(), "VACÍO");
    EXPECT_FALSE(vacio.booTieneTabla());
    Coleccion datos;
    EXPECT_FALSE(vacio.booExiste_Si_No_Tabla(datos));
    EXPECT_EQ(datos.Count(), 0);
    // With no identifying fields there is nothing to fail on, so the empty format recognises and
    // verifies whatever it is given.
    EXPECT_TRUE(vacio.booIdentificarRegistro(""));
    Coleccion errores;
    EXPECT_TRUE(vacio.booVerificarRegistro("cualquier cosa", errores));
    Coleccion definicion;
    EXPECT_TRUE(vacio.booFicheroFormato("|", definicion));
    // Even without elements the format writes a line of its own, which loads back as it.
    EXPECT_EQ(Textos(definicion),
              (std::vector<std::string>{" ", " VACÍO| TAB | " + std::string(32, ' ') + "|     |   "}));
}
