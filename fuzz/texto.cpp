// Text routines: any bytes (valid UTF-8 or not) through the runtime's text, number and date
// functions. The routines must agree on what a character is.
#include "fuzz/Entrada.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Fecha.h"
#include "plataforma/Texto.h"
#include "plataforma/Variant.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::vector<std::string> p = fuzz::Partes(fuzz::Texto(datos, tamano), 4);
    const std::string& s = p[0];
    try {
        const long n = plataforma::Len(s);
        if (plataforma::Left(s, n) != s || plataforma::Right(s, n) != s || plataforma::Mid(s, 1) != s)
            __builtin_trap();
        for (long i = 0; i <= n && i < 64; ++i)
            if (plataforma::Left(s, i) + plataforma::Mid(s, i + 1) != s)
                __builtin_trap();
        plataforma::Replace(s, p[1], p[2], false);
        plataforma::Replace(s, p[1], p[2], true);
        plataforma::InStr(1, s, p[1], true);
        plataforma::InStrRev(s, p[1], -1, true);
        plataforma::UCase(s);
        plataforma::LCase(s);
        plataforma::Trim(s);
        plataforma::Split(s, p[1]);
        plataforma::Val(s);
        plataforma::IsNumeric(s);
        plataforma::IgualesSinCaso(s, p[1]);
        plataforma::StrComp(s, p[1], true);
        plataforma::Format(plataforma::Variant(s), p[3]);
        double d = 0;
        if (p[1].size() >= sizeof d) {
            std::memcpy(&d, p[1].data(), sizeof d);
            plataforma::Format(plataforma::Variant(d), p[3]);
            plataforma::Format(plataforma::Variant(d), "dd");
            plataforma::Variant(d).CDate();
        }
        plataforma::Variant(s).CDate();
    } catch (const plataforma::ErrorVB&) {
        // A runtime error is a valid answer; anything else escapes and is reported.
    }
    return 0;
}
