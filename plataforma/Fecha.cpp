// Calendar arithmetic on the runtime's serial dates, and the settable clock.
#include "plataforma/Fecha.h"

#include "plataforma/ErrorVB.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace plataforma
{

namespace
{

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long DiasDesdeCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to get the floor: year
    // -1 is in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DiasDesdeCivil: the same March-based years and eras, undone step by step.
void CivilDesdeDias(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365, so the last day of a leap
    // year does not spill into the next.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 is serial 0.
const long long kEpoca = DiasDesdeCivil(1899, 12, 30);

// 100-01-01 and 9999-12-31: a serial is a date when its day lies between them.
constexpr double kPrimerDia = -657434.0, kUltimoDia = 2958465.0;

// The gate for serials that may be out of range, since desdeSerie stores its argument unchecked.
void Comprobar(double serie)
{
    if (!Fecha::SerieValida(serie))
        Lanzar(errDesbordamiento);
}

// Seconds of the day, rounded to the nearest second as the runtime shows times.
long SegundosDelDia(double serie)
{
    Comprobar(serie);
    // The fraction counts forward from midnight even in a negative serial: -1.25 is 06:00 on day
    // -1.
    const double frac = std::fabs(serie - std::trunc(serie));
    long s = std::lround(frac * 86400.0);
    // A time within half a second of midnight rounds to 86400, which would read as hour 24; it
    // stays at 23:59:59 because the day is not carried.
    return s >= 86400 ? 86399 : s;
}

// Guards g_relojFijo, which every Reloj method reaches directly or through Ahora.
std::mutex g_mutexReloj;
std::optional<Fecha> g_relojFijo;

} // namespace

// NaN fails both comparisons and so is not valid.
bool Fecha::SerieValida(double serie)
{
    // The day is the serial cut towards zero: -657434.5 is noon of the first day.
    return serie > kPrimerDia - 1 && serie < kUltimoDia + 1;
}

Fecha Fecha::desdeNumero(double serie)
{
    Comprobar(serie);
    return desdeSerie(serie);
}

long long Fecha::diaComprobado() const
{
    Comprobar(m_serie);
    // Cuts towards zero, not down: -1.25 belongs to day -1, and a floor would give -2.
    return static_cast<long long>(std::trunc(m_serie));
}

bool EsBisiesto(int a)
{
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

// Gives 0 for a month outside 1 to 12, which keeps the table index in range.
int DiasDelMes(int a, int m)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && EsBisiesto(a) ? 29 : dias[m - 1];
}

std::optional<Fecha> Fecha::desdeYMD(int a, int m, int d)
{
    // The month is tested before DiasDelMes is asked. 1970-01-01 passes and becomes serial 25569.
    if (a < 100 || a > 9999 || m < 1 || m > 12 || d < 1 || d > DiasDelMes(a, m))
        return std::nullopt;
    return desdeSerie(static_cast<double>(DiasDesdeCivil(a, m, d) - kEpoca));
}

std::optional<Fecha> Fecha::desdeYMDHMS(int a, int m, int d, int h, int mi, int s)
{
    auto f = desdeYMD(a, m, d);
    if (!f || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const double hora = (h * 3600 + mi * 60 + s) / 86400.0;
    // Before the epoch the time is taken away, so that the cut towards zero still finds the day:
    // 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    return desdeSerie(f->serie() + (f->serie() < 0 ? -hora : hora));
}

Fecha Fecha::DateSerial(int a, int m, int d)
{
    // Months roll into years, then days roll from the first of the month; in 64 bits, where
    // no int argument can overflow.
    const long long mes0 = static_cast<long long>(a) * 12 + (static_cast<long long>(m) - 1);
    // Floor division, so negative month counts also land in the right year. DateSerial(2024, 0, 1)
    // has mes0 24287, which gives year 2023 and month 12.
    const long long anio = mes0 >= 0 ? mes0 / 12 : (mes0 - 11) / 12;
    const unsigned mes = static_cast<unsigned>(mes0 - anio * 12 + 1);
    // Day 0 is the day before the first of the month: DateSerial(2024, 3, 0) is 29 February 2024.
    return desdeNumero(
        static_cast<double>(DiasDesdeCivil(anio, mes, 1) + (static_cast<long long>(d) - 1) - kEpoca));
}

Fecha Fecha::TimeSerial(int h, int mi, int s)
{
    // Computed in double, so large arguments do not overflow an int; 24 hours give 1.0, a whole
    // day.
    return desdeNumero((h * 3600.0 + mi * 60.0 + s) / 86400.0);
}

int Fecha::anio() const
{
    int y, m, d;
    // Adding kEpoca turns the serial day into days from 1970, the count CivilDesdeDias takes.
    CivilDesdeDias(diaComprobado() + kEpoca, y, m, d);
    return y;
}
int Fecha::mes() const
{
    int y, m, d;
    CivilDesdeDias(diaComprobado() + kEpoca, y, m, d);
    return m;
}
int Fecha::dia() const
{
    int y, m, d;
    CivilDesdeDias(diaComprobado() + kEpoca, y, m, d);
    return d;
}
int Fecha::hora() const
{
    // Hour, minute and second all split the same rounded count, so they agree with one another.
    return static_cast<int>(SegundosDelDia(m_serie) / 3600);
}
int Fecha::minuto() const
{
    return static_cast<int>(SegundosDelDia(m_serie) / 60 % 60);
}
int Fecha::segundo() const
{
    return static_cast<int>(SegundosDelDia(m_serie) % 60);
}

int Fecha::diaSemana() const
{
    // Serial 0 (1899-12-30) was a Saturday (7).
    const long long dias = diaComprobado();
    // The second modulo lifts negative remainders: day -8 gives -2, then 5, and the result 6 is a
    // Friday. Day 1 gives 0 and so 1, a Sunday.
    return static_cast<int>(((dias + 6) % 7 + 7) % 7) + 1;
}

Fecha Fecha::soloFecha() const
{
    return desdeSerie(static_cast<double>(diaComprobado()));
}
Fecha Fecha::soloHora() const
{
    Comprobar(m_serie);
    return desdeSerie(std::fabs(m_serie - std::trunc(m_serie)));
}

Fecha Fecha::sumarMeses(int meses) const
{
    const long long total = static_cast<long long>(anio()) * 12 + (mes() - 1) + meses;
    // Keeps the year within 100 to 9999; with the day cut below, desdeYMD cannot answer nullopt
    // and its result can be dereferenced.
    if (total < 100 * 12 || total > 9999 * 12 + 11)
        Lanzar(errDesbordamiento);
    const int a = static_cast<int>(total / 12), m = static_cast<int>(total % 12 + 1);
    // 31 January 2024 plus one month has total 24289, so year 2024 and month 2, and the day is cut
    // to 29.
    const int d = std::min(dia(), DiasDelMes(a, m));
    return desdeSerie(desdeYMD(a, m, d)->serie() + (m_serie - std::trunc(m_serie)));
}

std::string Fecha::aTexto(const std::string& patron) const
{
    char b[32];
    // Read before the pattern is looked at, so an invalid serial raises overflow even for a
    // time-only layout. An unknown pattern falls through to dd/mm/yyyy.
    const int y = anio(), m = mes(), d = dia();
    if (patron == "dd-mm-yyyy")
        std::snprintf(b, sizeof b, "%02d-%02d-%04d", d, m, y);
    else if (patron == "dd/mm/yyyy")
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, y);
    else if (patron == "yyyy-mm-dd")
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", y, m, d);
    else if (patron == "yyyymmdd")
        std::snprintf(b, sizeof b, "%04d%02d%02d", y, m, d);
    else if (patron == "ddmmyyyy")
        std::snprintf(b, sizeof b, "%02d%02d%04d", d, m, y);
    else if (patron == "hh:mm:ss")
        std::snprintf(b, sizeof b, "%02d:%02d:%02d", hora(), minuto(), segundo());
    else if (patron == "hhmmss")
        std::snprintf(b, sizeof b, "%02d%02d%02d", hora(), minuto(), segundo());
    else if (patron == "hh:mm")
        std::snprintf(b, sizeof b, "%02d:%02d", hora(), minuto());
    else
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, y);
    return b;
}

Fecha Reloj::Ahora()
{
    {
        // The lock covers only the look at the fixed instant and is released before the system
        // clock is read.
        std::lock_guard<std::mutex> l(g_mutexReloj);
        if (g_relojFijo)
            return *g_relojFijo;
    }
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // A clock beyond the dates (or a leap second) is no date: overflow, never a made-up one.
    const auto ahora = Fecha::desdeYMDHMS(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    if (!ahora)
        Lanzar(errDesbordamiento);
    return *ahora;
}

Fecha Reloj::Hoy()
{
    // Goes through Ahora, so a fixed clock also fixes today.
    return Ahora().soloFecha();
}

// Passing nullopt gives the real clock back.
void Reloj::Fijar(std::optional<Fecha> instante)
{
    std::lock_guard<std::mutex> l(g_mutexReloj);
    g_relojFijo = instante;
}

bool Reloj::booFijo()
{
    std::lock_guard<std::mutex> l(g_mutexReloj);
    return g_relojFijo.has_value();
}

} // namespace plataforma
