// The error tree model: the cap and its flag, grouping by key, pruning of empty branches.
#include "dll/entrega/clsArbolErrores.h"
#include "dll/entrega/clsGesMSG.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

namespace
{

using entrega::clsArbolErrores;
using entrega::clsGrupoErrores;
using plataforma::Coleccion;
using plataforma::Variant;

// Drives the error tree through its public calls and reads the result back from colErrores and
// from the recorded notices. Groups are added first and errors then go to a group by key; failures
// show up as a notice, not as an exception. Each test gets a new tree, but the notice recorder is
// shared, so SetUp clears it.
class ArbolErrores : public ::testing::Test
{
  protected:
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    static const std::vector<plataforma::AvisoMostrado>& Avisos() { return plataforma::Grabador().Avisos(); }
    std::shared_ptr<clsGrupoErrores> Grupo(const char* clave)
    {
        return arbol.colErrores()->Item(clave).Como<clsGrupoErrores>();
    }
    // Keys in the order the tree holds them, so comparisons check order as well as content.
    std::vector<std::string> Claves()
    {
        std::vector<std::string> v;
        for (const Variant& g : *arbol.colErrores())
            v.push_back(g.Como<clsGrupoErrores>()->strClave());
        return v;
    }
    clsArbolErrores arbol;
};

TEST_F(ArbolErrores, CapOf500DropsEntriesSilentlyAndSetsTheFlag)
{
    EXPECT_EQ(arbol.lngNumeroMaximoErrores(), 500);
    arbol.AgregarGrupo("Declarante", "D1", "", true, "GRUPO");
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(arbol.booAgregarError("D1", "e" + std::to_string(i), "", ""));
    // Reaching the limit is not yet too many: entry 500 is stored with the flag down, and the next
    // attempt is the one that raises it. That attempt still returns true, so callers cannot learn
    // of the loss from the result.
    EXPECT_FALSE(arbol.booDemasiadosErrores());
    EXPECT_TRUE(arbol.booAgregarError("D1", "501", "", ""));
    EXPECT_EQ(arbol.lngNumErrores(), 500);
    EXPECT_EQ(Grupo("D1")->colErrores()->Count(), 500);
    EXPECT_TRUE(arbol.booDemasiadosErrores());
    EXPECT_TRUE(arbol.booAgregarError("NO_HAY", "x", "", "")); // past the cap not even the group is sought
    EXPECT_TRUE(Avisos().empty());

    // Groups, count and flag are reset, while the limit is a setting and survives.
    arbol.Inicializar();
    EXPECT_EQ(arbol.lngNumErrores(), 0);
    EXPECT_FALSE(arbol.booDemasiadosErrores());
    EXPECT_EQ(arbol.colErrores()->Count(), 0);
    EXPECT_EQ(arbol.lngNumeroMaximoErrores(), 500);
}

TEST_F(ArbolErrores, ZeroLimitDropsEveryEntryAndReportsSuccess)
{
    arbol.lngNumeroMaximoErrores(0);
    arbol.AgregarGrupo("G", "G", "", false, "GRUPO");
    // With a limit of 0 the first entry is already past it, so nothing is stored and the flag goes
    // up although the group exists.
    EXPECT_TRUE(arbol.booAgregarError("G", "a", "b", "c"));
    EXPECT_EQ(Grupo("G")->colErrores()->Count(), 0);
    EXPECT_TRUE(arbol.booDemasiadosErrores());
}

TEST_F(ArbolErrores, GroupsAreKeyedTrimmedInUpperCase)
{
    arbol.AgregarGrupo("Declarante 1", " dec1 ", "", true, "grupo");
    // The parent key is normalised like the group's own: " Dec1" finds DEC1.
    arbol.AgregarGrupo("Declaración", "dec1_2004", " Dec1", false, "ERROR");
    EXPECT_EQ(Claves(), (std::vector<std::string>{"DEC1", "DEC1_2004"}));
    EXPECT_EQ(Grupo("DEC1")->colHijos()->Count(), 1);
    // A parent holds its children as key texts, not as group objects, so finding a child means
    // looking it up in the tree.
    EXPECT_EQ(Grupo("DEC1")->colHijos()->Item(1L).CStr(), "DEC1_2004");
    EXPECT_EQ(Grupo("DEC1_2004")->strClavePadre(), "DEC1");
    // The image follows the type name whatever its case: "grupo" gives 2 and "ERROR" gives 1.
    EXPECT_EQ(Grupo("DEC1")->intImagen(), 2);
    EXPECT_EQ(Grupo("DEC1_2004")->intImagen(), 1);
    EXPECT_TRUE(arbol.booAgregarError("dec1", " Falta el NIF ", " NIF ", ""));
    const auto entrada = Grupo("DEC1")->colErrores()->Item(1L).Como<Coleccion>();
    // An entry has three texts even when the last is empty, and the given texts are trimmed.
    ASSERT_EQ(entrada->Count(), 3);
    EXPECT_EQ(entrada->Item(1L).CStr(), "Falta el NIF");
    EXPECT_EQ(entrada->Item(2L).CStr(), "NIF");
    // Adding an error ignores case but does not trim the key: "dec1" found the group above, "
    // dec1" does not. The notice quotes the key as it was passed, and the count below stays at 1.
    EXPECT_FALSE(arbol.booAgregarError(" dec1", "x", "", ""));
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "No existe el grupo de errores ' dec1'");
    EXPECT_EQ(arbol.lngNumErrores(), 1);
}

TEST_F(ArbolErrores, DuplicateKeyLeavesTheTreeAsItWas)
{
    arbol.AgregarGrupo("Primero", "A", "", true, "GRUPO");
    arbol.AgregarGrupo("Hijo", "B", "A", true, "GRUPO");
    // " b " becomes B, which is taken. The group is refused before it is linked to A, so A keeps
    // one child and the first description remains.
    arbol.AgregarGrupo("Otro", " b ", "A", false, "INFORMATIVO");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "Ya existe un grupo de errores con la clave 'B'");
    EXPECT_EQ(Grupo("B")->strDescripcion(), "Hijo");
    EXPECT_EQ(Grupo("A")->colHijos()->Count(), 1);
    EXPECT_EQ(arbol.colErrores()->Count(), 2);
}

TEST_F(ArbolErrores, CollectionOfLinesIsFilledToThreeAndStopsAtAMissingGroup)
{
    arbol.AgregarGrupo("G", "G", "", true, "GRUPO");
    Coleccion lineas;
    auto una = plataforma::NuevaColeccion();
    una->Add(Variant("Solo texto"));
    lineas.Add(Variant(una));
    arbol.AgregarColeccionErrores("G", lineas);
    // The caller's own line is extended in place, from one text to three, not a copy of it.
    EXPECT_EQ(una->Count(), 3);
    EXPECT_EQ(Grupo("G")->colErrores()->Count(), 1);

    Coleccion otras;
    for (int i = 0; i < 3; ++i) {
        auto l = plataforma::NuevaColeccion();
        l->Add(Variant("t" + std::to_string(i)));
        otras.Add(Variant(l));
    }
    arbol.AgregarColeccionErrores("FALTA", otras);
    EXPECT_EQ(Avisos().size(), 1u); // one box, then the rest is not tried
    EXPECT_EQ(arbol.lngNumErrores(), 1);

    Coleccion mala;
    // An element that is not a collection is reported under the method's name instead of throwing
    // to the caller.
    mala.Add(Variant("no es una colección"));
    arbol.AgregarColeccionErrores("G", mala);
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[1].titulo, "AgregarColeccionErrores");
}

TEST_F(ArbolErrores, CountOfASubtree)
{
    arbol.AgregarGrupo("A", "A", "", true, "GRUPO");
    arbol.AgregarGrupo("B", "B", "A", true, "GRUPO");
    arbol.AgregarGrupo("C", "C", "B", true, "GRUPO");
    arbol.booAgregarError("A", "1", "", "");
    arbol.booAgregarError("C", "2", "", "");
    arbol.booAgregarError("C", "3", "", "");
    // A has 1 error of its own, B none and C 2, so A counts 1 + 0 + 2 = 3 and B counts 0 + 2 = 2.
    EXPECT_EQ(Grupo("A")->lngNumeroErrores(*arbol.colErrores()), 3);
    EXPECT_EQ(Grupo("B")->lngNumeroErrores(*arbol.colErrores()), 2);
    // A child key with no group behind it makes the whole count fail: B drops from 2 to 0, not to
    // a partial sum, and a notice is shown.
    Grupo("B")->colHijos()->Add(Variant("NADA"), "NADA");
    EXPECT_EQ(Grupo("B")->lngNumeroErrores(*arbol.colErrores()), 0);
    EXPECT_FALSE(Avisos().empty());
    EXPECT_EQ(Avisos().back().titulo, "lngNumeroErrores");
}

TEST_F(ArbolErrores, PruningRemovesBranchesWithoutErrors)
{
    arbol.AgregarGrupo("Uno", "T1", "", true, "GRUPO");
    arbol.AgregarGrupo("Uno.1", "T1_1", "T1", true, "GRUPO");
    arbol.AgregarGrupo("Uno.1.1", "T1_1_1", "T1_1", true, "GRUPO");
    arbol.AgregarGrupo("Dos", "T2", "", true, "GRUPO");
    arbol.AgregarGrupo("Dos.1", "T2_1", "T2", true, "GRUPO");
    arbol.AgregarGrupo("Dos.1.1", "T2_1_1", "T2_1", true, "GRUPO");
    // The only error sits in the middle of the second branch. T2 has none itself but stays as the
    // parent of T2_1, while the empty T2_1_1 below goes, and the whole T1 branch goes with its
    // three levels.
    arbol.booAgregarError("T2_1", "error", "", "");
    int pasos = 0;
    arbol.Avance([&](const std::string&) { ++pasos; });
    arbol.EliminarNodosVacios(nullptr);
    EXPECT_EQ(Claves(), (std::vector<std::string>{"T2", "T2_1"}));
    // The removed group must also leave its parent's list of children, or later counts would meet
    // a key that has no group.
    EXPECT_EQ(Grupo("T2_1")->colHijos()->Count(), 0);
    EXPECT_GT(pasos, 0);
    EXPECT_TRUE(Avisos().empty());
}

TEST_F(ArbolErrores, PruningATreeWithoutErrorsLeavesItEmptyAndShowsNothing)
{
    arbol.AgregarGrupo("A", "A", "", true, "GRUPO");
    arbol.AgregarGrupo("B", "B", "A", true, "GRUPO");
    arbol.AgregarGrupo("C", "C", "B", true, "GRUPO");
    bool mostrada = false;
    // MostrarVentana calls this function to show the tree, so the flag records whether a window
    // was asked for.
    arbol.Ventana([&](clsArbolErrores&, entrega::clsGesMSG*) { mostrada = true; });
    arbol.MostrarVentana(nullptr, true);
    EXPECT_EQ(arbol.colErrores()->Count(), 0);
    EXPECT_TRUE(mostrada); // the window was asked for before pruning emptied it
    // Still true from the first call, so it must be lowered before the second can prove anything.
    mostrada = false;
    arbol.MostrarVentana(nullptr, true);
    EXPECT_FALSE(mostrada); // an empty tree is not shown
}

TEST_F(ArbolErrores, RemovingAChildThatIsNotThereIsReported)
{
    arbol.AgregarGrupo("A", "A", "", true, "GRUPO");
    Grupo("A")->EliminarHijo("x");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].titulo, "Eliminar Hijo");
}

} // namespace
