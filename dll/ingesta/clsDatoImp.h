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
    // The map as it was stored; a new copy of it at every call once compacted.
    plataforma::PColeccion colMac() const;
    // Once compacted, the map as it was stored written into p_colMapa (its texts taking the
    // values in their own buffers when it has the stored keys already) and p_colMapa given
    // back; the map as it was stored otherwise.
    plataforma::PColeccion colMacEn(plataforma::PColeccion p_colMapa) const;
    void colMac(plataforma::PColeccion v);
    const std::string& strEntidad() const { return m_strEntidad; }
    void strEntidad(const std::string& v) { m_strEntidad = v; }
    const std::string& strClave() const { return m_strClave; }
    void strClave(const std::string& v) { m_strClave = v; }
    const std::string& strClavePadre() const { return m_strClavePadre; }
    void strClavePadre(const std::string& v) { m_strClavePadre = v; }

    // Keeps a map whose items are all texts as those texts alone, the blanks that end each
    // counted rather than held, beside p_colMolde (a map of the same keys in the same places,
    // which many data share). A run keeps thousands of records: a few bytes each instead of a
    // map. A map of other items, or of other keys, stays as it is. True when compacted.
    bool booCompactar(const plataforma::PColeccion& p_colMolde);
    // The texts of that compact form of p_colMac appended to p_strTextos; false, with
    // p_strTextos cut where it stood, when p_colMac has no compact form beside p_colMolde.
    static bool booCompactarEn(const plataforma::Coleccion& p_colMac, const plataforma::Coleccion& p_colMolde,
                               std::string& p_strTextos);
    // The compact form: the shared map of keys (null while not compacted) and the texts.
    const plataforma::PColeccion& colMolde() const { return m_colMolde; }
    const std::string& strTextos() const { return m_strTextos; }
    // Takes a compact form made by booCompactar of another datum; p_strTextos is left with
    // the texts held before, for the caller to use its room again.
    void Compacto(plataforma::PColeccion p_colMolde, std::string& p_strTextos);

  private:
    mutable plataforma::PColeccion m_colMac;
    plataforma::PColeccion m_colMolde;
    std::string m_strTextos;
    std::string m_strEntidad, m_strClave, m_strClavePadre;
};

using PDatoImp = std::shared_ptr<clsDatoImp>;

} // namespace ingesta
