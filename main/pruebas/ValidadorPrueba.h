// The validator's test bench: the object manager loaded from a small set of definitions
// (the entities' properties as the rules name them), the code lists read from the generated
// definitions database the way start-up reads them, and helpers that build instances and
// turn error collections into comparable rows.
#pragma once

#include "dll/avisos/clsGestorMensajes.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "main/arranque/ListasCodigo.h"
#include "main/pruebas/DefinicionesPrueba.h"
#include "main/validacion/ErrorValidacion.h"
#include "main/validacion/clsGestorValidar917.h"
#include "plataforma/Currency.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace prueba
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

// The nine code lists, read once per test program from the generated definitions database.
inline plataforma::PColeccion ListasGeneradas()
{
    static plataforma::PColeccion listas = [] {
        auto l = plataforma::NuevaColeccion();
        deposito::clsInterfazAlmacDAO36 bd;
        if (!bd.booConectar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", false, true) ||
            !principal::ListasCodigo::booCargarListas(bd, *l))
            ADD_FAILURE() << "no se pudieron cargar las listas de TR917_BDL.mdb";
        bd.CerrarBD();
        return l;
    }();
    return listas;
}

// The message manager over the generated definitions database, set for the validator's
// look-ups while it lives.
struct GestorMensajesGenerado {
    GestorMensajesGenerado()
    {
        auto gestor = std::make_shared<avisos::clsGestorMensajes>();
        EXPECT_TRUE(gestor->booInicializar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", "CON", "VAL"));
        principal::ListasCodigo::GestorMensajes(gestor);
    }
    ~GestorMensajesGenerado() { principal::ListasCodigo::GestorMensajes(nullptr); }
};

// One error item as a comparable row.
struct Fallo {
    int cod;
    std::string obj, cmp1, cmp2, tip;
    bool operator==(const Fallo&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Fallo& f)
{
    return os << "{" << f.cod << "," << f.obj << "," << f.cmp1 << "," << f.cmp2 << "," << f.tip << "}";
}
inline Fallo G(int cod, std::string obj, std::string cmp1 = {}, std::string cmp2 = {})
{
    return {cod, std::move(obj), std::move(cmp1), std::move(cmp2), "Grave"};
}

inline std::vector<Fallo> Fallos(const Coleccion& errores)
{
    std::vector<Fallo> v;
    for (const Variant& e : errores) {
        const auto item = e.Como<Coleccion>();
        using principal::ErrorValidacion;
        v.push_back({static_cast<int>(ErrorValidacion::lngCod(*item)),
                     ErrorValidacion::strMiembro(*item, "OBJ"), ErrorValidacion::strMiembro(*item, "CMP1"),
                     ErrorValidacion::strMiembro(*item, "CMP2"), ErrorValidacion::strMiembro(*item, "TIP")});
    }
    return v;
}

// Values of one instance to override: property and value (of the property's memory type).
using Valores = std::vector<std::pair<std::string, Variant>>;

// The values with the changes applied: a changed property keeps its place, a new one goes last.
inline Valores Mas(Valores base, const Valores& cambios)
{
    for (const auto& c : cambios) {
        bool hecho = false;
        for (auto& b : base)
            if (b.first == c.first) {
                b.second = c.second;
                hecho = true;
            }
        if (!hecho)
            base.push_back(c);
    }
    return base;
}

class ValidadorPrueba : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        gestor = std::make_shared<moldes::clsgestorObjetos>();
        AlmacenPrueba almacen(DefinicionesEntidades());
        ASSERT_TRUE(gestor->booCargarGestorObjetos(almacen));
        ASSERT_TRUE(val.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE", "REPRESENTANTE",
                                       "General", "DECLARACION", "OPERACION", "RECTIFICACION"));
        val.colListas(ListasGeneradas());
        ASSERT_TRUE(plataforma::Grabador().Avisos().empty());
    }

    plataforma::PColeccion Instancia(const std::string& objeto, const Valores& valores)
    {
        auto inst = plataforma::NuevaColeccion();
        EXPECT_TRUE(gestor->booCrearObjeto(objeto, *inst));
        for (const auto& [p, v] : valores)
            EXPECT_TRUE(gestor->AsignarValor(objeto, p, v, *inst)) << objeto << "." << p;
        return inst;
    }
    // A bag keyed by object name, as the model holds a declaration's data.
    static plataforma::PColeccion
    Bolsa(std::initializer_list<std::pair<const char*, plataforma::PColeccion>> items)
    {
        auto bolsa = plataforma::NuevaColeccion();
        for (const auto& [clave, inst] : items)
            bolsa->Add(Variant(inst), clave);
        return bolsa;
    }
    static const Coleccion& Lista(const char* nombre)
    {
        return *ListasGeneradas()->Item(nombre).Como<Coleccion>();
    }
    static std::vector<plataforma::AvisoMostrado> Avisos() { return plataforma::Grabador().Avisos(); }

    std::shared_ptr<moldes::clsgestorObjetos> gestor;
    principal::clsGestorValidar917 val;
};

inline Currency C(const char* t)
{
    const auto c = Currency::desdeTexto(t);
    EXPECT_TRUE(c.has_value()) << t;
    return c.value_or(Currency());
}

// Identifiers that the Spanish validator accepts.
inline const char* const kNifFisica = "12345678Z";
inline const char* const kNifJuridica = "A58818501";
inline const char* const kNifFisica2 = "00000000T";

} // namespace prueba
