// The runtime's Variant: empty, null, Boolean, 16/32-bit integer, double, Currency, Date,
// text (UTF-8) or an object reference. Conversions follow the runtime: halves to even for
// integers, ErrorVB 13 for a type mismatch and 6 for an overflow.
#pragma once

#include "plataforma/Currency.h"
#include "plataforma/Fecha.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>

namespace plataforma
{

// Base of every object that a Variant or a Coleccion can hold by reference.
class Objeto
{
  public:
    virtual ~Objeto() = default;
};

// Numbers as the runtime's VarType.
enum class TipoVariant : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
};

struct Nulo {
    bool operator==(const Nulo&) const = default;
};

class Variant
{
  public:
    Variant() = default;
    Variant(Nulo) : m_v(Nulo{}) {}
    Variant(bool b) : m_v(b) {}
    Variant(int16_t i) : m_v(i) {}
    Variant(int i) : m_v(static_cast<int32_t>(i)) {}
    // A 64-bit integer: a Long when it fits, else a Double as the runtime's arithmetic holds
    // it (CInt/CLng then raise 6); ErrorVB 6 beyond 2^53, where a Double would change it.
    Variant(long l);
    Variant(long long l);
    Variant(double d) : m_v(d) {}
    Variant(Currency c) : m_v(c) {}
    Variant(Fecha f) : m_v(f) {}
    Variant(std::string s) : m_v(std::move(s)) {}
    Variant(const char* s) : m_v(std::string(s)) {}
    Variant(std::string_view s) : m_v(std::string(s)) {}
    Variant(std::shared_ptr<Objeto> o) : m_v(std::move(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Objeto, T>>>
    Variant(std::shared_ptr<T> o) : m_v(std::static_pointer_cast<Objeto>(std::move(o)))
    {
    }

    static Variant Null() { return Variant(Nulo{}); }

    TipoVariant VarType() const;
    bool IsEmpty() const { return m_v.index() == 0; }
    bool IsNull() const { return std::holds_alternative<Nulo>(m_v); }
    bool IsObject() const { return std::holds_alternative<std::shared_ptr<Objeto>>(m_v); }
    bool IsString() const { return std::holds_alternative<std::string>(m_v); }
    // Number-like: integer, double, Currency, Boolean kinds, or a text that IsNumeric accepts.
    bool IsNumeric() const;

    // Conversions as the runtime's CStr, CBool, CInt, CLng, CDbl, CCur, CDate.
    // CStr of Empty is "", of Null fails (13); numbers use the '.'-free shortest form with
    // the regional decimal separator ',' (a Spanish installation), Booleans "Verdadero"/"Falso".
    std::string CStr() const;
    bool CBool() const;
    int16_t CInt() const;
    int32_t CLng() const;
    double CDbl() const;
    Currency CCur() const;
    Fecha CDate() const;

    // The object held, or null when it holds none or one of another class.
    std::shared_ptr<Objeto> Objeto_() const;
    template <class T> std::shared_ptr<T> Como() const
    {
        // One share of the object held, taken only when it is of that class.
        const auto* o = std::get_if<std::shared_ptr<Objeto>>(&m_v);
        T* p = o ? ComoPuntero<T>() : nullptr;
        return p ? std::shared_ptr<T>(*o, p) : nullptr;
    }
    // The same as a plain pointer, taking no share: for look-ups that only use the object
    // while this Variant holds it.
    template <class T> T* ComoPuntero() const
    {
        const auto* o = std::get_if<std::shared_ptr<Objeto>>(&m_v);
        Objeto* p = o ? o->get() : nullptr;
        if (!p)
            return nullptr;
        // Mostly the object is of that very class, which needs no search of its bases.
        return typeid(*p) == typeid(T) ? static_cast<T*>(p) : dynamic_cast<T*>(p);
    }

    // Direct access to the stored alternative (no conversion); nullptr when of another kind.
    const std::string* SiTexto() const { return std::get_if<std::string>(&m_v); }
    // The same, to give the text held a new value in its own buffer.
    std::string* SiTexto() { return std::get_if<std::string>(&m_v); }
    // A Currency or Long held, to take a new value of its kind in place.
    Currency* SiImporte() { return std::get_if<Currency>(&m_v); }
    int32_t* SiLong() { return std::get_if<int32_t>(&m_v); }

    // Equality as stored (same kind and value; objects by identity).
    bool operator==(const Variant& o) const { return m_v == o.m_v; }

  private:
    using Almacen = std::variant<std::monostate, Nulo, bool, int16_t, int32_t, double, Currency, Fecha,
                                 std::string, std::shared_ptr<Objeto>>;
    static Almacen DesdeEntero(long long l);

    Almacen m_v;
};

} // namespace plataforma
