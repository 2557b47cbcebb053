// Printer names from Qt's print support, and the names of the PDF files that stand for printers.
#include "plataforma/gui/ListaImpresoras.h"

#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QStringList>

#include <filesystem>

namespace plataforma
{

namespace
{
// The data of a printer list's entry that stands for the PDF device.
const QString kEntradaPdf = QStringLiteral("<pdf>");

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
    // The program's clock, as every other date it writes, so that a fixed clock names the file.
    const Fecha ahora = Reloj::Ahora();
    const std::string base = "Impreso_" + ahora.aTexto("yyyymmdd") + "_" + ahora.aTexto("hhmmss");
    auto usado = [](const std::string& ruta) {
        return std::filesystem::exists(ruta) || std::filesystem::exists(strPdfDelDocumento(ruta, 2));
    };
    // A second name of the same second takes "-2": "_2" is a run's second document.
    std::string ruta = UnirRuta(carpeta, base + ".pdf");
    for (int n = 2; usado(ruta); ++n)
        ruta = UnirRuta(carpeta, base + "-" + std::to_string(n) + ".pdf");
    return ruta;
}

namespace
{
bool booCastellano(const std::string& idioma)
{
    return UCase(Trim(idioma)) == "C";
}
} // namespace

std::string strNombreDispositivoPdf(const std::string& idioma)
{
    return booCastellano(idioma) ? "Fichero PDF" : "PDF fitxategia";
}

std::string strDocumentoGuardadoEn(const std::string& pdf, const std::string& idioma)
{
    return (booCastellano(idioma) ? "El documento se ha guardado en " : "Dokumentua hemen gorde da: ") + pdf;
}

void InformarDocumentoGuardado(const std::string& pdf, const std::string& idioma)
{
    Informar(strDocumentoGuardadoEn(pdf, idioma), booCastellano(idioma) ? "Imprimir" : "Inprimatu");
}

void LlenarListaImpresoras(QComboBox& lista, const std::string& actual, const std::string& idioma)
{
    lista.clear();
    const ListaImpresoras impresoras = ImpresorasInstaladas();
    const std::string elegida = Trim(actual.empty() ? impresoras.predeterminada : actual);
    for (const std::string& nombre : impresoras.nombres) {
        lista.addItem(QString::fromStdString(nombre));
        if (IgualesSinCaso(Trim(nombre), elegida))
            lista.setCurrentIndex(lista.count() - 1);
    }
    lista.addItem(QString::fromStdString(strNombreDispositivoPdf(idioma)), kEntradaPdf);
    if (lista.currentIndex() < 0)
        lista.setCurrentIndex(lista.count() - 1);
}

bool booPdfElegido(const QComboBox& lista)
{
    return lista.currentIndex() >= 0 && lista.currentData().toString() == kEntradaPdf;
}

} // namespace plataforma
