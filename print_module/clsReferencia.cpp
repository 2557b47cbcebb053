// The electronic stamp.
#include "print_module/clsReferencia.h"

#include "plataforma/Fecha.h"
#include "print_module/FuncHost.h"

#include <chrono>

namespace modimp
{

// Builds stamps from a prefix, six coded characters of the current time and random filler. Prefix
// and length are set beforehand, and strValor draws from one generator, so each stamp moves it on
// for the next unless the clock is fixed.
clsReferencia::clsReferencia()
    : m_generador(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()))
{
}

void clsReferencia::strPrefijo(const std::string& p_strPrefijo)
{
    if (!p_strPrefijo.empty()) {
        m_strPrefijo = strAjustarLongitud(p_strPrefijo, 4);
    }
}

void clsReferencia::intLongitud(int16_t p_intLongitud)
{
    // Prefix and time take ten characters, so a length of 10 or less is ignored and the former one
    // stays.
    if (p_intLongitud > 10) {
        m_intLongitud = p_intLongitud;
    }
}

double clsReferencia::Azar()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_generador);
}

char clsReferencia::Codificar(int p_v)
{
    const int r = static_cast<int>(Azar() * 10);
    // An odd draw gives a letter from A to V, an even one a digit: 12 becomes M or 7.
    return r % 2 == 1 ? static_cast<char>('A' + p_v % 22) : static_cast<char>('9' - p_v % 10);
}

char clsReferencia::Relleno()
{
    const int n = static_cast<int>(Azar() * 1000);
    const int k = static_cast<int>(Azar() * 100) % 10;
    return k >= 7 ? static_cast<char>('0' + n % 10) : Codificar(n);
}

std::string clsReferencia::strValor()
{
    // Under a fixed clock the stamp is always the same, so that a run's outputs can be compared.
    if (plataforma::Reloj::booFijo())
        m_generador.seed(1);
    const plataforma::Fecha t = plataforma::Reloj::Ahora();
    // Each coding takes one draw, so changing the order of these calls changes the stamp made
    // under a fixed clock.
    const char anio = Codificar(t.anio());
    const char mes = Codificar(t.mes());
    const char dia = Codificar(t.dia());
    const char hora = Codificar(t.hora());
    const char minuto = Codificar(t.minuto());
    const char segundo = Codificar(t.segundo());
    std::string sello = m_strPrefijo;
    sello += {segundo, hora, dia, mes, minuto, anio};
    // Counting starts after the ten fixed characters: a length of 13 adds three.
    for (int i = 11; i <= m_intLongitud; ++i) {
        sello += Relleno();
    }
    return sello;
}

} // namespace modimp
