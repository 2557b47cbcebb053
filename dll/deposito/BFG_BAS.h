// Loading a query's rows into plain collections, so that callers never hold a cursor.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "plataforma/Coleccion.h"

#include <string>

namespace deposito
{

// Empties p_Col and appends one row per record, each a collection of texts keyed by the
// field names in upper case (a null as ""), at most p_lngMaximo rows when it is above 0.
bool booBAS_CargarColeccion(BaseDatos* p_Dtb, plataforma::Coleccion& p_Col, const std::string& p_strSQL,
                            long p_lngMaximo, const plataforma::Coleccion* p_Parametros = nullptr);

} // namespace deposito
