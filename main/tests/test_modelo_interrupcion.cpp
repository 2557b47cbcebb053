// A save killed at random moments: a declaration with 10,000 operations saved in one
// transaction by a child process that is killed with SIGKILL; the database must stay sound
// and hold either the whole save or none of it.
#include "EntornoModelo.h"

#include "main/clsDeclaracion.h"
#include "main/clsOperacion.h"

#include <chrono>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace prueba
{

namespace
{

constexpr int Operaciones = 10000;

// The child's work: the whole declaration in one transaction, as the import stores it.
[[noreturn]] void Guardar(const std::string& bde, const std::string& nif)
{
    auto& g = principal::Global();
    g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
    if (!g.gobjBDEscritura->booConectar(bde, false, false))
        _exit(2);
    Coleccion datos;
    auto dec = plataforma::NuevaColeccion();
    g.gobjManejadorObjetos->booCrearObjeto("DECLARANTE", *dec);
    g.gobjManejadorObjetos->AsignarValor("DECLARANTE", "NIF", Variant(nif), *dec);
    auto decl = plataforma::NuevaColeccion();
    g.gobjManejadorObjetos->booCrearObjeto("DECLARACION", *decl);
    g.gobjManejadorObjetos->AsignarValor("DECLARACION", "EJERCICIO", Variant(2004), *decl);
    g.gobjManejadorObjetos->AsignarValor("DECLARACION", "COD_PERIODO", Variant("1T"), *decl);
    datos.Add(Variant(dec), "DECLARANTE");
    datos.Add(Variant(decl), "DECLARACION");
    auto op = plataforma::NuevaColeccion();
    g.gobjManejadorObjetos->booCrearObjeto("OPERACION", *op);
    datos.Add(Variant(op), "OPERACION");
    auto& o = *g.gobjManejadorObjetos;
    o.AsignarValor("OPERACION", "COD_PAIS", Variant("FR"), *op);
    o.AsignarValor("OPERACION", "CLAVE", Variant("E"), *op);
    o.AsignarValor("OPERACION", "NOM", Variant("Société"), *op);
    o.AsignarValor("OPERACION", "BASE_IMP", Variant(*plataforma::Currency::desdeTexto("1.25")), *op);
    if (!g.gobjBDEscritura->booComenzarTransaccion() ||
        !principal::clsDeclaracion().booMEM_BAS(datos, nif, 0, "", true, "C"))
        _exit(3);
    principal::clsOperacion entidad;
    for (int i = 0; i < Operaciones; ++i) {
        o.AsignarValor("OPERACION", "NIF_COM", Variant(std::to_string(100000000 + i)), *op);
        if (!entidad.booMEM_BAS(datos, datos, true, "C"))
            _exit(4);
    }
    _exit(g.gobjBDEscritura->booConfirmarTransaccion() ? 0 : 5);
}

} // namespace

class ModeloInterrupcion : public EntornoModelo
{
  protected:
    // Runs the save in a child; kills it after `espera` unless it is negative. Answers the
    // child's exit status, or -1 when it was killed.
    int Ejecutar(const std::string& nif, std::chrono::microseconds espera)
    {
        principal::Global().gobjBDEscritura.reset(); // no connection crosses the fork
        const pid_t pid = fork();
        if (pid == 0)
            Guardar(bde, nif);
        if (espera.count() >= 0) {
            std::this_thread::sleep_for(espera);
            kill(pid, SIGKILL);
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
};

TEST_F(ModeloInterrupcion, KilledSaveLeavesAllOrNothingAndASoundDatabase)
{
    for (int i = 0; i < 20; ++i)
        GuardarDeclarante("A" + std::to_string(10000000 + i), "Declarante");
    // One save to the end gives the time to aim the kills at.
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(Ejecutar("A10000000", std::chrono::microseconds(-1)), 0);
    const auto duracion =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
    ASSERT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL='A10000000'"), std::to_string(Operaciones));

    std::mt19937 azar(917);
    std::uniform_int_distribution<long> momento(0, duracion.count());
    int enteras = 0, ninguna = 0;
    for (int i = 1; i < 20; ++i) {
        const std::string nif = "A" + std::to_string(10000000 + i);
        const int estado = Ejecutar(nif, std::chrono::microseconds(momento(azar)));
        EXPECT_EQ(Sqlite("PRAGMA integrity_check"), "ok") << i;
        const std::string ops = Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE NIF_DECL='" + nif + "'");
        const std::string decl = Sqlite("SELECT COUNT(*) FROM DECLARACIONES WHERE NIF='" + nif + "'");
        if (ops == std::to_string(Operaciones) && decl == "1")
            ++enteras;
        else if (ops == "0" && decl == "0")
            ++ninguna;
        else
            ADD_FAILURE() << "save " << i << " (status " << estado << ") left " << ops << " operations, " << decl
                          << " declarations";
    }
    EXPECT_EQ(enteras + ninguna, 19);
    EXPECT_GT(ninguna, 0); // the kills did land inside saves
    EXPECT_EQ(Sqlite("PRAGMA foreign_key_check"), "");
}

} // namespace prueba
