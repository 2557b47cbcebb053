// The compact form is each text's length without its closing blanks and their count, each
// as a base-128 number, then those bytes; most fields of a fixed-width record are blanks.
#include "dll/ingesta/clsDatoImp.h"

namespace ingesta
{

namespace
{

// Seven bits to a byte, the lowest first, with the top bit set on each byte but the last: 300
// becomes 0xAC 0x02, and anything under 128 takes one byte.
void Escribir(std::string& p_strDestino, size_t p_n)
{
    while (p_n >= 0x80) {
        p_strDestino.push_back(static_cast<char>(0x80 | (p_n & 0x7f)));
        p_n >>= 7;
    }
    p_strDestino.push_back(static_cast<char>(p_n));
}

// Undoes Escribir and leaves p_pos on the byte after the number, where the next number or the text
// begins: 0xAC 0x02 gives 44 + (2 << 7) = 300.
size_t Leer(const std::string& p_strOrigen, size_t& p_pos)
{
    size_t n = 0;
    for (int desplazamiento = 0;; desplazamiento += 7) {
        const auto c = static_cast<unsigned char>(p_strOrigen[p_pos++]);
        n |= static_cast<size_t>(c & 0x7f) << desplazamiento;
        if (!(c & 0x80))
            return n;
    }
}

} // namespace

plataforma::PColeccion clsDatoImp::colMac() const
{
    // Without a key map the stored map itself is handed out, shared and not copied; an empty one
    // is made and kept when there is none.
    if (!m_colMolde) {
        if (!m_colMac)
            m_colMac = plataforma::NuevaColeccion();
        return m_colMac;
    }
    auto mapa = std::make_shared<plataforma::Coleccion>(plataforma::Coleccion::ConClavesDe(*m_colMolde));
    size_t pos = 0;
    // The texts carry no keys, so each one finds its item by the order of the walk alone, the same
    // order booCompactarEn wrote them in.
    for (auto& item : *mapa) {
        const size_t largo = Leer(m_strTextos, pos);
        const size_t blancos = Leer(m_strTextos, pos);
        std::string texto;
        texto.reserve(largo + blancos);
        texto.append(m_strTextos, pos, largo).append(blancos, ' ');
        pos += largo;
        item = plataforma::Variant(std::move(texto));
    }
    return mapa;
}

plataforma::PColeccion clsDatoImp::colMacEn(plataforma::PColeccion p_colMapa) const
{
    if (!m_colMolde || !p_colMapa)
        return colMac();
    // A map with other keys is replaced whole, inside the same object the caller holds.
    if (p_colMapa->IdentidadClaves() != m_colMolde->IdentidadClaves() ||
        p_colMapa->Count() != m_colMolde->Count())
        *p_colMapa = plataforma::Coleccion::ConClavesDe(*m_colMolde);
    size_t pos = 0;
    for (auto& item : *p_colMapa) {
        const size_t largo = Leer(m_strTextos, pos);
        const size_t blancos = Leer(m_strTextos, pos);
        if (std::string* texto = item.SiTexto())
            texto->assign(m_strTextos, pos, largo).append(blancos, ' ');
        else
            item = plataforma::Variant(std::string(m_strTextos, pos, largo).append(blancos, ' '));
        pos += largo;
    }
    return p_colMapa;
}

void clsDatoImp::colMac(plataforma::PColeccion v)
{
    m_colMac = std::move(v);
    m_colMolde.reset();
    m_strTextos.clear();
}

void clsDatoImp::Compacto(plataforma::PColeccion p_colMolde, std::string& p_strTextos)
{
    m_colMac.reset();
    m_colMolde = std::move(p_colMolde);
    m_strTextos.swap(p_strTextos);
}

bool clsDatoImp::booCompactarEn(const plataforma::Coleccion& p_colMac,
                                const plataforma::Coleccion& p_colMolde, std::string& p_strTextos)
{
    // A map without a key identity is refused first, since two such maps would otherwise compare
    // as equal.
    if (!p_colMac.IdentidadClaves() || p_colMac.IdentidadClaves() != p_colMolde.IdentidadClaves() ||
        p_colMac.Count() != p_colMolde.Count())
        return false;
    const size_t inicio = p_strTextos.size();
    for (const auto& item : p_colMac) {
        const std::string* texto = item.SiTexto();
        if (!texto) {
            // Drops the texts this call has already added too, but keeps what the caller had
            // before.
            p_strTextos.resize(inicio);
            return false;
        }
        // "AB" and three blanks is written as 2, 3, "AB"; a text of five blanks as 0, 5 and no
        // bytes.
        const size_t fin = texto->find_last_not_of(' ');
        const size_t largo = fin == std::string::npos ? 0 : fin + 1;
        Escribir(p_strTextos, largo);
        Escribir(p_strTextos, texto->size() - largo);
        p_strTextos.append(*texto, 0, largo);
    }
    return true;
}

bool clsDatoImp::booCompactar(const plataforma::PColeccion& p_colMolde)
{
    std::string textos;
    // On failure the map is left untouched; a datum already compacted holds no map, so a second
    // call answers false.
    if (!m_colMac || !p_colMolde || !booCompactarEn(*m_colMac, *p_colMolde, textos))
        return false;
    m_strTextos = std::move(textos);
    m_strTextos.shrink_to_fit();
    m_colMolde = p_colMolde;
    m_colMac.reset();
    return true;
}

} // namespace ingesta
