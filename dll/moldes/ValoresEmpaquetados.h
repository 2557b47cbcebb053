// The values of an instance packed into one block of bytes: each item's kind and value, without
// the keys, which the caller keeps once for many instances of one shape. For a run that keeps
// thousands of instances it reads again only now and then.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>
#include <string_view>
#include <vector>

namespace moldes
{

// The items in turn into p_strBytes; false, with p_strBytes left empty, when one holds an
// object, which has no bytes of its own.
bool booEmpaquetarValores(const std::vector<const plataforma::Variant*>& p_colItems, std::string& p_strBytes);
// The items of a block in turn into those of p_colDestino, which has as many (its keys, say);
// false when the block is not one that booEmpaquetarValores made of that many items.
bool booDesempaquetarValores(std::string_view p_strBytes, plataforma::Coleccion& p_colDestino);

} // namespace moldes
