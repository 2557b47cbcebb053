// Laid out as designed in twips; captions from the screen definition "F_ERRORES". Every group
// handed in is listed, the first one too: no opener puts anything but errors in it.
#include "main/arranque/F_ERRORES.h"

#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace principal
{

using plataforma::Coleccion;
using plataforma::TwipsAPixeles;

// Shows groups of errors as plain lines in a list, with one button to close it. Inicializar keeps
// the two collections, and the first showEvent turns them into text through Lineas and fills the
// list. Inicializar and strIdioma must therefore be set before the first show, since later changes
// do not reach the list. Lineas is static and works from its arguments alone, so the lines can be
// had without a window.
F_ERRORES::F_ERRORES(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_ERRORES");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsAPixeles(7650), TwipsAPixeles(4590));
    auto* fra = new QFrame(this);
    fra->setObjectName("Fra");
    fra->setFrameShape(QFrame::Box);
    // The size loses twice the offset, so the frame keeps 60 twips at left and right and 30 at top
    // and bottom.
    fra->setGeometry(TwipsAPixeles(60), TwipsAPixeles(30), width() - TwipsAPixeles(120),
                     height() - TwipsAPixeles(60));
    const int izq = TwipsAPixeles(150);
    const int ancho = TwipsAPixeles(7215);
    auto* titulo = new QLabel("#", fra);
    titulo->setObjectName("lblTitulo");
    titulo->setGeometry(izq, TwipsAPixeles(90), ancho, TwipsAPixeles(405));
    // The indent clears the icon laid over the same label: the icon ends at 45 + 315 = 360 twips
    // and the text begins at 420.
    titulo->setIndent(TwipsAPixeles(420));
    titulo->setStyleSheet("background: #000080; color: white;");
    QFont ft("Liberation Sans");
    ft.setPointSize(12);
    titulo->setFont(ft);
    auto* escudo = new QLabel(titulo);
    escudo->setObjectName("imgEscudo");
    escudo->setGeometry(TwipsAPixeles(45), TwipsAPixeles(45), TwipsAPixeles(315), TwipsAPixeles(315));
    escudo->setScaledContents(true);
    escudo->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* errores = new QLabel("#", fra);
    errores->setObjectName("lblErrores");
    errores->setGeometry(izq, TwipsAPixeles(555), ancho, TwipsAPixeles(300));
    errores->setStyleSheet("background: #FFFFC0; border: 1px solid #808080; font-weight: bold;");
    m_lst = new QListWidget(fra);
    m_lst->setObjectName("lstError");
    m_lst->setGeometry(izq, TwipsAPixeles(870), ancho, TwipsAPixeles(2985));
    auto* cmd = new QPushButton("&Aceptar_", fra);
    cmd->setObjectName("cmd(0)");
    cmd->setDefault(true);
    cmd->setGeometry((fra->width() - TwipsAPixeles(1335)) / 2, TwipsAPixeles(3930), TwipsAPixeles(1335),
                     TwipsAPixeles(420));
    connect(cmd, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ERRORES::Inicializar(plataforma::PColeccion p_colErrores, plataforma::PColeccion p_colMensajes)
{
    // A null pointer becomes an empty collection, which is why showEvent can dereference both
    // members without testing them.
    m_colErrores = p_colErrores ? std::move(p_colErrores) : plataforma::NuevaColeccion();
    m_colMensajes = p_colMensajes ? std::move(p_colMensajes) : plataforma::NuevaColeccion();
}

// Builds the text group by group. A group headed "A" and "B" with one error gives " - A B - " and
// then a line with three spaces, CMP1, a space, CMP2 and the message. No space is put between CMP2
// and the message.
std::vector<std::string> F_ERRORES::Lineas(const Coleccion& p_colErrores, const Coleccion& p_colMensajes,
                                           const std::string& p_strIdioma)
{
    // Any language other than "E" reads the Castilian field.
    const std::string campo = p_strIdioma == "E" ? "DES_EUS" : "DES_CAS";
    std::vector<std::string> lineas;
    // Collections count from 1, so the last index is Count() itself.
    for (long g = 1; g <= p_colErrores.Count(); ++g) {
        // The lambda holds the work of a single group: a return inside it ends that group and not
        // the loop. The lines live outside it, so those already added are kept.
        plataforma::Atrapar("Mostrar Linea", [&] {
            auto grupo = p_colErrores.Item(g).Como<Coleccion>();
            if (!grupo)
                plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
            auto items = grupo->Item(3).Como<Coleccion>();
            if (!items || items->Count() == 0)
                return;
            // The heading is added only after the items are known to exist, so a group without
            // errors leaves no line at all.
            lineas.push_back(" - " + grupo->Item(1).CStr() + " " + grupo->Item(2).CStr() + " - ");
            for (long i = 1; i <= items->Count(); ++i) {
                auto e = items->Item(i).Como<Coleccion>();
                if (!e)
                    plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
                // Declared outside the inner guarded call: when the message lookup fails before
                // the assignment, the text is still a valid empty string for the line below.
                std::string texto;
                plataforma::Atrapar("Mensaje de Error", [&] {
                    // The code is turned into a key, so that code 5 looks up "K_5" and takes the
                    // field of the chosen language from that entry.
                    texto = p_colMensajes.Item("K_" + e->Item("COD").CStr())
                                .Como<Coleccion>()
                                ->Item(campo)
                                .CStr();
                });
                lineas.push_back("   " + e->Item("CMP1").CStr() + " " + e->Item("CMP2").CStr() + texto);
            }
        });
    }
    return lineas;
}

void F_ERRORES::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        // Set before loading, so a second show does not add the same lines again.
        m_booCargado = true;
        // Errors in loading and in the captions are passed over, as the window always was.
        plataforma::Callar(false, [&] {
            VarGlobal::AplicarDefinicion(this, "F_ERRORES", strIdioma == "E" ? "E" : "C", true);
            return true;
        });
        // The lines are built after the silenced block, so its passing over of errors covers the
        // captions and not the list.
        for (const std::string& l : Lineas(*m_colErrores, *m_colMensajes, strIdioma))
            m_lst->addItem(QString::fromStdString(l));
    }
    QDialog::showEvent(e);
}

} // namespace principal
