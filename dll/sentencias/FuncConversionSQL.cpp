// Conversions between memory values and database texts for the SQL generator.
#include "dll/sentencias/FuncConversionSQL.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cctype>

namespace sentencias
{
using plataforma::TipoVariant;
using plataforma::Trim;

// The meaning of p_lngLongitud changes with the type: decimals for an amount, characters for a
// text, nothing for a whole number or a Boolean. An empty answer is what the column code turns
// into NULL, so a zero or a blank text ends as NULL in the statement.
std::string strValorMEM_BAS(const plataforma::Variant& p_varValor, int32_t p_lngLongitud)
{
    std::string r;
    switch (p_varValor.VarType()) {
    case TipoVariant::Integer:
    case TipoVariant::Long:
        r = strEnteroLNG_PAN(p_varValor.CLng());
        break;
    case TipoVariant::Currency: {
        // An amount whose rounding leaves the range fails the statement rather than becoming NULL.
        bool correcto = true;
        // A length outside 0 to 4 is brought to the nearest end, as an amount keeps four decimals
        // at most: 10 asks for 4, -1 for 0.
        r = conversiones::strImporteMEM_BAS(p_varValor.CCur(), std::clamp<int32_t>(p_lngLongitud, 0, 4),
                                            &correcto);
        if (!correcto)
            plataforma::Lanzar(plataforma::errDesbordamiento);
        break;
    }
    case TipoVariant::String:
        r = strTextoMEM_PAN(*p_varValor.SiTexto(), p_lngLongitud);
        break;
    case TipoVariant::Boolean:
        r = conversiones::strLogicoMEM_PAN(p_varValor.CBool());
        break;
    // The box names the type by its number; r stays empty, so the caller goes on as if the value
    // were NULL.
    default:
        plataforma::MsgBox("Variable de tipo no tratable '" +
                               std::to_string(static_cast<int>(p_varValor.VarType())) + "'",
                           plataforma::vbInformation, "");
        break;
    }
    return Trim(r);
}

std::string strEnteroLNG_PAN(int32_t p_lngValor)
{
    return p_lngValor == 0 ? std::string() : std::to_string(p_lngValor);
}

std::string strTextoMEM_PAN(const std::string& p_strTexto, int32_t p_lngLongitud)
{
    std::string t = Trim(p_strTexto);
    // The cut can leave a blank at the new end, hence the second Trim: "AB CD" cut to 3 is "AB "
    // and comes out as "AB".
    if (p_lngLongitud > 0 && plataforma::Len(t) > p_lngLongitud)
        t = Trim(plataforma::Left(t, p_lngLongitud));
    return t;
}

std::string strFechaMEM_BAS(const std::string& p_strTexto)
{
    std::string f = conversiones::strNormalizarFecha(p_strTexto);
    if (f.size() != 10)
        return {};
    // The normalised text has the day at 0, the month at 3 and the year at 6: "05/03/2024" becomes
    // "2024-03-05".
    return f.substr(6, 4) + "-" + f.substr(3, 2) + "-" + f.substr(0, 2);
}

plataforma::Currency curImporteBAS_MEM(const std::string& p_strTexto, int32_t p_lngDecimales)
{
    // The form the database keeps ("-1234.5678", well inside the range) is read exactly at once;
    // any other goes through the screen's reading, which forgives more.
    const size_t punto = p_strTexto.find('.');
    const size_t entero = punto == std::string::npos ? p_strTexto.size() : punto;
    // For "-1234.5678" entero is 5, sign included, and the full stop with its decimals takes 5
    // characters, so it passes; "1.23456" takes 6 and goes on below, as does "1234,5", which
    // booEsNumeroBAS refuses. A text that desdeTexto cannot turn into an amount falls through as
    // well.
    if (entero <= 15 && (punto == std::string::npos || p_strTexto.size() - punto <= 5) &&
        booEsNumeroBAS(p_strTexto))
        if (const auto exacto = plataforma::Currency::desdeTexto(p_strTexto))
            return conversiones::curRedondear(
                *exacto, static_cast<int16_t>(std::clamp<int32_t>(p_lngDecimales, 0, 4)));
    std::string t = plataforma::UCase(Trim(p_strTexto));
    if (t.empty())
        return {};
    std::string sep = conversiones::strSeparadorDecimal();
    // curImportePAN_MEM reads the screen's separator, so with a comma "1234.5" becomes "1234,5".
    // Just the last full stop is changed.
    if (sep != ".") {
        auto punto = t.rfind('.');
        if (punto != std::string::npos)
            t.replace(punto, 1, sep);
    }
    return conversiones::curImportePAN_MEM(t, p_lngDecimales);
}

bool booLogicoBAS_MEM(const std::string& p_strTexto)
{
    return plataforma::UCase(conversiones::strTextoBAS_MEM(p_strTexto, 0, "TXT")) == "S";
}

plataforma::Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                                       const std::string& p_strDecimales)
{
    return conversiones::curFormarCurrency(Trim(p_strSigno), Trim(p_strEntero), Trim(p_strDecimales));
}

bool booEsNumeroBAS(const std::string& p_strTexto)
{
    std::string_view t = p_strTexto;
    if (!t.empty() && t.front() == '-')
        t.remove_prefix(1);
    const size_t punto = t.find('.');
    if (punto == std::string_view::npos)
        return plataforma::SoloDigitos(t);
    // The split is at the first full stop, so in "1.2.3" the second part is "2.3" and fails.
    // Blanks, a plus sign and commas fail too.
    return plataforma::SoloDigitos(t.substr(0, punto)) && plataforma::SoloDigitos(t.substr(punto + 1));
}

bool booNombreValido(const std::string& p_strNombre)
{
    if (p_strNombre.empty())
        return false;
    // Bytes from 0x80 up pass, so accented letters in UTF-8 are accepted. The loop variable is
    // unsigned because std::isalnum is undefined for negative values.
    for (unsigned char c : p_strNombre)
        if (!(std::isalnum(c) || c == '_' || c >= 0x80))
            return false;
    return true;
}

} // namespace sentencias
