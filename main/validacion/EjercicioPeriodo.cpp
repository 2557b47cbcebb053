// The literal table of exercises and periods. A combination missing from it is refused by
// every use; the refusals of the pair check are ordered as its messages need (30, 31, 32).
#include "main/validacion/EjercicioPeriodo.h"

namespace principal
{

namespace
{
// clang-format off
constexpr CombinacionEjercicioPeriodo kTabla[] = {
    // exercise, period, printed, its message, Internet, declaration
    {2002, "0A", true,  0,  false, false},
    {2002, "1T", true,  0,  false, false},
    {2002, "2T", true,  0,  false, false},
    {2002, "3T", true,  0,  false, false},
    {2002, "4T", true,  0,  false, false},
    {2003, "0A", true,  0,  true,  true},
    {2003, "1T", true,  0,  false, false},
    {2003, "2T", true,  0,  false, false},
    {2003, "3T", true,  0,  false, false},
    {2003, "4T", true,  0,  true,  true},
    {2004, "0A", false, EjercicioPeriodo::kMsgAnualNoAdmitido, false, true},
    {2004, "1T", true,  0,  true,  true},
    {2004, "2T", true,  0,  true,  true},
    {2004, "3T", true,  0,  true,  true},
    {2004, "4T", true,  0,  true,  true},
};
// clang-format on
} // namespace

std::span<const CombinacionEjercicioPeriodo> EjercicioPeriodo::Tabla()
{
    return kTabla;
}

const CombinacionEjercicioPeriodo* EjercicioPeriodo::Buscar(int32_t p_lngEjercicio,
                                                            std::string_view p_strPeriodo)
{
    for (const auto& fila : kTabla)
        if (fila.lngEjercicio == p_lngEjercicio && fila.strPeriodo == p_strPeriodo)
            return &fila;
    return nullptr;
}

bool EjercicioPeriodo::booEjercicioEnTabla(int32_t p_lngEjercicio)
{
    for (const auto& fila : kTabla)
        if (fila.lngEjercicio == p_lngEjercicio)
            return true;
    return false;
}

bool EjercicioPeriodo::booEjercicioDeclaracion(int32_t p_lngEjercicio)
{
    for (const auto& fila : kTabla)
        if (fila.lngEjercicio == p_lngEjercicio && fila.booDeclaracion)
            return true;
    return false;
}

bool EjercicioPeriodo::booPeriodoConocido(std::string_view p_strPeriodo)
{
    for (std::string_view p : kPeriodos)
        if (p == p_strPeriodo)
            return true;
    return false;
}

} // namespace principal
