// Collection and number routines shared by the main program's windows and its data import.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace principal
{

void VaciarColeccion(plataforma::Coleccion& p_Coleccion);
// True when the key (trimmed, upper-cased) is taken; the collection is left as it was.
bool booExisteClaveColeccion(const std::string& p_strClave, plataforma::Coleccion& p_Coleccion);
// Sign, integer digits and decimal digits of a typed number ("," or a single "." separates).
void voidTrocearNumeroTexto(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntera,
                            std::string& p_strDecimal);
// The separator placed before the last n characters: 12345, ".", 2 gives 123.45; 5 gives 0.05.
std::string insertarseparadordecimales(const std::string& p_strTexto, const std::string& p_strSeparador,
                                       int16_t p_intDecimales);
// An amount of a record file: in cents for the unit "E".
double curFic_VAL(const std::string& p_strTexto, const std::string& p_strUnidad);
// True when the database file holds the table (mode 1) or saved query (mode 2).
bool booComprobarBaseDatos(const std::string& p_strBaseDatos, int32_t p_lngModo, const std::string& p_strObjeto);

} // namespace principal
