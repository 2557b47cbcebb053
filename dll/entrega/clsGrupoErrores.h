// One group of the error tree: its key, parent key, text, kind and expanded state, the keys
// of its direct children and its own error entries (each three trimmed texts).
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace entrega
{

class clsGrupoErrores : public plataforma::Objeto
{
  public:
    clsGrupoErrores() = default;

    std::string strClave() const { return m_strClave; }
    void strClave(const std::string& p_strClave); // stored trimmed and in upper case
    std::string strClavePadre() const { return m_strClavePadre; }
    void strClavePadre(const std::string& p_strClave); // stored trimmed and in upper case
    std::string strDescripcion() const { return m_strDescripcion; }
    void strDescripcion(const std::string& p_strTexto) { m_strDescripcion = p_strTexto; }
    bool booDesplegado() const { return m_booDesplegado; }
    void booDesplegado(bool p_booDesplegado) { m_booDesplegado = p_booDesplegado; }
    std::string strTipoGrupo() const { return m_strTipoGrupo; }
    void strTipoGrupo(const std::string& p_strTipo) { m_strTipoGrupo = p_strTipo; }
    // Child keys, each stored as item and key. Both collections are made when first asked
    // for: most groups of a long run have neither children nor entries.
    plataforma::PColeccion colHijos() const;
    void colHijos(plataforma::PColeccion p_col);
    // Own entries in the order added: collections of description, field and value.
    plataforma::PColeccion colErrores() const;
    void colErrores(plataforma::PColeccion p_col);
    // The picture of the kind: 3 "INFORMATIVO", 2 "GRUPO", 1 "ERROR", else 0.
    int16_t intImagen() const;

    void AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                      const std::string& p_strValor);
    // Own entries plus those of the whole subtree found in the tree's groups; 0 after a failure.
    int32_t lngNumeroErrores(const plataforma::Coleccion& p_colErrores) const;
    void EliminarHijo(const std::string& p_strClave);

  private:
    std::string m_strClave;
    std::string m_strClavePadre;
    std::string m_strDescripcion;
    bool m_booDesplegado = false;
    std::string m_strTipoGrupo;
    mutable plataforma::PColeccion m_colHijos;
    mutable plataforma::PColeccion m_colErrores;
};

using PGrupoErrores = std::shared_ptr<clsGrupoErrores>;

} // namespace entrega
