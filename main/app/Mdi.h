// The main window: the program's frame with its menu, the holder of the current language,
// and the one that decides whether the program may end (its close releases the managers).
#pragma once

#include "main/declaraciones/EdicionListasVentanas.h"
#include "main/presentacion/PresentacionDeclaracion.h"

#include <QMainWindow>
#include <QMdiArea>

#include <string>

class QAction;
class QDialog;
class QMenu;

namespace principal
{

class Mdi : public QMainWindow
{
  public:
    Mdi();
    ~Mdi() override;

    const std::string& strIdioma() const { return m_strIdioma; }
    // "E" is kept as "E", anything else as "C".
    void strIdioma(const std::string& p_strIdioma);

    // Switches the language of the menu and keeps it in the settings file.
    void CambiarIdioma(const std::string& p_strIdioma);
    // The declarant menu, by index: 0 new, 1 open, 3 exit.
    void MnuDec_Click(int p_intIndex);
    void mnuPresentador_Click();
    // Whether the data database holds a presenter.
    bool booHayPresentador();
    QMdiArea* Area() const { return m_area; }
    bool booProcesoEnCurso = false;

    // Closes the program's own lists (the last opened first, none handing over to another) and
    // lets go the declarant locks they held; a command that needs the data to itself runs then.
    void CerrarListas();

    // Opened modally, or left open without waiting in a headless run.
    void MostrarModal(QDialog* p_Ventana);
    // The description window, then the information window while the setting asks for it.
    void PrimeraActivacion();

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void AplicarDefinicion();
    QAction* Accion(QMenu* p_Menu, const char* p_strNombre, const char* p_strCaption);
    QMenu* Menu(QMenu* p_Padre, const char* p_strNombre, const char* p_strCaption);

    std::string m_strIdioma = "C";
    bool m_booActivado = false;
    QMdiArea* m_area;
    // The edit windows that the declaration lists open over this window.
    EdicionListasVentanas m_Edicion{this};
    // The declaration window's presentation of its one declaration.
    PresentacionDeclaracion m_Presentar;
    QAction* m_mnuIdCas = nullptr;
    QAction* m_mnuIdEus = nullptr;
};

} // namespace principal
