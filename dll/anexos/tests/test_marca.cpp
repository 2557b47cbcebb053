// The keyed file mark: the mark line, where it goes, its check against tampering and other keys,
// the key taken from its setting, and that the key never reaches a message.
#include "dll/anexos/clsKtbMD5.h"
#include "dll/anexos/tests/ayuda_md5_dcl.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using anexos::clsKtbMD5;

namespace
{

const std::string kClavePorDefecto = "KVM03ANEXOS917MARCAKTB";

// The tests share the process-wide message recorder and environment, so both are cleared before
// each test. With no KTB_CLAVE_MARCA set, an object marks and checks with the default key.
// TearDown clears the variable again because a failed ASSERT leaves a test early and would
// otherwise pass its key on to later tests.
class Marca : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        ::unsetenv("KTB_CLAVE_MARCA");
    }
    void TearDown() override { ::unsetenv("KTB_CLAVE_MARCA"); }

    std::string Fichero(const std::string& contenido, const std::string& nombre = "presentacion.xml")
    {
        const std::string ruta = carpeta / nombre;
        md5dcl::Escribir(ruta, contenido);
        return ruta;
    }
    // md5sum of the blank-padded key block followed by the data.
    std::string Oraculo(const std::string& clave1252, const std::string& datos)
    {
        const std::string ruta = carpeta / "oraculo.bin";
        // An empty key adds no block at all, so the result is the plain MD5 of the data. "corta"
        // becomes 5 bytes plus 59 blanks. The key must already be in Windows-1252 and hold at most
        // 64 bytes, since the subtraction is unsigned.
        md5dcl::Escribir(
            ruta, (clave1252.empty() ? "" : clave1252 + std::string(64 - clave1252.size(), ' ')) + datos);
        return md5dcl::Md5sum(ruta);
    }
    // Looks in the text and the title of every recorded notice, so a key leaking into either one
    // is found.
    bool AlgunAvisoContiene(const std::string& texto)
    {
        for (const auto& a : plataforma::Grabador().Avisos())
            if (a.texto.find(texto) != std::string::npos || a.titulo.find(texto) != std::string::npos)
                return true;
        return false;
    }

    md5dcl::Carpeta carpeta;
};

const std::string kContenido = "<?xml version=\"1.0\"?>\r\n<Modelo917>ÑÇÁ</Modelo917>";

} // namespace

TEST_F(Marca, MarkingATemporaryCopyLeavesTheFileAloneAndAppendsTheKeyedDigest)
{
    const std::string ruta = Fichero(kContenido);
    clsKtbMD5 marca;
    EXPECT_TRUE(marca.booUtilizarTemporal());
    ASSERT_TRUE(marca.booCodificarFichero(ruta));
    EXPECT_EQ(marca.intError(), 0);
    // The digest covers the key block and the original data only, never the mark itself.
    EXPECT_EQ(marca.strMD5(), Oraculo(kClavePorDefecto, kContenido));
    EXPECT_EQ(md5dcl::Leer(ruta), kContenido);
    const std::string copia = marca.strFicheroCodificado();
    // Working on a temporary copy is the default, so the marked file has another name and the test
    // must delete it.
    ASSERT_NE(copia, ruta);
    EXPECT_EQ(md5dcl::Leer(copia), kContenido + "Z" + marca.strMD5() + "\r\n");
    EXPECT_TRUE(marca.booDeCodificarFichero(copia));
    std::filesystem::remove(copia);
    // With error number 0 there is nothing to report, and no notice is recorded.
    marca.MsgBoxError();
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(Marca, MarkingInPlaceThenCheckingSucceeds)
{
    // A file without a final line break takes the mark on its last line.
    const std::string ruta = Fichero("sin salto final");
    clsKtbMD5 marca;
    marca.booUtilizarTemporal(false);
    ASSERT_TRUE(marca.booCodificarFichero(ruta));
    EXPECT_EQ(marca.strFicheroCodificado(), ruta);
    EXPECT_EQ(md5dcl::Leer(ruta), "sin salto finalZ" + marca.strMD5() + "\r\n");
    const std::string digest = marca.strMD5();

    // A second object starts with no memory of the marking, so the check can rest only on the file
    // and the key.
    clsKtbMD5 comprobador;
    EXPECT_TRUE(comprobador.booDeCodificarFichero(ruta));
    EXPECT_EQ(comprobador.intError(), 0);
    EXPECT_EQ(comprobador.strMD5(), digest);
    // strMD5 is computed from the data and strMarcaFichero is read from the file; a successful
    // check means they agree.
    EXPECT_EQ(comprobador.strMarcaFichero(), digest);
    EXPECT_FALSE(comprobador.booClaveIncorrecta());
}

TEST_F(Marca, AnyChangeToTheDataOrTheMarkOrTheKeyFailsTheCheck)
{
    clsKtbMD5 marca;
    marca.booUtilizarTemporal(false);
    const std::string original = Fichero(kContenido, "base.xml");
    ASSERT_TRUE(marca.booCodificarFichero(original));
    const std::string marcado = md5dcl::Leer(original);
    // The mark takes 35 bytes: the Z, 32 hex digits and the two-byte line break. This is therefore
    // the index of the Z.
    const size_t inicioMarca = marcado.size() - 35;

    struct Caso {
        const char* caso;
        std::string contenido;
        std::string clave;
    };
    std::vector<Caso> casos;
    std::string dato = marcado;
    // Flipping the lowest bit of the fourth byte turns the m of "<?xml" into an l, the smallest
    // change possible.
    dato[3] = static_cast<char>(dato[3] ^ 1);
    casos.push_back({"data byte", dato, kClavePorDefecto});
    std::string digito = marcado;
    // Skips the Z to reach the first hex digit, and picks a replacement that is sure to differ: 0
    // becomes 1, anything else becomes 0.
    digito[inicioMarca + 1] = digito[inicioMarca + 1] == '0' ? '1' : '0';
    casos.push_back({"mark digit", digito, kClavePorDefecto});
    casos.push_back({"other key", marcado, "otra clave"});
    casos.push_back({"no key", marcado, ""});
    for (const Caso& c : casos) {
        const std::string ruta = Fichero(c.contenido, "comprobar.xml");
        clsKtbMD5 comprobador;
        comprobador.strClave(c.clave);
        EXPECT_FALSE(comprobador.booDeCodificarFichero(ruta)) << c.caso;
        // A mismatch gives -2, while file failures give positive runtime numbers, so callers can
        // tell them apart.
        EXPECT_EQ(comprobador.intError(), -2) << c.caso;
        EXPECT_TRUE(comprobador.booClaveIncorrecta());
        EXPECT_EQ(comprobador.strError(), "La clave del fichero no coincide con su contenido.");
    }
}

TEST_F(Marca, KeyComesFromTheSettingAndIsNeverShown)
{
    const std::string otra = "Clave de la instalación";
    ::setenv("KTB_CLAVE_MARCA", otra.c_str(), 1);
    const std::string ruta = Fichero(kContenido);
    clsKtbMD5 marca;
    marca.booUtilizarTemporal(false);
    ASSERT_TRUE(marca.booCodificarFichero(ruta));
    // The setting is UTF-8 but the key block holds Windows-1252 bytes: the accented letter shrinks
    // from two bytes to one, giving 23 bytes and 41 blanks.
    EXPECT_EQ(marca.strMD5(), Oraculo("Clave de la instalaci\xF3n", kContenido));

    ::unsetenv("KTB_CLAVE_MARCA");
    // Built after the setting is gone, this object checks with the default key, which is not the
    // one that made the mark.
    clsKtbMD5 porDefecto;
    EXPECT_FALSE(porDefecto.booDeCodificarFichero(ruta));
    porDefecto.MsgBoxError();
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "MD5");
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].botones, plataforma::vbInformation);
    // The refused key adds a second notice, so the searches below cover that message as well.
    porDefecto.strClave(std::string(65, 'k'));
    EXPECT_FALSE(AlgunAvisoContiene(otra));
    EXPECT_FALSE(AlgunAvisoContiene(kClavePorDefecto));
}

TEST_F(Marca, KeyLongerThan64CharactersIsRefusedAndTheOldOneKept)
{
    const std::string ruta = Fichero("datos");
    clsKtbMD5 marca;
    marca.strClave("corta");
    marca.strClave(std::string(65, 'x'));
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    const auto& aviso = plataforma::Grabador().Avisos()[0];
    EXPECT_EQ(aviso.texto, "La longitud de la clave no puede ser superior a 64 caracteres.");
    EXPECT_EQ(aviso.titulo, "KTB");
    EXPECT_EQ(aviso.botones, plataforma::vbInformation);
    marca.booUtilizarTemporal(false);
    ASSERT_TRUE(marca.booCodificarFichero(ruta));
    // The digest shows that the refusal kept "corta", rather than emptying the key or returning to
    // the default.
    EXPECT_EQ(marca.strMD5(), Oraculo("corta", "datos"));

    // 64 characters count as characters, not bytes.
    clsKtbMD5 larga;
    // 32 plain and 32 accented letters make 64 characters but 96 bytes in UTF-8, and must still be
    // accepted.
    larga.strClave(std::string(32, 'a') + "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ");
    EXPECT_EQ(plataforma::Grabador().Avisos().size(), 1u);
}

TEST_F(Marca, EmptyKeyGivesPlainMd5)
{
    const std::string ruta = Fichero(kContenido);
    clsKtbMD5 marca;
    marca.strClave("");
    ASSERT_TRUE(marca.booCodificarFichero(ruta));
    // The source file is still unmarked here because the mark went to a temporary copy, so md5sum
    // sees only the data.
    EXPECT_EQ(marca.strMD5(), md5dcl::Md5sum(ruta));
    std::filesystem::remove(marca.strFicheroCodificado());
}

TEST_F(Marca, MissingFileFailsBothOperationsWithARuntimeNumber)
{
    clsKtbMD5 marca;
    const std::string ruta = carpeta / "no_existe.xml";
    EXPECT_FALSE(marca.booCodificarFichero(ruta));
    EXPECT_GT(marca.intError(), 0);
    EXPECT_FALSE(marca.strError().empty());
    EXPECT_EQ(marca.strFicheroCodificado(), "");
    EXPECT_FALSE(marca.booDeCodificarFichero(ruta));
    EXPECT_GT(marca.intError(), 0);
    // A file that cannot be read is not reported as a wrong key.
    EXPECT_FALSE(marca.booClaveIncorrecta());

    // Too short to hold a mark.
    EXPECT_FALSE(marca.booDeCodificarFichero(Fichero("corto")));
    EXPECT_GT(marca.intError(), 0);
    // Failures are only stored in the object; nothing is shown unless MsgBoxError is called.
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}
