// The managers that windows take their captions and messages from, loaded from the definition
// database the build lays into the application folder; released by LiberarGestores.
#pragma once

#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"

#include <gtest/gtest.h>

#include <string>

namespace prueba_principal
{

// Call with ASSERT_NO_FATAL_FAILURE.
inline void CargarGestoresDefinicion()
{
    auto& g = principal::VarGlobal::Global();
    const std::string bdl = std::string(KV_APP_DIR) + "/TR917_BDL.mdb";
    g.gobjBDLectura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(g.gobjBDLectura->booConectar(bdl, false, true));
    g.gobjGestorPantallas = std::make_shared<ventanas::clsGestorPantallas>();
    ASSERT_TRUE(g.gobjGestorPantallas->booCargarGestorPantallas(*g.gobjBDLectura));
    g.gobjGestorMensajes = std::make_shared<avisos::clsGestorMensajes>();
    ASSERT_TRUE(g.gobjGestorMensajes->booInicializar(bdl, "CON", "CON"));
    principal::ListasCodigo::GestorMensajes(g.gobjGestorMensajes);
}

} // namespace prueba_principal
