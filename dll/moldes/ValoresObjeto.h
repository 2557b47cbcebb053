// The shapes the object manager hands out: an object instance (one typed value per property,
// keyed by property name) and a record field map (rendered texts keyed "K_" + field counter).
// Both are the runtime's keyed collection, so callers gather them in collections of their own.
#pragma once

#include "plataforma/Coleccion.h"

namespace moldes
{

// Items: Currency ("CUR"), int32_t ("LNG"), bool ("BOO") or std::string ("STR").
using ValoresObjeto = plataforma::Coleccion;
using PValoresObjeto = plataforma::PColeccion;
// Items: std::string, keyed "K_" + counter.
using MAC = plataforma::Coleccion;

} // namespace moldes
