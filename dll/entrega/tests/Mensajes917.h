// The presentation library's message table as the build generates it, for window tests.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/clsGesMSG.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pruebas
{

// The rows of PRESENTACION_MENSAJES in TR917_BDL.mdb of the application folder, in p_strIdioma.
inline std::unique_ptr<entrega::clsGesMSG> MensajesPresentacion(const std::string& p_strIdioma)
{
    const std::string bdl = std::string(KV_BINARY_DIR) + "/app/TR917_BDL.mdb";
    auto msg = std::make_unique<entrega::clsGesMSG>();
    if (!std::filesystem::exists(bdl)) {
        ADD_FAILURE() << "no " << bdl;
        return msg;
    }
    auto db = deposito::BaseDatos::Abrir(bdl, {false, true});
    msg->strTabla("PRESENTACION_MENSAJES");
    msg->strIdioma(p_strIdioma);
    EXPECT_TRUE(msg->booCargar(db.get()));
    return msg;
}

} // namespace pruebas
