// The PDF printer deflates every picture it embeds, on the thread that paints. For the barcode
// pictures, drawn in memory ahead of their page, that work can be done beforehand on the thread
// that drew them: the printer then finds the deflated bytes of exactly the data it was going to
// deflate. Only the work moves; the file gets the same bytes.
#pragma once

namespace plataforma
{
struct ImagenUnBit;
}

namespace papel
{

// Deflates, on the calling thread, the data the PDF printer takes from this picture when
// booPintarImagen paints it; kept until it does (a few pages' worth at most).
void AnticiparCompresion(const plataforma::ImagenUnBit& imagen);
// Deflations handed over to the printer, and made by it for want of one: what the work saved.
long lngCompresionesAnticipadasUsadas();
long lngCompresionesSinAnticipar();

} // namespace papel
