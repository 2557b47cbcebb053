// Routines the print module's classes share: the fold of text into the host character set,
// the version text of the forms, and the small file routines (append a file or a line, cut
// or pad a text, copy a file).
#pragma once

#include <cstdint>
#include <string>

namespace ajustes
{
class clsGestorParametros;
}

namespace modimp
{

// Upper case, accents and symbols folded by their Windows-1252 codes, quotes, brackets and
// controls made blanks; the asterisk too when p_booAsterisco. The length never changes.
bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco);
bool booConvertirEntradaHost(std::string& p_strTexto);
bool booConvertirSalidaHostModo(std::string& p_strTexto);
// The folded line in the host (OEM) code page as bytes; "" when the fold fails.
std::string strConvertirSalidaHost(std::string& p_strTexto);
std::string strVersionAplicacion(ajustes::clsGestorParametros& p_objParametros,
                                 const std::string& p_strSufijo);
bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
// Appends the line and CR LF; the line's bytes are written as given.
bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strLinea);
std::string strAjustarLongitud(const std::string& p_strTexto, int16_t p_intLongitud);
bool booCopiarFicheroSimple(const std::string& p_strOrigen, const std::string& p_strDestino);

// The data folder of the print module (KTB_DATOS, else $XDG_DATA_HOME/ktb/KVM91703), where
// the copies of a run go; created when missing.
std::string strCarpetaDatos();

// The program's version numbers, read at run time from the build.
int VersionMayor();
int VersionMenor();
int VersionRevision();

} // namespace modimp
