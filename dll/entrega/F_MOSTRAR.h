// The text display window: shows lines from a text file and lines added one by one, as a
// read-only text or a list, and prints them on a printer chosen in the window. Shared by the
// presentation manager (the print module's error file) and the import wizard (its log).
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace entrega
{

class F_MOSTRAR : public QDialog
{
  public:
    explicit F_MOSTRAR(QWidget* p_padre = nullptr);

    std::string strTitulo;
    std::string strFichero;
    // The language of the texts the window adds itself: "C" Castilian, else Basque.
    std::string strIdioma = "C";
    std::vector<std::string> colMensajes;

    void EstiloTexto() { m_estilo = 1; }
    void EstiloLista() { m_estilo = 2; }
    void Clear() { colMensajes.clear(); }
    void AddMensaje(const std::string& p_strMensaje) { colMensajes.push_back(p_strMensaje); }
    // Appends the lines of strFichero (Windows-1252; any line end); a file that cannot be
    // read ends the reading silently.
    void CargarFichero();
    // Fills the window from the members; the window reads them once, before it is shown.
    void Cargar();
    // Prints every line on the chosen printer; false when nothing was printed.
    bool booImprimir();

    QPlainTextEdit* txtMensajes() const { return m_txt; }
    QListWidget* lstMensajes() const { return m_lst; }
    QComboBox* cboImpresoras() const { return m_cbo; }
    QPushButton* cmd() const { return m_cmd; }

  private:
    int m_estilo = 1;
    QComboBox* m_cbo;
    QPushButton* m_cmd;
    QPlainTextEdit* m_txt;
    QListWidget* m_lst;
};

} // namespace entrega
