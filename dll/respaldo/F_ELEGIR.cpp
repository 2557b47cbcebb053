// The open window: accept stays disabled until a file has been clicked, and asks before the
// restore replaces the data.
#include "dll/respaldo/F_ELEGIR.h"

#include "dll/respaldo/internal/ArbolCarpetas.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/AnchoTitulo.h"
#include "plataforma/gui/DialogoFicheros.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

namespace respaldo
{

// Builds the controls and their connections but fills nothing: types, folder and texts come with
// Cargar, which needs the public fields and the AddExtension calls first. Button 0 accepts and
// button 1 cancels. The controls have the window as parent and are freed with it.
F_ELEGIR::F_ELEGIR(QWidget* padre) : QDialog(padre)
{
    setFixedSize(plataforma::TwipsAPixeles(6705), plataforma::TwipsAPixeles(3795));
    m_carpetas = new QFileSystemModel(this);
    // A first model with no folder and no patterns yet, so that MostrarCarpeta always has a
    // previous one to compare with and to discard.
    m_ficheros = NuevoModeloFicheros();
    m_carpeta = new QTreeView(this);
    m_carpeta->setObjectName("Carpeta");
    PrepararArbolCarpetas(m_carpeta, m_carpetas);
    Situar(m_carpeta, 210, 150, 3000, 3015);
    m_archivo = new QListView(this);
    m_archivo->setObjectName("Archivo");
    m_archivo->setModel(m_ficheros);
    Situar(m_archivo, 3480, 150, 3000, 3015);
    m_cboExtension = new QComboBox(this);
    m_cboExtension->setObjectName("cboExtension");
    Situar(m_cboExtension, 210, 3270, 3015, 315);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        Situar(m_cmd[i], i == 0 ? 3540 : 5130, 3270, 1335, 435);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    // A folder reached by the keyboard shows its files as a clicked one does.
    connect(m_carpeta->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                // The current index is invalid when the tree has no current folder; the list then
                // keeps the folder it shows.
                if (i.isValid())
                    MostrarCarpeta(m_carpetas->filePath(i));
            });
    // The first entry added to an empty combo box becomes current and fires this at once, in the
    // middle of Cargar; by then the list of types is already complete.
    connect(m_cboExtension, &QComboBox::currentIndexChanged, this, [this](int i) { AplicarTipo(i); });
    // This connection is to the view, so it outlives the changes of model; the one to the
    // selection model has to be made again in MostrarCarpeta.
    connect(m_archivo, &QListView::clicked, this, [this] { m_cmd[0]->setEnabled(true); });
}

// To be called before Cargar, which fills the combo box once. The order of the calls is the order
// of the list, and the first type added is the one applied when the window opens.
void F_ELEGIR::AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                            const std::string& p_StrDes_Eus)
{
    plataforma::Atrapar("AddExtension", [&] {
        m_colExtensiones.push_back({p_strWildCard, p_strDes_Cas, p_StrDes_Eus});
    });
}

QFileSystemModel* F_ELEGIR::NuevoModeloFicheros()
{
    auto* modelo = new QFileSystemModel(this);
    modelo->setFilter(QDir::Files);
    // Files that do not match the patterns are hidden rather than shown greyed out.
    modelo->setNameFilterDisables(false);
    // The patterns last chosen are kept in the window, so a new folder opens with the same type of
    // file as the one before.
    modelo->setNameFilters(m_patrones);
    return modelo;
}

void F_ELEGIR::MostrarCarpeta(const QString& carpeta)
{
    // Cargar can arrive here twice for one folder, through the tree and by its own call. Building
    // the model again would also lose the file the user has picked.
    if (m_ficheros->rootPath() == carpeta)
        return;
    // A model of its own for each folder: one that has shown a folder keeps it in the lists of
    // the folders above, whatever its filter, where it would be taken for a file.
    QFileSystemModel* anterior = m_ficheros;
    m_ficheros = NuevoModeloFicheros();
    m_ficheros->setRootPath(carpeta);
    // The order counts: the root index must belong to the model already set. Setting a model also
    // gives the view a new selection model, so the connection below comes after it and is repeated
    // for each folder.
    m_archivo->setModel(m_ficheros);
    m_archivo->setRootIndex(m_ficheros->index(carpeta));
    connect(m_archivo->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { m_cmd[0]->setEnabled(i.isValid()); });
    // The old model goes only now that the view no longer uses it, and from the event loop, since
    // this may run inside a signal. Without this, one model per visited folder would stay until
    // the window is destroyed.
    anterior->deleteLater();
    // The file chosen before belonged to the other folder, so accepting must wait for a new
    // choice.
    m_cmd[0]->setEnabled(false);
}

void F_ELEGIR::AplicarTipo(int indice)
{
    // The combo box reports -1 when it has no current entry. The index is otherwise the position
    // in m_colExtensiones, as Cargar adds the entries in that order.
    if (indice < 0 || indice >= static_cast<int>(m_colExtensiones.size()))
        return;
    // The pattern as the user's files are named: "*.KTB" finds "copia.ktb" too.
    const QString patron = QString::fromStdString(m_colExtensiones[static_cast<size_t>(indice)].ext);
    m_patrones = {patron, patron.toLower()};
    // Filters the folder on show at once; models made later take the same patterns from
    // m_patrones.
    m_ficheros->setNameFilters(m_patrones);
}

// Meant to run once, before the window is shown: a second call would add all the types to the
// combo box again.
void F_ELEGIR::Cargar()
{
    plataforma::Atrapar("Form Load", [&] {
        // Added last so that the caller's types come first: with "*.KTB" added before, that is
        // entry 0 and this is entry 1. It is also the only type when the caller added none.
        m_colExtensiones.push_back({"*.*", "Todos los archivos", "Artxivo Guztiak"});
        const bool eus = strIdioma == "E";
        for (const Extension& e : m_colExtensiones)
            m_cboExtension->addItem(QString::fromStdString((eus ? e.eus : e.cas) + " (" + e.ext + ")"));
        if (m_cboExtension->count() > 0)
            m_cboExtension->setCurrentIndex(0);
        // Called directly because setting index 0 sends no signal when 0 is already current.
        AplicarTipo(0);
        const QString carpeta =
            QString::fromStdString(strPathDefecto.empty() ? plataforma::CarpetaInicialDialogo("")
                                                          : plataforma::ResolverRuta(strPathDefecto));
        AbrirCarpeta(m_carpeta, m_carpetas, carpeta);
        // The list is filled here even if moving the tree reported no change of folder; if it did,
        // this call returns at once.
        MostrarCarpeta(carpeta);
        // Needed even after MostrarCarpeta, which leaves the button alone when the folder is
        // already on show.
        m_cmd[0]->setEnabled(false);
        setWindowTitle(
            QString::fromStdString(eus ? "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia"
                                       : "Seleccionar el fichero de copia de seguridad para restaurar"));
        // Comes after the title is set, because the width depends on its text.
        plataforma::EnsancharHastaElTitulo(*this);
        m_cmd[0]->setText(QString::fromStdString(eus ? "&Onartu" : "&Aceptar"));
        m_cmd[1]->setText(QString::fromStdString(eus ? "&Ezeztatu" : "&Cancelar"));
    });
}

// Picks a file of the folder on show by its name, with the effect of a click: it becomes the
// current one and the accept button is enabled.
void F_ELEGIR::ElegirArchivo(const std::string& nombre)
{
    const QString ruta =
        QString::fromStdString(plataforma::UnirRuta(m_ficheros->rootPath().toStdString(), nombre));
    m_archivo->setCurrentIndex(m_ficheros->index(ruta));
    m_cmd[0]->setEnabled(true);
}

void F_ELEGIR::Cmd_Click(int indice)
{
    plataforma::Atrapar("Cmd_Click", [&] {
        // The answer is cleared first, so cancelling leaves nothing of an earlier choice.
        booAceptar = false;
        m_strArchivo.clear();
        m_strCarpeta.clear();
        if (indice == 0) {
            const QModelIndex i = m_archivo->currentIndex();
            m_strArchivo = i.isValid() ? m_ficheros->fileName(i).toStdString() : std::string();
            // The folder is taken from the model of the list, the one the file name belongs to,
            // and not from the tree.
            m_strCarpeta = m_ficheros->rootPath().toStdString();
            const std::string texto =
                strIdioma == "C"
                    ? "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa "
                      "en este "
                      "momento , siendo sustituidos por los de la copia de seguridad. ¿Desea continuar?"
                    : "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu "
                      "eta "
                      "haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?";
            // Only a yes accepts. A no clears the choice again and has the same result as
            // cancelling: the window closes and the question is not repeated.
            if (plataforma::MsgBox(texto, plataforma::vbYesNo | plataforma::vbInformation,
                                   windowTitle().toStdString()) == plataforma::vbYes) {
                booAceptar = true;
            } else {
                m_strArchivo.clear();
                m_strCarpeta.clear();
            }
        }
        // Ends the modal exec in every case; the caller then reads booAceptar and, if it is set,
        // strArchivoEscogido.
        close();
    });
}

// Works on the texts Cmd_Click stored and not on the controls, so it can be read after the window
// has closed. After a cancel or a no both are empty and so is the result.
std::string F_ELEGIR::strArchivoEscogido() const
{
    return plataforma::Atrapar("Nombre fichero", std::string(), [&] {
        const std::string carpeta = plataforma::Trim(m_strCarpeta), nombre = plataforma::Trim(m_strArchivo);
        if (carpeta.empty())
            return nombre;
        // Without a file name the folder alone is returned.
        return nombre.empty() ? carpeta : plataforma::UnirRuta(carpeta, nombre);
    });
}

} // namespace respaldo
