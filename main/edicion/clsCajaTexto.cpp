// The typed input box's character filter and number completion.
#include "main/edicion/clsCajaTexto.h"

#include "main/comun/BFG_COL.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

namespace principal
{

using plataforma::Trim;
using plataforma::UCase;

namespace
{

// The two characters above 126 that booAceptarCaracter lets through; it refuses every other
// accented letter or symbol before any format is looked at.
constexpr char32_t enie = 0xF1, ENIE = 0xD1;

// Leer moves i past the character it decodes, so the loop has no step of its own. Comparing code
// points rather than bytes is what lets a set hold Ñ, which takes two bytes in UTF-8.
bool Contiene(const std::string& p_strConjunto, char32_t p_c)
{
    for (std::size_t i = 0; i < p_strConjunto.size();)
        if (plataforma::utf8::Leer(p_strConjunto, i) == p_c)
            return true;
    return false;
}

// UCase works on text, so the character goes through a one-character UTF-8 string and back.
char32_t Mayuscula(char32_t c)
{
    std::string s;
    plataforma::utf8::Escribir(c, s);
    const std::string m = UCase(s);
    std::size_t i = 0;
    return m.empty() ? c : plataforma::utf8::Leer(m, i);
}

} // namespace

void clsCajaTexto::strFormato(const std::string& p_strFormato)
{
    const std::string f = UCase(Trim(p_strFormato));
    m_strFormato =
        (f == "TEXTO" || f == "NUMERO" || f == "IMPORTE" || f == "CODIGO" || f == "FECHA" || f == "HORA")
            ? f
            : "TEXTO";
}

void clsCajaTexto::strCodigo(const std::string& p_strCodigo)
{
    m_strCodigo = UCase(Trim(p_strCodigo));
}

// Text after the leading digits is ignored: "12AB" gives 12. A number too large for CLng raises an
// error, which Callar turns into 0.
int32_t clsCajaTexto::lngCodigo() const
{
    return plataforma::Callar(int32_t{0}, [&] { return plataforma::CLng(plataforma::Val(m_strCodigo)); });
}

std::string clsCajaTexto::strCaracteresAceptados() const
{
    if (m_strFormato == "NUMERO" || m_strFormato == "IMPORTE")
        return m_booSigno ? "0123456789,.-" : "0123456789,.";
    if (m_strFormato == "CODIGO")
        return "0123456789";
    // FECHA and HORA leave here with the empty set, so their characters meet just the general
    // refusals and strProhibidos.
    if (m_strFormato != "TEXTO" || booCualquierCaracter)
        return {};
    std::string s;
    if (booDigitos)
        s += "0123456789";
    if (booAlfabeticos)
        s += "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz";
    if (booEspacios)
        s += ' ';
    return s + strOtrosCaracteres;
}

bool clsCajaTexto::booAceptarCaracter(char32_t& p_c, long p_lngLongitud, bool p_booSeleccion,
                                      long p_lngMaximo) const
{
    // Backspace and tab pass before the length test, so a full box can still be corrected or left.
    if (p_c == 8 || p_c == 9)
        return true;
    if (p_c < 127) {
        // Refused in every format, even when strOtrosCaracteres lists them.
        for (char r : std::string("<>[]'\"|*\n\r"))
            if (p_c == static_cast<unsigned char>(r))
                return false;
    } else if (p_c != enie && p_c != ENIE) {
        return false;
    }
    // A maximum of 0 is the text box's own "no limit".
    if (p_lngMaximo > 0 && p_lngLongitud >= p_lngMaximo && !p_booSeleccion)
        return false;
    // Upper-casing comes before both set tests, so the accepted and prohibited sets are compared
    // with the character that will be stored: a typed "a" is looked up as "A".
    if (m_strFormato == "TEXTO" && m_booMayusculas)
        p_c = Mayuscula(p_c);
    const std::string aceptados = strCaracteresAceptados();
    if (!aceptados.empty() && !Contiene(aceptados, p_c))
        return false;
    return strProhibidos.empty() || !Contiene(strProhibidos, p_c);
}

std::string clsCajaTexto::strFiltrar(const std::string& p_strTexto, long p_lngLongitud,
                                     long p_lngMaximo) const
{
    std::string r;
    long longitud = p_lngLongitud;
    for (std::size_t i = 0; i < p_strTexto.size();) {
        char32_t c = plataforma::utf8::Leer(p_strTexto, i);
        // The selection flag is false because the caller's length already leaves the selection
        // out. Only accepted characters add to the length: with format CODIGO, 3 characters held
        // and a maximum of 5, "1a23" yields "12".
        if (booAceptarCaracter(c, longitud, false, p_lngMaximo)) {
            plataforma::utf8::Escribir(c, r);
            ++longitud;
        }
    }
    return r;
}

// With 5 digits of which 2 are decimals, 3 remain for the integer part: 12345 and 678 become
// "345,67". The integer part keeps its last digits, the decimal part its first. A number that
// already fits comes back exactly as typed, spaces included.
std::string clsCajaTexto::strCompletar(const std::string& p_strTexto) const
{
    const std::string texto = Trim(p_strTexto);
    if (texto.empty() || (m_strFormato != "IMPORTE" && m_strFormato != "NUMERO"))
        return p_strTexto;
    std::string signo, entera, decimal;
    voidTrocearNumeroTexto(texto, signo, entera, decimal);
    const long enteros = static_cast<long>(lngNumeroMaximoDigitos) - lngDecimales;
    if (enteros <= 0)
        return p_strTexto;
    if (static_cast<long>(entera.size()) <= enteros && static_cast<long>(decimal.size()) <= lngDecimales)
        return p_strTexto;
    if (static_cast<long>(entera.size()) > enteros)
        entera = entera.substr(entera.size() - enteros);
    // A negative lngDecimales counts as 0 here, since substr would take it as a huge length and
    // cut nothing.
    if (static_cast<long>(decimal.size()) > lngDecimales)
        decimal = decimal.substr(0, lngDecimales > 0 ? lngDecimales : 0);
    std::string r = signo + (entera.empty() ? "0" : entera);
    if (!decimal.empty())
        r += "," + decimal;
    return r;
}

} // namespace principal
