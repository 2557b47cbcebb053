// The proof after a fault: the real program started on a data folder as a user starts it, a
// child process offscreen, with every folder it writes (data, settings, temporary) in the
// test's scratch. A start on a local installation is judged by its own last step: it writes
// "PrimeraVez" = "N" only when every step succeeded, just before its main window, so a
// settings file that said "S" tells a start that reached its window from one that failed.
#pragma once

#include "plataforma/Ini.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace prueba
{

struct ArranquePrograma {
    bool arriba = false; // reached its main window and still ran
    int estado = -1;     // exit status when it ended by itself
    std::string errores; // what it told (a headless run prints its boxes when it fails)
};

// Another user of the machine (numbers only, no account needed), with its umask.
struct UsuarioSistema {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t umask = 022;
};

// A settings file of a local installation whose first start is still pending.
inline void IniLocal(const std::string& p_strDatos)
{
    std::ofstream(p_strDatos + "/TR917_2003.INI") << "[Instalacion]\r\nPrimeraVez=S\r\n";
}

// Starts KV_APP_DIR's TR917_2003 on p_strDatos (KTB_DATOS); p_strPropia is a scratch folder of
// the run's own (settings, temporary files). Without a pending first start in the settings
// file, the program counts as up when it still runs after p_intEsperaMs.
// p_Mientras runs while the program is up (another station starting beside it, say).
inline ArranquePrograma ArrancarPrograma(const std::string& p_strDatos, const std::string& p_strPropia,
                                         const UsuarioSistema* p_Usuario = nullptr, int p_intEsperaMs = 4000,
                                         const std::function<void()>& p_Mientras = {})
{
    namespace fs = std::filesystem;
    const std::string ini = p_strDatos + "/TR917_2003.INI";
    auto leer = [&] {
        return plataforma::GetPrivateProfileString("Instalacion", "PrimeraVez", "S", 16, ini);
    };
    const bool senal = leer() == "S";
    for (const char* d : {"config", "share", "tmp", "windows"})
        fs::create_directories(p_strPropia + "/" + d);
    QProcess p;
    if (p_Usuario) {
        const UsuarioSistema u = *p_Usuario;
        for (const auto& e : fs::recursive_directory_iterator(p_strPropia))
            (void)!::chown(e.path().c_str(), u.uid, u.gid);
        (void)!::chown(p_strPropia.c_str(), u.uid, u.gid);
        p.setChildProcessModifier([u] {
            ::umask(u.umask);
            if (::setgroups(0, nullptr) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0)
                ::_exit(99);
        });
    }
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KTB_DATOS", QString::fromStdString(p_strDatos));
    env.insert("KTB_WINDIR", QString::fromStdString(p_strPropia + "/windows"));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(p_strPropia + "/config"));
    env.insert("XDG_DATA_HOME", QString::fromStdString(p_strPropia + "/share"));
    env.insert("TMPDIR", QString::fromStdString(p_strPropia + "/tmp"));
    env.insert("HOME", QString::fromStdString(p_strPropia));
    env.remove("XDG_RUNTIME_DIR");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KV_HEADLESS", "1");
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(std::string(KV_APP_DIR) + "/TR917_2003"), {});
    EXPECT_TRUE(p.waitForStarted(10000));
    ArranquePrograma r;
    QElapsedTimer reloj;
    reloj.start();
    // A loaded machine may take long to start it; a start that reached its window says so.
    const int limite = senal ? 60000 : p_intEsperaMs;
    bool terminado = false;
    while (!(terminado = p.waitForFinished(100)) && reloj.elapsed() < limite)
        if (senal && leer() == "N")
            break;
    if (!terminado && senal && leer() == "N")
        terminado = p.waitForFinished(500);
    r.arriba = !terminado && (!senal || leer() == "N");
    if (r.arriba && p_Mientras) {
        p_Mientras();
        r.arriba = p.state() == QProcess::Running;
    }
    if (terminado) {
        r.estado = p.exitCode();
    } else {
        p.kill();
        p.waitForFinished(5000);
    }
    r.errores = p.readAllStandardError().toStdString();
    return r;
}

} // namespace prueba
