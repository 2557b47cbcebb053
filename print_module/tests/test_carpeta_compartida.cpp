// KVM91703 started as a process over a data folder that other stations' users can write: its
// copies never follow a link planted there, a parameter file that names one file twice is
// refused before anything is written, work folders of killed runs are cleared, a full data
// folder is said, the command line is explained, and more than 32,767 declarations are read.
#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/TiempoCpu.h"
#include "print_module/clsMain.h"
#include "print_module/clsSalidasGrabadas.h"
#include "print_module/pruebas/Ayuda.h"

#include <algorithm>
#include <chrono>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

using prueba::ResultadoModulo;

class CarpetaCompartida : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        prueba::InstalarModulo(ins);
        prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    }

    ResultadoModulo Ejecutar(const std::map<std::string, std::string>& cambios = {})
    {
        return prueba::EjecutarModulo(ins, {ins.Parametros(cambios)});
    }
    std::vector<prueba::Entrada> Errores() const { return prueba::LeerErrores(ins.Ruta("errores.txt")); }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

// A long description is cut over lines at its blanks: compared without them.
std::string SinBlancos(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

std::set<std::string> Nombres(const std::string& carpeta)
{
    std::set<std::string> v;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        v.insert(e.path().filename().string());
    }
    return v;
}

// A link or a second name of another file planted under each copy's name: the run replaces the
// name with its copy and leaves the other file as it was.
TEST_F(CarpetaCompartida, TheCopiesReplaceAPlantedLinkOrHardLinkAndLeaveItsTargetUntouched)
{
    const std::map<std::string, std::string> origen = {{"KTBPAR.TXT", ins.Ruta("param.ini")},
                                                       {"KTBDAT.TXT", ins.Ruta("datos.txt")},
                                                       {"KTBERR.TXT", ins.Ruta("errores.txt")},
                                                       {"KTBPDF.txt", ""}}; // the last barcode data
    for (const bool duro : {false, true}) {
        for (const auto& [copia, fuente] : origen) {
            SCOPED_TRACE(copia + (duro ? " (hard link)" : " (symbolic link)"));
            const std::string ajeno = ins.Ruta("ajeno_" + copia);
            prueba::EscribirBytes(ajeno, "otro usuario\r\n");
            fs::remove(ins.datos + "/" + copia);
            if (duro) {
                fs::create_hard_link(ajeno, ins.datos + "/" + copia);
            } else {
                fs::create_symlink(ajeno, ins.datos + "/" + copia);
            }
            const ResultadoModulo r = Ejecutar();
            ASSERT_TRUE(r.termino);
            EXPECT_EQ(r.estado, 0) << r.error;
            EXPECT_EQ(prueba::LeerBytes(ajeno), "otro usuario\r\n");
            EXPECT_FALSE(fs::is_symlink(ins.datos + "/" + copia));
            if (!fuente.empty()) {
                EXPECT_EQ(prueba::LeerBytes(ins.datos + "/" + copia), prueba::LeerBytes(fuente));
            }
        }
    }
    // The data folder holds the copies and nothing else: no journal of the outputs.
    EXPECT_EQ(Nombres(ins.datos),
              (std::set<std::string>{"KTBDAT.TXT", "KTBERR.TXT", "KTBPAR.TXT", "KTBPDF.txt"}));
}

// Two names for one file, or an output on one of the main program's files: refused with its
// reason and a non-zero status before anything is written; the reason is in the error file
// unless the error file is one of the two.
TEST_F(CarpetaCompartida, AParameterFileNamingOneFileTwiceIsRefusedBeforeAnythingIsWritten)
{
    const std::string datos = prueba::LeerBytes(ins.Ruta("datos.txt"));
    const std::string propio = "fichero del programa principal\r\n";
    for (const char* f : {"TR917_BDE.mdb", "KV91703RED.MDB", "TR917_2003.INI", "TR917_BDE.ldb"}) {
        prueba::EscribirBytes(ins.datos + "/" + f, propio);
    }
    prueba::EscribirBytes(ins.destino + "/CE2004", "presentación anterior\r\n");
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> cambios;
        std::string intacto; // a file that must keep its bytes
        bool enErrores;      // the reason is in the error file
        const char* motivo;
    } casos[] = {
        {"error file is the database",
         {{"FICHEROERRORES", ins.datos + "/TR917_BDE.mdb"}},
         ins.datos + "/TR917_BDE.mdb",
         false,
         "programa principal"},
        {"error file is the lock database",
         {{"FICHEROERRORES", ins.datos + "/KV91703RED.MDB"}},
         ins.datos + "/KV91703RED.MDB",
         false,
         "programa principal"},
        {"error file is the settings",
         {{"FICHEROERRORES", ins.datos + "/TR917_2003.INI"}},
         ins.datos + "/TR917_2003.INI",
         false,
         "programa principal"},
        {"error file is the diskette file",
         {{"FICHEROERRORES", ins.destino + "/CE2004"}},
         ins.destino + "/CE2004",
         false,
         "presentación"},
        {"error file is the diskette file still to be made",
         {{"FICHEROERRORES", ins.destino + "/CE2005"}},
         "",
         false,
         "presentación"},
        {"error file is the printed copy",
         {{"FICHEROERRORES", ins.Ruta("impreso.pdf")}},
         "",
         false,
         "mismo fichero"},
        {"error file is a copy", {{"FICHEROERRORES", ins.datos + "/KTBDAT.TXT"}}, "", false, "mismo fichero"},
        {"data file is the printed copy",
         {{"FICHERODATOS", ins.Ruta("impreso.pdf")}},
         ins.Ruta("impreso.pdf"),
         true,
         "mismo fichero"},
        {"data file is the Internet file",
         {{"FICHERODATOS", ins.Ruta("datos.917")}, {"FICHEROINTERNET", ins.Ruta("datos.917")}},
         ins.Ruta("datos.917"),
         true,
         "mismo fichero"},
        {"data file is the diskette file",
         {{"FICHERODATOS", ins.destino + "/CE2004"}},
         ins.destino + "/CE2004",
         true,
         "presentación"},
        {"data file is the copy of the parameters",
         {{"FICHERODATOS", ins.datos + "/KTBPAR.TXT"}},
         ins.datos + "/KTBPAR.TXT",
         true,
         "mismo fichero"},
        {"Internet file is the error file",
         {{"FICHEROINTERNET", ins.Ruta("salida.917")}, {"FICHEROERRORES", ins.Ruta("salida.917")}},
         "",
         false,
         "mismo fichero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove(ins.Ruta("impreso.pdf"));
        prueba::EscribirBytes(ins.destino + "/CE2004", "presentación anterior\r\n");
        for (const auto& [clave, ruta] : c.cambios) {
            if (clave == "FICHERODATOS" && !fs::exists(ruta)) {
                prueba::EscribirBytes(ruta, datos);
            }
        }
        const std::string antes = c.intacto.empty() ? std::string() : prueba::LeerBytes(c.intacto);
        for (const char* copia : {"KTBPAR.TXT", "KTBDAT.TXT", "KTBERR.TXT"}) {
            if (!(c.intacto == ins.datos + "/" + copia)) {
                fs::remove(ins.datos + "/" + copia);
            }
        }
        fs::remove(ins.Ruta("errores.txt"));
        const ResultadoModulo r = Ejecutar(c.cambios);
        ASSERT_TRUE(r.termino);
        EXPECT_NE(r.estado, 0) << r.error;
        EXPECT_NE(SinBlancos(r.error).find(SinBlancos(c.motivo)), std::string::npos) << r.error;
        if (!c.intacto.empty()) {
            EXPECT_EQ(prueba::LeerBytes(c.intacto), antes);
        }
        for (const char* f : {"TR917_BDE.mdb", "KV91703RED.MDB", "TR917_2003.INI", "TR917_BDE.ldb"}) {
            EXPECT_EQ(prueba::LeerBytes(ins.datos + "/" + f), propio) << f;
        }
        EXPECT_EQ(prueba::LeerBytes(ins.destino + "/CE2004"), "presentación anterior\r\n");
        EXPECT_FALSE(fs::exists(ins.destino + "/CE2005"));
        EXPECT_FALSE(fs::exists(ins.Ruta("salida.917")));
        EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins)));
        if (c.enErrores) {
            const auto errores = Errores();
            const bool dicho = std::any_of(errores.begin(), errores.end(), [&](const prueba::Entrada& e) {
                return e.tipo == "GRV" &&
                       SinBlancos(e.descripcion).find(SinBlancos(c.motivo)) != std::string::npos;
            });
            EXPECT_TRUE(dicho) << testing::PrintToString(prueba::Codigos(errores));
            EXPECT_FALSE(fs::exists(ins.Ruta("impreso.pdf")) && c.intacto != ins.Ruta("impreso.pdf"));
            EXPECT_FALSE(fs::exists(ins.destino + "/CE2005"));
        } else {
            EXPECT_FALSE(fs::exists(ins.Ruta("errores.txt")));
            EXPECT_FALSE(fs::exists(ins.Ruta("impreso.pdf")));
        }
        for (const char* copia : {"KTBPAR.TXT", "KTBDAT.TXT", "KTBERR.TXT"}) {
            if (c.intacto != ins.datos + "/" + copia) {
                EXPECT_FALSE(fs::exists(ins.datos + "/" + copia)) << copia;
            }
        }
        for (const auto& [clave, ruta] : c.cambios) {
            if (clave == "FICHERODATOS" && ruta != ins.destino + "/CE2004") {
                fs::remove(ruta);
            }
        }
    }
    // The same names apart are a sound run.
    const ResultadoModulo r = Ejecutar();
    EXPECT_EQ(r.estado, 0) << r.error;
}

// A work folder whose run is gone (its owner file unlocked) is removed by the next run, on the
// destination before its room is measured; one whose run still lives is kept.
TEST_F(CarpetaCompartida, WorkFoldersOfRunsThatAreGoneAreClearedAndALiveRunsAreKept)
{
    const std::string destino = ins.Ruta("medio");
    fs::create_directories(destino);
    pruebas::DiscoPequeno disco(destino, 256 * 1024);
    // A killed run's folder filling the medium, and a live run's beside it.
    const auto obra = [&](const std::string& carpeta, const std::string& nombre, size_t bytes) {
        const std::string o = carpeta + "/.KVM91703-" + nombre;
        fs::create_directories(o);
        prueba::EscribirBytes(o + "/.propietario", "");
        prueba::EscribirBytes(o + "/CE2004", std::string(bytes, 'x'));
        return o;
    };
    // On the small medium the killed run's file and the live one's leave no room at all.
    const std::string muerta = obra(destino, "muerta", disco.booMontado() ? 252 * 1024 : 10);
    const std::string viva = obra(destino, "viva", 10);
    const std::string muertaPdf = obra(ins.raiz, "muerta", 10);
    const std::string vivaPdf = obra(ins.raiz, "viva", 10);
    std::vector<int> llaves;
    for (const std::string& o : {viva, vivaPdf}) {
        const int fd = ::open((o + "/.propietario").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        struct flock fl {
        };
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
        llaves.push_back(fd);
    }
    const ResultadoModulo r = Ejecutar({{"UNIDAD", destino}});
    const bool quedaMuerta = fs::exists(muerta), quedaViva = fs::exists(viva);
    const bool enDestino = fs::exists(destino + "/CE2004");
    for (const int fd : llaves) {
        ::close(fd);
    }
    EXPECT_EQ(r.estado, 0) << r.error << disco.strModo();
    const auto codigos = prueba::Codigos(Errores());
    EXPECT_EQ(std::find(codigos.begin(), codigos.end(), "882"), codigos.end())
        << testing::PrintToString(codigos);
    EXPECT_TRUE(enDestino);
    EXPECT_FALSE(quedaMuerta);
    EXPECT_TRUE(quedaViva);
    EXPECT_FALSE(fs::exists(muertaPdf));
    EXPECT_TRUE(fs::exists(vivaPdf + "/CE2004"));
    EXPECT_TRUE(fs::exists(ins.Ruta("impreso.pdf")));
}

// A run killed while it writes its outputs: the next run clears the work folders it left.
TEST_F(CarpetaCompartida, AKilledRunsWorkFoldersAreClearedByTheNextRun)
{
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(Ejecutar().estado, 0);
    const double duracion = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const std::string param = ins.Parametros();
    const auto obras = [&] {
        std::vector<std::string> v;
        for (const std::string& c : {ins.raiz, ins.destino}) {
            for (const std::string& n : Nombres(c)) {
                if (n.rfind(".KVM91703-", 0) == 0) {
                    v.push_back(c + "/" + n);
                }
            }
        }
        return v;
    };
    int dejadas = 0;
    for (int k = 4; k <= 8; k += 2) {
        const ResultadoModulo r = prueba::EjecutarModulo(
            ins, {param}, "(sleep " + std::to_string(duracion * k / 9.0) + "; kill -9 $$) & ");
        ASSERT_TRUE(r.termino);
        if (obras().empty()) {
            continue; // finished, or killed before or after its work folders
        }
        ++dejadas;
        ASSERT_EQ(Ejecutar().estado, 0);
        EXPECT_TRUE(obras().empty()) << "killed after " << duracion * k / 9.0
                                     << " s: " << testing::PrintToString(obras());
    }
    RecordProperty("killed_runs_that_left_work_folders", dejadas);
}

// A data folder with no room: the run still makes its outputs, and says which copies it could
// not make.
TEST_F(CarpetaCompartida, AFullDataFolderIsSaidInTheErrorFile)
{
    pruebas::DiscoPequeno disco(ins.datos, 64 * 1024);
    if (!disco.booMontado()) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    disco.Llenar(0, "");
    const ResultadoModulo r = Ejecutar();
    const auto errores = Errores();
    disco.Vaciar();
    EXPECT_EQ(r.estado, 0) << r.error;
    std::set<std::string> avisadas;
    for (const prueba::Entrada& e : errores) {
        if (e.codigo == "892") {
            EXPECT_EQ(e.tipo, "AVI");
            EXPECT_NE(SinBlancos(e.descripcion).find("discolleno"), std::string::npos) << e.descripcion;
            avisadas.insert(fs::path(e.descripcion.substr(e.descripcion.rfind(' ') + 1)).filename().string());
        }
    }
    EXPECT_EQ(avisadas, (std::set<std::string>{"KTBPAR.TXT", "KTBDAT.TXT", "KTBERR.TXT"}))
        << testing::PrintToString(prueba::Codigos(errores));
    EXPECT_TRUE(fs::exists(ins.destino + "/CE2004"));
}

// Started wrongly, it says what it expects; asked for its usage, it gives it.
TEST_F(CarpetaCompartida, TheCommandLineIsExplainedWhenItCannotBeUsed)
{
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
        const char* enError;
        const char* enSalida;
    } casos[] = {
        {{}, 2, "falta el fichero de parámetros", ""},
        {{"--help"}, 0, "", "Uso: KVM91703 FICHERO_DE_PARAMETROS"},
        {{"-h"}, 0, "", "Uso: KVM91703"},
        {{"--version"}, 2, "opción desconocida: --version", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.argumentos));
        const ResultadoModulo r = prueba::EjecutarModulo(ins, c.argumentos);
        ASSERT_TRUE(r.termino);
        EXPECT_EQ(r.estado, c.estado) << r.error;
        EXPECT_NE(r.error.find(c.enError), std::string::npos) << r.error;
        EXPECT_NE(r.salida.find(c.enSalida), std::string::npos) << r.salida;
        if (c.estado != 0) {
            EXPECT_NE(r.error.find("Uso: KVM91703"), std::string::npos) << r.error;
        }
        EXPECT_FALSE(fs::exists(ins.Ruta("errores.txt")));
        EXPECT_TRUE(Nombres(ins.datos).empty());
    }
}

// More declarations than a 16-bit count holds, as many as record "0" counts: read whole, each
// numbered in the error file past 32,767.
TEST_F(CarpetaCompartida, MoreThan32767DeclarationsAreReadAndNumbered)
{
    const int n = 32'800;
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionGrande(reg, n, 1));
    const ResultadoModulo r = Ejecutar({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}});
    const auto errores = Errores();
    EXPECT_EQ(r.estado, 0) << r.error;
    ASSERT_FALSE(errores.empty());
    EXPECT_EQ(errores.back().codigo, "098") << testing::PrintToString(prueba::Codigos(errores));
    EXPECT_EQ(errores.back().correlativo, n);
    for (const prueba::Entrada& e : errores) {
        EXPECT_NE(e.codigo, "890") << e.descripcion;
    }
}

// A destination folder that still holds an earlier presentation of many parts: its names are
// checked against the run's own files, the run is refused when one of them is the data file,
// and the checks take work in proportion to the parts (in this process, so that the thread's
// CPU time is the run's; compared pairwise, 999 parts cost seconds).
TEST_F(CarpetaCompartida, AnEarlierPresentationOfManyPartsInTheDestinationIsCheckedPartByPart)
{
    const std::map<std::string, std::string> sinCopias = {{"CopiasInteresado", "0"},
                                                          {"COPIASADMINISTRACION", "0"}};
    const auto correr = [&](std::map<std::string, std::string> cambios) {
        cambios.insert(sinCopias.begin(), sinCopias.end());
        modimp::clsMain objMain(std::make_shared<modimp::clsSalidasGrabadas>(), ins.programa);
        marcha::clsGestorProgreso progreso;
        return objMain.booRealizarDeclaraciones(progreso, ins.Parametros(cambios));
    };
    // The same run over an empty destination, then over one of 999 earlier parts.
    const pruebas::CronometroCpu solo;
    EXPECT_TRUE(correr({}));
    const double segundosSolo = solo.Segundos();
    constexpr int kPartes = 999;
    for (int n = 1; n <= kPartes; ++n) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "CE2004.%03d", n);
        prueba::EscribirBytes(ins.destino + "/" + nombre, "parte anterior\r\n");
    }
    const pruebas::CronometroCpu cpu;
    EXPECT_TRUE(correr({}));
    EXPECT_LT(cpu.Segundos() - segundosSolo, 1.0) << segundosSolo;
    // One of those parts named as the data file: refused, and the part left as it was.
    prueba::EscribirBytes(ins.destino + "/CE2004.998", prueba::LeerBytes(ins.Ruta("datos.txt")));
    const std::string antes = prueba::LeerBytes(ins.destino + "/CE2004.998");
    EXPECT_FALSE(correr({{"FICHERODATOS", ins.destino + "/CE2004.998"}}));
    EXPECT_EQ(prueba::LeerBytes(ins.destino + "/CE2004.998"), antes);
    EXPECT_EQ(prueba::LeerBytes(ins.destino + "/CE2004.997"), "parte anterior\r\n");
    bool dicho = false;
    for (const prueba::Entrada& e : Errores()) {
        dicho = dicho || (e.tipo == "GRV" && e.descripcion.find("presentaci") != std::string::npos);
    }
    EXPECT_TRUE(dicho) << testing::PrintToString(prueba::Codigos(Errores()));
}

} // namespace
