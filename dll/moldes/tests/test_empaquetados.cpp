// Values packed into bytes and opened again: every kind the instances hold comes back as it
// was stored, of the same kind; an object is refused, and so is a block that was cut or spoilt.
#include "dll/moldes/ValoresEmpaquetados.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Fecha;
using plataforma::Variant;

namespace
{

std::vector<Variant> Casos()
{
    return {Variant(),
            Variant::Null(),
            Variant(true),
            Variant(false),
            Variant(int16_t{0}),
            Variant(int16_t{-32768}),
            Variant(int16_t{32767}),
            Variant(0),
            Variant(-1),
            Variant(INT32_MIN),
            Variant(INT32_MAX),
            Variant(0.1),
            Variant(-0.0),
            Variant(std::numeric_limits<double>::max()),
            Variant(Currency::desdeDiezMilesimas(0)),
            Variant(Currency::desdeDiezMilesimas(15007500)),
            Variant(Currency::desdeDiezMilesimas(-1)),
            Variant(Currency::desdeDiezMilesimas(INT64_MAX)),
            Variant(Currency::desdeDiezMilesimas(INT64_MIN)),
            Variant(Fecha::desdeSerie(38183.4375)),
            Variant(std::string()),
            Variant(std::string("   ")),
            Variant(std::string("IBARRA ÑÚÑEZ, MARÍA")),
            Variant(std::string(300, 'X')),
            Variant(std::string("a\0b", 3))};
}

// The items as a collection of keys "K1" … with Empty items: what an instance opened has.
Coleccion Destino(size_t n)
{
    Coleccion c;
    for (size_t i = 0; i < n; ++i)
        c.Add(Variant(), "K" + std::to_string(i + 1));
    return c;
}

// The cases packed in one block.
bool Empaquetar(const std::vector<Variant>& p_colCasos, std::string& p_strBytes)
{
    std::vector<const Variant*> items;
    for (const Variant& v : p_colCasos)
        items.push_back(&v);
    return moldes::booEmpaquetarValores(items, p_strBytes);
}

} // namespace

TEST(ValoresEmpaquetados, EveryKindComesBackAsStoredInItsPlace)
{
    const auto casos = Casos();
    std::string bytes;
    ASSERT_TRUE(Empaquetar(casos, bytes));
    Coleccion abierta = Destino(casos.size());
    ASSERT_TRUE(moldes::booDesempaquetarValores(bytes, abierta));
    for (size_t i = 0; i < casos.size(); ++i) {
        const Variant& v = abierta.Item(static_cast<long>(i) + 1);
        EXPECT_EQ(v.VarType(), casos[i].VarType()) << i;
        EXPECT_TRUE(v == casos[i]) << i;
        EXPECT_EQ(abierta.Clave(static_cast<long>(i) + 1), "K" + std::to_string(i + 1));
    }
    EXPECT_TRUE(std::signbit(abierta.Item(13).CDbl())); // -0.0 keeps its sign
    // Smaller than the items it holds: the point of packing them.
    EXPECT_LT(bytes.size(), casos.size() * sizeof(Variant));
}

TEST(ValoresEmpaquetados, AnObjectIsNotPackedAndLeavesNoBytes)
{
    const Variant texto(std::string("A")), objeto(plataforma::NuevaColeccion());
    std::string bytes = "viejo";
    EXPECT_FALSE(moldes::booEmpaquetarValores({&texto, &objeto}, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(ValoresEmpaquetados, ABlockCutShortOrOfAnotherCountIsRefused)
{
    const auto casos = Casos();
    std::string bytes;
    ASSERT_TRUE(Empaquetar(casos, bytes));
    struct Caso {
        const char* nombre;
        std::string bloque;
        size_t items;
    };
    const Caso malos[] = {
        {"one item fewer", bytes, casos.size() - 1},
        {"one item more", bytes, casos.size() + 1},
        {"cut in the last text", bytes.substr(0, bytes.size() - 1), casos.size()},
        {"an unknown kind", bytes + '\x7F', casos.size() + 1},
        {"a Long out of range", std::string("\x05\xFF\xFF\xFF\xFF\x7F", 6), 1},
        {"an endless number", std::string("\x05") + std::string(11, '\xFF'), 1},
    };
    for (const Caso& c : malos) {
        Coleccion abierta = Destino(c.items);
        EXPECT_FALSE(moldes::booDesempaquetarValores(c.bloque, abierta)) << c.nombre;
    }
}
