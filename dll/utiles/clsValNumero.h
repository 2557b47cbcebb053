// Number text analyser: checks that a text is an optional sign, integer digits and an
// optional decimal separator with decimal digits, and answers its parts and values.
#pragma once

#include "dll/utiles/clsValidacion.h"

#include "plataforma/Variant.h"

#include <cstdint>
#include <string>

namespace utiles
{

// Keeps the text and its flags in a validation object and the parts found by the last analysis in
// its own fields. Analysis runs on assignment of a text or of a new separator list, so reading a
// result never starts one. Apart from the error number, the held text and the separator list, the
// results are false, zero or empty until the format is correct.
class clsValNumero
{
  public:
    clsValNumero();

    // The integer digits grouped in thousands; an empty variant stands for the default ".".
    std::string strEntero_con_miles(const plataforma::Variant& p_strSeparador_de_miles = {});
    int16_t intError() const { return m_objValidacion.intError(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_objValidacion.booFormato_Correcto(); }
    std::string strValor() const { return m_objValidacion.strValor(); }
    bool booEs_Cero() const { return booFmt_Correcto() && m_booEs_Cero; }
    bool booEs_Decimal() const { return booFmt_Correcto() && m_booEs_Decimal; }
    // A correct number without a separator answers one space; the empty text means that there is
    // no correct number.
    std::string strSeparador_Decimal() const
    {
        return booFmt_Correcto() ? m_strSeparador_Decimal : std::string();
    }
    double dblValor_Entero() const { return booFmt_Correcto() ? m_dblValor_Entero : 0.0; }
    double dblValor_Numerico() const { return booFmt_Correcto() ? m_dblValor_Numerico : 0.0; }
    // The decimal digits as a whole number: "12,05" answers 5, and only intNum_Decimales, here 2,
    // tells its scale.
    double dblValor_Decimal() const { return booFmt_Correcto() ? m_dblValor_Decimal : 0.0; }
    // Zeros on the left are left out: "007" answers "7".
    std::string strValor_Entero() const { return booFmt_Correcto() ? m_strValor_Entero : std::string(); }
    std::string strValor_Decimal() const { return booEs_Decimal() ? m_strValor_Decimal : std::string(); }
    int16_t intNum_Enteros() const { return booFmt_Correcto() ? m_intNum_Enteros : int16_t(0); }
    int16_t intNum_Decimales() const { return booFmt_Correcto() ? m_intNum_Decimales : int16_t(0); }
    std::string strSigno() const { return booTiene_Signo() ? m_strSigno : std::string(); }
    bool booNegativo() const { return booFmt_Correcto() && m_booNegativo; }
    // True for any correct number without a minus sign, so also for zero and for a text with no
    // sign.
    bool booPositivo() const { return booFmt_Correcto() && m_booPositivo; }
    int16_t intNum_Ceros_Izquierda() const
    {
        return booFmt_Correcto() ? m_intNum_Ceros_Izquierda : int16_t(0);
    }
    bool booTiene_Signo() const { return booFmt_Correcto() && m_booTiene_Signo; }
    void strValor(const std::string& p_strValor);
    void strSeparadores_Decimales_Validos(const std::string& p_str);
    std::string strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }

  private:
    void Iniciar_Propiedades();
    bool Analizar();
    // A trapped failure leaves the number 100 in intError.
    void Fallo();

    clsValidacion m_objValidacion;
    // Either character separates decimals and neither groups thousands: "1.234" is 1 with the
    // decimals 234, and "1.234,5" fails with error 3.
    std::string m_strSeparadores_Decimales_Validos = ".,";
    bool m_booTiene_Signo = false;
    std::string m_strSigno = " ";
    bool m_booPositivo = false;
    bool m_booNegativo = false;
    int16_t m_intNum_Ceros_Izquierda = 0;
    int16_t m_intNum_Enteros = 0;
    double m_dblValor_Entero = 0;
    std::string m_strValor_Entero;
    bool m_booEs_Decimal = false;
    std::string m_strSeparador_Decimal = " ";
    int16_t m_intNum_Decimales = 0;
    double m_dblValor_Decimal = 0;
    std::string m_strValor_Decimal;
    bool m_booEs_Cero = false;
    double m_dblValor_Numerico = 0;
};

} // namespace utiles
