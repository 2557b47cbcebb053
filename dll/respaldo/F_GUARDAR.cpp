// The save window: placed as designed in twips; accept is enabled only while the name box
// holds more than blanks.
#include "dll/respaldo/F_GUARDAR.h"

#include "dll/respaldo/internal/ArbolCarpetas.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/AnchoTitulo.h"
#include "plataforma/gui/DialogoFicheros.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace respaldo
{

// Lets the user pick a folder in a tree and type an archive name, then turns the two into one path
// ending in ".KTB". The constructor builds and wires the controls, and Cargar fills them from the
// public members, so those must be set before it is called. Both buttons go through Cmd_Click,
// which stores folder and name in m_strCarpeta and m_strArchivo and closes the window unless a
// typed path is refused. strArchivoEscogido builds its result from those two stored values, not
// from the controls.
F_GUARDAR::F_GUARDAR(QWidget* padre) : QDialog(padre)
{
    setFixedSize(plataforma::TwipsAPixeles(5565), plataforma::TwipsAPixeles(3720));
    m_modelo = new QFileSystemModel(this);
    m_carpeta = new QTreeView(this);
    m_carpeta->setObjectName("Carpeta");
    PrepararArbolCarpetas(m_carpeta, m_modelo);
    Situar(m_carpeta, 210, 150, 3645, 3015);
    m_txtArchivo = new QLineEdit(this);
    m_txtArchivo->setObjectName("txtArchivo");
    Situar(m_txtArchivo, 210, 3300, 3675, 285);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        Situar(m_cmd[i], 4080, i == 0 ? 150 : 630, 1335, 435);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    // An empty box emits no textChanged at the start, so the disabled state has to be set by hand.
    m_cmd[0]->setEnabled(false);
    connect(m_txtArchivo, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_cmd[0]->setEnabled(!plataforma::Trim(t.toStdString()).empty()); });
}

void F_GUARDAR::Cargar()
{
    plataforma::Atrapar("Form Load", [&] {
        AbrirCarpeta(m_carpeta, m_modelo,
                     QString::fromStdString(strPathDefecto.empty()
                                                ? plataforma::CarpetaInicialDialogo("")
                                                : plataforma::ResolverRuta(strPathDefecto)));
        // Setting the text fires textChanged, which enables accept for a default name that is not
        // blank.
        if (!strArchivoDefecto.empty())
            m_txtArchivo->setText(QString::fromStdString(strArchivoDefecto));
        // Any language code other than "E" gets the Spanish texts.
        const bool eus = strIdioma == "E";
        setWindowTitle(
            QString::fromStdString(eus ? "Adierazi segurtasun kopia gordeko den fitxategiaren izena"
                                       : "Indicar el nombre del fichero donde crear la copia de seguridad"));
        plataforma::EnsancharHastaElTitulo(*this);
        m_cmd[0]->setText(QString::fromStdString(eus ? "&Onartu" : "&Aceptar"));
        m_cmd[1]->setText(QString::fromStdString(eus ? "&Ezeztatu" : "&Cancelar"));
    });
}

std::string F_GUARDAR::CarpetaElegida() const
{
    const QModelIndex i = m_carpeta->currentIndex();
    // With no current row in the tree the default folder is returned as the caller gave it,
    // without ResolverRuta.
    return i.isValid() ? m_modelo->filePath(i).toStdString() : strPathDefecto;
}

void F_GUARDAR::Cmd_Click(int indice)
{
    plataforma::Atrapar("cmd_click", [&] {
        booAceptar = indice == 0;
        m_strArchivo = booAceptar ? plataforma::Trim(m_txtArchivo->text().toStdString()) : std::string();
        m_strCarpeta = booAceptar ? CarpetaElegida() : std::string();
        // A path typed into the name box names its own folder: absolute, or under the chosen one.
        const size_t barra = m_strArchivo.rfind('/');
        // Only a name with a slash is checked here; a plain name keeps the folder chosen in the
        // tree.
        if (booAceptar && barra != std::string::npos) {
            const std::string carpeta = m_strArchivo.substr(0, barra);
            m_strArchivo = plataforma::Trim(m_strArchivo.substr(barra + 1));
            // With "/datos" chosen, "sub/copia" is joined as "sub" under "/datos", "/otra/copia"
            // gives "/otra", and "/copia" leaves an empty folder part, which means the root.
            m_strCarpeta = carpeta.empty()          ? std::string("/")
                           : carpeta.front() == '/' ? carpeta
                                                    : plataforma::UnirRuta(m_strCarpeta, carpeta);
            const bool eus = strIdioma == "E";
            std::string aviso;
            if (m_strArchivo.empty())
                aviso = eus ? "Idatzi kopiaren fitxategiaren izena."
                            : "Escriba el nombre del fichero de la copia.";
            else if (!plataforma::BuscarRuta(m_strCarpeta))
                aviso = (eus ? "Karpeta ez dago: " : "La carpeta no existe: ") + m_strCarpeta;
            if (!aviso.empty()) {
                // The window stays open for the name to be mended.
                booAceptar = false;
                plataforma::MsgBox(aviso, plataforma::vbInformation, windowTitle().toStdString());
                // This leaves only the lambda and skips close(). The refused folder and name stay
                // stored, so booAceptar must be read before strArchivoEscogido.
                return;
            }
        }
        // close() gives the same dialog result for both buttons, so booAceptar alone tells accept
        // from cancel.
        close();
    });
}

std::string F_GUARDAR::strArchivoEscogido() const
{
    return plataforma::Atrapar("Nombre fichero", std::string(), [&] {
        std::string nombre = plataforma::Trim(m_strArchivo);
        // After a cancel both stored parts are empty, so the result is "".
        if (nombre.empty())
            return plataforma::Trim(m_strCarpeta);
        // "copia.2024.zip" becomes "copia.KTB". Full stops in a typed folder are unaffected, since
        // Cmd_Click has already split it off.
        const auto punto = nombre.find('.');
        nombre = (punto == std::string::npos ? nombre : nombre.substr(0, punto)) + ".KTB";
        const std::string carpeta = plataforma::Trim(m_strCarpeta);
        return carpeta.empty() ? nombre : plataforma::UnirRuta(carpeta, nombre);
    });
}

} // namespace respaldo
