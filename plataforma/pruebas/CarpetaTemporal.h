// A private scratch folder that lives as long as the object: made under $TMPDIR (or /tmp) with
// mode 0700 and removed with everything in it. Both steps are checked: a folder that cannot be
// made throws, one that cannot be removed fails the running test.
#pragma once

#include <string>

namespace pruebas
{

class CarpetaTemporal
{
  public:
    explicit CarpetaTemporal(const std::string& prefijo = "kvprueba");
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::string& ruta() const { return m_ruta; }
    // The path of a name inside the folder (nothing is created).
    std::string Ruta(const std::string& relativa) const;
    std::string operator/(const std::string& relativa) const { return Ruta(relativa); }
    // Writes a file below the folder, making its folders; answers its path.
    std::string Crear(const std::string& relativa, const std::string& contenido = "x") const;
    // The bytes of a file below the folder.
    std::string Contenido(const std::string& relativa) const;

  private:
    std::string m_ruta;
};

} // namespace pruebas
