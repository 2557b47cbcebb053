// The list properties the program keeps in its settings file (each list's section
// "CONF_" + name: the saved sort order and column widths), as a list reads them when it is
// configured: any bytes. Whatever the file says, the list is configured, sorts only by its own
// columns in one of the two directions, and loads its rows from the data database.
#include "dll/deposito/BaseDatos.h"
#include "fuzz/Entrada.h"
#include "main/lista/clsModeloLista.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    static const deposito::PBaseDatos definiciones =
        deposito::BaseDatos::Abrir(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", {false, true});
    static const deposito::PBaseDatos bd = [] {
        const std::string ruta = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "LISTAS.mdb");
        std::filesystem::remove(ruta);
        std::filesystem::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", ruta);
        std::filesystem::permissions(ruta, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        auto b = deposito::BaseDatos::Abrir(ruta, {false, false});
        b->EjecutarGuion("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'UNO'), ('B00000000', 'DOS');"
                         "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z'), ('B00000000');");
        return b;
    }();
    const std::string ini = fuzz::Fichero(fuzz::Texto(datos, tamano), "LISTAS.INI");
    for (const char* nombre : {"LST01_ITEM", "LST02_ITEM", "LST04_ITEM", "LST05_ITEM"}) {
        principal::clsModeloLista l;
        l.BDRead(definiciones);
        l.BDWrite(bd);
        l.Idioma("CAS");
        l.FicheroINI(ini);
        if (!l.ConfigurarLista(nombre))
            __builtin_trap();
        for (const auto& o : l.OrdenActual())
            if (!l.Columna(o.CAMPO) || (o.TIPO_ORDEN != "ASC" && o.TIPO_ORDEN != "DESC"))
                __builtin_trap();
        if (!l.CargarDatos())
            __builtin_trap();
    }
    return 0;
}
