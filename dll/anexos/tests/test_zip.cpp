// ZIP packing and unpacking: our archives read by Python's zipfile and `unzip -t`, passwords
// both ways, and unpacking that never writes outside its folder nor trusts a damaged archive.
#include "dll/anexos/clsCompresorZip.h"

#include "dll/anexos/F_COMPRESOR.h"
#include "dll/anexos/tests/ayuda_anexos.h"
#include "plataforma/Mensajes.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace anexos_prueba;

namespace
{

// name -> content, as Python's zipfile reads the archive.
std::vector<std::pair<std::string, std::string>> LeerConZipfile(const std::string& zip,
                                                                const std::string& clave = {})
{
    // The password goes to the script as a second argument when it isn't empty, so an empty one
    // reads the archive as if none had been given.
    std::istringstream salida(Python("leer_zip.py", clave.empty() ? std::vector<std::string>{zip} : std::vector<std::string>{zip, clave}));
    std::vector<std::pair<std::string, std::string>> r;
    for (std::string linea; std::getline(salida, linea);) {
        // Each line holds a name, a tab and the content, which the callers compare with Hex() text
        // or with the word CIFRADO. Splitting at the first tab leaves later ones in the content.
        const auto tab = linea.find('\t');
        r.emplace_back(linea.substr(0, tab), linea.substr(tab + 1));
    }
    return r;
}

// Counts files and links at any depth. Folders do not count, so an unpacking that created its
// folder but wrote nothing still gives 0, as does a folder that does not exist. Links are counted
// by themselves too, so that one pointing nowhere or to a folder is still seen.
size_t Ficheros(const std::string& carpeta)
{
    size_t n = 0;
    if (fs::exists(carpeta))
        for (auto it = fs::recursive_directory_iterator(carpeta); it != fs::recursive_directory_iterator();
             ++it)
            n += it->is_regular_file() || it->is_symlink();
    return n;
}

class Zip : public ::testing::Test
{
  protected:
    // The recorder outlives each test object, so notices left by an earlier test would upset the
    // counts made here.
    void SetUp() override { plataforma::Grabador().Limpiar(); }

    // Two files: text with accents in 1252 and binary, one of them spelt in lower case.
    std::string PrepararFicheros(anexos::clsCompresorZip& zip)
    {
        Escribir(carpeta / "datos.xml", "<?xml?>\r\n<R0>\xD1\xC7\xC1</R0>\r\n");
        Escribir(carpeta / "KTB1.TMP", Aleatorio(70000, 9));
        // The blanks around the path are deliberate: the archiver has to trim them to find the
        // file. The archive itself isn't made here; the caller gets its path and may set a
        // password before calling booComprimir.
        zip.AddFile("  " + carpeta / "datos.xml" + " ");
        zip.AddFile(carpeta / "KTB1.TMP");
        return carpeta / "salida.zip";
    }
    CarpetaPrueba carpeta;
};

} // namespace

TEST_F(Zip, ArchivoLeidoPorZipfileYUnzipConNombresEnMayusculas)
{
    anexos::clsCompresorZip zip;
    const std::string archivo = PrepararFicheros(zip);
    Escribir(archivo, "no es un zip"); // an existing file of that name is replaced
    ASSERT_TRUE(zip.booComprimir(archivo));
    // A successful compression empties the list of files to add.
    EXPECT_EQ(zip.colFiles()->Count(), 0);
    const auto miembros = LeerConZipfile(archivo);
    ASSERT_EQ(miembros.size(), 2u);
    // Members keep the order in which they were added, and are stored under the bare file name in
    // capitals, without the folder.
    EXPECT_EQ(miembros[0].first, "DATOS.XML");
    EXPECT_EQ(miembros[0].second, Hex(Leer(carpeta / "datos.xml")));
    EXPECT_EQ(miembros[1].first, "KTB1.TMP");
    EXPECT_EQ(miembros[1].second, Hex(Leer(carpeta / "KTB1.TMP")));
    const pruebas::SalidaOrden prueba = pruebas::Ejecutar("unzip", {"-t", archivo});
    EXPECT_TRUE(prueba.ok()) << prueba.salida << prueba.errores;
    EXPECT_NE(prueba.salida.find("No errors detected"), std::string::npos) << prueba.salida;
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

// An archive that may not pass a size stops being written once it has: a member that does not
// compress, eight times the limit, leaves no archive and no work file; under a limit it does not
// reach, or none, the same archive is made whole.
TEST_F(Zip, ArchivoQuePasaElLimiteSeDetieneSinDejarArchivo)
{
    Escribir(carpeta / "grande.bin", Aleatorio(8 << 20, 5));
    struct Caso {
        int64_t limite;
        bool hecho;
    };
    // Limits of 1 MiB and 16 MiB stand on either side of the 8 MiB file; 0 means no limit.
    for (const Caso c : {Caso{1 << 20, false}, Caso{16 << 20, true}, Caso{0, true}}) {
        anexos::clsCompresorZip zip;
        zip.AddFile(carpeta / "grande.bin");
        zip.lngMaxBytes(c.limite);
        const std::string archivo = carpeta / "limite.zip";
        EXPECT_EQ(zip.booComprimir(archivo), c.hecho) << c.limite;
        // booExcedido tells a stop at the limit apart from a success.
        EXPECT_EQ(zip.booExcedido(), !c.hecho) << c.limite;
        EXPECT_EQ(fs::exists(archivo), c.hecho) << c.limite;
        // No work file of the archiver is left beside it.
        EXPECT_EQ(Ficheros(carpeta.ruta()), c.hecho ? 2u : 1u) << c.limite;
        // Removing the archive leaves grande.bin alone for the next round, whose count is 2 with
        // an archive and 1 without. When the limit stopped the writing there is nothing to remove,
        // which is not an error.
        fs::remove(archivo);
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(Zip, ListaVaciaFicheroAusenteONombreRepetidoNoDejanArchivo)
{
    anexos::clsCompresorZip zip;
    EXPECT_FALSE(zip.booComprimir(carpeta / "vacio.zip"));
    EXPECT_FALSE(fs::exists(carpeta / "vacio.zip"));
    zip.AddFile(carpeta / "no_existe.txt");
    EXPECT_FALSE(zip.booComprimir(carpeta / "ausente.zip"));
    EXPECT_FALSE(fs::exists(carpeta / "ausente.zip"));
    // The list is emptied after a failure too. The same object can then go on to the repeated name
    // without no_existe.txt still in it, which would make that case fail for another reason.
    EXPECT_EQ(zip.colFiles()->Count(), 0);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());

    // Two files that would be stored under one member name.
    Escribir(carpeta / "a.txt", "uno");
    fs::create_directories(carpeta / "otra");
    Escribir(carpeta / "otra/A.TXT", "dos");
    zip.AddFile(carpeta / "a.txt");
    // The paths differ, but without folders and in capitals both become A.TXT.
    zip.AddFile(carpeta / "otra/A.TXT");
    EXPECT_FALSE(zip.booComprimir(carpeta / "repetido.zip"));
    EXPECT_FALSE(fs::exists(carpeta / "repetido.zip"));
    // A repeated name raises a notice, unlike the empty list and the missing file above, which
    // fail silently.
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Comprimir");
}

// Of four names two survive, in the order added: the empty one and the one of blanks are dropped,
// the others are trimmed, put in capitals (ñ and ú included) and quoted. An empty list gives an
// empty string, without quotes.
TEST(F_COMPRESOR, ListaEntreComillasEnMayusculasSinNombresEnBlanco)
{
    anexos::F_COMPRESOR f;
    for (const char* n : {"  datos.xml ", "", "   ", "Ñandú.txt"})
        f.AddFile(n);
    EXPECT_EQ(f.strListaFiles(), "\"DATOS.XML\" \"ÑANDÚ.TXT\"");
    EXPECT_EQ(anexos::F_COMPRESOR().strListaFiles(), "");
}

TEST_F(Zip, DesempaquetaEnOrdenYStrArchivoUneCarpetaYNombre)
{
    const std::string archivo = carpeta / "normal.zip";
    Python("zip_malo.py", {"normal", archivo});
    // With or without a final slash the paths must come out the same. The second round unpacks
    // over the files of the first, so ordinary files already there are no obstacle.
    for (const std::string& destino : {carpeta / "dest", carpeta / "dest/"}) {
        SCOPED_TRACE(destino);
        anexos::clsCompresorZip zip;
        zip.strPassword("Vardelmo Quix Trenzale"); // plain members open whatever the password
        ASSERT_TRUE(zip.booDescomprimir(archivo, destino));
        ASSERT_EQ(zip.colFiles()->Count(), 2);
        EXPECT_EQ(zip.strArchivo(1), carpeta / "dest/uno.txt");
        EXPECT_EQ(zip.strArchivo(2), carpeta / "dest/sub/dos.bin");
        EXPECT_EQ(Leer(zip.strArchivo(1)), "primero\r\n");
        EXPECT_EQ(Leer(zip.strArchivo(2)).size(), 256u);
        // Positions start at 1. With two members, 0, -1 and 3 fall outside and give an empty
        // string.
        for (int32_t n : {0, -1, 3})
            EXPECT_EQ(zip.strArchivo(n), "") << n;
    }
}

TEST_F(Zip, ArchivoSinMiembrosSeDesempaquetaVacio)
{
    const std::string archivo = carpeta / "vacio.zip";
    Python("zip_malo.py", {"vacio", archivo});
    anexos::clsCompresorZip zip;
    // No members is a success with an empty list, unlike a damaged archive, which returns false.
    ASSERT_TRUE(zip.booDescomprimir(archivo, carpeta / "dest"));
    EXPECT_EQ(zip.colFiles()->Count(), 0);
    EXPECT_EQ(zip.strArchivo(1), "");
}

TEST_F(Zip, ConContrasenaSoloSeAbreConLaMisma)
{
    anexos::clsCompresorZip zip;
    const std::string archivo = PrepararFicheros(zip);
    zip.strPassword("Clave ñ 917");
    ASSERT_TRUE(zip.booComprimir(archivo));
    // Without the password the names can still be listed, but no content can be read.
    for (const auto& m : LeerConZipfile(archivo))
        EXPECT_EQ(m.second, "CIFRADO") << m.first;
    const auto abiertos = LeerConZipfile(archivo, "Clave \xF1 917"); // zipfile takes the 1252 bytes
    ASSERT_EQ(abiertos.size(), 2u);
    EXPECT_EQ(abiertos[0].second, Hex(Leer(carpeta / "datos.xml")));

    // A new object, so that opening depends on the password set here and not on state left by
    // compressing.
    anexos::clsCompresorZip lector;
    lector.strPassword("Clave ñ 917");
    ASSERT_TRUE(lector.booDescomprimir(archivo, carpeta / "bien"));
    EXPECT_EQ(Leer(lector.strArchivo(2)), Leer(carpeta / "KTB1.TMP"));
    // No password and a wrong one must end alike: false, an empty list and no file left behind.
    for (const std::string clave : {"", "otra"}) {
        anexos::clsCompresorZip mal;
        mal.strPassword(clave);
        EXPECT_FALSE(mal.booDescomprimir(archivo, carpeta / "mal"));
        EXPECT_EQ(mal.colFiles()->Count(), 0);
        EXPECT_EQ(mal.strArchivo(1), "");
        EXPECT_EQ(Ficheros(carpeta / "mal"), 0u) << clave;
    }
}

TEST_F(Zip, NombresPeligrososSeRehusanSinEscribirNada)
{
    for (const std::string nombre : {"../x", "/x", "a/../../x", "..\\x", "C:/x", "sub/../../x", "enlace"}) {
        SCOPED_TRACE(nombre);
        // SetUp runs once for the whole test, so each round clears the recorder itself to expect
        // exactly one notice.
        plataforma::Grabador().Limpiar();
        const std::string archivo = carpeta / "malo.zip";
        Python("zip_malo.py", {nombre, archivo});
        // The destination lies three levels down so that an escape lands where it can be seen:
        // from a/b/dest, "../x" would write a/b/x, which the count under a finds, and three steps
        // up would reach the x checked beside a.
        const std::string destino = carpeta / "a/b/dest";
        fs::create_directories(destino);
        anexos::clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(archivo, destino));
        EXPECT_EQ(zip.colFiles()->Count(), 0);
        EXPECT_EQ(Ficheros(carpeta / "a"), 0u);
        EXPECT_FALSE(fs::exists(carpeta / "x"));
        EXPECT_FALSE(fs::exists("/x"));
        const auto& avisos = plataforma::Grabador().Avisos();
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].titulo, "Información Archivo");
        EXPECT_EQ(avisos[0].botones, plataforma::vbInformation);
        EXPECT_NE(avisos[0].texto.find("no permitido"), std::string::npos);
        fs::remove_all(carpeta / "a");
    }
}

TEST_F(Zip, EnlaceYaPresenteEnLaCarpetaNoDesviaLaEscritura)
{
    const std::string archivo = carpeta / "normal.zip";
    Python("zip_malo.py", {"normal", archivo});
    const std::string destino = carpeta / "dest", fuera = carpeta / "fuera";
    fs::create_directories(destino);
    fs::create_directories(fuera);
    // The archive holds uno.txt and sub/dos.bin, and both places are taken by links leading
    // outside. Following them would overwrite victima and create fuera/dos.bin, the two effects
    // checked below.
    fs::create_directory_symlink(fuera, destino + "/sub");
    Escribir(fuera + "/victima", "intacto");
    fs::create_symlink(fuera + "/victima", destino + "/uno.txt");
    anexos::clsCompresorZip zip;
    EXPECT_FALSE(zip.booDescomprimir(archivo, destino));
    EXPECT_EQ(Leer(fuera + "/victima"), "intacto");
    EXPECT_FALSE(fs::exists(fuera + "/dos.bin"));
}

TEST_F(Zip, ArchivosDanadosFallanSinEscribir)
{
    anexos::clsCompresorZip origen;
    const std::string bueno = PrepararFicheros(origen);
    ASSERT_TRUE(origen.booComprimir(bueno));
    const std::string bytes = Leer(bueno);
    std::string crc = bytes;
    crc[100] = static_cast<char>(crc[100] ^ 0x55); // inside the first member's data
    std::string tamano = bytes;
    // Central directory entry of the first member: uncompressed size at offset 24.
    const size_t central = tamano.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // Changing the low byte is enough: the first member has 23 bytes, and the directory now
    // declares 24.
    tamano[central + 24] = static_cast<char>(tamano[central + 24] + 1);
    // Half of the archive loses the central directory, which is at the end. Cutting 10 bytes
    // leaves the directory itself but breaks the end record, which takes at least 22.
    const struct {
        const char* caso;
        std::string datos;
    } casos[] = {
        {"truncado", bytes.substr(0, bytes.size() / 2)},
        {"sin directorio final", bytes.substr(0, bytes.size() - 10)},
        {"basura", Aleatorio(4000, 5)},
        {"vacio", ""},
        {"datos alterados", crc},
        {"tamano falso", tamano},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string archivo = carpeta / "danado.zip";
        Escribir(archivo, c.datos);
        anexos::clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(archivo, carpeta / "dest"));
        EXPECT_EQ(zip.colFiles()->Count(), 0);
        EXPECT_EQ(zip.strArchivo(1), "");
        EXPECT_EQ(Ficheros(carpeta / "dest"), 0u);
        // Clears the folder so that what one case might leave is not blamed on the next.
        fs::remove_all(carpeta / "dest");
    }
    anexos::clsCompresorZip inexistente;
    EXPECT_FALSE(inexistente.booDescomprimir(carpeta / "no_existe.zip", carpeta / "dest"));
}
