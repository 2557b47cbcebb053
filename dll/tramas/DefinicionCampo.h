// What a definition row says of a field: read from a split line or a keyed description,
// checked as an editor checks a row, and written back as a definition line.
#pragma once

#include "dll/tramas/TipoCampo.h"

#include "plataforma/Coleccion.h"

#include <string>

namespace tramas
{

class DefinicionCampo
{
  public:
    // Fills the definition from the columns 2 to 12 of a line, or from the keys CPO_CON to
    // CPO_VIS; a column that can not be read is reported and leaves its datum as it was.
    void AsignarPropiedades(const plataforma::Coleccion& p_Datos, bool p_booConClave);
    // Checks a keyed description; the errors are entries with the keys CAMPO and MENSAJE.
    static bool booValidarCampo(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_Errores);
    // The definition line, or an empty text when a typed description fails its check.
    std::string strCadenaFormato(const std::string& formato, const std::string& separador) const;

    const std::string& strNombreCampo() const { return m_nombre; }
    const TipoCampo& tipo() const { return m_tipo; }
    const std::string& strTipoVisor() const { return m_visor; }
    int intLongCampo() const { return m_longitud; }
    const std::string& strCampoCiego() const { return m_ciego; }
    const std::string& strCampoDescripcion() const { return m_descripcion; }
    const std::string& strObjeto() const { return m_objeto; }
    const std::string& strPropiedad() const { return m_propiedad; }
    long lngContador() const { return m_contador; }
    bool booDefineTipo() const { return m_defineTipo; }
    bool booObligatorio() const { return m_obligatorio; }

  private:
    static void AgregarErrorCampo(const std::string& clave, const std::string& mensaje,
                                  plataforma::Coleccion& errores);
    void ColPropiedadesCampo(plataforma::Coleccion& datos) const;

    std::string m_nombre;
    TipoCampo m_tipo;
    std::string m_visor;
    int m_longitud = 0;
    std::string m_ciego;
    std::string m_descripcion;
    std::string m_objeto;
    std::string m_propiedad;
    long m_contador = 0;
    bool m_defineTipo = false;
    bool m_obligatorio = false;
    bool m_leidoDeLinea = false; // filled from a definition line, not from an edit
};

} // namespace tramas
