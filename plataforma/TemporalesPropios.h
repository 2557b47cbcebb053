// Work files that a program makes in a folder it shares (the data folder): each is marked as
// its maker's while it lives, by an open-file lock on its first byte that the kernel drops when
// the process ends however it ends, so that a later start can tell the files left by a killed
// run from those of a run still going, here or at another station.
#pragma once

#include <string>
#include <vector>

namespace plataforma
{

class TemporalesPropios
{
  public:
    TemporalesPropios() = default;
    ~TemporalesPropios(); // lets go of every mark (the files themselves stay)
    TemporalesPropios(const TemporalesPropios&) = delete;
    TemporalesPropios& operator=(const TemporalesPropios&) = delete;

    // Marks the existing file `ruta` as this process's; false when it cannot be opened.
    bool booMarcar(const std::string& ruta);
    // Marks the file open in `fd` (kept open with a descriptor of its own), made as `ruta`.
    bool booMarcar(const std::string& ruta, int fd);
    // Lets go of the mark of `ruta` (it was removed, or renamed into its place).
    void Soltar(const std::string& ruta);

    // Removes from `carpeta` the files named `prefijo`*".TMP" (their ".nuevo" copies and the
    // journal and write-ahead files a database check left beside them)
    // that no running process marks and that are older than a few seconds (one just made may
    // not be marked yet). Answers the names removed.
    static std::vector<std::string> BorrarAbandonados(const std::string& carpeta, const std::string& prefijo);

  private:
    struct Marca {
        std::string ruta;
        int fd;
    };
    std::vector<Marca> m_marcas;
};

} // namespace plataforma
