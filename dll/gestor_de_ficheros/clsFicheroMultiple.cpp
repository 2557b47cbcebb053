// The multi-file container.
#include "dll/gestor_de_ficheros/clsFicheroMultiple.h"

#include "dll/gestor_de_ficheros/B_FICHEROS_ESPECIALES.h"
#include "dll/gestor_de_ficheros/ModComun.h"
#include "dll/gestor_de_ficheros/ModFicheros.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;

namespace
{
// Packs several files into one container, as consecutive members made of a ten-byte length field,
// a brace list with size, name and description, and the raw data. booCargarIndice walks those
// headers into m_indice, and the lookups and booExtraerFichero work from that index.
// booAgregarFichero writes at the end of the file named by m_nombre and then reloads the index, so
// a container must first be created or opened. Exceptions thrown on the way are caught by the boo
// methods, which report them through InformarError and return false.
[[noreturn]] void Fallo(const std::string& texto)
{
    plataforma::Lanzar(plataforma::errLlamadaNoValida, texto);
}

// A stored member name must be a plain file name: nothing that leads out of the folder.
bool NombreSeguro(const std::string& nombre)
{
    // Both separators are refused whatever the platform, the colon because it can introduce a
    // drive on Windows, and NUL because system calls would end the name there.
    return !nombre.empty() && nombre != "." && nombre != ".." &&
           nombre.find_first_of("/\\:") == std::string::npos && nombre.find('\0') == std::string::npos;
}

// Copies exactly tamano bytes from where both streams stand, and throws if the input ends early or
// a write fails. bloque must be above zero. With 12000 bytes and a block of 5000 it copies two
// whole blocks and then 2000.
void Copiar(std::istream& in, std::ostream& out, long tamano, long bloque)
{
    std::vector<char> buf(static_cast<size_t>(bloque));
    const auto copiar = [&](long n) {
        in.read(buf.data(), n);
        if (in.gcount() != n)
            plataforma::Lanzar(plataforma::errLecturaTrasFin); // input past end of file
        out.write(buf.data(), n);
        if (!out)
            plataforma::Lanzar(plataforma::errPermisoDenegado);
    };
    for (long i = 0; i < tamano / bloque; ++i)
        copiar(bloque);
    if (tamano % bloque > 0)
        copiar(tamano % bloque);
}
} // namespace

// Empties the file if it already exists. The stream closes with the try block, before booAbrir
// reads the file and accepts its zero length as a container without members.
bool clsFicheroMultiple::booCrear(const std::string& p_strFichero)
{
    try {
        std::ofstream f(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!f)
            plataforma::Lanzar(plataforma::errRutaNoEncontrada);
    } catch (const std::exception& e) {
        InformarError(e, "Crear");
        return false;
    }
    return booAbrir(p_strFichero);
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero)
{
    Cerrar();
    // booCargarIndice finds the file through m_nombre, so the name is set before the load and
    // taken back on failure. An empty name makes booAgregarFichero refuse to work.
    m_nombre = p_strFichero;
    bool ok = false;
    try {
        ok = booCargarIndice();
    } catch (const std::exception& e) {
        InformarError(e, "Abrir");
    }
    if (!ok)
        m_nombre.clear();
    return ok;
}

void clsFicheroMultiple::Cerrar()
{
    m_nombre.clear();
    m_indice.Clear();
}

bool clsFicheroMultiple::booCargarIndice()
{
    m_indice.Clear();
    try {
        std::ifstream in(m_nombre, std::ios::binary);
        if (!in)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        in.seekg(0, std::ios::end);
        const long long L = in.tellg();
        in.seekg(0);
        if (L == 0)
            return true;
        // The length field takes ten bytes and the list at least two, so a file this short holds
        // no usable member. It is refused without a report.
        if (L <= 12)
            return false;
        // pos counts from one while seekg counts from zero, hence the minus one when jumping. The
        // length field fills pos to pos + 9, which must not pass L.
        long long pos = 1;
        while (pos <= L) {
            if (pos + 10 - 1 > L)
                Fallo("El contenedor termina dentro de la cabecera de la posición " + std::to_string(pos) +
                      ".");
            std::string campo(10, '\0');
            in.read(campo.data(), 10);
            const std::string digitos(SinEspacios(campo.substr(0, 9)));
            if (digitos.empty() || !SoloDigitos(digitos) || campo[9] != ' ')
                Fallo("La cabecera de la posición " + std::to_string(pos) + " no es válida.");
            // At most nine digits get here, so the conversion cannot overflow. n includes the two
            // bytes of the line break after the list.
            const long long n = std::stoll(digitos);
            if (n < 2 || pos + 10 + n - 1 > L)
                Fallo("La cabecera de la posición " + std::to_string(pos) +
                      " es más larga que el contenedor.");
            std::string cabecera(static_cast<size_t>(n), '\0');
            in.read(cabecera.data(), n);
            const long long datos = pos + 10 + n;
            Coleccion items;
            // n counts code page bytes, so the list is read raw and converted to UTF-8 only
            // afterwards.
            booDescomponerRegistroLlaves(plataforma::AnsiAUtf8(cabecera), items);
            if (items.Count() < 3)
                Fallo("La cabecera de la posición " + std::to_string(pos) +
                      " no tiene tamaño, nombre y descripción.");
            const std::string tam = TextoDeValor(items.Item(1L));
            const std::string nombre = TextoDeValor(items.Item(2L));
            if (tam.empty() || tam.size() > 10 || !SoloDigitos(tam))
                Fallo("El tamaño '" + tam + "' del miembro '" + nombre + "' no es un número.");
            const long long tamano = std::stoll(tam);
            // L - datos + 1 is what remains from the first data byte on: with L 27 and datos 26 it
            // is 2, so a declared 500 is refused. The other limit keeps the size within a 32-bit
            // long.
            if (tamano > L - datos + 1 || tamano > 2147483647LL)
                Fallo("El miembro '" + nombre + "' declara " + tam + " bytes y el contenedor no los tiene.");
            if (!NombreSeguro(nombre))
                Fallo("El nombre de miembro '" + nombre + "' no está permitido.");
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
    } catch (const std::exception& e) {
        InformarError(e, "Cargar");
        return false;
    }
}

bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero,
                                           const std::string& p_strDescripcion)
{
    const std::string titulo = "Agregar Archivo: '" + p_strFichero + "'.";
    try {
        const std::string ruta(SinEspacios(p_strFichero));
        std::error_code ec;
        const auto tamano = std::filesystem::file_size(ruta, ec);
        if (ec)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        if (m_nombre.empty())
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        if (tamano > 2147483647ULL)
            Fallo("El fichero '" + ruta + "' es demasiado grande para el contenedor.");
        std::ifstream in(ruta, std::ios::binary);
        if (!in)
            plataforma::Lanzar(plataforma::errPermisoDenegado);
        Coleccion items;
        items.Add(std::to_string(tamano));
        items.Add(strExtraerNombreFichero(ruta));
        items.Add(p_strDescripcion);
        const auto lista = plataforma::Utf8AAnsi(strComponerRegistroLlaves(items));
        if (!lista)
            Fallo("El nombre o la descripción tienen caracteres que el contenedor no admite.");
        // The count takes in the two bytes of the line break and is padded to nine digits: a list
        // of 19 bytes gives 000000021.
        std::string longitud = std::to_string(lista->size() + 2);
        longitud = std::string(9 - std::min<size_t>(9, longitud.size()), '0') + longitud;
        std::fstream out(m_nombre, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
        if (!out)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        const auto antes = out.tellp();
        const std::string linea = longitud + " " + *lista + "\r\n";
        try {
            out.write(linea.data(), static_cast<std::streamsize>(linea.size()));
            Copiar(in, out, static_cast<long>(tamano), 5000);
        } catch (...) {
            // A header without all its bytes would misplace every later member: undo the append.
            out.close();
            // The stream is closed first so that no buffered bytes land after the cut. The
            // error_code form does not throw, so the original exception is the one reported.
            std::filesystem::resize_file(m_nombre, static_cast<std::uintmax_t>(antes), ec);
            throw;
        }
    } catch (const std::exception& e) {
        InformarError(e, titulo);
        return false;
    }
    // The output stream has closed with its block by now, so the reload sees the whole member.
    return booCargarIndice();
}

// Extracts one member, or all of them when p_lngFichero is 0, in which case the new name is
// ignored. It stops at the first failure and leaves the files already written. p_strNuevaRuta is
// also an output: if empty, it comes back as the container's folder.
bool clsFicheroMultiple::booExtraerFichero(long p_lngFichero, std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre)
{
    try {
        p_strNuevaRuta = std::string(SinEspacios(p_strNuevaRuta));
        if (p_strNuevaRuta.empty())
            p_strNuevaRuta = strExtraerRuta(m_nombre);
        const long desde = p_lngFichero == 0 ? 1 : p_lngFichero;
        const long hasta = p_lngFichero == 0 ? lngItemNumero() : p_lngFichero;
        for (long i = desde; i <= hasta; ++i) {
            const bool nuevoNombre = p_lngFichero > 0 && !p_strNuevoNombre.empty();
            const std::string destino =
                strComponerRuta(p_strNuevaRuta, nuevoNombre ? p_strNuevoNombre : strItemNombre(i));
            std::error_code ec;
            // Checked before opening, because ofstream would follow the link and truncate the file
            // it points to.
            if (std::filesystem::is_symlink(destino, ec))
                Fallo("El destino '" + destino + "' es un enlace; no se escribe.");
            std::ofstream out(destino, std::ios::binary | std::ios::trunc);
            if (!out)
                plataforma::Lanzar(plataforma::errRutaNoEncontrada);
            const Coleccion* e = Entrada(i);
            if (!e)
                plataforma::Lanzar(plataforma::errSubindice);
            std::ifstream in(m_nombre, std::ios::binary);
            if (!in)
                plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
            in.seekg(lngItemPosicion(i) - 1);
            Copiar(in, out, lngItemTamaño(i), 10000);
        }
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "");
        return false;
    }
}

// Member numbers run from 1 to Count; outside that range the result is null. The index owns the
// entry, so the pointer must not be kept across a reload.
const Coleccion* clsFicheroMultiple::Entrada(long indice) const
{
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
    const Coleccion* e = Entrada(p_lngIndice);
    return e ? e->Item(std::string_view("POSICION")).CLng() : 0;
}

// A result of 0 is ambiguous: it stands for an empty member as well as for a number out of range.
long clsFicheroMultiple::lngItemTamaño(long p_lngIndice) const
{
    const Coleccion* e = Entrada(p_lngIndice);
    return e ? e->Item(std::string_view("TAMAÑO")).CLng() : 0;
}

} // namespace tramas
