// General procedures over plataforma's text, INI, folder and code-page layers.
#include "dll/utiles/FuncionesBasicas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace utiles
{

namespace
{
// A platform text that must fit its buffer with the terminating null; "" when it does not.
std::string CabeEn(const std::string& p_str, long p_lngBuffer)
{
    return plataforma::Len(p_str) < p_lngBuffer ? p_str : std::string();
}

// Padding needs a fill character and cutting a width of 0 or more; a failed step is skipped.
std::optional<std::string> Alinear(const std::string& p_str, long p_lngAncho, const std::string& p_strRelleno,
                                   bool p_booRellenoDelante, bool p_booCortarIzquierda)
{
    const long n = plataforma::Len(p_str);
    if (n < p_lngAncho) {
        if (p_strRelleno.empty())
            return std::nullopt;
        const std::string relleno = plataforma::String(p_lngAncho - n, p_strRelleno);
        return p_booRellenoDelante ? relleno + p_str : p_str + relleno;
    }
    if (p_lngAncho < 0)
        return std::nullopt;
    return p_booCortarIzquierda ? plataforma::Left(p_str, p_lngAncho) : plataforma::Right(p_str, p_lngAncho);
}

std::string AlinearNumero(const std::string& p_strNumero, long p_lngLong, const std::string& p_strRelleno,
                          bool p_booDerecha)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strNumero, [&]() -> std::string {
        const std::string primero = plataforma::Left(p_strNumero, 1);
        const bool signo = primero == "+" || primero == "-";
        const std::string signoTexto = signo ? primero : std::string();
        const std::string resto = signo ? plataforma::Mid(p_strNumero, 2) : p_strNumero;
        const auto alineado =
            Alinear(resto, signo ? p_lngLong - 1 : p_lngLong, p_strRelleno, p_booDerecha, !p_booDerecha);
        return signoTexto + alineado.value_or(resto);
    });
}
} // namespace

void FB_Parar(int32_t p_lngMilliseconds)
{
    if (p_lngMilliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(p_lngMilliseconds));
}

std::string strFB_GetTempPath()
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(
        std::string{}, [&]() -> std::string { return CabeEn(plataforma::CarpetaTemporal() + "/", 1024); });
}

plataforma::Variant strFB_GetShortFileName(const std::string& p_strFileName)
{
    if (booFB_StrVacio(p_strFileName))
        return {};
    return plataforma::Variant(p_strFileName); // paths have no short form here
}

bool booFB_StrVacio(const std::string& p_strString)
{
    return p_strString.find_first_not_of(' ') == std::string::npos;
}

std::string strFB_AddBS(const std::string& p_strPath)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(std::string{}, [&]() -> std::string {
        std::string s = plataforma::Trim(p_strPath);
        if (s.empty() || (s.back() != '/' && s.back() != '\\'))
            s += '/';
        return s;
    });
}

std::string strFB_AlinNumeroDer(const std::string& p_strNumero, long p_intLong,
                                const std::string& p_strCarRelleno)
{
    return AlinearNumero(p_strNumero, p_intLong, p_strCarRelleno, true);
}

std::string strFB_AlinNumeroIzq(const std::string& p_strNumero, long p_intLong,
                                const std::string& p_strCarRelleno)
{
    return AlinearNumero(p_strNumero, p_intLong, p_strCarRelleno, false);
}

std::string strFB_AlinCadenaIzq(const std::string& p_strCadena, long p_longitud,
                                const std::string& p_strCarRelleno)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strCadena, [&]() -> std::string {
        return Alinear(p_strCadena, p_longitud, p_strCarRelleno, false, true).value_or(p_strCadena);
    });
}

std::string strFB_AlinCadenaDer(const std::string& p_strCadena, long p_longitud,
                                const std::string& p_strCarRelleno)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strCadena, [&]() -> std::string {
        return Alinear(p_strCadena, p_longitud, p_strCarRelleno, true, false).value_or(p_strCadena);
    });
}

std::string strFB_AlinCadenaCen(const std::string& p_strCadena, long p_longitud,
                                const std::string& p_strCarRelleno)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strCadena, [&]() -> std::string {
        const long n = plataforma::Len(p_strCadena);
        if (n >= p_longitud)
            return p_longitud < 0 ? p_strCadena : plataforma::Left(p_strCadena, p_longitud);
        if (p_strCarRelleno.empty())
            return p_strCadena;
        const long falta = p_longitud - n;
        const long derecha = plataforma::CLng(falta / 2.0); // halves to even
        return plataforma::String(falta - derecha, p_strCarRelleno) + p_strCadena +
               plataforma::String(derecha, p_strCarRelleno);
    });
}

double dblFB_Max(double p_dblNumero1, double p_dblNumero2)
{
    return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double dblFB_Min(double p_dblNumero1, double p_dblNumero2)
{
    return p_dblNumero1 <= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

plataforma::Variant dblFB_Round(double p_dblNumero, int16_t p_intDecimales)
{
    if (!std::isfinite(p_dblNumero))
        return {};
    if (p_intDecimales >= 0 && p_dblNumero == std::floor(p_dblNumero))
        return plataforma::Variant(p_dblNumero);
    const double factor = p_intDecimales == 0 ? 1.0 : std::pow(10.0, p_intDecimales);
    const double y = p_dblNumero * factor;
    if (!std::isfinite(factor) || factor == 0.0 || !std::isfinite(y))
        return {};
    double t = std::floor(y);
    if (y - t >= 0.5)
        t += 1;
    return plataforma::Variant(t / factor);
}

bool booFB_ExisteFile(const std::string& p_strFile)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<bool>(false, [&]() -> bool {
        return !booFB_StrVacio(p_strFile) && plataforma::BuscarRuta(p_strFile).has_value();
    });
}

int16_t intFB_INILeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                             std::vector<std::string>& p_strEntradas)
{
    // Module procedures show nothing: a failure leaves one empty entry and answers 0.
    constexpr int16_t kFallo = -1;
    const int16_t n = plataforma::Callar<int16_t>(kFallo, [&]() -> int16_t {
        // The key names, each ended by a null, as the 4,096-character buffer holds them.
        std::string nombres;
        for (const std::string& nombre :
             plataforma::GetPrivateProfileKeyNames(p_strSeccion, 4096, p_strFichero)) {
            nombres += nombre;
            nombres += '\0';
        }
        if (!nombres.empty())
            nombres.pop_back();
        return intFB_Trocear(nombres, std::string(1, '\0'), p_strEntradas);
    });
    if (n != kFallo)
        return n;
    p_strEntradas.assign(1, std::string());
    return 0;
}

std::string strFB_INILeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strEntrada, const std::string& p_strDefecto)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strDefecto, [&]() -> std::string {
        return plataforma::GetPrivateProfileString(p_strSeccion, p_strEntrada, p_strDefecto, 255,
                                                   p_strFichero);
    });
}

int16_t intFB_INIEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strEntrada, const std::string& p_strValor)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<int16_t>(0, [&]() -> int16_t {
        return plataforma::WritePrivateProfileString(p_strSeccion, p_strEntrada, p_strValor, p_strFichero)
                   ? 1
                   : 0;
    });
}

int16_t intFB_Trocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                      std::vector<std::string>& p_strDestino)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<int16_t>(0, [&]() -> int16_t {
        const long largo = plataforma::Len(p_strLinea);
        if (largo > 32767)
            return 0; // counts are 16-bit: such a line is refused as a whole
        p_strDestino.assign(1, std::string());
        if (largo == 0)
            return 0;
        if (p_strSeparador.empty()) {
            // An empty separator would never advance; the whole line is its one part.
            p_strDestino[0] = p_strLinea;
            return 1;
        }
        // Byte positions are safe here: the separator is searched as whole UTF-8 text.
        int16_t cuenta = 0;
        std::size_t pos = 0;
        while (pos < p_strLinea.size()) {
            const std::size_t sep = p_strLinea.find(p_strSeparador, pos);
            const std::size_t fin = sep == std::string::npos ? p_strLinea.size() : sep;
            ++cuenta;
            p_strDestino.resize(static_cast<std::size_t>(cuenta));
            p_strDestino.back() = p_strLinea.substr(pos, fin - pos);
            pos = sep == std::string::npos ? p_strLinea.size() : sep + p_strSeparador.size();
        }
        return cuenta;
    });
}

std::string strFB_GetWindowsDirectory()
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(
        std::string{}, [&]() -> std::string { return CabeEn(plataforma::CarpetaWindows(), 1024); });
}

std::string strFB_GetSystemDirectory()
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(
        std::string{}, [&]() -> std::string { return CabeEn(plataforma::CarpetaSistema(), 256); });
}

int32_t lngFB_ClearColeccion(plataforma::PColeccion& p_col)
{
    if (!p_col)
        return 0;
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<int32_t>(0, [&]() -> int32_t {
        const int32_t n = p_col->Count();
        for (int32_t i = 0; i < n; ++i)
            p_col->Remove(1L);
        return n;
    });
}

int32_t lngFB_BorrarColeccion(plataforma::PColeccion& p_col)
{
    const int32_t n = lngFB_ClearColeccion(p_col);
    p_col.reset();
    return n;
}

std::string strFB_OemToAnsi(const std::string& p_strOEM)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strOEM, [&]() -> std::string {
        // The text holds OEM bytes read as ANSI: recover the bytes, convert them, read them back.
        const auto bytes = plataforma::Utf8AAnsi(p_strOEM);
        if (!bytes)
            return p_strOEM;
        return plataforma::AnsiAUtf8(plataforma::OemToCharA(*bytes));
    });
}

std::string strFB_AnsiToOem(const std::string& p_strANSI)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strANSI, [&]() -> std::string {
        const auto bytes = plataforma::Utf8AAnsi(p_strANSI);
        if (!bytes)
            return p_strANSI;
        return plataforma::AnsiAUtf8(plataforma::CharToOemA(*bytes));
    });
}

std::string strFB_GetComputerName()
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(
        std::string{}, [&]() -> std::string { return CabeEn(plataforma::NombreEquipo(), 256); });
}

std::string strFB_SustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                  const std::string& p_strDestino, bool p_booCaseSensitive,
                                  int16_t p_intVeces)
{
    // Module procedures show nothing: a failure answers the empty result.
    return plataforma::Callar<std::string>(p_strDonde, [&]() -> std::string {
        if (p_strDonde.empty())
            return {};
        if (p_strOrigen.empty() || p_intVeces == 0)
            return p_strDonde;
        std::string s = p_strDonde;
        const long largoOrigen = plataforma::Len(p_strOrigen);
        const long largoDestino = plataforma::Len(p_strDestino);
        long pos = 1;
        int veces = p_intVeces;
        while (veces != 0) {
            const long p = plataforma::InStr(pos, s, p_strOrigen, !p_booCaseSensitive);
            if (p == 0)
                break;
            s = plataforma::Left(s, p - 1) + p_strDestino + plataforma::Mid(s, p + largoOrigen);
            pos = p + largoDestino;
            --veces;
        }
        return s;
    });
}

} // namespace utiles
