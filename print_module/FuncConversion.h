// Record-field text to memory values, the printed shortening of a path and a file name's
// extension: the print module's value and path routines.
#pragma once

#include "plataforma/Currency.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace modimp
{

bool booTextoABooleano(const std::string& p_strTexto);
// The number the text begins with (blanks skipped), halves to even; 0 when there is none.
int32_t lngTextoALong(std::string_view p_strTexto);
std::string strTextoRecortado(const std::string& p_strTexto);
// "." is the record's decimal point; rounded to 2 decimals, halves away from zero.
plataforma::Currency curTextoACurrency(std::string_view p_strTexto);
// The same two without a box: no value where those would report an overflow.
std::optional<int32_t> lngTextoALongSinAviso(std::string_view p_strTexto);
std::optional<plataforma::Currency> curTextoACurrencySinAviso(std::string_view p_strTexto);
std::string strAjustarRuta(const std::string& p_strRuta, int32_t p_lngMaximo);
std::string strExtraerExtension(const std::string& p_strRuta);
// How a property's split text becomes its value: by the kind its definition keeps in memory
// ("CUR", "LNG", "BOO", else text).
enum class ClaseValor : uint8_t { Importe, Entero, Booleano, Texto };
ClaseValor ClaseDeValor(const std::string& p_strTipoMemoria);
// A property's value put in its item from its split text, amounts and whole numbers given
// already converted; an item already of that kind keeps its own storage.
void PonerValor(plataforma::Variant& p_Item, ClaseValor p_Clase, std::string_view p_strTexto,
                const plataforma::Currency& p_curImporte, int32_t p_lngEntero);
// A text property's value put from its text already without its blanks either side.
void PonerTextoRecortado(plataforma::Variant& p_Item, std::string_view p_strRecortado);
// An operator record whose taxable base (13 characters from position 134) is not a number is
// a rectification.
bool booEsRectificacion(const std::string& p_strRegistro);

} // namespace modimp
