// A data database of its own for each test, the program's services loaded from the built
// definitions, the code lists the model reads, and doubles of the validation rules and of the
// presentation manager.
#pragma once

#include "main/modelo/Globales.h"
#include "main/modelo/iPresentacion917.h"
#include "main/modelo/iValidar917.h"
#include "plataforma/Currency.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace principal
{
class clsModelo917;
}

namespace prueba
{

using plataforma::Coleccion;
using plataforma::PColeccion;
using plataforma::Variant;

inline const std::string Aplicacion = std::string(KV_BINARY_DIR) + "/app";

inline PColeccion Error(long cod, const std::string& obj, const std::string& cmp1 = {}, const std::string& cmp2 = {})
{
    auto e = plataforma::NuevaColeccion();
    e->Add(Variant(std::to_string(cod)), "COD");
    e->Add(Variant(obj), "OBJ");
    e->Add(Variant(cmp1), "CMP1");
    e->Add(Variant(cmp2), "CMP2");
    e->Add(Variant("Grave"), "TIP");
    return e;
}

// Rules that pass everything unless a test names errors for an entity, found by a property.
class ValidadorDoble : public principal::iValidar917
{
  public:
    // Errors for the instances whose property holds the value (e.g. "NOM" = "MALO").
    struct Regla {
        std::string propiedad, valor;
        std::vector<PColeccion> errores;
    };
    std::map<std::string, std::vector<Regla>> reglas; // by rule name
    std::map<std::string, int> llamadas;

    bool Aplicar(const std::string& regla, const moldes::ValoresObjeto& inst, Coleccion& errores)
    {
        ++llamadas[regla];
        bool ok = true;
        for (const auto& r : reglas[regla]) {
            const Variant* v = inst.Buscar(r.propiedad);
            if (v && v->CStr() == r.valor) {
                for (const auto& e : r.errores)
                    errores.Add(Variant(e));
                ok = false;
            }
        }
        return ok;
    }
    bool booValidarDeclaracion(const moldes::ValoresObjeto& d, Coleccion& e) override
    {
        return Aplicar("DECLARACION", d, e);
    }
    bool booValidarOperacion(const moldes::ValoresObjeto& o, const std::string&, int32_t, Coleccion& e) override
    {
        return Aplicar("OPERACION", o, e);
    }
    bool booValidarRectificacion(const moldes::ValoresObjeto& r, Coleccion& e) override
    {
        return Aplicar("RECTIFICACION", r, e);
    }
    bool booValidarRestoRectificacion(const moldes::ValoresObjeto& r, const moldes::ValoresObjeto&,
                                      Coleccion& e) override
    {
        return Aplicar("RESTO_RECTIFICACION", r, e);
    }
    bool booValidarDeclarante(const Coleccion& b, Coleccion& e, const std::string&) override
    {
        return Aplicar("DECLARANTE", *b.Item("DECLARANTE").Como<Coleccion>(), e);
    }
    bool booValidarRepresentante(const moldes::ValoresObjeto& r, Coleccion& e, const std::string&) override
    {
        return Aplicar("REPRESENTANTE", r, e);
    }
    bool booValidarPresentador(const Coleccion& b, Coleccion& e, const std::string&) override
    {
        return Aplicar("PRESENTADOR", *b.Item("PRESENTADOR").Como<Coleccion>(), e);
    }
    static bool Descripcion(const Coleccion& lista, std::string& d, const std::string& cod, const std::string& idioma)
    {
        if (const Variant* v = lista.Buscar("K_" + cod))
            d = v->Como<Coleccion>()->Item(idioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
        return true;
    }
    bool booRecuperarDescPeriodo(const Coleccion& l, std::string& d, const std::string& c, const std::string& i) override
    {
        return Descripcion(l, d, c, i);
    }
    bool booRecuperarDescPais(const Coleccion& l, std::string& d, const std::string& c, const std::string& i) override
    {
        return Descripcion(l, d, c, i);
    }
};

// The presentation manager's tree and progress as a record of what was asked of them.
class PresentacionDoble : public principal::iPresentacion917
{
  public:
    struct Grupo {
        std::string titulo, clave, padre, tipo;
        std::vector<std::vector<std::string>> errores;
    };
    std::vector<Grupo> grupos;
    std::vector<std::string> avances;
    int ventanas = 0, descargas = 0;

    Grupo* Buscar(const std::string& clave)
    {
        for (auto& g : grupos)
            if (g.clave == clave)
                return &g;
        return nullptr;
    }
    void AgregarGrupo(const std::string& t, const std::string& c, const std::string& p, bool,
                      const std::string& tipo) override
    {
        grupos.push_back({t, c, p, tipo, {}});
    }
    void AgregarColeccionErrores(const std::string& c, const Coleccion& lineas) override
    {
        for (const auto& l : lineas) {
            auto linea = l.Como<Coleccion>();
            std::vector<std::string> textos;
            for (const auto& t : *linea)
                textos.push_back(t.CStr());
            Buscar(c)->errores.push_back(textos);
        }
    }
    bool booAgregarError(const std::string& c, const std::string& d, const std::string& f,
                         const std::string& v) override
    {
        Buscar(c)->errores.push_back({d, f, v});
        return true;
    }
    void MostrarVentana(bool) override { ++ventanas; }
    void MostrarFormularioAvance() override {}
    void ConfigurarAvance(long, long, long, bool, bool) override {}
    void Avanzar(const std::string& t) override { avances.push_back(t); }
    void Descargar() override { ++descargas; }
};

class EntornoModelo : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Instances and bags.
    static PColeccion Nueva(const std::string& objeto);
    static void Poner(Coleccion& inst, const std::string& objeto, const std::string& propiedad, const Variant& v);
    static plataforma::Currency Euros(const char* texto) { return *plataforma::Currency::desdeTexto(texto); }
    // A declarant with a person row and a declaration bag ("DECLARANTE", "DECLARACION").
    PColeccion Declarante(const std::string& nif, const std::string& nombre);
    Coleccion GuardarDeclarante(const std::string& nif, const std::string& nombre);
    Coleccion GuardarDeclaracion(const std::string& nif, int32_t ejercicio, const std::string& periodo);
    PColeccion Operacion(const std::string& pais, const std::string& nif, const std::string& clave,
                         const std::string& nombre, const char* base);
    PColeccion Rectificacion(const std::string& paisD, const std::string& nifD, const std::string& claveD,
                             int32_t ejercicioD, const std::string& periodoD, const std::string& nombreD,
                             const char* baseD, const std::string& nombreR, const char* baseR);
    // The presenter and its representative, each from (property, value) pairs.
    using Valores = std::vector<std::pair<const char*, Variant>>;
    void GuardarPresentador(const Valores& presentador, const Valores& representante);
    bool GuardarOperacion(Coleccion& declaracion, PColeccion op);
    bool GuardarRectificacion(Coleccion& declaracion, PColeccion r);
    // The presentation the road's tests share: a presenter with its representative, a declarant
    // with two operations and another with one, accented names, both of 2004 2T; the second
    // declaration comes back in p_Segunda.
    void GuardarPresentacionEjemplo(Coleccion& p_Segunda);
    // A row of the selection screen.
    static PColeccion Fila(const char* nif, const char* ejercicio, const char* periodo);
    // A selection of one declaration gathered into the bundle as the presentation run makes it.
    bool Reunir(principal::clsModelo917& m, const char* nif, const char* ejercicio, const char* periodo,
                Coleccion& datos);
    // What the presentation run does: gather into its bundle, write a printed
    // presentation signed at Bilbao on 05/03/2004.
    bool Presentar(principal::clsModelo917& m, const Coleccion& seleccion, PresentacionDoble& pm,
                   const std::string& ruta, Coleccion& errores);
    // One value of the data database through the sqlite3 shell, the independent reader.
    std::string Sqlite(const std::string& consulta) const;
    std::vector<std::string> Avisos() const;

    std::filesystem::path dir;
    std::string bde;
    std::shared_ptr<ValidadorDoble> validador;
};

} // namespace prueba
