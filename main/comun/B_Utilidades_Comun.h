// INI routines by folder token ("($WINDIR)" for the common settings folder, an empty folder for
// the current one) and the small helpers of the edit windows and the main window.
#pragma once

#include <cstdint>
#include <string>

namespace principal
{

// The INI file's full path for a folder token and a file name.
std::string strRutaIniCarpeta(const std::string& p_strCarpeta, const std::string& p_strFichero);
// Read through a 1024-character buffer: up to 1023 characters, not trimmed.
std::string strLeerIniCarpeta(const std::string& p_strCarpeta, const std::string& p_strFichero,
                              const std::string& p_strSeccion, const std::string& p_strClave,
                              const std::string& p_strDefecto);
void EscribirIniCarpeta(const std::string& p_strCarpeta, const std::string& p_strFichero,
                        const std::string& p_strSeccion, const std::string& p_strClave, const std::string& p_strValor);
void EscribirIniFichero(const std::string& p_strFichero, const std::string& p_strSeccion,
                        const std::string& p_strClave, const std::string& p_strValor);

// The program's data folder and its settings file there, for the windows' remembered values
// as for the start-up's globals (VarGlobal).
std::string strCarpetaDatosPrograma();
std::string strFicheroIniPrograma();
// The caption with the program's version: " (vM.m)", or " (Test vM.m.r)" for a test revision.
std::string strTituloConVersion(const std::string& p_strTitulo, int p_intMayor, int p_intMenor, int p_intRevision);
// Enter in an edit window moves on as Tab does: the key is swallowed.
void EnviarTecla_Tab(int16_t& p_intTecla);

} // namespace principal
