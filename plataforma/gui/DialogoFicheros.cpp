// Opening Qt's file dialog in the program's language and in the right folder.
#include "plataforma/gui/DialogoFicheros.h"

#include "plataforma/Carpetas.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include <algorithm>
#include <filesystem>

namespace plataforma
{

std::string CarpetaInicialDialogo(const std::string& p_strPropuesta)
{
    if (!p_strPropuesta.empty()) {
        if (const auto hallada = BuscarRuta(p_strPropuesta))
            return *hallada;
        // Reached when the proposal itself is not found, for instance a file yet to be written.
        // What BuscarRuta finds must also be a folder to be used.
        if (const auto carpeta = BuscarRuta(CarpetaDe(p_strPropuesta)); carpeta && ExisteCarpeta(*carpeta))
            return *carpeta;
    }
    const std::string datos = CarpetaDatos(QCoreApplication::applicationName().toStdString());
    // With an error code the creation does not throw. Its result is not looked at: the path is
    // returned even if the folder could not be made.
    std::error_code ec;
    std::filesystem::create_directories(datos, ec);
    return datos;
}

namespace
{

// The list's size, type and date columns, which Qt fills in the desktop's language (the system
// locale and the mime database), written in the program's: "178,89 KiB", "Archivo PDF",
// "28/12/2026 05:00".
class ColumnasEnIdioma : public QIdentityProxyModel
{
  public:
    // The language is fixed when the model is built, so a later change of language needs a new
    // one.
    ColumnasEnIdioma(bool p_booEuskera, QObject* p_Padre)
        : QIdentityProxyModel(p_Padre), m_Local(p_booEuskera ? QLocale(QLocale::Basque, QLocale::Spain)
                                                             : QLocale(QLocale::Spanish, QLocale::Spain))
    {
    }
    // Rewrites only the displayed text of the columns after the name. Other roles, such as icons
    // and alignment, and the name itself come from the base class, as does everything while the
    // source is not a file system model.
    QVariant data(const QModelIndex& p_Indice, int p_intRol) const override
    {
        const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (p_intRol != Qt::DisplayRole || !ficheros || p_Indice.column() < kTamano)
            return QIdentityProxyModel::data(p_Indice, p_intRol);
        // fileInfo understands only indexes of its own model, so the proxy's index has to be
        // translated first.
        const QModelIndex origen = mapToSource(p_Indice);
        const QFileInfo info = ficheros->fileInfo(origen);
        if (p_Indice.column() == kTamano)
            return info.isDir() ? QString() : m_Local.formattedDataSize(info.size());
        if (p_Indice.column() == kFecha)
            return m_Local.toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        // The type column, and any column not handled above.
        return strTipo(info);
    }
    // A folder, a file of a kind by its ending, or a file without one.
    static QString strTipo(const QFileInfo& p_Info)
    {
        // The texts are looked up under the context of Qt's own class, so the translator installed
        // for Qt's texts supplies them; without a translation the English word is shown.
        if (p_Info.isDir())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
        if (p_Info.suffix().isEmpty())
            return QCoreApplication::translate("QAbstractFileIconProvider", "File");
        // Only what follows the last dot counts: "copia.tar.gz" is shown as a GZ file.
        return QCoreApplication::translate("QAbstractFileIconProvider", "%1 File")
            .arg(p_Info.suffix().toUpper());
    }

    // Column order of QFileSystemModel, where the name is column 0. PrepararDialogoFicheros sizes
    // the columns by these same numbers.
    static constexpr int kTamano = 1, kTipo = 2, kFecha = 3;

  private:
    QLocale m_Local;
};

} // namespace

void PrepararDialogoFicheros(QFileDialog& p_Dialogo)
{
    TraductorDialogos& traductor = TraductorDialogos::Global();
    // Comes first because the tree view looked up below belongs to Qt's own dialog; a native one
    // offers no such child.
    p_Dialogo.setOption(QFileDialog::DontUseNativeDialog);
    const bool euskera = traductor.strIdioma() == "E";
    p_Dialogo.setLocale(euskera ? QLocale(QLocale::Basque, QLocale::Spain)
                                : QLocale(QLocale::Spanish, QLocale::Spain));
    // The dialog does not take ownership of a proxy model by setting it; being its parent is what
    // deletes the model along with it.
    p_Dialogo.setProxyModel(new ColumnasEnIdioma(euskera, &p_Dialogo));
    // Qt sizes the columns for short English texts: each takes the width of its longest text
    // in either language, its heading included.
    if (auto* lista = p_Dialogo.findChild<QTreeView*>("treeView")) {
        const QFontMetrics fm(lista->font());
        // Width of the longest of the texts in the list's font, plus three average characters of
        // margin. The texts hold accented letters, hence fromUtf8.
        const auto ancho = [&](std::initializer_list<const char*> textos) {
            int w = 0;
            for (const char* t : textos)
                w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(t)));
            return w + 3 * fm.averageCharWidth();
        };
        QHeaderView* cabecera = lista->header();
        cabecera->setMinimumSectionSize(fm.averageCharWidth() * 6);
        // The name beside its icon.
        cabecera->resizeSection(0, ancho({"Impreso_20261228_050000_2.pdf"}) + lista->iconSize().width() + 8);
        cabecera->resizeSection(ColumnasEnIdioma::kTamano, ancho({"Tamaño", "Tamaina", "999,99 KiB"}));
        cabecera->resizeSection(ColumnasEnIdioma::kTipo,
                                ancho({"Tipo", "Mota", "Archivo XLSX", "XLSX fitxategia"}));
        cabecera->resizeSection(ColumnasEnIdioma::kFecha,
                                ancho({"Fecha de modificación", "Aldatze data", "28/12/2026 05:00"}));
        int total = 0;
        for (int c = 0; c < 4; ++c)
            total += cabecera->sectionSize(c);
        // Wide enough for the four columns beside the places, within an 800 x 600 screen.
        p_Dialogo.resize(std::min(780, total + 220), std::min(440, std::max(p_Dialogo.height(), 400)));
    }
}

std::string ElegirFicheroParaAbrir(QWidget* p_Padre, const std::string& p_strTitulo,
                                   const std::string& p_strPropuesta, const std::string& p_strFiltros,
                                   const std::string& p_strFiltroInicial)
{
    // The result is not used: the call makes sure that the shared translator exists before the
    // dialog builds its texts.
    TraductorDialogos::Global();
    QFileDialog dialogo(p_Padre, QString::fromStdString(p_strTitulo),
                        QString::fromStdString(CarpetaInicialDialogo(p_strPropuesta)),
                        QString::fromStdString(p_strFiltros));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    PrepararDialogoFicheros(dialogo);
    // Chosen after the constructor has set the list of filters, since the name is looked for among
    // them.
    if (!p_strFiltroInicial.empty())
        dialogo.selectNameFilter(QString::fromStdString(p_strFiltroInicial));
    // exec blocks until the user closes the dialog. The check for an empty list also protects
    // constFirst, which needs at least one element.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst().toStdString();
}

} // namespace plataforma
