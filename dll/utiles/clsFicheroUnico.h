// Makes a file named from a prefix and a zero-padded counter in a folder, trying successive
// counters until one can be held open exclusively, and holds it until closed or deleted.
#pragma once

#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace utiles
{

class clsFicheroUnico
{
  public:
    clsFicheroUnico() = default;
    // Deletes the last file held, closed or not.
    ~clsFicheroUnico();
    clsFicheroUnico(const clsFicheroUnico&) = delete;
    clsFicheroUnico& operator=(const clsFicheroUnico&) = delete;

    std::string strPrefijo() const { return m_strPrefijo; }
    void strPrefijo(const std::string& p_str) { m_strPrefijo = p_str; }
    int16_t intLongitud() const { return m_intLongitud; }
    void intLongitud(int16_t p_int) { m_intLongitud = p_int; }
    bool booAbierto() const { return m_booAbierto; }
    void strFileExt(const std::string& p_strFileExt);
    std::string strFileExt() const { return m_strFileExt; }
    // A blank folder leaves it unchanged; another is trimmed and ends with the separator.
    void strPath(const std::string& p_strPath);
    std::string strPath() const { return m_strPath; }
    std::string strFileName() const { return m_strFileName; }
    std::string strCodigo() const { return m_strCodigo; }
    std::string strCrear(const plataforma::Variant& p_strPath = {},
                         const plataforma::Variant& p_strPrefijo = {},
                         const plataforma::Variant& p_intLongitud = {},
                         const plataforma::Variant& p_strFileExt = {},
                         const plataforma::Variant& p_intCodigoInicio = {});
    // Both answer whether they closed or deleted the file.
    bool booCerrar();
    bool booBorrar();

  private:
    // Opens for output under an exclusive lock, emptying the file only once the lock is held.
    bool AbrirExclusivo(const std::string& p_strRuta);

    std::string m_strPrefijo;
    int16_t m_intLongitud = 0;
    std::string m_strFileExt;
    std::string m_strPath;
    int m_intFichero = -1;
    std::string m_strCodigo;
    std::string m_strFileName;
    bool m_booAbierto = false;
};

} // namespace utiles
