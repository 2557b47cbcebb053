// Times INI reads on a file of 20 sections of 50 keys (about 50 KB, Windows-1252): each read
// opens and parses the whole file, as the start-up of the programs does many times.
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/PaginaCodigos.h"

#include <chrono>
#include <cstdio>
#include <string>

int main()
{
    using namespace plataforma;
    const std::string fichero = UnirRuta(CarpetaTemporal(), "BENCH.INI");
    std::string texto;
    for (int s = 0; s < 20; ++s) {
        texto += "[Sección" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 50; ++k)
            texto +=
                "Clave" + std::to_string(k) + "=Valor de la clave " + std::to_string(k) + " con Ñ y Ç\r\n";
    }
    const std::string bytes = *Utf8AAnsi(texto);
    EscribirFichero(fichero, bytes);

    const int lecturas = 5000;
    size_t total = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < lecturas; ++i)
        total += GetPrivateProfileString("SECCIÓN" + std::to_string(i % 20), "clave" + std::to_string(i % 50),
                                         "", 255, fichero)
                     .size();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("file %zu bytes; GetPrivateProfileString: %d reads, %.1f us per read (%zu characters)\n",
                bytes.size(), lecturas, us / lecturas, total);

    const auto inicioEscritura = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i)
        WritePrivateProfileString("Sección" + std::to_string(i % 20), "Clave7", std::to_string(i), fichero);
    const double usEscritura =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicioEscritura).count();
    std::printf("WritePrivateProfileString: 200 writes, %.1f us per write\n", usEscritura / 200);
    return 0;
}
