// Times the copy of a presentation file of several parts into a folder, beside a plain file
// copy of the same bytes, and the writing of a long error file.
#include "dll/destination/clsFicherosSalida.h"
#include "dll/gestor_modulo_impresion/ClsGestorErrores.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}
} // namespace

int main()
{
    char plantilla[] = "/tmp/bench_rumboXXXXXX";
    const fs::path raiz = mkdtemp(plantilla);
    fs::create_directories(raiz / "destino");
    const int lineas = 28000; // 7 056 000 bytes: six parts
    {
        std::ofstream f(raiz / "disco.tmp", std::ios::binary);
        for (int i = 0; i < lineas; ++i) {
            f << std::string(250, static_cast<char>('A' + i % 26)) << "\r\n";
        }
    }
    fs::copy_file(raiz / "disco.tmp", raiz / "copia.tmp");

    auto t0 = std::chrono::steady_clock::now();
    fs::copy_file(raiz / "copia.tmp", raiz / "destino_plano.tmp");
    const double plano = Segundos(t0);

    rumbo::clsFicherosSalida salida;
    salida.strFicheroDisco((raiz / "disco.tmp").string());
    salida.strFicheroSalida("CE2003");
    salida.strIdioma("C");
    int16_t discos = 0;
    t0 = std::chrono::steady_clock::now();
    const bool ok = salida.booMostrar(discos, (raiz / "destino").string());
    const double partes = Segundos(t0);
    std::printf("copy of %d lines (%.1f MB) in %d parts: %s, %.3f s (%.1f MB/s); plain file copy %.3f s\n",
                lineas, lineas * 252 / 1e6, discos, ok ? "ok" : "FAILED", partes, lineas * 252 / 1e6 / partes,
                plano);

    ajustes::ClsGestorErrores errores;
    errores.strFicheroErrores((raiz / "KTBERR.TXT").string());
    plataforma::Coleccion items;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        errores.booActualizarColeccionErrores(
            static_cast<int16_t>(i % 30000), "101", i % 7 ? "AVI" : "GRV",
            "Descripción del error número " + std::to_string(i) +
                " con un texto bastante largo que ocupa más de una línea del "
                "fichero de errores ÑÇÁ",
            "NIF 12345678Z", items);
    }
    t0 = std::chrono::steady_clock::now();
    const bool ok2 = errores.booGrabarListaErrores(items);
    const double escritura = Segundos(t0);
    std::printf("error file of %d items (%ju bytes): %s, %.3f s (%.0f items/s)\n", n,
                static_cast<uintmax_t>(fs::file_size(raiz / "KTBERR.TXT")), ok2 ? "ok" : "FAILED", escritura,
                n / escritura);
    fs::remove_all(raiz);
    return ok && ok2 ? 0 : 1;
}
