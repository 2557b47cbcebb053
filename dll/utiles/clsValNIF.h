// Spanish tax identifier validator: reads a nine-character NIF, NIE or CIF as a natural
// ("PF") or legal ("PJ") person, computes its control letter and digit and names its kind.
#pragma once

#include "dll/utiles/clsValidacion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace utiles
{

class clsValNIF
{
  public:
    clsValNIF();

    bool booPFNormal() const;
    bool booPFMenorDeEdad() const;
    bool booPFResidenteEnExtranjero() const;
    bool booPFExtranjeroConNie() const;
    bool booPFExtranjeroConNieNoResidente() const;
    bool booPFExtranjeroSinNie() const;
    bool booPFProvisionalKtb() const;
    bool booPJSociedadAnonima() const;
    bool booPJSociedadLimitada() const;
    bool booPJSociedadColectiva() const;
    bool booPJSociedadComanditaria() const;
    bool booPJComunidadDeBienes() const;
    bool booPJSociedadCooperativa() const;
    bool booPJAsociacion() const;
    bool booPJComunidadDePropietarios() const;
    bool booPJEntidadNoResidente() const;
    bool booPJCorporacionLocal() const;
    bool booPJOrganismoAutonomo() const;
    bool booPJOrganoDeLaAdministracion() const;
    bool booPJOrganismoEstatalLocal() const;
    bool booPJProvisionalKtb() const;
    bool booDesconocido() const { return m_booDesconocido; }
    void booDesconocido(const bool& p_booDesconocido);
    int16_t intError() const { return m_objValidacion.intError(); }
    std::string strValor() const { return m_objValidacion.strValor(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(const bool& p_booAutoFormato) { m_booAutoFormato = p_booAutoFormato; }
    bool booFmt_Correcto() const { return m_objValidacion.booFormato_Correcto(); }
    bool booPJ() const { return booFmt_Correcto() && m_booPJ; }
    std::string strLetra_Control() const;
    std::string strDigito_Control() const;
    bool booPF() const { return booFmt_Correcto() && m_booPF; }
    void strValor(const std::string& p_strValor) { Asignar_Valor(p_strValor, Modo::Cualquiera); }
    void strValorNIF(const std::string& p_strValor) { Asignar_Valor(p_strValor, Modo::NIF); }
    void strValorCIF(const std::string& p_strValor) { Asignar_Valor(p_strValor, Modo::CIF); }

  private:
    enum class Modo { Cualquiera, NIF, CIF };

    void Asignar_Valor(std::string_view p_strValor, Modo p_modo);
    bool Analizar(Modo p_modo);
    bool Validar(Modo p_modo);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    // A kind getter: the family's reading accepted the text and it begins with `p_chr`.
    bool EsTipo(char p_chr, bool p_booPJ) const;
    // Nine characters, or error 1 (more) or 2 (fewer).
    bool LongitudCorrecta(long p_lngLongitud);
    // A trapped failure leaves its number in intError.
    void Fallo(const plataforma::ErrorVB& p_err);

    clsValidacion m_objValidacion;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    bool m_booPJ = false;
    bool m_booPF = false;
    char m_chrLetra_Control = 0;  // 0: empty
    char m_chrDigito_Control = 0; // 0: empty
    // The kind marker: 1-based position of the "X" in the kind list last read, 0 for spaces.
    int m_intMarcaTipo = 0;
};

} // namespace utiles
