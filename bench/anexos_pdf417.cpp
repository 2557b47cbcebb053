// PDF417 symbols per second: whole barcode runs of a declaration-sized file (compression,
// split, one BMP per symbol), the encoder layer alone for one symbol and for a sequence, and
// beside it libzint encoding and printing the same symbol to a BMP by itself.
#include "dll/extras/CodificadorPdf417.h"
#include "dll/extras/clsFicTemporal.h"
#include "dll/extras/clsPDF.h"

#include <zint.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace
{

std::string Datos(size_t n, bool texto)
{
    std::mt19937 g(917);
    std::string s(n, '\0');
    for (char& c : s)
        c = texto ? static_cast<char>('0' + g() % 43) : static_cast<char>(g() & 0xFF);
    return s;
}

template <typename F> void Medir(const char* nombre, int vueltas, F&& f)
{
    const auto inicio = std::chrono::steady_clock::now();
    long simbolos = 0;
    for (int i = 0; i < vueltas; ++i)
        simbolos += f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("%-44s %6ld symbols in %7.3f s: %8.1f symbols/s\n", nombre, simbolos, s, simbolos / s);
}

long Generar(const std::string& ruta)
{
    anexos::clsPDF pdf;
    pdf.intNum_Maximo_Bloques(8);
    pdf.strNF_Origen(ruta);
    return pdf.booGenerar() ? pdf.intNum_Bloques() : 0;
}

long Codificar(const std::string& datos, const std::string& imagen)
{
    anexos::CodificadorPdf417 c;
    c.booFijarFilas(58);
    c.booFijarPorcentajeCorreccion(10);
    if (!c.booDividir(datos))
        return 0;
    for (int i = 1; i <= c.intBloques(); ++i)
        if (!c.booEscribirBloque(i, imagen))
            return 0;
    return c.intBloques();
}

// libzint by itself on the same data: rows fixed, its own BMP output.
long CodificarZint(const std::string& datos, const std::string& imagen)
{
    zint_symbol* s = ZBarcode_Create();
    if (!s)
        return 0;
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = 5;
    s->option_3 = 58;
    std::snprintf(s->outfile, sizeof s->outfile, "%s.bmp", imagen.c_str());
    const int rc = ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(datos.data()),
                                             static_cast<int>(datos.size()), 0);
    ZBarcode_Delete(s);
    std::remove((imagen + ".bmp").c_str());
    return rc < ZINT_ERROR ? 1 : 0;
}

} // namespace

int main()
{
    anexos::clsFicTemporal temporal;
    const std::string pequeno = temporal.strCrear(), grande = temporal.strCrear(),
                      imagen = temporal.strCrear();
    std::ofstream(pequeno, std::ios::binary) << Datos(2000, true);
    std::ofstream(grande, std::ios::binary) << Datos(5000, false);
    const std::string unSimbolo = Datos(600, false), secuencia = Datos(5000, false);

    Medir("clsPDF, 2000-byte text file", 100, [&] { return Generar(pequeno); });
    Medir("clsPDF, 5000-byte binary file", 30, [&] { return Generar(grande); });
    Medir("encoder, one 600-byte symbol", 200, [&] { return Codificar(unSimbolo, imagen); });
    Medir("libzint alone, the same 600-byte symbol", 200, [&] { return CodificarZint(unSimbolo, imagen); });
    Medir("encoder, 5000 bytes in a sequence", 30, [&] { return Codificar(secuencia, imagen); });
    std::remove(pequeno.c_str());
    std::remove(grande.c_str());
    std::remove(imagen.c_str());
    return 0;
}
