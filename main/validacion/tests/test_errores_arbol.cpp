// Validation error items turned into lines of the error tree, in both languages.
#include "main/pruebas/ValidadorPrueba.h"

#include "dll/entrega/clsArbolErrores.h"

namespace prueba
{
namespace
{

using ErroresEnArbol = ValidadorPrueba;

TEST_F(ErroresEnArbol, ItemsBecomeLinesOfTextAndFieldsInTheLanguage)
{
    Coleccion errores;
    // The unknown state XX draws two findings, no such code and not in the Union, and the
    // identifier 1 adds none of its own.
    val.booValidarOperacion(
        *Instancia(
            "OPERACION",
            {{"COD_PAIS", "XX"}, {"NIF_COM", "1"}, {"NOM", "A"}, {"CLAVE", "E"}, {"BASE_IMP", C("5")}}),
        "2T", 2004, errores);
    ASSERT_EQ(errores.Count(), 2);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        entrega::clsArbolErrores arbol;
        arbol.AgregarGrupo("Operación", "OP1", "", true, "GRUPO");
        Coleccion lineas;
        for (const Variant& e : errores)
            lineas.Add(Variant(
                principal::ErrorValidacion::colLineaArbol(*e.Como<Coleccion>(), Lista("ERRORES"), idioma)));
        arbol.AgregarColeccionErrores("OP1", lineas);
        const auto grupo = arbol.colErrores()->Item("OP1").Como<entrega::clsGrupoErrores>();
        ASSERT_EQ(grupo->colErrores()->Count(), 2);
        const auto primera = grupo->colErrores()->Item(1L).Como<Coleccion>();
        EXPECT_EQ(primera->Item(1L).CStr(), std::string(idioma) == "E"
                                                ? "Estatu kidearen kodea ez dago"
                                                : "El código de Estado miembro no existe");
        EXPECT_EQ(primera->Item(2L).CStr(), "PAIS");
        // In the tree a line can be read at its third position even when that field is empty;
        // colLineaArbol itself leaves blank members out, as the next test shows.
        EXPECT_EQ(primera->Item(3L).CStr(), "");
        const auto segunda = grupo->colErrores()->Item(2L).Como<Coleccion>();
        EXPECT_EQ(segunda->Item(1L).CStr(), std::string(idioma) == "E"
                                                ? "Estatu kidearen kodea ez da Europar Batasunekoa"
                                                : "El código de Estado miembro no es de la Unión Europea");
    }
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(ErroresEnArbol, BlankMembersAreLeftOutAndAnUnknownNumberStillReads)
{
    const auto sinCampos = principal::ErrorValidacion::Crear(39, "RECTIFICACION", "Grave");
    const auto linea = principal::ErrorValidacion::colLineaArbol(*sinCampos, Lista("ERRORES"), "C");
    // Object and severity do not reach the line, so an item without fields gives the text alone.
    ASSERT_EQ(linea->Count(), 1);
    EXPECT_EQ(linea->Item(1L).CStr(), "La rectificación no cambia ningún dato declarado");
    // The first field is blank and the second is CAMPO. The blank is skipped and CAMPO moves up to
    // position 2, so a position in the line does not tell which field it came from.
    const auto desconocido = principal::ErrorValidacion::Crear(9999, "X", "Grave", "", "CAMPO");
    const auto otra = principal::ErrorValidacion::colLineaArbol(*desconocido, Lista("ERRORES"), "E");
    ASSERT_EQ(otra->Count(), 2);
    // A number absent from the list falls back to the word Error and the number, in place of a
    // text.
    EXPECT_EQ(otra->Item(1L).CStr(), "Error 9999");
    EXPECT_EQ(otra->Item(2L).CStr(), "CAMPO");
}

// Items share their five keys; each must still read, and change, as one built key by key.
TEST_F(ErroresEnArbol, ItemsWithSharedKeysReadAsItemsBuiltKeyByKey)
{
    struct Caso {
        int32_t cod;
        std::string obj, tip, cmp1, cmp2;
    };
    // The cases mix known and unknown numbers, zero and a negative one, accented texts and the
    // severities Aviso and lower-case grave, so the comparison covers more than well-formed items.
    const Caso casos[] = {
        {1, "OPERACION", "Grave", "NOM", ""},         {36, "OPERACION", "Grave", "PAIS", ""},
        {47, "DECLARACION", "Aviso", "", "BASE_IMP"}, {9999, "X", "", "", ""},
        {-1, "ÑÇÁ", "grave", "CAMPO ÑÇ", "Ü"},        {0, "", "Grave", "A", "B"},
    };
    std::vector<plataforma::PColeccion> hechos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cod);
        const auto item = principal::ErrorValidacion::Crear(c.cod, c.obj, c.tip, c.cmp1, c.cmp2);
        // The reference adds its keys in the order the item stores them, which is not the order of
        // Crear's arguments: the severity is passed third but stored fifth.
        Coleccion clave;
        // The cast gives a Long, the type the item holds under COD; VarType is compared below.
        clave.Add(Variant(static_cast<long>(c.cod)), "COD");
        clave.Add(Variant(c.obj), "OBJ");
        clave.Add(Variant(c.cmp1), "CMP1");
        clave.Add(Variant(c.cmp2), "CMP2");
        clave.Add(Variant(c.tip), "TIP");
        ASSERT_EQ(item->Count(), clave.Count());
        for (long i = 1; i <= clave.Count(); ++i) {
            EXPECT_EQ(item->Clave(i), clave.Clave(i));
            EXPECT_EQ(item->Item(i).VarType(), clave.Item(i).VarType());
            EXPECT_EQ(item->Item(i).CStr(), clave.Item(i).CStr());
            EXPECT_EQ(item->Item(std::string_view(clave.Clave(i))).CStr(), clave.Item(i).CStr());
        }
        EXPECT_EQ(principal::ErrorValidacion::lngCod(*item), c.cod);
        EXPECT_EQ(principal::ErrorValidacion::booGrave(*item), principal::ErrorValidacion::booGrave(clave));
        EXPECT_EQ(principal::ErrorValidacion::strTexto(*item, Lista("ERRORES"), "E"),
                  principal::ErrorValidacion::strTexto(clave, Lista("ERRORES"), "E"));
        hechos.push_back(item);
    }
    // Keys changed in one item leave the others, and the next one made, as they were.
    hechos[0]->Remove("CMP2");
    // One removal and one addition leave the count at 5, so the keys are checked by name at the
    // end.
    hechos[0]->Add(Variant("x"), "NUEVA");
    // The member put back goes to the end: COD moves from position 1 to 5 and keeps its key with
    // the new value 7.
    hechos[1]->Reponer(1, Variant(7L));
    // Made after the changes, this item would show them if they had reached the shared keys.
    const auto siguiente = principal::ErrorValidacion::Crear(2, "O", "Grave");
    for (const auto& item : {hechos[2], hechos[3], siguiente}) {
        ASSERT_EQ(item->Count(), 5);
        EXPECT_EQ(item->Clave(1), "COD");
        EXPECT_EQ(item->Clave(4), "CMP2");
        EXPECT_FALSE(item->Existe("NUEVA"));
    }
    EXPECT_EQ(hechos[1]->Clave(5), "COD");
    EXPECT_EQ(hechos[1]->Item("COD").CLng(), 7);
    EXPECT_EQ(hechos[0]->Count(), 5);
    EXPECT_FALSE(hechos[0]->Existe("CMP2"));
}

} // namespace
} // namespace prueba
