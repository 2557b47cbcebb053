// The list control's search dialog: the text, the column to search in and the match mode,
// and the buttons asking for the first or the next match. Modeless; it hands each request
// to its list through a callback and stays open until closed.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace principal
{

class frmListaBuscar : public QDialog
{
  public:
    // What the dialog asks of its list.
    enum Estado : int { Cargando = 1, Esperando = 4, Primera = 5, Cerrar = 6, Siguiente = 8 };
    // A column offered: its label and its 0-based place in the list's definition.
    struct Campo {
        std::string strEtiqueta;
        int intIndex = 0;
    };

    // The texts of the language (0 Castilian, 100 Basque), the columns offered and the
    // last search, which the dialog offers again.
    frmListaBuscar(int intIdioma, std::vector<Campo> campos, const std::string& strTextoBusqueda,
                   int intIndexCampo, int intIndexCoincidir, QWidget* padre = nullptr);

    int Estado() const { return m_intEstado; }
    void Estado(int e) { m_intEstado = e; }
    std::string strTextoBusqueda() const { return m_strTexto; }
    int intIndexCampo() const { return m_intCampo; }
    int intIndexCoincidir() const { return m_intCoincidir; }
    // Called with Primera, Siguiente or Cerrar when a button asks for it.
    std::function<void(int)> AlPedir;

    QLineEdit* txtBuscar() const { return m_txtBuscar; }
    QComboBox* cboBuscar(int i) const { return m_cboBuscar[i]; }
    QPushButton* cmdBuscar(int i) const { return m_cmdBuscar[i]; }

  private:
    void Pedir(int estado);

    std::vector<Campo> m_campos;
    int m_intEstado = Cargando;
    std::string m_strTexto;
    int m_intCampo = 0;
    int m_intCoincidir = 0;
    QLineEdit* m_txtBuscar;
    QComboBox* m_cboBuscar[2];
    QPushButton* m_cmdBuscar[3];
};

} // namespace principal
