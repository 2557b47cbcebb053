// The parameter entry dialog's rows, Accept, Cancel and file button, without a window.
#include "Ayuda.h"

#include "dll/ajustes/FuncIni.h"
#include "dll/ajustes/frmCargarParametros.h"
#include "plataforma/gui/ListaImpresoras.h"

using prueba::Titulos;

// Drives the dialog class directly, with no window. Definir adds parameter definitions,
// booCrearControles turns them into rows, EscribirTexto and cmdEscogerFichero_Click play the user,
// and Accept or Cancel ends the entry. The results are then read from the rows, from colValores,
// from the INI file in the private folder and from the recorded boxes. Definitions have to be in
// place before the rows are built.
class AjustesDialogo : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"PDF", "Laser"}, "PDF"});
        frm.strFicheroINI(dir.Ruta("~FicPar.ini"));
    }
    // The printer list is set through a free function and so outlives the fixture; it is withdrawn
    // here to keep it out of later tests.
    void TearDown() override { plataforma::EstablecerImpresorasDePrueba(std::nullopt); }

    // Builds a definition of nine values that go by place: the INI section is third, the INI key
    // fourth, the parameter name fifth and the row kind last. The definition is stored under the
    // parameter name unless claveColeccion gives another key.
    void Definir(const std::string& clave, const std::string& nombre, const std::string& tipo,
                 const std::string& claveColeccion = "")
    {
        auto d = plataforma::NuevaColeccion();
        for (const std::string& f : {std::string("N"), std::string("TXT"), std::string("Parametros"), clave,
                                     nombre, std::string(), std::string(), std::string(), tipo}) {
            d->Add(f);
        }
        frm.colPlantillaForm().Add(plataforma::Variant(d), claveColeccion.empty() ? nombre : claveColeccion);
    }

    prueba::CarpetaTemporal dir;
    ajustes::frmCargarParametros frm;
};

// Rows are 500 twips apart from 200, with the label 50 lower. The unknown kind "XXX" gets no row
// and leaves no gap, so the third definition lands at 700. A "SFC" row takes three tab positions,
// for label, text and button, which is why the printer row starts at 5.
TEST_F(AjustesDialogo, RowsArePlacedAndOrderedByKind)
{
    Definir("FICHERODATOS", "F_DATOS", "TXT");
    Definir("OTRO", "OTRO", "XXX");
    Definir("FICHEROERRORES", "F_ERRORES", "SFC");
    Definir("IMPRESORA", "IMPRESORA", "PRI");
    ASSERT_TRUE(frm.booCrearControles());
    const auto& filas = frm.Filas();
    ASSERT_EQ(filas.size(), 3u);
    struct Esperado {
        int16_t top, topEtiqueta, tabEtiqueta, tabTexto, tabBoton;
        const char* etiqueta;
    } esperado[] = {{200, 250, 0, 1, -1, "FICHERODATOS:"},
                    {700, 750, 2, 3, 4, "FICHEROERRORES:"},
                    {1200, 1250, 5, 6, -1, "IMPRESORA:"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(filas[i].intTop, esperado[i].top);
        EXPECT_EQ(filas[i].intTopEtiqueta, esperado[i].topEtiqueta);
        EXPECT_EQ(filas[i].intTabEtiqueta, esperado[i].tabEtiqueta);
        EXPECT_EQ(filas[i].intTabTexto, esperado[i].tabTexto);
        EXPECT_EQ(filas[i].intTabBoton, esperado[i].tabBoton);
        EXPECT_EQ(filas[i].strEtiqueta, esperado[i].etiqueta);
    }
    EXPECT_EQ(filas[2].colImpresoras, (std::vector<std::string>{"PDF", "Laser"}));
    EXPECT_EQ(frm.intAltura(), 2200);
    EXPECT_EQ(frm.intTopAceptar(), 750);
    EXPECT_EQ(frm.intTopCancelar(), 1200);
}

TEST_F(AjustesDialogo, RowsArePrefilledAndAcceptWritesThemBack)
{
    // Written before the rows are built, because booCrearControles is what reads the file to
    // pre-fill them.
    ajustes::intFB_INIEscribirString(frm.strFicheroINI(), "Parametros", "IDIOMA", "C");
    Definir("IDIOMA", "IDIOMA", "TXT");
    Definir("FICHERODATOS", "F_DATOS", "SFC");
    ASSERT_TRUE(frm.booCrearControles());
    EXPECT_EQ(frm.Filas()[0].strTexto, "C");
    frm.EscribirTexto(1, "");
    frm.cmdEscogerFichero_Click(2, std::string("/elegido/ÑÇÁ.txt"));
    // No path chosen leaves the row's text alone, so the path of the call before is still there on
    // Accept. Index counts from 1, while Filas() counts from 0.
    frm.cmdEscogerFichero_Click(2, std::nullopt);
    EXPECT_EQ(frm.Filas()[0].strTexto, "");
    frm.cmdAceptar_Click();
    EXPECT_TRUE(frm.booAceptar());
    // Values are filed under the parameter name, F_DATOS, but the INI file uses the key,
    // FICHERODATOS.
    EXPECT_EQ(frm.colValores().Item("F_DATOS").CStr(), "/elegido/ÑÇÁ.txt");
    // The default "def" tells an emptied value, written as an empty entry, from a key that was not
    // written at all.
    EXPECT_EQ(ajustes::strFB_INILeerString(frm.strFicheroINI(), "Parametros", "IDIOMA", "def"), "");
    EXPECT_EQ(ajustes::strFB_INILeerString(frm.strFicheroINI(), "Parametros", "FICHERODATOS", ""),
              "/elegido/ÑÇÁ.txt");
}

TEST_F(AjustesDialogo, CancelWritesNothing)
{
    Definir("IDIOMA", "IDIOMA", "TXT");
    ASSERT_TRUE(frm.booCrearControles());
    frm.EscribirTexto(1, "E");
    frm.cmdCancelar_Click();
    EXPECT_FALSE(frm.booAceptar());
    EXPECT_FALSE(std::filesystem::exists(frm.strFicheroINI()));
}

// The second row's name is not a key of colPlantillaForm, so its definition cannot be found on
// Accept. Rows are written in order: the first one's "E" is already in the file when the second
// stops the operation, with no box shown.
TEST_F(AjustesDialogo, AcceptWithARowWithoutDefinitionStaysOpenAndUnaccepted)
{
    Definir("IDIOMA", "IDIOMA", "TXT");
    Definir("OTRA", "NOMBRE_DE_FILA", "TXT", "CLAVE_DISTINTA");
    ASSERT_TRUE(frm.booCrearControles());
    frm.EscribirTexto(1, "E");
    frm.cmdAceptar_Click();
    EXPECT_FALSE(frm.booAceptar());
    EXPECT_TRUE(Titulos().empty());
    EXPECT_EQ(ajustes::strFB_INILeerString(frm.strFicheroINI(), "Parametros", "IDIOMA", ""), "E");
}

// The texts are checked before anything is written: the first row is valid, yet no file appears.
// The same dialog accepts once the text is corrected.
TEST_F(AjustesDialogo, AcceptRefusesATextTheFileCannotHoldAndWritesNothing)
{
    Definir("IDIOMA", "IDIOMA", "TXT");
    Definir("FICHERODATOS", "F_DATOS", "SFC");
    ASSERT_TRUE(frm.booCrearControles());
    frm.EscribirTexto(1, "E");
    frm.EscribirTexto(2, "/datos/Ő/KTBDAT.TXT"); // not in Windows-1252
    frm.cmdAceptar_Click();
    EXPECT_FALSE(frm.booAceptar());
    EXPECT_FALSE(std::filesystem::exists(frm.strFicheroINI()));
    ASSERT_EQ(prueba::Avisos().size(), 1u);
    EXPECT_EQ(prueba::Avisos()[0].titulo, "Cargar Parámetros");
    EXPECT_EQ(prueba::Avisos()[0].texto,
              "El carácter 'Ő' de 'FICHERODATOS:' no se puede escribir en el fichero de parámetros.");
    frm.EscribirTexto(2, "/datos/ÑÇÁ/KTBDAT.TXT");
    frm.cmdAceptar_Click();
    EXPECT_TRUE(frm.booAceptar());
    EXPECT_EQ(ajustes::strFB_INILeerString(frm.strFicheroINI(), "Parametros", "FICHERODATOS", ""),
              "/datos/ÑÇÁ/KTBDAT.TXT");
}

// The height is 700 twips plus 500 per row. 64 rows give 32700, which still fits an int16_t (at
// most 32767); 65 would need 33200.
TEST_F(AjustesDialogo, SixtyFiveRowsCannotBeLaidOut)
{
    for (int i = 0; i < 64; ++i) {
        Definir("K" + std::to_string(i), "P" + std::to_string(i), "TXT");
    }
    EXPECT_TRUE(frm.booCrearControles());
    EXPECT_EQ(frm.intAltura(), 32700);
    Definir("K64", "P64", "TXT");
    EXPECT_FALSE(frm.booCrearControles());
    ASSERT_EQ(prueba::Avisos().size(), 1u);
    EXPECT_EQ(prueba::Avisos()[0].titulo, "booCrearControles");
    EXPECT_EQ(prueba::Avisos()[0].botones, plataforma::vbOKCancel);
}
