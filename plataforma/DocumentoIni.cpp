// The INI document: the file's lines kept as read, grouped by section, with an index of
// section and key names folded to one case, so that reads and writes cost the same whatever
// the size of the file and the file is written once.
#include "plataforma/DocumentoIni.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace plataforma
{

namespace
{

// Windows reads ANSI files, and Unicode ones when they open with a byte-order mark; a file
// keeps its coding when it is written back.
enum class Codificacion { Ansi, Utf8, Utf16Le, Utf16Be };

enum class Tipo { Otra, Seccion, Clave, Borrada };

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

// One line as read; the name and the value are offsets into its text so that a line costs
// one string.
struct Linea {
    std::string texto; // without its end
    Tipo tipo = Tipo::Otra;
    size_t nombreDesde = 0, nombreLargo = 0;
    size_t valorDesde = 0, valorLargo = 0; // keys only: trimmed, quotes kept

    std::string_view Nombre() const { return std::string_view(texto).substr(nombreDesde, nombreLargo); }
    std::string_view Valor() const { return std::string_view(texto).substr(valorDesde, valorLargo); }
    std::string_view Limpia() const { return Recortar(texto); }
};

size_t Desde(std::string_view todo, std::string_view parte)
{
    return static_cast<size_t>(parte.data() - todo.data());
}

Linea Analizar(std::string texto)
{
    Linea linea;
    linea.texto = std::move(texto);
    const std::string_view todo = linea.texto;
    const std::string_view limpio = Recortar(todo);
    if (limpio.empty() || limpio.front() == ';')
        return linea;
    std::string_view nombre;
    if (limpio.front() == '[') {
        const size_t cierre = limpio.find(']');
        linea.tipo = Tipo::Seccion;
        nombre = Recortar(
            limpio.substr(1, cierre == std::string_view::npos ? std::string_view::npos : cierre - 1));
    } else {
        const size_t igual = limpio.find('=');
        if (igual == std::string_view::npos)
            return linea; // no key: kept as it is
        linea.tipo = Tipo::Clave;
        nombre = Recortar(limpio.substr(0, igual));
        const std::string_view valor = Recortar(limpio.substr(igual + 1));
        linea.valorDesde = valor.empty() ? 0 : Desde(todo, valor);
        linea.valorLargo = valor.size();
    }
    linea.nombreDesde = nombre.empty() ? 0 : Desde(todo, nombre);
    linea.nombreLargo = nombre.size();
    return linea;
}

std::string Indice(std::string_view nombre)
{
    return Plegar(Recortar(nombre));
}

struct Seccion {
    bool cabecera = true; // false for the lines before the first section
    Linea titulo;
    std::vector<Linea> lineas;
    std::vector<std::string> cola; // blank lines after the last other one: new keys go before them
    std::unordered_map<std::string, size_t> claves; // folded name -> first line of the key
    bool repetidas = false;                         // some key name appears twice
    bool borrada = false;

    // A key without a name ("=value") is listed among the lines but never read.
    void Indexar(size_t i)
    {
        if (lineas[i].nombreLargo == 0)
            return;
        if (!claves.emplace(Indice(lineas[i].Nombre()), i).second)
            repetidas = true;
    }
    void Reindexar(const std::string& indice)
    {
        for (size_t i = 0; i < lineas.size(); ++i)
            if (lineas[i].tipo == Tipo::Clave && Indice(lineas[i].Nombre()) == indice) {
                claves.emplace(indice, i);
                return;
            }
    }
};

std::string Decodificar(std::string_view bytes, Codificacion& codificacion)
{
    auto desdeQt = [&](QStringConverter::Encoding e, size_t marca) {
        QStringDecoder decodificador(e);
        const QString texto =
            decodificador(QByteArrayView(bytes.data() + marca, static_cast<qsizetype>(bytes.size() - marca)));
        return texto.toStdString();
    };
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        codificacion = Codificacion::Utf8;
        return desdeQt(QStringConverter::Utf8, 3);
    }
    if (bytes.starts_with("\xFF\xFE")) {
        codificacion = Codificacion::Utf16Le;
        return desdeQt(QStringConverter::Utf16LE, 2);
    }
    if (bytes.starts_with("\xFE\xFF")) {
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

bool TieneSaltos(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A bare name is looked up in the Windows folder, as the profile functions do.
std::string RutaDeFichero(const std::string& fichero)
{
    if (!fichero.empty() && fichero.find_first_of("/\\") == std::string::npos)
        return ResolverRuta(UnirRuta(CarpetaWindows(), fichero));
    return ResolverRuta(fichero);
}

// Writes through a temporary beside the file and a rename, so that a failed write leaves the
// old file whole. The new file keeps the old one's permissions.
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
    struct stat info;
    const bool existe = ::stat(destino.c_str(), &info) == 0;
    // Something that is no file, or a file we may not read (its content would be lost) or
    // write, stays as it is, although the folder would let us replace it.
    if (existe && (!S_ISREG(info.st_mode) || ::access(destino.c_str(), R_OK | W_OK) != 0))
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

struct DocumentoIni::Datos {
    std::string ruta;
    Codificacion codificacion = Codificacion::Ansi;
    bool legible = true;
    bool cambiado = false;
    std::vector<Seccion> secciones;                 // the first holds the lines before any section
    std::unordered_map<std::string, size_t> indice; // folded name -> first section of the name
    bool repetidas = false;

    Datos() { secciones.emplace_back().cabecera = false; }

    void Leer(std::string_view bytes)
    {
        for (std::string& texto : PartirLineas(Decodificar(bytes, codificacion))) {
            Linea linea = Analizar(std::move(texto));
            if (linea.tipo == Tipo::Seccion) {
                Cerrar(secciones.back());
                Seccion& nueva = secciones.emplace_back();
                nueva.titulo = std::move(linea);
                Indexar(secciones.size() - 1);
                continue;
            }
            Seccion& actual = secciones.back();
            actual.lineas.push_back(std::move(linea));
            if (actual.lineas.back().tipo == Tipo::Clave)
                actual.Indexar(actual.lineas.size() - 1);
        }
        Cerrar(secciones.back());
    }

    // Moves the section's trailing blank lines to its tail.
    static void Cerrar(Seccion& s)
    {
        size_t fin = s.lineas.size();
        while (fin > 0 && s.lineas[fin - 1].Limpia().empty())
            --fin;
        for (size_t i = fin; i < s.lineas.size(); ++i)
            s.cola.push_back(std::move(s.lineas[i].texto));
        s.lineas.resize(fin);
    }

    void Indexar(size_t i)
    {
        if (!indice.emplace(Indice(secciones[i].titulo.Nombre()), i).second)
            repetidas = true;
    }

    const Seccion* Buscar(std::string_view seccion) const
    {
        const auto it = indice.find(Indice(seccion));
        return it == indice.end() ? nullptr : &secciones[it->second];
    }
    Seccion* Buscar(std::string_view seccion)
    {
        return const_cast<Seccion*>(std::as_const(*this).Buscar(seccion));
    }
    static const Linea* Clave(const Seccion* s, std::string_view clave)
    {
        if (!s)
            return nullptr;
        const auto it = s->claves.find(Indice(clave));
        return it == s->claves.end() ? nullptr : &s->lineas[it->second];
    }

    std::string Texto() const
    {
        std::string texto;
        auto anadir = [&](std::string_view linea) {
            texto += linea;
            texto += "\r\n";
        };
        for (const Seccion& s : secciones) {
            if (s.borrada)
                continue;
            if (s.cabecera)
                anadir(s.titulo.texto);
            for (const Linea& l : s.lineas)
                if (l.tipo != Tipo::Borrada)
                    anadir(l.texto);
            for (const std::string& l : s.cola)
                anadir(l);
        }
        return texto;
    }
};

DocumentoIni::DocumentoIni() : d(std::make_unique<Datos>()) {}
DocumentoIni::~DocumentoIni() = default;
DocumentoIni::DocumentoIni(DocumentoIni&&) noexcept = default;
DocumentoIni& DocumentoIni::operator=(DocumentoIni&&) noexcept = default;

DocumentoIni DocumentoIni::Abrir(const std::string& fichero)
{
    DocumentoIni doc;
    // A file that cannot be read or parsed (memory) gives an empty document that is never
    // written over the file.
    const bool leido = Callar(false, [&] {
        doc.d->ruta = RutaDeFichero(fichero);
        if (!BuscarRuta(doc.d->ruta))
            return true;
        const auto bytes = LeerFichero(doc.d->ruta);
        if (!bytes)
            return false;
        doc.d->Leer(*bytes);
        return true;
    });
    if (!leido) {
        std::string ruta = std::move(doc.d->ruta);
        doc.d = std::make_unique<Datos>();
        doc.d->ruta = std::move(ruta);
        doc.d->legible = false;
    }
    return doc;
}

DocumentoIni DocumentoIni::DesdeBytes(std::string_view bytes)
{
    DocumentoIni doc;
    // Only memory can fail here; the document is then empty.
    if (!Callar(false, [&] {
            doc.d->Leer(bytes);
            return true;
        }))
        doc.d = std::make_unique<Datos>();
    return doc;
}

const std::string& DocumentoIni::Ruta() const
{
    return d->ruta;
}

bool DocumentoIni::Legible() const
{
    return d->legible;
}

bool DocumentoIni::Cambiado() const
{
    return d->cambiado;
}

std::vector<std::string> DocumentoIni::Secciones() const
{
    // Reads answer nothing on failure, as the profile functions give their defaults.
    return Callar(std::vector<std::string>{}, [&] {
        std::vector<std::string> nombres;
        for (const Seccion& s : d->secciones)
            if (s.cabecera && !s.borrada)
                nombres.emplace_back(s.titulo.Nombre());
        return nombres;
    });
}

bool DocumentoIni::ExisteSeccion(std::string_view seccion) const
{
    return Callar(false, [&] { return d->Buscar(seccion) != nullptr; });
}

std::optional<std::string> DocumentoIni::Valor(std::string_view seccion, std::string_view clave) const
{
    return Callar(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
        const Linea* l = Datos::Clave(d->Buscar(seccion), clave);
        if (!l)
            return std::nullopt;
        const std::string_view valor = l->Valor();
        if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
            valor.back() == valor.front())
            return std::string(valor.substr(1, valor.size() - 2));
        return std::string(valor);
    });
}

std::vector<std::string> DocumentoIni::Claves(std::string_view seccion) const
{
    return Callar(std::vector<std::string>{}, [&] {
        std::vector<std::string> nombres;
        if (const Seccion* s = d->Buscar(seccion))
            for (const Linea& l : s->lineas)
                if (l.tipo == Tipo::Clave && l.nombreLargo > 0)
                    nombres.emplace_back(l.Nombre());
        return nombres;
    });
}

std::vector<std::string> DocumentoIni::Lineas(std::string_view seccion) const
{
    return Callar(std::vector<std::string>{}, [&] {
        std::vector<std::string> lineas;
        if (const Seccion* s = d->Buscar(seccion))
            for (const Linea& l : s->lineas) {
                if (l.tipo == Tipo::Clave)
                    lineas.push_back(std::string(l.Nombre()) + "=" + std::string(l.Valor()));
                else if (l.tipo == Tipo::Otra && !l.Limpia().empty() && l.Limpia().front() != ';')
                    lineas.emplace_back(l.Limpia());
            }
        return lineas;
    });
}

bool DocumentoIni::Escribir(std::string_view seccion, std::string_view clave, std::string_view valor)
{
    const std::string_view nombreSeccion = Recortar(seccion), nombreClave = Recortar(clave);
    if (nombreSeccion.empty() || nombreClave.empty() || clave.find('=') != std::string_view::npos ||
        TieneSaltos(seccion) || TieneSaltos(clave) || TieneSaltos(valor))
        return false;
    // Only memory can fail; the document may then hold the new section without the key.
    return Callar(false, [&] {
        Seccion* s = d->Buscar(seccion);
        if (!s) {
            d->secciones.emplace_back().titulo = Analizar("[" + std::string(nombreSeccion) + "]");
            d->Indexar(d->secciones.size() - 1);
            s = &d->secciones.back();
        }
        const auto it = s->claves.find(Indice(clave));
        if (it == s->claves.end()) {
            s->lineas.push_back(Analizar(std::string(nombreClave) + "=" + std::string(valor)));
            s->Indexar(s->lineas.size() - 1);
        } else {
            Linea& l = s->lineas[it->second];
            // The key keeps the spelling it has in the file.
            std::string texto = std::string(l.Nombre()) + "=" + std::string(valor);
            if (texto == l.texto)
                return true;
            l = Analizar(std::move(texto));
        }
        d->cambiado = true;
        return true;
    });
}

void DocumentoIni::BorrarClave(std::string_view seccion, std::string_view clave)
{
    // Only memory can fail (re-indexing a repeated name); the key is then gone from the index.
    Callar(false, [&] {
        Seccion* s = d->Buscar(seccion);
        if (!s)
            return false;
        const std::string indice = Indice(clave);
        const auto it = s->claves.find(indice);
        if (it == s->claves.end())
            return false;
        s->lineas[it->second].tipo = Tipo::Borrada;
        s->claves.erase(it);
        if (s->repetidas)
            s->Reindexar(indice);
        d->cambiado = true;
        return true;
    });
}

void DocumentoIni::BorrarSeccion(std::string_view seccion)
{
    // As BorrarClave.
    Callar(false, [&] {
        const std::string indice = Indice(seccion);
        const auto it = d->indice.find(indice);
        if (it == d->indice.end())
            return false;
        d->secciones[it->second].borrada = true;
        d->indice.erase(it);
        if (d->repetidas)
            for (size_t i = 0; i < d->secciones.size(); ++i)
                if (d->secciones[i].cabecera && !d->secciones[i].borrada &&
                    Indice(d->secciones[i].titulo.Nombre()) == indice) {
                    d->indice.emplace(indice, i);
                    break;
                }
        d->cambiado = true;
        return true;
    });
}

std::optional<std::string> DocumentoIni::Bytes() const
{
    return Callar(std::optional<std::string>{}, [&] { return Codificar(d->Texto(), d->codificacion); });
}

bool DocumentoIni::Guardar()
{
    if (!d->legible || d->ruta.empty())
        return false;
    if (!d->cambiado)
        return true;
    return Guardar(d->ruta);
}

bool DocumentoIni::Guardar(const std::string& fichero)
{
    if (!d->legible)
        return false;
    // A failed write is reported by the answer, as WritePrivateProfileString reports it.
    return Callar(false, [&] {
        const std::string ruta = RutaDeFichero(fichero);
        const auto bytes = Bytes();
        if (!bytes || !Reemplazar(ruta, *bytes))
            return false;
        d->ruta = ruta;
        d->cambiado = false;
        return true;
    });
}

} // namespace plataforma
