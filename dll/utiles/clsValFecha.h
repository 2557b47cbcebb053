// Date validator and formatter: reads day, month and year from a typed text in a configured
// order, with or without separators, gives a short year its century, checks the calendar and
// a range of years, and answers the date in fixed layouts.
#pragma once

#include "dll/utiles/FormaIdentificador.h"
#include "dll/utiles/clsValidacion.h"

#include "plataforma/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace utiles
{

enum tipFormatoFecha : int32_t {
    tipffDDMMAAAA = 0,
    tipffaaaammdd = 1,
};

class clsValFecha
{
  public:
    clsValFecha();

    int16_t intDia() const;
    // The layouts with separators take an optional separator: an empty variant stands for none.
    std::string strFechaS_ddmmaa(const plataforma::Variant& p_strSeparador = {}) const;
    std::string strFechaS_ddmmaaaa(const plataforma::Variant& p_strSeparador = {}) const;
    std::string strFechaS_aammdd(const plataforma::Variant& p_strSeparador = {}) const;
    std::string strFechaS_aaaammdd(const plataforma::Variant& p_strSeparador = {}) const;
    std::string strFecha_ddmmaa() const;
    std::string strFecha_ddmmaaaa() const;
    std::string strFecha() const;
    std::string strFechaS() const;
    plataforma::Variant strFecha_aammdd() const;
    std::string strFecha_aaaammdd() const;
    int16_t intNum_Digitos_Dia() const;
    int16_t intNum_Digitos_Mes() const;
    int16_t intNum_Digitos_Ano() const;
    int16_t intMes() const;
    int16_t intAno() const;
    int16_t intAno_con_siglo() const;
    void strSeparadores_Validos(const std::string& p_str);
    void Formato(tipFormatoFecha p_Formato);
    std::string strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    tipFormatoFecha Formato() const { return m_Formato; }
    int16_t intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    int16_t intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    void intAno_Mayor_Valido(int16_t p_int);
    void intAno_Menor_Valido(int16_t p_int);
    std::string strDia() const;
    bool booFmt_Correcto() const { return m_objValidacion.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    bool booHay_Separador() const;
    std::string strMes() const;
    std::string strSeparador() const;
    std::string strAno() const;
    std::string strMes_mm() const;
    std::string strDia_dd() const;
    std::string strAno_aaaa() const { return strAno_con_Siglo(); }
    std::string strAno_aa() const;
    std::string strAno_con_Siglo() const;
    void strValor(const std::string& p_strValor);
    std::string strValor() const { return m_objValidacion.strValor(); }
    int16_t intError() const { return m_objValidacion.intError(); }

  private:
    enum class Parte { Dia, Mes, Ano };

    void Iniciar_Propiedades();
    bool Analizar();
    long Analizar_Dia(long p_lngPos, bool p_booSeparador);
    long Analizar_Mes(long p_lngPos, bool p_booSeparador);
    long Analizar_Ano(long p_lngPos, bool p_booSeparador);
    // The part reader shared by the three: answers the next position, 0 on failure.
    long LeerParte(Parte p_parte, long p_lngPos, bool p_booSeparador);
    long Leer(Parte p_parte, long p_lngPos, bool p_booSeparador);
    void Asignar_Siglo_Ano();
    void Validar_Fecha();
    static bool Es_Bisiesto(long p_lngAno);
    // Re-reads the held text after a setting changed its meaning.
    void Reanalizar();
    // The one separator character of the layouts (see the argument rule).
    std::string Separador(const plataforma::Variant& p_strSeparador) const;
    // A layout with a separator, its fault trapped under `p_strTitulo`.
    std::string ConSeparador(const plataforma::Variant& p_strSeparador, const char* p_strTitulo,
                             const std::function<std::string(const std::string&)>& p_unir) const;
    // The fault box and error 100; getters report through it too.
    // A trapped failure leaves the number 100 in intError.
    void Fallo() const;
    // The same, from an assignment: the read cut short is over.
    void FalloAlAsignar();

    // Mutable: a getter's fault path leaves error 100 in it.
    mutable clsValidacion m_objValidacion;
    std::string m_strSeparadores_Validos = "/-.";
    int16_t m_intAno_Menor_Valido = 1500;
    int16_t m_intAno_Mayor_Valido = 2500;
    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    bool m_booFalloParte = false;
    int16_t m_intNum_Digitos_Dia = 0;
    int16_t m_intDia = 0;
    std::string m_strDia;
    int16_t m_intNum_Digitos_Mes = 0;
    int16_t m_intMes = 0;
    std::string m_strMes;
    int16_t m_intNum_Digitos_Ano = 0;
    int16_t m_intAno = 0;
    std::string m_strAno;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    int16_t m_intAno_con_siglo = 0;
    std::string m_strAno_con_Siglo;
    std::vector<Caracter> m_chrTexto; // the held text, one character per element
};

} // namespace utiles
