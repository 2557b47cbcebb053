// A data file turned into Macro-PDF417 barcode pictures, one BMP file per symbol ("block"),
// so that a printed form carries the whole file. The file is compressed first; the symbols
// carry the compressed bytes.
#pragma once

#include "dll/anexos/CodificadorPdf417.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plataforma
{
struct ImagenUnBit;
}

namespace anexos
{

class clsPDF
{
  public:
    clsPDF() = default;
    ~clsPDF();
    clsPDF(const clsPDF&) = delete;
    clsPDF& operator=(const clsPDF&) = delete;

    // Whether Borrar (and the end of the object after a successful run) deletes the pictures.
    bool booBorrarBMPsCreados() const { return m_booBorrarBMPsCreados; }
    void booBorrarBMPsCreados(bool valor) { m_booBorrarBMPsCreados = valor; }
    // Files to write the next symbols into, in order, before new temporary files are made: the
    // pictures of a declaration already printed, so that a run does not make and delete files
    // by the thousand. The names not taken by the symbols of the next run are handed back.
    void colFicherosLibres(std::vector<std::string> nombres) { m_colLibres = std::move(nombres); }
    std::vector<std::string> colFicherosSinUsar() { return std::exchange(m_colLibres, {}); }
    // Rows of every symbol.
    int16_t intFormato() const { return m_intFormato; }
    void intFormato(int16_t valor) { m_intFormato = valor; }
    // Largest number of symbols the data may need; more is error 30.
    int16_t intNum_Maximo_Bloques() const { return m_intNum_Maximo_Bloques; }
    int16_t intNum_Bloques() const { return m_intNum_Bloques; }
    // Code of the last failure; never set back to 0.
    int16_t intError() const { return m_intError; }
    int16_t intContador() const { return m_intContador; }
    bool booGenerado() const { return m_booGenerado; }
    bool booIniciado() const { return m_booIniciado; }
    void intNum_Maximo_Bloques(int16_t valor) { m_intNum_Maximo_Bloques = valor; }
    void intContador(int16_t valor) { m_intContador = valor; }
    // Compresses the source and writes the pictures; True only when every step succeeded.
    bool booGenerar();
    // Splits the compressed copy given by strComprimido and draws every picture in memory, so
    // that the next booGenerar only writes them. No box and no file: it may run on a thread of
    // its own while nothing else uses the object. False, with nothing changed that booGenerar
    // reads, when a step fails or no copy was given: booGenerar then does every step itself.
    // `alDibujar`, when given, is shown each picture as it is drawn, from several threads at once.
    bool booDibujarAdelantado(const std::function<void(const plataforma::ImagenUnBit&)>& alDibujar = {});
    // Compresses the source and splits it into blocks as booGenerar does, but writes no picture
    // and leaves the picture list alone: the number of blocks, or 0 when a step failed (intError
    // as booGenerar sets it; 30 for more blocks than intNum_Maximo_Bloques).
    int16_t intContarBloques();
    // What intContarBloques answers for the file `origen` under these rows and block limit, made
    // with no box and no work file so that it may run on any thread: the number of blocks with
    // the compressed copy in `comprimido`, or 0 when any step fails or more blocks are needed
    // (intContarBloques then tells why, as ever).
    static int16_t intContarSinAvisos(const std::string& origen, int16_t formato, int16_t maximo,
                                      std::string& comprimido);
    // Deletes what the last run left and forgets the picture names.
    void Borrar();
    // The compressed copy of the source that the last intContarBloques or booGenerar split;
    // empty before either.
    const std::string& strComprimido() const { return m_strComprimido; }
    // Hands over the compressed copy of this same source made by a count, so that booGenerar
    // splits it instead of compressing the source again. Given after strNF_Origen.
    void strComprimido(std::string valor)
    {
        m_strComprimido = std::move(valor);
        m_booComprimidoDado = !m_strComprimido.empty();
    }
    // Picture of block `p_intInd` (from 1); an empty Variant outside 1 to intNum_Bloques.
    plataforma::Variant strNF_Bloque(int16_t& p_intInd) const;
    const std::string& strNF_Origen() const { return m_strNF_Origen; }
    // Stores the name trimmed; a non-blank one clears the previous run and reserves a new
    // temporary file for the compressed copy.
    void strNF_Origen(const std::string& valor);

  private:
    void Reiniciar();
    bool booPrepararCodificador();
    // The source compressed through the reserved file into m_strComprimido.
    bool booComprimir();
    bool booCodificarBloques();
    // The pictures of the blocks split, under the free names or new temporary files.
    bool booEscribirBloques();
    // The compressed copy split into blocks; false (with intError) when it cannot be, or needs
    // more blocks than allowed.
    bool booDividirComprimido();

    bool m_booBorrarBMPsCreados = true;
    int16_t m_intFormato = 58;
    int16_t m_intNum_Maximo_Bloques = 1;
    int16_t m_intNum_Bloques = 0;
    int16_t m_intError = 0;
    int16_t m_intContador = 0;
    bool m_booGenerado = false;
    bool m_booIniciado = false;
    std::string m_strNF_Origen;
    std::string strNF_Comprimido;
    std::string m_strComprimido;
    bool m_booComprimidoDado = false;
    bool m_booDibujado = false; // by booDibujarAdelantado, for the next booGenerar
    std::vector<std::string> arrNF_Bloques = std::vector<std::string>(1); // entry 0 is block 1
    std::vector<std::string> m_colLibres;
    CodificadorPdf417 m_codificador;
};

} // namespace anexos
