// An import into a real data database: a cancelled import and a process killed in the middle
// of one leave the database exactly as before the run (checked with the sqlite3 shell), and a
// finished import stores what it read.
#include "ModeloImportacionPrueba.h"
#include "main/pruebas/ValidadorPrueba.h"

#include "main/pruebas/ImportacionMatada.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ModeloImportacionSQLite.h"

#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Oraculo.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace prueba;

namespace
{
class ImportacionSQLite : public pruebas::ConCarpeta
{
  protected:
    ImportacionSQLite()
    {
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        CrearBDLImportacion(Ruta("TR917_BDL.mdb"));
        {
            ModeloImportacionSQLite m(gestor, Ruta("TR917_BDE.mdb"), true);
            m.dtb->EjecutarGuion(
                "INSERT INTO DECLARANTES VALUES ('A58818501', 'TALLERES SA');"
                "INSERT INTO DECLARACIONES VALUES ('A58818501', 2004, '2T');"
                "INSERT INTO OPERACIONES VALUES ('A58818501', 2004, '2T', 'IT', 'VIEJA', 'E', 'VIEJA', 1);");
        }
        std::string texto = LineaDeclarante("A58818501", "2T", "Talleres SA") + "\r\n";
        for (int i = 0; i < 2000; ++i)
            texto += LineaOperacion("A58818501", "DE", NifAleman(i), "Werk " + std::to_string(i), 1000 + i) +
                     "\r\n";
        fichero = Crear("ops.txt", plataforma::Utf8AAnsi(texto, '?'));
    }

    // Row counts and the integrity check, as the sqlite3 shell reads the file.
    std::string Estado()
    {
        const auto r = pruebas::Ejecutar(
            "sqlite3", {Ruta("TR917_BDE.mdb"), "PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; "
                                               "SELECT COUNT(*) FROM DECLARACIONES; SELECT COUNT(*), "
                                               "COALESCE(SUM(BASE_IMP), 0) FROM OPERACIONES;"});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }

    // Processes the file and imports it in replace mode, with `avance` watching each datum.
    void Importar(const std::function<bool(long, long)>& avance)
    {
        ModeloImportacionSQLite modelo(gestor, Ruta("TR917_BDE.mdb"), false);
        AsistentePrueba p(m_dir, v.Importador(modelo), fichero, 0);
        p.asistente->ProcesarFichero();
        ASSERT_EQ(p.asistente->colFilasProceso()[1].lngCorrectos, 2000);
        p.asistente->intOpcion(1);
        p.asistente->fnAvanceImportacion = avance;
        p.asistente->RealizarImportacion();
    }

    ValidadorImportacion v{ListasGeneradas()};
    std::shared_ptr<moldes::clsgestorObjetos>& gestor = v.gestor;
    GestorMensajesGenerado mensajes;
    std::string fichero;
};
} // namespace

TEST_F(ImportacionSQLite, UnaImportacionTerminadaReemplazaLasOperaciones)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    Importar(nullptr);
    EXPECT_EQ(Estado(), "ok\n1\n1\n2000|" + std::to_string(2000 * 1000 + 1999 * 2000 / 2) + "\n");
}

TEST_F(ImportacionSQLite, CancelarLaImportacionNoDejaNada)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string antes = Estado();
    Importar([](long i, long) { return i == 1000; });
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ImportacionSQLite, MatarElProcesoEnMitadDeLaImportacionNoDejaNada)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string antes = Estado();
    int estado = 0;
    // Half the operations are written (and the old one deleted) when the child is killed.
    ASSERT_NO_FATAL_FAILURE(prueba::ImportarYMatar([&](const auto& avance) { Importar(avance); }, estado));
    EXPECT_TRUE(WIFSIGNALED(estado));
    // The hot journal left by the killed process is rolled back at the next open.
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(antes, "ok\n1\n1\n1|1\n");
}

TEST_F(ImportacionSQLite, KilledAtAnyOfThirtyOneRecordsTheImportLeavesTheDatabaseAsItWas)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string antes = Estado();
    // From the first record to the last one before the commit, at fixed places.
    for (long k = 0; k <= 30; ++k) {
        const long en = 1 + k * 1999 / 30;
        int estado = 0;
        ASSERT_NO_FATAL_FAILURE(prueba::ImportarYMatar([&](const auto& avance) { Importar(avance); }, estado, en));
        ASSERT_TRUE(WIFSIGNALED(estado)) << "record " << en;
        EXPECT_EQ(Estado(), antes) << "killed at record " << en;
    }
}
