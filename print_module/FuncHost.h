// Routines the print module's classes share: the fold of text into the host character set,
// the version text of the forms, and the small file routines (append a file or a line, cut
// or pad a text, copy a file).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ajustes
{
class clsGestorParametros;
}
namespace tramas
{
class clsProcesadorFicheros;
}
namespace plataforma
{
class Coleccion;
}

namespace modimp
{

// Upper case, accents and symbols folded by their Windows-1252 codes, quotes, brackets and
// controls made blanks; the asterisk too when p_booAsterisco. The length never changes.
bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco);
bool booConvertirEntradaHost(std::string& p_strTexto);
// A data-file line as the loop reads it: its bytes in the file's code page (CP850 when
// p_booOem, else Windows-1252) decoded and folded as booConvertirEntradaHost folds, in one pass
// and into p_strLinea's own buffer (so p_bytes may not view that buffer). The same text as
// OemAUtf8 or AnsiAUtf8 and then the fold.
void LeerEntradaHost(std::string_view p_bytes, bool p_booOem, std::string& p_strLinea);
bool booConvertirSalidaHostModo(std::string& p_strTexto);
// The folded line in the host (OEM) code page as bytes; "" when the fold fails.
std::string strConvertirSalidaHost(std::string& p_strTexto);
// "V", major, ".", minor, "." and the revision when above 0, a blank, "1" in the council's mode
// (KTB) or "2", and "-" with the suffix when there is one.
std::string strVersionAplicacion(ajustes::clsGestorParametros& p_objParametros,
                                 const std::string& p_strSufijo);
std::string strVersionAplicacion(bool p_booKtb, const std::string& p_strSufijo);
// The origin every output of a run carries: "1" for a file made by this program (the parameter
// file says KTB=S, or ORIGEN_FIC is "S" in either case), "2" otherwise or when neither can be read.
std::string strOrigenFichero(ajustes::clsGestorParametros& p_objParametros);
bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
// Appends p_lngLongitud bytes of the origin from p_lngInicio, as they are (lines this program
// wrote, each ended by CR LF); a negative length appends the whole origin as above.
bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino, int64_t p_lngInicio,
                       int64_t p_lngLongitud);
// Hands p_fnLinea each line of the file's bytes from p_lngInicio, p_lngLongitud of them (lines
// this program wrote, each ended by CR LF), until it returns false; a negative length reads to
// the end of the file. Raises when the file cannot be opened or read.
void LeerLineasDeTramo(const std::string& p_strFichero, int64_t p_lngInicio, int64_t p_lngLongitud,
                       const std::function<bool(std::string_view)>& p_fnLinea);
// Appends the line and CR LF; the line's bytes are written as given.
bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strLinea);
std::string strAjustarLongitud(const std::string& p_strTexto, int16_t p_intLongitud);
// A new file beside p_strDestino that then takes its name: a link or a file there is replaced,
// never written through. False, leaving the name as it was, when the copy was not made whole.
bool booCopiarFicheroSimple(const std::string& p_strOrigen, const std::string& p_strDestino);

// Characters of a record of the format: where its last field ends, read from the definition.
long lngLongitudFormato(const tramas::clsProcesadorFicheros& p_objFormatos, const std::string& p_strFormato);
// The fields of the format that take their value by counter: each name and its map key "K_n".
using ClavesFormato = std::vector<std::pair<std::string, std::string>>;
ClavesFormato colClavesFormato(const tramas::clsProcesadorFicheros& p_objFormatos, const std::string& p_strFormato);
// The first of those fields whose key the field map lacks, as "FIELD (K_n)"; "" when the map
// carries them all. A record built from such a map would carry a blank where a value belongs.
std::string strContadorAusente(const ClavesFormato& p_colClaves, const plataforma::Coleccion& p_MAC);

// The data folder of the print module (KTB_DATOS, else $XDG_DATA_HOME/ktb/KVM91703), where
// the copies of a run go; created when missing.
std::string strCarpetaDatos();

// The program's version numbers, given once by the build (print_module/CMakeLists.txt).
int VersionMayor();
int VersionMenor();
int VersionRevision();

} // namespace modimp
