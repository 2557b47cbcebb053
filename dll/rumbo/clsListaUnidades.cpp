// Enumerating the home folder and the mounted removable media.
#include "dll/rumbo/clsListaUnidades.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rumbo
{

namespace fs = std::filesystem;

namespace
{
// One list for the whole process, kept in a function static; nullopt stands for the default roots,
// while an empty list means no roots at all.
std::optional<std::vector<std::string>>& RaicesDePrueba()
{
    static std::optional<std::vector<std::string>> raices;
    return raices;
}

std::vector<std::string> Raices()
{
    return RaicesDePrueba() ? *RaicesDePrueba() : std::vector<std::string>{"/media", "/run/media"};
}

// Media are mounted directly below a root, or below the user's own folder of it
// (/media/<user>/<medium>).
void AgregarSoportes(const fs::path& raiz, std::vector<std::string>& soportes)
{
    const char* usuario = std::getenv("USER");
    std::error_code ec;
    // With the error code, a root that does not exist gives an empty range instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(raiz, ec)) {
        if (!e.is_directory(ec)) {
            continue;
        }
        // The user's own folder holds media and is not one itself: with USER "ana",
        // /media/ana/disco is listed and /media/ana is not. Without USER, each folder directly
        // below the root is listed.
        if (usuario && e.path().filename() == usuario) {
            for (const auto& m : fs::directory_iterator(e.path(), ec)) {
                if (m.is_directory(ec)) {
                    soportes.push_back(m.path().string());
                }
            }
        } else {
            soportes.push_back(e.path().string());
        }
    }
}
} // namespace

std::vector<std::string> clsListaUnidades::Unidades()
{
    std::vector<std::string> unidades;
    if (const char* home = std::getenv("HOME"); home && *home) {
        unidades.emplace_back(home);
    }
    std::vector<std::string> soportes;
    for (const std::string& raiz : Raices()) {
        AgregarSoportes(raiz, soportes);
    }
    // Sorted by full path once both roots are gathered, and before joining, so that the home
    // folder stays first.
    std::sort(soportes.begin(), soportes.end());
    unidades.insert(unidades.end(), soportes.begin(), soportes.end());
    return unidades;
}

bool clsListaUnidades::booExtraible(const std::string& p_strCarpeta)
{
    if (p_strCarpeta.empty()) {
        return false;
    }
    std::error_code ec;
    // Links and ".." are resolved first, so a link elsewhere that leads to a medium counts as
    // removable. The folder need not exist in full.
    fs::path carpeta = fs::weakly_canonical(p_strCarpeta, ec);
    for (const std::string& raiz : Raices()) {
        fs::path r = fs::weakly_canonical(raiz, ec);
        auto rel = carpeta.lexically_relative(r);
        // Only a path strictly below the root passes: against /media, /media/ana/disco gives
        // "ana/disco", /media itself gives "." and /mediateca gives "../mediateca". Comparing text
        // prefixes would let the last one through.
        if (!rel.empty() && *rel.begin() != ".." && rel != ".") {
            return true;
        }
    }
    return false;
}

void clsListaUnidades::EstablecerRaicesExtraibles(std::optional<std::vector<std::string>> p_colRaices)
{
    // Affects both Unidades and booExtraible from their next call, since each asks Raices anew.
    RaicesDePrueba() = std::move(p_colRaices);
}

} // namespace rumbo
