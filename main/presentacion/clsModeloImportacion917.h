// The import callbacks' model over the program's own declaration model: existence checks of
// clsModelo917 and the entities, records stored through the entities' savers (so that every
// imported record is written by the same statements as one typed in a window), the deletions
// of replace mode and one transaction around the run, on the data database of the services.
#pragma once

#include "main/modelo/clsOperacion.h"
#include "main/modelo/clsRectificacion.h"
#include "main/presentacion/iModeloImportacion.h"

namespace principal
{

class clsModeloImportacion917 : public iModeloImportacion
{
  public:
    bool booExisteNifDecte(const std::string& p_strNif) override;
    bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                              const std::string& p_strPeriodo) override;
    bool booExisteOperacion(const plataforma::Coleccion& p_colDatos) override;
    bool booExisteRectificacion(const plataforma::Coleccion& p_colDatos) override;
    bool booGuardarDeclarante(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) override;
    bool booGuardarDeclaracion(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) override;
    bool booGuardarOperacion(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) override;
    bool booGuardarRectificacion(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) override;
    bool booGuardarOperacionSiNueva(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma,
                                    bool& p_booExiste) override;
    const std::string* ValoresOperacionAparte(plataforma::Coleccion& p_colDatos) override;
    bool booEmpezarOperacionAparte(plataforma::Coleccion& p_colDatos, const std::string& p_strSQL) override;
    FinAparte TerminarOperacionAparte(const std::string& p_strSQL, bool p_booEsperar) override;
    void DescartarOperacionesAparte() override;
    bool booGuardarOperacionTrasFallo(plataforma::Coleccion& p_colDatos,
                                      const std::string& p_strIdioma) override;
    bool booBorrarOperaciones(const std::string& p_strNif, int32_t p_lngEjercicio,
                              const std::string& p_strPeriodo) override;
    bool booBorrarRectificaciones(const std::string& p_strNif, int32_t p_lngEjercicio,
                                  const std::string& p_strPeriodo) override;
    void LeerPresentador(std::string& p_strNombre, std::string& p_strTelefono) override;
    bool booComenzarTransaccion() override;
    bool booConfirmarTransaccion() override;
    void DeshacerTransaccion() override;

  private:
    // The savers of the records that come many to a run, kept for the run: what they read
    // from the definitions is read once.
    clsOperacion m_objOperacion;
    clsRectificacion m_objRectificacion;
};

} // namespace principal
