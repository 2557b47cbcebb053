// The save window of a backup: a folder list and the archive's name; the chosen path always
// ends in ".KTB". The caller sets the public members, calls Cargar, shows it modally and reads
// booAceptar and strArchivoEscogido.
#pragma once

#include <QDialog>

#include <string>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace respaldo
{

class F_GUARDAR : public QDialog
{
  public:
    explicit F_GUARDAR(QWidget* padre = nullptr);

    std::string strIdioma = "C";
    std::string strPathDefecto;
    std::string strArchivoDefecto;
    bool booAceptar = false;

    // Texts by language, the default folder and name; call before showing.
    void Cargar();
    // Folder + name with everything from the name's first full stop replaced by ".KTB".
    std::string strArchivoEscogido() const;
    // Accept (0) or cancel (1), as the two buttons do.
    void Cmd_Click(int indice);

    QLineEdit* txtArchivo() const { return m_txtArchivo; }
    QTreeView* Carpeta() const { return m_carpeta; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

  private:
    std::string CarpetaElegida() const;

    QFileSystemModel* m_modelo;
    QTreeView* m_carpeta;
    QLineEdit* m_txtArchivo;
    QPushButton* m_cmd[2];
    std::string m_strCarpeta;
    std::string m_strArchivo;
};

} // namespace respaldo
