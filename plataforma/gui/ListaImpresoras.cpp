// Printer names from Qt's print support.
#include "plataforma/gui/ListaImpresoras.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QStringList>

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

} // namespace plataforma
