// The grids never report anything: a width that cannot be read or written is left as it was.
#include "dll/ingesta/BFG_GRID.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QTableWidget>

namespace ingesta
{
namespace
{
// Keeps a grid's column widths in an INI section and selects grid rows. Loading and saving share
// this key, numbered from 1 while Qt counts columns from 0, so the first column is "COLWIDTH 1".
// Each column is handled in its own Callar call, so that one failure does not stop the rest.
std::string Clave(int columna)
{
    return "COLWIDTH " + std::to_string(columna);
}
} // namespace

void CargarAnchoColumnas(QTableWidget& p_grid, const std::string& p_strSeccion,
                         const std::string& p_strFichero)
{
    for (int c = 1; c <= p_grid.columnCount(); ++c)
        plataforma::Callar(false, [&] {
            // The present width serves as the default, so a column without a key gets its own
            // width back.
            const std::string defecto = std::to_string(plataforma::PixelesATwips(p_grid.columnWidth(c - 1)));
            const std::string v =
                plataforma::GetPrivateProfileString(p_strSeccion, Clave(c), defecto, 256, p_strFichero);
            p_grid.setColumnWidth(c - 1, plataforma::TwipsAPixeles(plataforma::CLng(plataforma::Val(v))));
            return true;
        });
}

void GuardarAnchoColumnas(const QTableWidget& p_grid, const std::string& p_strSeccion,
                          const std::string& p_strFichero)
{
    for (int c = 1; c <= p_grid.columnCount(); ++c)
        plataforma::Callar(false, [&] {
            return plataforma::WritePrivateProfileString(
                p_strSeccion, Clave(c), std::to_string(plataforma::PixelesATwips(p_grid.columnWidth(c - 1))),
                p_strFichero);
        });
}

void SeleccionarFilaGrid(QTableWidget& p_grid, int p_intFila)
{
    if (p_intFila < 0 || p_intFila >= p_grid.rowCount())
        return;
    p_grid.setCurrentCell(p_intFila, 0);
    p_grid.selectRow(p_intFila);
    int destino = p_intFila;
    // Looks two rows ahead, then one. In a grid of 10 rows, row 7 scrolls to 9, row 8 also to 9,
    // and row 9 to itself.
    for (int extra = 2; extra >= 1; --extra)
        if (p_intFila + extra < p_grid.rowCount()) {
            destino = p_intFila + extra;
            break;
        }
    p_grid.scrollToItem(p_grid.item(destino, 0));
}

} // namespace ingesta
