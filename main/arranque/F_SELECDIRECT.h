// The folder chooser: a folder tree over the file system and the list of mounted volumes in
// place of drives. A thin view: the tree is Qt's file-system model restricted to folders.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QModelIndex;
class QTreeView;

namespace principal
{

class F_SELECDIRECT : public QDialog
{
  public:
    explicit F_SELECDIRECT(QWidget* p_Padre = nullptr);
    bool booAceptado = false;
    std::string strPath;
    // The folder the chooser opens on; empty: the data folder.
    std::string strArchivoDefecto;
    std::string strIdioma = "C";

    // What the window does when it loads: captions of its language, then the first folder.
    void Cargar();
    // Opens a folder: its volume in the volume list, the folder current in the tree.
    void SeleccionarUnidadCarpeta(const std::string& p_strCarpeta);
    void Cmd_Click(int p_intIndex);
    std::string strActual() const;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void AbrirCarpeta(const QString& p_strRuta);
    void Unidad_Change(int p_intIndex);

    QLabel* m_lbl[3];
    QTreeView* m_dir;
    QComboBox* m_unidades;
    QFileSystemModel* m_modelo;
    bool m_booCargado = false;
};

} // namespace principal
