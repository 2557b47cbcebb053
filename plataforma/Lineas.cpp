// Line ends as the definition and text files of the system write them, whichever system wrote them.
#include "plataforma/Lineas.h"

#include <cstdint>
#include <cstring>

namespace plataforma
{

bool LeerLinea(std::istream& entrada, std::string& linea)
{
    linea.clear();
    std::streambuf* buf = entrada.rdbuf();
    if (!buf) {
        entrada.setstate(std::ios::failbit);
        return false;
    }
    bool algo = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (!algo)
                entrada.setstate(std::ios::eofbit | std::ios::failbit);
            else
                entrada.setstate(std::ios::eofbit);
            return algo;
        }
        algo = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (buf->sgetc() == '\n')
                buf->sbumpc();
            return true;
        }
        linea += static_cast<char>(c);
    }
}

std::vector<std::string> PartirLineas(std::string_view texto)
{
    const std::vector<std::string_view> vistas = VistasDeLineas(texto);
    return std::vector<std::string>(vistas.begin(), vistas.end());
}

std::vector<std::string_view> VistasDeLineas(std::string_view texto)
{
    std::vector<std::string_view> lineas;
    const char* p = texto.data();
    const std::size_t n = texto.size();
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < n;) {
        // Line ends are rare: skip eight bytes at a time while none of them is below 0x0E
        // (a byte-wise "less than" on one word).
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (((w - 0x0E0E0E0E0E0E0E0Eull) & ~w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (p[i] != '\r' && p[i] != '\n') {
            ++i;
            continue;
        }
        lineas.push_back(texto.substr(inicio, i - inicio));
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = ++i;
    }
    if (inicio < n)
        lineas.push_back(texto.substr(inicio));
    return lineas;
}

} // namespace plataforma
