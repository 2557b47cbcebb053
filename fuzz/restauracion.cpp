// The restore as a whole, as the program's command runs it: the archive read and checked, its
// block expanded, its digest compared, the restored database checked by the program's own check
// (integrity, version, carried into the current design) and only then swapped in. The input is
// the archive itself (first byte even) or the database inside a well-made archive (odd), so
// that the check of the restored database meets any bytes. A refused archive leaves the
// current database byte for byte and the folder as it was; an accepted one leaves a database
// that passes the integrity check.
#include "main/app/ComandosUtilidades.h"
#include "main/arranque/VarGlobal.h"

#include "dll/anexos/clsCompresorPkware.h"
#include "dll/anexos/clsMD5.h"
#include "dll/respaldo/ArchivoCopia.h"
#include "dll/respaldo/ComprobacionBase.h"
#include "dll/respaldo/clsGestorCopiaSeguridad.h"
#include "dll/respaldo/iDialogosCopia.h"
#include "fuzz/Entrada.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace
{

class Dialogos : public respaldo::iDialogosCopia
{
  public:
    std::string archivo;
    bool booElegirCopiaNueva(const std::string&, const std::string&, const std::string&,
                             std::string&) override
    {
        return false;
    }
    bool booElegirCopiaExistente(const std::string&, const std::string&, std::string& p_strFichero) override
    {
        p_strFichero = archivo;
        return true;
    }
};

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Escribir(const std::string& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Contenido(const std::string& carpeta)
{
    std::set<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        r.insert(fs::relative(e.path(), carpeta).string());
    return r;
}

// A well-made archive of one file, TR917_BDE.mdb, holding `base`.
std::string Archivo(const std::string& base, const std::string& trabajo)
{
    const std::string origen = plataforma::UnirRuta(trabajo, "origen.mdb");
    const std::string bloque = plataforma::UnirRuta(trabajo, "bloque");
    Escribir(origen, base);
    if (!anexos::clsCompresorPkware().bPKWCompress(origen, bloque))
        __builtin_trap();
    const std::string datos = Leer(bloque);
    anexos::clsMD5 md5;
    const std::string digesto = md5.DigestFileToHexStr(bloque, 0);
    const std::string cabecera =
        respaldo::ArchivoCopia::strCabecera("COP_917_2004", "01/01/2004", "00:00:00", digesto,
                                            {{"", "TR917_BDE.mdb", datos.size(), base.size()}});
    return cabecera + datos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    static const std::string raiz = [] {
        const std::string r = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "restauracion");
        fs::create_directories(r);
        principal::VarGlobal::Global().gstrRutaAplicacion = KV_APP_DIR;
        return r;
    }();
    static const std::string plantilla = Leer(std::string(KV_APP_DIR) + "/BDV.mdb");
    const std::string carpeta = plataforma::UnirRuta(raiz, "datos");
    const std::string trabajo = plataforma::UnirRuta(raiz, "trabajo");
    fs::remove_all(carpeta);
    fs::remove_all(trabajo);
    fs::create_directories(carpeta);
    fs::create_directories(trabajo);
    const std::string bde = plataforma::UnirRuta(carpeta, "TR917_BDE.mdb");
    Escribir(bde, plantilla);

    const std::string resto = fuzz::Texto(datos + (tamano > 0 ? 1 : 0), tamano > 0 ? tamano - 1 : 0);
    const bool envuelta = tamano > 0 && (datos[0] & 1);
    const std::string archivo = plataforma::UnirRuta(trabajo, "COPIA.KTB");
    Escribir(archivo, envuelta ? Archivo(resto, trabajo) : resto);

    const std::set<std::string> antes = Contenido(carpeta);
    auto dialogos = std::make_shared<Dialogos>();
    dialogos->archivo = archivo;
    bool aceptado = false;
    {
        respaldo::clsGestorCopiaSeguridad copia;
        copia.strRuta(carpeta);
        copia.strClave("COP_917_2004");
        copia.Dialogos(dialogos);
        copia.booAgregarFichero("", "TR917_BDE.mdb");
        copia.ComprobarAntesDeSustituir([](const std::string& p_strFichero, const std::string&) {
            return principal::ComandosUtilidades::booComprobarRestaurada(p_strFichero);
        });
        bool cancelado = false;
        aceptado = copia.booRestaurar(cancelado);
        if (cancelado)
            __builtin_trap();
    }
    if (!aceptado) {
        if (Leer(bde) != plantilla || Contenido(carpeta) != antes)
            __builtin_trap();
        return 0;
    }
    if (!respaldo::booBaseDatosIntegra(bde, false))
        __builtin_trap();
    return 0;
}
