// One field of a custom record format.
#include "dll/gestor_de_ficheros/clsFPCampo.h"

#include "dll/gestor_de_ficheros/ModComun.h"
#include "dll/gestor_de_ficheros/ModFicheros.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <charconv>
#include <cmath>

namespace tramas
{

using plataforma::Coleccion;

// Gives 7 as "07" and leaves 123 as it is. booGuardar and booCargar both build section names with
// it, so changing the width would stop saved formats from being found.
std::string NumeroDosCifras(long n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

namespace
{
std::string SN(bool b)
{
    return b ? "S" : "N";
}

std::string NumeroCorto(double d)
{
    // The limit keeps the cast to long long in range. Whole numbers come out without point or
    // exponent, so 7.0 is "7".
    if (std::fabs(d) < 1e15 && d == std::floor(d))
        return std::to_string(static_cast<long long>(d));
    char buf[64];
    // to_chars ignores the locale and writes the shortest text that reads back as the same number,
    // with a point as decimal separator.
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}
} // namespace

// Checks the upper limit alone: zero and negative numbers pass. Text that is no number fails
// inside ALong with a type mismatch, and a number too large raises an overflow error that names
// the key.
long NumeroLimitado(const std::string& texto, const std::string& clave)
{
    const long n = ALong(texto);
    if (n > kMaxLongitudPersonalizada)
        plataforma::Lanzar(plataforma::errDesbordamiento,
                           "El valor '" + texto + "' de " + clave + " supera el máximo de " +
                               std::to_string(kMaxLongitudPersonalizada) + ".");
    return n;
}

bool clsFPCampo::booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                            long p_lngNumero) const
{
    // Each field has its own section, the format's key followed by its number, such as "_Campo03".
    // booCargar must build the same name.
    const std::string s = p_strClaveFormato + "_Campo" + NumeroDosCifras(p_lngNumero);
    bool ok = true;
    const auto escribir = [&](const char* clave, const std::string& valor) {
        // The write stands to the left of && so that it still runs after an earlier failure. The
        // remaining keys are saved and the result stays false.
        ok = booEscribirIni(p_strFichero, s, clave, valor, "Guardar campo de formato personalizado") && ok;
    };
    escribir("NOMBRE", m_nombre);
    escribir("OBLIGATORIO", SN(m_obligatorio));
    escribir("CLAVE", SN(m_clave));
    escribir("DES_CAS", m_desCas);
    escribir("DES_EUS", m_desEus);
    escribir("TIPO", m_tipo);
    escribir("P_INICIAL", std::to_string(m_inicio));
    escribir("LONGITUD", std::to_string(m_longitud));
    escribir("LMAX", std::to_string(m_maxima));
    escribir("VDEF", m_defecto);
    escribir("IMPORTABLE", SN(m_importable));
    escribir("MODIFICABLE", SN(m_modificable));
    escribir("TAG", m_tag);
    escribir("CONTADOR", std::to_string(m_contador));
    return ok;
}

// Reads the keys that booGuardar writes, each with a default for when it is missing. One that
// cannot be read or converted is reported and keeps its former value in the object, while the
// others are still loaded, so after a false result the field may be partly updated.
bool clsFPCampo::booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                           long p_lngNumero)
{
    const std::string s = p_strClaveFormatoINI + "_Campo" + NumeroDosCifras(p_lngNumero);
    bool ok = true;
    const auto leer = [&](const char* clave, const char* defecto) {
        return strLeerIni(p_strFichero, s, clave, defecto);
    };
    const auto paso = [&](auto&& accion) {
        try {
            accion();
        } catch (const std::exception& e) {
            InformarError(e, "Cargar campo de formato personalizado");
            ok = false;
        }
    };
    paso([&] { m_nombre = leer("NOMBRE", ""); });
    // Just an exact "S" means yes. A missing key gives no here and for CLAVE, but yes for
    // IMPORTABLE and MODIFICABLE.
    paso([&] { m_obligatorio = leer("OBLIGATORIO", "N") == "S"; });
    paso([&] { m_clave = leer("CLAVE", "N") == "S"; });
    paso([&] { m_desCas = leer("DES_CAS", ""); });
    paso([&] { m_desEus = leer("DES_EUS", "@"); });
    paso([&] { m_tipo = leer("TIPO", "TXT"); });
    paso([&] { m_inicio = NumeroLimitado(leer("P_INICIAL", "0"), "P_INICIAL"); });
    paso([&] { m_longitud = NumeroLimitado(leer("LONGITUD", "0"), "LONGITUD"); });
    paso([&] { m_maxima = NumeroLimitado(leer("LMAX", "0"), "LMAX"); });
    paso([&] { m_defecto = leer("VDEF", ""); });
    paso([&] { m_importable = leer("IMPORTABLE", "S") == "S"; });
    paso([&] { m_modificable = leer("MODIFICABLE", "S") == "S"; });
    paso([&] { m_tag = leer("TAG", ""); });
    // The counter has no limit check like the lengths: a value outside the range of a 32-bit long
    // becomes 0 instead of failing the load.
    paso([&] {
        const double v = plataforma::Val(leer("CONTADOR", ""));
        m_contador = std::fabs(v) < 2147483647.0 ? plataforma::CLng(v) : 0;
    });
    // The last position is start plus length less one: start 10 and length 5 end at 14. A start of
    // 0 skips the check, and so does an earlier failure, since the numbers may then be stale.
    if (ok && m_inicio > 0 && m_inicio + m_longitud - 1 > kMaxLongitudPersonalizada) {
        Informar("El campo '" + m_nombre + "' termina después de la posición " +
                     std::to_string(kMaxLongitudPersonalizada) + ".",
                 "Cargar campo de formato personalizado");
        ok = false;
    }
    // Must come after TIPO has been read, because the type decides how the default is normalised.
    // A type other than NUM or TXT leaves it empty.
    m_defecto = strValorClave(m_defecto);
    return ok;
}

// A field without start or length, or one that begins after the end of the record, gives an empty
// text. A record that ends inside the field gives the part it has.
std::string clsFPCampo::strExtraerValor(const std::string& p_strRegistro) const
{
    try {
        if (m_longitud <= 0 || m_inicio <= 0 || m_inicio > Caracteres(p_strRegistro))
            return {};
        return std::string(VistaRegistro(p_strRegistro).Trozo(m_inicio, m_longitud));
    } catch (const std::exception& e) {
        InformarError(e, "Extraer Valor del Campo '" + m_nombre + "'.");
        return {};
    }
}

// Brings equal values to one form: for NUM both "007" and "7" give "7", and for TXT " ab " gives
// "AB". If the conversion fails, the value comes back as it was.
std::string clsFPCampo::strValorClave(const std::string& p_strValor) const
{
    try {
        if (m_tipo == "NUM")
            return NumeroCorto(plataforma::Val(p_strValor));
        if (m_tipo == "TXT")
            return plataforma::UCase(SinEspacios(p_strValor));
        return {};
    } catch (const std::exception& e) {
        InformarError(e, "");
        return p_strValor;
    }
}

// Stops at the first character that is not a digit, so on false the two outputs describe just the
// part before it. An empty text returns true with soloCeros true.
bool clsFPCampo::booComprobarNumerico(const std::string& texto, std::string& digitos, bool& soloCeros) const
{
    digitos.clear();
    soloCeros = true;
    for (char c : texto) {
        if (c < '0' || c > '9')
            return false;
        digitos.push_back(c);
        soloCeros = soloCeros && c == '0';
    }
    return true;
}

// The two flags tell the caller which rule failed, and both can be set at once. Types other than
// NUM and TXT have no rule here and pass.
bool clsFPCampo::booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio,
                            bool& p_booErrorTipo) const
{
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    try {
        bool vacio = false;
        if (m_tipo == "NUM") {
            std::string digitos;
            bool ceros = true;
            if (!booComprobarNumerico(p_strValor, digitos, ceros))
                p_booErrorTipo = true;
            // A number made of zeros counts as not filled in, so "000" fails a mandatory NUM
            // field. A TXT value is not trimmed, so blanks alone do count as content.
            vacio = ceros;
        } else if (m_tipo == "TXT") {
            vacio = p_strValor.empty();
        }
        if (m_obligatorio && vacio)
            p_booErrorObligatorio = true;
        return !p_booErrorObligatorio && !p_booErrorTipo;
    } catch (const std::exception& e) {
        InformarError(e, "Validar campo: '" + m_nombre + "'.");
        return false;
    }
}

// Gives the value padded to the field's width. The flag is needed because an empty text can also
// be a correct result, for example in a field of length 0.
std::string clsFPCampo::ValorSalida(const Coleccion& p_colValores, bool& correcto) const
{
    correcto = true;
    try {
        std::string valor;
        // The look-up uses the trimmed, upper-case name, so the collection's keys have to be
        // stored in that form.
        if (const auto* v = p_colValores.Buscar(plataforma::UCase(SinEspacios(m_nombre)))) {
            try {
                valor = std::string(SinEspacios(TextoDeValor(*v)));
            } catch (const std::exception&) {
                // A value with no text form is treated as absent, which does not fail the record.
                valor.clear();
            }
        }
        const long largo = Caracteres(valor);
        if (m_tipo == "NUM") {
            std::string digitos;
            bool ceros = true;
            // A number is never written altered: one that is not all digits, or that does not
            // fit, fails the record instead of leaving a different number in it.
            if (!booComprobarNumerico(valor, digitos, ceros)) {
                Informar("Intenta asignar un valor no numérico '" + valor + "' al campo '" + m_nombre + "'.",
                         "Fichero con Formato Personalizado");
                correcto = false;
                return {};
            }
            // Leading zeros count here, so "0012" does not fit in 3 places. The check also
            // protects the padding below: a negative difference cast to size_t would ask for an
            // enormous string.
            if (largo > m_longitud) {
                Informar("Intenta asignar un valor '" + valor + "' más largo que el campo '" + m_nombre +
                             "' (" + std::to_string(m_longitud) + ").",
                         "Fichero con Formato Personalizado");
                correcto = false;
                return {};
            }
            // "42" in a length of 5 gives "00042", and a missing value gives zeros throughout.
            return std::string(static_cast<size_t>(m_longitud - largo), '0') + valor;
        }
        if (m_tipo == "TXT") {
            // Unlike a number, a long text is cut without notice. Byte turns the length in
            // characters into a byte offset, so the cut never falls inside an accented letter.
            if (largo > m_longitud)
                return valor.substr(0, Byte(valor, m_longitud));
            return valor + std::string(static_cast<size_t>(m_longitud - largo), ' ');
        }
        // Other types are written as they are, neither padded nor cut to the length.
        return valor;
    } catch (const std::exception& e) {
        InformarError(e, "Obtener Valor Salida");
        correcto = false;
        return {};
    }
}

// Drops the flag, so a failure looks like an empty value to this caller, although ValorSalida has
// already shown the message.
std::string clsFPCampo::strObtenerValorSalida(const Coleccion& p_colValores) const
{
    bool correcto = true;
    return ValorSalida(p_colValores, correcto);
}

// The values are added without keys, so readers can tell them apart just by position and the order
// must not change. The length goes in twice, as the third and the tenth item.
void clsFPCampo::ObtenerDatosCampo(Coleccion& p_colValores) const
{
    const auto poner = [&](plataforma::Variant v) {
        try {
            p_colValores.Add(std::move(v));
        } catch (const std::exception& e) {
            InformarError(e, "Obtener Datos Campo");
        }
    };
    poner(m_inicio);
    poner(lngPosicionFinal());
    poner(m_longitud);
    poner(m_tipo);
    poner(m_defecto);
    poner(m_nombre);
    poner(m_desCas);
    poner(m_obligatorio);
    poner(m_clave);
    poner(m_longitud);
    poner(std::string(m_importable ? "" : "IMPORTACION_OCULTO"));
}

long clsFPCampo::lngPosicionFinal() const
{
    // The sum is made in 64 bits because long may have 32. A result out of range gives 0 instead
    // of overflowing.
    const long long r = static_cast<long long>(m_inicio) + m_longitud - 1;
    return r > 2147483647LL || r < -2147483647LL ? 0 : static_cast<long>(r);
}

} // namespace tramas
