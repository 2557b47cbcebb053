// The diskette file of a run written as its parts while the records are read: the print module
// started as a process leaves the parts that the copy of the whole file as one makes, whether they
// are renamed into the destination or copied to another file system; the outputs that read the
// records back by place read them across the parts; and a failed or cancelled run leaves no part
// anywhere.
#include "print_module/clsMain.h"
#include "print_module/pruebas/Ayuda.h"
#include "print_module/salidas/clsSalidas917.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "dll/rumbo/clsFicherosSalida.h"
#include "dll/rumbo/clsListaUnidades.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Espera.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>

namespace
{

namespace fs = std::filesystem;

using Partes = std::map<std::string, std::string>; // name: bytes

Partes Leer(const std::string& carpeta)
{
    Partes p;
    for (const auto& e : fs::directory_iterator(carpeta))
        p[e.path().filename().string()] = pruebas::Leer(e.path().string());
    return p;
}

std::string Juntar(const Partes& p)
{
    std::string s;
    for (const auto& [nombre, bytes] : p)
        s += bytes;
    return s;
}

// The parts of the same bytes as one file, as the copy makes them from a file.
Partes PartesDeUnFichero(const std::string& bytes, const std::string& carpeta)
{
    fs::create_directories(carpeta + "/destino");
    pruebas::Escribir(carpeta + "/uno", bytes);
    rumbo::clsFicherosSalida salida;
    salida.strFicheroDisco(carpeta + "/uno");
    salida.strFicheroSalida("CE2004");
    salida.strIdioma("C");
    int16_t discos = 0;
    EXPECT_TRUE(salida.booMostrar(discos, carpeta + "/destino"));
    return Leer(carpeta + "/destino");
}

// Work folders of diskette lines left in a temporary folder.
std::vector<std::string> PartesEn(const std::string& carpeta)
{
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        if (e.path().filename().string().rfind("KTD", 0) == 0)
            v.push_back(e.path().string());
    return v;
}

// A folder of another file system than the temporary folder's, when this machine has one.
std::optional<std::string> OtroSistema()
{
    struct stat shm {
    }, tmp{};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(plataforma::CarpetaTemporal().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev || ::access("/dev/shm", W_OK) != 0)
        return std::nullopt;
    return "/dev/shm";
}

class PartesDisquete : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override { setenv("KTB_CLAVE_MARCA", "CLAVE DE LA PRUEBA", 1); }

    std::string Parametros(const std::string& destino, std::map<std::string, std::string> otros = {})
    {
        otros["UNIDAD"] = destino;
        otros["COPIASADMINISTRACION"] = "0";
        otros["CopiasInteresado"] = "0";
        return ins.Parametros(otros);
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

} // namespace

TEST_F(PartesDisquete, ThePartsAreThoseOfTheWholeFileRenamedHereOrCopiedToAnotherFileSystem)
{
    const auto otro = OtroSistema();
    struct Caso {
        const char* nombre;
        int declaraciones, operaciones;
        std::vector<std::string> partes;
    } casos[] = {
        {"one disk", 2, 10, {"CE2004"}},
        // 5,600 records of 250 characters, the presenter's among them, are a part.
        {"a part cut on the last line", 11, 508, {"CE2004.001"}},
        {"one line past a part", 2, 2799, {"CE2004.001", "CE2004.002"}},
        {"a declaration across the parts", 2, 3000, {"CE2004.001", "CE2004.002"}},
    };
    for (const Caso& c : casos) {
        prueba::EscribirLineas(ins.Ruta("datos.txt"),
                               prueba::PresentacionGrande(reg, c.declaraciones, c.operaciones));
        fs::remove_all(ins.destino);
        fs::create_directories(ins.destino);
        const auto r = prueba::EjecutarModulo(ins, {Parametros(ins.destino)}, "umask 027;");
        ASSERT_TRUE(r.termino) << c.nombre;
        ASSERT_EQ(r.estado, 0) << c.nombre << r.error << pruebas::Leer(ins.Ruta("errores.txt"));
        const Partes aqui = Leer(ins.destino);
        std::vector<std::string> nombres;
        for (const auto& [nombre, bytes] : aqui) {
            nombres.push_back(nombre);
            struct stat st {
            };
            ASSERT_EQ(::stat((ins.destino + "/" + nombre).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u) << c.nombre << " " << nombre; // 0666 less the umask
        }
        EXPECT_EQ(nombres, c.partes) << c.nombre;
        const std::string todo = Juntar(aqui);
        const auto lineas = plataforma::PartirLineas(todo);
        ASSERT_EQ(lineas.size(), static_cast<size_t>(1 + c.declaraciones * (1 + c.operaciones))) << c.nombre;
        for (const std::string& l : lineas)
            ASSERT_EQ(l.size(), 250u) << c.nombre;
        EXPECT_EQ(lineas.front().substr(0, 1), "0") << c.nombre;
        if (c.partes.size() > 1) {
            EXPECT_EQ(aqui.begin()->second.size(), 5600u * 252u) << c.nombre;
        }
        // The same bytes as one file give the same parts.
        const std::string oraculo = ins.Ruta(std::string("oraculo/") + c.nombre);
        EXPECT_TRUE(PartesDeUnFichero(todo, oraculo) == aqui) << c.nombre;
        // The records as the outputs read them back by place, across the parts.
        auto registros = prueba::LeerDiario(ins)["REGISTRO"];
        ASSERT_EQ(registros.size() + 1, lineas.size()) << c.nombre;
        for (size_t i = 0; i < registros.size(); ++i)
            ASSERT_EQ(registros[i], plataforma::AnsiAUtf8(lineas[i + 1])) << c.nombre << " " << i;
        if (otro) {
            const std::string ajeno = *otro + "/" + fs::path(ins.raiz).filename().string();
            fs::remove_all(ajeno);
            fs::create_directories(ajeno);
            const auto s = prueba::EjecutarModulo(ins, {Parametros(ajeno)});
            EXPECT_EQ(s.estado, 0) << c.nombre << s.error;
            EXPECT_TRUE(Leer(ajeno) == aqui) << c.nombre;
            fs::remove_all(ajeno);
        }
    }
}

// The Internet file reads each declaration's records from the work file by place: a declaration
// that lies across two of its parts goes whole into the document, record for record.
TEST_F(PartesDisquete, TheInternetFileTakesADeclarationLyingAcrossTwoPartsWhole)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma(pruebas::kPython), "python3");
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionGrande(reg, 2, 3000));
    ASSERT_EQ(prueba::EjecutarModulo(ins, {Parametros(ins.destino)}).estado, 0);
    std::string operaciones;
    for (const std::string& l : plataforma::PartirLineas(Juntar(Leer(ins.destino))))
        if (l[0] == '2')
            operaciones += l + "\n";
    ASSERT_EQ(std::count(operaciones.begin(), operaciones.end(), '\n'), 6000);
    const std::string zip = ins.Ruta("CE2004.917");
    const auto r = prueba::EjecutarModulo(ins, {Parametros(ins.destino, {{"FICHEROINTERNET", zip}})});
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string programa = ins.Ruta("leer.py");
    pruebas::Escribir(programa, "import sys, zipfile\n"
                                "import xml.etree.ElementTree as ET\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "r = ET.fromstring(z.read(z.namelist()[0]).decode('cp1252'))\n"
                                "for s in r.iter('SUBREG'):\n"
                                "    if s.text.startswith('2'):\n"
                                "        sys.stdout.buffer.write(s.text.encode('cp1252') + b'\\n')\n");
    const auto py = pruebas::Python({programa, zip});
    ASSERT_EQ(py.codigo, 0) << py.errores;
    EXPECT_TRUE(py.salida == operaciones) << py.salida.size() << " " << operaciones.size();
}

// Runs in this process, whose temporary folder is seen: the parts written before the run failed
// or was cancelled go, and the destination is left as it was.
TEST_F(PartesDisquete, AFailedOrCancelledRunLeavesNoPartInTheTemporaryFolderOrTheDestination)
{
    // The last declaration's operations do not add up to its total: refused once read.
    auto datos = prueba::PresentacionGrande(reg, 2, 3000);
    const auto ultima =
        std::find_if(datos.rbegin(), datos.rend(), [](const std::string& l) { return l[0] == '1'; });
    ASSERT_NE(ultima, datos.rend());
    auto rechazada = prueba::PresentacionGrande(reg, 2, 2999);
    const auto suya =
        std::find_if(rechazada.rbegin(), rechazada.rend(), [](const std::string& l) { return l[0] == '1'; });
    *ultima = *suya;
    const std::string medio = ins.Ruta("media/USB");
    fs::create_directories(medio);
    struct Caso {
        const char* nombre;
        std::vector<std::string> datos;
        std::string destino;
        int avisos; // prompts for a disk
    } casos[] = {
        {"a refused last declaration", datos, ins.destino, 0},
        {"the disk prompt cancelled", prueba::PresentacionGrande(reg, 2, 3000), medio, 1},
    };
    rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::vector<std::string>{ins.Ruta("media")});
    for (const Caso& c : casos) {
        prueba::EscribirLineas(ins.Ruta("datos.txt"), c.datos);
        auto usuario = std::make_shared<plataforma::SumideroGrabador>();
        usuario->Responder(plataforma::vbCancel);
        plataforma::EstablecerSumidero(usuario);
        bool ok = true;
        {
            modimp::clsMain objMain(std::make_shared<modimp::clsSalidas917>(), ins.programa);
            marcha::clsGestorProgreso progreso;
            ok = objMain.booRealizarDeclaraciones(progreso, Parametros(c.destino));
        }
        plataforma::EstablecerSumidero(nullptr);
        EXPECT_FALSE(ok) << c.nombre;
        EXPECT_TRUE(PartesEn(plataforma::CarpetaTemporal()).empty()) << c.nombre;
        EXPECT_TRUE(fs::is_empty(c.destino)) << c.nombre;
        EXPECT_TRUE(prueba::HayGrave(prueba::LeerErrores(ins.Ruta("errores.txt")))) << c.nombre;
        // A cancelled run had come as far as the copy of its parts.
        const auto& avisos = usuario->Avisos();
        EXPECT_EQ(std::count_if(avisos.begin(), avisos.end(),
                                [](const auto& a) { return a.titulo == "Atención..."; }),
                  c.avisos)
            << c.nombre;
    }
    rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::nullopt);
}
