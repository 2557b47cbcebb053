// The printer object of the format listings: prints lines in a fixed-pitch font on pages,
// on the system printer or into a PDF file (what headless runs and tests use).
#pragma once

#include <memory>
#include <string>

namespace tramas
{

class ImpresoraListado
{
  public:
    ImpresoraListado();
    ~ImpresoraListado();

    // The process's printer, shared by every listing as the runtime's printer object.
    static ImpresoraListado& Global();

    // When not empty, documents go into this PDF file instead of the system printer.
    const std::string& strFicheroPdf() const { return m_pdf; }
    void strFicheroPdf(const std::string& v) { m_pdf = v; }

    void Fuente(const std::string& nombre, int puntos);
    // Prints one line, starting the document or a new page when needed; ErrorVB on failure.
    void ImprimirLinea(const std::string& linea);
    // Ends the document (EndDoc); false when nothing could be written.
    bool booFinalizar();
    long lngPaginas() const { return m_paginas; }

  private:
    void Empezar();

    struct Estado;
    std::unique_ptr<Estado> m_estado;
    std::string m_pdf;
    std::string m_fuente = "Courier New";
    int m_puntos = 8;
    long m_paginas = 0;
};

} // namespace tramas
