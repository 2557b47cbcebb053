// Brace-list records and the multi-file container: exact header bytes, round trips of
// members, and the refusal of members that would leave the folder or overrun the file.
#include "Ayuda.h"

#include "dll/gestor_de_ficheros/B_FICHEROS_ESPECIALES.h"
#include "dll/gestor_de_ficheros/clsFicheroMultiple.h"

#include <filesystem>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;
using tramas::clsFicheroMultiple;

namespace
{
// Checks the container from both sides: members added through clsFicheroMultiple are compared with
// the expected bytes and read back, while damaged containers are written by hand and must be
// refused with the right message. The notices held by Grabador show which check refused an input,
// so they are cleared between the damaged cases. The brace lists that form part of a member's
// header are also tested on their own.
std::vector<std::string> Items(const Coleccion& c)
{
    std::vector<std::string> r;
    for (const auto& v : c)
        r.push_back(v.CStr());
    return r;
}

// A repeatable pattern: as 37 is odd, 256 consecutive positions hold each byte value once, line
// breaks and NUL included. Neither copy block, 5000 or 10000, is a multiple of 256, so a lost or
// shifted block shows in the comparison.
std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 37 + 11) % 256);
    return s;
}

class TramasContenedor : public ConCarpeta
{
};
} // namespace

TEST(TramasLlaves, BraceListsAreReadItemByItem)
{
    // An opening brace inside an item is plain text, whatever stands between a closing brace and
    // the next comma is dropped, and an unclosed item is lost. An empty record gives no items, but
    // {} gives one empty item.
    const struct {
        const char* registro;
        std::vector<std::string> items;
    } casos[] = {
        {"{a},{b},{c}", {"a", "b", "c"}},
        {"{ a } , {b}", {"a", "b"}},
        {"{a}{b},{c}", {"a", "c"}},
        {"{a{b}", {"a{b"}},
        {"{a}b},{c}", {"a", "c"}},
        {"{a},{b", {"a"}},
        {"", {}},
        {"{},{Ñç}", {"", "Ñç"}},
    };
    for (const auto& c : casos) {
        Coleccion items;
        // Put in beforehand to show that the call discards what the collection held.
        items.Add(std::string("resto"));
        ASSERT_TRUE(tramas::booDescomponerRegistroLlaves(c.registro, items));
        EXPECT_EQ(Items(items), c.items) << c.registro;
    }
    Coleccion escribir;
    for (const char* s : {" a ", "", "ÑÇÁ"})
        escribir.Add(std::string(s));
    EXPECT_EQ(tramas::strComponerRegistroLlaves(escribir), "{a},{},{ÑÇÁ}");
    EXPECT_EQ(tramas::strComponerRegistroLlaves(Coleccion()), "");
}

TEST_F(TramasContenedor, MembersAreStoredWithTheirHeaderAndComeBackUnchanged)
{
    const std::string cont = Ruta("multi.dat");
    const std::string origen = Ruta("origen");
    std::filesystem::create_directories(origen);
    // 12000 bytes take two whole blocks and a rest when added, and one block and a rest when
    // extracted. The empty file copies nothing, and the last one would reveal a translated line
    // break.
    Escribir(origen + "/A.TXT", Bytes(12000));
    Escribir(origen + "/vacío.bin", "");
    Escribir(origen + "/Ñ.txt", "ñ\r\n");

    clsFicheroMultiple m;
    ASSERT_TRUE(m.booCrear(cont));
    EXPECT_EQ(std::filesystem::file_size(cont), 0u);
    EXPECT_EQ(m.lngItemNumero(), 0);
    ASSERT_TRUE(m.booAgregarFichero(" " + origen + "/A.TXT ", "d")) << Avisos();
    // The list has 19 bytes and the line break 2, hence 21. With the ten bytes before them the
    // header takes 31, so the data starts at position 32.
    EXPECT_EQ(Leer(cont).substr(0, 31), "000000021 {12000},{A.TXT},{d}\r\n");
    EXPECT_EQ(m.lngItemTamaño(1), 12000);
    EXPECT_EQ(m.lngItemPosicion(1), 32);
    ASSERT_TRUE(m.booAgregarFichero(origen + "/vacío.bin", "sin datos"));
    ASSERT_TRUE(m.booAgregarFichero(origen + "/Ñ.txt", "eñe"));
    ASSERT_EQ(m.lngItemNumero(), 3);
    EXPECT_EQ(m.strItemNombre(2), "vacío.bin");
    EXPECT_EQ(m.strItemDescripcion(3), "eñe");
    EXPECT_EQ(m.lngItemTamaño(2), 0);
    EXPECT_EQ(m.strItemNombre(4), "");
    EXPECT_EQ(m.lngItemPosicion(0), 0);

    clsFicheroMultiple otra;
    ASSERT_TRUE(otra.booAbrir(cont));
    ASSERT_EQ(otra.lngItemNumero(), 3);
    const std::string destino = Ruta("destino");
    std::filesystem::create_directories(destino);
    std::string carpeta = destino;
    ASSERT_TRUE(otra.booExtraerFichero(0, carpeta, "ignorado")) << Avisos();
    EXPECT_EQ(Leer(destino + "/A.TXT"), Bytes(12000));
    EXPECT_EQ(Leer(destino + "/vacío.bin"), "");
    EXPECT_EQ(Leer(destino + "/Ñ.txt"), "ñ\r\n");
    EXPECT_FALSE(std::filesystem::exists(destino + "/ignorado"));
    // An empty folder makes the extraction use the container's own.
    std::string aqui;
    ASSERT_TRUE(otra.booExtraerFichero(3, aqui, "OTRO.TXT"));
    EXPECT_EQ(Leer(Ruta("OTRO.TXT")), "ñ\r\n");
    EXPECT_FALSE(otra.booExtraerFichero(9, carpeta, ""));
}

TEST_F(TramasContenedor, MembersThatLeaveTheFolderOrOverrunTheFileAreRefused)
{
    // Gives the list a correct length field, so that only the part under test is wrong. The list
    // {1},{../x},{d} has 14 bytes and gets 000000016.
    const auto miembro = [](const std::string& lista, const std::string& datos) {
        std::string n = std::to_string(lista.size() + 2);
        return std::string(9 - n.size(), '0') + n + " " + lista + "\r\n" + datos;
    };
    // The size of eleven digits fails on its digit count, before any comparison with the file. In
    // the last case the first member ends at position 24, and the five bytes left cannot hold a
    // ten-byte length field.
    const struct {
        std::string contenido;
        const char* mensaje;
    } casos[] = {
        {miembro("{1},{../x},{d}", "A"), "El nombre de miembro '../x' no está permitido."},
        {miembro("{1},{/x},{d}", "A"), "El nombre de miembro '/x' no está permitido."},
        {miembro("{1},{a/b},{d}", "A"), "no está permitido"},
        {miembro("{1},{..\\x},{d}", "A"), "no está permitido"},
        {miembro("{1},{..},{d}", "A"), "no está permitido"},
        {miembro("{500},{x},{d}", "AB"), "declara 500 bytes"},
        {miembro("{99999999999},{x},{d}", "AB"), "no es un número"},
        {"000009999 {1},{x},{d}\r\nA", "más larga que el contenedor"},
        {"00000abcd {1},{x},{d}\r\nA", "no es válida"},
        {miembro("{1},{x}", "A"), "no tiene tamaño, nombre y descripción"},
        {miembro("{1},{x},{d}", "A") + "00000", "termina dentro de la cabecera"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        Grabador().Limpiar();
        const std::string cont = Ruta("malo.dat");
        Escribir(cont, c.contenido);
        clsFicheroMultiple m;
        EXPECT_FALSE(m.booAbrir(cont));
        EXPECT_EQ(m.strNombre(), "");
        EXPECT_TRUE(HayAviso(c.mensaje, "Cargar")) << Avisos();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_dir).parent_path() / "x"));

    Grabador().Limpiar();
    const std::string corto = Ruta("corto.dat");
    // Ten bytes are too few for a member, and such a file is refused without a notice.
    Escribir(corto, "000000005 ");
    clsFicheroMultiple m;
    EXPECT_FALSE(m.booAbrir(corto));
    EXPECT_TRUE(Grabador().Avisos().empty());
    EXPECT_FALSE(m.booAgregarFichero(Ruta("no-existe"), "x"));
    EXPECT_TRUE(HayAviso("", "Agregar Archivo: '" + Ruta("no-existe") + "'."));
}

TEST_F(TramasContenedor, UnpackingDoesNotFollowALinkAtTheTarget)
{
    const std::string cont = Ruta("c.dat");
    Escribir(Ruta("a.txt"), "datos");
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booCrear(cont));
    ASSERT_TRUE(m.booAgregarFichero(Ruta("a.txt"), ""));
    const std::string destino = Ruta("destino");
    std::filesystem::create_directories(destino);
    const std::string fuera = Ruta("fuera.txt");
    Escribir(fuera, "intacto");
    // The link bears the stored member's name, so opening the target for writing would reach
    // fuera.txt.
    std::filesystem::create_symlink(fuera, destino + "/a.txt");
    std::string carpeta = destino;
    EXPECT_FALSE(m.booExtraerFichero(1, carpeta, ""));
    EXPECT_TRUE(HayAviso("es un enlace"));
    EXPECT_EQ(Leer(fuera), "intacto");
}

TEST_F(TramasContenedor, AHeaderTheCodePageCannotHoldIsRefusedAndTheContainerKeptAsItWas)
{
    const std::string cont = Ruta("c.dat");
    Escribir(Ruta("a.txt"), "datos");
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booCrear(cont));
    ASSERT_TRUE(m.booAgregarFichero(Ruta("a.txt"), "Descripción ÑÇ"));
    // The list has 28 bytes here, so the count is 30; in UTF-8 the three accented letters would
    // make it 33.
    const std::string antes = Leer(cont);
    // The header is single-byte Windows-1252 and counted in bytes: "ó", "Ñ" and "Ç" are one each.
    EXPECT_EQ(antes, "000000030 {5},{a.txt},{Descripci\xF3n \xD1\xC7}\r\ndatos");
    EXPECT_FALSE(m.booAgregarFichero(Ruta("a.txt"), "Ω"));
    EXPECT_TRUE(
        HayAviso("caracteres que el contenedor no admite", "Agregar Archivo: '" + Ruta("a.txt") + "'."))
        << Avisos();
    EXPECT_EQ(Leer(cont), antes);
    // The index is reloaded only after a successful append, so the earlier entry is still there.
    ASSERT_EQ(m.lngItemNumero(), 1);
    EXPECT_EQ(m.strItemDescripcion(1), "Descripción ÑÇ");
}
