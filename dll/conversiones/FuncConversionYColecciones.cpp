// Conversions of a value between its database, memory, screen and record-file forms. Screen
// texts use the module's decimal comma and full-stop grouping whatever the regional settings;
// dates are checked as real calendar dates. Input that does not convert is reported and
// answered as an empty Variant so that no typed write stores a made-up zero.
#include "dll/conversiones/FuncConversionYColecciones.h"

#include "dll/conversiones/internal/Comun.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Fecha.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <optional>

namespace conversiones
{

using namespace plataforma;
using namespace comun;

namespace
{

bool EsBlanco(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EsHex(char c)
{
    return EsDigito(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// True when the leading-number reading finds a number at all (blanks skipped anywhere).
bool booTieneNumeroInicial(const std::string& p_strTexto)
{
    // The number reading gives 0 both for "0" and for "abc"; this test lets lngLeerEntero tell
    // them apart and report the second. Blanks go first because "- 1 2" counts as a number too.
    std::string t;
    t.reserve(p_strTexto.size());
    for (char c : p_strTexto)
        if (!EsBlanco(c))
            t += c;
    size_t i = 0;
    // A prefix needs a digit behind it: "&HG" is refused here, and a bare "&H" falls through to
    // the tests below and fails them.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o'))
        return EsHex(t[2]);
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    if (i < t.size() && EsDigito(t[i]))
        return true;
    // A point counts when a digit follows, as in ".5" or "-.5"; the length test keeps t[i + 1]
    // inside the text.
    return i + 1 < t.size() && t[i] == '.' && EsDigito(t[i + 1]);
}

// Whole numbers as strEnteroLNG_PAN groups them: "1.234.567", "-1.234", "1.234.567-", "123-".
bool booLeerEnteroAgrupado(const std::string& p_strTexto, int64_t& p_lngValor)
{
    // This is a strict shape test: it returns false without a report when the text is not grouped,
    // so that lngEnteroPAN_MEM can try the general reading. p_lngValor is written only on success.
    std::string t = p_strTexto;
    bool negativo = false;
    // One sign is taken, the front one first. In "-1.234-" the second minus stays in t and fails
    // the digit test.
    if (!t.empty() && t.front() == '-') {
        negativo = true;
        t.erase(0, 1);
    } else if (!t.empty() && t.back() == '-') {
        negativo = true;
        t.pop_back();
    }
    // The sign behind is looked up in the original text, because t has already lost it.
    const bool signoDetras = !p_strTexto.empty() && p_strTexto.back() == '-' && p_strTexto.front() != '-';
    // With this limit and groups of three at most 15 digits get through, so v below cannot
    // overflow 64 bits.
    if (t.empty() || t.size() > 20)
        return false;
    size_t primerGrupo = t.find('.');
    if (primerGrupo == std::string::npos) {
        // Without separators only the sign written behind marks it as grouped.
        if (!signoDetras)
            return false;
        // Pretending a separator after the last character lets the checks below serve both forms:
        // "123-" passes with a first group of 3, while "1234-" has 4 and is refused.
        primerGrupo = t.size();
    }
    if (primerGrupo < 1 || primerGrupo > 3)
        return false;
    for (size_t i = 0; i < t.size(); ++i) {
        // From the first point on there must be a point each four positions and digits elsewhere:
        // in "1.234.567" the points belong at 1 and 5.
        const bool posicionPunto = i >= primerGrupo && (i - primerGrupo) % 4 == 0;
        if (posicionPunto ? t[i] != '.' : !EsDigito(t[i]))
            return false;
    }
    // The last group must be complete. "1.23" is 3 characters past its first group and is refused,
    // so its point is left to be read as a decimal one.
    if ((t.size() - primerGrupo) % 4 != 0)
        return false;
    int64_t v = 0;
    for (char c : t)
        if (EsDigito(c))
            v = v * 10 + (c - '0');
    p_lngValor = negativo ? -v : v;
    return true;
}

// The leading-number reading converted to a long, halves to even.
int32_t lngLeerEntero(const std::string& p_strTexto, const std::string& p_strTitulo, bool* p_booCorrecto)
{
    Marcar(p_booCorrecto, true);
    // An empty text is a valid 0 and leaves the flag true; a text that holds no number is reported
    // and marks it false.
    if (Trim(p_strTexto).empty())
        return 0;
    if (!booTieneNumeroInicial(p_strTexto)) {
        Informar(DescripcionError(errTiposNoCoinciden), p_strTitulo);
        Marcar(p_booCorrecto, false);
        return 0;
    }
    // A number beyond the range of a long makes CLng fail inside the trap. The empty optional then
    // keeps that failure apart from a value of 0.
    if (auto n = plataforma::Atrapar(p_strTitulo, std::optional<int32_t>(),
                                     [&] { return std::optional<int32_t>(CLng(Val(p_strTexto))); }))
        return *n;
    Marcar(p_booCorrecto, false);
    return 0;
}

std::string strDosDigitos(int32_t n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// Meant for values from 0 up, since a minus sign would count as a digit. The callers check their
// ranges before they format.
std::string strCuatroDigitos(int32_t n)
{
    std::string s = std::to_string(n);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// A part of a date or time read as a long: empty or unreadable gives 0.
int32_t lngParte(const std::string& p_strDigitos)
{
    // Leading zeros do not count towards the size of a long.
    const size_t primera = p_strDigitos.find_first_not_of('0');
    // Nine significant digits always fit in 32 bits; a longer part counts as unreadable and gives
    // 0 instead of overflowing.
    if (primera == std::string::npos || p_strDigitos.size() - primera > 9)
        return 0;
    // The callers gather digits alone, so strtol reads to the end of the text and there is no sign
    // to handle.
    return static_cast<int32_t>(std::strtol(p_strDigitos.c_str() + primera, nullptr, 10));
}

// A trimmed text with a positive length: a date or time normalised (p_booFormateado), any
// other text cut to the length.
std::string strTextoAjustado(const std::string& p_strTexto, int32_t p_lngLongitud,
                             const std::string& p_strFormatoGenerico, bool& p_booFormateado)
{
    // The flag is set on each path, the early return included, so the caller can rely on it.
    p_booFormateado = false;
    // Without a positive length the generic format is ignored as well, and a date comes back as
    // typed.
    if (p_lngLongitud <= 0)
        return p_strTexto;
    const std::string formato = UCase(Trim(p_strFormatoGenerico));
    // The flag tells that a date or time format was applied, not that it succeeded: an unreal date
    // still sets it and returns an empty text. strTextoMEM_PAN uses it to leave these texts
    // without zero filling.
    p_booFormateado = formato == "FECHA" || formato == "HORA";
    if (formato == "FECHA")
        return strNormalizarFecha(p_strTexto);
    if (formato == "HORA")
        return strNormalizarHora(p_strTexto);
    // Length is counted in characters. The second Trim may shorten the cut text further when it
    // ends in a blank.
    return Len(p_strTexto) > p_lngLongitud ? Trim(Left(p_strTexto, p_lngLongitud)) : p_strTexto;
}

// The amount as strImporteMEM_PAN writes it, with the decimal separator given.
std::string strImporteConSeparador(Currency p_curImporte, bool p_booSeparadoresMiles, int16_t p_intDecimales,
                                   bool p_booMostrarCero, bool* p_booCorrecto, std::string_view p_strSeparador)
{
    Marcar(p_booCorrecto, true);
    // A currency holds four decimal places, so more cannot be asked for, and a negative count
    // means none.
    const int decimales = p_intDecimales < 0 ? 0 : (p_intDecimales > 4 ? 4 : p_intDecimales);
    // Zero is tested on the amount before rounding. 0,004 at 2 decimals is not zero here, so it
    // goes on and is written with its zeros even when zeros are to be hidden.
    if (p_curImporte.esCero() && !p_booMostrarCero)
        return {};
    // Rounding gets its own flag because p_booCorrecto may be null, and the result has to be known
    // here in either case.
    bool correcto = true;
    const Currency redondeado = curRedondear(p_curImporte, static_cast<int16_t>(decimales), &correcto);
    if (!correcto) {
        Marcar(p_booCorrecto, false);
        return {};
    }
    const int64_t v = redondeado.diezMilesimas();
    // The negation is done unsigned, because the lowest 64-bit value has no positive counterpart
    // and -v would overflow.
    const uint64_t magnitud = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string entero = std::to_string(magnitud / Currency::Escala);
    // The digits are grouped while still without sign; the minus is put in front afterwards.
    if (p_booSeparadoresMiles)
        entero = strPonerSeparadoresMiles(entero);
    std::string resultado;
    resultado.reserve(entero.size() + 7);
    if (v < 0)
        resultado += '-';
    resultado += entero;
    if (decimales > 0) {
        // The four fraction digits are written from the right, which keeps leading zeros: a
        // remainder of 500 becomes "0500", and two decimals take "05". The digits cut off are
        // zeros after the rounding above.
        char fraccion[5];
        uint64_t f = magnitud % Currency::Escala;
        for (int i = 3; i >= 0; --i, f /= 10)
            fraccion[i] = static_cast<char>('0' + f % 10);
        resultado += p_strSeparador;
        resultado.append(fraccion, static_cast<size_t>(decimales));
    }
    return resultado;
}

std::string strImporteConPunto(Currency p_curImporte, int32_t p_lngDecimales, const char* p_szTitulo,
                               bool* p_booCorrecto)
{
    Marcar(p_booCorrecto, true);
    // The trap covers CInt, which fails for a count beyond 16 bits before the clamp to 0..4 can
    // act. The result is then an empty optional, and the flag is set false below.
    auto r = plataforma::Atrapar(p_szTitulo, std::optional<std::string>(), [&] {
        const int16_t decimales = CInt(static_cast<double>(p_lngDecimales));
        // Without thousands the only separator is the decimal one: written as a point at once.
        return std::optional<std::string>(
            strImporteConSeparador(p_curImporte, false, decimales, false, p_booCorrecto, "."));
    });
    // A failed rounding also arrives here, as an empty text with the flag already false. A zero
    // amount is an empty text too, but with the flag true, because the call above hides zeros.
    if (r)
        return std::move(*r);
    Marcar(p_booCorrecto, false);
    return {};
}

} // namespace

// The type held by the Variant picks the routine, and the parameters that do not apply to that
// type are ignored: an amount takes no notice of length, code or zero filling.
std::string strValorMEM_PAN(const Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                            bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                            const std::string& p_strFormatoGenerico, bool p_booCerosIZQ, bool p_booCerosDER)
{
    return plataforma::Atrapar("MEM->PAN", std::string(), [&]() -> std::string {
        switch (p_varValor.VarType()) {
        case TipoVariant::Long:
            // The two zero-filling flags change places here: this function takes left before
            // right, while strEnteroLNG_PAN and strTextoMEM_PAN take right before left.
            return strEnteroLNG_PAN(p_varValor.CLng(), p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles,
                                    p_booCodigo, p_booCerosDER, p_booCerosIZQ);
        case TipoVariant::Currency:
            return strImporteMEM_PAN(p_varValor.CCur(), p_booSeparadoresMiles,
                                     CInt(static_cast<double>(p_lngDecimales)), p_booMostrarCero);
        case TipoVariant::String:
            return strTextoMEM_PAN(*p_varValor.SiTexto(), p_lngLongitud, p_strFormatoGenerico, p_booCodigo,
                                   p_booCerosDER, p_booCerosIZQ);
        case TipoVariant::Boolean:
            return strLogicoMEM_PAN(p_varValor.CBool());
        // Any other type, an empty value included, is reported with its type number and shown as
        // an empty text.
        default:
            Informar("Variable de tipo no tratable '" +
                         std::to_string(static_cast<int>(p_varValor.VarType())) + "'",
                     "");
            return {};
        }
    });
}

// The result is a Variant of the memory type named, or an empty one when the text does not
// convert. Callers must tell that empty value from a 0, which an empty text gives for "CUR" and
// "LNG".
Variant varValorPAN_MEM(std::string& p_strTexto, const std::string& p_strTipoMemoria, int32_t p_lngLongitud,
                        int32_t p_lngDecimales, const std::string& p_strFormatoGenerico, bool p_booPuntoComa,
                        bool p_booSigno)
{
    return plataforma::Atrapar("PAN->MEM", Variant(), [&]() -> Variant {
        // The caller's own string is changed: it comes back trimmed, and for an amount also with
        // its point turned into a comma.
        p_strTexto = Trim(p_strTexto);
        const std::string tipo = UCase(Trim(p_strTipoMemoria));
        bool correcto = true;
        if (tipo == "CUR") {
            // This must come before the amount is read, because curImportePAN_MEM splits with the
            // module's separator, the comma.
            if (p_booPuntoComa)
                p_strTexto = strPuntoAComa(p_strTexto);
            Currency importe = curImportePAN_MEM(p_strTexto, p_lngDecimales, &correcto);
            if (!correcto)
                return {};
            // Where no sign is allowed, a negative amount becomes 0 without a report; whole
            // numbers below follow the same rule.
            if (!p_booSigno && importe < Currency())
                importe = Currency();
            return importe;
        }
        if (tipo == "LNG") {
            int32_t entero = lngEnteroPAN_MEM(p_strTexto, &correcto);
            if (!correcto)
                return {};
            if (!p_booSigno && entero < 0)
                entero = 0;
            return entero;
        }
        if (tipo == "STR") {
            // With a positive length, a date or time that is not real comes back empty. Together
            // with a typed text that is not empty, this tells a refusal from a field left blank.
            std::string texto = strTextoPAN_MEM(p_strTexto, p_lngLongitud, p_strFormatoGenerico);
            const std::string formato = UCase(Trim(p_strFormatoGenerico));
            // A typed date or time that is no real one is refused, not stored as empty.
            if (p_lngLongitud > 0 && texto.empty() && !p_strTexto.empty() &&
                (formato == "FECHA" || formato == "HORA")) {
                Informar((formato == "FECHA" ? "La fecha '" : "La hora '") + p_strTexto + "' no es válida",
                         "PAN->MEM");
                return {};
            }
            return texto;
        }
        if (tipo == "BOO") {
            const std::string marca = UCase(p_strTexto);
            // An empty mark passes and means no; anything else but S or N, in either case, is
            // reported.
            if (!marca.empty() && marca != "S" && marca != "N") {
                Informar(DescripcionError(errTiposNoCoinciden), "PAN->MEM");
                return {};
            }
            // strLogicoPAN_MEM answers a boolean written as text, so it goes through a Variant to
            // become a real boolean again.
            return Variant(strLogicoPAN_MEM(p_strTexto)).CBool();
        }
        Informar("Variable de tipo no tratable '" + p_strTipoMemoria + "'", "");
        // An unknown type is reported too, but here the trimmed text itself is returned and not an
        // empty value.
        return p_strTexto;
    });
}

std::string strTextoBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud,
                            const std::string& p_strTipo)
{
    return plataforma::Atrapar("(string) BAS -> MEM", std::string(), [&]() -> std::string {
        std::string texto = Trim(p_strTexto);
        // Only a type with an F can be "FEC": the others are not trimmed and compared.
        const bool conF =
            std::any_of(p_strTipo.begin(), p_strTipo.end(), [](char c) { return c == 'F' || c == 'f'; });
        // A date leaves here at once, so the length given does not apply to it.
        if (conF && IgualesSinCaso(Trim(p_strTipo), "FEC"))
            return strFechaBAS_MEM(texto);
        // A text holds no more characters than bytes: only a longer one is counted.
        if (p_lngLongitud > 0 && texto.size() > static_cast<size_t>(p_lngLongitud) &&
            Len(texto) > p_lngLongitud)
            return Trim(Left(texto, p_lngLongitud));
        return texto;
    });
}

int32_t lngEnteroBAS_MEM(const std::string& p_strTexto, int32_t p_lngLongitud, bool* p_booCorrecto)
{
    // The form the database keeps (digits, a sign at most, within the length and the range) is
    // read at once; any other goes through the runtime's reading.
    const std::string_view digitos =
        std::string_view(p_strTexto).substr(p_strTexto.rfind('-', 0) == 0 ? 1 : 0);
    // Nine digits fit in a long whatever they are, so the loop needs no overflow test. The length
    // is compared with the whole text, sign included, because the slower path cuts that same text.
    if (digitos.size() <= 9 &&
        (p_lngLongitud <= 0 || p_strTexto.size() <= static_cast<size_t>(p_lngLongitud)) &&
        plataforma::SoloDigitos(digitos)) {
        int32_t n = 0;
        for (char c : digitos)
            n = n * 10 + (c - '0');
        Marcar(p_booCorrecto, true);
        // The sizes differ only when a leading minus was left out of digitos.
        return digitos.size() == p_strTexto.size() ? n : -n;
    }
    // The text is cut to the length before it is read, so "12345" with length 3 gives 123. The
    // type "TXT" has no F, which keeps it clear of the date branch.
    return lngLeerEntero(strTextoBAS_MEM(p_strTexto, p_lngLongitud, "TXT"), "(long) BAS -> MEM",
                         p_booCorrecto);
}

std::string strTextoPAN_MEM(const std::string& p_strTexto, int32_t p_lngLongitud,
                            const std::string& p_strFormatoGenerico)
{
    // The trimmed text is set before the trapped block, so a failure inside leaves it as the
    // answer.
    std::string resultado = Trim(p_strTexto);
    plataforma::Atrapar("PAN->MEM (string)", [&] {
        bool formateado = false;
        resultado = strTextoAjustado(resultado, p_lngLongitud, p_strFormatoGenerico, formateado);
    });
    return resultado;
}

std::string strTextoMEM_PAN(const std::string& p_strTexto, int32_t p_lngLongitud,
                            const std::string& p_strFormatoGenerico, bool p_booCodigo, bool p_booCerosDER,
                            bool p_booCerosIZQ)
{
    std::string resultado = Trim(p_strTexto);
    plataforma::Atrapar("MEM->PAN (string)", [&] {
        bool formateado = false;
        resultado = strTextoAjustado(resultado, p_lngLongitud, p_strFormatoGenerico, formateado);
        if (p_lngLongitud > 0 && !formateado) {
            const long longitud = Len(resultado);
            // Filling applies to codes made of digits and shorter than the length: "42" with
            // length 5 becomes "00042" on the left or "42000" on the right. An empty code stays
            // empty.
            if (longitud < p_lngLongitud && p_booCodigo && !resultado.empty() && booSoloDigitos(resultado)) {
                const std::string relleno(static_cast<size_t>(p_lngLongitud - longitud), '0');
                if (p_booCerosIZQ)
                    resultado = relleno + resultado;
                if (p_booCerosDER)
                    resultado += relleno;
            }
        }
    });
    return resultado;
}

int32_t lngEnteroPAN_MEM(const std::string& p_strTexto, bool* p_booCorrecto)
{
    int64_t agrupado = 0;
    // The grouped form has to be tried first: the general reading takes the point as a decimal
    // one, so "1.234" would end as 1 instead of 1234.
    if (booLeerEnteroAgrupado(Trim(p_strTexto), agrupado)) {
        Marcar(p_booCorrecto, true);
        // A grouped number can have up to 15 digits, so it is compared in 64 bits before it is
        // narrowed.
        if (agrupado >= std::numeric_limits<int32_t>::min() &&
            agrupado <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(agrupado);
        Informar(DescripcionError(errDesbordamiento), "PAN->MEM (long)");
        Marcar(p_booCorrecto, false);
        return 0;
    }
    return lngLeerEntero(p_strTexto, "PAN->MEM (long)", p_booCorrecto);
}

std::string strEnteroLNG_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                             bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER,
                             bool p_booCerosIZQ)
{
    const int32_t longitud = p_lngLongitud < 0 ? 0 : p_lngLongitud;
    if (p_lngValor == 0 && !p_booMostrarCero)
        return {};
    std::string texto = std::to_string(p_lngValor);
    if (p_booCodigo && longitud > 0) {
        // A code is written without its sign. The absolute value is taken in 64 bits because that
        // of -2147483648 does not fit in 32.
        texto = std::to_string(std::llabs(static_cast<long long>(p_lngValor)));
        const size_t n = static_cast<size_t>(longitud);
        // A code too long keeps its first digits: 12345 with length 3 gives "123".
        if (texto.size() > n)
            texto.resize(n);
        // Left filling goes first and reaches the full length, so with both flags set the right
        // filling finds nothing to add.
        if (p_booCerosIZQ && texto.size() < n)
            texto.insert(0, n - texto.size(), '0');
        if (p_booCerosDER && texto.size() < n)
            texto.append(n - texto.size(), '0');
    }
    // Grouping comes last, so the length above counts digits and not separators.
    if (p_booSeparadoresMiles)
        texto = strPonerSeparadoresMiles(texto);
    return texto;
}

Currency curImportePAN_MEM(const std::string& p_strTexto, int32_t p_lngDecimales, bool* p_booCorrecto)
{
    Marcar(p_booCorrecto, true);
    const std::string texto = Trim(p_strTexto);
    // A field left blank is a valid amount of 0, with the flag still true.
    if (texto.empty())
        return Currency();
    if (texto.find_first_of("0123456789") == std::string::npos) {
        // A text without any digit is not an amount: reported, never read as 0 silently.
        Informar(DescripcionError(errTiposNoCoinciden), "PAN->MEM (currency)");
        Marcar(p_booCorrecto, false);
        return Currency();
    }
    std::string signo, entero, decimales;
    voidSepararNumeroEnPartes(texto, strSeparadorDecimal(), signo, entero, decimales, 4);
    bool correcto = true;
    // Forming the amount and rounding it share one local flag, and rounding is tried only on an
    // amount that was formed. Either failure ends in the common exit below, with 0 and the
    // caller's flag false.
    const Currency importe = curFormarCurrency(signo, entero, decimales, &correcto);
    if (correcto) {
        const int16_t n =
            static_cast<int16_t>(p_lngDecimales < 0 ? 0 : (p_lngDecimales > 4 ? 4 : p_lngDecimales));
        const Currency redondeado = curRedondear(importe, n, &correcto);
        if (correcto)
            return redondeado;
    }
    Marcar(p_booCorrecto, false);
    return Currency();
}

std::string strImporteMEM_PAN(Currency p_curImporte, bool p_booSeparadoresMiles, int16_t p_intDecimales,
                              bool p_booMostrarCero, bool* p_booCorrecto)
{
    // Shares its steps with strImporteConPunto, so screen and database texts round alike and
    // differ in separator, grouping and the showing of zero.
    return strImporteConSeparador(p_curImporte, p_booSeparadoresMiles, p_intDecimales, p_booMostrarCero, p_booCorrecto,
                                  strSeparadorDecimal());
}

std::string strLogicoPAN_MEM(const std::string& p_strTexto)
{
    // "S" in either case, with or without blanks around it, is true and the rest is false.
    // Refusing other marks is left to varValorPAN_MEM.
    return Variant(UCase(Trim(p_strTexto)) == "S").CStr();
}

std::string strLogicoMEM_PAN(bool p_booValor)
{
    return p_booValor ? "S" : "N";
}

std::string strPuntoAComa(const std::string& p_strTexto)
{
    return plataforma::Atrapar("", p_strTexto, [&] {
        // The point is changed only when it is the single one and there is no comma: "12.5"
        // becomes "12,5", while "1.234.567" and "1.234,5" stay as they are because their points
        // can be grouping.
        if (p_strTexto.find(',') == std::string::npos) {
            const size_t primero = p_strTexto.find('.');
            if (primero != std::string::npos && primero == p_strTexto.rfind('.')) {
                std::string texto = p_strTexto;
                texto[primero] = ',';
                return texto;
            }
        }
        return p_strTexto;
    });
}

std::string strFechaBAS_MEM(const std::string& p_strTexto)
{
    const std::string texto = Trim(p_strTexto);
    // The text is read by position as year, month and day: "2024-03-15" is turned into
    // "15-03-2024" and normalised to "15/03/2024". The characters at positions 5 and 8 are not
    // looked at, and any other length gives an empty text.
    if (Len(texto) != 10)
        return {};
    return strNormalizarFecha(Mid(texto, 9, 2) + "-" + Mid(texto, 6, 2) + "-" + Mid(texto, 1, 4));
}

// Splits without validating: parts may be out of range, so strNormalizarFecha and
// strFormatearFecha check them afterwards.
void voidDescomponerFecha(const std::string& p_strFecha, int32_t& p_lngDia, int32_t& p_lngMes,
                          int32_t& p_lngAnio)
{
    std::string texto = p_strFecha;
    // Six or eight digits in a row are cut as day, month and year: "150324" becomes "15-03-24".
    if ((texto.size() == 6 || texto.size() == 8) && booSoloDigitos(texto))
        texto = texto.substr(0, 2) + "-" + texto.substr(2, 2) + "-" + texto.substr(4);
    std::string partes[3];
    int parte = 0;
    // Characters that are neither digits nor separators are skipped. After the second separator
    // the index stays at 2, which keeps it inside the array; later digits join the year.
    for (char c : texto) {
        if (EsDigito(c))
            partes[parte] += c;
        else if ((c == '-' || c == '/' || c == '.') && parte < 2)
            ++parte;
    }
    p_lngDia = lngParte(partes[0]);
    p_lngMes = lngParte(partes[1]);
    p_lngAnio = lngParte(partes[2]);
    // Years up to 50 go to 2000 and 51 to 99 to 1900: "24" gives 2024 and "75" gives 1975. A
    // missing year reads as 0 and so becomes 2000.
    if (p_lngAnio >= 0 && p_lngAnio <= 50)
        p_lngAnio += 2000;
    else if (p_lngAnio >= 51 && p_lngAnio <= 99)
        p_lngAnio += 1900;
}

std::string strNormalizarFecha(const std::string& p_strFecha)
{
    const std::string texto = Trim(p_strFecha);
    if (texto.empty())
        return {};
    int32_t dia = 0, mes = 0, anio = 0;
    voidDescomponerFecha(texto, dia, mes, anio);
    // The month must be known to be 1 to 12 before it is handed to DiasDelMes, and the year limit
    // keeps the result at four digits.
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1 || anio > 9999)
        return {};
    // Only real calendar dates: 31/02 or 29/02 of a common year are refused.
    if (dia > DiasDelMes(anio, mes))
        return {};
    return strDosDigitos(dia) + "/" + strDosDigitos(mes) + "/" + strCuatroDigitos(anio);
}

std::string strFormatearFecha(const std::string& p_strTexto)
{
    int32_t dia = 0, mes = 0, anio = 0;
    voidDescomponerFecha(Trim(p_strTexto), dia, mes, anio);
    // DiasDelMes stands last so that it is called with a checked month and year. A text that is no
    // real date comes back exactly as it was given, where strNormalizarFecha would answer an empty
    // one.
    if (mes < 1 || mes > 12 || dia < 1 || anio < 1 || anio > 9999 || dia > DiasDelMes(anio, mes))
        return p_strTexto;
    return strDosDigitos(dia) + "-" + strDosDigitos(mes) + "-" + strCuatroDigitos(anio);
}

void voidDescomponerHora(const std::string& p_strHora, int32_t& p_lngHoras, int32_t& p_lngMinutos,
                         int32_t& p_lngSegundos)
{
    std::string partes[3];
    int parte = 0;
    // Only ":" separates, and missing parts become 0. Without colons "0930" is read as 930 hours,
    // which strNormalizarHora then refuses.
    for (char c : p_strHora) {
        if (EsDigito(c))
            partes[parte] += c;
        else if (c == ':' && parte < 2)
            ++parte;
    }
    p_lngHoras = lngParte(partes[0]);
    p_lngMinutos = lngParte(partes[1]);
    p_lngSegundos = lngParte(partes[2]);
}

std::string strNormalizarHora(const std::string& p_strHora)
{
    const std::string texto = Trim(p_strHora);
    if (texto.empty())
        return {};
    int32_t horas = 0, minutos = 0, segundos = 0;
    voidDescomponerHora(texto, horas, minutos, segundos);
    // Since missing parts are 0, a short time is completed: "9:30" gives "09:30:00" and "9" gives
    // "09:00:00".
    if (horas < 0 || horas > 23 || minutos < 0 || minutos > 59 || segundos < 0 || segundos > 59)
        return {};
    return strDosDigitos(horas) + ":" + strDosDigitos(minutos) + ":" + strDosDigitos(segundos);
}

std::string strImporteMEM_BAS(Currency p_curImporte, int32_t p_lngDecimales, bool* p_booCorrecto)
{
    // Database and record-file texts come from the same routine and differ only in the title used
    // for a trapped failure.
    return strImporteConPunto(p_curImporte, p_lngDecimales, "MEM->BAS (currency)", p_booCorrecto);
}

std::string strImporteMEM_FIC(Currency p_curImporte, int32_t p_lngDecimales, bool* p_booCorrecto)
{
    return strImporteConPunto(p_curImporte, p_lngDecimales, "MEM->FIC (currency)", p_booCorrecto);
}

std::string strQuitarPuntoDecimal(std::string& p_strTexto)
{
    const size_t punto = p_strTexto.find('.');
    // A text without a point gives an empty text, not the text itself, so the amount must be
    // written with decimals: "1234.50" gives "123450". Only the first point is taken out.
    if (punto == std::string::npos)
        return {};
    return p_strTexto.substr(0, punto) + p_strTexto.substr(punto + 1);
}

std::string strInvertirFecha(const std::string& p_strTexto)
{
    const std::string texto = Trim(p_strTexto);
    // Expects day, month and year in eight characters and turns "15032024" into "20240315", a form
    // that sorts by date. Neither the digits nor the calendar are checked; another length gives an
    // empty text.
    if (Len(texto) != 8)
        return {};
    return Mid(texto, 5, 4) + Mid(texto, 3, 2) + Mid(texto, 1, 2);
}

} // namespace conversiones
