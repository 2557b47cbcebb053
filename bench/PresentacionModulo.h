// One presentation run of the print module in this process, through the driver and its real
// outputs, as KVM91703 makes it: a private installation (MODIMP/_PRN and _WMF of the build), a
// data file written as the main program writes it and a parameter file. For the benchmarks.
// Proceso() is the same run as the main program starts it: the installation's KVM91703 as a
// process, with the parameter file's keys as the main program writes them.
#pragma once

#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Ini.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "print_module/clsMain.h"
#include "print_module/pruebas/Registros.h"
#include "print_module/salidas/clsSalidas917.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace banco
{

class PresentacionModulo
{
  public:
    PresentacionModulo()
    {
        namespace fs = std::filesystem;
        programa = carpeta.Ruta("MODIMP");
        fs::create_directories(programa);
        fs::copy(std::string(KV_APP_DIR) + "/MODIMP/_PRN", programa + "/_PRN", fs::copy_options::recursive);
        fs::copy(std::string(KV_APP_DIR) + "/MODIMP/_WMF", programa + "/_WMF", fs::copy_options::recursive);
        fs::copy_file(std::string(KV_APP_DIR) + "/MODIMP/KVM91703", programa + "/KVM91703");
        fs::create_directories(carpeta.Ruta("datos"));
        setenv("KTB_DATOS", carpeta.Ruta("datos").c_str(), 1);
        setenv("KV_HEADLESS", "1", 1);
    }
    void Datos(const std::vector<std::string>& registros) const
    {
        prueba::EscribirLineas(carpeta.Ruta("datos.txt"), registros);
    }
    // A fresh destination folder and run; true when the run succeeded.
    bool Ejecutar(const std::map<std::string, std::string>& p_colParametros) const
    {
        namespace fs = std::filesystem;
        fs::remove_all(Destino());
        fs::create_directories(Destino());
        std::ofstream p(carpeta.Ruta("param.ini"), std::ios::binary | std::ios::trunc);
        p << "[Parametros]\r\nFICHERODATOS=" << carpeta.Ruta("datos.txt")
          << "\r\nFICHEROERRORES=" << carpeta.Ruta("errores.txt")
          << "\r\nIDIOMA=C\r\nKTB=S\r\nUNIDAD=" << Destino() << "\r\n";
        for (const auto& [clave, valor] : p_colParametros)
            p << clave << "=" << valor << "\r\n";
        p.close();
        modimp::clsMain objMain(std::make_shared<modimp::clsSalidas917>(), programa);
        marcha::clsGestorProgreso progreso;
        return objMain.booRealizarDeclaraciones(progreso, carpeta.Ruta("param.ini"));
    }
    // The command line of the process run: a fresh destination folder and the parameter file
    // of the main program's keys (no copies, no Internet file: the diskette file to UNIDAD),
    // changed or added to by p_colParametros.
    std::vector<std::string> Proceso(const std::map<std::string, std::string>& p_colParametros) const
    {
        namespace fs = std::filesystem;
        fs::remove_all(Destino());
        fs::create_directories(Destino());
        // In the main program's order, written as it writes them.
        std::vector<std::pair<std::string, std::string>> claves = {{"CopiasInteresado", "0"},
                                                                   {"COPIASADMINISTRACION", "0"},
                                                                   {"IMPRESORA", ""},
                                                                   {"IDIOMA", "C"},
                                                                   {"FICHERODATOS", Ruta("datos.txt")},
                                                                   {"FICHEROERRORES", Ruta("errores.txt")},
                                                                   {"FICHEROINTERNET", ""},
                                                                   {"FormatoDatos", ""},
                                                                   {"KTB", "S"},
                                                                   {"OrigenGrabación", "1"},
                                                                   {"UNIDAD", Destino()}};
        for (const auto& [clave, valor] : p_colParametros) {
            auto c =
                std::find_if(claves.begin(), claves.end(), [&](const auto& k) { return k.first == clave; });
            if (c == claves.end())
                claves.emplace_back(clave, valor);
            else
                c->second = valor;
        }
        const std::string fichero = Ruta("param_proceso.ini");
        fs::remove(fichero);
        for (const auto& [clave, valor] : claves)
            plataforma::WritePrivateProfileString("Parametros", clave, valor, fichero);
        return {programa + "/KVM91703", fichero};
    }
    std::string Destino() const { return carpeta.Ruta("destino"); }
    std::string Ruta(const std::string& nombre) const { return carpeta.Ruta(nombre); }

    pruebas::CarpetaTemporal carpeta{"modimp_banco"};
    std::string programa;
};

} // namespace banco
