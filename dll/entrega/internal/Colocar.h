// What the windows of this library share: placing a control by the layouts' twips, and putting
// a caption and texts by control name on a window.
#pragma once

#include "plataforma/Twips.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <map>
#include <string>

namespace entrega
{

inline void Colocar(QWidget* p_Control, int p_x, int p_y, int p_ancho, int p_alto)
{
    using plataforma::TwipsAPixeles;
    p_Control->setGeometry(TwipsAPixeles(p_x), TwipsAPixeles(p_y), TwipsAPixeles(p_ancho),
                           TwipsAPixeles(p_alto));
}

// A payment-form window without a close box, in the small dialog font its designed sizes fit.
inline void PrepararDialogoSinCierre(QWidget* p_Ventana, const char* p_strNombre)
{
    p_Ventana->setObjectName(p_strNombre);
    p_Ventana->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont letra = p_Ventana->font();
    letra.setPointSizeF(8);
    p_Ventana->setFont(letra);
}

// The window's caption, and the text of each label or button named in the map.
inline void PonerTextos(QWidget* p_Ventana, const std::string& p_strCaption,
                        const std::map<std::string, std::string>& p_Textos)
{
    p_Ventana->setWindowTitle(QString::fromStdString(p_strCaption));
    for (const auto& [nombre, texto] : p_Textos) {
        QObject* o = p_Ventana->findChild<QObject*>(QString::fromStdString(nombre));
        if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(QString::fromStdString(texto));
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            b->setText(QString::fromStdString(texto));
    }
}

} // namespace entrega
