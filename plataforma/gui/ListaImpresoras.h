// The installed printers by device name, and the default one, over Qt's printer list, for the
// printer object and the printer choices of the windows. Tests set a list of their own so that
// their results do not depend on the machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plataforma
{

struct ListaImpresoras {
    std::vector<std::string> nombres; // in the order the system lists them
    std::string predeterminada;       // "" when there is none
};

ListaImpresoras ImpresorasInstaladas();
// nullopt: back to the system's list.
void EstablecerImpresorasDePrueba(std::optional<ListaImpresoras> lista);

} // namespace plataforma
