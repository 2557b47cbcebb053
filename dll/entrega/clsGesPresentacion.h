// The presentation manager: the shared state of one visit to the presentation screen (query
// fields, filter combos, sort order, the declaration rows, the windows, the message table, the
// error tree, the host's presentation object) and the meeting point with the print module,
// which it starts with an argument list, waits for and judges by its exit status and its error file.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/VistasPresentacion.h"
#include "dll/entrega/clsArbolErrores.h"
#include "dll/entrega/clsAvisoFormaPago.h"
#include "dll/entrega/clsCambiarFP.h"
#include "dll/entrega/clsCampoConsulta.h"
#include "dll/entrega/clsComboConsulta.h"
#include "dll/entrega/clsGesMSG.h"
#include "dll/entrega/clsOpcionesImpresion.h"
#include "dll/entrega/iAlmacenDatosBanco.h"
#include "dll/entrega/iObjPresentacion.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace entrega
{

class clsSeleccion;
class F_MOSTRAR;

class clsGesPresentacion
{
  public:
    // What the print module is told through its parameter file.
    struct ParametrosImpresion {
        long lngCopiasInteresado = 0;
        long lngCopiasAdministracion = 0;
        std::string strImpresora;
        std::string strIdioma = "C";
        std::string strFicheroDatos;
        std::string strFicheroErrores;
        std::string strFicheroInternet;
    };

    // How the print module's error file turned out.
    enum class EstadoErrores { Limpio, Grave, Ausente, Vacio, Ilegible, SinFormato };

    clsGesPresentacion();
    // A manager released without Cerrar closes itself.
    ~clsGesPresentacion();
    clsGesPresentacion(const clsGesPresentacion&) = delete;
    clsGesPresentacion& operator=(const clsGesPresentacion&) = delete;

    std::string strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    std::string strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    std::string strCaption() const { return m_strCaption; }
    void strCaption(const std::string& v) { m_strCaption = v; }
    std::string strBD() const { return m_strBD; }
    void strBD(const std::string& v) { m_strBD = v; }
    std::string strConsulta() const { return m_strConsulta; }
    void strConsulta(const std::string& v) { m_strConsulta = v; }
    bool booExclusivo() const { return m_booExclusivo; }
    void booExclusivo(bool v) { m_booExclusivo = v; }
    std::string strFicConfiguracion() const { return m_strFicConfiguracion; }
    void strFicConfiguracion(const std::string& v) { m_strFicConfiguracion = v; }
    clsGesMSG& objGestorMensajes() { return m_objGestorMensajes; }
    clsArbolErrores& objArbolErrores() { return m_objArbolErrores; }
    // The host's presentation object (not owned).
    iObjPresentacion* objPresentacion() const { return m_objPresentacion; }
    void objPresentacion(iObjPresentacion* v) { m_objPresentacion = v; }
    bool booHabilitarFormaPago() const { return m_booHabilitarFormaPago; }
    void booHabilitarFormaPago(bool v) { m_booHabilitarFormaPago = v; }
    bool booHabilitarInternet() const { return m_booHabilitarInternet; }
    void booHabilitarInternet(bool v) { m_booHabilitarInternet = v; }
    const deposito::PBaseDatos& dtbW() const { return m_dtbW; }
    // The host's bank-data store for the payment-form change dialog (not owned).
    iAlmacenDatosBanco* objGrabDatosBanco() const { return m_objGrabDatosBanco; }
    void objGrabDatosBanco(iAlmacenDatosBanco* v) { m_objGrabDatosBanco = v; }
    clsAvisoFormaPago& frmAvisoCartaPago() { return m_frmAvisoCartaPago; }
    clsCambiarFP& frmCambiarFP() { return m_frmCambiarFP; }
    std::vector<PCampoConsulta>& colCampos() { return m_colCampos; }
    std::vector<PComboConsulta>& colCombos() { return m_colCombos; }
    std::vector<PCampoConsulta>& colOrden() { return m_colOrden; }
    // The rows of the last load, each a collection of texts keyed by column name.
    plataforma::Coleccion& colDeclaraciones() { return m_colDeclaraciones; }
    // The query field of that name, or null.
    PCampoConsulta Campo(const std::string& p_strNombre) const;
    // The print options window, one per manager.
    clsOpcionesImpresion& frmImpresora() { return m_frmImpresora; }
    // How the windows are drawn: Qt windows unless a caller (a test) gives its own.
    VistasPresentacion& Vistas() { return m_Vistas; }

    // Reads the definition tables, the messages and the personal configuration, opens the data
    // database and fills the combos. Runs once per manager.
    bool booCargarConfiguracion(const std::string& p_strBDL);
    // The selection statement of the current fields, filters and order; the filter values come
    // back in p_Parametros, in condition order, to be bound.
    std::string strSQL_SELECT(plataforma::Coleccion& p_Parametros);
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    // Replaces the rows with those of the selection statement; amounts as display texts.
    bool booCargarDeclaraciones();
    // Shows the selection window and returns when it has closed.
    bool booMostrarPantallaSeleccion();
    // The sort fields' descriptions, separated by ", ".
    std::string strListaOrdenacion() const;
    void MostrarFormularioImpresion();
    // Shows the selection window again after a run; nothing when there is none.
    void booActivarFormularioSeleccion();
    // After an Internet presentation: offers to open the online service's login page.
    bool booMostrarConexionKeltoNet();

    // The payment-form pieces, for a host that enables them; each passes its failures over.
    // The host's window is hidden while the notice or the summary is open.
    void MostrarFormularioAvisoCartaPago(QWidget* p_Formulario);
    void MostrarFormularioCambiarFP();
    void MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP, bool& p_booCancelado,
                                              QWidget* p_Formulario);
    void MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje);

    // Releases what the visit held, after saving the personal configuration of a loaded
    // manager; a second call does nothing.
    void Cerrar();
    // True when every row holds the same value of the field (blanks around and case aside).
    bool booComprobarCampoComun(const std::string& p_strCampo,
                                const plataforma::Coleccion& p_colDeclaraciones);

    // Writes the print module's parameter file, key by key in the order the module expects.
    bool booEscribirParametros(const std::string& p_strFichero, const ParametrosImpresion& p_Parametros);
    // Starts the program and waits for its end while windows repaint. True only when it ran and
    // exited with status 0; otherwise the user is told why.
    bool booLlamarModuloImpresion(const std::string& p_strPrograma,
                                  const std::vector<std::string>& p_argumentos);
    // Reads the error file through the error record format of the definitions file.
    EstadoErrores ExaminarFicheroErrores(const std::string& p_strFicheroErrores,
                                         const std::string& p_strFicheroFormatos) const;
    // One print run from start to judgement: the program with the parameter file as its argument,
    // then its error file. True only for exit status 0 and an error file with entries but no
    // serious one; an error file with a serious entry is shown, any other failure is told. After
    // a run on a PDF device the files of its documents are shown.
    bool booEjecutarModuloImpresion(const std::string& p_strPrograma,
                                    const std::string& p_strFicheroParametros,
                                    const std::string& p_strFicheroErrores,
                                    const std::string& p_strFicheroFormatos);
    // Shows the lines of a text file: in the view set with VistaFichero, else in the text display
    // window, modally (a run without a widget application tells the lines in a box instead).
    void booMostrarFichero(const std::string& p_strFichero);
    // The text display window loaded with a file's lines, as booMostrarFichero shows it.
    static std::unique_ptr<F_MOSTRAR> VentanaFichero(const std::string& p_strFichero,
                                                     const std::string& p_strIdioma = "C");

    // The Internet file's path in p_strRuta: exercise, periodicity, period, "i" with the tax id for
    // one declaration or "c" with the first free counter for several, the form as extension.
    // Values out of range are told and replaced; "" when no collective name is free.
    std::string strNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                         int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                         const std::string& p_strNif, const std::string& p_strModelo,
                                         const std::string& p_strRuta) const;

    using FuncionVistaFichero =
        std::function<void(const std::string& p_strFichero, const std::vector<std::string>&)>;
    void VistaFichero(FuncionVistaFichero p_Vista) { m_VistaFichero = std::move(p_Vista); }

  private:
    bool booCargarCampos(deposito::BaseDatos& p_Bdl);
    bool booCargarCombos(deposito::BaseDatos& p_Bdl);
    void CargarOrdenacionInicial();
    std::string Texto(const std::string& p_strCastellano, const std::string& p_strEuskera) const;
    void Avisar(const std::string& p_strTexto) const;
    // After a run: tells the user which files it made, the Internet file and the documents
    // printed on a PDF device; nothing when it printed on a printer only.
    void MostrarFicherosSalida(const std::string& p_strFicheroParametros) const;

    std::string m_strNombre = "PRESENTACION";
    std::string m_strIdioma = "C";
    std::string m_strCaption;
    std::string m_strBD;
    std::string m_strConsulta;
    bool m_booExclusivo = false;
    std::string m_strFicConfiguracion;
    clsGesMSG m_objGestorMensajes;
    clsArbolErrores m_objArbolErrores;
    FuncionVistaFichero m_VistaFichero;
    iObjPresentacion* m_objPresentacion = nullptr;
    iAlmacenDatosBanco* m_objGrabDatosBanco = nullptr;
    clsAvisoFormaPago m_frmAvisoCartaPago;
    clsCambiarFP m_frmCambiarFP;
    bool m_booHabilitarFormaPago = false;
    bool m_booHabilitarInternet = true;
    deposito::PBaseDatos m_dtbW;
    std::vector<PCampoConsulta> m_colCampos;
    std::vector<PComboConsulta> m_colCombos;
    std::vector<PCampoConsulta> m_colOrden;
    plataforma::Coleccion m_colDeclaraciones;
    clsOpcionesImpresion m_frmImpresora;
    VistasPresentacion m_Vistas;
    clsSeleccion* m_frmSeleccion = nullptr; // while the selection window is shown
    std::string m_strMensajePregunta, m_strMensajeCheck, m_strMensajeAviso;
    // Only a manager whose personal configuration was restored may save it over the file.
    bool m_booConfiguracionCargada = false;
    bool m_booCerrado = false;
    bool m_booModuloIniciado = false; // whether the last launch started the program
};

} // namespace entrega
