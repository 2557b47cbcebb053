// What the windows of declarants, declarations, a declaration and its operations and
// rectifications share: the title band, the data labels, the column of buttons, the
// captions of their screen definition, the list control, and the hand-over to a window they
// open, during which the opener cannot be used.
#pragma once

#include "main/declaraciones/DatosDeclaracion.h"
#include "main/declaraciones/ServiciosListas.h"
#include "main/lista/ctrlLista.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QMdiArea;
class QMdiSubWindow;

namespace principal
{

class VentanaDeclaraciones : public QWidget
{
  public:
    VentanaDeclaraciones(const std::string& p_strPantalla, ServiciosListas p_Servicios,
                         const std::string& p_strIdioma, QWidget* p_Padre = nullptr);
    ~VentanaDeclaraciones() override;

    const std::string& strIdioma() const { return m_strIdioma; }
    // True once the window has closed, whichever way it was left.
    bool booFinPantalla() const { return m_booFinPantalla; }
    // Called once when the window closes; the opener goes on from there.
    std::function<void()> AlTerminar;

    QPushButton* cmd(int i) const;
    QLabel* lblTitulo() const { return m_lblTitulo; }
    QLabel* lblDat(int i) const;
    ctrlLista* Lista() const { return m_lista; }
    // Brings the window to the front. In the main window's area its frame is made the active one:
    // a window that was disabled meanwhile has lost that place to the one under it.
    void Activar();
    // Shows the stored data again (rows, counts), the selection kept.
    virtual void Refrescar();
    // The window it opened and waits for (the last of that chain), if one is open.
    VentanaDeclaraciones* HijaAbierta() const;
    // Closes the window for the program, not for the user: it hands over to no other window
    // and its opener does not go on (it is closing too).
    void CerrarSinRelevo();
    // After a window that ran over the main window (the presentation, the viewer): every list
    // of the area reads its data again, and the user is back in the window they came from.
    static void Volver(QMdiArea* p_Area, QMdiSubWindow* p_Activa);

  protected:
    void closeEvent(QCloseEvent* e) override;
    // Puts the screen definition's captions on the controls, once they all exist.
    void AplicarCaptions();
    QPushButton* AnadirBoton(int indice, bool separado = false);
    QLabel* AnadirDato(int indice, int ancho);
    // The list control under the data labels, configured for a list of the definition table.
    ctrlLista* CrearLista(const std::string& nombre, const std::string& ini);
    QVBoxLayout* Cuerpo() const { return m_cuerpo; }
    // The frame of a list of a declaration's records: the declarant, exercise and period on
    // top, the buttons new, change, delete, the other list and exit, and the list itself.
    ctrlLista* PrepararDetalle(const DatosDeclaracion& d, const std::string& lista, const std::string& ini);
    // Wires those buttons; the other list's button sets `otra` before the window closes.
    void ConectarDetalle(std::function<void()> nueva, std::function<void()> modificar,
                         std::function<void()> borrar, bool& otra);
    // Reloads the list on the record of those keys or, when it is gone, at the place it had.
    void RecargarEn(const plataforma::Coleccion& claves, long posicionSiFalta);
    // Opens a window of this one's: this one cannot be used until it closes, and then `luego` runs.
    void AbrirHija(VentanaDeclaraciones* hija, std::function<void()> luego);
    // Yes or no to a message of the "PAN" group titled by another.
    bool booPreguntar(long texto, long titulo) const;
    void Avisar(long texto) const;
    std::string strMensaje(long numero) const;
    bool booVasco() const { return m_strIdioma == "E"; }
    bool booSinRelevo() const { return m_booSinRelevo; }
    // While the window waits for one it opened, a close brings that one forward instead.
    bool booRemitirCierre(QCloseEvent* e);

    ServiciosListas m_s;

  private:
    std::string m_strPantalla;
    std::string m_strIdioma;
    bool m_booFinPantalla = false;
    bool m_booSinRelevo = false;
    // The window this one opened and waits for; it lets go of it when it closes or goes.
    VentanaDeclaraciones* m_hija = nullptr;
    std::function<void()> m_Soltar;
    QLabel* m_lblTitulo;
    QHBoxLayout* m_datos;
    QVBoxLayout* m_cuerpo;
    QVBoxLayout* m_botones;
    std::map<int, QPushButton*> m_cmd;
    std::map<int, QLabel*> m_lblDat;
    ctrlLista* m_lista = nullptr;
};

} // namespace principal
