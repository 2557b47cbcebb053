// A black and white picture held in memory and written as an uncompressed one-bit BMP file
// (a device-independent bitmap), the form in which the page printer takes barcode images.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plataforma
{
struct ImagenUnBit;
}

namespace anexos
{

class EscritorBMP
{
  public:
    // A white picture; `puntosPorMetro` is the resolution recorded in the file.
    EscritorBMP(int ancho, int alto, int puntosPorMetro = 7874);

    int intAncho() const { return m_ancho; }
    int intAlto() const { return m_alto; }
    // Blackens the rectangle from (x, y), y counted from the top; parts outside are cut.
    void Rellenar(int x, int y, int ancho, int alto);
    // Makes row `destino` the same as row `origen` (both counted from the top, inside).
    void CopiarFila(int origen, int destino);
    bool booNegro(int x, int y) const;
    // The whole file: headers, two-colour palette (0 black, 1 white), rows bottom-up
    // padded to four bytes.
    std::string strFichero() const;
    bool booGuardar(const std::string& ruta) const;
    // The picture as the file holds its rows.
    std::shared_ptr<plataforma::ImagenUnBit> Imagen() const;

  private:
    std::string Cabecera() const;
    uint32_t BytesFila() const { return ((static_cast<uint32_t>(m_ancho) + 31) / 32) * 4; }
    uint8_t* Fila(int y) { return m_pixeles.data() + static_cast<size_t>(m_alto - 1 - y) * BytesFila(); }
    const uint8_t* Fila(int y) const
    {
        return m_pixeles.data() + static_cast<size_t>(m_alto - 1 - y) * BytesFila();
    }

    int m_ancho;
    int m_alto;
    int m_puntosPorMetro;
    // The pixel rows as the file holds them (bottom-up, one bit per pixel, 1 white, padded to
    // four bytes), so writing is one copy.
    std::vector<uint8_t> m_pixeles;
};

} // namespace anexos
