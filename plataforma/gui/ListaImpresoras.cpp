// Printer names from Qt's print support, and the names of the PDF files that stand for printers.
#include "plataforma/gui/ListaImpresoras.h"

#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QStringList>

#include <filesystem>

namespace plataforma
{

namespace
{
std::optional<ListaImpresoras>& Prueba()
{
    static std::optional<ListaImpresoras> lista;
    return lista;
}
} // namespace

ListaImpresoras ImpresorasInstaladas()
{
    if (Prueba()) {
        return *Prueba();
    }
    ListaImpresoras lista;
    // The printer list needs the GUI application of the program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return lista;
    }
    for (const QString& nombre : QPrinterInfo::availablePrinterNames()) {
        lista.nombres.push_back(nombre.toStdString());
    }
    if (!lista.nombres.empty()) {
        lista.predeterminada = QPrinterInfo::defaultPrinterName().toStdString();
    }
    return lista;
}

void EstablecerImpresorasDePrueba(std::optional<ListaImpresoras> lista)
{
    Prueba() = std::move(lista);
}

bool booEsDispositivoPdf(const std::string& dispositivo)
{
    return dispositivo.size() > 4 && IgualesSinCaso(dispositivo.substr(dispositivo.size() - 4), ".pdf");
}

std::string strPdfDelDocumento(const std::string& pdf, int n)
{
    if (n <= 1)
        return pdf;
    return pdf.substr(0, pdf.size() - 4) + "_" + std::to_string(n) + ".pdf";
}

std::string strNuevoPdfEnCarpetaDatos()
{
    const std::string carpeta = CarpetaDatos(QCoreApplication::applicationName().toStdString());
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    const std::string base =
        "Impreso_" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss").toStdString();
    auto usado = [](const std::string& ruta) {
        return std::filesystem::exists(ruta) || std::filesystem::exists(strPdfDelDocumento(ruta, 2));
    };
    // A second name of the same second takes "-2": "_2" is a run's second document.
    std::string ruta = UnirRuta(carpeta, base + ".pdf");
    for (int n = 2; usado(ruta); ++n)
        ruta = UnirRuta(carpeta, base + "-" + std::to_string(n) + ".pdf");
    return ruta;
}

} // namespace plataforma
