// Barcode pictures of a file: compression with the PKWARE stream, a counting pass that
// refuses data needing too many symbols before any picture exists, then one BMP per block
// in the temporary folder.
#include "dll/anexos/clsPDF.h"

#include "dll/anexos/clsCompresorPkware.h"
#include "dll/anexos/clsFicTemporal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace anexos
{

namespace
{

// Turns a source file into numbered PDF417 pictures: compress, set up the encoder, split into
// blocks, write one BMP for each. strNF_Origen must come first, as generating does nothing without
// m_booIniciado. The bytes in m_strComprimido and the split held by m_codificador pass from step
// to step, and two one-use flags let booGenerar skip work already done. Causes of failure go to
// m_intError, and Borrar removes the work files and resets the object.
constexpr int kPorcentajeCorreccion = 10;

// 20 and 30 each stand for two causes, so the number alone does not tell rows that the encoder
// refused from data that it could not encode.
enum CodigoError : int16_t {
    errDimension = 10,
    errFilas = 20,
    errCodificacion = 20,
    errCorreccion = 30,
    errDemasiadosBloques = 30,
    errSinComprimido = 40,
    errEjecucion = 200,
};

void BorrarFichero(const std::string& ruta)
{
    if (!ruta.empty())
        std::remove(ruta.c_str());
}

} // namespace

clsPDF::~clsPDF()
{
    if (m_booGenerado)
        Borrar();
    else if (m_booIniciado)
        BorrarFichero(strNF_Comprimido); // ours alone, and it may hold the data of a failed run
}

// Leaves m_booIniciado, the compressed copy and the drawn flag alone, because booGenerar calls it
// first and still needs them.
void clsPDF::Reiniciar()
{
    m_intNum_Bloques = 0;
    arrNF_Bloques.assign(1, std::string());
    m_intContador = 0;
    m_booGenerado = false;
}

bool clsPDF::booGenerar()
{
    return plataforma::AtraparCon(
        [this](const plataforma::ErrorVB& e) {
            plataforma::Informar(e.Description(), "Generar PDF");
            m_intError = errEjecucion;
            m_booGenerado = false;
        },
        false,
        [&] {
            Reiniciar();
            if (!m_booIniciado)
                return false;
            // A count of this source has already compressed it: the print splits that copy.
            const bool dado = std::exchange(m_booComprimidoDado, false);
            // Takes the shortest way left: blocks already drawn are only written; a compressed
            // copy in hand is split and written; otherwise all the steps run. Both flags are
            // cleared as they are read, so the next call starts from the source again.
            if (std::exchange(m_booDibujado, false))
                m_booGenerado = booEscribirBloques();
            else if (dado || booComprimir())
                m_booGenerado = booPrepararCodificador() && booCodificarBloques();
            m_intContador = 0;
            return m_booGenerado;
        });
}

// The file only carries the bytes from the compressor to memory and is then deleted, also when
// compression returns false; its name stays for the next run. If it cannot be read back, the copy
// is empty and booDividirComprimido reports errCodificacion.
bool clsPDF::booComprimir()
{
    m_strComprimido.clear();
    clsCompresorPkware objCompresor;
    const bool ok = objCompresor.bPKWCompress(m_strNF_Origen, strNF_Comprimido);
    if (ok)
        m_strComprimido = plataforma::LeerFichero(strNF_Comprimido).value_or(std::string());
    BorrarFichero(strNF_Comprimido);
    return ok;
}

bool clsPDF::booPrepararCodificador()
{
    // Dimension type 0 has nothing to refuse: sizes are the layer's own.
    if (!m_codificador.booFijarFilas(m_intFormato)) {
        m_intError = errFilas;
        return false;
    }
    if (!m_codificador.booFijarPorcentajeCorreccion(kPorcentajeCorreccion)) {
        m_intError = errCorreccion;
        return false;
    }
    return true;
}

int16_t clsPDF::intContarBloques()
{
    return plataforma::AtraparCon(
        [this](const plataforma::ErrorVB& e) {
            plataforma::Informar(e.Description(), "Generar PDF");
            m_intError = errEjecucion;
        },
        int16_t{0},
        [&] {
            // The count splits anew with the same encoder, so a drawing made earlier must not be
            // written as if it were still current.
            m_booDibujado = false;
            if (!m_booIniciado)
                return int16_t{0};
            if (!booComprimir())
                return int16_t{0};
            // The cast loses nothing, as booDividirComprimido has already turned away counts above
            // 32767.
            const bool dividido = booPrepararCodificador() && booDividirComprimido();
            return dividido ? static_cast<int16_t>(m_codificador.intBloques()) : int16_t{0};
        });
}

// Counts with an encoder of its own and touches no member of the object. Zero covers failures and
// also a count above maximo; comprimido may still hold bytes then, so callers must go by the
// count.
int16_t clsPDF::intContarSinAvisos(const std::string& origen, int16_t formato, int16_t maximo,
                                   std::string& comprimido)
{
    return plataforma::Callar(int16_t{0}, [&]() -> int16_t {
        comprimido.clear();
        if (!clsCompresorPkware::bPKWCompressEnMemoria(plataforma::Trim(origen), comprimido) ||
            comprimido.empty())
            return 0;
        // The copy waits for its print: it keeps only its bytes.
        comprimido.shrink_to_fit();
        CodificadorPdf417 codificador;
        if (!codificador.booFijarFilas(formato) ||
            !codificador.booFijarPorcentajeCorreccion(kPorcentajeCorreccion) ||
            !codificador.booDividir(comprimido))
            return 0;
        const int n = codificador.intBloques();
        return n >= 1 && n <= maximo ? static_cast<int16_t>(n) : int16_t{0};
    });
}

bool clsPDF::booDividirComprimido()
{
    // No box here: booGenerar's caller reads the error number.
    return plataforma::AtraparCon([this](const plataforma::ErrorVB&) { m_intError = errEjecucion; }, false,
                                  [&] {
                                      // No file name and no bytes gives 40, nothing to split; a
                                      // name without bytes, or bytes that the encoder refuses,
                                      // gives 20.
                                      if (strNF_Comprimido.empty() && m_strComprimido.empty()) {
                                          m_intError = errSinComprimido;
                                          return false;
                                      }
                                      if (m_strComprimido.empty() ||
                                          !m_codificador.booDividir(m_strComprimido)) {
                                          m_intError = errCodificacion;
                                          return false;
                                      }
                                      const int n = m_codificador.intBloques();
                                      // A larger count would not fit the 16-bit block number; the
                                      // error raised here is caught by this same method and ends
                                      // as errEjecucion.
                                      if (n > std::numeric_limits<int16_t>::max())
                                          plataforma::Lanzar(plataforma::errDesbordamiento);
                                      if (n > m_intNum_Maximo_Bloques) {
                                          m_intError = errDemasiadosBloques;
                                          return false;
                                      }
                                      return true;
                                  });
}

bool clsPDF::booDibujarAdelantado(const std::function<void(const plataforma::ImagenUnBit&)>& alDibujar)
{
    m_booDibujado = false;
    if (!m_booIniciado || !m_booComprimidoDado)
        return false;
    // A failure leaves the error number as it was: booGenerar then does every step itself.
    const int16_t error = m_intError;
    // After a success booGenerar has only to write the blocks. m_booComprimidoDado stays set, so
    // after a failure booGenerar can still split the copy without compressing again.
    m_booDibujado = plataforma::Callar(false, [&] {
        return booPrepararCodificador() && booDividirComprimido() &&
               m_codificador.booDibujarBloques(alDibujar);
    });
    if (!m_booDibujado)
        m_intError = error;
    return m_booDibujado;
}

bool clsPDF::booCodificarBloques()
{
    return m_booIniciado && booDividirComprimido() && booEscribirBloques();
}

bool clsPDF::booEscribirBloques()
{
    // No box here: booGenerar's caller reads the error number.
    return plataforma::AtraparCon([this](const plataforma::ErrorVB&) { m_intError = errEjecucion; }, false,
                                  [&] {
                                      const int n = m_codificador.intBloques();
                                      clsFicTemporal temporal;
                                      bool todos = true;
                                      for (int i = 1; i <= n; ++i) {
                                          // The count and the list grow one block at a time,
                                          // before the file is chosen, so that Borrar can find the
                                          // files already made even if an error stops the loop
                                          // halfway. Block numbers start at 1, the list at 0.
                                          m_intNum_Bloques = static_cast<int16_t>(i);
                                          arrNF_Bloques.resize(i);
                                          // Uses up the names waiting in m_colLibres first, from
                                          // the front, and creates a new file only when none is
                                          // left.
                                          if (m_colLibres.empty()) {
                                              arrNF_Bloques[i - 1] = temporal.strCrear();
                                          } else {
                                              arrNF_Bloques[i - 1] = std::move(m_colLibres.front());
                                              m_colLibres.erase(m_colLibres.begin());
                                          }
                                          // Every block must be written: a form missing one symbol loses
                                          // data.
                                          if (arrNF_Bloques[i - 1].empty() ||
                                              !m_codificador.booEscribirBloque(i, arrNF_Bloques[i - 1]))
                                              todos = false;
                                      }
                                      if (!todos)
                                          m_intError = errCodificacion;
                                      return todos;
                                  });
}

void clsPDF::Borrar()
{
    // Deleting work files is best effort: one that cannot go stays behind, and the object is
    // still reset.
    plataforma::Callar(false, [&] {
        if (m_booIniciado)
            BorrarFichero(strNF_Comprimido);
        // With m_booBorrarBMPsCreados off the pictures stay on disk and Reiniciar then forgets
        // their names, so a caller that wants them must copy the names first. The loop has to run
        // before Reiniciar, which sets the count to 0.
        if (m_booBorrarBMPsCreados) {
            for (int16_t i = 1; i <= m_intNum_Bloques; ++i) {
                BorrarFichero(strNF_Bloque(i).CStr());
                arrNF_Bloques[i - 1].clear();
            }
        }
        Reiniciar();
        m_strComprimido.clear();
        m_booComprimidoDado = false;
        m_booDibujado = false;
        return true;
    });
}

plataforma::Variant clsPDF::strNF_Bloque(int16_t& p_intInd) const
{
    if (p_intInd < 1 || p_intInd > m_intNum_Bloques || p_intInd > static_cast<int>(arrNF_Bloques.size()))
        return {};
    return plataforma::Variant(arrNF_Bloques[p_intInd - 1]);
}

void clsPDF::strNF_Origen(const std::string& valor)
{
    const auto paso = [](auto&& f) { plataforma::Atrapar("NF_ORIGEN", f); };
    paso([&] { m_strNF_Origen = plataforma::Trim(valor); });
    // A blank name stops here: the files and flags of the earlier source stay as they are.
    if (m_strNF_Origen.empty())
        return;
    // Borrar comes before the new name is made, because it deletes the file that strNF_Comprimido
    // still names. Each step is caught on its own, so an error in one does not keep the next from
    // running.
    paso([&] { Borrar(); });
    paso([&] { strNF_Comprimido = clsFicTemporal().strCrear(); });
    paso([&] { m_booIniciado = true; });
}

} // namespace anexos
