// KVM91703 started as a process: its exit status, its error file and what it hands the
// outputs, from a parameter file and a data file on disk.
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/Ficheros.h"
#include "print_module/pruebas/Ayuda.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;

using prueba::ResultadoModulo;

// gtest builds a new fixture object for each test, so the installation and its files are not
// shared between tests. A test writes its data file and parameter file under the installation,
// runs the program once or more, and then judges it from outside: by exit status, error stream,
// error file, journal and output files.
class ModuloComoProceso : public ::testing::Test
{
  protected:
    void SetUp() override { prueba::InstalarModulo(ins); }

    // Clears nothing beforehand. A test that runs the program twice in one installation has to
    // remove the earlier outputs or error file itself when its checks depend on their absence or
    // on fresh contents.
    ResultadoModulo Ejecutar(const std::vector<std::string>& argumentos)
    {
        return prueba::EjecutarModulo(ins, argumentos);
    }

    // A fixed path: a test that sends FICHEROERRORES elsewhere will not find that run's errors
    // here.
    std::string Errores() const { return ins.Ruta("errores.txt"); }
    // Groups the journal's lines by their first word and keeps the rest, so a declaration reads
    // "1|REF0000000001". The grouping drops the boundaries between declarations: the DECLARANTE
    // values of both declarants end up in one list, which is why the tests search it instead of
    // indexing it.
    std::map<std::string, std::vector<std::string>> Diario() const { return prueba::LeerDiario(ins); }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

// Follows one valid presentation through the whole run: the exit status first, then the error
// file, then what reached the outputs, and last the files in the data folder.
TEST_F(ModuloComoProceso, ASoundPresentationExitsZeroAndHandsEveryDeclarationInFileOrder)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const ResultadoModulo r = Ejecutar({ins.Parametros()});
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.estado, 0) << r.error;
    const auto errores = prueba::LeerErrores(Errores());
    EXPECT_FALSE(prueba::HayGrave(errores)) << r.error;
    // Stops here when the list is empty, because front() and back() on an empty vector are
    // undefined. A successful run still writes entries: 094 naming the data file comes first and
    // 098 closes the list, where a failed run closes with 099.
    ASSERT_FALSE(errores.empty());
    EXPECT_EQ(errores.front().codigo, "094");
    EXPECT_NE(errores.front().descripcion.find(ins.Ruta("datos.txt")), std::string::npos);
    EXPECT_EQ(errores.back().codigo, "098");

    // Not const, because operator[] on a map inserts a missing key. A kind of line that the
    // journal lacks then compares as an empty list and fails the check, without throwing.
    auto d = Diario();
    EXPECT_EQ(d["SALIDA"], std::vector<std::string>{"DISCO"});
    EXPECT_EQ(d["ORIGEN"], std::vector<std::string>{"1"}); // KTB=S: made by this program
    EXPECT_EQ(d["DECLARACION"], (std::vector<std::string>{"1|REF0000000001", "2|REF0000000002"}));
    const auto& declarante = d["DECLARANTE"];
    EXPECT_NE(std::find(declarante.begin(), declarante.end(), "NOMBRE_DECLARANTE|GARCIA PEREZ, JOSE"),
              declarante.end());
    // The expected name keeps its Ñ but has a plain U. The fault test further down writes the same
    // name into its record with Ú, so the comparison has to use the folded form and not the
    // spelling of the data file.
    EXPECT_NE(std::find(declarante.begin(), declarante.end(), "NOMBRE_DECLARANTE|CONSTRUCCIONES ÑANDU S.L."),
              declarante.end());
    // Totals are in currency units once the declaration is checked.
    EXPECT_NE(std::find(declarante.begin(), declarante.end(), "IMPORTE_OPER_INTRA|1500,75"),
              declarante.end());
    const auto& registros = d["REGISTRO"];
    // An ASSERT because the lines below index up to registros[4]. The five are three for the first
    // declaration (its record 1 and two operations) and two for the second.
    ASSERT_EQ(registros.size(), 5u); // records 1, 2, 2 | 1, rectification
    EXPECT_EQ(registros[0][0], '1');
    EXPECT_NE(registros[1].find("MULLER GMBH"), std::string::npos);
    EXPECT_NE(registros[2].find("SOCIETE D ETUDES"), std::string::npos);
    EXPECT_EQ(registros[4][0], '2'); // a rectification goes out as a record "2"
    EXPECT_NE(registros[4].find("ROSSI SPA"), std::string::npos);
    EXPECT_TRUE(fs::exists(ins.datos + "/KTBPAR.TXT"));
    EXPECT_TRUE(fs::exists(ins.datos + "/KTBDAT.TXT"));
    EXPECT_TRUE(fs::exists(ins.datos + "/KTBERR.TXT"));
}

TEST_F(ModuloComoProceso, AnOemDataFileIsReadAsCp850WhenTheParameterSaysAscii)
{
    // The last argument has the lines written in the OEM character set, and the parameter file
    // below has to say so. Ñ is byte A5 in CP850 but D1 in Windows-1252, where A5 is the yen sign,
    // so a run that ignored the setting would not hand on the name expected here.
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg), true);
    const ResultadoModulo r = Ejecutar({ins.Parametros({{"FormatoDatos", "ascii"}})});
    EXPECT_EQ(r.estado, 0) << r.error;
    auto d = Diario();
    const auto& declarante = d["DECLARANTE"];
    EXPECT_NE(std::find(declarante.begin(), declarante.end(), "NOMBRE_DECLARANTE|CONSTRUCCIONES ÑANDU S.L."),
              declarante.end());
}

TEST_F(ModuloComoProceso, ADataFileWithFaultsGivesTheCodesAGraveEntryAndANonZeroStatus)
{
    // The lines run 0, 6, 1, 8, 2, 2, 1 and onwards, so index 6 is the record 1 of the second
    // declarant. Replacing that line alone leaves the first declaration sound and makes the
    // declared count of two disagree with what follows.
    auto lineas = prueba::PresentacionCorrecta(reg);
    // The second declaration declares two operations but carries none.
    lineas[6] = reg.Registro(
        "1", prueba::Declarante1("B12345674", "CONSTRUCCIONES ÑANDÚ S.L.", "2", "0", "1", "20000"));
    prueba::EscribirLineas(ins.Ruta("datos.txt"), lineas);
    const ResultadoModulo r = Ejecutar({ins.Parametros()});
    EXPECT_NE(r.estado, 0);
    const auto errores = prueba::LeerErrores(Errores());
    EXPECT_TRUE(prueba::HayGrave(errores));
    const auto codigos = prueba::Codigos(errores);
    // 855 may stand anywhere among the codes, as other findings can accompany it, but 099 has to
    // be the last one.
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), "855"), codigos.end());
    EXPECT_EQ(codigos.back(), "099");
    EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins))); // no output was asked for
}

// Bad input of every kind: the error file holds the reason and "GRV", the status is not 0.
struct EntradaMala {
    // Also becomes part of the gtest name once its blanks are turned into underscores. It
    // therefore has to be unique in the table and hold just ASCII letters, digits and blanks.
    const char* nombre;
    // Runs after the default parameter file has been written, so a case may replace that file as
    // well as create the data file. Doing nothing is a case too: the data file is then missing.
    std::function<void(prueba::Instalacion&, prueba::Registros&)> preparar;
    const char* codigo;     // expected in the error file ("" when any grave entry will do)
    const char* texto = ""; // what that entry says of the fault and where it is
};

// The parameter is an index into Casos(), not the case itself. A new row in the table is picked up
// without touching the instantiation, which takes its range from the table's size.
class EntradasMalas : public ModuloComoProceso, public ::testing::WithParamInterface<int>
{
};

// The table is built on the first call, while gtest is still listing the tests and no fixture
// exists. That is why each lambda receives the installation and the record builder as arguments
// and captures nothing.
const std::vector<EntradaMala>& Casos()
{
    static const std::vector<EntradaMala> casos = {
        {"missing data file", [](auto&, auto&) {}, "826"},
        {"empty data file", [](auto& i, auto&) { prueba::EscribirBytes(i.Ruta("datos.txt"), ""); }, "826"},
        {"random bytes",
         [](auto& i, auto&) {
             // The length is given explicitly: 01, FF, 7F, three Z, CR, LF and FE make nine bytes.
             // The CR LF splits them into a first line of six bytes and a last one of a single
             // byte with no line end.
             prueba::EscribirBytes(i.Ruta("datos.txt"), std::string("\x01\xff\x7fZZZ\r\n\xfe", 9));
         },
         "050"},
        {"unknown record type",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             // The first character of a line is its record type, so this turns the first operation
             // into a type 7 and leaves the rest of the line as it was.
             l[4][0] = '7';
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "050"},
        {"truncated record",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             // The type digit survives the cut, so the line still presents itself as a record 8
             // and its length is what is wrong.
             l[3] = l[3].substr(0, 100);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "050"},
        {"letters where numbers are due",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             l[2].replace(1, 3, "ABC");
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "050", "campo \"Modelo\" (línea 3)"},
        {"letters in the count of declarants",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             // Offset 68 counted from 0 is column 69, the position the expected message gives.
             // Five characters replace five, so the record keeps its length and the letter is its
             // one fault.
             l[0].replace(68, 5, "0000X");
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "050", "TOT_DECLARANTES 69, campo \"Número de declarantes\" (línea 1)"},
        {"operation before its record 8",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             // The first operation now comes straight after the declarant's record 1, with the
             // record 8 behind it.
             std::swap(l[3], l[4]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "804"},
        {"record 6 before record 0",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             std::swap(l[0], l[1]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "817"},
        {"presenter without declarants",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             // Keeps records 0 and 6 and drops every declarant, although record 0 is left as it
             // was written for the full presentation.
             l.resize(2);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "803"},
        {"internet file without the extension 917",
         [](auto& i, auto& r) {
             prueba::EscribirLineas(i.Ruta("datos.txt"), prueba::PresentacionCorrecta(r));
             // Writes param.ini again over the default one. The returned path can be ignored
             // because the test body runs the program with that same file.
             i.Parametros({{"FICHEROINTERNET", i.Ruta("salida.TXT")}});
         },
         "869"},
        {"unreadable data file", [](auto& i, auto&) { fs::create_directories(i.Ruta("datos.txt")); }, "826"},
        {"data file of blanks",
         [](auto& i, auto&) { prueba::EscribirBytes(i.Ruta("datos.txt"), "   \r\n  \r\n"); }, "826"},
        {"data file of NULs",
         [](auto& i, auto&) { prueba::EscribirBytes(i.Ruta("datos.txt"), std::string(300, '\0')); }, "826"},
        {"data file of only the end of file mark",
         [](auto& i, auto&) { prueba::EscribirBytes(i.Ruta("datos.txt"), "\x1a"); }, "826"},
        {"operation before the first declarant",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             l.insert(l.begin() + 2, l[4]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "804", "(línea 3)"},
        {"second record 0",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             l.insert(l.begin() + 1, l[0]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "890", "segundo registro 0 (línea 2)"},
        {"record 6 after the first declaration",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             l.insert(l.begin() + 4, l[1]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "890", "registro 6 después de la primera declaración (línea 5)"},
        {"second record 8 in one declaration",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             l.insert(l.begin() + 4, l[3]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "890", "segundo registro 8 en la declaración 1 (línea 5)"},
        {"record 8 before any declarant",
         [](auto& i, auto& r) {
             auto l = prueba::PresentacionCorrecta(r);
             l.insert(l.begin() + 2, l[3]);
             prueba::EscribirLineas(i.Ruta("datos.txt"), l);
         },
         "890", "registro 8 antes de cualquier declarante (línea 3)"},
        {"line far longer than any record",
         [](auto& i, auto& r) {
             prueba::EscribirLineas(i.Ruta("datos.txt"), prueba::PresentacionCorrecta(r));
             // Appends 1,048,576 NUL bytes with no line end behind a presentation that is
             // otherwise correct. The stream is a temporary and closes at the end of the
             // statement, so the data is on disk before the program starts.
             std::ofstream(i.Ruta("datos.txt"), std::ios::binary | std::ios::app)
                 << std::string(1 << 20, '\0');
         },
         "050", "más de"},
    };
    return casos;
}

TEST_P(EntradasMalas, LeaveTheReasonAndAGraveEntryAndANonZeroStatus)
{
    const EntradaMala& caso = Casos()[GetParam()];
    // Has to come before the case's own preparation: one case writes param.ini again with its own
    // value, and calling this afterwards would undo it.
    ins.Parametros();
    caso.preparar(ins, reg);
    const ResultadoModulo r = Ejecutar({ins.Ruta("param.ini")});
    ASSERT_TRUE(r.termino) << caso.nombre;
    EXPECT_NE(r.estado, 0) << caso.nombre;
    const auto errores = prueba::LeerErrores(Errores());
    EXPECT_TRUE(prueba::HayGrave(errores)) << caso.nombre;
    const auto codigos = prueba::Codigos(errores);
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), caso.codigo), codigos.end())
        << caso.nombre << ": " << testing::PrintToString(codigos);
    // Code and text must be in the same entry. The search above proves just that the code occurs,
    // and a text found in some other entry would not show that this fault was explained.
    EXPECT_TRUE(std::any_of(errores.begin(), errores.end(),
                            [&](const auto& e) {
                                return e.codigo == caso.codigo &&
                                       e.descripcion.find(caso.texto) != std::string::npos;
                            }))
        << caso.nombre << ": " << caso.texto;
    // Both sides are made std::string because comparing two const char pointers with == compares
    // addresses and not characters.
    if (caso.codigo == std::string("050") && caso.texto == std::string("más de")) {
        EXPECT_FALSE(fs::exists(ins.datos + "/KTBDAT.TXT")); // not copied whole either
    }
    EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins))) << caso.nombre;
}

// Range leaves out its upper end, so the indices run from 0 to size minus 1. The name function is
// needed because gtest accepts letters, digits and underscores in a parameter name but no blanks.
INSTANTIATE_TEST_SUITE_P(Todas, EntradasMalas, ::testing::Range(0, int(Casos().size())),
                         [](const auto& info) {
                             std::string n = Casos()[info.param].nombre;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(ModuloComoProceso, ABadParameterFileIsAGraveEntryWhenTheErrorFileIsNamed)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    // No data file named: the validation of the parameters fails.
    const ResultadoModulo r = Ejecutar({ins.Parametros({{"FICHERODATOS", "<sin>"}})});
    EXPECT_NE(r.estado, 0);
    EXPECT_NE(r.error.find("Fichero INI"), std::string::npos) << r.error;
    EXPECT_TRUE(prueba::HayGrave(prueba::LeerErrores(Errores())));
}

TEST_F(ModuloComoProceso, AParameterFileThatNamesNoErrorFileFailsWithoutAnyFile)
{
    // Three ways of not naming an error file: no content at all, bytes that are no parameter file,
    // and a proper section that lacks the key. The length 11 of the second takes in the literal's
    // own closing NUL.
    for (const std::string& contenido :
         {std::string(), std::string("\x01\x02garbage\xff", 11), std::string("[Parametros]\r\nIDIOMA=C")}) {
        prueba::EscribirBytes(ins.Ruta("param.ini"), contenido);
        const ResultadoModulo r = Ejecutar({ins.Ruta("param.ini")});
        ASSERT_TRUE(r.termino);
        EXPECT_NE(r.estado, 0);
        // With no error file named, the error stream is the one place left for the reason, and no
        // file may appear at the usual path either.
        EXPECT_FALSE(r.error.empty());
        EXPECT_FALSE(fs::exists(Errores()));
    }
}

TEST_F(ModuloComoProceso, AMissingParameterFileFails)
{
    const ResultadoModulo r = Ejecutar({ins.Ruta("no_existe.ini")});
    ASSERT_TRUE(r.termino);
    EXPECT_NE(r.estado, 0);
}

TEST_F(ModuloComoProceso, TheCommandLineNamesTheParameterFileUntrimmed)
{
    // A file name that ends in a blank is a name of its own: the line is taken as it comes.
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const std::string parametros = ins.Parametros() + " ";
    // The second call to Parametros() writes the same file again and gives back its path without
    // the blank. After the rename nothing exists under the trimmed name, so a program that trimmed
    // its command line would find no parameter file.
    fs::rename(ins.Parametros(), parametros);
    const ResultadoModulo r = Ejecutar({parametros});
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.estado, 0) << r.error;
    EXPECT_FALSE(prueba::HayGrave(prueba::LeerErrores(Errores()))) << r.error;
}

TEST_F(ModuloComoProceso, WithoutADisplaySettingItStillRunsAndReports)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The child starts from this process's environment minus the variables that would give Qt a
    // platform or a display. QProcess is used directly so that the test decides exactly what the
    // child inherits.
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        entorno.remove(v);
    }
    entorno.insert("KTB_DATOS", QString::fromStdString(ins.datos));
    entorno.insert("KV_HEADLESS", "1");
    proceso.setProcessEnvironment(entorno);
    proceso.start(QString::fromStdString(ins.programa + "/KVM91703"),
                  {QString::fromStdString(ins.Parametros())});
    // Waits up to 60,000 ms. If the time runs out the test returns here, and the QProcess
    // destructor kills the child.
    ASSERT_TRUE(proceso.waitForFinished(60000));
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
}

// Qt's font database, freed with the application, would load the machine's font configuration
// at the end of a run that drew no text; the font library's own trace says whether it did.
TEST_F(ModuloComoProceso, ARunThatDrawsNoTextLeavesTheFontConfigurationUnloaded)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    // Shell text placed ahead of the program's start. The export matters: without it the variable
    // would stay in the shell and the program would print no trace.
    const std::string traza = "FC_DEBUG=1024; export FC_DEBUG;";
    const ResultadoModulo disquete = prueba::EjecutarModulo(
        ins, {ins.Parametros({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", ""}})},
        traza);
    ASSERT_TRUE(disquete.termino);
    EXPECT_EQ(disquete.estado, 0) << disquete.error;
    EXPECT_TRUE(fs::exists(ins.destino + "/CE2004"));
    // The missing message means something only because of the second run below, which uses the
    // same trace setting and must show it.
    EXPECT_EQ(disquete.salida.find("Loading config file"), std::string::npos) << disquete.salida;
    // A run that prints draws its text with the configuration loaded, and still ends cleanly.
    const ResultadoModulo impreso = prueba::EjecutarModulo(ins, {ins.Parametros()}, traza);
    ASSERT_TRUE(impreso.termino);
    EXPECT_EQ(impreso.estado, 0) << impreso.error;
    EXPECT_NE(impreso.salida.find("Loading config file"), std::string::npos);
    EXPECT_GT(fs::file_size(ins.Ruta("impreso.pdf")), 0u);
}

TEST_F(ModuloComoProceso, WithoutArgumentsAHeadlessRunNeverWaitsAndDoesNotSucceed)
{
    // The steady clock does not move when the system time is adjusted, so the 30 second limit
    // measures real elapsed time.
    const auto inicio = std::chrono::steady_clock::now();
    const ResultadoModulo r = Ejecutar({});
    ASSERT_TRUE(r.termino);
    EXPECT_NE(r.estado, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(30));
}

TEST_F(ModuloComoProceso, BrokenDefinitionsFailTheStartWithAGraveEntry)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    // The data file and parameters are sound, so the missing definition file is the one reason the
    // start can fail.
    fs::remove(ins.programa + "/_PRN/F_ENT.TXT");
    const ResultadoModulo r = Ejecutar({ins.Parametros()});
    EXPECT_NE(r.estado, 0);
    EXPECT_NE(r.error.find("Error en la inicialización de objetos"), std::string::npos) << r.error;
    EXPECT_TRUE(prueba::HayGrave(prueba::LeerErrores(Errores())));
}

TEST_F(ModuloComoProceso, AnXmlDefinitionWithBadLinesFailsTheStartWithAGraveEntry)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    // Here the definition file exists and its content is at fault, unlike the test above, and the
    // message accordingly speaks of loading the formats.
    prueba::EscribirLineas(ins.programa + "/_PRN/F_XML.TXT", {"RC|A", "R0|B", "RC|C"});
    const ResultadoModulo r = Ejecutar({ins.Parametros()});
    EXPECT_NE(r.estado, 0);
    EXPECT_NE(r.error.find("Cargar formatos"), std::string::npos) << r.error;
    const auto errores = prueba::LeerErrores(Errores());
    EXPECT_TRUE(prueba::HayGrave(errores));
    EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins)));
}

} // namespace

// An error file that is an input, a device, a folder or in a missing folder is refused before
// anything is removed or written.
TEST_F(ModuloComoProceso, AnErrorFileThatIsNotOursToReplaceIsRefusedBeforeAnythingIsRemoved)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const std::string datos = prueba::LeerBytes(ins.Ruta("datos.txt"));
    fs::create_directories(ins.Ruta("carpeta"));
    // Opening a FIFO for writing blocks until someone reads from it. A program that opened its
    // error file before checking what it is would hang here, and the termino check in the loop
    // would show it.
    ASSERT_EQ(::mkfifo(ins.Ruta("tubo").c_str(), 0600), 0);
    // The link has a different name from the data file but leads to it, so comparing paths as text
    // would not be enough to recognise an input.
    fs::create_symlink(ins.Ruta("datos.txt"), ins.Ruta("enlace.txt"));
    const std::vector<std::pair<std::string, std::string>> casos = {
        {ins.Ruta("datos.txt"), "entrada"}, {ins.Ruta("enlace.txt"), "entrada"},
        {ins.Ruta("param.ini"), "entrada"}, {ins.Ruta("tubo"), "no es un fichero normal"},
        {ins.Ruta("carpeta"), "carpeta"},   {ins.Ruta("no_hay/errores.txt"), "no existe"},
    };
    for (const auto& [errores, motivo] : casos) {
        const std::string param = ins.Parametros({{"FICHEROERRORES", errores}});
        // Read in each round, because Parametros() has just rewritten the file with this case's
        // value. In the case where the error file is param.ini itself, this copy shows whether the
        // program overwrote its own input.
        const std::string parametros = prueba::LeerBytes(param);
        const ResultadoModulo r = Ejecutar({param});
        ASSERT_TRUE(r.termino) << errores;
        EXPECT_NE(r.estado, 0) << errores;
        EXPECT_NE(r.error.find(motivo), std::string::npos) << errores << ": " << r.error;
        EXPECT_EQ(prueba::LeerBytes(ins.Ruta("datos.txt")), datos) << errores;
        EXPECT_EQ(prueba::LeerBytes(param), parametros) << errores;
        EXPECT_TRUE(fs::is_fifo(ins.Ruta("tubo"))) << errores;
        EXPECT_TRUE(fs::is_directory(ins.Ruta("carpeta"))) << errores;
        EXPECT_TRUE(fs::is_empty(ins.Ruta("carpeta"))) << errores;
        // The missing folder must not be created to make room for the error file.
        EXPECT_FALSE(fs::exists(ins.Ruta("no_hay"))) << errores;
        EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins))) << errores;
    }
}

// Values out of range are refused with the start-up code 090, whose text is already loaded.
TEST_F(ModuloComoProceso, ParameterValuesOutOfRangeAreRefusedWithTheStartUpCode)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"CopiasInteresado", "-1"},
        {"COPIASADMINISTRACION", "-3"},
        {"CopiasInteresado", "40000"},
        {"IDIOMA", "X"},
        {"IDIOMA", "CE"},
    };
    for (const auto& [clave, valor] : casos) {
        // The same path serves every round, so an error file left by the previous value could
        // supply the 090 looked for below.
        fs::remove(Errores());
        const ResultadoModulo r = Ejecutar({ins.Parametros({{clave, valor}})});
        ASSERT_TRUE(r.termino) << clave << "=" << valor;
        EXPECT_NE(r.estado, 0) << clave << "=" << valor;
        EXPECT_NE(r.error.find("'" + clave + "'"), std::string::npos) << r.error;
        // This phrase would mean that the code was raised before its text could be looked up.
        EXPECT_EQ(r.error.find("No se encuentra el mensaje"), std::string::npos) << r.error;
        const auto errores = prueba::LeerErrores(Errores());
        const auto codigos = prueba::Codigos(errores);
        EXPECT_NE(std::find(codigos.begin(), codigos.end(), "090"), codigos.end())
            << clave << "=" << valor << ": " << testing::PrintToString(codigos);
        EXPECT_TRUE(prueba::HayGrave(errores));
        EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins)));
    }
}

// A missing file and an empty one both fail, but each has its own message with the full path, so
// the user can tell a wrong name from a file without content.
TEST_F(ModuloComoProceso, AMissingOrEmptyParameterFileIsNamedAsSuch)
{
    const ResultadoModulo falta = Ejecutar({ins.Ruta("no_existe.ini")});
    EXPECT_NE(falta.estado, 0);
    EXPECT_NE(falta.error.find("No se encuentra el fichero de parámetros: " + ins.Ruta("no_existe.ini")),
              std::string::npos)
        << falta.error;
    prueba::EscribirBytes(ins.Ruta("vacio.ini"), "");
    const ResultadoModulo vacio = Ejecutar({ins.Ruta("vacio.ini")});
    EXPECT_NE(vacio.estado, 0);
    EXPECT_NE(vacio.error.find("El fichero de parámetros está vacío: " + ins.Ruta("vacio.ini")),
              std::string::npos)
        << vacio.error;
}

namespace
{
// Every file under `carpeta` and its size, for what a run left.
std::map<std::string, uintmax_t> Ficheros(const std::string& carpeta)
{
    std::map<std::string, uintmax_t> f;
    // A folder that cannot be opened gives an empty map and no exception. Keys are relative to the
    // folder, such as "destino/CE2004". Only regular files are listed, so an empty folder left by
    // a run does not show.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(carpeta, ec)) {
        if (e.is_regular_file()) {
            f[fs::relative(e.path(), carpeta).string()] = e.file_size();
        }
    }
    return f;
}
} // namespace

// A file system that fills up while the outputs are written: the run fails and leaves neither
// a cut output nor one that looks finished.
TEST_F(ModuloComoProceso, AnOutputCutShortFailsTheRunAndLeavesNoOutput)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const std::string salidas = ins.Ruta("salidas");
    fs::create_directories(salidas + "/destino");
    const std::string param =
        ins.Parametros({{"IMPRESORA", salidas + "/impreso.pdf"}, {"UNIDAD", salidas + "/destino"}});
    // This complete run supplies the sizes used to set the limit, and shows that the same
    // parameters succeed when there is room.
    ASSERT_EQ(Ejecutar({param}).estado, 0);
    const auto entera = Ficheros(salidas);
    uintmax_t mayor = 0;
    for (const auto& [nombre, tamano] : entera) {
        mayor = std::max(mayor, tamano);
    }
    // The limit is mayor / 1024 blocks of 512 bytes: a largest file of 20,480 bytes gives 20
    // blocks, or 10,240 bytes, half its size. Requiring more than 8192 keeps the limit at 8 blocks
    // or above, so it does not round down to nothing.
    ASSERT_GT(mayor, 8192u) << testing::PrintToString(entera);
    // Removes the files one by one and keeps the folders, because the second run needs its
    // destination to exist.
    for (const auto& [nombre, tamano] : entera) {
        fs::remove(salidas + "/" + nombre);
    }
    // Files may grow to half the largest output only (in blocks of 512 bytes).
    const ResultadoModulo r =
        prueba::EjecutarModulo(ins, {param}, "trap '' XFSZ; ulimit -f " + std::to_string(mayor / 1024) + ";");
    // Going over the limit normally raises SIGXFSZ, which ends the process. The trap ignores that
    // signal and the program inherits this, so the write itself returns an error that the program
    // has to handle.
    ASSERT_TRUE(r.termino);
    EXPECT_NE(r.estado, 0) << r.error;
    EXPECT_TRUE(prueba::HayGrave(prueba::LeerErrores(Errores()))) << r.error;
    EXPECT_TRUE(Ficheros(salidas).empty()) << testing::PrintToString(Ficheros(salidas));
}

// A run killed at any moment leaves no output under its own name that is not whole: outputs are
// written in work folders of their destinations and take their names only when the whole run has
// succeeded. Outputs in different folders cannot take their names in one step, so a kill among
// the renames may leave some named and others not; each named one is whole.
TEST_F(ModuloComoProceso, ARunKilledAtAnyMomentLeavesNoOutputThatLooksFinished)
{
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionCorrecta(reg));
    const std::string salidas = ins.Ruta("salidas");
    fs::create_directories(salidas + "/destino");
    const std::string param =
        ins.Parametros({{"IMPRESORA", salidas + "/impreso.pdf"}, {"UNIDAD", salidas + "/destino"}});
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(Ejecutar({param}).estado, 0);
    // The length of one full run sets the moments of the kills below, so they adapt to a slow or a
    // fast machine.
    const double duracion = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const auto entera = Ficheros(salidas);
    ASSERT_EQ(entera.count("destino/CE2004"), 1u) << testing::PrintToString(entera);
    ASSERT_EQ(entera.count("impreso.pdf"), 1u) << testing::PrintToString(entera);
    for (const auto& [nombre, tamano] : entera) {
        EXPECT_EQ(nombre.find(".KVM91703-"), std::string::npos) << nombre; // no work folder stays
    }
    const std::string disquete = pruebas::Leer(salidas + "/destino/CE2004");
    // Whole as the finished run wrote it: the diskette file byte for byte; a PDF, whose dates
    // differ from run to run, ends with its trailer and has about the finished size.
    const auto entero = [&](const std::string& nombre) {
        const std::string contenido = pruebas::Leer(salidas + "/" + nombre);
        if (nombre == "destino/CE2004") {
            return contenido == disquete;
        }
        const auto fin = contenido.rfind("%%EOF");
        const double tamano = static_cast<double>(entera.at(nombre));
        // "%%EOF" is five characters, which leaves room for at most three more, enough for a line
        // end. The size may differ by less than one percent: for a finished PDF of 50,000 bytes,
        // by less than 500.
        return fin != std::string::npos && contenido.size() - fin <= 8 &&
               std::abs(static_cast<double>(contenido.size()) - tamano) < tamano / 100.0;
    };
    for (int k = 1; k <= 8; ++k) {
        // Also removes any work folder the previous kill left, so what is found afterwards belongs
        // to this round.
        fs::remove_all(salidas);
        fs::create_directories(salidas + "/destino");
        // The kills fall at one to eight ninths of the measured time: for a run of 1.8 s, every
        // 0.2 s from 0.2 to 1.6. In the background subshell $$ still gives the number of the shell
        // that started it, not its own.
        const std::string espera = std::to_string(duracion * k / 9.0);
        const ResultadoModulo r =
            prueba::EjecutarModulo(ins, {param}, "(sleep " + espera + "; kill -9 $$) & ");
        ASSERT_TRUE(r.termino);
        for (const auto& [nombre, tamano] : Ficheros(salidas)) {
            if (nombre.find(".KVM91703-") != std::string::npos) {
                // A work folder may remain after a kill. A run can also finish before its kill
                // arrives, and then its status is 0 and nothing of the work folder may be left.
                EXPECT_NE(r.estado, 0) << "a finished run left " << nombre;
                continue;
            }
            // An ASSERT because the check below looks the name up with at(), which throws for a
            // name the finished run did not produce.
            ASSERT_EQ(entera.count(nombre), 1u) << "killed after " << espera << " s: " << nombre;
            EXPECT_TRUE(entero(nombre)) << "killed after " << espera << " s: " << nombre << " is not whole";
        }
    }
}

namespace
{

// The diskette lines go to a work file in the run's private folder before they are copied out:
// a folder without room for them fails the run, and no diskette file is left for one.
TEST_F(ModuloComoProceso, APrivateFolderWithoutRoomForTheDisketteLinesFailsTheRun)
{
    const std::string pequena = ins.Ruta("tmp_pequena");
    fs::create_directories(pequena);
    pruebas::DiscoPequeno disco(pequena, 1u << 20);
    // Mounting may not be possible where the tests run. That says nothing about the program, so
    // the test is skipped and not failed.
    if (!disco.booMontado()) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    disco.Llenar(32 * 1024, "");
    prueba::EscribirLineas(ins.Ruta("datos.txt"), prueba::PresentacionGrande(reg, 2, 1000));
    const std::string param = ins.Parametros();
    const char* antes = std::getenv("TMPDIR");
    // Copied into a string because a later setenv() may invalidate the pointer that getenv()
    // returned.
    const std::string tmpdir = antes ? antes : "";
    // Set in the test's own process, from which the child inherits it. It is put back right after
    // the run and before the first ASSERT, since an early return would otherwise leave later tests
    // pointing at the small disk.
    setenv("TMPDIR", pequena.c_str(), 1);
    const ResultadoModulo r = Ejecutar({param});
    // Tells a variable that was unset from one that was set but empty, so the environment goes
    // back exactly as it was.
    if (antes) {
        setenv("TMPDIR", tmpdir.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    ASSERT_TRUE(r.termino);
    EXPECT_NE(r.estado, 0) << r.error;
    const auto codigos = prueba::Codigos(prueba::LeerErrores(Errores()));
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), "231"), codigos.end())
        << testing::PrintToString(codigos);
    EXPECT_TRUE(prueba::HayGrave(prueba::LeerErrores(Errores()))) << r.error;
    // Any entry counts as a failure, folders included, so a work folder left in the destination is
    // reported by name just like a diskette file.
    for (const auto& e : fs::directory_iterator(ins.destino)) {
        ADD_FAILURE() << "left in the destination: " << e.path().filename().string();
    }
}

} // namespace
