// Captions by language on the controls a screen definition names.
#include "dll/ventanas/clsDefinicionPantalla.h"

#include "dll/ventanas/B_Controles.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QGuiApplication>
#include <QScreen>

namespace ventanas
{

// Finds each control named by a row of Controles and gives it the caption in the chosen language.
// The result is true even if some rows found no control.
bool clsDefinicionPantalla::booInicializarPantalla(QWidget* p_Form, const std::string& p_strIdioma,
                                                   bool p_booCentrar)
{
    if (p_booCentrar)
        plataforma::Atrapar("Inicializar Pantalla", [&] {
            if (QScreen* s = QGuiApplication::primaryScreen()) {
                const QRect r = s->availableGeometry();
                // The area's origin is added because it need not be 0,0. In an area of 1920 by
                // 1040 at the origin, an 800 by 600 window goes to 560,220, so it must have its
                // final size beforehand.
                p_Form->move(r.x() + (r.width() - p_Form->width()) / 2,
                             r.y() + (r.height() - p_Form->height()) / 2);
            }
        });
    for (long i = 1; i <= Controles.Count(); ++i) {
        plataforma::Atrapar("Inicializar Pantalla", [&] {
            auto fila = Controles.Item(i).Como<plataforma::Coleccion>();
            const std::string control = fila->Item(2).CStr();
            const int32_t indice = plataforma::CLng(plataforma::Val(fila->Item(3).CStr()));
            const std::string texto = p_strIdioma == "E" ? fila->Item(5).CStr() : fila->Item(4).CStr();
            const std::string tipo = fila->Item(6).CStr();
            QObject* ctl = nullptr;
            // A row whose control cannot be resolved is skipped and the rest go on.
            if (booAsignarControl(p_Form, control, indice, tipo, ctl))
                AsignarDescripcionControl(ctl, tipo, texto);
        });
    }
    return true;
}

} // namespace ventanas
