// Property bag over a caller's collection: existence, value tests and the runtime's conversions.
#include "dll/utiles/clsColPropiedades.h"

#include "plataforma/Atrapar.h"

namespace utiles
{

// Finds a property by key or position and hands it on as a copy, a converted value or a yes or no.
// Buscar does the look-up for the other members and answers a pointer into the caller's
// collection, or nullptr; they copy or test what it points at before they return. The typed
// readers go through Convertir, which asks booTieneValor first and then runs their conversion
// under Callar.
const plataforma::Variant* clsColPropiedades::Buscar(const plataforma::Variant& p_varClave) const
{
    if (!m_colPropiedades)
        return nullptr;
    // A key that cannot be read, or a value that does not convert, answers the empty result.
    return plataforma::Callar<const plataforma::Variant*>(nullptr, [&]() -> const plataforma::Variant* {
        // A text is taken only as a key: "3" looks for the key "3", not for the third item.
        if (const std::string* clave = p_varClave.SiTexto())
            return m_colPropiedades->Buscar(*clave);
        const long pos = p_varClave.CLng();
        // Positions start at 1, so with 5 items both 0 and 6 answer nullptr without reaching Item.
        if (pos >= 1 && pos <= m_colPropiedades->Count())
            return &m_colPropiedades->Item(pos);
        return nullptr;
    });
}

plataforma::Variant clsColPropiedades::Propiedad(plataforma::Variant& p_varClave) const
{
    const plataforma::Variant* v = Buscar(p_varClave);
    return v ? *v : plataforma::Variant();
}

template <class T, class F>
T clsColPropiedades::Convertir(plataforma::Variant& p_varClave, F p_conversion) const
{
    plataforma::Variant valor;
    // A missing key, an Empty and a Null stop here with T{}, so lngPropiedad answers 0 for them
    // just as for a stored 0; booTieneValor tells the cases apart.
    if (!booTieneValor(p_varClave, valor))
        return T{};
    // A key that cannot be read, or a value that does not convert, answers the empty result.
    return plataforma::Callar<T>(T{}, [&]() -> T { return p_conversion(valor); });
}

std::string clsColPropiedades::strPropiedad(plataforma::Variant& p_varClave) const
{
    return Convertir<std::string>(p_varClave, [](const plataforma::Variant& v) { return v.CStr(); });
}

int32_t clsColPropiedades::lngPropiedad(plataforma::Variant& p_varClave) const
{
    return Convertir<int32_t>(p_varClave, [](const plataforma::Variant& v) { return v.CLng(); });
}

int16_t clsColPropiedades::intPropiedad(plataforma::Variant& p_varClave) const
{
    return Convertir<int16_t>(p_varClave, [](const plataforma::Variant& v) { return v.CInt(); });
}

plataforma::Currency clsColPropiedades::curPropiedad(plataforma::Variant& p_varClave) const
{
    return Convertir<plataforma::Currency>(p_varClave, [](const plataforma::Variant& v) { return v.CCur(); });
}

double clsColPropiedades::dblPropiedad(plataforma::Variant& p_varClave) const
{
    return Convertir<double>(p_varClave, [](const plataforma::Variant& v) { return v.CDbl(); });
}

bool clsColPropiedades::booExiste(plataforma::Variant& p_varClave) const
{
    return Buscar(p_varClave) != nullptr;
}

bool clsColPropiedades::booExiste(plataforma::Variant& p_varClave, plataforma::Variant& p_varValor) const
{
    const plataforma::Variant* v = Buscar(p_varClave);
    // p_varValor keeps what the caller had in it when the key is missing; a stored Empty or Null
    // is copied and still answers true.
    if (v)
        p_varValor = *v;
    return v != nullptr;
}

bool clsColPropiedades::booTieneValor(plataforma::Variant& p_varClave) const
{
    plataforma::Variant ignorado;
    return booTieneValor(p_varClave, ignorado);
}

bool clsColPropiedades::booTieneValor(plataforma::Variant& p_varClave, plataforma::Variant& p_varValor) const
{
    const plataforma::Variant* v = Buscar(p_varClave);
    if (!v || v->IsEmpty() || v->IsNull())
        return false;
    p_varValor = *v;
    return true;
}

} // namespace utiles
