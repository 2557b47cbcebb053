// Window positions and sizes are designed in twips; the screen has 15 twips to a pixel.
#pragma once

#include "plataforma/Currency.h"

#include <cstdint>

namespace plataforma
{

constexpr int TwipsPorPixel = 15;

constexpr int TwipsAPixeles(int64_t twips)
{
    return static_cast<int>(twips / TwipsPorPixel);
}
inline int TwipsAPixeles(const Currency& twips)
{
    return TwipsAPixeles(twips.parteEntera());
}
constexpr int64_t PixelesATwips(int pixeles)
{
    return static_cast<int64_t>(pixeles) * TwipsPorPixel;
}

} // namespace plataforma
