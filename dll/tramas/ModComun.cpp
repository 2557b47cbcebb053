// Helpers shared by the engine's classes.
#include "dll/tramas/ModComun.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <atomic>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{
std::atomic<uint64_t> g_lngCambiosFormatos{1};
} // namespace

uint64_t lngCambiosFormatos()
{
    // Relaxed order makes the number itself atomic but does not order the format changes it
    // announces; sharing formats between threads needs its own synchronisation.
    return g_lngCambiosFormatos.load(std::memory_order_relaxed);
}

void AnotarCambioFormatos()
{
    g_lngCambiosFormatos.fetch_add(1, std::memory_order_relaxed);
}

std::string TextoDeValor(const Variant& v)
{
    if (const std::string* s = v.SiTexto())
        return *s;
    switch (v.VarType()) {
    // Amounts ask for the point directly, while a Double is converted with the regional separator
    // and then corrected: "1,5" becomes "1.5".
    case plataforma::TipoVariant::Currency:
        return v.CCur().aTexto('.');
    case plataforma::TipoVariant::Double: {
        std::string s = v.CStr();
        for (char& c : s)
            if (c == plataforma::SeparadorDecimalRegional)
                c = '.';
        return s;
    }
    default:
        return v.CStr();
    }
}

void SalidaRegistro::Crecer(size_t n)
{
    // Doubling keeps repeated growth cheap: at position 60 of 64, asking for 10 gives 128.
    // Resizing may move the text, so pointers from earlier Hueco calls must not be used
    // afterwards.
    m_s.resize(std::max({m_pos + n, m_s.size() * 2, size_t{64}}));
}

std::string SinSaltos(std::string_view v)
{
    std::string r;
    for (char c : v)
        if (c != '\t' && c != '\n' && c != '\r')
            r.push_back(c);
    return r;
}

Coleccion& ColeccionDe(const Variant& v)
{
    // The reference does not own the collection, so the Variant must outlive its use.
    return *PColeccionDe(v);
}

plataforma::PColeccion PColeccionDe(const Variant& v)
{
    auto c = v.Como<Coleccion>();
    if (!c)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return c;
}

void LanzarNoExiste()
{
    plataforma::Lanzar(plataforma::errLlamadaNoValida);
}

bool EsNumero(std::string_view s)
{
    return plataforma::IsNumeric(s);
}

long ALong(std::string_view s)
{
    // Text that is not a number raises a type mismatch, so callers test with EsNumero first where
    // that is acceptable input.
    const auto d = plataforma::TextoANumero(s);
    if (!d)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return plataforma::CLng(*d);
}

} // namespace tramas
