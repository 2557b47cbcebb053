// Pages printed into a PDF file and read back with poppler: each value at its place, the draft
// marking only when a draft picture is set, pages without vital values left out, listings and
// annexes over as many pages as they need, and the test print.
#include "dll/papel/ClsProcesadorImpresion.h"

#include "plataforma/Mensajes.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

using plataforma::Coleccion;

namespace
{

// One word as pdftotext -bbox places it, in points from the page's top-left corner.
struct Palabra {
    // Counted from 1: the first page tag raises it before a word of that page is stored.
    int pagina;
    // The left edge of the word's box and its bottom edge; y grows downwards, so a larger yMax is
    // lower on the page.
    double x, yMax;
    std::string texto;
};

// Words keep the order in which pdftotext writes them; the final "-" sends its output to stdout,
// where Ejecutar picks it up.
std::vector<Palabra> Palabras(const std::string& pdf)
{
    const auto salida = pruebas::Ejecutar("pdftotext", {"-bbox", pdf, "-"});
    std::vector<Palabra> palabras;
    int pagina = 0;
    // One expression matches both kinds of tag, so a single pass meets each page tag before the
    // words that belong to it. Groups 1 to 3 are xMin, yMax and the text, and they stay empty for
    // a page tag.
    const std::regex re(
        R"re(<page |<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(salida.salida.begin(), salida.salida.end(), re);
         it != std::sregex_iterator(); ++it) {
        // A page tag has to be dealt with here and skipped: std::stod would throw on its empty
        // groups.
        if ((*it)[0].str().rfind("<page", 0) == 0) {
            ++pagina;
            continue;
        }
        palabras.push_back({pagina, std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    }
    return palabras;
}

// Gives -1 when pdfinfo prints no page count, as for a file it cannot open, so a comparison fails
// with a number instead of an exception.
int Paginas(const std::string& pdf)
{
    const auto salida = pruebas::Ejecutar("pdfinfo", {pdf});
    // The match points into salida.salida, so salida has to be a named variable that outlives it.
    const std::smatch m = [&] {
        std::smatch r;
        std::regex_search(salida.salida, r, std::regex(R"(Pages:\s+(\d+))"));
        return r;
    }();
    return m.empty() ? -1 : std::stoi(m[1]);
}

const char* const kDiseno = "P@F1@Formulario@FONDO.PNG@N@\r\n"
                            "C@F1@1440@1440@@1@@@T@I@S@@@10@Nombre@N\r\n"
                            "C@F1@1440@7200@@2@@@N@D@N@@@8@Importe@N\r\n"
                            "C@F1@4320@2880@@3@@@T@@N@@@0@Libre@N\r\n"
                            "P@F2@Anexo vacio@FONDO.PNG@N@\r\n"
                            "C@F2@1440@1440@@9@@@T@I@S@@@10@Vital@N\r\n"
                            "P@L1@Listado@FONDO.PNG@S@\r\n"
                            "C@L1@1000@1440@@1@@@T@I@N@@@10@Titulo@N\r\n"
                            "C@L1@3000@1440@@5@@@T@I@N@@@10@Fila@S\r\n"
                            "P@V1@Siempre@FONDO.PNG@S@\r\n"
                            "C@V1@1440@1440@@4@@@T@I@N@@@5@Dato@N\r\n";

// Each test gets a new processor with the layout above loaded and its output directed to
// salida.pdf in the test's folder. Tests that print several documents set strImpresora(pdf) again
// before each one, to go back to that same file name.
class ImpresionPdf : public pruebas::ConCarpeta
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // With an empty list the tests do not depend on the printers installed on the machine.
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{});
        // At 150 dots per inch, 1240 / 150 = 8.27 inches (210 mm) and 1754 / 150 = 11.69 inches
        // (297 mm).
        QImage fondo(1240, 1754, QImage::Format_RGB32);
        fondo.fill(Qt::white);
        fondo.setDotsPerMeterX(5906); // 150 dots per inch: an A4 page
        fondo.setDotsPerMeterY(5906);
        ASSERT_TRUE(fondo.save(QString::fromStdString(Ruta("fondo.png"))));
        QImage borrador(400, 200, QImage::Format_RGB32);
        borrador.fill(Qt::white);
        // The painter is a temporary, destroyed at the end of this statement, so it has finished
        // with the image before the image is saved.
        QPainter(&borrador).fillRect(10, 10, 50, 50, Qt::gray);
        ASSERT_TRUE(borrador.save(QString::fromStdString(Ruta("KW917BOR.BMP")), "BMP"));
        pruebas::Escribir(Ruta("DEF_IMP.TXT"), kDiseno);
        ASSERT_TRUE(procesador.booCargar(Ruta("DEF_IMP.TXT")));
        // The layout gives bare file names for the pictures; this is the folder they are taken
        // from.
        procesador.strRutaArchivo(m_dir);
        pdf = Ruta("salida.pdf");
        procesador.strImpresora(pdf);
        ASSERT_TRUE(procesador.booInicializarImpresora());
    }
    // The list of printers is set for the whole process, so it is withdrawn here for whatever runs
    // next.
    void TearDown() override { plataforma::EstablecerImpresorasDePrueba(std::nullopt); }

    // Builds the values of a page under the keys the processor looks up: {1, "ALFA"} is stored as
    // "ALFA" under "K_1".
    static Coleccion Mapa(std::initializer_list<std::pair<int, const char*>> valores)
    {
        Coleccion c;
        for (const auto& [contador, valor] : valores)
            c.Add(std::string(valor), "K_" + std::to_string(contador));
        return c;
    }

    papel::ClsProcesadorImpresion procesador;
    std::string pdf;
};

// The first word equal to the whole text, so FILA3 does not match FILA13. The pointer goes into
// the vector passed in and is good only while that vector lives unchanged; nullptr when the word
// is absent.
const Palabra* Buscar(const std::vector<Palabra>& ps, const std::string& texto)
{
    for (const Palabra& p : ps)
        if (p.texto == texto)
            return &p;
    return nullptr;
}

} // namespace

// Three pages are asked for and two come out: the vital field of F2 holds only blanks, which count
// as no value. The first code is given in lower case, so codes must match whatever their case.
TEST_F(ImpresionPdf, EachValueIsPrintedAtItsPlaceAndAPageWithoutVitalValuesIsLeftOut)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    procesador.ImprimirPagina(Mapa({{1, "ALFA"}, {2, "123"}, {3, "BETA"}}), "f1", "Prueba", false);
    procesador.ImprimirPagina(Mapa({{9, "   "}}), "F2", "Prueba", false);
    procesador.ImprimirPagina(Mapa({{1, "GAMMA"}, {2, "4"}, {3, "DELTA"}}), "F1", "Prueba", false);
    procesador.FinalizarDocumento();
    EXPECT_EQ(Paginas(pdf), 2);

    const std::string texto = pruebas::TextoDePdf(pdf);
    // pdftotext ends each page with a form feed, so this is the text of the first page alone.
    const auto hoja1 = texto.substr(0, texto.find('\f'));
    EXPECT_NE(hoja1.find("ALFA"), std::string::npos);
    EXPECT_NE(hoja1.find("123"), std::string::npos);
    EXPECT_LT(hoja1.find("ALFA"), hoja1.find("BETA")); // the higher line first
    EXPECT_NE(texto.find("GAMMA"), std::string::npos);
    // No draft picture has been set, so the draft sentence must be missing.
    EXPECT_EQ(texto.find("Ejemplar no"), std::string::npos);

    // In points: a twip is 1/20; the line of text ends 171 twips below the field's position.
    // Right alignment in width 8 puts five blanks of 0.6 em (Liberation Mono) before 123.
    struct Lugar {
        const char* texto;
        double x, y;
    };
    // Worked out for 123: five blanks of 0.6 * 160 = 96 twips move it from 7200 to 7680, which is
    // 384 points, and its bottom edge is (1440 + 171) / 20 = 80.55 points.
    const Lugar lugares[] = {
        {"ALFA", 1440 / 20.0, (1440 + 171) / 20.0},
        {"123", (7200 + 5 * 0.6 * 160) / 20.0, (1440 + 171) / 20.0},
        {"BETA", 2880 / 20.0, (4320 + 171) / 20.0},
    };
    const auto palabras = Palabras(pdf);
    for (const Lugar& l : lugares) {
        const Palabra* p = Buscar(palabras, l.texto);
        ASSERT_NE(p, nullptr) << l.texto;
        EXPECT_EQ(p->pagina, 1) << l.texto;
        // The tolerances absorb small differences in font metrics and rounding, yet stay far below
        // the distances between the fields.
        EXPECT_NEAR(p->x, l.x, 1.5) << l.texto;
        EXPECT_NEAR(p->yMax, l.y, 3.0) << l.texto;
    }
}

// Two different forms are printed with and without the picture, so the mark is shown to depend on
// the draft setting and not on the form.
TEST_F(ImpresionPdf, TheDraftMarkAppearsOnEveryPageExactlyWhenADraftPictureIsSet)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    for (const bool borrador : {false, true}) {
        // Without this the second round would go to salida_2.pdf, and the text read below would
        // still be that of the first.
        procesador.strImpresora(pdf);
        // An empty path turns the draft marking off.
        procesador.strBorradorWMF(borrador ? Ruta("KW917BOR.BMP") : "");
        procesador.ImprimirPagina(Mapa({{1, "ALFA"}, {2, "1"}, {3, "B"}}), "F1", "Prueba", false);
        procesador.ImprimirPagina(Mapa({{4, "X"}}), "V1", "Prueba", false);
        procesador.FinalizarDocumento();
        const std::string texto = pruebas::TextoDePdf(pdf);
        size_t marcas = 0;
        // Counts the occurrences by searching again from one position past the last find; with one
        // sentence a page, two pages give 2.
        for (size_t i = texto.find("Ejemplar no válido para su presentación."); i != std::string::npos;
             i = texto.find("Ejemplar no válido para su presentación.", i + 1))
            ++marcas;
        EXPECT_EQ(marcas, borrador ? 2u : 0u) << borrador;
    }
    // A draft picture that is missing still leaves the text.
    procesador.strImpresora(pdf);
    // The path is set but no such file exists: the text depends on the setting, not on whether the
    // picture can be loaded.
    procesador.strBorradorWMF(Ruta("falta.bmp"));
    procesador.ImprimirPagina(Mapa({{4, "X"}}), "V1", "Prueba", false);
    procesador.FinalizarDocumento();
    EXPECT_NE(pruebas::TextoDePdf(pdf).find("Ejemplar no válido"), std::string::npos);
}

// The form's background and the draft picture are decoded once and handed over as the same image,
// so the PDF file holds each once however many pages show them (pdfimages names the objects).
TEST_F(ImpresionPdf, EveryPageOfAFormShowsTheOnePictureThePdfHoldsOnce)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdfimages"), "pdfimages");
    procesador.strBorradorWMF(Ruta("KW917BOR.BMP"));
    for (int i = 0; i < 12; ++i)
        procesador.ImprimirPagina(Mapa({{1, "ALFA"}, {2, "1"}, {3, "B"}}), "F1", "Prueba", false);
    procesador.FinalizarDocumento();
    std::map<std::string, int> usos; // object number: pages that show it
    int filas = 0;
    // Each entry is a row of pdfimages -list split into columns: 2 is the type, 3 and 4 are width
    // and height, and 10 is the object number. Rows that share an object number show the same
    // stored picture.
    for (const auto& c : pruebas::ImagenesDePdf(pdf)) {
        ASSERT_GE(c.size(), 12u);
        if (c[2] != "image")
            continue; // the draft mark's transparency, a mask of its own
        ++usos[c[10]];
        ++filas;
    }
    // 12 pages with one background and four draft marks each make 60 rows, which must come from
    // just two objects.
    EXPECT_EQ(filas, 12 * 5); // the background and four draft marks on each page
    EXPECT_EQ(usos.size(), 2u);
}

// A zero is a value, so the first call prints. The second has a blank vital field but passes true
// as its last argument, which prints the page anyway; the third is the same page unforced and is
// left out, which makes two pages.
TEST_F(ImpresionPdf, AVitalFieldOfZeroPrintsTheFormAndForcingPrintsAPageWithoutValues)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdfinfo"), "pdfinfo");
    procesador.ImprimirPagina(Mapa({{9, "0"}}), "F2", "Prueba", false);
    procesador.ImprimirPagina(Mapa({{9, ""}}), "F2", "Prueba", true);
    procesador.ImprimirPagina(Mapa({{9, ""}}), "F2", "Prueba", false);
    procesador.FinalizarDocumento();
    EXPECT_EQ(Paginas(pdf), 2);
}

// With 10 rows a page, 25 rows need 3 pages. The case of 20 rows checks the exact multiple, which
// must end at 2 pages with no empty one after them.
TEST_F(ImpresionPdf, AListingRunsOverAsManyPagesAsItsRowsNeedAndConsumesThem)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    struct Caso {
        long filas, paginas;
    };
    for (const Caso c : {Caso{25, 3}, Caso{20, 2}}) {
        procesador.strImpresora(pdf);
        Coleccion filas;
        // A row is a collection of its own holding just counter 5, the repeated field of L1; the
        // title comes from the separate map, under counter 1.
        for (long i = 1; i <= c.filas; ++i) {
            auto fila = plataforma::NuevaColeccion();
            fila->Add("FILA" + std::to_string(i), "K_5");
            filas.Add(fila);
        }
        procesador.MAC_ImprimirListado(Mapa({{1, "TITULO"}}), filas, "L1", 10, "Listado");
        procesador.FinalizarDocumento();
        // The call empties the collection it is given, which is why the rows are built afresh for
        // each case.
        EXPECT_EQ(filas.Count(), 0);
        EXPECT_EQ(Paginas(pdf), c.paginas) << c.filas;
        const auto palabras = Palabras(pdf);
        const Palabra* tercera = Buscar(palabras, "FILA3");
        ASSERT_NE(tercera, nullptr);
        // The first row stands at 3000 twips and the third 400 below it, so consecutive rows are
        // 200 twips apart.
        EXPECT_NEAR(tercera->yMax, (3000 + 400 + 171) / 20.0, 3.0);
        const Palabra* ultima = Buscar(palabras, "FILA" + std::to_string(c.filas));
        ASSERT_NE(ultima, nullptr);
        EXPECT_EQ(ultima->pagina, c.paginas);
    }
}

// An annex item carries its own position, alignment, value and length instead of taking them from
// a field of the layout; the page code supplies the form it is printed on.
TEST_F(ImpresionPdf, AnAnnexPrintsItsAlignedItemsAndAnItemWithoutAlignmentPrintsNothing)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    Coleccion anexo;
    // Takes the horizontal position before the vertical one, the opposite of the order in a layout
    // line.
    const auto item = [&](const char* alin, const char* valor, long px, long py) {
        auto c = plataforma::NuevaColeccion();
        c->Add(px, "K_PX");
        c->Add(py, "K_PY");
        c->Add(std::string(alin), "K_ALIN");
        c->Add(std::string(valor), "K_VALOR");
        c->Add(10L, "K_LON");
        anexo.Add(c);
    };
    item("i", "ANEXO1", 1440, 2000);
    // An empty alignment suppresses an annex item, whereas a layout field with an empty alignment,
    // such as counter 3 of F1, is still printed.
    item("", "OCULTO", 1440, 3000);
    procesador.COL_ImprimirAnexo(anexo, "F1");
    procesador.FinalizarDocumento();
    // Both items are consumed, including the one that printed nothing.
    EXPECT_EQ(anexo.Count(), 0);
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("ANEXO1"), std::string::npos);
    EXPECT_EQ(texto.find("OCULTO"), std::string::npos);
}

// The printer is set once, in SetUp, and each FinalizarDocumento closes a document. The next one
// takes the same name with _2, then _3, so earlier output is not overwritten.
TEST_F(ImpresionPdf, EachDocumentIntoAPdfFileGoesToAFileOfItsOwn)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    for (const char* valor : {"UNO", "DOS", "TRES"}) {
        procesador.ImprimirPagina(Mapa({{4, valor}}), "V1", "Prueba", false);
        procesador.FinalizarDocumento();
    }
    EXPECT_NE(pruebas::TextoDePdf(pdf).find("UNO"), std::string::npos);
    EXPECT_NE(pruebas::TextoDePdf(Ruta("salida_2.pdf")).find("DOS"), std::string::npos);
    EXPECT_NE(pruebas::TextoDePdf(Ruta("salida_3.pdf")).find("TRES"), std::string::npos);
}

// SetUp has already prepared the printer, so the missing file at the end also shows that neither
// preparing nor finishing creates one when no page was printed.
TEST_F(ImpresionPdf, AnUnknownPageShowsTwoBoxesPrintsNothingAndKeepsTheTitle)
{
    // The recorder is shared by the process; it is emptied so that the count below covers this
    // call alone.
    plataforma::Grabador().Limpiar();
    procesador.ImprimirPagina(Mapa({}), "NADA", "Otro titulo", false);
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[0].titulo, "Imprimir Documento");
    EXPECT_EQ(avisos[1].texto, "No se encuentra la página cuyo código es 'NADA'");
    EXPECT_EQ(avisos[1].titulo, "");
    procesador.FinalizarDocumento();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// No map of values is needed, as the text comes from the layout itself. There is no
// FinalizarDocumento here either: the test print closes its own document, or the file could not be
// read back.
TEST_F(ImpresionPdf, TheTestPrintShowsEachCounterPaddedWithXToTheFieldsLength)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    procesador.ImprimirDePrueba("f1");
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("1XXXXXXXXX"), std::string::npos); // counter 1, length 10
    EXPECT_NE(texto.find("2XXXXXXX"), std::string::npos);   // counter 2, length 8
    EXPECT_EQ(Paginas(pdf), 1);
}

// F2 has a vital field with counter 9 and the map lacks K_9. The lookup reports it, the field then
// counts as blank, and so the page is left out and no file appears.
TEST_F(ImpresionPdf, AMissingKeyIsReportedAndCountsAsBlank)
{
    plataforma::Grabador().Limpiar();
    procesador.ImprimirPagina(Mapa({}), "F2", "Prueba", false);
    const auto& avisos = plataforma::Grabador().Avisos();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos[0].titulo, "Valor Campo");
    EXPECT_EQ(avisos[0].texto, "Vital Contador '9'");
    procesador.FinalizarDocumento();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(ImpresionPdf, AFontThePrinterReplacesAndAnEmptyNamePrintInCourier)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdffonts"), "pdffonts");
    for (const char* nombre : {"Tipo Que No Existe", ""}) {
        procesador.strImpresora(pdf);
        procesador.TipoLetra(nombre);
        procesador.ImprimirPagina(Mapa({{4, "X"}}), "V1", "Prueba", false);
        procesador.FinalizarDocumento();
        const auto fuentes = pruebas::Ejecutar("pdffonts", {pdf}).salida;
        // pdffonts puts a subset prefix before the name of an embedded font, so the name is
        // searched for and not compared whole.
        EXPECT_NE(fuentes.find("LiberationMono"), std::string::npos) << nombre << "\n" << fuentes;
    }
    procesador.strImpresora(pdf);
    procesador.TipoLetra("Arial");
    procesador.ImprimirPagina(Mapa({{4, "X"}}), "V1", "Prueba", false);
    procesador.FinalizarDocumento();
    EXPECT_NE(pruebas::Ejecutar("pdffonts", {pdf}).salida.find("LiberationSans"), std::string::npos);
}

// Blanks around the name are ignored as well as its case. An unknown name is no error:
// initialising still returns true, no box is shown and the earlier choice stands.
TEST_F(ImpresionPdf, APrinterIsChosenByItsNameWhateverTheCaseAndAnUnknownOneKeepsTheCurrent)
{
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Oficina", "Planta 2"}, "Oficina"});
    auto& impresora = plataforma::Impresora::Global();
    procesador.strImpresora("  planta 2 ");
    EXPECT_TRUE(procesador.booInicializarImpresora());
    EXPECT_EQ(impresora.strDispositivo(), "Planta 2");
    procesador.strImpresora("No Existe");
    EXPECT_TRUE(procesador.booInicializarImpresora());
    EXPECT_EQ(impresora.strDispositivo(), "Planta 2");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
    // The printer object is global and would otherwise carry this choice into later tests.
    impresora.strDispositivo("");
}

namespace
{

// The pictures of a PDF file as pdfimages lists them and extracts them (PNG), page by page.
struct ImagenesExtraidas {
    // One entry for each row of the listing, split into its columns.
    std::vector<std::vector<std::string>> lista;
    // The whole contents of each extracted PNG file, in order of extraction; equal pictures
    // written by the same tool give equal bytes.
    std::vector<std::string> pixeles;
};

// The prefix is a path whose last part must not begin the name of another file in that folder,
// since whatever starts with it is taken as an extracted picture.
ImagenesExtraidas Extraer(const std::string& pdf, const std::string& prefijo)
{
    ImagenesExtraidas r{pruebas::ImagenesDePdf(pdf), {}};
    pruebas::Ejecutar("pdfimages", {"-png", pdf, prefijo});
    const auto carpeta = std::filesystem::path(prefijo).parent_path();
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        if (e.path().filename().string().rfind(std::filesystem::path(prefijo).filename().string(), 0) == 0)
            nombres.push_back(e.path().string());
    // A directory is read in no particular order; pdfimages numbers its files with leading zeros,
    // so sorting by name restores the order of extraction.
    std::sort(nombres.begin(), nombres.end());
    for (const auto& n : nombres)
        r.pixeles.push_back(pruebas::Leer(n));
    return r;
}

} // namespace

// A form whose pictures were forecast, and so decoded on the worker thread, prints the very
// pictures of one decoded at its first page: kind, size, resolution and pixels, for a background
// kept in colour, one turned to one bit a pixel and the draft picture's ink.
TEST_F(ImpresionPdf, PicturesDecodedAheadPrintAsThoseDecodedAtFirstUse)
{
    // Each case is printed twice from identical files, once without and once with a forecast, and
    // the two PDF files are compared.
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdfimages"), "pdfimages");
    struct Caso {
        const char* nombre;
        bool gris; // a grey pixel keeps the background in colour
        bool borrador;
    };
    const Caso casos[] = {
        {"black and white", false, false}, {"grey", true, false}, {"with draft", false, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::map<bool, ImagenesExtraidas> salidas;
        for (const bool anticipada : {false, true}) {
            // A folder for each run keeps its pictures, PDF file and extracted images apart from
            // those of the other run.
            const std::string carpeta = Ruta(std::string(caso.nombre) + (anticipada ? "-a" : "-b"));
            std::filesystem::create_directories(carpeta);
            // Whole bytes a row: the bits past the last pixel of a one-bit picture are not defined.
            QImage fondo(640, 880, QImage::Format_RGB32);
            fondo.fill(Qt::white);
            fondo.setDotsPerMeterX(2953);
            fondo.setDotsPerMeterY(2953);
            QPainter(&fondo).fillRect(40, 60, 200, 30, caso.gris ? Qt::gray : Qt::black);
            ASSERT_TRUE(fondo.save(QString::fromStdString(carpeta + "/fondo.png")));
            std::filesystem::copy_file(Ruta("KW917BOR.BMP"), carpeta + "/KW917BOR.BMP");
            // A processor of its own for each run, so the run without a forecast starts with
            // nothing decoded by the other.
            papel::ClsProcesadorImpresion p;
            ASSERT_TRUE(p.booCargar(Ruta("DEF_IMP.TXT")));
            p.strRutaArchivo(carpeta);
            p.strBorradorWMF(caso.borrador ? carpeta + "/KW917BOR.BMP" : "");
            p.strImpresora(carpeta + "/salida.pdf");
            ASSERT_TRUE(p.booInicializarImpresora());
            if (anticipada) {
                p.AnticiparPaginas({"F1"});
                // Nothing here signals that the worker has finished; the pause gives it time to
                // decode before the first page asks for the picture.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            for (int i = 0; i < 3; ++i)
                p.ImprimirPagina(Mapa({{1, "ALFA"}}), "F1", "Prueba", false);
            p.FinalizarDocumento();
            salidas[anticipada] = Extraer(carpeta + "/salida.pdf", carpeta + "/img");
        }
        const auto dibujadas = std::count_if(salidas[true].lista.begin(), salidas[true].lista.end(),
                                             [](const auto& c) { return c.size() > 2 && c[2] == "image"; });
        // Three pages with a background and four draft marks make 15, or 3 without the draft.
        // Checking the number also keeps two empty listings from passing as equal.
        EXPECT_EQ(dibujadas, caso.borrador ? 15 : 3);
        EXPECT_EQ(salidas[true].lista, salidas[false].lista);
        EXPECT_EQ(salidas[true].pixeles, salidas[false].pixeles);
    }
}

// The worker read the picture when it was forecast; a file changed on disk since is read again.
TEST_F(ImpresionPdf, ABackgroundChangedOnDiskAfterItsForecastIsReadAgain)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdfimages"), "pdfimages");
    // F1 and F2 share the same background, so the forecast names one file twice.
    procesador.AnticiparPaginas({"F1", "F2"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // A size unlike the 1240 by 1754 of the first background, so the listing tells which of the
    // two was printed.
    QImage otro(300, 400, QImage::Format_RGB32);
    otro.fill(Qt::gray);
    otro.setDotsPerMeterX(2953);
    otro.setDotsPerMeterY(2953);
    ASSERT_TRUE(otro.save(QString::fromStdString(Ruta("fondo.png"))));
    procesador.ImprimirPagina(Mapa({{1, "ALFA"}}), "F1", "Prueba", false);
    procesador.FinalizarDocumento();
    const auto filas = pruebas::ImagenesDePdf(pdf);
    // A single row: one page, its background and no draft picture.
    ASSERT_EQ(filas.size(), 1u);
    ASSERT_GE(filas[0].size(), 5u);
    EXPECT_EQ(filas[0][3], "300");
    EXPECT_EQ(filas[0][4], "400");
}

// Forecasting pages that are never printed, or that the layout lacks, changes nothing printed;
// a processor that goes away while its pictures are still being decoded waits for them.
TEST_F(ImpresionPdf, AForecastOfPagesNotPrintedOrUnknownLeavesTheOutputAlone)
{
    procesador.AnticiparPaginas({"L1", "NO_EXISTE", "V1"});
    // A forecast made up of nothing but unknown codes must be accepted too.
    procesador.AnticiparPaginas({"NO_EXISTE"});
    procesador.ImprimirPagina(Mapa({{1, "ALFA"}}), "F1", "Prueba", false);
    procesador.FinalizarDocumento();
    EXPECT_EQ(Paginas(pdf), 1);
    {
        // The block ends this processor right after its forecast, with no pause, so its destructor
        // may run while the worker is still decoding.
        papel::ClsProcesadorImpresion otro;
        ASSERT_TRUE(otro.booCargar(Ruta("DEF_IMP.TXT")));
        otro.strRutaArchivo(m_dir);
        otro.AnticiparPaginas({"F1", "F2", "L1"});
    }
}
