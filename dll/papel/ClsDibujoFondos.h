// Draws the background pictures of the forms from the print layout itself: each page's title,
// and for every field its frame (a box for a mark, a dashed frame for a barcode) with its
// caption in Castilian and Basque, so that the pictures and the layout cannot drift apart.
// Also draws the draft picture. Used at build time and by the tests.
#pragma once

#include <string>

namespace papel
{

class ClsProcesadorImpresion;

class ClsDibujoFondos
{
  public:
    // Writes one PNG per page of the loaded layout into the folder, under the page's picture
    // name, and the draft picture "KW917BOR.BMP"; false when a picture could not be written.
    bool booDibujar(const ClsProcesadorImpresion& p_Procesador, const std::string& p_strCarpeta) const;
    bool booDibujarBorrador(const std::string& p_strFichero) const;
};

} // namespace papel
