// Volumes come from the mounted file systems, so network mounts are offered beside the local
// disk. Errors in the handlers are shown under the handler's title and the window stays open.
#include "main/arranque/F_SELECDIRECT.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/DialogoFicheros.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <algorithm>

namespace principal
{

using plataforma::TwipsAPixeles;

// Builds a fixed-size modal window in which the text of m_lbl[1] is the chosen folder:
// AbrirCarpeta writes it after a tree click, a volume change or the first load, and strActual
// reads it back when the window is accepted. The constructor lays out the widgets and fills the
// volume list, while captions and the first folder wait for Cargar, which runs on the first show.
// So strIdioma and strArchivoDefecto must be set before the window is shown, and booAceptado and
// strPath are read after it closes.
F_SELECDIRECT::F_SELECDIRECT(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_SELECDIRECT");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsAPixeles(4380), TwipsAPixeles(4305));
    auto* fra = new QGroupBox(this);
    fra->setObjectName("Fra");
    fra->setGeometry(TwipsAPixeles(90), TwipsAPixeles(60), TwipsAPixeles(2940), TwipsAPixeles(4140));
    const int ancho = fra->width() - TwipsAPixeles(180);
    for (int i = 0; i < 3; ++i) {
        m_lbl[i] = new QLabel(fra);
        m_lbl[i]->setObjectName(QString("Lbl(%1)").arg(i));
    }
    // The prompt may take two lines: the Basque one does not fit in one.
    m_lbl[0]->setGeometry(TwipsAPixeles(90), TwipsAPixeles(60), ancho, TwipsAPixeles(450));
    m_lbl[0]->setWordWrap(true);
    m_lbl[0]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_lbl[1]->setGeometry(TwipsAPixeles(90), TwipsAPixeles(525), ancho, TwipsAPixeles(240));
    QFont pequena = m_lbl[1]->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    m_lbl[1]->setFont(pequena);
    // Plain text keeps a folder name that looks like markup from being rendered as rich text; the
    // label must show the path exactly.
    m_lbl[1]->setTextFormat(Qt::PlainText);
    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_modelo->setReadOnly(true);
    m_dir = new QTreeView(fra);
    m_dir->setObjectName("Dir");
    m_dir->setModel(m_modelo);
    // Column 0 is the folder name; the model's other columns (size, type, date) are hidden.
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        m_dir->hideColumn(c);
    m_dir->header()->hide();
    m_dir->setGeometry(TwipsAPixeles(90), TwipsAPixeles(795), ancho, TwipsAPixeles(2295));
    // The model reads folders in the background: the current one is shown once it is read.
    connect(m_modelo, &QFileSystemModel::directoryLoaded, this,
            [this] { m_dir->scrollTo(m_dir->currentIndex(), QAbstractItemView::PositionAtCenter); });
    connect(m_dir, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        plataforma::Atrapar("Dir List Box", [&] { AbrirCarpeta(m_modelo->filePath(i)); });
    });
    m_lbl[2]->setGeometry(TwipsAPixeles(90), TwipsAPixeles(3150), ancho, TwipsAPixeles(270));
    m_unidades = new QComboBox(fra);
    m_unidades->setObjectName("DriveListBox");
    m_unidades->setGeometry(TwipsAPixeles(90), TwipsAPixeles(3450), ancho, TwipsAPixeles(330));
    QStringList raices;
    // A mount point can be reported more than once, so a root path already in the list is skipped.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !raices.contains(v.rootPath()))
            raices << v.rootPath();
    // With "/" guaranteed, the list is never empty and every absolute path has a volume that holds
    // it.
    if (!raices.contains("/"))
        raices << "/";
    // Sorting puts "/" first, as it is the start of every other mount point, so index 0 is the
    // root.
    raices.sort();
    m_unidades->addItems(raices);
    // The activated signal comes from a user's choice, not from setCurrentIndex.
    // SeleccionarUnidadCarpeta can therefore set the volume without Unidad_Change moving the tree
    // back to the volume's root.
    connect(m_unidades, &QComboBox::activated, this, [this](int i) { Unidad_Change(i); });
    for (int i = 0; i < 2; ++i) {
        auto* cmd = new QPushButton(this);
        cmd->setObjectName(QString("Cmd(%1)").arg(i));
        cmd->setGeometry(TwipsAPixeles(3120), TwipsAPixeles(150 + 480 * i), TwipsAPixeles(1170),
                         TwipsAPixeles(390));
        connect(cmd, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
}

void F_SELECDIRECT::showEvent(QShowEvent* e)
{
    // Show events come each time the window is shown; the flag lets only the first one load, so a
    // later show keeps the folder last opened.
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(e);
}

void F_SELECDIRECT::Cargar()
{
    plataforma::Atrapar("Form Load", [&] {
        const bool cas = plataforma::IgualesSinCaso(strIdioma, "C");
        setWindowTitle(cas ? "Seleccionar directorio" : "Aukeratu Direktorioa");
        m_lbl[0]->setText(cas ? "Unidad o carpeta destino:" : "Destinoko unitatea edo karpeta:");
        m_lbl[2]->setText(cas ? "Unidades" : "Unitateak");
        // The buttons are found by the object names given in the constructor, so a renamed button
        // must be changed in both places.
        findChild<QPushButton*>("Cmd(0)")->setText(cas ? "Seleccionar" : "Aukeratu");
        findChild<QPushButton*>("Cmd(1)")->setText(cas ? "Cancelar" : "Utzi");
        SeleccionarUnidadCarpeta(strArchivoDefecto.empty() ? plataforma::CarpetaInicialDialogo("")
                                                           : strArchivoDefecto);
    });
}

void F_SELECDIRECT::SeleccionarUnidadCarpeta(const std::string& p_strCarpeta)
{
    QString carpeta = QString::fromStdString(p_strCarpeta);
    // A file names the folder it stands in; a path that does not exist, its nearest folder.
    QFileInfo info(carpeta);
    // Climbs one level at a time until a folder exists. With only /srv/datos present,
    // /srv/datos/nuevo/a.mdb becomes /srv/datos/nuevo and then /srv/datos. At the root both paths
    // are equal, which ends the loop.
    while (!info.isDir() && info.absoluteFilePath() != info.absolutePath())
        info.setFile(info.absolutePath());
    carpeta = info.isDir() ? info.absoluteFilePath() : QDir::rootPath();
    // The volume is the longest mount point that holds the folder.
    int elegido = 0;
    qsizetype largo = -1;
    for (int i = 0; i < m_unidades->count(); ++i) {
        QString raiz = m_unidades->itemText(i);
        // The closing slash makes the comparison stop at whole names: for /mnt/ab/x, the volume
        // /mnt/a gives "/mnt/a/" and does not match, while /mnt/ab does, and its 7 characters beat
        // the 1 of "/".
        const QString conBarra = raiz.endsWith('/') ? raiz : raiz + '/';
        if ((carpeta == raiz || carpeta.startsWith(conBarra)) && raiz.size() > largo) {
            elegido = i;
            largo = raiz.size();
        }
    }
    m_unidades->setCurrentIndex(elegido);
    // The volume becomes the tree's root before the folder is opened, because the view shows only
    // what lies below its root index.
    m_dir->setRootIndex(m_modelo->setRootPath(m_unidades->itemText(elegido)));
    AbrirCarpeta(carpeta);
}

void F_SELECDIRECT::AbrirCarpeta(const QString& p_strRuta)
{
    const QModelIndex i = m_modelo->index(p_strRuta);
    // Each ancestor is expanded so that the folder's row is visible; the walk ends at the model's
    // invalid top index.
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        m_dir->expand(p);
    m_dir->setCurrentIndex(i);
    m_dir->expand(i);
    m_dir->scrollTo(i);
    // The full path is kept in the label, and acceptance returns this text rather than asking the
    // tree for its selection.
    m_lbl[1]->setText(p_strRuta);
}

void F_SELECDIRECT::Unidad_Change(int p_intIndex)
{
    plataforma::Atrapar("Drive Change ", [&] {
        const QString raiz = m_unidades->itemText(p_intIndex);
        m_dir->setRootIndex(m_modelo->setRootPath(raiz));
        // A change of volume drops the previous folder: the mount point itself becomes the current
        // choice.
        AbrirCarpeta(raiz);
    });
}

std::string F_SELECDIRECT::strActual() const
{
    return m_lbl[1]->text().toStdString();
}

void F_SELECDIRECT::Cmd_Click(int p_intIndex)
{
    plataforma::Atrapar("Click Boton", [&] {
        if (p_intIndex == 0) {
            // The results are stored before accept(), whose signals may already run code that
            // reads them. Cancelling leaves both members untouched.
            booAceptado = true;
            strPath = strActual();
            accept();
        } else {
            reject();
        }
    });
}

} // namespace principal
