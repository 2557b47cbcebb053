// Oracle processes through posix_spawnp with three pipes, read and written in one poll loop so
// that neither side waits on a full pipe.
#include "plataforma/pruebas/Oraculo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs outside programs as child processes and turns what they print into values that tests can
// compare. Ejecutar does all the process work: it spawns the child, exchanges data through three
// pipes and collects the exit status. The other runners choose a command line for it, and those
// that parse or pass on the output answer empty when the run was not ok. HayPrograma only searches
// the file system, so a test can ask first and skip. While a child runs, Ejecutar changes the
// SIGPIPE handling of the whole process and then puts it back.
extern char** environ;

namespace pruebas
{

namespace
{

// Owns both ends of a pipe, so the early returns in Ejecutar leak no descriptors. It must not be
// copied, since both copies would close the same numbers.
struct Tubo {
    int fd[2] = {-1, -1};
    ~Tubo()
    {
        for (int& f : fd)
            if (f >= 0)
                ::close(f);
    }
    // Close-on-exec leaves the child only the copies that dup2 puts on 0, 1 and 2. If it also
    // inherited the write end of its own input, it would never see the end of that input.
    bool Abrir() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void Cerrar(int i)
    {
        if (fd[i] >= 0)
            ::close(fd[i]);
        // The -1 marks the end as closed for the destructor and for the poll loop, and keeps a
        // number the system has since reused from being closed.
        fd[i] = -1;
    }
};

} // namespace

SalidaOrden Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::string& entrada)
{
    SalidaOrden r;
    Tubo in, out, err;
    if (programa.empty() || !in.Abrir() || !out.Abrir() || !err.Abrir())
        return r;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&acciones, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, err.fd[1], 2);
    std::vector<std::string> todos{programa};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& a : todos)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int fallo = ::posix_spawnp(&pid, programa.c_str(), &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (fallo != 0)
        return r;
    r.iniciado = true;
    // The parent drops the child's ends: while it held a write end of out or err, reading them
    // would never report the end and the loop would not finish.
    in.Cerrar(0);
    out.Cerrar(1);
    err.Cerrar(1);
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    // A child that stops reading its input must not kill the test with SIGPIPE.
    struct sigaction ignorar{}, anterior{};
    ignorar.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignorar, &anterior);
    size_t escrito = 0;
    if (entrada.empty())
        in.Cerrar(1);
    // The child's two outputs decide when this ends, not the input, because a child may finish
    // without reading everything it was offered.
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3];
        int n = 0;
        if (in.fd[1] >= 0)
            fds[n++] = {in.fd[1], POLLOUT, 0};
        if (out.fd[0] >= 0)
            fds[n++] = {out.fd[0], POLLIN, 0};
        if (err.fd[0] >= 0)
            fds[n++] = {err.fd[0], POLLIN, 0};
        if (::poll(fds, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < n; ++i) {
            // Hang-ups and errors count too: the read or write below then reports them and closes
            // the pipe.
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == in.fd[1]) {
                const ssize_t k = ::write(in.fd[1], entrada.data() + escrito, entrada.size() - escrito);
                if (k > 0)
                    escrito += static_cast<size_t>(k);
                // A child that has closed its input gives EPIPE here. Counting everything as
                // written closes the pipe below, while its output is still read to the end.
                if (k < 0 && errno != EAGAIN && errno != EINTR)
                    escrito = entrada.size();
                if (escrito >= entrada.size())
                    in.Cerrar(1);
                continue;
            }
            char buf[65536];
            const ssize_t k = ::read(fds[i].fd, buf, sizeof buf);
            if (k > 0) {
                (fds[i].fd == out.fd[0] ? r.salida : r.errores).append(buf, static_cast<size_t>(k));
            } else if (k == 0 || (errno != EINTR && errno != EAGAIN)) {
                (fds[i].fd == out.fd[0] ? out : err).Cerrar(0);
            }
        }
    }
    // The input may still be open if the child closed its outputs first. Without this, a child
    // waiting for more input and the waitpid below would block each other.
    in.Cerrar(1);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGPIPE, &anterior, nullptr);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    // exec failing after the fork shows as status 127 with nothing started.
    return r;
}

bool HayPrograma(const std::string& programa)
{
    if (programa.empty())
        return false;
    if (programa.find('/') != std::string::npos)
        return ::access(programa.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string resto = path ? path : "/usr/bin:/bin";
    size_t desde = 0;
    // The <= lets an empty last piece count: "/bin:" gives "/bin" and then "", which stands for
    // the current folder.
    while (desde <= resto.size()) {
        size_t hasta = resto.find(':', desde);
        if (hasta == std::string::npos)
            hasta = resto.size();
        const std::string carpeta = resto.substr(desde, hasta - desde);
        const std::string ruta = (carpeta.empty() ? "." : carpeta) + "/" + programa;
        struct stat st{};
        // Folders can carry the execute permission too, hence the test for a regular file.
        if (::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(ruta.c_str(), X_OK) == 0)
            return true;
        desde = hasta + 1;
    }
    return false;
}

SalidaOrden Python(const std::vector<std::string>& argumentos, const std::string& entrada)
{
    return Ejecutar(kPython, argumentos, entrada);
}

bool HayModuloPython(const std::string& modulo)
{
    // An import that raises makes the interpreter exit with a nonzero status.
    return HayPrograma(kPython) && Python({"-c", "import " + modulo}).ok();
}

std::string Md5sum(const std::string& ruta)
{
    // The "--" keeps a path that begins with a dash from being taken as an option.
    const SalidaOrden r = Ejecutar("md5sum", {"--", ruta});
    return r.ok() && r.salida.size() >= 32 ? r.salida.substr(0, 32) : std::string();
}

std::string VolcadoSqlite(const std::string& ruta)
{
    // The first run lists each table with its column count, from which the script for the second
    // run is built.
    const SalidaOrden tablas = Ejecutar(
        "sqlite3",
        {"-batch", ruta,
         "SELECT name, (SELECT count(*) FROM pragma_table_info(name)) FROM sqlite_schema WHERE type = "
         "'table' AND name NOT LIKE 'sqlite%' ORDER BY name"});
    if (!tablas.ok())
        return {};
    std::string guion =
        "PRAGMA integrity_check; SELECT type, name, sql FROM sqlite_schema ORDER BY type, name;";
    std::istringstream lineas(tablas.salida);
    for (std::string linea; std::getline(lineas, linea);) {
        // The last bar is the separator, as a name may hold bars itself: "a|b|3" is table "a|b"
        // with 3 columns.
        const auto barra = linea.rfind('|');
        if (barra == std::string::npos)
            return {};
        // The name as a string literal and as an identifier, its quotes doubled.
        std::string literal, nombre;
        for (char c : linea.substr(0, barra)) {
            literal += c == '\'' ? std::string("''") : std::string(1, c);
            nombre += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        // Ordered by every column: the rows' order does not depend on how they were stored.
        std::string orden;
        // Three columns give "1,2,3", which ORDER BY takes as column positions.
        for (int k = 1; k <= std::stoi(linea.substr(barra + 1)); ++k)
            orden += (k > 1 ? "," : "") + std::to_string(k);
        guion += "SELECT '# " + literal + "'; SELECT * FROM \"" + nombre + "\"" +
                 (orden.empty() ? "" : " ORDER BY " + orden) + ";";
    }
    const SalidaOrden r = Ejecutar("sqlite3", {"-batch", "-cmd", ".mode quote", ruta, guion});
    return r.ok() ? r.salida : std::string();
}

std::string TextoDePdf(const std::string& pdf)
{
    const SalidaOrden r = Ejecutar("pdftotext", {"-layout", pdf, "-"});
    return r.ok() ? r.salida : std::string();
}

std::vector<std::vector<std::string>> ImagenesDePdf(const std::string& pdf)
{
    const SalidaOrden r = Ejecutar("pdfimages", {"-list", pdf});
    std::vector<std::vector<std::string>> filas;
    if (!r.ok())
        return filas;
    std::istringstream lineas(r.salida);
    std::string linea;
    std::getline(lineas, linea);
    std::getline(lineas, linea); // the heading and its rule
    while (std::getline(lineas, linea)) {
        std::istringstream campos(linea);
        filas.emplace_back(std::istream_iterator<std::string>(campos), std::istream_iterator<std::string>());
    }
    return filas;
}

bool OraculosObligatorios()
{
    // Unset, empty and "0" mean no; any other text means yes.
    const char* v = std::getenv("KV_ORACULOS_OBLIGATORIOS");
    return v && *v && std::strcmp(v, "0") != 0;
}

} // namespace pruebas
