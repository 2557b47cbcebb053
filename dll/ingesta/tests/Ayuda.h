// Shared helpers of the import tests: a definition database with the wizard's tables, the
// fixture record formats, fixed-width lines built field by field, and a host callback
// double that checks records by small fixed rules and records every call.
#pragma once

#include "dll/ingesta/clsGesImportacion.h"

#include "dll/deposito/BaseDatos.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace prueba
{

inline std::string Datos(const std::string& nombre)
{
    return std::string(KV_TEST_DATA) + "/" + nombre;
}

// A definition database holding the wizard's tables, as the build makes them.
inline std::string CrearBDL(const std::string& ruta)
{
    auto dtb = deposito::BaseDatos::Crear(ruta);
    dtb->EjecutarGuion(
        pruebas::Leer(std::string(KV_SOURCE_DIR) + "/datos/importacion.sql"));
    return ruta;
}

// Text fitted into a width: cut or filled with blanks on the right (characters, not bytes).
inline std::string Txt(const std::string& s, long n)
{
    const std::string c = plataforma::Left(s, n);
    return c + std::string(n - plataforma::Len(c), ' ');
}
inline std::string Num(long long v, long n)
{
    std::string s = std::to_string(v);
    return std::string(n - static_cast<long>(s.size()), '0') + s;
}
inline std::string Declarante(const std::string& nif, int ejercicio, const std::string& periodo,
                              const std::string& nombre)
{
    return "1" + Txt(nif, 9) + Num(ejercicio, 4) + Txt(periodo, 2) + Txt(nombre, 20);
}
inline std::string Operacion(const std::string& nif, const std::string& pais, const std::string& nifCom,
                             const std::string& nombre, const std::string& clave, long long base)
{
    return "2" + Txt(nif, 9) + Txt(pais, 2) + Txt(nifCom, 15) + Txt(nombre, 20) + Txt(clave, 1) +
           Num(base, 11);
}
inline std::string Rectificacion(const std::string& nif, const std::string& pais, long long base)
{
    return "9" + Txt(nif, 9) + Txt(pais, 2) + Num(base, 11);
}

inline std::string Mac(const plataforma::Coleccion& cadena, const std::string& entidad,
                       const std::string& clave)
{
    const auto mac = cadena.Item(std::string_view(entidad)).Como<plataforma::Coleccion>();
    const plataforma::Variant* v = mac->Buscar(clave);
    return v ? plataforma::Trim(v->CStr()) : std::string();
}

// A chain of maps as text: each map's entity, its place in memory and its values.
inline std::string Describir(const plataforma::Coleccion& cadena)
{
    std::string texto;
    for (long i = 1; i <= cadena.Count(); ++i) {
        const auto mac = cadena.Item(i).Como<plataforma::Coleccion>();
        texto += cadena.Clave(i) + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(mac.get())) + "{";
        for (const auto& v : *mac)
            texto += v.CStr() + ";";
        texto += "}";
    }
    return texto;
}

// The host double: declarants without NIF stop the file; operations of a country outside
// FR, DE, IT, or whose NIF differs from their declarant's, are rejected; a zero base is an
// error; declarants listed in `existentes` exist already.
class HostPrueba : public ingesta::iAppImportacion
{
  public:
    struct Importado {
        std::string entidad;
        std::string nif;
        std::string nombre;
        bool importable = false;
        bool reemplazar = false;
        std::string siguiente;
        std::string cadena, cadenaSiguiente; // each map of the chains, its entity, place and values
    };

    std::set<std::string> existentes;
    std::vector<std::string> validados; // entity and key of each booValidar
    std::vector<Importado> importados;
    std::vector<std::string> noImportables;
    bool rechazarTodo = false;
    bool antes = false;
    int despues = -1; // 1 complete, 0 undone
    int saltarEn = 0; // consume the next datum at this call (1-based), 0 never
    int fallarEn = 0; // throw at this import call
    bool vaciarSiguiente = false; // empty the next datum's chain once it is seen
    std::vector<std::string> mensajesPorImportar;

    void AgregarNoImportable(const std::string& p_strTexto, const std::string& p_strEntidad,
                             std::string& p_strClave, std::string&, ingesta::clsGesImportacion&) override
    {
        noImportables.push_back(p_strEntidad + ":" + p_strTexto + ":" + p_strClave);
    }
    bool booRechazarTodo() const override { return rechazarTodo; }
    void booRechazarTodo(bool v) override { rechazarTodo = v; }
    bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool&, std::string&) override
    {
        return false;
    }
    bool booValidar(plataforma::Coleccion& p_DatosMac, const std::string& p_strObjeto,
                    ingesta::clsGesImportacion&, std::string& p_strClave, std::string& p_strClavePadre,
                    bool& p_booRechazar, bool& p_booExiste) override
    {
        validados.push_back(p_strObjeto + ":" + p_strClave + "<" + p_strClavePadre);
        if (p_strObjeto == "DECLARANTE") {
            const std::string nif = Mac(p_DatosMac, "DECLARANTE", "K_28");
            if (nif.empty()) {
                p_booRechazar = rechazarTodo = true;
                return true;
            }
            p_booExiste = existentes.count(nif) > 0;
            return true;
        }
        if (p_strObjeto == "OPERACION") {
            const std::string pais = Mac(p_DatosMac, "OPERACION", "K_50");
            if (pais != "FR" && pais != "DE" && pais != "IT") {
                p_booRechazar = true;
                return true;
            }
            const auto decl = p_DatosMac.Item(std::string_view("DECLARANTE")).Como<plataforma::Coleccion>();
            if (decl->Count() != 7 &&
                Mac(p_DatosMac, "OPERACION", "K_44") != Mac(p_DatosMac, "DECLARANTE", "K_28")) {
                p_booRechazar = true;
                return true;
            }
            return plataforma::Val(Mac(p_DatosMac, "OPERACION", "K_54")) != 0;
        }
        return true;
    }
    bool AntesDeImportar() override
    {
        antes = true;
        return true;
    }
    bool booImportar(plataforma::Coleccion& p_DatosMac, const std::string& p_strObjeto,
                     plataforma::Coleccion& p_DatosSiguiente, std::string& p_strObjetoSiguiente,
                     bool& x_booSiguienteTratado,
                     bool& p_booReemplazar, bool p_booImportable,
                     plataforma::Coleccion& x_colErrores) override
    {
        const int n = static_cast<int>(importados.size()) + 1;
        if (n == fallarEn) {
            importados.push_back({"FALLO", "", "", p_booImportable, p_booReemplazar, p_strObjetoSiguiente, "", ""});
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
        }
        Importado i;
        i.entidad = p_strObjeto;
        i.importable = p_booImportable;
        i.reemplazar = p_booReemplazar;
        i.siguiente = p_strObjetoSiguiente;
        i.cadena = Describir(p_DatosMac);
        i.cadenaSiguiente = Describir(p_DatosSiguiente);
        if (vaciarSiguiente)
            p_DatosSiguiente.Clear();
        if (p_strObjeto == "DECLARANTE") {
            i.nif = Mac(p_DatosMac, "DECLARANTE", "K_28");
            i.nombre = Mac(p_DatosMac, "DECLARANTE", "K_2");
        } else if (p_strObjeto == "OPERACION") {
            i.nif = Mac(p_DatosMac, "DECLARANTE", "K_28");
            i.nombre = Mac(p_DatosMac, "OPERACION", "K_52");
        }
        importados.push_back(i);
        if (n == saltarEn)
            x_booSiguienteTratado = true;
        for (const auto& m : mensajesPorImportar)
            x_colErrores.Add(m);
        return true;
    }
    bool DespuesDeImportar(bool p_booCompleta) override
    {
        despues = p_booCompleta ? 1 : 0;
        return p_booCompleta;
    }
};

} // namespace prueba
