// Intra-Community VAT number validator: one constant table of lengths per state code.
#include "dll/utiles/ClsValNifIntra.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <array>
#include <string_view>

namespace utiles
{

namespace
{
struct ReglaPais {
    std::string_view strCodigos; // two-letter codes separated by spaces
    std::array<int, 3> longitudes;
    bool booSoloDigitos;
};

constexpr ReglaPais kReglas[] = {
    {"DK FI LU SI HU MT", {8, 0, 0}, true},
    {"CZ", {8, 9, 10}, true},
    {"IE", {8, 0, 0}, false},
    {"AT CY", {9, 0, 0}, false},
    {"DE BE EL PT EE", {9, 0, 0}, true},
    {"SK", {9, 10, 0}, true},
    {"LT", {9, 12, 0}, true},
    {"PL", {10, 0, 0}, true},
    {"FR", {11, 0, 0}, false},
    {"IT LV", {11, 0, 0}, true},
    {"NL", {12, 0, 0}, false},
    {"SE", {12, 0, 0}, true},
    {"GB", {5, 9, 12}, false},
};

// Every code is two capital letters: the rule of each, by its letters (the first rule that
// names it), looked up once per operator record.
struct ReglasPorCodigo {
    std::array<const ReglaPais*, plataforma::kCodigosDosLetras> reglas{};
    ReglasPorCodigo()
    {
        for (const ReglaPais& r : kReglas)
            for (std::size_t i = 0; i + 2 <= r.strCodigos.size(); i += 3) {
                const ReglaPais*& sitio = reglas[*plataforma::IndiceDosLetras(r.strCodigos.substr(i, 2))];
                if (!sitio)
                    sitio = &r;
            }
    }
};
const ReglasPorCodigo kReglasPorCodigo;

const ReglaPais* BuscarRegla(std::string_view p_strCodigo)
{
    const std::optional<std::size_t> i = plataforma::IndiceDosLetras(p_strCodigo);
    return i ? kReglasPorCodigo.reglas[*i] : nullptr;
}
} // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const
{
    // The box of this class shows the description alone.
    return plataforma::Atrapar("Validar nif intracomunitario",
                               [&]() -> bool { return booValidar(m_strCodPais, m_strNifIntraComunitario); });
}

bool ClsValNifIntra::booValidar(std::string_view p_strCodPais, std::string_view p_strNif)
{
    const std::string_view numero = plataforma::TrimVista(p_strNif);
    const ReglaPais* regla = BuscarRegla(plataforma::TrimVista(p_strCodPais));
    if (regla == nullptr)
        return false;
    for (int longitud : regla->longitudes) {
        if (longitud == 0)
            break;
        // Bytes that are no text never make a number, whatever the state allows.
        const bool coincide = regla->booSoloDigitos
                                  ? ComprobarNumeroNif(numero, longitud)
                                  : plataforma::utf8::Valido(numero) && plataforma::Len(numero) == longitud;
        if (coincide)
            return true;
    }
    return false;
}

bool ClsValNifIntra::ComprobarNumeroNif(std::string_view p_strNumero, long p_lngCuantos)
{
    // Digits are one byte each, so the byte count is the character count.
    return static_cast<long>(p_strNumero.size()) == p_lngCuantos && plataforma::SoloDigitos(p_strNumero);
}

} // namespace utiles
