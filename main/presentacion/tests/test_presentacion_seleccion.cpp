// The whole presentation road headless, as the menu drives it: the manager over the built
// definitions and a fixture data database, the selection window answered from a script, the
// print options, the main program's presentation run, the real print module and the marks.
// What the print module itself produces is checked behind one helper (ComprobarSalidas).
#include "main/pruebas/EntornoModelo.h"

#include "dll/entrega/F_SELECCION.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/pruebas/VistasGuion.h"
#include "main/app/MenuPresentacion.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "main/presentacion/ClsPresentacion.h"
#include "main/presentacion/PresentacionDeclaracion.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>

namespace prueba
{

// Two folders, a database and a manager configured as the menu does it, with each window answered
// by a script. A test calls Elegir to choose rows and press a button, then reads the marks from
// the database and the notices from the recorder.
class RoadPresentacion : public EntornoModelo
{
  protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        datos = dir / "datos";
        std::filesystem::create_directories(datos);
        std::filesystem::create_directories(dir / "win");
        setenv("KTB_DATOS", datos.c_str(), 1);
        // The folder where the program keeps KTB.INI, which the first test reads back to see the
        // place remembered from the options.
        setenv("KTB_WINDIR", (dir / "win").c_str(), 1);
        Coleccion d2;
        // An ASSERT that fails inside a helper leaves only the helper, so this wrapper is needed
        // to stop the setup too when the example data could not be stored.
        ASSERT_NO_FATAL_FAILURE(GuardarPresentacionEjemplo(d2));
        // A declaration of another period and one without operations, for the checks.
        Coleccion d3 = GuardarDeclaracion("B12345674", 2004, "1T");
        ASSERT_TRUE(GuardarOperacion(d3, Operacion("IT", "12345678901", "E", "Rossi SpA", "10")));
        GuardarDeclaracion("12345678Z", 2004, "3T");

        run.strIdioma = "C";
        run.strCarpetaAplicacion = Aplicacion;
        // This sets the manager up as the menu would, including a database and a settings file, so
        // it must come before the two calls that point those to the test's own files.
        principal::ConfigurarGestorPresentacion(gestor, "C");
        gestor.strBD(bde);
        gestor.strFicConfiguracion((datos / "TR917_2003.INI").string());
        gestor.objPresentacion(&run);
        guiones.Instalar(gestor);
        pdf = (dir / "copias.pdf").string();
        // The script runs when the options window is shown, later than this line, and reads pdf at
        // that moment. The place is typed in small letters with a blank at the end on purpose.
        guiones.opciones = [this](entrega::iVistaImpresora::Controles& c) {
            c.strLocalidad = "bilbao ";
            c.strFecha = "05/03/2004";
            c.strImpresora = pdf;
        };
        ASSERT_TRUE(gestor.booCargarConfiguracion(Aplicacion + "/TR917_BDL.mdb")) << Avisos();
        // Notices from loading the definitions are dropped, so that a test finds only those of its
        // own run.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        // The manager is closed first, while the folder and the database of the fixture are still
        // there.
        gestor.Cerrar();
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
        EntornoModelo::TearDown();
    }
    // Joins the notices, one per line with its title in brackets, to explain a failed check.
    static std::string Avisos()
    {
        std::string r;
        for (const auto& a : plataforma::Grabador().Avisos())
            r += "[" + a.titulo + "] " + a.texto + "\n";
        return r;
    }
    bool Dicho(const std::string& trozo) const
    {
        for (const auto& a : plataforma::Grabador().Avisos())
            if (a.texto.find(trozo) != std::string::npos)
                return true;
        return false;
    }
    // The selection window: rows chosen by the NIF and period they show, then a button.
    void Elegir(std::vector<std::pair<std::string, std::string>> filas, int boton)
    {
        // The script is only stored here; it runs when the window opens on the last line of this
        // method. It keeps copies of the rows and the button because it is called later, through
        // the manager.
        guiones.seleccion = [this, filas, boton](entrega::clsSeleccion& s, pruebas::SeleccionGuion& v) {
            listaAntes = v.lista.Columna(1);
            // Any row the window selected by itself is cleared, so the choice is exactly the one
            // the test asks for.
            for (auto& f : v.lista.filas)
                f.seleccionada = false;
            // The declarations count from 1 and the rows of the list from 0, so declaration i is
            // row i - 1. This works because both stand in the same order. Matching uses the period
            // code, as the list itself shows the period in words.
            for (long i = 1; i <= gestor.colDeclaraciones().Count(); ++i) {
                const auto fila = gestor.colDeclaraciones().Item(i).Como<Coleccion>();
                for (const auto& [nif, periodo] : filas)
                    if (fila->Item("NIF").CStr() == nif && fila->Item("PER_COD").CStr() == periodo)
                        v.lista.filas[static_cast<size_t>(i - 1)].seleccionada = true;
            }
            // The click returns after the whole run has ended, so the list and the state of the
            // controls read next are those the user would find afterwards. Column 8 shows the
            // presentation date.
            s.cmdClick(boton);
            listaDespues = v.lista.Columna(8);
            controlesTrasRun = v.habilitados;
        };
        gestor.booMostrarPantallaSeleccion();
    }
    std::string Marcas() const
    {
        // A declaration that was not presented shows dashes, as in "12345678Z 3T - - -", instead
        // of turning the whole text null. A slash can only come from a date, so the tests look for
        // "/" to tell whether anything was marked.
        return Sqlite(
            "SELECT GROUP_CONCAT(NIF || ' ' || PERIODO || ' ' || COALESCE(FECHA,'-') || ' ' || "
            "COALESCE(HORA,'-') || ' ' || COALESCE(DESTINO,'-'), ';') FROM (SELECT * FROM DECLARACIONES "
            "ORDER BY NIF, PERIODO)");
    }
    static void SinFicherosDeTrabajo()
    {
        for (const auto& e : std::filesystem::directory_iterator(plataforma::CarpetaTemporal()))
            EXPECT_NE(e.path().filename().string().rfind("KTB", 0), 0u) << e.path();
    }
    // What the print module produced for the medium: the files themselves.
    // The Internet sheet is looked for in the road's printer file; a run with options of its
    // own prints it where those say.
    void ComprobarSalidas(const std::string& medio, const std::string& ficheroInternet, bool hojaEnPdf = true)
    {
        if (medio == "I") {
            ASSERT_TRUE(std::filesystem::exists(ficheroInternet)) << ficheroInternet;
            // Python's testzip returns None when every entry of the archive can be read with its
            // checksum right, so the output starts with True for a sound file, followed by the
            // number of entries.
            const auto r = pruebas::Python({"-c",
                                            "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                                            "print(z.testzip() is None, len(z.namelist()))\n",
                                            ficheroInternet});
            EXPECT_EQ(r.salida.substr(0, 4), "True") << r.salida;
            // Stops after the archive when the run had options of its own, since the sheet was
            // then not printed to this fixture's file.
            if (!hojaEnPdf)
                return;
            // The Internet sheet goes to the chosen printer.
            ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
            const auto hoja = pruebas::Ejecutar("pdftotext", {pdf, "-"});
            EXPECT_NE(hoja.salida.find("12345678Z"), std::string::npos) << hoja.salida;
            EXPECT_NE(hoja.salida.find("GARCIA PEREZ, JOSE"), std::string::npos) << hoja.salida;
        } else {
            // Without a destination a headless print module leaves the diskette file in its data
            // folder, named after the exercise.
            std::string disco;
            // The diskette file has no fixed name for the test, so it is found by its first two
            // letters, CE. An empty result afterwards means that no such file was written.
            for (const auto& e : std::filesystem::directory_iterator(datos))
                if (e.path().filename().string().rfind("CE", 0) == 0)
                    disco = e.path().string();
            ASSERT_FALSE(disco.empty()) << "no diskette presentation file in " << datos;
            EXPECT_NE(pruebas::Leer(disco).find("12345678Z"), std::string::npos) << disco;
            ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
            const auto r = pruebas::Ejecutar("pdftotext", {pdf, "-"});
            EXPECT_NE(r.salida.find("12345678Z"), std::string::npos) << r.salida;
        }
    }

    std::filesystem::path datos;
    std::string pdf;
    entrega::clsGesPresentacion gestor;
    principal::ClsPresentacion run;
    pruebas::Guiones guiones;
    std::vector<std::string> listaAntes, listaDespues;
    std::map<std::string, bool> controlesTrasRun;
};

TEST_F(RoadPresentacion, DisketteRoadWithTheRealPrintModuleMarksTheChosenDeclarationsAndReloadsTheList)
{
    // With the clock fixed, the full date and time of the marks can be compared. It is released
    // right after the run, before any check.
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2026, 12, 26, 9, 5, 7));
    Elegir({{"12345678Z", "2T"}, {"B12345674", "2T"}}, 1);
    plataforma::Reloj::Fijar(std::nullopt);
    EXPECT_EQ(guiones.impresoraMostrada, 1) << Avisos();
    // Four declarations are stored and two chosen. The other two, 3T and 1T, must keep their
    // dashes, which shows that the marks follow the selection and not the declarant.
    EXPECT_EQ(Marcas(), "12345678Z 2T 26/12/2026 09:05:07 P;12345678Z 3T - - -;"
                        "B12345674 1T - - -;B12345674 2T 26/12/2026 09:05:07 P")
        << Avisos();
    // The list was reloaded: the two marked rows now show their presentation date.
    EXPECT_EQ(std::count(listaDespues.begin(), listaDespues.end(), "26/12/2026"), 2)
        << ::testing::PrintToString(listaDespues);
    // The place was typed in lower case with a blank: remembered trimmed and in capitals.
    EXPECT_EQ(plataforma::GetPrivateProfileString("OPCIONES IMPRESION", "Localidad", "", 256,
                                                  (dir / "win/KTB.INI").string()),
              "BILBAO");
    EXPECT_EQ(guiones.keltonetMostrado, 0); // a printed presentation never offers the service
    ComprobarSalidas("P", "");
    SinFicherosDeTrabajo();
    // The controls came back as they were before the run.
    EXPECT_TRUE(controlesTrasRun["cmd(1)"]);
}

TEST_F(RoadPresentacion, InternetRoadWithTheRealPrintModuleMarksTheDeclarationAndOffersTheService)
{
    Elegir({{"12345678Z", "2T"}}, 2);
    // Year 2004, quarter 02, the letter i for a single declaration, and the first eight characters
    // of 12345678Z.
    const std::string fin = (datos / "Internet/2004T02i12345678.917").string();
    EXPECT_EQ(guiones.ultimaImpresora.controles.strFichero, fin) << Avisos();
    EXPECT_EQ(guiones.ultimaImpresora.caption, "Obtener fichero para presentar por Internet");
    EXPECT_NE(Marcas().find("12345678Z 2T "), std::string::npos);
    // The letter of the medium is found by counting: "12345678Z 2T " takes 13 characters, and a
    // date of 10, a time of 8 and a blank after each take 20 more. The clock runs freely here, so
    // the date itself is not compared.
    EXPECT_EQ(Marcas().substr(Marcas().find("12345678Z 2T ") + 13 + 20, 1), "I") << Marcas();
    EXPECT_EQ(guiones.keltonetMostrado, 1) << Avisos();
    ComprobarSalidas("I", fin);
    SinFicherosDeTrabajo();
}

TEST_F(RoadPresentacion, TheSelectionChecksRefuseWithTheFirstMessageAndStartNothing)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<std::string, std::string>> filas;
        int boton;
        std::string mensaje;
    };
    // The last case uses the declaration the fixture stores without operations; the second joins
    // two quarters of the same year. All three are refused before the options window, which the
    // counter of times shown confirms.
    const std::vector<Caso> casos = {
        {"no row chosen", {}, 1, "No ha seleccionado ninguna declaración."},
        {"two periods", {{"12345678Z", "2T"}, {"B12345674", "1T"}}, 2, "mismo ejercicio y periodo"},
        {"no operations", {{"12345678Z", "3T"}}, 1, "no tiene operaciones ni rectificaciones"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::Grabador().Limpiar();
        guiones.impresoraMostrada = 0;
        Elegir(c.filas, c.boton);
        ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
        // The first notice is the one that counts, and its title must be that of the selection
        // window.
        EXPECT_NE(plataforma::Grabador().Avisos().front().texto.find(c.mensaje), std::string::npos)
            << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos().front().titulo, "Selección de Declaraciones");
        EXPECT_EQ(guiones.impresoraMostrada, 0);
    }
    EXPECT_EQ(Marcas().find("/"), std::string::npos);
}

TEST_F(RoadPresentacion, AnInternetPresentationTakesAtMostTwentyFiveDeclarations)
{
    // The rule itself, on rows as the selection hands them: 25 pass, 26 are refused.
    auto filas = [](int n) {
        // Builds n equal rows, each with one operation, so that neither differing periods nor
        // missing operations can cause a refusal and only the number of rows is tested.
        Coleccion c;
        for (int i = 0; i < n; ++i) {
            auto f = Fila("12345678Z", "2004", "2T");
            f->Add(Variant("1"), "NUM_OPER");
            f->Add(Variant("0"), "NUM_RECT");
            c.Add(Variant(f));
        }
        return c;
    };
    // The limit lies between 25 and 26 and holds for the Internet alone: 26 rows with medium P
    // pass.
    for (const auto& [n, tipo, pasa] : {std::tuple{25, "I", true}, {26, "I", false}, {26, "P", true}}) {
        SCOPED_TRACE(std::to_string(n) + tipo);
        Coleccion seleccion = filas(n), errores;
        EXPECT_EQ(run.booValidarSeleccion(seleccion, tipo, errores), pasa);
        if (!pasa) {
            ASSERT_EQ(errores.Count(), 1);
            EXPECT_EQ(errores.Item(1).CStr(),
                      "Una presentación por Internet no puede tener más de 25 declaraciones.");
        }
    }
    // A 2003 quarter other than the last cannot go by Internet; both differing fields say so twice.
    Coleccion errores;
    Coleccion mezcla;
    // Year and period both differ between these rows, and each difference adds the same message.
    // The third message comes from the first quarter of 2003, so the errors number three.
    for (const auto& [ej, per] : {std::pair{"2003", "1T"}, {"2004", "2T"}}) {
        auto f = Fila("12345678Z", ej, per);
        f->Add(Variant("1"), "NUM_OPER");
        f->Add(Variant("0"), "NUM_RECT");
        mezcla.Add(Variant(f));
    }
    EXPECT_FALSE(run.booValidarSeleccion(mezcla, "I", errores));
    ASSERT_EQ(errores.Count(), 3);
    EXPECT_EQ(errores.Item(1).CStr(), errores.Item(2).CStr());
    EXPECT_EQ(errores.Item(3).CStr(), "Este ejercicio y periodo no pueden presentarse por Internet.");
}

TEST_F(RoadPresentacion, APrintModuleThatFailsIsCancelledKilledOrMissingMarksNothingAndTellsWhy)
{
    struct Caso {
        const char* nombre;
        std::string programa; // empty: none
        std::string dicho;
    };
    const std::string cancelado =
        "00001|" + std::string(30, ' ') + "|099|GRV  |" + "Cancelado por el usuario" + std::string(56, ' ');
    // The cancelled case writes its record and exits with 1, and the text of the record must be
    // told. The last case exits with 0 but leaves no error file, which shows that the exit code
    // alone is not enough to mark a declaration.
    const std::vector<Caso> casos = {
        {"missing", "", "No se ha podido iniciar"},
        {"killed", "#!/bin/sh\nkill -9 $$\n", "interrumpido"},
        {"fails", "#!/bin/sh\nexit 2\n", "código de salida 2"},
        {"cancelled by the user",
         "#!/bin/sh\nerrores=$(sed -n 's/^FICHEROERRORES=//p' \"$1\" | tr -d '\\r')\nprintf '%s\\r\\n' '" +
             cancelado + "' > \"$errores\"\nexit 1\n",
         "Cancelado por el usuario"},
        {"error file from an earlier run", "#!/bin/sh\nexit 0\n", "no ha dejado su fichero de errores"},
    };
    // The marks before the first case serve as the reference for all of them, since no case may
    // change a row.
    const std::string antes = Marcas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto app = dir / "app";
        // Without this, copying over the existing files would fail and the program of the previous
        // case would still be there.
        std::filesystem::remove_all(app);
        std::filesystem::create_directories(app / "MODIMP");
        std::filesystem::copy(Aplicacion + "/MODIMP/_PRN", app / "MODIMP/_PRN",
                              std::filesystem::copy_options::recursive);
        if (!c.programa.empty()) {
            std::ofstream(app / "MODIMP/KVM91703") << c.programa;
            chmod((app / "MODIMP/KVM91703").c_str(), 0700);
        }
        run.strCarpetaAplicacion = app.string();
        plataforma::Grabador().Limpiar();
        Elegir({{"12345678Z", "2T"}}, 1);
        EXPECT_TRUE(Dicho(c.dicho)) << Avisos();
        EXPECT_EQ(Marcas(), antes);
        SinFicherosDeTrabajo();
    }
}

TEST_F(RoadPresentacion, CancelledOptionsOrAnUnwritableDestinationMarkNothing)
{
    guiones.cancelar = true;
    Elegir({{"12345678Z", "2T"}}, 1);
    EXPECT_EQ(guiones.impresoraMostrada, 1);
    EXPECT_EQ(Marcas().find("/"), std::string::npos);
    guiones.cancelar = false;
    // The Internet file's folder lies below a plain file: refused before the print module starts.
    std::ofstream(datos / "Internet") << "not a folder";
    plataforma::Grabador().Limpiar();
    Elegir({{"12345678Z", "2T"}}, 2);
    EXPECT_TRUE(Dicho("No se puede escribir el fichero de Internet")) << Avisos();
    EXPECT_EQ(Marcas().find("/"), std::string::npos);
    EXPECT_EQ(guiones.keltonetMostrado, 0);
    SinFicherosDeTrabajo();
}

TEST_F(RoadPresentacion, ASelectionEmptiedByAnotherProcessMeanwhileMarksNothing)
{
    // The print module, were it started, would leave its journal of the outputs here.
    const auto diario = datos / "diario_salidas.txt";
    setenv("KV_PRUEBAS_DIARIO_SALIDAS", diario.c_str(), 1);
    guiones.seleccion = [this](entrega::clsSeleccion& s, pruebas::SeleccionGuion& v) {
        // The row is chosen from the list as it was read, before the deletion below, so the window
        // still shows a declaration that no longer exists.
        v.lista.Elegir({1});
        // Another user deletes every declaration after the list was read.
        const auto r =
            pruebas::Ejecutar("sqlite3", {bde, "PRAGMA foreign_keys=ON; DELETE FROM DECLARACIONES;"});
        EXPECT_EQ(r.codigo, 0) << r.salida;
        s.cmdClick(1);
    };
    gestor.booMostrarPantallaSeleccion();
    EXPECT_TRUE(Dicho("La declaración ya no está en la base de datos")) << Avisos();
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARACIONES"), "0");
    // The journal would exist had the print module run, so its absence proves that the check on
    // the database comes before the start.
    EXPECT_FALSE(std::filesystem::exists(diario));
    unsetenv("KV_PRUEBAS_DIARIO_SALIDAS");
    SinFicherosDeTrabajo();
}

} // namespace prueba

namespace prueba
{

TEST_F(RoadPresentacion, TheMenuConfiguresTheManagerAsTheMainWindowAsks)
{
    auto& g = principal::VarGlobal::Global();
    const std::string antes = g.gstrCarpetaTrabajo;
    // The path of the database is derived from the work folder, so with this value it must come
    // out as the fixture's bde. The old value is put back at the end, because these settings are
    // shared by the whole program.
    g.gstrCarpetaTrabajo = dir.string();
    // Only the caption follows the language; the query, the files and the three switches must be
    // the same for both.
    for (const auto& [idioma, caption] :
         {std::pair{"C", "Selección de Declaraciones"}, {"E", "Aitorpenak hautatu"}}) {
        entrega::clsGesPresentacion m;
        principal::ConfigurarGestorPresentacion(m, idioma);
        EXPECT_EQ(m.strCaption(), caption);
        EXPECT_EQ(m.strIdioma(), idioma);
        EXPECT_EQ(m.strBD(), bde);
        EXPECT_EQ(m.strConsulta(), "LST06");
        EXPECT_EQ(m.strFicConfiguracion(), principal::VarGlobal::strFicheroIni());
        EXPECT_TRUE(m.booHabilitarInternet());
        EXPECT_FALSE(m.booHabilitarFormaPago());
        EXPECT_FALSE(m.booExclusivo());
        m.Cerrar();
    }
    g.gstrCarpetaTrabajo = antes;
}

} // namespace prueba

namespace prueba
{

namespace
{

// The instances of one declaration as the declaration window holds them.
Coleccion Modelo(const char* nif, int32_t ejercicio, const char* periodo, int32_t operaciones,
                 int32_t rectificaciones)
{
    // Unlike a row of the selection window, this is a pair of instances under DECLARACION and
    // DECLARANTE, with the period under COD_PERIODO and the counts as numbers. The check is told
    // of this form by its fourth argument.
    auto declaracion = plataforma::NuevaColeccion();
    declaracion->Add(Variant(ejercicio), "EJERCICIO");
    declaracion->Add(Variant(periodo), "COD_PERIODO");
    declaracion->Add(Variant(operaciones), "NUM_OPER");
    declaracion->Add(Variant(rectificaciones), "NUM_RECT");
    auto declarante = plataforma::NuevaColeccion();
    declarante->Add(Variant(nif), "NIF");
    Coleccion datos;
    datos.Add(Variant(declaracion), "DECLARACION");
    datos.Add(Variant(declarante), "DECLARANTE");
    return datos;
}

} // namespace

TEST_F(RoadPresentacion, TheDeclarationWindowsOneDeclarationIsCheckedAndPresentedWithAManagerOfItsOwn)
{
    struct Caso {
        int32_t ejercicio;
        const char* periodo;
        int32_t operaciones;
        const char* tipo;
        std::vector<std::string> mensajes;
    };
    // The messages are compared as a complete list, so an extra one fails as well. The third case
    // has an operation, which leaves the quarter of 2003 as its only fault; the fourth gives 2004
    // a period that is not a quarter.
    for (const Caso& c :
         {Caso{2004, "2T", 2, "I", {}},
          Caso{2004, "2T", 0, "P", {"La declaración no tiene operaciones ni rectificaciones."}},
          Caso{2003, "1T", 1, "I", {"Este ejercicio y periodo no pueden presentarse por Internet."}},
          Caso{2004, "0A", 1, "P", {"Las declaraciones de 2004 deben ser trimestrales."}}}) {
        SCOPED_TRACE(std::to_string(c.ejercicio) + c.periodo + c.tipo);
        Coleccion modelo = Modelo("12345678Z", c.ejercicio, c.periodo, c.operaciones, 0), errores;
        EXPECT_EQ(run.booValidarSeleccion(modelo, c.tipo, errores, true), c.mensajes.empty());
        std::vector<std::string> textos;
        for (const auto& e : errores)
            textos.push_back(e.CStr());
        EXPECT_EQ(textos, c.mensajes);
    }
    // The single run: its own manager, the real print module, the mark, then the prompt.
    auto& g = principal::VarGlobal::Global();
    const std::string antes = g.gstrCarpetaTrabajo;
    g.gstrCarpetaTrabajo = dir.string();
    pruebas::Guiones propios;
    propios.botonKeltonet = 0;
    // Stands in for whatever would open the service and reports success, so nothing is opened
    // during the test. It is taken out again after the run because it is set for the class, not
    // for one object.
    entrega::clsConexionKeltonet::Abridor([](const std::string&) { return true; });
    // The run makes its own manager, out of the test's reach, and hands it to this function before
    // using it. That is the chance to put the scripts and the settings file in. It refers to
    // locals of this test, so it must not be called once the test has ended.
    run.PrepararGestor = [&](entrega::clsGesPresentacion& m) {
        propios.Instalar(m);
        m.strFicConfiguracion((datos / "TR917_2003.INI").string());
    };
    Coleccion modelo = Modelo("12345678Z", 2004, "2T", 2, 0);
    bool refresco = false;
    EXPECT_TRUE(run.booRealizarPresentacion(modelo, "I", refresco)) << Avisos();
    entrega::clsConexionKeltonet::Abridor(nullptr);
    g.gstrCarpetaTrabajo = antes;
    EXPECT_TRUE(refresco);
    EXPECT_EQ(propios.impresoraMostrada, 1);
    EXPECT_EQ(propios.keltonetMostrado, 1);
    EXPECT_TRUE(run.booKeltoNetMostrado);
    // The row must be there first; without this check, the next one would also pass if the
    // declaration had vanished.
    EXPECT_NE(Marcas().find("12345678Z 2T "), std::string::npos);
    EXPECT_EQ(Marcas().find("12345678Z 2T - "), std::string::npos) << Marcas();
    // The scripts used here do not set the fixture's printer file, so only the archive is checked.
    ComprobarSalidas("I", (datos / "Internet/2004T02i12345678.917").string(), false);
}

} // namespace prueba

namespace prueba
{

TEST_F(RoadPresentacion, TwentySixDeclarationsChosenForTheInternetAreRefusedWithTheLimitsMessage)
{
    // The fixture already has two declarations of the second quarter, so 24 more make 26, one over
    // the limit. Each has an operation, or a different message could appear.
    for (int i = 0; i < 24; ++i) {
        char nif[16];
        // Seven digits between two letters give nine characters, such as X0000023A, which fit in
        // the buffer with room to spare.
        std::snprintf(nif, sizeof nif, "X%07dA", i);
        GuardarDeclarante(nif, std::string("Declarante ") + nif);
        Coleccion d = GuardarDeclaracion(nif, 2004, "2T");
        ASSERT_TRUE(GuardarOperacion(d, Operacion("FR", "12345678901", "E", "Société", "1")));
    }
    guiones.seleccion = [](entrega::clsSeleccion& s, pruebas::SeleccionGuion& v) {
        v.lista.Elegir({});
        for (auto& f : v.lista.filas)
            f.seleccionada = f.textos[3] == "Segundo trimestre";
        s.cmdClick(2);
    };
    gestor.booMostrarPantallaSeleccion();
    // Exactly one notice: the refusal must not be followed by others, and the options window must
    // not appear.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
              "Una presentación por Internet no puede tener más de 25 declaraciones.");
    EXPECT_EQ(guiones.impresoraMostrada, 0);
    EXPECT_EQ(Marcas().find("/"), std::string::npos);
}

} // namespace prueba

namespace prueba
{

// The declaration window names its declaration by key; the run checks it with the counts the
// data database holds.
TEST_F(RoadPresentacion, TheDeclarationWindowsCheckReadsTheStoredCounts)
{
    // The check receives only the key, the medium and the language, so the counts must come from
    // the database. The fixture's 3T has no operations and is refused, while 1T of the other
    // declarant passes for the Internet.
    principal::PresentacionDeclaracion p;
    EXPECT_TRUE(p.Validar("12345678Z", 2004, "2T", "P", "C").empty());
    EXPECT_EQ(p.Validar("12345678Z", 2004, "3T", "P", "C"),
              std::vector<std::string>{"La declaración no tiene operaciones ni rectificaciones."});
    EXPECT_EQ(p.Validar("B12345674", 2004, "1T", "I", "C"), std::vector<std::string>{})
        << "a quarter of 2004 may go by Internet";
}

} // namespace prueba

namespace prueba
{

namespace
{

// The visible top-level window of that name, null when none.
QWidget* Ventana(const char* nombre)
{
    // Visibility matters as well as the name, since a hidden window may still be in the list of
    // top-level ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}

// Whether each named control of a window can be used now.
std::map<std::string, bool> Utilizables(QWidget& ventana)
{
    std::map<std::string, bool> estados;
    // Qt reports a control as disabled when the window or a box around it is disabled, so the map
    // shows what the user can really use. Controls without a name are left out, as they could not
    // be told apart.
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            estados[w->objectName().toStdString()] = w->isEnabled();
    return estados;
}

// The same road through the real windows, on the offscreen platform.
class RoadVentanas : public RoadPresentacion
{
  protected:
    // Started once for the whole suite, since a process may hold only one Qt application at a
    // time.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
};

} // namespace

// The real selection window, opened from the menu over a main window: a run cancelled in the
// print options, or refused for the Internet, gives every control back as it was, and the
// window's close box ends it and frees the main window.
TEST_F(RoadVentanas, TheRealSelectionWindowComesBackAsItWasAfterACancelledOrRefusedRun)
{
    // It has an operation, so the refusal in the second case can only come from its quarter of
    // 2003 and not from an empty declaration.
    Coleccion antigua = GuardarDeclaracion("12345678Z", 2003, "1T");
    ASSERT_TRUE(GuardarOperacion(antigua, Operacion("FR", "12345678901", "E", "Société", "1")));
    // With no presenter the menu would send the user to the presenter window instead.
    Sqlite("INSERT INTO PERSONAS (NIF, NOM) VALUES ('A58818501', 'ASESORIA GUEÑES SA'); "
           "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'A58818501');");
    auto& g = principal::VarGlobal::Global();
    // These values belong to the whole program and outlive the test, so they are kept here and put
    // back after the last case.
    const std::string carpetaAntes = g.gstrCarpetaTrabajo, rutaAntes = g.gstrRutaAplicacion;
    const auto bdAntes = g.gobjBDEscritura;
    g.gstrCarpetaTrabajo = dir.string();
    g.gstrRutaAplicacion = Aplicacion;
    // The menu looks the presenter up in the program's data database, the model's here.
    g.gobjBDEscritura = principal::Global().gobjBDEscritura;
    struct Caso {
        const char *ejercicio, *periodo;
        int boton;
        const char* dicho;
    };
    // A null dicho marks the case that reaches the options window and is cancelled there; a text
    // marks the one that is refused earlier and must tell why.
    for (const Caso& c : {Caso{"2004", "Segundo trimestre", 1, nullptr},
                          Caso{"2003", "Primer trimestre", 2,
                               "Este ejercicio y periodo no pueden presentarse por Internet."}}) {
        SCOPED_TRACE(c.boton);
        plataforma::Grabador().Limpiar();
        QWidget principal;
        principal.show();
        int opcionesCanceladas = 0;
        bool probado = false;
        QTimer cancelar;
        cancelar.setInterval(20);
        // The click on the run button does not return while the options window is open, so nothing
        // after it could press Cancel. The timer fires inside that window's own event loop, looks
        // for it every 20 ms and closes it.
        QObject::connect(&cancelar, &QTimer::timeout, [&] {
            if (QWidget* opciones = Ventana("F_IMPRESORA")) {
                ++opcionesCanceladas;
                QTest::mouseClick(opciones->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton);
            }
        });
        // The menu call below blocks until the selection window is closed. This function is queued
        // before it and runs once the window's event loop has started, which is when the window
        // can be found.
        QTimer::singleShot(0, [&] {
            auto* seleccion = dynamic_cast<entrega::F_SELECCION*>(Ventana("F_SELECCION"));
            // A failing ASSERT leaves only this function, not the test. The flag probado then
            // stays false, and the check after the menu call reports it.
            ASSERT_NE(seleccion, nullptr);
            EXPECT_FALSE(principal.isEnabled()) << "the main window waits behind the selection";
            entrega::ControlListaQt* lista = seleccion->lstPresentacion();
            // Rows and columns count from 1. The texts of a row are gathered in a set and searched
            // for NIF, year and period, so the test does not depend on the order of the columns.
            for (long f = 1; f <= lista->lngFilas(); ++f) {
                std::set<std::string> textos;
                for (long col = 1; col <= lista->lngCabeceras(); ++col)
                    textos.insert(lista->TextoFila(f, col));
                lista->Seleccionar(f, textos.count("12345678Z") && textos.count(c.ejercicio) &&
                                          textos.count(c.periodo));
            }
            // Taken after choosing the rows, as the choice may itself change which buttons can be
            // used, and just before the run.
            const auto antes = Utilizables(*seleccion);
            cancelar.start();
            QTest::mouseClick(seleccion->cmd(c.boton), Qt::LeftButton);
            cancelar.stop();
            EXPECT_EQ(Utilizables(*seleccion), antes);
            // The close box, as the user ends the window.
            seleccion->close();
            // If the close box did not work, the menu call would never return and the test would
            // hang. After recording the failure, the controls are enabled by force and button 4
            // ends the window.
            if (seleccion->isVisible()) {
                ADD_FAILURE() << "the close box was refused";
                for (QWidget* w : seleccion->findChildren<QWidget*>())
                    w->setEnabled(true);
                seleccion->cmd(4)->click();
            }
            probado = true;
        });
        principal::MnuImpresos(&principal, "C");
        EXPECT_TRUE(probado);
        EXPECT_TRUE(principal.isEnabled());
        // Cancelled once in the first case and not at all in the second, where the refusal comes
        // before the options window is opened.
        EXPECT_EQ(opcionesCanceladas, c.dicho ? 0 : 1) << Avisos();
        if (c.dicho) {
            EXPECT_TRUE(Dicho(c.dicho)) << Avisos();
        }
    }
    g.gstrCarpetaTrabajo = carpetaAntes;
    g.gstrRutaAplicacion = rutaAntes;
    g.gobjBDEscritura = bdAntes;
    // Neither case may have marked a declaration, so no date appears in any row.
    EXPECT_EQ(Marcas().find("/"), std::string::npos);
}

} // namespace prueba
