// Lines on pages through QPainter, over a PDF writer or the system printer.
#include "dll/gestor_de_ficheros/ImpresoraListado.h"

#include "plataforma/ErrorVB.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace tramas
{

// Prints text line by line through one painter, to a PDF when m_pdf holds a path and otherwise to
// a printer. The first ImprimirLinea opens the job through Empezar, later ones move y down the
// page, and booFinalizar closes it, so the next line opens a new job.
struct ImpresoraListado::Estado {
    // Declared before pintor so that it is destroyed after it; a painter must not outlive its
    // device.
    std::unique_ptr<QPagedPaintDevice> dispositivo;
    QPainter pintor;
    int y = 0;
};

ImpresoraListado::ImpresoraListado() = default;
ImpresoraListado::~ImpresoraListado()
{
    if (m_estado)
        booFinalizar();
}

ImpresoraListado& ImpresoraListado::Global()
{
    static ImpresoraListado impresora;
    return impresora;
}

void ImpresoraListado::Fuente(const std::string& nombre, int puntos)
{
    m_fuente = nombre;
    m_puntos = puntos;
    if (m_estado) {
        QFont f(QString::fromStdString(m_fuente), m_puntos);
        f.setStyleHint(QFont::Monospace);
        m_estado->pintor.setFont(f);
    }
}

void ImpresoraListado::Empezar()
{
    if (!QGuiApplication::instance())
        plataforma::Lanzar(plataforma::errImpresora, "No hay ninguna impresora disponible.");
    auto estado = std::make_unique<Estado>();
    if (!m_pdf.empty()) {
        auto pdf = std::make_unique<QPdfWriter>(QString::fromStdString(m_pdf));
        pdf->setPageSize(QPageSize(QPageSize::A4));
        pdf->setResolution(300);
        estado->dispositivo = std::move(pdf);
    } else {
        estado->dispositivo = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    if (!estado->pintor.begin(estado->dispositivo.get()))
        plataforma::Lanzar(plataforma::errImpresora, "No se puede imprimir en '" + m_pdf + "'.");
    // Set only once the painter has begun, and before Fuente, which reaches the painter only
    // through m_estado.
    m_estado = std::move(estado);
    m_paginas = 1;
    Fuente(m_fuente, m_puntos);
}

void ImpresoraListado::ImprimirLinea(const std::string& linea)
{
    if (!m_estado)
        Empezar();
    QPainter& p = m_estado->pintor;
    const QFontMetrics fm(p.font(), m_estado->dispositivo.get());
    // With a viewport height of 1000 and a text height of 40, y = 960 still fits and 961 starts a
    // new page.
    if (m_estado->y + fm.height() > p.viewport().height()) {
        m_estado->dispositivo->newPage();
        ++m_paginas;
        m_estado->y = 0;
    }
    // drawText expects the baseline, while y is the top of the line, hence the ascent.
    p.drawText(0, m_estado->y + fm.ascent(), QString::fromStdString(linea));
    m_estado->y += fm.lineSpacing();
}

bool ImpresoraListado::booFinalizar()
{
    if (!m_estado)
        return false;
    const bool ok = m_estado->pintor.end();
    m_estado.reset();
    return ok;
}

} // namespace tramas
