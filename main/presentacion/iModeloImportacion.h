// What the import callbacks need of the declaration model: the existence checks and the
// savers of declarants, declarations, operations and rectifications, the deletions of replace
// mode, the presenter's contact data, and one transaction around an import run.
#pragma once

#include "main/modelo/clsEntidad917.h"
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
    // booGuardarOperacionSiNueva in parts, for a caller that prepares its next operations
    // while the last ones are stored, in order: the statement of a bag that can be stored so
    // (null: it takes booGuardarOperacionSiNueva), with nothing shown or stored; the save handed
    // over or not (false, nothing shown: the bag takes booGuardarOperacionSiNueva); the end of
    // the oldest one not answered (a failed one's bag takes booGuardarOperacionTrasFallo, which
    // answers as the whole save would); every one not answered let go. None by default.
    using FinAparte = FinNueva;
    virtual const std::string* ValoresOperacionAparte(plataforma::Coleccion&) { return nullptr; }
    virtual bool booEmpezarOperacionAparte(plataforma::Coleccion&, const std::string&) { return false; }
    virtual FinAparte TerminarOperacionAparte(const std::string&, bool) { return FinAparte::Guardada; }
    virtual bool booGuardarOperacionTrasFallo(plataforma::Coleccion&, const std::string&) { return false; }
    virtual void DescartarOperacionesAparte() {}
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
