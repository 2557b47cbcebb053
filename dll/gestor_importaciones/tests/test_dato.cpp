// A stored record kept in its compact form gives back the map it was given, item for item, and
// a map it cannot hold so is kept as it is.
#include "dll/gestor_importaciones/clsDatoImp.h"

#include <gtest/gtest.h>

using ingesta::clsDatoImp;
using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Variant;

namespace
{

// A map keyed K_1, K_2 ... holding the texts given, and the shape every such map shares.
struct Mapas {
    Coleccion plantilla;
    explicit Mapas(size_t n)
    {
        for (size_t i = 1; i <= n; ++i)
            plantilla.Add(Variant(std::string()), "K_" + std::to_string(i));
    }
    PColeccion Mapa(const std::vector<std::string>& textos) const
    {
        auto m = std::make_shared<Coleccion>(plantilla);
        for (size_t i = 0; i < textos.size(); ++i)
            m->Item(static_cast<long>(i + 1)) = Variant(textos[i]);
        return m;
    }
    PColeccion Molde() const { return std::make_shared<Coleccion>(Coleccion::ConClavesDe(plantilla)); }
};

} // namespace

TEST(DatoImp, ElMapaCompactadoEsElMismoEnSusTextosYClaves)
{
    const std::vector<std::vector<std::string>> casos = {
        {"", "", ""},
        {"   ", " ", std::string(104, ' ')},
        {"2", "917", "A58818501"},
        {"WERK 1   ", "  DELANTE", " A B  C "},
        {"ÑÇÁ  ", "MÜLLER GMBH" + std::string(29, ' '), std::string(200, 'x') + "  "},
        {std::string(70000, 'y'), std::string(129, ' '), "\t "},
    };
    const Mapas mapas(3);
    const auto molde = mapas.Molde();
    for (const auto& textos : casos) {
        clsDatoImp dato;
        dato.colMac(mapas.Mapa(textos));
        ASSERT_TRUE(dato.booCompactar(molde));
        const auto mapa = dato.colMac();
        ASSERT_EQ(mapa->Count(), 3);
        for (long i = 1; i <= 3; ++i) {
            EXPECT_EQ(mapa->Item(i).CStr(), textos[static_cast<size_t>(i - 1)]) << "K_" << i;
            EXPECT_EQ(mapa->Clave(i), "K_" + std::to_string(i));
        }
        EXPECT_EQ(mapa->Item(std::string_view("k_2")).CStr(), textos[1]);
        // Each call is a map of its own: a change to one does not reach the stored record.
        mapa->Item(1L) = Variant(std::string("OTRO"));
        EXPECT_EQ(dato.colMac()->Item(1L).CStr(), textos[0]);
    }
}

TEST(DatoImp, UnMapaQueNoSePuedeCompactarSeGuardaTalCual)
{
    const Mapas mapas(2);
    const auto molde = mapas.Molde();

    // An item that is not a text (a list row's number), keys of another shape, no keys.
    auto conNumero = mapas.Mapa({"A", "B"});
    conNumero->Item(2L) = Variant(int32_t{2004});
    auto otraForma = NuevaColeccion();
    otraForma->Add(Variant(std::string("A")), "K_1");
    otraForma->Add(Variant(std::string("B")), "K_2");
    auto sinClaves = NuevaColeccion();
    sinClaves->Add(Variant(std::string("A")));
    sinClaves->Add(Variant(std::string("B")));
    for (const auto& mapa : {conNumero, otraForma, sinClaves}) {
        clsDatoImp dato;
        dato.colMac(mapa);
        EXPECT_FALSE(dato.booCompactar(molde));
        EXPECT_EQ(dato.colMac(), mapa);
    }
    clsDatoImp vacio;
    EXPECT_EQ(vacio.colMac(), vacio.colMac());
    EXPECT_EQ(vacio.colMac()->Count(), 0);
}
