// The page printer's module routines: the alignments of a value in its width, the printer's
// preparation and page breaks, and the drawing of one value at a position in twips. Shared by
// the processor, its pages and its fields.
#pragma once

#include <string>
#include <utility>
#include <vector>

class QImage;
class QPainter;

namespace plataforma
{
struct ImagenUnBit;
}

namespace papel
{

class ClsProcesadorImpresion;

std::string strAlinearDerecha(const std::string& texto, long ancho);
std::string strAlinearIzquierda(const std::string& texto, long ancho);
std::string strCentrar(const std::string& texto, long ancho);
// Annex items: "D", "C" or "I" (trimmed, any case); any other code gives the empty text.
std::string strAlinear(const std::string& codigo, const std::string& texto, long ancho);

// The application's title, under which a print document is queued.
std::string strTituloAplicacion();
void strTituloAplicacion(const std::string& titulo);

// The Qt family that stands for a font name of the forms (Courier New, Arial, Times New Roman).
std::string strFamiliaQt(const std::string& nombre);

// Draws one value: text, or with `esImagen` the picture of that file, its top-left corner placed
// so that the text line ends 171 twips below y. Failures are passed over, as a field that cannot
// be drawn must not stop the page.
void ImprimirEnPosicion(ClsProcesadorImpresion& procesador, const std::string& texto, long x, long y,
                        bool esImagen);
// Paints a picture file at its own size with its top-left corner at (x, y) twips; false when the
// file cannot be read. `comoTinta` leaves the white of the picture out (the draft picture's AND).
// With `deFormulario` (the forms' backgrounds, which every page of a run repeats) the picture is
// decoded once and the same image handed over each time, so that a PDF file holds it once.
bool booPintarImagen(QPainter& pintor, const std::string& ruta, double x, double y, bool comoTinta,
                     bool deFormulario = false);
// The picture of a file as booPintarImagen paints it when it is not a form's: a one-bit picture
// that this process has just written is taken from memory, the same image that decoding the
// file gives (ImagenEnBlancoYNegro of it); any other file is decoded.
QImage ImagenDeFichero(const std::string& ruta, bool comoTinta);
// A one-bit picture held in memory as ImagenDeFichero hands it over (a null image when it cannot
// be made). Any thread.
QImage ImagenDeBits(const plataforma::ImagenUnBit& imagen);
// The forms' pictures (path, `comoTinta`) that the run expects to paint next, in that order: a
// worker thread decodes them one at a time so that booPintarImagen with `deFormulario` finds them
// ready, the same images it would decode itself. Pictures forecast before and not painted since
// are dropped when left out of a new forecast. Main thread only, as the painting.
void AnticiparImagenesDeFormulario(const std::vector<std::pair<std::string, bool>>& imagenes);
// Drops the pictures not yet begun and waits for the one being decoded.
void EsperarImagenesAnticipadas();
// The picture itself when any of its pixels is neither pure black nor pure white (or it has an
// alpha channel); otherwise the same pixels as one bit each, black first in the colour table. The
// PDF engine writes such a picture losslessly as a one-bit grey image, where any other it stores
// as a colour JPEG: a barcode symbol so becomes exact and a few hundred bytes instead of ~140 KB.
QImage ImagenEnBlancoYNegro(const QImage& imagen);

} // namespace papel
