// What the edit windows share: a fixed dialog laid out in twips, its typed input boxes and
// labels by control-array name, captions and input rules from the screen definitions, the
// screen transfers, Enter as Tab, Esc as Cancel, the "save changes?" question of Cancel, and
// the pick lists. Each window adds its own logic on top.
#pragma once

#include "main/edicion/ctlTextBox.h"
#include "main/edicion/iVistaEdicion.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"

#include <QDialog>
#include <QPointer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace principal
{

class F_EDICION : public QDialog, public iVistaEdicion
{
  public:
    F_EDICION(QWidget* p_Padre, const std::string& p_strNombre, int p_intAncho, int p_intAlto);

    std::string strIdioma = "C";
    const std::string& strNombre() const override { return m_strNombre; }
    // The window's load: run once, when it is first shown (or earlier by its opener).
    virtual void Cargar() {}

    // The input box txt(i), or nullptr.
    ctlTextBox* txt(int i) const;
    // The box's trimmed text; "" when there is none.
    std::string Texto(int i) const override;
    void Texto(int i, const std::string& p_strTexto) override;
    bool booMEM_PAN(plataforma::Coleccion& p_Datos) override;
    bool booPAN_MEM(plataforma::Coleccion& p_Datos) override;
    void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
    void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
    void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;

    // The pick list of the screen manager; a headless run takes the queued codes instead, and
    // cancels when none is queued.
    bool booDesplegarListaDescripciones(const plataforma::Coleccion& p_colLista,
                                        const std::string& p_strIdioma, std::string& p_strCodigo,
                                        std::string& p_strDescripcion, const std::string& p_strTitulo,
                                        long p_lngAncho, long p_lngAlto, bool p_booOrdenable,
                                        const std::string& p_strOpcion1,
                                        const std::string& p_strOpcion2) override;
    iControlTexto917* ObtenerReferenciaControl(iFormulario917& p_frmFormulario,
                                               const std::string& p_strNombreFormulario,
                                               const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad) override;
    // Codes that the next headless pick lists choose, in order.
    static std::deque<std::string>& EleccionesLista();
    // The titles of the pick lists a headless run was shown.
    static std::vector<std::string>& ListasMostradas();

    // Shows a window modally (left open without waiting in a headless run); it deletes itself
    // once closed, after p_AlCerrar has read it. The answer is the window while it is still
    // open, else nullptr: a modal window is gone when this returns, so no opener may keep it.
    template <class V> static V* Mostrar(V* p_Ventana, std::function<void(V&)> p_AlCerrar)
    {
        p_Ventana->setAttribute(Qt::WA_DeleteOnClose);
        if (p_AlCerrar)
            QObject::connect(p_Ventana, &QDialog::finished, p_Ventana,
                             [p_Ventana, f = std::move(p_AlCerrar)](int) { f(*p_Ventana); });
        const QPointer<V> abierta(p_Ventana);
        if (plataforma::VentanasSinEspera())
            p_Ventana->open();
        else
            p_Ventana->exec();
        return abierta.data();
    }

  protected:
    // Controls, placed in twips inside p_Padre (the window when null).
    ctlTextBox* Caja(int i, int x, int y, int ancho, int alto = 195, QWidget* p_Padre = nullptr);
    QLabel* Etiqueta(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y, int ancho,
                     int alto = 225, QWidget* p_Padre = nullptr);
    QPushButton* Boton(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y, int ancho,
                       int alto, QWidget* p_Padre = nullptr);
    QGroupBox* Marco(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y, int ancho,
                     int alto, QWidget* p_Padre = nullptr);
    QRadioButton* Opcion(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y,
                         int ancho, int alto, QWidget* p_Padre = nullptr);
    // A "..." picker button.
    QPushButton* Selector(int i, int x, int y, QWidget* p_Padre = nullptr);

    // Captions of the language, then the input rules of the bound boxes.
    void PrepararPantalla();
    // Message text of the group and number in the window's language.
    std::string Mensaje(const std::string& p_strGrupo, long p_lngNumero) const;
    // Cancel's question when something changed: Yes runs p_Aceptar, No closes, Cancel stays.
    void CancelarConPregunta(bool p_booCambios, const std::string& p_strTitulo,
                             const std::function<void()>& p_Aceptar);
    // Processes the events still pending (the completion of a box just left).
    static void Pendientes();

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The declaration above an operation or rectification: three captions (left, width) at
    // the top and the four read-only labels lblDat(i) (left, width).
    void Cabecera(const int (&p_Rotulos)[3][2], const int (&p_Datos)[4][2]);
    // Esc and the close box.
    virtual void Cancelar() { reject(); }

  private:
    std::string m_strNombre;
    bool m_booCargado = false;
};

} // namespace principal
