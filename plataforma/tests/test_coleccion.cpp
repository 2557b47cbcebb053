// The keyed collection behaves as the runtime's: 1-based, keys without case, order kept.
#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"

#include "NumeroDeError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace plataforma;

TEST(Coleccion, KeysCompareWithoutCaseIncludingLatinLetters)
{
    Coleccion c;
    c.Add("x", "K1");
    EXPECT_EQ(NumeroDeError([&] { c.Add("y", "k1"); }), errClaveDuplicada);
    EXPECT_EQ(c.Count(), 1);
    c.Add("ñ", "año");
    EXPECT_EQ(c.Item("AÑO").CStr(), "ñ");
    EXPECT_TRUE(c.Existe("Año"));
    EXPECT_FALSE(c.AddSiNoExiste("z", "AÑO"));
}

TEST(Coleccion, AddIfMissingAddsAtTheEndOrLeavesTheKeyInUseAlone)
{
    Coleccion c;
    c.Add("sin clave");
    c.Reservar(4, true);
    EXPECT_TRUE(c.AddSiNoExiste("a", "A"));
    EXPECT_FALSE(c.AddSiNoExiste("otra", "a"));
    EXPECT_TRUE(c.AddSiNoExiste("b", "B"));
    Coleccion copia = c;
    EXPECT_FALSE(copia.AddSiNoExiste("otra", "b"));
    EXPECT_TRUE(copia.AddSiNoExiste("c", "C"));
    for (const Coleccion* x : {&c, &copia}) {
        EXPECT_EQ(x->Item(1).CStr(), "sin clave");
        EXPECT_EQ(x->Clave(1), "");
        EXPECT_EQ(x->Item("A").CStr(), "a");
        EXPECT_EQ(x->Indice("b"), 3);
        EXPECT_EQ(x->Clave(3), "B");
    }
    EXPECT_EQ(c.Count(), 3);
    EXPECT_FALSE(c.Existe("C"));
    EXPECT_EQ(copia.Count(), 4);
    EXPECT_EQ(copia.Indice("c"), 4);
    c.Remove("A");
    EXPECT_EQ(c.Indice("B"), 2);
}

TEST(Coleccion, MissingPositionOrKeyFailsAsTheRuntime)
{
    Coleccion c;
    c.Add(1, "A");
    EXPECT_EQ(NumeroDeError([&] { c.Item(2); }), errSubindice);
    EXPECT_EQ(NumeroDeError([&] { c.Item(0); }), errSubindice);
    EXPECT_EQ(NumeroDeError([&] { c.Item("B"); }), errLlamadaNoValida);
    EXPECT_EQ(NumeroDeError([&] { c.Remove("B"); }), errLlamadaNoValida);
    EXPECT_EQ(c.Buscar("B"), nullptr);
}

TEST(Coleccion, RemoveAndInsertKeepPositionsOfKeysCurrent)
{
    Coleccion c;
    c.Add("a", "A");
    c.Add("b", "B");
    c.Add("c", "C");
    c.Remove("A");
    EXPECT_EQ(c.Indice("C"), 2);
    EXPECT_EQ(c.Clave(1), "B");
    EXPECT_EQ(c.Item(1).CStr(), "b");
    c.Add("z", "Z", 1); // before the first
    EXPECT_EQ(c.Item(1).CStr(), "z");
    EXPECT_EQ(c.Item("B").CStr(), "b");
    EXPECT_EQ(c.Indice("C"), 3);
    c.Add("w", "", 0, 3); // after the last
    EXPECT_EQ(c.Item(4).CStr(), "w");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    c.Add("a", "A");
    EXPECT_EQ(c.Indice("a"), 1);
}

TEST(Coleccion, HoldsNestedCollectionsByReference)
{
    auto fila = NuevaColeccion();
    fila->Add("valor", "CAMPO");
    Coleccion filas;
    filas.Add(fila);
    auto leida = filas.Item(1).Como<Coleccion>();
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida.get(), fila.get());
    EXPECT_EQ(leida->Item("campo").CStr(), "valor");
}

TEST(Coleccion, ReponerMovesTheItemToTheEndUnderItsKeyAndCopiesKeepTheirOwnIndex)
{
    Coleccion c;
    for (const char* k : {"Uno", "Dos", "Tres", "Ñu"})
        c.Add(Variant(std::string(k)), k);
    c.Reponer(2, Variant(std::string("dos bis")));
    const char* orden[] = {"Uno", "Tres", "Ñu", "Dos"};
    for (long i = 1; i <= 4; ++i) {
        EXPECT_EQ(c.Clave(i), orden[i - 1]);
        EXPECT_EQ(c.Indice(orden[i - 1]), i);
    }
    EXPECT_EQ(c.Item("DOS").CStr(), "dos bis");
    EXPECT_THROW(c.Reponer(5, Variant()), ErrorVB);

    Coleccion copia = c;
    c.Remove("uno");
    EXPECT_EQ(copia.Indice("ñU"), 3);
    EXPECT_EQ(c.Indice("ñU"), 2);
    copia.Reponer(1, Variant(std::string("uno bis")));
    EXPECT_EQ(copia.Clave(4), "Uno");
    EXPECT_EQ(copia.Item("Dos").CStr(), "dos bis");
    EXPECT_EQ(c.Count(), 3);
    c = copia;
    EXPECT_EQ(c.Indice("UNO"), 4);
}

// The one-pass replacement leaves what the same replacements one after another leave.
TEST(Coleccion, ReponerOfSeveralChangesLeavesWhatEachInTurnLeaves)
{
    struct Caso {
        std::vector<long> posiciones; // of each change, before any
        bool conClaves;
    };
    const Caso casos[] = {{{2}, true},
                          {{1, 3, 5}, true},
                          {{5, 1}, true},
                          {{3, 3}, true},
                          {{2, 4, 2, 1}, true},
                          {{1, 2, 3, 4, 5}, true},
                          {{4, 2}, false},
                          {{}, true},
                          // Items already last in the order of their last change, and near misses.
                          {{4, 5}, true},
                          {{5, 4}, true},
                          {{5, 5}, true},
                          {{4, 5, 5}, true},
                          {{4, 5, 4}, true},
                          {{3, 5}, true},
                          {{4, 5}, false}};
    for (const Caso& caso : casos) {
        Coleccion uno, otro;
        for (const char* k : {"A", "b", "Ç", "d", "E"})
            for (Coleccion* c : {&uno, &otro})
                c->Add(Variant(std::string(k)), caso.conClaves ? k : "");
        // Where each item first added stands now, as the changes one at a time move them.
        std::vector<long> lugar = {1, 2, 3, 4, 5};
        std::vector<std::pair<long, Variant>> cambios;
        for (size_t j = 0; j < caso.posiciones.size(); ++j) {
            const Variant valor(std::string("v") + std::to_string(j));
            cambios.emplace_back(caso.posiciones[j], valor);
            const long ahora = lugar[static_cast<size_t>(caso.posiciones[j] - 1)];
            otro.Reponer(ahora, valor);
            for (long& l : lugar)
                l = l == ahora ? otro.Count() : l > ahora ? l - 1 : l;
        }
        uno.Reponer(cambios);
        ASSERT_EQ(uno.Count(), otro.Count());
        for (long i = 1; i <= uno.Count(); ++i) {
            EXPECT_EQ(uno.Item(i).CStr(), otro.Item(i).CStr()) << i;
            EXPECT_EQ(uno.Clave(i), otro.Clave(i)) << i;
            if (caso.conClaves) {
                EXPECT_EQ(uno.Indice(uno.Clave(i)), i);
            }
        }
    }
}

TEST(Coleccion, ReponerOfSeveralChangesChecksEveryPositionFirst)
{
    Coleccion c;
    c.Add("a", "A");
    c.Add("b", "B");
    std::vector<std::pair<long, Variant>> cambios;
    cambios.emplace_back(1, Variant("x"));
    cambios.emplace_back(3, Variant("y"));
    EXPECT_EQ(NumeroDeError([&] { c.Reponer(cambios); }), errSubindice);
    EXPECT_EQ(c.Item(1).CStr(), "a");
    EXPECT_EQ(c.Indice("B"), 2);
}

// Items without key and with key mixed, in any order of arrival, keep their keys and places.
TEST(Coleccion, ItemsWithoutKeyBeforeTheFirstKeyKeepTheirPlaces)
{
    Coleccion c;
    c.Add("uno");
    c.Add("dos");
    EXPECT_EQ(c.Clave(1), "");
    c.Add("tres", "TRES", 1);
    c.Add("cuatro");
    EXPECT_EQ(c.Clave(1), "TRES");
    EXPECT_EQ(c.Clave(2), "");
    EXPECT_EQ(c.Indice("tres"), 1);
    c.Remove(2);
    c.Reponer(1, Variant("tres bis"));
    EXPECT_EQ(c.Indice("TRES"), 3);
    EXPECT_EQ(c.Item("tres").CStr(), "tres bis");
    Coleccion copia = c;
    EXPECT_EQ(copia.Clave(3), "TRES");
    EXPECT_EQ(copia.Clave(1), "");
}

// Keys longer than a word, with letters beyond ASCII and signs that differ only in the bit
// that tells the cases of letters apart.
TEST(Coleccion, LongKeysAndSignsAreFoundOnlyUnderTheirOwnName)
{
    Coleccion c;
    c.Add(1, "NOMBRE_DEL_CONTACTO_PRINCIPAL");
    c.Add(2, "CÓDIGO_POSTAL_DEL_DECLARANTE");
    c.Add(3, "A@B");
    c.Add(4, "A`B");
    c.Add(5, "[X]");
    c.Add(6, "{X}");
    EXPECT_EQ(c.Item("nombre_del_contacto_principal").CLng(), 1);
    EXPECT_EQ(c.Item("código_postal_del_declarante").CLng(), 2);
    EXPECT_EQ(c.Item("a@b").CLng(), 3);
    EXPECT_EQ(c.Item("a`b").CLng(), 4);
    EXPECT_EQ(c.Item("[x]").CLng(), 5);
    EXPECT_EQ(c.Item("{x}").CLng(), 6);
    EXPECT_FALSE(c.Existe("NOMBRE_DEL_CONTACTO_PRINCIPA"));
}

// Copies and rows made from a model share its key index until one changes its keys: each
// change, made on a sharing collection, leaves it as the same change leaves a collection of its
// own, and leaves the others as they were.
TEST(Coleccion, ACollectionSharingItsKeysChangesThemAloneAsOneOfItsOwn)
{
    using Cambio = void (*)(Coleccion&);
    const std::pair<const char*, Cambio> cambios[] = {
        {"Add with a key", [](Coleccion& c) { c.Add(Variant(9), "Nueve"); }},
        {"Add without key", [](Coleccion& c) { c.Add(Variant(9)); }},
        {"Add before", [](Coleccion& c) { c.Add(Variant(9), "Nueve", 1); }},
        {"Add after", [](Coleccion& c) { c.Add(Variant(9), {}, 0, 2); }},
        {"Remove by key", [](Coleccion& c) { c.Remove("ÑU"); }},
        {"Remove by position", [](Coleccion& c) { c.Remove(1); }},
        {"Reponer", [](Coleccion& c) { c.Reponer(1, Variant(9)); }},
        {"Reponer of several",
         [](Coleccion& c) {
             std::vector<std::pair<long, Variant>> v = {{2, Variant(8)}, {1, Variant(9)}};
             c.Reponer(v);
         }},
        {"Clear and Add", [](Coleccion& c) { c.Clear(), c.Add(Variant(9), "Uno"); }},
        {"Reservar with keys", [](Coleccion& c) { c.Reservar(10, true), c.Add(Variant(9), "Diez"); }},
        {"Item by position", [](Coleccion& c) { c.Item(2) = Variant(9); }},
    };
    const auto hacer = [] {
        Coleccion c;
        c.Add(Variant(1), "Uno");
        c.Add(Variant(2));
        c.Add(Variant(3), "Ñu");
        c.Add(Variant(4), "Cuatro");
        return c;
    };
    const auto igual = [](const Coleccion& a, const Coleccion& b, const char* caso) {
        ASSERT_EQ(a.Count(), b.Count()) << caso;
        for (long i = 1; i <= a.Count(); ++i) {
            EXPECT_EQ(a.Clave(i), b.Clave(i)) << caso;
            EXPECT_EQ(a.Item(i), b.Item(i)) << caso;
            if (!a.Clave(i).empty()) {
                EXPECT_EQ(a.Indice(plataforma::UCase(a.Clave(i))), i) << caso;
            }
        }
        for (const char* k : {"uno", "ñu", "cuatro", "nueve", "diez"})
            EXPECT_EQ(a.Indice(k), b.Indice(k)) << caso << " " << k;
    };
    for (const auto& [caso, cambio] : cambios) {
        const Coleccion original = hacer();
        Coleccion propia = hacer(), copia = original;
        Coleccion fila = Coleccion::ConClavesDe(original);
        for (long i = 1; i <= original.Count(); ++i)
            fila.Item(i) = original.Item(i);
        cambio(propia);
        cambio(copia);
        cambio(fila);
        igual(copia, propia, caso);
        igual(fila, propia, caso);
        igual(original, hacer(), caso);
    }
    // A row of the model's shape: its keys in their places, its items Empty until filled.
    const Coleccion modelo = hacer();
    const Coleccion vacia = Coleccion::ConClavesDe(modelo);
    ASSERT_EQ(vacia.Count(), 4);
    EXPECT_TRUE(vacia.Item("Ñu").IsEmpty());
    EXPECT_EQ(vacia.Clave(2), "");
    EXPECT_EQ(vacia.Indice("cuatro"), 4);
    EXPECT_EQ(Coleccion::ConClavesDe(Coleccion()).Count(), 0);
}

// Few keys are compared in turn and many found through a table: a key is found, and refused as a
// duplicate, under the same rule either way. The rule is the runtime's compare without case:
// ASCII and Latin-1 letters (with ÿ/Ÿ, š/Š, œ/Œ, ž/Ž) fold, nothing else does, and a stray byte
// equals only itself. Keys of every length that the compare reads in its own way.
TEST(Coleccion, FewAndManyKeysAreFoundUnderTheSameRuleWithoutCase)
{
    struct Caso {
        const char* guardada;
        const char* pedida;
        bool igual;
    };
    const Caso casos[] = {
        {"A", "a", true},
        {"AB", "ab", true},
        {"NOM", "nom", true},
        {"NOM", "NUM", false},
        {"CLAVE", "clave", true},
        {"CLAVE", "CLAVO", false},
        {"NIF_COM", "nif_com", true},
        {"NIF_COM", "NIF_CAM", false},
        {"NIF_DECL", "Nif_Decl", true},
        {"NIF_DECL", "NIF_DECX", false},
        {"PERIODO_DECL", "periodo_decl", true},
        {"PERIODO_DECL", "PERIODO_DACL", false},
        {"NOMBRE_DEL_CONTACTO_PRINCIPAL", "nombre_del_contacto_principal", true},
        {"NOMBRE_DEL_CONTACTO_PRINCIPAL", "NOMBRE_DEL_CONTACTO_PRINCIPAX", false},
        {"NOMBRE_DEL_CONTACTO_PRINCIPAL", "NOMBRE_DEX_CONTACTO_PRINCIPAL", false},
        // Signs whose bytes differ only in the bit between the cases of letters.
        {"A@B", "A`B", false},
        {"[X]", "{X}", false},
        {"K_1", "K_\x11", false},
        {"^", "~", false},
        // Latin-1 letters, alone, first, last and within long keys.
        {"AÑO", "año", true},
        {"Ñ", "ñ", true},
        {"ÑU", "ñu", true},
        {"CÓDIGO_POSTAL_DEL_DECLARANTE", "código_postal_del_declarante", true},
        {"CÓDIGO_POSTAL_DEL_DECLARANTE", "CODIGO_POSTAL_DEL_DECLARANTE", false},
        {"FRANÇAIS", "français", true},
        {"ÁÉÍÓÚ", "áéíóú", true},
        {"ÁÉÍÓÚ", "aeiou", false},
        {"Ÿ", "ÿ", true},
        {"ŠŒŽ", "šœž", true},
        {"ÀÞ", "àþ", true},
        // Not letters of a case pair, or not folded by the runtime's rule.
        {"×", "÷", false},
        {"ß", "SS", false},
        {"ß", "ẞ", false},
        {"µ", "Μ", false},
        {"I", "ı", false},
        {"Ω", "ω", false},
        // Stray bytes equal themselves only, whatever their neighbours.
        {"\xC3", "\xE3", false},
        {"\xC3", "\xC3", true},
        {"A\xC3Z", "a\xC3z", true},
        {"A\xC3Z", "A\xE3Z", false},
        {"\xC3\x91", "\xC3\xB1", true}, // Ñ and ñ written as bytes
        {"\xC3"
         "A",
         "\xC3"
         "a",
         true},
    };
    for (const Caso& caso : casos) {
        const std::string pista = std::string(caso.guardada) + " / " + caso.pedida;
        EXPECT_EQ(IgualesSinCaso(caso.guardada, caso.pedida), caso.igual) << pista;
        // A few keys, then the same beside many.
        for (const long otras : {3L, 40L}) {
            Coleccion c;
            for (long i = 0; i < otras; ++i)
                c.Add(Variant(i), "OTRA_" + std::to_string(i));
            c.Add(Variant("guardada"), caso.guardada, 2);
            const long lugar = 2;
            EXPECT_EQ(c.Existe(caso.pedida), caso.igual) << pista << " " << otras;
            EXPECT_EQ(c.Indice(caso.pedida), caso.igual ? lugar : 0) << pista << " " << otras;
            EXPECT_EQ(c.Indice(caso.guardada), lugar) << pista << " " << otras;
            EXPECT_EQ(NumeroDeError([&] { c.Add(Variant("pedida"), caso.pedida); }),
                      caso.igual ? long{errClaveDuplicada} : 0L)
                << pista << " " << otras;
            EXPECT_EQ(c.AddSiNoExiste(Variant("otra vez"), caso.pedida), false) << pista << " " << otras;
            EXPECT_EQ(c.Item(caso.pedida).CStr(), caso.igual ? "guardada" : "pedida")
                << pista << " " << otras;
        }
    }
}

namespace
{

// The collection as a plain list of keys and values searched in turn with the one compare
// without case: what every change must leave.
struct Lista {
    std::vector<std::pair<std::string, long>> filas;

    long Indice(std::string_view clave) const
    {
        if (clave.empty())
            return 0;
        for (size_t i = 0; i < filas.size(); ++i)
            if (!filas[i].first.empty() && IgualesSinCaso(filas[i].first, clave))
                return static_cast<long>(i + 1);
        return 0;
    }
};

void Comparar(const Coleccion& c, const Lista& l, const std::vector<std::string>& claves,
              const std::string& paso)
{
    ASSERT_EQ(c.Count(), static_cast<long>(l.filas.size())) << paso;
    long i = 0;
    for (const Variant& v : c) {
        const auto& [clave, valor] = l.filas[static_cast<size_t>(i)];
        ++i;
        ASSERT_EQ(v.CLng(), valor) << paso << " item " << i;
        ASSERT_EQ(c.Item(i).CLng(), valor) << paso << " item " << i;
        ASSERT_EQ(c.Clave(i), clave) << paso << " item " << i;
    }
    for (const std::string& k : claves)
        for (const std::string& pedida : {k, UCase(k), LCase(k)}) {
            const long esperado = l.Indice(pedida);
            ASSERT_EQ(c.Indice(pedida), esperado) << paso << " " << pedida;
            ASSERT_EQ(c.Existe(pedida), esperado != 0) << paso << " " << pedida;
            const Variant* v = c.Buscar(pedida);
            ASSERT_EQ(v != nullptr, esperado != 0) << paso << " " << pedida;
            if (v) {
                ASSERT_EQ(v->CLng(), l.filas[static_cast<size_t>(esperado - 1)].second)
                    << paso << " " << pedida;
            }
        }
}

} // namespace

// A long run of every change, on collections that grow past the point where their keys get a
// table, and past where it grows, and shrink back below it again and again, leaves each time what a plain
// list searched in turn leaves: the same items in the same order, the same keys, and the same refusals.
// Copies taken on the way keep what they held.
TEST(Coleccion, EveryChangeLeavesWhatAPlainListLeavesAsKeysGrowManyAndFewAgain)
{
    std::vector<std::string> claves;
    for (int i = 0; i < 150; ++i) {
        static const char* const raices[] = {"Clave", "ÑANDÚ", "k", "NOMBRE_DE_LA_PROPIEDAD_", "çé"};
        claves.push_back(raices[i % 5] + std::to_string(i));
    }
    claves.push_back("AÑO");
    claves.push_back("año"); // the same key as the one before
    std::mt19937 azar(917);
    const auto al = [&](size_t n) { return static_cast<size_t>(azar() % n); };
    Coleccion c;
    Lista l;
    std::vector<std::pair<Coleccion, Lista>> copias;
    long valor = 0, creciendo = 1;
    for (int paso = 0; paso < 3000; ++paso) {
        const std::string nombre = "paso " + std::to_string(paso);
        const long n = c.Count();
        // Up to about 100 items (the table growing) and down to none, in turns.
        if (n >= 100)
            creciendo = 0;
        else if (n == 0)
            creciendo = 1;
        size_t accion = al(14);
        if (creciendo && al(2))
            accion = al(4);
        else if (!creciendo && al(2))
            accion = 4 + al(6);
        const std::string& clave = claves[al(claves.size())];
        const std::string pedida = al(2) ? UCase(clave) : clave;
        ++valor;
        switch (accion) {
        case 0:
        case 1:
        case 2: { // at the end, before or after, with a key or without
            const bool conClave = al(4) != 0;
            const long antes = accion == 1 && n > 0 ? 1 + static_cast<long>(al(static_cast<size_t>(n))) : 0;
            const long despues = accion == 2 && n > 0 ? 1 + static_cast<long>(al(static_cast<size_t>(n))) : 0;
            const std::string k = conClave ? clave : std::string();
            const bool duplicada = conClave && l.Indice(k) != 0;
            const long error = NumeroDeError([&] { c.Add(Variant(valor), k, antes, despues); });
            ASSERT_EQ(error, duplicada ? long{errClaveDuplicada} : 0L) << nombre;
            if (!duplicada) {
                const size_t lugar = antes     ? static_cast<size_t>(antes - 1)
                                     : despues ? static_cast<size_t>(despues)
                                               : l.filas.size();
                l.filas.insert(l.filas.begin() + static_cast<long>(lugar), {k, valor});
            }
            break;
        }
        case 3: { // only when missing
            const bool nueva = l.Indice(clave) == 0;
            ASSERT_EQ(c.AddSiNoExiste(Variant(valor), clave), nueva) << nombre;
            if (nueva)
                l.filas.emplace_back(clave, valor);
            break;
        }
        case 4:
        case 5:
        case 6: { // by position, or out of range
            const long pos = static_cast<long>(al(static_cast<size_t>(n) + 2));
            ASSERT_EQ(NumeroDeError([&] { c.Remove(pos); }), pos >= 1 && pos <= n ? 0L : long{errSubindice})
                << nombre;
            if (pos >= 1 && pos <= n)
                l.filas.erase(l.filas.begin() + pos - 1);
            break;
        }
        case 7:
        case 8:
        case 9: { // by key, in another case or missing
            const long pos = l.Indice(pedida);
            ASSERT_EQ(NumeroDeError([&] { c.Remove(pedida); }), pos ? 0L : long{errLlamadaNoValida})
                << nombre;
            if (pos)
                l.filas.erase(l.filas.begin() + pos - 1);
            break;
        }
        case 10: { // one item replaced, moving to the end
            if (n == 0)
                break;
            const long pos = 1 + static_cast<long>(al(static_cast<size_t>(n)));
            c.Reponer(pos, Variant(valor));
            auto fila = l.filas[static_cast<size_t>(pos - 1)];
            fila.second = valor;
            l.filas.erase(l.filas.begin() + pos - 1);
            l.filas.push_back(fila);
            break;
        }
        case 11: { // several replaced in one pass
            if (n == 0)
                break;
            std::vector<std::pair<long, Variant>> cambios;
            for (size_t j = 0, m = 1 + al(4); j < m; ++j)
                cambios.emplace_back(1 + static_cast<long>(al(static_cast<size_t>(n))),
                                     Variant(valor * 10 + static_cast<long>(j)));
            // What each change in turn does to the list, by the positions before the call.
            std::vector<size_t> lugar(static_cast<size_t>(n));
            for (size_t j = 0; j < lugar.size(); ++j)
                lugar[j] = j;
            for (const auto& [pos, v] : cambios) {
                const size_t ahora = lugar[static_cast<size_t>(pos - 1)];
                auto fila = l.filas[ahora];
                fila.second = v.CLng();
                l.filas.erase(l.filas.begin() + static_cast<long>(ahora));
                l.filas.push_back(fila);
                for (size_t& x : lugar)
                    x = x == ahora ? l.filas.size() - 1 : x > ahora ? x - 1 : x;
            }
            c.Reponer(cambios);
            break;
        }
        case 12: // a copy kept, to be checked later
            if (copias.size() < 8)
                copias.emplace_back(c, l);
            break;
        default: // now and then all of it
            if (al(30) == 0) {
                c.Clear();
                l.filas.clear();
            }
            break;
        }
        Comparar(c, l, claves, nombre);
        if (HasFatalFailure())
            return;
    }
    for (const auto& [copia, lista] : copias)
        Comparar(copia, lista, claves, "copia");
}

// Rows made from a model of many keys share its table: each finds every key, and a change to one
// leaves the model and the other rows as they were.
TEST(Coleccion, RowsOfAModelWithManyKeysShareThemUntilOneChanges)
{
    Coleccion modelo;
    modelo.Reservar(60, true);
    for (long i = 0; i < 60; ++i)
        modelo.Add(Variant(i), "CAMPO_" + std::to_string(i));
    Coleccion fila = Coleccion::ConClavesDe(modelo), otra = Coleccion::ConClavesDe(modelo);
    EXPECT_EQ(fila.IdentidadClaves(), modelo.IdentidadClaves());
    EXPECT_EQ(fila.Indice("campo_59"), 60);
    fila.Remove("Campo_0");
    EXPECT_NE(fila.IdentidadClaves(), modelo.IdentidadClaves());
    EXPECT_EQ(fila.Indice("CAMPO_59"), 59);
    EXPECT_EQ(otra.Indice("CAMPO_59"), 60);
    EXPECT_EQ(modelo.Indice("campo_0"), 1);
    EXPECT_EQ(otra.IdentidadClaves(), modelo.IdentidadClaves());
}

// Thousands of keys, added at the end, first and in the middle, stay found in any case as the table
// grows again and again, and as they are removed down to a few.
TEST(Coleccion, ManyKeysStayFoundAsTheirTableGrowsAndAsTheyGoAgain)
{
    Coleccion c;
    std::vector<std::string> orden;
    for (int i = 0; i < 3000; ++i) {
        const std::string clave = "Propiedad_" + std::to_string(i) + (i % 7 == 0 ? "_Ñ" : "");
        const long antes = i % 3 == 1 ? 1 : 0, despues = i % 3 == 2 ? c.Count() / 2 : 0;
        if (i % 5 == 4) {
            ASSERT_TRUE(c.AddSiNoExiste(Variant(i), clave)) << clave;
            orden.push_back(clave);
        } else {
            c.Add(Variant(i), clave, antes, despues);
            orden.insert(orden.begin() + (antes     ? 0
                                          : despues ? despues
                                                    : static_cast<long>(orden.size())),
                         clave);
        }
    }
    const auto comprobar = [&](const char* paso) {
        ASSERT_EQ(c.Count(), static_cast<long>(orden.size())) << paso;
        for (size_t i = 0; i < orden.size(); ++i) {
            ASSERT_EQ(c.Clave(static_cast<long>(i + 1)), orden[i]) << paso;
            ASSERT_EQ(c.Indice(UCase(orden[i])), static_cast<long>(i + 1)) << paso << " " << orden[i];
            ASSERT_EQ(c.Indice(LCase(orden[i])), static_cast<long>(i + 1)) << paso << " " << orden[i];
        }
        EXPECT_EQ(c.Indice("Propiedad_3000"), 0) << paso;
    };
    comprobar("added");
    EXPECT_FALSE(c.AddSiNoExiste(Variant(0), "PROPIEDAD_14_ñ"));
    EXPECT_EQ(NumeroDeError([&] { c.Add(Variant(0), "propiedad_2999"); }), errClaveDuplicada);
    while (orden.size() > 3) {
        const size_t i = orden.size() % 2 ? 0 : orden.size() / 2;
        if (orden.size() % 3)
            c.Remove(LCase(orden[i]));
        else
            c.Remove(static_cast<long>(i + 1));
        orden.erase(orden.begin() + static_cast<long>(i));
        if (orden.size() % 500 == 0 || orden.size() < 20)
            comprobar("removed");
    }
}
