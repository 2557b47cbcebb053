// Date validator: three part readers walk the text by position, a separator is only taken
// after the first part, the century rule completes short years and the calendar check names
// the first rule that fails.
#include "dll/utiles/clsValFecha.h"

#include "dll/utiles/FormaIdentificador.h"

#include "plataforma/Texto.h"

namespace utiles
{

namespace
{
// Turns a date text into day, month and year and gives them back in several layouts. strValor
// clears the parts, Analizar reads them in the order set by m_Formato and, when the text fits,
// Validar_Fecha checks the calendar and the year limits. Outcome and error codes live in
// m_objValidacion, and the part accessors answer 0, False or an empty text while booFmt_Correcto
// is false. A change of format, separators or year limits runs the present text through strValor
// again, so the parts follow the settings.
constexpr char kMeses31[] = "SNSNSNSSNSNS";

std::string DosCifras(const std::string& p_str)
{
    return p_str.size() == 1 ? "0" + p_str : p_str;
}
} // namespace

clsValFecha::clsValFecha()
{
    Iniciar_Propiedades();
}

int16_t clsValFecha::intDia() const
{
    return booFmt_Correcto() ? m_intDia : 0;
}
int16_t clsValFecha::intNum_Digitos_Dia() const
{
    return booFmt_Correcto() ? m_intNum_Digitos_Dia : 0;
}
int16_t clsValFecha::intNum_Digitos_Mes() const
{
    return booFmt_Correcto() ? m_intNum_Digitos_Mes : 0;
}
int16_t clsValFecha::intNum_Digitos_Ano() const
{
    return booFmt_Correcto() ? m_intNum_Digitos_Ano : 0;
}
int16_t clsValFecha::intMes() const
{
    return booFmt_Correcto() ? m_intMes : 0;
}
int16_t clsValFecha::intAno() const
{
    return booFmt_Correcto() ? m_intAno : 0;
}
int16_t clsValFecha::intAno_con_siglo() const
{
    return booFmt_Correcto() ? m_intAno_con_siglo : 0;
}
std::string clsValFecha::strDia() const
{
    return booFmt_Correcto() ? m_strDia : std::string();
}
bool clsValFecha::booHay_Separador() const
{
    return booFmt_Correcto() && m_booHay_Separador;
}
std::string clsValFecha::strMes() const
{
    return booFmt_Correcto() ? m_strMes : std::string();
}
std::string clsValFecha::strSeparador() const
{
    return booFmt_Correcto() ? m_strSeparador : std::string();
}
std::string clsValFecha::strAno() const
{
    return booFmt_Correcto() ? m_strAno : std::string();
}
std::string clsValFecha::strMes_mm() const
{
    return booFmt_Correcto() ? DosCifras(m_strMes) : std::string();
}
std::string clsValFecha::strDia_dd() const
{
    return booFmt_Correcto() ? DosCifras(m_strDia) : std::string();
}
std::string clsValFecha::strAno_con_Siglo() const
{
    return booFmt_Correcto() ? m_strAno_con_Siglo : std::string();
}

std::string clsValFecha::strAno_aa() const
{
    // Taken from the completed year, not from the digits typed: "5" becomes "2005" and so gives
    // "05".
    const std::string ano = strAno_con_Siglo();
    return ano.empty() ? std::string() : plataforma::Right(ano, 2);
}

std::string clsValFecha::ConSeparador(const plataforma::Variant& p_strSeparador, const char* p_strTitulo,
                                      const std::function<std::string(const std::string&)>& p_unir) const
{
    // A separator that cannot be read as text (a Null) is the caller's fault, not a crash.
    return AtraparValidador<std::string>(
        p_strTitulo, std::string{},
        [&]() -> std::string {
            // The format is tested before the separator is read, so an unreadable separator
            // records no failure while there is no date to join.
            if (!booFmt_Correcto())
                return {};
            return p_unir(Separador(p_strSeparador));
        },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

std::string clsValFecha::Separador(const plataforma::Variant& p_strSeparador) const
{
    // A blank stands for "not chosen": a missing, empty or blank argument falls back to the
    // separator found in the text, or to "/" if it had none. From a longer argument only the first
    // character counts, so "--" gives "-".
    std::string s = " ";
    if (!p_strSeparador.IsEmpty()) {
        const std::string t = p_strSeparador.CStr();
        s = t.empty() ? " " : plataforma::Left(t, 1);
    }
    if (s == " ")
        s = m_booHay_Separador ? m_strSeparador : "/";
    return s;
}

std::string clsValFecha::strFechaS_ddmmaa(const plataforma::Variant& p_strSeparador) const
{
    return ConSeparador(p_strSeparador, "Get_strFechaS_ddmmaa", [this](const std::string& s) {
        return strDia_dd() + s + strMes_mm() + s + strAno_aa();
    });
}

std::string clsValFecha::strFechaS_ddmmaaaa(const plataforma::Variant& p_strSeparador) const
{
    return ConSeparador(p_strSeparador, "Get_strFechaS_ddmmaaaa", [this](const std::string& s) {
        return strDia_dd() + s + strMes_mm() + s + strAno_aaaa();
    });
}

std::string clsValFecha::strFechaS_aammdd(const plataforma::Variant& p_strSeparador) const
{
    return ConSeparador(p_strSeparador, "Get_strFechaS_aammdd", [this](const std::string& s) {
        return strAno_aa() + s + strMes_mm() + s + strDia_dd();
    });
}

std::string clsValFecha::strFechaS_aaaammdd(const plataforma::Variant& p_strSeparador) const
{
    return ConSeparador(p_strSeparador, "Get_strFechaS_aaaammdd", [this](const std::string& s) {
        return strAno_aaaa() + s + strMes_mm() + s + strDia_dd();
    });
}

std::string clsValFecha::strFecha_ddmmaa() const
{
    // No format test is needed here: the parts are empty when the format is wrong, and so is their
    // sum.
    return strDia_dd() + strMes_mm() + strAno_aa();
}
std::string clsValFecha::strFecha_ddmmaaaa() const
{
    return strDia_dd() + strMes_mm() + strAno_aaaa();
}
std::string clsValFecha::strFecha_aaaammdd() const
{
    return strAno_aaaa() + strMes_mm() + strDia_dd();
}

plataforma::Variant clsValFecha::strFecha_aammdd() const
{
    // Unlike its text siblings, this one answers an Empty variant, not an empty text, when the
    // date was not read.
    if (!booFmt_Correcto())
        return {};
    return plataforma::Variant(strAno_aa() + strMes_mm() + strDia_dd());
}

std::string clsValFecha::strFecha() const
{
    if (m_Formato == tipffDDMMAAAA)
        return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd)
        return strFecha_aaaammdd();
    return {};
}

std::string clsValFecha::strFechaS() const
{
    if (m_Formato == tipffDDMMAAAA)
        return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd)
        return strFechaS_aaaammdd();
    return {};
}

void clsValFecha::Reanalizar()
{
    // Before a first value there is nothing to analyse; the new setting simply waits for strValor.
    if (!m_objValidacion.booValor_Iniciado())
        return;
    m_objValidacion.booValor_Cambiado(true);
    strValor(m_objValidacion.strValor());
}

void clsValFecha::strSeparadores_Validos(const std::string& p_str)
{
    if (p_str == m_strSeparadores_Validos)
        return;
    m_strSeparadores_Validos = p_str;
    Reanalizar();
}

void clsValFecha::Formato(tipFormatoFecha p_Formato)
{
    if (p_Formato == m_Formato)
        return;
    m_Formato = p_Formato;
    Reanalizar();
}

void clsValFecha::intAno_Mayor_Valido(int16_t p_int)
{
    // The lower limit must stay strictly below the upper one, and a value that breaks this is
    // ignored. Moving limits of 1900 and 2000 to 2100 and 2200 therefore needs the upper one
    // first: 2100 as lower limit would be refused while the upper is still 2000.
    if (p_int < 1500 || p_int > 2500 || p_int == m_intAno_Mayor_Valido || p_int <= m_intAno_Menor_Valido)
        return;
    m_intAno_Mayor_Valido = p_int;
    Reanalizar();
}

void clsValFecha::intAno_Menor_Valido(int16_t p_int)
{
    // Mirror of the upper limit's test; to move both limits down, set this one first.
    if (p_int < 1500 || p_int > 2500 || p_int == m_intAno_Menor_Valido || p_int >= m_intAno_Mayor_Valido)
        return;
    m_intAno_Menor_Valido = p_int;
    Reanalizar();
}

void clsValFecha::Fallo() const
{
    // Code 100 marks a failure caught while running, apart from the reading codes 1 to 4 and the
    // calendar codes 10 to 16.
    m_objValidacion.intError(100);
}

void clsValFecha::FalloAlAsignar()
{
    m_objValidacion.booValor_Cambiado(false);
    Fallo();
}

void clsValFecha::strValor(const std::string& p_strValor)
{
    AtraparValidador(
        "Let_strValor", false,
        [&] {
            m_objValidacion.Asignar(p_strValor, [this] {
                // The parts are cleared first so that nothing of the previous date survives a text
                // that stops half way; the calendar is checked only when all three parts were
                // read.
                Iniciar_Propiedades();
                if (Analizar())
                    Validar_Fecha();
            });
        },
        [this](const plataforma::ErrorVB&) { FalloAlAsignar(); });
}

void clsValFecha::Iniciar_Propiedades()
{
    // LeerParte's reader only sets this flag and does not clear it, so without this reset one bad
    // date would make the following ones fail too.
    m_booFalloParte = false;
    m_intNum_Digitos_Dia = m_intDia = 0;
    m_intNum_Digitos_Mes = m_intMes = 0;
    m_intNum_Digitos_Ano = m_intAno = 0;
    m_intAno_con_siglo = 0;
    m_strDia.clear();
    m_strMes.clear();
    m_strAno.clear();
    m_strAno_con_Siglo.clear();
    m_booHay_Separador = false;
    // A date without separator leaves "0" here, and strSeparador answers it as it stands;
    // Separador looks at m_booHay_Separador first and uses "/" instead.
    m_strSeparador = "0";
}

bool clsValFecha::Analizar()
{
    return AtraparValidador<bool>(
        "[ValFecha]Analizar", false,
        [&]() -> bool {
            if (!m_objValidacion.booValor_Iniciado())
                return false;
            m_chrTexto = PartirCaracteres(m_objValidacion.Texto());
            // The order in which the day (0), month (1) and year (2) stand in the text.
            int orden[3];
            if (m_Formato == tipffDDMMAAAA) {
                orden[0] = 0;
                orden[2] = 2;
            } else if (m_Formato == tipffaaaammdd) {
                orden[0] = 2;
                orden[2] = 0;
            } else {
                return false;
            }
            orden[1] = 1;
            // Positions are 1-based and count the elements of m_chrTexto, which leaves 0 free to
            // mean that a part failed. "05/03/2024" goes from 1 to 4, 7 and 11, one past its 10
            // characters.
            long pos = 1;
            for (int i = 0; i < 3; ++i) {
                const bool primero = i == 0;
                pos = orden[i] == 0   ? Analizar_Dia(pos, primero)
                      : orden[i] == 1 ? Analizar_Mes(pos, primero)
                                      : Analizar_Ano(pos, primero);
                if (m_objValidacion.intError() > 0 || pos == 0)
                    return false;
            }
            // Whatever the last part leaves over is an error: in "05/03/20245" the year stops at
            // the fifth digit, position 11 of 11, and the code is 4.
            if (pos <= static_cast<long>(m_chrTexto.size())) {
                m_objValidacion.intError(4);
                return false;
            }
            // Must come before Asignar_Siglo_Ano, which does nothing until booFmt_Correcto holds.
            m_objValidacion.booFormato_Correcto(true);
            Asignar_Siglo_Ano();
            return true;
        },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

long clsValFecha::Analizar_Dia(long p_lngPos, bool p_booSeparador)
{
    return LeerParte(Parte::Dia, p_lngPos, p_booSeparador);
}

long clsValFecha::Analizar_Mes(long p_lngPos, bool p_booSeparador)
{
    return LeerParte(Parte::Mes, p_lngPos, p_booSeparador);
}

long clsValFecha::Analizar_Ano(long p_lngPos, bool p_booSeparador)
{
    return LeerParte(Parte::Ano, p_lngPos, p_booSeparador);
}

long clsValFecha::LeerParte(Parte p_parte, long p_lngPos, bool p_booSeparador)
{
    const char* titulo = p_parte == Parte::Dia   ? "[ValFecha]Analizar_Dia"
                         : p_parte == Parte::Mes ? "[ValFecha]Analizar_Mes"
                                                 : "[ValFecha]Analizar_Ano";
    return AtraparValidador<long>(
        titulo, 0, [&] { return Leer(p_parte, p_lngPos, p_booSeparador); },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

// Reads one part from p_lngPos and answers the position after it, including a separator it
// consumed, or 0 on failure. Digits are gathered up to the part's maximum, and a part without
// digits fails. The fields of the part are written only on success.
long clsValFecha::Leer(Parte p_parte, long p_lngPos, bool p_booSeparador)
{
    const int maximo = p_parte == Parte::Ano ? 4 : 2;
    std::string cifras;
    int16_t cuenta = 0;
    long p = p_lngPos;
    const long n = static_cast<long>(m_chrTexto.size());
    // Even an empty list of separators never takes a byte that is no text.
    const auto esSeparadorValido = [&](const Caracter& c) {
        return p_booSeparador && c.booTexto &&
               (m_strSeparadores_Validos.empty() || c.EnLista(m_strSeparadores_Validos));
    };
    while (p <= n) {
        const Caracter& c = m_chrTexto[static_cast<std::size_t>(p - 1)];
        if (c.EsDigito()) {
            // This is how dates without separators are split: "05032024" gives "05", "03" and
            // "2024". The digits are taken greedily, so "5324" reads as day 53 and month 24, and
            // then fails with code 3 for lack of a year.
            if (cuenta == maximo)
                break; // the digit starts the next part
            cifras += c.bytes;
            ++cuenta;
            ++p;
            continue;
        }
        if (p_parte == Parte::Mes) {
            // The separator after the month has to repeat the one after the first part: "5/3/24"
            // passes, while "5/3-24" and "0503/24" end with code 2.
            if (m_booHay_Separador && c == m_strSeparador)
                ++p;
            else
                m_booFalloParte = true;
            break;
        }
        // Only the first part may take a separator, so a stray character after the last part fails
        // that part: "05/03/2024x" ends with code 3, not 4.
        if (!esSeparadorValido(c)) {
            m_booFalloParte = true;
            break;
        }
        m_booHay_Separador = true;
        m_strSeparador = c.bytes;
        ++p;
        // In "2024/03/05" the loop goes on after the "/" and stops at the next "0", because four
        // digits are already held; the month then starts at position 6.
        if (p_parte == Parte::Dia)
            break; // a separator does not end the year
    }
    if (cuenta == 0)
        m_booFalloParte = true;
    if (m_booFalloParte) {
        m_objValidacion.intError(p_parte == Parte::Dia ? 1 : (p_parte == Parte::Mes ? 2 : 3));
        return 0;
    }
    // cifras holds one to four digits here, at most 9999, so neither stoi nor the cast can
    // overflow.
    const auto valor = static_cast<int16_t>(std::stoi(cifras));
    switch (p_parte) {
    case Parte::Dia:
        m_intNum_Digitos_Dia = cuenta, m_intDia = valor, m_strDia = cifras;
        break;
    case Parte::Mes:
        m_intNum_Digitos_Mes = cuenta, m_intMes = valor, m_strMes = cifras;
        break;
    case Parte::Ano:
        m_intNum_Digitos_Ano = cuenta, m_intAno = valor, m_strAno = cifras;
        break;
    }
    return p;
}

void clsValFecha::Asignar_Siglo_Ano()
{
    AtraparValidador(
        "Asignar_Siglo_Ano", false,
        [&]() -> bool {
            if (!booFmt_Correcto())
                return true;
            const int y = m_intAno;
            // The number of digits typed decides, not the value: "5" is 2005 and "0005" stays year
            // 5. With two digits "03" is 2003 but "04" is 1904; with three, "999" is 1999 and
            // "024" is 2024. Number and text are completed by the same rule and must be changed
            // together.
            switch (m_intNum_Digitos_Ano) {
            case 1:
                m_intAno_con_siglo = static_cast<int16_t>(y + 2000), m_strAno_con_Siglo = "200" + m_strAno;
                break;
            case 2:
                m_intAno_con_siglo = static_cast<int16_t>(y > 3 ? y + 1900 : y + 2000);
                m_strAno_con_Siglo = (y > 3 ? "19" : "20") + m_strAno;
                break;
            case 3:
                m_intAno_con_siglo = static_cast<int16_t>(y >= 500 ? y + 1000 : y + 2000);
                m_strAno_con_Siglo = (y >= 500 ? "1" : "2") + m_strAno;
                break;
            default:
                m_intAno_con_siglo = static_cast<int16_t>(y), m_strAno_con_Siglo = m_strAno;
                break;
            }
            return true;
        },
        [this](const plataforma::ErrorVB&) { Fallo(); });
}

void clsValFecha::Validar_Fecha()
{
    if (!booFmt_Correcto())
        return;
    // The first rule that fails gives the code, and the order matters: the month is known to be 1
    // to 12 before it indexes kMeses31, where "S" marks a month of 31 days. 31 February thus ends
    // with 14, 30 February with 15 and 29 February 2023 with 16, while 30 April passes.
    int16_t error = 0;
    if (m_intDia < 1 || m_intDia > 31)
        error = 10;
    else if (m_intMes < 1 || m_intMes > 12)
        error = 11;
    else if (m_intAno_con_siglo > m_intAno_Mayor_Valido)
        error = 12;
    else if (m_intAno_con_siglo < m_intAno_Menor_Valido)
        error = 13;
    else if (m_intDia == 31 && kMeses31[m_intMes - 1] != 'S')
        error = 14;
    else if (m_intMes != 2 || m_intDia <= 28)
        error = 0;
    else if (m_intDia == 30)
        error = 15;
    else if (!Es_Bisiesto(m_intAno_con_siglo))
        error = 16;
    if (error == 0)
        m_objValidacion.booValor_Correcto(true);
    else
        m_objValidacion.intError(error);
}

bool clsValFecha::Es_Bisiesto(long p_lngAno)
{
    if (p_lngAno == 0)
        return false;
    // Century years need a century divisible by 4: 2000 gives 20 and is a leap year, 1900 gives 19
    // and is not.
    if (p_lngAno % 100 != 0)
        return p_lngAno % 4 == 0;
    return (p_lngAno / 100) % 4 == 0;
}

} // namespace utiles
