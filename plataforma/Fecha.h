// The runtime's Date: days since 30 December 1899 with the time as the fraction, plus a
// clock that tests can set. Dates run from 1 January 100 to 31 December 9999; a serial outside
// them raises ErrorVB 6 (overflow) wherever it is made or read, never a made-up date.
#pragma once

#include <optional>
#include <string>

namespace plataforma
{

class Fecha
{
  public:
    constexpr Fecha() = default;
    static constexpr Fecha desdeSerie(double serie)
    {
        Fecha f;
        f.m_serie = serie;
        return f;
    }
    // As the runtime's CDate of a number: ErrorVB 6 outside the dates (NaN included).
    static Fecha desdeNumero(double serie);
    static bool SerieValida(double serie);
    // A real calendar date (years 100 to 9999); nullopt otherwise.
    static std::optional<Fecha> desdeYMD(int anio, int mes, int dia);
    static std::optional<Fecha> desdeYMDHMS(int anio, int mes, int dia, int hora, int minuto, int segundo);
    // As the runtime's DateSerial: months and days out of range roll over; ErrorVB 6 when the
    // result leaves the dates.
    static Fecha DateSerial(int anio, int mes, int dia);
    static Fecha TimeSerial(int hora, int minuto, int segundo);

    double serie() const { return m_serie; }
    int anio() const;
    int mes() const;
    int dia() const;
    int hora() const;
    int minuto() const;
    int segundo() const;
    int diaSemana() const; // 1 = Sunday, as the runtime's Weekday
    Fecha soloFecha() const;
    Fecha soloHora() const;
    // Both raise ErrorVB 6 when the result leaves the dates.
    Fecha sumarDias(int dias) const { return desdeNumero(m_serie + dias); }
    Fecha sumarMeses(int meses) const; // day kept, cut to the month's last day

    // Fixed layouts: "dd-mm-yyyy", "dd/mm/yyyy", "yyyy-mm-dd", "yyyymmdd", "ddmmyyyy",
    // "hh:mm:ss", "hhmmss", "hh:mm"; see Formato for the general patterns.
    std::string aTexto(const std::string& patron) const;

    auto operator<=>(const Fecha&) const = default;

  private:
    long long diaComprobado() const; // ErrorVB 6 outside the dates

    double m_serie = 0.0;
};

bool EsBisiesto(int anio);
int DiasDelMes(int anio, int mes);

// The clock: the real time unless a test has fixed it.
class Reloj
{
  public:
    static Fecha Ahora();
    static Fecha Hoy();
    static void Fijar(std::optional<Fecha> instante);
    // Whether a test has fixed the clock: what is drawn at random is then drawn the same way.
    static bool booFijo();
};

} // namespace plataforma
