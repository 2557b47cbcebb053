// The diskette file written as its parts while its lines come: the parts that go out are those
// the copy of the same bytes as one file makes, renamed into a destination on their file system
// and copied to any other, and the whole reads back by place across the part files.
#include "dll/rumbo/clsFicherosSalida.h"
#include "dll/rumbo/clsLectorPartes.h"
#include "dll/rumbo/clsListaUnidades.h"
#include "dll/rumbo/clsPartesDisco.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/DiscoPequeno.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <istream>
#include <map>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace
{

// `lineas` lines of `largo` characters each, numbered so that no two are alike.
std::vector<std::string> Lineas(int lineas, int largo = 250, const std::string& prefijo = "")
{
    // Each line is prefix, number, one byte 0xD1, then x's up to the length: Lineas(1, 10, "b")
    // gives "b0", the byte 0xD1 and seven x's. The resize cuts as well as pads, so a length too
    // short for the number would lose digits and make lines repeat.
    std::vector<std::string> v;
    for (int i = 0; i < lineas; ++i) {
        std::string l = prefijo + std::to_string(i) + "\xD1";
        l.resize(static_cast<size_t>(largo), 'x');
        v.push_back(l.substr(0, static_cast<size_t>(largo)));
    }
    return v;
}

// The left list is taken by value and returned, so a chain such as a + b + c leaves the named
// lists as they were and appends in order.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each line gets its own CR LF, the last one too, so a line of 250 characters takes 252 bytes. The
// byte offsets in the tests below count on this.
std::string Juntar(const std::vector<std::string>& lineas)
{
    std::string s;
    for (const std::string& l : lineas)
        s += l + "\r\n";
    return s;
}

std::vector<std::string> Contenido(const fs::path& carpeta)
{
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(carpeta))
        v.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorting lets a caller pair the i-th name with the
    // i-th part.
    std::sort(v.begin(), v.end());
    return v;
}

// A rename within one file system keeps the inode and a copy makes a new one, which is how the
// tests tell the two apart. It gives 0 when the file cannot be read by stat, and numbers from
// different file systems mean nothing side by side.
ino_t Inodo(const std::string& ruta)
{
    struct stat st {
    };
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The folder's parts written by clsPartesDisco, in the private temporary folder.
std::vector<std::string> PartesEnTemporal()
{
    std::vector<std::string> v;
    // Asking rfind to start at 0 makes it test the beginning of the name alone, so a name with KTD
    // further along does not count.
    for (const auto& e : fs::directory_iterator(plataforma::CarpetaTemporal()))
        if (e.path().filename().string().rfind("KTD", 0) == 0)
            v.push_back(e.path().string());
    return v;
}

// Gives each test a removable root (media) and a fixed folder (casa) under one temporary folder.
// Copiar runs a whole copy either way and boils it down to a Huella, so that two ways of copying
// are compared with a single ==.
class RumboPartesDisco : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        fs::create_directories(raiz / "media" / "USB_A");
        fs::create_directories(raiz / "casa");
        // The roots are set through a static call and so outlive the test object; TearDown puts
        // nullopt back, or later tests would go on with a root inside a folder that is gone.
        rumbo::clsListaUnidades::EstablecerRaicesExtraibles(
            std::vector<std::string>{(raiz / "media").string()});
        progreso = std::make_shared<marcha::clsGestorProgreso>();
        progreso->strIdioma("C");
    }
    void TearDown() override { rumbo::clsListaUnidades::EstablecerRaicesExtraibles(std::nullopt); }

    // What a copy left for the user to see.
    struct Huella {
        bool ok = false, aceptar = false;
        int16_t discos = 0;
        // The map is ordered by name, so joining its values in turn puts the parts together in
        // name order.
        std::map<std::string, std::string> ficheros; // name: bytes
        std::vector<std::string> avisos;
        std::string progreso, porcentaje;
        // Compares member by member, so a field added here is at once part of what the two ways of
        // copying must agree on.
        bool operator==(const Huella&) const = default;
    };

    // One copy of the diskette file to `destino`: given as a file, or (`partes`) as the folder
    // written by clsPartesDisco with its list of parts. `inodos` receives the parts' files.
    Huella Copiar(const std::vector<std::string>& lineas, bool partes, const fs::path& destino,
                  std::vector<ino_t>* inodos = nullptr, bool porLineas = false, int respuestas = -1)
    {
        // The recorder is shared by the copies of a test, so it is emptied first: otherwise the
        // messages and unused answers of the copy before would show up in this one.
        plataforma::Grabador().Limpiar();
        // The answers are queued before the copy asks. With respuestas = 1 the queue is OK,
        // Cancel: the first prompt goes on and the second is refused. With 0 the first is refused,
        // and with -1 nothing is queued.
        for (int r = 0; respuestas >= 0 && r < respuestas; ++r)
            plataforma::Grabador().Responder(plataforma::vbOK);
        if (respuestas >= 0)
            plataforma::Grabador().Responder(plataforma::vbCancel);
        fs::create_directories(destino);
        rumbo::clsFicherosSalida salida;
        salida.m_GestorProgreso(progreso);
        salida.strFicheroSalida("CE2003");
        salida.strIdioma("C");
        salida.booCopiaPorLineas = porLineas;
        rumbo::clsPartesDisco escritor;
        if (partes) {
            // EXPECT and not ASSERT in here, because ASSERT returns without a value and this
            // function has to return a Huella.
            EXPECT_TRUE(escritor.booCrear());
            escritor.AdelantarEscritura(true);
            for (const std::string& l : lineas)
                EXPECT_TRUE(escritor.booEscribir(l));
            // The last lines have to be flushed before the folder and its list of parts are handed
            // over for copying.
            EXPECT_TRUE(escritor.booVolcar());
            salida.strFicheroDisco(escritor.strCarpeta());
            salida.colPartes(escritor.colPartes());
            // The inodes are noted before booMostrar, since after the copy these paths no longer
            // exist.
            for (const auto& t : escritor.colPartes())
                if (inodos)
                    inodos->push_back(Inodo(t.strFichero));
        } else {
            // The same lines as one file with the same bytes, the other input the copy accepts.
            pruebas::Escribir((raiz / "disco.tmp").string(), Juntar(lineas));
            salida.strFicheroDisco((raiz / "disco.tmp").string());
        }
        Huella h;
        h.ok = salida.booMostrar(h.discos, destino.string());
        h.aceptar = salida.BooAceptar();
        for (const std::string& f : Contenido(destino))
            h.ficheros[f] = pruebas::Leer((destino / f).string());
        // The two copies go to different folders, so a message is cut where the destination path
        // begins; what is left can be compared. A message without the path is kept whole, since
        // find then gives npos.
        for (const auto& a : plataforma::Grabador().Avisos())
            h.avisos.push_back(a.titulo + "|" + a.texto.substr(0, a.texto.find(destino.string())));
        h.progreso = progreso->Ventana().lblProceso.strCaption;
        h.porcentaje = progreso->curProgreso().aTexto('.');
        // Holds for a copy that was cancelled too: the case with the refused second disk also
        // passes through here.
        EXPECT_FALSE(fs::exists(partes ? escritor.strCarpeta() : (raiz / "disco.tmp").string()))
            << "the copy deletes what it copied";
        return h;
    }

    // Has to stay declared before raiz, which is initialised from it; members are built in the
    // order of declaration.
    pruebas::CarpetaTemporal m_carpeta{"rumbo_partes"};
    const fs::path raiz{m_carpeta.ruta()};
    std::shared_ptr<marcha::clsGestorProgreso> progreso;
};

} // namespace

// Each case is copied three times: from one file, from the parts, and from the parts line by line.
// The first is the reference and the others must leave an equal Huella, so the expected results
// are not written out by hand.
TEST_F(RumboPartesDisco, PartsWrittenAsTheLinesComeAreThePartsTheCopyOfTheWholeFileMakes)
{
    struct Caso {
        const char* nombre;
        // The cases turn on 1,400,000 characters to a part, line ends not counted. With 250 to a
        // line, 5600 lines make exactly that, 5555 make 1,388,750, and 20000 make 5,000,000: three
        // full parts and 3200 lines more.
        std::vector<std::string> lineas;
        bool extraible = false;
        int respuestas = -1; // disk prompts answered OK before one is cancelled (-1: none)
        // When false, only the check against the original lines is left out; the ways of copying
        // must still agree with each other.
        bool entero = true;  // the parts join back to the lines as written
    } casos[] = {
        {"one short disk", Lineas(10)},
        {"just under one disk", Lineas(5555)},
        {"exactly one part of characters, cut on the last line", Lineas(5600)},
        {"one short line past a full part", Lineas(5600) + Lineas(1, 10, "b")},
        {"many parts", Lineas(20000)},
        {"a first line that fills a part alone", Lineas(1, 1400000) + Lineas(3)},
        {"a first line one character short of a part", Lineas(1, 1399999) + Lineas(3)},
        {"lines of no characters after the last full part", Lineas(5600) + std::vector<std::string>{"", ""},
         false, -1, false},
        {"lines of no characters opening a part",
         Lineas(5600) + std::vector<std::string>{"", ""} + Lineas(3, 250, "c")},
        {"three removable parts", Lineas(12000), true},
        {"the second removable disk refused", Lineas(12000), true, 1, false},
        {"a short first line keeps the prompt away", Lineas(5600) + Lineas(1, 40, "d") + Lineas(2, 250, "e"),
         true},
        {"a line with a CR of its own",
         Lineas(5600) + std::vector<std::string>{std::string(250, 'r') + "\r" + std::string(250, 'r')} +
             Lineas(4),
         false, -1, false},
        {"a line with an LF of its own",
         Lineas(300) + std::vector<std::string>{std::string(120, 'n') + "\n" + std::string(120, 'n')} +
             Lineas(6000),
         false, -1, false},
    };
    for (const Caso& c : casos) {
        // Each case has a folder of its own with a subfolder for each way of copying, because
        // Copiar takes in whatever it finds in the destination. Under media/USB_A the destination
        // counts as removable.
        const fs::path base = (c.extraible ? raiz / "media" / "USB_A" : raiz / "casa") / c.nombre;
        const Huella uno = Copiar(c.lineas, false, base / "fichero", nullptr, false, c.respuestas);
        std::vector<ino_t> inodos;
        const Huella partes = Copiar(c.lineas, true, base / "partes", &inodos, false, c.respuestas);
        // EXPECT_TRUE on the comparison keeps megabytes of file contents out of a failure message.
        // The checks after it repeat the small fields so that a failure says which one differs.
        EXPECT_TRUE(uno == partes) << c.nombre;
        EXPECT_EQ(uno.ficheros.size(), partes.ficheros.size()) << c.nombre;
        EXPECT_EQ(uno.avisos, partes.avisos) << c.nombre;
        EXPECT_EQ(uno.progreso, partes.progreso) << c.nombre;
        EXPECT_EQ(uno.discos, partes.discos) << c.nombre;
        std::string unido;
        // Relies on the names of the parts sorting in the order of the parts.
        for (const auto& [nombre, bytes] : partes.ficheros)
            unido += bytes;
        if (c.entero) {
            EXPECT_TRUE(unido == Juntar(c.lineas)) << c.nombre;
        }
        // A fixed folder takes each part by name: the file written is the file there.
        if (!c.extraible && !inodos.empty()) {
            std::vector<ino_t> ahi;
            for (const auto& [nombre, bytes] : partes.ficheros)
                ahi.push_back(Inodo((base / "partes" / nombre).string()));
            // Compared as a set, in any order, against as many of the first inodes as there are
            // files in the destination: the copy may leave fewer files than parts were written.
            EXPECT_TRUE(std::is_permutation(ahi.begin(), ahi.end(), inodos.begin(),
                                            inodos.begin() + static_cast<long>(ahi.size())))
                << c.nombre;
        }
        // The copy line by line from the parts gives the same parts too.
        const Huella porLineas = Copiar(c.lineas, true, base / "por_lineas", nullptr, true, c.respuestas);
        EXPECT_TRUE(uno == porLineas) << c.nombre;
    }
    // Looked at once after all the cases, so parts left behind by any of them, the refused one
    // included, would show here.
    EXPECT_TRUE(PartesEnTemporal().empty()) << ::testing::PrintToString(PartesEnTemporal());
}

// A renamed part has the mode of a part the copy makes in the destination.
TEST_F(RumboPartesDisco, RenamedPartsHaveTheModeOfAPartMadeInTheDestination)
{
    // The masks give 0644, 0640 and 0600 from 0666. A part made with a private mode and just
    // renamed would fail the first two.
    for (const mode_t mascara : {mode_t{022}, mode_t{027}, mode_t{077}}) {
        // The mask belongs to the whole process. It is put back before the first ASSERT, which
        // could otherwise leave the test with the mask still changed. The folder is named by the
        // mask in decimal: 022 gives "18".
        const mode_t antes = ::umask(mascara);
        const fs::path base = raiz / "casa" / std::to_string(mascara);
        std::vector<ino_t> inodos;
        const Huella renombradas = Copiar(Lineas(8000), true, base / "renombradas", &inodos);
        const Huella copiadas = Copiar(Lineas(8000), false, base / "copiadas");
        ::umask(antes);
        ASSERT_EQ(renombradas, copiadas);
        // The names of one folder serve for both, since the equal Huellas already showed that the
        // names are the same.
        for (const std::string& nombre : Contenido(base / "renombradas")) {
            struct stat r {
            }, c{};
            ASSERT_EQ(::stat((base / "renombradas" / nombre).c_str(), &r), 0);
            ASSERT_EQ(::stat((base / "copiadas" / nombre).c_str(), &c), 0);
            EXPECT_EQ(r.st_mode & 07777, 0666 & ~mascara) << nombre;
            EXPECT_EQ(r.st_mode & 07777, c.st_mode & 07777) << nombre;
            // Without this the check of the mode would pass for a part that was copied and not
            // renamed.
            EXPECT_NE(std::find(inodos.begin(), inodos.end(), r.st_ino), inodos.end())
                << nombre << " was copied";
        }
    }
}

// A destination on another file system cannot take the parts by name: they are copied, and
// give the same files.
TEST_F(RumboPartesDisco, ADestinationOnAnotherFileSystemGetsTheSameBytesByCopy)
{
    struct stat shm {
    }, tmp{};
    // The order matters: both stat calls must have succeeded before the device numbers are
    // compared. The comparison is with the temporary folder because that is where the parts are
    // written.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(plataforma::CarpetaTemporal().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no writable folder of another file system here";
    const fs::path ajeno = fs::path("/dev/shm") / raiz.filename();
    fs::create_directories(ajeno);
    const auto lineas = Lineas(9000);
    std::vector<ino_t> inodos;
    const Huella copiadas = Copiar(lineas, true, ajeno, &inodos);
    const Huella aqui = Copiar(lineas, false, raiz / "casa" / "aqui");
    // This folder lies outside the fixture's temporary folder, so nothing else removes it. It goes
    // before the checks, which need only the bytes already held in the Huella.
    fs::remove_all(ajeno);
    EXPECT_TRUE(copiadas == aqui);
    // 9000 lines are 2,250,000 characters: one full part of 5600 lines and a second with the other
    // 3400.
    EXPECT_EQ(copiadas.ficheros.size(), 2u);
    EXPECT_TRUE(PartesEnTemporal().empty());
}

TEST_F(RumboPartesDisco, TheWholeReadsBackByPlaceAcrossThePartFiles)
{
    // Mixes line lengths so that parts differ in bytes: the first line fills a part alone with
    // 1,400,002 bytes, and the next 5600 lines fill one of 1,411,200. In all there are 4,334,008
    // bytes, line ends included.
    const auto lineas = Lineas(1, 1400000) + Lineas(6000) + Lineas(3, 70000, "l") + Lineas(6000, 200, "m");
    const std::string todo = Juntar(lineas);
    rumbo::clsPartesDisco escritor;
    ASSERT_TRUE(escritor.booCrear());
    for (const std::string& l : lineas)
        ASSERT_TRUE(escritor.booEscribir(l));
    ASSERT_TRUE(escritor.booVolcar());
    ASSERT_EQ(escritor.lngBytes(), static_cast<int64_t>(todo.size()));
    const auto partes = escritor.colPartes();
    // The places tried below use partes[1] and partes[2], so fewer parts must stop the test here.
    ASSERT_GE(partes.size(), 3u);
    // The files are the parts, named by where each begins, and join back to the whole.
    std::string unido;
    for (const auto& t : partes) {
        EXPECT_EQ(fs::path(t.strFichero).filename(), rumbo::clsPartesDisco::strNombreParte(t.inicio));
        // The parts leave no gap and no overlap, and fin is one past the last byte: the first runs
        // from 0 to 1,400,002 and the second begins at 1,400,002.
        EXPECT_EQ(t.inicio, static_cast<int64_t>(unido.size()));
        unido += pruebas::Leer(t.strFichero);
        EXPECT_EQ(t.fin, static_cast<int64_t>(unido.size()));
    }
    EXPECT_EQ(unido, todo);

    pruebas::Escribir((raiz / "uno").string(), todo);
    // The reader takes a folder of parts or a plain file, and every check in the loop must give
    // the same for both.
    for (const std::string& ruta : {escritor.strCarpeta(), (raiz / "uno").string()}) {
        rumbo::clsLectorPartes lector(ruta);
        ASSERT_TRUE(lector.booAbierto()) << ruta;
        EXPECT_EQ(lector.lngTamano(), static_cast<int64_t>(todo.size()));
        // A fixed seed, set again for each path, makes the folder and the file go through the same
        // places and sizes, and lets a failure be repeated.
        std::mt19937_64 azar(7);
        // The edges where a mistake by one would show: the first byte, the last byte of the first
        // part, the first of the second, three bytes before the third, and the last byte of the
        // whole.
        std::vector<int64_t> lugares = {0, partes[1].inicio - 1, partes[1].inicio, partes[2].inicio - 3,
                                        static_cast<int64_t>(todo.size()) - 1};
        for (int i = 0; i < 40; ++i)
            lugares.push_back(static_cast<int64_t>(azar() % todo.size()));
        for (const int64_t lugar : lugares) {
            // At least one byte and at most what remains after the place. Sizes of up to 3,000,000
            // are larger than a part, so some reads can go through more than one file edge.
            const size_t cuantos =
                std::min<size_t>(todo.size() - static_cast<size_t>(lugar), 1 + azar() % 3000000);
            // As a stream: a seek, then reads of any size.
            std::istream f(&lector);
            // The stream is new for each place, with its state flags clear, but the reader under
            // it is the same one, so the position must be set each time.
            f.seekg(lugar);
            std::string leido(cuantos, '\0');
            f.read(leido.data(), static_cast<std::streamsize>(cuantos));
            ASSERT_EQ(static_cast<size_t>(f.gcount()), cuantos) << ruta << " " << lugar;
            EXPECT_TRUE(leido == todo.substr(static_cast<size_t>(lugar), cuantos)) << ruta << " " << lugar;
            // Appended to a file by the kernel.
            const std::string copia = (raiz / "copia").string();
            // Text put there beforehand shows that booCopiar writes from where the descriptor
            // stands and leaves what comes before. The file is opened without O_APPEND, so the
            // seek to the end is what puts the bytes after it.
            pruebas::Escribir(copia, "antes");
            const int fd = ::open(copia.c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ::lseek(fd, 0, SEEK_END);
            EXPECT_TRUE(lector.booCopiar(lugar, lugar + static_cast<int64_t>(cuantos), fd)) << lugar;
            ::close(fd);
            EXPECT_TRUE(pruebas::Leer(copia) == "antes" + todo.substr(static_cast<size_t>(lugar), cuantos))
                << lugar;
        }
        // Past the end: the stream ends and the copy fails, never short.
        std::istream f(&lector);
        f.seekg(static_cast<std::streamoff>(todo.size()) - 5);
        std::string cola(10, '\0');
        f.read(cola.data(), 10);
        // Ten bytes are asked for with five left: the stream gives the five and stops.
        EXPECT_EQ(f.gcount(), 5);
        const int fd = ::open((raiz / "copia").c_str(), O_WRONLY | O_TRUNC);
        // The end asked for is one byte past the whole, so the copy must report failure though
        // five of the six bytes exist.
        EXPECT_FALSE(lector.booCopiar(static_cast<int64_t>(todo.size()) - 5,
                                      static_cast<int64_t>(todo.size()) + 1, fd));
        ::close(fd);
        // Line by line from any line's start, as the outputs read a declaration.
        std::istream g(&lector);
        // 252 is one line of 250 characters and its CR LF, so this is the start of the last line
        // of the second part. The next line read then begins the third part, and the reader has to
        // pass from one file to the other between them.
        g.seekg(partes[2].inicio - 252);
        plataforma::LectorLineas lineasLeidas(g);
        std::string_view linea;
        ASSERT_TRUE(lineasLeidas.Siguiente(linea));
        EXPECT_EQ(linea, todo.substr(static_cast<size_t>(partes[2].inicio) - 252, 250));
        ASSERT_TRUE(lineasLeidas.Siguiente(linea));
        EXPECT_EQ(linea, todo.substr(static_cast<size_t>(partes[2].inicio), 250));
    }
    EXPECT_FALSE(rumbo::clsLectorPartes((raiz / "no_existe").string()).booAbierto());
    // The path is kept before Eliminar, as it is needed afterwards to see that the folder is gone.
    const std::string carpeta = escritor.strCarpeta();
    escritor.Eliminar();
    EXPECT_FALSE(fs::exists(carpeta));
}

// Full parts go to the disk as they close, so that only the last one is left for the end; one
// whose fsync failed is copied into place, never renamed with its failure unseen.
TEST_F(RumboPartesDisco, FullPartsReachTheDiskAsTheyCloseAndAFailedOneIsCopied)
{
    // 5,000,000 characters: three full parts of 5600 lines and a fourth, still open, with 3200.
    const auto lineas = Lineas(20000);
    rumbo::clsPartesDisco escritor;
    ASSERT_TRUE(escritor.booCrear());
    escritor.AdelantarEscritura(true);
    for (const std::string& l : lineas)
        ASSERT_TRUE(escritor.booEscribir(l));
    ASSERT_TRUE(escritor.booVolcar());
    auto partes = escritor.colPartes();
    ASSERT_EQ(partes.size(), 4u);
    // Full parts reach the disk while the test goes on, so the list is asked for again every 10
    // ms, for about 5 seconds at most. Running out of time is not reported here: the checks that
    // follow fail instead. The last part is left out of the wait.
    for (int i = 0; i < 500 && !std::all_of(partes.begin(), partes.end() - 1, [](const auto& t) {
                        return t.booEnDisco;
                    });
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        partes = escritor.colPartes();
    }
    for (size_t i = 0; i + 1 < partes.size(); ++i) {
        EXPECT_TRUE(partes[i].booLleno && partes[i].booEnDisco) << i;
        EXPECT_EQ(partes[i].intErrorDisco, 0) << i;
    }
    EXPECT_FALSE(partes.back().booEnDisco) << "the part still open is not on the disk yet";

    // Changes only this copy of the list, which is then given to the copier: it stands in for a
    // failed fsync with no real disk error. The file itself is whole, so its bytes can still be
    // checked.
    partes[1].booEnDisco = false;
    partes[1].intErrorDisco = EIO;
    std::vector<ino_t> inodos;
    for (const auto& t : partes)
        inodos.push_back(Inodo(t.strFichero));
    const fs::path destino = raiz / "casa" / "fallida";
    fs::create_directories(destino);
    rumbo::clsFicherosSalida salida;
    salida.m_GestorProgreso(progreso);
    salida.strFicheroSalida("CE2003");
    salida.strIdioma("C");
    salida.strFicheroDisco(escritor.strCarpeta());
    salida.colPartes(partes);
    int16_t discos = 0;
    ASSERT_TRUE(salida.booMostrar(discos, destino.string()));
    const auto nombres = Contenido(destino);
    ASSERT_EQ(nombres.size(), 4u);
    std::string unido;
    for (size_t i = 0; i < nombres.size(); ++i) {
        unido += pruebas::Leer((destino / nombres[i]).string());
        const ino_t ahi = Inodo((destino / nombres[i]).string());
        // Only the part marked as failed must have a new inode; the other three keep theirs, so
        // one failure does not turn the rest into copies.
        if (i == 1)
            EXPECT_NE(ahi, inodos[i]) << "the part whose fsync failed was renamed";
        else
            EXPECT_EQ(ahi, inodos[i]) << nombres[i];
    }
    EXPECT_TRUE(unido == Juntar(lineas));
}

// A write that fails on a full disk fails the lines after it and leaves no parts to copy.
TEST_F(RumboPartesDisco, AFullDiskFailsTheWritingAndLeavesNoParts)
{
    const fs::path pequena = raiz / "pequena";
    fs::create_directories(pequena);
    // 2u << 20 is 2 MiB, while the 40000 lines below come to 10,080,000 bytes, so the writing has
    // to fail before they run out.
    pruebas::DiscoPequeno disco(pequena.string(), 2u << 20);
    rumbo::clsPartesDisco escritor;
    ASSERT_TRUE(escritor.booCrear(pequena.string()));
    disco.Llenar(256 * 1024, "");
    bool fallo = false;
    for (const std::string& l : Lineas(40000))
        if (!escritor.booEscribir(l)) {
            fallo = true;
            break;
        }
    EXPECT_TRUE(fallo) << disco.strModo();
    // The failure stays: a later line is refused however short it is, and so is the flush, so
    // nobody can take a file with a gap in it for a whole one.
    EXPECT_FALSE(escritor.booEscribir("after"));
    EXPECT_FALSE(escritor.booVolcar());
    EXPECT_TRUE(escritor.colPartes().empty());
    disco.Vaciar();
    escritor.Eliminar();
}
