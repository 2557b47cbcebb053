// Bank account validator: the four parts of a Spanish customer account code and the check
// of its two control digits.
#pragma once

#include <array>
#include <string>

namespace utiles
{

class clsValBanco
{
  public:
    clsValBanco();

    void strEntidad(const std::string& p_str);
    void strSucursal(const std::string& p_str);
    void strDC(const std::string& p_str);
    void strCuenta(const std::string& p_str);
    std::string strEntidad() const { return m_strEntidad; }
    std::string strSucursal() const { return m_strSucursal; }
    std::string strDC() const { return m_strDC; }
    std::string strCuenta() const { return m_strCuenta; }
    bool booValidar() const;

  private:
    // The control digit of `p_strCifras` with the weights from `p_intPrimerPeso` (1-based);
    // -1 when a character is not a digit.
    int DigitoControl(const std::string& p_strCifras, int p_intPrimerPeso) const;

    std::array<int, 10> m_intPesos;
    std::string m_strEntidad;
    std::string m_strSucursal;
    std::string m_strDC;
    std::string m_strCuenta;
};

} // namespace utiles
