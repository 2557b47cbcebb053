// After a kill in the middle of a large write, the proof is the program's next start: the real
// program, started as a user starts it, must reach its main window on the data as they were
// before the interrupted write. The kills leave the journal of a transaction whose pages the
// engine had begun to write into the database (a write larger than its cache), as a large
// import or deletion does; a start that opens such a database read-only first cannot roll it
// back and would never start again.
#include "main/modelo/clsModelo917.h"
#include "main/presentacion/clsModeloImportacion917.h"
#include "main/pruebas/ImportacionMatada.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/MatarEnPaso.h"
#include "main/pruebas/ProximoArranque.h"
#include "main/pruebas/ServiciosPrograma.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{

constexpr int Operaciones = 20000;

class ArranqueTrasFallo : public pruebas::ConCarpeta
{
  protected:
    ArranqueTrasFallo()
    {
        setenv("KTB_DATOS", Ruta("datos").c_str(), 1);
        fs::create_directories(Ruta("datos"));
        bde = Ruta("datos/TR917_BDE.mdb");
    }
    ~ArranqueTrasFallo() override { unsetenv("KTB_DATOS"); }
    void SetUp() override
    {
        ASSERT_TRUE(servicios.ok) << pruebas::Avisos();
        ASSERT_TRUE(servicios.booAbrirDatos(bde));
        // The declarant and its declaration as an import stores them, then many operations.
        const std::string texto =
            prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n" +
            prueba::RegistroOperacion917("A58818501", "IT", "00743110157", "VIEJA", 100) + "\r\n";
        Importar(Crear("a.txt", plataforma::Utf8AAnsi(texto, '?')), -1, nullptr);
        servicios.CerrarDatos();
        auto bd = deposito::BaseDatos::Abrir(bde, {});
        bd->ComenzarTransaccion();
        for (int i = 0; i < Operaciones; ++i)
            bd->Ejecutar(
                "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, "
                "BASE_IMP) SELECT NIF, EJERCICIO, PERIODO, 'DE', 'DE" +
                std::to_string(100000000 + i) +
                "', 'E', 'OPERADOR CON UN NOMBRE BASTANTE LARGO', '12,50' FROM DECLARACIONES");
        bd->ConfirmarTransaccion();
        bd.reset();
        antes = OperacionesGuardadas();
        ASSERT_EQ(antes, Operaciones + 1);
    }
    std::vector<std::string> Importar(const std::string& f, int opcion,
                                      const std::function<bool(long, long)>& avance)
    {
        principal::clsModeloImportacion917 modelo;
        return prueba::AsistentePrueba(m_dir, servicios.Importador(modelo), f, 0,
                                       servicios.app + "/TR917_BDL.mdb", servicios.app + "/_PRN/F_ENT.TXT")
            .Importar(opcion, avance);
    }
    // The operations as the program's own storage layer reads them.
    long OperacionesGuardadas()
    {
        return deposito::BaseDatos::Abrir(bde, {false, true})
            ->Consultar("SELECT COUNT(*) FROM OPERACIONES")
            ->Valor(0)
            .CLng();
    }
    // A journal the engine must roll back: it exists and its header was synced (its first bytes
    // are the journal's mark), which the engine does before it writes any page of the database.
    bool HayDiarioPendiente()
    {
        std::ifstream f(bde + "-journal", std::ios::binary);
        unsigned char marca[8] = {};
        f.read(reinterpret_cast<char*>(marca), sizeof marca);
        const unsigned char esperada[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
        return f.good() && std::equal(std::begin(marca), std::end(marca), std::begin(esperada));
    }
    // The next start, as a user makes it after the kill, and what it holds afterwards.
    void ArrancaSobreLosDatosDeAntes()
    {
        ASSERT_TRUE(HayDiarioPendiente()) << "the kill must leave a journal to roll back";
        prueba::IniLocal(Ruta("datos"));
        const prueba::ArranquePrograma r = prueba::ArrancarPrograma(Ruta("datos"), Ruta("propia"));
        EXPECT_TRUE(r.arriba) << r.errores;
        EXPECT_FALSE(fs::exists(bde + "-journal")) << "rolled back by the start";
        EXPECT_EQ(OperacionesGuardadas(), antes);
        // And it starts again after that start.
        prueba::IniLocal(Ruta("datos"));
        EXPECT_TRUE(prueba::ArrancarPrograma(Ruta("datos"), Ruta("propia")).arriba);
    }

    prueba::ServiciosPrograma servicios{KV_APP_DIR};
    std::string bde;
    long antes = 0;
};

} // namespace

TEST_F(ArranqueTrasFallo, AnImportKilledInItsSavingPassLetsTheProgramStartOnTheDataAsBefore)
{
    std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n";
    for (int i = 0; i < 1000; ++i)
        texto += prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i),
                                              "WERK " + std::to_string(i), 1000 + i) +
                 "\r\n";
    const std::string f = Crear("ops.txt", plataforma::Utf8AAnsi(texto, '?'));
    int estado = 0;
    // Replace mode: the old operations deleted, half the new ones written, when it is killed.
    ASSERT_NO_FATAL_FAILURE(prueba::ImportarYMatar(
        [&](const auto& avance) {
            if (servicios.booAbrirDatos(bde))
                Importar(f, 1, avance);
        },
        estado, 500));
    ASSERT_TRUE(WIFSIGNALED(estado));
    ArrancaSobreLosDatosDeAntes();
}

TEST_F(ArranqueTrasFallo, ADeletionOfADeclarationKilledBeforeItsCommitLetsTheProgramStartOnTheDataAsBefore)
{
    auto borrar = [&] {
        return servicios.booAbrirDatos(bde) &&
               principal::clsModelo917().booEliminarDeclaracionOperRect("A58818501", 2004, "2T", "C");
    };
    int estado = 0;
    const auto pasos = prueba::PasosDeEscritura(borrar, estado);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << pruebas::Avisos();
    ASSERT_EQ(OperacionesGuardadas(), 0) << "the whole deletion deletes the operations";
    const auto confirmar = std::find(pasos.begin(), pasos.end(), "confirmar");
    ASSERT_NE(confirmar, pasos.end());
    // Back to the full database, then killed as the commit is about to be made.
    fs::remove(bde);
    SetUp();
    estado = prueba::MatarEnPaso(borrar, static_cast<size_t>(confirmar - pasos.begin()));
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
    ArrancaSobreLosDatosDeAntes();
}
