// The outputs of the test presentation against references made by an earlier build, with the
// clock fixed: the diskette file and the Internet file byte for byte (but for the archive's member
// times), the printed copies page by
// page as pdftoppm renders them. Work on speed must leave every one of them as it was. After a
// change of output made on purpose, rewrite the references with
//   KV_REGENERAR_REFERENCIAS=1 ctest --test-dir build -R SalidasDeReferencia
#include "Dobles.h"

#include "print_module/clsMain.h"
#include "print_module/pruebas/Ayuda.h"
#include "print_module/salidas/clsSalidas917.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Fecha.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

namespace
{

namespace fs = std::filesystem;

const std::string kReferencias = std::string(KV_TEST_DATA) + "/referencias_salidas.txt";

std::string Huella(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// A ZIP archive with the members' times and names cleared: the archiver stamps each member with
// its work file's time on disk, which no fixed clock reaches; every other byte is compared.
std::string ZipSinHoras(std::string zip)
{
    auto u32 = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(zip[i])) |
               static_cast<uint32_t>(static_cast<unsigned char>(zip[i + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(zip[i + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(zip[i + 3])) << 24;
    };
    auto u16 = [&](size_t i) {
        return static_cast<size_t>(static_cast<unsigned char>(zip[i])) |
               static_cast<size_t>(static_cast<unsigned char>(zip[i + 1])) << 8;
    };
    // The member is named after its work file, a name drawn at random: it is cleared too.
    for (size_t i = 0; i + 46 <= zip.size(); ++i) {
        if (u32(i) == 0x04034b50) {
            zip.replace(i + 10, 4, 4, '\0'); // local header: time and date, name
            zip.replace(i + 30, u16(i + 26), u16(i + 26), '-');
        } else if (u32(i) == 0x02014b50) {
            zip.replace(i + 12, 4, 4, '\0'); // central directory: time and date, name
            zip.replace(i + 46, u16(i + 28), u16(i + 28), '-');
        }
    }
    return zip;
}

std::map<std::string, std::string> LeerReferencias()
{
    std::map<std::string, std::string> r;
    std::ifstream f(kReferencias);
    for (std::string nombre, huella; f >> nombre >> huella;)
        r[nombre] = huella;
    return r;
}

class SalidasDeReferencia : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        setenv("KTB_CLAVE_MARCA", "CLAVE DE LA PRUEBA", 1);
        plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 7, 15, 10, 30, 0));
        prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    }
    void TearDown() override { plataforma::Reloj::Fijar(std::nullopt); }

    // One run of the print module in this process, so that the fixed clock holds.
    void Ejecutar(const std::map<std::string, std::string>& cambios)
    {
        for (const auto& e : fs::directory_iterator(ins.raiz))
            if (e.path().extension() == ".pdf")
                fs::remove(e.path());
        fs::remove_all(ins.destino);
        fs::create_directories(ins.destino);
        modimp::clsMain objMain(std::make_shared<modimp::clsSalidas917>(), ins.programa);
        marcha::clsGestorProgreso progreso;
        ASSERT_TRUE(objMain.booRealizarDeclaraciones(progreso, ins.Parametros(cambios)));
    }
    void Fichero(const std::string& nombre, const std::string& ruta, bool zip = false)
    {
        ASSERT_TRUE(fs::exists(ruta)) << ruta;
        huellas[nombre] = Huella(zip ? ZipSinHoras(pruebas::Leer(ruta)) : pruebas::Leer(ruta));
    }
    // Each page of a PDF file rendered as a grey picture; the pictures are compared, not the
    // PDF's bytes, which carry the moment of writing and the engine's object order.
    void Paginas(const std::string& nombre, const std::string& pdf)
    {
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        const std::string base = ins.Ruta("pagina");
        const auto r = pruebas::Ejecutar("pdftoppm", {"-r", "60", "-gray", pdf, base});
        ASSERT_TRUE(r.ok()) << r.errores;
        std::vector<fs::path> pgm;
        for (const auto& e : fs::directory_iterator(ins.raiz))
            if (e.path().extension() == ".pgm")
                pgm.push_back(e.path());
        std::sort(pgm.begin(), pgm.end());
        ASSERT_FALSE(pgm.empty());
        for (size_t i = 0; i < pgm.size(); ++i) {
            huellas[nombre + ".pagina" + std::to_string(i + 1)] = Huella(pruebas::Leer(pgm[i].string()));
            fs::remove(pgm[i]);
        }
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
    std::map<std::string, std::string> huellas;
};

TEST_F(SalidasDeReferencia, DisketteInternetFileAndPrintedPagesAreThoseOfTheReference)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftoppm"), "pdftoppm");
    Ejecutar({});
    Fichero("disquete.CE2004", ins.destino + "/CE2004");
    Paginas("interesado", ins.Ruta("impreso.pdf"));
    Paginas("administracion", ins.Ruta("impreso_2.pdf"));
    Paginas("etiquetas", ins.Ruta("impreso_3.pdf"));
    Ejecutar({{"FICHEROINTERNET", ins.Ruta("CE2004.917")}});
    Fichero("internet.CE2004.917", ins.Ruta("CE2004.917"), true);
    // The Internet sheet prints the file's path (a folder of this run) and its date on disk: its
    // text is compared with those two put aside.
    std::string hoja = pruebas::TextoDePdf(ins.Ruta("impreso.pdf"));
    const std::time_t ahora = std::time(nullptr);
    std::tm hoy{};
    localtime_r(&ahora, &hoy);
    for (const std::string& variable :
         {ins.Ruta("CE2004.917"),
          plataforma::Fecha::DateSerial(hoy.tm_year + 1900, hoy.tm_mon + 1, hoy.tm_mday).aTexto("dd/mm/yyyy")})
        for (size_t i; (i = hoja.find(variable)) != std::string::npos;)
            hoja.replace(i, variable.size(), "<>");
    // Its columns are laid out by the width of that path: runs of blanks count as one.
    hoja.erase(std::unique(hoja.begin(), hoja.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               hoja.end());
    huellas["hoja_internet.texto"] = Huella(hoja);

    if (std::getenv("KV_REGENERAR_REFERENCIAS")) {
        std::ofstream f(kReferencias, std::ios::trunc);
        for (const auto& [nombre, huella] : huellas)
            f << nombre << ' ' << huella << '\n';
        GTEST_SKIP() << "references written to " << kReferencias;
    }
    const auto referencias = LeerReferencias();
    ASSERT_FALSE(referencias.empty()) << kReferencias;
    for (const auto& [nombre, huella] : referencias) {
        const auto h = huellas.find(nombre);
        ASSERT_NE(h, huellas.end()) << nombre << " is no longer made";
        EXPECT_EQ(h->second, huella) << nombre;
    }
    EXPECT_EQ(huellas.size(), referencias.size());
}

// A run that prints no administration copy makes no barcode lines: its diskette file is the
// reference's all the same, with or without the interested party's copy.
TEST_F(SalidasDeReferencia, TheDisketteFileWithoutBarcodesIsThatOfTheReference)
{
    const auto referencias = LeerReferencias();
    ASSERT_EQ(referencias.count("disquete.CE2004"), 1u) << kReferencias;
    for (const char* interesado : {"0", "1"}) {
        Ejecutar({{"COPIASADMINISTRACION", "0"}, {"CopiasInteresado", interesado}});
        Fichero("disquete.CE2004", ins.destino + "/CE2004");
        EXPECT_EQ(huellas["disquete.CE2004"], referencias.at("disquete.CE2004")) << interesado;
    }
}

} // namespace
