// Module procedures of the engine.
#include "dll/tramas/ModFunction.h"

#include "dll/tramas/ModComun.h"

namespace tramas
{

// Widths count characters, not bytes, so Byte turns the character limit into a byte position
// before cutting.
std::string strAjustarTexto(int ancho, const std::string& texto, bool cortar)
{
    const long n = Caracteres(texto);
    if (n == ancho || (n > ancho && !cortar))
        return texto;
    if (n > ancho)
        return texto.substr(0, Byte(texto, ancho));
    return texto + std::string(static_cast<size_t>(ancho - n), ' ');
}

std::string strAjustarNumero(long numero, long ancho)
{
    std::string r = numero == 0 ? std::string() : std::to_string(numero);
    if (ancho < 0)
        ancho = 0;
    // The leading digits survive the cut: 12345 in 3 gives "123". A minus sign takes one place.
    if (static_cast<long>(r.size()) > ancho)
        return r.substr(0, static_cast<size_t>(ancho));
    return std::string(static_cast<size_t>(ancho) - r.size(), ' ') + r;
}

std::string strAjustarNumeroEntero(long numero, long ancho)
{
    const std::string r = numero == 0 ? std::string() : std::to_string(numero);
    // 12345 in 3 stays "12345"; 0 has no digits, so it still becomes blanks.
    return static_cast<long>(r.size()) >= ancho ? r : strAjustarNumero(numero, ancho);
}

// The state is " " outside a block, "I" after INI and "D" after the record that follows it; a
// refusal leaves it unchanged.
bool booSecuenciaRegistro(const std::string& tipo, std::string& estado)
{
    if (estado == " ") {
        if (tipo != "INI")
            return false;
        estado = "I";
        return true;
    }
    if (estado == "I") {
        if (tipo == "INI" || tipo == "FIR")
            return false;
        estado = "D";
        return true;
    }
    if (estado == "D") {
        if (tipo == "INI") {
            estado = "I";
            return true;
        }
        if (tipo == "FIR") {
            estado = " ";
            return true;
        }
    }
    // A second record of another kind in a row also ends here.
    return false;
}

} // namespace tramas
