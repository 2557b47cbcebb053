// One-bit BMP writer: BITMAPFILEHEADER, BITMAPINFOHEADER, a palette of two entries and the
// pixel rows, all little-endian as the format requires.
#include "dll/extras/internal/EscritorBMP.h"

#include <algorithm>
#include <fstream>

namespace anexos
{

namespace
{

// Keeps a picture as one byte per pixel and turns it into the bytes of a one-bit bitmap when
// asked. Marks are laid with Rellenar and read back through booNegro, which strFichero uses to
// pack eight pixels into a byte. booGuardar puts that same string on disk, so writing does not
// change the picture.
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

// Sizes below 1 become 1, so the buffer has at least one pixel; it is sized from the clamped
// members, not from the arguments.
EscritorBMP::EscritorBMP(int ancho, int alto, int puntosPorMetro)
    : m_ancho(std::max(ancho, 1)), m_alto(std::max(alto, 1)), m_puntosPorMetro(puntosPorMetro),
      m_negro(static_cast<size_t>(m_ancho) * m_alto, 0)
{
}

void EscritorBMP::Rellenar(int x, int y, int ancho, int alto)
{
    // Clipping is done on the limits: x = -2 with width 5 gives columns 0 to 2, and a rectangle
    // wholly outside gives an empty loop.
    const int x0 = std::max(x, 0), x1 = std::min(x + ancho, m_ancho);
    const int y0 = std::max(y, 0), y1 = std::min(y + alto, m_alto);
    for (int fila = y0; fila < y1; ++fila)
        for (int col = x0; col < x1; ++col)
            m_negro[static_cast<size_t>(fila) * m_ancho + col] = 1;
}

bool EscritorBMP::booNegro(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_ancho || y >= m_alto)
        return false;
    return m_negro[static_cast<size_t>(y) * m_ancho + x] != 0;
}

std::string EscritorBMP::strFichero() const
{
    // Rows end on a 32-bit boundary: 33 pixels need (33 + 31) / 32 = 2 groups, so 8 bytes.
    const uint32_t bytesFila = ((static_cast<uint32_t>(m_ancho) + 31) / 32) * 4;
    const uint32_t tamanoPixeles = bytesFila * static_cast<uint32_t>(m_alto);
    const uint32_t inicioPixeles = 14 + 40 + 8;
    std::string s;
    s.reserve(inicioPixeles + tamanoPixeles);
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
    std::string fila(bytesFila, '\0');
    for (int y = m_alto - 1; y >= 0; --y) {
        std::fill(fila.begin(), fila.end(), '\0');
        // The leftmost pixel takes the highest bit: white at x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < m_ancho; ++x)
            if (!booNegro(x, y))
                fila[x / 8] = static_cast<char>(fila[x / 8] | (0x80 >> (x % 8)));
        s += fila;
    }
    return s;
}

bool EscritorBMP::booGuardar(const std::string& ruta) const
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    const std::string datos = strFichero();
    f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
    // Flushing before the result is taken lets a write that fails late still return false.
    return static_cast<bool>(f.flush());
}

} // namespace anexos
