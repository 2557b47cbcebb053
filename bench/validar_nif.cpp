// Throughput of the tax-identifier validator: writes a million mixed identifiers to a file,
// reads them back and validates each through clsValNIF (strValor and the result flags), on one
// core. Also counts heap allocations during validation, which should be none for ASCII input.
#include "dll/validators/clsValNIF.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::atomic<uint64_t> g_asignaciones{0};

std::vector<std::string> Generar(std::size_t n)
{
    const char* const letrasDni = "TRWAGMYFPDXBNJZSQVHLCKE";
    uint64_t s = 2003;
    const auto azar = [&s] {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(s >> 33);
    };
    std::vector<std::string> ids;
    ids.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t num = azar() % 100000000u;
        char buf[32];
        switch (i % 5) {
        case 0: // national identity number, valid
            std::snprintf(buf, sizeof buf, "%08u%c", num, letrasDni[num % 23]);
            break;
        case 1: // NIE
            std::snprintf(buf, sizeof buf, "X%07u%c", num % 10000000u, letrasDni[(num % 10000000u) % 23]);
            break;
        case 2: // CIF with a letter or digit control, not always right
            std::snprintf(buf, sizeof buf, "%c%07u%c", "ABEGHNPQSW"[num % 10], num % 10000000u,
                          "0123456789JABCD"[num % 15]);
            break;
        case 3: // lower case with spaces around
            std::snprintf(buf, sizeof buf, " %08u%c ", num, letrasDni[num % 23] + ('a' - 'A'));
            break;
        default: // malformed: short, long or a letter inside
            std::snprintf(buf, sizeof buf,
                          num % 3 == 0   ? "%07u"
                          : num % 3 == 1 ? "%010u"
                                         : "B12A%05u",
                          num % 100000u);
            break;
        }
        ids.emplace_back(buf);
    }
    return ids;
}
} // namespace

void* operator new(std::size_t n)
{
    g_asignaciones.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main()
{
    using Reloj = std::chrono::steady_clock;
    constexpr std::size_t kCuantos = 1'000'000;
    const std::filesystem::path fichero = std::filesystem::temp_directory_path() / "bench_validar_nif.txt";
    {
        std::ofstream f(fichero, std::ios::binary);
        for (const std::string& id : Generar(kCuantos))
            f << id << "\r\n";
    }

    const auto t0 = Reloj::now();
    std::vector<std::string> ids;
    ids.reserve(kCuantos);
    {
        std::ifstream f(fichero, std::ios::binary);
        for (std::string l; std::getline(f, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            ids.push_back(std::move(l));
        }
    }
    const auto t1 = Reloj::now();

    utiles::clsValNIF v;
    uint64_t validos = 0, pf = 0, pj = 0, longitud = 0;
    const uint64_t antes = g_asignaciones.load();
    const auto t2 = Reloj::now();
    for (const std::string& id : ids) {
        v.strValor(id);
        validos += v.booVal_Correcto();
        pf += v.booPF();
        pj += v.booPJ();
        longitud += v.strValor().size();
    }
    const auto t3 = Reloj::now();
    const uint64_t asignaciones = g_asignaciones.load() - antes;
    std::filesystem::remove(fichero);

    const double lectura = std::chrono::duration<double>(t1 - t0).count();
    const double validacion = std::chrono::duration<double>(t3 - t2).count();
    std::printf("identifiers: %zu (valid %llu, PF %llu, PJ %llu, held chars %llu)\n", ids.size(),
                static_cast<unsigned long long>(validos), static_cast<unsigned long long>(pf),
                static_cast<unsigned long long>(pj), static_cast<unsigned long long>(longitud));
    std::printf("read back:  %.3f s\n", lectura);
    std::printf("validation: %.3f s, %.2f million identifiers per second\n", validacion,
                ids.size() / validacion / 1e6);
    std::printf("read + validation: %.2f million identifiers per second\n",
                ids.size() / (lectura + validacion) / 1e6);
    std::printf("heap allocations while validating: %llu\n", static_cast<unsigned long long>(asignaciones));
    return 0;
}
