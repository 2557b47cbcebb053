// Our layer over libzint for the barcode images: fixed rows per symbol, about ten percent of
// error correction, and the data split into Macro-PDF417 segments by us, so the number of
// symbols is known before any picture is written.
#pragma once

#include "dll/anexos/MatrizPdf417.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma
{
struct ImagenUnBit;
}

namespace anexos
{

class EscritorBMP;

class CodificadorPdf417
{
  public:
    static constexpr int kFilasMinimas = 3;
    static constexpr int kFilasMaximas = 90;

    // Rows of every symbol; false (and nothing changes) outside 3 to 90.
    bool booFijarFilas(int filas);
    int intFilas() const { return m_filas; }
    // Error-correction level (0 to 8) whose codewords come closest to the share asked.
    bool booFijarPorcentajeCorreccion(int porcentaje);
    int intNivelCorreccion() const { return m_nivel; }

    // Splits the data into segments that each fill one symbol of the fixed rows. Every symbol
    // carries the Macro-PDF417 control block (index, file identifier, count, terminator on the
    // last). libzint makes no Macro block for a sequence of one, so that symbol is drawn by
    // MatrizPdf417. False when the data is empty or a chunk cannot be encoded.
    bool booDividir(const std::string& datos);
    int intBloques() const { return static_cast<int>(m_trozos.size()); }
    // The bytes of segment `indice` (from 1); empty outside the list.
    const std::string& strBloque(int indice) const;
    // Encodes segment `indice` (from 1) and writes it as a BMP file.
    bool booEscribirBloque(int indice, const std::string& ruta);
    // Draws the picture of every segment in memory, side by side, for booEscribirBloque to write
    // as it is; false when one cannot be drawn. No box, no file: it may run on a thread of its
    // own. `alDibujar`, when given, is shown each picture as it is drawn, from several threads
    // at once.
    bool booDibujarBloques(const std::function<void(const plataforma::ImagenUnBit&)>& alDibujar = {});
    // The file identifier shared by the segments of the last split (digit triplets).
    const std::string& strIdFichero() const { return m_id; }
    const std::string& strError() const { return m_error; }
    // Symbols libzint has encoded in this process, trials and pictures alike: the work that
    // the splitting and the drawing cost.
    static long lngCodificaciones();

  private:
    bool booPartir(const std::string& datos);
    bool booDibujar(int indice, const std::string& ruta);
    // The picture of segment `indice`, or null with the reason in `error`. Segments of a
    // sequence may be drawn at once on several threads; a lone one builds m_modulosUnico.
    std::shared_ptr<const EscritorBMP> Dibujar(int indice, std::string& error);
    // What a trial of a chunk as segment `indice` of `total` tells: whether it fits the rows, and
    // the codewords its data and control block take (-1 when unknown: libzint refuses the chunk,
    // or the patterns could not be read). Computed, not encoded, where CompactacionPdf417 knows
    // libzint's choice.
    struct Prueba {
        bool cabe = false;
        int usadas = -1;
        std::vector<int> datos; // its data codewords, when they could be read
        bool bytes = false;     // libzint byte-compacted the whole chunk, as CompactarBytes does
    };
    Prueba Probar(std::string_view trozo, int indice, int total);
    // The same, from the chunk's data codewords as libzint would choose them.
    Prueba Calcular(std::string_view trozo, std::vector<int> datos, int indice, int total) const;
    // Codewords of data and control block one symbol of the fixed rows holds.
    int intCapacidad() const;
    // Bytes that one middle segment holds when they are byte-compacted: where a search starts.
    size_t EstimarBytes() const;

    int m_filas = 58;
    int m_nivel = 5;
    std::string m_id;
    std::vector<std::string> m_trozos;
    // Each segment's data codewords as its trial found them (empty when unknown): its symbol is
    // drawn from them, with the sequence's count, without encoding the chunk again.
    std::vector<std::vector<int>> m_palabras;
    const std::vector<int>* PalabrasDe(int indice) const;
    std::string m_error;
    bool m_unicoPropio = false;           // the single symbol is drawn by us, with its Macro block
    MatrizPdf417::Modulos m_modulosUnico; // that symbol, as the split built it
    // Pictures drawn ahead by booDibujarBloques, each let go once written.
    std::vector<std::shared_ptr<const EscritorBMP>> m_dibujados;
};

} // namespace anexos
