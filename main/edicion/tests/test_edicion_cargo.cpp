// The signer's position ("Cargo") from the box a user types it in to the printed page: the
// presenter's and the declarants' own positions and the representative's, typed in the real
// person windows, stored, carried into the data file, and printed by the real print module on
// the cover sheet and the forms of a presentation to the PDF device, in Castilian and in Basque.
#include "dll/deposito/BaseDatos.h"
#include "main/arranque/VarGlobal.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Espera.h"
#include "plataforma/Fecha.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/GuionVentanas.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using principal::F_DECLARANTE;
using principal::F_PRESENTADOR;
using pruebas::Rellenar;

class EdicionCargo : public pruebas::ProgramaPrueba
{
  protected:
    void SetUp() override
    {
        // Fixed before the base set-up starts the program, so that the program sees this date from
        // its first step. It is the same day that Presentar types as the date of the presentation.
        plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 5, 10, 10, 0, 0));
        ProgramaPrueba::SetUp();
        plataforma::EsperarVentanas(true);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, and the fixed date is cleared last so that later
        // tests do not inherit it.
        plataforma::EsperarVentanas(false);
        ProgramaPrueba::TearDown();
        plataforma::Reloj::Fijar(std::nullopt);
    }
    void Esperar()
    {
        // Waits for the queued window steps to finish. The notices are passed as a function, so
        // they are read at the moment they are needed and not when the wait begins.
        guion.EsperarFin(300000, [this] { return Avisos(); });
    }
    static void Pulsar(QWidget& w, const char* p_strBoton)
    {
        auto* b = w.findChild<QPushButton*>(p_strBoton);
        // A simulated click on a disabled button does nothing and reports nothing, so the state is
        // checked first. The assertion leaves only this helper; the calling step goes on.
        ASSERT_TRUE(b && b->isEnabled()) << w.objectName().toStdString() << " " << p_strBoton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Sql(const char* p_strSql)
    {
        ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(p_strSql, true, true))
            << p_strSql;
    }
    // Turns a result into one text to compare in a single step: cells joined by a bar, each row
    // ended by a line break, as in "22222222J|SOCIA" and its break. Row order matters, so a query
    // that can give several rows needs its ORDER BY.
    std::string Filas(const std::string& p_strSql)
    {
        plataforma::Coleccion filas;
        principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(p_strSql, filas);
        std::string r;
        for (const auto& f : filas) {
            std::string linea;
            for (const auto& v : *f.Como<plataforma::Coleccion>())
                linea += (linea.empty() ? "" : "|") + v.CStr();
            r += linea + "\n";
        }
        return r;
    }
    // The text of every PDF the presentation left in the data folder since p_Desde.
    std::string TextoImpreso(fs::file_time_type p_Desde)
    {
        // Both language rounds print into the same folder. Without the time limit the Basque round
        // would also read the Castilian PDFs and could find there a position it did not print.
        std::string texto;
        for (const auto& e : fs::recursive_directory_iterator(carpeta.ruta()))
            if (e.is_regular_file() && e.path().extension() == ".pdf" && e.last_write_time() >= p_Desde)
                texto += pruebas::TextoDePdf(e.path().string());
        return texto;
    }
    void Presentar();

    pruebas::GuionVentanas guion;
};

// Both declarations chosen in the selection window and presented on paper to the PDF device.
void EdicionCargo::Presentar()
{
    // The selection window counts as ready when cmd(4) is enabled. The last step presses that very
    // button, and Pulsar fails on a disabled one.
    const auto preparada = [](QWidget& w) {
        auto* b = w.findChild<QPushButton*>("cmd(4)");
        return b && b->isEnabled();
    };
    // The steps are queued before the menu action opens the first window, and are taken in this
    // order: selection, printer, selection again.
    guion.Luego(
        "F_SELECCION",
        [](QWidget& w) {
            auto* lista = w.findChild<QTreeWidget*>("lstPresentacion");
            ASSERT_TRUE(lista);
            ASSERT_EQ(lista->topLevelItemCount(), 2);
            // A plain click selects the first row and drops any earlier selection; the Control
            // click adds the second row instead of replacing the first.
            for (int i = 0; i < 2; ++i)
                QTest::mouseClick(lista->viewport(), Qt::LeftButton,
                                  i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                                  lista->visualItemRect(lista->topLevelItem(i)).center());
            Pulsar(w, "cmd(1)");
        },
        preparada);
    guion.Luego("F_IMPRESORA", [](QWidget& w) {
        auto* cbo = w.findChild<QComboBox*>("cboImpresoras");
        ASSERT_TRUE(cbo);
        // Looks for PDF in the printer's name in any case. The loop does not stop at a match, so
        // with several the last one stays chosen.
        for (int i = 0; i < cbo->count(); ++i)
            if (cbo->itemText(i).contains("PDF", Qt::CaseInsensitive))
                cbo->setCurrentIndex(i);
        for (const auto& [caja, texto] : {std::pair{"txtFecha", "10/05/2004"},
                                          {"txtLocalidad", "BILBAO"},
                                          {"txtInteresado", "1"},
                                          {"txtAdministracion", "1"}}) {
            auto* t = w.findChild<QLineEdit*>(caja);
            ASSERT_TRUE(t) << caja;
            t->setFocus();
            // Selects what the box may already hold, so that the typed text replaces it and is not
            // added to it.
            t->selectAll();
            QTest::keyClicks(t, texto);
        }
        Pulsar(w, "cmdAceptar");
    });
    guion.Luego(
        "F_SELECCION", [](QWidget& w) { Pulsar(w, "cmd(4)"); }, preparada, 180000);
    mdi->findChild<QAction*>("mnuImpresos(0)")->trigger();
    Esperar();
}

// A station whose data database is of the design before the signer's position: the program
// carries it into the current design at its start, rows and all.
class BaseAnterior : public pruebas::ProgramaPrueba
{
  protected:
    // Does not call the base SetUp: the old database and the settings have to be in place before
    // the program starts, and Arrancar starts it at the end.
    void SetUp() override
    {
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        setenv("KTB_WINDIR", carpeta.Ruta("win").c_str(), 1);
        plataforma::Grabador().Limpiar();
        const std::string bde = carpeta.Ruta("TR917_BDE.mdb");
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", bde);
        // Takes the current empty database back to the earlier design by removing the version
        // table and both CARGO columns. The declarant is stored as two rows tied by the NIF, one
        // in PERSONAS and one in DECLARANTES, so that the test can see whether both survive.
        deposito::BaseDatos::Abrir(bde, {})->EjecutarGuion(
            "DROP TABLE T_VERSION; ALTER TABLE DECLARANTES DROP COLUMN CARGO;"
            "ALTER TABLE PRESENTADORES DROP COLUMN CARGO;"
            "INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, PRO, MUN, CPO, TEL) VALUES ('87654321X', "
            "'LOPEZ GARCIA MARIA', 'CL', 'MAYOR', '1', 'Vizcaya', 'Bilbao', '48001', '944222222');"
            "INSERT INTO DECLARANTES (NIF, TIPO_CON) VALUES ('87654321X', 'D');");
        // The stream is a temporary, closed and written out at the end of this statement, so the
        // settings are complete on disk before the program reads them.
        std::ofstream(carpeta.Ruta("TR917_2003.INI"))
            << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
        Arrancar();
    }
};

} // namespace

TEST_F(BaseAnterior, AnOlderDataDatabaseGainsTheSignersPositionAndKeepsItsRows)
{
    {
        // Read as any SQLite tool reads it, and let go before the program writes.
        auto bd = deposito::BaseDatos::Abrir(carpeta.Ruta("TR917_BDE.mdb"), {false, true});
        EXPECT_EQ(bd->Consultar("SELECT MAX(NUMERO) FROM T_VERSION")->Texto(0), "1");
        // Both tables are checked, since each lost its own column in the set-up.
        for (const char* tabla : {"DECLARANTES", "PRESENTADORES"}) {
            const auto columnas = bd->Columnas(tabla);
            EXPECT_NE(std::find(columnas.begin(), columnas.end(), "CARGO"), columnas.end()) << tabla;
        }
        // The join gives a row only if the person and the declarant are both still there with the
        // same NIF.
        auto fila =
            bd->Consultar("SELECT P.NOM, D.TIPO_CON FROM PERSONAS P JOIN DECLARANTES D ON D.NIF = P.NIF");
        ASSERT_FALSE(fila->EOF_()) << "the declarant was lost";
        EXPECT_EQ(fila->Texto(0), "LOPEZ GARCIA MARIA");
        EXPECT_EQ(fila->Texto(1), "D");
    }
    // And the declarant's window stores a position for it.
    auto* v = Activa(F_DECLARANTE::Abrir(mdi.get(), "87654321X", "C"));
    ASSERT_TRUE(v);
    pruebas::Escribir(v->txt(28), "tesorera");
    // Leaving the box lets its own handling finish before cmd(0) stores the window.
    pruebas::Salir(v->txt(28));
    v->findChild<QPushButton*>("cmd(0)")->click();
    QApplication::processEvents();
    plataforma::Coleccion filas;
    principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT CARGO FROM DECLARANTES",
                                                                         filas);
    // One row also shows that the window stored the position in the existing declarant and did not
    // add a second one. Collections count from 1, so this is the first cell of the first row.
    ASSERT_EQ(filas.Count(), 1) << Avisos();
    EXPECT_EQ(filas.Item(1).Como<plataforma::Coleccion>()->Item(1).CStr(), "TESORERA") << Avisos();
}

// Runs the whole path twice in one program, first in Castilian and then in Basque: type, store,
// read back, present, and search the printed text.
TEST_F(EdicionCargo, TheSignersPositionsTypedInThePersonWindowsArePrintedOnTheFormsInBothLanguages)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    // The four positions of a round are different words, so finding one in the printed text tells
    // whose it is.
    struct Caso {
        const char* idioma;
        // The presenter's, the first declarant's (no representative), the second declarant's
        // own and its representative's positions.
        const char *presentador, *declarante, *otro, *representante;
        const char* provincia; // the beginning of its name in the language
    };
    for (const Caso& c : {Caso{"C", "gerente", "administradora", "socia", "apoderado", "Viz"},
                          Caso{"E", "zuzendaria", "administraria", "bazkidea", "ahalduna", "Biz"}}) {
        SCOPED_TRACE(c.idioma);
        // The second round enters the same people and declarations again, so the rows of the first
        // must go. Presenters are deleted before the persons they point to by NIF.
        if (std::string(c.idioma) == "E") {
            mdi->findChild<QAction*>("mnuIdEus(0)")->trigger();
            ASSERT_EQ(mdi->strIdioma(), "E");
            for (const char* sql : {"DELETE FROM PRESENTADORES", "DELETE FROM PERSONAS"})
                Sql(sql);
        }
        plataforma::Grabador().Limpiar();
        // Taken from the clock of the file system library, because TextoImpreso compares it with
        // the write times of the files.
        const auto desde = fs::file_time_type::clock::now();

        guion.Luego("F_PRESENTADOR", [&](QWidget& w) {
            auto& v = static_cast<F_PRESENTADOR&>(w);
            ASSERT_TRUE(v.txt(28)) << "the presenter's position has no box";
            // Typed in lower case on purpose: the checks further down expect upper case, so they
            // also cover the conversion. Box 28 holds the position.
            Rellenar(v, {{0, "12345678z"},
                         {1, "gestoria norte, ana"},
                         {2, "CL"},
                         {3, "mayor"},
                         {4, "7"},
                         {9, c.provincia},
                         {10, "bilbao"},
                         {11, "48001"},
                         {12, "944111111"},
                         {28, c.presentador}});
            QTest::mouseClick(v.Opt(0), Qt::LeftButton);
            EXPECT_TRUE(pruebas::GuardarPantalla(w, std::string("F_PRESENTADOR_cargo_") + c.idioma));
            Pulsar(w, "cmd(0)");
        });
        mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
        Esperar();
        // This declarant has no representative and its boxes from 13 on, other than its own
        // position, stay empty, so it is the one who signs its form.
        guion.Luego("F_DECLARANTE", [&](QWidget& w) {
            auto& v = static_cast<F_DECLARANTE&>(w);
            ASSERT_TRUE(v.txt(28)) << "the declarant's position has no box";
            Rellenar(v, {{0, "87654321x"},
                         {1, "lopez garcia, maria"},
                         {2, "AV"},
                         {3, "libertad"},
                         {4, "12"},
                         {9, c.provincia},
                         {10, "getxo"},
                         {11, "48990"},
                         {12, "944222222"},
                         {28, c.declarante}});
            QTest::mouseClick(v.Opt(1), Qt::LeftButton);
            Pulsar(w, "cmd(0)");
        });
        // An empty NIF opens the window for a new declarant. Its step is already queued, and
        // Esperar lets it run to the end before the next one is prepared.
        F_DECLARANTE::Abrir(mdi.get(), "", c.idioma);
        Esperar();
        guion.Luego("F_DECLARANTE", [&](QWidget& w) {
            auto& v = static_cast<F_DECLARANTE&>(w);
            Rellenar(v, {{0, "22222222j"},
                         {1, "ruiz ortiz, ana"},
                         {2, "CL"},
                         {3, "san francisco"},
                         {4, "5"},
                         {9, c.provincia},
                         {10, "bilbao"},
                         {11, "48003"},
                         {12, "944444444"},
                         {28, c.otro}});
            QTest::mouseClick(v.Opt(1), Qt::LeftButton);
            // The representative's boxes repeat the declarant's 13 places further on: NIF 0 and
            // 13, province 9 and 22, telephone 12 and 25. The position breaks the pattern, with 28
            // for the declarant and 29 for the representative.
            Rellenar(v, {{13, "11111111h"},
                         {14, "lopez ruiz, pedro"},
                         {15, "CL"},
                         {16, "san juan"},
                         {17, "4"},
                         {22, c.provincia},
                         {23, "getxo"},
                         {24, "48991"},
                         {25, "944333333"},
                         {29, c.representante}});
            EXPECT_TRUE(pruebas::GuardarPantalla(w, std::string("F_DECLARANTE_cargo_") + c.idioma));
            Pulsar(w, "cmd(0)");
        });
        F_DECLARANTE::Abrir(mdi.get(), "", c.idioma);
        Esperar();
        // Storing the three windows must not have raised a single notice, or the rows checked next
        // could not be relied on.
        ASSERT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
        const std::string P = plataforma::UCase(c.presentador), D = plataforma::UCase(c.declarante),
                          O = plataforma::UCase(c.otro), R = plataforma::UCase(c.representante);
        EXPECT_EQ(Filas("SELECT CARGO FROM PRESENTADORES"), P + "\n");
        // Sorted by NIF, so the declarant entered second comes first.
        EXPECT_EQ(Filas("SELECT NIF, CARGO FROM DECLARANTES ORDER BY NIF"),
                  "22222222J|" + O + "\n87654321X|" + D + "\n");
        EXPECT_EQ(Filas("SELECT CARGO FROM REPRESENTANTES"), R + "\n");
        // Each window shows the stored position again.
        guion.Luego("F_DECLARANTE", [&](QWidget& w) {
            auto& v = static_cast<F_DECLARANTE&>(w);
            // Reopened by its NIF, the window must show each position in its own box; swapped
            // boxes would fail here even though both values are stored.
            EXPECT_EQ(v.Texto(28), O);
            EXPECT_EQ(v.Texto(29), R);
            Pulsar(w, "cmd(1)");
        });
        F_DECLARANTE::Abrir(mdi.get(), "22222222J", c.idioma);
        Esperar();

        // The declarations go straight into the tables, one for each declarant with one operation
        // each. They are the two rows that Presentar expects in the selection list.
        for (const char* sql :
             {"INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA, DESTINO) "
              "VALUES "
              "('87654321X', 2004, '1T', '', '', '-'), ('22222222J', 2004, '1T', '', '', '-')",
              "INSERT INTO OPERACIONES VALUES ('87654321X', 2004, '1T', 'FR', '12345678901', 'E', 'DUPONT "
              "SARL', "
              "'100.00'), ('22222222J', 2004, '1T', 'DE', '136695976', 'A', 'MULLER GMBH', '50.00')"})
            Sql(sql);
        // Cleared again so that the check below sees only the notices of the presentation.
        plataforma::Grabador().Limpiar();
        // An assertion that fails inside Presentar leaves only that method; this wrapper stops the
        // test as well, before it reads an incomplete print.
        ASSERT_NO_FATAL_FAILURE(Presentar());
        // Other notices are allowed during a presentation. Only those containing one of these
        // texts fail, and the comparison is case-sensitive.
        for (const auto& a : plataforma::Grabador().Avisos())
            for (const char* aviso : {"cargo", "kargua", "Error", "GRV"})
                EXPECT_EQ(a.texto.find(aviso), std::string::npos) << "[" << a.titulo << "] " << a.texto;
        const std::string texto = TextoImpreso(desde);
        ASSERT_FALSE(texto.empty()) << "nothing was printed\n" << Avisos();
        // The cover sheet is signed by the presenter, the first form by its declarant, the
        // second by the representative: each box shows the position of the one who signs.
        for (const std::string& impreso : {P, D, R})
            EXPECT_NE(texto.find(impreso), std::string::npos) << impreso << " is not printed\n" << texto;
        // In Castilian GERENTE, ADMINISTRADORA and APODERADO must be printed, while SOCIA must not
        // appear: its owner is stored with that position, but the representative signs instead.
        EXPECT_EQ(texto.find(O), std::string::npos)
            << "the declarant's own position beside its representative";
    }
}
