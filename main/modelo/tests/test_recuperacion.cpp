// Generic relation retrieval over the declarants of the data database.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsRecuperacion.h"

namespace prueba
{

// Checks which declarants a retrieval returns, and in what order, first with a condition added to
// the object and then with an empty set of conditions. Both retrievals fill the same list, so the
// counts also show that earlier contents are dropped.
class Recuperacion : public EntornoModelo
{
};

TEST_F(Recuperacion, ListsTheItemsThatTheConditionsSelect)
{
    GuardarDeclarante("A11111111", "Uno");
    GuardarDeclarante("B22222222", "Dos");
    Coleccion tercero = GuardarDeclarante("C33333333", "Tres");
    // The third declarant is changed and stored again so that the condition on "D" has a row to
    // leave out.
    Poner(*tercero.Item("DECLARANTE").Como<Coleccion>(), "DECLARANTE", "TIPO_CON", Variant("P"));
    principal::clsModelo917 m;
    ASSERT_TRUE(m.booGuardarDeclaranteRepresentante(tercero, false, "C"));

    auto& g = principal::Global();
    principal::clsRecuperacion r;
    r.AddCondicionConsulta("TIPO_CON", "=", Variant("D"));
    r.Inicializar(*g.gobjGestorConexSQL, *g.gobjBDEscritura, *g.gobjManejadorObjetos, "DEC_DATOS_DECLARANTE",
                  "DECLARANTE");
    Coleccion lista, orden;
    // This leftover item must disappear: were it kept, the count below would be 3 and not 2.
    lista.Add(Variant("de antes"));
    orden.Add(Variant("NIF"));
    r.RecuperarRelaciones(lista, "DEC_DATOS_DECLARANTE", "DECLARANTE", orden);
    ASSERT_EQ(lista.Count(), 2) << ::testing::PrintToString(Avisos());
    EXPECT_EQ(lista.Item(1).Como<Coleccion>()->Item("NIF").CStr(), "A11111111");
    EXPECT_EQ(lista.Item(2).Como<Coleccion>()->Item("NIF").CStr(), "B22222222");

    // A new object, so the TIPO_CON condition added to the first cannot narrow this retrieval.
    principal::clsRecuperacion todas;
    Coleccion condiciones;
    EXPECT_TRUE(todas.booObtenerRelacion(*g.gobjManejadorObjetos, *g.gobjGestorConexSQL, *g.gobjBDEscritura,
                                         "DECLARANTE", "DEC_DATOS_DECLARANTE", lista, condiciones, orden));
    // The list came in with two items; appending three more would have given 5.
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());
}

} // namespace prueba
