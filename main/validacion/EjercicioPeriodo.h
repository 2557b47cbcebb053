// The exercises and periods this edition accepts: one literal table of every exercise and
// period with the kinds of use that accept it, which every rule and window that judges a
// combination asks. The edition's year constants live here too, named once.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace principal
{

// The current exercise of the edition; declarations of it and of the year before are kept.
inline constexpr int32_t kEjercicioEdicion = 2004;
// A rectification may correct exercises after this one, up to the edition's.
inline constexpr int32_t kEjercicioLimiteRectificable = 1992;
// The five period codes, annual first.
inline constexpr std::string_view kPeriodos[] = {"0A", "1T", "2T", "3T", "4T"};

// Presentation kind of the Internet; any other kind is a printed presentation.
inline constexpr std::string_view kTipoInternet = "I";

// One exercise and period, and whether each use accepts it. A refusal carries the message
// number (group "CLS") that the pair and Internet checks hand back.
struct CombinacionEjercicioPeriodo {
    int32_t lngEjercicio;
    std::string_view strPeriodo;
    bool booImpreso; // the pair check: printed presentation, period window, import
    int16_t intMensajeImpreso;
    bool booInternet;    // the Internet presentation
    bool booDeclaracion; // the declaration's own rule (kept apart: it states the years differently)
};

class EjercicioPeriodo
{
  public:
    // Message numbers of the pair and Internet checks.
    static constexpr int16_t kMsgAnualNoAdmitido = 30;
    static constexpr int16_t kMsgEjercicioNoAdmitido = 31;
    static constexpr int16_t kMsgPeriodoNoAdmitido = 32;
    static constexpr int16_t kMsgNoPorInternet = 39;

    static std::span<const CombinacionEjercicioPeriodo> Tabla();
    // The row of the exercise and period (exact text, case counting), or nullptr.
    static const CombinacionEjercicioPeriodo* Buscar(int32_t p_lngEjercicio, std::string_view p_strPeriodo);
    static bool booEjercicioEnTabla(int32_t p_lngEjercicio);
    // Whether some row of the exercise is accepted by the declaration rule.
    static bool booEjercicioDeclaracion(int32_t p_lngEjercicio);
    static bool booPeriodoConocido(std::string_view p_strPeriodo);
};

} // namespace principal
