// The keyed collection behaves as the runtime's: 1-based, keys without case, order kept.
#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"

#include "NumeroDeError.h"

#include <gtest/gtest.h>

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
