// The print module's definition files agree with each other: every field of the print layout,
// of the barcode formats, of the XML format and of the barcode header record "A" finds, in the
// object definitions, its object's property with the same counter (or the same box number), so
// that no printed page, barcode, Internet block or diskette record goes without a value.
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

std::vector<std::vector<std::string>> Filas(const std::string& fichero, const std::string& separador)
{
    std::vector<std::vector<std::string>> filas;
    for (const std::string& l : plataforma::PartirLineas(plataforma::AnsiAUtf8(pruebas::Leer(fichero))))
        if (!l.empty() && l[0] != '#' && l[0] != '|')
            filas.push_back(plataforma::Split(l, separador));
    return filas;
}

struct Propiedad {
    long contador = 0, partida = 0;
};

class Definiciones : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (const auto& c : Filas(Prn("OBJ_PRO.TXT"), "|"))
            if (c.size() >= 12)
                propiedades[c[0] + "." + c[2]] = {std::stol("0" + c[10]), std::stol("0" + c[11])};
    }
    static std::string Prn(const std::string& nombre) { return std::string(KV_APP_DIR) + "/MODIMP/_PRN/" + nombre; }
    // "" when the object's property carries the counter; otherwise what is wrong.
    std::string Falta(const std::string& donde, const std::string& objeto, const std::string& propiedad,
                      long contador, bool partida = false) const
    {
        const auto it = propiedades.find(objeto + "." + propiedad);
        if (it == propiedades.end())
            return donde + ": " + objeto + "." + propiedad + " is not defined\n";
        const long tiene = partida ? it->second.partida : it->second.contador;
        return tiene == contador ? std::string()
                                 : donde + ": " + objeto + "." + propiedad + " has " + std::to_string(tiene) +
                                       ", the field " + std::to_string(contador) + "\n";
    }

    std::map<std::string, Propiedad> propiedades;
};

TEST_F(Definiciones, EveryFieldOfThePrintLayoutFindsItsCounterInTheObjectDefinitions)
{
    std::string faltas;
    int campos = 0;
    for (const auto& c : Filas(Prn("DEF_IMP.TXT"), "@"))
        if (c.size() >= 14 && c[0] == "C") {
            ++campos;
            faltas += Falta("page " + c[1], c[11], c[12], std::stol(c[5]));
        }
    EXPECT_GT(campos, 80);
    EXPECT_EQ(faltas, "");
}

TEST_F(Definiciones, EveryBarcodeFieldTakesACounterOrABoxNumberOfItsObject)
{
    std::string faltas;
    for (const auto& c : Filas(Prn("F_PDF.TXT"), "|")) {
        ASSERT_GE(c.size(), 11u) << plataforma::Join(c, "|");
        const long contador = std::stol(c[1]);
        if (contador == 0)
            continue; // a fixed value
        // The declarant's amounts stand by their box numbers, 1 and 2.
        faltas += Falta("barcode format " + c[0], c[9], c[10], contador, contador <= 2);
    }
    EXPECT_EQ(faltas, "");
}

TEST_F(Definiciones, EveryElementOfTheInternetBlocksFindsItsCounter)
{
    std::string faltas;
    for (const auto& c : Filas(Prn("F_XML.TXT"), "|")) {
        ASSERT_GE(c.size(), 6u);
        if (c[0] == "RI" || c[0] == "RP")
            faltas += Falta("section " + c[0], c[4], c[5], std::stol(c[2]));
        // The run's header gives the model, exercise, period, holder and origin as 24 to 29.
        if (c[0] == "R0") {
            const long k = std::stol(c[2]);
            EXPECT_TRUE(k >= 24 && k <= 29) << c[1];
        }
    }
    EXPECT_EQ(faltas, "");
}

TEST_F(Definiciones, TheBarcodeHeaderRecordFindsEveryHeaderValueByItsCounter)
{
    std::string faltas;
    int campos = 0;
    for (const auto& c : Filas(Prn("F_ENT.TXT"), "|"))
        if (c.size() >= 11 && c[0] == "A" && !c[9].empty()) {
            ++campos;
            faltas += Falta("record A", c[9], c[10], std::stol(c[1]));
        }
    EXPECT_EQ(campos, 9);
    EXPECT_EQ(faltas, "");
}

} // namespace
