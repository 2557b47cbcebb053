// The page printer: loads a print layout (pages with their background pictures and fields) and
// prints form pages, listings, annexes and test pages on the process's printer, a PDF file when
// the printer's name ends in ".pdf" or when no printer exists. Failures are shown through the
// message sink; nothing is thrown to the caller.
#pragma once

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>
#include <vector>

class QFont;
class QPainter;

namespace tramas
{
class clsProcesadorFicheros;
}

namespace papel
{

class clsPagina;

class ClsProcesadorImpresion
{
  public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion();
    ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
    ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;

    const std::string& strSeparadorFicheroCarga() const { return m_separador; }
    void strSeparadorFicheroCarga(const std::string& v) { m_separador = v; }
    // Path of the draft picture; empty: pages carry no draft marking.
    const std::string& strBorradorWMF() const { return m_borrador; }
    void strBorradorWMF(const std::string& v) { m_borrador = v; }

    bool booInicializarImpresora();
    void ImprimirDePrueba(const std::string& p_strPagina);
    // Prints the page's background and every annex item (keys K_PX, K_PY, K_ALIN, K_VALOR,
    // K_LON), consuming the list.
    void COL_ImprimirAnexo(plataforma::Coleccion& p_Datos, const std::string& p_strPagina);
    void ImprimirPagina(const plataforma::Coleccion& p_Datos, const std::string& p_strPagina,
                        const std::string& p_strTitulo, bool p_booImprimirSiempre);
    void MAC_ImprimirPagina(const plataforma::Coleccion& p_Datos, const std::string& p_strPagina,
                            bool p_booImprimirSiempre);
    // Prints the rows (field maps, consumed) at most p_lngMax to a page.
    void MAC_ImprimirListado(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_DatosLista,
                             const std::string& p_strPagina, long p_lngMax, const std::string& p_strTitulo);
    void FinalizarDocumento();
    // The PDF files of the documents ended so far, in order (none for a document that went to a
    // printer), and whether a page or a document could not be written or a field of a printed
    // page found no value for its counter.
    const std::vector<std::string>& colFicherosPdf() const { return m_ficheros; }
    bool booFalloDocumento() const { return m_booFalloDocumento; }
    void AnotarFallo() { m_booFalloDocumento = true; }
    // The first document that the system did not take whole (its PDF file, else the printer);
    // empty while every one was written.
    const std::string& strDocumentoNoEscrito() const { return m_noEscrito; }

    // A name ending in ".pdf" prints into that file; later documents go to that name with
    // "_2", "_3" … before ".pdf", until the name is set again.
    void strImpresora(const std::string& v);
    const std::string& strImpresora() const { return m_impresora; }
    long lngOrientacion() const { return m_orientacion; }
    void lngOrientacion(long v) { m_orientacion = v; }
    void TipoLetra(const std::string& v);
    std::string strTipoLetra() const;
    void TamañoLetra(const std::string& v);
    double dblTamañoLetra() const { return m_tamano; }
    void Copias(const std::string& v);
    long lngCopias() const { return m_copias; }
    void strRutaArchivo(const std::string& v);
    const std::string& strRutaArchivo() const { return m_ruta; }

    // The pages that the run expects to print next, in order: their backgrounds (and the draft
    // picture) begin to be decoded on a worker thread, so the first page of each finds its
    // picture ready. Pages forecast before and left out now are let go unless printed since.
    void AnticiparPaginas(const std::vector<std::string>& p_colCodigos);

    long lngNumPaginas() const { return static_cast<long>(m_paginas.size()); }
    long lngNumCampos(const std::string& p_strCodigo) const;
    std::string strPaginaGrid(int16_t p_intPagina) const;
    std::string strCamposGrid(const std::string& p_strPagina, long p_lngNumCampo) const;
    std::string strCodigoPagina(int16_t p_intPagina) const;
    bool booCargar(const std::string& p_strFichero);

    // For the pages and fields of this library: the painter of the current page, scaled to
    // twips, with a pending page break made first; the font of the fields by name.
    QPainter& Pintor();
    QFont FuenteQt(const std::string& nombre) const;
    void NuevaPagina();
    // The page of a code, any case; nullptr when none was loaded.
    clsPagina* Pagina(const std::string& p_strCodigo) const;

  private:
    clsPagina* PaginaOInformar(const std::string& p_strCodigo, const std::string& titulo) const;
    void PrepararImpresora(QPainter& pintor);

    std::string m_separador = "@";
    std::string m_borrador;
    std::vector<std::unique_ptr<clsPagina>> m_paginas;
    std::unique_ptr<tramas::clsProcesadorFicheros> m_divisor;
    std::string m_impresora;
    long m_orientacion = 1;
    long m_copias = 1;
    std::string m_tipoLetra = "COURIER NEW";
    double m_tamano = 8;
    std::string m_ruta;
    bool m_documentoAbierto = false;
    bool m_saltoPendiente = false;
    long m_documentos = 0; // documents ended since the printer was named
    std::vector<std::string> m_ficheros;
    bool m_booFalloDocumento = false;
    std::string m_noEscrito;
};

} // namespace papel
