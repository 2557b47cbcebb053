// Opening Qt's file dialog in the program's language and in the right folder.
#include "plataforma/gui/DialogoFicheros.h"

#include "plataforma/Carpetas.h"
#include "plataforma/gui/TraductorDialogos.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <filesystem>

namespace plataforma
{

std::string CarpetaInicialDialogo(const std::string& p_strPropuesta)
{
    if (!p_strPropuesta.empty()) {
        if (const auto hallada = BuscarRuta(p_strPropuesta))
            return *hallada;
        if (const auto carpeta = BuscarRuta(CarpetaDe(p_strPropuesta)); carpeta && ExisteCarpeta(*carpeta))
            return *carpeta;
    }
    const std::string datos = CarpetaDatos(QCoreApplication::applicationName().toStdString());
    std::error_code ec;
    std::filesystem::create_directories(datos, ec);
    return datos;
}

std::string ElegirFicheroParaAbrir(QWidget* p_Padre, const std::string& p_strTitulo,
                                   const std::string& p_strPropuesta, const std::string& p_strFiltros,
                                   const std::string& p_strFiltroInicial)
{
    TraductorDialogos::Global();
    QString filtro = QString::fromStdString(p_strFiltroInicial);
    return QFileDialog::getOpenFileName(p_Padre, QString::fromStdString(p_strTitulo),
                                        QString::fromStdString(CarpetaInicialDialogo(p_strPropuesta)),
                                        QString::fromStdString(p_strFiltros), &filtro,
                                        QFileDialog::DontUseNativeDialog)
        .toStdString();
}

} // namespace plataforma
