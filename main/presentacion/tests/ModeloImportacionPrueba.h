// The declaration model as the import callbacks see it, in memory: declarants,
// declarations, operations and rectifications as rows of texts, with a transaction that
// keeps a copy to go back to.
#pragma once

#include "main/presentacion/iModeloImportacion.h"

#include "dll/moldes/clsgestorObjetos.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace prueba
{

// Keeps the imported records in memory as plain rows, so that a test can compare the whole stored
// state after a run. The savers read named fields out of the nested bags through gestor and add
// them to datos, while the existence checks and deletions look rows up there by declaration: NIF,
// year and period. Operations have no path of their own for being stored apart, so the interface's
// defaults apply: the existence check first, then the save. A transaction is a full copy of datos,
// taken at the start and put back on undo.
class ModeloImportacionPrueba : public principal::iModeloImportacion
{
  public:
    // What a transaction restores. Declarants and declarations are sets, so saving one twice
    // leaves one; operations and rectifications are lists that keep repeats and their order.
    struct Datos {
        std::set<std::string> declarantes;
        std::set<std::tuple<std::string, int32_t, std::string>> declaraciones;
        // Declaration, country, VAT number, key, name, base.
        std::vector<std::tuple<std::string, int32_t, std::string, std::string, std::string, std::string,
                               std::string, plataforma::Currency>>
            operaciones;
        std::vector<std::string> paises; // the country's description of each operation stored
        std::vector<std::tuple<std::string, int32_t, std::string, std::string, std::string, std::string>>
            rectificaciones;
        // Compares member by member and the lists in order, so the same rows stored in another
        // sequence count as different.
        bool operator==(const Datos&) const = default;
    };

    explicit ModeloImportacionPrueba(std::shared_ptr<moldes::clsgestorObjetos> g) : gestor(std::move(g)) {}

    Datos datos;
    // Holds a value only between the start of a transaction and its commit or undo.
    std::optional<Datos> copia;
    // These count calls, not rows, and stay outside Datos: an undo does not turn them back.
    int borradasOper = 0, borradasRect = 0, confirmadas = 0, deshechas = 0;
    std::string presentador, telPresentador;

    // obj serves twice, as the entity name given to gestor and as the key of the nested bag, so
    // the bag must hold a Coleccion under that name.
    std::string T(const plataforma::Coleccion& bolsa, const char* obj, const char* prop)
    {
        std::string v;
        gestor->RecuperarValor(obj, prop, v,
                               *bolsa.Item(std::string_view(obj)).Como<plataforma::Coleccion>());
        return v;
    }
    int32_t L(const plataforma::Coleccion& bolsa, const char* obj, const char* prop)
    {
        int32_t v = 0;
        gestor->RecuperarValor(obj, prop, v,
                               *bolsa.Item(std::string_view(obj)).Como<plataforma::Coleccion>());
        return v;
    }
    plataforma::Currency C(const plataforma::Coleccion& bolsa, const char* obj, const char* prop)
    {
        plataforma::Currency v;
        gestor->RecuperarValor(obj, prop, v,
                               *bolsa.Item(std::string_view(obj)).Como<plataforma::Coleccion>());
        return v;
    }
    // The deduced return type requires this body to stay above the methods that call it.
    auto Decl(const plataforma::Coleccion& b)
    {
        return std::make_tuple(T(b, "DECLARANTE", "NIF"), L(b, "DECLARACION", "EJERCICIO"),
                               T(b, "DECLARACION", "COD_PERIODO"));
    }

    bool booExisteNifDecte(const std::string& p_strNif) override
    {
        return datos.declarantes.count(p_strNif) > 0;
    }
    bool booExisteDeclaracion(const std::string& n, int32_t e, const std::string& p) override
    {
        return datos.declaraciones.count({n, e, p}) > 0;
    }
    // Name and base are left out of the comparison: an operation with the same country, VAT number
    // and key but another amount is already held.
    bool booExisteOperacion(const plataforma::Coleccion& b) override
    {
        const auto [n, e, p] = Decl(b);
        for (const auto& o : datos.operaciones)
            if (std::get<0>(o) == n && std::get<1>(o) == e && std::get<2>(o) == p &&
                std::get<3>(o) == T(b, "OPERACION", "COD_PAIS") &&
                std::get<4>(o) == T(b, "OPERACION", "NIF_COM") &&
                std::get<5>(o) == T(b, "OPERACION", "CLAVE"))
                return true;
        return false;
    }
    // NIF_COM_R is stored but not compared, so it does not tell two rectifications apart.
    bool booExisteRectificacion(const plataforma::Coleccion& b) override
    {
        const auto [n, e, p] = Decl(b);
        for (const auto& r : datos.rectificaciones)
            if (std::get<0>(r) == n && std::get<1>(r) == e && std::get<2>(r) == p &&
                std::get<3>(r) == T(b, "RECTIFICACION", "COD_PAIS_D") &&
                std::get<4>(r) == T(b, "RECTIFICACION", "NIF_COM_D"))
                return true;
        return false;
    }
    bool booGuardarDeclarante(plataforma::Coleccion& b, const std::string&) override
    {
        datos.declarantes.insert(T(b, "DECLARANTE", "NIF"));
        return true;
    }
    bool booGuardarDeclaracion(plataforma::Coleccion& b, const std::string&) override
    {
        // One NIF with periods 2T and 3T gives one declarant but two declarations.
        datos.declaraciones.insert(Decl(b));
        return true;
    }
    // Appends without looking for the key; keeping repeats out is up to the caller.
    bool booGuardarOperacion(plataforma::Coleccion& b, const std::string&) override
    {
        const auto [n, e, p] = Decl(b);
        // The order must follow the tuple in Datos, since the checks, the deletions and the tests
        // read these fields by position.
        datos.operaciones.emplace_back(n, e, p, T(b, "OPERACION", "COD_PAIS"), T(b, "OPERACION", "NIF_COM"),
                                       T(b, "OPERACION", "CLAVE"), T(b, "OPERACION", "NOM"),
                                       C(b, "OPERACION", "BASE_IMP"));
        datos.paises.push_back(T(b, "OPERACION", "PAIS"));
        return true;
    }
    bool booGuardarRectificacion(plataforma::Coleccion& b, const std::string&) override
    {
        const auto [n, e, p] = Decl(b);
        datos.rectificaciones.emplace_back(n, e, p, T(b, "RECTIFICACION", "COD_PAIS_D"),
                                           T(b, "RECTIFICACION", "NIF_COM_D"),
                                           T(b, "RECTIFICACION", "NIF_COM_R"));
        return true;
    }
    bool booBorrarOperaciones(const std::string& n, int32_t e, const std::string& p) override
    {
        // Counted even when no row matches.
        ++borradasOper;
        std::erase_if(datos.operaciones, [&](const auto& o) {
            return std::get<0>(o) == n && std::get<1>(o) == e && std::get<2>(o) == p;
        });
        return true;
    }
    bool booBorrarRectificaciones(const std::string& n, int32_t e, const std::string& p) override
    {
        ++borradasRect;
        std::erase_if(datos.rectificaciones, [&](const auto& r) {
            return std::get<0>(r) == n && std::get<1>(r) == e && std::get<2>(r) == p;
        });
        return true;
    }
    void LeerPresentador(std::string& nombre, std::string& tel) override
    {
        nombre = presentador;
        tel = telPresentador;
    }
    bool booComenzarTransaccion() override
    {
        // A second start replaces the earlier copy; transactions do not nest.
        copia = datos;
        return true;
    }
    bool booConfirmarTransaccion() override
    {
        ++confirmadas;
        copia.reset();
        return true;
    }
    void DeshacerTransaccion() override
    {
        ++deshechas;
        // Without an open transaction the undo is counted and datos stays as it is.
        if (copia)
            datos = *copia;
        copia.reset();
    }

    std::shared_ptr<moldes::clsgestorObjetos> gestor;
};

} // namespace prueba
