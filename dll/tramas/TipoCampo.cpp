// The rules of the field types. Writing works on views of the value and appends straight
// into the record being built: it runs for every field of every record.
#include "dll/tramas/TipoCampo.h"

#include "dll/tramas/ModComun.h"

#include <algorithm>
#include <cstring>

namespace tramas
{

namespace
{
using Clase = TipoCampo::Clase;

struct Regla {
    TipoCampo::Formateo formateo;
    std::string_view prefijo, sufijo;
};

// In the order of the codes and of Clase.
constexpr Regla kReglas[] = {
    {TipoCampo::Formateo::Txt, "", ""},         {TipoCampo::Formateo::Num, "", ""},
    {TipoCampo::Formateo::NumSigno, "", ""},    {TipoCampo::Formateo::Dec3, "", ""},
    {TipoCampo::Formateo::Num, "*\\+", "#"},    {TipoCampo::Formateo::Num, "*@+", "#"},
    {TipoCampo::Formateo::Num, "*&+", "#"},     {TipoCampo::Formateo::NumSigno, "*@", "#"},
    {TipoCampo::Formateo::NumSigno, "*&", "#"}, {TipoCampo::Formateo::CentSigno, "", ""},
    {TipoCampo::Formateo::Cent, "", ""},        {TipoCampo::Formateo::Txt, "", ""},
};

const Regla& ReglaDe(Clase c)
{
    return kReglas[static_cast<size_t>(c)];
}

// Leading zeros off (one digit stays), and trailing zeros off a fraction (one digit stays).
std::string_view SinCerosIzquierda(std::string_view s)
{
    while (s.size() > 1 && s.front() == '0')
        s.remove_prefix(1);
    return s;
}
std::string_view SinCerosDerecha(std::string_view s)
{
    while (s.size() > 1 && s.back() == '0')
        s.remove_suffix(1);
    return s;
}

// A number as sign, whole part and fraction, each with the zeros that say nothing removed;
// false for any character that is not a leading sign, a digit or the one separator.
bool Descomponer(std::string_view s, char separador, char& signo, std::string_view& entero,
                 std::string_view& decimales)
{
    signo = 0;
    size_t i = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        signo = s[i++];
    const size_t inicioEntero = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    entero = SinCerosIzquierda(s.substr(inicioEntero, i - inicioEntero));
    decimales = {};
    if (i < s.size() && s[i] == separador) {
        const size_t inicioFraccion = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        decimales = SinCerosDerecha(s.substr(inicioFraccion, i - inicioFraccion));
    }
    return i == s.size();
}

// The writers of each kind, each of exactly its bytes: a text its value's bytes and the
// blanks after them, every other kind its length.
void EscribirTexto(std::string_view valor, size_t L, std::string_view prefijo, std::string_view sufijo,
                   SalidaRegistro& salida)
{
    // Tab, CR and LF are dropped before the value is written. Then at most the field's
    // characters, and how many the value had up to there; a plain ASCII text has as many
    // characters as bytes and needs no walk.
    std::string limpio;
    std::string_view corte;
    size_t n = 0;
    if (TextoLlano(valor)) {
        const std::string_view v = SinEspacios(valor);
        n = std::min(v.size(), L);
        corte = v.substr(0, n);
    } else {
        if (TieneSaltos(valor)) {
            limpio = SinSaltos(valor);
            valor = limpio;
        }
        long contados = 0;
        corte = VistaRegistro::Primeros(SinEspacios(valor), static_cast<long>(L), contados);
        n = static_cast<size_t>(contados);
    }
    const size_t relleno = L - n;
    char* p = salida.Hueco(prefijo.size() + corte.size() + relleno + sufijo.size());
    if (!prefijo.empty()) {
        Copiar(p, prefijo.data(), prefijo.size());
        p += prefijo.size();
    }
    Copiar(p, corte.data(), corte.size());
    p += corte.size();
    Rellenar(p, ' ', relleno);
    if (!sufijo.empty())
        Copiar(p + relleno, sufijo.data(), sufijo.size());
}

bool FormatearNumero(std::string_view valor, size_t L, bool conSigno, char* salida)
{
    const auto vacio = [&] {
        if (conSigno && L > 0) {
            salida[0] = '+';
            Rellenar(salida + 1, '0', L - 1);
        } else {
            Rellenar(salida, '0', L);
        }
        return false;
    };
    std::string_view v = SinEspacios(valor);
    char signo = '+';
    if (conSigno) {
        if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
            signo = v[0];
            v.remove_prefix(1);
            if (v.empty())
                return vacio(); // a sign alone is no number
        } else if (v.empty()) {
            v = "0";
        }
    }
    if (!TipoCampo::booSoloDigitos(v))
        return vacio();
    v = SinCerosIzquierda(v);
    const size_t largo = v.size() + (conSigno ? 1 : 0);
    if (largo > L)
        return vacio();
    if (conSigno)
        *salida++ = signo;
    const size_t ceros = L - largo;
    Rellenar(salida, '0', ceros);
    Copiar(salida + ceros, v.data(), v.size());
    return true;
}

bool FormatearDecimal(std::string_view valor, int longitud, int decimales, bool conSigno, bool puntoImplicito,
                      char* salida)
{
    // Digits of the whole part: the length less the decimals, the sign and the point.
    const long n = longitud - decimales - (conSigno ? 2 : 1) + (puntoImplicito ? 1 : 0);
    const size_t dec = static_cast<size_t>(decimales);
    const auto vacio = [&] {
        if (n < 0) {
            Rellenar(salida, '0', static_cast<size_t>(std::max(0, longitud)));
            return false;
        }
        if (conSigno)
            *salida++ = '+';
        Rellenar(salida, '0', static_cast<size_t>(n));
        salida += n;
        if (!puntoImplicito)
            *salida++ = '.';
        Rellenar(salida, '0', dec);
        return false;
    };
    char signo = 0;
    std::string_view entero, fraccion;
    if (n < 0 || !Descomponer(valor, '.', signo, entero, fraccion) || fraccion.size() > dec ||
        static_cast<long>(entero.size()) > n || (!conSigno && signo == '-'))
        return vacio();
    if (conSigno)
        *salida++ = signo == 0 ? '+' : signo;
    const size_t ceros = static_cast<size_t>(n) - entero.size();
    Rellenar(salida, '0', ceros);
    salida += ceros;
    Copiar(salida, entero.data(), entero.size());
    salida += entero.size();
    if (!puntoImplicito)
        *salida++ = '.';
    Copiar(salida, fraccion.data(), fraccion.size());
    // Never short: a longer fraction was refused above (said again for the compiler's sake).
    Rellenar(salida + fraccion.size(), '0', dec > fraccion.size() ? dec - fraccion.size() : 0);
    return true;
}
} // namespace

TipoCampo::TipoCampo(std::string_view codigo)
{
    const auto& codigos = Codigos();
    for (size_t i = 0; i < codigos.size(); ++i)
        if (codigos[i] == codigo) {
            Fijar(static_cast<Clase>(i));
            m_otro.clear();
            return;
        }
    Fijar(Clase::Otro);
    m_otro = std::string(codigo);
}

void TipoCampo::Fijar(Clase clase)
{
    m_clase = clase;
    const Regla& r = ReglaDe(clase);
    m_formateo = r.formateo;
    m_prefijo = r.prefijo;
    m_sufijo = r.sufijo;
    m_conReglas = !r.prefijo.empty() || !r.sufijo.empty() || r.formateo != Formateo::Txt;
}

const std::array<std::string, 11>& TipoCampo::Codigos()
{
    static const std::array<std::string, 11> codigos = {"TXT",  "NUM",  "NUM+-", "DEC3+-", "INE+", "NE+",
                                                        "NNE+", "NE+-", "NNE+-", "CENT+-", "CENT"};
    return codigos;
}

const std::string& TipoCampo::strCodigo() const
{
    return booConocido() ? Codigos()[static_cast<size_t>(m_clase)] : m_otro;
}

std::string TipoCampo::strTipoFormateo() const
{
    // In the order of Formateo.
    static constexpr std::string_view kNombres[] = {"FTO_TXT",  "FTO_NUM",  "FTO_NUM+-",
                                                    "FTO_DEC3", "FTO_CENT", "FTO_CENT+-"};
    return std::string(kNombres[static_cast<size_t>(formateo())]);
}

std::string_view TipoCampo::strDefecto() const
{
    // In the order of Formateo: amounts default to an empty text, which writes zeros.
    static constexpr std::string_view kDefectos[] = {"", "0", "+0", "+0.000", "", ""};
    return kDefectos[static_cast<size_t>(formateo())];
}

bool TipoCampo::booEscribir(std::string_view valor, int longitud, SalidaRegistro& salida) const
{
    const size_t L = static_cast<size_t>(std::max(0, longitud));
    if (m_formateo == Formateo::Txt) {
        EscribirTexto(valor, L, m_prefijo, m_sufijo, salida);
        return true;
    }
    // Every other kind writes exactly its length between the prefix and the suffix.
    char* p = salida.Hueco(m_prefijo.size() + L + m_sufijo.size());
    if (!m_prefijo.empty())
        Copiar(p, m_prefijo.data(), m_prefijo.size());
    char* cuerpo = p + m_prefijo.size();
    if (!m_sufijo.empty())
        Copiar(cuerpo + L, m_sufijo.data(), m_sufijo.size());
    switch (m_formateo) {
    case Formateo::Num:
        return FormatearNumero(valor, L, false, cuerpo);
    case Formateo::NumSigno:
        return FormatearNumero(valor, L, true, cuerpo);
    case Formateo::Dec3:
        return FormatearDecimal(valor, longitud, 3, true, false, cuerpo);
    case Formateo::Cent:
    case Formateo::CentSigno:
        return FormatearDecimal(valor, longitud, 2, m_formateo == Formateo::CentSigno, true, cuerpo);
    case Formateo::Txt:
        break;
    }
    return true;
}

const char* TipoCampo::strMensajeRechazo() const
{
    // In the order of Formateo.
    static const char* const kMensajes[] = {
        "Intenta asignar un valor erróneo '",
        "Intenta asignar un valor no numérico '",
        "Intenta asignar un valor no numérico con signo '",
        "Intenta asignar un valor no numérico con 3 decimales '",
        "Intenta asignar un valor incorrecto '",
        "Intenta asignar un valor incorrecto '",
    };
    return kMensajes[static_cast<size_t>(m_formateo)];
}

unsigned TipoCampo::FaltasDe(std::string_view trozo, int longitud, bool ascii) const
{
    const Regla& r = ReglaDe(m_clase);
    const bool digitos = r.formateo != Formateo::Txt;
    // Characters [inicio, inicio + n) of the stretch, 1-based, as VistaRegistro::Trozo cuts them.
    const VistaRegistro texto(trozo);
    const auto parte = [&](long inicio, long n) -> std::string_view {
        if (!ascii)
            return texto.Trozo(inicio, n);
        if (inicio < 1 || n <= 0 || static_cast<size_t>(inicio - 1) >= trozo.size())
            return {};
        return trozo.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(n));
    };
    unsigned faltas = 0;
    if (!r.prefijo.empty() && parte(1, static_cast<long>(r.prefijo.size())) != r.prefijo)
        faltas |= FaltaPrefijo;
    if (!r.sufijo.empty() && (trozo.empty() || trozo.back() != r.sufijo.front()))
        faltas |= FaltaSufijo;
    if (!digitos)
        return faltas;
    const std::string_view cifras = parte(static_cast<long>(r.prefijo.size()) + 1, longitud);
    // Amounts in cents hold their digits only (the point is implied), so a point, a blank or a
    // missing sign, which the builder would never write, is a fault as in any number.
    const bool sinSigno = r.formateo == Formateo::Num || r.formateo == Formateo::Cent;
    const bool conSigno = r.formateo == Formateo::NumSigno || r.formateo == Formateo::CentSigno;
    if ((sinSigno && !booSoloDigitos(cifras)) || (conSigno && !booNumeroConSigno(cifras)) ||
        (r.formateo == Formateo::Dec3 && !booDecimalCorrecto(cifras, 3)))
        faltas |= FaltaDigitos;
    return faltas;
}

void TipoCampo::Verificar(std::string_view trozo, int longitud, const std::string& nombre, long inicio,
                          plataforma::Coleccion& errores) const
{
    const unsigned faltas = Faltas(trozo, longitud);
    if (faltas == 0)
        return;
    if (faltas & FaltaPrefijo)
        errores.Add("El prefijo de campo no es correcto " + nombre + " " + std::to_string(inicio));
    if (faltas & FaltaSufijo)
        errores.Add("El sufijo de campo no es correcto " + nombre + " " + std::to_string(inicio));
    if (!(faltas & FaltaDigitos))
        return;
    const Formateo f = ReglaDe(m_clase).formateo;
    if (f == Formateo::Num || f == Formateo::Cent)
        errores.Add("Contenido Alfanumerico en un Campo numérico " + nombre + " " + std::to_string(inicio));
    else if (f == Formateo::NumSigno || f == Formateo::CentSigno)
        errores.Add("Contenido Erroneo en un Campo numérico con signo" + nombre + " " +
                    std::to_string(inicio));
    else
        errores.Add("Contenido Erroneo en un Campo numérico con 3 decimales" + nombre + " " +
                    std::to_string(inicio));
}

bool TipoCampo::booSoloDigitos(std::string_view s)
{
    return s.empty() || SoloDigitos(s); // an empty stretch holds no wrong character
}

bool TipoCampo::booNumeroConSigno(std::string_view s)
{
    return s.size() >= 2 && (s[0] == '+' || s[0] == '-') && SoloDigitos(s.substr(1));
}

bool TipoCampo::booDecimalCorrecto(std::string_view s, int decimales)
{
    if (s.empty())
        return true;
    if (s[0] != '+' && s[0] != '-')
        return false;
    // The point stands `decimales` characters from the end, unless that is the sign's place.
    const long punto = static_cast<long>(s.size()) - decimales; // 1-based
    if (punto <= 1)
        return booSoloDigitos(s.substr(1));
    const size_t p = static_cast<size_t>(punto);
    return s[p - 1] == '.' && booSoloDigitos(s.substr(1, p - 2)) && booSoloDigitos(s.substr(p));
}

} // namespace tramas
