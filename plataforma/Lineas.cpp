// Line ends as the definition and text files of the system write them, whichever system wrote them.
#include "plataforma/Lineas.h"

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
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' && texto[i] != '\n')
            continue;
        lineas.emplace_back(texto.substr(inicio, i - inicio));
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        lineas.emplace_back(texto.substr(inicio));
    return lineas;
}

} // namespace plataforma
