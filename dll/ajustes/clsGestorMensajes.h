// The print module's bilingual message table, read once from its "|"-separated text file
// (code, kind, Castilian text, Basque text) and asked by code, kind and language.
#pragma once

#include "dll/ajustes/clsTablaMensajes.h"

#include <string>

namespace ajustes
{

class clsGestorMensajes
{
  public:
    void strFicheroMensajes(const std::string& p_strFichero);
    // Reads every line of the file into the table; False at the first line that fails.
    bool booCargarTabla();
    // The text in the language ("E" Basque, anything else Castilian), trimmed; "" when missing.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma);

  private:
    clsTablaMensajes m_objTabla;
    std::string m_strFicheroMensajes;
};

} // namespace ajustes
