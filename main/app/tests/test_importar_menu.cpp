// The import command of the real main program, started from its menu and run offscreen: the
// wizard driven step by step over the shipped definitions and a real data database; its
// counters and the stored rows equal what Python counts in the file (the sqlite3 shell reads
// the database), in both languages and both character sets; every step is saved as a picture.
#include "main/app/ImportarDatos.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/presentacion/clsModeloImportacion917.h"
#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ProximoArranque.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "dll/entrega/F_ARBOL_ERRORES.h"
#include "dll/ingesta/F_IMPORTAR.h"
#include "main/modelo/Globales.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

namespace
{

// An independent reading of the file: declarant records, operation records, and of these the
// ones rejected (a country outside the list the definitions hold, or another declarant's NIF),
// plus the lines no format accepts.
const char* const kContar = R"(
import sqlite3, sys
paises = {r[0] for r in sqlite3.connect(sys.argv[3]).execute('SELECT CODIGO FROM LISTA_PAISES')}
lineas = open(sys.argv[1], encoding=sys.argv[2], newline='').read().splitlines()
decl = ops = rech = otros = 0
nif = ''
for l in lineas:
    if l[:4] == '1917' and len(l) == 250:
        decl += 1; nif = l[8:17]
    elif l[:4] == '2917' and len(l) == 250:
        ops += 1
        if l[17:19] not in paises or l[8:17] != nif: rech += 1
    else:
        otros += 1
print(decl, ops, rech, otros)
)";

// Each case ties a language to a character set. The set must be used the same way in three places:
// the encoding Fichero writes, the set chosen in the wizard, and the encoding name given to
// Python. If one differed, the accented names would be read wrongly.
struct Caso {
    const char* idioma;
    int juego; // 0 ANSI (Windows-1252), 1 ASCII (CP850)
};

// Each test gets its own folder and a complete start of the program on it, so the database begins
// without presenter or declarants. Tests act through menu actions and a script hook, then read the
// result from outside with the sqlite3 shell.
class ImportarMenu : public pruebas::ConCarpeta, public ::testing::WithParamInterface<Caso>
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // Both variables are set before Main so that this start works on the test's folder.
        // TearDown unsets them so that nothing started later in the process inherits a deleted
        // path.
        setenv("KTB_DATOS", Ruta("datos").c_str(), 1);
        setenv("KTB_WINDIR", Ruta("windows").c_str(), 1);
        std::filesystem::create_directories(Ruta("windows"));
        mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
        ASSERT_TRUE(mdi) << pruebas::Avisos();
        mdi->strIdioma(GetParam().idioma);
        // Boxes recorded while the program starts are dropped here, because several tests demand
        // an exact count of boxes, such as one refusal or none at all.
        plataforma::Grabador().Limpiar();
        // The path is taken from the started program rather than built from the folder name, so it
        // can only be filled in after Main has succeeded.
        bde = plataforma::UnirRuta(principal::VarGlobal::Global().gstrCarpetaTrabajo, "TR917_BDE.mdb");
    }
    void TearDown() override
    {
        // The script hook is static and outlives the test, while the scripts hold references to
        // the test's locals. It has to be cleared here, or a later import would call into dead
        // variables.
        principal::ImportarDatos::fnGuion() = nullptr;
        // The main window goes first and the managers after it. The restart test below closes the
        // program in this same order, so both calls may run a second time here and must bear it.
        mdi.reset();
        principal::TR917_MAIN::LiberarGestores();
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }
    // The import command refuses to open without a presenter, so nearly every test calls this
    // first. The two rows share the NIF: PERSONAS carries name and telephone, PRESENTADORES only
    // the role. A failed assertion leaves this helper but not the test that called it.
    void AltaPresentador()
    {
        auto& bd = *principal::VarGlobal::Global().gobjBDEscritura;
        ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOM, TEL) VALUES ('B95123451', 'ASESORIA "
                                      "LARRAÑAGA SL', '944000000')",
                                      true, true));
        ASSERT_TRUE(bd.booEjecutarSQL(
            "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B95123451')", true, true));
    }
    // A separate process reads the database file, so it sees what was really committed and not
    // what the program's own connection holds. Every row printed ends in a line break, which is
    // why the expected texts end in "\n" too.
    std::string Sqlite(const std::string& sql)
    {
        const auto r = pruebas::Ejecutar("sqlite3", {bde, sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }
    // Seven lines: one declarant, five operations and one line of rubbish. Of the operations, one
    // has the country XX and one another declarant's NIF. With DE and FR in the country list and
    // XX not, Python prints "1 5 2 1", and 5 - 2 = 3 operations should be stored.
    std::string Fichero()
    {
        std::string texto;
        for (const auto& l :
             {prueba::RegistroDeclarante917("A58818501", "TALLERES ÑANDÚ SA", "2T"),
              prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(1), "WERK ÇÀ GMBH", 150025),
              prueba::RegistroOperacion917("A58818501", "XX", "1", "PAIS RARO", 10),
              prueba::RegistroOperacion917("B00000000", "DE", prueba::NifAleman(2), "OTRO", 10),
              std::string("basura"),
              prueba::RegistroOperacion917("A58818501", "FR", "40303265045", "ATELIER", 9900),
              prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(3), "ÚLTIMA", 100)})
            texto += l + "\r\n";
        // The accented letters used above exist in both character sets, so either conversion keeps
        // the names whole and both cases can expect the same stored text.
        return Crear("ops.txt",
                     GetParam().juego ? plataforma::Utf8AOem(texto, '?') : plataforma::Utf8AAnsi(texto, '?'));
    }

    // A declarant record and its operations with the n-th German VAT numbers, in Windows-1252.
    std::string FicheroOperaciones(const char* nombre,
                                   std::initializer_list<std::pair<int, const char*>> operaciones)
    {
        // The number n fixes both the VAT number and the amount, 1000 * n. Two files that use the
        // same n therefore hold the same operation under possibly different names, which is how
        // the tests tell adding from replacing.
        std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES ÑANDÚ SA", "2T") + "\r\n";
        for (const auto& [n, nom] : operaciones)
            texto +=
                prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(n), nom, 1000 * n) + "\r\n";
        return Crear(nombre, plataforma::Utf8AAnsi(texto, '?'));
    }
    // A declarant record and its operations from the n-th to the m-th German VAT number.
    std::string FicheroSerie(const char* nombre, int desde, int hasta)
    {
        // Both ends are included: 1 to 300 gives 300 operations, 1001 to 4000 gives 3000. Those
        // two ranges share no VAT number, so rows of the second file cannot pass for rows of the
        // first.
        std::string texto = prueba::RegistroDeclarante917("A58818501", "TALLERES ÑANDÚ SA", "2T") + "\r\n";
        for (int n = desde; n <= hasta; ++n)
            texto += prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(n),
                                                  "CLIENTE " + std::to_string(n), 1000 * n) +
                     "\r\n";
        return Crear(nombre, plataforma::Utf8AAnsi(texto, '?'));
    }
    // What the wizard's last step says when the run has ended.
    static std::string Resultado(ingesta::F_IMPORTAR& w)
    {
        // The label belongs to the wizard, so this has to be called while the window is still
        // open, from p_Despues.
        return w.findChild<QLabel*>("lbl(9)")->text().toStdString();
    }
    // Runs the wizard from the menu over a file; on a database that holds the declarant it
    // chooses add (0) or replace (1); p_Antes runs just before the last step is asked for,
    // p_Despues once the run has ended, with the window still open.
    void Importar(const std::string& f, int opcion,
                  const std::function<void(ingesta::F_IMPORTAR&)>& p_Antes = {},
                  const std::function<void(ingesta::F_IMPORTAR&)>& p_Despues = {})
    {
        // The script captures the arguments by reference, which holds because it runs inside
        // trigger() below. It stays installed after this method returns, so a test that triggers
        // the import again must set its own script first. An assertion that fails in it ends the
        // script only; the caller carries on.
        principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
            prueba::ElegirFicheroYDatos(w, f, 0);
            w.cmd(1)->click();
            ASSERT_EQ(w.intPaso(), 1) << pruebas::Avisos();
            w.cmd(1)->click();
            ASSERT_EQ(w.intPaso(), 2) << pruebas::Avisos();
            // Passing -1 is a check as well as a choice: it demands that the add and replace
            // buttons are disabled, that is, that the declarant is not stored yet.
            EXPECT_EQ(w.opt(0)->isEnabled(), opcion >= 0) << "the choice is offered only for existing data";
            if (opcion >= 0) {
                w.opt(opcion)->click();
                EXPECT_TRUE(
                    pruebas::GuardarPantalla(w, std::string("F_IMPORTAR_MENU_OPCION_") + GetParam().idioma));
            }
            if (p_Antes)
                p_Antes(w);
            // This click runs the whole storing pass before it returns. A cancelled or failed run
            // also ends on step 3, so reaching it does not prove that anything was stored; the
            // tests read the result text and the database for that.
            w.cmd(1)->click();
            ASSERT_EQ(w.intPaso(), 3) << pruebas::Avisos();
            if (p_Despues)
                p_Despues(w);
        };
        mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    }

    std::unique_ptr<principal::Mdi> mdi;
    std::string bde;
};

} // namespace

TEST_P(ImportarMenu, WithoutAPresenterTheCommandSaysSoAndOpensNothing)
{
    // The script only notes that it was called. If the flag stays false, the command stopped
    // before it opened the wizard.
    bool abierto = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR&) { abierto = true; };
    mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
    // Only one word of the message is looked for, enough to tell that the box speaks of the
    // presenter and does so in the language set on the main window.
    EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find(
                  std::string(GetParam().idioma) == "C" ? "presentador" : "aurkezlea"),
              std::string::npos);
    EXPECT_FALSE(abierto);
}

TEST_P(ImportarMenu, ScriptedRunFromTheMenuStoresWhatAnIndependentCountFinds)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3") && pruebas::HayPrograma(pruebas::kPython),
                        "sqlite3, python3");
    AltaPresentador();
    const std::string fichero = Fichero();
    // The country list comes from the shipped definitions, which Python opens as an SQLite
    // database whatever the file extension says. Thus both counts judge countries by the same list
    // but read the records by separate code.
    const auto cuenta = pruebas::Python({"-c", kContar, fichero, GetParam().juego ? "cp850" : "cp1252",
                                         std::string(KV_APP_DIR) + "/TR917_BDL.mdb"});
    ASSERT_TRUE(cuenta.ok()) << cuenta.errores;
    long decl = 0, ops = 0, rech = 0, otros = 0;
    ASSERT_EQ(std::sscanf(cuenta.salida.c_str(), "%ld %ld %ld %ld", &decl, &ops, &rech, &otros), 4);
    // These fixed numbers guard the independent count itself. If Python misread the file and found
    // nothing, comparing its zeros with the wizard's would prove little.
    ASSERT_EQ(decl, 1);
    ASSERT_EQ(ops, 5);

    const std::string sufijo = std::string(GetParam().idioma);
    // All the checks in the script are skipped if the command never opens the wizard, so the flag
    // is asserted after the trigger to keep such a run from passing.
    bool guion = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
        guion = true;
        EXPECT_FALSE(mdi->isEnabled()) << "the main window waits while the wizard is open";
        EXPECT_TRUE(mdi->booProcesoEnCurso);
        prueba::ElegirFicheroYDatos(w, fichero, GetParam().juego);
        ASSERT_GT(w.cboFormato()->count(), 0) << pruebas::Avisos();
        EXPECT_TRUE(pruebas::GuardarPantalla(w, "F_IMPORTAR_MENU_PASO0_" + sufijo, 30));
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 1) << pruebas::Avisos();
        EXPECT_TRUE(pruebas::GuardarPantalla(w, "F_IMPORTAR_MENU_PASO1_" + sufijo, 30));
        const auto contador = [&](const char* nombre, int fila) { return prueba::Contador(w, nombre, fila); };
        EXPECT_EQ(contador("lblProcesados", 0), decl);
        EXPECT_EQ(contador("lblProcesados", 1), ops);
        EXPECT_EQ(contador("lblRechazados", 1), rech);
        // An operation with errors is still kept; only a rejected one is not. Correct and
        // erroneous rows together must therefore give the number stored later, here 5 - 2 = 3.
        EXPECT_EQ(contador("lblCorrectos", 1) + contador("lblErroneos", 1), ops - rech);
        // Row 99 is the line for everything not taken. With this file it shows 1 line of rubbish
        // plus 2 rejected operations, 3 in all, so the rejected ones are counted here and in their
        // own row.
        EXPECT_EQ(contador("lblRechazados", 99), otros + rech)
            << "the lines no entity took, rejected ones included";
        // The wizard's error tree in the error tree window: the declarant's node with its
        // groups and the operations kept, each error under its node.
        auto& arbol = w.Asistente().objGesImportacion().objArbolErrores();
        int ventanas = 0;
        // The hook takes the place of the window that cmd(4) opens. It receives the tree and its
        // message source, fills a window of its own from them and saves the picture without
        // waiting for a user.
        arbol.Ventana([&](entrega::clsArbolErrores& a, entrega::clsGesMSG* msg) {
            ++ventanas;
            entrega::F_ARBOL_ERRORES v;
            v.objGestorMensajes = msg;
            v.colErrores = a.colErrores();
            v.Cargar();
            ASSERT_GE(v.Arbol()->topLevelItemCount(), 1);
            // The file says ÑANDÚ and the node says ÑANDU: the name rules have already been
            // applied to the tree at step 1, before anything is stored.
            EXPECT_EQ(v.Arbol()->topLevelItem(0)->text(0).toStdString(),
                      principal::strObtenerMensaje("CLS", 19, sufijo) + " TALLERES ÑANDU SA");
            EXPECT_EQ(v.windowTitle().toStdString(),
                      sufijo == "C" ? "Errores de la importación" : "Inportazioaren akatsak");
            EXPECT_TRUE(pruebas::GuardarPantalla(v, "F_ARBOL_ERRORES_IMPORTACION_" + sufijo, 30));
        });
        w.cmd(4)->click();
        EXPECT_EQ(ventanas, 1);
        // The hook refers to locals of this script, so it is taken off before they go. That also
        // lets the next click go through the program's own window code.
        arbol.Ventana(nullptr);
        w.cmd(4)->click(); // the window itself, which a headless run never waits for
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 2) << pruebas::Avisos();
        EXPECT_TRUE(pruebas::GuardarPantalla(w, "F_IMPORTAR_MENU_PASO2_" + sufijo, 30));
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 3) << pruebas::Avisos();
        EXPECT_TRUE(pruebas::GuardarPantalla(w, "F_IMPORTAR_MENU_PASO3_" + sufijo, 30));
    };
    mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    ASSERT_TRUE(guion) << pruebas::Avisos();
    EXPECT_EQ(principal::Global().gobjBDEscritura, principal::VarGlobal::Global().gobjBDEscritura)
        << "the model's services are as they were";
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
    EXPECT_TRUE(mdi->isEnabled());
    EXPECT_FALSE(mdi->booProcesoEnCurso);
    // The stored name follows the name rules: upper case, the accents gone but for Ñ.
    EXPECT_EQ(Sqlite("PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; SELECT COUNT(*) FROM "
                     "DECLARACIONES; SELECT COUNT(*) FROM OPERACIONES; SELECT NOM FROM PERSONAS WHERE NIF = "
                     "'A58818501';"),
              "ok\n" + std::to_string(decl) + "\n" + std::to_string(decl) + "\n" +
                  std::to_string(ops - rech) + "\nTALLERES ÑANDU SA\n")
        << pruebas::Avisos();
}

// The operations a second import leaves stored, counted by Python from the two files: adding
// keeps the first file's operations and adds the second's that differ in country, VAT number
// and key; replacing keeps only the second file's.
const char* const kSegunda = R"(
import sys
def ops(f):
    return [(l[17:19], l[19:34].strip(), l[74:75]) for l in open(f, encoding='cp1252', newline='').read().splitlines()
            if l[:4] == '2917' and len(l) == 250]
a, b = ops(sys.argv[1]), ops(sys.argv[2])
print(len(set(a) | set(b)) if sys.argv[3] == 'anadir' else len(set(b)))
)";

TEST_P(ImportarMenu, ASecondImportAddsToOrReplacesTheStoredOperations)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3") && pruebas::HayPrograma(pruebas::kPython),
                        "sqlite3, python3");
    AltaPresentador();
    // Operation 2 is in both files under different names. Adding must give numbers 1, 2 and 3 with
    // the first name of 2 kept; replacing must give 2 and 3 with the second name.
    const std::string primero = FicheroOperaciones("a.txt", {{1, "UNO"}, {2, "DOS"}});
    const std::string segundo = FicheroOperaciones("b.txt", {{2, "DOS OTRA VEZ"}, {3, "TRES"}});
    auto importar = [&](const std::string& f, int opcion) { Importar(f, opcion); };
    importar(primero, -1);
    ASSERT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES;"), "2\n");
    const bool anadir = std::string(GetParam().idioma) == "C"; // one mode in each language
    importar(segundo, anadir ? 0 : 1);
    const auto cuenta = pruebas::Python({"-c", kSegunda, primero, segundo, anadir ? "anadir" : "reemplazar"});
    ASSERT_TRUE(cuenta.ok()) << cuenta.errores;
    EXPECT_EQ(
        Sqlite("PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; SELECT COUNT(*) FROM OPERACIONES;"),
        "ok\n1\n" + cuenta.salida);
    // The count alone cannot show which version of operation 2 survived, so the names are compared
    // too. Sorting them first makes the joined text independent of the order of storage.
    EXPECT_EQ(Sqlite("SELECT GROUP_CONCAT(NOM, ',') FROM (SELECT NOM FROM OPERACIONES ORDER BY NOM);"),
              anadir ? "DOS,TRES,UNO\n" : "DOS OTRA VEZ,TRES\n")
        << "adding leaves the stored operation that the file repeats as it was";
}

// With the declarants not imported, the file's operations go to the declaration chosen on the
// declarants' row, whatever declaration the file's declarant record names; the record itself is
// one of the lines no ticked entity takes.
TEST_P(ImportarMenu, OperationsGoIntoTheExistingDeclarationChosenForThem)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    AltaPresentador();
    Importar(FicheroOperaciones("a.txt", {{1, "UNO"}}), -1);
    std::string texto =
        prueba::RegistroDeclarante917("A58818501", "TALLERES ÑANDÚ SA", "1T") + "\r\n" +
        prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(4), "CUATRO", 4000) + "\r\n";
    // The declarant exists already, so the add option is offered although the file names another
    // period. The result is a second declaration, 1T, beside 2T, each with one operation, and so
    // two targets to choose from below.
    Importar(Crear("c.txt", plataforma::Utf8AAnsi(texto, '?')), 0);
    const std::string filas = "SELECT NIF, EJERCICIO, PERIODO FROM DECLARACIONES ORDER BY PERIODO; "
                              "SELECT PERIODO_DECL, NOM FROM OPERACIONES ORDER BY PERIODO_DECL, NOM;";
    ASSERT_EQ(Sqlite(filas), "A58818501|2004|1T\nA58818501|2004|2T\n1T|CUATRO\n2T|UNO\n");
    const bool euskera = std::string(GetParam().idioma) == "E";
    // The text shown in the list is looked up in the program's own database, in the column of the
    // current language. A missing row gives empty output, caught next; a found one ends in a line
    // break, which is trimmed before the search.
    const std::string destino = Sqlite(std::string("SELECT ") + (euskera ? "TXT_EUS" : "TXT_CAS") +
                                       " FROM LST06 WHERE PER_COD = '1T';");
    ASSERT_FALSE(destino.empty());

    // A file of the 2T declaration, added to the 1T one.
    const std::string f = FicheroOperaciones("b.txt", {{2, "DOS"}, {3, "TRES"}});
    bool importado = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
        prueba::ElegirFicheroYDatos(w, f, 0);
        // The list of existing declarations is disabled while the declarants are ticked. Unticking
        // them enables it and leaves the operations and rectifications ticked.
        EXPECT_FALSE(w.cboDatos(0)->isEnabled());
        w.chkDatos(0)->click();
        EXPECT_TRUE(w.chkDatos(1)->isChecked());
        EXPECT_TRUE(w.chkDatos(2)->isChecked());
        ASSERT_TRUE(w.cboDatos(0)->isEnabled());
        EXPECT_EQ(w.cboDatos(0)->count(), 2);
        plataforma::Grabador().Limpiar();
        // The first press is made with no declaration chosen. The wizard must stay on step 0 and
        // ask for one in a single box, rather than pick a target by itself.
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 0);
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
                  euskera ? "Eragiketak eta zuzenketak zein aitorpenari gehitzen zaizkion:"
                          : "Declaración a la que se añaden las operaciones y rectificaciones:");
        const int i = w.cboDatos(0)->findText(QString::fromStdString(destino).trimmed());
        ASSERT_GE(i, 0) << destino;
        w.cboDatos(0)->setCurrentIndex(i);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand for the wizard to react as it would to a real choice.
        emit w.cboDatos(0)->activated(i);
        EXPECT_TRUE(
            pruebas::GuardarPantalla(w, std::string("F_IMPORTAR_MENU_EXISTENTE_") + GetParam().idioma, 30));
        plataforma::Grabador().Limpiar();
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 1) << pruebas::Avisos();
        // The rows are those of the ticked entities: operations, rectifications.
        EXPECT_EQ(prueba::Contador(w, "lblProcesados", 0), 2);
        EXPECT_EQ(prueba::Contador(w, "lblCorrectos", 0), 2);
        // The one line not taken is the file's declarant record, since its entity is not ticked.
        EXPECT_EQ(prueba::Contador(w, "lblRechazados", 99), 1);
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 2) << pruebas::Avisos();
        EXPECT_TRUE(w.opt(0)->isEnabled());
        w.opt(0)->click();
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 3) << pruebas::Avisos();
        importado = true;
    };
    mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    ASSERT_TRUE(importado) << pruebas::Avisos();
    // DOS and TRES must be under 1T, the declaration chosen, although their file names 2T. UNO
    // alone under 2T shows that the other declaration was not touched.
    EXPECT_EQ(Sqlite("PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES;") + Sqlite(filas),
              "ok\n1\nA58818501|2004|1T\nA58818501|2004|2T\n1T|CUATRO\n1T|DOS\n1T|TRES\n2T|UNO\n")
        << pruebas::Avisos();
}

TEST_P(ImportarMenu, AnImportWaitsWhileAnotherStationHasTheDataOpen)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    AltaPresentador();
    Importar(FicheroOperaciones("a.txt", {{1, "UNO"}, {2, "DOS"}}), -1);
    const std::string consulta =
        "PRAGMA integrity_check; SELECT GROUP_CONCAT(NOM, ',') FROM (SELECT NOM FROM "
        "OPERACIONES ORDER BY NOM);";
    ASSERT_EQ(Sqlite(consulta), "ok\nDOS,UNO\n");
    const std::string b = FicheroOperaciones("b.txt", {{3, "TRES"}});
    {
        // Another station with the data open (its edit window, its lists).
        const auto otra = deposito::BaseDatos::Abrir(bde, {false, false});
        bool abierto = false;
        principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR&) { abierto = true; };
        plataforma::Grabador().Limpiar();
        mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
        EXPECT_FALSE(abierto) << "the wizard does not open";
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << pruebas::Avisos();
        // This is the same message that backup and restore show when another station is on the
        // data.
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
                  principal::ListasCodigo::strObtenerMensaje("PAN", 16, GetParam().idioma));
        EXPECT_TRUE(mdi->isEnabled());
    }
    EXPECT_EQ(Sqlite(consulta), "ok\nDOS,UNO\n");
    // Once the other station has gone, the import runs, and leaves no access taken behind it.
    Importar(b, 1);
    EXPECT_EQ(Sqlite(consulta), "ok\nTRES\n");
    Importar(FicheroOperaciones("c.txt", {{4, "CUATRO"}}), 1);
    EXPECT_EQ(Sqlite(consulta), "ok\nCUATRO\n");
}

// Two cases cover both languages and both character sets without running all four combinations.
// GoogleTest also applies them to the ImportarMenu tests defined further down.
INSTANTIATE_TEST_SUITE_P(IdiomasYJuegos, ImportarMenu, ::testing::Values(Caso{"C", 0}, Caso{"E", 1}),
                         [](const auto& i) {
                             return std::string(i.param.idioma) == "C" ? "CastellanoAnsi" : "EuskeraOem";
                         });

TEST_P(ImportarMenu, ACancelledImportLeavesTheDatabaseAsItWas)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    AltaPresentador();
    Importar(FicheroOperaciones("a.txt", {{1, "UNO"}, {2, "DOS"}}), -1);
    const std::string antes =
        Sqlite("PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; SELECT "
               "GROUP_CONCAT(NOM, ',') FROM (SELECT NOM FROM OPERACIONES ORDER BY NOM);");
    ASSERT_EQ(antes, "ok\n1\nDOS,UNO\n");
    // Replace mode deletes the stored operations first: the cancel must bring them back too.
    std::string resultado;
    Importar(
        FicheroOperaciones("b.txt", {{3, "TRES"}, {4, "CUATRO"}, {5, "CINCO"}}), 1,
        [](ingesta::F_IMPORTAR& w) {
            // The user presses Cancel as soon as the import's progress window is up.
            auto* reloj = new QTimer(&w);
            // The progress window does not exist yet when the timer is set, so each tick looks for
            // it among the wizard's children and stops after cancelling once. This works because
            // the import lets events run while it stores. The wizard owns the timer, so it cannot
            // outlive the window.
            QObject::connect(reloj, &QTimer::timeout, &w, [&w, reloj] {
                if (auto* avance = w.findChild<QProgressDialog*>()) {
                    avance->cancel();
                    reloj->stop();
                }
            });
            reloj->start(0);
        },
        [&](ingesta::F_IMPORTAR& w) { resultado = Resultado(w); });
    // The same query must give the same text as before: a sound file, one declarant, and both old
    // operations back with none of the three new ones.
    EXPECT_EQ(Sqlite("PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; SELECT "
                     "GROUP_CONCAT(NOM, ',') FROM (SELECT NOM FROM OPERACIONES ORDER BY NOM);"),
              antes);
    EXPECT_EQ(resultado, std::string(GetParam().idioma) == "C"
                             ? "Importación cancelada: no se ha guardado ningún dato."
                             : "Inportazioa bertan behera utzi da: ez da daturik gorde.")
        << "the window says that the cancelled run stored nothing";
}

TEST_P(ImportarMenu, TheModelReadsThePresentersNameAndTelephone)
{
    principal::clsModeloImportacion917 modelo;
    // The reference matters: the model reads its database from this shared object, so a copy would
    // leave it without one. The last line puts the object back to its defaults for the next test.
    auto& g = principal::Global();
    g.gobjBDEscritura = principal::VarGlobal::Global().gobjBDEscritura;
    // The variables start with text on purpose: with no presenter the model must empty them, not
    // just leave them alone.
    std::string nombre = "x", telefono = "y";
    modelo.LeerPresentador(nombre, telefono);
    EXPECT_EQ(nombre + "|" + telefono, "|") << "no presenter yet";
    AltaPresentador();
    modelo.LeerPresentador(nombre, telefono);
    EXPECT_EQ(nombre + "|" + telefono, "ASESORIA LARRAÑAGA SL|944000000");
    EXPECT_TRUE(modelo.booExisteNifDecte("B95123451") == false) << "a presenter is not a declarant";
    g = principal::Globales();
}

namespace
{

// The data folder on a small file system of the test's own.
class ImportarDiscoLleno : public ImportarMenu
{
  protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Ruta("datos"));
        // The small file system of 16 MiB has to be in place before the program starts, so that
        // the database is created on it. TearDown goes the other way: the program lets go of its
        // files first, then the disk is removed.
        disco = std::make_unique<pruebas::DiscoPequeno>(Ruta("datos"), 16u << 20);
        ImportarMenu::SetUp();
    }
    void TearDown() override
    {
        ImportarMenu::TearDown();
        disco.reset();
    }
    std::unique_ptr<pruebas::DiscoPequeno> disco;
};

} // namespace

TEST_P(ImportarDiscoLleno, AFullDiskEndsTheImportAtOnceAndStoresNothingOfIt)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    AltaPresentador();
    Importar(FicheroSerie("a.txt", 1, 300), -1);
    // Count, total length of the names, and first and last name form a short fingerprint of 300
    // rows. A lost, added or half-replaced set would change it without the test having to list
    // every name.
    const std::string consulta =
        "PRAGMA integrity_check; SELECT COUNT(*), SUM(LENGTH(NOM)), MIN(NOM), MAX(NOM) "
        "FROM OPERACIONES; SELECT COUNT(*) FROM DECLARANTES;";
    const std::string antes = Sqlite(consulta);
    // The first seven characters are "ok", a line break, "300" and the column bar, so this
    // confirms a sound file with all 300 rows before the disk is filled.
    ASSERT_EQ(antes.substr(0, 7), "ok\n300|") << antes;
    // 3000 records of 250 characters are about 750 kB of input against the 256 KiB left free, so
    // the storing pass must run out of room partway.
    const std::string b = FicheroSerie("b.txt", 1001, 4000);
    plataforma::Grabador().Limpiar();
    std::string resultado;
    // Room for a few dozen of the new rows: replace mode has deleted the old ones by then.
    disco->Llenar(256 * 1024, bde);
    Importar(b, 1, {}, [&](ingesta::F_IMPORTAR& w) { resultado = Resultado(w); });
    // The space is given back before the database is read, so that a shortage of room cannot
    // disturb the check itself.
    disco->Vaciar();
    EXPECT_EQ(Sqlite(consulta), antes)
        << "nothing of the failed import is stored (" << disco->strModo() << ")";
    const std::string fallida = std::string(GetParam().idioma) == "C"
                                    ? "La importación ha fallado: no se ha guardado ningún dato."
                                    : "Inportazioak huts egin du: ez da daturik gorde.";
    EXPECT_EQ(resultado, fallida);
    const auto& avisos = plataforma::Grabador().Avisos();
    // With thousands of records still to come after the first failed write, a run that did not
    // stop at once would show up here as a long row of boxes.
    EXPECT_LE(avisos.size(), 2u) << "the cause and the outcome, not one box per record:\n"
                                 << pruebas::Avisos();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back().texto, fallida);
}

TEST_P(ImportarDiscoLleno, AfterAFullDiskDuringAnImportTheProgramStartsAgainOnTheDataAsBefore)
{
    AltaPresentador();
    Importar(FicheroSerie("a.txt", 1, 300), -1);
    disco->Llenar(256 * 1024, bde);
    Importar(FicheroSerie("b.txt", 1001, 4000), 1, {}, [](ingesta::F_IMPORTAR&) {});
    // The user closes the program after the failed import and starts it again, on the full
    // disk, then with the folder copied to a disk with room.
    mdi.reset();
    principal::TR917_MAIN::LiberarGestores();
    // This is only printed for whoever reads the log; whether a journal remains is not a condition
    // of the test.
    std::cout << "[ disco ] journal left: " << std::filesystem::exists(bde + "-journal") << "\n";
    // The disk is still full at this point. The program has to come up even when there is hardly
    // any room to write.
    const prueba::ArranquePrograma lleno = prueba::ArrancarPrograma(Ruta("datos"), Ruta("propia"));
    EXPECT_TRUE(lleno.arriba) << lleno.errores;
    const std::string copia = Ruta("copia");
    // The folder is copied before the disk is emptied, so the copy has the data as the failed
    // import and the start on the full disk left it, with any journal beside the database.
    std::filesystem::copy(Ruta("datos"), copia, std::filesystem::copy_options::recursive);
    disco->Vaciar();
    prueba::IniLocal(copia);
    const prueba::ArranquePrograma r = prueba::ArrancarPrograma(copia, Ruta("propia"));
    EXPECT_TRUE(r.arriba) << r.errores;
    // The rows are counted only after the program has started on the copy, so any recovery at the
    // start has been done. The 300 are those of the first import.
    EXPECT_EQ(deposito::BaseDatos::Abrir(copia + "/TR917_BDE.mdb", {false, true})
                  ->Consultar("SELECT COUNT(*) FROM OPERACIONES")
                  ->Valor(0)
                  .CLng(),
              300)
        << "the data as before";
}

// A derived fixture is a suite of its own and needs its own cases; the tests of ImportarMenu are
// not repeated under it. Only the language matters here, because FicheroSerie writes one character
// set and Importar chooses that same one.
INSTANTIATE_TEST_SUITE_P(Idiomas, ImportarDiscoLleno, ::testing::Values(Caso{"C", 0}, Caso{"E", 1}),
                         [](const auto& i) {
                             return std::string(i.param.idioma) == "C" ? "Castellano" : "Euskera";
                         });
