// The declaration period window's logic without its widgets: the exercise and period proposed
// for a new declaration, the check of a pair, the stored type of a declaration, and the
// creation or change of the declaration's row, every value bound.
#pragma once

#include "plataforma/Fecha.h"

#include <cstdint>
#include <string>

namespace principal
{

class clsPeriodoDeclaracion
{
  public:
    // The first and last exercise the window lists.
    static int32_t lngEjercicioMinimo();
    static int32_t lngEjercicioMaximo();
    // For a new declaration on that day: the exercise (the year, kept within the list) and
    // the position of the period in the list ((month - 1) \ 3).
    static int32_t lngEjercicioPropuesto(const plataforma::Fecha& p_Hoy);
    static int intPeriodoPropuesto(const plataforma::Fecha& p_Hoy);
    // 0 when the rules accept the exercise with the period described so, else the number of
    // the "CLS" message that says why (30, 31, 32).
    static int intComprobar(int32_t p_lngEjercicio, const std::string& p_strDescripcionPeriodo,
                            const std::string& p_strIdioma);
    // 0 normal, 1 complementary, 2 substitutive, as the stored row says (0 without one).
    static int intIndiceTipoDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                                        const std::string& p_strPeriodo);
    static bool booExisteNifPeriodoEjercicio(const std::string& p_strNif, const std::string& p_strPeriodo,
                                             int32_t p_lngEjercicio);
    // 0 when written; 2 when the declaration exists (nothing written); -1 when the database
    // refused it (its own box said why).
    static int intInsertar(const std::string& p_strPeriodo, int32_t p_lngEjercicio,
                           const std::string& p_strNif, const std::string& p_strComp,
                           const std::string& p_strSust);
    // 0 when the row was changed; 2 when it was refused or no longer stands.
    static int intActualizar(const std::string& p_strPeriodo, const std::string& p_strPeriodoAnt,
                             int32_t p_lngEjercicio, int32_t p_lngEjercicioAnt, const std::string& p_strNif,
                             const std::string& p_strComp, const std::string& p_strSust);
};

} // namespace principal
