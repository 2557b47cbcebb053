// The grid routines of the import library: the column widths of a grid remembered in an INI
// file (in twips, one key "COLWIDTH " + column number per column) and the selection of a
// whole grid row.
#pragma once

#include <string>

class QTableWidget;

namespace ingesta
{

// Gives every column the width stored for it, keeping its width where nothing is stored; a
// stored value that is no number hides the column.
void CargarAnchoColumnas(QTableWidget& p_grid, const std::string& p_strSeccion,
                         const std::string& p_strFichero);
void GuardarAnchoColumnas(const QTableWidget& p_grid, const std::string& p_strSeccion,
                          const std::string& p_strFichero);
// Selects the whole row (0-based) and scrolls so that it and up to two rows after it show.
void SeleccionarFilaGrid(QTableWidget& p_grid, int p_intFila);

} // namespace ingesta
