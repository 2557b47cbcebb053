// A large save of the model killed with SIGKILL at fixed moments: a declaration with its
// operations saved in one transaction by a child process that the storage layer stops at its
// k-th write step, from the first statement to just after the commit. The database must stay
// sound and be, whole, either as before the save or as after it.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsOperacion.h"
#include "main/pruebas/MatarEnPaso.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <filesystem>
#include <iostream>

namespace prueba
{

namespace
{

constexpr int Operaciones = 400;

// The child's work: the whole declaration in one transaction, as the import stores it.
bool Guardar(const std::string& bde, const std::string& nif)
{
    auto& g = principal::Global();
    g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
    if (!g.gobjBDEscritura->booConectar(bde, false, false))
        return false;
    Coleccion datos;
    auto dec = plataforma::NuevaColeccion();
    auto& o = *g.gobjManejadorObjetos;
    o.booCrearObjeto("DECLARANTE", *dec);
    o.AsignarValor("DECLARANTE", "NIF", Variant(nif), *dec);
    auto decl = plataforma::NuevaColeccion();
    o.booCrearObjeto("DECLARACION", *decl);
    o.AsignarValor("DECLARACION", "EJERCICIO", Variant(2004), *decl);
    o.AsignarValor("DECLARACION", "COD_PERIODO", Variant("1T"), *decl);
    datos.Add(Variant(dec), "DECLARANTE");
    datos.Add(Variant(decl), "DECLARACION");
    auto op = plataforma::NuevaColeccion();
    o.booCrearObjeto("OPERACION", *op);
    datos.Add(Variant(op), "OPERACION");
    o.AsignarValor("OPERACION", "COD_PAIS", Variant("FR"), *op);
    o.AsignarValor("OPERACION", "CLAVE", Variant("E"), *op);
    o.AsignarValor("OPERACION", "NOM", Variant("Société"), *op);
    o.AsignarValor("OPERACION", "BASE_IMP", Variant(*plataforma::Currency::desdeTexto("1.25")), *op);
    if (!g.gobjBDEscritura->booComenzarTransaccion() ||
        !principal::clsDeclaracion().booMEM_BAS(datos, nif, 0, "", true, "C"))
        return false;
    principal::clsOperacion entidad;
    for (int i = 0; i < Operaciones; ++i) {
        o.AsignarValor("OPERACION", "NIF_COM", Variant(std::to_string(100000000 + i)), *op);
        if (!entidad.booMEM_BAS(datos, datos, true, "C"))
            return false;
    }
    return g.gobjBDEscritura->booConfirmarTransaccion();
}

} // namespace

class ModeloInterrupcion : public EntornoModelo
{
};

TEST_F(ModeloInterrupcion, ASaveKilledAtAnyOfItsStepsLeavesTheDatabaseWholeAsBeforeOrAsAfter)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    for (int i = 0; i < 3; ++i)
        GuardarDeclarante("A" + std::to_string(10000000 + i), "Declarante");
    // Other rows of the same declarant that the save must leave alone.
    Coleccion otra = GuardarDeclaracion("A10000001", 2004, "2T");
    ASSERT_TRUE(GuardarOperacion(otra, Operacion("DE", "123456789", "E", "Müller GmbH", "1000.50")));
    principal::Global().gobjBDEscritura.reset(); // no connection crosses the fork
    const std::string original = pruebas::Leer(bde);
    const std::string antes = pruebas::VolcadoSqlite(bde);
    ASSERT_EQ(antes.substr(0, 5), "'ok'\n") << antes.substr(0, 400);

    // One whole save gives its steps and the state after it.
    int estado = 0;
    const auto pasos = PasosDeEscritura([&] { return Guardar(bde, "A10000001"); }, estado);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    ASSERT_GT(pasos.size(), static_cast<size_t>(Operaciones));
    ASSERT_EQ(pasos.back(), "confirmado");
    const std::string despues = pruebas::VolcadoSqlite(bde);
    ASSERT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL='A10000001' AND PERIODO_DECL='1T'"),
              std::to_string(Operaciones));
    ASSERT_NE(despues, antes);

    const auto momentos = Momentos(pasos, 32);
    ASSERT_GE(momentos.size(), 30u);
    const size_t confirmar = pasos.size() - 2;
    ASSERT_EQ(pasos[confirmar], "confirmar");
    int comoAntes = 0, comoDespues = 0;
    for (const size_t k : momentos) {
        pruebas::Escribir(bde, original);
        std::filesystem::remove(bde + "-journal");
        estado = MatarEnPaso([&] { return Guardar(bde, "A10000001"); }, k);
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "step " << k << ": " << pasos[k];
        // The shell rolls back the journal the killed process left, then reads every row.
        const std::string ahora = pruebas::VolcadoSqlite(bde);
        EXPECT_EQ(ahora.substr(0, 5), "'ok'\n") << "step " << k;
        const bool esAntes = ahora == antes, esDespues = ahora == despues;
        EXPECT_TRUE(esAntes || esDespues) << "step " << k << " (" << pasos[k] << ") left a mixed state";
        EXPECT_EQ(esDespues, k > confirmar) << "step " << k << ": " << pasos[k];
        comoAntes += esAntes;
        comoDespues += esDespues;
    }
    std::cout << momentos.size() << " kills over " << pasos.size() << " write steps, " << comoDespues
              << " after the commit\n";
    EXPECT_EQ(comoAntes + comoDespues, static_cast<int>(momentos.size()));
    EXPECT_GT(comoDespues, 0);
    EXPECT_EQ(Sqlite("PRAGMA foreign_key_check"), "");
}

} // namespace prueba
