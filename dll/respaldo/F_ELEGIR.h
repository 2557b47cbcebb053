// The open window of a restore: folders, the files of the chosen type and a confirmation that
// the current data will be replaced. The caller adds the file types, sets the public members,
// calls Cargar, shows it modally and reads booAceptar and strArchivoEscogido.
#pragma once

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QListView;
class QPushButton;
class QTreeView;

namespace respaldo
{

class F_ELEGIR : public QDialog
{
  public:
    explicit F_ELEGIR(QWidget* padre = nullptr);

    std::string strIdioma = "C";
    std::string strPathDefecto;
    bool booAceptar = false;

    void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                      const std::string& p_StrDes_Eus);
    // The types (with "*.*" last), texts by language and the default folder; before showing.
    void Cargar();
    // Folder + chosen name; "" after a cancel or a No to the confirmation.
    std::string strArchivoEscogido() const;
    void Cmd_Click(int indice);
    // Chooses a file of the list by name, as a click on it does.
    void ElegirArchivo(const std::string& nombre);

    QTreeView* Carpeta() const { return m_carpeta; }
    QListView* Archivo() const { return m_archivo; }
    QComboBox* cboExtension() const { return m_cboExtension; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

  private:
    struct Extension {
        std::string ext, cas, eus;
    };
    QFileSystemModel* NuevoModeloFicheros();
    void MostrarCarpeta(const QString& carpeta);
    void AplicarTipo(int indice);

    std::vector<Extension> m_colExtensiones;
    QFileSystemModel* m_carpetas;
    QFileSystemModel* m_ficheros;
    QStringList m_patrones;
    QTreeView* m_carpeta;
    QListView* m_archivo;
    QComboBox* m_cboExtension;
    QPushButton* m_cmd[2];
    std::string m_strCarpeta;
    std::string m_strArchivo;
};

} // namespace respaldo
