// A custom format file in memory: the user's record formats kept in an INI file, with the
// record operations the import uses (find a record's format, take and validate its values,
// give them as a field map, build a record) and the copy of fixed formats into it.
#pragma once

#include "dll/tramas/clsFPFormato.h"

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace tramas
{

class clsProcesadorFicheros;

class clsFPFichero
{
  public:
    clsFPFichero();

    const std::string& strDescripcionCAS() const { return m_desCas; }
    void strDescripcionCAS(const std::string& v) { m_desCas = v; }
    const std::string& strDescripcionEUS() const { return m_desEus; }
    void strDescripcionEUS(const std::string& v) { m_desEus = v; }
    plataforma::PColeccion colFormatos() const { return m_colFormatos; }
    void colFormatos(plataforma::PColeccion v)
    {
        m_colFormatos = v ? std::move(v) : plataforma::NuevaColeccion();
    }
    const std::string& strFichero() const { return m_fichero; }
    bool booCargar(const std::string& p_strFichero);
    bool booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo);
    bool booModificarCampo(const std::string& p_strFormato, std::shared_ptr<clsFPCampo>& p_objCampo);
    bool booGuardar(const std::string& p_strFichero);
    bool booFTO_MAC(const std::string& p_strRegistro, plataforma::Coleccion& p_colValores,
                    std::string& p_strFormato, bool p_booValidar, bool p_booRecuperarValoresNoImportables,
                    plataforma::Coleccion* p_colErrores);
    bool booRecuperarValoresRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colValores,
                                     std::string& p_strFormato, bool p_booValidar,
                                     bool p_booRecuperarValoresNoImportables,
                                     plataforma::Coleccion* p_colErrores, bool p_booPorContador);
    bool booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros,
                            const plataforma::Coleccion* p_colFormatos);
    std::string strGenerarRegistro(const std::string& p_strFormato,
                                   const plataforma::Coleccion& p_colValores) const;
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const std::string& p_strFormato, plataforma::Coleccion& p_colDatos) const;

  private:
    std::shared_ptr<clsFPFormato> Formato(const std::string& nombre) const; // ErrorVB 5 when missing

    std::string m_desCas;
    std::string m_desEus;
    plataforma::PColeccion m_colFormatos;
    std::string m_fichero;
};

} // namespace tramas
