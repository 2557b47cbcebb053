// Starting a program with an argument list through QProcess and waiting for its exit status.
// With a Qt application running the wait turns an event loop, so windows keep painting.
#include "plataforma/Proceso.h"

#include "plataforma/Atrapar.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace plataforma
{

namespace
{

// Waits in an event loop that leaves out user input: windows repaint and timers run, but
// the user cannot start another action while the program runs.
bool EsperarConEventos(QProcess& proceso, int tiempoMs)
{
    QEventLoop bucle;
    QObject::connect(&proceso, &QProcess::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &bucle, &QEventLoop::quit);
    bool agotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, [&] {
        agotado = true;
        bucle.quit();
    });
    if (tiempoMs >= 0)
        limite.start(tiempoMs);
    while (proceso.state() != QProcess::NotRunning && !agotado)
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    return proceso.state() == QProcess::NotRunning;
}

} // namespace

ResultadoProceso EjecutarYEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                                  const std::string& carpetaTrabajo, int tiempoMs)
{
    ResultadoProceso resultado;
    // A failure to start or wait answers "not started" or "no exit code": the caller's task
    // decides what to say about it.
    Callar(false, [&] {
        QProcess proceso;
        QStringList lista;
        for (const std::string& a : argumentos)
            lista << QString::fromStdString(a);
        proceso.setProgram(QString::fromStdString(programa));
        proceso.setArguments(lista);
        if (!carpetaTrabajo.empty())
            proceso.setWorkingDirectory(QString::fromStdString(carpetaTrabajo));
        // The program writes to our own output; nothing is buffered here for nobody to read.
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
        proceso.start(QIODevice::ReadWrite);
        if (!proceso.waitForStarted(-1))
            return false;
        resultado.iniciado = true;
        // An empty standard input: a program that reads it sees its end instead of waiting.
        proceso.closeWriteChannel();

        const bool termino = QCoreApplication::instance()
                                 ? EsperarConEventos(proceso, tiempoMs)
                                 : proceso.waitForFinished(tiempoMs < 0 ? -1 : tiempoMs) ||
                                       proceso.state() == QProcess::NotRunning;
        if (!termino) {
            // Out of time: the program is stopped, never left running unseen.
            proceso.kill();
            proceso.waitForFinished(-1);
            return false;
        }
        if (proceso.exitStatus() == QProcess::NormalExit)
            resultado.codigoSalida = proceso.exitCode();
        return true;
    });
    return resultado;
}

} // namespace plataforma
