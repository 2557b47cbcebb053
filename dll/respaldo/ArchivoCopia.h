// The backup archive's layout, byte for byte: a 120-byte header line, one 65-byte line per
// file and the compressed blocks back to back. Reading checks the whole frame (widths, line
// ends, counts, sizes against the file's length, names that stay below the base folder and
// the digest of the data) before a caller touches anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace respaldo
{

struct EntradaCopia {
    std::string strSubRuta; // as registered (backup) or trimmed from its line (restore)
    std::string strNombre;
    uint64_t lngTamComp = 0;
    uint64_t lngTamOrig = 0;
};

class ArchivoCopia
{
  public:
    static constexpr size_t kCabecera = 120;
    static constexpr size_t kLinea = 65;
    static constexpr size_t kMaxFicheros = 32767;

    // The fitting rule of every text field: trimmed, then padded with blanks or cut.
    static std::string strAjustar(const std::string& texto, size_t ancho);
    // Header line and file lines in Windows-1252; `digestoDatos` is the MD5 of the data part,
    // kept in the comment field. ErrorVB when a name has no Windows-1252 form.
    static std::string strCabecera(const std::string& clave, const std::string& fecha,
                                   const std::string& hora, const std::string& digestoDatos,
                                   const std::vector<EntradaCopia>& entradas);
    // Reads and checks the frame of `ruta`; the key compares without case. ErrorVB with the
    // reason on any fault. `inicioDatos` receives the offset of the first block and
    // `digesto` the data digest of the comment ("" for an archive written without one).
    static std::vector<EntradaCopia> Leer(const std::string& ruta, const std::string& clave,
                                          uint64_t& inicioDatos, std::string& digesto);
    // True for a relative sub-folder and a plain name that cannot leave the base folder.
    static bool booNombreSeguro(const std::string& subRuta, const std::string& nombre);
};

} // namespace respaldo
