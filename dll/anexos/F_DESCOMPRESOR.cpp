// Unpacking through libzip. Names that are absolute, climb with "..", carry a drive or are
// links are refused before anything is written; each member's size and CRC must match the
// archive, and a member that fails is removed again.
#include "dll/anexos/F_DESCOMPRESOR.h"

#include "dll/anexos/F_COMPRESOR.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace anexos
{

namespace
{

// Opens the archive on first use, checks every member name and link flag, and only then extracts.
// booDescomprimir drives it: it counts the members, passes each one through booInformacionArchivo
// and, if none is refused, lets booExtraer write them in archive order. The open libzip handle is
// shared by these steps, so counting, which opens it, has to come first. Files written so far are
// remembered in m_escritos, so that a later failure can remove them.
bool NombreSeguro(const std::string& nombre)
{
    if (nombre.empty() || nombre.front() == '/' || nombre.front() == '\\' ||
        nombre.find(':') != std::string::npos || nombre.find('\0') != std::string::npos)
        return false;
    std::string parte;
    // Runs one step past the last character so that the final component is checked too: in "a/.."
    // the ".." is only compared when i reaches 4.
    for (size_t i = 0; i <= nombre.size(); ++i) {
        if (i == nombre.size() || nombre[i] == '/' || nombre[i] == '\\') {
            // Whole components are compared, so "a..b" passes while "a/../b" is refused.
            if (parte == "..")
                return false;
            parte.clear();
        } else {
            parte += nombre[i];
        }
    }
    return true;
}

std::string ConBarras(std::string nombre)
{
    for (char& c : nombre)
        if (c == '\\')
            c = '/';
    return nombre;
}

[[noreturn]] void Rehusar(const std::string& nombre)
{
    plataforma::Lanzar(plataforma::errPermisoDenegado,
                       "El fichero comprimido contiene un nombre de archivo no permitido: '" + nombre + "'");
}

} // namespace

void F_DESCOMPRESOR::Cerrar::operator()(zip* z) const
{
    // Frees the handle without writing anything back, which suits an archive that is only read.
    zip_discard(z);
}

F_DESCOMPRESOR::F_DESCOMPRESOR() = default;
F_DESCOMPRESOR::~F_DESCOMPRESOR() = default;

// Opens once and keeps the handle, so the path and password must be set before the first call that
// needs the archive; later changes to them do not reach it.
bool F_DESCOMPRESOR::booAbrir()
{
    if (m_zip)
        return true;
    int error = 0;
    m_zip.reset(
        zip_open(plataforma::ResolverRuta(m_strArchivoZip).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (m_zip && !m_strPassword.empty())
        zip_set_default_password(m_zip.get(), F_COMPRESOR::strClaveAnsi(m_strPassword).c_str());
    return static_cast<bool>(m_zip);
}

int32_t F_DESCOMPRESOR::lngNumeroArchivos()
{
    return plataforma::Atrapar("Obtener número de Archivos", int32_t{-1}, [&]() -> int32_t {
        if (!booAbrir())
            return -1;
        const zip_int64_t n = zip_get_num_entries(m_zip.get(), 0);
        // A count beyond 32 bits is treated like an unreadable archive rather than being
        // truncated.
        return n < 0 || n > INT32_MAX ? -1 : static_cast<int32_t>(n);
    });
}

int64_t F_DESCOMPRESOR::lngMayorMiembro()
{
    return plataforma::Callar(int64_t{-1}, [&]() -> int64_t {
        const int32_t cuenta = lngNumeroArchivos();
        if (cuenta < 0)
            return -1;
        zip_uint64_t mayor = 0;
        for (int32_t i = 0; i < cuenta; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            // One member without a declared size makes the whole answer -1, since the maximum
            // would then be unknown.
            if (zip_stat_index(m_zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
                !(st.valid & ZIP_STAT_SIZE))
                return -1;
            mayor = std::max(mayor, st.size);
        }
        // Sizes are unsigned 64-bit in libzip; one above INT64_MAX is clamped so that it cannot
        // turn negative and look like the failure value.
        return mayor > static_cast<zip_uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(mayor);
    });
}

int32_t F_DESCOMPRESOR::lngMiembros()
{
    return plataforma::Callar(int32_t{-1}, [&] { return lngNumeroArchivos(); });
}

// Takes a zero-based position and needs the archive already open. m_nombre stays empty unless the
// member is accepted.
bool F_DESCOMPRESOR::booInformacionArchivo(int32_t posicion)
{
    return plataforma::Atrapar("Información Archivo", [&] {
        m_nombre.clear();
        const char* nombre = zip_get_name(m_zip.get(), static_cast<zip_uint64_t>(posicion), ZIP_FL_ENC_GUESS);
        if (!nombre)
            return false;
        if (!NombreSeguro(nombre)) {
            // Set before Rehusar, which never returns.
            m_booNombreRehusado = true;
            Rehusar(nombre);
        }
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        if (zip_file_get_external_attributes(m_zip.get(), static_cast<zip_uint64_t>(posicion), 0, &sistema,
                                             &atributos) != 0)
            return false;
        // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF,
        // octal 120777, a symbolic link.
        if (sistema == ZIP_OPSYS_UNIX && S_ISLNK(atributos >> 16)) {
            m_booNombreRehusado = true;
            Rehusar(nombre);
        }
        m_nombre = nombre;
        return true;
    });
}

bool F_DESCOMPRESOR::booExtraerMiembro(int64_t posicion)
{
    const zip_uint64_t i = static_cast<zip_uint64_t>(posicion);
    zip_stat_t st;
    zip_stat_init(&st);
    // Without a declared size there would be nothing to check the unpacked bytes against.
    if (zip_stat_index(m_zip.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    const std::string nombre = ConBarras(zip_get_name(m_zip.get(), i, ZIP_FL_ENC_GUESS));
    // canonical throws for a missing path, so booExtraer creates the folder beforehand.
    const fs::path carpeta = fs::canonical(plataforma::ResolverRuta(m_strCarpetaDestino));
    const fs::path destino = carpeta / nombre;
    // A link already in the folder must not lead a folder or a file elsewhere.
    if (!plataforma::DentroDeCarpeta(destino, carpeta))
        Rehusar(nombre);
    // A trailing slash marks a folder entry, which has no data to unpack.
    if (nombre.back() == '/') {
        fs::create_directories(destino);
        return true;
    }
    fs::create_directories(destino.parent_path());
    struct Miembro {
        zip_file_t* f;
        ~Miembro()
        {
            if (f)
                zip_fclose(f);
        }
    } miembro{zip_fopen_index(m_zip.get(), i, 0)};
    if (!miembro.f)
        return false;
    // O_NOFOLLOW makes the open fail if the last component is a symbolic link; a newly created
    // file is accessible to its owner only.
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    zip_uint64_t total = 0;
    bool correcto = true;
    char buf[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(miembro.f, buf, sizeof buf);
        if (n < 0) {
            correcto = false; // damaged data or a wrong CRC
            break;
        }
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        // Checked before writing, so a member that unpacks to more than it declares stops at the
        // first block that passes the limit. A short write also counts as failure.
        if (total > st.size || ::write(fd, buf, static_cast<size_t>(n)) != n) {
            correcto = false;
            break;
        }
    }
    // close comes first so that it runs even after an error, and its own failure counts. The final
    // comparison catches members that end early.
    correcto = ::close(fd) == 0 && correcto && total == st.size;
    if (correcto)
        m_escritos.push_back(destino.string());
    else
        ::unlink(destino.c_str());
    return correcto;
}

bool F_DESCOMPRESOR::booExtraer()
{
    if (m_strCarpetaDestino.empty())
        return false;
    fs::create_directories(plataforma::ResolverRuta(m_strCarpetaDestino));
    const zip_int64_t n = zip_get_num_entries(m_zip.get(), 0);
    // booDescomprimir reports the failure; here it only undoes the members written.
    const bool correcto = plataforma::Callar(false, [&] {
        for (zip_int64_t i = 0; i < n; ++i)
            if (!booExtraerMiembro(i))
                return false;
        return true;
    });
    // A half-unpacked archive would be read as if it were whole.
    if (!correcto)
        for (const auto& ruta : m_escritos)
            ::unlink(ruta.c_str());
    // Emptied on success too, or a later failed extraction would delete these files.
    m_escritos.clear();
    return correcto;
}

bool F_DESCOMPRESOR::booDescomprimir(plataforma::Coleccion& p_colFiles)
{
    return plataforma::Atrapar("Descomprimir", [&] {
        p_colFiles.Clear();
        m_booNombreRehusado = false;
        const int32_t cuenta = lngNumeroArchivos();
        if (cuenta < 0)
            return false;
        for (int32_t k = 1; k <= cuenta; ++k) {
            // All names are checked before the first byte is written, so one bad member leaves the
            // destination untouched.
            if (!booInformacionArchivo(k - 1))
                return false;
            p_colFiles.Add(m_nombre);
        }
        // An empty archive succeeds without the destination folder being created or even required.
        return p_colFiles.Count() == 0 || booExtraer();
    });
}

} // namespace anexos
