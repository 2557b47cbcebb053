// PDF417 symbols drawn from codewords that we choose ourselves, for what libzint will not
// make (a Macro-PDF417 sequence of one symbol). The codeword patterns are read off symbols
// that libzint draws, since the library keeps its tables to itself.
#pragma once

#include <string>
#include <vector>

struct zint_symbol;

namespace anexos
{

class MatrizPdf417
{
  public:
    // Modules row by row, 1 for a bar (bytes, not bits: they are read one by one to draw).
    using Modulos = std::vector<std::vector<unsigned char>>;

    // Byte compaction: latch 924 for whole groups of six bytes (five codewords each), else
    // latch 901 with the bytes after the last whole group one codeword each.
    static std::vector<int> CompactarBytes(const std::string& datos);
    // Whether the codeword patterns could be read (libzint drew consistent symbols).
    static bool booDisponible();
    // Error-correction codewords of a data region (length descriptor first), level 0 to 8.
    static std::vector<int> Correccion(const std::vector<int>& region, int nivel);
    // A symbol of `filas` rows holding `datos` (no length descriptor: it and the padding
    // are added here) and then `control` (a Macro-PDF417 control block, after the padding),
    // with the fewest columns that fit. False when it does not fit.
    static bool booConstruir(const std::vector<int>& datos, const std::vector<int>& control, int nivel,
                             int filas, Modulos& modulos);
    // The codewords of a libzint PDF417 symbol read back through the patterns, row by row
    // without the row indicators: what it holds, beyond the bare fit of its rows. Empty when
    // the patterns are missing or a module pattern is none of them.
    static std::vector<int> Palabras(const zint_symbol& simbolo);
};

} // namespace anexos
