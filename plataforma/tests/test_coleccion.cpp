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
