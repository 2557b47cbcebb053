// An import through the program's own model and rules over the shipped definitions, into a
// data database made from BDV.mdb: a finished one replaces the stored operations, a cancelled
// one and a process killed in the middle of one leave the database exactly as it was (the
// sqlite3 shell reads it).
#include "main/presentacion/clsModeloImportacion917.h"
#include "main/pruebas/ImportacionMatada.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/MatarEnPaso.h"
#include "main/pruebas/ServiciosPrograma.h"

#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"
#include "plataforma/pruebas/TiempoCpu.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// The model with an operation's save as any model does it: the existence check, then the save.
class ModeloConConsulta : public principal::clsModeloImportacion917
{
  public:
    bool booGuardarOperacionSiNueva(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma,
                                    bool& p_booExiste) override
    {
        return iModeloImportacion::booGuardarOperacionSiNueva(p_colDatos, p_strIdioma, p_booExiste);
    }
};

class ImportacionModelo : public pruebas::ConCarpeta
{
  protected:
    ImportacionModelo()
    {
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        bde = Ruta("TR917_BDE.mdb");
    }
    void SetUp() override
    {
        ASSERT_TRUE(servicios.ok) << pruebas::Avisos();
        ASSERT_TRUE(servicios.booAbrirDatos(bde));
        // A first import: the declarant with one operation already stored.
        std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n" +
                            prueba::RegistroOperacion917("A58818501", "IT", "00743110157", "VIEJA", 100) +
                            "\r\n";
        Importar(Crear("a.txt", plataforma::Utf8AAnsi(texto, '?')), -1, nullptr);
        texto = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n";
        for (int i = 0; i < 2000; ++i)
            texto += prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i),
                                                  "WERK " + std::to_string(i), 1000 + i) +
                     "\r\n";
        fichero = Crear("ops.txt", plataforma::Utf8AAnsi(texto, '?'));
    }
    void TearDown() override { servicios.CerrarDatos(); }

    std::string Sqlite(const std::string& sql)
    {
        if (!pruebas::HayPrograma("sqlite3"))
            return {};
        const auto r = pruebas::Ejecutar("sqlite3", {bde, sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }
    std::string Estado()
    {
        return Sqlite(
            "PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; SELECT COUNT(*) FROM DECLARACIONES; "
            "SELECT COUNT(*), GROUP_CONCAT(NOM, ',') FROM (SELECT NOM FROM OPERACIONES ORDER BY NOM LIMIT "
            "3);");
    }
    // Processes a file and imports it (replace mode when `opcion` is 1), `avance` watching; the
    // host's messages.
    std::vector<std::string> Importar(const std::string& f, int opcion,
                                      const std::function<bool(long, long)>& avance)
    {
        principal::clsModeloImportacion917 modelo;
        return Importar(modelo, f, opcion, avance);
    }
    std::vector<std::string> Importar(principal::iModeloImportacion& modelo, const std::string& f, int opcion,
                                      const std::function<bool(long, long)>& avance)
    {
        return prueba::AsistentePrueba(m_dir, servicios.Importador(modelo), f, 0,
                                       servicios.app + "/TR917_BDL.mdb", servicios.app + "/_PRN/F_ENT.TXT")
            .Importar(opcion, avance);
    }

    prueba::ServiciosPrograma servicios{KV_APP_DIR};
    std::string bde, fichero;
};

} // namespace

TEST_F(ImportacionModelo, AFinishedImportReplacesTheStoredOperations)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    ASSERT_EQ(Estado(), "ok\n1\n1\n1|VIEJA\n");
    Importar(fichero, 1, nullptr);
    // The amounts in cents, as the file gave them: 1000 + i for the i-th operation.
    EXPECT_EQ(Sqlite("SELECT COUNT(*), SUM(CAST(ROUND(BASE_IMP * 100) AS INTEGER)) FROM OPERACIONES; "
                     "SELECT COUNT(*) FROM OPERACIONES WHERE NOM = 'VIEJA';"),
              "2000|" + std::to_string(2000 * 1000 + 1999 * 2000 / 2) + "\n0\n");
}

TEST_F(ImportacionModelo, ACancelledImportLeavesNothing)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string antes = Estado();
    Importar(fichero, 1, [](long i, long) { return i == 1000; });
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ImportacionModelo, AProcessKilledInTheMiddleOfAnImportLeavesNothing)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const std::string antes = Estado();
    ASSERT_EQ(antes, "ok\n1\n1\n1|VIEJA\n");
    int estado = 0;
    // Half the operations are written (and the old one deleted) when the child is killed.
    ASSERT_NO_FATAL_FAILURE(
        prueba::ImportarYMatar([&](const auto& avance) { Importar(fichero, 1, avance); }, estado));
    EXPECT_TRUE(WIFSIGNALED(estado));
    // The hot journal left by the killed process is rolled back at the next open.
    EXPECT_EQ(Estado(), antes);
}

namespace
{
// The kill test in add (0) and in replace (1) mode, each its own test to stay quick.
class ImportacionMatada : public ImportacionModelo, public ::testing::WithParamInterface<int>
{
};
} // namespace

TEST_P(ImportacionMatada, KilledAtAnyOfItsWriteStepsTheImportLeavesTheDatabaseWholeAsBeforeOrAsAfter)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const int opcion = GetParam();
    std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n";
    for (int i = 0; i < 100; ++i)
        texto += prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i),
                                              "WERK " + std::to_string(i), 1000 + i) +
                 "\r\n";
    const std::string f = Crear("corto.txt", plataforma::Utf8AAnsi(texto, '?'));
    servicios.CerrarDatos(); // each run opens its own connection
    const std::string original = pruebas::Leer(bde);
    const std::string antes = pruebas::VolcadoSqlite(bde);
    ASSERT_EQ(antes.substr(0, 5), "'ok'\n") << antes.substr(0, 400);
    auto importar = [&] {
        if (!servicios.booAbrirDatos(bde))
            return false;
        Importar(f, opcion, nullptr);
        return true;
    };
    int estado = 0;
    const auto pasos = prueba::PasosDeEscritura(importar, estado);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    const std::string despues = pruebas::VolcadoSqlite(bde);
    ASSERT_NE(despues, antes) << "the whole import stored its operations";
    const auto commit = std::find(pasos.begin(), pasos.end(), "confirmar");
    ASSERT_NE(commit, pasos.end());
    ASSERT_EQ(std::count(pasos.begin(), pasos.end(), "confirmar"), 1) << "one transaction";
    const size_t confirmar = static_cast<size_t>(commit - pasos.begin());
    const auto momentos = prueba::Momentos(pasos, 32);
    ASSERT_GE(momentos.size(), 30u);
    int comoDespues = 0;
    for (const size_t k : momentos) {
        pruebas::Escribir(bde, original);
        std::filesystem::remove(bde + "-journal");
        estado = prueba::MatarEnPaso(importar, k);
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "step " << k << ": " << pasos[k];
        const std::string ahora = pruebas::VolcadoSqlite(bde);
        EXPECT_EQ(ahora.substr(0, 5), "'ok'\n") << "step " << k;
        EXPECT_EQ(ahora, k > confirmar ? despues : antes) << "step " << k << " (" << pasos[k] << ")";
        comoDespues += ahora == despues;
    }
    std::cout << momentos.size() << " kills over " << pasos.size() << " write steps, " << comoDespues
              << " after the commit\n";
    EXPECT_GT(comoDespues, 0);
}

INSTANTIATE_TEST_SUITE_P(Modos, ImportacionMatada, ::testing::Values(0, 1),
                         [](const auto& i) { return i.param == 0 ? "Anadir" : "Reemplazar"; });

// The one INSERT that stores an operation decides as the existence check and the save did: the
// same rows stored, the same messages for the operations already held, no box.
TEST_F(ImportacionModelo, AnOperationAlreadyHeldIsToldAsWhenItWasLookedUpFirst)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const auto op = [](const char* pais, const std::string& nif, const std::string& nombre, int centimos) {
        return prueba::RegistroOperacion917("A58818501", pais, nif, nombre, centimos) + "\r\n";
    };
    const std::string declarante = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n";
    const std::vector<std::string> casos = {
        // all new
        declarante + op("DE", prueba::NifAleman(1), "UNO", 100) + op("DE", prueba::NifAleman(2), "DOS", 200),
        // the one stored before, under another name
        declarante + op("IT", "00743110157", "OTRA", 300) + op("DE", prueba::NifAleman(3), "TRES", 300),
        // twice in the file, and the second of a pair held between new ones
        declarante + op("DE", prueba::NifAleman(4), "CUATRO", 400) +
            op("DE", prueba::NifAleman(4), "CUATRO BIS", 401) + op("DE", prueba::NifAleman(5), "CINCO", 500) +
            op("IT", "00743110157", "VIEJA", 100),
        // a declarant with no operation
        declarante,
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const std::string f =
            Crear("caso" + std::to_string(i) + ".txt", plataforma::Utf8AAnsi(casos[i], '?'));
        std::vector<std::string> mensajes[2];
        std::string filas[2];
        for (int camino = 0; camino < 2; ++camino) {
            servicios.CerrarDatos();
            std::filesystem::remove(bde);
            ASSERT_TRUE(servicios.booAbrirDatos(bde));
            Importar(Crear("a.txt",
                           plataforma::Utf8AAnsi(declarante + op("IT", "00743110157", "VIEJA", 100), '?')),
                     -1, nullptr);
            plataforma::Grabador().Limpiar();
            ModeloConConsulta consulta;
            principal::clsModeloImportacion917 modelo;
            mensajes[camino] = Importar(
                camino == 0 ? static_cast<principal::iModeloImportacion&>(consulta) : modelo, f, 0, nullptr);
            EXPECT_EQ(pruebas::Avisos(), "") << "case " << i << ", path " << camino;
            filas[camino] = Sqlite("SELECT * FROM OPERACIONES ORDER BY COD_PAIS, NIF_COM, CLAVE;");
        }
        EXPECT_EQ(mensajes[1], mensajes[0]) << "case " << i;
        EXPECT_EQ(filas[1], filas[0]) << "case " << i;
        EXPECT_FALSE(filas[1].empty()) << "case " << i;
    }
}

namespace
{
// The program's rectification record: declared identification, rectified exercise and period,
// rectified and declared bases in cents.
std::string RegistroRectificacion917(const std::string& nif, const std::string& pais,
                                     const std::string& nifCom, const std::string& nombre,
                                     const std::string& clave, const std::string& periodo,
                                     long long rectificada, long long declarada)
{
    return "9917" + std::string("2004") + prueba::Ancho(nif, 9) + prueba::Ancho(pais, 2) +
           prueba::Ancho(nifCom, 15) + prueba::Ancho(nombre, 40) + prueba::Ancho(clave, 1) + "2004" +
           prueba::Ancho(periodo, 2) + "+" + prueba::Ceros(rectificada, 13) + "+" +
           prueba::Ceros(declarada, 13) + std::string(141, ' ');
}
std::string SinClave(std::string registro)
{
    registro[74] = ' ';
    return registro;
}
} // namespace

// A record whose stored row would lack part of its key (an operation without key letter or
// VAT number, a declarant without period, a rectification without its declared key) is
// refused at the first step with its line in the rejected list; the records counted
// importable are all stored, and no box stops the run.
TEST_F(ImportacionModelo, ARecordThatCannotBeStoredIsRefusedAtTheFirstStepAndNeverSinksTheImport)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const auto op = [](const std::string& nif, const std::string& nifCom, const std::string& nombre) {
        return prueba::RegistroOperacion917(nif, "DE", nifCom, nombre, 1000);
    };
    const std::vector<std::string> lineas = {
        prueba::RegistroDeclarante917("B95066171", "OTRA SL", "2T"),
        op("B95066171", prueba::NifAleman(1), "BUENA"),
        SinClave(op("B95066171", prueba::NifAleman(2), "SIN CLAVE")),
        op("B95066171", "", "SIN NIF"),
        RegistroRectificacion917("B95066171", "DE", prueba::NifAleman(1), "BUENA", "E", "1T", 900, 1000),
        RegistroRectificacion917("B95066171", "DE", prueba::NifAleman(1), "BUENA", "", "1T", 900, 1000),
        RegistroRectificacion917("B95066171", "", "", "NOMBRE RECTIFICADO", "", "1T", 800, 0),
        RegistroRectificacion917("B95066171", "DE", "", "SIN NIF", "E", "1T", 900, 1000),
        RegistroRectificacion917("B95066171", "DE", prueba::NifAleman(3), "SIN PERIODO", "E", "", 900, 1000),
        prueba::RegistroDeclarante917("B12345674", "SIN PERIODO SL", ""),
        op("B12345674", prueba::NifAleman(4), "DE UN DECLARANTE RECHAZADO"),
    };
    std::string texto;
    for (const auto& l : lineas)
        texto += l + "\r\n";
    const std::string f = Crear("claves.txt", plataforma::Utf8AAnsi(texto, '?'));
    principal::clsModeloImportacion917 modelo;
    prueba::AsistentePrueba p(m_dir, servicios.Importador(modelo), f, 0, servicios.app + "/TR917_BDL.mdb",
                              servicios.app + "/_PRN/F_ENT.TXT");
    plataforma::Grabador().Limpiar();
    p.asistente->ProcesarFichero();
    const auto& filas = p.asistente->colFilasProceso();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].lngProcesados, 2);
    EXPECT_EQ(filas[0].lngRechazados, 1) << "the declarant without period";
    EXPECT_EQ(filas[1].lngProcesados, 4);
    EXPECT_EQ(filas[1].lngRechazados, 3) << "no key letter, no VAT number, a refused declarant";
    EXPECT_EQ(filas[2].lngProcesados, 5);
    EXPECT_EQ(filas[2].lngRechazados, 4) << "no key, its second record, no VAT number, no period";
    EXPECT_EQ(p.asistente->lngOtros(), 8);
    // Every refused line is in the rejected list.
    const std::string log = plataforma::AnsiAUtf8(pruebas::Leer(Ruta("Importacion.Log")));
    for (const char* nombre : {"SIN CLAVE", "SIN NIF", "SIN PERIODO SL", "DE UN DECLARANTE RECHAZADO",
                               "NOMBRE RECTIFICADO", "SIN PERIODO"})
        EXPECT_NE(log.find(nombre), std::string::npos) << nombre;
    p.asistente->RealizarImportacion();
    EXPECT_EQ(pruebas::Avisos(), "");
    EXPECT_EQ(
        Sqlite("SELECT NIF, PERIODO FROM DECLARACIONES ORDER BY NIF; SELECT NIF_DECL, NOM FROM "
               "OPERACIONES ORDER BY NIF_DECL, NOM; SELECT NIF_DECL, NOM_D, NOM_R, CAST(ROUND(BASE_IMP_R * "
               "100) AS INTEGER) FROM RECTIFICACIONES;"),
        "A58818501|2T\nB95066171|2T\nA58818501|VIEJA\nB95066171|BUENA\nB95066171|BUENA|BUENA|900\n");
}

// Lines that no format takes are looked at as rectification records against formats loaded once
// for the run: many of them pass quickly.
TEST_F(ImportacionModelo, AFileOfLinesNoFormatTakesLoadsTheFormatsOnceAndPassesQuickly)
{
    std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") + "\r\n";
    for (int i = 0; i < 20000; ++i)
        texto += "2 basura " + std::to_string(i) + "\r\n";
    const std::string f = Crear("basura.txt", texto);
    principal::clsModeloImportacion917 modelo;
    auto importador = servicios.Importador(modelo);
    prueba::AsistentePrueba p(m_dir, importador, f, 0, servicios.app + "/TR917_BDL.mdb",
                              servicios.app + "/_PRN/F_ENT.TXT");
    const pruebas::CronometroCpu cpu;
    p.asistente->ProcesarFichero();
    const double segundos = cpu.Segundos();
    EXPECT_EQ(p.asistente->lngOtros(), 20000);
    EXPECT_EQ(importador->lngCargasFormatos(), 1);
    // Loaded for each line, the formats took over 400 µs a line: 8 s for this file in an
    // optimised build. Sanitized and debug builds run many times slower: the count of loads
    // above is what tells there.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    EXPECT_LT(segundos, 30.0);
#else
    EXPECT_LT(segundos, 3.0);
#endif
}

namespace
{
struct CasoAparte {
    const char* nombre;
    std::vector<std::string> lineas;
    long cancelarEn = 0; // the import's step at which the user cancels (0: none)
};
} // namespace

// The operations' saves run on the connection's own thread while the next ones are made; they
// must end as when each was stored before the next one was made: the same rows in the same
// order (the sqlite3 shell's dump), messages, boxes and end of the run, with a key already
// held in the middle and at the very end, a save that the engine refuses (a trigger) in the
// middle, a cancellation just after saves still running, and one on the record after a refused
// save (which ends the run as failed, not as cancelled).
TEST_F(ImportacionModelo, SavesRunApartEndAsWhenEachWasStoredBeforeTheNext)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    const auto op = [](int i, const std::string& nombre) {
        return prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i), nombre, 100 + i);
    };
    const auto ops = [&](int desde, int n) {
        std::vector<std::string> r;
        for (int i = desde; i < desde + n; ++i)
            r.push_back(op(i, "WERK " + std::to_string(i)));
        return r;
    };
    const auto unir = [](std::initializer_list<std::vector<std::string>> partes) {
        std::vector<std::string> r;
        for (const auto& p : partes)
            r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    const std::string decl = prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T");
    const std::string held = prueba::RegistroOperacion917("A58818501", "IT", "00743110157", "VIEJA", 100);
    const std::vector<CasoAparte> casos = {
        {"held_in_the_middle_and_last",
         unir({{decl}, ops(0, 150), {op(7, "OTRA VEZ"), held}, ops(150, 100), {held}})},
        {"refused_in_the_middle", unir({{decl}, ops(0, 120), {op(500, "FALLA")}, ops(120, 100)})},
        {"refused_last", unir({{decl}, ops(0, 90), {op(500, "FALLA")}})},
        {"cancelled_after_saves_running", unir({{decl}, ops(0, 40), {held}, ops(40, 40)}), 43},
        {"cancelled_after_a_refused_save", unir({{decl}, ops(0, 30), {op(500, "FALLA")}, ops(30, 30)}), 33},
        {"more_than_wait_in_line", unir({{decl}, ops(0, 700), {op(3, "OTRA VEZ")}, ops(700, 10)})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string texto;
        for (const auto& l : c.lineas)
            texto += l + "\r\n";
        const std::string f = Crear(std::string(c.nombre) + ".txt", plataforma::Utf8AAnsi(texto, '?'));
        struct Fin {
            std::vector<std::string> mensajes;
            std::string avisos, volcado;
            bool fallo = false, cancelada = false;
        } fin[2];
        for (int atajos = 0; atajos < 2; ++atajos) {
            servicios.CerrarDatos();
            std::filesystem::remove(bde);
            ASSERT_TRUE(servicios.booAbrirDatos(bde));
            Importar(Crear("a.txt", plataforma::Utf8AAnsi(decl + "\r\n" + held + "\r\n", '?')), -1, nullptr);
            Sqlite("CREATE TRIGGER NO_FALLA BEFORE INSERT ON OPERACIONES WHEN NEW.NOM = 'FALLA' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
            plataforma::Grabador().Limpiar();
            principal::clsModeloImportacion917 modelo;
            auto importador = servicios.Importador(modelo);
            importador->booAtajos = atajos == 1;
            prueba::AsistentePrueba p(m_dir, importador, f, 0, servicios.app + "/TR917_BDL.mdb",
                                      servicios.app + "/_PRN/F_ENT.TXT");
            const long cancelar = c.cancelarEn;
            fin[atajos].mensajes = p.Importar(0, [cancelar](long i, long) { return i == cancelar; });
            fin[atajos].fallo = p.asistente->booFallo();
            fin[atajos].cancelada = p.asistente->booCancelada();
            fin[atajos].avisos = pruebas::Avisos();
            fin[atajos].volcado = Sqlite(".dump");
        }
        EXPECT_EQ(fin[1].mensajes, fin[0].mensajes);
        EXPECT_EQ(fin[1].avisos, fin[0].avisos);
        EXPECT_EQ(fin[1].fallo, fin[0].fallo);
        EXPECT_EQ(fin[1].cancelada, fin[0].cancelada);
        EXPECT_EQ(fin[1].volcado, fin[0].volcado);
        // Each case holds what it is named for.
        const std::string nombre = c.nombre;
        EXPECT_EQ(fin[0].fallo, nombre.find("refused") != std::string::npos);
        EXPECT_EQ(fin[0].cancelada, nombre == "cancelled_after_saves_running");
        EXPECT_EQ(fin[0].mensajes.empty(), nombre.find("refused") != std::string::npos);
        EXPECT_NE(fin[0].volcado.find("INSERT INTO OPERACIONES"), std::string::npos);
    }
}
