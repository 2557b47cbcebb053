// Laid out as designed in twips. The folder is created here so that the installation only
// ever tests and fills a folder that exists.
#include "main/arranque/F_RUTA_BD.h"

#include "main/arranque/CabeceraInstalacion.h"
#include "main/arranque/F_SELECDIRECT.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace principal
{

using plataforma::TwipsAPixeles;

// Asks for the shared network folder, makes sure that it exists and hands it back in strRuta with
// booAceptado. All three buttons go to Cmd_Click with their index: browsing only rewrites the text
// box, accepting passes the text through booAceptarRuta, and cancelling rejects. The language
// given here is kept as well, because the folder chooser needs it later.
F_RUTA_BD::F_RUTA_BD(const std::string& p_strIdioma, QWidget* p_Padre) : QDialog(p_Padre)
{
    const bool eus = p_strIdioma == "E";
    // Holds only "E" or "C": any other language counts as Castilian.
    m_strIdioma.assign(1, eus ? 'E' : 'C');
    setObjectName("F_RUTA_BD");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(TwipsAPixeles(6180), TwipsAPixeles(2025));
    setStyleSheet("QDialog#F_RUTA_BD { border: 1px solid #404040; }");
    const int arriba = CabeceraInstalacion::Poner(this, eus ? "Sareko instalazioa" : "Instalación en Red");
    auto* fra = new QGroupBox(this);
    fra->setObjectName("Fra");
    fra->setGeometry(TwipsAPixeles(90), arriba + 4, width() - TwipsAPixeles(180), TwipsAPixeles(930));
    auto* lbl = new QLabel(eus ? "Adierazi programak datu partekatuak kokatuko dituen sareko karpeta"
                               : "Indique la Carpeta de Red donde el programa ubicará los datos compartidos",
                           fra);
    lbl->setObjectName("Lbl");
    lbl->setWordWrap(true);
    lbl->setGeometry(TwipsAPixeles(90), TwipsAPixeles(45), fra->width() - TwipsAPixeles(180),
                     TwipsAPixeles(420));
    m_txt = new QLineEdit(fra);
    m_txt->setObjectName("Txt(0)");
    m_txt->setGeometry(TwipsAPixeles(90), TwipsAPixeles(510), fra->width() - TwipsAPixeles(1500),
                       TwipsAPixeles(330));
    const char* textos[2][3] = {{"Examinar", "&Aceptar", "&Cancelar"}, {"Arakatu", "&Onartu", "&Utzi"}};
    // The first position is measured inside the group and the other two in the window, following
    // the parent each button gets below.
    const int x[3] = {fra->width() - TwipsAPixeles(1320), width() - TwipsAPixeles(2790),
                      width() - TwipsAPixeles(1440)};
    for (int i = 0; i < 3; ++i) {
        // The cast gives both branches of the conditional a common type, as it could not choose
        // between two unrelated pointer types.
        auto* cmd = new QPushButton(textos[eus ? 1 : 0][i], i == 0 ? static_cast<QWidget*>(fra) : this);
        cmd->setObjectName(QString("Cmd(%1)").arg(i));
        // No button reacts to Enter in the text box, so the folder is created only by pressing
        // Aceptar itself.
        cmd->setAutoDefault(false);
        if (i == 0)
            cmd->setGeometry(x[0], TwipsAPixeles(495), TwipsAPixeles(1230), TwipsAPixeles(360));
        else
            cmd->setGeometry(x[i], height() - TwipsAPixeles(500), TwipsAPixeles(1320), TwipsAPixeles(400));
        connect(cmd, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
}

// Turns the typed text into an absolute, normalised folder and creates it. Started in /srv, "
// datos/x/../y/ " becomes "/srv/datos/y". On failure it shows the reason, returns false and leaves
// p_strCarpeta untouched.
bool F_RUTA_BD::booAceptarRuta(const std::string& p_strTexto, std::string& p_strCarpeta)
{
    std::string carpeta = plataforma::Trim(p_strTexto);
    if (carpeta.empty()) {
        plataforma::MsgBox("Debe especificar la ruta.", plataforma::vbInformation, "");
        return false;
    }
    // The length test keeps a lone "/" from becoming an empty path.
    if (carpeta.size() > 1 && (carpeta.back() == '/' || carpeta.back() == '\\'))
        carpeta.pop_back();
    std::error_code ec;
    // A relative folder would depend on where the program happened to be started.
    const std::filesystem::path absoluta = std::filesystem::absolute(carpeta, ec);
    // If the absolute form cannot be had, the text goes on as typed and the creation below
    // decides.
    if (!ec)
        carpeta = absoluta.lexically_normal().string();
    // Normalising can leave a separator at the end: "/srv/datos/." becomes "/srv/datos/".
    if (carpeta.size() > 1 && carpeta.back() == '/')
        carpeta.pop_back();
    // Missing parent folders are created too. The call returns false for a folder that already
    // exists, so the error code is tested and not the result.
    std::filesystem::create_directories(carpeta, ec);
    if (ec || !std::filesystem::is_directory(carpeta, ec)) {
        plataforma::MsgBox("No se ha podido crear la carpeta " + carpeta, plataforma::vbInformation,
                           "Buscar Base de Datos");
        return false;
    }
    p_strCarpeta = carpeta;
    return true;
}

void F_RUTA_BD::Cmd_Click(int p_intIndex)
{
    // Each press starts as not accepted, so browsing after an earlier acceptance withdraws it.
    booAceptado = false;
    if (p_intIndex == 0) {
        // The chooser opens on the folder typed so far, in the window's language.
        F_SELECDIRECT elegir(this);
        elegir.strIdioma = m_strIdioma;
        elegir.strArchivoDefecto = plataforma::Trim(m_txt->text().toStdString());
        elegir.exec();
        // A cancelled chooser leaves the typed text as it was.
        if (elegir.booAceptado)
            m_txt->setText(QString::fromStdString(plataforma::Trim(elegir.strPath)));
    } else if (p_intIndex == 1) {
        std::string carpeta;
        // The message has already been shown by then, so only the focus goes back to the text and
        // the window stays open.
        if (!booAceptarRuta(m_txt->text().toStdString(), carpeta)) {
            m_txt->setFocus();
            return;
        }
        booAceptado = true;
        // The caller gets the normalised folder and not the typed text, stored before the window
        // closes.
        strRuta = carpeta;
        accept();
    } else {
        reject();
    }
}

} // namespace principal
