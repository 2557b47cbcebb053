// The multi-file container. Its index and sizes come from the file and are checked against
// it; members are written out through a new file and a rename, so that unpacking replaces
// names inside the target folder and never writes through a link or over the container.
#include "dll/tramas/clsFicheroMultiple.h"

#include "dll/tramas/B_FICHEROS_ESPECIALES.h"
#include "dll/tramas/ModComun.h"
#include "dll/tramas/ModFicheros.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;

namespace
{
// Positions and sizes of members are 32-bit integers.
constexpr long long kMaxPosicion = 2147483647LL;

// Raises the invalid-call error with the given text. The calls to it sit inside Atrapar bodies, so
// a failed check ends the running operation, which then returns false.
[[noreturn]] void Fallo(const std::string& texto)
{
    plataforma::Lanzar(plataforma::errLlamadaNoValida, texto);
}

// A stored member name must be a plain file name: nothing that leads out of the folder.
bool NombreSeguro(const std::string& nombre)
{
    // The colon and both slashes are refused whatever the platform, so "C:a.txt" and "..\a.txt"
    // both fail. A NUL has to be looked for because the name comes from raw header bytes and would
    // be cut short at c_str().
    return !nombre.empty() && nombre != "." && nombre != ".." &&
           nombre.find_first_of("/\\:") == std::string::npos && nombre.find('\0') == std::string::npos;
}

// Copies `tamano` bytes in blocks of `bloque`, as the two copy loops of the container do.
void Copiar(std::istream& in, const std::function<void(const char*, long)>& escribir, long tamano,
            long bloque)
{
    // The block size only sets how the bytes are grouped: 12000 bytes with a block of 5000 go out
    // as 5000, 5000 and 2000. A size of 0 writes nothing.
    std::vector<char> buf(static_cast<size_t>(bloque));
    const auto copiar = [&](long n) {
        in.read(buf.data(), n);
        // A short read means the source holds fewer bytes than were announced. The error is raised
        // before this block is written.
        if (in.gcount() != n)
            plataforma::Lanzar(plataforma::errLecturaTrasFin);
        escribir(buf.data(), n);
    };
    for (long i = 0; i < tamano / bloque; ++i)
        copiar(bloque);
    if (tamano % bloque > 0)
        copiar(tamano % bloque);
}

// Undoes an append that did not finish: a header without all its bytes would misplace
// every later member.
class AnadidoProvisional
{
  public:
    AnadidoProvisional(std::string fichero, std::uintmax_t longitud)
        : m_fichero(std::move(fichero)), m_longitud(longitud)
    {
    }
    ~AnadidoProvisional()
    {
        if (!m_hecho) {
            // The error_code form is needed here: an exception leaving a destructor while another
            // one is unwinding would end the program.
            std::error_code ec;
            std::filesystem::resize_file(m_fichero, m_longitud, ec);
        }
    }
    void Hecho() { m_hecho = true; }

  private:
    std::string m_fichero;
    std::uintmax_t m_longitud;
    bool m_hecho = false;
};

// A new file beside the target, renamed over it once complete; removed when not finished.
class FicheroNuevo
{
  public:
    // Creates the temporary file in the folder of the target, because a rename replaces a file in
    // one step only within one file system. For "a.txt" in process 4242 the first name tried is
    // ".a.txt.4242.0.tmp".
    explicit FicheroNuevo(const std::string& destino) : m_destino(destino)
    {
        const std::filesystem::path d(destino);
        for (int intento = 0; intento < 100 && !m_f; ++intento) {
            const std::string nombre = "." + d.filename().string() + "." + std::to_string(::getpid()) + "." +
                                       std::to_string(intento) + ".tmp";
            m_temporal = (d.parent_path() / nombre).string();
            // O_EXCL makes the call fail when the name exists, even as a link, so a file that was
            // already there is not opened or emptied. That failure gives EEXIST and moves on to
            // the next number; another error of open ends the loop.
            const int fd = ::open(m_temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0)
                m_f = ::fdopen(fd, "wb");
            else if (errno != EEXIST)
                break;
        }
        if (!m_f)
            plataforma::Lanzar(errno == ENOENT || errno == ENOTDIR ? plataforma::errRutaNoEncontrada
                                                                   : plataforma::errPermisoDenegado);
    }
    ~FicheroNuevo()
    {
        // The handle is still set only when Terminar was not reached. It is closed before the
        // temporary file is removed.
        if (m_f)
            std::fclose(m_f);
        if (!m_hecho)
            std::remove(m_temporal.c_str());
    }
    void Escribir(const char* datos, long n)
    {
        if (std::fwrite(datos, 1, static_cast<size_t>(n), m_f) != static_cast<size_t>(n))
            plataforma::Lanzar(plataforma::errPermisoDenegado);
    }
    void Terminar()
    {
        // The member is cleared before closing because fclose ends the stream even when it fails,
        // and the destructor must not close it a second time.
        std::FILE* f = m_f;
        m_f = nullptr;
        // Closing flushes the last buffered bytes, so a full disk may show up only here. The
        // rename is not tried after a failed close, and the target then keeps its old content.
        if (std::fclose(f) != 0 || std::rename(m_temporal.c_str(), m_destino.c_str()) != 0)
            plataforma::Lanzar(plataforma::errPermisoDenegado);
        m_hecho = true;
    }

  private:
    std::string m_destino;
    std::string m_temporal;
    std::FILE* m_f = nullptr;
    bool m_hecho = false;
};
} // namespace

// An existing file of that name is emptied. The new container has zero bytes, which
// booCargarIndice accepts as an empty index, so opening it straight away succeeds.
bool clsFicheroMultiple::booCrear(const std::string& p_strFichero)
{
    const bool creado = plataforma::Atrapar("Crear", [&] {
        std::ofstream f(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!f)
            plataforma::Lanzar(plataforma::errRutaNoEncontrada);
    });
    return creado && booAbrir(p_strFichero);
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero)
{
    // The previous container is forgotten first, and a failed load is forgotten too, so after a
    // false result the object has no name and no members. The name must be set before loading
    // because booCargarIndice opens m_nombre.
    Cerrar();
    m_nombre = p_strFichero;
    const bool ok = plataforma::Atrapar("Abrir", [&] { return booCargarIndice(); });
    if (!ok)
        Cerrar();
    return ok;
}

// There is no file handle to release: each operation opens the container by name and closes it
// again.
void clsFicheroMultiple::Cerrar()
{
    m_nombre.clear();
    m_indice.Clear();
}

bool clsFicheroMultiple::booCargarIndice()
{
    // Walks the container from header to header and skips over the members' bytes. Positions count
    // from 1, so position p is at offset p - 1. A bad header stops the walk with the earlier
    // entries still in the index; booAbrir then clears them.
    m_indice.Clear();
    return plataforma::Atrapar("Cargar", [&] {
        std::ifstream in(m_nombre, std::ios::binary);
        if (!in)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        in.seekg(0, std::ios::end);
        const long long L = in.tellg();
        in.seekg(0);
        if (L == 0)
            return true;
        // Twelve bytes are the ten of the length field plus the shortest header accepted below,
        // which leaves no room for three items.
        if (L <= 12)
            return false;
        long long pos = 1;
        while (pos <= L) {
            const std::string donde = " de la posición " + std::to_string(pos);
            // The length field takes ten bytes: nine for the number and one space. With pos at 1
            // its last byte is 10.
            if (pos + 10 - 1 > L)
                Fallo("El contenedor termina dentro de la cabecera" + donde + ".");
            std::string campo(10, '\0');
            in.read(campo.data(), 10);
            const std::string digitos = plataforma::Trim(campo.substr(0, 9));
            if (!plataforma::SoloDigitos(digitos) || campo[9] != ' ')
                Fallo("La cabecera" + donde + " no es válida.");
            // At most nine digits get here, so the number fits easily. It counts the brace list
            // and its line end in code page bytes, hence the minimum of 2.
            const long long n = std::stoll(digitos);
            if (n < 2 || pos + 10 + n - 1 > L)
                Fallo("La cabecera" + donde + " es más larga que el contenedor.");
            std::string cabecera(static_cast<size_t>(n), '\0');
            in.read(cabecera.data(), n);
            // With pos 1 and a header of 30 bytes the data starts at 41. If the member has 100
            // bytes, the next header is at 141 and the stream seeks to offset 140.
            const long long datos = pos + 10 + n;
            Coleccion items;
            booDescomponerRegistroLlaves(plataforma::AnsiAUtf8(cabecera), items);
            if (items.Count() < 3)
                Fallo("La cabecera" + donde + " no tiene tamaño, nombre y descripción.");
            const std::string tam = TextoDeValor(items.Item(1L));
            const std::string nombre = TextoDeValor(items.Item(2L));
            // Ten digits are enough for the largest position allowed and cannot overflow the
            // 64-bit conversion below.
            if (tam.size() > 10 || !plataforma::SoloDigitos(tam))
                Fallo("El tamaño '" + tam + "' del miembro '" + nombre + "' no es un número.");
            const long long tamano = std::stoll(tam);
            // L - datos + 1 is the number of bytes left from the data start to the end. It is 0
            // when the header closes the file, which is right for an empty member.
            if (tamano > L - datos + 1)
                Fallo("El miembro '" + nombre + "' declara " + tam + " bytes y el contenedor no los tiene.");
            if (datos + tamano - 1 > kMaxPosicion)
                Fallo("El miembro '" + nombre + "' acaba más allá de la posición " +
                      std::to_string(kMaxPosicion) + ".");
            if (!NombreSeguro(nombre))
                Fallo("El nombre de miembro '" + nombre + "' no está permitido.");
            // The keys are those the strItem and lngItem methods look up. POSICION is where the
            // member's bytes begin, not its header.
            auto entrada = NuevaColeccion();
            entrada->Add(nombre, "NOMBRE");
            entrada->Add(TextoDeValor(items.Item(3L)), "DESCRIPCION");
            entrada->Add(static_cast<long>(tamano), "TAMAÑO");
            entrada->Add(static_cast<long>(datos), "POSICION");
            m_indice.Add(entrada);
            pos = datos + tamano;
            in.seekg(pos - 1);
        }
        return true;
    });
}

bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero,
                                           const std::string& p_strDescripcion)
{
    const bool ok = plataforma::Atrapar("Agregar Archivo: '" + p_strFichero + "'.", [&] {
        const std::string ruta = plataforma::Trim(p_strFichero);
        std::error_code ec;
        const auto tamano = std::filesystem::file_size(ruta, ec);
        // A source that cannot be measured and an object without an open container end in the same
        // error, before anything is written.
        if (ec || m_nombre.empty())
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        std::ifstream in(ruta, std::ios::binary);
        if (!in)
            plataforma::Lanzar(plataforma::errPermisoDenegado);
        // The order is fixed: booCargarIndice reads item 1 as the size, 2 as the name and 3 as the
        // description.
        Coleccion items;
        items.Add(std::to_string(tamano));
        items.Add(strExtraerNombreFichero(ruta));
        items.Add(p_strDescripcion);
        // A name the index would refuse must not go in: the container could not be opened again.
        if (!NombreSeguro(TextoDeValor(items.Item(2L))))
            Fallo("El nombre de miembro '" + TextoDeValor(items.Item(2L)) + "' no está permitido.");
        // Brace-list items have no escape: a closing brace would end the item early.
        for (long i = 2; i <= 3; ++i)
            if (TextoDeValor(items.Item(i)).find('}') != std::string::npos)
                Fallo("El nombre o la descripción tienen el carácter '}', que el contenedor no admite.");
        // Converted before it is measured, because the length field counts code page bytes: "ñ"
        // takes two bytes in UTF-8 and one in Windows-1252.
        const auto lista = plataforma::Utf8AAnsi(strComponerRegistroLlaves(items));
        if (!lista)
            Fallo("El nombre o la descripción tienen caracteres que el contenedor no admite.");
        // The 2 stands for the line end added to the list. A list of 28 bytes gives "000000030",
        // zero-filled to the nine places the index reads.
        std::string longitud = std::to_string(lista->size() + 2);
        longitud = std::string(9 - std::min<size_t>(9, longitud.size()), '0') + longitud;
        // Opening for both reading and writing keeps the content and fails if the container is
        // missing. Starting at the end makes tellp the current size.
        std::fstream out(m_nombre, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
        if (!out)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        const auto antes = static_cast<std::uintmax_t>(out.tellp());
        const std::string linea = longitud + " " + *lista + "\r\n";
        // Header and data are checked together before the first write, against the same limit
        // booCargarIndice applies.
        if (antes + linea.size() + tamano > static_cast<std::uintmax_t>(kMaxPosicion))
            Fallo("El fichero '" + ruta + "' no cabe en el contenedor.");
        AnadidoProvisional anadido(m_nombre, antes);
        const auto escribir = [&](const char* datos, long n) {
            out.write(datos, n);
            if (!out)
                plataforma::Lanzar(plataforma::errPermisoDenegado);
        };
        escribir(linea.data(), static_cast<long>(linea.size()));
        Copiar(in, escribir, static_cast<long>(tamano), 5000);
        // Closed before the test because buffered bytes may fail only when flushed. The append
        // counts as done only after that.
        out.close();
        if (!out)
            plataforma::Lanzar(plataforma::errPermisoDenegado);
        anadido.Hecho();
    });
    // The index is read again from the file, so the new member gets its position from its own
    // header.
    return ok && booCargarIndice();
}

bool clsFicheroMultiple::booExtraerFichero(long p_lngFichero, std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre)
{
    return plataforma::Atrapar("", [&] {
        // The folder is also a result: it comes back trimmed, or as the container's own folder
        // when it was empty.
        p_strNuevaRuta = plataforma::Trim(p_strNuevaRuta);
        if (p_strNuevaRuta.empty())
            p_strNuevaRuta = strExtraerRuta(m_nombre);
        // Member 0 stands for the whole container, and an empty container then succeeds without
        // writing. A failure in the middle stops the loop; members already unpacked stay.
        const long desde = p_lngFichero == 0 ? 1 : p_lngFichero;
        const long hasta = p_lngFichero == 0 ? lngItemNumero() : p_lngFichero;
        for (long i = desde; i <= hasta; ++i) {
            // A new name applies to a single member, since several would land on one file.
            const bool nuevoNombre = p_lngFichero > 0 && !p_strNuevoNombre.empty();
            const std::string destino =
                strComponerRuta(p_strNuevaRuta, nuevoNombre ? p_strNuevoNombre : strItemNombre(i));
            // A number outside the index gives an empty name above and is turned into a subscript
            // error here, before the disk is touched.
            if (!Entrada(i))
                plataforma::Lanzar(plataforma::errSubindice);
            std::error_code ec;
            if (std::filesystem::is_symlink(destino, ec))
                Fallo("El destino '" + destino + "' es un enlace; no se escribe.");
            // Compares the files themselves and not the path texts, so the container is recognised
            // under another spelling of its path. A target that does not exist yet just gives
            // false.
            if (std::filesystem::equivalent(destino, m_nombre, ec))
                Fallo("El destino '" + destino + "' es el propio contenedor; no se escribe.");
            std::ifstream in(m_nombre, std::ios::binary);
            if (!in)
                plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
            FicheroNuevo out(destino);
            in.seekg(lngItemPosicion(i) - 1);
            Copiar(in, [&](const char* datos, long n) { out.Escribir(datos, n); }, lngItemTamaño(i), 10000);
            out.Terminar();
        }
    });
}

const Coleccion* clsFicheroMultiple::Entrada(long indice) const
{
    // Members count from 1. The pointer belongs to the index and lasts until the index is loaded
    // again or cleared.
    if (indice < 1 || indice > m_indice.Count())
        return nullptr;
    return m_indice.Item(indice).Como<Coleccion>().get();
}

long clsFicheroMultiple::lngItemNumero() const
{
    return m_indice.Count();
}

std::string clsFicheroMultiple::strItemNombre(long p_lngIndice) const
{
    // An index out of range gives an empty text and raises nothing.
    const Coleccion* e = Entrada(p_lngIndice);
    return e ? TextoDeValor(e->Item(std::string_view("NOMBRE"))) : std::string();
}

std::string clsFicheroMultiple::strItemDescripcion(long p_lngIndice) const
{
    const Coleccion* e = Entrada(p_lngIndice);
    return e ? TextoDeValor(e->Item(std::string_view("DESCRIPCION"))) : std::string();
}

long clsFicheroMultiple::lngItemPosicion(long p_lngIndice) const
{
    // Gives 0 for an index out of range, which no member can have because positions start at 1.
    const Coleccion* e = Entrada(p_lngIndice);
    return e ? e->Item(std::string_view("POSICION")).CLng() : 0;
}

long clsFicheroMultiple::lngItemTamaño(long p_lngIndice) const
{
    // Gives 0 for an index out of range, but also for an empty member; the position tells the two
    // apart.
    const Coleccion* e = Entrada(p_lngIndice);
    return e ? e->Item(std::string_view("TAMAÑO")).CLng() : 0;
}

} // namespace tramas
