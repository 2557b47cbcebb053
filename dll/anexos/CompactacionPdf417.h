// The data codewords libzint 2.11.1 makes of binary data in a PDF417 symbol: its choice of
// text, byte and numeric compaction (sub-modes, latches, shifts and padding included), repeated
// here so that a chunk's codeword count, and so the longest chunk a symbol holds, is known by
// arithmetic instead of by trial encodings.
#pragma once

#include <string_view>
#include <vector>

namespace anexos
{

class CompactacionPdf417
{
  public:
    // The most bytes libzint takes in one PDF417 symbol.
    static constexpr int kMaxBytes = 2710;

    struct Resultado {
        std::vector<int> palabras; // no length descriptor, padding or control block
        // False where libzint's choice depends on what lies past its own tables (a run of 11 or
        // 12 digits beside bytes above 126): only the library itself can then tell.
        bool exacta = true;
    };
    static Resultado Compactar(std::string_view datos);
    // Whether the linked libzint is the one whose choice Compactar repeats.
    static bool booComoLaBiblioteca();
};

} // namespace anexos
