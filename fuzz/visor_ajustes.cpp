// The viewer's settings file Visor.ini as the viewer and its real window read it: any bytes, in
// which "$D" stands for a scratch folder holding a presentation file, a folder and nothing else.
// The unpacking password is the file's or the default; the window shows the last file only
// when it is a file that exists, else "..."; building the window leaves the settings file as it
// was; showing it loads that file and remembers its path, which the next window shows, and
// every other setting of the file reads the same as before.
#include "dll/lupa/F_PANTALLA_VISOR.h"
#include "dll/lupa/clsVisor.h"
#include "fuzz/Entrada.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace
{

void Comprobar(bool condicion)
{
    if (!condicion)
        __builtin_trap();
}

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Every setting of the file, section and key as the reader finds them.
std::map<std::pair<std::string, std::string>, std::string> Ajustes(const std::string& ini)
{
    std::map<std::pair<std::string, std::string>, std::string> todos;
    for (const std::string& s : plataforma::GetPrivateProfileSectionNames(ini))
        for (const std::string& k : plataforma::GetPrivateProfileKeyNames(s, 1 << 20, ini))
            todos[{plataforma::UCase(s), plataforma::UCase(k)}] =
                plataforma::GetPrivateProfileString(s, k, "", 1 << 20, ini);
    return todos;
}

std::unique_ptr<lupa::clsVisor> Visor(const std::string& ini)
{
    auto v = std::make_unique<lupa::clsVisor>();
    v->strIdioma("C");
    v->strFormatoDesconocido("9");
    v->strBDL(std::string(KV_APP_DIR) + "/Visor.MDB");
    v->strFicFormatoEntrada(std::string(KV_MODIMP_DIR) + "/_PRN/F_ENT.TXT");
    v->strMascaraFicDisquete("*.*");
    v->strMascaraFicInternet("*.917");
    v->strFicheroConfiguracion(ini);
    Comprobar(v->booInicializar());
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    static int argc = 1;
    static char nombre[] = "fuzz_visor_ajustes";
    static char* argv[] = {nombre, nullptr};
    static auto aplicacion = std::make_unique<QApplication>(argc, argv);
    const fuzz::Destino destino("visor_ajustes");
    const fs::path carpeta = fs::path(destino.ruta()) / "D";
    fs::create_directories(carpeta / "carpeta");
    plataforma::EscribirFichero((carpeta / "ultimo.txt").string(), "0917 PRIMER REGISTRO\r\n");
    std::string bytes = fuzz::Texto(datos, tamano);
    for (size_t i = bytes.find("$D"); i != std::string::npos;
         i = bytes.find("$D", i + carpeta.string().size()))
        bytes.replace(i, 2, carpeta.string());
    const std::string ini = (fs::path(destino.ruta()) / "Visor.ini").string();
    plataforma::EscribirFichero(ini, bytes);
    const auto antes = Ajustes(ini);
    const std::string clave = plataforma::GetPrivateProfileString("Visor", "ClaveZip", "", 256, ini);
    const std::string ultimo =
        plataforma::Trim(plataforma::GetPrivateProfileString("Visor", "Fichero", "", 256, ini));

    const auto visor = Visor(ini);
    const auto claves = plataforma::GetPrivateProfileKeyNames("Visor", 1 << 20, ini);
    const bool recordada = std::any_of(claves.begin(), claves.end(), [](const std::string& k) {
        return plataforma::UCase(k) == "CLAVEZIP";
    });
    Comprobar(visor->strPassword() == (recordada ? clave : std::string(lupa::clsVisor::kClaveZipPorDefecto)));
    const bool existe = plataforma::ExisteFichero(ultimo);
    {
        lupa::F_PANTALLA_VISOR ventana(*visor);
        Comprobar(ventana.lblFichero()->text() == (existe ? QString::fromStdString(ultimo) : QString("...")));
        Comprobar(Leer(ini) == bytes);
        if (existe) {
            ventana.show();
            QApplication::processEvents();
            ventana.close();
        }
    }
    if (existe) {
        Comprobar(plataforma::GetPrivateProfileString("Visor", "Fichero", "", 256, ini) == ultimo);
        lupa::F_PANTALLA_VISOR otra(*visor);
        Comprobar(otra.lblFichero()->text() == QString::fromStdString(ultimo));
        auto despues = Ajustes(ini);
        auto previos = antes;
        previos.erase({"VISOR", "FICHERO"});
        despues.erase({"VISOR", "FICHERO"});
        Comprobar(despues == previos);
    } else {
        Comprobar(Leer(ini) == bytes);
    }
    // Nothing beside the settings file and the scratch folder's own files.
    for (const auto& e : fs::recursive_directory_iterator(destino.ruta())) {
        const fs::path p = fs::relative(e.path(), destino.ruta());
        Comprobar(p == "Visor.ini" || p == "D" || p == "D/carpeta" || p == "D/ultimo.txt");
    }
    destino.Revisar();
    return 0;
}
