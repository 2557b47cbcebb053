// Pages through QPainter, over a PDF writer or an installed printer. The choice of device is
// made when a document starts, so a change of device never splits a document.
#include "plataforma/gui/Impresora.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include <malloc.h>
#include <unistd.h>

namespace plataforma
{

namespace
{
// A PDF file that remembers any write the system did not take whole (a full disk, a size
// limit): the PDF writer itself passes over such failures.
class FicheroVigilado : public QFile
{
  public:
    using QFile::QFile;
    bool booFallo() const { return m_fallo; }

  protected:
    qint64 writeData(const char* datos, qint64 largo) override
    {
        const qint64 n = QFile::writeData(datos, largo);
        if (n != largo)
            m_fallo = true;
        return n;
    }

  private:
    bool m_fallo = false;
};
} // namespace

struct Impresora::Estado {
    // The PDF file is ours, not the writer's, so that a failed write is seen.
    std::unique_ptr<FicheroVigilado> archivo;
    std::unique_ptr<QPagedPaintDevice> dispositivo;
    QPainter pintor;
    int y = 0;
};

Impresora::Impresora() = default;
Impresora::~Impresora()
{
    if (m_estado)
        booFinalizar();
}

Impresora& Impresora::Global()
{
    static Impresora impresora;
    return impresora;
}

void Impresora::Fuente(const std::string& nombre, int puntos)
{
    m_fuente = nombre;
    m_puntos = puntos;
    if (m_estado) {
        QFont f(QString::fromStdString(m_fuente), m_puntos);
        f.setStyleHint(QFont::Monospace);
        m_estado->pintor.setFont(f);
    }
}

void Impresora::Empezar()
{
    if (!QGuiApplication::instance())
        Lanzar(errImpresora, "No hay ninguna impresora disponible.");
    auto estado = std::make_unique<Estado>();
    std::string pdf;
    // The printer as messages name it: an empty device is the system's default printer.
    std::string nombre = m_dispositivo;
    bool mostrar = false;
    if (booEsDispositivoPdf(m_dispositivo)) {
        pdf = m_dispositivo;
    } else {
        const ListaImpresoras lista = ImpresorasInstaladas();
        if (nombre.empty())
            nombre = lista.predeterminada;
        if (m_dispositivo.empty() && lista.predeterminada.empty()) {
            // No printer to print on: the document is kept as a PDF file whose path is shown.
            pdf = strNuevoPdfEnCarpetaDatos();
            mostrar = true;
        } else if (!m_dispositivo.empty() && std::find(lista.nombres.begin(), lista.nombres.end(),
                                                       m_dispositivo) == lista.nombres.end()) {
            Lanzar(errImpresora, "La impresora '" + m_dispositivo + "' no está disponible.");
        }
    }
    if (!pdf.empty()) {
        estado->archivo = std::make_unique<FicheroVigilado>(QString::fromStdString(pdf));
        if (!estado->archivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
            Lanzar(errImpresora, "No se puede imprimir en '" + pdf + "'.");
        // The PDF writer takes and frees two 16 MB buffers for every page it closes: with the
        // default policy the heap is given back and grown again each time, its pages faulted in
        // anew. A process that prints keeps them.
        static const bool retenido =
            mallopt(M_MMAP_THRESHOLD, 32 << 20) && mallopt(M_TRIM_THRESHOLD, 64 << 20);
        (void)retenido;
        auto escritor = std::make_unique<QPdfWriter>(estado->archivo.get());
        escritor->setPageSize(QPageSize(QPageSize::A4));
        escritor->setPageOrientation(m_apaisada ? QPageLayout::Landscape : QPageLayout::Portrait);
        escritor->setResolution(300);
        // A file has no unprintable edge: positions count from the corner of the page.
        escritor->setPageMargins(QMarginsF(0, 0, 0, 0));
        estado->dispositivo = std::move(escritor);
    } else {
        auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!m_dispositivo.empty())
            impresora->setPrinterName(QString::fromStdString(m_dispositivo));
        impresora->setPageOrientation(m_apaisada ? QPageLayout::Landscape : QPageLayout::Portrait);
        estado->dispositivo = std::move(impresora);
    }
    if (!estado->pintor.begin(estado->dispositivo.get()))
        Lanzar(errImpresora, "No se puede imprimir en '" + (pdf.empty() ? nombre : pdf) + "'.");
    m_estado = std::move(estado);
    m_salida = pdf;
    m_salidaMostrada = !mostrar;
    m_paginas = 1;
    Fuente(m_fuente, m_puntos);
}

QPainter& Impresora::Pintor()
{
    if (!m_estado)
        Empezar();
    return m_estado->pintor;
}

void Impresora::NuevaPagina()
{
    if (!m_estado) {
        Empezar();
        return;
    }
    m_estado->dispositivo->newPage();
    ++m_paginas;
    m_estado->y = 0;
}

void Impresora::ImprimirLinea(const std::string& linea)
{
    QPainter& p = Pintor();
    const QFontMetrics fm(p.font(), m_estado->dispositivo.get());
    if (m_estado->y + fm.height() > p.viewport().height())
        NuevaPagina();
    p.drawText(0, m_estado->y + fm.ascent(), QString::fromStdString(linea));
    m_estado->y += fm.lineSpacing();
}

bool Impresora::booFinalizar()
{
    if (!m_estado)
        return false;
    bool ok = m_estado->pintor.end();
    if (FicheroVigilado* archivo = m_estado->archivo.get()) {
        // A full disk shows only here: every write, the flush to the disk and the close count.
        // The file is buffered: its last bytes go out here, past writeData.
        ok = archivo->flush() && !archivo->booFallo() && ::fsync(archivo->handle()) == 0 && ok;
        archivo->close();
        ok = ok && archivo->error() == QFileDevice::NoError;
    }
    m_estado.reset();
    if (ok && !m_salidaMostrada) {
        // Told in the language the program's dialogs speak, which follows its switch.
        const bool euskera = TraductorDialogos::Global().strIdioma() == "E";
        Informar((euskera ? "Dokumentua hemen gorde da: " : "El documento se ha guardado en ") + m_salida,
                 euskera ? "Inprimatu" : "Imprimir");
    }
    m_salidaMostrada = true;
    return ok;
}

} // namespace plataforma
