// The network files as a station meets them in the working folder: the lock database
// KV91703RED.MDB (any bytes) and the users folder _Usuarios (files named by the input, with
// its bytes). Nobody else runs, so every lock row found is stale: a station that connects is
// granted any lock; a second station is then refused it until the first lets go, and gets it
// after. Nothing is made or removed outside the working folder, whatever the rows name.
#include "fuzz/Entrada.h"
#include "fuzz/Listado.h"
#include "main/arranque/clsGestorRed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    fuzz::Destino destino("red");
    const std::string trabajo = destino.ruta() + "/trabajo";
    const std::string fuera = destino.ruta() + "/fuera";
    std::filesystem::create_directories(trabajo + "/_Usuarios");
    std::filesystem::create_directories(fuera);
    std::ofstream(fuera + "/Usuario_0001.TXT") << "de otra carpeta";
    // The lock database, then up to four slot files: a name and its bytes each.
    const std::vector<std::string> partes = fuzz::Partes(fuzz::Texto(datos, tamano), 9);
    if (!partes[0].empty())
        std::ofstream(trabajo + "/KV91703RED.MDB", std::ios::binary) << partes[0];
    for (size_t i = 1; i + 1 < partes.size(); i += 2) {
        const std::string& nombre = partes[i];
        if (nombre.empty() || nombre.size() > 64 || nombre.find_first_of("/\\") != std::string::npos ||
            nombre == "." || nombre == "..")
            continue;
        std::ofstream(trabajo + "/_Usuarios/" + nombre, std::ios::binary) << partes[i + 1];
    }
    const auto fueraAntes = fuzz::Listado(fuera);
    {
        auto a = principal::clsGestorRed::Iniciar({destino.ruta() + "/app"}, trabajo);
        if (a) {
            if (!a->booBloquear("DECLARANTE", "12345678Z"))
                __builtin_trap();
            auto b = principal::clsGestorRed::Iniciar({destino.ruta() + "/app"}, trabajo);
            if (!b || b->strUsuario() == a->strUsuario())
                __builtin_trap();
            if (b->booBloquear("DECLARANTE", "12345678Z") || a->booConectarAccesoExclusivo())
                __builtin_trap();
            // The refused request left the first's lock in place.
            if (b->booBloquear("DECLARANTE", "12345678Z") || !a->booBloquear("DECLARANTE", "12345678Z"))
                __builtin_trap();
            a->Desbloquear("DECLARANTE", "");
            if (!b->booBloquear("DECLARANTE", "12345678Z"))
                __builtin_trap();
        }
    }
    if (fuzz::Listado(fuera) != fueraAntes)
        __builtin_trap();
    destino.Revisar();
    return 0;
}
