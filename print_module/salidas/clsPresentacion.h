// The output object of one presentation run of the print module: holds the services the driver
// loaded, the presenter and the declarations it read, and makes the outputs: the diskette
// presentation file copied to its destination, the printed copies and labels, or the Internet
// file with its sheet. It lives in its own namespace beside the driver's record graph.
#pragma once

#include "print_module/salidas/iDeclaracion.h"
#include "print_module/salidas/iPresentador.h"

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tramas
{
class clsProcesadorFicheros;
}
namespace ajustes
{
class clsGestorParametros;
class ClsGestorErrores;
class clsGestorMensajes;
} // namespace ajustes
namespace moldes
{
class clsgestorObjetos;
using ValoresObjeto = plataforma::Coleccion;
} // namespace moldes
namespace marcha
{
class clsGestorProgreso;
}
namespace papel
{
class ClsProcesadorImpresion;
}
namespace balizas
{
class clsGestor_XML;
}
namespace anexos
{
class clsPDF;
}

namespace modimp::salidas
{

class clsPresentacion
{
  public:
    clsPresentacion();
    virtual ~clsPresentacion();
    clsPresentacion(const clsPresentacion&) = delete;
    clsPresentacion& operator=(const clsPresentacion&) = delete;

    std::string strFicheroDisco;
    std::string strSelloElectronico;
    std::shared_ptr<tramas::clsProcesadorFicheros> clsProcesadorFicheros;
    std::shared_ptr<ajustes::clsGestorParametros> clsGestorParametros;
    std::shared_ptr<ajustes::ClsGestorErrores> clsGestorErrores;
    std::shared_ptr<moldes::clsgestorObjetos> clsGestorObjetos;
    std::shared_ptr<ajustes::clsGestorMensajes> clsGestorMensajes;
    std::shared_ptr<marcha::clsGestorProgreso> clsGestorProgreso;
    std::shared_ptr<balizas::clsGestor_XML> clsGestorXML;
    std::shared_ptr<iPresentador> objPresentador;
    std::vector<std::shared_ptr<iDeclaracion>> colDeclaraciones;
    plataforma::Coleccion colOtros;
    plataforma::Coleccion colInternet;
    plataforma::Coleccion colPDF;

    bool booInicializar();
    void Terminar();
    int32_t lngEjercicio() const;
    bool booObtenerFicheroDisquette();
    // Where the presenter's record and every declaration's lines already lie in order in one
    // work file and nothing else does, that file becomes the diskette file, the presenter's
    // record (p_strPresentador, as the file takes it) written over in place: the bytes are not
    // copied again. A work file written as its parts hands them on to the copy, which then
    // need not read it. False, with nothing changed that the copy reads, when they do not.
    bool booDisqueteEnSuSitio(const std::string& p_strPresentador);
    void CrearFicherosTemporales();
    bool booSeleccionarUnidad(bool& p_booCancelado);
    int16_t intTotalDiscos() const { return m_intTotalDiscos; }
    bool booObtenerSalidas(papel::ClsProcesadorImpresion& p_ProcesadorImpresion);
    // Tells the printer the pages that booObtenerSalidas will print, in order, so that their
    // pictures are made ready while the records are read. Before the records, whether a
    // presenter's cover sheet is printed is not known: it is forecast as printed.
    void AnticiparImpresos(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                           std::optional<bool> p_booPresentador = std::nullopt) const;
    // The checks of the presentation as a whole; each failed one adds a "GRV" entry.
    bool booValidar(plataforma::Coleccion& p_colErrores);
    bool booValidarEjercicioPeriodoXML(plataforma::Coleccion& p_colErrores);
    // A fresh barcode header "PDF917" in colPDF: how and when the presentation was recorded.
    bool booAsignarValoresPorDefecto();
    // The summary sheet of the Internet file written (page "91703"), from the instance
    // "INTERNET" of colInternet and the file's path, date and size.
    bool booImprimirHojaInternet(papel::ClsProcesadorImpresion& p_clsProcesadorImpresion);
    // The province list's lookup by position (PROVINCIAS.TXT), given by the driver.
    std::function<bool(int32_t, std::string&)> clsListaProvincias;

    // The Internet run: its data, the file and the sheet; the file's refusals go to p_colErrores.
    bool booObtenerInternet(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                            plataforma::Coleccion& p_colErrores);
    bool booGenerarFicheroInternet(plataforma::Coleccion& p_colErrores);
    bool booCalcularPresentadorXML();
    // The origin every output of the run carries: "1" for a file made by this program (the
    // parameter file says KTB=S or ORIGEN_FIC is "S"), "2" otherwise.
    std::string strOrigenFichero() const;
    // Whether the barcode data of the declaration fit in the symbols of one form (a count; no
    // picture is drawn). The compressed data are kept for the print of the same file.
    bool booCabeEnSimbolos(iDeclaracion& p_Declaracion);
    // Starts counting on other threads, a few declarations ahead, what booCabeEnSimbolos asks of
    // each declaration in colDeclaraciones, so that it finds the count made; TerminarCuentas
    // stops the threads. A count that failed there is made again by booCabeEnSimbolos, which
    // reports as ever.
    void AdelantarCuentas();
    void TerminarCuentas();

    // The folder where the copy "KTBPDF.txt" of the last barcode data goes.
    std::string strCarpetaModulo;
    // The Internet file's name as the user will find it, when it is written under a work name
    // and takes this one at the end of the run; the sheet prints this one.
    std::string strFicheroInternetFinal;
    // A work folder made in the diskette file's destination, for its parts to wait in until the
    // run has succeeded ("" when none can be made); unset: none.
    std::function<std::string(const std::string&)> fnCarpetaObra;

  protected:
    bool booObtenerDatosInternet();
    // The version text of the printed pages and of the Internet sheet.
    std::string strVersion() const;
    // The declarant's marks as every output of a run reads them: either case; a declaration
    // marked both ways is complementary.
    static bool booComplementaria(const std::string& p_strComplementaria);
    static bool booSustitutiva(const std::string& p_strComplementaria, const std::string& p_strSustitutiva);
    // The mode flag KTB of the parameter file.
    bool booKtb() const;
    bool booAgregarNifsDeclarantes();
    // Adds the coded "GRV" entry with its message text in the run's language.
    void AgregarError(const std::string& p_strCodigo, const std::string& p_strReferencia,
                      plataforma::Coleccion& p_colErrores);
    bool booImprimirCaratulaPresentador(bool& p_booAdministracion,
                                        papel::ClsProcesadorImpresion& p_ProcesadorImpresion);
    bool booImprimirCaratulaDeclarante(bool p_booAdministracion, const bool& p_booPresentador,
                                       papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                       const int32_t& p_lngPaso);
    bool booCalcularBMP(iDeclaracion& p_Declaracion, moldes::ValoresObjeto& p_PDF917);
    void CopiarFicheroPDF(const std::string& p_strFichero);
    // The copy of the last barcode data encoded, made once the copy with the barcodes is printed
    // (or the run ends before): each declaration's copy would only replace the one before.
    void CopiarUltimoPDF();
    std::string m_strUltimoPDF;
    std::string strTextoPeriodo(const std::string& p_strPeriodo) const;
    bool booImprimirEtiquetas(bool p_booPresentador, papel::ClsProcesadorImpresion& p_ProcesadorImpresion);
    bool booImprimirDocumento(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                              const plataforma::Coleccion& p_Datos, const std::string& p_strPagina,
                              const std::string& p_strTitulo);
    void ActualizarVentanaProgreso(const std::string& p_strMensaje, int32_t p_lngPaso,
                                   const std::string& p_strDetalle, const std::string& p_strReferencia);
    std::string strParametro(const std::string& p_strNombre) const;
    std::string strMensaje(const std::string& p_strCodigo) const;

    int16_t m_intTotalDiscos = 0;
    // The part files the diskette file lies in, when it is the work file written as its parts.
    std::vector<rumbo::TramoDisco> m_colPartesDisco;
    std::optional<bool> m_booKtbLeido; // KTB of the parameter file, once read
    // The barcode header as booAsignarValoresPorDefecto lays it out but for the date, which is
    // taken again each time, under the parameters it was laid out with: laid out once a run,
    // then copied for each declaration.
    std::optional<std::pair<std::string, plataforma::Coleccion>> m_colCabeceraPDF;
    // The date that header holds: a copy made the same day already carries it, and it is set
    // again only on another day.
    int32_t m_intFechaCabeceraPDF = 0;

  private:
    // The barcode data compressed by the check, by file, until its form is printed; with the
    // file's size and time, so that a file written again since is compressed again.
    struct Comprimido {
        std::filesystem::file_time_type hora;
        std::uintmax_t bytes = 0;
        std::string datos;
    };
    std::map<std::string, Comprimido> m_colComprimidos;
    struct CuentasAdelantadas;
    std::unique_ptr<CuentasAdelantadas> m_cuentas;
    // The symbol pictures of the declarations already printed, written over by the next ones
    // instead of being deleted and made anew; deleted when the run ends.
    std::vector<std::string> m_colBMPLibres;
    void BorrarBMPLibres();
    // The symbols of the declarations printed next, drawn in memory on other threads while the
    // pages before them print: a couple of declarations ahead at most, in order.
    struct Adelanto {
        size_t indice = 0; // in colDeclaraciones
        const iDeclaracion* declaracion = nullptr;
        std::string origen;
        Comprimido comprimido;               // its stamp; the data went to the object
        std::shared_ptr<anexos::clsPDF> pdf; // null: nothing drawn ahead, the print draws it
        std::future<bool> dibujado;
    };
    static constexpr size_t kAdelantos = 2;
    std::deque<Adelanto> m_colAdelantos;
    // The barcode object of a declaration set up as the print makes it, with the compressed copy
    // of the check when the file has not changed since (taken from m_colComprimidos).
    std::shared_ptr<anexos::clsPDF> NuevoPDF(iDeclaracion& p_Declaracion);
    // Drops the jobs of declarations before `p_lngIndice` (from 0) and starts those up to
    // kAdelantos from it that have a compressed copy to draw from.
    void AdelantarSimbolos(size_t p_lngIndice);
    // The object drawn ahead for this declaration, or null when there is none or it failed; the
    // jobs of declarations before it are dropped, their compressed copies given back.
    std::shared_ptr<anexos::clsPDF> TomarAdelanto(const iDeclaracion& p_Declaracion);
    // The first job dropped (waited for), its compressed copy given back; or all of them.
    void DevolverAdelanto();
    void DevolverAdelantos();
};

} // namespace modimp::salidas
