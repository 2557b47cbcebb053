// Loading of object definitions through the storage contract, the box-number index built on
// the way, and the typed reads of every column.
#include "GestorCargado.h"
#include "plataforma/pruebas/AlmacenPrueba.h"

#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using namespace prueba;
using moldes::clsgestorObjetos;
using plataforma::Grabador;

// The load makes two storage calls on the same contract: the first fetches the object names and
// creates the definitions, the second fetches the property rows that fill them. The double records
// the arguments of each call, so index 0 below is the name query and index 1 the row query.
TEST(MoldesCargaDefiniciones, AsksForNamesThenForEveryRowInTheFixedColumnOrder)
{
    Grabador().Limpiar();
    AlmacenPrueba almacen(FilasBase());
    clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    // Stops the test if a call is missing, since the checks below index the recorded arguments of
    // both.
    ASSERT_EQ(almacen.llamadas, 2);
    EXPECT_EQ(almacen.campos[0], std::vector<std::string>{"OBJETO"});
    EXPECT_EQ(almacen.orden[0], std::vector<std::string>{"OBJETO"});
    EXPECT_EQ(almacen.tablas[0], std::vector<std::string>{"OBJETOS"});
    // The order is part of the contract because rows are read by position, not by column name.
    // Counting from zero, NUM is 8, PARTIDA is 11 and MODALIDAD, the last of the 22, is 21. Moving
    // a name here means moving the matching cell in every base row.
    const std::vector<std::string> columnas = {
        "OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
        "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
        "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
        "MODALIDAD"};
    EXPECT_EQ(almacen.campos[1], columnas);
    // Sorting by OBJETO and then ORDEN brings the rows of one object together in their defined
    // sequence, which the property list checked below depends on.
    EXPECT_EQ(almacen.orden[1], (std::vector<std::string>{"OBJETO", "ORDEN"}));
    EXPECT_EQ(almacen.opciones, (std::vector<long>{0, 0}));
    ASSERT_EQ(gestor.Objetos()->Count(), 2);
    // Positions in these collections count from 1, and the names come back in the sorted order of
    // the first query.
    EXPECT_EQ(gestor.Objetos()->Clave(1), "DECLARACION");
    EXPECT_EQ(gestor.Objetos()->Clave(2), "OPERACION");
    plataforma::Coleccion lista;
    // The leftover item shows that the call empties the list it is given before filling it. The
    // lower-case object name shows that the lookup ignores case.
    lista.Add(std::string("basura"));
    gestor.ObtenerListaPropiedades("operacion", lista);
    EXPECT_EQ(AlmacenPrueba::Textos(lista), (std::vector<std::string>{"NIF", "BASE", "CLAVE"}));
    EXPECT_TRUE(Grabador().Avisos().empty());
}

// A table without rows is a valid result and not a failure: the load succeeds, silently, with no
// definitions.
TEST(MoldesCargaDefiniciones, AnEmptyTableLoadsNoObjects)
{
    Grabador().Limpiar();
    AlmacenPrueba almacen({});
    clsgestorObjetos gestor;
    EXPECT_TRUE(gestor.booCargarGestorObjetos(almacen));
    EXPECT_EQ(gestor.Objetos()->Count(), 0);
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST(MoldesCargaDefiniciones, FaultyDefinitionsFailTheLoadWithAClearMessage)
{
    // Each case edits one thing in a good set of rows, then names the title and a piece of the
    // text expected in the last message. An index pair such as f[2][8] is row 2, column NUM, both
    // counted from zero.
    struct Caso {
        const char* nombre;
        void (*alterar)(std::vector<Fila>&);
        const char* titulo;
        const char* fragmento;
    } casos[] = {
        {"box number used twice", [](std::vector<Fila>& f) { f[9][11] = "7"; }, "Agregar Indice",
         "Hay dos propiedades con el mismo número de partida '7'"},
        {"property name used twice in one object", [](std::vector<Fila>& f) { f[1][2] = "ejercicio"; },
         "Cargar Propiedad", ""},
        {"row with a missing column", [](std::vector<Fila>& f) { f[3].pop_back(); }, "Cargar Gestor Objetos",
         "tiene 21 columnas"},
        {"row with an unknown extra column", [](std::vector<Fila>& f) { f[3].push_back("X"); },
         "Cargar Gestor Objetos", "tiene 23 columnas"},
        {"length that is not a number", [](std::vector<Fila>& f) { f[2][8] = "abc"; },
         "Cargar Gestor Objetos",
         "'NUM' de la propiedad 'PRESENTADA' del objeto 'DECLARACION' no es un número"},
        {"counter that is not a number", [](std::vector<Fila>& f) { f[2][10] = "1x"; },
         "Cargar Gestor Objetos", "'CONTADOR'"},
        {"decimals that are not a number", [](std::vector<Fila>& f) { f[5][14] = "dos"; },
         "Cargar Gestor Objetos", "'DECIMALES'"},
    };
    for (const auto& c : casos) {
        Grabador().Limpiar();
        // A fresh copy for each case, because alterar changes the rows in place and the faults
        // would otherwise pile up.
        auto filas = FilasBase();
        c.alterar(filas);
        AlmacenPrueba almacen(filas);
        clsgestorObjetos gestor;
        EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen)) << c.nombre;
        ASSERT_FALSE(Grabador().Avisos().empty()) << c.nombre;
        // The last message is the one that counts, since a failure may be reported at more than
        // one level on its way out.
        EXPECT_EQ(Grabador().Avisos().back().titulo, c.titulo) << c.nombre;
        EXPECT_NE(Grabador().Avisos().back().texto.find(c.fragmento), std::string::npos)
            << c.nombre << ": " << Grabador().Avisos().back().texto;
        EXPECT_EQ(Grabador().Avisos().back().botones, plataforma::vbInformation);
    }
}

TEST(MoldesCargaDefiniciones, AFailingStorageOrAReplacedColumnListFailsTheLoad)
{
    // Call 1 is the name query and call 2 the row query. The manager must pass on either failure
    // without adding a message; the double shows none, so the recorder stays empty.
    for (int llamada : {1, 2}) {
        Grabador().Limpiar();
        AlmacenPrueba almacen(FilasBase());
        almacen.fallarEnLlamada = llamada;
        clsgestorObjetos gestor;
        EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen));
        EXPECT_TRUE(Grabador().Avisos().empty()) << "the storage shows its own messages";
    }
    Grabador().Limpiar();
    AlmacenPrueba almacen(FilasBase());
    clsgestorObjetos gestor;
    // Item counts from 1, so 9 is the NUM column. As cells are read by position, a changed list
    // could put values in the wrong attributes; the manager therefore refuses it before asking the
    // storage for anything, which the zero call count confirms.
    gestor.Campos()->Item(9) = std::string("LONGITUD");
    EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen));
    EXPECT_EQ(almacen.llamadas, 0);
    ASSERT_EQ(Grabador().Avisos().size(), 1u);
    EXPECT_EQ(Grabador().Avisos()[0].titulo, "Cargar Gestor Objetos");
}

TEST(MoldesCargaDefiniciones, APropertyOfAnObjectNotListedFailsTheLoad)
{
    // A storage whose name list misses OPERACION.
    class Incompleto : public AlmacenPrueba
    {
      public:
        using AlmacenPrueba::AlmacenPrueba;
        // The base double answers first and counts the call, so a count of 1 means that the name
        // query has just been served. Names arrive sorted, so removing the last one takes out
        // OPERACION. The second call is left alone, and its OPERACION rows then arrive with no
        // definition to receive them.
        bool booRecuperarDatos(plataforma::Coleccion& a, plataforma::Coleccion& b, plataforma::Coleccion& c,
                               plataforma::Coleccion& d, plataforma::Coleccion& e) override
        {
            const bool r = AlmacenPrueba::booRecuperarDatos(a, b, c, d, e);
            if (llamadas == 1)
                e.Remove(e.Count());
            return r;
        }
    };
    Grabador().Limpiar();
    Incompleto almacen(FilasBase());
    clsgestorObjetos gestor;
    EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen));
    ASSERT_FALSE(Grabador().Avisos().empty());
    EXPECT_EQ(Grabador().Avisos().back().titulo, "Cargar Gestor Objetos");
}

// Loading adds to what the manager already holds and does not replace it, so a reload needs a new
// manager. Both object names clash first, giving one message each, and the load still goes on to
// the rows. The first repeated property then ends it, hence a single "Cargar Propiedad" message
// although there are many rows.
TEST(MoldesCargaDefiniciones, ASecondLoadOfTheSameManagerFails)
{
    Grabador().Limpiar();
    AlmacenPrueba almacen(FilasBase());
    clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen));
    std::vector<std::string> titulos;
    for (const auto& a : Grabador().Avisos())
        titulos.push_back(a.titulo);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Crear Definicion Objeto", "Crear Definicion Objeto",
                                                 "Cargar Propiedad"}));
}

using MoldesAtributos = GestorCargado;

// Checks that each accessor reads its own column and converts it. Names are given in mixed case on
// purpose, as both object and property lookups ignore it.
TEST_F(MoldesAtributos, EveryColumnIsReadAsItsType)
{
    EXPECT_EQ(gestor.strTipoMemoria("declaracion", "ejercicio"), "LNG");
    EXPECT_EQ(gestor.strTipoDato("DECLARACION", "TOT_BASE"), "IMPORTE");
    EXPECT_EQ(gestor.strTipoExterno("DECLARACION", "TOT_BASE"), "IMP");
    EXPECT_EQ(gestor.strTipoSalida("DECLARACION", "TOT_BASE"), "IMPS");
    EXPECT_EQ(gestor.strModalidad("DECLARACION", "TOT_BASE"), "M1");
    EXPECT_EQ(gestor.strTag("DECLARACION", "nombre"), "RD_04");
    EXPECT_TRUE(gestor.booSubPartida("DECLARACION", "TOT_BASE"));
    EXPECT_FALSE(gestor.booSubPartida("DECLARACION", "EJERCICIO"));
    // The two counters come from separate columns, CONTADOR and CONTADOR_ALTERNATIVO, and the
    // different values 12 and 3 would expose a mix-up.
    EXPECT_EQ(gestor.lngContador("DECLARACION", "PRESENTADA"), 12);
    EXPECT_EQ(gestor.lngContadorAlternativo("DECLARACION", "PRESENTADA"), 3);
    EXPECT_EQ(gestor.lngPartida("DECLARACION", "TOT_BASE"), 7);
    EXPECT_EQ(gestor.lngPartida("DECLARACION", "PRESENTADA"), 0) << "empty PARTIDA";
    EXPECT_EQ(gestor.lngPartida("DECLARACION", "EJERCICIO"), 0);
    EXPECT_EQ(gestor.intDecimales("DECLARACION", "PORCENTAJE"), 2);
    EXPECT_EQ(gestor.intDecimales("DECLARACION", "TOT_BASE"), 0) << "empty DECIMALES";
    EXPECT_EQ(gestor.lngNumero("OPERACION", "NIF"), 9);
    EXPECT_EQ(gestor.lngLongitudExterna("DECLARACION", "TOT_BASE"), 15);
    EXPECT_EQ(gestor.lngLongitudSalida("DECLARACION", "TOT_BASE"), 17);
    EXPECT_TRUE(gestor.booAdmiteNegativo("DECLARACION", "TOT_BASE")) << "lower-case s";
    EXPECT_FALSE(gestor.booAdmiteNegativo("DECLARACION", "EJERCICIO"));
    // The language code is trimmed and compared without case, so " e " selects the Basque text.
    // The description itself keeps its trailing space. A code that is not recognised, such as X
    // below, falls back to the Spanish text.
    EXPECT_EQ(gestor.strDescripcion("DECLARACION", "NOMBRE", " e "), "Izena ") << "not trimmed";
    EXPECT_EQ(gestor.strDescripcion("DECLARACION", "NOMBRE", "C"), "Nombre ");
    EXPECT_EQ(gestor.strDescripcion("DECLARACION", "NOMBRE", ""), "Nombre ");
    EXPECT_EQ(gestor.strDescripcion("DECLARACION", "NOMBRE", "X"), "Nombre ");
    EXPECT_TRUE(Avisos().empty());
    // Goes past the manager to the definition it holds, for the reads by position and the
    // mandatory flag. The typed conversion must be checked before use because it yields a null
    // pointer for another type.
    const auto definicion = gestor.Objetos()->Item("Declaracion").Como<moldes::clsDefinicionObjeto>();
    ASSERT_TRUE(definicion);
    EXPECT_EQ(definicion->strDescripcion("EJERCICIO", "E"), "Ekitaldia");
    EXPECT_TRUE(definicion->booObligatorio("NOMBRE")) << "OBLIGATORIO s counts";
    EXPECT_FALSE(definicion->booObligatorio("TOT_BASE"));
    EXPECT_EQ(definicion->strPropiedad(2), "TOT_BASE");
}

TEST_F(MoldesAtributos, DecimalsRoundHalvesToEvenAndPropertyNamesAreTrimmedAtPosition)
{
    moldes::clsDefinicionObjeto d;
    d.strNombreObjeto("X");
    // The number is rounded with halves going to the even neighbour: 2.5 gives 2 and 3.5 gives 4,
    // while 2.7 gives 3. Reading stops at a comma, so "1,5" counts as 1. Rendered amounts follow
    // another rule, with halves away from zero, so the two must not share a rounding helper.
    const char* decimales[] = {"", "2", "2.7", "2.5", "3.5", "1,5"};
    const int16_t esperados[] = {0, 2, 3, 2, 4, 1};
    for (int i = 0; i < 6; ++i) {
        plataforma::Coleccion fila;
        Fila f = FilasBase()[5];
        // All six rows go into one definition, so each needs its own name or the second would be
        // refused as a duplicate.
        f[2] = "Nif " + std::to_string(i);
        f[14] = decimales[i];
        for (const auto& v : f)
            fila.Add(v);
        ASSERT_TRUE(d.booCargarPropiedad(fila));
        EXPECT_EQ(d.intDecimales(f[2]), esperados[i]) << decimales[i];
        // Positions count from 1 while the loop counts from 0. The stored "Nif 0" comes back as
        // "NIF 0": upper case, with the inner space kept.
        EXPECT_EQ(d.strPropiedad(static_cast<int16_t>(i + 1)), "NIF " + std::to_string(i));
    }
    plataforma::Coleccion fila;
    const auto filas = FilasBase();
    for (auto v : filas[8]) {
        // Only the cell that holds the name is changed, gaining mixed case and a trailing space;
        // the read by position must give back the plain NIF.
        fila.Add(v == "NIF" ? std::string("Nif ") : v);
    }
    moldes::clsDefinicionObjeto e;
    ASSERT_TRUE(e.booCargarPropiedad(fila));
    EXPECT_EQ(e.strPropiedad(1), "NIF");
    EXPECT_TRUE(Avisos().empty());
}

// The default is stored as text and converted by memory type when asked for. CUR skips spaces and
// stops at the first character that cannot belong to a number: " - 1 2.5x" gives -12.5, "12,5"
// gives 12 and "abc" gives 0. LNG rounds halves to even, so 3.5 gives 4. BOO accepts only a
// capital S, unlike the flag for negative amounts, which also takes a lower-case one.
TEST_F(MoldesAtributos, TypedDefaultsByMemoryType)
{
    using plataforma::Variant;
    struct Caso {
        const char* tipo;
        const char* defecto;
        Variant esperado;
    } casos[] = {
        {"CUR", "12.5", Variant(C("12.5"))},
        {"CUR", "12,5", Variant(C("12"))},
        {"CUR", "", Variant(C("0"))},
        {"CUR", " - 1 2.5x", Variant(C("-12.5"))},
        {"CUR", "922337203685477.5807", Variant(C("922337203685477.5807"))},
        {"CUR", "abc", Variant(C("0"))},
        {"LNG", "", Variant(int32_t{0})},
        {"LNG", "2.5", Variant(int32_t{2})},
        {"LNG", "3.5", Variant(int32_t{4})},
        {"BOO", "S", Variant(true)},
        {"BOO", "s", Variant(false)},
        {"BOO", "", Variant(false)},
        {"STR", " ÑÇÁ ", Variant("ÑÇÁ")},
        {"DBL", "7", Variant("")},
    };
    for (const auto& c : casos) {
        // A new definition for each case, since every row carries the same property name,
        // EJERCICIO, and one definition accepts it once.
        moldes::clsDefinicionObjeto d;
        plataforma::Coleccion fila;
        Fila f = FilasBase()[0];
        f[5] = c.tipo;
        f[7] = c.defecto;
        for (const auto& v : f)
            fila.Add(v);
        ASSERT_TRUE(d.booCargarPropiedad(fila));
        EXPECT_EQ(d.varValorDefecto("EJERCICIO"), c.esperado) << c.tipo << " " << c.defecto;
    }
    // Text that cannot be read as a number falls back silently, so no case may have left a
    // message.
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(MoldesAtributos, AnObjectNotLoadedAnswersNeutrallyUnderTheManagerTitle)
{
    struct Caso {
        const char* titulo;
        // Calls one accessor and tells whether it gave the neutral value of its type: an empty
        // text, zero or false.
        std::function<bool(clsgestorObjetos&)> neutro;
    } casos[] = {
        {"Tipo", [](clsgestorObjetos& g) { return g.strTipoMemoria("NADA", "X").empty(); }},
        {"Tipo externo", [](clsgestorObjetos& g) { return g.strTipoExterno("NADA", "X").empty(); }},
        {"Tipo salida", [](clsgestorObjetos& g) { return g.strTipoSalida("NADA", "X").empty(); }},
        {"Modalidad", [](clsgestorObjetos& g) { return g.strModalidad("NADA", "X").empty(); }},
        {"TAG", [](clsgestorObjetos& g) { return g.strTag("NADA", "X").empty(); }},
        {"SubPartida", [](clsgestorObjetos& g) { return !g.booSubPartida("NADA", "X"); }},
        {"Contador", [](clsgestorObjetos& g) { return g.lngContador("NADA", "X") == 0; }},
        {"Comprobar Admite Negativos",
         [](clsgestorObjetos& g) { return g.lngContadorAlternativo("NADA", "X") == 0; }},
        {"Partida", [](clsgestorObjetos& g) { return g.lngPartida("NADA", "X") == 0; }},
        {"Partida", [](clsgestorObjetos& g) { return g.intDecimales("NADA", "X") == 0; }},
        {"Partida", [](clsgestorObjetos& g) { return g.strTipoDato("NADA", "X").empty(); }},
        {"Numero", [](clsgestorObjetos& g) { return g.lngNumero("NADA", "X") == 0; }},
        {"Longitud externa", [](clsgestorObjetos& g) { return g.lngLongitudExterna("NADA", "X") == 0; }},
        {"Longitud salida", [](clsgestorObjetos& g) { return g.lngLongitudSalida("NADA", "X") == 0; }},
        {"Comprobar Admite Negativos", [](clsgestorObjetos& g) { return !g.booAdmiteNegativo("NADA", "X"); }},
        {"Obtener Descripción",
         [](clsgestorObjetos& g) { return g.strDescripcion("NADA", "X", "C").empty(); }},
        {"Valor Por defecto de una Propiedad",
         [](clsgestorObjetos& g) { return g.varValorDefecto("NADA", "X") == plataforma::Variant(""); }},
    };
    for (const auto& c : casos) {
        Limpiar();
        EXPECT_TRUE(c.neutro(gestor)) << c.titulo;
        // Comparing the whole list checks the number of messages as well as the title: the manager
        // reports the missing object once and does not go on to look for the property.
        EXPECT_EQ(Titulos(), std::vector<std::string>{c.titulo});
    }
}

// Here the object exists, so the manager hands the request to its definition, which reports the
// missing property itself. The manager must not add a second message. The same strTipoMemoria call
// is therefore titled "Tipo Memoria" here and "Tipo" when the object is missing.
TEST_F(MoldesAtributos, APropertyTheObjectLacksIsReportedOnceUnderTheDefinitionTitle)
{
    struct Caso {
        const char* titulo;
        std::function<bool(clsgestorObjetos&)> neutro;
    } casos[] = {
        {"Tipo Memoria", [](clsgestorObjetos& g) { return g.strTipoMemoria("DECLARACION", "NADA").empty(); }},
        {"Tipo Dato", [](clsgestorObjetos& g) { return g.strTipoDato("DECLARACION", "NADA").empty(); }},
        {"Longitud del campo", [](clsgestorObjetos& g) { return g.lngNumero("DECLARACION", "NADA") == 0; }},
        {"Contador", [](clsgestorObjetos& g) { return g.lngContador("DECLARACION", "NADA") == 0; }},
        {"Decimales", [](clsgestorObjetos& g) { return g.intDecimales("DECLARACION", "NADA") == 0; }},
        {"Descripcion",
         [](clsgestorObjetos& g) { return g.strDescripcion("DECLARACION", "NADA", "E").empty(); }},
        {"Tag", [](clsgestorObjetos& g) { return g.strTag("DECLARACION", "NADA").empty(); }},
        {"Admite Negativo", [](clsgestorObjetos& g) { return !g.booAdmiteNegativo("DECLARACION", "NADA"); }},
        {"Valor por defecto",
         [](clsgestorObjetos& g) { return g.varValorDefecto("DECLARACION", "NADA").IsEmpty(); }},
    };
    for (const auto& c : casos) {
        Limpiar();
        EXPECT_TRUE(c.neutro(gestor)) << c.titulo;
        EXPECT_EQ(Titulos(), std::vector<std::string>{c.titulo});
    }
}

TEST_F(MoldesAtributos, BoxNumberLookups)
{
    // Filled beforehand to show that the lookup overwrites both outputs. The failed lookup of box
    // 99 below must do so too, or a caller that ignores the result would go on using OPERACION and
    // BASE from the previous hit.
    std::string objeto = "x", propiedad = "y";
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(30, objeto, propiedad));
    EXPECT_EQ(objeto, "OPERACION");
    EXPECT_EQ(propiedad, "BASE");
    EXPECT_FALSE(gestor.booObtenerObjetoyPropiedadPorPartida(99, objeto, propiedad));
    EXPECT_EQ(objeto, "");
    EXPECT_EQ(propiedad, "");
    EXPECT_TRUE(gestor.booExisteNumeroPartida(7));
    // Properties without a box number read as 0, as EJERCICIO does, but they are kept out of the
    // index; otherwise the second of them would clash as a duplicate. A negative number is not
    // matched by its absolute value either.
    EXPECT_FALSE(gestor.booExisteNumeroPartida(0));
    EXPECT_FALSE(gestor.booExisteNumeroPartida(-7));
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(MoldesAtributos, VersionOfTheLibrary)
{
    // Only lower bounds are checked, so a new release number does not break the test.
    EXPECT_GE(gestor.VersionMajor(), 1);
    EXPECT_GE(gestor.VersionMinor(), 0);
    EXPECT_GE(gestor.VersionRevision(), 0);
    EXPECT_FALSE(gestor.VersionPath().empty());
}
