// What the import callbacks need of the declaration model: the existence checks and the
// savers of declarants, declarations, operations and rectifications, the deletions of replace
// mode, the presenter's contact data, and one transaction around an import run.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace principal
{

class iModeloImportacion
{
  public:
    virtual ~iModeloImportacion() = default;

    virtual bool booExisteNifDecte(const std::string& p_strNif) = 0;
    virtual bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                                      const std::string& p_strPeriodo) = 0;
    // Bags keyed "DECLARANTE", "DECLARACION" and "OPERACION" (or "RECTIFICACION").
    virtual bool booExisteOperacion(const plataforma::Coleccion& p_colDatos) = 0;
    virtual bool booExisteRectificacion(const plataforma::Coleccion& p_colDatos) = 0;
    // Bags keyed "DECLARANTE", "REPRESENTANTE", "DECLARACION".
    virtual bool booGuardarDeclarante(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) = 0;
    virtual bool booGuardarDeclaracion(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) = 0;
    virtual bool booGuardarOperacion(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma) = 0;
    virtual bool booGuardarRectificacion(plataforma::Coleccion& p_colDatos,
                                         const std::string& p_strIdioma) = 0;
    // An operation that should be new: stored unless its key is already held, which sets
    // p_booExiste and stores nothing. False only when storing failed. By default the existence
    // check and the save; a model whose database refuses a held key does it in one statement.
    virtual bool booGuardarOperacionSiNueva(plataforma::Coleccion& p_colDatos, const std::string& p_strIdioma,
                                            bool& p_booExiste)
    {
        p_booExiste = booExisteOperacion(p_colDatos);
        return p_booExiste || booGuardarOperacion(p_colDatos, p_strIdioma);
    }
    // Replace mode: every operation (rectification) of one declaration.
    virtual bool booBorrarOperaciones(const std::string& p_strNif, int32_t p_lngEjercicio,
                                      const std::string& p_strPeriodo) = 0;
    virtual bool booBorrarRectificaciones(const std::string& p_strNif, int32_t p_lngEjercicio,
                                          const std::string& p_strPeriodo) = 0;
    // Name and telephone of the first presenter; both empty without one.
    virtual void LeerPresentador(std::string& p_strNombre, std::string& p_strTelefono) = 0;

    virtual bool booComenzarTransaccion() = 0;
    virtual bool booConfirmarTransaccion() = 0;
    virtual void DeshacerTransaccion() = 0;
};

} // namespace principal
