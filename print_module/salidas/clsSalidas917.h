// The outputs of a presentation as the print module's driver calls them: one output object per
// run over the driver's record objects and services, the checks that can refuse the outputs
// before any is written, and the removal of every output of a run that failed after writing.
#pragma once

#include "print_module/iSalidasPresentacion.h"

#include <memory>
#include <string>
#include <vector>

namespace modimp
{

namespace salidas
{
class clsPresentacion;
}
class iDeclaracion;
class iPresentador;

class clsSalidas917 : public iSalidasPresentacion
{
  public:
    clsSalidas917();
    ~clsSalidas917() override;
    clsSalidas917(const clsSalidas917&) = delete;
    clsSalidas917& operator=(const clsSalidas917&) = delete;

    bool booInicializar(clsPresentacion& p_objPresentacion) override;
    bool booAsignarValoresPorDefecto(clsPresentacion& p_objPresentacion) override;
    bool booValidar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booValidarEjercicioPeriodoXML(clsPresentacion& p_objPresentacion,
                                       plataforma::Coleccion& p_colErrores) override;
    // The destination folder (exists, can be written, has room for the file), the folder of a
    // PDF printer, and the barcode symbols of every declaration whose administration copy is
    // printed.
    bool booComprobar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booObtenerInternet(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booSeleccionarUnidad(clsPresentacion& p_objPresentacion, bool& p_booCancelado) override;
    bool booObtenerSalidas(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    // Only the administration copy of a printed run carries barcodes.
    bool booLineasDeBarras(clsPresentacion& p_objPresentacion) override;
    bool booConfirmar(clsPresentacion& p_objPresentacion) override;
    void Deshacer(clsPresentacion& p_objPresentacion) override;
    void Terminar(clsPresentacion& p_objPresentacion) override;

    // The output object of the run (from booInicializar to Terminar).
    salidas::clsPresentacion* objSalidas() { return m_objSalidas.get(); }

  private:
    // The declarations read so far, as the outputs see them.
    void Sincronizar(clsPresentacion& p_objPresentacion);
    void AgregarError(clsPresentacion& p_objPresentacion, const std::string& p_strCodigo,
                      const std::string& p_strDetalle, const std::string& p_strReferencia,
                      plataforma::Coleccion& p_colErrores);
    // Remembers how the files that the run may write stand before it writes them.
    void AnotarDestino(clsPresentacion& p_objPresentacion);
    // Points the Internet file and the PDF printer at a hidden work folder of their destination
    // folders, so that no output has its name before the run has succeeded (a killed run leaves
    // none); the diskette file's is made as it is copied (fnCarpetaObra).
    bool booPrepararObras(clsPresentacion& p_objPresentacion);
    // A work folder made in `p_strDestino`, locked for this run; "" when none could be made.
    std::string strObra(const std::string& p_strDestino);
    // Removes the work folders in `p_strDestino` that runs now gone left behind (killed).
    void BorrarObrasHuerfanas(const std::string& p_strDestino);
    void BorrarObras();
    // A document the system did not take whole (a full disk) fails the run with the entry that
    // names its file as the user would have found it.
    void AnotarNoEscrito(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores);

    std::unique_ptr<salidas::clsPresentacion> m_objSalidas;
    std::vector<std::shared_ptr<iDeclaracion>> m_colDeclaraciones;
    struct Rastro;
    std::unique_ptr<Rastro> m_objRastro;
    struct Obra {
        std::string carpeta, destino; // the work folder and the folder its files go to
        int llave = -1;               // its owner file, locked while the run lives
    };
    std::vector<Obra> m_colObras;
    std::vector<std::string> m_colConfirmados; // outputs that took their names
};

} // namespace modimp
