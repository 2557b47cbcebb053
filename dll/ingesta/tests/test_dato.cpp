// A stored record kept in its compact form gives back the map it was given, item for item (in a
// new map or written over one given), and a map it cannot hold so is kept as it is; the run's
// work file gives back what it was given.
#include "dll/ingesta/clsDatoImp.h"
#include "dll/ingesta/clsDatosTrabajo.h"

#include "plataforma/Carpetas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

// A datum handed to the work data, with what it is stored under.
struct Caso {
    PColeccion mapa;
    std::string entidad, clave, padre;
    bool buscable;
};

// The datum read back is stored under the case's entity, key and parent.
void BajoSusClaves(const clsDatoImp& d, const Caso& c)
{
    EXPECT_EQ(d.strEntidad(), c.entidad);
    EXPECT_EQ(d.strClave(), c.clave);
    EXPECT_EQ(d.strClavePadre(), c.padre);
}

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

// A compact record written over a map given (the map of an earlier record) gives what a new
// map of it gives, whatever that map held: texts longer and shorter, other kinds, other keys,
// more or fewer items, or no map at all.
TEST(DatoImp, ElMapaEscritoSobreOtroEsElQueSeHariaNuevo)
{
    const Mapas mapas(3);
    const auto molde = mapas.Molde();
    const std::vector<std::vector<std::string>> textos = {
        {"2", "A58818501", "WERK  "},
        {"", " ", std::string(40, ' ')},
        {"ÑÇÁ" + std::string(30, 'z'), "MÜLLER GMBH   ", "x"},
        {"9", "", "  A  "},
    };
    const auto conNumero = [&] {
        auto m = mapas.Mapa({"A", "B", "C"});
        m->Item(2L) = Variant(int32_t{7});
        return m;
    };
    const auto otrasClaves = [] {
        auto m = NuevaColeccion();
        m->Add(Variant(std::string("A")), "K_1");
        m->Add(Variant(std::string("B")), "OTRA");
        m->Add(Variant(std::string("C")), "K_3");
        return m;
    };
    const auto masItems = [&] {
        auto m = mapas.Mapa({"A", "B", "C"});
        m->Add(Variant(std::string("D")), "K_4");
        return m;
    };
    const std::vector<std::pair<const char*, std::function<PColeccion()>>> dados = {
        {"ninguno", [] { return PColeccion(); }},
        {"vacio", [] { return NuevaColeccion(); }},
        {"de_textos_largos",
         [&] {
             return mapas.Mapa({std::string(300, 'q'), std::string(20, 'r'), "s"});
         }},
        {"con_numero", conNumero},
        {"otras_claves", otrasClaves},
        {"mas_items", masItems},
    };
    for (const auto& [nombre, dado] : dados) {
        SCOPED_TRACE(nombre);
        // One map given at first, then each record written over the one before.
        PColeccion encima = dado();
        for (const auto& t : textos) {
            clsDatoImp dato;
            dato.colMac(mapas.Mapa(t));
            ASSERT_TRUE(dato.booCompactar(molde));
            const auto nuevo = dato.colMac();
            const PColeccion dadoAhora = encima;
            encima = dato.colMacEn(encima);
            if (dadoAhora) {
                EXPECT_EQ(encima, dadoAhora);
            }
            ASSERT_TRUE(encima);
            ASSERT_EQ(encima->Count(), nuevo->Count());
            EXPECT_EQ(encima->IdentidadClaves(), nuevo->IdentidadClaves());
            for (long i = 1; i <= nuevo->Count(); ++i) {
                EXPECT_EQ(encima->Clave(i), nuevo->Clave(i));
                ASSERT_TRUE(encima->Item(i).SiTexto());
                EXPECT_EQ(*encima->Item(i).SiTexto(), *nuevo->Item(i).SiTexto());
            }
        }
    }
    // A record kept as it was stored gives that map, whatever map is given.
    clsDatoImp tal;
    const auto mapa = conNumero();
    tal.colMac(mapa);
    EXPECT_EQ(tal.colMacEn(NuevaColeccion()), mapa);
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

// The work file gives back, in order, every datum it was given: its entity, keys and map (a
// compact one rebuilt, one of another kind the same map), a datum held not touched by those
// read after it; the data marked for look-up are found by key without case, wherever reading
// stands; a key kept for look-up is not taken
// twice; the file lies in the private temporary folder and goes with the object or a new run.
TEST(DatosTrabajo, DevuelveCadaDatoEnOrdenYEncuentraLosBuscables)
{
    const Mapas mapas(3);
    auto conNumero = NuevaColeccion();
    conNumero->Add(Variant(int32_t{2004}), "EJERCICIO");
    const std::vector<Caso> casos = {
        {conNumero, "DECLARANTE", "K_1", "", true},
        {mapas.Mapa({"1", "A58818501", "TALLERES  "}), "DECLARANTE", "K_2", "", true},
        {mapas.Mapa({"2", "ÑÇÁ", std::string(40, ' ')}), "OPERACION", "K_3", "K_2", false},
        {mapas.Mapa({"2", "", ""}), "OPERACION", "K_4", "K_2", false},
        {mapas.Mapa({"9", "X", "Y"}), "RECTIFICACION", "Otra", "K_1", true},
    };
    std::string ruta;
    {
        ingesta::clsDatosTrabajo datos(0);
        for (const auto& c : casos)
            datos.Agregar(c.mapa, c.entidad, c.clave, c.padre, c.buscable);
        EXPECT_EQ(datos.Count(), static_cast<long>(casos.size()));
        EXPECT_THROW(datos.Agregar(mapas.Mapa({"", "", ""}), "DECLARANTE", "k_2", "", true), std::exception);
        EXPECT_EQ(datos.Count(), static_cast<long>(casos.size()));
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            datos.Rebobinar();
            for (const auto& c : casos) {
                const auto d = datos.Siguiente();
                ASSERT_TRUE(d);
                BajoSusClaves(*d, c);
                const auto mapa = d->colMac();
                ASSERT_EQ(mapa->Count(), c.mapa->Count());
                // The file holds a compact map as the record's own compact form.
                if (d->colMolde()) {
                    clsDatoImp propio;
                    propio.colMac(c.mapa);
                    ASSERT_TRUE(propio.booCompactar(d->colMolde()));
                    EXPECT_EQ(d->strTextos(), propio.strTextos());
                }
                for (long i = 1; i <= mapa->Count(); ++i) {
                    EXPECT_EQ(mapa->Clave(i), c.mapa->Clave(i));
                    EXPECT_EQ(mapa->Item(i).CStr(), c.mapa->Item(i).CStr());
                }
                // A look-up in the middle of reading leaves the reading where it was.
                const auto buscado = datos.Buscar("K_2");
                ASSERT_TRUE(buscado);
                EXPECT_EQ(buscado->colMac()->Item(2L).CStr(), "A58818501");
            }
            EXPECT_FALSE(datos.Siguiente());
        }
        // A datum still held is not written over by those read after it.
        datos.Rebobinar();
        const auto buscado = datos.Buscar("K_2");
        std::vector<ingesta::PDatoImp> leidos;
        while (const auto d = datos.Siguiente())
            leidos.push_back(d);
        ASSERT_EQ(leidos.size(), casos.size());
        for (size_t k = 0; k < casos.size(); ++k) {
            EXPECT_EQ(leidos[k]->strClave(), casos[k].clave);
            EXPECT_EQ(leidos[k]->strClavePadre(), casos[k].padre);
            EXPECT_EQ(leidos[k]->colMac()->Item(1L).CStr(), casos[k].mapa->Item(1L).CStr());
        }
        EXPECT_EQ(buscado->strClave(), "K_2");
        EXPECT_EQ(buscado->colMac()->Item(2L).CStr(), "A58818501");
        EXPECT_EQ(datos.Buscar("k_1")->colMac(), conNumero);
        EXPECT_EQ(datos.Buscar("OTRA")->strEntidad(), "RECTIFICACION");
        EXPECT_FALSE(datos.Buscar("K_3"));
        for (const auto& e : std::filesystem::directory_iterator(plataforma::CarpetaTemporal()))
            if (e.path().filename().string().rfind("IMP", 0) == 0)
                ruta = e.path().string();
        ASSERT_FALSE(ruta.empty());
        datos.Vaciar();
        EXPECT_FALSE(std::filesystem::exists(ruta));
        EXPECT_EQ(datos.Count(), 0);
        datos.Rebobinar();
        EXPECT_FALSE(datos.Siguiente());
        datos.Agregar(mapas.Mapa({"1", "", ""}), "DECLARANTE", "K_2", "", true);
        datos.Rebobinar();
        EXPECT_EQ(datos.Siguiente()->strClave(), "K_2");
        ruta.clear();
        for (const auto& e : std::filesystem::directory_iterator(plataforma::CarpetaTemporal()))
            if (e.path().filename().string().rfind("IMP", 0) == 0)
                ruta = e.path().string();
        ASSERT_FALSE(ruta.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

// Whatever the bound of the memory it may take, the run's data give back each datum as it was
// kept, in order and by key: a stream wholly in memory (in pieces of its own), one in the work
// file from the first record, and one that moves there in the middle of the run, while data
// are looked up and while a reading is under way. A work file is made only past the bound.
TEST(DatosTrabajo, DevuelveLoMismoEnMemoriaEnFicheroOAlPasarDeUnoAOtro)
{
    const Mapas mapas(3);
    // Declarants that others hang from, their operations sharing the starts of their fields
    // (and some texts nothing), now and then a map without a compact form; over two megabytes in
    // all, the first half more than a piece of memory.
    std::vector<Caso> casos;
    std::string padre;
    for (int i = 0; i < 4000; ++i) {
        const std::string clave = "K_" + std::to_string(i + 1);
        if (i % 500 == 0) {
            casos.push_back({mapas.Mapa({"1", "A5881850" + std::to_string(i % 10), "TALLERES"}), "DECLARANTE",
                             clave, "", true});
            padre = clave;
        } else if (i % 777 == 0) {
            auto otro = NuevaColeccion();
            otro->Add(Variant(int32_t{2004 + i}), "EJERCICIO");
            casos.push_back({otro, "EXISTENTE", "Ñ" + clave, padre, false});
        } else {
            std::string ruido(static_cast<size_t>(i % 1200), ' ');
            for (size_t j = 0; j < ruido.size(); ++j)
                ruido[j] = static_cast<char>('a' + (i * 31 + static_cast<int>(j) * 17) % 26);
            casos.push_back({mapas.Mapa({"2", "ÑÇÁ " + std::to_string(i / 3) + ruido,
                                         i % 7 ? "WERK " + std::to_string(i) : ""}),
                             i % 11 ? "OPERACION" : "OPE", clave, i % 13 ? padre : "", false});
        }
    }
    const auto Igual = [](const ingesta::PDatoImp& d, const Caso& c) {
        ASSERT_TRUE(d);
        BajoSusClaves(*d, c);
        const auto mapa = d->colMac();
        ASSERT_EQ(mapa->Count(), c.mapa->Count());
        for (long i = 1; i <= mapa->Count(); ++i)
            EXPECT_EQ(mapa->Item(i).CStr(), c.mapa->Item(i).CStr()) << c.clave;
    };
    const auto Ficheros = [] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(plataforma::CarpetaTemporal()))
            n += e.path().filename().string().rfind("IMP", 0) == 0;
        return n;
    };
    const size_t mitad = casos.size() / 2;
    for (const size_t bound : {size_t{0}, size_t{20000}, size_t{1800000}, size_t{1} << 30}) {
        SCOPED_TRACE(bound);
        ingesta::clsDatosTrabajo datos(bound);
        // The first half, each declarant looked up as the next one comes.
        const Caso* ultimo = nullptr;
        for (size_t k = 0; k < mitad; ++k) {
            datos.Agregar(casos[k].mapa, casos[k].entidad, casos[k].clave, casos[k].padre, casos[k].buscable);
            if (casos[k].buscable) {
                if (ultimo)
                    Igual(datos.Buscar(ultimo->clave), *ultimo);
                ultimo = &casos[k];
            }
        }
        // A reading begun, then the second half kept while it stands in the middle.
        datos.Rebobinar();
        for (size_t k = 0; k < mitad - 10; ++k)
            Igual(datos.Siguiente(), casos[k]);
        for (size_t k = mitad; k < casos.size(); ++k)
            datos.Agregar(casos[k].mapa, casos[k].entidad, casos[k].clave, casos[k].padre, casos[k].buscable);
        for (size_t k = mitad - 10; k < casos.size(); ++k) {
            Igual(datos.Siguiente(), casos[k]);
            if (k % 1000 == 0)
                Igual(datos.Buscar("k_" + std::to_string(1 + k / 500 * 500)), casos[k / 500 * 500]);
        }
        EXPECT_FALSE(datos.Siguiente());
        // Read again from the start, the look-ups in between.
        datos.Rebobinar();
        for (size_t k = 0; k < casos.size(); ++k) {
            Igual(datos.Siguiente(), casos[k]);
            if (casos[k].buscable)
                Igual(datos.Buscar(casos[k].clave), casos[k]);
        }
        EXPECT_EQ(Ficheros(), bound < (size_t{1} << 30) ? 1 : 0);
        datos.Vaciar();
        EXPECT_EQ(Ficheros(), 0);
        // A reading begun on no data at all goes on through what is kept after.
        datos.Rebobinar();
        EXPECT_FALSE(datos.Siguiente());
        for (size_t k = 0; k < 3; ++k)
            datos.Agregar(casos[k].mapa, casos[k].entidad, casos[k].clave, casos[k].padre, casos[k].buscable);
        for (size_t k = 0; k < 3; ++k)
            Igual(datos.Siguiente(), casos[k]);
        EXPECT_FALSE(datos.Siguiente());
    }
}
