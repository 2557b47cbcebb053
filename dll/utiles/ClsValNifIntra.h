// Intra-Community VAT number validator: the lengths each member state allows and, for the
// states whose numbers are all digits, the digits-only rule. No check digit is computed.
#pragma once

#include <string>
#include <string_view>

namespace utiles
{

class ClsValNifIntra
{
  public:
    bool booValidarNifIntracomunitario() const;
    // The same rule over a code and a number given as they stand, for a caller that checks many.
    static bool booValidar(std::string_view p_strCodPais, std::string_view p_strNif);
    void strCodPais(const std::string& p_strCodPais) { m_strCodPais = p_strCodPais; }
    std::string strCodPais() const { return m_strCodPais; }
    void strNifIntraComunitario(const std::string& p_strNif) { m_strNifIntraComunitario = p_strNif; }
    std::string strNifIntraComunitario() const { return m_strNifIntraComunitario; }

  private:
    static bool ComprobarNumeroNif(std::string_view p_strNumero, long p_lngCuantos);

    std::string m_strCodPais = "DK";
    std::string m_strNifIntraComunitario;
};

} // namespace utiles
