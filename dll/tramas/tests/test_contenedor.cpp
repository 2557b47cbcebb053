// Brace-list records and the multi-file container: exact header bytes, round trips of
// members, and the refusal of members that would leave the folder or overrun the file.
#include "Ayuda.h"

#include "dll/tramas/B_FICHEROS_ESPECIALES.h"
#include "dll/tramas/clsFicheroMultiple.h"

#include <filesystem>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;
using tramas::clsFicheroMultiple;

namespace
{
// Copies the items' texts into a vector so that a whole list can be compared in one expectation
// and printed when it differs.
std::vector<std::string> Items(const Coleccion& c)
{
    std::vector<std::string> r;
    for (const auto& v : c)
        r.push_back(v.CStr());
    return r;
}

// Because 37 is odd, the formula runs through all 256 byte values before it repeats (11, 48, 85,
// ...). The data therefore holds zeros, CR, LF and bytes above 127, so a copy that stopped at a
// zero or translated line ends would not compare equal.
std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 37 + 11) % 256);
    return s;
}

// One member as the container stores it: the length field, the brace list, CR LF, the bytes.
std::string Miembro(const std::string& lista, const std::string& datos)
{
    // The length counts the closing CR LF as well as the list, in bytes: "{1},{x},{d}" has 11, so
    // the field reads 000000013. The padding needs a number of at most nine digits.
    std::string n = std::to_string(lista.size() + 2);
    return std::string(9 - n.size(), '0') + n + " " + lista + "\r\n" + datos;
}

class TramasContenedor : public ConCarpeta
{
};
} // namespace

TEST(TramasLlaves, BraceListsAreReadItemByItem)
{
    // The reader's rules, one per row: blanks around an item are trimmed, text between a closing
    // brace and the next comma is dropped, an opening brace inside an item is plain text, the
    // first closing brace ends the item, and an item left open at the end is discarded. An empty
    // record gives no items, while "{}" gives one empty item.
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
        // A leftover item shows that the call empties the collection first; if it appended, each
        // list would begin with "resto".
        items.Add(std::string("resto"));
        ASSERT_TRUE(tramas::booDescomponerRegistroLlaves(c.registro, items));
        EXPECT_EQ(Items(items), c.items) << c.registro;
    }
    Coleccion escribir;
    // Writing trims too, so " a " becomes "{a}", and an empty item keeps its braces so that the
    // items after it do not shift.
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
    Escribir(origen + "/A.TXT", Bytes(12000));
    Escribir(origen + "/vacío.bin", "");
    Escribir(origen + "/Ñ.txt", "ñ\r\n");

    clsFicheroMultiple m;
    ASSERT_TRUE(m.booCrear(cont));
    EXPECT_EQ(std::filesystem::file_size(cont), 0u);
    EXPECT_EQ(m.lngItemNumero(), 0);
    // The blanks around the path are deliberate: they must be trimmed before the file is opened
    // and its name is stored.
    ASSERT_TRUE(m.booAgregarFichero(" " + origen + "/A.TXT ", "d")) << Avisos();
    // The list is 19 bytes, plus CR LF makes 21. The whole header is 9 digits, a space and those
    // 21 bytes, 31 in all.
    EXPECT_EQ(Leer(cont).substr(0, 31), "000000021 {12000},{A.TXT},{d}\r\n");
    EXPECT_EQ(m.lngItemTamaño(1), 12000);
    // Positions count from 1, so data that follows 31 header bytes begins at 32.
    EXPECT_EQ(m.lngItemPosicion(1), 32);
    ASSERT_TRUE(m.booAgregarFichero(origen + "/vacío.bin", "sin datos"));
    ASSERT_TRUE(m.booAgregarFichero(origen + "/Ñ.txt", "eñe"));
    ASSERT_EQ(m.lngItemNumero(), 3);
    EXPECT_EQ(m.strItemNombre(2), "vacío.bin");
    EXPECT_EQ(m.strItemDescripcion(3), "eñe");
    EXPECT_EQ(m.lngItemTamaño(2), 0);
    // Asking for an item outside 1 to 3 gives an empty text or a zero instead of failing.
    EXPECT_EQ(m.strItemNombre(4), "");
    EXPECT_EQ(m.lngItemPosicion(0), 0);

    // A second object has to rebuild the index from the bytes on disk, so nothing remembered while
    // adding can hide a badly written header.
    clsFicheroMultiple otra;
    ASSERT_TRUE(otra.booAbrir(cont));
    ASSERT_EQ(otra.lngItemNumero(), 3);
    const std::string destino = Ruta("destino");
    std::filesystem::create_directories(destino);
    std::string carpeta = destino;
    // Item 0 stands for every member. Each keeps its stored name and the name passed in is not
    // used, since one name could not serve three files.
    ASSERT_TRUE(otra.booExtraerFichero(0, carpeta, "ignorado")) << Avisos();
    EXPECT_EQ(Leer(destino + "/A.TXT"), Bytes(12000));
    EXPECT_EQ(Leer(destino + "/vacío.bin"), "");
    EXPECT_EQ(Leer(destino + "/Ñ.txt"), "ñ\r\n");
    EXPECT_FALSE(std::filesystem::exists(destino + "/ignorado"));
    // An empty folder means the folder of the container, and for a single member the name given
    // replaces the stored one.
    std::string aqui;
    ASSERT_TRUE(otra.booExtraerFichero(3, aqui, "OTRO.TXT"));
    EXPECT_EQ(Leer(Ruta("OTRO.TXT")), "ñ\r\n");
    EXPECT_FALSE(otra.booExtraerFichero(9, carpeta, ""));
}

TEST_F(TramasContenedor, MembersThatLeaveTheFolderOrOverrunTheFileAreRefused)
{
    // Except in the two rows whose length field is written by hand, Miembro supplies a correct
    // length, so the refusal comes from the list or from what follows it. The last row is a good
    // member followed by five bytes, fewer than the ten that the digits and the space take.
    const struct {
        std::string contenido;
        const char* mensaje;
    } casos[] = {
        {Miembro("{1},{../x},{d}", "A"), "El nombre de miembro '../x' no está permitido."},
        {Miembro("{1},{/x},{d}", "A"), "El nombre de miembro '/x' no está permitido."},
        {Miembro("{1},{a/b},{d}", "A"), "no está permitido"},
        {Miembro("{1},{..\\x},{d}", "A"), "no está permitido"},
        {Miembro("{1},{..},{d}", "A"), "no está permitido"},
        {Miembro("{500},{x},{d}", "AB"), "declara 500 bytes"},
        {Miembro("{99999999999},{x},{d}", "AB"), "no es un número"},
        {"000009999 {1},{x},{d}\r\nA", "más larga que el contenedor"},
        {"00000abcd {1},{x},{d}\r\nA", "no es válida"},
        {Miembro("{1},{x}", "A"), "no tiene tamaño, nombre y descripción"},
        {Miembro("{1},{x},{d}", "A") + "00000", "termina dentro de la cabecera"},
    };
    // The container sits one folder down, so a member that climbs out lands in our own folder.
    std::filesystem::create_directories(Ruta("sub"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        // Notices from the previous row must go, or a message that two rows share, such as "no
        // está permitido", would satisfy this one.
        Grabador().Limpiar();
        const std::string cont = Ruta("sub/malo.dat");
        Escribir(cont, c.contenido);
        clsFicheroMultiple m;
        EXPECT_FALSE(m.booAbrir(cont));
        EXPECT_EQ(m.strNombre(), "");
        EXPECT_TRUE(HayAviso(c.mensaje, "Cargar")) << Avisos();
    }
    // From the folder "sub", the name "../x" resolves to this path, so a file here would mean that
    // a member had been written outside its folder.
    EXPECT_FALSE(std::filesystem::exists(Ruta("x")));

    Grabador().Limpiar();
    const std::string corto = Ruta("corto.dat");
    // Ten bytes hold the length field and its space but no list at all. Opening fails here without
    // any notice, unlike in the rows above.
    Escribir(corto, "000000005 ");
    clsFicheroMultiple m;
    EXPECT_FALSE(m.booAbrir(corto));
    EXPECT_TRUE(Grabador().Avisos().empty());
    EXPECT_FALSE(m.booAgregarFichero(Ruta("no-existe"), "x"));
    EXPECT_TRUE(HayAviso("", "Agregar Archivo: '" + Ruta("no-existe") + "'."));
}

TEST_F(TramasContenedor, AHeaderTheCodePageCannotHoldIsRefusedAndTheContainerKeptAsItWas)
{
    const std::string cont = Ruta("c.dat");
    Escribir(Ruta("a.txt"), "datos");
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booCrear(cont));
    ASSERT_TRUE(m.booAgregarFichero(Ruta("a.txt"), "Descripción ÑÇ"));
    // Taken after one good member, so the later comparison shows both that the refused one added
    // no bytes and that the first survived.
    const std::string antes = Leer(cont);
    // The header is single-byte Windows-1252 and counted in bytes: "ó", "Ñ" and "Ç" are one each.
    EXPECT_EQ(antes, "000000030 {5},{a.txt},{Descripci\xF3n \xD1\xC7}\r\ndatos");
    // Omega has no code in Windows-1252. The header must be refused whole, not stored with a
    // substitute character that would read back as something else.
    EXPECT_FALSE(m.booAgregarFichero(Ruta("a.txt"), "Ω"));
    EXPECT_TRUE(
        HayAviso("caracteres que el contenedor no admite", "Agregar Archivo: '" + Ruta("a.txt") + "'."))
        << Avisos();
    EXPECT_EQ(Leer(cont), antes);
    // The index in memory has to agree with the file: a refused member must not be counted either.
    ASSERT_EQ(m.lngItemNumero(), 1);
    EXPECT_EQ(m.strItemDescripcion(1), "Descripción ÑÇ");
}

TEST_F(TramasContenedor, UnpackingEveryMemberNeverWritesOverTheContainerItself)
{
    // A member named like the container, unpacked into the container's folder.
    const std::string cont = Ruta("c.dat");
    // The order matters: the harmless member comes first, so the test also shows what is left when
    // a later one is refused.
    const std::string bytes = Miembro("{4},{otro.txt},{d}", "uno!") + Miembro("{3},{c.dat},{d}", "xyz");
    Escribir(cont, bytes);
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booAbrir(cont)) << Avisos();
    std::string carpeta;
    EXPECT_FALSE(m.booExtraerFichero(0, carpeta, ""));
    EXPECT_TRUE(HayAviso("es el propio contenedor")) << Avisos();
    EXPECT_EQ(Leer(cont), bytes);
    // Unpacking all is not undone on failure: the member written before the refused one stays on
    // disk.
    EXPECT_EQ(Leer(Ruta("otro.txt")), "uno!");
}

TEST_F(TramasContenedor, UnpackingNeverWritesThroughALinkAtTheTarget)
{
    // A symbolic link at the target is refused; a hard link is replaced by the member.
    const struct {
        bool simbolico;
        bool extraido;
    } casos[] = {{true, false}, {false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.simbolico);
        Grabador().Limpiar();
        const std::string cont = Ruta("c.dat");
        Escribir(cont, Miembro("{5},{a.txt},{d}", "nuevo"));
        const std::string destino = Ruta("destino");
        // The folder is rebuilt for each row because creating a link fails when its name is
        // already taken. Removing the symbolic link does not touch the file it points to.
        std::filesystem::remove_all(destino);
        std::filesystem::create_directories(destino);
        const std::string fuera = Ruta("fuera.txt");
        Escribir(fuera, "intacto");
        if (c.simbolico)
            std::filesystem::create_symlink(fuera, destino + "/a.txt");
        else
            std::filesystem::create_hard_link(fuera, destino + "/a.txt");
        clsFicheroMultiple m;
        ASSERT_TRUE(m.booAbrir(cont));
        std::string carpeta = destino;
        EXPECT_EQ(m.booExtraerFichero(1, carpeta, ""), c.extraido) << Avisos();
        EXPECT_EQ(HayAviso("es un enlace"), !c.extraido);
        // A hard link shares its data with "fuera.txt", so writing into the existing file would
        // change both names. The text stays intact only if the member arrives as a new file that
        // takes over the name.
        EXPECT_EQ(Leer(fuera), "intacto");
        if (c.extraido) {
            EXPECT_EQ(Leer(destino + "/a.txt"), "nuevo");
        }
        // Nothing but the target's name is left in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(destino), std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(TramasContenedor, AFailedUnpackLeavesAnExistingFileOfTheTargetName)
{
    const std::string cont = Ruta("c.dat");
    // The header takes 29 bytes, so cutting the file to 100 leaves 71 of the 500 data bytes while
    // the index in memory still promises them all.
    Escribir(cont, Miembro("{500},{a.txt},{d}", std::string(500, 'x')));
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booAbrir(cont));
    // The container is cut short after its index was read.
    std::filesystem::resize_file(cont, 100);
    // The earlier file must survive a copy that fails halfway, which rules out truncating the
    // target before all the data has been read.
    Escribir(Ruta("a.txt"), "anterior");
    std::string carpeta;
    EXPECT_FALSE(m.booExtraerFichero(1, carpeta, ""));
    EXPECT_EQ(Leer(Ruta("a.txt")), "anterior");
    Escribir(Ruta("b.txt"), "anterior");
    // There is no item 7, and the call must fail before it touches the target named by the caller.
    EXPECT_FALSE(m.booExtraerFichero(7, carpeta, "b.txt"));
    EXPECT_EQ(Leer(Ruta("b.txt")), "anterior");
}

TEST_F(TramasContenedor, PositionsBeyondThirtyTwoBitsAreRefusedNotWrapped)
{
    // A sparse container whose second member begins past 2^31 bytes.
    const std::string cont = Ruta("grande.dat");
    // With a 32-byte header the first member ends at byte 2147483632, just inside the limit of
    // 2147483647. The second header takes 23 more, which puts its only data byte at 2147483656.
    const std::string primero = Miembro("{2147483600},{a},{d}", "");
    const std::string segundo = Miembro("{1},{b},{d}", "X");
    {
        std::ofstream f(cont, std::ios::binary);
        f << primero;
    }
    // Growing the file this way fills the gap with zeros without writing them. The stream above is
    // closed by its block first, so the header is already on disk.
    std::filesystem::resize_file(cont, primero.size() + 2147483600ULL);
    {
        std::ofstream f(cont, std::ios::binary | std::ios::app);
        f << segundo;
    }
    clsFicheroMultiple m;
    EXPECT_FALSE(m.booAbrir(cont));
    EXPECT_TRUE(HayAviso("acaba más allá de la posición 2147483647", "Cargar")) << Avisos();
    // The first member was readable, but a failed load keeps none of the index.
    EXPECT_EQ(m.lngItemNumero(), 0);
}

TEST_F(TramasContenedor, WhatTheIndexCouldNotReadBackIsRefusedBeforeAnythingIsWritten)
{
    const std::string cont = Ruta("c.dat");
    // All three files exist, so the refusals below come from the name or the description and not
    // from a missing file.
    for (const char* nombre : {"a}b.txt", "a:b.txt", "a.txt"})
        Escribir(Ruta(nombre), "datos");
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booCrear(cont));
    EXPECT_FALSE(m.booAgregarFichero(Ruta("a}b.txt"), "d"));
    // Stored as it stands, this description would read back as two items, "x" and "y", and the
    // list would have four instead of three.
    EXPECT_FALSE(m.booAgregarFichero(Ruta("a.txt"), "x},{y"));
    EXPECT_TRUE(HayAviso("el carácter '}'")) << Avisos();
    EXPECT_FALSE(m.booAgregarFichero(Ruta("a:b.txt"), "d"));
    EXPECT_TRUE(HayAviso("El nombre de miembro 'a:b.txt' no está permitido.")) << Avisos();
    EXPECT_EQ(Leer(cont), "");
    clsFicheroMultiple otra;
    // A container of zero bytes is valid: it opens and simply has no members.
    EXPECT_TRUE(otra.booAbrir(cont));
    // Only the closing brace is refused, because the reader takes an opening brace inside an item
    // as text.
    ASSERT_TRUE(m.booAgregarFichero(Ruta("a.txt"), "con {llave"));
    EXPECT_EQ(m.strItemDescripcion(1), "con {llave");
}
