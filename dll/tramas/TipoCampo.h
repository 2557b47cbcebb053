// The type of a record field and its rules: the characters around the digits, the default
// content, how a value is written into the field's stretch and how a stretch is checked. A
// field holds one of these; a type code outside the list is kept as given and read as text.
#pragma once

#include "plataforma/Coleccion.h"

#include <array>
#include <string>
#include <string_view>

namespace tramas
{

class SalidaRegistro;

class TipoCampo
{
  public:
    // The eleven types, and Otro for a code outside the list (written as text).
    enum class Clase { Txt, Num, NumSigno, Dec3, Ine, Ne, Nne, NeSigno, NneSigno, CentSigno, Cent, Otro };
    // How a value is written: the formatting kinds of the type list.
    enum class Formateo { Txt, Num, NumSigno, Dec3, Cent, CentSigno };

    // A new field's type: a single blank, which is no valid type.
    TipoCampo() = default;
    // The type of a code as stored (trimmed, upper case); compared exactly.
    explicit TipoCampo(std::string_view codigo);

    // The codes in the order an editor offers them.
    static const std::array<std::string, 11>& Codigos();

    Clase clase() const { return m_clase; }
    bool booConocido() const { return m_clase != Clase::Otro; }
    const std::string& strCodigo() const;
    Formateo formateo() const { return m_formateo; }
    // "FTO_NUM", "FTO_NUM+-", "FTO_DEC3", "FTO_CENT", "FTO_CENT+-" or "FTO_TXT".
    std::string strTipoFormateo() const;
    std::string_view strPrefijo() const { return m_prefijo; }
    std::string_view strSufijo() const { return m_sufijo; }
    // Characters a field of this type takes besides its declared length.
    long lngAlrededor() const { return static_cast<long>(m_prefijo.size() + m_sufijo.size()); }
    // The content of a field without a value and without a blind value.
    std::string_view strDefecto() const;

    // Writes the value into `longitud` characters with the prefix and suffix. A value the type
    // refuses is written as the type's empty content and answers false.
    bool booEscribir(std::string_view valor, int longitud, SalidaRegistro& salida) const;
    // The start of the message that names a refused value.
    const char* strMensajeRechazo() const;
    // Appends the errors of a field's stretch: prefix, suffix and the digits part; `inicio`, the
    // field's first position, names it in them.
    void Verificar(std::string_view trozo, int longitud, const std::string& nombre, long inicio,
                   plataforma::Coleccion& errores) const;
    // What Verificar would report of a stretch, as the bits below (0: nothing), without a word
    // of it: the check of a record that has no finding builds no text. `ascii`: the stretch is
    // known to hold ASCII bytes only, so its parts are cut by position.
    enum Falta : unsigned { FaltaPrefijo = 1, FaltaSufijo = 2, FaltaDigitos = 4 };
    unsigned Faltas(std::string_view trozo, int longitud, bool ascii = false) const
    {
        return m_conReglas ? FaltasDe(trozo, longitud, ascii) : 0;
    }

    // Checks of a text shared with the definition check.
    static bool booSoloDigitos(std::string_view s);
    static bool booNumeroConSigno(std::string_view s);
    static bool booDecimalCorrecto(std::string_view s, int decimales);

  private:
    void Fijar(Clase clase);
    unsigned FaltasDe(std::string_view trozo, int longitud, bool ascii) const;

    Clase m_clase = Clase::Otro;
    std::string m_otro = " "; // the code, only when it is outside the list
    // The rules of the class, kept at hand for the writer.
    Formateo m_formateo = Formateo::Txt;
    std::string_view m_prefijo, m_sufijo;
    // Whether a stretch can have a fault at all: a prefix, a suffix or digits to check (a text
    // has none).
    bool m_conReglas = false;
};

} // namespace tramas
