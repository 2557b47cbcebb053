// Random texts for the property tests: repeatable (one fixed seed per test), of bytes drawn
// from an alphabet chosen to hit a parser's special cases.
#pragma once

#include <random>
#include <string>
#include <string_view>

class TextoAlAzar
{
  public:
    explicit TextoAlAzar(std::string_view alfabeto) : m_alfabeto(alfabeto) {}

    // Up to `largo` bytes; each from the alphabet with probability `parte` (else `relleno`).
    std::string operator()(unsigned largo, double parte = 1.0, char relleno = 'x')
    {
        std::string texto(m_azar() % (largo + 1), relleno);
        std::bernoulli_distribution elegir(parte);
        for (char& c : texto)
            if (elegir(m_azar))
                c = m_alfabeto[m_azar() % m_alfabeto.size()];
        return texto;
    }
    unsigned Numero(unsigned n) { return m_azar() % n; }

  private:
    std::string_view m_alfabeto;
    std::mt19937 m_azar{917};
};
