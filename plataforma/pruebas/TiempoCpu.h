// CPU seconds of the calling thread, for bounds on the work a step does. Unlike the wall clock
// they hardly grow when the machine is busy with other tests, so a bound can stay tight enough
// to catch work that grows faster than its input.
#pragma once

#include <ctime>

namespace pruebas
{

class CronometroCpu
{
public:
    CronometroCpu() : m_inicio(Ahora()) {}
    double Segundos() const { return Ahora() - m_inicio; }

private:
    static double Ahora()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    double m_inicio;
};

} // namespace pruebas
