// INI files read and written with the rules of the Windows profile functions. Each call reads
// and parses the file once; a write rebuilds the text, keeping every line it does not touch,
// and replaces the file through a temporary in the same folder.
#include "plataforma/Ini.h"

#include "plataforma/Carpetas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma
{

namespace
{

// Windows reads ANSI files, and Unicode ones when they open with a byte-order mark; a file
// keeps its coding when it is written back.
enum class Codificacion { Ansi, Utf8, Utf16Le, Utf16Be };

enum class Tipo { Otra, Seccion, Clave };

struct Linea {
    std::string_view texto; // the whole line, without its end
    Tipo tipo = Tipo::Otra;
    std::string_view nombre; // section or key name, trimmed
    std::string_view valor;  // trimmed, quotes kept
    bool conValor = false;   // a key line with '='
};

// The lines look into `texto`, so a document is never copied or moved.
struct Documento {
    explicit Documento(const std::string& fichero);
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;

    std::string ruta; // the file found whatever its case, or the path to create
    Codificacion codificacion = Codificacion::Ansi;
    std::string texto; // UTF-8
    std::vector<Linea> lineas;
    // False when the file exists but cannot be read: writing over it would lose its content.
    bool legible = true;
};

bool EsBlanco(char c)
{
    // Ctrl-Z ends old DOS files and counts as a blank, as the profile functions treat it.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Recortar(std::string_view s)
{
    while (!s.empty() && EsBlanco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && EsBlanco(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EsAsciiVista(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Names compare without case; the ASCII path avoids building folded copies for every line.
bool MismoNombre(std::string_view a, std::string_view b)
{
    if (EsAsciiVista(a) && EsAsciiVista(b)) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z')
                x = static_cast<char>(x - 32);
            if (y >= 'a' && y <= 'z')
                y = static_cast<char>(y - 32);
            if (x != y)
                return false;
        }
        return true;
    }
    return IgualesSinCaso(a, b);
}

Linea Analizar(std::string_view texto)
{
    Linea linea;
    linea.texto = texto;
    const std::string_view limpio = Recortar(texto);
    if (limpio.empty() || limpio.front() == ';')
        return linea;
    if (limpio.front() == '[') {
        const size_t cierre = limpio.find(']');
        linea.tipo = Tipo::Seccion;
        linea.nombre = Recortar(
            limpio.substr(1, cierre == std::string_view::npos ? std::string_view::npos : cierre - 1));
        return linea;
    }
    linea.tipo = Tipo::Clave;
    const size_t igual = limpio.find('=');
    if (igual == std::string_view::npos) {
        linea.nombre = limpio;
        return linea;
    }
    linea.nombre = Recortar(limpio.substr(0, igual));
    linea.valor = Recortar(limpio.substr(igual + 1));
    linea.conValor = true;
    return linea;
}

std::string Decodificar(const std::string& bytes, Codificacion& codificacion)
{
    auto desdeQt = [&](QStringConverter::Encoding e, size_t marca) {
        QStringDecoder decodificador(e);
        const QString texto =
            decodificador(QByteArrayView(bytes.data() + marca, static_cast<qsizetype>(bytes.size() - marca)));
        return texto.toStdString();
    };
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        codificacion = Codificacion::Utf8;
        return desdeQt(QStringConverter::Utf8, 3);
    }
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
        codificacion = Codificacion::Utf16Le;
        return desdeQt(QStringConverter::Utf16LE, 2);
    }
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0) {
        codificacion = Codificacion::Utf16Be;
        return desdeQt(QStringConverter::Utf16BE, 2);
    }
    codificacion = Codificacion::Ansi;
    return AnsiAUtf8(bytes);
}

std::optional<std::string> Codificar(const std::string& texto, Codificacion codificacion)
{
    auto haciaQt = [&](QStringConverter::Encoding e, const char* marca) {
        QStringEncoder codificador(e);
        const QByteArray bytes = codificador(QString::fromStdString(texto));
        return std::string(marca) + std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    };
    switch (codificacion) {
    case Codificacion::Utf8:
        return "\xEF\xBB\xBF" + texto;
    case Codificacion::Utf16Le:
        return haciaQt(QStringConverter::Utf16LE, "\xFF\xFE");
    case Codificacion::Utf16Be:
        return haciaQt(QStringConverter::Utf16BE, "\xFE\xFF");
    case Codificacion::Ansi:
        break;
    }
    return Utf8AAnsi(texto);
}

// Reads the file once; a missing or unreadable file is an empty document.
Documento::Documento(const std::string& fichero)
{
    const auto encontrada = BuscarRuta(fichero);
    ruta = encontrada ? *encontrada : ResolverRuta(fichero);
    const auto bytes = encontrada ? LeerFichero(*encontrada) : std::nullopt;
    if (!bytes) {
        legible = !encontrada;
        return;
    }
    texto = Decodificar(*bytes, codificacion);
    const std::string_view todo = texto;
    size_t inicio = 0;
    while (inicio < todo.size()) {
        size_t fin = inicio;
        while (fin < todo.size() && todo[fin] != '\r' && todo[fin] != '\n')
            ++fin;
        lineas.push_back(Analizar(todo.substr(inicio, fin - inicio)));
        if (fin < todo.size() && todo[fin] == '\r' && fin + 1 < todo.size() && todo[fin + 1] == '\n')
            ++fin;
        inicio = fin + 1;
    }
}

struct Rango {
    size_t cabecera = 0, fin = 0; // the section line and the line after its last one
};

std::optional<Rango> BuscarSeccion(const Documento& doc, std::string_view seccion)
{
    const std::string_view buscada = Recortar(seccion);
    for (size_t i = 0; i < doc.lineas.size(); ++i) {
        if (doc.lineas[i].tipo != Tipo::Seccion || !MismoNombre(doc.lineas[i].nombre, buscada))
            continue;
        size_t fin = i + 1;
        while (fin < doc.lineas.size() && doc.lineas[fin].tipo != Tipo::Seccion)
            ++fin;
        return Rango{i, fin};
    }
    return std::nullopt;
}

std::optional<size_t> BuscarClave(const Documento& doc, const Rango& rango, std::string_view clave)
{
    const std::string_view buscada = Recortar(clave);
    for (size_t i = rango.cabecera + 1; i < rango.fin; ++i)
        if (doc.lineas[i].tipo == Tipo::Clave && MismoNombre(doc.lineas[i].nombre, buscada))
            return i;
    return std::nullopt;
}

std::string QuitarComillas(std::string_view valor)
{
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
        return std::string(valor.substr(1, valor.size() - 2));
    return std::string(valor);
}

// The items as a buffer of `tamano` characters holds them: each item and its terminator, one
// more terminator at the end; the item that does not fit is cut and ends the list.
std::vector<std::string> CortarLista(const std::vector<std::string>& elementos, long tamano)
{
    std::vector<std::string> salida;
    long libre = tamano - 1;
    for (const std::string& elemento : elementos) {
        if (libre < 2)
            break;
        const long largo = Len(elemento);
        if (largo + 1 > libre) {
            salida.push_back(Left(elemento, libre - 1));
            break;
        }
        salida.push_back(elemento);
        libre -= largo + 1;
    }
    return salida;
}

// The key lines of a section as a buffer of `tamano` characters holds them: "key=value"
// lines, or the key names alone.
std::vector<std::string> ClavesDeSeccion(const std::string& seccion, long tamano, const std::string& fichero,
                                         bool conValores)
{
    try {
        const Documento doc(fichero);
        std::vector<std::string> lineas;
        if (const auto rango = BuscarSeccion(doc, seccion))
            for (size_t i = rango->cabecera + 1; i < rango->fin; ++i) {
                const Linea& l = doc.lineas[i];
                if (l.tipo != Tipo::Clave)
                    continue;
                if (conValores && l.conValor)
                    lineas.push_back(std::string(l.nombre) + "=" + std::string(l.valor));
                else if (conValores || !l.nombre.empty())
                    lineas.emplace_back(l.nombre);
            }
        return CortarLista(lineas, tamano);
    } catch (const std::exception&) {
        return {};
    }
}

bool TieneSaltos(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Writes through a temporary beside the file and a rename, so that a failed write leaves
// the old file whole. The new file keeps the old one's permissions.
bool Reemplazar(const std::string& ruta, const std::string& bytes)
{
    std::error_code ec;
    std::string destino = ruta;
    if (std::filesystem::is_symlink(destino, ec)) {
        const auto real = std::filesystem::canonical(destino, ec);
        if (ec)
            return false;
        destino = real.string();
    }
    // A read-only file stays as it is, although the folder would let us replace it.
    struct stat info;
    const bool existe = ::stat(destino.c_str(), &info) == 0;
    if (existe && ::access(destino.c_str(), W_OK) != 0)
        return false;
    std::string plantilla = destino + ".XXXXXX";
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0)
        return false;
    mode_t modo;
    if (existe) {
        modo = info.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    bool bien = ::fchmod(fd, modo) == 0;
    for (size_t hecho = 0; bien && hecho < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n <= 0)
            bien = false;
        else
            hecho += static_cast<size_t>(n);
    }
    bien = ::fsync(fd) == 0 && bien;
    bien = ::close(fd) == 0 && bien;
    bien = bien && ::rename(plantilla.c_str(), destino.c_str()) == 0;
    if (!bien)
        ::unlink(plantilla.c_str());
    return bien;
}

} // namespace

std::string GetPrivateProfileString(const std::string& seccion, const std::string& clave,
                                    const std::string& porDefecto, long tamano, const std::string& fichero)
{
    if (tamano <= 1)
        return {};
    try {
        const Documento doc(fichero);
        if (!Recortar(clave).empty())
            if (const auto rango = BuscarSeccion(doc, seccion))
                if (const auto i = BuscarClave(doc, *rango, clave); i && doc.lineas[*i].conValor)
                    return Left(QuitarComillas(doc.lineas[*i].valor), tamano - 1);
        // The profile functions drop the default's trailing blanks.
        return Left(RTrim(porDefecto), tamano - 1);
    } catch (const std::exception&) {
        return {};
    }
}

long GetPrivateProfileInt(const std::string& seccion, const std::string& clave, long porDefecto,
                          const std::string& fichero)
{
    const std::string valor = GetPrivateProfileString(seccion, clave, "", 256, fichero);
    if (valor.empty())
        return porDefecto;
    // Leading digits with a sign, as the profile functions read them: "12abc" is 12, "abc" 0;
    // a number beyond 32 bits wraps as it does there.
    size_t i = 0;
    while (i < valor.size() && EsBlanco(valor[i]))
        ++i;
    bool negativo = false;
    if (i < valor.size() && (valor[i] == '-' || valor[i] == '+'))
        negativo = valor[i++] == '-';
    uint32_t n = 0;
    for (; i < valor.size() && valor[i] >= '0' && valor[i] <= '9'; ++i)
        n = n * 10u + static_cast<uint32_t>(valor[i] - '0');
    if (negativo)
        n = 0u - n;
    return static_cast<int32_t>(n);
}

std::vector<std::string> GetPrivateProfileSection(const std::string& seccion, long tamano,
                                                  const std::string& fichero)
{
    return ClavesDeSeccion(seccion, tamano, fichero, true);
}

std::vector<std::string> GetPrivateProfileKeyNames(const std::string& seccion, long tamano,
                                                   const std::string& fichero)
{
    return ClavesDeSeccion(seccion, tamano, fichero, false);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fichero)
{
    try {
        const Documento doc(fichero);
        std::vector<std::string> nombres;
        for (const Linea& l : doc.lineas)
            if (l.tipo == Tipo::Seccion)
                nombres.emplace_back(l.nombre);
        return nombres;
    } catch (const std::exception&) {
        return {};
    }
}

bool WritePrivateProfileString(const std::string& seccion, const std::optional<std::string>& clave,
                               const std::optional<std::string>& valor, const std::string& fichero)
{
    try {
        // A line break would turn the text into other keys or sections when read back.
        if (Recortar(seccion).empty() || TieneSaltos(seccion) || (clave && TieneSaltos(*clave)) ||
            (valor && TieneSaltos(*valor)))
            return false;
        if (clave && (Recortar(*clave).empty() || clave->find('=') != std::string::npos))
            return false;
        const Documento doc(fichero);
        if (!doc.legible)
            return false;
        std::vector<std::string> lineas;
        lineas.reserve(doc.lineas.size() + 2);
        for (const Linea& l : doc.lineas)
            lineas.emplace_back(l.texto);

        const auto rango = BuscarSeccion(doc, seccion);
        const std::optional<size_t> fila = rango && clave ? BuscarClave(doc, *rango, *clave) : std::nullopt;
        if (!clave) {
            if (!rango)
                return true;
            lineas.erase(lineas.begin() + static_cast<long>(rango->cabecera),
                         lineas.begin() + static_cast<long>(rango->fin));
        } else if (!valor) {
            if (!fila)
                return true;
            lineas.erase(lineas.begin() + static_cast<long>(*fila));
        } else if (fila) {
            // The key keeps the spelling it has in the file.
            lineas[*fila] = std::string(doc.lineas[*fila].nombre) + "=" + *valor;
        } else if (rango) {
            size_t despues = rango->fin;
            while (despues > rango->cabecera + 1 && Recortar(doc.lineas[despues - 1].texto).empty())
                --despues;
            lineas.insert(lineas.begin() + static_cast<long>(despues),
                          std::string(Recortar(*clave)) + "=" + *valor);
        } else {
            lineas.push_back("[" + std::string(Recortar(seccion)) + "]");
            lineas.push_back(std::string(Recortar(*clave)) + "=" + *valor);
        }

        std::string texto;
        texto.reserve(doc.texto.size() + 64);
        for (const std::string& l : lineas)
            texto += l + "\r\n";
        if (texto == doc.texto)
            return true;
        const auto bytes = Codificar(texto, doc.codificacion);
        if (!bytes)
            return false; // a character that the file's code page lacks
        return Reemplazar(doc.ruta, *bytes);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace plataforma
