// The rules of the field types. Writing works on views of the value and appends straight
// into the record being built: it runs for every field of every record.
#include "dll/gestor_de_ficheros/TipoCampo.h"

#include "dll/gestor_de_ficheros/ModComun.h"

namespace tramas
{

namespace
{
using Clase = TipoCampo::Clase;

// What a class needs in order to be written and checked: how its value is laid out and the fixed
// text around it. The prefix and suffix are not part of the field's length.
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

// Indexes the table with no bounds check, so a new Clase needs its row at the same position. The
// last row has no code in Codigos() and is treated as plain text.
const Regla& ReglaDe(Clase c)
{
    return kReglas[static_cast<size_t>(c)];
}

// Leading zeros off (one digit stays), and trailing zeros off a fraction (one digit stays).
std::string_view SinCerosIzquierda(std::string_view s)
{
    // "007" becomes "7" and "000" becomes "0". An empty view stays empty.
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
    // With '.' as separator, "-012.500" gives '-', "12" and "5". An empty text is accepted with
    // all parts empty, which is how a blank amount ends up written as zeros. ".5" is accepted too,
    // with an empty whole part.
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
    // Both scans stop at the first character they cannot take, so anything left over, such as the
    // second point of "1.2.3", makes the number invalid.
    return i == s.size();
}
} // namespace

// The position of the matching code becomes the class. The match is exact, including case. An
// unknown code leaves m_clase at its initial value and is kept in m_otro, so strCodigo can give it
// back unchanged.
TipoCampo::TipoCampo(std::string_view codigo)
{
    const auto& codigos = Codigos();
    for (size_t i = 0; i < codigos.size(); ++i)
        if (codigos[i] == codigo) {
            m_clase = static_cast<Clase>(i);
            m_otro.clear();
            return;
        }
    m_otro = std::string(codigo);
}

// The order must stay that of Clase and of the rows of kReglas, because the constructor casts the
// index found here straight to Clase.
const std::array<std::string, 11>& TipoCampo::Codigos()
{
    static const std::array<std::string, 11> codigos = {"TXT",  "NUM",  "NUM+-", "DEC3+-", "INE+", "NE+",
                                                        "NNE+", "NE+-", "NNE+-", "CENT+-", "CENT"};
    return codigos;
}

const std::string& TipoCampo::strCodigo() const
{
    // booConocido has to be asked first: the list of codes is one entry shorter than the table of
    // rules, so not every class can index it.
    return booConocido() ? Codigos()[static_cast<size_t>(m_clase)] : m_otro;
}

TipoCampo::Formateo TipoCampo::formateo() const
{
    return ReglaDe(m_clase).formateo;
}

std::string TipoCampo::strTipoFormateo() const
{
    // In the order of Formateo.
    static constexpr std::string_view kNombres[] = {"FTO_TXT",  "FTO_NUM",  "FTO_NUM+-",
                                                    "FTO_DEC3", "FTO_CENT", "FTO_CENT+-"};
    return std::string(kNombres[static_cast<size_t>(formateo())]);
}

std::string_view TipoCampo::strPrefijo() const
{
    return ReglaDe(m_clase).prefijo;
}

std::string_view TipoCampo::strSufijo() const
{
    return ReglaDe(m_clase).sufijo;
}

std::string_view TipoCampo::strDefecto() const
{
    // In the order of Formateo: amounts default to an empty text, which writes zeros.
    static constexpr std::string_view kDefectos[] = {"", "0", "+0", "+0.000", "", ""};
    return kDefectos[static_cast<size_t>(formateo())];
}

// Appends prefix, value and suffix to the record. An NE+ field of length 5 with value "42" adds
// "*@+00042#". When the value is rejected, the formatters still fill the field's length, mostly
// with zeros, so the fields after it keep their positions and just the result tells of the
// failure. The message is set on success too, and ends in an open quote for the caller to complete
// with the value.
bool TipoCampo::booEscribir(std::string_view valor, int longitud, std::string& salida,
                            const char*& mensaje) const
{
    const Regla& r = ReglaDe(m_clase);
    if (!r.prefijo.empty())
        salida.append(r.prefijo);
    bool ok = true;
    switch (r.formateo) {
    case Formateo::Txt:
        ok = booFormatearTexto(valor, longitud, salida);
        mensaje = "Intenta asignar un valor erróneo '";
        break;
    case Formateo::Num:
        ok = booFormatearNumero(valor, longitud, false, salida);
        mensaje = "Intenta asignar un valor no numérico '";
        break;
    case Formateo::NumSigno:
        ok = booFormatearNumero(valor, longitud, true, salida);
        mensaje = "Intenta asignar un valor no numérico con signo '";
        break;
    case Formateo::Dec3:
        ok = booFormatearDecimal(valor, longitud, 3, true, false, salida);
        mensaje = "Intenta asignar un valor no numérico con 3 decimales '";
        break;
    case Formateo::Cent:
    case Formateo::CentSigno:
        // Both amount types have two decimals and no written point; they differ in the sign.
        // "12.5" in a length of 6 is "001250" as CENT, and in a length of 7 "+001250" as CENT+-.
        ok = booFormatearDecimal(valor, longitud, 2, r.formateo == Formateo::CentSigno, true, salida);
        mensaje = "Intenta asignar un valor incorrecto '";
        break;
    }
    if (!r.sufijo.empty())
        salida.append(r.sufijo);
    return ok;
}

// Adds a message for each check that fails instead of stopping at the first. The stretch is
// expected whole, prefix and suffix included, while longitud covers just the part between them.
void TipoCampo::Verificar(std::string_view trozo, int longitud, const std::string& nombre,
                          const std::string& inicio, plataforma::Coleccion& errores) const
{
    const Regla& r = ReglaDe(m_clase);
    const VistaRegistro texto(trozo);
    if (!r.prefijo.empty() && texto.Trozo(1, static_cast<long>(r.prefijo.size())) != r.prefijo)
        errores.Add("El prefijo de campo no es correcto " + nombre + " " + inicio);
    // Comparing one byte is enough because the suffixes in the table are a single character or
    // empty.
    if (!r.sufijo.empty() && (trozo.empty() || trozo.back() != r.sufijo.front()))
        errores.Add("El sufijo de campo no es correcto " + nombre + " " + inicio);
    // After a prefix such as "*@+" the digits start at character 4.
    const std::string_view digitos = texto.Trozo(static_cast<long>(r.prefijo.size()) + 1, longitud);
    // The chain gives at most one content message per field. Text and amount fields have no branch
    // here, so their content is not checked.
    if (r.formateo == Formateo::Num && !booSoloDigitos(digitos))
        errores.Add("Contenido Alfanumerico en un Campo numérico " + nombre + " " + inicio);
    else if (r.formateo == Formateo::NumSigno && !booNumeroConSigno(digitos))
        errores.Add("Contenido Erroneo en un Campo numérico con signo" + nombre + " " + inicio);
    else if (r.formateo == Formateo::Dec3 && !booDecimalCorrecto(digitos, 3))
        errores.Add("Contenido Erroneo en un Campo numérico con 3 decimales" + nombre + " " + inicio);
}

bool TipoCampo::booSoloDigitos(std::string_view s)
{
    return s.empty() || SoloDigitos(s); // an empty stretch holds no wrong character
}

// Needs a sign and at least one digit, so an empty stretch fails here although it passes as an
// unsigned number.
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
    // The stretch is too short to hold a point after the sign, so digits alone are accepted:
    // "+123" with 3 decimals gives punto 1.
    if (punto <= 1)
        return booSoloDigitos(s.substr(1));
    // For "+12.500" with 3 decimals punto is 4: the fourth character must be the point, "12" is
    // the whole part and "500" the fraction.
    const size_t p = static_cast<size_t>(punto);
    return s[p - 1] == '.' && booSoloDigitos(s.substr(1, p - 2)) && booSoloDigitos(s.substr(p));
}

bool TipoCampo::booFormatearTexto(std::string_view valor, int longitud, std::string& salida)
{
    // One walk: at most the field's characters, and how many the value had up to there.
    long n = 0;
    // A longer text is cut on the right and still counts as correct. Lengths are in characters, so
    // "año" in a field of 5 gets two blanks although it takes four bytes.
    salida.append(VistaRegistro::Primeros(SinEspacios(valor), longitud, n));
    if (n < longitud)
        salida.append(static_cast<size_t>(longitud - n), ' ');
    return true;
}

bool TipoCampo::booFormatearNumero(std::string_view valor, int longitud, bool conSigno, std::string& salida)
{
    const size_t L = static_cast<size_t>(std::max(0, longitud));
    // Fills the field with a zero value and returns false. It must run before anything else is
    // appended, or the field would come out too long; that is why all the checks precede the first
    // push_back.
    const auto vacio = [&] {
        if (conSigno && L > 0) {
            salida.push_back('+');
            salida.append(L - 1, '0');
        } else {
            salida.append(L, '0');
        }
        return false;
    };
    std::string_view v = SinEspacios(valor);
    char signo = '+';
    if (conSigno) {
        // A sign is taken off just for signed fields. In an unsigned one it stays in the text and
        // fails the digit test.
        if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
            signo = v[0];
            v.remove_prefix(1);
            if (v.empty())
                return vacio(); // a sign alone is no number
        } else if (v.empty()) {
            // A blank value in a signed field is written as zero, "+000" in a length of 4. An
            // unsigned blank needs no such step, as the padding alone fills the field.
            v = "0";
        }
    }
    if (!booSoloDigitos(v))
        return vacio();
    v = SinCerosIzquierda(v);
    const size_t largo = v.size() + (conSigno ? 1 : 0);
    // The fit is judged after leading zeros are gone, so "000123" fits in 3 places. In a signed
    // field "-0042" counts as 3 characters, and a length of 6 gives "-00042".
    if (largo > L)
        return vacio();
    if (conSigno)
        salida.push_back(signo);
    salida.append(L - largo, '0');
    salida.append(v);
    return true;
}

bool TipoCampo::booFormatearDecimal(std::string_view valor, int longitud, int decimales, bool conSigno,
                                    bool puntoImplicito, std::string& salida)
{
    // Digits of the whole part: the length less the decimals, the sign and the point.
    const long n = longitud - decimales - (conSigno ? 2 : 1) + (puntoImplicito ? 1 : 0);
    const size_t dec = static_cast<size_t>(decimales);
    const auto vacio = [&] {
        // The length cannot hold even the sign, point and decimals, so the layout is dropped and
        // the field is plain zeros.
        if (n < 0) {
            salida.append(static_cast<size_t>(std::max(0, longitud)), '0');
            return false;
        }
        if (conSigno)
            salida.push_back('+');
        salida.append(static_cast<size_t>(n), '0');
        if (!puntoImplicito)
            salida.push_back('.');
        salida.append(dec, '0');
        return false;
    };
    char signo = 0;
    std::string_view entero, fraccion;
    // The value is not trimmed here, so a blank inside or around it is rejected. Trailing zeros do
    // not count against the decimals: "1.5000" fits in 3. An unsigned field accepts a leading '+',
    // which is not written, but refuses '-'.
    if (n < 0 || !Descomponer(valor, '.', signo, entero, fraccion) || fraccion.size() > dec ||
        static_cast<long>(entero.size()) > n || (!conSigno && signo == '-'))
        return vacio();
    if (conSigno)
        salida.push_back(signo == 0 ? '+' : signo);
    salida.append(static_cast<size_t>(n) - entero.size(), '0');
    salida.append(entero);
    if (!puntoImplicito)
        salida.push_back('.');
    salida.append(fraccion);
    // The fraction is filled on the right, so that "5" with 3 decimals becomes "500"; the whole
    // part is filled on the left.
    salida.append(dec - fraccion.size(), '0');
    return true;
}

} // namespace tramas
