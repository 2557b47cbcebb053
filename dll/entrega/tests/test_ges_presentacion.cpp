// The presentation manager's judgement of a print run: only exit status 0 with an error file
// that holds entries but no serious one is success; every other outcome is refused and told.
// Small shell programs stand in for the print module.
#include "dll/entrega/F_MOSTRAR.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/GuionVentanas.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QComboBox>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{

using entrega::clsGesPresentacion;
using Estado = clsGesPresentacion::EstadoErrores;

// One error record as the print module writes it (the layout of F_LOG.TXT).
std::string Registro(const std::string& tipo, const std::string& descripcion)
{
    // Fits a value to its column by bytes: resize pads a short one with blanks and cuts a long
    // one, so "AVI" becomes "AVI  " in a column of 5. An accented letter takes two bytes in UTF-8,
    // so a description with accents gets fewer blanks than its letters suggest.
    auto ancho = [](std::string s, size_t n) {
        s.resize(n, ' ');
        return s;
    };
    // The kind starts at byte 41 (6 + 30 + 5) and is 5 wide. The description follows from byte 47
    // to 126, and the line end makes the record 129 bytes. The tests that cut a record lean on
    // these positions.
    return "00001|" + ancho("Reg. 1", 30) + "|050|" + ancho(tipo, 5) + "|" + ancho(descripcion, 80) + "\r\n";
}

// Gives each test its own folder, manager and file paths. The boxes shown to the user are not part
// of that: they gather in one recorder for the whole process.
class GesPresentacion : public ::testing::Test
{
  protected:
    // Without this, boxes left by an earlier test would spoil the checks on how many were shown.
    void SetUp() override { plataforma::Grabador().Limpiar(); }
    static const std::vector<plataforma::AvisoMostrado>& Avisos() { return plataforma::Grabador().Avisos(); }

    // A program that writes `errores` into the error file named on its command line's
    // parameter file, then runs `final` (an exit or a signal).
    std::string Programa(const std::string& errores, const std::string& final)
    {
        // Single quotes and printf '%s' put the text in the file byte for byte, with percent
        // signs, backslashes and CRLF untouched; the text and the path must therefore hold no
        // single quote. The redirection creates the file even when the text is empty, which is how
        // the "empty error file" case is made.
        const std::string ruta = carpeta.Crear("modulo.sh", "#!/bin/sh\nprintf '%s' '" + errores + "' > '" +
                                                                erroresRuta + "'\n" + final + "\n");
        // The script is launched as a program, so its owner needs the execute bit.
        chmod(ruta.c_str(), 0700);
        return ruta;
    }
    bool Ejecutar(const std::string& programa)
    {
        // The shell programs ignore their arguments, so the parameter file need not exist unless a
        // test is about what it holds.
        return gestor.booEjecutarModuloImpresion(programa, parametros, erroresRuta, formatos);
    }

    // Must stay above the paths: members are initialised in the order they are declared, and both
    // temporary paths are built from this folder.
    pruebas::CarpetaTemporal carpeta;
    // One manager serves all the runs of a test, so a language or a view set in one turn of a loop
    // is still there in the next.
    clsGesPresentacion gestor;
    const std::string erroresRuta = carpeta / "KTB1.tmp";
    const std::string parametros = carpeta / "KTB2.tmp";
    // The real format description from the source tree, so the records built by Registro are read
    // with the layout used in production data.
    const std::string formatos = std::string(KV_SOURCE_DIR) + "/datos/_PRN/F_LOG.TXT";
};

TEST_F(GesPresentacion, ExitZeroWithOnlyWarningsIsSuccess)
{
    // Two kinds that are not serious, in one file, with status 0: the run passes and no box
    // appears.
    EXPECT_TRUE(Ejecutar(Programa(Registro("AVI", "aviso") + Registro("MEN", "texto"), "exit 0")));
    EXPECT_TRUE(Avisos().empty());
}

// Each case spoils one condition of success and names a piece of text that the user must be told,
// so a refusal for the wrong reason fails as well.
TEST_F(GesPresentacion, EveryOtherOutcomeFailsAndTellsWhy)
{
    struct Caso {
        const char* nombre;
        std::string errores;
        std::string final;
        std::string dicho; // a piece of the box the user sees
    };
    // The serious entry decides even with status 0, and its own text is what gets told. In
    // "killed", $$ is the shell's own process number, so it dies by a signal and leaves no exit
    // status. "blank lines only" has bytes but no entry and counts as empty. "no error file"
    // deletes what the script's own printf has just created.
    const std::vector<Caso> casos = {
        {"serious entry", Registro("AVI", "aviso") + Registro("GRV", "Datos incorrectos"), "exit 1",
         "Datos incorrectos"},
        {"serious entry, exit 0", Registro("GRV", "Cancelado por el usuario"), "exit 0",
         "Cancelado por el usuario"},
        {"non-zero exit", Registro("AVI", "aviso"), "exit 3", "código de salida 3"},
        {"killed", Registro("AVI", "aviso"), "kill -9 $$", "interrumpido"},
        {"empty error file", "", "exit 0", "vacío"},
        {"blank lines only", "\r\n  \r\n", "exit 0", "vacío"},
        {"no error file", "", "rm -f '" + erroresRuta + "'; exit 0", "no ha dejado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::Grabador().Limpiar();
        // A serious entry is told by showing the error file in its window; the rest by a box.
        std::string dicho;
        // A new script of windows for each case, so a step that was not reached cannot be met by
        // the window of the next case.
        pruebas::GuionVentanas guion;
        if (c.errores.find("GRV") != std::string::npos)
            guion.Luego("F_MOSTRAR", [&](QWidget& w) {
                // If the text box is not found, the text stays empty and the search at the end of
                // the turn reports it, instead of a crash here.
                if (auto* texto = w.findChild<QPlainTextEdit*>("txtMensajes"))
                    dicho = texto->toPlainText().toStdString();
                // The step runs while Ejecutar is still under way; closing the dialog ends the
                // showing so that the run can return its result.
                static_cast<QDialog&>(w).reject();
            });
        EXPECT_FALSE(Ejecutar(Programa(c.errores, c.final)));
        // Checks that the expected window did appear and that its step ran without faults; a case
        // without a serious entry has no step to wait for.
        EXPECT_TRUE(guion.booTerminado() && guion.Fallos().empty()) << guion.strFallos();
        for (const auto& a : Avisos())
            dicho += "\n" + a.texto;
        // The text from the window and the text from the boxes were joined above, so one search
        // serves both ways of telling.
        EXPECT_NE(dicho.find(c.dicho), std::string::npos) << dicho;
    }
}

TEST_F(GesPresentacion, MissingProgramFailsWithItsName)
{
    // The folder MODIMP is not created, so the launch itself fails and there is no exit status or
    // error file to judge.
    const std::string programa = carpeta / "MODIMP/KVM91703";
    EXPECT_FALSE(Ejecutar(programa));
    // ASSERT rather than EXPECT, because the next lines read element 0.
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].titulo, "booLanzarProceso");
    EXPECT_NE(Avisos()[0].texto.find(programa), std::string::npos);
}

// The stale file holds a valid entry that is not serious. Together with status 0 it would pass for
// success if the manager read it as the result of this run.
TEST_F(GesPresentacion, AnErrorFileLeftByAnotherRunDoesNotCount)
{
    pruebas::Escribir(erroresRuta, Registro("AVI", "de otra ejecución"));
    // The program exits 0 without writing its error file: the old one must not pass for it.
    const std::string ruta = carpeta.Crear("mudo.sh", "#!/bin/sh\nexit 0\n");
    chmod(ruta.c_str(), 0700);
    EXPECT_FALSE(Ejecutar(ruta));
    // The script does not touch the file, so its absence shows that the manager itself removed it.
    EXPECT_FALSE(std::filesystem::exists(erroresRuta));
}

// Calls the examination directly, without a run, to tell apart the states that a run reports only
// as failure.
TEST_F(GesPresentacion, ErrorFileStates)
{
    EXPECT_EQ(gestor.ExaminarFicheroErrores(carpeta / "no", formatos), Estado::Ausente);
    // A line end alone is no entry: the file exists and is not of zero length, yet its state is
    // Vacio.
    pruebas::Escribir(erroresRuta, "\r\n");
    EXPECT_EQ(gestor.ExaminarFicheroErrores(erroresRuta, formatos), Estado::Vacio);
    // An accented description, a blank line in the middle and a kind with a blank before it must
    // not hide the serious entry in the last record.
    pruebas::Escribir(erroresRuta, Registro("AVI", "ÑÇÁ") + "\r\n" + Registro(" GRV", "x"));
    EXPECT_EQ(gestor.ExaminarFicheroErrores(erroresRuta, formatos), Estado::Grave);
    // The same file that was Grave a line above: without a format description the kind column
    // cannot be located, so no judgement on its contents is given.
    EXPECT_EQ(gestor.ExaminarFicheroErrores(erroresRuta, carpeta / "sin_formatos.txt"), Estado::SinFormato);
}

// A record that breaks off before its kind can be read might have been a serious one, so the file
// must not be taken as holding only harmless entries.
TEST_F(GesPresentacion, AnErrorFileCutBeforeOrInsideItsKindColumnIsDamagedNeverClean)
{
    const std::string grave = Registro("GRV", "Fallo grave");
    const size_t columna = grave.find("GRV");
    ASSERT_NE(columna, std::string::npos);
    // The kind starts at 41, so the cuts fall at 5 (inside the record number), 41 (just before the
    // kind), 44 (after "GRV" without its padding) and 45 (one blank short). Even with the three
    // letters present, a column that lacks part of its five bytes is unreadable.
    for (const size_t largo : {size_t{5}, columna, columna + 3, columna + 4}) {
        // A whole harmless record goes first, so the file has one good entry and the damaged tail
        // alone must decide the state.
        pruebas::Escribir(erroresRuta, Registro("MEN", "Inicio") + "\r\n" + grave.substr(0, largo));
        EXPECT_EQ(gestor.ExaminarFicheroErrores(erroresRuta, formatos), Estado::Ilegible) << largo;
    }
}

TEST_F(GesPresentacion, TheSeriousErrorFileIsShownThroughTheView)
{
    std::vector<std::string> mostradas;
    // The view set here takes the place of the window, so no dialog opens and no script of windows
    // is needed. The lines are copied out for the checks after the run.
    gestor.VistaFichero([&](const std::string&, const std::vector<std::string>& l) { mostradas = l; });
    EXPECT_FALSE(Ejecutar(Programa(Registro("GRV", "Fallo grave"), "exit 1")));
    // One record gives one line; the CRLF at its end does not add an empty second one.
    ASSERT_EQ(mostradas.size(), 1u);
    EXPECT_NE(mostradas[0].find("Fallo grave"), std::string::npos);
}

// The lines are tables made of fixed columns: a proportional font or wrapped lines would break
// their alignment.
TEST_F(GesPresentacion, ASeriousErrorFileIsShownInAFixedWidthFontWithoutWrapping)
{
    struct Caso {
        const char* idioma;
        std::string aviso;
        std::string grave;
    };
    // The print module's lines: fixed columns, the last one wider than the window.
    const std::string largo = "00002|" + std::string(30, ' ') + "|105|GRV  |" + std::string(160, '-') + "FIN";
    const std::vector<Caso> casos = {
        {"C", "Aviso previo", "Fallo ÑÇÁ en la declaración"},
        {"E", "Aurretiko abisua", "Akatsa ÑÇÁ aitorpenean"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        plataforma::Grabador().Limpiar();
        // Registro pads in UTF-8 and the conversion to the ANSI code page comes after, so each
        // accented letter shortens the record by one byte: four for "Fallo ÑÇÁ en la declaración".
        // The kind stands before the description and keeps its place at byte 41.
        const std::string errores =
            *plataforma::Utf8AAnsi(Registro("AVI", c.aviso) + Registro("GRV", c.grave) + largo + "\r\n");
        // Filled in by the step while the window is open and checked after the run, when the
        // window can no longer be asked.
        QString mostrado;
        bool fija = false;
        bool sinCortes = false;
        pruebas::GuionVentanas guion;
        guion.Luego("F_MOSTRAR", [&](QWidget& w) {
            auto* texto = w.findChild<QPlainTextEdit*>("txtMensajes");
            // A failed ASSERT leaves only this lambda, not the test; it is allowed here because
            // the lambda returns nothing.
            ASSERT_NE(texto, nullptr);
            EXPECT_TRUE(texto->isVisible());
            mostrado = texto->toPlainText();
            // QFontInfo describes the font really in use, while the widget's own font only says
            // what was asked for. A missing fixed font replaced by a proportional one is therefore
            // noticed.
            fija = QFontInfo(texto->font()).fixedPitch();
            // Unwrapped: the long line runs past the edge and the box scrolls sideways to it.
            sinCortes = texto->lineWrapMode() == QPlainTextEdit::NoWrap &&
                        texto->horizontalScrollBar()->maximum() > 0;
            // The language is part of the name so that the second picture does not replace the
            // first.
            EXPECT_TRUE(pruebas::GuardarPantalla(w, std::string("F_MOSTRAR_errores_") + c.idioma));
            static_cast<QDialog&>(w).reject();
        });
        EXPECT_FALSE(Ejecutar(Programa(errores, "exit 1")));
        EXPECT_TRUE(guion.booTerminado()) << guion.strFallos() << guion.strPendientes();
        EXPECT_TRUE(guion.Fallos().empty()) << guion.strFallos();
        EXPECT_TRUE(fija);
        EXPECT_TRUE(sinCortes);
        // The long line has 210 characters (47 before the dashes, 160 dashes and "FIN"), so
        // finding it whole shows that it was neither cut at the usual record length nor split.
        EXPECT_TRUE(mostrado.contains(QString::fromStdString(largo)));
        // The file was written in ANSI and this text is UTF-8, so a match also proves that the
        // window decoded the code page.
        EXPECT_TRUE(mostrado.contains(QString::fromStdString(c.grave)));
        // The window shows the file; no box tells its lines as well.
        for (const auto& a : Avisos())
            EXPECT_EQ(a.texto.find(c.grave), std::string::npos) << a.texto;
    }
}

TEST_F(GesPresentacion, WithoutAPrinterTheErrorFileIsPrintedToAPdfFileInBothLanguages)
{
    // pdftotext reads the text back out of the PDF; without that program the last check of the
    // loop cannot be made.
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    // An empty list stands for a machine without printers. This setting and KTB_DATOS belong to
    // the whole process, hence the two lines that undo them at the end.
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{});
    const std::string datos = carpeta / "datos";
    // The folder where the PDF must appear, as checked below through the path named in the box.
    setenv("KTB_DATOS", datos.c_str(), 1);
    const std::string errores =
        carpeta.Crear("errores.txt", *plataforma::Utf8AAnsi(Registro("GRV", "Fallo ÑÇÁ en la declaración")));
    struct Caso {
        const char *idioma, *dispositivo, *guardado;
    };
    for (const Caso& c : {Caso{"C", "Fichero PDF", "El documento se ha guardado en "},
                          Caso{"E", "PDF fitxategia", "Dokumentua hemen gorde da: "}}) {
        SCOPED_TRACE(c.idioma);
        plataforma::Grabador().Limpiar();
        // The window is built without being run, so the test can look at its controls and press
        // the button itself.
        auto ventana = clsGesPresentacion::VentanaFichero(errores, c.idioma);
        EXPECT_EQ(ventana->cboImpresoras()->currentText().toStdString(), c.dispositivo);
        // With no printer the PDF entry is the chosen one, and that must be enough to enable
        // printing.
        ASSERT_TRUE(ventana->cmd()->isEnabled());
        ventana->cmd()->click();
        ASSERT_EQ(Avisos().size(), 1u);
        const std::string& dicho = Avisos()[0].texto;
        // rfind with position 0 can match only at the start, so this asks whether the box begins
        // with the expected wording.
        ASSERT_EQ(dicho.rfind(c.guardado, 0), 0u) << dicho;
        // What follows the wording is the bare path, with no full stop or quotes after it, so it
        // can be used as a file name.
        const std::string pdf = dicho.substr(std::string(c.guardado).size());
        EXPECT_EQ(std::filesystem::path(pdf).parent_path(), std::filesystem::path(datos));
        EXPECT_NE(pruebas::TextoDePdf(pdf).find("Fallo ÑÇÁ en la declaración"), std::string::npos);
    }
    plataforma::EstablecerImpresorasDePrueba(std::nullopt);
    unsetenv("KTB_DATOS");
}

// The manager tells where the documents are only when the run succeeded, the device is a PDF file
// and the files exist. The failed run and the printer case leave both files on disk and still
// expect no box about them.
TEST_F(GesPresentacion, ARunOnAPdfDeviceEndsTellingWhereItsDocumentsAre)
{
    const std::string pdf = carpeta / "datos/Impreso_20040305_100000.pdf";
    // A further document of the same run takes the name of the device with _2 before the
    // extension; the manager has to find it although only the first name is in the parameters.
    const std::string segundo = carpeta / "datos/Impreso_20040305_100000_2.pdf";
    struct Caso {
        const char* nombre;
        std::string idioma, impresora, errores, final;
        std::vector<std::string> dicho; // the pieces of the one box about the files; none when empty
    };
    const std::string ambos = "touch '" + pdf + "' '" + segundo + "'";
    const std::vector<Caso> casos = {
        {"one document",
         "C",
         pdf,
         Registro("AVI", "aviso"),
         "touch '" + pdf + "'; exit 0",
         {"El documento se ha guardado en " + pdf}},
        {"two documents, Basque",
         "E",
         pdf,
         Registro("AVI", "aviso"),
         ambos + "; exit 0",
         {"Dokumentuak hemen gorde dira:\n" + pdf + "\n" + segundo}},
        {"a failed run", "C", pdf, Registro("GRV", "Fallo"), ambos + "; exit 1", {}},
        {"a printer", "C", "Laser", Registro("AVI", "aviso"), ambos + "; exit 0", {}},
    };
    // touch creates files but not folders, so the folder has to be there before the first run.
    std::filesystem::create_directories(carpeta / "datos");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::Grabador().Limpiar();
        // Removes what the previous case left, or "one document" and "two documents" could not be
        // told apart by the files present. Removing a file that is not there is no error.
        std::filesystem::remove(pdf);
        std::filesystem::remove(segundo);
        gestor.strIdioma(c.idioma);
        clsGesPresentacion::ParametrosImpresion p;
        p.strImpresora = c.impresora;
        p.strFicheroErrores = erroresRuta;
        // Ejecutar is not handed the device: the manager learns it through this call, which
        // therefore has to come before the run.
        ASSERT_TRUE(gestor.booEscribirParametros(parametros, p));
        // A view that does nothing keeps the serious entry of the failed run from opening a window
        // that no script would close.
        gestor.VistaFichero([](const std::string&, const std::vector<std::string>&) {});
        // The expected result comes from the case itself: success exactly when its entries hold no
        // "GRV".
        EXPECT_EQ(Ejecutar(Programa(c.errores, c.final)), c.errores.find("GRV") == std::string::npos);
        std::vector<std::string> dicho;
        // Keeps only the boxes that name a PDF, so the one that may tell of a failure does not
        // disturb the comparison.
        for (const auto& a : Avisos())
            if (a.texto.find(".pdf") != std::string::npos)
                dicho.push_back(a.texto);
        // Comparing whole lists checks the number of boxes as well as their text; an empty list
        // means that none may appear.
        EXPECT_EQ(dicho, c.dicho);
    }
}

// Both files are told in a single box, with the Internet file first and its title on the box. A
// sheet that went to a printer has no document to name.
TEST_F(GesPresentacion, AnInternetRunEndsNamingTheInternetFileAndTheSheetsDocument)
{
    const std::string pdf = carpeta / "datos/Impreso_20040305_100000.pdf";
    const std::string internet = carpeta / "datos/2004T01I12345678Z.917";
    struct Caso {
        const char* nombre;
        std::string idioma, impresora, final;
        std::string dicho, titulo; // the one box about the files; none when empty
    };
    // In "no file made" both paths are in the parameters and the run succeeds, but nothing was
    // written: being named there is not enough for a file to be announced.
    const std::vector<Caso> casos = {
        {"sheet on a PDF file", "C", pdf, "touch '" + pdf + "' '" + internet + "'; exit 0",
         "El fichero Internet se ha guardado en " + internet + "\n\nEl documento se ha guardado en " + pdf,
         "Fichero Internet"},
        {"sheet on a printer, Basque", "E", "Laser", "touch '" + internet + "'; exit 0",
         "Interneteko fitxategia hemen gorde da: " + internet, "Interneteko Fitxategia"},
        {"no file made", "C", pdf, "exit 0", "", ""},
    };
    std::filesystem::create_directories(carpeta / "datos");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::Grabador().Limpiar();
        std::filesystem::remove(pdf);
        std::filesystem::remove(internet);
        gestor.strIdioma(c.idioma);
        clsGesPresentacion::ParametrosImpresion p;
        p.strImpresora = c.impresora;
        p.strFicheroErrores = erroresRuta;
        // This field makes the run an Internet one; the rest of the parameters are as in a plain
        // print.
        p.strFicheroInternet = internet;
        ASSERT_TRUE(gestor.booEscribirParametros(parametros, p));
        EXPECT_TRUE(Ejecutar(Programa(Registro("AVI", "aviso"), c.final)));
        std::vector<std::pair<std::string, std::string>> dicho;
        // Either extension selects the box, so a second box that told the document separately
        // would be caught by the count below.
        for (const auto& a : Avisos())
            if (a.texto.find(".pdf") != std::string::npos || a.texto.find(".917") != std::string::npos)
                dicho.emplace_back(a.texto, a.titulo);
        if (c.dicho.empty()) {
            EXPECT_TRUE(dicho.empty());
        } else {
            ASSERT_EQ(dicho.size(), 1u);
            EXPECT_EQ(dicho[0].first, c.dicho);
            EXPECT_EQ(dicho[0].second, c.titulo);
        }
    }
}

// Compares the file byte for byte, so the order, the letter case of the keys, the CRLF line ends
// and the empty values are all fixed by this test.
TEST_F(GesPresentacion, ParameterFileKeysInOrder)
{
    clsGesPresentacion::ParametrosImpresion p;
    p.lngCopiasInteresado = 2;
    p.lngCopiasAdministracion = 1;
    p.strImpresora = "/tmp/x.pdf";
    p.strIdioma = "E";
    p.strFicheroDatos = "/d";
    p.strFicheroErrores = "/e";
    ASSERT_TRUE(gestor.booEscribirParametros(parametros, p));
    // The fields not set above show their initial values: two empty ones, KTB=S and 1 for the last
    // key. \xF3 is the ó of the ANSI code page, which shows that the file is not written in UTF-8.
    EXPECT_EQ(pruebas::Leer(parametros), "[Parametros]\r\nCopiasInteresado=2\r\nCOPIASADMINISTRACION=1\r\n"
                                         "IMPRESORA=/tmp/x.pdf\r\nIDIOMA=E\r\nFICHERODATOS=/d\r\n"
                                         "FICHEROERRORES=/e\r\nFICHEROINTERNET=\r\nFormatoDatos=\r\n"
                                         "KTB=S\r\nOrigenGrabaci\xF3n=1\r\n");
}

TEST_F(GesPresentacion, ParameterFileThatCannotBeWrittenIsTold)
{
    // The parent folders do not exist and are not created for the caller; the result is false and
    // a box is shown.
    EXPECT_FALSE(gestor.booEscribirParametros(carpeta / "no/existe/par.ini", {}));
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_NE(Avisos()[0].texto.find("parámetros"), std::string::npos);
}

TEST_F(GesPresentacion, CommonFieldIgnoresBlanksAndCase)
{
    // Builds a row as a collection with one value under its column name, the form in which the
    // check receives its rows.
    auto fila = [](const std::string& v) {
        auto c = std::make_shared<plataforma::Coleccion>();
        c->Add(plataforma::Variant(v), "EJERCICIO");
        return c;
    };
    plataforma::Coleccion filas;
    // With no rows there is nothing that differs, so the field counts as common.
    EXPECT_TRUE(gestor.booComprobarCampoComun("EJERCICIO", filas));
    filas.Add(plataforma::Variant(fila("2004 ")));
    filas.Add(plataforma::Variant(fila(" 2004")));
    // "2004 " and " 2004" are the same value once the blanks around them are dropped; the third
    // row, 2003, is a real difference.
    EXPECT_TRUE(gestor.booComprobarCampoComun("EJERCICIO", filas));
    filas.Add(plataforma::Variant(fila("2003")));
    EXPECT_FALSE(gestor.booComprobarCampoComun("EJERCICIO", filas));
}

} // namespace

namespace
{

// The name joins the year, the period letter, two digits of period, and then either "i" with the
// tax number or "c" with E and a six-digit counter. Exactly one declaration gives the "i" form; 3
// and also 0 give the "c" form.
TEST_F(GesPresentacion, InternetFileNames)
{
    struct Caso {
        int16_t ejercicio;
        const char* periodicidad;
        int16_t periodo;
        int32_t declaraciones;
        const char* nif;
        const char* nombre;
        bool aviso;
    };
    // The tax number is cut to eight characters: X1234567L gives X1234567. " a " is trimmed and
    // put in capitals, and a yearly file takes period 00 without a warning even when 4 is passed.
    // A month, quarter or half-year out of range also becomes 00, but with a warning. An unknown
    // letter becomes X and keeps its period, so "Q" with 7 gives X07.
    const std::vector<Caso> casos = {
        {2003, "T", 2, 1, "X1234567L", "2003T02iX1234567.917", false},
        {2003, "T", 2, 3, "X1234567L", "2003T02cE000001.917", false},
        {2003, " a ", 4, 1, "B1", "2003A00iB1.917", false},
        {2003, "M", 0, 1, "B1", "2003M00iB1.917", true},
        {2003, "T", 5, 1, "B1", "2003T00iB1.917", true},
        {2003, "S", 3, 1, "B1", "2003S00iB1.917", true},
        {2003, "Q", 7, 1, "B1", "2003X07iB1.917", true},
        {2003, "M", 13, 0, "B1", "2003M00cE000001.917", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma::Grabador().Limpiar();
        // The folder is passed with a slash at its end here and without one in the next test; both
        // must give a path with a single separator.
        EXPECT_EQ(gestor.strNombreFicheroInternet(c.ejercicio, c.periodicidad, c.periodo, c.declaraciones,
                                                  c.nif, "917", carpeta.ruta() + "/"),
                  carpeta / c.nombre);
        EXPECT_EQ(!Avisos().empty(), c.aviso);
    }
}

TEST_F(GesPresentacion, CollectiveInternetNameTakesTheFirstFreeCounter)
{
    // Number 1 is taken by this file, so the search has to go on to 000002 instead of offering a
    // name that would overwrite it.
    carpeta.Crear("2003T02cE000001.917");
    EXPECT_EQ(gestor.strNombreFicheroInternet(2003, "T", 2, 3, "", "917", carpeta.ruta()),
              carpeta / "2003T02cE000002.917");
}

TEST_F(GesPresentacion, ExerciseOutOfRangeIsToldAndTheCurrentYearUsed)
{
    // Fixes the current year, which the fallback uses; otherwise the expected name would change
    // with the calendar.
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMD(2004, 6, 1));
    const std::string nombre = gestor.strNombreFicheroInternet(-1, "T", 1, 1, "b1", "917", carpeta.ruta());
    // Released before the checks, so a failing ASSERT cannot leave the clock fixed for later
    // tests.
    plataforma::Reloj::Fijar(std::nullopt);
    EXPECT_EQ(nombre, carpeta / "2004T01iB1.917");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto, "Ejercicio incorrecto '-1' se asume '2004'");
}

} // namespace
