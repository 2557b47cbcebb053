// The electronic stamp of a presentation: a prefix, the current date and time each coded
// into one random-looking character, and random filler.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace modimp
{

class clsReferencia
{
  public:
    clsReferencia();

    void strPrefijo(const std::string& p_strPrefijo);
    void intLongitud(int16_t p_intLongitud);
    // A new stamp on every read.
    std::string strValor();

  private:
    char Codificar(int p_v);
    char Relleno();
    double Azar();

    std::string m_strPrefijo = "KTB ";
    int16_t m_intLongitud = 13;
    std::mt19937 m_generador;
};

} // namespace modimp
