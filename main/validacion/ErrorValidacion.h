// The validation error item: a keyed collection COD, OBJ, CMP1, CMP2, TIP that the rules
// append to their caller's error collection, and the readers' look-up of its text in the
// code list "ERRORES" and its line of the error tree.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace principal
{

class ErrorValidacion
{
  public:
    // Severity of a serious error; any other value is a warning.
    static constexpr const char* kGrave = "Grave";

    // A new item with its five members in order; a missing CMP1 or CMP2 is "".
    static plataforma::PColeccion Crear(int32_t p_lngCod, const std::string& p_strObj,
                                        const std::string& p_strTip, const std::string& p_strCmp1 = {},
                                        const std::string& p_strCmp2 = {});
    static int32_t lngCod(const plataforma::Coleccion& p_Error);
    static std::string strMiembro(const plataforma::Coleccion& p_Error, const char* p_szClave);
    static bool booGrave(const plataforma::Coleccion& p_Error);
    // The "ERRORES" entry "K_" + COD in the language ("DES_EUS" for "E", else "DES_CAS");
    // an entry missing from the list reads "Error " + COD, so no line is ever blank.
    static std::string strTexto(const plataforma::Coleccion& p_Error,
                                const plataforma::Coleccion& p_colListaErrores,
                                const std::string& p_strIdioma);
    // The error tree's line: the text, CMP1 and CMP2, leaving out the blank ones.
    static plataforma::PColeccion colLineaArbol(const plataforma::Coleccion& p_Error,
                                                const plataforma::Coleccion& p_colListaErrores,
                                                const std::string& p_strIdioma);
};

} // namespace principal
