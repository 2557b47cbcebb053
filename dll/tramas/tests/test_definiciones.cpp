// Definition files as outside input: whatever loads saves and loads back the same, and the
// memory a split takes follows the record, not the rows a table declares.
#include "Ayuda.h"

#include "dll/tramas/clsProcesadorFicheros.h"

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;
using tramas::clsProcesadorFicheros;

namespace
{
class TramasDefiniciones : public ConCarpeta
{
  protected:
    // Turns pairs of hex digits into bytes, so that a definition can be given exactly, line ends
    // included. A last digit without its pair is ignored.
    static std::string Bytes(const std::string& hex)
    {
        std::string r;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            r += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return r;
    }
};

// Everything a load gives: formats, elements, each field's definition and place.
std::string Descripcion(const clsProcesadorFicheros& p)
{
    std::string r;
    // The row is passed on because a field's place depends on it: fields of a table are asked for
    // row 1, fields outside a table for row 0.
    const auto campo = [&](const tramas::ClsCampo& c, long fila) {
        r += "  " + c.strNombreCampo() + "|" + std::to_string(c.lngContador()) + "|" + c.strTipoCampo() +
             "|" + std::to_string(c.intLongCampo()) + "|" + c.strCampoCiego() + "|" +
             (c.booDefineTipo() ? "S" : "") + "|" + c.strCampoDescripcion() + "|" +
             (c.booObligatorio() ? "S" : "") + "|" + c.strObjeto() + "|" + c.strPropiedad() + "|" +
             c.strTipoVisor() + "@" + std::to_string(c.lngPosicionInicial(fila)) + "\n";
    };
    for (const auto& v : p.colFormatos()) {
        const auto& f = *v.Como<tramas::ClsFormato>();
        r += f.strNombre() + " " + std::to_string(f.lnglongitud()) + "\n";
        for (const auto& e : f.colCampos()) {
            // The cast doubles as the type test: it gives null when the element is a plain field,
            // and the other branch then reads it as one.
            if (auto t = e.Como<tramas::clsTabla>()) {
                r += " TAB " + t->strNombre() + " " + std::to_string(t->lngFilas()) + "\n";
                for (const auto& c : t->Campos())
                    campo(*c, 1);
            } else {
                campo(*e.Como<tramas::ClsCampo>(), 0);
            }
        }
    }
    return r;
}
} // namespace

TEST_F(TramasDefiniciones, WhatLoadsSavesAndLoadsBackTheSame)
{
    // Every definition here is odd but must load: tables with no lines or no rows, repeated names,
    // unknown types, numbers with letters after them, negative or huge lengths, missing columns,
    // blank lines and comments. Loading may settle such values in its own way; what counts is that
    // saving keeps whatever was settled.
    const std::string casos[] = {
        // The two files found by fuzzing: a table of no rows, a format of one unnamed table.
        Bytes("41207c20544142207c2054207c2030207c20310d0a41207c2031207c2058207c20545854207c20310d0a"),
        Bytes("41207c20544142207c7c2032207c20320d0a"),
        "A | TAB | T | 2 | 0\r\nA | 1 | X | TXT | 1\r\nA | 2 | Y | TXT | 1\r\n",
        "A | TAB | T | 2 | 0\r\nB | 1 | X | TXT | 1\r\n",
        "A | TAB | | 0 | 0\r\nA | 1 | X | TXT | 1\r\n",
        "A | TAB | T | 2 | 2\r\nA | - | X | TXT | 1\r\nA | - | X | NUM | 2\r\nA | 1 | Y | TXT | 1\r\n",
        "A | 1 | X | XYZ | 3\r\nA | 2x | Y | NUM+- | 1\r\nA | 3 | Z\r\nA | - | W | TXT | 9a\r\n",
        "A | 1 | X | TXT | 2 | filler | s | Descripci\xF3n | S | obj | prop | oculto,importacion_oculto,\r\n",
        "A | 1 | X | TXT | 2\r\nA | 2 | X | NUM | 4\r\nA | TAB | T | 1500 | 2x\r\nA | - | P | NE+ | 3\r\n"
        "A | - | P | NE+- | 3\r\nA | 3 | Q | TXT | 1\r\n",
        "A | 123456 | X | TXT | 1\r\nA | TAB | T | 99999999999 | 1\r\nA | - | Z | NUM | 2\r\n"
        "A | - | Y | NUM | 40000\r\n",
        "A | 1 | X | TXT | -3\r\n\r\n| comentario\r\nb | 1 | X | DEC3+- | 5 | 12A\r\n",
    };
    // The chain is origen, uno, copia, dos, otra, tres. The original text is not compared with the
    // first copy, because saving may write the same definition differently.
    for (const std::string& definicion : casos) {
        SCOPED_TRACE(definicion);
        Grabador().Limpiar();
        const std::string origen = Ruta("ORIGEN.TXT"), copia = Ruta("COPIA.TXT"), otra = Ruta("OTRA.TXT");
        Escribir(origen, definicion);
        clsProcesadorFicheros uno, dos, tres;
        ASSERT_TRUE(uno.booFormatos_Cargar(origen)) << Avisos();
        ASSERT_TRUE(uno.booFormatos_Guardar(copia)) << Avisos();
        ASSERT_TRUE(dos.booFormatos_Cargar(copia)) << Avisos() << Leer(copia);
        EXPECT_EQ(Descripcion(dos), Descripcion(uno)) << Leer(copia);
        ASSERT_TRUE(dos.booFormatos_Guardar(otra)) << Avisos();
        // From the first save on the text must be stable: saving what was loaded from a saved file
        // gives the same bytes.
        EXPECT_EQ(Leer(otra), Leer(copia));
        ASSERT_TRUE(tres.booFormatos_Cargar(otra)) << Avisos();
        EXPECT_EQ(Descripcion(tres), Descripcion(uno));
    }
}

TEST_F(TramasDefiniciones, ADuplicateInATableIsReportedAndStillCountsAsOneOfItsLines)
{
    const std::string f = Ruta("T.TXT");
    // In a TAB line the fourth column is the number of rows and the fifth the number of definition
    // lines that belong to the table. Here those are the two X lines, and Y lies outside.
    EscribirDefinicion(
        f, {"A | TAB | T | 2 | 2", "A | - | X | TXT | 1", "A | - | X | NUM | 2", "A | 1 | Y | TXT | 1"});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
    EXPECT_TRUE(HayAviso("", "Agregar Campo")) << Avisos();
    const auto& a = *p.colFormatos().Item(1L).Como<tramas::ClsFormato>();
    // If the refused duplicate did not count as a line, the table would take Y as its second one
    // and the format would hold a single element.
    ASSERT_EQ(a.colCampos().Count(), 2);
    EXPECT_EQ(a.colCampos().Item(1L).Como<tramas::clsTabla>()->lngCampos(), 1);
    // Only the first X, one character long, takes up room: two rows fill positions 1 and 2, so Y
    // starts at 3.
    EXPECT_EQ(a.Campo("Y")->lngPosicionInicial(0), 3);
}

TEST_F(TramasDefiniciones, ASplitMakesNoMoreRowsThanTheRecordHolds)
{
    // 34 bytes declaring a table of 200,000,000 rows of one character.
    const std::string f = Ruta("GRANDE.TXT");
    Escribir(f, Bytes("417c5441427c547c3230303030303030307c310d0a417c317c587c5458547c310d0a"));
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
    // The declared number is kept as written; the limit applies when a record is split, not when
    // the definition is loaded.
    EXPECT_EQ(p.lngNumFilasTabla("A", "T"), 200000000);

    Coleccion col;
    // One character fills one row, so the result has a single row and not 200,000,000.
    ASSERT_TRUE(p.booFTO_COL("Q", col));
    ASSERT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Item(1L).Como<Coleccion>()->Item(1L).CStr(), "Q");
    Coleccion mao;
    std::string formato;
    ASSERT_TRUE(p.booFTO_MAO("QRS", mao, formato));
    Coleccion pares;
    ASSERT_TRUE(p.booFTO_CamposValoresCOL("QRS", pares, ""));
    ASSERT_EQ(pares.Count(), 3);
    // Fields of a table are keyed by name and row number, so the third row of X is "X3".
    EXPECT_EQ(pares.Item(3L).Como<Coleccion>()->Item(std::string_view("CAMPO")).CStr(), "X3");
    Coleccion errores;
    // Rows that the record does not reach are not reported as errors.
    EXPECT_TRUE(p.booFTO_Validar("QRS", errores));
    EXPECT_EQ(errores.Count(), 0);
    // One field can be fetched directly by table and row: row 2 of "QRS" is its second character.
    EXPECT_EQ(p.strFTO_ExtraerCampo("QRS", "X", "T", 2, "A"), "R");
}

TEST_F(TramasDefiniciones, RowsPastAShortRecordAreLeftOutOfEverySplit)
{
    const std::string f = Ruta("T.TXT");
    // K takes position 1, each of the four rows takes three (X two, Y one) from position 2 on, and
    // Z stands at 14.
    EscribirDefinicion(f,
                       {"A | 1 | K | TXT | 1", "A | TAB | T | 4 | 2", "A | - | X | TXT | 2 | | | | | O | X",
                        "A | - | Y | NUM | 1 | | | | | O | Y", "A | 2 | Z | TXT | 1"});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
    // Row 1 whole, row 2 cut inside; rows 3 and 4 start past the end.
    const std::string r = "kab1c";
    Coleccion col;
    ASSERT_TRUE(p.booFTO_COL(r, col));
    // K, the two rows that the record reaches, and Z. Fields outside the table are kept even when
    // the record ends before them.
    ASSERT_EQ(col.Count(), 1 + 2 + 1);
    EXPECT_EQ(col.Item(3L).Como<Coleccion>()->Item(1L).CStr(), "c");
    // Row 2 starts at position 5 with "c", and its Y would be at 7, past the end. A row that has
    // begun keeps all its fields, the unreached ones empty.
    EXPECT_EQ(col.Item(3L).Como<Coleccion>()->Item(2L).CStr(), "");
    EXPECT_EQ(col.Item(4L).CStr(), "");
    Coleccion mao;
    std::string formato;
    ASSERT_TRUE(p.booFTO_MAO(r, mao, formato));
    // Only X and Y name an object, so there is one entry for each row kept and none for K or Z.
    EXPECT_EQ(mao.Count(), 2);
    Coleccion pares;
    ASSERT_TRUE(p.booFTO_CamposValoresCOL(r, pares, ""));
    EXPECT_EQ(pares.Count(), 1 + 4 + 1);
}

// The split by object and property is checked against the split into a list of object,
// property and value, which walks the fields one by one: the same objects in the order of their
// first field, the same values, for one record after another of the format.
TEST_F(TramasDefiniciones, SplitByObjectGivesTheFieldsOfTheListSplit)
{
    const std::string f = Ruta("O.TXT");
    // K decides the format: a record that begins with A is split by the first one, with B by the
    // second. Object names differ in case on purpose (Uno and uno, DOS and Dos), K and S have no
    // object, and in format B the properties X and x collide.
    EscribirDefinicion(f, {"A | - | K | TXT | 1 | A | S", "A | 1 | X | TXT | 2 | | | | | Uno | X",
                           "A | 2 | Y | TXT | 3 | | | | | DOS | Y", "A | 3 | Z | TXT | 1 | | | | | uno | Z",
                           "A | 4 | S | TXT | 2", "A | 5 | W | TXT | 2 | | | | | Dos | W",
                           "B | - | K | TXT | 1 | B | S", "B | 1 | X | TXT | 2 | | | | | O | X",
                           "B | 2 | Y | TXT | 2 | | | | | O | x"});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
    // Counted one per letter, ÑÇÁ is exactly field Y. The record "A" leaves every later field
    // empty, and "AxyzzyP" ends after Z.
    for (const std::string r : {"AabcdeZ..vw", "A12ÑÇÁ3  45", "A", "AxyzzyP"}) {
        Coleccion mao, map;
        std::string formato;
        ASSERT_TRUE(p.booFTO_MAO(r, mao, formato)) << r;
        ASSERT_TRUE(p.booFTO_MAP(r, map)) << r;
        std::vector<std::string> objetos;
        for (const auto& e : map) {
            const auto& entrada = *e.Como<Coleccion>();
            const std::string objeto = entrada.Item(std::string_view("OBJETO")).CStr();
            // Collects each object once, in the spelling of its first field and ignoring case, to
            // work out the order that the other split must follow.
            if (std::find_if(objetos.begin(), objetos.end(), [&](const std::string& o) {
                    return plataforma::IgualesSinCaso(o, objeto);
                }) == objetos.end())
                objetos.push_back(objeto);
            const auto* valores = mao.Buscar(objeto);
            ASSERT_NE(valores, nullptr) << r << " " << objeto;
            EXPECT_EQ(valores->Como<Coleccion>()
                          ->Item(std::string_view(entrada.Item(std::string_view("PROPIEDAD")).CStr()))
                          .CStr(),
                      entrada.Item(std::string_view("VALOR")).CStr())
                << r;
        }
        // The loop proved that each listed object is in the map; equal counts prove that the map
        // has no others.
        ASSERT_EQ(mao.Count(), static_cast<long>(objetos.size())) << r;
        for (long i = 1; i <= mao.Count(); ++i)
            EXPECT_EQ(mao.Clave(i), objetos[static_cast<size_t>(i - 1)]) << r;
        // X and Z meet under one object although one line says Uno and the other uno.
        EXPECT_EQ(mao.Item(std::string_view("UNO")).Como<Coleccion>()->Count(), 2);
    }
    // Each record's map is its own: changing one leaves the next untouched.
    Coleccion primero, segundo;
    std::string formato;
    ASSERT_TRUE(p.booFTO_MAO("Aabcdefghij", primero, formato));
    // One value is replaced and one property removed, so that sharing with a later result would
    // show up either way.
    primero.Item(std::string_view("uno")).Como<Coleccion>()->Item(1L) = plataforma::Variant("cambiado");
    primero.Item(std::string_view("uno")).Como<Coleccion>()->Remove(2L);
    ASSERT_TRUE(p.booFTO_MAO("Aabcdefghij", segundo, formato));
    EXPECT_EQ(segundo.Item(std::string_view("UNO")).Como<Coleccion>()->Item(1L).CStr(), "ab");
    // Z is the property removed above; finding "f" here shows that the removal did not reach this
    // map.
    EXPECT_EQ(segundo.Item(std::string_view("UNO")).Como<Coleccion>()->Item(std::string_view("z")).CStr(), "f");
    // A property twice in one object fails the split with its box, every time.
    for (int vez = 0; vez < 2; ++vez) {
        Coleccion mao;
        // Property names ignore case, so X and x of the object O are the same key. The second
        // round shows that a first failure leaves nothing behind that would let the same record
        // pass.
        EXPECT_FALSE(p.booFTO_MAO("Bxxyy", mao, formato));
        EXPECT_TRUE(HayAviso("", "Carga Maestro")) << Avisos();
        // Without clearing, the notice of the first round would satisfy the check in the second.
        plataforma::Grabador().Limpiar();
    }
}
