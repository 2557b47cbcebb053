// Shared pieces of the print module's tests: a private application folder (its _PRN as the
// build lays it out), records built through the data-file formats, parameter files, and the
// error file and the journal of what a run handed its outputs read back.
#pragma once

#include "print_module/pruebas/Registros.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace prueba
{

namespace fs = std::filesystem;

// A folder of its own, removed at the end: MODIMP/_PRN and _WMF as the build lays them out, a
// data folder and a destination folder for the diskette file.
class Instalacion
{
  public:
    Instalacion() : raiz(m_carpeta.ruta())
    {
        programa = raiz + "/MODIMP";
        fs::create_directories(programa + "/_PRN");
        for (const auto& e : fs::directory_iterator(std::string(KV_APP_DIR) + "/MODIMP/_PRN")) {
            fs::copy_file(e.path(), programa + "/_PRN/" + e.path().filename().string());
        }
        fs::copy(std::string(KV_APP_DIR) + "/MODIMP/_WMF", programa + "/_WMF", fs::copy_options::recursive);
        destino = raiz + "/destino";
        fs::create_directories(destino);
        datos = raiz + "/datos";
        fs::create_directories(datos);
        setenv("KTB_DATOS", datos.c_str(), 1);
    }
    std::string Ruta(const std::string& nombre) const { return raiz + "/" + nombre; }

    // The parameter file of a run; values replace or add keys of section "Parametros". The
    // printed copies go to impreso.pdf (and impreso_2.pdf … for the next documents), the
    // diskette file to the destination folder.
    std::string Parametros(std::map<std::string, std::string> cambios = {}) const
    {
        std::map<std::string, std::string> claves = {{"FICHERODATOS", Ruta("datos.txt")},
                                                     {"FICHEROERRORES", Ruta("errores.txt")},
                                                     {"IDIOMA", "C"},
                                                     {"IMPRESORA", Ruta("impreso.pdf")},
                                                     {"UNIDAD", Ruta("destino")},
                                                     {"CopiasInteresado", "1"},
                                                     {"COPIASADMINISTRACION", "1"},
                                                     {"FormatoDatos", "ANSI"},
                                                     {"OrigenGrabación", "2"},
                                                     {"KTB", "S"}};
        for (auto& [k, v] : cambios) {
            claves[k] = v;
        }
        std::vector<std::string> lineas = {"[Parametros]"};
        for (auto& [k, v] : claves) {
            if (v != "<sin>") {
                lineas.push_back(k + "=" + v);
            }
        }
        const std::string ruta = Ruta("param.ini");
        EscribirLineas(ruta, lineas);
        return ruta;
    }

  private:
    pruebas::CarpetaTemporal m_carpeta{"modimp_prueba"}; // made and removed, each step checked

  public:
    std::string raiz, programa, datos, destino;
};

// The print module of the build copied into the installation, beside its _PRN.
inline void InstalarModulo(const Instalacion& ins)
{
    fs::copy_file(KV_KVM91703, ins.programa + "/KVM91703", fs::copy_options::overwrite_existing);
    fs::permissions(ins.programa + "/KVM91703", fs::perms::owner_all);
}

// Where the module started by EjecutarModulo keeps its journal of what a run handed its outputs
// (the program writes one only when a test names it): outside the data folder.
inline std::string RutaDiario(const Instalacion& ins)
{
    return ins.Ruta("diario_salidas.txt");
}

struct ResultadoModulo {
    int estado = -1;
    bool termino = false;
    std::string error;  // standard error
    std::string salida; // standard output
};

// The installation's print module started as the main program starts it, headless.
// `envoltorio`, when given, is shell text run before the program in the same process (limits).
inline ResultadoModulo EjecutarModulo(const Instalacion& ins, const std::vector<std::string>& argumentos,
                                      const std::string& envoltorio = {})
{
    if (!fs::exists(ins.programa + "/KVM91703")) {
        InstalarModulo(ins);
    }
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("KTB_DATOS", QString::fromStdString(ins.datos));
    entorno.insert("KV_HEADLESS", "1");
    entorno.insert("KV_PRUEBAS_DIARIO_SALIDAS", QString::fromStdString(RutaDiario(ins)));
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    proceso.setProcessEnvironment(entorno);
    QStringList lista;
    for (const auto& a : argumentos) {
        lista << QString::fromStdString(a);
    }
    if (envoltorio.empty()) {
        proceso.start(QString::fromStdString(ins.programa + "/KVM91703"), lista);
    } else {
        lista.prepend(QString::fromStdString(ins.programa + "/KVM91703"));
        lista.prepend(QString::fromStdString(envoltorio + " exec \"$0\" \"$@\""));
        lista.prepend("-c");
        proceso.start("/bin/sh", lista);
    }
    ResultadoModulo r;
    // A sanitized build runs the module many times slower; its largest runs need the room.
#if defined(__SANITIZE_ADDRESS__)
    r.termino = proceso.waitForFinished(600000);
#else
    r.termino = proceso.waitForFinished(60000);
#endif
    if (!r.termino) {
        proceso.kill();
        proceso.waitForFinished();
    }
    r.estado = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    r.error = proceso.readAllStandardError().toStdString();
    r.salida = proceso.readAllStandardOutput().toStdString();
    return r;
}

// The journal of what a run handed its outputs, lines by first column.
inline std::map<std::string, std::vector<std::string>> LeerDiario(const Instalacion& ins)
{
    std::map<std::string, std::vector<std::string>> d;
    std::ifstream f(RutaDiario(ins));
    std::string linea;
    while (std::getline(f, linea)) {
        const auto barra = linea.find('|');
        d[linea.substr(0, barra)].push_back(linea.substr(barra + 1));
    }
    return d;
}

// One entry of the error file.
struct Entrada {
    int correlativo = 0;
    std::string referencia, codigo, tipo, descripcion;
};

// The error file as written: fixed-width records, continuation lines joined to their entry.
inline std::vector<Entrada> LeerErrores(const std::string& ruta)
{
    std::vector<Entrada> v;
    std::ifstream f(ruta, std::ios::binary);
    std::string bytes;
    while (std::getline(f, bytes)) {
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.pop_back();
        }
        const std::string l = plataforma::AnsiAUtf8(bytes);
        const std::string codigo = plataforma::Trim(plataforma::Mid(l, 38, 3));
        // A long description goes on over lines of code "000" and kind "-----".
        if ((codigo.empty() || plataforma::Trim(plataforma::Mid(l, 42, 5)) == "-----") && !v.empty()) {
            v.back().descripcion += plataforma::Trim(plataforma::Mid(l, 48));
            continue;
        }
        Entrada e;
        e.correlativo = static_cast<int>(plataforma::Val(plataforma::Mid(l, 1, 5)));
        e.referencia = plataforma::Trim(plataforma::Mid(l, 7, 30));
        e.codigo = codigo;
        e.tipo = plataforma::Trim(plataforma::Mid(l, 42, 5));
        e.descripcion = plataforma::Mid(l, 48);
        v.push_back(e);
    }
    for (Entrada& e : v) {
        e.descripcion = plataforma::Trim(e.descripcion);
    }
    return v;
}

inline bool HayGrave(const std::vector<Entrada>& v)
{
    for (const Entrada& e : v) {
        if (e.tipo == "GRV") {
            return true;
        }
    }
    return false;
}

inline std::vector<std::string> Codigos(const std::vector<Entrada>& v)
{
    std::vector<std::string> c;
    for (const Entrada& e : v) {
        c.push_back(e.codigo);
    }
    return c;
}

} // namespace prueba
