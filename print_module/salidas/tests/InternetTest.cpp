// The barcode header of a run and the Internet sheet: the file's path shortened to fit, its date
// and size, and the version text.
#include "Dobles.h"

#include "print_module/FuncHost.h"
#include "print_module/salidas/ModSalidas.h"

#include "plataforma/Fecha.h"
#include "plataforma/pruebas/Oraculo.h"

using namespace prueba;
using plataforma::Coleccion;

TEST(AjustarRuta, APathIsShortenedToTheLengthOfItsPlace)
{
    struct Caso {
        long longitud;
        const char* esperado;
    };
    // The path has 20 characters, so 25 returns it whole. At 18 the folders shrink to "C:/.../", 7
    // characters and the 11 of the name, an exact fit. At 16 only the name remains, and at 10 not
    // even that fits, so the place is filled with "#".
    for (const Caso c : {Caso{10, "##########"}, Caso{16, "FICHERO.ZIP"}, Caso{18, "C:/.../FICHERO.ZIP"},
                         Caso{25, "C:/A/B/C/FICHERO.ZIP"}})
        EXPECT_EQ(modimp::strAjustarRuta("C:/A/B/C/FICHERO.ZIP", c.longitud), c.esperado) << c.longitud;
}

TEST(VersionAplicacion, TheModeAndTheSuffixFollowTheVersion)
{
    // The flag gives "1" or "2" after the version. A blank suffix takes its hyphen with it, so no
    // "-" is left at the end.
    EXPECT_EQ(modimp::strVersionAplicacion(true, "2002"), "V1.0 1-2002");
    EXPECT_EQ(modimp::strVersionAplicacion(false, " "), "V1.0 2");
}

namespace
{
class Internet : public ConServicios
{
};
} // namespace

TEST_F(Internet, TheBarcodeHeaderTellsAPaperRunFromAnInternetRun)
{
    plataforma::Reloj::Fijar(plataforma::Fecha::DateSerial(2004, 1, 3));
    for (const bool internet : {false, true}) {
        // A blank F_INTERNET means a paper run; a path in it means an Internet run.
        parametros->strParametro("F_INTERNET", internet ? "/tmp/x.zip" : "  ");
        presentacion.booAsignarValoresPorDefecto();
        auto& cabecera = *presentacion.colPDF.Item("PDF917").Como<Coleccion>();
        EXPECT_EQ(cabecera.Item("ORIGEN_GRABACION").CStr(), internet ? "2" : "3");
        // Both fields are checked joined: "G" and "9999999" on paper, while an Internet run
        // spreads the word "INTERNET" over the two.
        EXPECT_EQ(cabecera.Item("LETRA_CAJA").CStr() + cabecera.Item("NUMERO_CAJA").CStr(),
                  internet ? "INTERNET" : "G9999999");
        EXPECT_EQ(cabecera.Item("FECHA_PRESENTACION").CStr(), "20040103");
        EXPECT_EQ(cabecera.Item("IDIOMA").CStr(), "C");
        EXPECT_EQ(cabecera.Item("VERSION").CStr() + cabecera.Item("SUBVERSION").CStr(), "0100");
        // Still one on the second pass: the new header takes the place of the old one under
        // "PDF917".
        EXPECT_EQ(presentacion.colPDF.Count(), 1);
    }
    // The fixed date belongs to the clock, not to the fixture, so it would outlast this test if it
    // were not released.
    plataforma::Reloj::Fijar(std::nullopt);
}

// Each declaration gets a header of its own: what one declaration writes into its header is not
// in the next one's, and the date is taken again for each (a run may pass midnight).
TEST_F(Internet, EachDeclarationsHeaderIsFreshAndTakesTheDateAgain)
{
    parametros->strParametro("F_INTERNET", "  ");
    // Looks the header up on each use, since a reference kept across booAsignarValoresPorDefecto
    // could be to the earlier declaration's header.
    const auto cabecera = [&]() -> Coleccion& {
        return *presentacion.colPDF.Item("PDF917").Como<Coleccion>();
    };
    plataforma::Reloj::Fijar(plataforma::Fecha::DateSerial(2004, 12, 31));
    ASSERT_TRUE(presentacion.booAsignarValoresPorDefecto());
    EXPECT_EQ(cabecera().Item("FECHA_PRESENTACION").CStr(), "20041231");
    // Both values differ from the defaults "3" and "01", so anything carried over to the next
    // header shows up below.
    cabecera().Item("ORIGEN_GRABACION") = std::string("1");
    cabecera().Item("VERSION") = std::string("77");
    plataforma::Reloj::Fijar(plataforma::Fecha::DateSerial(2005, 1, 1));
    // The first pass follows a change of day and an altered header, the second repeats the call on
    // the same day.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(presentacion.booAsignarValoresPorDefecto());
        EXPECT_EQ(cabecera().Item("FECHA_PRESENTACION").CStr(), "20050101");
        EXPECT_EQ(cabecera().Item("ORIGEN_GRABACION").CStr(), "3");
        EXPECT_EQ(cabecera().Item("VERSION").CStr() + cabecera().Item("SUBVERSION").CStr(), "0100");
        EXPECT_EQ(cabecera().Item("IDIOMA").CStr(), "C");
        EXPECT_EQ(presentacion.colPDF.Count(), 1);
    }
    plataforma::Reloj::Fijar(std::nullopt);
}

// The header laid out once a run carries the day it was laid out: a copy of it made that day or
// another, after a declaration wrote over the date of its own, carries the day of the copy.
TEST_F(Internet, AHeaderCopiedOnAnyDayCarriesThatDay)
{
    parametros->strParametro("F_INTERNET", "  ");
    const auto cabecera = [&]() -> Coleccion& {
        return *presentacion.colPDF.Item("PDF917").Como<Coleccion>();
    };
    struct Dia {
        int anio, mes, dia;
        const char* esperado;
    };
    // The days repeat, advance and go back, so a header renewed only when the date moves forward
    // would fail at the fourth case.
    for (const Dia d :
         {Dia{2004, 12, 31, "20041231"}, Dia{2004, 12, 31, "20041231"}, Dia{2005, 1, 1, "20050101"},
          Dia{2004, 12, 31, "20041231"}, Dia{2005, 1, 1, "20050101"}, Dia{2005, 1, 1, "20050101"}}) {
        plataforma::Reloj::Fijar(plataforma::Fecha::DateSerial(d.anio, d.mes, d.dia));
        ASSERT_TRUE(presentacion.booAsignarValoresPorDefecto());
        EXPECT_EQ(cabecera().Item("FECHA_PRESENTACION").CStr(), d.esperado);
        // Spoils the date with a number instead of a string: if the copy shared its items with the
        // header laid out once, the next pass would read 19990101.
        cabecera().Item("FECHA_PRESENTACION") = int32_t{19990101};
    }
    plataforma::Reloj::Fijar(std::nullopt);
}

TEST_F(Internet, TheSheetShowsTheFilesSizeDateAndVersion)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    const std::string zip = Ruta("917_2004_1T_11111111H.zip");
    // The length is chosen to show the thousands separators, 1.234.567. The content is filler, as
    // the sheet does not need a real zip.
    pruebas::Escribir(zip, std::string(1234567, 'Z'));
    parametros->strParametro("F_INTERNET", zip);
    auto& v = Instancia(presentacion.colInternet, "INTERNET");
    objetos->AsignarValor("INTERNET", "XML_NIF", std::string("11111111H"), v);
    objetos->AsignarValor("INTERNET", "XML_NOMBRE", std::string("IBARRA ÑÚÑEZ, MARÍA"), v);
    EXPECT_TRUE(presentacion.booImprimirHojaInternet(impresora));
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("1.234.567"), std::string::npos) << texto;
    EXPECT_NE(texto.find("IBARRA ÑÚÑEZ, MARÍA"), std::string::npos);
    EXPECT_NE(texto.find("917_2004_1T_11111111H.zip"), std::string::npos);
    EXPECT_NE(texto.find("-2002"), std::string::npos);
    // The file has just been written, so its date is today's. The clock must be running free here,
    // or Hoy would give another day.
    EXPECT_NE(texto.find(plataforma::Format(plataforma::Reloj::Hoy(), "dd/mm/yyyy")), std::string::npos);
}

TEST_F(Internet, AMissingFilePrintsNoSheetAndFails)
{
    parametros->strParametro("F_INTERNET", Ruta("no_existe.zip"));
    // The sheet's data are present, which leaves the missing file as the reason for the failure.
    Instancia(presentacion.colInternet, "INTERNET");
    EXPECT_FALSE(presentacion.booImprimirHojaInternet(impresora));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(MarcasDeDeclaracion, EveryOutputReadsTheComplementaryAndSubstitutiveMarksAlike)
{
    struct Caso {
        const char *complementaria, *sustitutiva;
        bool esComplementaria, esSustitutiva;
    };
    // Case does not matter, but a leading blank does: " C" is no mark. With both "C" and "S" the
    // complementary mark wins, which is why booSustitutiva takes the two.
    const Caso casos[] = {{"C", "", true, false},   {"c", "", true, false}, {"C", "S", true, false},
                          {"", "S", false, true},   {"", "s", false, true}, {" C", "", false, false},
                          {"", " S", false, false}, {"", "", false, false}, {"X", "N", false, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(PresentacionAbierta::booComplementaria(c.complementaria), c.esComplementaria)
            << c.complementaria << "|" << c.sustitutiva;
        EXPECT_EQ(PresentacionAbierta::booSustitutiva(c.complementaria, c.sustitutiva), c.esSustitutiva)
            << c.complementaria << "|" << c.sustitutiva;
    }
}
