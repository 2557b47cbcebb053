// A table of a record format: a group of fields repeated a fixed number of rows, row 1
// first. It carries every operation of the format over to each of its rows.
#pragma once

#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/iElementoFormato.h"

#include <memory>
#include <string>
#include <vector>

namespace tramas
{

class clsTabla : public iElementoFormato
{
  public:
    const std::string& strNombre() const { return m_nombre; }
    void strNombre(const std::string& v);
    long lngFilas() const { return m_filas; }
    // Field lines still expected after the table line.
    int intCamposEsperados = 0;
    long lngCampos() const { return static_cast<long>(m_campos.size()); }
    int intCampos() const { return static_cast<int>(m_campos.size()); }
    std::string strTipoObjeto() const override { return "TABLA"; }
    long lngLongitudFila() const;
    long lngLongRealTabla() const;

    void AsignarPropiedades(const plataforma::Coleccion& p_Datos);
    void AgregarCampo(const plataforma::Coleccion& p_Datos, bool p_booConClave);
    bool booAgregar_LngIni_Campos(long& p_lngInicial);
    long lngLongitudCampo(const std::string& p_strCampo) const;
    std::string strValorFichero(const plataforma::Coleccion& p_Datos, const std::string& p_strMa) const;
    bool booObtenerValorCampo(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    bool booCargar_Maestro(const std::string& p_strRegistro, plataforma::Coleccion& p_Maestro,
                           const std::string& p_strMaestro) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    bool booVerificarRegistro(const std::string& p_strRegistro, long p_intFila,
                              plataforma::Coleccion& p_Errores) const override;
    void ObtenerInforme(plataforma::Coleccion& p_Datos, int& p_intNumCampo) const;
    void ObtenerDatosTabla(plataforma::Coleccion& p_Datos, int& p_intNumCampo,
                           const std::string& p_strRegistro) const;
    bool booLstbox_Maestro(plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_colLst,
                           std::string& p_strObjeto) const;
    bool booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                           plataforma::Coleccion& p_Datos) const override;

    long lngLongitudElemento() const override { return lngLongRealTabla(); }
    // The engine's fast path: appends every row and answers false when anything failed.
    bool AnadirValorFichero(SalidaRegistro& salida, const plataforma::Coleccion& p_Datos) const;
    // The table's field of that name, or nullptr.
    ClsCampo* Campo(const std::string& nombre) const;
    const std::vector<std::shared_ptr<ClsCampo>>& Campos() const { return m_campos; }

    // Rows of the table that start inside a record of that many characters.
    long FilasEnRegistro(long caracteres) const;
    // A table line without a name: read back, it closes the open table and opens nothing.
    static std::string strLineaCierre(const std::string& formato, const std::string& separador);

  private:
    static std::string strLineaTabla(const std::string& formato, const std::string& separador,
                                     const std::string& nombre, long filas, long campos);

    std::string m_nombre;
    long m_filas = 0;
    int m_camposDeclarados = 0;
    plataforma::Coleccion m_colCampos; // keyed by field name
    std::vector<std::shared_ptr<ClsCampo>> m_campos;
};

} // namespace tramas
