// One custom record format: an ordered list of custom fields that describes one kind of
// fixed-width record, kept as one section of the custom format file.
#pragma once

#include "dll/tramas/clsFPCampo.h"

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace tramas
{

class clsFPFormato : public ElementoPersonalizado
{
  public:
    clsFPFormato();

    long lngNumero() const { return m_numero; }
    void lngNumero(long v) { m_numero = v; }
    plataforma::PColeccion colCampos() const { return m_colCampos; }
    void colCampos(plataforma::PColeccion v)
    {
        m_colCampos = v ? std::move(v) : plataforma::NuevaColeccion();
    }
    std::string strClaveFormatoINI() const { return "Formato" + NumeroDosCifras(m_numero); }
    bool booGuardar(const std::string& p_strFichero, long p_lngNumero);
    bool booGuardarCampo(const std::string& p_strFichero, const clsFPCampo& p_objCampo) const;
    bool booCargar(const std::string& p_strFichero, long p_lngNumero);
    // The same over the document of the whole file, which the caller writes.
    bool booGuardar(plataforma::DocumentoIni& p_docIni, long p_lngNumero);
    bool booCargar(const plataforma::DocumentoIni& p_docIni, long p_lngNumero);
    void ObtenerValores(const std::string& p_strRegistro, plataforma::Coleccion& p_colValores,
                        bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const;
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    void GenerarDatosCalculados();
    bool booValidar(const plataforma::Coleccion& p_colDatos, plataforma::Coleccion& p_colErrores,
                    bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const;
    long lnglongitud() const { return m_longitud; }
    void ObtenerDatosFormato(plataforma::Coleccion& p_colDatos) const;

  private:
    long m_numero = 0;
    plataforma::PColeccion m_colCampos;
    plataforma::Coleccion m_colCamposClave;
    long m_longitud = 0;
};

} // namespace tramas
