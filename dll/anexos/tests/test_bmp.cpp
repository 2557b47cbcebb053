// The one-bit BMP writer, read back by PIL: size, resolution and every pixel, for widths on
// both sides of the byte and four-byte row boundaries.
#include "dll/anexos/internal/EscritorBMP.h"

#include "dll/anexos/tests/ayuda_anexos.h"

#include <fstream>
#include <sstream>

using namespace anexos_prueba;

// Draws pictures with EscritorBMP and checks them in memory, in the saved file or both, against
// PIL, a separate pixel model or the bytes of a first save. The script leer_bmp.py answers with
// format, mode, width, height and resolution and then one text row per pixel row, so the five
// values must be read before the rows. In those rows 1 means black, the reverse of the bits in the
// file. Random drawing uses fixed seeds, so a failure can be repeated.
TEST(EscritorBMP, PILLeeCadaPixelEnAnchosQueCruzanLosLimitesDeFila)
{
    CarpetaPrueba carpeta;
    const struct {
        int ancho, alto;
    } casos[] = {{1, 1}, {7, 3}, {8, 2}, {9, 5}, {31, 4}, {32, 1}, {33, 7}, {70, 11}};
    for (const auto& c : casos) {
        anexos::EscritorBMP bmp(c.ancho, c.alto, 7874);
        std::mt19937 g(static_cast<unsigned>(c.ancho * 100 + c.alto));
        for (int y = 0; y < c.alto; ++y)
            for (int x = 0; x < c.ancho; ++x)
                if (g() & 1)
                    bmp.Rellenar(x, y, 1, 1);
        const std::string ruta = carpeta / ("img" + std::to_string(c.ancho) + ".bmp");
        ASSERT_TRUE(bmp.booGuardar(ruta));
        const std::string bytes = Leer(ruta);
        // The file size is stored low byte first from offset 2. Three of its four bytes are enough
        // here: the largest picture, 70x11, has 12-byte rows and takes 62 + 132 = 194 bytes.
        const uint32_t tamano = static_cast<unsigned char>(bytes[2]) |
                                static_cast<unsigned char>(bytes[3]) << 8 |
                                static_cast<unsigned char>(bytes[4]) << 16;
        EXPECT_EQ(tamano, bytes.size());
        std::istringstream salida(Python("leer_bmp.py", {ruta}));
        std::string formato, modo;
        int ancho = 0, alto = 0, ppp = 0;
        salida >> formato >> modo >> ancho >> alto >> ppp;
        EXPECT_EQ(formato, "BMP");
        EXPECT_EQ(modo, "1");
        ASSERT_EQ(ancho, c.ancho);
        ASSERT_EQ(alto, c.alto);
        // 7874 dots per metre times 0.0254 is 199.9996, which reads as 200 dots per inch.
        EXPECT_EQ(ppp, 200);
        for (int y = 0; y < c.alto; ++y) {
            std::string fila;
            salida >> fila;
            std::string esperada;
            for (int x = 0; x < c.ancho; ++x)
                esperada += bmp.booNegro(x, y) ? '1' : '0';
            EXPECT_EQ(fila, esperada) << c.ancho << "x" << c.alto << " row " << y;
        }
    }
}

TEST(EscritorBMP, RellenarRecortaLoQueQuedaFuera)
{
    anexos::EscritorBMP bmp(4, 3);
    // The rectangle spans columns -2 to 0 and rows 2 to 6. In a 4x3 picture only the pixel (0, 2)
    // is left of it, and asking for a pixel outside, as (9, 9), answers not black.
    bmp.Rellenar(-2, 2, 3, 5);
    EXPECT_TRUE(bmp.booNegro(0, 2));
    EXPECT_FALSE(bmp.booNegro(1, 1));
    EXPECT_FALSE(bmp.booNegro(1, 2));
    EXPECT_FALSE(bmp.booNegro(9, 9));
}

// Rectangles filled a byte at a time and rows copied whole give the pixels that filling and
// copying pixel by pixel give, at every offset around the byte edges; PIL reads them back.
TEST(EscritorBMP, RectangulosYFilasCopiadasComoPixelAPixel)
{
    CarpetaPrueba carpeta;
    constexpr int ancho = 45, alto = 9;
    std::mt19937 g(917);
    anexos::EscritorBMP bmp(ancho, alto);
    // The model is indexed row first, modelo[y][x], while the picture takes x first.
    std::vector<std::vector<bool>> modelo(alto, std::vector<bool>(ancho, false));
    for (int vez = 0; vez < 60; ++vez) {
        // x runs from -2 to 46 in a picture 45 wide, so rectangles cross or miss both side edges;
        // y + h can pass the bottom. Widths and heights of 0 occur too and must paint nothing.
        const int x = static_cast<int>(g() % (ancho + 4)) - 2, y = static_cast<int>(g() % alto);
        const int w = static_cast<int>(g() % 20), h = static_cast<int>(g() % 4);
        bmp.Rellenar(x, y, w, h);
        for (int f = std::max(y, 0); f < std::min(y + h, alto); ++f)
            for (int c = std::max(x, 0); c < std::min(x + w, ancho); ++c)
                modelo[f][c] = true;
        // Every tenth pass copies a row, so later fills also land on copied rows. Source and
        // target may be the same row, which must then stay as it was.
        if (vez % 10 == 9) {
            const int desde = static_cast<int>(g() % alto), hasta = static_cast<int>(g() % alto);
            bmp.CopiarFila(desde, hasta);
            modelo[hasta] = modelo[desde];
        }
    }
    const std::string ruta = carpeta / "rect.bmp";
    ASSERT_TRUE(bmp.booGuardar(ruta));
    std::istringstream salida(Python("leer_bmp.py", {ruta}));
    std::string formato, modo;
    int a = 0, b = 0, ppp = 0;
    salida >> formato >> modo >> a >> b >> ppp;
    for (int y = 0; y < alto; ++y) {
        std::string fila, esperada;
        salida >> fila;
        for (int x = 0; x < ancho; ++x) {
            esperada += modelo[y][x] ? '1' : '0';
            EXPECT_EQ(bmp.booNegro(x, y), modelo[y][x]) << x << "," << y;
        }
        EXPECT_EQ(fila, esperada) << "row " << y;
    }
}

// A picture saved over a file holds exactly the picture, whether the file was empty (the name
// reserved for it), shorter or longer than the picture, or missing.
TEST(EscritorBMP, GuardarSobreUnFicheroDejaSoloLaImagen)
{
    CarpetaPrueba carpeta;
    anexos::EscritorBMP bmp(70, 11, 7874);
    bmp.Rellenar(3, 2, 40, 5);
    const std::string nueva = carpeta / "nueva.bmp";
    ASSERT_TRUE(bmp.booGuardar(nueva));
    const std::string esperada = Leer(nueva);
    ASSERT_GT(esperada.size(), 62u);
    // For this picture the sizes are 0, 10, 194, 195 and 100000 bytes. Any old tail left after the
    // picture would make the comparison fail, even one byte of it.
    for (const size_t previos :
         {size_t{0}, size_t{10}, esperada.size(), esperada.size() + 1, size_t{100000}}) {
        SCOPED_TRACE(std::to_string(previos) + " bytes before");
        const std::string ruta = carpeta / ("sobre" + std::to_string(previos) + ".bmp");
        {
            // The inner block closes the stream, so the old bytes are on disk before the picture
            // is saved over them.
            std::ofstream f(ruta, std::ios::binary);
            f << std::string(previos, 'x');
        }
        ASSERT_TRUE(bmp.booGuardar(ruta));
        EXPECT_EQ(Leer(ruta), esperada);
    }
    EXPECT_FALSE(bmp.booGuardar(carpeta / "no-hay-carpeta/x.bmp"));
}
