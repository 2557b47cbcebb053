// Work files in a shared folder: those whose maker still runs stay, those of a maker that
// ended (killed, without any clean-up) go at the next start, with their ".nuevo" copies.
#include "plataforma/TemporalesPropios.h"

#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class TemporalesPropios : public pruebas::ConCarpeta
{
  protected:
    // A file as old as a killed run's.
    std::string Viejo(const std::string& nombre)
    {
        const std::string r = Crear(nombre, "datos");
        fs::last_write_time(r, fs::file_time_type::clock::now() - std::chrono::minutes(1));
        return r;
    }
    // A child process that marks the files and then waits (or is killed).
    pid_t Dueno(const std::vector<std::string>& rutas, int& p_fdSalida)
    {
        int tubo[2];
        EXPECT_EQ(::pipe(tubo), 0);
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            plataforma::TemporalesPropios marcas;
            bool ok = true;
            for (const auto& r : rutas)
                ok = marcas.booMarcar(r) && ok;
            const char c = ok ? '1' : '0';
            (void)!::write(tubo[1], &c, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(tubo[1]);
        char c = 0;
        EXPECT_EQ(::read(tubo[0], &c, 1), 1);
        EXPECT_EQ(c, '1');
        p_fdSalida = tubo[0];
        return hijo;
    }
};

TEST_F(TemporalesPropios, OnlyTheFilesOfMakersThatEndedAreRemoved)
{
    const std::string vivo = Viejo("KTBAAAAAA.TMP");
    const std::string vivoNuevo = Viejo("KTBAAAAAA.TMP.nuevo");
    const std::string muerto = Viejo("KTBBBBBBB.TMP");
    const std::string muertoNuevo = Viejo("KTBBBBBBB.TMP.nuevo");
    // What a database check of the work file left beside it.
    const std::string vivoWal = Viejo("KTBAAAAAA.TMP-wal");
    const std::string muertoWal = Viejo("KTBBBBBBB.TMP-wal"), muertoShm = Viejo("KTBBBBBBB.TMP-shm");
    const std::string huerfano = Viejo("KTBCCCCCC.TMP.nuevo"); // its file was already gone
    const std::string reciente = Crear("KTBDDDDDD.TMP", "recién hecho");
    const std::string ajeno = Viejo("TR917_BDE.mdb");
    const std::string otroPrefijo = Viejo("ABCEEEEEE.TMP");
    int fdVivo = -1, fdMuerto = -1;
    const pid_t hijoVivo = Dueno({vivo}, fdVivo);
    const pid_t hijoMuerto = Dueno({muerto}, fdMuerto);
    ::kill(hijoMuerto, SIGKILL);
    ::waitpid(hijoMuerto, nullptr, 0);

    auto borrados = plataforma::TemporalesPropios::BorrarAbandonados(m_dir, "KTB");
    std::sort(borrados.begin(), borrados.end());
    EXPECT_EQ(borrados, (std::vector<std::string>{"KTBBBBBBB.TMP", "KTBBBBBBB.TMP-shm", "KTBBBBBBB.TMP-wal",
                                                  "KTBBBBBBB.TMP.nuevo", "KTBCCCCCC.TMP.nuevo"}));
    for (const auto& r : {vivo, vivoNuevo, vivoWal, reciente, ajeno, otroPrefijo})
        EXPECT_TRUE(fs::exists(r)) << r;

    // Once the last maker ends, its files go too.
    ::kill(hijoVivo, SIGKILL);
    ::waitpid(hijoVivo, nullptr, 0);
    ::close(fdVivo);
    ::close(fdMuerto);
    EXPECT_EQ(plataforma::TemporalesPropios::BorrarAbandonados(m_dir, "KTB").size(), 3u);
    EXPECT_FALSE(fs::exists(vivo));
}

TEST_F(TemporalesPropios, AMarkOfThisProcessOutlivesTheClosingOfOtherDescriptors)
{
    const std::string r = Viejo("KTBFFFFFF.TMP");
    plataforma::TemporalesPropios marcas;
    ASSERT_TRUE(marcas.booMarcar(r));
    // The streams that fill a work file open and close it many times.
    for (int i = 0; i < 3; ++i)
        ::close(::open(r.c_str(), O_RDWR));
    EXPECT_TRUE(plataforma::TemporalesPropios::BorrarAbandonados(m_dir, "KTB").empty());
    marcas.Soltar(r);
    EXPECT_EQ(plataforma::TemporalesPropios::BorrarAbandonados(m_dir, "KTB").size(), 1u);
}

} // namespace
