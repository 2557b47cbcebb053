// A small file system for the tests of a full disk: a size-limited tmpfs mounted over a folder,
// in a mount namespace of the test process's own, where the process may mount one; elsewhere
// the same failure of writes through the process's file-size limit (SIGXFSZ ignored).
#pragma once

#include <cstdint>
#include <string>

namespace pruebas
{

class DiscoPequeno
{
  public:
    // Mounts a tmpfs of p_lngBytes over the existing, empty folder p_strCarpeta when it can.
    DiscoPequeno(const std::string& p_strCarpeta, uint64_t p_lngBytes);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    // "tmpfs" or "RLIMIT_FSIZE": which of the two the machine allowed, for the test's log.
    const char* strModo() const { return m_booMontado ? "tmpfs" : "RLIMIT_FSIZE"; }
    bool booMontado() const { return m_booMontado; }
    // From here on only about p_lngLibres more bytes can be written: the tmpfs is filled with
    // a file, or no file may grow beyond p_strFichero's size plus p_lngLibres.
    void Llenar(uint64_t p_lngLibres, const std::string& p_strFichero);
    // Gives the room back (removes the filling, lifts the limit).
    void Vaciar();
    // Mounted only: makes the file system read-only (false when there is none to remount).
    bool booSoloLectura();

  private:
    std::string m_strCarpeta;
    bool m_booMontado = false;
    bool m_booLimitado = false;
    unsigned long long m_lngLimiteAnterior = 0;
    void (*m_fnSenalAnterior)(int) = nullptr;
};

} // namespace pruebas
