// The packing step of the ZIP archives: a list of files handed over one by one and written
// into one standard archive through libzip, optionally protected by a password.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>
#include <vector>

namespace anexos
{

class F_COMPRESOR
{
  public:
    F_COMPRESOR();

    const std::string& strPassword() const { return m_strPassword; }
    void strPassword(const std::string& valor) { m_strPassword = valor; }
    const std::string& strArchivoZip() const { return m_strArchivoZip; }
    void strArchivoZip(const std::string& valor) { m_strArchivoZip = valor; }

    // Upper-cased and trimmed; a blank name is dropped.
    void AddFile(const std::string& p_strFile);
    // The names, each in double quotes, one blank between them.
    std::string strListaFiles() const;
    // Writes the archive anew with every listed file, stored under its own name.
    bool booComprimir();
    // Archive passwords are bytes in the ANSI code page, as the other ZIP tools use them.
    static std::string strClaveAnsi(const std::string& clave);

  private:
    std::string m_strPassword;
    std::string m_strArchivoZip;
    plataforma::PColeccion m_colFiles;
    // The names as given (trimmed): files on disk keep their spelling.
    std::vector<std::string> m_rutas;
};

} // namespace anexos
