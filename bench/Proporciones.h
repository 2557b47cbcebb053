// The console report of a benchmark run, followed by each of our figures as a share of its
// peer's (raw SQLite, a plain loop) measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace banco
{

class Proporciones : public benchmark::ConsoleReporter
{
  public:
    // Pairs of benchmark names, ours first; `unidad` names what the rate counts.
    Proporciones(std::vector<std::pair<std::string, std::string>> pares, std::string unidad)
        : m_pares(std::move(pares)), m_unidad(std::move(unidad))
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; a single run stands for itself.
        for (const auto& r : runs) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type == Run::RT_Iteration || mediana) && r.counters.count("items_per_second"))
                m_ritmo[r.run_name.function_name] = r.counters.at("items_per_second");
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [nuestro, par] : m_pares)
            if (m_ritmo.count(nuestro) && m_ritmo.count(par))
                std::printf("%-34s %12.0f %s/s   %-24s %12.0f %s/s   proporción %.2f\n", nuestro.c_str(),
                            m_ritmo[nuestro], m_unidad.c_str(), par.c_str(), m_ritmo[par], m_unidad.c_str(),
                            m_ritmo[nuestro] / m_ritmo[par]);
    }

  private:
    std::vector<std::pair<std::string, std::string>> m_pares;
    std::string m_unidad;
    std::map<std::string, double> m_ritmo;
};

// Runs the registered benchmarks with that report.
inline int Ejecutar(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pares,
                    const char* unidad)
{
    benchmark::Initialize(&argc, argv);
    Proporciones informe(std::move(pares), unidad);
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    return 0;
}

} // namespace banco
