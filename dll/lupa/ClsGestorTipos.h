// The viewer's record-type table: which record types are shown, the field that labels each
// node, and the parent type of each in collective and in individual files, read once from the
// viewer database.
#pragma once

#include "dll/deposito/BaseDatos.h"

#include <map>
#include <string>

namespace lupa
{

// One record type as the table describes it.
struct ClsTipo {
    std::string strTipo;
    std::string strTipoPadreIndividual;
    std::string strTipoPadreColectivo;
    std::string strCampoContenido;
    bool booExclusivoColectivas = false;
    std::string strDescripcion;
    std::string strUltimoValorIns; // key of the last tree node made for this type
};

class ClsGestorTipos
{
  public:
    bool booFicheroColectivo() const { return m_booFicheroColectivo; }
    void booFicheroColectivo(bool v) { m_booFicheroColectivo = v; }
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    const std::map<std::string, ClsTipo>& colTipos() const { return m_colTipos; }

    bool booCargar(deposito::BaseDatos* p_Dtb);
    std::string strObtenerTipoPadre(const std::string& p_strTipo) const;
    std::string strObtenerCampoContenido(const std::string& p_strTipo) const;
    std::string strObtenerDescripcion(const std::string& p_strTipo) const;
    bool booExclusivoColectivas(const std::string& p_strTipo) const;
    bool booExiste(const std::string& p_strTipo) const { return m_colTipos.count(p_strTipo) > 0; }
    std::string strValorUltimaInsercion(const std::string& p_strTipo) const;
    void strValorUltimaInsercion(const std::string& p_strTipo, const std::string& p_strValor);

  private:
    // The type or ErrorVB 5, as a missing key of the collection.
    const ClsTipo& Tipo(const std::string& p_strTipo) const;

    bool m_booFicheroColectivo = true;
    std::string m_strNombre = "VISOR";
    std::string m_strIdioma = "C";
    std::map<std::string, ClsTipo> m_colTipos;
};

} // namespace lupa
