// Object instances: typed defaults, typed reads and writes that refuse a value of another type
// and keep the old one, empty and mandatory tests, copies, value lists and the dump file.
#include "GestorCargado.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "plataforma/Carpetas.h"
#include "plataforma/PaginaCodigos.h"

#include <gtest/gtest.h>

using namespace prueba;
using moldes::ValoresObjeto;
using plataforma::Coleccion;
using plataforma::Variant;

namespace
{
// Each test starts with a loaded manager and decl, a DECLARACION instance that still holds its
// defaults; the framework builds a new fixture for every test, so changes to decl never carry
// over. A test changes the instance through AsignarValor, reads it back through RecuperarValor or
// directly from the collection, and then looks at the warnings the manager raised. Those warnings
// pile up until Limpiar() is called, so a test that counts them clears them first when an earlier
// step may have raised some.
class MoldesInstancias : public GestorCargado
{
  protected:
    // The base set-up comes first because the next line already uses gestor. A failed assertion
    // here makes the framework skip the test body, so no test runs on a half-built decl.
    void SetUp() override
    {
        GestorCargado::SetUp();
        ASSERT_TRUE(gestor.booCrearObjeto("DECLARACION", decl));
    }
    // Keys in the order of their positions, which count from 1 up to and including Count().
    // Comparing the whole list checks the order, the number of items and the absence of leftovers
    // at once.
    static std::vector<std::string> Claves(const Coleccion& c)
    {
        std::vector<std::string> v;
        for (long i = 1; i <= c.Count(); ++i)
            v.push_back(c.Clave(i));
        return v;
    }
    ValoresObjeto decl;
};
} // namespace

// The instance is given a stray item first and the object is asked for in lower case, so this also
// shows that creation empties what it receives and finds the name whatever its case.
TEST_F(MoldesInstancias, ANewInstanceHoldsTypedDefaultsInDefinitionOrder)
{
    ValoresObjeto inst;
    inst.Add(std::string("resto"), "VIEJO");
    ASSERT_TRUE(gestor.booCrearObjeto("declaracion", inst));
    // The comparison is exact: had "VIEJO" survived the creation there would be nine keys instead
    // of eight.
    EXPECT_EQ(Claves(inst), (std::vector<std::string>{"EJERCICIO", "TOT_BASE", "PRESENTADA", "NOMBRE",
                                                      "FECHA", "PORCENTAJE", "NUM_OPER", "COD_PERIODO"}));
    EXPECT_EQ(inst.Item("TOT_BASE"), Variant(C("12.5")));
    EXPECT_EQ(inst.Item("EJERCICIO"), Variant(int32_t{0}));
    EXPECT_EQ(inst.Item("PRESENTADA"), Variant(true));
    EXPECT_EQ(inst.Item("NOMBRE"), Variant("ABC"));
    EXPECT_TRUE(Avisos().empty());
}

// Two failures of different weight. An unknown object makes the creation return false; a property
// whose type is unknown is left out with a warning, and the creation still succeeds with seven of
// the eight properties.
TEST_F(MoldesInstancias, CreatingAnUnknownObjectOrAPropertyOfUnknownTypeIsReported)
{
    ValoresObjeto inst;
    EXPECT_FALSE(gestor.booCrearObjeto("NADA", inst));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Crear Objeto"});

    Limpiar();
    // Column 5 of row 1 is the memory type of TOT_BASE. The change is made on a copy of the rows
    // and loaded into a second manager, as gestor already holds the unchanged definitions.
    auto filas = FilasBase();
    filas[1][5] = "DBL";
    AlmacenPrueba almacen(filas);
    moldes::clsgestorObjetos otro;
    // Loading has to accept the unknown type in silence: the single warning counted below covers
    // both the load and the creation.
    ASSERT_TRUE(otro.booCargarGestorObjetos(almacen));
    EXPECT_TRUE(otro.booCrearObjeto("DECLARACION", inst)) << "a property left out for its type is no failure";
    EXPECT_FALSE(inst.Existe("TOT_BASE"));
    EXPECT_EQ(inst.Count(), 7);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "Propiedad de tipo desconocido 'DBL'");
    EXPECT_EQ(Avisos()[0].titulo, "Crear Objeto");
}

// A successful write moves the property to the end without changing the number of items. The cases
// pile up on the same decl, so after the fourth the order is FECHA, PORCENTAJE, NUM_OPER,
// COD_PERIODO, EJERCICIO, TOT_BASE, PRESENTADA, NOMBRE. Code that needs definition order cannot
// rely on positions in an instance that has been written to.
TEST_F(MoldesInstancias, AWriteOfTheRightTypeStoresTheValueLast)
{
    // The amount is the lowest a Currency can hold, so the range limit has to pass the write
    // unchanged.
    struct Caso {
        const char* propiedad;
        Variant valor;
    } casos[] = {
        {"EJERCICIO", Variant(int32_t{2004})},
        {"tot_base", Variant(C("-922337203685477.5808"))},
        {"PRESENTADA", Variant(false)},
        {"NOMBRE", Variant("ÑÇÁ")},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(gestor.AsignarValor("DECLARACION", c.propiedad, c.valor, decl)) << c.propiedad;
        EXPECT_EQ(decl.Item(decl.Count()), c.valor);
        // Compared without case because one case writes "tot_base"; the test does not settle which
        // spelling the stored key takes.
        EXPECT_TRUE(plataforma::IgualesSinCaso(decl.Clave(decl.Count()), c.propiedad));
        EXPECT_EQ(decl.Count(), 8);
    }
    EXPECT_TRUE(Avisos().empty());
}

// The write converts nothing, not even where no digit would be lost: a 16-bit 5 is refused for a
// LNG, a double 12.5 for a CUR, and an Empty value is refused like any other wrong type.
TEST_F(MoldesInstancias, ARefusedWriteKeepsTheOldValueInItsPlace)
{
    struct Caso {
        const char* objeto;
        const char* propiedad;
        Variant valor;
        const char* tipo;
    } casos[] = {
        {"DECLARACION", "EJERCICIO", Variant("5"), "LNG"},
        {"DECLARACION", "EJERCICIO", Variant(int16_t{5}), "LNG"},
        {"DECLARACION", "TOT_BASE", Variant(12.5), "CUR"},
        {"DECLARACION", "TOT_BASE", Variant(), "CUR"},
        {"DECLARACION", "PRESENTADA", Variant("S"), "BOO"},
        {"DECLARACION", "NOMBRE", Variant(int32_t{1}), "STR"},
    };
    // A good write moves its property to the end, so an unchanged key order proves that the type
    // was checked before the old value was taken out.
    const auto antes = Claves(decl);
    for (const auto& c : casos) {
        // Cleared for each case so that exactly one warning can be demanded from each refused
        // write.
        Limpiar();
        const Variant viejo = decl.Item(c.propiedad);
        EXPECT_FALSE(gestor.AsignarValor(c.objeto, c.propiedad, c.valor, decl)) << c.propiedad;
        EXPECT_EQ(decl.Item(c.propiedad), viejo);
        EXPECT_EQ(Claves(decl), antes) << "nothing taken out";
        ASSERT_EQ(Avisos().size(), 1u);
        EXPECT_EQ(Avisos()[0].texto, std::string("Intenta asignar a la propiedad '") + c.propiedad +
                                         "' del objeto 'DECLARACION' una variable que no es del tipo '" +
                                         c.tipo + "'");
        EXPECT_EQ(Avisos()[0].titulo, "Asignar Valor");
    }
    Limpiar();
    // The value has the right type for EJERCICIO, so what is refused here is the unknown object
    // and then the unknown property, again without touching decl.
    EXPECT_FALSE(gestor.AsignarValor("NADA", "EJERCICIO", Variant(int32_t{1}), decl));
    EXPECT_FALSE(gestor.AsignarValor("DECLARACION", "NADA", Variant(int32_t{1}), decl));
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"Asignar Valor", "Asignar Valor"}));
    EXPECT_EQ(Claves(decl), antes);
}

// The variable that receives the value must already be of the property's memory type; a mismatch
// returns false, leaves the variable alone and raises one warning.
TEST_F(MoldesInstancias, ReadsNeedAVariableOfTheMemoryType)
{
    // The Variant is given an amount beforehand so that it already holds the type of TOT_BASE when
    // the read begins.
    Variant v = C("0");
    EXPECT_TRUE(gestor.RecuperarValor("DECLARACION", "TOT_BASE", v, decl));
    EXPECT_EQ(v, Variant(C("12.5")));
    // 77 is neither the default of EJERCICIO nor the amount stored in TOT_BASE, so it shows both
    // that the refused read wrote nothing and, further down, that the good read replaced it with
    // 0.
    int32_t entero = 77;
    EXPECT_FALSE(gestor.RecuperarValor("DECLARACION", "TOT_BASE", entero, decl));
    EXPECT_EQ(entero, 77);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto,
              "Intenta recuperar la propiedad 'TOT_BASE' del objeto 'DECLARACION' una variable "
              "que no es del tipo 'CUR'");
    EXPECT_EQ(Avisos()[0].titulo, "Recuperar Valor");
    Limpiar();
    std::string texto;
    // Starts as false because the stored value is true; otherwise a read that did nothing would go
    // unnoticed.
    bool logico = false;
    plataforma::Currency importe;
    EXPECT_TRUE(gestor.RecuperarValor("DECLARACION", "NOMBRE", texto, decl));
    EXPECT_TRUE(gestor.RecuperarValor("DECLARACION", "PRESENTADA", logico, decl));
    EXPECT_TRUE(gestor.RecuperarValor("DECLARACION", "TOT_BASE", importe, decl));
    EXPECT_TRUE(gestor.RecuperarValor("DECLARACION", "EJERCICIO", entero, decl));
    EXPECT_EQ(texto, "ABC");
    EXPECT_TRUE(logico);
    EXPECT_EQ(importe, C("12.5"));
    EXPECT_EQ(entero, 0);
    EXPECT_TRUE(Avisos().empty());
    EXPECT_FALSE(gestor.RecuperarValor("NADA", "NOMBRE", texto, decl));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Recuperar Valor"});
}

// A zero number, a zero amount and a text of blanks count as empty, while a Boolean does not, even
// when false. The mandatory test reports an error for a property that is both mandatory and empty.
TEST_F(MoldesInstancias, EmptyAndMandatoryTests)
{
    EXPECT_TRUE(gestor.booVacio("DECLARACION", "EJERCICIO", decl));
    EXPECT_FALSE(gestor.booVacio("DECLARACION", "TOT_BASE", decl));
    // TOT_BASE starts at 12.5 and has to be set to zero to become empty. It stays so until the
    // end, which is what makes the later mandatory check on it meaningful.
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "TOT_BASE", Variant(C("0")), decl));
    EXPECT_TRUE(gestor.booVacio("DECLARACION", "TOT_BASE", decl));
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "NOMBRE", Variant("   "), decl));
    EXPECT_TRUE(gestor.booVacio("DECLARACION", "NOMBRE", decl));
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "PRESENTADA", Variant(false), decl));
    EXPECT_FALSE(gestor.booVacio("DECLARACION", "PRESENTADA", decl)) << "a Boolean is never empty";
    // By now EJERCICIO is 0, NOMBRE is blank and TOT_BASE is 0, all three empty. TOT_BASE passes
    // only because it is not mandatory, and PRESENTADA passes because false is a value.
    EXPECT_TRUE(gestor.booErrorDatoObligatorio("DECLARACION", "EJERCICIO", decl));
    EXPECT_TRUE(gestor.booErrorDatoObligatorio("DECLARACION", "NOMBRE", decl)) << "OBLIGATORIO s";
    EXPECT_FALSE(gestor.booErrorDatoObligatorio("DECLARACION", "TOT_BASE", decl)) << "not mandatory";
    EXPECT_FALSE(gestor.booErrorDatoObligatorio("DECLARACION", "PRESENTADA", decl));
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "EJERCICIO", Variant(int32_t{2004}), decl));
    EXPECT_FALSE(gestor.booErrorDatoObligatorio("DECLARACION", "EJERCICIO", decl));
    EXPECT_TRUE(Avisos().empty());
    // When the object is unknown the check answers "error", so a caller that looks at the result
    // alone still stops. The warning carries the title of the empty test, not one of its own.
    EXPECT_TRUE(gestor.booErrorDatoObligatorio("NADA", "EJERCICIO", decl))
        << "an unchecked value never passes";
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Comprobar campo vacío"});
}

// The definition loads with TOT_BASE of type DBL, the created instance lacks that property, and
// the later operations must cope with a definition that lists more than the instance holds.
TEST_F(MoldesInstancias, AMemoryTypeTheManagerDoesNotHandleIsReportedByTheEmptyTestAndTheCopy)
{
    auto filas = FilasBase();
    filas[1][5] = "DBL";
    AlmacenPrueba almacen(filas);
    moldes::clsgestorObjetos otro;
    ASSERT_TRUE(otro.booCargarGestorObjetos(almacen));
    ValoresObjeto origen, copia;
    ASSERT_TRUE(otro.booCrearObjeto("DECLARACION", origen));
    // Drops the warning raised by the creation, so that the next count sees the empty test's own.
    Limpiar();
    // An unknown type answers "not empty" along with the warning, so false from booVacio does not
    // by itself prove that there is a value.
    EXPECT_FALSE(otro.booVacio("DECLARACION", "TOT_BASE", origen));
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto,
              "La propiedad 'TOT_BASE' del objeto 'DECLARACION' tiene un tipo desconocido 'DBL'");
    EXPECT_EQ(Avisos()[0].titulo, "Gestor de Objetos");
    EXPECT_EQ(Avisos()[0].botones, plataforma::vbInformation);

    Limpiar();
    // Both instances lack TOT_BASE, so equal counts mean that the remaining seven properties were
    // copied.
    EXPECT_TRUE(otro.booCopiarObjeto("DECLARACION", origen, copia)) << "the property is skipped";
    EXPECT_EQ(copia.Count(), origen.Count());
    const auto avisos = Avisos();
    // Only the last warning is looked at, since the copy may raise others before it; the list must
    // be known not to be empty before back() is called.
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back().texto,
              "La propiedad 'TOT_BASE' del objeto 'DECLARACION' tiene un tipo no tratable 'DBL'.");
    EXPECT_EQ(avisos.back().titulo, "Copiar Objeto");

    // A list of an object that is not loaded is left as it was.
    Limpiar();
    Coleccion lista;
    lista.Add(std::string("sin tocar"));
    otro.ObtenerListaPropiedades("NADA", lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Item(1).CStr(), "sin tocar");
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Obtener Lista Propiedades"});
}

// The key is "K_" followed by the field counter, 12 for PRESENTADA. A property without a counter
// gives false with the caller's text unchanged, which is why the text is set again between the two
// calls.
TEST_F(MoldesInstancias, CounterKeys)
{
    std::string clave = "sin tocar";
    EXPECT_TRUE(gestor.booContador("DECLARACION", "PRESENTADA", decl, clave));
    EXPECT_EQ(clave, "K_12");
    clave = "sin tocar";
    EXPECT_FALSE(gestor.booContador("DECLARACION", "COD_PERIODO", decl, clave));
    EXPECT_EQ(clave, "sin tocar");
}

// The two writes send EJERCICIO and NOMBRE to the end of decl, so source and copy are in different
// orders and must be compared by key, not by position. The stray item "X" has to disappear from
// the destination.
TEST_F(MoldesInstancias, CopiesComeBackInDefinitionOrderWithTheSourceValues)
{
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "EJERCICIO", Variant(int32_t{2004}), decl));
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "NOMBRE", Variant("ÑÇÁ"), decl));
    ValoresObjeto copia;
    copia.Add(std::string("basura"), "X");
    ASSERT_TRUE(gestor.booCopiarObjeto("DECLARACION", decl, copia));
    EXPECT_EQ(Claves(copia), (std::vector<std::string>{"EJERCICIO", "TOT_BASE", "PRESENTADA", "NOMBRE",
                                                       "FECHA", "PORCENTAJE", "NUM_OPER", "COD_PERIODO"}));
    for (long i = 1; i <= copia.Count(); ++i)
        EXPECT_EQ(copia.Item(i), decl.Item(copia.Clave(i))) << copia.Clave(i);
    EXPECT_TRUE(Avisos().empty());

    // With the value gone from the source the copy returns false, but the destination is still
    // filled. copia held "ÑÇÁ" from the first copy, so finding "ABC" proves that it was built
    // afresh from the defaults.
    decl.Remove("NOMBRE");
    EXPECT_FALSE(gestor.booCopiarObjeto("DECLARACION", decl, copia)) << "an unreadable value fails the copy";
    EXPECT_EQ(copia.Item("NOMBRE"), Variant("ABC")) << "keeps its default, not a value read before";

    Limpiar();
    EXPECT_FALSE(gestor.booCopiarObjeto("NADA", decl, copia));
    // An unknown object leaves the destination empty rather than with the previous copy, so a
    // caller must not go on using it after a failure.
    EXPECT_EQ(copia.Count(), 0);
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[0].titulo, "Copiar Objeto");
    EXPECT_EQ(Avisos()[1].texto, "No se encuentra el objeto 'NADA' en la lista de objetos.");
    EXPECT_EQ(Avisos()[1].botones, plataforma::vbOKOnly);
}

// Instances are kept in a collection as shared objects under the object's name. A repeated name in
// the destination is refused, and so is an instance that the source does not hold; each refusal
// raises two warnings, the second naming the object and what to check.
TEST_F(MoldesInstancias, AddingACopyToACollectionOnlyOnce)
{
    Coleccion origen, destino;
    origen.Add(Variant(std::make_shared<Coleccion>(decl)), "DECLARACION");
    ASSERT_TRUE(gestor.booAgregarObjeto_Col("DECLARACION", origen, destino));
    ASSERT_EQ(destino.Count(), 1);
    // The pointers differ, so the destination owns a separate instance and a later change to one
    // does not show in the other.
    EXPECT_NE(destino.Item("DECLARACION").Como<Coleccion>(), origen.Item("DECLARACION").Como<Coleccion>());
    EXPECT_FALSE(gestor.booAgregarObjeto_Col("DECLARACION", origen, destino));
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[1].texto,
              "No se puedo agregar el objeto 'DECLARACION' a la colección destino de objetos.\r\n"
              "Compruebe que no le ha agregado antes.");
    Limpiar();
    EXPECT_FALSE(gestor.booAgregarObjeto_Col("OPERACION", origen, destino));
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[1].texto,
              "No se encuentra el objeto 'OPERACION' en la colección origen de objetos.\r\n"
              "Compruebe que lo ha insertado con la clave correspondiente: 'OPERACION'");
    EXPECT_EQ(Avisos()[1].titulo, "Agregar Objeto");
}

// The list has one entry per property in definition order: NOMBRE is fourth although the write
// moved it to the end of decl. The old content of the list is dropped, and an Empty result goes
// with success.
TEST_F(MoldesInstancias, ValueListInTheRequestedLanguage)
{
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "NOMBRE", Variant("  ÑÇÁ  "), decl));
    Coleccion lista;
    lista.Add(std::string("viejo"));
    EXPECT_TRUE(gestor.ListaValores("DECLARACION", decl, lista, "E").IsEmpty());
    ASSERT_EQ(lista.Count(), 8);
    const auto cuarta = lista.Item(4).Como<Coleccion>();
    EXPECT_EQ(cuarta->Item("PROPIEDAD").CStr(), "NOMBRE");
    // The description keeps its trailing blank, whereas the value below loses the blanks around
    // it: "  ÑÇÁ  " is listed as "ÑÇÁ".
    EXPECT_EQ(cuarta->Item("DESCRIPCION").CStr(), "Izena ");
    EXPECT_EQ(cuarta->Item("VALOR").CStr(), "ÑÇÁ");
    EXPECT_EQ(lista.Item(2).Como<Coleccion>()->Item("VALOR").CStr(), "12,5");
    EXPECT_TRUE(Avisos().empty());
}

// Lines follow definition order, not the order in the instance, where NOMBRE is now last. Each
// ends in CR LF, and a property with an empty value still gets its line, as in "FECHA=".
TEST_F(MoldesInstancias, DumpFileHasOneLinePerPropertyInWindows1252)
{
    const std::string carpeta = plataforma::CarpetaTemporal();
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "NOMBRE", Variant("ÑÇÁ"), decl));
    // No result is taken from this call, so the file it leaves behind is the proof that it worked.
    gestor.MostrarValoresObjeto(carpeta, decl, "DECLARACION");
    const std::string ruta = plataforma::UnirRuta(carpeta, "KTB_DECLARACION.TXT");
    const auto bytes = plataforma::LeerFichero(ruta);
    ASSERT_TRUE(bytes);
    // The bytes are turned into UTF-8 because the expected text in this source is UTF-8.
    EXPECT_EQ(plataforma::AnsiAUtf8(*bytes),
              "EJERCICIO=0\r\nTOT_BASE=12,5\r\nPRESENTADA=Verdadero\r\nNOMBRE=ÑÇÁ\r\n"
              "FECHA=\r\nPORCENTAJE=0\r\nNUM_OPER=0\r\nCOD_PERIODO=\r\n");
    // Checks the raw bytes as well: one byte per letter, D1 C7 C1, where UTF-8 would take two for
    // each.
    EXPECT_NE(bytes->find("\xD1\xC7\xC1"), std::string::npos);
    std::remove(ruta.c_str());
    EXPECT_TRUE(Avisos().empty());
}

// Follows a screen text through the conversion and then into the typed write. When the text does
// not convert, the value that comes out is refused by AsignarValor, so the stored one survives.
TEST_F(MoldesInstancias, ScreenTextThatDoesNotConvertNeverReplacesTheStoredValue)
{
    // The three properties get values other than zero or blank, so a failed conversion stored as a
    // zero or an empty text would show.
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "TOT_BASE", Variant(C("1.5")), decl));
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "EJERCICIO", Variant(int32_t{2004}), decl));
    ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "FECHA", Variant("05/03/2004"), decl));
    // The first amount, about 1E17, is beyond the Currency limit of some 9.2E14; 99999999999 is
    // beyond the Long limit of 2147483647; 30 February has the form of a date but does not exist.
    struct Caso {
        const char* propiedad;
        const char* texto;
        const char* formato;
    } casos[] = {
        {"TOT_BASE", "99.999.999.999.999.999,00", ""},
        {"TOT_BASE", "abc", ""},
        {"EJERCICIO", "99999999999", ""},
        {"EJERCICIO", "dos mil", ""},
        {"PRESENTADA", "quizá", ""},
        {"FECHA", "30/02/2004", "FECHA"},
    };
    for (const auto& c : casos) {
        Limpiar();
        const Variant viejo = decl.Item(c.propiedad);
        std::string texto = c.texto;
        const Variant valor = conversiones::varValorPAN_MEM(
            texto, gestor.strTipoMemoria("DECLARACION", c.propiedad),
            gestor.lngNumero("DECLARACION", c.propiedad), 2, c.formato, false, true);
        EXPECT_FALSE(gestor.AsignarValor("DECLARACION", c.propiedad, valor, decl)) << c.texto;
        EXPECT_EQ(decl.Item(c.propiedad), viejo) << c.texto;
        // A minimum rather than an exact number, because the conversion may raise more than one
        // message of its own.
        EXPECT_GE(Avisos().size(), 2u) << c.texto << ": the conversion's message and the refused write";
    }
}
