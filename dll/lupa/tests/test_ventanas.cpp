// The viewer's windows offscreen: the tree of a file with its captions from the message
// table, the remembered file loaded on opening, the show button without a selection, the
// field grid, the printed listing read back from its PDF, and both windows rendered to PNG
// in Castilian and Basque under build/screens.
#include "dll/lupa/F_DatoFormat.h"
#include "dll/lupa/F_PANTALLA_VISOR.h"
#include "dll/lupa/tests/Ayuda.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Oraculo.h"
#include "plataforma/pruebas/TiempoCpu.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

// The heap in use, in bytes: what the allocator has handed out and not had back.
size_t HeapEnUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

class Ventanas : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void Guardar(QWidget& w, const std::string& nombre) { EXPECT_TRUE(pruebas::GuardarPantalla(w, nombre)); }
};

TEST_F(Ventanas, ViewerWindowShowsTheTreeAndRemembersTheFile)
{
    const std::string fichero = Crear("CE2004", prueba::Fichero(prueba::Registros()));
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto visor = prueba::Visor(m_dir, idioma);
        ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
        lupa::F_PANTALLA_VISOR ventana(*visor);
        ventana.fnElegirFichero = [&](const std::string& filtro, const std::string&) {
            EXPECT_NE(filtro.find("(*.917)"), std::string::npos);
            EXPECT_NE(filtro.find("(*.*)"), std::string::npos);
            return fichero;
        };
        QTest::mouseClick(ventana.findChild<QPushButton*>("cmd(0)"), Qt::LeftButton);
        EXPECT_EQ(ventana.Arbol()->topLevelItemCount(), 1);
        EXPECT_EQ(ventana.Arbol()->topLevelItem(0)->childCount(), 2);
        EXPECT_EQ(ventana.lblFichero()->text().toStdString(), fichero);
        EXPECT_EQ(ventana.windowTitle().toStdString(),
                  idioma == "C" ? "Examinar el fichero de la presentación" : "Aurkezpen-fitxategia aztertu");
        EXPECT_EQ(ventana.findChild<QLabel*>("Lbl(0)")->text().toStdString(),
                  idioma == "C" ? "Buscar fichero" : "Fitxategia bilatu");
        Guardar(ventana, "visor_" + idioma);
        ventana.close();
    }
    // Opened again, the window loads the file it showed last.
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR otra(*visor);
    otra.show();
    QTest::qWait(10);
    EXPECT_EQ(otra.lblFichero()->text().toStdString(), fichero);
    EXPECT_EQ(otra.Arbol()->topLevelItemCount(), 1);
    // Show with nothing selected says so.
    plataforma::Grabador().Limpiar();
    otra.Arbol()->setCurrentItem(nullptr);
    QTest::mouseClick(otra.findChild<QPushButton*>("cmd(1)"), Qt::LeftButton);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, "Seleccione antes un registro del árbol.");
    otra.close();
    EXPECT_FALSE(otra.booActivo());
}

// An archive the print module would not write (many members, a member whose declared size is
// not its own) is refused in the window with its reason in the user's language: nothing is
// unpacked, no empty tree is left without a word.
TEST_F(Ventanas, AnInternetFileThatCannotBeShownSaysWhyAndUnpacksNothing)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma(pruebas::kPython), "python3");
    const std::string script = std::string(KV_SOURCE_DIR) + "/dll/lupa/tests/data/zip_visor.py";
    const std::string muchos = Ruta("muchos.917"), falso = Ruta("falso.917"), vacio = Ruta("vacio.917");
    prueba::Zip(Ruta(""), vacio, "<ENVIO>\r\n</ENVIO>\r\n");
    ASSERT_TRUE(pruebas::Python({script, "muchos", muchos}).ok());
    const std::string xml = Crear("declaracion.xml", prueba::Xml(prueba::Registros()));
    ASSERT_TRUE(pruebas::Python({script, "tamano_falso", falso, xml}).ok());
    const auto temporal = [] {
        uintmax_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(plataforma::CarpetaTemporal()))
            if (e.is_regular_file())
                n += e.file_size();
        return n;
    };
    struct Caso {
        std::string fichero, idioma, texto;
    } casos[] = {
        {muchos, "C", "contiene 110 archivos: un fichero de Internet contiene uno solo"},
        {muchos, "E", "110 fitxategi ditu: Interneteko fitxategi batek bakarra du"},
        {falso, "C", "No se ha podido descomprimir el fichero " + falso + ": está dañado"},
        {falso, "E", "Ezin izan da " + falso + " fitxategia deskonprimatu: hondatuta dago"},
        {vacio, "C", "El fichero " + vacio + " no contiene ningún registro de una presentación."},
        {vacio, "E", vacio + " fitxategiak ez du aurkezpen baten erregistrorik."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero + " " + c.idioma);
        plataforma::Grabador().Limpiar();
        auto visor = prueba::Visor(m_dir, c.idioma);
        ASSERT_TRUE(visor->booInicializar()) << prueba::Avisos();
        lupa::F_PANTALLA_VISOR ventana(*visor);
        ventana.fnElegirFichero = [&](const std::string&, const std::string&) { return c.fichero; };
        const uintmax_t antes = temporal();
        QTest::mouseClick(ventana.findChild<QPushButton*>("cmd(0)"), Qt::LeftButton);
        EXPECT_EQ(ventana.Arbol()->topLevelItemCount(), 0);
        EXPECT_LE(temporal(), antes);
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << prueba::Avisos();
        EXPECT_NE(plataforma::Grabador().Avisos()[0].texto.find(c.texto), std::string::npos)
            << prueba::Avisos();
        ventana.close();
    }
}

TEST_F(Ventanas, ClosingIsRefusedWhileAFileLoads)
{
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR ventana(*visor);
    ventana.show();
    int intentos = 0;
    ventana.fnAlAvanzar = [&] {
        ++intentos;
        ventana.close();
        EXPECT_TRUE(ventana.booActivo());
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_FALSE(ventana.Arbol()->isEnabled());
    };
    ventana.CargarArbol(Crear("CE2004", prueba::Fichero(prueba::Registros())));
    EXPECT_EQ(intentos, 6);
    EXPECT_TRUE(ventana.Arbol()->isEnabled());
    EXPECT_EQ(ventana.Arbol()->topLevelItemCount(), 1);
    ventana.fnAlAvanzar = nullptr;
    ventana.close();
    EXPECT_FALSE(ventana.booActivo());
}

TEST_F(Ventanas, RememberedFileThatIsGoneLeavesTheLabelAlone)
{
    plataforma::WritePrivateProfileString("Visor", std::string("Fichero"), Ruta("ya_no_esta"),
                                          Ruta("Visor.ini"));
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR ventana(*visor);
    ventana.show();
    QTest::qWait(10);
    EXPECT_EQ(ventana.lblFichero()->text().toStdString(), "...");
    EXPECT_EQ(ventana.Arbol()->topLevelItemCount(), 0);
}

TEST_F(Ventanas, FieldGridListsTheRecordsFields)
{
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto visor = prueba::Visor(m_dir, idioma);
        ASSERT_TRUE(visor->booInicializar());
        const std::string registro = prueba::Registros()[1];
        lupa::F_DatoFormat grid(*visor, "Declarante: MUÑOZ IBÁÑEZ, ÇÉSAR", registro);
        QTableWidget* t = grid.GridValorCampo();
        ASSERT_EQ(t->rowCount(), 9);
        EXPECT_EQ(t->horizontalHeaderItem(0)->text().toStdString(), idioma == "C" ? "Campo" : "Eremua");
        EXPECT_EQ(t->item(5, 0)->text().toStdString(), "Nombre del declarante");
        EXPECT_EQ(t->item(5, 2)->text().toStdString(), prueba::Txt("MUÑOZ IBÁÑEZ, ÇÉSAR", 40));
        EXPECT_EQ(t->item(5, 1)->text().toStdString(), "40");
        // The raw value, with its Spanish form beside it.
        EXPECT_EQ(t->item(6, 2)->text().toStdString(), "+000000000123456");
        EXPECT_EQ(t->item(6, 2)->toolTip().toStdString(), "1.234,56");
        EXPECT_EQ(t->item(8, 2)->toolTip().toStdString(), "15/04/2004");
        const std::string total = std::to_string(plataforma::Len(registro));
        EXPECT_NE(grid.lblLongitud()->text().toStdString().find(
                      total + (idioma == "C" ? " Caracteres." : " Karaktere.")),
                  std::string::npos);
        EXPECT_NE(grid.windowTitle().toStdString().find("Declarante: MUÑOZ"), std::string::npos);
        Guardar(grid, "visor_campos_" + idioma);
    }
}

TEST_F(Ventanas, PrintedListingHoldsTheAmountsInTheSpanishForm)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR ventana(*visor);
    ventana.CargarArbol(Crear("CE2004", prueba::Fichero(prueba::Registros())));
    const std::string pdf = Ruta("listado.pdf");
    plataforma::Impresora::Global().strDispositivo(pdf);
    QTest::mouseClick(ventana.findChild<QPushButton*>("cmd(2)"), Qt::LeftButton);
    plataforma::Impresora::Global().strDispositivo("");
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("12.345,67"), std::string::npos) << texto;
    EXPECT_NE(texto.find("15/04/2004"), std::string::npos) << texto;
    EXPECT_NE(texto.find("SOCIÉTÉ GÉNÉRALE"), std::string::npos) << texto;
}

TEST_F(Ventanas, ReopeningOnTheLastFileReadsItOnce)
{
    const std::string fichero = Crear("CE2004", prueba::Fichero(prueba::Registros()));
    plataforma::WritePrivateProfileString("Visor", std::string("Fichero"), fichero, Ruta("Visor.ini"));
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR ventana(*visor);
    int pasos = 0;
    ventana.fnAlAvanzar = [&] { ++pasos; };
    ventana.show();
    QTest::qWait(50);
    ventana.hide();
    ventana.show();
    QTest::qWait(10);
    EXPECT_EQ(pasos, 6); // one step per line, one reading
    EXPECT_EQ(ventana.Arbol()->topLevelItemCount(), 1);
    ventana.fnAlAvanzar = nullptr;
    ventana.close();
}

// 100,000 records of one declarant: each finds its parent without looking through the nodes made
// before it (which took minutes), and the tree holds them all under it.
TEST_F(Ventanas, AHundredThousandRecordsLoadInSeconds)
{
    std::vector<std::string> registros = {
        prueba::R0("ASESORÍA ÑANDÚ, S.L."),
        prueba::R1("12345678Z", "MUÑOZ IBÁÑEZ", "+000000000123456", "000099998")};
    for (int i = 0; i < 99998; ++i)
        registros.push_back(prueba::R2('2', "12345678Z", "OPERADOR " + std::to_string(i), "+0000001234567"));
    const std::string fichero = Crear("CE2004", prueba::Fichero(registros));
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR ventana(*visor);
    ventana.show();
    const pruebas::CronometroCpu cpu;
    ventana.CargarArbol(fichero);
    const double segundos = cpu.Segundos();
    ASSERT_EQ(ventana.Arbol()->topLevelItemCount(), 1);
    ASSERT_EQ(ventana.Arbol()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(ventana.Arbol()->topLevelItem(0)->child(0)->childCount(), 99998);
    // Minutes before; under a second of CPU now in an optimised build, several under the
    // sanitizers.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    EXPECT_LT(segundos, 30.0);
#else
    EXPECT_LT(segundos, 6.0);
#endif
    ventana.close();
}

// A file refused after some of its records became nodes (a line far longer than a record) leaves
// the tree empty, with its box: the nodes made before the long line are no tree of that file. A
// file read whole after it shows as ever.
TEST_F(Ventanas, AFileRefusedPartWayLeavesNoTree)
{
    auto visor = prueba::Visor(m_dir);
    ASSERT_TRUE(visor->booInicializar());
    lupa::F_PANTALLA_VISOR ventana(*visor);
    ventana.show();
    const std::string disco = prueba::Fichero(prueba::Registros());
    plataforma::Grabador().Limpiar();
    ventana.CargarArbol(Crear("larga.txt", disco + std::string(1 << 17, 'A') + "\r\n" + disco));
    EXPECT_EQ(ventana.Arbol()->topLevelItemCount(), 0);
    EXPECT_NE(prueba::Avisos().find("línea de más de"), std::string::npos) << prueba::Avisos();
    ventana.CargarArbol(Crear("CE2004", disco));
    ASSERT_EQ(ventana.Arbol()->topLevelItemCount(), 1);
    EXPECT_EQ(ventana.Arbol()->topLevelItem(0)->childCount(), 2);
    ventana.close();
}

// What a shown tree keeps per record: its node with its text and position, and nothing of every
// record beside it (copies of the nodes' texts and keys, a map of keys, an expanded mark for each
// leaf), in a file of one declarant and in one of many.
TEST_F(Ventanas, AShownTreeKeepsAFewHundredBytesARecord)
{
    constexpr int kRegistros = 50000;
    struct Caso {
        const char* nombre;
        int operacionesPorDeclarante;
    } casos[] = {{"one declarant", kRegistros}, {"a declarant every 100 operations", 100}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<std::string> registros = {prueba::R0("ASESORÍA ÑANDÚ, S.L.")};
        int declarantes = 0;
        std::string primera; // the first operation of the last declarant
        for (int i = 0; static_cast<int>(registros.size()) < kRegistros; ++i) {
            if (i % (c.operacionesPorDeclarante + 1) == 0) {
                ++declarantes;
                primera.clear();
                registros.push_back(prueba::R1(std::to_string(10000000 + i) + "Z", "MUÑOZ IBÁÑEZ",
                                               "+000000000123456", "000000100"));
            } else {
                if (primera.empty())
                    primera = "OPERADOR " + std::to_string(i);
                registros.push_back(
                    prueba::R2('2', "12345678Z", "OPERADOR " + std::to_string(i), "+0000001234567"));
            }
        }
        const std::string fichero = Crear("CE2004", prueba::Fichero(registros));
        fs::remove(Ruta("Visor.ini")); // the window opens on no file
        auto visor = prueba::Visor(m_dir);
        ASSERT_TRUE(visor->booInicializar());
        lupa::F_PANTALLA_VISOR ventana(*visor);
        ventana.show();
        QCoreApplication::processEvents();
        const size_t antes = HeapEnUso();
        ventana.CargarArbol(fichero);
        QCoreApplication::processEvents();
        const size_t despues = HeapEnUso();
        ASSERT_EQ(ventana.Arbol()->topLevelItemCount(), 1);
        ASSERT_EQ(ventana.Arbol()->topLevelItem(0)->childCount(), declarantes);
        QTreeWidgetItem* ultimo = ventana.Arbol()->topLevelItem(0)->child(declarantes - 1);
        EXPECT_EQ(ultimo->child(0)->text(0).toStdString(), "Operación: " + primera);
        // Every node with children is open.
        EXPECT_TRUE(ventana.Arbol()->topLevelItem(0)->isExpanded());
        EXPECT_TRUE(ultimo->isExpanded());
        // Some 670 bytes a record when each node had its own strings and an expanded mark; under 300
        // now, of which a node of the tree itself is some 180.
        const size_t porRegistro = (despues > antes ? despues - antes : 0) / kRegistros;
        EXPECT_LT(porRegistro, 400u);
        ventana.close();
    }
}

} // namespace
