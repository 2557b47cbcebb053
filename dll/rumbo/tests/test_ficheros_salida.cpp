// The diskette file sent to its destination folder in numbered parts, with the dialog,
// the new-disk prompts, failures and cancellations, all without a window.
#include "dll/rumbo/clsFicherosSalida.h"
#include "dll/rumbo/clsListaUnidades.h"
#include "dll/rumbo/frmSeleccionarUnidad.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
std::string Leer(const fs::path& ruta)
{
    return pruebas::Leer(ruta.string());
}

void Escribir(const fs::path& ruta, const std::string& bytes)
{
    pruebas::Escribir(ruta.string(), bytes);
}

// `lineas` records of `largo` characters (Windows-1252 letters included) ended by CR LF.
std::string Registros(int lineas, int largo = 250)
{
    // Each record is its number, the three letters of marca and a filling of x up to largo, so a
    // default record takes 252 bytes with its CR LF. The number and the letters must fit in largo,
    // because the filling's length is an unsigned subtraction: record 5599 needs at least 7.
    std::string s;
    // Converted to one byte per letter, so that the length in characters and in bytes is the same,
    // which the sizes worked out in the tests rely on.
    const std::string marca = *plataforma::Utf8AAnsi("ÑÇÁ");
    for (int i = 0; i < lineas; ++i) {
        std::string l = std::to_string(i) + marca;
        l += std::string(largo - l.size(), 'x');
        s += l + "\r\n";
    }
    return s;
}

std::string Md5(const fs::path& ruta)
{
    const std::string md5 = pruebas::Md5sum(ruta.string());
    // An MD5 is 32 hexadecimal digits; without this check, two digests that both came back empty
    // would compare as equal.
    EXPECT_EQ(md5.size(), 32u) << ruta;
    return md5;
}
} // namespace

// Fixture that gives each test a temporary tree: media with two removable folders, casa as a fixed
// one, the message table and the path of the error file. A test writes the file with Disco, queues
// the user's answers in the Grabador or sets the scripted dialog answer, calls booMostrar, and
// then looks at the folders, the recorded boxes, the progress and KTBERR.TXT. The recorder, the
// removable roots and the dialog's answer are process-wide, so SetUp and TearDown reset them.
class RumboFicherosSalida : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Boxes and answers left by an earlier test would otherwise be counted, or used up, by
        // this one.
        plataforma::Grabador().Limpiar();
        fs::create_directories(raiz / "media" / "USB_A");
        fs::create_directories(raiz / "media" / "USB_B");
        fs::create_directories(raiz / "casa");
        // Only folders under media count as removable here, so the result does not hang on the
        // drives of the machine; casa lies outside it and brings no disk prompt.
        rumbo::clsListaUnidades::EstablecerRaicesExtraibles(
            std::vector<std::string>{(raiz / "media").string()});

        // Fields are number, kind, and the text in two languages; the tests with language C expect
        // the first text. The expected captions and error texts below repeat these words, so a
        // change here must be made there too.
        std::string mensajes =
            "300|MEN|Copiando disco|Diskoa kopiatzen\r\n301|MEN|Unidad de destino|Helburua\r\n"
            "302|MEN|Aceptar|Onartu\r\n303|MEN|Cancelar|Ezeztatu\r\n"
            "305|MEN|El disco de destino está lleno|Diskoa beteta dago\r\n"
            "306|MEN|La unidad no está preparada|Unitatea ez dago prest\r\n"
            "307|MEN|No se encuentra la ruta|Ez da bidea aurkitu\r\n";
        Escribir(raiz / "MENSAJES.TXT", *plataforma::Utf8AAnsi(mensajes));
        auto gm = std::make_shared<ajustes::clsGestorMensajes>();
        gm->strFicheroMensajes((raiz / "MENSAJES.TXT").string());
        // A fatal failure here makes GoogleTest skip the test's body, which would otherwise fail
        // on each text it expects.
        ASSERT_TRUE(gm->booCargarTabla());
        errores = std::make_shared<ajustes::ClsGestorErrores>();
        errores->strFicheroErrores((raiz / "KTBERR.TXT").string());
        errores->strCodigoErroresEjecucion("999");
        progreso = std::make_shared<marcha::clsGestorProgreso>();
        progreso->strIdioma("C");

        salida.m_GestorMensajes(gm);
        salida.m_GestorProgreso(progreso);
        salida.m_GestorErrores(errores);
        salida.strFicheroDisco((raiz / "disco.tmp").string());
        salida.strFicheroSalida("CE2003");
        salida.strIdioma("C");
    }
    void TearDown() override
    {
        // Both settings are static and outlive the fixture. The dialog's answer matters most:
        // tests set lambdas that capture their own local variables, which are gone once the test
        // returns.
        rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::nullopt);
        rumbo::frmSeleccionarUnidad::EstablecerRespuestaSinPantalla(nullptr);
    }

    // The diskette file, with a copy kept for comparing.
    void Disco(const std::string& bytes)
    {
        Escribir(raiz / "disco.tmp", bytes);
        // booMostrar deletes disco.tmp after a copy, so the comparison needs this second file.
        Escribir(raiz / "original", bytes);
    }

    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> v;
        for (const auto& a : plataforma::Grabador().Avisos()) {
            // Told apart by title: the disk prompts carry this one, while failure boxes come as
            // "Generar Ficheros" or "Cargar Parámetros" and are not counted.
            if (a.titulo == "Atención...") {
                v.push_back(a.texto);
            }
        }
        return v;
    }

    // Serious lines of the error file, as the main program tests them.
    int LineasGraves() const
    {
        std::string texto = plataforma::AnsiAUtf8(Leer(raiz / "KTBERR.TXT"));
        int n = 0;
        for (const std::string& l : plataforma::Split(texto, "\r\n")) {
            // The comparison adds 1 for each line whose severity field is GRV. The file grows
            // through a test, so a loop over several failures must expect a running total, not 1
            // each time.
            n += plataforma::Trim(plataforma::Mid(l, 42, 5)) == "GRV";
        }
        return n;
    }

    std::vector<std::string> Contenido(const fs::path& carpeta) const
    {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(carpeta)) {
            v.push_back(e.path().filename().string());
        }
        // directory_iterator gives the entries in no particular order; sorted, they can be
        // compared with a literal list.
        std::sort(v.begin(), v.end());
        return v;
    }

    pruebas::CarpetaTemporal m_carpeta{"rumbo"};
    // Must stay below m_carpeta: members are initialised in the order of their declaration, and
    // raiz takes its path from it.
    const fs::path raiz{m_carpeta.ruta()};
    std::shared_ptr<ajustes::ClsGestorErrores> errores;
    std::shared_ptr<marcha::clsGestorProgreso> progreso;
    rumbo::clsFicherosSalida salida;
};

// The whole route to a removable folder, with no scripted answer to the prompts. A part closes
// with the line that brings it to 1 400 000 characters, CR LF not counted: 5600 lines of 250. The
// remaining 2337 of the 7937 records make the second part.
TEST_F(RumboFicherosSalida, ALargeFileIsSplitIntoNumberedPartsThatJoinBackToTheSameBytes)
{
    Disco(Registros(7937)); // 2 000 124 bytes
    const fs::path destino = raiz / "media" / "USB_A";
    int16_t discos = 0;
    ASSERT_TRUE(salida.booMostrar(discos, destino.string()));
    EXPECT_TRUE(salida.BooAceptar());
    EXPECT_EQ(discos, 2);
    EXPECT_EQ(Contenido(destino), (std::vector<std::string>{"CE2003.001", "CE2003.002"}));
    // 5600 lines of 252 bytes are 1 411 200, more than 1 400 000, because the limit counts
    // characters without line ends.
    EXPECT_EQ(fs::file_size(destino / "CE2003.001"), 5600u * 252u);
    EXPECT_EQ(fs::file_size(destino / "CE2003.002"), 2337u * 252u);
    Escribir(raiz / "unido", Leer(destino / "CE2003.001") + Leer(destino / "CE2003.002"));
    EXPECT_EQ(Md5(raiz / "unido"), Md5(raiz / "original"));

    const std::string aviso = "Inserte un disco en la unidad " + destino.string();
    // One prompt for each of the two disks, both with the same text.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{aviso, aviso}));
    EXPECT_EQ(progreso->curProgreso(), plataforma::Currency::desdeEntero(100));
    EXPECT_EQ(progreso->Ventana().lblProceso.strCaption, "Copiando disco 2/2");
    EXPECT_EQ(progreso->Ventana().lblProcesoGeneral.strCaption, (destino / "CE2003.002").string());
    EXPECT_FALSE(fs::exists(raiz / "disco.tmp")) << "the working file is deleted";
    EXPECT_TRUE(Contenido(plataforma::CarpetaTemporal()).empty()) << "no part file left behind";
    EXPECT_FALSE(fs::exists(raiz / "KTBERR.TXT"));
}

// Written in a work folder of the destination, the parts are named in the progress where the
// user will find them, not by the work folder's hidden name.
TEST_F(RumboFicherosSalida, TheProgressNamesThePartsInTheDestinationNotInItsWorkFolder)
{
    Disco(Registros(7937));
    const fs::path destino = raiz / "carpeta";
    fs::create_directories(destino / ".obra");
    salida.fnCarpetaObra([](const std::string& p_strDestino) { return p_strDestino + "/.obra"; });
    int16_t discos = 0;
    ASSERT_TRUE(salida.booMostrar(discos, destino.string()));
    // The parts are still in the work folder when booMostrar returns; only the caption already
    // speaks of the destination.
    EXPECT_EQ(Contenido(destino / ".obra"), (std::vector<std::string>{"CE2003.001", "CE2003.002"}));
    EXPECT_EQ(progreso->Ventana().lblProcesoGeneral.strCaption, (destino / "CE2003.002").string());
}

// Two limits are at play. More than 1 400 000 bytes gives the names a number, while 1 400 000
// characters without line ends close a part, so a file can have a numbered name and still be a
// single part. The one fixture copies each case in turn, so nothing of a copy may leak into the
// next.
TEST_F(RumboFicherosSalida, DiskCountNamesAndPartsAtTheLimits)
{
    struct Caso {
        const char* nombre;
        std::string bytes;
        int16_t discos;
        std::vector<std::string> ficheros;
        const char* progreso;
        int porcentaje;
    } casos[] = {
        {"just under one disk", Registros(5555), 1, {"CE2003"}, "Copiando disco 1/1", 100},
        // The disks counted are the parts copied: no label or progress names a second disk.
        {"exactly 1 400 000 bytes",
         Registros(5555) + Registros(1, 138),
         1,
         {"CE2003"},
         "Copiando disco 1/1",
         100},
        {"over the bytes, under the characters",
         Registros(5575),
         1,
         {"CE2003.001"},
         "Copiando disco 1/1",
         100},
        {"a short line past a full part",
         Registros(5600) + Registros(1, 10),
         2,
         {"CE2003.001", "CE2003.002"},
         "Copiando disco 2/2",
         100},
        {"short lines only", Registros(3, 40), 1, {"CE2003"}, "Copiando disco 1/1", 100},
    };
    for (const Caso& c : casos) {
        plataforma::Grabador().Limpiar();
        const fs::path destino = raiz / "casa" / c.nombre;
        // A folder for each case, or the files of earlier cases would show up in Contenido.
        fs::create_directories(destino);
        Disco(c.bytes);
        int16_t discos = 0;
        ASSERT_TRUE(salida.booMostrar(discos, destino.string())) << c.nombre;
        EXPECT_EQ(discos, c.discos) << c.nombre;
        EXPECT_EQ(Contenido(destino), c.ficheros) << c.nombre;
        std::string copiado;
        for (const std::string& f : c.ficheros)
            copiado += Leer(destino / f);
        EXPECT_EQ(copiado, c.bytes) << c.nombre;
        EXPECT_TRUE(Prompts().empty()) << "a fixed folder asks for no disk";
        EXPECT_EQ(progreso->Ventana().lblProceso.strCaption, c.progreso) << c.nombre;
        EXPECT_EQ(progreso->curProgreso(), plataforma::Currency::desdeEntero(c.porcentaje)) << c.nombre;
    }
}

TEST_F(RumboFicherosSalida, TheDialogOffersTheMediaAndCopiesToTheChosenOne)
{
    Disco(Registros(10));
    std::string etiqueta, caption, aceptar;
    std::vector<std::string> entradas;
    // Plays the user while Mostrar runs, when the captions and the list are already filled in. It
    // copies them out because the form need not outlive the call.
    rumbo::frmSeleccionarUnidad::EstablecerRespuestaSinPantalla([&](rumbo::frmSeleccionarUnidad& frm) {
        etiqueta = frm.lblTotalDiscos;
        caption = frm.Caption;
        aceptar = frm.cmdAceptar;
        entradas = frm.cboUnidad.colEntradas;
        // Picks the last entry, which the test then checks to be USB_B; the preselected first one
        // would not show that the choice is obeyed.
        frm.cboUnidad.ListIndex = static_cast<int>(entradas.size()) - 1;
        // Without this click m_booAceptar stays false, which counts as a cancellation.
        frm.cmdAceptar_Click();
    });
    int16_t discos = 0;
    ASSERT_TRUE(salida.booMostrar(discos, ""));
    EXPECT_EQ(etiqueta, "1.44 MB Diskette 1/1");
    EXPECT_EQ(caption, "Unidad de destino");
    EXPECT_EQ(aceptar, "Aceptar");
    ASSERT_GE(entradas.size(), 2u);
    EXPECT_EQ(entradas.back(), (raiz / "media" / "USB_B").string());
    EXPECT_EQ(Leer(raiz / "media" / "USB_B" / "CE2003"), Leer(raiz / "original"));
    // The chosen folder is a removable one, so the single part brings one prompt, and the dialog
    // itself is not among them.
    EXPECT_EQ(Prompts().size(), 1u);
}

TEST_F(RumboFicherosSalida, CancellingTheDialogKeepsTheFileAndLeavesASeriousError)
{
    Disco(Registros(10));
    rumbo::frmSeleccionarUnidad::EstablecerRespuestaSinPantalla(
        [](rumbo::frmSeleccionarUnidad& frm) { frm.cmdCancelar_Click(); });
    int16_t discos = 0;
    // Unlike a cancelled disk prompt, a cancelled dialog returns true and keeps disco.tmp, so a
    // caller has to ask BooAceptar to know that nothing was accepted.
    EXPECT_TRUE(salida.booMostrar(discos, ""));
    EXPECT_FALSE(salida.BooAceptar());
    EXPECT_TRUE(fs::exists(raiz / "disco.tmp"));
    EXPECT_EQ(LineasGraves(), 1);
}

TEST_F(RumboFicherosSalida, CancellingTheFirstDiskPromptCopiesNothing)
{
    for (const char* idioma : {"C", "E"}) {
        plataforma::Grabador().Limpiar();
        // Written again in each turn, since the cancelled prompt deletes disco.tmp.
        Disco(Registros(10));
        salida.strIdioma(idioma);
        // The first box to appear takes this answer, here the prompt for disk 1, before any part
        // is in the destination.
        plataforma::Grabador().Responder(plataforma::vbCancel);
        int16_t discos = 0;
        const fs::path destino = raiz / "media" / "USB_A";
        EXPECT_FALSE(salida.booMostrar(discos, destino.string()));
        EXPECT_FALSE(salida.BooAceptar());
        EXPECT_TRUE(Contenido(destino).empty());
        EXPECT_FALSE(fs::exists(raiz / "disco.tmp"));
        ASSERT_EQ(Prompts().size(), 1u);
        EXPECT_EQ(Prompts()[0], std::string(idioma) == "C"
                                    ? "Inserte un disco en la unidad " + destino.string()
                                    : "@" + destino.string());
    }
    // One serious line for each language, both in the same error file.
    EXPECT_EQ(LineasGraves(), 2);
}

// Each case fails twice, since the queued Retry repeats the attempt and the Cancel after it gives
// up; hence two equal boxes, one serious line and no working file.
TEST_F(RumboFicherosSalida, FullOrMissingDestinationsFailClearlyAfterRetry)
{
    struct Caso {
        std::string unidad;
        std::string salida;
        std::string mensaje;
    } casos[] = {
        {"/dev", "full", "El disco de destino está lleno: /dev"},
        {(raiz / "no_existe").string(), "CE2003",
         "No se encuentra la ruta: " + (raiz / "no_existe").string()},
        {(raiz / "MENSAJES.TXT").string(), "CE2003",
         "No se encuentra la ruta: " + (raiz / "MENSAJES.TXT").string()},
        {"a", "CE2003", "No se encuentra la ruta: A:"},
        {"/sys", "CE2003", "Permiso denegado: /sys"}, // a folder nobody may write in
    };
    int graves = 0;
    for (const Caso& c : casos) {
        plataforma::Grabador().Limpiar();
        Disco(Registros(20));
        salida.strFicheroSalida(c.salida);
        plataforma::Grabador().Responder(plataforma::vbRetry);
        plataforma::Grabador().Responder(plataforma::vbCancel);
        int16_t discos = 0;
        EXPECT_FALSE(salida.booMostrar(discos, c.unidad)) << c.unidad;
        EXPECT_FALSE(salida.BooAceptar());
        const auto& avisos = plataforma::Grabador().Avisos();
        ASSERT_EQ(avisos.size(), 2u) << c.unidad;
        for (const auto& a : avisos) {
            EXPECT_EQ(a.titulo, "Generar Ficheros");
            EXPECT_EQ(a.texto, c.mensaje);
            // The lowest three bits hold the set of buttons; the mask drops the icon and the other
            // flags.
            EXPECT_EQ(a.botones & 7, plataforma::vbRetryCancel);
        }
        // The total goes up by one per case, not per box: the failed attempt that is retried
        // leaves no serious line of its own.
        EXPECT_EQ(LineasGraves(), ++graves) << c.unidad;
        EXPECT_FALSE(fs::exists(raiz / "disco.tmp"));
    }
    // Failed copies must not leave their parts in the private temporary folder either.
    EXPECT_TRUE(Contenido(plataforma::CarpetaTemporal()).empty());
}

// Disco is not called, so there is no file to read. The count still comes back as 1, with no part
// copied.
TEST_F(RumboFicherosSalida, AMissingDiskFileFailsAfterItsBoxAndCopiesNothing)
{
    int16_t discos = 0;
    const fs::path destino = raiz / "casa";
    EXPECT_FALSE(salida.booMostrar(discos, destino.string()));
    EXPECT_EQ(discos, 1);
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Cargar Parámetros");
    EXPECT_TRUE(Contenido(destino).empty());
    EXPECT_EQ(LineasGraves(), 1);
}

TEST_F(RumboFicherosSalida, EveryLineEndOfTheFileEndsALineAndGoesOutAsCrLf)
{
    // The same three records ended by CR alone, by LF alone and by CR LF.
    const std::string registro(250, 'x');
    // The input has 754 bytes and the output 756, because the lone CR and the lone LF each grow
    // into CR LF.
    Disco(registro + "\r" + registro + "\n" + registro + "\r\n");
    const fs::path destino = raiz / "casa";
    int16_t discos = 0;
    ASSERT_TRUE(salida.booMostrar(discos, destino.string()));
    EXPECT_EQ(Leer(destino / "CE2003"), registro + "\r\n" + registro + "\r\n" + registro + "\r\n");
}

// Runs each case twice, with booCopiaPorLineas off and then on, and asks for the same outcome down
// to boxes, progress and deletion of the working file. It compares the two ways with each other
// and not with fixed values, so an error common to both would pass here; the tests above hold the
// fixed values.
TEST_F(RumboFicherosSalida, StretchesOfTheFileGiveTheSamePartsAsTheCopyLineByLine)
{
    const std::string registro(250, 'r');
    struct Caso {
        const char* nombre;
        std::string bytes;
        bool extraible;
        int respuestas; // disk prompts answered OK before one is cancelled (-1: none cancelled)
    } casos[] = {
        {"one disk", Registros(10), false, -1},
        {"exactly one part of characters and one more line", Registros(5600) + Registros(1, 10), false, -1},
        {"parts ending where the file ends", Registros(11200), false, -1},
        {"empty lines after the last full part", Registros(5600) + "\r\n\r\n", false, -1},
        {"empty lines opening a part", Registros(5600) + "\r\n\r\n" + Registros(3), true, -1},
        {"a short first line keeps the prompt away", Registros(5600) + Registros(1, 40) + Registros(2), true,
         -1},
        {"three removable parts", Registros(12000), true, -1},
        {"the second disk refused", Registros(12000), true, 1},
        {"a CR alone goes the line way", Registros(5600) + registro + "\r" + registro + "\r\n", false, -1},
        {"a LF alone goes the line way", registro + "\n" + Registros(6000), true, -1},
        {"a last line without its end", Registros(5601) + registro, false, -1},
        {"an empty file", "", false, -1},
    };
    // What one run leaves to be seen; the two runs of a case must agree in each field.
    struct Huella {
        bool ok = false, aceptar = false;
        int16_t discos = 0;
        std::vector<std::pair<std::string, std::string>> ficheros;
        std::vector<std::string> avisos;
        std::string progreso;
        std::string porcentaje;
        bool quedaDisco = true;
    };
    for (const Caso& c : casos) {
        Huella h[2];
        for (int general = 0; general < 2; ++general) {
            plataforma::Grabador().Limpiar();
            // With respuestas at 1, the queue is one OK and then a Cancel, so the first disk is
            // accepted and the second refused. At -1 nothing is queued and the prompts get the
            // recorder's default.
            for (int r = 0; c.respuestas >= 0 && r < c.respuestas; ++r) {
                plataforma::Grabador().Responder(plataforma::vbOK);
            }
            if (c.respuestas >= 0) {
                plataforma::Grabador().Responder(plataforma::vbCancel);
            }
            // The run's number ends the folder's name, so the second run starts with an empty one
            // and cannot pass on files of the first.
            const fs::path destino = (c.extraible ? raiz / "media" / "USB_A" : raiz / "casa") /
                                     (std::string(c.nombre) + std::to_string(general));
            fs::create_directories(destino);
            Disco(c.bytes);
            // The second run forces the copy line by line, which serves as the yardstick for the
            // first.
            salida.booCopiaPorLineas = general == 1;
            Huella& x = h[general];
            x.ok = salida.booMostrar(x.discos, destino.string());
            x.aceptar = salida.BooAceptar();
            for (const std::string& f : Contenido(destino)) {
                // Name, size and a digest of the bytes: a failure stays readable.
                const std::string bytes = Leer(destino / f);
                x.ficheros.emplace_back(f, std::to_string(bytes.size()) + " " +
                                               std::to_string(std::hash<std::string>{}(bytes)));
            }
            for (const auto& a : plataforma::Grabador().Avisos()) {
                // Cut where the destination begins, since the two runs differ in that path; a text
                // without it is kept whole, as find then returns npos.
                x.avisos.push_back(a.titulo + "|" + a.texto.substr(0, a.texto.find(destino.string())));
            }
            x.progreso = progreso->Ventana().lblProceso.strCaption;
            x.porcentaje = progreso->curProgreso().aTexto('.');
            x.quedaDisco = fs::exists(raiz / "disco.tmp");
        }
        salida.booCopiaPorLineas = false;
        EXPECT_EQ(h[0].ok, h[1].ok) << c.nombre;
        EXPECT_EQ(h[0].aceptar, h[1].aceptar) << c.nombre;
        EXPECT_EQ(h[0].discos, h[1].discos) << c.nombre;
        EXPECT_EQ(h[0].ficheros, h[1].ficheros) << c.nombre;
        EXPECT_EQ(h[0].avisos, h[1].avisos) << c.nombre;
        EXPECT_EQ(h[0].progreso, h[1].progreso) << c.nombre;
        EXPECT_EQ(h[0].porcentaje, h[1].porcentaje) << c.nombre;
        EXPECT_EQ(h[0].quedaDisco, h[1].quedaDisco) << c.nombre;
        // Two runs that both copied nothing would agree in all the checks above, so a success with
        // a file that has bytes must have left some part.
        EXPECT_FALSE(h[0].ficheros.empty() && !c.bytes.empty() && h[0].ok) << c.nombre;
    }
}
