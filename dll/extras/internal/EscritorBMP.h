// A black and white picture held in memory and written as an uncompressed one-bit BMP file
// (a device-independent bitmap), the form in which the page printer takes barcode images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    bool booNegro(int x, int y) const;
    // The whole file: headers, two-colour palette (0 black, 1 white), rows bottom-up
    // padded to four bytes.
    std::string strFichero() const;
    bool booGuardar(const std::string& ruta) const;

  private:
    int m_ancho;
    int m_alto;
    int m_puntosPorMetro;
    std::vector<uint8_t> m_negro; // one byte per pixel, top row first
};

} // namespace anexos
