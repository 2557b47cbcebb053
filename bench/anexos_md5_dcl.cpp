// Hand-run benchmark: MB per second of our MD5, DCL implode and DCL explode, each timed beside
// the outside tool on the same file in the same run (md5sum; node-pkware's command line).
#include "dll/extras/Dcl.h"
#include "dll/extras/clsMD5.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace
{

using Reloj = std::chrono::steady_clock;

double Segundos(const std::function<void()>& f)
{
    const auto t0 = Reloj::now();
    f();
    return std::chrono::duration<double>(Reloj::now() - t0).count();
}

// Best of three, so that a cold cache or a busy moment does not decide.
double Mejor(const std::function<void()>& f)
{
    double mejor = 1e30;
    for (int i = 0; i < 3; ++i)
        mejor = std::min(mejor, Segundos(f));
    return mejor;
}

void Orden(const std::string& orden)
{
    if (std::system(orden.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", orden.c_str());
}

// Text-like data: words of a small vocabulary with numbers, as the system's files are.
std::string Datos(size_t n)
{
    const char* palabras[] = {
        "declaracion ", "operacion ", "intracomunitaria ", "NIF ",    "B95123456 ", "periodo ",
        "1T ",          "importe ",   "000001234567 ",     "Bilbao ", "\r\n",       "ÑÇÁ "};
    std::mt19937 g(917);
    std::string s;
    s.reserve(n + 64);
    while (s.size() < n) {
        s += palabras[g() % 12];
        if (g() % 8 == 0)
            s += std::to_string(g() % 100000);
    }
    s.resize(n);
    return s;
}

void Escribir(const std::string& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Linea(const char* que, double mb, double nuestro, const char* otro, double suyo)
{
    std::printf("%-8s ours %8.1f MB/s   %-12s %8.1f MB/s   time ratio ours/theirs %.2f\n", que, mb / nuestro,
                otro, mb / suyo, nuestro / suyo);
}

} // namespace

int main()
{
    char plantilla[] = "/tmp/kvbenchXXXXXX";
    const std::string carpeta = ::mkdtemp(plantilla);
    const std::string nodeBin =
        std::string(KV_SOURCE_DIR) + "/tools/oracles/node_modules/node-pkware/dist/bin/";

    // MD5 over a 256 MB file, from the page cache for both.
    const size_t tamMd5 = size_t{256} << 20;
    const std::string grande = carpeta + "/grande.bin";
    {
        std::string bloque = Datos(size_t{1} << 20);
        std::ofstream f(grande, std::ios::binary);
        for (size_t i = 0; i < (tamMd5 >> 20); ++i) {
            bloque[0] = static_cast<char>(i);
            f.write(bloque.data(), static_cast<std::streamsize>(bloque.size()));
        }
    }
    Orden("md5sum " + grande + " >/dev/null");
    anexos::clsMD5 md5;
    const double tNuestroMd5 = Mejor([&] { md5.DigestFileToHexStr(grande, 0); });
    const double tMd5sum = Mejor([&] { Orden("md5sum " + grande + " >/dev/null"); });
    Linea("MD5", tamMd5 / 1048576.0, tNuestroMd5, "md5sum", tMd5sum);
    std::filesystem::remove(grande);

    // DCL on 16 MB, ASCII literals and the 4096 dictionary, as the system compresses.
    const size_t tamDcl = size_t{16} << 20;
    const std::string datos = Datos(tamDcl);
    const std::string plano = carpeta + "/plano.txt";
    const std::string nuestro = carpeta + "/nuestro.pk";
    Escribir(plano, datos);
    const auto Implode = [&](const std::string& destino) {
        std::ifstream e(plano, std::ios::binary);
        std::ofstream s(destino, std::ios::binary);
        anexos::Dcl::Implode(e, s, anexos::ModoDcl::Ascii, 4096);
    };
    const double tImplode = Mejor([&] { Implode(nuestro); });
    const double tNodeImplode = Mejor([&] {
        Orden("node " + nodeBin + "implode.js " + plano + " --ascii --large --output=" + carpeta +
              "/node.pk");
    });
    Linea("implode", tamDcl / 1048576.0, tImplode, "node-pkware", tNodeImplode);
    std::printf("         sizes: ours %zu bytes, node-pkware %ju bytes\n",
                static_cast<size_t>(std::filesystem::file_size(nuestro)),
                static_cast<uintmax_t>(std::filesystem::file_size(carpeta + "/node.pk")));

    const double tExplode = Mejor([&] {
        std::ifstream e(nuestro, std::ios::binary);
        std::ofstream s(carpeta + "/vuelta.txt", std::ios::binary);
        anexos::Dcl::Explode(e, s);
    });
    const double tNodeExplode = Mejor([&] {
        Orden("node " + nodeBin + "explode.js " + nuestro + " --output=" + carpeta + "/vuelta.node");
    });
    Linea("explode", tamDcl / 1048576.0, tExplode, "node-pkware", tNodeExplode);

    std::filesystem::remove_all(carpeta);
    return 0;
}
