// The host callback object of the import wizard: what the wizard calls on the program that
// imports, in the order of a run. The wizard stores nothing itself; every record it reads
// reaches the host through these members.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace ingesta
{

class clsGesImportacion;

class iAppImportacion
{
  public:
    virtual ~iAppImportacion() = default;

    // Once per entity not imported whose parent the user chose among existing elements.
    virtual void AgregarNoImportable(const std::string& p_strTexto, const std::string& p_strEntidad,
                                     std::string& p_strClave, std::string& p_strClavePadre,
                                     clsGesImportacion& p_objGestorImportacion) = 0;
    // True stops the treatment of every further line of the file.
    virtual bool booRechazarTodo() const = 0;
    virtual void booRechazarTodo(bool p_booValor) = 0;
    // For a line the chosen format did not accept: true when it is a record of the format now
    // named in p_strFormato.
    virtual bool booIdentificarRegistrosEspeciales(std::string& p_strReg, std::string& p_strFormato,
                                                   bool& p_booFtoPersonalizado,
                                                   std::string& p_strFicheroFormato) = 0;
    // Once per identified record of a ticked entity whose parents are known.
    virtual bool booValidar(plataforma::Coleccion& p_DatosMac, const std::string& p_strObjeto,
                            clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                            std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste) = 0;
    // Optional: once when the processing run has read its last line, so that a host that
    // assembles records from several lines can check what is still pending.
    virtual void DespuesDeProcesar(clsGesImportacion& p_objGestorImportacion)
    {
        (void)p_objGestorImportacion;
    }
    // Optional: once at the start of the import run; false stops the run before any record.
    virtual bool AntesDeImportar() { return true; }
    // Once per stored record, parents before their children; false (a record that could not
    // be stored) ends the run as failed.
    virtual bool booImportar(plataforma::Coleccion& p_DatosMac, const std::string& p_strObjeto,
                             plataforma::Coleccion& p_DatosSiguiente, std::string& p_strObjetoSiguiente,
                             bool& x_booSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                             plataforma::Coleccion& x_colErrores) = 0;
    // Optional: a host may end a record's save after its call has answered (during the calls
    // that follow): asked before the run stops for a cancellation and at its end, it ends what
    // is still running, with its messages, and answers false when that save failed.
    virtual bool booAsentar(plataforma::Coleccion& x_colErrores)
    {
        (void)x_colErrores;
        return true;
    }
    // Optional: once at the end of the import run; p_booCompleta is false when a step of the
    // run failed or the user cancelled it, so that a host that stores in one transaction can
    // undo the whole run. True when the run's records are stored (its commit succeeded).
    virtual bool DespuesDeImportar(bool p_booCompleta) { return p_booCompleta; }
};

} // namespace ingesta
