// Bank account validator: weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 over entity and branch and over
// the account, eleven minus the remainder, 10 written as 1 and 11 as 0.
#include "dll/utiles/clsValBanco.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace utiles
{

namespace
{
// Zeros in front up to the width; a longer text is kept whole.
std::string Rellenar(const std::string& p_str, long p_lngAncho)
{
    const long n = plataforma::Len(p_str);
    return n < p_lngAncho ? plataforma::String(p_lngAncho - n, "0") + p_str : p_str;
}
} // namespace

clsValBanco::clsValBanco() : m_intPesos{1, 2, 4, 8, 5, 10, 9, 7, 3, 6}
{
    m_strEntidad = "0000";
    m_strSucursal = "0000";
    m_strDC = "00";
    m_strCuenta = "0000000000";
}

void clsValBanco::strEntidad(const std::string& p_str)
{
    m_strEntidad = Rellenar(p_str, 4);
}
void clsValBanco::strSucursal(const std::string& p_str)
{
    m_strSucursal = Rellenar(p_str, 4);
}
void clsValBanco::strDC(const std::string& p_str)
{
    m_strDC = Rellenar(p_str, 2);
}
void clsValBanco::strCuenta(const std::string& p_str)
{
    m_strCuenta = Rellenar(p_str, 10);
}

int clsValBanco::DigitoControl(const std::string& p_strCifras, int p_intPrimerPeso) const
{
    if (!plataforma::SoloDigitos(p_strCifras))
        return -1;
    int suma = 0;
    for (std::size_t i = 0; i < p_strCifras.size(); ++i)
        suma += (p_strCifras[i] - '0') * m_intPesos[p_intPrimerPeso - 1 + i];
    const int d = 11 - suma % 11;
    return d == 10 ? 1 : (d == 11 ? 0 : d);
}

bool clsValBanco::booValidar() const
{
    // Every failure answers False without a box: the caller shows its own message.
    return plataforma::Callar(false, [&] {
        if (plataforma::Val(m_strEntidad) == 0 || plataforma::Val(m_strCuenta) == 0)
            return false;
        // A part longer than its width is no account: reading only its first digits would
        // let any tail pass.
        if (m_strEntidad.size() != 4 || m_strSucursal.size() != 4 || m_strCuenta.size() != 10)
            return false;
        const int primero = DigitoControl(m_strEntidad + m_strSucursal, 3);
        const int segundo = DigitoControl(m_strCuenta, 1);
        if (primero < 0 || segundo < 0)
            return false;
        return m_strDC == std::string{static_cast<char>('0' + primero), static_cast<char>('0' + segundo)};
    });
}

} // namespace utiles
