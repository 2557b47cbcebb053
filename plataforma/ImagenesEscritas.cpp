/*
 * Keeps a short in-memory list that pairs a path with a shared picture and a stamp of the file
 * taken from stat. Noting a picture replaces the entry for its path, and asking for one takes a
 * new stamp and compares it with the stored one. One mutex guards the list, while the stat calls
 * run outside it.
 */
#include "plataforma/ImagenesEscritas.h"

#include <sys/stat.h>

#include <deque>
#include <mutex>

namespace plataforma
{

namespace
{

// A barcode page holds eight symbols: room for a few pages' worth.
constexpr size_t kGuardadas = 64;

struct Sello {
    dev_t disco = 0;
    ino_t nodo = 0;
    off_t bytes = 0;
    timespec hora{};
    bool operator==(const Sello& o) const
    {
        return disco == o.disco && nodo == o.nodo && bytes == o.bytes && hora.tv_sec == o.hora.tv_sec &&
               hora.tv_nsec == o.hora.tv_nsec;
    }
};

// Fails for a missing file and for anything that is not a regular file.
bool booSello(const std::string& ruta, Sello& sello)
{
    struct stat st {
    };
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    sello = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

struct Escrita {
    std::string ruta;
    Sello sello;
    std::shared_ptr<const ImagenUnBit> imagen;
};

std::mutex g_cerrojo;
std::deque<Escrita> g_escritas;

} // namespace

void AnotarImagenEscrita(const std::string& ruta, std::shared_ptr<const ImagenUnBit> imagen)
{
    Sello sello;
    const bool hay = imagen && booSello(ruta, sello);
    const std::lock_guard l(g_cerrojo);
    // The old entry goes even when there is no picture or stamp to store, so each path has at most
    // one entry.
    std::erase_if(g_escritas, [&](const Escrita& e) { return e.ruta == ruta; });
    if (!hay)
        return;
    if (g_escritas.size() >= kGuardadas)
        g_escritas.pop_front();
    g_escritas.push_back({ruta, sello, std::move(imagen)});
}

std::shared_ptr<const ImagenUnBit> ImagenEscrita(const std::string& ruta)
{
    Sello ahora;
    const bool hay = booSello(ruta, ahora);
    const std::lock_guard l(g_cerrojo);
    for (auto i = g_escritas.begin(); i != g_escritas.end(); ++i) {
        if (i->ruta != ruta)
            continue;
        if (hay && i->sello == ahora)
            return i->imagen;
        // The file changed or vanished, so the entry is dropped; returning at once matters because
        // erasing invalidates the iterator.
        g_escritas.erase(i);
        return nullptr;
    }
    return nullptr;
}

} // namespace plataforma
