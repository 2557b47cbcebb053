// Brace-list records: one line of items, each in braces, separated by commas ({a},{b}).
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace tramas
{

std::string strComponerRegistroLlaves(const plataforma::Coleccion& p_colItems);
bool booDescomponerRegistroLlaves(const std::string& p_strRegistro, plataforma::Coleccion& p_colItems);

} // namespace tramas
