// What the data-file loop asks of the outputs of a presentation (diskette file, printed
// copies, labels, Internet file). The outputs are their own library; this is the contract.
#pragma once

#include "plataforma/Coleccion.h"

namespace modimp
{

class clsPresentacion;

class iSalidasPresentacion
{
  public:
    virtual ~iSalidasPresentacion() = default;

    virtual bool booInicializar(clsPresentacion& p_objPresentacion) = 0;
    // Fresh barcode header values in colPDF ("PDF917").
    virtual bool booAsignarValoresPorDefecto(clsPresentacion& p_objPresentacion) = 0;
    // The presenter's declared totals against the declarations read.
    virtual bool booValidar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) = 0;
    virtual bool booValidarEjercicioPeriodoXML(clsPresentacion& p_objPresentacion,
                                               plataforma::Coleccion& p_colErrores) = 0;
    // Every check that can refuse the outputs, made before any of them is written; each refusal
    // adds its "GRV" entry.
    virtual bool booComprobar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) = 0;
    virtual bool booObtenerInternet(clsPresentacion& p_objPresentacion,
                                    plataforma::Coleccion& p_colErrores) = 0;
    // Builds the diskette file and asks for the drive; p_booCancelado unless the user accepted.
    virtual bool booSeleccionarUnidad(clsPresentacion& p_objPresentacion, bool& p_booCancelado) = 0;
    // The printed copies and labels; a document the system did not take whole adds its entry.
    virtual bool booObtenerSalidas(clsPresentacion& p_objPresentacion,
                                   plataforma::Coleccion& p_colErrores) = 0;
    // Whether the outputs print the declarations' barcodes: their lines are made only then.
    virtual bool booLineasDeBarras(clsPresentacion& /*p_objPresentacion*/) { return true; }
    // The whole run succeeded: the outputs, written under temporary names in their folders, take
    // their own names. False when one could not; the run then fails.
    virtual bool booConfirmar(clsPresentacion& p_objPresentacion) = 0;
    // The run failed: removes every output it wrote, so that none can be taken for a presentation.
    virtual void Deshacer(clsPresentacion& p_objPresentacion) = 0;
    virtual void Terminar(clsPresentacion& p_objPresentacion) = 0;
};

} // namespace modimp
