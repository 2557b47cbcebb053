// The two look-ups every part of the declaration model makes: the object manager in use and
// the instance kept under a key of a bag (ErrorVB 5 when missing, 13 when it is no instance).
#pragma once

#include "main/modelo/Globales.h"
#include "plataforma/ErrorVB.h"

#include <string>

namespace principal
{

inline moldes::clsgestorObjetos& Objetos()
{
    return *Global().gobjManejadorObjetos;
}

inline plataforma::PColeccion Instancia(const plataforma::Coleccion& p_Datos, const std::string& p_strClave)
{
    auto p = p_Datos.Item(p_strClave).Como<plataforma::Coleccion>();
    if (!p)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return p;
}

} // namespace principal
