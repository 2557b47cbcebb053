// PDF417 compaction: the data codewords we compute for any bytes must be those libzint puts in
// its own symbol of them, read back through the symbol's patterns.
#include "dll/anexos/CompactacionPdf417.h"
#include "dll/anexos/MatrizPdf417.h"
#include "fuzz/Entrada.h"

#include <zint.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string d = fuzz::Texto(datos, tamano);
    if (d.empty() || d.size() > anexos::CompactacionPdf417::kMaxBytes ||
        !anexos::MatrizPdf417::booDisponible() || !anexos::CompactacionPdf417::booComoLaBiblioteca())
        return 0;
    const auto calculada = anexos::CompactacionPdf417::Compactar(d);
    if (!calculada.exacta)
        return 0;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = 0;
    if (ZBarcode_Encode(s.get(), datos, static_cast<int>(tamano)) >= ZINT_ERROR)
        return 0; // more than one symbol holds
    std::vector<int> cw = anexos::MatrizPdf417::Palabras(*s);
    if (cw.empty() || cw[0] < 1 || static_cast<size_t>(cw[0]) > cw.size())
        __builtin_trap();
    cw.resize(static_cast<size_t>(cw[0]));
    while (cw.size() > 1 && cw.back() == 900)
        cw.pop_back();
    cw.erase(cw.begin());
    if (cw != calculada.palabras)
        __builtin_trap();
    return 0;
}
