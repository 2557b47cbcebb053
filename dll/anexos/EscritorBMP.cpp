// One-bit BMP writer: BITMAPFILEHEADER, BITMAPINFOHEADER, a palette of two entries and the
// pixel rows, all little-endian as the format requires.
#include "dll/anexos/internal/EscritorBMP.h"

#include "plataforma/ImagenesEscritas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace anexos
{

namespace
{

void Poner16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

void Poner32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

EscritorBMP::EscritorBMP(int ancho, int alto, int puntosPorMetro)
    : m_ancho(std::max(ancho, 1)), m_alto(std::max(alto, 1)), m_puntosPorMetro(puntosPorMetro),
      m_pixeles(static_cast<size_t>(BytesFila()) * m_alto, 0xFF)
{
    // The padding bits past the last pixel of a row stay 0, as the file has always had them.
    for (int y = 0; y < m_alto; ++y) {
        uint8_t* fila = Fila(y);
        for (uint32_t x = static_cast<uint32_t>(m_ancho); x < BytesFila() * 8; ++x)
            fila[x / 8] = static_cast<uint8_t>(fila[x / 8] & ~(0x80 >> (x % 8)));
    }
}

void EscritorBMP::Rellenar(int x, int y, int ancho, int alto)
{
    const int x0 = std::max(x, 0), x1 = std::min(x + ancho, m_ancho);
    const int y0 = std::max(y, 0), y1 = std::min(y + alto, m_alto);
    if (x0 >= x1 || y0 >= y1)
        return;
    // Whole bytes at once; the partial bytes at either end through masks, so the pixels
    // beside the rectangle in those bytes keep their colour.
    const size_t b0 = static_cast<size_t>(x0 / 8), b1 = static_cast<size_t>((x1 - 1) / 8);
    const auto izquierda = static_cast<uint8_t>(0xFF >> (x0 % 8));
    const auto derecha = static_cast<uint8_t>(0xFF << (7 - (x1 - 1) % 8));
    for (int fila = y0; fila < y1; ++fila) {
        uint8_t* f = Fila(fila);
        if (b0 == b1) {
            f[b0] = static_cast<uint8_t>(f[b0] & ~(izquierda & derecha));
        } else {
            f[b0] = static_cast<uint8_t>(f[b0] & ~izquierda);
            std::memset(f + b0 + 1, 0, b1 - b0 - 1);
            f[b1] = static_cast<uint8_t>(f[b1] & ~derecha);
        }
    }
}

void EscritorBMP::CopiarFila(int origen, int destino)
{
    if (origen < 0 || destino < 0 || origen >= m_alto || destino >= m_alto || origen == destino)
        return;
    std::memcpy(Fila(destino), Fila(origen), BytesFila());
}

bool EscritorBMP::booNegro(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_ancho || y >= m_alto)
        return false;
    return (Fila(y)[x / 8] & (0x80 >> (x % 8))) == 0;
}

std::string EscritorBMP::strFichero() const
{
    std::string s = Cabecera();
    s.append(reinterpret_cast<const char*>(m_pixeles.data()), m_pixeles.size());
    return s;
}

std::string EscritorBMP::Cabecera() const
{
    const uint32_t tamanoPixeles = static_cast<uint32_t>(m_pixeles.size());
    const uint32_t inicioPixeles = 14 + 40 + 8;
    std::string s;
    s.reserve(inicioPixeles);
    s += "BM";
    Poner32(s, inicioPixeles + tamanoPixeles);
    Poner32(s, 0);
    Poner32(s, inicioPixeles);
    Poner32(s, 40);
    Poner32(s, static_cast<uint32_t>(m_ancho));
    Poner32(s, static_cast<uint32_t>(m_alto)); // positive: bottom-up rows
    Poner16(s, 1);
    Poner16(s, 1);
    Poner32(s, 0); // BI_RGB
    Poner32(s, tamanoPixeles);
    Poner32(s, static_cast<uint32_t>(m_puntosPorMetro));
    Poner32(s, static_cast<uint32_t>(m_puntosPorMetro));
    Poner32(s, 2);
    Poner32(s, 2);
    Poner32(s, 0x00000000); // index 0: black
    Poner32(s, 0x00FFFFFF); // index 1: white
    return s;
}

bool EscritorBMP::booGuardar(const std::string& ruta) const
{
    // The picture usually goes into the empty file reserved for it. Truncating an empty file
    // makes ext4 push it to the disk when it is closed, once for every picture, so the file is
    // cut only where it held more than the picture.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {
    };
    FILE* f = ::fstat(fd, &st) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        ::close(fd);
        return false;
    }
    const std::string cabecera = Cabecera();
    const auto total = static_cast<off_t>(cabecera.size() + m_pixeles.size());
    bool ok = std::fwrite(cabecera.data(), 1, cabecera.size(), f) == cabecera.size() &&
              std::fwrite(m_pixeles.data(), 1, m_pixeles.size(), f) == m_pixeles.size() &&
              std::fflush(f) == 0 && (st.st_size <= total || ::ftruncate(fd, total) == 0);
    ok = std::fclose(f) == 0 && ok;
    // The page printer draws the picture next: it takes these rows instead of the file's.
    plataforma::AnotarImagenEscrita(ruta, ok ? Imagen() : nullptr);
    return ok;
}

std::shared_ptr<plataforma::ImagenUnBit> EscritorBMP::Imagen() const
{
    auto imagen = std::make_shared<plataforma::ImagenUnBit>();
    imagen->ancho = m_ancho;
    imagen->alto = m_alto;
    imagen->puntosPorMetroX = imagen->puntosPorMetroY = m_puntosPorMetro;
    imagen->bytesFila = BytesFila();
    imagen->filas = m_pixeles;
    return imagen;
}

} // namespace anexos
