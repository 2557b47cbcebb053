// The band is drawn with the style's own network icon, so no picture is shipped for it.
#include "main/arranque/CabeceraInstalacion.h"

#include "plataforma/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace principal
{

int CabeceraInstalacion::Poner(QWidget* p_Padre, const QString& p_strTitulo)
{
    const int alto = plataforma::TwipsAPixeles(480);
    auto* banda = new QLabel(p_Padre);
    banda->setObjectName("picCabecera");
    banda->setGeometry(0, 0, p_Padre->width(), alto);
    banda->setStyleSheet("background: #000080;");
    auto* icono = new QLabel(banda);
    icono->setObjectName("imgIcono");
    icono->setGeometry(6, (alto - 24) / 2, 24, 24);
    icono->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(24, 24));
    auto* titulo = new QLabel(p_strTitulo, banda);
    titulo->setObjectName("lblCabecera");
    titulo->setGeometry(38, 0, p_Padre->width() - 44, alto);
    titulo->setStyleSheet("color: white; font-weight: bold;");
    return alto;
}

} // namespace principal
