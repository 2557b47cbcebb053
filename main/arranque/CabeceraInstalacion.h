// The dark blue band with an icon and a white bold title across the top of the installation
// windows.
#pragma once

#include <QString>

class QWidget;

namespace principal
{

class CabeceraInstalacion
{
  public:
    // Lays the band over the whole width of `p_Padre`; its height in pixels is returned.
    static int Poner(QWidget* p_Padre, const QString& p_strTitulo);
};

} // namespace principal
