// The main window's entry for diskettes and printed forms: the presentation manager over the
// data database with the main program's presentation run behind it, from the selection window
// to the print module and the marks of what was presented.
#pragma once

#include <string>

class QWidget;

namespace entrega
{
class clsGesPresentacion;
}

namespace principal
{

// Configures a manager as the menu does (caption, databases, query, INI, the presentation run).
void ConfigurarGestorPresentacion(entrega::clsGesPresentacion& p_Gestor, const std::string& p_strIdioma);

// The menu entry: with no presenter stored, the message and the empty presenter window (the
// user then asks again); otherwise the selection window, with the main window disabled.
void MnuImpresos(QWidget* p_Principal, const std::string& p_strIdioma);

} // namespace principal
