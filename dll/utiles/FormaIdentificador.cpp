// Trimming, upper case and zero-filling of identifiers, and the character view of a text.
#include "dll/utiles/FormaIdentificador.h"

namespace utiles
{

bool Caracter::EnLista(std::string_view p_lista) const
{
    return booTexto && plataforma::InStr(p_lista, bytes) > 0;
}

std::vector<Caracter> PartirCaracteres(std::string_view p_str)
{
    std::vector<Caracter> r;
    r.reserve(p_str.size());
    detalle::Recorrer(p_str, [&r](const Caracter& c) { r.push_back(c); });
    return r;
}

std::string NormalizarIdentificador(std::string_view p_str, bool p_booRellenar, long p_intCorto)
{
    std::string s = plataforma::Trim(p_str);
    // Bytes that are no text have no case and take no zeros: they are kept as typed, for the
    // readings to refuse.
    if (!plataforma::utf8::Valido(s))
        return s;
    s = plataforma::UCase(s);
    if (!p_booRellenar)
        return s;
    const long n = plataforma::Len(s);
    if (n < 1 || n > p_intCorto)
        return s;
    const auto t = LeerCaracteres<1>(s);
    if (t.c[0].EsDigito()) {
        const bool ultimo = plataforma::SoloDigitos(plataforma::Right(s, 1));
        return plataforma::String((ultimo ? p_intCorto : p_intCorto + 1) - n, "0") + s;
    }
    const std::size_t primero = t.c[0].bytes.size();
    return s.substr(0, primero) + plataforma::String(9 - n, "0") + s.substr(primero);
}

} // namespace utiles
