// The error tree window: node texts and pictures, the 1,000-group cap, the printed listing
// (line breaks, continuation indent, page split, header labels in both languages) read back
// from PDF with pdftotext, resizing, and its pictures in both languages.
#include "dll/entrega/F_ARBOL_ERRORES.h"
#include "dll/entrega/clsArbolErrores.h"
#include "dll/entrega/clsGrupoErrores.h"
#include "dll/entrega/clsListadoErrores.h"
#include "dll/entrega/tests/Mensajes917.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/Impresora.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace
{

using entrega::clsArbolErrores;
using entrega::clsListadoErrores;
using entrega::F_ARBOL_ERRORES;
using entrega::NodoArbolErrores;
using plataforma::Len;

// Empty lines inside the text are kept, so neighbours in the result are neighbours on the page; a
// line break at the very end adds no extra line.
std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> v;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);)
        v.push_back(l);
    return v;
}

class VentanaArbol : public ::testing::Test
{
  protected:
    // Widgets need a running Qt application, so it is started once before the first test of the
    // suite.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        // The PDF path poses as the one printer and as the default, so the window preselects it
        // and a click on print writes that file.
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{pdf}, pdf});
    }
    void TearDown() override
    {
        // The printer list and the device belong to the process and not to the fixture, so both
        // are put back for the tests that follow.
        plataforma::EstablecerImpresorasDePrueba(std::nullopt);
        plataforma::Impresora::Global().strDispositivo("");
    }
    // A window loaded from the tree with the library's messages in p_strIdioma.
    std::unique_ptr<F_ARBOL_ERRORES> Ventana(const std::string& p_strIdioma = "C")
    {
        // The window gets a bare pointer to these messages, so the fixture keeps them alive. Each
        // call replaces them: a window from an earlier call must be gone before this is called
        // again, as happens in the language loops, where it dies at the end of each pass.
        msg = pruebas::MensajesPresentacion(p_strIdioma);
        auto v = std::make_unique<F_ARBOL_ERRORES>();
        // The messages and the tree have to be in place before Cargar, which builds the nodes and
        // the texts from them.
        v->objGestorMensajes = msg.get();
        v->colErrores = arbol.colErrores();
        v->Cargar();
        return v;
    }
    // The tree of a presentation: a declarant with a declaration and its operations.
    void ArbolPresentacion()
    {
        // The arguments are text, key, parent key, whether the node starts expanded, and kind. An
        // empty parent key makes a top group, and a parent is added before its children.
        arbol.AgregarGrupo("Declarante 12345678Z ÑÇÁ", "D1", "", true, "INFORMATIVO");
        arbol.booAgregarError("D1", "El NIF no es correcto", "NIF", "12345678A");
        arbol.AgregarGrupo("Declaración 2003 1T", "D1_DEC", "D1", true, "GRUPO");
        arbol.booAgregarError("D1_DEC", "Falta el periodo", "", "");
        // Starts closed, and holds one entry with a value and one with nothing at all, which gets
        // no node.
        arbol.AgregarGrupo("Operaciones", "D1_OPER", "D1_DEC", false, "GRUPO");
        arbol.booAgregarError("D1_OPER", "", "", "FR123");
        arbol.booAgregarError("D1_OPER", "", "", "");
        // A top group with an empty kind, which leaves it without a picture.
        arbol.AgregarGrupo("Declarante 2", "D2", "", false, "");
        arbol.booAgregarError("D2", "Importe negativo", "IMPORTE", "-5,00");
    }

    pruebas::CarpetaTemporal carpeta{"kvarbol"};
    // Built from carpeta, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string pdf = carpeta / "listado.pdf";
    clsArbolErrores arbol;
    std::unique_ptr<entrega::clsGesMSG> msg;
};

struct CasoTexto {
    const char *descripcion, *campo, *valor, *esperado;
};

TEST_F(VentanaArbol, ErrorLineJoinsFieldDescriptionAndQuotedValue)
{
    // The colon belongs to the field and the quotes to the value. Blanks stand only between parts
    // that are present, so a field alone gives "NIF:" with nothing after it, and three empty parts
    // give an empty text.
    const CasoTexto casos[] = {
        {"No es correcto", "NIF", "12345678A", "NIF: No es correcto '12345678A'"},
        {"", "NIF", "", "NIF:"},
        {"Sólo la descripción", "", "", "Sólo la descripción"},
        {"", "", "FR123", "'FR123'"},
        {"Falta", "", "X", "Falta 'X'"},
        {"", "CAMPO", "V", "CAMPO: 'V'"},
        {"", "", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(clsListadoErrores::strTextoError(c.descripcion, c.campo, c.valor), c.esperado)
            << c.descripcion << "|" << c.campo << "|" << c.valor;
}

TEST_F(VentanaArbol, NodesFollowTheGroupsWithTheirPicturesDepthsAndExpandedState)
{
    ArbolPresentacion();
    auto v = Ventana();
    EXPECT_EQ(v->windowTitle().toStdString(), "Listado de errores");
    EXPECT_EQ(v->cmdSalir()->text().toStdString(), "Salir");
    QTreeWidget* t = v->Arbol();
    ASSERT_EQ(t->topLevelItemCount(), 2);
    QTreeWidgetItem* d1 = t->topLevelItem(0);
    EXPECT_EQ(d1->text(0).toStdString(), "Declarante 12345678Z ÑÇÁ");
    EXPECT_TRUE(d1->isExpanded());
    // The group's own entry comes first and its child group after it.
    ASSERT_EQ(d1->childCount(), 2);
    EXPECT_EQ(d1->child(0)->text(0).toStdString(), "NIF: El NIF no es correcto '12345678A'");
    QTreeWidgetItem* dec = d1->child(1);
    EXPECT_EQ(dec->text(0).toStdString(), "Declaración 2003 1T");
    ASSERT_EQ(dec->childCount(), 2);
    EXPECT_EQ(dec->child(1)->childCount(), 1) << "the empty entry is not shown";
    EXPECT_FALSE(dec->child(1)->isExpanded());
    EXPECT_FALSE(t->topLevelItem(1)->isExpanded());

    // Pictures: top groups only through their kind, child groups the folder, entries the cross.
    std::vector<std::pair<std::string, int>> vistos;
    // Picture and depth are packed into one number, picture times ten plus depth: 21 is picture 2
    // at depth 1. This stays readable as long as the depth is below 10. The nodes come in the
    // order of the open tree, each group followed by its entries and then by its child groups.
    for (const NodoArbolErrores& n : v->colNodos())
        vistos.emplace_back(n.strTexto, n.intImagen * 10 + n.intProfundidad);
    const std::vector<std::pair<std::string, int>> esperados = {
        {"Declarante 12345678Z ÑÇÁ", 30},
        {"NIF: El NIF no es correcto '12345678A'", 11},
        {"Declaración 2003 1T", 21},
        {"Falta el periodo", 12},
        {"Operaciones", 22},
        {"'FR123'", 13},
        {"Declarante 2", 0},
        {"IMPORTE: Importe negativo '-5,00'", 11},
    };
    EXPECT_EQ(vistos, esperados);
    // Picture 0 means no icon, as for "Declarante 2".
    EXPECT_TRUE(t->topLevelItem(1)->icon(0).isNull());
    EXPECT_FALSE(d1->icon(0).isNull());
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

TEST_F(VentanaArbol, ShowsAtMostAThousandGroupsAfterAdvancingOncePerGroup)
{
    // One group more than the window shows. The tree takes just 500 of these entries, so the later
    // groups arrive without one; the result of booAgregarError is ignored on purpose.
    for (int i = 1; i <= 1001; ++i) {
        arbol.AgregarGrupo("Grupo " + std::to_string(i), "G" + std::to_string(i), "", false, "GRUPO");
        arbol.booAgregarError("G" + std::to_string(i), "Error", "", "");
    }
    auto v = Ventana();
    EXPECT_EQ(v->Arbol()->topLevelItemCount(), 1000);
    // Index 999 is the thousandth group, so the cut falls at the end of the list.
    EXPECT_EQ(v->Arbol()->topLevelItem(999)->text(0).toStdString(), "Grupo 1000");
    // The advance is counted for the group left out as well, so its total matches the tree and not
    // the window.
    EXPECT_EQ(v->lngPasosAvance(), 1001);
    EXPECT_EQ(v->colNodos().size(), 1500u) << "1000 group nodes and the 500 entries the tree accepted";
    EXPECT_EQ(arbol.colErrores()->Count(), 1001) << "the tree itself is not cut";
}

TEST_F(VentanaArbol, GroupWhoseParentHasNoNodeIsReportedAndLoadingGoesOn)
{
    arbol.AgregarGrupo("Uno", "A", "", true, "GRUPO");
    // This group is built by hand and put straight into the collection, past AgregarGrupo, with a
    // parent key that no group has. Its key in the collection is the same as its strClave.
    auto huerfano = std::make_shared<entrega::clsGrupoErrores>();
    huerfano->strClave("B");
    huerfano->strClavePadre("NINGUNO");
    huerfano->strDescripcion("Huérfano");
    arbol.colErrores()->Add(plataforma::Variant(huerfano), "B");
    // Added after the orphan, so its node shows that loading went on past the failure.
    arbol.AgregarGrupo("Tres", "C", "", true, "GRUPO");
    auto v = Ventana();
    const auto& avisos = plataforma::Grabador().Avisos();
    // One notice for the one orphan, and the two sound groups still have their nodes.
    ASSERT_EQ(avisos.size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(avisos[0].titulo, "Form Load");
    EXPECT_EQ(v->Arbol()->topLevelItemCount(), 2);
    EXPECT_EQ(v->Arbol()->topLevelItem(1)->text(0).toStdString(), "Tres");
}

TEST_F(VentanaArbol, CutPositionIsTheLastBlankAtOrBeforeTheWidth)
{
    // Positions count from 1 and the blanks stand at 4 and 8. Width 9 goes back to 8, width 8
    // meets the blank itself, and a text without blanks is cut at the width.
    EXPECT_EQ(clsListadoErrores::CalcularPosicionCorte("abc def ghi", 9), 8);
    EXPECT_EQ(clsListadoErrores::CalcularPosicionCorte("abc def ghi", 8), 8);
    EXPECT_EQ(clsListadoErrores::CalcularPosicionCorte("abcdefghij", 5), 5);
    // The blank is character 4 but byte 7, since each of the three letters before it takes two
    // bytes; a count in bytes would find no blank within 5.
    EXPECT_EQ(clsListadoErrores::CalcularPosicionCorte("ÑÇÁ ÑÇÁ", 5), 4) << "characters, not bytes";
    std::vector<std::string> trozos;
    // A text as long as the width is not taken as fitting: it is cut after its fifth character,
    // which leaves an empty last piece. Text shorter than the width stays whole, as the 12
    // characters under a width of 20 show.
    clsListadoErrores::SepararEnTrozos("abcde", 5, trozos);
    EXPECT_EQ(trozos, (std::vector<std::string>{"abcde", ""})) << "exactly the width is cut once more";
    trozos.clear();
    clsListadoErrores::SepararEnTrozos("uno dos tres", 20, trozos);
    EXPECT_EQ(trozos, (std::vector<std::string>{"uno dos tres"}));
}

// A node list of texts at depths, for the listing cases.
std::vector<NodoArbolErrores> Nodos(const std::vector<std::pair<int, std::string>>& p_col)
{
    // Text and depth are what the listing cases vary; the other members of each node stay empty,
    // zero or false.
    std::vector<NodoArbolErrores> v;
    for (const auto& [profundidad, texto] : p_col)
        v.push_back({"", texto, 0, 0, profundidad, false});
    return v;
}

TEST_F(VentanaArbol, ListingIndentsByDepthAndSeparatesTopGroupsWithABlankLine)
{
    // Two blanks per level of depth. The separating line holds one blank and is not empty. It
    // comes where the depth falls, from 1 to 0 before "Grupo dos" and from 2 to 1 before "d", and
    // not between neighbours of equal depth.
    const auto lineas = clsListadoErrores::colLineas(Nodos({{0, "Grupo uno"},
                                                            {1, "error a"},
                                                            {1, "error b"},
                                                            {0, "Grupo dos"},
                                                            {1, "Sub"},
                                                            {2, "c"},
                                                            {1, "d"}}));
    const std::vector<std::string> esperadas = {"Grupo uno", "  error a", "  error b", " ",  "Grupo dos",
                                                "  Sub",     "    c",     " ",         "  d"};
    EXPECT_EQ(lineas, esperadas);
}

TEST_F(VentanaArbol, LongLinesBreakAtABlankUnderTheContinuationIndent)
{
    // 111 characters with the first colon at position 8 (depth 1: "  " + "CAMPO:" ...).
    std::string texto = "CAMPO: ";
    // The loop overshoots to 111 characters, 7 and thirteen times 8, and Left trims that to 109,
    // so the text ends in "palabr". With the indentation the line has 111, one more than the 110
    // that fit.
    while (Len(texto) < 109)
        texto += "palabra ";
    texto = plataforma::Left(texto, 109);
    const std::string linea = "  " + texto;
    ASSERT_EQ(Len(linea), 111);
    auto l = clsListadoErrores::colLineas(Nodos({{1, texto}}));
    ASSERT_EQ(l.size(), 2u);
    // The last blank at or before 110 is at 105, so "palabr" alone moves to the second line.
    const long corte = clsListadoErrores::CalcularPosicionCorte(linea, 110);
    EXPECT_EQ(l[0], plataforma::Left(linea, corte));
    // The colon is at position 8, so the continuation is indented by 9 and starts under the text
    // after "CAMPO: ".
    EXPECT_EQ(l[1], std::string(9, ' ') + plataforma::Trim(plataforma::Mid(linea, corte + 1)));

    // A top group without blanks is cut after character 110.
    const std::string largo(250, 'x');
    l = clsListadoErrores::colLineas(Nodos({{0, largo}}));
    // With no colon and no blank, 250 characters split into 110, 110 and 30.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], std::string(110, 'x'));
    EXPECT_EQ(l[1], std::string(110, 'x')) << "no colon: the indentation of depth 0";
    EXPECT_EQ(l[2], std::string(30, 'x'));

    // A colon at 104 or later continues under the indentation instead.
    const std::string tarde = std::string(103, 'y') + ": " + std::string(20, 'z');
    // With the two blanks of depth 1 the colon lands at 106 and the blank after it at 107, where
    // the line is cut. An indent after the colon would leave almost no room, so the rest goes
    // under the two blanks of its depth.
    l = clsListadoErrores::colLineas(Nodos({{1, tarde}}));
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1].substr(0, 3), "  z");
    // The colon is at 101 here, early enough for the continuation to go under the text after it.
    // The indent of 102 leaves 110 - 102 = 8 characters for that line.
    const std::string pronto = std::string(100, 'y') + ": " + std::string(20, 'z');
    l = clsListadoErrores::colLineas(Nodos({{0, pronto}}));
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], pronto.substr(0, 102)) << "cut after the blank that follows the colon";
    EXPECT_EQ(l[1], std::string(102, ' ') + std::string(8, 'z')) << "indent p + 1 = 102";
}

TEST_F(VentanaArbol, ListingStopsAfter5000NodesWithTheTruncationLine)
{
    std::vector<std::pair<int, std::string>> muchos;
    // All nodes are at depth 0, so no separating lines come in and each node gives one line.
    for (int i = 0; i < 5003; ++i)
        muchos.emplace_back(0, "n" + std::to_string(i));
    const auto l = clsListadoErrores::colLineas(Nodos(muchos));
    // 5000 nodes and the closing line. Index 4999 is the last node listed; n5000 to n5002 are left
    // out.
    ASSERT_EQ(l.size(), 5001u);
    EXPECT_EQ(l[4999], "n4999");
    EXPECT_EQ(l.back(), clsListadoErrores::kLineaTruncado);
}

struct CasoCabecera {
    const char* idioma;
    const char *fecha, *hora, *pagina;
};

TEST_F(VentanaArbol, HeaderLabelsFollowTheLanguageRightAlignedInColumns91To96)
{
    // Each label fills six characters, padded on the left. Case and a trailing blank in the
    // language do not matter, and a language that is not known gets the same labels as "E".
    const CasoCabecera casos[] = {
        {"C", " Fecha", "  Hora", "Página"},
        {"c ", " Fecha", "  Hora", "Página"},
        {"E", "  Data", " Ordua", " Orria"},
        {"X", "  Data", " Ordua", " Orria"},
    };
    for (const auto& c : casos) {
        const auto h = clsListadoErrores::colCabeceras("01/02/2003", "13:05:09", "Listado", 2, 7, c.idioma);
        ASSERT_EQ(h.size(), 7u);
        EXPECT_EQ(h[0], std::string(125, '_'));
        EXPECT_EQ(h[1], std::string(125, ' '));
        EXPECT_EQ(h[2], std::string(90, ' ') + c.fecha + " 01/02/2003") << c.idioma;
        // 5 blanks, the 7 characters of the title, 63 that fill it up to 70, and 15 more make 90,
        // so the label starts at column 91 as on the other two lines.
        EXPECT_EQ(h[3], std::string(5, ' ') + "Listado" + std::string(63, ' ') + std::string(15, ' ') +
                            c.hora + " 13:05:09");
        EXPECT_EQ(h[4], std::string(90, ' ') + c.pagina + " 2/7");
        EXPECT_EQ(h[5], std::string(125, '_'));
        EXPECT_EQ(plataforma::Mid(h[3], 91, 6), c.hora);
    }
    // A page takes 78 lines and a started page counts as a whole one: 78 lines need one page, 79
    // need two. An empty listing has no pages.
    EXPECT_EQ(clsListadoErrores::lngPaginas(0), 0);
    EXPECT_EQ(clsListadoErrores::lngPaginas(78), 1);
    EXPECT_EQ(clsListadoErrores::lngPaginas(79), 2);
    EXPECT_EQ(clsListadoErrores::lngPaginas(156), 2);
}

// The pages of pdftotext's text, split at form feeds (the last, empty, one dropped).
std::vector<std::string> Paginas(const std::string& texto)
{
    std::vector<std::string> p;
    size_t i = 0;
    // Each form feed closes a page, and the search goes on just behind it.
    for (size_t f; (f = texto.find('\f', i)) != std::string::npos; i = f + 1)
        p.push_back(texto.substr(i, f - i));
    // Text after the last form feed counts as a page if it holds more than blanks and line breaks.
    if (i < texto.size() && texto.find_first_not_of("\n ", i) != std::string::npos)
        p.push_back(texto.substr(i));
    return p;
}

struct CasoPdf {
    const char* idioma;
    const char *titulo, *fecha, *pagina;
};

TEST_F(VentanaArbol, PrintoutReadBackFromPdfSplitsPagesBreaksLinesAndLabelsInBothLanguages)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    // 40 groups of one entry each: 40 + 40 lines, one of them broken in two, and a blank line
    // before every group but the first: 120 lines, two pages of 78 and 42.
    for (int i = 1; i <= 40; ++i) {
        // Entry 3 alone is made long: "Error 3" and eleven times " continuación" give 150
        // characters. After "  NIF: " that makes 157, too long for one line of 110 and short
        // enough for two.
        const std::string g = "G" + std::to_string(i);
        arbol.AgregarGrupo("Declarante " + std::to_string(i), g, "", true, "INFORMATIVO");
        std::string descripcion = "Error " + std::to_string(i);
        if (i == 3)
            while (Len(descripcion) < 150)
                descripcion += " continuación";
        arbol.booAgregarError(g, descripcion, "NIF", "");
    }
    const CasoPdf casos[] = {{"C", "Listado de errores", "Fecha", "Página"},
                             {"E", "Akatsen zerrenda", "Data", "Orria"}};
    for (const auto& c : casos) {
        // The file of the previous language is removed first, so finding one after the click shows
        // that this pass wrote it.
        std::filesystem::remove(pdf);
        auto v = Ventana(c.idioma);
        // The window must have chosen the PDF path by itself, as the click below prints to
        // whatever the list shows.
        ASSERT_EQ(v->cboImpresoras()->currentText().toStdString(), pdf);
        const auto listado = v->colListado();
        ASSERT_EQ(listado.size(), 120u);
        v->cmdImprimir()->click();
        ASSERT_TRUE(std::filesystem::exists(pdf)) << pruebas::Avisos();
        const auto paginas = Paginas(pruebas::TextoDePdf(pdf));
        ASSERT_EQ(paginas.size(), 2u) << c.idioma;
        for (size_t p = 0; p < 2; ++p) {
            const std::string& t = paginas[p];
            EXPECT_NE(t.find(c.titulo), std::string::npos) << c.idioma << " page " << p + 1;
            EXPECT_NE(t.find(c.fecha), std::string::npos);
            EXPECT_NE(t.find(std::string(c.pagina) + " " + std::to_string(p + 1) + "/2"), std::string::npos)
                << t.substr(0, 800);
        }
        const auto l1 = Lineas(paginas[0]);
        // The broken line: its continuation starts under the text after "NIF: " (indent 7).
        auto corte = std::find_if(l1.begin(), l1.end(), [](const std::string& s) {
            return s.find("NIF: Error 3 ") != std::string::npos;
        });
        // Checked before the iterator is used, because the next line is read through it.
        ASSERT_NE(corte, l1.end());
        const std::string siguiente = *(corte + 1);
        const size_t colCorte = corte->find("NIF:");
        // In the listing "NIF:" starts after 2 blanks and the continuation after 7, so on the page
        // it must begin 5 characters to the right of "NIF:". Measuring from colCorte leaves the
        // page margin out of the sum.
        EXPECT_EQ(siguiente.find_first_not_of(' '), colCorte + 7 - 2)
            << "indent h = colon + 1, less the depth";
        EXPECT_NE(siguiente.find("continuación"), std::string::npos);
        EXPECT_NE(paginas[1].find("Declarante 40"), std::string::npos);
        EXPECT_EQ(paginas[0].find("Declarante 40"), std::string::npos);
        EXPECT_NE(paginas[0].find(" Error 26"), std::string::npos) << "line 78 ends page 1";
    }
}

TEST_F(VentanaArbol, WithoutPrintersTheListIsPrintedToANewPdfFileThatIsNamedInBothLanguages)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    // Replaces the list set in SetUp by one without any printer. The window then offers a single
    // entry that stands for a PDF file, and print stays enabled.
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{});
    const std::string datos = carpeta / "datos";
    // Names the folder in which the window saves its PDF files; the parent path of each file is
    // compared with it below.
    setenv("KTB_DATOS", datos.c_str(), 1);
    ArbolPresentacion();
    struct Caso {
        const char *idioma, *dispositivo, *guardado, *titulo, *pagina;
    };
    const Caso casos[] = {{"C", "Fichero PDF", "El documento se ha guardado en ", "Imprimir", "Página"},
                          {"E", "PDF fitxategia", "Dokumentua hemen gorde da: ", "Inprimatu", "Orria"}};
    // Shared by both languages, so the four listings printed here must have four different names.
    std::set<std::string> hechos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        auto v = Ventana(c.idioma);
        ASSERT_EQ(v->cboImpresoras()->count(), 1);
        EXPECT_EQ(v->cboImpresoras()->currentText().toStdString(), c.dispositivo);
        EXPECT_TRUE(v->cmdImprimir()->isEnabled());
        // Printed twice: each listing is a file of its own.
        for (int vez = 0; vez < 2; ++vez) {
            // Emptied before each click, so the one notice found afterwards belongs to this
            // listing.
            plataforma::Grabador().Limpiar();
            v->cmdImprimir()->click();
            const auto& avisos = plataforma::Grabador().Avisos();
            ASSERT_EQ(avisos.size(), 1u) << pruebas::Avisos();
            EXPECT_EQ(avisos[0].titulo, c.titulo);
            // Searching backwards from position 0 matches just the start of the text, so this
            // tests for the prefix; what follows it is the path of the file.
            ASSERT_EQ(avisos[0].texto.rfind(c.guardado, 0), 0u) << avisos[0].texto;
            const std::string fichero = avisos[0].texto.substr(std::string(c.guardado).size());
            EXPECT_EQ(std::filesystem::path(fichero).parent_path(), std::filesystem::path(datos));
            EXPECT_TRUE(hechos.insert(fichero).second) << "a listing overwrote another: " << fichero;
            const std::string texto = pruebas::TextoDePdf(fichero);
            EXPECT_NE(texto.find("Declarante 12345678Z ÑÇÁ"), std::string::npos) << texto;
            EXPECT_NE(texto.find("NIF: El NIF no es correcto '12345678A'"), std::string::npos) << texto;
            EXPECT_NE(texto.find(std::string(c.pagina) + " 1/1"), std::string::npos) << texto;
        }
        EXPECT_EQ(plataforma::Impresora::Global().strDispositivo(), "")
            << "the process's printer is left as it was, so nothing else prints into the file";
    }
    // The variable belongs to the process, so it is taken away again before other tests run.
    unsetenv("KTB_DATOS");
}

TEST_F(VentanaArbol, TheDisabledPrintButtonLooksDisabled)
{
    ArbolPresentacion();
    auto v = Ventana();
    v->show();
    // The darkest and the most colourful pixel of the button's picture, as the window draws it.
    auto tinta = [&](bool habilitado) {
        // The state is set before the picture is taken, because the icon is drawn differently for
        // each state.
        v->cmdImprimir()->setEnabled(habilitado);
        QPushButton& b = *v->cmdImprimir();
        const QImage imagen = b.grab().toImage();
        // The 16 by 16 square in the middle of the button, so the border and the background near
        // the edges do not enter the measurement.
        const QRect dibujo((b.width() - 16) / 2, (b.height() - 16) / 2, 16, 16);
        // Starting values at the far ends of both scales, so the first pixel already replaces
        // them.
        int oscuro = 255, color = 0;
        for (int y = dibujo.top(); y <= dibujo.bottom(); ++y)
            for (int x = dibujo.left(); x <= dibujo.right(); ++x) {
                // Lightness runs from 0 for black to 255 for white, and saturation from 0 for grey
                // to 255 for full colour.
                const QColor p = imagen.pixelColor(x, y);
                oscuro = std::min(oscuro, p.lightness());
                color = std::max(color, p.hsvSaturation());
            }
        return std::pair{oscuro, color};
    };
    const auto [oscuroHabil, colorHabil] = tinta(true);
    const auto [oscuroInhabil, colorInhabil] = tinta(false);
    // The enabled picture is measured against fixed limits; the disabled one must also be at least
    // 80 steps lighter than the enabled one, so that the difference can be seen.
    EXPECT_LT(oscuroHabil, 60) << "the enabled picture is drawn in black";
    EXPECT_GT(colorHabil, 100) << "and in colour";
    EXPECT_GT(oscuroInhabil, oscuroHabil + 80) << "the disabled one is pale";
    EXPECT_LT(colorInhabil, 40) << "and grey";
}

TEST_F(VentanaArbol, SmallerWindowShrinksTreeAndFrameAndMovesButtonsAndPrinterList)
{
    ArbolPresentacion();
    auto v = Ventana();
    // Qt holds back the resize event of a hidden widget until it is shown, so without this the
    // controls would not have moved when they are measured.
    v->show();
    const QSize arbol0 = v->Arbol()->size(), marco0 = v->Fra()->size();
    const QPoint salir0 = v->cmdSalir()->pos(), imprimir0 = v->cmdImprimir()->pos();
    const QRect lista0 = v->cboImpresoras()->geometry();
    // Different amounts for width and height, so a control that follows the wrong direction is
    // noticed.
    v->resize(v->width() - 60, v->height() - 40);
    EXPECT_EQ(v->Arbol()->size(), arbol0 - QSize(60, 40));
    EXPECT_EQ(v->Fra()->size(), marco0 - QSize(60, 40));
    EXPECT_EQ(v->cmdSalir()->pos(), salir0 - QPoint(60, 40));
    EXPECT_EQ(v->cmdImprimir()->pos(), imprimir0 - QPoint(60, 40));
    // The printer list keeps its left edge and its height, moves up with the bottom border and
    // loses the width the window lost.
    EXPECT_EQ(v->cboImpresoras()->geometry(),
              QRect(lista0.x(), lista0.y() - 40, lista0.width() - 60, lista0.height()));
}

TEST_F(VentanaArbol, HeadlessShowingNeverWaitsAndAnEmptyTreeShowsNothing)
{
    msg = pruebas::MensajesPresentacion("C");
    int mostradas = 0;
    clsArbolErrores vacio;
    // Puts a counter in the place of the window, so the test sees when it would be opened.
    vacio.Ventana([&](clsArbolErrores&, entrega::clsGesMSG*) { ++mostradas; });
    vacio.MostrarVentana(msg.get(), true);
    EXPECT_EQ(mostradas, 0) << "no groups, no window";
    // Two groups without any error. The tree has groups when MostrarVentana is called, so the
    // window is opened, yet they are pruned and the count is 0 afterwards.
    vacio.AgregarGrupo("Sin errores", "A", "", true, "GRUPO");
    vacio.AgregarGrupo("Tampoco", "B", "A", true, "GRUPO");
    vacio.MostrarVentana(msg.get(), true);
    EXPECT_EQ(mostradas, 1) << "a tree emptied by the pruning is still shown";
    EXPECT_EQ(vacio.colErrores()->Count(), 0);

    // The real window in a headless run: loaded, never waited for.
    ArbolPresentacion();
    // This tree has no replacement window, so the real one is built. That the call returns, with
    // nobody there to close it, is part of what is tested.
    arbol.MostrarVentana(msg.get(), true);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}

TEST_F(VentanaArbol, PicturesInBothLanguages)
{
    ArbolPresentacion();
    for (int i = 1; i <= 3; ++i) {
        const std::string g = "X" + std::to_string(i);
        arbol.AgregarGrupo("Declarante 0000000" + std::to_string(i) + "T Larrañaga Etxeberria", g, "", true,
                           "INFORMATIVO");
        arbol.booAgregarError(g, "El código del país no existe", "PAIS", "ZZ");
        arbol.booAgregarError(g, "La base imponible debe ser mayor que cero", "BASE_IMPONIBLE", "0,00");
    }
    // Fixed printer names take the place of the temporary PDF path, which would otherwise appear
    // in the picture. The second argument is the default, and the window preselects it.
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Oficina", "Planta 2"}, "Oficina"});
    for (const char* idioma : {"C", "E"}) {
        auto v = Ventana(idioma);
        EXPECT_EQ(v->cboImpresoras()->currentText().toStdString(), "Oficina");
        // The language is part of the name, so the second picture does not replace the first.
        EXPECT_TRUE(pruebas::GuardarPantalla(*v, std::string("F_ARBOL_ERRORES_") + idioma, 50));
    }
}

} // namespace
