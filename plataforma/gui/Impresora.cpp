// Pages through QPainter, over a PDF writer or an installed printer. The choice of device is
// made when a document starts, so a change of device never splits a document.
#include "plataforma/gui/Impresora.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace plataforma
{

struct Impresora::Estado {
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
    bool mostrar = false;
    if (booEsDispositivoPdf(m_dispositivo)) {
        pdf = m_dispositivo;
    } else {
        const ListaImpresoras lista = ImpresorasInstaladas();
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
        auto escritor = std::make_unique<QPdfWriter>(QString::fromStdString(pdf));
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
        Lanzar(errImpresora, "No se puede imprimir en '" + (pdf.empty() ? m_dispositivo : pdf) + "'.");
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
    const bool ok = m_estado->pintor.end();
    m_estado.reset();
    if (ok && !m_salidaMostrada)
        Informar("El documento se ha guardado en " + m_salida, "Imprimir");
    m_salidaMostrada = true;
    return ok;
}

} // namespace plataforma
