// The print module's definition files as the build lays them into the application folder's
// _PRN: the same bytes as their sources, and usable by the record engine, the error file
// writer, the parameter manager and the message table.
#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/ajustes/clsGestorParametros.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <filesystem>

using plataforma::Coleccion;
using plataforma::Grabador;

namespace
{

// The folder is the build's laid-out copy, not the source tree, so a definition file that the
// build fails to copy or alters shows up in these tests. The trailing slash lets each test append
// a bare file name.
const std::string Prn = std::string(KV_BINARY_DIR) + "/app/MODIMP/_PRN/";

// Laid-out files are only read here. Error and parameter files that a test writes go to the folder
// supplied by the base fixture, so the build output stays unchanged between tests.
class DatosPrn : public pruebas::ConCarpeta
{
  protected:
    // A reference rather than a copy, so it shows the member's current value even if the base
    // fixture fills it after construction.
    const std::string& dir = m_dir;
};

TEST_F(DatosPrn, LaidOutFilesAreTheSourcesByteForByteInWindows1252WithCrLf)
{
    for (const char* nombre : {"F_LOG.TXT", "PAR_ENTRADA.TXT", "MENSAJES.TXT"}) {
        const auto laid = plataforma::LeerFichero(Prn + nombre);
        ASSERT_TRUE(laid) << nombre;
        // The right side is an optional, and a missing source compares unequal to the laid-out
        // bytes, so the check fails instead of passing on two absent files.
        EXPECT_EQ(*laid, plataforma::LeerFichero(std::string(KV_SOURCE_DIR) + "/datos/_PRN/" + nombre))
            << nombre;
        // Without this guard the subtraction in the next check would wrap round on a shorter file
        // and substr would throw.
        ASSERT_GE(laid->size(), 2u) << nombre;
        EXPECT_EQ(laid->substr(laid->size() - 2), "\r\n") << nombre;
        // Every line end is CR LF, and the text comes back whole through Windows-1252.
        std::string sinCrLf = *laid;
        // Once the pairs are gone, a line end that stood alone, such as the LF in "a\nb", is still
        // there for the next check to find.
        for (size_t i; (i = sinCrLf.find("\r\n")) != std::string::npos;) {
            sinCrLf.erase(i, 2);
        }
        EXPECT_EQ(sinCrLf.find_first_of("\r\n"), std::string::npos) << nombre;
        // Utf8AAnsi gives no value when a character has no Windows-1252 form, which also fails
        // this comparison.
        EXPECT_EQ(plataforma::Utf8AAnsi(plataforma::AnsiAUtf8(*laid)), *laid) << nombre;
    }
}

TEST_F(DatosPrn, ErrorFileWrittenWithTheShippedLayoutReadsBackThroughTheEngine)
{
    // This engine is a separate reader. The error manager below loads the same layout into an
    // engine of its own, so the test compares what one wrote with what the other extracts.
    tramas::clsProcesadorFicheros motor;
    ASSERT_TRUE(motor.booFormatos_Cargar(Prn + "F_LOG.TXT"));
    // The expected pieces below rest on this width: 90 letters are cut into 80 and 10.
    EXPECT_EQ(motor.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"), 80);

    ajustes::ClsGestorErrores gestor;
    ASSERT_TRUE(gestor.booInicializar(Prn + "F_LOG.TXT"));
    gestor.strFicheroErrores(dir + "/KTBERR.TXT");
    Coleccion errores;
    gestor.booActualizarColeccionErrores(3, "101", "AVI", "Aviso ÑÇÁ", "NIF 12345678Z", errores);
    // Ninety letters without a blank leave no word boundary to cut at, which forces the cut at the
    // full field width.
    gestor.booActualizarColeccionErrores(4, "102", "GRV", std::string(90, 'g'), "", errores);
    ASSERT_TRUE(gestor.booGrabarListaErrores(errores));

    // The main program's reading: each line's TIPO_ERROR, trimmed.
    const auto bytes = plataforma::LeerFichero(dir + "/KTBERR.TXT");
    ASSERT_TRUE(bytes);
    std::vector<std::string> tipos, descripciones;
    const std::string texto = plataforma::AnsiAUtf8(*bytes);
    // Only text ended by CR LF counts as a line. The bytes are decoded before this loop so that
    // accented fields can be compared with the UTF-8 literals below.
    for (size_t i = 0, f; (f = texto.find("\r\n", i)) != std::string::npos; i = f + 2) {
        const std::string linea = texto.substr(i, f - i);
        tipos.push_back(plataforma::Trim(motor.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "ERROR")));
        descripciones.push_back(
            plataforma::Trim(motor.strFTO_ExtraerCampo(linea, "DESCRIPCION_ERROR", "", 0, "ERROR")));
    }
    // Two items give three lines: the long one continues on a second line whose kind is "-----",
    // so "GRV" appears once for it.
    EXPECT_EQ(tipos, (std::vector<std::string>{"AVI", "GRV", "-----"}));
    EXPECT_EQ(descripciones, (std::vector<std::string>{"Aviso ÑÇÁ", std::string(80, 'g'), "gggggggggg"}));
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(DatosPrn, ParameterTableReadsWhatTheMainProgramWrites)
{
    ajustes::clsGestorParametros parametros;
    ASSERT_TRUE(parametros.booCargar_FicConfiguracion(Prn + "PAR_ENTRADA.TXT"));
    // The keys are in mixed case and differ from the names asked for below: CopiasInteresado=2
    // must come back as COP_INT "2", and FICHERODATOS as F_DATOS.
    const std::string ini = "[Parametros]\r\nCopiasInteresado=2\r\nCOPIASADMINISTRACION=1\r\n"
                            "IMPRESORA=PDF\r\nIDIOMA=E\r\nFICHERODATOS=/d/KTBDAT.TXT\r\n"
                            "FICHEROERRORES=/d/KTBERR.TXT\r\nFICHEROINTERNET=\r\nFormatoDatos=\r\n"
                            "OrigenGrabación=1\r\nKTB=S\r\n";
    // The accented key OrigenGrabación must reach the file in Windows-1252. Dereferencing the
    // result is valid because each character of this text exists in that code page.
    ASSERT_TRUE(plataforma::EscribirFichero(dir + "/KTBPAR.TXT", *plataforma::Utf8AAnsi(ini)));
    bool aceptado = false;
    ASSERT_TRUE(parametros.booCargar_FicParametros(dir + "/KTBPAR.TXT", aceptado));
    // The flag starts false, so this passes only if the load itself sets it.
    EXPECT_TRUE(aceptado);
    std::string error;
    EXPECT_TRUE(parametros.booValidarParametros(error)) << error;
    struct Caso {
        const char* nombre;
        const char* valor;
    } casos[] = {
        {"F_DATOS", "/d/KTBDAT.TXT"},
        {"F_ERRORES", "/d/KTBERR.TXT"},
        {"F_INTERNET", ""},
        {"IDIOMA", "E"},
        {"IMPRESORA", "PDF"},
        {"COP_INT", "2"},
        {"COP_ADM", "1"},
        {"TIPO_CARACTERES", ""},
        {"ORIGEN_FIC", "1"},
        {"UNIDAD", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(parametros.strParametro(c.nombre), c.valor) << c.nombre;
    }
    EXPECT_TRUE(parametros.BooKtb());
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(DatosPrn, EveryMediumTheMainProgramWritesPassesTheParameterChecks)
{
    // Printed forms carry copies; an Internet run writes "0" for both and names its file.
    struct Caso {
        const char* medio;
        const char* copias;
        const char* internet;
    } casos[] = {{"impreso", "2", ""}, {"internet", "0", "/d/917.KTB"}};
    // Each medium gets a new manager, so no value from the printed run can make the Internet run
    // pass. The parameter file is written again under the same name before each load.
    for (const Caso& c : casos) {
        ajustes::clsGestorParametros parametros;
        ASSERT_TRUE(parametros.booCargar_FicConfiguracion(Prn + "PAR_ENTRADA.TXT"));
        const std::string ini = std::string("[Parametros]\r\nCopiasInteresado=") + c.copias +
                                "\r\nCOPIASADMINISTRACION=" + c.copias +
                                "\r\nIMPRESORA=PDF\r\nIDIOMA=C\r\nFICHERODATOS=/d/KTBDAT.TXT\r\n"
                                "FICHEROERRORES=/d/KTBERR.TXT\r\nFICHEROINTERNET=" +
                                c.internet + "\r\nFormatoDatos=\r\nOrigenGrabación=1\r\nKTB=S\r\n";
        ASSERT_TRUE(plataforma::EscribirFichero(dir + "/KTBPAR.TXT", *plataforma::Utf8AAnsi(ini)));
        bool aceptado = false;
        ASSERT_TRUE(parametros.booCargar_FicParametros(dir + "/KTBPAR.TXT", aceptado)) << c.medio;
        std::string error;
        EXPECT_TRUE(parametros.booValidarParametros(error)) << c.medio << ": " << error;
        // The copies are read as a number this time, so the "0" of an Internet run must come back
        // as a real zero.
        EXPECT_EQ(parametros.lngParametro("COP_INT"), std::stoi(c.copias)) << c.medio;
        EXPECT_EQ(parametros.strParametro("F_INTERNET"), c.internet) << c.medio;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(DatosPrn, MessageFileHoldsEveryTextTheDestinationCopyAsksForInBothLanguages)
{
    ajustes::clsGestorMensajes mensajes;
    mensajes.strFicheroMensajes(Prn + "MENSAJES.TXT");
    ASSERT_TRUE(mensajes.booCargarTabla());
    for (const char* codigo : {"300", "301", "302", "303", "305", "306", "307"}) {
        const std::string cas = mensajes.strMensaje(codigo, "MEN", "C");
        const std::string eus = mensajes.strMensaje(codigo, "MEN", "E");
        EXPECT_FALSE(cas.empty()) << codigo;
        EXPECT_FALSE(eus.empty()) << codigo;
        // Equal texts would mean that the language argument has no effect or that one language's
        // text was entered twice.
        EXPECT_NE(cas, eus) << codigo;
    }
    // One text is compared exactly, so a wrong decoding of the accent in "está" fails here
    // although the checks for empty texts would pass.
    EXPECT_EQ(mensajes.strMensaje("305", "MEN", "C"), "El disco de destino está lleno");
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace
