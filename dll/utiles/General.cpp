// Each member of the application object forwards to its general procedure.
#include "dll/utiles/General.h"

#include "dll/utiles/FuncionesBasicas.h"
#include "dll/utiles/WinApiGetWinHandle.h"

namespace utiles
{

// Gives callers one object through which to reach the library's free procedures. Arguments pass
// straight through and the result comes straight back, so trimming, padding, limits and failure
// handling are all decided in the procedure called. Two members do a little more: booIsAppRunning
// turns a handle into a yes or no, and booBetween does its own comparison. No state is kept
// between calls, so their order does not matter here.
void General::Parar(int32_t p_lngMilliseconds) const
{
    FB_Parar(p_lngMilliseconds);
}
std::string General::strGetTempPath() const
{
    return strFB_GetTempPath();
}
plataforma::Variant General::strGetShortFileName(const std::string& p_strFileName) const
{
    return strFB_GetShortFileName(p_strFileName);
}
// Only spaces count as blank: "" and "   " answer true, while a lone tab answers false.
bool General::booStrVacio(std::string& p_strString) const
{
    return booFB_StrVacio(p_strString);
}
std::string General::strAddBS(std::string& p_strPath) const
{
    return strFB_AddBS(p_strPath);
}
// A leading sign stays in front and uses one place of the width: "-5" at width 4 with "0" gives
// "-005". A number that is too long keeps its last digits, so "12345" at width 3 gives "345".
std::string General::strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                                      const std::string& p_strCarRelleno) const
{
    return strFB_AlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
}
// Fills after the digits and cuts from the end: "-5" at width 4 with "0" gives "-500", and "12345"
// at width 3 gives "123".
std::string General::strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                                      const std::string& p_strCarRelleno) const
{
    return strFB_AlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
}
std::string General::strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                                      const std::string& p_strCarRelleno) const
{
    return strFB_AlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
}
// An odd number of fill characters is split by rounding half to even: "ab" at width 5 gets one in
// front and two behind, but at width 3 its single one goes in front.
std::string General::strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                                      const std::string& p_strCarRelleno) const
{
    return strFB_AlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
}
std::string General::strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                                      const std::string& p_strCarRelleno) const
{
    return strFB_AlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
}
double General::dblMax(double p_dblNumero1, double p_dblNumero2) const
{
    return dblFB_Max(p_dblNumero1, p_dblNumero2);
}
double General::dblMin(double p_dblNumero1, double p_dblNumero2) const
{
    return dblFB_Min(p_dblNumero1, p_dblNumero2);
}
// -2.5 with 0 decimals gives -2, and 2.5 gives 3.
plataforma::Variant General::dblRound(double p_dblNumero, int16_t p_intDecimales) const
{
    return dblFB_Round(p_dblNumero, p_intDecimales);
}
bool General::booExisteFile(const std::string& p_strFile) const
{
    return booFB_ExisteFile(p_strFile);
}
int16_t General::INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                    std::vector<std::string>& p_strEntradas) const
{
    return intFB_INILeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
}
std::string General::INI_strLeerString(std::string& p_strFichero, std::string& p_strSeccion,
                                       std::string& p_strEntrada, std::string& p_strDefecto) const
{
    return strFB_INILeerString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
}
int16_t General::INI_intEscribirString(std::string& p_strFichero, std::string& p_strSeccion,
                                       std::string& p_strEntrada, std::string& p_strValor) const
{
    return intFB_INIEscribirString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
}
// A separator at the end adds no part, but two together do: with ";", "a;b;" gives 2 parts and
// "a;;b" gives 3.
int16_t General::intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                            std::vector<std::string>& p_strDestino) const
{
    return intFB_Trocear(p_strLinea, p_strSeparador, p_strDestino);
}
std::string General::strGetWindowsDirectory() const
{
    return strFB_GetWindowsDirectory();
}
std::string General::strGetSystemDirectory() const
{
    return strFB_GetSystemDirectory();
}
// Empties the collection before resetting the caller's pointer, because the count returned comes
// from the emptying.
int32_t General::lngBorrarColeccion(plataforma::PColeccion& p_col) const
{
    return lngFB_BorrarColeccion(p_col);
}
int32_t General::lngClearColeccion(plataforma::PColeccion& p_col) const
{
    return lngFB_ClearColeccion(p_col);
}
std::string General::strOemToAnsi(std::string& p_strOEM) const
{
    return strFB_OemToAnsi(p_strOEM);
}
std::string General::strAnsiToOem(std::string& p_strANSI) const
{
    return strFB_AnsiToOem(p_strANSI);
}
std::string General::strGetComputerName() const
{
    return strFB_GetComputerName();
}
bool General::booIsAppRunning(int32_t& p_hInstanceShell) const
{
    return lngWIN_GetWinHandle(p_hInstanceShell) != 0;
}
int32_t General::lngGetWinHandle(int32_t& p_hInstanceShell) const
{
    return lngWIN_GetWinHandle(p_hInstanceShell);
}
// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again.
std::string General::strSustituirString(std::string& p_strDonde, std::string& p_strOrigen,
                                        std::string& p_strDestino, bool p_booCaseSensitive,
                                        int16_t p_intVeces) const
{
    return strFB_SustituirString(p_strDonde, p_strOrigen, p_strDestino, p_booCaseSensitive, p_intVeces);
}
// Both ends belong to the range; if the start is greater than the end, no value fits and the
// answer is false.
bool General::booBetween(int16_t& p_intValor, int16_t& p_intInicio, int16_t& p_intFinal) const
{
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

} // namespace utiles
