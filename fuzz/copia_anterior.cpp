// The previous edition's database as the first run copies it (F_RD917 / clsCopiaAnterior):
// a database built by the input's statements (its design and rows are the input's), copied
// into a fresh data database. The copy is all or nothing: either every row of every table it
// copies is there afterwards, the database sound, or the data database is, byte for byte, as
// it was before.
#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "fuzz/Entrada.h"
#include "main/arranque/clsCopiaAnterior.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <map>

namespace
{

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

long Filas(deposito::BaseDatos& bd, const std::string& tabla)
{
    return bd.Consultar("SELECT COUNT(*) FROM [" + tabla + "]")->Valor(0).CLng();
}

// Statements that would reach beyond the database built are not run.
bool Permitido(const std::string& guion)
{
    const std::string u = plataforma::UCase(guion);
    for (const char* p : {"ATTACH", "VACUUM", "LOAD_EXTENSION", "PRAGMA", "FTS", "RTREE", "WRITEFILE"})
        if (u.find(p) != std::string::npos)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::vector<std::string> partes = fuzz::Partes(fuzz::Texto(datos, tamano), 2);
    if (!Permitido(partes[0]))
        return 0;
    fuzz::Destino destino("anterior");
    const std::string anterior = destino.ruta() + "/ANTERIOR.mdb";
    const std::string actual = destino.ruta() + "/TR917_BDE.mdb";
    if (!plataforma::Callar(false, [&] {
            deposito::BaseDatos::Crear(anterior)->EjecutarGuion(partes[0]);
            return true;
        }))
        return 0;
    std::filesystem::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", actual);
    std::filesystem::permissions(actual, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    const std::string antes = Leer(actual);
    std::map<std::string, long> previas;
    {
        auto d = deposito::BaseDatos::Abrir(actual, {false, true});
        for (const auto& t : principal::clsCopiaAnterior::Tablas())
            if (d->ExisteTabla(t.nombre))
                previas[t.nombre] = Filas(*d, t.nombre);
    }
    principal::clsCopiaAnterior copia;
    copia.strBaseDatosAnterior = anterior;
    copia.strBaseDestino = actual;
    copia.booCopiaExacta = !partes[1].empty();
    const bool ok = copia.booCopiarDatosAnterior();
    if (!ok) {
        if (Leer(actual) != antes)
            __builtin_trap();
    } else {
        auto a = deposito::BaseDatos::Abrir(anterior, {false, true});
        auto d = deposito::BaseDatos::Abrir(actual, {false, true});
        if (d->Consultar("PRAGMA integrity_check")->Texto(0) != "ok")
            __builtin_trap();
        for (const auto& t : principal::clsCopiaAnterior::Tablas()) {
            if (t.soloCopiaExacta && !copia.booCopiaExacta)
                break;
            if (!a->ExisteTabla(t.nombre) || !d->ExisteTabla(t.nombre))
                continue;
            if (Filas(*d, t.nombre) != previas[t.nombre] + Filas(*a, t.nombre))
                __builtin_trap();
        }
    }
    destino.Revisar();
    return 0;
}
