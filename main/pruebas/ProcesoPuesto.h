// A station as a separate process: this test program started again on one of its hidden tests,
// with an environment of the test's, taking orders line by line on its standard input and
// answering with the lines that begin with "@@ ".
#pragma once

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace prueba
{

// Whether some process holds the slot file (its lock refuses ours).
inline bool Retenido(const std::string& ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock fl {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool libre = ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
    ::close(fd);
    return !libre;
}

class ProcesoPuesto
{
  public:
    using Entorno = std::vector<std::pair<std::string, std::string>>;

    ProcesoPuesto(const std::string& p_strPrueba, const Entorno& p_Entorno)
    {
        auto env = QProcessEnvironment::systemEnvironment();
        for (const auto& [nombre, valor] : p_Entorno)
            env.insert(QString::fromStdString(nombre), QString::fromStdString(valor));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KV_HEADLESS", "1");
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(
            QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
            {"--gtest_also_run_disabled_tests", QString::fromStdString("--gtest_filter=" + p_strPrueba)});
        EXPECT_TRUE(m_p.waitForStarted(10000));
    }
    ~ProcesoPuesto()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    ProcesoPuesto(const ProcesoPuesto&) = delete;
    ProcesoPuesto& operator=(const ProcesoPuesto&) = delete;

    // The station's side: one answer line.
    static void Responder(const std::string& p_strLinea) { std::cout << "@@ " << p_strLinea << std::endl; }

    // The next answer line, without its mark; "" when none came in time.
    std::string Respuesta(int esperaMs = 60000)
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
        for (;;) {
            while (m_p.canReadLine()) {
                const std::string l = m_p.readLine().toStdString();
                if (l.rfind("@@ ", 0) == 0)
                    return l.substr(3, l.find_last_not_of("\r\n") - 2);
            }
            if (std::chrono::steady_clock::now() >= limite || m_p.state() == QProcess::NotRunning)
                return "";
            m_p.waitForReadyRead(200);
        }
    }
    void Enviar(const std::string& orden)
    {
        m_p.write((orden + "\n").c_str());
        m_p.waitForBytesWritten(5000);
    }
    std::string Orden(const std::string& orden)
    {
        Enviar(orden);
        return Respuesta();
    }
    // SIGKILL: the station ends without any clean-up of its own.
    void Matar()
    {
        m_p.kill();
        m_p.waitForFinished(5000);
    }
    // Ends it through its own orders; true when it ended normally.
    bool Terminar()
    {
        Enviar("FIN");
        m_p.closeWriteChannel();
        return m_p.waitForFinished(30000) && m_p.exitStatus() == QProcess::NormalExit;
    }
    // Waits for the end of a station that stops by itself; true when it ended normally.
    bool Fin()
    {
        m_p.closeWriteChannel();
        return m_p.waitForFinished(30000) && m_p.exitStatus() == QProcess::NormalExit;
    }

  private:
    QProcess m_p;
};

} // namespace prueba
