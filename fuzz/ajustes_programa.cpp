// The program's settings file TR917_2003.INI as the start reads it: the installation's answers
// and its completion, and the network manager's settings. Any bytes. A later start never asks
// anything and makes nothing in a network folder, answering true only where that folder holds
// its data; a local one always has its data database afterwards; a first run answered "local"
// leaves every other section of the file as it was.
#include "fuzz/Entrada.h"
#include "fuzz/Listado.h"
#include "main/arranque/ClsConfInstalacion.h"
#include "main/arranque/clsGestorRed.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include <map>

namespace
{

struct SinPreguntas : principal::iDialogosInstalacion {
    bool booRed() override { __builtin_trap(); }
    bool booCarpetaRed(std::string&) override { __builtin_trap(); }
};

struct Local : principal::iDialogosInstalacion {
    bool booRed() override { return false; }
    bool booCarpetaRed(std::string&) override { __builtin_trap(); }
};

// Every section but the installation's, each as its lines.
std::map<std::string, std::vector<std::string>> Otras(const std::string& ini)
{
    std::map<std::string, std::vector<std::string>> r;
    for (const std::string& s : plataforma::GetPrivateProfileSectionNames(ini))
        if (!plataforma::IgualesSinCaso(plataforma::Trim(s), "Instalacion"))
            r[s] = plataforma::GetPrivateProfileSection(s, 65535, ini);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    fuzz::Destino destino("ajustes");
    const std::string base = destino.ruta();
    const std::string app = base + "/app", carpetaDatos = base + "/datos";
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(carpetaDatos);
    std::ofstream(app + "/BDV.mdb") << "plantilla";
    const std::string ini = carpetaDatos + "/TR917_2003.INI";
    std::ofstream(ini, std::ios::binary)
        .write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
    principal::ClsConfInstalacion conf;
    conf.AgregarArchivosRed(app + "/BDV.mdb", "TR917_BDE.mdb");
    conf.AgregarArchivosRed("", "KV91703RED.MDB");
    conf.strFicheroIni(ini);
    conf.strCarpetaDatos(carpetaDatos);
    const std::string tipo = conf.strTipoInstalacion();
    if (tipo != plataforma::UCase(plataforma::Trim(tipo)))
        __builtin_trap();
    if (tipo == "LOCAL" && conf.strCarpetaTrabajo() != carpetaDatos)
        __builtin_trap();
    const bool local = tipo == "LOCAL";
    if (!conf.booPrimeraVez()) {
        conf.Dialogos(std::make_shared<SinPreguntas>());
        const auto antes = fuzz::Listado(base);
        const std::string trabajo = conf.strCarpetaTrabajo();
        // Read before: a folder of the input's that holds the file may be one of ours.
        const bool conDatos = plataforma::ExisteCarpeta(trabajo) &&
                              plataforma::ExisteFichero(plataforma::UnirRuta(trabajo, "TR917_BDE.mdb"));
        const bool ok = conf.booCompletarInstalacion();
        if (local) {
            if (!ok || !plataforma::ExisteFichero(carpetaDatos + "/TR917_BDE.mdb"))
                __builtin_trap();
        } else if (fuzz::Listado(base) != antes || ok != conDatos) {
            __builtin_trap();
        }
    } else {
        const auto otras = Otras(ini);
        conf.Dialogos(std::make_shared<Local>());
        // A settings file that cannot be written keeps the first run pending; the rest holds.
        if (conf.booCompletarInstalacion()) {
            if (conf.strTipoInstalacion() != "LOCAL" || conf.strCarpetaTrabajo() != carpetaDatos ||
                !plataforma::ExisteFichero(carpetaDatos + "/TR917_BDE.mdb"))
                __builtin_trap();
            if (Otras(ini) != otras)
                __builtin_trap();
        }
    }
    // The network settings of the folder's settings files: the users' folder is never empty.
    principal::clsGestorRed red({carpetaDatos});
    if (red.strCarpetaUsuarios().empty())
        __builtin_trap();
    destino.Revisar();
    return 0;
}
