// One text per language code ("C" Castilian, "E" Basque); codes compare without case.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <memory>
#include <string>

namespace utiles
{

class clsTextoIdioma
{
  public:
    // Stores the trimmed text; a code that already has a text keeps the first one.
    void Add(const std::string& p_strIdioma, std::string& p_strTexto);
    int16_t intCount() const;
    std::string strTexto(const std::string& p_strIdioma) const;

  private:
    std::unique_ptr<plataforma::Coleccion> m_colTextos;
};

} // namespace utiles
