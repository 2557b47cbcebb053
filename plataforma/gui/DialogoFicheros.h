// The file dialog as every window of the system opens it: Qt's own dialog rather than the
// desktop's, so that it speaks the program's language (TraductorDialogos), starting in the
// folder the caller proposes when there is one, else in the program's data folder.
#pragma once

#include <string>

class QFileDialog;
class QWidget;

namespace plataforma
{

// Where a file dialog starts: the proposed file or folder when it exists, else the folder of a
// proposed file when that exists, else the data folder of the running program.
std::string CarpetaInicialDialogo(const std::string& p_strPropuesta);

// A file dialog made ready as every window shows it: Qt's own, its list's type and date columns in
// the program's language and wide enough for what they hold.
void PrepararDialogoFicheros(QFileDialog& p_Dialogo);

// The file chosen to be opened, "" when cancelled. Filters as Qt writes them, "A (*.a);;B (*)";
// `p_strFiltroInicial` is the one shown first ("" the first of the list).
std::string ElegirFicheroParaAbrir(QWidget* p_Padre, const std::string& p_strTitulo,
                                   const std::string& p_strPropuesta, const std::string& p_strFiltros,
                                   const std::string& p_strFiltroInicial = "");

} // namespace plataforma
