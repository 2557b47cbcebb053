// Number text analyser: one pass over sign, integer and decimal digits. Counts are 16-bit as
// callers store them, so a text too long to count, or digits too many for a double, end in
// the fault path (error 100) instead of wrapping round.
#include "dll/validators/clsValNumero.h"

#include "dll/validators/internal/FormaIdentificador.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <cmath>
#include <cstdlib>

namespace utiles
{

namespace
{
// A text of n characters leaves the walking position at n + 1, so 32,767 characters already give
// 32,768, one past INT16_MAX. That is why Analizar compares the length with >= and not with >.
constexpr long kMaximoPosicion = 32767;

// The value of a run of decimal digits; overflow (6) when a double cannot hold it.
double ValorCifras(const std::string& p_strCifras)
{
    // A sign followed straight by an accepted separator, as in "+,5", gives an empty integer run,
    // and "12" gives an empty decimal run. Both count as zero.
    if (p_strCifras.empty())
        return 0.0;
    const double v = std::strtod(p_strCifras.c_str(), nullptr);
    // strtod answers infinity, without throwing, for a run of digits beyond the range of a double
    // (about 309 digits), so the result has to be tested here.
    if (!std::isfinite(v))
        plataforma::Lanzar(plataforma::errDesbordamiento);
    return v;
}

// Adds one to a 16-bit count. The limit is tested first because the sum is made as an int and
// narrowing 32,768 back would give a negative count.
int16_t Contar(int16_t p_int)
{
    if (p_int == INT16_MAX)
        plataforma::Lanzar(plataforma::errDesbordamiento);
    return static_cast<int16_t>(p_int + 1);
}
} // namespace

clsValNumero::clsValNumero()
{
    Iniciar_Propiedades();
}

// Call it only from inside a catch block: ErrorActual rethrows the exception in flight, and with
// none in flight the program would terminate.
void clsValNumero::Fallo(const std::string& p_strTitulo)
{
    MostrarFallo(p_strTitulo, ErrorActual());
    m_objValidacion.intError(100);
}

// Groups the integer digits in threes from the right: "1234567" becomes "1.234.567". An empty
// Variant means a full stop, a longer text gives only its first character, and an empty text joins
// the digits without separator. The answer is an empty string when the format is not correct or
// something fails.
std::string clsValNumero::strEntero_con_miles(const plataforma::Variant& p_strSeparador_de_miles)
{
    try {
        if (!booFmt_Correcto())
            return {};
        const std::string sep = p_strSeparador_de_miles.IsEmpty()
                                    ? std::string(".")
                                    : plataforma::Left(p_strSeparador_de_miles.CStr(), 1);
        std::string r;
        int colocadas = 0;
        // The index is unsigned, so it is compared with zero before it is lowered; this visits
        // position 0 and then stops without wrapping.
        for (auto i = m_strValor_Entero.size(); i-- > 0;) {
            // The separator goes in only once a fourth digit is at hand, so "123456" ends as
            // "123.456" with nothing in front.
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
    } catch (...) {
        Fallo("[ValNumero]strEntero_con_miles");
        return {};
    }
}

void clsValNumero::strValor(const std::string& p_strValor)
{
    try {
        m_objValidacion.strValor(p_strValor);
        if (m_objValidacion.booValor_Cambiado() && m_objValidacion.booValor_Iniciado()) {
            // Analizar appends to the digit strings and raises the counts, so the results of the
            // previous text must be cleared first.
            Iniciar_Propiedades();
            Analizar();
            m_objValidacion.booValor_Cambiado(false);
        }
    } catch (...) {
        // The mark is dropped on failure too, so a faulty text is not analysed again just because
        // it is assigned once more.
        m_objValidacion.booValor_Cambiado(false);
        Fallo("Let_strValor");
    }
}

void clsValNumero::strSeparadores_Decimales_Validos(const std::string& p_str)
{
    try {
        if (p_str == m_strSeparadores_Decimales_Validos)
            return;
        m_strSeparadores_Decimales_Validos = p_str;
        if (m_objValidacion.booValor_Iniciado()) {
            // The text itself has not changed, and the base step ignores an equal text unless this
            // mark is raised. Without it the new separators would not be applied to the current
            // value.
            m_objValidacion.booValor_Cambiado(true);
            strValor(m_objValidacion.strValor());
        }
    } catch (...) {
        Fallo("Let_strSeparadores_Decimales_Validos");
    }
}

void clsValNumero::Iniciar_Propiedades()
{
    m_booTiene_Signo = m_booPositivo = m_booNegativo = m_booEs_Decimal = m_booEs_Cero = false;
    // A space stands for "none found" in the sign and the separator. A leading space in the text
    // is also stored as " ", so m_booTiene_Signo is what tells the two cases apart.
    m_strSigno = " ";
    m_strSeparador_Decimal = " ";
    m_intNum_Ceros_Izquierda = m_intNum_Enteros = m_intNum_Decimales = 0;
    m_dblValor_Entero = m_dblValor_Decimal = m_dblValor_Numerico = 0;
    m_strValor_Entero.clear();
    m_strValor_Decimal.clear();
}

// Reads an optional sign, integer digits and, after a separator, decimal digits. "-0012,50" gives
// two left zeros, integer "12", decimals "50" and the value -12.5. Errors are 1 for a bad first
// character, 2 for a separator not accepted and 3 for a non-digit among the decimals. The two
// correctness flags are raised only at the very end, so each early return leaves them down.
bool clsValNumero::Analizar()
{
    try {
        if (!m_objValidacion.booValor_Iniciado())
            return false;
        const std::vector<std::string> t = PartirCaracteres(m_objValidacion.Texto());
        const long n = static_cast<long>(t.size());
        m_booPositivo = true;
        m_booNegativo = false;

        long pos = 1;
        const std::string& primero = t[0];
        if (!EsDigito(primero)) {
            if (primero != "+" && primero != "-" && primero != " ") {
                m_objValidacion.intError(1);
                return false;
            }
            m_booTiene_Signo = true;
            m_strSigno = primero;
            if (primero == "-") {
                m_booPositivo = false;
                m_booNegativo = true;
            }
            pos = 2;
        }

        long inicioDecimal = 0;
        for (; pos <= n; ++pos) {
            const std::string& c = t[static_cast<std::size_t>(pos - 1)];
            if (EsDigito(c)) {
                // Zeros before the first other digit are counted but not stored: "0070" gives two
                // left zeros and the integer text "70".
                if (c == "0" && m_strValor_Entero.empty())
                    m_intNum_Ceros_Izquierda = Contar(m_intNum_Ceros_Izquierda);
                else
                    m_strValor_Entero += c, m_intNum_Enteros = Contar(m_intNum_Enteros);
                continue;
            }
            // When no separators are configured, any character that is not a digit ends the
            // integer part and is taken as the separator.
            if (!m_strSeparadores_Decimales_Validos.empty() &&
                plataforma::InStr(m_strSeparadores_Decimales_Validos, c) == 0) {
                m_objValidacion.intError(2);
                return false;
            }
            m_booEs_Decimal = true;
            m_strSeparador_Decimal = c;
            // Positions start at 1, so 0 can mean that no separator was found. In "12,5" the
            // separator is at 3 and the decimals start at 4.
            inicioDecimal = pos + 1;
            break;
        }
        if (inicioDecimal == 0 && n >= kMaximoPosicion)
            plataforma::Lanzar(plataforma::errDesbordamiento); // the position passed 32,767
        // When all the integer digits were zeros, one of them is the value and not padding: "000"
        // becomes integer "0" with one digit and two left zeros.
        if (m_intNum_Ceros_Izquierda > 0 && m_strValor_Entero.empty()) {
            m_strValor_Entero = "0";
            m_intNum_Enteros = 1;
            --m_intNum_Ceros_Izquierda;
        }
        m_dblValor_Entero = ValorCifras(m_strValor_Entero);

        if (inicioDecimal > 0) {
            for (pos = inicioDecimal; pos <= n; ++pos) {
                const std::string& c = t[static_cast<std::size_t>(pos - 1)];
                if (!EsDigito(c)) {
                    m_objValidacion.intError(3);
                    return false;
                }
                m_strValor_Decimal += c;
                m_intNum_Decimales = Contar(m_intNum_Decimales);
            }
            if (n >= kMaximoPosicion)
                plataforma::Lanzar(plataforma::errDesbordamiento);
        }
        m_dblValor_Decimal = ValorCifras(m_strValor_Decimal);
        m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;
        // The decimals were converted as a whole number and are scaled by their digit count, which
        // keeps their leading zeros in effect: "05" is 5 / 10^2 = 0.05.
        m_dblValor_Numerico = m_dblValor_Entero + m_dblValor_Decimal / std::pow(10.0, m_intNum_Decimales);
        if (m_booNegativo)
            m_dblValor_Numerico = -m_dblValor_Numerico;
        m_objValidacion.booFormato_Correcto(true);
        m_objValidacion.booValor_Correcto(true);
        return true;
    } catch (...) {
        Fallo("[ValNumero]Analizar");
        return false;
    }
}

} // namespace utiles
