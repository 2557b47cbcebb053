// The custom record format: a user's own layout kept in an INI file is read, its records
// identified and turned into the same field maps as the fixed format's; a damaged file
// makes the initialisation fail without a crash.
#include "Ayuda.h"

#include "dll/ingesta/clsAsistenteImportacion.h"

#include "dll/tramas/clsFPFichero.h"

#include "plataforma/PaginaCodigos.h"

using namespace prueba;
using ingesta::clsAsistenteImportacion;
using ingesta::clsDatoImp;
using plataforma::Coleccion;
using tramas::clsFPCampo;
using tramas::clsFPFichero;
using tramas::clsFPFormato;

namespace
{
// Builds a custom record layout from tables of DefCampo, saves it as an INI file and has the
// manager load it, to check that the wizard then reads records laid out that way. Formato turns
// one table into a record format and CrearPersonalizado joins two of them, declarant and
// operation, into the saved file. The file's path must be given to the manager before
// booInicializar, which reads it and leaves the result in objFP. The second test feeds damaged
// files through the same path and expects a failed load with objFP null.
struct DefCampo {
    std::string nombre, tipo;
    // Positions count from 1 and the fields follow on without gaps: NOMBRE starts at 2 and takes
    // 20 characters, so NIF starts at 22. The contador is the number in the key of the resulting
    // map: 52 is read back as K_52. The type field has 0.
    long inicio, longitud, contador;
    std::string clave; // the record type's value, for the key field
};

std::shared_ptr<clsFPFormato> Formato(const std::string& nombre, const std::vector<DefCampo>& campos)
{
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre(nombre);
    for (const auto& d : campos) {
        auto c = std::make_shared<clsFPCampo>();
        c->strNombre(d.nombre);
        c->strDescripcionCAS(d.nombre);
        c->strTipo(d.tipo);
        c->lngPosicionInicial(d.inicio);
        c->lnglongitud(d.longitud);
        c->lngContador(d.contador);
        // Only the type field brings a value in clave, so it alone becomes the key; that value,
        // "1" or "2", is kept as its default.
        c->booClave(!d.clave.empty());
        c->strValorDefecto(d.clave);
        c->booImportable(true);
        f->colCampos()->Add(c, d.nombre);
    }
    // Runs after the loop so that it finds every field in place.
    f->GenerarDatosCalculados();
    return f;
}

// The user's layout: the name before the NIF, the base before the name.
std::string CrearPersonalizado(const std::string& ruta)
{
    clsFPFichero fp;
    fp.strDescripcionCAS("Mi formato");
    fp.strDescripcionEUS("Nire formatua");
    // The fields add up to 36 characters: 1 + 20 + 9 + 4 + 2.
    fp.colFormatos()->Add(Formato("1", {{"TIPO", "NUM", 1, 1, 0, "1"},
                                        {"NOMBRE", "TXT", 2, 20, 2, ""},
                                        {"NIF", "TXT", 22, 9, 28, ""},
                                        {"EJERCICIO", "NUM", 31, 4, 25, ""},
                                        {"PERIODO", "TXT", 35, 2, 26, ""}}),
                          "1");
    // These add up to 59 characters, in another order than the fixed operation record, yet with
    // the same numbers for the keys.
    fp.colFormatos()->Add(Formato("2", {{"TIPO", "NUM", 1, 1, 0, "2"},
                                        {"NIF_DECL", "TXT", 2, 9, 44, ""},
                                        {"PAIS", "TXT", 11, 2, 50, ""},
                                        {"BASE", "NUM", 13, 11, 54, ""},
                                        {"NOMBRE", "TXT", 24, 20, 52, ""},
                                        {"NIF_COM", "TXT", 44, 15, 51, ""},
                                        {"CLAVE", "TXT", 59, 1, 53, ""}}),
                          "2");
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(fp.booGuardar(ruta));
    return ruta;
}

class Personalizado : public pruebas::ConCarpeta
{
  protected:
    Personalizado()
    {
        // The members already exist when this body runs. The manager is not initialised here,
        // because each test has to name its custom format file first.
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        gestor.StrFicheroINI(Ruta("TR917_2003.INI"));
        gestor.objAppImportacion(host);
    }
    ingesta::clsGesImportacion gestor;
    std::shared_ptr<HostPrueba> host = std::make_shared<HostPrueba>();
};
} // namespace

TEST_F(Personalizado, ElFormatoPersonalizadoDaLosMismosMapasQueElFijo)
{
    gestor.strFicheroFormatoPersonalizado(CrearPersonalizado(Ruta("formatos.ini")));
    ASSERT_TRUE(gestor.booInicializar(CrearBDL(Ruta("TR917_BDL.mdb"))));
    ASSERT_NE(gestor.objFP(), nullptr);
    // One declarant, two good operations, one with the country XX that is rejected, and a line of
    // no known type. The two last kinds make up the 2 of lngOtros.
    const std::string lineas[] = {
        "1" + Txt("Ñandú S.A.", 20) + "B11111111" + "2004" + "1T",
        "2" + Txt("B11111111", 9) + "FR" + Num(12345, 11) + Txt("Société", 20) + Txt("FR12345678901", 15) +
            "E",
        "2" + Txt("B11111111", 9) + "XX" + Num(1, 11) + Txt("Rara", 20) + Txt("XX1", 15) + "E",
        "HOLA",
        "2" + Txt("B11111111", 9) + "IT" + Num(7, 11) + Txt("Última", 20) + Txt("IT1", 15) + "A",
    };
    std::string texto;
    for (const auto& l : lineas)
        texto += l + "\r";
    // The same text is written once as ANSI and once as OEM bytes; both must give the same maps.
    for (int juego : {0, 1}) {
        const std::string fichero =
            Crear("p" + std::to_string(juego) + ".txt",
                  juego ? plataforma::Utf8AOem(texto, '?') : plataforma::Utf8AAnsi(texto, '?'));
        clsAsistenteImportacion a(gestor);
        a.strFicheroLog(Ruta("Importacion.Log"));
        a.Cargar();
        // The custom format is the last item of the format list (no fixed format here).
        ASSERT_EQ(a.Formatos().size(), 1u);
        EXPECT_TRUE(a.booFormatoPersonalizadoSeleccionado());
        // Entities count from 0 here, whereas the manager's Entidad counts from 1.
        a.Marcar(0, true);
        a.Marcar(1, true);
        EXPECT_TRUE(a.booModificarCampoHabilitado());
        std::string formato, campo;
        // Row 2 is the second field of the first format, after TIPO, so these rows count from 1.
        ASSERT_TRUE(a.booCampoDeFila(2, formato, campo));
        EXPECT_EQ(formato + "." + campo, "1.NOMBRE");
        a.ElegirJuego(juego);
        a.strFichero(fichero);
        a.CargarPanelProceso();
        a.ProcesarFichero();
        const auto& f = a.colFilasProceso();
        EXPECT_EQ(f[0].lngCorrectos, 1);
        EXPECT_EQ(f[1].lngProcesados, 3);
        EXPECT_EQ(f[1].lngCorrectos, 2);
        EXPECT_EQ(f[1].lngRechazados, 1);
        EXPECT_EQ(a.lngOtros(), 2);
        ASSERT_EQ(a.colDatosImportar().Count(), 3);
        const auto op = a.colDatosImportar().Item(2L).Como<clsDatoImp>();
        // Names are kept in capitals and without accents, though Ñ stays, as the declarant's name
        // shows. The values keep the blanks that fill the field, hence Trim.
        EXPECT_EQ(plataforma::Trim(op->colMac()->Item(std::string_view("K_52")).CStr()), "SOCIETE");
        EXPECT_EQ(plataforma::Trim(op->colMac()->Item(std::string_view("K_51")).CStr()), "FR12345678901");
        const auto decl = a.colDatosImportar().Item(1L).Como<clsDatoImp>();
        EXPECT_EQ(plataforma::Trim(decl->colMac()->Item(std::string_view("K_2")).CStr()), "ÑANDU S.A.");
        EXPECT_EQ(f[1].colFilas[0][4], "SOCIETE             ");
    }
}

TEST_F(Personalizado, UnIniDanadoHaceFallarLaInicializacionSinRomper)
{
    // A count beyond 32 bits, a count that is no number, and raw bytes. The last one needs its
    // length spelled out because it starts with a NUL; the 8 takes in the literal's closing NUL.
    const std::string danados[] = {
        "[General]\r\nNUM_FORMATOS=99999999999\r\n",
        "[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=1\r\nNUM_CAMPOS=abc\r\n",
        std::string("\0\1\2\3[[[", 8),
    };
    int i = 0;
    for (const auto& contenido : danados) {
        ingesta::clsGesImportacion g;
        g.strFicheroFormatoPersonalizado(Crear("danado" + std::to_string(++i) + ".ini", contenido));
        // The database is a good one, so the failure can only come from the INI file.
        EXPECT_FALSE(g.booInicializar(CrearBDL(Ruta("bdl" + std::to_string(i) + ".mdb")))) << i;
        EXPECT_EQ(g.objFP(), nullptr);
    }
}
