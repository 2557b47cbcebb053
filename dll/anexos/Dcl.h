// Our own implode and explode of the PKWARE Data Compression Library stream format, binary and
// ASCII literal modes, dictionaries of 1024, 2048 and 4096 bytes. It works on streams in chunks,
// so files of any size pass through without being held in memory.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace anexos
{

enum class ModoDcl { Binario = 0, Ascii = 1 };

class Dcl
{
  public:
    // Result codes in the manner of the library: 0 is success.
    enum Resultado : int {
        Correcto = 0,
        ParametroNoValido = 1, // mode or dictionary size not supported
        CabeceraNoValida = 2,  // the two header bytes are not a known mode and dictionary size
        DatosTruncados = 3,    // the stream ends before its end code
        DistanciaNoValida = 4, // a copy reaches back before the start of the data
        ErrorLectura = 5,
        ErrorEscritura = 6,
    };

    // Compresses all of `entrada`; `tamanoDiccionario` is 1024, 2048 or 4096.
    static Resultado Implode(std::istream& entrada, std::ostream& salida, ModoDcl modo,
                             int tamanoDiccionario);
    // Expands one stream; whatever follows its end code is ignored.
    static Resultado Explode(std::istream& entrada, std::ostream& salida);

    static Resultado Implode(std::string_view entrada, std::string& salida, ModoDcl modo,
                             int tamanoDiccionario);
    static Resultado Explode(std::string_view entrada, std::string& salida);

    static std::string Descripcion(Resultado resultado);
};

} // namespace anexos
