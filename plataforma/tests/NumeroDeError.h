// The runtime error number a call raises (0 when it raises none), for table tests.
#pragma once

#include "plataforma/ErrorVB.h"

#include <functional>

inline long NumeroDeError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const plataforma::ErrorVB& e) {
        return e.Number();
    }
    return 0;
}
