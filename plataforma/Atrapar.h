// The one way a public operation traps a failure: run the body, and on any exception report
// it through the message sink under the title of the operation's task and answer the failure
// value. No exception crosses a library boundary.
#pragma once

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plataforma
{

// Reports a failure that is in flight (call only from inside a catch block).
void InformarEnCurso(std::string_view titulo);

// The body's value, or `siFalla` after reporting under `titulo`.
template <class R, class F>
R Atrapar(std::string_view titulo, R siFalla, F&& cuerpo) noexcept
{
    try {
        return std::forward<F>(cuerpo)();
    } catch (...) {
        InformarEnCurso(titulo);
    }
    return siFalla;
}

// For bodies that answer nothing or a bool: true when the body ran (and said true).
template <class F>
bool Atrapar(std::string_view titulo, F&& cuerpo) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            std::forward<F>(cuerpo)();
            return true;
        } else {
            return static_cast<bool>(std::forward<F>(cuerpo)());
        }
    } catch (...) {
        InformarEnCurso(titulo);
    }
    return false;
}

// A trap that hands the failure back instead of reporting it, for the few places that choose
// their box from the error (its buttons, a retry, a text kept for a file): nullopt when the
// body ran.
template <class F>
std::optional<ErrorVB> Capturar(F&& cuerpo) noexcept
{
    try {
        std::forward<F>(cuerpo)();
        return std::nullopt;
    } catch (...) {
        return ErrorEnCurso();
    }
}

// For the tasks whose report is their own (a box in another form, an error number kept):
// `informar(ErrorEnCurso())` runs in place of the standard report. A void body answers true
// when it ran.
template <class R, class F, class I>
R AtraparCon(I&& informar, R siFalla, F&& cuerpo) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            std::forward<F>(cuerpo)();
            return R{true};
        } else {
            return std::forward<F>(cuerpo)();
        }
    } catch (...) {
        std::forward<I>(informar)(ErrorEnCurso());
    }
    return siFalla;
}

// A trap that reports nothing, for the places whose task says a failure is passed over;
// the caller says why in a comment.
template <class R, class F>
R Callar(R siFalla, F&& cuerpo) noexcept
{
    try {
        return std::forward<F>(cuerpo)();
    } catch (...) {
    }
    return siFalla;
}

// A trap that hands the failure back instead of reporting it, for callers that keep the
// number and text (the last error of an execution) or show it in a box of their own.
template <class R, class F>
R Capturar(ErrorVB& error, R siFalla, F&& cuerpo) noexcept
{
    try {
        return std::forward<F>(cuerpo)();
    } catch (...) {
        error = ErrorEnCurso();
    }
    return siFalla;
}

} // namespace plataforma
