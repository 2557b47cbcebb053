// One field of a custom record format.
#include "dll/tramas/clsFPCampo.h"

#include "dll/tramas/ModComun.h"
#include "dll/tramas/ModFicheros.h"

#include "plataforma/Atrapar.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <charconv>
#include <cmath>

namespace tramas
{

using plataforma::Coleccion;

// Pads to at least two characters: 7 gives "07" and 123 stays "123". Saving and loading both build
// section names with it, so a change here would stop stored fields from being found.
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

// Writes a number in one form, so that equal numbers give equal key texts.
std::string NumeroCorto(double d)
{
    // A number beyond the doubles has no key form that reads back as itself.
    if (!std::isfinite(d))
        plataforma::Lanzar(plataforma::errDesbordamiento);
    // Whole numbers go through an integer because to_chars picks the shortest form and would write
    // 100000 as "1e+05". The limit keeps the value well inside long long.
    if (std::fabs(d) < 1e15 && d == std::floor(d))
        return std::to_string(static_cast<long long>(d));
    char buf[64];
    // The shortest form that reads back as the same double fits easily in the buffer. No
    // terminator is written, so the length comes from the returned pointer.
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}
} // namespace

// Only the upper limit is checked, so zero and negative numbers pass. The throw comes before the
// caller's assignment, which leaves its member as it was.
long NumeroLimitado(const std::string& texto, const std::string& clave)
{
    const long n = ALong(texto);
    if (n > kMaxLongitudPersonalizada)
        plataforma::Lanzar(plataforma::errDesbordamiento,
                           "El valor '" + texto + "' de " + clave + " supera el máximo de " +
                               std::to_string(kMaxLongitudPersonalizada) + ".");
    return n;
}

std::string LeerClaveFormato(const plataforma::DocumentoIni& p_docIni, const std::string& p_strSeccion,
                             const char* p_strClave, const std::string& p_strDefecto)
{
    // The profile functions' 256-character buffer keeps 255.
    return plataforma::Left(p_docIni.Valor(p_strSeccion, p_strClave).value_or(p_strDefecto), 255);
}

// Changes only the document in memory; the disk is touched when booGuardarEnFichero calls Guardar.
void EscribirClaveFormato(plataforma::DocumentoIni& p_docIni, const std::string& p_strSeccion,
                          const char* p_strClave, const std::string& p_strValor)
{
    // Checked before Escribir so that the message can name the character and the document does not
    // take the value.
    if (!plataforma::Utf8AAnsi(p_strValor))
        plataforma::Lanzar(plataforma::errLlamadaNoValida,
                           "El carácter '" + plataforma::PrimerCaracterSinAnsi(p_strValor) + "' de la clave " +
                               p_strClave + " de [" + p_strSeccion + "] no se puede escribir en el fichero.");
    if (!p_docIni.Escribir(p_strSeccion, p_strClave, p_strValor))
        plataforma::Lanzar(plataforma::errLlamadaNoValida, "El valor de la clave " + std::string(p_strClave) +
                                                               " de [" + p_strSeccion +
                                                               "] no se puede escribir en el fichero.");
}

bool booGuardarEnFichero(const std::string& p_strFichero, const std::string& p_strTitulo,
                         const std::function<bool(plataforma::DocumentoIni&)>& p_fnEscribir)
{
    auto doc = plataforma::DocumentoIni::Abrir(p_strFichero);
    // Leaving before the callback and Guardar keeps a file whose contents could not be read from
    // being overwritten.
    if (!doc.Legible()) {
        Informar(plataforma::DescripcionError(plataforma::errAccesoRuta) + ": '" + p_strFichero + "'",
                 p_strTitulo);
        return false;
    }
    // The result is held back until after Guardar: when some keys fail, the others still reach the
    // file and the answer is false.
    const bool ok = p_fnEscribir(doc);
    if (!doc.Guardar()) {
        Informar(plataforma::DescripcionError(plataforma::errPermisoDenegado) + ": '" + p_strFichero + "'",
                 p_strTitulo);
        return false;
    }
    return ok;
}

bool clsFPCampo::booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                            long p_lngNumero) const
{
    return booGuardarEnFichero(p_strFichero, "Guardar campo de formato personalizado",
                               [&](plataforma::DocumentoIni& doc) {
                                   return booGuardar(doc, p_strClaveFormato, p_lngNumero);
                               });
}

bool clsFPCampo::booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                           long p_lngNumero)
{
    // A file that cannot be read loads as one whose keys are all missing.
    return booCargar(plataforma::DocumentoIni::Abrir(p_strFichero), p_strClaveFormatoINI, p_lngNumero);
}

// Each field has its own section, such as "X_Campo07" for format X and number 7. The key names
// must match those in booCargar.
bool clsFPCampo::booGuardar(plataforma::DocumentoIni& p_docIni, const std::string& p_strClaveFormato,
                            long p_lngNumero) const
{
    const std::string s = p_strClaveFormato + "_Campo" + NumeroDosCifras(p_lngNumero);
    bool ok = true;
    const auto escribir = [&](const char* clave, const std::string& valor) {
        // Each key is trapped separately, so one refused value does not stop the rest. The call
        // stands left of && because on the right it would be skipped after the first failure.
        ok = plataforma::Atrapar("Guardar campo de formato personalizado",
                                 [&] { EscribirClaveFormato(p_docIni, s, clave, valor); }) &&
             ok;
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

// Reads key by key into the members. After a failed step that member keeps its earlier value, the
// later steps still run and the answer is false, so a failed load can leave a mix of old and new.
bool clsFPCampo::booCargar(const plataforma::DocumentoIni& p_docIni, const std::string& p_strClaveFormatoINI,
                           long p_lngNumero)
{
    const std::string s = p_strClaveFormatoINI + "_Campo" + NumeroDosCifras(p_lngNumero);
    bool ok = true;
    const auto leer = [&](const char* clave, const char* defecto) {
        return LeerClaveFormato(p_docIni, s, clave, defecto);
    };
    const auto paso = [&](auto&& accion) {
        ok = plataforma::Atrapar("Cargar campo de formato personalizado", accion) && ok;
    };
    paso([&] { m_nombre = leer("NOMBRE", ""); });
    // Just an exact "S" is true; a lower-case "s" or any other text reads as false.
    paso([&] { m_obligatorio = leer("OBLIGATORIO", "N") == "S"; });
    paso([&] { m_clave = leer("CLAVE", "N") == "S"; });
    paso([&] { m_desCas = leer("DES_CAS", ""); });
    paso([&] { m_desEus = leer("DES_EUS", "@"); });
    paso([&] { m_tipo = leer("TIPO", "TXT"); });
    paso([&] { m_inicio = NumeroLimitado(leer("P_INICIAL", "0"), "P_INICIAL"); });
    paso([&] { m_longitud = NumeroLimitado(leer("LONGITUD", "0"), "LONGITUD"); });
    paso([&] { m_maxima = NumeroLimitado(leer("LMAX", "0"), "LMAX"); });
    paso([&] { m_defecto = leer("VDEF", ""); });
    // Unlike OBLIGATORIO and CLAVE, a missing key here means yes.
    paso([&] { m_importable = leer("IMPORTABLE", "S") == "S"; });
    paso([&] { m_modificable = leer("MODIFICABLE", "S") == "S"; });
    paso([&] { m_tag = leer("TAG", ""); });
    paso([&] {
        const double v = plataforma::Val(leer("CONTADOR", ""));
        // The range is tested before CLng so that a huge counter becomes 0 instead of failing the
        // load.
        m_contador = std::fabs(v) < 2147483647.0 ? plataforma::CLng(v) : 0;
    });
    // Skipped after a failure, when the members may hold older values. The last position is
    // inclusive: start 10 and length 5 end at 14, hence the -1.
    if (ok && m_inicio > 0 && m_inicio + m_longitud - 1 > kMaxLongitudPersonalizada) {
        Informar("El campo '" + m_nombre + "' termina después de la posición " +
                     std::to_string(kMaxLongitudPersonalizada) + ".",
                 "Cargar campo de formato personalizado");
        ok = false;
    }
    // Must come after TIPO is loaded, because the type decides the form: "007" becomes "7" for
    // NUM, " ab " becomes "AB" for TXT, and another type gives an empty default.
    m_defecto = strValorClave(m_defecto);
    return ok;
}

std::string clsFPCampo::strExtraerValor(const std::string& p_strRegistro) const
{
    return plataforma::Atrapar("Extraer Valor del Campo '" + m_nombre + "'.", std::string(), [&] {
        // Positions start at 1, so a field without a start or a length has no stretch to cut and
        // gives an empty text.
        if (m_longitud <= 0 || m_inicio <= 0)
            return std::string();
        return plataforma::Mid(p_strRegistro, m_inicio, m_longitud);
    });
}

std::string clsFPCampo::strValorClave(const std::string& p_strValor) const
{
    // If the conversion fails, as for a number beyond the doubles, the value comes back unchanged.
    return plataforma::Atrapar("", p_strValor, [&] {
        if (m_tipo == "NUM")
            return NumeroCorto(plataforma::Val(p_strValor));
        if (m_tipo == "TXT")
            return plataforma::UCase(plataforma::Trim(p_strValor));
        return std::string();
    });
}

// Gives the leading run of digits and whether it is all zeros. "12a" gives "12" and answers false;
// an empty text is accepted and counts as all zeros.
bool clsFPCampo::booComprobarNumerico(const std::string& texto, std::string& digitos, bool& soloCeros) const
{
    digitos = texto.substr(0, texto.find_first_not_of("0123456789"));
    soloCeros = digitos.find_first_not_of('0') == std::string::npos;
    return texto.empty() || plataforma::SoloDigitos(texto);
}

bool clsFPCampo::booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio,
                            bool& p_booErrorTipo) const
{
    // Cleared before the trapped part, so both flags are defined even if the check itself fails.
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    return plataforma::Atrapar("Validar campo: '" + m_nombre + "'.", [&] {
        bool vacio = false;
        if (m_tipo == "NUM") {
            std::string digitos;
            bool ceros = true;
            if (!booComprobarNumerico(p_strValor, digitos, ceros))
                p_booErrorTipo = true;
            // For a number, zeros count as no value: "000" in an obligatory field is refused. "0a"
            // raises both flags, since its leading digits are all zeros.
            vacio = ceros;
        } else if (m_tipo == "TXT") {
            // Blanks count as content here, because the value is not trimmed.
            vacio = p_strValor.empty();
        }
        if (m_obligatorio && vacio)
            p_booErrorObligatorio = true;
        return !p_booErrorObligatorio && !p_booErrorTipo;
    });
}

std::string clsFPCampo::ValorSalida(const Coleccion& p_colValores, bool& correcto) const
{
    // Stays false until a branch has its result, so an exception or a refusal gives an empty text
    // marked as not correct.
    correcto = false;
    return plataforma::Atrapar("Obtener Valor Salida", std::string(), [&] {
        std::string valor;
        // The lookup uses the trimmed upper-case name, so the values must be stored under that
        // key. A missing one leaves the text empty, which is not an error here.
        if (const auto* v = p_colValores.Buscar(plataforma::UCase(plataforma::Trim(m_nombre))))
            // A value that cannot be read as text counts as absent.
            valor = plataforma::Callar(std::string(), [&] { return plataforma::Trim(TextoDeValor(*v)); });
        const long largo = plataforma::Len(valor);
        if (m_tipo == "NUM") {
            std::string digitos;
            bool ceros = true;
            // A number is never written altered: one that is not all digits, or that does not
            // fit, fails the record instead of leaving a different number in it.
            if (!booComprobarNumerico(valor, digitos, ceros)) {
                Informar("Intenta asignar un valor no numérico '" + valor + "' al campo '" + m_nombre + "'.",
                         "Fichero con Formato Personalizado");
                return std::string();
            }
            // Leading zeros count towards the length: "00012" is refused in a field of 4. Past
            // this test the padding length below cannot be negative.
            if (largo > m_longitud) {
                Informar("Intenta asignar un valor '" + valor + "' más largo que el campo '" + m_nombre +
                             "' (" + std::to_string(m_longitud) + ").",
                         "Fichero con Formato Personalizado");
                return std::string();
            }
            correcto = true;
            // "42" in a field of 5 gives "00042", and an absent value gives all zeros.
            return std::string(static_cast<size_t>(m_longitud - largo), '0') + valor;
        }
        correcto = true;
        if (m_tipo == "TXT") {
            // A text too long is cut and still correct, unlike a number.
            if (largo > m_longitud)
                return plataforma::Left(valor, m_longitud);
            return valor + std::string(static_cast<size_t>(m_longitud - largo), ' ');
        }
        // A type other than NUM or TXT is passed on without padding or cutting.
        return valor;
    });
}

// Drops the success flag, so a refused value looks like an empty text; ValorSalida tells them
// apart.
std::string clsFPCampo::strObtenerValorSalida(const Coleccion& p_colValores) const
{
    bool correcto = true;
    return ValorSalida(p_colValores, correcto);
}

// The entries carry no key, so readers depend on their order. The length is added twice, third and
// tenth; removing either would shift what follows.
void clsFPCampo::ObtenerDatosCampo(Coleccion& p_colValores) const
{
    const auto poner = [&](plataforma::Variant v) {
        plataforma::Atrapar("Obtener Datos Campo", [&] { p_colValores.Add(std::move(v)); });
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
    // Added in long long so the sum cannot overflow before the range test. Start 10 and length 5
    // give 14; a result out of range gives 0.
    const long long r = static_cast<long long>(m_inicio) + m_longitud - 1;
    return r > 2147483647LL || r < -2147483647LL ? 0 : static_cast<long>(r);
}

} // namespace tramas
