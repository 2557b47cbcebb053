// One-bit pictures this process has just written to disk, kept in memory so that whoever draws
// them next (the page printer, for the barcode symbols) need not read and decode the file again.
// An entry is handed over only while the file still has the time, size and inode it had when
// it was written; a handful are kept, the oldest let go first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plataforma
{

struct ImagenUnBit {
    int ancho = 0;
    int alto = 0;
    int puntosPorMetroX = 0;
    int puntosPorMetroY = 0;
    uint32_t bytesFila = 0;
    // The rows as an uncompressed one-bit BMP file holds them: bottom-up, a set bit white (the
    // second colour of its palette), each padded to four bytes.
    std::vector<uint8_t> filas;
};

// Called once the file `ruta` is written and closed.
void AnotarImagenEscrita(const std::string& ruta, std::shared_ptr<const ImagenUnBit> imagen);
// The picture written last under `ruta`, if the file is still the one written; else nullptr.
std::shared_ptr<const ImagenUnBit> ImagenEscrita(const std::string& ruta);

} // namespace plataforma
