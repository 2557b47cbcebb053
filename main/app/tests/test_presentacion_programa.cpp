// The presentation after the program's own start-up, with nothing else loaded on the way (no
// edit window opened first): declarations typed into the data database, the selection as the
// presentation manager hands it to the presentation run, the data file read back at its fields'
// positions, the real print module run on it, and the menu entry without a presenter.
#include "main/pruebas/EntornoModelo.h"
#include "main/pruebas/ProgramaPrueba.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/pruebas/VistasGuion.h"
#include "main/app/Mdi.h"
#include "main/app/MenuPresentacion.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsModelo917.h"
#include "main/presentacion/ClsPresentacion.h"
#include "plataforma/Ini.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

using plataforma::Coleccion;
using plataforma::Variant;

// Runs the real program on a temporary folder of its own for each test and checks what a
// presentation leaves behind. SetUp starts the program and empties the box recorder; a test then
// writes declarations with Escribir and drives the presentation at one of three depths:
// ClsPresentacion with rows from Filas, the whole presentation manager with scripted views, or the
// menu entry. Results are read back from the data file with Lineas, from the database with
// Consultar and from the recorded boxes with Avisos. The recorder is shared by the process, so it
// must be cleared before any box is counted.
class ProgramaArrancado : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        datos = carpeta.Ruta("datos");
        mdi = prueba::ArrancarPrograma(carpeta);
        // A fatal failure here skips the test body, but TearDown still runs and hands the null
        // window to CerrarPrograma.
        ASSERT_TRUE(mdi) << Avisos();
        // Boxes shown while starting are dropped, so a later Avisos() == "" or a count of one
        // speaks of the test's own actions only.
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override { prueba::CerrarPrograma(mdi); }
    // One "[title] text" line per box, in the order shown. Tests rely on this form: the string
    // starts with the first box's title, and "\n[" appears once a second box follows.
    static std::string Avisos()
    {
        std::string r;
        for (const auto& a : plataforma::Grabador().Avisos())
            r += "[" + a.titulo + "] " + a.texto + "\n";
        return r;
    }
    void Escribir(const std::string& sql) const
    {
        deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {})->EjecutarGuion(sql);
    }
    std::string Consultar(const std::string& sql) const
    {
        // Only the first column of the first row comes back, and no row gives an empty string. A
        // query about several rows must fold them into one value, as GROUP_CONCAT and COUNT do
        // below.
        auto cursor = deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {false, true})->Consultar(sql);
        return cursor->EOF_() ? std::string() : cursor->Texto(0);
    }
    // The rows of the selection screen as the presentation manager reads them for this run.
    Coleccion Filas(std::initializer_list<const char*> nifs) const
    {
        // Every value goes in as text, the year included, and the rows keep the order of the
        // arguments. Year and period are fixed, so a NIF passed here needs a 2004 2T declaration
        // in the database.
        Coleccion filas;
        for (const char* nif : nifs) {
            auto fila = plataforma::NuevaColeccion();
            fila->Add(Variant(std::string(nif)), "NIF");
            fila->Add(Variant(std::string("2004")), "EJERCICIO");
            fila->Add(Variant(std::string("2T")), "PER_COD");
            filas.Add(Variant(fila));
        }
        return filas;
    }

    pruebas::CarpetaTemporal carpeta{"kvprograma"};
    std::string datos;
    std::unique_ptr<principal::Mdi> mdi;
};

// The lines of a file in Windows-1252, in UTF-8 without their CR LF.
std::vector<std::string> Lineas(const std::string& p_strRuta)
{
    std::vector<std::string> lineas;
    std::istringstream texto(pruebas::Leer(p_strRuta));
    // Splitting at LF leaves the CR on each line, hence the removal. A CR LF at the end of the
    // file adds no empty last line, so the size of the result is the number of records.
    for (std::string l; std::getline(texto, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        // After this an Ñ takes two bytes, so positions and lengths must be measured with
        // plataforma::Mid and Len, not with size() or substr().
        lineas.push_back(plataforma::AnsiAUtf8(l));
    }
    return lineas;
}

} // namespace

TEST_F(ProgramaArrancado, ThePresentationChecksCodesAgainstTheListsLoadedAtStartUp)
{
    // The start hands the rules their code lists, and the model the start's managers.
    const auto& programa = principal::VarGlobal::Global();
    // The null check comes first because two missing lists would also compare equal in the next
    // line.
    ASSERT_TRUE(programa.gobjGestorValidar->colListas());
    ASSERT_EQ(programa.gobjGestorValidar->colListas(), programa.gcolListas);
    ASSERT_EQ(principal::Global().gobjGestorValidar, programa.gobjGestorValidar);
    Escribir(prueba::kDeclaraciones);
    principal::clsModelo917 modelo;
    prueba::PresentacionDoble arbol;
    Coleccion bundle;
    // The result is kept rather than asserted at once, so that the findings gathered in the tree
    // can be put into the failure message.
    const bool ok = principal::ClsPresentacion::booReunirPresentacion(
        modelo, bundle, Filas({"12345678Z", "B12345674"}), arbol, "C");
    std::string hallazgos;
    for (const auto& g : arbol.grupos)
        for (const auto& e : g.errores)
            hallazgos += g.titulo + ": " + (e.empty() ? "" : e[0]) + (e.size() > 1 ? " " + e[1] : "") + "\n";
    EXPECT_TRUE(ok) << Avisos() << hallazgos;
    EXPECT_EQ(Avisos(), "");
    EXPECT_EQ(hallazgos, "");
}

TEST_F(ProgramaArrancado, TheSelectionsBundleReachesTheDataFileAndThePrintModuleTakesIt)
{
    ASSERT_EQ(principal::Global().gobjProcesadorFicheros,
              principal::VarGlobal::Global().gobjProcesadorFicheros);
    Escribir(prueba::kDeclaraciones);
    principal::ClsPresentacion run;
    run.strIdioma = "C";
    run.strCarpetaAplicacion = prueba::ModuloQueGuarda(carpeta);
    entrega::clsGesPresentacion gestor;
    principal::ConfigurarGestorPresentacion(gestor, "C");
    // The manager is given the address of run, which is declared before it and so outlives it.
    gestor.objPresentacion(&run);
    pruebas::Guiones guiones;
    guiones.Instalar(gestor);
    const std::string pdf = carpeta.Ruta("copias.pdf");
    // These answers come back in the data file: BILBAO at 104 of the "8" record, and the date
    // 05/03/2004 split into "05" at 137, "Marzo " at 139 and "2004" at 149.
    guiones.opciones = [&](entrega::iVistaImpresora::Controles& c) {
        c.strLocalidad = "BILBAO";
        c.strFecha = "05/03/2004";
        c.strImpresora = pdf;
    };
    // Ticks every row and presses button 1, the way that goes on to the printer options above; the
    // Internet test presses 2 instead.
    guiones.seleccion = [](entrega::clsSeleccion& s, pruebas::SeleccionGuion& v) {
        for (auto& f : v.lista.filas)
            f.seleccionada = true;
        s.cmdClick(1);
    };
    ASSERT_TRUE(gestor.booCargarConfiguracion(std::string(KV_APP_DIR) + "/TR917_BDL.mdb")) << Avisos();
    gestor.booMostrarPantallaSeleccion();
    gestor.Cerrar();

    // What the print module said about the file it got: nothing serious.
    ASSERT_TRUE(fs::exists(carpeta.Ruta("KTBERR.TXT"))) << Avisos();
    const std::string informe = pruebas::Leer(carpeta.Ruta("KTBERR.TXT"));
    EXPECT_EQ(informe.find("GRV"), std::string::npos) << plataforma::AnsiAUtf8(informe);
    // The only box names the PDF files of the PDF device.
    EXPECT_EQ(Avisos().rfind("[Imprimir] Los documentos se han guardado en:", 0), 0u) << Avisos();
    // A second box would begin with "[" right after the line break that ends the first, so its
    // absence proves there was just one.
    EXPECT_EQ(Avisos().find("\n["), std::string::npos) << Avisos();
    // GROUP_CONCAT leaves out nulls: had one declaration not been marked, the answer would be "P"
    // alone.
    EXPECT_EQ(Consultar("SELECT GROUP_CONCAT(DESTINO) FROM DECLARACIONES"), "P,P");

    const auto l = Lineas(carpeta.Ruta("KTBDAT.TXT"));
    // Two opening records ("0" and "6"), five for the first declaration (1, 8, 2, 9, 9) and four
    // for the second (1, 8, 2, 2). It is fatal because the table below relies on this layout.
    ASSERT_EQ(l.size(), 11u) << pruebas::Leer(carpeta.Ruta("KTBDAT.TXT"));
    struct Campo {
        size_t linea;
        size_t posicion, longitud; // from 1, in characters
        const char* valor;
    };
    // The list shows the declarations by name: the second declarant's comes first.
    const Campo campos[] = {
        {0, 1, 1, "0"},
        {0, 5, 4, "2004"},
        {0, 9, 9, "A58818501"},
        {0, 18, 11, "TALLERES SA"},
        {0, 58, 2, "2T"},
        {0, 60, 9, "944111222"},
        {0, 69, 5, "00002"},
        {0, 74, 9, "000000005"},
        {0, 113, 1, "D"},
        {0, 115, 14, "ANA ETXEBERRIA"},
        {1, 1, 1, "6"},
        {1, 5, 4, "2004"},
        {1, 9, 9, "A58818501"},
        {1, 18, 9, "00000000T"},
        {1, 27, 15, "PEREZ PEREZ ANA"},
        {1, 67, 9, "APODERADA"},
        {1, 97, 5, "48002"},
        {2, 1, 1, "1"},
        {2, 5, 4, "2004"},
        {2, 9, 9, "B12345674"},
        {2, 18, 24, "CONSTRUCCIONES IBAÑEZ SL"},
        {2, 58, 2, "2T"},
        {2, 60, 9, "943222333"},
        {2, 69, 9, "000000001"},
        {2, 78, 15, "000000000009999"},
        {2, 93, 9, "000000002"},
        {2, 102, 16, "+000000000025000"},
        {2, 204, 11, "MIKEL URIBE"},
        {2, 244, 1, "C"},
        {3, 1, 1, "8"},
        {3, 9, 9, "B12345674"},
        {3, 18, 2, "2T"},
        {3, 20, 9, "00000000T"},
        {3, 29, 15, "PEREZ PEREZ ANA"},
        {3, 69, 14, "ADMINISTRADORA"},
        {3, 99, 5, "20002"},
        {3, 104, 6, "BILBAO"},
        {3, 124, 2, "1 "},
        {3, 137, 2, "05"},
        {3, 139, 6, "Marzo "},
        {3, 149, 4, "2004"},
        {3, 153, 24, "CONSTRUCCIONES IBAÑEZ SL"},
        {4, 1, 1, "2"},
        {4, 5, 4, "2004"},
        {4, 9, 9, "B12345674"},
        {4, 18, 2, "IT"},
        {4, 20, 11, "12345678901"},
        {4, 35, 9, "ROSSI SPA"},
        {4, 75, 1, "T"},
        {4, 134, 13, "0000000009999"},
        {5, 1, 1, "9"},
        {5, 18, 2, "DE"},
        {5, 20, 9, "987654321"},
        {5, 35, 10, "SCHMIDT AG"},
        {5, 75, 1, "E"},
        {5, 76, 4, "2004"},
        {5, 80, 2, "1T"},
        {5, 82, 14, "+0000000000000"},
        {5, 96, 14, "+0000000020000"},
        {6, 1, 1, "9"},
        {6, 35, 10, "SCHMIDT KG"},
        {6, 82, 14, "+0000000025000"},
        {6, 96, 14, "+0000000000000"},
        {7, 1, 1, "1"},
        {7, 9, 9, "12345678Z"},
        {7, 18, 17, "GARCIA LOPEZ JUAN"},
        {7, 69, 9, "000000002"},
        {7, 78, 15, "000000000150075"},
        {8, 1, 1, "8"},
        {8, 9, 9, "12345678Z"},
        {8, 124, 2, "2 "},
        {8, 153, 17, "GARCIA LOPEZ JUAN"},
        {9, 1, 1, "2"},
        {9, 9, 9, "12345678Z"},
        {9, 18, 2, "DE"},
        {9, 20, 9, "123456789"},
        {9, 35, 11, "MULLER GMBH"},
        {9, 75, 1, "E"},
        {9, 134, 13, "0000000100050"},
        {10, 18, 2, "FR"},
        {10, 20, 11, "12345678901"},
        {10, 35, 14, "SOCIETE DUPONT"},
        {10, 75, 1, "A"},
        {10, 134, 13, "0000000050025"},
    };
    for (const Campo& c : campos) {
        ASSERT_LT(c.linea, l.size());
        // Counting characters keeps the columns after an Ñ in place: "CONSTRUCCIONES IBAÑEZ SL" is
        // 24 characters although it takes 25 bytes in UTF-8. Trailing blanks in a value, as in "1
        // ", check the padding too.
        EXPECT_EQ(plataforma::Mid(l[c.linea], static_cast<long>(c.posicion), static_cast<long>(c.longitud)),
                  c.valor)
            << "line " << c.linea + 1 << " at " << c.posicion << ": " << l[c.linea];
    }
    // Record "8" holds the addresses that never reach the diskette file.
    for (const auto& linea : l)
        EXPECT_EQ(plataforma::Len(linea), linea.rfind('8', 0) == 0 ? 400 : 250) << linea;
}

TEST_F(ProgramaArrancado, PresentingWithNoPresenterSaysSoAndOpensTheEmptyPresenterWindow)
{
    bool seleccionVista = false;
    // Should the selection window open, it is closed again so that the test ends.
    QTimer vigia;
    // The timer can fire only while an event loop runs inside trigger(), which is just when a
    // modal selection window would hold the test up. The flag is not reset between languages, so a
    // sighting in the first also fails the second.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "F_SELECCION") {
                seleccionVista = true;
                w->close();
            }
    });
    for (const char* idioma : {"C", "E"}) {
        mdi->CambiarIdioma(idioma);
        // Cleared after the language change, so that the single box expected below can only come
        // from the menu entry.
        plataforma::Grabador().Limpiar();
        vigia.start(50);
        mdi->findChild<QAction*>("mnuImpresos(0)")->trigger();
        vigia.stop();
        EXPECT_FALSE(seleccionVista) << idioma;
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
        const auto& aviso = plataforma::Grabador().Avisos()[0];
        EXPECT_EQ(aviso.texto, principal::ListasCodigo::strObtenerMensaje("VAL", 6, idioma));
        // The previous check compares the box with the program's own list; this one looks for a
        // word of the language itself, so a list giving the wrong language would not pass.
        EXPECT_NE(aviso.texto.find(idioma[0] == 'C' ? "presentador" : "aurkezle"), std::string::npos);
        EXPECT_EQ(aviso.titulo, mdi->windowTitle().toStdString());
        EXPECT_EQ(aviso.botones & plataforma::vbInformation, plataforma::vbInformation);
        // The presenter window, empty, to create the presenter; nothing follows it.
        auto* presentador = mdi->findChild<QDialog*>("F_PRESENTADOR");
        ASSERT_TRUE(presentador) << idioma;
        EXPECT_TRUE(presentador->isVisible());
        // Deleting the window takes it out of the main window's children; otherwise the next
        // round's findChild could return this one and pass without a new window.
        delete presentador;
    }
}

namespace
{

// One more operation than a 16-bit count holds, all in the first declaration.
const char* const kMuchasOperaciones = R"SQL(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768)
INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, BASE_IMP)
SELECT '12345678Z', 2004, '2T', 'DE', CAST(200000000 + i AS TEXT), 'E', 'OPERADOR ' || i, '1' FROM n;
)SQL";

} // namespace

TEST_F(ProgramaArrancado, ADeclarationOfMoreOperationsThanSixteenBitsCountReachesTheDataFile)
{
    // The declarations go in first, since the mass of operations belongs to one of them, 12345678Z
    // 2004 2T.
    Escribir(prueba::kDeclaraciones);
    Escribir(kMuchasOperaciones);
    principal::clsModelo917 modelo;
    // The manager and its printer options take no part here, so the model gets these values
    // directly.
    modelo.m_strSoporte = "D";
    modelo.m_strFecha = "05/03/2004";
    modelo.m_strLoc = "BILBAO";
    prueba::PresentacionDoble arbol;
    Coleccion bundle, errores;
    ASSERT_TRUE(
        principal::ClsPresentacion::booReunirPresentacion(modelo, bundle, Filas({"12345678Z"}), arbol, "C"))
        << Avisos();
    const std::string fichero = carpeta.Ruta("datos.txt");
    ASSERT_TRUE(modelo.booCrearFicheroDatos(bundle, fichero, "C", "P", errores)) << Avisos();
    const auto l = Lineas(fichero);
    // The declaration already has two operations and the script adds 32768, making 32770 records
    // of type "2" after its "1" and "8". As a signed 16-bit number, 32770 would turn into -32766.
    ASSERT_EQ(l.size(), 2u + 32770u);
    // With no presenter records in this file, the first line is the declaration's own "1" record,
    // whose operation count is at 69.
    EXPECT_EQ(plataforma::Mid(l[0], 69, 9), "000032770") << l[0];
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& r) { return r.substr(0, 1) == "2"; }),
              32770);
    // Finding the last operator inserted shows that the tail was written too; its place is not
    // assumed, so any order will do.
    EXPECT_NE(
        std::find_if(l.begin(), l.end(),
                     [](const std::string& r) { return plataforma::Mid(r, 35, 14) == "OPERADOR 32768"; }),
        l.end());
    EXPECT_EQ(Avisos(), "");
}

TEST_F(ProgramaArrancado, AnInternetDeclarationBeyondTheDocumentsLinesIsRefusedNamingTheLimit)
{
    Escribir(prueba::kDeclaraciones);
    Escribir(kMuchasOperaciones);
    // The 32.771 is one more than the declaration's 32770 operations, and so four above the limit
    // of 32.767.
    const std::pair<const char*, const char*> casos[] = {
        {"C", "La declaración 12345678Z 2004 2T tiene 32.771 líneas de registro; el documento de Internet "
              "admite como máximo 32.767 por declaración."},
        {"E", "12345678Z 2004 2T aitorpenak 32.771 erregistro-lerro ditu; Interneteko dokumentuak gehienez "
              "32.767 onartzen ditu aitorpeneko."}};
    for (const auto& [idioma, texto] : casos) {
        plataforma::Grabador().Limpiar();
        principal::ClsPresentacion run;
        run.strIdioma = idioma;
        run.strCarpetaAplicacion = KV_APP_DIR;
        entrega::clsGesPresentacion gestor;
        principal::ConfigurarGestorPresentacion(gestor, idioma);
        gestor.objPresentacion(&run);
        pruebas::Guiones guiones;
        guiones.Instalar(gestor);
        // Collections count from 1 and the view's rows from 0, hence i - 1; the rows are taken to
        // be in the order of colDeclaraciones. Only the oversized declaration is ticked, so the
        // refusal can name no other.
        guiones.seleccion = [&gestor](entrega::clsSeleccion& s, pruebas::SeleccionGuion& v) {
            for (long i = 1; i <= gestor.colDeclaraciones().Count(); ++i)
                v.lista.filas.at(static_cast<size_t>(i - 1)).seleccionada =
                    gestor.colDeclaraciones().Item(i).Como<Coleccion>()->Item("NIF").CStr() == "12345678Z";
            s.cmdClick(2);
        };
        ASSERT_TRUE(gestor.booCargarConfiguracion(std::string(KV_APP_DIR) + "/TR917_BDL.mdb")) << Avisos();
        gestor.booMostrarPantallaSeleccion();
        gestor.Cerrar();
        EXPECT_EQ(guiones.impresoraMostrada, 0) << "refused before any work";
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, texto);
    }
    // Checked after both languages: a refused declaration keeps its DESTINO null, whereas the
    // printed ones above end up with "P".
    EXPECT_EQ(Consultar("SELECT COUNT(*) FROM DECLARACIONES WHERE DESTINO IS NOT NULL"), "0");
}
