// A manager loaded from the storage double, with the message recorder emptied for each test.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AlmacenPrueba.h"

#include <gtest/gtest.h>

namespace prueba
{

class GestorCargado : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorder outlives a single test, so it is emptied before the load; leftovers would
        // otherwise fail the check for no messages below.
        plataforma::Grabador().Limpiar();
        // The storage ends with SetUp, so the tests query the manager using only what the load
        // kept.
        AlmacenPrueba almacen(FilasBase());
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        ASSERT_TRUE(plataforma::Grabador().Avisos().empty());
    }

    static const std::vector<plataforma::AvisoMostrado>& Avisos() { return plataforma::Grabador().Avisos(); }
    static std::vector<std::string> Titulos()
    {
        std::vector<std::string> t;
        for (const auto& a : Avisos())
            t.push_back(a.titulo);
        return t;
    }
    static void Limpiar() { plataforma::Grabador().Limpiar(); }

    moldes::clsgestorObjetos gestor;
};

// The text must be a valid amount within the Currency range, since the parsed result is
// dereferenced directly.
inline plataforma::Currency C(const char* t)
{
    return *plataforma::Currency::desdeTexto(t);
}

} // namespace prueba
