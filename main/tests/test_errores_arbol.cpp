// Validation error items turned into lines of the error tree, in both languages.
#include "ValidadorPrueba.h"

#include "dll/gestor_presentaciones/clsArbolErrores.h"

namespace prueba
{
namespace
{

using ErroresEnArbol = ValidadorPrueba;

TEST_F(ErroresEnArbol, ItemsBecomeLinesOfTextAndFieldsInTheLanguage)
{
    Coleccion errores;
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
    ASSERT_EQ(linea->Count(), 1);
    EXPECT_EQ(linea->Item(1L).CStr(), "La rectificación no cambia ningún dato declarado");
    const auto desconocido = principal::ErrorValidacion::Crear(9999, "X", "Grave", "", "CAMPO");
    const auto otra = principal::ErrorValidacion::colLineaArbol(*desconocido, Lista("ERRORES"), "E");
    ASSERT_EQ(otra->Count(), 2);
    EXPECT_EQ(otra->Item(1L).CStr(), "Error 9999");
    EXPECT_EQ(otra->Item(2L).CStr(), "CAMPO");
}

} // namespace
} // namespace prueba
