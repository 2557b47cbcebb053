// The one printer object of the system: pages drawn through QPainter on an installed printer,
// or into a PDF file. A device name ending in ".pdf" is that file; with no printer installed
// the document goes to a PDF file in the data folder and its path is shown when it ends.
// Used from the GUI thread only, as every window and the message sink are.
#pragma once

#include <memory>
#include <string>

class QPainter;

namespace plataforma
{

class Impresora
{
  public:
    Impresora();
    ~Impresora();
    Impresora(const Impresora&) = delete;
    Impresora& operator=(const Impresora&) = delete;

    // The process's printer, shared by every library as the runtime's printer object.
    static Impresora& Global();

    // Where the next document goes: "" the default printer, a path ending in ".pdf" that
    // file, anything else the installed printer of that name.
    const std::string& strDispositivo() const { return m_dispositivo; }
    void strDispositivo(const std::string& v) { m_dispositivo = v; }
    // The PDF file of the document in progress or last ended; "" when it went to a printer.
    const std::string& strFicheroSalida() const { return m_salida; }

    void Fuente(const std::string& nombre, int puntos);
    // Orientation of the next document's pages (landscape or portrait); portrait by default.
    void Apaisado(bool v) { m_apaisado = v; }
    bool Apaisado() const { return m_apaisado; }
    // Prints one line, starting the document or a new page when needed; ErrorVB on failure.
    void ImprimirLinea(const std::string& linea);
    // The painter of the current page, starting the document when needed, for callers that
    // place their own text and pictures.
    QPainter& Pintor();
    void NuevaPagina();
    // Ends the document (EndDoc); false when nothing could be written.
    bool booFinalizar();
    long lngPaginas() const { return m_paginas; }

  private:
    void Empezar();

    struct Estado;
    std::unique_ptr<Estado> m_estado;
    std::string m_dispositivo;
    std::string m_salida;
    bool m_salidaMostrada = true;
    std::string m_fuente = "Courier New";
    int m_puntos = 8;
    bool m_apaisado = false;
    long m_paginas = 0;
};

} // namespace plataforma
