// Runtime error numbers for file failures, from the system's errno, so that callers of the digest
// and mark classes see the numbers (and texts) the runtime gave for the same failures.
#pragma once

#include "plataforma/ErrorVB.h"

#include <cerrno>
#include <cstdint>

namespace anexos
{

constexpr long kErrEntradaSalida = 57;    // device I/O error
constexpr long kErrFinDeFichero = 62;     // input past end of file
constexpr long kErrRegistroNoValido = 63; // bad record number (a position before the start)

inline long NumeroErrorFichero(int numeroErrno)
{
    switch (numeroErrno) {
    case ENOENT:
        return plataforma::errFicheroNoEncontrado;
    case EACCES:
    case EPERM:
    case EROFS:
        return plataforma::errPermisoDenegado;
    case ENOTDIR:
        return plataforma::errRutaNoEncontrada;
    default:
        return kErrEntradaSalida;
    }
}

// The number a trapped failure leaves at a file operation: a runtime error's own, and the
// device I/O error for a failure that is none (which ErrorEnCurso reads as an invalid call).
inline int16_t NumeroDeFalloFichero(const plataforma::ErrorVB& e)
{
    return static_cast<int16_t>(e.Number() == plataforma::errLlamadaNoValida ? kErrEntradaSalida
                                                                             : e.Number());
}

} // namespace anexos
