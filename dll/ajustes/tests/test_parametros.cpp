// Parameters: the entry table, values from the parameter file or the dialog, checks, and
// reading by name, counter and the "KTB" flag.
#include "Ayuda.h"

#include "plataforma/pruebas/Oraculo.h"

#include "dll/ajustes/clsGestorParametros.h"
#include "dll/ajustes/frmCargarParametros.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using prueba::Titulos;

// Checks the parameter manager against files written to a temporary folder, with the printer list
// and the dialog's answer replaced through test hooks. The order is always the entry table first,
// then a parameter file or the dialog, then reading by name or counter and validation; SetUp has
// already loaded one table, and tests that need another load it over that one. Loading again on
// the same manager replaces the earlier values, which lets one test run through several files.
// Message boxes go to a shared recorder, so an empty Titulos() means that nothing was reported.
class AjustesParametros : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorder outlives the fixture, so boxes left by an earlier test would be counted in
        // this one.
        plataforma::Grabador().Limpiar();
        // The default is deliberately not the first printer of the list: a test that gets "Laser
        // Planta 2" has seen the default being used, not the first name.
        plataforma::EstablecerImpresorasDePrueba(
            plataforma::ListaImpresoras{{"PDF", "Laser Planta 2"}, "Laser Planta 2"});
        ASSERT_TRUE(gestor.booCargar_FicConfiguracion(prueba::Prn("PAR_ENTRADA.TXT")));
    }
    void TearDown() override
    {
        // nullopt withdraws the test list altogether; an empty ListaImpresoras would instead stand
        // for a machine without printers.
        plataforma::EstablecerImpresorasDePrueba(std::nullopt);
        // The installed answers capture locals of the test by reference, so they must not stay
        // installed once its body has ended.
        ajustes::frmCargarParametros::EstablecerRespuestaSinPantalla(nullptr);
    }

    // Writes the lines to the same file name each time and loads it. A path is given, so no dialog
    // takes part and the load must count as accepted; the load's own result goes back for the
    // caller to assert.
    bool CargarFichero(const std::vector<std::string>& lineas)
    {
        prueba::EscribirLineas(dir.Ruta("KTBPAR.TXT"), lineas);
        bool aceptado = false;
        bool ok = gestor.booCargar_FicParametros(dir.Ruta("KTBPAR.TXT"), aceptado);
        EXPECT_TRUE(aceptado);
        return ok;
    }

    prueba::CarpetaTemporal dir;
    ajustes::clsGestorParametros gestor;
};

TEST_F(AjustesParametros, ValuesEnteredInTheDialogRoundTripThroughItsFileInWindows1252)
{
    const std::string ini = dir.Ruta("~FicPar.ini");
    ajustes::frmCargarParametros::EstablecerRespuestaSinPantalla([&](ajustes::frmCargarParametros& frm) {
        // Moves the dialog's file into the temporary folder; this has to precede the accept, which
        // writes the values there.
        frm.strFicheroINI(ini);
        const std::map<std::string, std::string> tecleado = {{"F_DATOS", "/datos/ÑÇÁ/KTBDAT.TXT"},
                                                             {"F_ERRORES", "/datos/KTBERR.TXT"},
                                                             {"IDIOMA", "E"},
                                                             {"IMPRESORA", "PDF"},
                                                             {"COP_INT", "2"},
                                                             {"COP_ADM", "3"},
                                                             {"ORIGEN_FIC", "1"}};
        // Filas() counts from 0 but EscribirTexto takes rows from 1, hence i + 1. Rows without a
        // typed value are blanked, so nothing the dialog may have filled in beforehand gets into
        // the result.
        for (size_t i = 0; i < frm.Filas().size(); ++i) {
            auto t = tecleado.find(frm.Filas()[i].strTag);
            frm.EscribirTexto(static_cast<int16_t>(i + 1), t == tecleado.end() ? "" : t->second);
        }
        frm.cmdAceptar_Click();
    });
    bool aceptado = false;
    // The empty path is what makes the manager ask the dialog instead of reading a given file.
    ASSERT_TRUE(gestor.booCargar_FicParametros("", aceptado));
    EXPECT_TRUE(aceptado);
    EXPECT_EQ(gestor.strFicheroParametros(), ini);

    const std::string bytes = prueba::LeerBytes(ini);
    // In Windows-1252 "ó" is the single byte F3; UTF-8 would write C3 B3 and the search would
    // fail. The escape ends before "n" because that is not a hexadecimal digit.
    EXPECT_NE(bytes.find("OrigenGrabaci\xf3n=1\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("/datos/\xd1\xc7\xc1/KTBDAT.TXT"), std::string::npos);

    // Python's INI reader, given the file's code page, is the independent reader.
    const pruebas::SalidaOrden oraculo =
        pruebas::Python({"-c",
                         "import configparser,sys; c=configparser.RawConfigParser(); "
                         "c.optionxform=str; c.read(sys.argv[1], encoding='cp1252'); "
                         "sys.stdout.buffer.write((c['Parametros']['OrigenGrabación'] + '|' + "
                         "c['Parametros']['FICHERODATOS']).encode('utf-8'))",
                         ini});
    // Stops here with Python's own error text if the script fails, for instance because a key is
    // missing; optionxform=str makes its key look-up case-sensitive.
    ASSERT_TRUE(oraculo.ok()) << oraculo.errores;
    EXPECT_EQ(oraculo.salida, "1|/datos/ÑÇÁ/KTBDAT.TXT");

    // The file then serves as the parameter file of a run started with it.
    ajustes::clsGestorParametros otro;
    ASSERT_TRUE(otro.booCargar_FicConfiguracion(prueba::Prn("PAR_ENTRADA.TXT")));
    ASSERT_TRUE(otro.booCargar_FicParametros(ini, aceptado));
    // F_INTERNET, TIPO_CARACTERES and UNIDAD were left blank in the dialog, so this also compares
    // how blanks come back from the file.
    for (const char* nombre : {"F_DATOS", "F_ERRORES", "F_INTERNET", "IDIOMA", "IMPRESORA", "COP_INT",
                               "COP_ADM", "TIPO_CARACTERES", "ORIGEN_FIC", "UNIDAD"}) {
        EXPECT_EQ(otro.strParametro(nombre), gestor.strParametro(nombre)) << nombre;
    }
    EXPECT_EQ(otro.strParametro("F_DATOS"), "/datos/ÑÇÁ/KTBDAT.TXT");
    EXPECT_EQ(otro.strParametro("ORIGEN_FIC"), "1");
    EXPECT_EQ(otro.lngParametro("COP_ADM"), 3);
    std::string error;
    EXPECT_TRUE(otro.booValidarParametros(error)) << error;
    EXPECT_TRUE(Titulos().empty());
}

TEST_F(AjustesParametros, MissingOrEmptyKeysTakeTheEntryDefault)
{
    // IDIOMA is present but empty, COP_INT is absent, and "origengrabación" differs in case from
    // the key the dialog writes; it must still be found.
    ASSERT_TRUE(CargarFichero(
        {"[Parametros]", "FICHERODATOS=/d/KTBDAT.TXT", "IDIOMA=", "origengrabación=2", "KTB=S"}));
    EXPECT_EQ(gestor.strParametro("F_DATOS"), "/d/KTBDAT.TXT");
    EXPECT_EQ(gestor.strParametro("IDIOMA"), "C");
    EXPECT_EQ(gestor.strParametro("ORIGEN_FIC"), "2");
    EXPECT_EQ(gestor.strParametro("COP_INT"), "1");
    EXPECT_EQ(gestor.strParametro("IMPRESORA"), "Laser Planta 2");
    EXPECT_EQ(gestor.strParametro("F_INTERNET"), "");
    EXPECT_EQ(gestor.strParametroCont(9), "2");
    // A counter that no entry has gives an empty string without a box, unlike an unknown name.
    EXPECT_EQ(gestor.strParametroCont(99), "");
    EXPECT_TRUE(gestor.BooKtb());
    // Names are trimmed and compared without regard to case.
    EXPECT_EQ(gestor.strParametro(" ktb "), "S");
    EXPECT_TRUE(Titulos().empty());

    // The printer named by the file, an empty one, none.
    for (const auto& [linea, impresora] : std::vector<std::pair<std::string, std::string>>{
             {"IMPRESORA=Otra", "Otra"}, {"IMPRESORA=", "Laser Planta 2"}, {"IDIOMA=E", "Laser Planta 2"}}) {
        ASSERT_TRUE(CargarFichero({"[Parametros]", linea}));
        EXPECT_EQ(gestor.strParametro("IMPRESORA"), impresora) << linea;
    }
    // The default printer is looked up when its name is first asked for, not when the file is
    // read, and is kept from then on; the checks that ask only whether it is a PDF file see none.
    ASSERT_TRUE(CargarFichero({"[Parametros]", "IMPRESORA="}));
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Nueva"}, "Nueva"});
    // strParametroDado reports the pending value without triggering the look-up, so the next read
    // still finds "Nueva". That read fixes the name, and the later change to "Otra" no longer
    // shows.
    EXPECT_EQ(gestor.strParametroDado("IMPRESORA"), "");
    EXPECT_EQ(gestor.strParametroCont(5), "Nueva");
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Otra"}, "Otra"});
    EXPECT_EQ(gestor.strParametro("impresora"), "Nueva");
    EXPECT_EQ(gestor.strParametroDado("IMPRESORA"), "Nueva");
    // A value set before the look-up is the value; a file read again looks up again.
    ASSERT_TRUE(CargarFichero({"[Parametros]"}));
    gestor.strParametro("IMPRESORA", "Puesta");
    EXPECT_EQ(gestor.strParametro("IMPRESORA"), "Puesta");
    ASSERT_TRUE(CargarFichero({"[Parametros]"}));
    // The printer list still holds "Otra" from above; loading the file again has dropped both
    // "Puesta" and the earlier "Nueva".
    EXPECT_EQ(gestor.strParametro("IMPRESORA"), "Otra");
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{});
    // A printer named by the file is taken as it stands, even when the list is empty.
    ASSERT_TRUE(CargarFichero({"[Parametros]", "IMPRESORA=Otra"}));
    EXPECT_EQ(gestor.strParametro("IMPRESORA"), "Otra");
    ASSERT_TRUE(CargarFichero({"[Parametros]"}));
    EXPECT_EQ(gestor.strParametro("IMPRESORA"), "");
    EXPECT_EQ(gestor.strParametro("KTB"), "N");
}

TEST_F(AjustesParametros, AValueKeepsAtMost254CharactersOfItsKey)
{
    std::string largo;
    // 300 characters, which are 600 bytes in UTF-8. The limit counts characters: 254 of them are
    // 84 whole groups and "ÑÇ", whereas a cut at 254 bytes would leave only 127.
    for (int i = 0; i < 100; ++i) {
        largo += "ÑÇÁ";
    }
    ASSERT_TRUE(CargarFichero({"[Parametros]", "FICHERODATOS=" + largo}));
    EXPECT_EQ(gestor.strParametro("F_DATOS"), plataforma::Left(largo, 254));
}

TEST_F(AjustesParametros, ValidationReportsTheFirstBrokenEntryInTableOrder)
{
    // Mandatory texts and numbers, in this order.
    prueba::EscribirLineas(dir.Ruta("PAR.TXT"), {"S|TXT|Parametros|FICHERODATOS|F_DATOS|1|||SFC",
                                                 "S|TXT|Parametros|FICHEROERRORES|F_ERRORES|2|||SFC",
                                                 "S|NUM|Parametros|CopiasInteresado|COP_INT|6||1|TXT",
                                                 "S|NUM|Parametros|COPIASADMINISTRACION|COP_ADM|7||1|TXT"});
    ASSERT_TRUE(gestor.booCargar_FicConfiguracion(dir.Ruta("PAR.TXT")));
    const std::string base = "FICHERODATOS=d\r\nFICHEROERRORES=e\r\n";
    // An empty error marks a case that must pass validation.
    struct Caso {
        std::string ini;
        std::string error;
    } casos[] = {
        {base + "CopiasInteresado=2\r\nCOPIASADMINISTRACION=1", ""},
        {base + "CopiasInteresado=0",
         "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la "
         "entrada 'CopiasInteresado' de la sección 'Parametros'"},
        {base + "CopiasInteresado=-3",
         "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en "
         "la entrada 'CopiasInteresado' de la sección 'Parametros'"},
        {base + "CopiasInteresado=2x\r\nCOPIASADMINISTRACION=0",
         "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'CopiasInteresado' de la "
         "sección "
         "'Parametros'"},
        {"FICHEROERRORES=e\r\nCopiasInteresado=x", "Error en Fichero de Parámetros. Se espera un valor en la "
                                                   "entrada 'FICHERODATOS' de la sección 'Parametros'"},
    };
    // Zero and negative numbers share one message and text that is not a number has another. Where
    // two entries are broken, the earlier in the table is reported: "2x" hides the 0 after it, and
    // the absent FICHERODATOS hides "x".
    for (const Caso& c : casos) {
        prueba::EscribirBytes(dir.Ruta("KTBPAR.TXT"), "[Parametros]\r\n" + c.ini + "\r\n");
        bool aceptado;
        ASSERT_TRUE(gestor.booCargar_FicParametros(dir.Ruta("KTBPAR.TXT"), aceptado));
        // Starts with text so that the passing case proves that validation clears it.
        std::string error = "antes";
        EXPECT_EQ(gestor.booValidarParametros(error), c.error.empty()) << c.ini;
        EXPECT_EQ(error, c.error) << c.ini;
    }
    EXPECT_TRUE(Titulos().empty());
}

TEST_F(AjustesParametros, OptionalAndLowerCaseMandatoryEntriesAndSevenFieldLines)
{
    // COPIAS has neither value nor default and Fecha is empty, yet validation must pass: a
    // lower-case "s" does not make an entry mandatory, and an empty FECHA entry is not reported.
    // Blank lines are skipped, and short or overlong lines are accepted.
    prueba::EscribirLineas(
        dir.Ruta("PAR.TXT"),
        {"", "s|NUM|P|Copias|COPIAS|1|", "  ", "N|NUM|P|Otras|OTRAS|2", "S|FECHA|P|Fecha|FECHA|3||||extra"});
    ASSERT_TRUE(gestor.booCargar_FicConfiguracion(dir.Ruta("PAR.TXT")));
    ASSERT_TRUE(CargarFichero({"[P]", "Fecha="}));
    std::string error;
    EXPECT_TRUE(gestor.booValidarParametros(error)) << error;
}

TEST_F(AjustesParametros, BadEntryTablesFailTheLoadWithTheirBox)
{
    // An empty contenido means the file is never created, and an empty texto that only the title
    // is compared. "UNO" and "uno" collide because names ignore case.
    struct Caso {
        const char* nombre;
        std::string contenido;
        std::string titulo;
        std::string texto;
    } casos[] = {
        {"duplicate", "S|TXT|P|A|UNO\r\nS|TXT|P|B|uno\r\n", "Cargar Configuración", ""},
        {"ktb", "S|TXT|P|A|UNO\r\nS|TXT|Parametros|KTB| kTb \r\n", "",
         "No se puede utilizar KTB como parametro"},
        {"missing", "", "Cargar Configuración", ""},
    };
    for (const Caso& c : casos) {
        // Cleared for each case, since exactly one box is expected from each load.
        plataforma::Grabador().Limpiar();
        if (!c.contenido.empty()) {
            prueba::EscribirBytes(dir.Ruta(c.nombre), c.contenido);
        }
        EXPECT_FALSE(gestor.booCargar_FicConfiguracion(dir.Ruta(c.nombre))) << c.nombre;
        ASSERT_EQ(prueba::Avisos().size(), 1u) << c.nombre;
        EXPECT_EQ(prueba::Avisos()[0].titulo, c.titulo) << c.nombre;
        if (!c.texto.empty()) {
            EXPECT_EQ(prueba::Avisos()[0].texto, c.texto);
        }
    }
}

TEST_F(AjustesParametros, CorruptTruncatedOrMissingParameterFilesGiveDefaultsWithoutACrash)
{
    std::string basura;
    // 131 is odd, so each run of 256 steps produces every byte value once (7, 138, 13...), control
    // characters and NUL included, and the data is the same on every run.
    for (int i = 0; i < 4096; ++i) {
        basura += static_cast<char>((i * 131 + 7) % 256);
    }
    // The explicit length keeps the three NULs; built from the literal alone the string would be
    // empty, which is the separate case further down.
    const std::vector<std::string> ficheros = {basura, "[Parametros]\r\nCopiasInteresado=7\r\nFICHEROD",
                                               "[Parametr", std::string("\0\0\0", 3)};
    for (const std::string& contenido : ficheros) {
        prueba::EscribirBytes(dir.Ruta("KTBPAR.TXT"), contenido);
        bool aceptado;
        ASSERT_TRUE(gestor.booCargar_FicParametros(dir.Ruta("KTBPAR.TXT"), aceptado));
        EXPECT_EQ(gestor.strParametro("IDIOMA"), "C");
        std::string error;
        // Loading accepts such files; it is validation that turns them down.
        EXPECT_FALSE(gestor.booValidarParametros(error));
    }
    EXPECT_TRUE(Titulos().empty());
    // A missing or empty file is named as such, not taken for one without values.
    bool aceptado;
    EXPECT_FALSE(gestor.booCargar_FicParametros(dir.Ruta("NO_EXISTE.INI"), aceptado));
    prueba::EscribirBytes(dir.Ruta("VACIO.INI"), "");
    EXPECT_FALSE(gestor.booCargar_FicParametros(dir.Ruta("VACIO.INI"), aceptado));
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"Cargar Parámetros", "Cargar Parámetros"}));
}

TEST_F(AjustesParametros, ReadingAndSettingByNameReportMisuse)
{
    ASSERT_TRUE(CargarFichero({"[Parametros]", "IDIOMA=E"}));
    // An unknown name reads as empty and "E" as the number 0, each with a box titled after the
    // method called.
    EXPECT_EQ(gestor.strParametro("NO_DEFINIDO"), "");
    EXPECT_EQ(gestor.lngParametro("IDIOMA"), 0);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"strParametro", "lngParametro"}));
    plataforma::Grabador().Limpiar();
    gestor.strParametro("idioma", "C");
    EXPECT_EQ(gestor.strParametro("IDIOMA"), "C");
    // Setting an unknown name shows a box but still stores the value, so the read that follows
    // finds it and adds no second box.
    gestor.strParametro("NUEVO", "x");
    EXPECT_EQ(gestor.strParametro("NUEVO"), "x");
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Establecer valor Parámetro"});
}

TEST_F(AjustesParametros, KtbBeforeAnyParameterFileWarnsAndIsFalse)
{
    // SetUp has loaded only the entry table, so the flag has no source yet.
    EXPECT_FALSE(gestor.BooKtb());
    ASSERT_EQ(prueba::Avisos().size(), 1u);
    EXPECT_EQ(prueba::Avisos()[0].texto, "No se puede recupera Ktb antes de cargar el fichero de parámetros");
}

TEST_F(AjustesParametros, CancelledDialogAnswersTrueButNotAccepted)
{
    const std::string ini = dir.Ruta("~FicPar.ini");
    prueba::EscribirLineas(ini, {"[Parametros]", "IDIOMA=E"});
    ajustes::frmCargarParametros::EstablecerRespuestaSinPantalla([&](ajustes::frmCargarParametros& frm) {
        frm.strFicheroINI(ini);
        frm.cmdCancelar_Click();
    });
    // Starts as true so that the false below proves the call wrote it. The return value alone does
    // not tell a cancel from an accept.
    bool aceptado = true;
    EXPECT_TRUE(gestor.booCargar_FicParametros("", aceptado));
    EXPECT_FALSE(aceptado);
    // Cancelling still loads what the dialog's file already held, and leaves that file byte for
    // byte as it was.
    EXPECT_EQ(gestor.strParametro("IDIOMA"), "E");
    EXPECT_EQ(prueba::LeerBytes(ini), "[Parametros]\r\nIDIOMA=E\r\n");
}
