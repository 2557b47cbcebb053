// The viewer's window: choose a presentation file, see its records as a tree, open the
// field grid of one and print the listing. A thin view over CargadorArbol and ListadoVisor;
// closing is refused while a file loads.
#pragma once

#include "dll/lupa/CargadorArbol.h"
#include "dll/lupa/clsVisor.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lupa
{

class F_PANTALLA_VISOR : public QDialog
{
  public:
    explicit F_PANTALLA_VISOR(clsVisor& p_objVisor, QWidget* padre = nullptr);
    ~F_PANTALLA_VISOR() override;

    bool booActivo() const { return m_booActivo; }
    bool booOcupado() const { return m_booOcupado; }
    // Loads a file into the tree, as the search button does after the file dialog.
    void CargarArbol(const std::string& p_strRuta);
    // The buttons: 0 search, 1 show, 2 print, 3 exit.
    void Cmd_Click(int indice);
    // Where the search button asks for a file; the file dialog unless a test sets another.
    std::function<std::string(const std::string& p_strFiltro, const std::string& p_strCarpeta)>
        fnElegirFichero;
    // Called at each step of a load, after the window's events have run.
    std::function<void()> fnAlAvanzar;

    QTreeWidget* Arbol() const { return m_arbol; }
    QLabel* lblFichero() const { return m_lblFichero; }
    const CargadorArbol& Cargador() const { return m_cargador; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    std::string strBuscarArchivo(const std::string& p_strActual);
    void MostrarRegistro();

    // The nodes' texts and line positions, in a few large blocks the nodes point into.
    struct Textos;

    clsVisor& m_objVisor;
    CargadorArbol m_cargador;
    std::unique_ptr<Textos> m_textos;
    QTreeWidget* m_arbol;
    QLabel* m_lblFichero;
    QPushButton* m_cmd[4];
    QLabel* m_lbl[4];
    bool m_booActivo = true;
    bool m_booOcupado = false;
    bool m_booActivado = false;
};

} // namespace lupa
