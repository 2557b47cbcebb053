// Trimming, upper case and zero-filling of identifiers, with an allocation-free ASCII path.
#include "dll/validators/internal/FormaIdentificador.h"

#include "plataforma/Texto.h"

namespace utiles
{

namespace
{
// Counts characters, not bytes, and needs 1 to p_intCorto of them, as the caller ensures. With a
// first character that is no digit, the zeros go after it up to nine in total: Ñ123L becomes
// Ñ0000123L.
std::string RellenarLento(const std::string& s, long p_intCorto)
{
    const long n = plataforma::Len(s);
    const bool primero = EsDigito(plataforma::Left(s, 1));
    const bool ultimo = EsDigito(plataforma::Right(s, 1));
    if (primero)
        return plataforma::String((ultimo ? p_intCorto : p_intCorto + 1) - n, "0") + s;
    return plataforma::Left(s, 1) + plataforma::String(9 - n, "0") + plataforma::Mid(s, 2);
}
} // namespace

// Joins each continuation byte to the piece before it, so "Ñ1" gives two pieces. A continuation
// byte at the very start has nothing to join and opens its own piece; nothing here checks that the
// bytes form valid UTF-8.
std::vector<std::string> PartirCaracteres(std::string_view p_str)
{
    std::vector<std::string> r;
    r.reserve(p_str.size());
    for (unsigned char b : p_str) {
        if ((b & 0xC0) == 0x80 && !r.empty())
            r.back() += static_cast<char>(b);
        else
            r.emplace_back(1, static_cast<char>(b));
    }
    return r;
}

// The result is a view into p_buf or p_lento, so both must outlive it and must not be reused while
// it is read. The buffer gets no closing zero, so the length must come from the view.
std::string_view NormalizarIdentificador(std::string_view p_str, bool p_booRellenar, long p_intCorto,
                                         char (&p_buf)[kBufferIdentificador], std::string& p_lento)
{
    std::size_t a = 0, b = p_str.size();
    while (a < b && p_str[a] == ' ')
        ++a;
    while (b > a && p_str[b - 1] == ' ')
        --b;
    const std::string_view t = p_str.substr(a, b - a);

    bool ascii = t.size() < kBufferIdentificador;
    for (std::size_t i = 0; ascii && i < t.size(); ++i)
        ascii = static_cast<unsigned char>(t[i]) < 0x80;
    if (!ascii) {
        p_lento = plataforma::UCase(t);
        if (p_booRellenar) {
            const long n = plataforma::Len(p_lento);
            if (n >= 1 && n <= p_intCorto)
                p_lento = RellenarLento(p_lento, p_intCorto);
        }
        return p_lento;
    }

    const auto mayuscula = [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    };
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t n = t.size();
    char* d = p_buf;
    std::size_t i = 0;
    // Excluding the empty text matters, because the first and last characters are read next.
    if (p_booRellenar && n >= 1 && n <= static_cast<std::size_t>(p_intCorto)) {
        if (digito(t[0])) {
            // Digits alone are filled to p_intCorto and leave no room for a control letter; with a
            // final letter the width is one more. With 7, "123" becomes 0000123 and "123u" becomes
            // 0000123U.
            const std::size_t ancho = digito(t[n - 1]) ? p_intCorto : p_intCorto + 1;
            for (std::size_t k = n; k < ancho; ++k)
                *d++ = '0';
        } else {
            *d++ = mayuscula(t[0]);
            for (std::size_t k = n; k < 9; ++k)
                *d++ = '0';
            // The type character is already written, so the copy resumes after it.
            i = 1;
        }
    }
    for (; i < n; ++i)
        *d++ = mayuscula(t[i]);
    return std::string_view(p_buf, static_cast<std::size_t>(d - p_buf));
}

} // namespace utiles
