// The barcodes of a printed PDF read back by independent tools: each page rendered at 300 dots
// per inch by pdftoppm, its PDF417 symbols decoded by zxing-cpp and joined in their order on the
// page, and the joined Macro segments expanded by node-pkware.
#pragma once

#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace prueba
{

inline const std::string kNodePkware = std::string(KV_SOURCE_DIR) + "/tools/oracles/node_modules/node-pkware";
inline const std::string kOraculoDcl = std::string(KV_SOURCE_DIR) + "/dll/anexos/tests/data/oraculo_dcl.mjs";

// The symbols of each page of the PDF, joined; the pictures go to p_strCarpeta.
inline std::vector<std::string> SimbolosDePdf(const std::string& p_strPdf, const std::string& p_strCarpeta)
{
    const std::string base = p_strCarpeta + "/hoja";
    const auto r = pruebas::Ejecutar("pdftoppm", {"-r", "300", "-png", p_strPdf, base});
    EXPECT_TRUE(r.ok()) << r.errores;
    std::vector<std::string> paginas;
    for (int n = 1;; ++n) {
        std::string png = base + "-" + std::to_string(n) + ".png";
        // pdftoppm numbers with as many digits as the last page needs.
        if (!std::filesystem::exists(png))
            png = base + "-0" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(png))
            break;
        const auto z = pruebas::Python({std::string(KV_SOURCE_DIR) + "/print_module/salidas/tests/data/leer_pagina_pdf417.py", png});
        EXPECT_EQ(z.codigo, 0) << z.errores;
        std::string junto;
        std::istringstream lineas(z.salida);
        for (std::string hex; std::getline(lineas, hex);)
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                junto += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        paginas.push_back(junto);
        std::error_code ec;
        std::filesystem::remove(png, ec);
    }
    return paginas;
}

// The bytes that node-pkware expands from the compressed data.
inline std::string ExpandirDcl(const std::string& p_strComprimido, const std::string& p_strCarpeta)
{
    const std::string dcl = p_strCarpeta + "/junto.dcl", txt = p_strCarpeta + "/junto.txt",
                      trabajos = p_strCarpeta + "/trabajos.txt";
    pruebas::Escribir(dcl, p_strComprimido);
    pruebas::Escribir(trabajos, "explode " + dcl + " " + txt + "\n");
    const auto r = pruebas::Ejecutar("node", {kOraculoDcl, kNodePkware, trabajos});
    EXPECT_NE(r.salida.find("OK "), std::string::npos) << r.salida << r.errores;
    return pruebas::Leer(txt);
}

inline bool HayOraculosDeBarras()
{
    return pruebas::HayPrograma("pdftoppm") && pruebas::HayModuloPython("zxingcpp") && pruebas::HayPrograma("node") &&
           std::filesystem::exists(kNodePkware);
}

} // namespace prueba
