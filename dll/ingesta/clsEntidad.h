// One importable entity (a kind of record of the import file that the host knows, such as a
// declarant or an operation), loaded from a row of the table of importable entities.
#pragma once

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace ingesta
{

class clsEntidad : public plataforma::Objeto
{
  public:
    clsEntidad();

    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    const std::string& strDescricion() const { return m_strDescricion; }
    void strDescricion(const std::string& v) { m_strDescricion = v; }
    const std::string& strDescripcionPlural() const { return m_strDescripcionPlural; }
    void strDescripcionPlural(const std::string& v) { m_strDescripcionPlural = v; }
    const std::string& strPadre() const { return m_strPadre; }
    void strPadre(const std::string& v) { m_strPadre = v; }
    const std::string& strListaMensaje() const { return m_strListaMensaje; }
    void strListaMensaje(const std::string& v) { m_strListaMensaje = v; }
    const std::string& strListaCodigo() const { return m_strListaCodigo; }
    void strListaCodigo(const std::string& v) { m_strListaCodigo = v; }
    const std::string& strListaCampo() const { return m_strListaCampo; }
    void strListaCampo(const std::string& v) { m_strListaCampo = v; }
    const std::string& strTipoRegistro() const { return m_strTipoRegistro; }
    void strTipoRegistro(const std::string& v) { m_strTipoRegistro = v; }
    const std::string& strMensajeRechazo() const { return m_strMensajeRechazo; }
    void strMensajeRechazo(const std::string& v) { m_strMensajeRechazo = v; }
    plataforma::Coleccion& colFrases() { return m_colFrases; }
    const plataforma::Coleccion& colFrases() const { return m_colFrases; }
    plataforma::Coleccion& colEntidadesAsociadas() { return m_colEntidadesAsociadas; }
    const plataforma::Coleccion& colEntidadesAsociadas() const { return m_colEntidadesAsociadas; }
    plataforma::Coleccion& colEntidadesDependientes() { return m_colEntidadesDependientes; }
    const plataforma::Coleccion& colEntidadesDependientes() const { return m_colEntidadesDependientes; }

    // False when the entity's first phrase is "-" (no check for existing records) or the
    // phrases are missing.
    bool booComprobarExistencia() const;
    bool booCargar(const plataforma::Coleccion& p_Dato);
    bool booEsEntidadAsociada(const std::string& p_strEntidad) const;
    // An entity whose parent is itself.
    bool booEsRaiz() const { return m_strPadre == m_strNombre; }

  private:
    std::string m_strIdioma = "C";
    std::string m_strNombre, m_strDescricion, m_strDescripcionPlural, m_strPadre, m_strListaMensaje,
        m_strListaCodigo, m_strListaCampo, m_strTipoRegistro, m_strMensajeRechazo;
    plataforma::Coleccion m_colFrases;
    plataforma::Coleccion m_colEntidadesAsociadas;
    plataforma::Coleccion m_colEntidadesDependientes;
};

using PEntidad = std::shared_ptr<clsEntidad>;

} // namespace ingesta
