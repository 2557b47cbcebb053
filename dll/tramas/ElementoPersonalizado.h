// The name and the two descriptions (Castilian, Basque) that every custom format and every
// field of one carry, and that their file sections hold under NOMBRE, DES_CAS and DES_EUS.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace tramas
{

class ElementoPersonalizado : public plataforma::Objeto
{
  public:
    const std::string& strNombre() const { return m_nombre; }
    void strNombre(const std::string& v) { m_nombre = v; }
    const std::string& strDescripcionCAS() const { return m_desCas; }
    void strDescripcionCAS(const std::string& v) { m_desCas = v; }
    const std::string& strDescripcionEUS() const { return m_desEus; }
    void strDescripcionEUS(const std::string& v) { m_desEus = v; }

  protected:
    explicit ElementoPersonalizado(std::string desEus) : m_desEus(std::move(desEus)) {}

    std::string m_nombre;
    std::string m_desCas;
    std::string m_desEus;
};

} // namespace tramas
