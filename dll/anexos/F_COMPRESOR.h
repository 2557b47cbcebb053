// The packing step of the ZIP archives: a list of files handed over one by one and written
// into one standard archive through libzip, optionally protected by a password.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct zip;
struct zip_source;

namespace anexos
{

class F_COMPRESOR
{
  public:
    // The bytes of a member that is no file on disk, made as they are packed.
    struct Flujo {
        std::function<bool()> Abrir;                // back to the first byte
        std::function<int64_t(char*, size_t)> Leer; // at most the size asked; 0 at the end, -1 on a failure
        uint64_t lngTamano = 0;
    };

    F_COMPRESOR();

    const std::string& strPassword() const { return m_strPassword; }
    void strPassword(const std::string& valor) { m_strPassword = valor; }
    const std::string& strArchivoZip() const { return m_strArchivoZip; }
    void strArchivoZip(const std::string& valor) { m_strArchivoZip = valor; }

    // Upper-cased and trimmed; a blank name is dropped.
    void AddFile(const std::string& p_strFile);
    // A member stored under `p_strNombre` (upper-cased and trimmed, as a file's), after the files.
    void AddFlujo(const std::string& p_strNombre, Flujo p_objFlujo);
    // The names, each in double quotes, one blank between them.
    std::string strListaFiles() const;
    // Writes the archive anew with every listed file, stored under its own name.
    bool booComprimir();
    // Most bytes the archive may take (0: no limit): the packing stops as soon as what it has
    // written passes them, and booExcedido says so.
    void lngMaxBytes(int64_t valor) { m_lngMaxBytes = valor; }
    bool booExcedido() const { return m_booExcedido; }
    // Archive passwords are bytes in the ANSI code page, as the other ZIP tools use them.
    static std::string strClaveAnsi(const std::string& clave);

  private:
    // Adds a member from its source, with the password when there is one; false when it could
    // not be had.
    bool booAnadirMiembro(zip* p_zip, const std::string& p_strNombre, zip_source* p_fuente);

    std::string m_strPassword;
    std::string m_strArchivoZip;
    plataforma::PColeccion m_colFiles;
    // The names as given (trimmed): files on disk keep their spelling.
    std::vector<std::string> m_rutas;
    std::vector<std::pair<std::string, Flujo>> m_colFlujos;
    int64_t m_lngMaxBytes = 0;
    bool m_booExcedido = false;
};

} // namespace anexos
