// One record kept between the processing run and the import run: its field map (or the
// chosen list row of an existing element), its entity, its key and its parent's key.
#pragma once

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace ingesta
{

class clsDatoImp : public plataforma::Objeto
{
  public:
    plataforma::PColeccion colMac() const { return m_colMac; }
    void colMac(plataforma::PColeccion v) { m_colMac = std::move(v); }
    const std::string& strEntidad() const { return m_strEntidad; }
    void strEntidad(const std::string& v) { m_strEntidad = v; }
    const std::string& strClave() const { return m_strClave; }
    void strClave(const std::string& v) { m_strClave = v; }
    const std::string& strClavePadre() const { return m_strClavePadre; }
    void strClavePadre(const std::string& v) { m_strClavePadre = v; }

  private:
    plataforma::PColeccion m_colMac = plataforma::NuevaColeccion();
    std::string m_strEntidad, m_strClave, m_strClavePadre;
};

using PDatoImp = std::shared_ptr<clsDatoImp>;

} // namespace ingesta
