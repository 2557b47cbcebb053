// Number text analyser: one pass over sign, integer and decimal digits. Counts are 16-bit as
// callers store them, so a text too long to count, or digits too many for a double, end in
// the fault path (error 100) instead of wrapping round.
#include "dll/utiles/clsValNumero.h"

#include "dll/utiles/FormaIdentificador.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <cmath>
#include <cstdlib>

namespace utiles
{

namespace
{
// Splits a text into sign, integer digits, separator and decimal digits, then computes doubles
// from those digits. Assigning a text through strValor clears the old parts and runs Analizar when
// the validation object says there is something to read; changing the separator list repeats the
// read on the held text. The format and value flags go up only after a complete pass, so the
// getters that test them hide whatever a broken-off pass had stored. A rejected character leaves
// 1, 2 or 3 in intError, while a thrown error is trapped and ends in Fallo.
constexpr long kMaximoPosicion = 32767;

// The value of a run of decimal digits; overflow (6) when a double cannot hold it.
double ValorCifras(const std::string& p_strCifras)
{
    // An empty run counts as 0, so "+,5" gives 0 for the integer part and 0.5 in all.
    if (p_strCifras.empty())
        return 0.0;
    // Past the range of a double strtod returns infinity instead of failing, so the result must be
    // tested: 308 nines fit, 309 do not.
    const double v = std::strtod(p_strCifras.c_str(), nullptr);
    if (!std::isfinite(v))
        plataforma::Lanzar(plataforma::errDesbordamiento);
    return v;
}

int16_t Contar(int16_t p_int)
{
    // Checked before adding: 32,766 still becomes 32,767, but one more would not fit in the
    // counter.
    if (p_int == INT16_MAX)
        plataforma::Lanzar(plataforma::errDesbordamiento);
    return static_cast<int16_t>(p_int + 1);
}
} // namespace

clsValNumero::clsValNumero()
{
    Iniciar_Propiedades();
}

void clsValNumero::Fallo()
{
    // Only the number changes. After a failure in strEntero_con_miles the text therefore still
    // counts as correct, with 100 beside it.
    m_objValidacion.intError(100);
}

std::string clsValNumero::strEntero_con_miles(const plataforma::Variant& p_strSeparador_de_miles)
{
    return AtraparValidador<std::string>(
        "[ValNumero]strEntero_con_miles", std::string{},
        [&]() -> std::string {
            if (!booFmt_Correcto())
                return {};
            // Just the first character of a given separator is used; if that leaves nothing, the
            // digits come out ungrouped.
            const std::string sep = p_strSeparador_de_miles.IsEmpty()
                                        ? std::string(".")
                                        : plataforma::Left(p_strSeparador_de_miles.CStr(), 1);
            std::string r;
            int colocadas = 0;
            // The index is tested before it is lowered, so the unsigned counter runs from the last
            // digit to 0 without wrapping, and an empty text skips the loop.
            for (auto i = m_strValor_Entero.size(); i-- > 0;) {
                // The separator waits until a further digit exists: "123" gets none, while
                // "1234567" grows as "567", "4.567" and finally "1.234.567".
                if (colocadas == 3) {
                    r.insert(0, sep);
                    colocadas = 0;
                }
                r.insert(r.begin(), m_strValor_Entero[i]);
                ++colocadas;
            }
            if (!sep.empty() && r.compare(0, sep.size(), sep) == 0)
                r.erase(0, sep.size());
            return r;
        },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

void clsValNumero::strValor(const std::string& p_strValor)
{
    AtraparValidador(
        "Let_strValor", false,
        [&] {
            // The lambda is skipped for an unchanged or empty text. After an empty one the old
            // parts stay in the fields, but the getters no longer show them because no value is
            // held.
            m_objValidacion.Asignar(p_strValor, [this] {
                Iniciar_Propiedades();
                Analizar();
            });
        },
        [this](const plataforma::ErrorVB&) {
            // A read cut short is over: the next assignment reads again.
            m_objValidacion.booValor_Cambiado(false);
            Fallo();
        });
}

void clsValNumero::strSeparadores_Decimales_Validos(const std::string& p_str)
{
    AtraparValidador(
        "Let_strSeparadores_Decimales_Validos", false,
        [&]() -> bool {
            if (p_str == m_strSeparadores_Decimales_Validos)
                return true;
            m_strSeparadores_Decimales_Validos = p_str;
            if (m_objValidacion.booValor_Iniciado()) {
                // Without this flag the validation object would take the same text as unchanged
                // and skip the read. With the list changed to ";", a held "1;5" goes from error 2
                // to the value 1.5.
                m_objValidacion.booValor_Cambiado(true);
                strValor(m_objValidacion.strValor());
            }
            return true;
        },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

void clsValNumero::Iniciar_Propiedades()
{
    m_booTiene_Signo = m_booPositivo = m_booNegativo = m_booEs_Decimal = m_booEs_Cero = false;
    // These blanks are the "not found" values; the digit strings and counters must also start
    // clean because Analizar only adds to them.
    m_strSigno = " ";
    m_strSeparador_Decimal = " ";
    m_intNum_Ceros_Izquierda = m_intNum_Enteros = m_intNum_Decimales = 0;
    m_dblValor_Entero = m_dblValor_Decimal = m_dblValor_Numerico = 0;
    m_strValor_Entero.clear();
    m_strValor_Decimal.clear();
}

bool clsValNumero::Analizar()
{
    return AtraparValidador<bool>(
        "[ValNumero]Analizar", false,
        [&]() -> bool {
            // A value counts as held only when its text is not empty, so this also protects the
            // access to the first character below.
            if (!m_objValidacion.booValor_Iniciado())
                return false;
            const std::vector<Caracter> t = PartirCaracteres(m_objValidacion.Texto());
            const long n = static_cast<long>(t.size());
            m_booPositivo = true;
            m_booNegativo = false;

            long pos = 1;
            const Caracter& primero = t[0];
            if (!primero.EsDigito()) {
                // A leading space is accepted as a sign and counts as positive. A leading
                // separator is not, so ",5" ends here with error 1.
                if (!primero.EnLista("+- ")) {
                    m_objValidacion.intError(1);
                    return false;
                }
                m_booTiene_Signo = true;
                m_strSigno = primero.bytes;
                if (primero == "-") {
                    m_booPositivo = false;
                    m_booNegativo = true;
                }
                pos = 2;
            }

            long inicioDecimal = 0;
            for (; pos <= n; ++pos) {
                const Caracter& c = t[static_cast<std::size_t>(pos - 1)];
                if (c.EsDigito()) {
                    // Zeros are set apart only until another digit appears: "0070" counts two on
                    // the left and keeps "70".
                    if (c == "0" && m_strValor_Entero.empty())
                        m_intNum_Ceros_Izquierda = Contar(m_intNum_Ceros_Izquierda);
                    else
                        m_strValor_Entero += c.bytes, m_intNum_Enteros = Contar(m_intNum_Enteros);
                    continue;
                }
                // Even an empty list of separators never takes a byte that is no text.
                if (!c.booTexto || (!m_strSeparadores_Decimales_Validos.empty() &&
                                    !c.EnLista(m_strSeparadores_Decimales_Validos))) {
                    m_objValidacion.intError(2);
                    return false;
                }
                m_booEs_Decimal = true;
                m_strSeparador_Decimal = c.bytes;
                // Positions count from 1, so 0 can mean that no separator was found. For "5," this
                // is 3, past the end: the number is decimal with no decimals.
                inicioDecimal = pos + 1;
                break;
            }
            // After a full loop the position is one past the length, so 32,766 characters is the
            // longest text accepted. The test comes after the loop, so a bad character is reported
            // first.
            if (inicioDecimal == 0 && n >= kMaximoPosicion)
                plataforma::Lanzar(plataforma::errDesbordamiento); // the position passed 32,767
            // One zero is moved back to serve as the integer digit: "000" becomes "0" with two
            // zeros on the left.
            if (m_intNum_Ceros_Izquierda > 0 && m_strValor_Entero.empty()) {
                m_strValor_Entero = "0";
                m_intNum_Enteros = 1;
                --m_intNum_Ceros_Izquierda;
            }
            m_dblValor_Entero = ValorCifras(m_strValor_Entero);

            if (inicioDecimal > 0) {
                for (pos = inicioDecimal; pos <= n; ++pos) {
                    const Caracter& c = t[static_cast<std::size_t>(pos - 1)];
                    // A second separator also stops here, so "1.2.3" gives error 3.
                    if (!c.EsDigito()) {
                        m_objValidacion.intError(3);
                        return false;
                    }
                    m_strValor_Decimal += c.bytes;
                    m_intNum_Decimales = Contar(m_intNum_Decimales);
                }
                if (n >= kMaximoPosicion)
                    plataforma::Lanzar(plataforma::errDesbordamiento);
            }
            m_dblValor_Decimal = ValorCifras(m_strValor_Decimal);
            m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;
            // The decimal digits are held as a whole number and scaled by their count: "12,05" is
            // 12 + 5 / 100.
            m_dblValor_Numerico = m_dblValor_Entero + m_dblValor_Decimal / std::pow(10.0, m_intNum_Decimales);
            if (m_booNegativo)
                m_dblValor_Numerico = -m_dblValor_Numerico;
            // Raised last, so an error thrown earlier leaves the format flag down.
            m_objValidacion.booFormato_Correcto(true);
            m_objValidacion.booValor_Correcto(true);
            return true;
        },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

} // namespace utiles
