// Positions and widths count characters, never UTF-8 bytes, so that "Ñ" is one place.
#include "dll/ingesta/BFG_STR.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace ingesta
{
namespace
{
// Splits texts at a one-character separator, fits texts into fixed widths and searches from the
// end. DescomponerCadena calls DividirCadena over and over, feeding the rest of one call into the
// next until nothing is left. The work runs inside plataforma::Atrapar under this title and the
// routine's name, and results are kept outside the lambdas so that there is a value to return if a
// step fails.
const std::string kTitulo = "Funciones generales de cadenas de caracteres";
} // namespace

bool DividirCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                   std::string& p_strPrimero, std::string& p_strResto, bool p_booTrim)
{
    bool resultado = false;
    plataforma::Atrapar(kTitulo + ":DividirCadena", [&] {
        // Only the first character separates, and an empty separator means "|".
        const std::string sep =
            p_strSeparador.empty() ? std::string("|") : plataforma::Left(p_strSeparador, 1);
        const size_t p = p_strCadena.find(sep);
        if (p != std::string::npos) {
            // DescomponerCadena passes the same string as p_strCadena and p_strResto, so the first
            // piece must be taken before the rest is overwritten.
            p_strPrimero = p_strCadena.substr(0, p);
            p_strResto = p_strCadena.substr(p + sep.size());
            resultado = true;
        } else if (!p_strCadena.empty()) {
            // Without a separator the whole text is the last piece. The emptied rest makes the
            // next call answer false, which ends the caller's loop.
            p_strPrimero = p_strCadena;
            p_strResto.clear();
            resultado = true;
        } else {
            p_strPrimero.clear();
            p_strResto.clear();
        }
        if (p_booTrim) {
            p_strPrimero = plataforma::Trim(p_strPrimero);
            p_strResto = plataforma::Trim(p_strResto);
        }
    });
    return resultado;
}

void DescomponerCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                       plataforma::Coleccion& p_colPartes, int16_t p_intMinimo, bool p_booTrim,
                       bool p_booConClave)
{
    p_colPartes.Clear();
    std::string resto = p_strCadena;
    std::string pieza;
    // "a||b" gives "a", "" and "b", but "a|" gives only "a", because an empty rest ends the loop.
    while (DividirCadena(resto, p_strSeparador, pieza, resto)) {
        if (p_booTrim) {
            pieza = plataforma::Trim(pieza);
            resto = plataforma::Trim(resto);
        }
        // A repeated piece of the keyed form is reported once and splitting goes on.
        plataforma::Atrapar(kTitulo + ":DescomponerCadena", [&] {
            if (p_booConClave)
                p_colPartes.Add(pieza, pieza);
            else
                p_colPartes.Add(pieza);
        });
    }
    // Fills up with empty pieces to the minimum: unkeyed, "a|b" with a minimum of 4 ends with two
    // of them.
    plataforma::Atrapar(kTitulo + ":DescomponerCadena", [&] {
        while (p_colPartes.Count() < p_intMinimo)
            if (p_booConClave)
                p_colPartes.Add(std::string(), std::string());
            else
                p_colPartes.Add(std::string());
    });
}

std::string strJustificar(const std::string& p_strCadena, int16_t p_intTipo, int16_t p_intAlineacion,
                          long p_lngAncho)
{
    std::string texto;
    plataforma::Atrapar(kTitulo + ":strJustificar", [&] {
        const bool numerico = p_intTipo == kJustificarNumerico;
        texto = plataforma::Trim(p_strCadena);
        // A number loses its sign: "-123" in width 5, aligned right, becomes "00123".
        if (numerico && !texto.empty() && (texto[0] == '+' || texto[0] == '-'))
            texto = plataforma::Trim(texto.substr(1));
        long largo = plataforma::Len(texto);
        if (largo > p_lngAncho) {
            // A number too long keeps its last digits, a text its first characters: in width 4,
            // "123456" gives "3456" and "ABCDEF" gives "ABCD".
            texto = numerico ? plataforma::Right(texto, p_lngAncho) : plataforma::Left(texto, p_lngAncho);
            // The cut can leave a blank at an edge: "AB CD" in width 3 becomes "AB " and then
            // "AB", to be filled again by the alignment.
            texto = plataforma::Trim(texto);
            largo = plataforma::Len(texto);
        }
        if (largo < p_lngAncho) {
            const std::string relleno = numerico ? "0" : " ";
            const long n = p_lngAncho - largo;
            if (p_intAlineacion == kAlinearDerecha)
                texto = plataforma::String(n, relleno) + texto;
            else if (p_intAlineacion == kAlinearIzquierda)
                texto += plataforma::String(n, relleno);
            else if (p_intAlineacion == kAlinearCentro)
                texto = plataforma::String(n / 2, relleno) + texto + plataforma::String(n - n / 2, relleno);
        }
    });
    return texto;
}

long strBurcarCaracterDesdeElFinal(const std::string& p_strCadena, const std::string& p_strCaracter)
{
    return plataforma::Atrapar(kTitulo + ":strBurcarCaracterDesdeElFinal", 0L, [&]() -> long {
        // Zero means not found, and an empty search text or a failure gives the same answer.
        if (p_strCaracter.empty())
            return 0;
        return plataforma::InStrRev(p_strCadena, plataforma::Left(p_strCaracter, 1));
    });
}

} // namespace ingesta
