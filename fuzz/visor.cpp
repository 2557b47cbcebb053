// The viewer's presentation files: any bytes loaded as a diskette file and, packed or as they
// came, as an Internet file. Every node reads back a record, nothing is unpacked outside the
// private temporary folder, an Internet file unpacks to its one member within the viewer's bound,
// and what was unpacked goes with the next load.
#include "dll/anexos/clsCompresorZip.h"
#include "dll/lupa/CargadorArbol.h"
#include "dll/lupa/clsVisor.h"
#include "fuzz/Entrada.h"

#include <memory>

namespace fs = std::filesystem;

namespace
{
lupa::clsVisor& Visor()
{
    static std::unique_ptr<lupa::clsVisor> v = [] {
        const char* app = std::getenv("KV_APP_DIR");
        const std::string carpeta = std::string(app ? app : KV_APP_DIR);
        auto nuevo = std::make_unique<lupa::clsVisor>();
        nuevo->strIdioma("C");
        nuevo->strFormatoDesconocido("9");
        nuevo->strBDL(carpeta + "/Visor.MDB");
        // The record formats the program ships, which an Internet file's records are read by.
        const char* modimp = std::getenv("KV_MODIMP_DIR");
        nuevo->strFicFormatoEntrada(std::string(modimp ? modimp : KV_MODIMP_DIR) + "/_PRN/F_ENT.TXT");
        nuevo->strMascaraFicDisquete("*.*");
        nuevo->strMascaraFicInternet("*.917");
        if (!nuevo->booInicializar())
            __builtin_trap();
        return nuevo;
    }();
    return *v;
}

void Revisar(lupa::CargadorArbol& cargador, const std::vector<lupa::NodoVisor>& nodos)
{
    for (const lupa::NodoVisor& n : nodos)
        if (n.lngPosicion < 1 || cargador.strLeerRegistro(n.lngPosicion).empty())
            __builtin_trap();
    // An Internet file unpacks to its one member, within the viewer's bound, and nothing else.
    if (cargador.booFicheroInternet() && !cargador.strFicheroLectura().empty()) {
        const fs::path carpeta = fs::path(cargador.strFicheroLectura()).parent_path();
        uintmax_t total = 0, ficheros = 0;
        for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
            if (e.is_regular_file()) {
                total += e.file_size();
                ++ficheros;
            }
        }
        if (ficheros != 1 || total > 10'000'000)
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string bytes = fuzz::Texto(datos, tamano);
    lupa::CargadorArbol cargador(Visor());
    Revisar(cargador, cargador.Cargar(fuzz::Fichero(bytes, "disco.txt")));
    // As an Internet file: the bytes themselves (a ZIP or not) and the bytes packed as its member.
    Revisar(cargador, cargador.Cargar(fuzz::Fichero(bytes, "tal_cual.917")));
    const std::string miembro = fuzz::Fichero(bytes, "declaracion.xml");
    anexos::clsCompresorZip zip;
    zip.AddFile(miembro);
    const std::string empaquetado = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "empaquetado.917");
    if (zip.booComprimir(empaquetado)) {
        Revisar(cargador, cargador.Cargar(empaquetado));
        const std::string leido = cargador.strFicheroLectura();
        cargador.Cargar(fuzz::Fichero("", "vacio.txt"));
        if (!leido.empty() && leido != fuzz::Fichero("", "vacio.txt") && fs::exists(leido))
            __builtin_trap();
    }
    return 0;
}
