// The rules of the typed input box, without a display: which characters a field's format
// accepts, how a typed or pasted text is filtered, and how a number is cut to its allowed
// digits when the box is left. ctlTextBox applies them to its Qt text box.
#pragma once

#include <cstdint>
#include <string>

namespace principal
{

class clsCajaTexto
{
  public:
    std::string strValorGotFocus;
    int32_t lngNumeroMaximoDigitos = 0;
    int32_t lngDecimales = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;

    // Kept trimmed and upper-cased when it is one of the six formats, else "TEXTO".
    void strFormato(const std::string& p_strFormato);
    const std::string& strFormato() const { return m_strFormato; }
    void booSigno(bool p_boo) { m_booSigno = p_boo; }
    bool booSigno() const { return m_booSigno; }
    void booMayusculas(bool p_boo) { m_booMayusculas = p_boo; }
    bool booMayusculas() const { return m_booMayusculas; }
    // Trimmed and upper-cased.
    void strCodigo(const std::string& p_strCodigo);
    const std::string& strCodigo() const { return m_strCodigo; }
    // The number at the start of the code, rounded halves to even.
    int32_t lngCodigo() const;
    // Empty means no restriction.
    std::string strCaracteresAceptados() const;

    // One typed character (a code point): false when refused; an accepted one may come back
    // upper-cased. Length: p_lngLongitud characters held, p_booSeleccion whether some are
    // selected, p_lngMaximo the box's maximum (0: no limit).
    bool booAceptarCaracter(char32_t& p_c, long p_lngLongitud, bool p_booSeleccion, long p_lngMaximo) const;
    // A typed or pasted run of text, character by character as if typed, into a box that holds
    // p_lngLongitud characters once the selection is gone; the characters that pass.
    std::string strFiltrar(const std::string& p_strTexto, long p_lngLongitud, long p_lngMaximo) const;
    // The text as the box shows it once left: numbers and amounts cut to their digits.
    std::string strCompletar(const std::string& p_strTexto) const;

  private:
    std::string m_strFormato = "TEXTO";
    bool m_booSigno = false;
    bool m_booMayusculas = false;
    std::string m_strCodigo;
};

} // namespace principal
