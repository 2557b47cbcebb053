// The main window's entry for diskettes and printed forms: the presentation manager over the
// data database with the main program's presentation run behind it, from the selection window
// to the print module and the marks of what was presented.
#pragma once

#include <string>

class QWidget;

namespace principal
{

// The menu entry: with no presenter stored, the message and the empty presenter window (the
// user then asks again); otherwise the selection window, with the main window disabled.
void MnuImpresos(QWidget* p_Principal, const std::string& p_strIdioma);

} // namespace principal
