// The display rules of the viewer. Amounts are written in the Spanish form (full stops
// between thousands, a decimal comma); numbers lose their leading zeros; codes keep theirs.
#include "dll/lupa/ComposicionRegistro.h"

#include "dll/conversiones/BFG_FOR.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/Texto.h"
#include "plataforma/Variant.h"

#include <algorithm>
#include <cmath>

namespace lupa
{

namespace
{

// "FECHA" is ours: a date of eight digits, year first, written day/month/year.
const char* const kTipos[] = {"IMPORTE",     "NUMERO", "CODIGO_DER", "CODIGO_IZQ",
                              "NUMERO_CERO", "FILLER", "OCULTO",     "FECHA"};

// Plain text (class 31) into a width: cut to its first characters, blanks as fill.
std::string Texto(const std::string& s, long ancho, bool derecha)
{
    // Cutting comes before filling, so the fill's length cannot go below zero. "AB" in a width of
    // 4 gives "  AB" on the right and "AB  " on the left.
    std::string t = plataforma::Left(plataforma::Trim(s), ancho);
    const std::string relleno = plataforma::Space(ancho - plataforma::Len(t));
    return derecha ? relleno + t : t + relleno;
}

// A number (class 33): sign dropped, cut to its last characters, zeros as fill.
std::string Numero(const std::string& s, long ancho, bool cerosDelante)
{
    // The sign goes before the length is measured, so it takes no digit's place: "-42" in a width
    // of 5 becomes "00042" with zeros in front. Too long a number keeps its end: "1234567" becomes
    // "34567".
    std::string t = plataforma::Trim(s);
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        t.erase(0, 1);
    if (plataforma::Len(t) > ancho)
        t = plataforma::Right(t, ancho);
    const std::string relleno = plataforma::String(ancho - plataforma::Len(t), "0");
    return cerosDelante ? relleno + t : t + relleno;
}

std::string Escrito(double d)
{
    return plataforma::Variant(d).CStr();
}

// The index is 1-based. The pointer is borrowed from the list's entry, so use it only while the
// list holds that entry.
const plataforma::Coleccion* Entrada(const plataforma::Coleccion& lista, long i)
{
    return lista.Item(i).Como<plataforma::Coleccion>().get();
}

} // namespace

std::vector<std::string> ComposicionRegistro::Tokens(const std::string& p_strTipoVisor)
{
    std::vector<std::string> t = plataforma::Split(p_strTipoVisor, ",");
    // strValorCampo reads the tenth token by index without a check, so even an empty column must
    // give ten entries; tokens past the tenth are dropped.
    t.resize(10);
    for (auto& s : t)
        s = plataforma::Trim(s);
    return t;
}

long ComposicionRegistro::lngLongitudCampo(const std::string& p_strTipo, long p_lngLongitud)
{
    // Eight digits need ten places once the two slashes are in.
    if (p_strTipo.find("FECHA") != std::string::npos && p_lngLongitud == 8)
        return 10;
    // The kind is searched in the whole column text, not token by token, and with case. An amount
    // of length 12 takes 12 + 4 + 1 = 17 places.
    return p_strTipo.find("IMPORTE") != std::string::npos ? p_lngLongitud + p_lngLongitud / 3 + 1
                                                          : p_lngLongitud;
}

std::string ComposicionRegistro::strValorCampo(const std::string& p_strTipoVisor, long p_lngLongitud,
                                               const std::string& p_strValor)
{
    const std::vector<std::string> tokens = Tokens(p_strTipoVisor);
    // The tenth token is the fallback kind. The first token that begins with a known name replaces
    // it, and the whole token is taken, so NUMERO_CERO stays distinct although it also begins with
    // NUMERO.
    std::string clase = tokens[9];
    for (const std::string& t : tokens) {
        bool hallado = false;
        for (const char* nombre : kTipos)
            if (t.rfind(nombre, 0) == 0) {
                hallado = true;
                break;
            }
        if (hallado) {
            clase = t;
            break;
        }
    }
    clase = plataforma::UCase(plataforma::Trim(clase));
    const long ancho = lngLongitudCampo(p_strTipoVisor, p_lngLongitud);
    const double numero = plataforma::Val(p_strValor);
    // The stored amount counts hundredths: "000000123456" is read as 123456, divided to 1234.56
    // and written "1.234,56" at the right of its width. Zero leaves the field blank.
    if (clase == "IMPORTE")
        return Texto(numero == 0 ? std::string()
                                 : conversiones::strCurrencyVAL_PAN(
                                       plataforma::Currency::desdeDouble(numero / 100), "E"),
                     ancho, true);
    // The two kinds differ only at zero: NUMERO leaves blanks, NUMERO_CERO writes "0".
    if (clase == "NUMERO" || clase == "NUMERO_CERO")
        return Texto(numero == 0 && clase == "NUMERO" ? std::string() : Escrito(numero), ancho, true);
    // Going through a number loses the leading zeros, and Numero puts them back for CODIGO_DER:
    // "000042" becomes 42 and then "000042" again in a width of 6. CODIGO_IZQ gets its zeros at
    // the end.
    if (clase == "CODIGO_DER" || clase == "CODIGO_IZQ")
        return Numero(Escrito(numero), ancho, clase == "CODIGO_DER");
    // An empty text, not blanks of the field's width: on a listing line only the separating blank
    // remains.
    if (clase == "FILLER" || clase == "OCULTO")
        return {};
    // "20240131" becomes "31/01/2024". Anything but eight digits falls through to plain text. The
    // width is at least 10 because a field of length 9, for one, would otherwise cut the year's
    // last digit.
    const std::string fecha = plataforma::Trim(p_strValor);
    if (clase == "FECHA" && fecha.size() == 8 && plataforma::SoloDigitos(fecha))
        return Texto(fecha.substr(6, 2) + "/" + fecha.substr(4, 2) + "/" + fecha.substr(0, 4),
                     std::max(ancho, 10L), false);
    return Texto(p_strValor, ancho, false);
}

std::string ComposicionRegistro::strObtenerCabeceraCampo(const plataforma::Coleccion& p_Definiciones,
                                                         long p_lngPosicion)
{
    return plataforma::Atrapar("Formateo Valor", std::string(), [&] {
        // In a definition, entry 5 is the field's length, 9 its description and 13 its viewer
        // column.
        const plataforma::Coleccion& d = *Entrada(p_Definiciones, p_lngPosicion);
        const std::string visor = d.Item(13).CStr();
        for (const std::string& t : Tokens(visor)) {
            const std::string k = plataforma::UCase(t);
            if (k == "FILLER" || k == "OCULTO")
                return std::string();
        }
        // The heading is cut or filled to the width its values take, and stands at the right over
        // amounts so that it lines up with them.
        return Texto(d.Item(9).CStr(), lngLongitudCampo(visor, d.Item(5).CLng()),
                     visor.find("IMPORTE") != std::string::npos);
    });
}

std::string ComposicionRegistro::strComponerRegistro(const plataforma::Coleccion& p_Valores,
                                                     const plataforma::Coleccion& p_Definiciones)
{
    return plataforma::Atrapar("Componer Registro", std::string(), [&] {
        std::string linea;
        for (long i = 1; i <= p_Definiciones.Count(); ++i) {
            if (p_Valores.Count() == 0) {
                linea += strObtenerCabeceraCampo(p_Definiciones, i);
            } else {
                // Values and definitions are paired by position alone, so the values must come in
                // the definitions' order with an entry for each of them.
                const plataforma::Coleccion& d = *Entrada(p_Definiciones, i);
                linea += strValorCampo(d.Item(13).CStr(), d.Item(5).CLng(),
                                       Entrada(p_Valores, i)->Item("VALOR").CStr());
            }
            linea += " ";
        }
        return linea;
    });
}

std::vector<FilaCampo> ComposicionRegistro::Filas(const plataforma::Coleccion& p_Valores,
                                                  const plataforma::Coleccion& p_Definiciones,
                                                  long& p_lngTotal)
{
    std::vector<FilaCampo> filas;
    p_lngTotal = 0;
    plataforma::Atrapar("Cargar Grid Valor Campo", [&] {
        // Unlike the listing line, the grid stops at the shorter of the two lists.
        for (long i = 1; i <= p_Valores.Count() && i <= p_Definiciones.Count(); ++i) {
            const plataforma::Coleccion& d = *Entrada(p_Definiciones, i);
            const std::string valor = Entrada(p_Valores, i)->Item("VALOR").CStr();
            bool oculto = false;
            // Only OCULTO hides a row. A FILLER field keeps its description and raw value, while
            // its written form is empty.
            for (const std::string& t : Tokens(d.Item(13).CStr()))
                oculto = oculto || plataforma::UCase(t) == "OCULTO";
            const std::string visor = d.Item(13).CStr();
            filas.push_back(
                {oculto ? std::string() : d.Item(9).CStr(), plataforma::Len(valor),
                 oculto ? std::string() : valor,
                 oculto ? std::string() : plataforma::Trim(strValorCampo(visor, d.Item(5).CLng(), valor))});
            // This adds the length from the format, hidden fields included, whereas each row's own
            // length counts the characters of its value; the two sums can differ.
            p_lngTotal += d.Item(5).CLng();
        }
    });
    return filas;
}

} // namespace lupa
