// The print options window's logic through a scripted view: the values at each showing, the
// normalised values, the checks before Aceptar, the options remembered in KTB.INI, the PDF
// file offered beside the printers, and the Internet file that already exists.
#include "dll/entrega/clsOpcionesImpresion.h"
#include "dll/entrega/pruebas/VistasGuion.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using Caja = entrega::iVistaImpresora::Caja;

// Runs the options logic against a view without a real window, with the printers, the clock and
// the folders all fixed. These settings belong to the process, so SetUp makes them and TearDown
// undoes them.
class OpcionesImpresion : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        // KTB.INI is looked for in this folder. A fresh one for each test means that nothing is
        // remembered at the first showing.
        setenv("KTB_WINDIR", carpeta.ruta().c_str(), 1);
        setenv("KTB_DATOS", (carpeta / "datos").c_str(), 1);
        plataforma::EstablecerImpresorasDePrueba(
            plataforma::ListaImpresoras{{"Laser", "Oficina"}, "Oficina"});
        // Fixes "today" as 5 March 2004, the date that the window offers.
        plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 3, 5, 10, 0, 0));
    }
    void TearDown() override
    {
        plataforma::Reloj::Fijar(std::nullopt);
        plataforma::EstablecerImpresorasDePrueba(std::nullopt);
        unsetenv("KTB_WINDIR");
        unsetenv("KTB_DATOS");
    }
    // Shows the window; `guion` types into the controls, then Aceptar is pressed (once or more).
    void Mostrar(std::function<void(entrega::iVistaImpresora::Controles&)> guion, int aceptar = 1)
    {
        // The script and the count are captured by value because the lambda is stored in the view
        // and outlives this call's parameters.
        vista.alMostrar = [&, guion, aceptar] {
            // Copied before the script types anything, so the tests can see what the window
            // offered and not what was entered.
            mostrado = vista.controles;
            if (guion)
                guion(vista.controles);
            // Stops once the view has been closed, as a real window could not have its button
            // pressed after that.
            for (int i = 0; i < aceptar && vista.cerrada == 0; ++i)
                opciones.Aceptar();
        };
        // The view is reused for several showings in a test; a close counted earlier would keep
        // Aceptar from being pressed at all.
        vista.cerrada = 0;
        opciones.Mostrar(vista);
    }
    std::string Ini(const char* clave)
    {
        // "?" is returned when the key is not in the file, which tells a missing key from one
        // stored empty.
        return plataforma::GetPrivateProfileString("OPCIONES IMPRESION", clave, "?", 256,
                                                   carpeta / "KTB.INI");
    }

    pruebas::CarpetaTemporal carpeta;
    entrega::clsOpcionesImpresion opciones;
    pruebas::ImpresoraGuion vista;
    entrega::iVistaImpresora::Controles mostrado;
};

TEST_F(OpcionesImpresion, FirstUseShowsDefaultsTodayAndTheDefaultPrinter)
{
    // Zero presses of Aceptar: the window is only shown, so the flag checked at the end must still
    // be false.
    Mostrar(nullptr, 0);
    EXPECT_EQ(mostrado.strLocalidad, "");
    EXPECT_EQ(mostrado.strInteresado, "1");
    EXPECT_EQ(mostrado.strAdministracion, "1");
    EXPECT_EQ(mostrado.strFecha, "05/03/2004");
    EXPECT_EQ(mostrado.strImpresora, "Oficina");
    EXPECT_EQ(vista.caption, "Opciones de Impresión");
    EXPECT_EQ(vista.textos["lblInteresado"], "Copias Interesado");
    EXPECT_TRUE(vista.impresion);
    EXPECT_FALSE(opciones.booAceptarPulsado);
}

TEST_F(OpcionesImpresion, AcceptedValuesAreNormalisedAndRemembered)
{
    // Each value is cleaned in its own way: blanks around the place are dropped and it goes to
    // capitals, "3x" keeps its leading number 3, and an empty count becomes 0.
    Mostrar([](auto& c) {
        c.strLocalidad = "  bilbao ";
        c.strInteresado = "3x";
        c.strAdministracion = "";
        c.strImpresora = "Laser";
    });
    ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
    EXPECT_EQ(opciones.strValorParametro("LOC"), "BILBAO");
    EXPECT_EQ(opciones.strValorParametro("INT"), "3");
    EXPECT_EQ(opciones.strValorParametro("ADM"), "0");
    EXPECT_EQ(opciones.strValorParametro("imp"), "Laser"); // keys ignore letter case
    EXPECT_EQ(Ini("Localidad"), "BILBAO");
    EXPECT_EQ(Ini("Interesado"), "3");
    EXPECT_EQ(Ini("Administracion"), "0");
    EXPECT_EQ(Ini("Impresora"), "Laser");
    // The next showing starts from what was remembered; a printer since removed gives the default.
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Oficina"}, "Oficina"});
    // Accepted without typing, so what was remembered passes through unchanged. Laser is no longer
    // in the list, so the default printer is offered and then replaces it in the settings file.
    Mostrar(nullptr);
    EXPECT_EQ(mostrado.strLocalidad, "BILBAO");
    EXPECT_EQ(mostrado.strImpresora, "Oficina");
    EXPECT_EQ(Ini("Impresora"), "Oficina");
}

TEST_F(OpcionesImpresion, ThePlaceAcceptedIsTheOneTheNextShowingReadsBack)
{
    // Blanks the settings file drops from a value, left at the end of the box.
    Mostrar([](auto& c) { c.strLocalidad = "bilbao\t\x1a "; });
    ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
    // The accepted value must already be without the tab and the control character. Otherwise this
    // run would use one place and the next showing would offer another.
    EXPECT_EQ(opciones.strValorParametro("LOC"), "BILBAO");
    Mostrar(nullptr, 0);
    EXPECT_EQ(mostrado.strLocalidad, "BILBAO");
}

// A refusal has four parts: one box with the exact text, the window still open, the flag false and
// the focus on the box to correct.
TEST_F(OpcionesImpresion, EachFaultyValueIsRefusedWithItsMessageAndTheFocusOnItsBox)
{
    struct Caso {
        const char* nombre;
        std::function<void(entrega::iVistaImpresora::Controles&)> escribir;
        std::string mensaje;
        Caja caja;
    };
    // A place made only of tabs counts as empty. 31 April and 29 February 2003 are well formed but
    // do not exist in the calendar. The last case sets both counts to 0, since a single zero is
    // allowed, as the loop below shows.
    const std::vector<Caso> casos = {
        {"no place", [](auto& c) { c.strLocalidad = "   "; }, "Falta dato obligatorio", Caja::Localidad},
        {"a place of tabs", [](auto& c) { c.strLocalidad = "\t \t"; }, "Falta dato obligatorio",
         Caja::Localidad},
        {"no date", [](auto& c) { c.strFecha = ""; }, "Falta dato obligatorio", Caja::Fecha},
        {"31 April", [](auto& c) { c.strFecha = "31/04/2004"; }, "Fecha incorrecta", Caja::Fecha},
        {"29 February 2003", [](auto& c) { c.strFecha = "29/02/2003"; }, "Fecha incorrecta", Caja::Fecha},
        {"no copies", [](auto& c) { c.strInteresado = c.strAdministracion = "0"; },
         "El número de copias no puede ser 0", Caja::Interesado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::Grabador().Limpiar();
        // Cleared for each case, so the focus set by the previous refusal cannot satisfy the
        // check.
        vista.hayFoco = false;
        // A valid place goes in first and then the case writes its own fault, so just one thing is
        // wrong at a time; "no place" overwrites it again.
        Mostrar([&](auto& v) {
            v.strLocalidad = "Getxo";
            c.escribir(v);
        });
        EXPECT_FALSE(opciones.booAceptarPulsado);
        EXPECT_EQ(vista.cerrada, 0); // the window stays open
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, c.mensaje);
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Opciones de Impresión");
        EXPECT_TRUE(vista.hayFoco);
        EXPECT_TRUE(vista.foco == c.caja);
    }
    // The counterpart of the refusals: 2004 is a leap year, so 29 February passes, as do one-digit
    // days and months and the separators "-" and ".". Zero copies for one party are accepted while
    // the other count is left as offered.
    for (const char* fecha : {"29/02/2004", "1-3-2004", "31.12.2003"}) {
        Mostrar([&](auto& v) {
            v.strLocalidad = "Getxo";
            v.strFecha = fecha;
            v.strInteresado = "0";
        });
        EXPECT_TRUE(opciones.booAceptarPulsado) << fecha << pruebas::Avisos();
    }
}

TEST_F(OpcionesImpresion, AnInternetFileThatExistsIsOverwrittenOnlyAfterYes)
{
    // The file really exists on disk, which is what brings up the question about overwriting.
    const std::string fichero = carpeta.Crear("Internet/2004T01iA1111111.917");
    // Switches the window to its Internet form. No place is typed in this test and Aceptar still
    // succeeds, so the place is not demanded here.
    opciones.booImpresion = false;
    opciones.strValorParametro("FIN", fichero);
    // The answer has to be set before the window is shown, because the question comes up inside
    // Aceptar. "No" leaves the window open and the options unaccepted, so the user can choose
    // another path.
    plataforma::Grabador().Responder(plataforma::vbNo);
    Mostrar(nullptr);
    EXPECT_EQ(vista.caption, "Obtener fichero para presentar por Internet");
    EXPECT_FALSE(vista.impresion);
    EXPECT_EQ(mostrado.strFichero, fichero);
    EXPECT_FALSE(opciones.booAceptarPulsado);
    EXPECT_EQ(vista.cerrada, 0);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "El Fichero ya existe ¿Desea sobreescribirlo?");
    plataforma::Grabador().Responder(plataforma::vbYes);
    Mostrar(nullptr);
    EXPECT_TRUE(opciones.booAceptarPulsado);
    // Agreeing to overwrite keeps the path exactly as it was given.
    EXPECT_EQ(opciones.strValorParametro("FIN"), fichero);
    // An empty file path is refused.
    opciones.strValorParametro("FIN", "");
    plataforma::Grabador().Limpiar();
    Mostrar(nullptr);
    EXPECT_FALSE(opciones.booAceptarPulsado);
    // The focus on the file box shows that the empty path was the reason for the refusal.
    EXPECT_TRUE(vista.foco == Caja::Fichero);
}

// Marks one box and then another, as two clicks would, and expects only the second to remain when
// the window is accepted.
TEST_F(OpcionesImpresion, TheFourCheckBoxesExcludeOneAnother)
{
    opciones.booHabilCompleSustit = true;
    Mostrar(
        [&](auto& c) {
            c.strLocalidad = "Getxo";
            // The parameter is a reference to vista.controles itself, so both names reach the same
            // object and a mark made through either is seen by MarcarCasilla.
            vista.controles = c;
            c.booComplementaria = true;
            vista.controles.booComplementaria = true;
            // The mark is already in the controls when the logic is told of it, and the logic then
            // clears the others. The second call, with 3, therefore has to take away the mark made
            // here.
            opciones.MarcarCasilla(2, true);
            vista.controles.booSustitutiva = true;
            opciones.MarcarCasilla(3, true);
            c = vista.controles;
        },
        1);
    EXPECT_EQ(opciones.strValorParametro("SUS"), "S");
    // Unmarked boxes do not share one value: this one gives a blank, while APL gives "N".
    EXPECT_EQ(opciones.strValorParametro("COM"), " ");
    EXPECT_EQ(opciones.strValorParametro("APL"), "N");
}

TEST_F(OpcionesImpresion, BasqueCaptionsAndMessagesAndTheCloseBoxLeavesItUnaccepted)
{
    opciones.strIdioma = "E";
    // The place is emptied on purpose, so that a message appears and its language can be checked
    // along with the captions.
    Mostrar([](auto& c) { c.strLocalidad = ""; });
    EXPECT_EQ(vista.caption, "Inprimatzeko aukerak");
    EXPECT_EQ(vista.textos["cmdAceptar"], "&Onartu");
    EXPECT_EQ(vista.textos["lblFecha"], "Data");
    EXPECT_TRUE(pruebas::Avisos().find("Nahitezko datuak falta dira") != std::string::npos)
        << pruebas::Avisos();
    // Accepted once, then shown again and closed by its close box.
    opciones.strIdioma = "C";
    Mostrar([](auto& c) { c.strLocalidad = "Getxo"; });
    EXPECT_TRUE(opciones.booAceptarPulsado);
    // Shown and closed without Aceptar: the flag left true by the showing before must be false
    // again, or the caller would print after a cancel.
    Mostrar(nullptr, 0);
    EXPECT_FALSE(opciones.booAceptarPulsado);
}

// Both directions tell of the unknown key in a box: reading gives an empty text and writing stores
// nothing. The last two checks see that known values still hold their initial contents.
TEST_F(OpcionesImpresion, UnknownKeysAreToldAndChangeNothing)
{
    EXPECT_EQ(opciones.strValorParametro("XYZ"), "");
    EXPECT_TRUE(pruebas::Avisos().find("[Get Parametros] No existe la clave: XYZ") != std::string::npos);
    opciones.strValorParametro("XYZ", "1");
    EXPECT_TRUE(pruebas::Avisos().find("[Let Parametro] Intentaba insertar una Clave XYZ incorrecta") !=
                std::string::npos);
    EXPECT_EQ(opciones.strValorParametro("INT"), "1");
    EXPECT_EQ(opciones.strValorParametro("SUS"), " ");
}

// The PDF entry closes the list whether or not there are printers. It is chosen when there is no
// printer, or when the remembered device was a PDF file.
TEST_F(OpcionesImpresion, ThePdfFileIsAlwaysOfferedAndARememberedOneChoosesItAgain)
{
    struct Caso {
        const char* nombre;
        std::vector<std::string> impresoras;
        std::string predeterminada, recordada;
        std::string elegida; // "" for the PDF device
    };
    // A PDF name from the day before. Remembering it means "choose the PDF entry again" and not
    // "write to that same file", so the name offered must be a new one.
    const std::string anterior = carpeta / "datos/Impreso_20040304_120000.pdf";
    const std::vector<Caso> casos = {
        {"no printer", {}, "", "", ""},
        {"no printer, the remembered one removed", {}, "", "Laser", ""},
        {"printers, the PDF file remembered", {"Laser", "Oficina"}, "Oficina", anterior, ""},
        {"printers, one remembered", {"Laser", "Oficina"}, "Oficina", "Laser", "Laser"},
        {"printers, none remembered", {"Laser", "Oficina"}, "Oficina", "", "Oficina"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{c.impresoras, c.predeterminada});
        // Writes the remembered device straight into the settings file, ahead of the showing that
        // reads it.
        plataforma::WritePrivateProfileString("OPCIONES IMPRESION", std::string("Impresora"), c.recordada,
                                              carpeta / "KTB.INI");
        Mostrar([](auto& v) { v.strLocalidad = "Getxo"; });
        EXPECT_TRUE(vista.aceptarHabilitado);
        // The list has the real printers plus the PDF entry, so it is never empty and Aceptar
        // stays enabled even without a printer.
        ASSERT_EQ(vista.impresoras.size(), c.impresoras.size() + 1);
        const auto& pdf = vista.impresoras.back();
        EXPECT_EQ(pdf.strTexto, "Fichero PDF");
        EXPECT_EQ(std::filesystem::path(pdf.strDispositivo).parent_path(),
                  std::filesystem::path(carpeta / "datos"));
        EXPECT_NE(pdf.strDispositivo, anterior);
        // The PDF device has a generated name that the table of cases cannot hold, so an empty
        // text there stands for whatever name the view was offered.
        const std::string elegida = c.elegida.empty() ? pdf.strDispositivo : c.elegida;
        EXPECT_EQ(mostrado.strImpresora, elegida);
        ASSERT_TRUE(opciones.booAceptarPulsado) << pruebas::Avisos();
        EXPECT_EQ(opciones.strValorParametro("IMP"), elegida);
        // For the PDF entry, the path of the new file is what gets remembered, which sets up the
        // situation tested with the earlier name.
        EXPECT_EQ(Ini("Impresora"), elegida);
    }
    opciones.strIdioma = "E";
    // The caption of the PDF entry follows the language at each showing, so changing strIdioma
    // beforehand is enough.
    Mostrar(nullptr, 0);
    EXPECT_EQ(vista.impresoras.back().strTexto, "PDF fitxategia");
}

} // namespace
