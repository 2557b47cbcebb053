// Places a control by the window layouts' twips.
#pragma once

#include "plataforma/Twips.h"

#include <QWidget>

namespace entrega
{

inline void Colocar(QWidget* p_Control, int p_x, int p_y, int p_ancho, int p_alto)
{
    using plataforma::TwipsAPixeles;
    p_Control->setGeometry(TwipsAPixeles(p_x), TwipsAPixeles(p_y), TwipsAPixeles(p_ancho), TwipsAPixeles(p_alto));
}

} // namespace entrega
