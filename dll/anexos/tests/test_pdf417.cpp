// Barcode pictures of a file: what zxing-cpp reads back from our pictures, joined in block
// order and expanded, must be the file itself; the block limit, resets and error codes.
#include "dll/anexos/clsPDF.h"

#include "dll/anexos/CodificadorPdf417.h"
#include "dll/anexos/CompactacionPdf417.h"
#include "dll/anexos/MatrizPdf417.h"
#include "dll/anexos/clsCompresorPkware.h"
#include "dll/anexos/clsFicTemporal.h"
#include "dll/anexos/tests/ayuda_anexos.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

#include <zint.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace anexos_prueba;

namespace
{

std::set<std::string> FicherosTemporales()
{
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(anexos::clsFicTemporal().strGetTempPath()))
        r.insert(e.path().string());
    return r;
}

std::vector<std::string> Imagenes(const anexos::clsPDF& pdf)
{
    std::vector<std::string> r;
    for (int16_t i = 1; i <= pdf.intNum_Bloques(); ++i)
        r.push_back(pdf.strNF_Bloque(i).CStr());
    return r;
}

// What zxing reads from each picture, in order ("FALLO" for an unreadable one).
std::vector<std::string> Decodificar(const std::vector<std::string>& imagenes)
{
    std::istringstream salida(Python("leer_pdf417.py", imagenes));
    std::vector<std::string> r;
    for (std::string linea; std::getline(salida, linea);)
        r.push_back(linea);
    return r;
}

// Position, count and file identifier of each picture as zxing-cpp's reader reports its
// Macro-PDF417 block: "i of n (parity/id: 'x')"; empty when the tool is not installed.
std::vector<std::string> Secuencias(const std::vector<std::string>& imagenes)
{
    std::vector<std::string> r;
    if (!pruebas::HayPrograma("ZXingReader")) {
        if (pruebas::OraculosObligatorios())
            ADD_FAILURE() << "the oracle ZXingReader is missing (KV_ORACULOS_OBLIGATORIOS)";
        return r;
    }
    for (const auto& i : imagenes) {
        const std::string salida = pruebas::Ejecutar("ZXingReader", {i}).salida;
        const std::string marca = "Structured Append: symbol ";
        const auto p = salida.find(marca);
        r.push_back(p == std::string::npos
                        ? ""
                        : salida.substr(p + marca.size(), salida.find('\n', p) - p - marca.size()));
    }
    return r;
}

class PDF417 : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plataforma::Grabador().Limpiar();
        // The lone symbol's Macro block needs the patterns read off libzint.
        ASSERT_TRUE(anexos::MatrizPdf417::booDisponible());
    }

    std::string Fuente(const std::string& datos)
    {
        const std::string ruta = carpeta / "fuente.txt";
        Escribir(ruta, datos);
        return ruta;
    }
    CarpetaPrueba carpeta;
};

} // namespace

TEST_F(PDF417, ZxingLeeLosBloquesYUnidosEnOrdenDevuelvenElFichero)
{
    const auto acentos = plataforma::Utf8AAnsi("ÑÇÁ áéíóú ü ÀÈ «Gipuzkoa» año 2004\r\n").value();
    std::string todos;
    for (int i = 0; i < 256; ++i)
        todos += static_cast<char>(i);
    const struct {
        const char* caso;
        std::string datos;
    } casos[] = {
        {"un byte", "A"},
        {"texto con acentos", acentos},
        {"los 256 valores", todos},
        {"binario de dos bloques", Aleatorio(1500, 1)},
        {"binario de varios bloques", Aleatorio(5000, 2)},
        {"texto repetido", std::string(400, 'x') + acentos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        anexos::clsPDF pdf;
        pdf.intNum_Maximo_Bloques(8);
        pdf.booBorrarBMPsCreados(true);
        pdf.strNF_Origen("  " + Fuente(c.datos) + " ");
        ASSERT_TRUE(pdf.booGenerar());
        EXPECT_TRUE(pdf.booGenerado());
        EXPECT_EQ(pdf.intError(), 0);
        EXPECT_EQ(pdf.intContador(), 0);
        const auto imagenes = Imagenes(pdf);
        ASSERT_GE(imagenes.size(), 1u);
        const auto leidos = Decodificar(imagenes);
        ASSERT_EQ(leidos.size(), imagenes.size());
        std::string unidos;
        for (const auto& hex : leidos) {
            ASSERT_NE(hex, "FALLO");
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                unidos += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        const std::string comprimido = carpeta / "unidos.dcl", expandido = carpeta / "expandido";
        Escribir(comprimido, unidos);
        ASSERT_TRUE(anexos::clsCompresorPkware().bPKWExtract(comprimido, expandido));
        EXPECT_EQ(Leer(expandido), c.datos);
        for (const auto& i : imagenes)
            EXPECT_EQ(fs::path(i).filename().string().substr(0, 3), "KTB");
        // Every symbol, a lone one included, carries its Macro block: place, count, one id.
        const auto secuencias = Secuencias(imagenes);
        const auto id = [](const std::string& s) { return s.substr(std::min(s.find('('), s.size())); };
        for (size_t i = 0; i < secuencias.size(); ++i) {
            const std::string esperado =
                std::to_string(i + 1) + " of " + std::to_string(imagenes.size()) + " (";
            EXPECT_EQ(secuencias[i].substr(0, esperado.size()), esperado);
            EXPECT_EQ(id(secuencias[i]), id(secuencias[0]));
        }
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(PDF417, MasBloquesQueElMaximoEsError30SinImagenes)
{
    const std::string fuente = Fuente(Aleatorio(1500, 4));
    int16_t necesarios = 0;
    {
        anexos::clsPDF medida;
        medida.intNum_Maximo_Bloques(8);
        medida.strNF_Origen(fuente);
        ASSERT_TRUE(medida.booGenerar());
        necesarios = medida.intNum_Bloques();
    }
    ASSERT_GE(necesarios, 2);
    const auto antes = FicherosTemporales();
    anexos::clsPDF pdf;
    EXPECT_EQ(pdf.intNum_Maximo_Bloques(), 1);
    pdf.intNum_Maximo_Bloques(static_cast<int16_t>(necesarios - 1));
    pdf.strNF_Origen(fuente);
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    // Only the reserved name of the compressed copy is new: no picture was written.
    auto despues = FicherosTemporales();
    EXPECT_LE(despues.size(), antes.size() + 1);
    pdf.intNum_Maximo_Bloques(necesarios);
    EXPECT_TRUE(pdf.booGenerar()); // exactly the maximum is accepted
    EXPECT_EQ(pdf.intNum_Bloques(), necesarios);
    EXPECT_EQ(pdf.intError(), 30); // never set back
}

TEST_F(PDF417, SinFuenteNoGeneraNiTocaFicheros)
{
    const auto antes = FicherosTemporales();
    anexos::clsPDF pdf;
    pdf.strNF_Origen("   ");
    EXPECT_EQ(pdf.strNF_Origen(), "");
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 0);
    EXPECT_EQ(FicherosTemporales(), antes);
}

// The reserved copy for the compressed data is private: it never outlives the object, whether
// the run never happened, failed or was refused.
TEST_F(PDF417, LaCopiaComprimidaNoSobreviveAlObjeto)
{
    const std::string grande = Fuente(Aleatorio(1500, 4));
    const struct {
        const char* caso;
        std::string fuente;
        bool generar;
    } casos[] = {
        {"sin generar", grande, false},
        {"fuente ausente", carpeta / "no_existe.txt", true},
        {"demasiados bloques", grande, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto antes = FicherosTemporales();
        {
            anexos::clsPDF pdf;
            pdf.strNF_Origen(c.fuente);
            ASSERT_TRUE(pdf.booIniciado());
            EXPECT_EQ(FicherosTemporales().size(), antes.size() + 1);
            if (c.generar) {
                EXPECT_FALSE(pdf.booGenerar());
            }
        }
        EXPECT_EQ(FicherosTemporales(), antes);
    }
}

TEST_F(PDF417, IndicesFueraDeLaListaDanVariantVacio)
{
    anexos::clsPDF pdf;
    pdf.strNF_Origen(Fuente("datos"));
    ASSERT_TRUE(pdf.booGenerar());
    ASSERT_EQ(pdf.intNum_Bloques(), 1);
    for (int16_t i : {int16_t(0), int16_t(-1), int16_t(2)})
        EXPECT_TRUE(pdf.strNF_Bloque(i).IsEmpty()) << i;
    int16_t uno = 1;
    EXPECT_FALSE(pdf.strNF_Bloque(uno).IsEmpty());
}

TEST_F(PDF417, BorrarYFinDelObjetoRespetanBorrarBMPsCreados)
{
    std::vector<std::string> guardadas, borradas;
    {
        anexos::clsPDF pdf;
        pdf.booBorrarBMPsCreados(false);
        pdf.strNF_Origen(Fuente("conservar"));
        ASSERT_TRUE(pdf.booGenerar());
        guardadas = Imagenes(pdf);
        pdf.Borrar();
        EXPECT_EQ(pdf.intNum_Bloques(), 0);
        EXPECT_TRUE(pdf.booIniciado());
    }
    {
        anexos::clsPDF pdf;
        pdf.strNF_Origen(Fuente("borrar"));
        ASSERT_TRUE(pdf.booGenerar());
        borradas = Imagenes(pdf);
        ASSERT_TRUE(pdf.booGenerar()); // the first run's pictures are forgotten, not deleted
        const auto segundas = Imagenes(pdf);
        EXPECT_NE(segundas, borradas);
        EXPECT_TRUE(fs::exists(borradas[0]));
        fs::remove(borradas[0]);
        borradas = segundas;
    }
    for (const auto& i : guardadas) {
        EXPECT_TRUE(fs::exists(i));
        fs::remove(i);
    }
    for (const auto& i : borradas)
        EXPECT_FALSE(fs::exists(i));
}

TEST_F(PDF417, FallosDeConfiguracionYDeCompresion)
{
    const struct {
        int16_t filas;
        bool fuenteExiste;
        bool resultado;
        int16_t error;
    } casos[] = {
        {2, true, false, 20}, {91, true, false, 20}, {3, true, true, 0},
        {90, true, true, 0},  {58, false, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas);
        anexos::clsPDF pdf;
        pdf.intNum_Maximo_Bloques(8);
        pdf.intFormato(c.filas);
        pdf.strNF_Origen(c.fuenteExiste ? Fuente("ÑÇÁ") : carpeta / "no_existe.txt");
        EXPECT_EQ(pdf.booGenerar(), c.resultado);
        EXPECT_EQ(pdf.intError(), c.error);
        if (c.resultado) {
            EXPECT_EQ(Decodificar(Imagenes(pdf)).size(), static_cast<size_t>(pdf.intNum_Bloques()));
        }
    }
}

TEST_F(PDF417, CodificadorDaLasFilasPedidasYLosBytesExactosAlrededorDeLosGruposDeSeis)
{
    const struct {
        int filas;
        size_t bytes;
    } casos[] = {{58, 1}, {58, 5}, {58, 6}, {58, 7}, {58, 12}, {58, 13}, {3, 20}, {90, 700}, {10, 900}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.filas) + " rows, " + std::to_string(c.bytes) + " bytes");
        anexos::CodificadorPdf417 cod;
        ASSERT_TRUE(cod.booFijarFilas(c.filas));
        ASSERT_TRUE(cod.booFijarPorcentajeCorreccion(10));
        const std::string datos = Aleatorio(c.bytes, static_cast<unsigned>(c.bytes));
        ASSERT_TRUE(cod.booDividir(datos));
        std::vector<std::string> imagenes;
        std::string unidos;
        for (int i = 1; i <= cod.intBloques(); ++i) {
            imagenes.push_back(carpeta / ("b" + std::to_string(i) + ".bmp"));
            ASSERT_TRUE(cod.booEscribirBloque(i, imagenes.back()));
            unidos += cod.strBloque(i);
            // Rows of six pixels inside a margin of four: the symbol has exactly the rows asked.
            const std::string bmp = Leer(imagenes.back());
            const int alto = static_cast<unsigned char>(bmp[22]) | static_cast<unsigned char>(bmp[23]) << 8;
            EXPECT_EQ((alto - 8) / 6, c.filas);
        }
        EXPECT_EQ(unidos, datos);
        const auto leidos = Decodificar(imagenes);
        std::string hex;
        for (const auto& l : leidos)
            hex += l;
        EXPECT_EQ(hex, Hex(datos));
    }
    anexos::CodificadorPdf417 cod;
    EXPECT_FALSE(cod.booFijarFilas(2));
    EXPECT_FALSE(cod.booFijarFilas(91));
    EXPECT_FALSE(cod.booDividir(""));
}

namespace
{

using SimboloZint = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

// libzint's own symbol of a chunk in 58 rows at level 5, as segment `indice` of `total`; null
// when it refuses the chunk.
SimboloZint DeZint(const std::string& trozo, int indice, int total, const std::string& id)
{
    SimboloZint s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = 5;
    s->option_3 = 58;
    s->structapp.index = indice;
    s->structapp.count = total;
    std::snprintf(s->structapp.id, sizeof s->structapp.id, "%s", id.c_str());
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(trozo.data()),
                        static_cast<int>(trozo.size())) >= ZINT_ERROR)
        return SimboloZint(nullptr, ZBarcode_Delete);
    return s;
}

bool CabeSegunZint(const std::string& trozo, int indice, int total, const std::string& id)
{
    const SimboloZint s = DeZint(trozo, indice, total, id);
    return s && s->rows == 58;
}

// Whether a picture of ours shows module for module the symbol libzint makes of the chunk as
// segment `indice` of `total`: two pixels a module across, six down, inside a margin of four.
testing::AssertionResult MismoSimboloQueZint(const std::string& bmp, const std::string& trozo, int indice,
                                             int total, const std::string& id)
{
    const SimboloZint s = DeZint(trozo, indice, total, id);
    if (!s)
        return testing::AssertionFailure() << "libzint refuses the chunk";
    const auto u32 = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bmp[i])) |
               static_cast<uint32_t>(static_cast<unsigned char>(bmp[i + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(bmp[i + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(bmp[i + 3])) << 24;
    };
    const int ancho = static_cast<int>(u32(18)), alto = static_cast<int>(u32(22));
    if (ancho != 2 * s->width + 8 || alto != 6 * s->rows + 8)
        return testing::AssertionFailure() << "picture " << ancho << "x" << alto << " for " << s->width
                                           << " modules and " << s->rows << " rows";
    const size_t fila = (static_cast<size_t>(ancho) + 31) / 32 * 4, inicio = u32(10);
    for (int r = 0; r < s->rows; ++r)
        for (int c = 0; c < s->width; ++c) {
            const bool barra = (s->encoded_data[r][c >> 3] >> (c & 7)) & 1;
            const int x = 4 + 2 * c, y = 4 + 6 * r;
            const auto byte = static_cast<unsigned char>(
                bmp[inicio + static_cast<size_t>(alto - 1 - y) * fila + static_cast<size_t>(x / 8)]);
            const bool negro = !((byte >> (7 - x % 8)) & 1);
            if (barra != negro)
                return testing::AssertionFailure() << "module " << c << " of row " << r << " differs";
        }
    return testing::AssertionSuccess();
}

std::string Mezcla(size_t n, unsigned semilla, int tipo)
{
    std::mt19937 g(semilla);
    std::string d(n, '\0');
    for (char& c : d)
        c = tipo == 0   ? static_cast<char>(g())
            : tipo == 1 ? static_cast<char>('0' + g() % 10)
                        : (g() % 4 ? static_cast<char>('A' + g() % 26) : static_cast<char>(g()));
    return d;
}

} // namespace

// The chunks are those of a search over every length: each one but the last is the longest that
// libzint fits as a middle segment, and the last is the first rest that fits as the last one,
// whatever the compaction libzint chooses (bytes, digits, text among bytes); and each picture is
// the symbol libzint makes of its chunk, module for module.
TEST_F(PDF417, CadaTrozoEsElMasLargoQueCabeSegunLibzint)
{
    const struct {
        const char* caso;
        std::string datos;
    } casos[] = {
        {"bytes", Mezcla(4200, 1, 0)},
        {"bytes, otro largo", Mezcla(2990, 2, 0)},
        {"cifras", Mezcla(6000, 3, 1)},
        {"texto entre bytes", Mezcla(5000, 4, 2)},
        {"repetido y bytes", std::string(1500, 'x') + Mezcla(1500, 5, 0)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        anexos::CodificadorPdf417 cod;
        ASSERT_TRUE(cod.booFijarFilas(58));
        ASSERT_TRUE(cod.booFijarPorcentajeCorreccion(10));
        ASSERT_TRUE(cod.booDividir(c.datos));
        const int n = cod.intBloques();
        ASSERT_GE(n, 2);
        const std::string& id = cod.strIdFichero();
        size_t pos = 0;
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE("segment " + std::to_string(i));
            const std::string& trozo = cod.strBloque(i);
            ASSERT_EQ(c.datos.compare(pos, trozo.size(), trozo), 0);
            if (i < n) {
                EXPECT_TRUE(CabeSegunZint(trozo, i, 99999, id));
                EXPECT_FALSE(CabeSegunZint(c.datos.substr(pos, trozo.size() + 1), i, 99999, id));
                EXPECT_FALSE(CabeSegunZint(c.datos.substr(pos), i, i, id));
            } else {
                EXPECT_TRUE(CabeSegunZint(trozo, i, i, id));
            }
            const std::string imagen = carpeta / ("s" + std::to_string(i) + ".bmp");
            ASSERT_TRUE(cod.booEscribirBloque(i, imagen));
            EXPECT_TRUE(MismoSimboloQueZint(Leer(imagen), trozo, i, n, id));
            pos += trozo.size();
        }
        EXPECT_EQ(pos, c.datos.size());
    }
}

// The chunks are found by counting their codewords, with no trial encoding; the same bytes split
// again, as the print module does when it prints what it counted before, are not even counted,
// and the pictures are drawn from the codewords computed, with no encoding at all.
TEST_F(PDF417, PocasCodificacionesPorBloqueYNingunaAlRepetirElReparto)
{
    const std::string fuente = Fuente(Aleatorio(4000, 9));
    const long antes = anexos::CodificadorPdf417::lngCodificaciones();
    anexos::clsPDF cuenta;
    cuenta.intNum_Maximo_Bloques(8);
    cuenta.strNF_Origen(fuente);
    const int16_t bloques = cuenta.intContarBloques();
    ASSERT_GE(bloques, 4) << cuenta.intError();
    const long reparto = anexos::CodificadorPdf417::lngCodificaciones() - antes;
    EXPECT_EQ(reparto, 0);
    EXPECT_EQ(cuenta.intNum_Bloques(), 0); // counted, no picture listed
    anexos::clsPDF pdf;
    pdf.intNum_Maximo_Bloques(8);
    pdf.booBorrarBMPsCreados(true);
    pdf.strNF_Origen(fuente);
    const auto ficheros = FicherosTemporales();
    ASSERT_TRUE(pdf.booGenerar());
    EXPECT_EQ(pdf.intNum_Bloques(), bloques);
    EXPECT_EQ(anexos::CodificadorPdf417::lngCodificaciones() - antes, reparto);
    // The pictures are the new files; the compressed copy reserved before is gone.
    EXPECT_EQ(FicherosTemporales().size() + 1, ficheros.size() + static_cast<size_t>(bloques));
    // More blocks than allowed: counted and refused, with the error of a run.
    anexos::clsPDF corto;
    corto.intNum_Maximo_Bloques(static_cast<int16_t>(bloques - 1));
    corto.strNF_Origen(fuente);
    EXPECT_EQ(corto.intContarBloques(), 0);
    EXPECT_EQ(corto.intError(), 30);
}

TEST_F(PDF417, LaCopiaComprimidaDeLaCuentaDaLasMismasImagenesSinComprimirOtraVez)
{
    const std::string fuente = Fuente(Aleatorio(4000, 11));
    anexos::clsPDF cuenta;
    cuenta.intNum_Maximo_Bloques(8);
    cuenta.strNF_Origen(fuente);
    ASSERT_GE(cuenta.intContarBloques(), 2) << cuenta.intError();
    ASSERT_FALSE(cuenta.strComprimido().empty());
    const auto generar = [&](anexos::clsPDF& pdf, const std::string& comprimido) {
        pdf.intNum_Maximo_Bloques(8);
        pdf.booBorrarBMPsCreados(true);
        pdf.strNF_Origen(fuente);
        if (!comprimido.empty())
            pdf.strComprimido(comprimido);
        const long antes = anexos::clsCompresorPkware::lngCompresiones();
        EXPECT_TRUE(pdf.booGenerar()) << pdf.intError();
        std::vector<std::string> imagenes;
        for (const auto& i : Imagenes(pdf))
            imagenes.push_back(Leer(i));
        return std::pair(anexos::clsCompresorPkware::lngCompresiones() - antes, imagenes);
    };
    anexos::clsPDF propio, dado;
    const auto [compresionesPropias, imagenesPropias] = generar(propio, "");
    const auto [compresionesDadas, imagenesDadas] = generar(dado, cuenta.strComprimido());
    EXPECT_EQ(compresionesPropias, 1);
    EXPECT_EQ(compresionesDadas, 0);
    EXPECT_EQ(dado.strComprimido(), propio.strComprimido());
    ASSERT_EQ(imagenesDadas.size(), imagenesPropias.size());
    EXPECT_TRUE(imagenesDadas == imagenesPropias);
    // The copy serves one print: the next one compresses the source again, which may have changed.
    EXPECT_EQ(generar(dado, "").first, 1);
}

TEST_F(PDF417, LaCuentaSinAvisosEsLaDeLaCuentaConLaMismaCopiaComprimida)
{
    struct Caso {
        const char* nombre;
        size_t bytes; // 0: no file
        int16_t maximo;
    };
    const Caso casos[] = {
        {"several symbols", 4000, 8},
        {"one symbol", 60, 8},
        {"too many symbols", 4000, 1},
        {"no file", 0, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fuente =
            c.bytes ? Fuente(Aleatorio(c.bytes, 23)) : std::string(carpeta / "no_existe.txt");
        anexos::clsPDF cuenta;
        cuenta.intNum_Maximo_Bloques(c.maximo);
        cuenta.strNF_Origen(fuente);
        const int16_t esperados = cuenta.intContarBloques();
        std::string comprimido = "restos";
        int16_t bloques = -1;
        const long antes = anexos::clsCompresorPkware::lngCompresiones();
        std::thread([&] {
            bloques = anexos::clsPDF::intContarSinAvisos(" " + fuente, 58, c.maximo, comprimido);
        }).join();
        EXPECT_EQ(anexos::clsCompresorPkware::lngCompresiones() - antes, 1);
        EXPECT_EQ(bloques, esperados);
        if (esperados > 0) {
            EXPECT_EQ(comprimido, cuenta.strComprimido());
        } else if (c.bytes == 0) {
            EXPECT_TRUE(comprimido.empty());
        }
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

TEST_F(PDF417, LasImagenesDibujadasEnOtroHiloSonLasMismasYElImpresoSoloLasEscribe)
{
    struct Caso {
        const char* nombre;
        size_t bytes;
        int16_t maximo;
        bool conCopia;    // the count's compressed copy is handed over
        bool dibujaAntes; // what booDibujarAdelantado answers
        bool generado;    // what booGenerar answers after it
        int16_t error;    // intError after booGenerar
    };
    const Caso casos[] = {
        {"several symbols", 4000, 8, true, true, true, 0},
        {"one symbol", 60, 8, true, true, true, 0},
        {"no copy: nothing drawn ahead", 4000, 8, false, false, true, 0},
        {"too many symbols", 4000, 1, true, false, false, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fuente = Fuente(Aleatorio(c.bytes, 17));
        std::string comprimido;
        {
            anexos::clsPDF cuenta;
            cuenta.intNum_Maximo_Bloques(8);
            cuenta.strNF_Origen(fuente);
            ASSERT_GE(cuenta.intContarBloques(), 1);
            comprimido = cuenta.strComprimido();
        }
        const auto preparar = [&](anexos::clsPDF& pdf) {
            pdf.intNum_Maximo_Bloques(c.maximo);
            pdf.booBorrarBMPsCreados(true);
            pdf.strNF_Origen(fuente);
            if (c.conCopia)
                pdf.strComprimido(comprimido);
        };
        const auto leer = [&](const anexos::clsPDF& pdf) {
            std::vector<std::string> r;
            for (const auto& i : Imagenes(pdf))
                r.push_back(Leer(i));
            return r;
        };
        anexos::clsPDF directo;
        preparar(directo);
        EXPECT_EQ(directo.booGenerar(), c.generado);
        anexos::clsPDF adelantado;
        preparar(adelantado);
        bool dibujado = false;
        std::thread([&] { dibujado = adelantado.booDibujarAdelantado(); }).join();
        EXPECT_EQ(dibujado, c.dibujaAntes);
        EXPECT_EQ(adelantado.intError(), 0);
        EXPECT_EQ(adelantado.intNum_Bloques(), 0); // nothing written yet
        const long codificaciones = anexos::CodificadorPdf417::lngCodificaciones();
        EXPECT_EQ(adelantado.booGenerar(), c.generado);
        if (dibujado) {
            EXPECT_EQ(anexos::CodificadorPdf417::lngCodificaciones(), codificaciones);
        }
        EXPECT_EQ(adelantado.intError(), c.error);
        EXPECT_EQ(directo.intError(), c.error);
        ASSERT_EQ(adelantado.intNum_Bloques(), directo.intNum_Bloques());
        const auto imagenes = leer(adelantado);
        EXPECT_TRUE(imagenes == leer(directo));
        if (c.generado) {
            // zxing reads the compressed copy back from the pictures drawn ahead.
            std::string unidos;
            for (const std::string& hex : Decodificar(Imagenes(adelantado)))
                for (size_t i = 0; i + 1 < hex.size(); i += 2)
                    unidos += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            EXPECT_EQ(unidos, comprimido);
        }
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty());
}

namespace
{

// The data codewords of libzint's own symbol of `datos`, with no rows fixed, no correction to
// speak of and no control block: its length descriptor and padding taken off. Empty when it
// refuses the data.
std::vector<int> PalabrasDeZint(const std::string& datos)
{
    SimboloZint s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = 0;
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(datos.data()),
                        static_cast<int>(datos.size())) >= ZINT_ERROR)
        return {};
    std::vector<int> cw = anexos::MatrizPdf417::Palabras(*s);
    if (cw.empty() || cw[0] < 1 || static_cast<size_t>(cw[0]) > cw.size())
        return {};
    cw.resize(static_cast<size_t>(cw[0]));
    while (cw.size() > 1 && cw.back() == 900)
        cw.pop_back();
    cw.erase(cw.begin());
    return cw;
}

// Runs of one kind each, of random lengths: digits, upper, lower, punctuation, blanks and other
// bytes side by side, so every merge of runs, latch and shift is met.
std::string Tramos(size_t n, std::mt19937& g)
{
    static const std::string clases[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                         "abcdefghijklmnopqrstuvwxyz", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                                         " \t\r\n"};
    std::string d;
    while (d.size() < n) {
        const unsigned clase = g() % 7;
        const size_t largo = 1 + g() % (g() % 3 ? 6 : 16);
        for (size_t k = 0; k < largo; ++k)
            d += clase < 5 ? clases[clase][g() % clases[clase].size()]
                           : static_cast<char>(g() % 2 ? 0x80 | g() : g() % 32);
    }
    d.resize(n);
    return d;
}

} // namespace

// The codewords we compute for a chunk are those libzint chooses, for chunks of every shape:
// compressed bytes, digits, text, runs of each kind side by side, and lengths up to what one
// symbol takes.
TEST_F(PDF417, LaCompactacionCalculadaEsLaDeLibzint)
{
    ASSERT_TRUE(anexos::MatrizPdf417::booDisponible());
    ASSERT_TRUE(anexos::CompactacionPdf417::booComoLaBiblioteca()) << ZBarcode_Version();
    std::mt19937 g(38);
    const auto texto = [&](size_t n) {
        std::string d(n, ' ');
        for (char& c : d)
            c = static_cast<char>(g() % 10 ? 32 + g() % 95 : "\t\r\n"[g() % 3]);
        return d;
    };
    const struct {
        const char* caso;
        size_t maximo;
        std::function<std::string(size_t)> hacer;
    } formas[] = {
        {"bytes", 1100, [&](size_t n) { return Mezcla(n, g(), 0); }},
        {"cifras", 2710, [&](size_t n) { return Mezcla(n, g(), 1); }},
        {"texto entre bytes", 1300, [&](size_t n) { return Mezcla(n, g(), 2); }},
        {"texto", 1700, texto},
        {"tramos", 1300, [&](size_t n) { return Tramos(n, g); }},
        {"cifras y bytes", 1200,
         [&](size_t n) {
             std::string d = Tramos(n, g);
             for (char& c : d)
                 if (g() % 3 == 0)
                     c = static_cast<char>('0' + g() % 10);
             return d;
         }},
    };
    int comparados = 0, inciertos = 0;
    for (const auto& f : formas) {
        SCOPED_TRACE(f.caso);
        for (int vuelta = 0; vuelta < 150; ++vuelta) {
            // Short chunks, and chunks near the most one symbol takes.
            const size_t n = vuelta % 3 ? 1 + g() % 60 : f.maximo - g() % (f.maximo / 4);
            const std::string datos = f.hacer(n);
            const auto calculada = anexos::CompactacionPdf417::Compactar(datos);
            if (!calculada.exacta) {
                ++inciertos;
                continue;
            }
            const std::vector<int> zint = PalabrasDeZint(datos);
            if (zint.empty())
                continue; // more than one symbol holds
            ++comparados;
            ASSERT_EQ(calculada.palabras, zint) << n << " bytes: " << Hex(datos);
        }
    }
    EXPECT_GE(comparados, 700);
    // Only runs of 11 or 12 digits beside bytes above 126 are left to libzint; the mixed shape
    // makes them on purpose.
    EXPECT_LE(inciertos, 60);
}

// Files handed over for the next symbols are written over in order, each left exactly as a new
// file of that symbol would be (cut where it held a larger one); those not needed come back,
// and no new temporary file is made while handed-over ones remain.
TEST_F(PDF417, LosFicherosDadosSeReescribenEnOrdenYLosSobrantesSeDevuelven)
{
    const auto generar = [&](const std::string& datos, std::vector<std::string> libres,
                             std::vector<std::string>& sobrantes) {
        anexos::clsPDF pdf;
        pdf.intNum_Maximo_Bloques(8);
        pdf.booBorrarBMPsCreados(false);
        pdf.strNF_Origen(Fuente(datos));
        pdf.colFicherosLibres(std::move(libres));
        EXPECT_TRUE(pdf.booGenerar());
        sobrantes = pdf.colFicherosSinUsar();
        return Imagenes(pdf);
    };
    std::vector<std::string> sobrantes;
    const auto grandes = generar(Aleatorio(5000, 2), {}, sobrantes);
    ASSERT_GE(grandes.size(), 3u);
    EXPECT_TRUE(sobrantes.empty());
    // The same small data into new files, then into the large ones.
    const std::string pequenos = Aleatorio(300, 3);
    const auto nuevas = generar(pequenos, {}, sobrantes);
    ASSERT_EQ(nuevas.size(), 1u);
    const auto antes = FicherosTemporales();
    const auto reusadas = generar(pequenos, grandes, sobrantes);
    EXPECT_EQ(reusadas, std::vector<std::string>{grandes[0]});
    EXPECT_EQ(sobrantes, std::vector<std::string>(grandes.begin() + 1, grandes.end()));
    EXPECT_EQ(Leer(reusadas[0]), Leer(nuevas[0]));
    for (const auto& i : sobrantes)
        EXPECT_TRUE(fs::exists(i)) << i;
    // Only the compressed copy's work file was made, and it went with its object.
    EXPECT_EQ(FicherosTemporales(), antes);
    for (const auto& i : grandes)
        fs::remove(i);
    for (const auto& i : nuevas)
        fs::remove(i);
}
