// The design properties of a list control, with the names and defaults under which a host
// keeps them: set in code, written to a section of the program's INI (only what differs
// from its default) and read back, a damaged value keeping its default and being reported.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace principal
{

class clsPropiedadesLista
{
  public:
    struct Propiedad {
        const char* nombre; // stored name
        long long defecto;
        bool booleana; // stored as "True" or "False"
    };
    // Every persisted property, in the order a new control takes its defaults.
    static const std::vector<Propiedad>& Tabla();

    // The value, or its default while unset; 0 for a name that is no property.
    long long Valor(const std::string& nombre) const;
    // False for a name that is no property, or a Boolean given another value than 0 or -1.
    bool Valor(const std::string& nombre, long long valor);
    bool booValor(const std::string& nombre) const { return Valor(nombre) != 0; }

    // Writes the properties that differ from their defaults and removes those that do not.
    bool booGuardar(const std::string& ini, const std::string& seccion) const;
    // Reads them back; answers what could not be read (unknown names, damaged values).
    std::vector<std::string> Leer(const std::string& ini, const std::string& seccion);

  private:
    static const Propiedad* Buscar(const std::string& nombre);
    std::map<std::string, long long> m_valores; // by stored name
};

} // namespace principal
