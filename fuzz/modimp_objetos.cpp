// The object definitions (OBJ_OBJ.TXT and OBJ_PRO.TXT of the print module): any bytes, cut at
// the first NUL into the two files, loaded into the object manager. A refused pair is said; a
// pair that loads loads again to the same property lists.
#include "dll/ajustes/clsInterfazAlmac.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "fuzz/Entrada.h"
#include "plataforma/Texto.h"

#include <sstream>

namespace
{
std::vector<std::string> Propiedades(moldes::clsgestorObjetos& objetos, const std::string& objeto)
{
    plataforma::Coleccion lista;
    objetos.ObtenerListaPropiedades(objeto, lista);
    std::vector<std::string> v;
    for (const auto& p : lista)
        v.push_back(p.CStr());
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const auto partes = fuzz::Partes(fuzz::Texto(datos, tamano), 2);
    const std::string obj = fuzz::Fichero(partes[0], "OBJ_OBJ.TXT"),
                      pro = fuzz::Fichero(partes[1], "OBJ_PRO.TXT");
    const auto cargar = [&](moldes::clsgestorObjetos& objetos) {
        ajustes::clsInterfazAlmac almacen;
        almacen.strFicheroObjetos(obj);
        almacen.strFicheroPropiedades(pro);
        return objetos.booCargarGestorObjetos(almacen);
    };
    moldes::clsgestorObjetos uno, dos;
    const bool cargado = cargar(uno);
    if (!cargado && plataforma::Grabador().Avisos().empty())
        __builtin_trap(); // refused without a word
    plataforma::Grabador().Limpiar();
    if (cargar(dos) != cargado)
        __builtin_trap();
    if (!cargado)
        return 0;
    std::istringstream nombres(partes[0]);
    for (std::string linea; std::getline(nombres, linea);) {
        const std::string objeto = plataforma::Trim(linea);
        if (!objeto.empty() && Propiedades(uno, objeto) != Propiedades(dos, objeto))
            __builtin_trap();
    }
    return 0;
}
