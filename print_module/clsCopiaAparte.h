// A copy of a whole file made by a thread of its own while the run does its other work. Nothing
// reads the copy during the run, and it takes its name only when the run asks for it at the end.
// The copy an earlier run left under that name is removed as the thread starts: a run that ends
// without its copy (a refused data file) leaves none, never one of another run, and a run killed
// on the way leaves no part of the copy behind where the system allows a file without a name.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace modimp
{

class clsCopiaAparte
{
  public:
    // Starts copying p_strOrigen for p_strDestino; nothing is started for what is not a regular
    // file, which booTerminar then leaves as the copy of it would.
    clsCopiaAparte(std::string p_strOrigen, std::string p_strDestino);
    clsCopiaAparte(const clsCopiaAparte&) = delete;
    clsCopiaAparte& operator=(const clsCopiaAparte&) = delete;
    // Stops a copy still on its way and drops it.
    ~clsCopiaAparte();

    // Waits for the copy. With p_booConservar it takes its name, replacing whatever was there
    // (a link, not its target): false when it could not be made whole (a full disk). Without,
    // it is dropped (true). True, doing nothing, for an origin that is not a regular file.
    bool booTerminar(bool p_booConservar);

  private:
    void Copiar();

    std::string m_strOrigen, m_strDestino;
    std::string m_strTemporal; // the copy's private name beside the destination, when it has one
    int m_fdDestino = -1;
    bool m_booCopiado = false;
    bool m_booEmpezado = false;
    std::atomic<bool> m_booParar{false};
    std::thread m_hilo;
};

} // namespace modimp
