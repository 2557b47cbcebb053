// The tmpfs is private to the test process: its mount namespace is unshared first, so the
// machine's other processes never see it, and it goes away with the process at the latest.
#include "plataforma/pruebas/DiscoPequeno.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace pruebas
{
namespace
{
// Makes writes fail once a chosen number of bytes is used up. The constructor records in
// m_booMontado whether the mount worked, and Llenar and Vaciar follow that flag: a filler file, or
// a lowered process-wide limit. Without the mount, call Vaciar between two Llenar calls, or the
// lowered limit is saved as the one to restore.
const char* const kRelleno = ".relleno";
}

DiscoPequeno::DiscoPequeno(const std::string& p_strCarpeta, uint64_t p_lngBytes) : m_strCarpeta(p_strCarpeta)
{
    // The chain below stops at the first failure; marking "/" private keeps the new mount from
    // propagating to other namespaces.
    const std::string opciones = "size=" + std::to_string(p_lngBytes) + ",mode=0700";
    // KV_PRUEBAS_SIN_TMPFS tries the fallback on a machine that could mount.
    m_booMontado = !std::getenv("KV_PRUEBAS_SIN_TMPFS") && unshare(CLONE_NEWNS) == 0 &&
                   mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", p_strCarpeta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) == 0;
    std::cout << "[ disco ] " << p_strCarpeta << ": " << strModo() << "\n";
}

DiscoPequeno::~DiscoPequeno()
{
    // Runs before the unmount and also lifts a limit the test left in place.
    Vaciar();
    if (m_booMontado)
        umount2(m_strCarpeta.c_str(), MNT_DETACH);
}

void DiscoPequeno::Llenar(uint64_t p_lngLibres, const std::string& p_strFichero)
{
    if (m_booMontado) {
        struct statvfs s {
        };
        ASSERT_EQ(statvfs(m_strCarpeta.c_str(), &s), 0);
        const uint64_t libres = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
        ASSERT_GT(libres, p_lngLibres) << "the small file system is already fuller than asked";
        std::ofstream relleno(m_strCarpeta + "/" + kRelleno, std::ios::binary);
        const std::string bloque(4096, '\0');
        // Whole blocks only: with 1048576 free and 10000 asked, 253 blocks are written and 12288
        // bytes remain.
        for (uint64_t n = 0; n + bloque.size() <= libres - p_lngLibres; n += bloque.size())
            relleno.write(bloque.data(), static_cast<std::streamsize>(bloque.size()));
        relleno.close();
        return;
    }
    struct rlimit limite {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    m_lngLimiteAnterior = limite.rlim_cur;
    // By default the signal kills the process; ignored, the write fails with EFBIG instead.
    m_fnSenalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    // A 5000-byte file plus 1000 gives 6000, the largest size for whichever file is written.
    limite.rlim_cur = std::filesystem::file_size(p_strFichero) + p_lngLibres;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    m_booLimitado = true;
}

void DiscoPequeno::Vaciar()
{
    if (m_booMontado) {
        std::error_code e;
        std::filesystem::remove(m_strCarpeta + "/" + kRelleno, e);
    }
    if (m_booLimitado) {
        struct rlimit limite {
        };
        // Read again so that the hard limit is passed back unchanged.
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = m_lngLimiteAnterior;
        setrlimit(RLIMIT_FSIZE, &limite);
        std::signal(SIGXFSZ, m_fnSenalAnterior);
        m_booLimitado = false;
    }
}

} // namespace pruebas

namespace pruebas
{

// After this Vaciar cannot delete the filler, which goes with the unmount.
bool DiscoPequeno::booSoloLectura()
{
    return m_booMontado && mount("tmpfs", m_strCarpeta.c_str(), nullptr,
                                 MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

} // namespace pruebas
