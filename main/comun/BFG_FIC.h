// Path, file and folder routines of the main program. Paths use '/'; a '\' in what callers
// pass (older settings, typed paths) counts as a separator too, and files are found whatever
// the case of their names.
#pragma once

#include <string>

namespace principal
{

std::string strExtraerRuta(const std::string& p_strRuta);
std::string strExtraerNombreFichero(const std::string& p_strRuta);
std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strFichero);
bool booExisteFichero(const std::string& p_strRuta);
bool booEsCarpeta(const std::string& p_strRuta);
bool booQuitarAtributos(const std::string& p_strRuta);
bool booBorrarFichero(const std::string& p_strRuta);
bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
std::string strDirectorioWindows();
std::string strDirectorioSystem();
void CrearCarpeta(const std::string& p_strCarpeta);
bool booCrearCarpeta(const std::string& p_strCarpeta);
bool booCrearRuta(const std::string& p_strRuta);

} // namespace principal
