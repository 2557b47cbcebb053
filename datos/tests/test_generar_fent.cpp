// The tool that lays the data-file formats out of the table of record fields: a sound table
// gives both definition files, with the main program's counters and the print module's
// numbering; a table whose rows disagree with themselves or with either side's definitions
// stops the build and leaves no file.
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Proceso.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// The generator finds columns by these names. Each row below carries all 14, with trailing tabs
// for the empty ones. Record 1 measures 1 + 9 + 2 = 12; record 2 measures 1 + 8 + 3 = 12, because
// NE+- takes three characters beyond its declared length.
const char* const kCabecera =
    "REGISTRO\tPOSICION\tCAMPO\tTIPO\tLONGITUD\tCIEGO\tDEFINE\tOBLIGATORIO\tDESCRIPCION\t"
    "OBJETO_PRINCIPAL\tPROPIEDAD_PRINCIPAL\tOBJETO_MODIMP\tPROPIEDAD_MODIMP\tVISOR\n";

// Two records of 12 characters: a type, a name that both sides map, a filler.
const char* const kSana =
    "1\t1\tTIPO_REG\tNUM\t1\t1\tS\tS\tTipo\t\t\t\t\t\n"
    "1\t2\tNOMBRE\tTXT\t9\t\t\t\tNombre o razón\tPERSONA\tNOM\tDECLARANTE\tNOMBRE_DECLARANTE\t\n"
    "1\t11\tRELLENO\tTXT\t2\t\t\t\tRelleno\t\t\t\t\tFILLER\n"
    "2\t1\tTIPO_REG\tNUM\t1\t2\tS\tS\tTipo\t\t\t\t\t\n"
    "2\t2\tIMPORTE\tNE+-\t8\t\t\t\tImporte\tPERSONA\tIMPORTE\t\t\t\n";

class GenerarFormatos : public pruebas::ConCarpeta
{
  protected:
    void SetUp() override
    {
        // SIN_CONTADOR is defined but has counter 0, which the generator refuses for a mapped
        // field just as it refuses an unknown property.
        Crear("fuentes/propiedades.tsv", "# definitions\nOBJETO\tCAMPO\tCONTADOR\nPERSONA\tNOM\t7\n"
                                         "PERSONA\tIMPORTE\t8\nPERSONA\tSIN_CONTADOR\t0\n");
        // The row has nine columns, so the generator finds no eleventh and takes the counter as 0.
        // That is enough here: only fields of record "A" need a counter from this file.
        Crear("fuentes/_PRN/OBJ_PRO.TXT", "DECLARANTE|1|NOMBRE_DECLARANTE|Nombre|Izena|STR|S||9\r\n");
    }

    int Generar(const std::string& filas)
    {
        Crear("fuentes/fichero_datos.tsv", std::string("# record fields\n") + kCabecera + filas);
        // The exit code is the tool's own: 0 when both files are written, 1 for an error in the
        // data, 2 for a wrong number of arguments.
        return plataforma::EjecutarYEsperar(
                   KV_GENERAR_FENT,
                   {Ruta("fuentes"), Ruta("app/_PRN/F_ENT.TXT"), Ruta("app/MODIMP/_PRN/F_ENT.TXT")}, {},
                   30000)
            .codigoSalida;
    }
};

TEST_F(GenerarFormatos, ASoundTableGivesBothFilesInWindows1252WithCrLf)
{
    ASSERT_EQ(Generar(kSana), 0);
    const std::string principal = Contenido("app/_PRN/F_ENT.TXT"),
                      modimp = Contenido("app/MODIMP/_PRN/F_ENT.TXT");
    // Counter 7 comes from propiedades.tsv. The empty CIEGO and DEFINE columns leave "|||", an
    // empty OBLIGATORIO becomes "N", and the empty VISOR leaves the line ending in "|".
    EXPECT_NE(principal.find("1|7|NOMBRE|TXT|9|||" + plataforma::Utf8AAnsi("Nombre o razón", '?') +
                             "|N|PERSONA|NOM|\r\n"),
              std::string::npos)
        << principal;
    EXPECT_NE(principal.find("2|8|IMPORTE|NE+-|8|"), std::string::npos) << principal;
    EXPECT_NE(modimp.find("1|2|NOMBRE|TXT|9|||"), std::string::npos) << modimp;
    EXPECT_NE(modimp.find("|N|DECLARANTE|NOMBRE_DECLARANTE|\r\n"), std::string::npos) << modimp;
    // The print module's numbering runs on across records: IMPORTE is the fifth row of the table,
    // so it gets 5 although it is the second field of record 2.
    EXPECT_NE(modimp.find("2|5|IMPORTE|NE+-|8|||Importe|N|||\r\n"), std::string::npos) << modimp;
    EXPECT_EQ(principal.find("\n\n"), std::string::npos);
}

// The signature record stays between the two programs: it may be longer than the diskette lines.
TEST_F(GenerarFormatos, TheSignatureRecordMayBeLongerThanTheDisketteLines)
{
    ASSERT_EQ(Generar(std::string(kSana) + "8\t1\tTIPO_REG\tNUM\t1\t8\tS\tS\tTipo\t\t\t\t\t\n"
                                            "8\t2\tRELLENO\tTXT\t19\t\t\t\tRelleno\t\t\t\t\tFILLER\n"),
              0);
    // The common length comes from records 1 and 2. Record 8 measures 1 + 19 = 20, and the header
    // line names it apart because it differs.
    EXPECT_NE(Contenido("app/_PRN/F_ENT.TXT").find("de 12 caracteres, el 8 de 20."), std::string::npos);
}

struct TablaMala {
    const char* nombre;
    std::string filas;
};

class TablasMalas : public GenerarFormatos, public ::testing::WithParamInterface<TablaMala>
{
};

TEST_P(TablasMalas, StopTheBuildAndLeaveNoFile)
{
    EXPECT_NE(Generar(GetParam().filas), 0) << GetParam().nombre;
    // The generator makes both texts before it writes either, so even a character that fails in
    // the conversion leaves no file behind.
    EXPECT_FALSE(fs::exists(Ruta("app/_PRN/F_ENT.TXT"))) << GetParam().nombre;
    EXPECT_FALSE(fs::exists(Ruta("app/MODIMP/_PRN/F_ENT.TXT"))) << GetParam().nombre;
}

// Replaces the first occurrence only. If the text sought is absent, replace throws
// std::out_of_range, so a mistyped pattern cannot pass off the sound table as a bad one.
std::string Cambiar(std::string texto, const std::string& de, const std::string& a)
{
    texto.replace(texto.find(de), de.size(), a);
    return texto;
}

// Each table breaks one rule and keeps the others as far as it can. The split record starts at 13,
// the right next position after 12, so only the rule against a second block can refuse it; the
// longer IMPORTE gives 1 + 9 + 3 = 13 against 12.
INSTANTIATE_TEST_SUITE_P(
    Todas, TablasMalas,
    ::testing::Values(
        TablaMala{"position out of step", Cambiar(kSana, "1\t11\tRELLENO", "1\t12\tRELLENO")},
        TablaMala{"records of two lengths", Cambiar(kSana, "IMPORTE\tNE+-\t8", "IMPORTE\tNE+-\t9")},
        TablaMala{"signature record shorter than the diskette lines",
                  std::string(kSana) + "8\t1\tTIPO_REG\tNUM\t1\t8\tS\tS\tTipo\t\t\t\t\t\n"},
        TablaMala{"main property unknown", Cambiar(kSana, "PERSONA\tNOM\t", "PERSONA\tNOMBRE\t")},
        TablaMala{"main property without counter",
                  Cambiar(kSana, "PERSONA\tNOM\t", "PERSONA\tSIN_CONTADOR\t")},
        TablaMala{"print property unknown", Cambiar(kSana, "NOMBRE_DECLARANTE", "NOMBRE")},
        TablaMala{"field twice", Cambiar(kSana, "RELLENO\tTXT", "NOMBRE\tTXT")},
        TablaMala{"record split in two blocks",
                  std::string(kSana) + "1\t13\tOTRO\tTXT\t1\t\t\t\tOtro\t\t\t\t\t\n"},
        TablaMala{"separator inside a column", Cambiar(kSana, "Nombre o razón", "Nombre|razón")},
        TablaMala{"character outside Windows-1252", Cambiar(kSana, "Nombre o razón", "Nombre Ω")}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must be
        // unique. A case named with another sign needs its own replacement here.
        std::string n = info.param.nombre;
        std::replace(n.begin(), n.end(), ' ', '_');
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

} // namespace
