// The destinations a presentation can be copied to. There are no drive letters: the user's
// home folder and every mounted removable medium (a folder below the removable-media roots)
// are the entries, and a removable medium is what asks for a new disk before each part.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rumbo
{

class clsListaUnidades
{
  public:
    // The home folder first, then the mounted media in name order.
    static std::vector<std::string> Unidades();
    // True for a folder on a removable medium (at or below a medium of a root).
    static bool booExtraible(const std::string& p_strCarpeta);
    // "/media" and "/run/media" unless set; nullopt goes back to them.
    static void EstablecerRaicesExtraibles(std::optional<std::vector<std::string>> p_colRaices);
};

} // namespace rumbo
