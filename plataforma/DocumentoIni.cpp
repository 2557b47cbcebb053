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

#include <deque>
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

// One line as read. Its text looks into storage that outlives it (the decoded file, or a
// string the document keeps for each line it wrote), so a line costs no allocation.
struct Linea {
    std::string_view texto; // without its end
    Tipo tipo = Tipo::Otra;
    std::string_view nombre; // section or key name, trimmed
    std::string_view valor;  // keys only: trimmed, quotes kept

    std::string_view Limpia() const { return Recortar(texto); }
};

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
    const size_t igual = limpio.find('=');
    if (igual == std::string_view::npos)
        return linea; // no key: kept as it is
    linea.tipo = Tipo::Clave;
    linea.nombre = Recortar(limpio.substr(0, igual));
    linea.valor = Recortar(limpio.substr(igual + 1));
    return linea;
}

// Name (compared without case) -> the first line or section of the name. The names look into
// the lines' storage.
using Indice = std::unordered_map<std::string_view, size_t, HashSinCaso, IgualSinCaso>;

struct Seccion {
    bool cabecera = true; // false for the lines before the first section
    Linea titulo;
    std::vector<Linea> lineas;
    std::vector<std::string_view> cola; // blank lines after the last other one: new keys go before them
    bool borrada = false;

    // The key index is built on the first look-up into the section, so that a caller that
    // reads one key of a large file indexes one section.
    const Indice& Claves() const
    {
        if (!m_indexada) {
            m_claves.reserve(lineas.size());
            for (size_t i = 0; i < lineas.size(); ++i)
                if (lineas[i].tipo == Tipo::Clave)
                    Indexar(i);
            m_indexada = true;
        }
        return m_claves;
    }
    const Linea* Buscar(std::string_view clave) const
    {
        const Indice& claves = Claves();
        const auto it = claves.find(Recortar(clave));
        return it == claves.end() ? nullptr : &lineas[it->second];
    }
    Linea* Buscar(std::string_view clave) { return const_cast<Linea*>(std::as_const(*this).Buscar(clave)); }
    // A line that is only the key's name, without "=": a write of the key fills it in place,
    // as the profile functions do, so that the file keeps one line of the name.
    std::optional<size_t> BuscarSinIgual(std::string_view clave) const
    {
        for (size_t i = 0; i < lineas.size(); ++i)
            if (lineas[i].tipo == Tipo::Otra && IgualesSinCaso(lineas[i].Limpia(), Recortar(clave)) &&
                lineas[i].Limpia().front() != ';')
                return i;
        return std::nullopt;
    }
    void Poner(size_t i, const Linea& linea)
    {
        lineas[i] = linea;
        if (m_indexada)
            Indexar(i);
    }
    void Anadir(const Linea& linea)
    {
        lineas.push_back(linea);
        if (m_indexada)
            Indexar(lineas.size() - 1);
    }
    void Borrar(std::string_view clave)
    {
        Claves();
        const auto it = m_claves.find(Recortar(clave));
        if (it == m_claves.end())
            return;
        Linea& linea = lineas[it->second];
        linea.tipo = Tipo::Borrada;
        m_claves.erase(it);
        // The next line of the name, if any, becomes the key.
        if (m_repetidas)
            for (size_t i = 0; i < lineas.size(); ++i)
                if (lineas[i].tipo == Tipo::Clave && IgualesSinCaso(lineas[i].nombre, linea.nombre)) {
                    m_claves.emplace(lineas[i].nombre, i);
                    break;
                }
    }

  private:
    // A key without a name ("=value") is listed among the lines but never read.
    void Indexar(size_t i) const
    {
        if (!lineas[i].nombre.empty() && !m_claves.emplace(lineas[i].nombre, i).second)
            m_repetidas = true;
    }

    mutable Indice m_claves;
    mutable bool m_indexada = false;
    mutable bool m_repetidas = false; // some key name appears twice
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

// Names that read back as themselves: not empty, no line break, a key without "=".
bool NombresValidos(std::string_view seccion, const std::string_view* clave)
{
    if (Recortar(seccion).empty() || TieneSaltos(seccion))
        return false;
    return !clave ||
           (!Recortar(*clave).empty() && !TieneSaltos(*clave) && clave->find('=') == std::string_view::npos);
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
    bool bien = ::fchmod(fd, ModoParaSustituir(destino)) == 0;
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

std::string RecortarBlancosIni(std::string_view s)
{
    return std::string(Recortar(s));
}

struct DocumentoIni::Datos {
    std::string ruta;
    Codificacion codificacion = Codificacion::Ansi;
    bool legible = true;
    bool cambiado = false;
    std::string texto;               // the file decoded; the lines read look into it
    std::deque<std::string> propias; // the lines written since (a deque keeps them in place)
    std::vector<Seccion> secciones;  // the first holds the lines before any section
    Indice indice;
    bool repetidas = false;

    Datos() { secciones.emplace_back().cabecera = false; }

    void Leer(std::string_view bytes)
    {
        texto = Decodificar(bytes, codificacion);
        for (const std::string_view linea : VistasDeLineas(texto)) {
            const Linea l = Analizar(linea);
            if (l.tipo == Tipo::Seccion) {
                Cerrar(secciones.back());
                secciones.emplace_back().titulo = l;
                Indexar(secciones.size() - 1);
            } else {
                secciones.back().lineas.push_back(l);
            }
        }
        Cerrar(secciones.back());
    }

    Linea Nueva(std::string linea) { return Analizar(propias.emplace_back(std::move(linea))); }

    // Moves the section's trailing blank lines to its tail.
    static void Cerrar(Seccion& s)
    {
        size_t fin = s.lineas.size();
        while (fin > 0 && s.lineas[fin - 1].Limpia().empty())
            --fin;
        for (size_t i = fin; i < s.lineas.size(); ++i)
            s.cola.push_back(s.lineas[i].texto);
        s.lineas.resize(fin);
    }

    void Indexar(size_t i)
    {
        if (!indice.emplace(secciones[i].titulo.nombre, i).second)
            repetidas = true;
    }

    const Seccion* Buscar(std::string_view seccion) const
    {
        const auto it = indice.find(Recortar(seccion));
        return it == indice.end() ? nullptr : &secciones[it->second];
    }
    Seccion* Buscar(std::string_view seccion)
    {
        return const_cast<Seccion*>(std::as_const(*this).Buscar(seccion));
    }

    std::string Texto() const
    {
        std::string salida;
        salida.reserve(texto.size() + texto.size() / 16 + 64);
        auto anadir = [&](std::string_view linea) {
            salida += linea;
            salida += "\r\n";
        };
        for (const Seccion& s : secciones) {
            if (s.borrada)
                continue;
            if (s.cabecera)
                anadir(s.titulo.texto);
            for (const Linea& l : s.lineas)
                if (l.tipo != Tipo::Borrada)
                    anadir(l.texto);
            for (const std::string_view l : s.cola)
                anadir(l);
        }
        return salida;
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
                nombres.emplace_back(s.titulo.nombre);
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
        const Seccion* s = d->Buscar(seccion);
        const Linea* l = s ? s->Buscar(clave) : nullptr;
        if (!l)
            return std::nullopt;
        const std::string_view valor = l->valor;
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
                if (l.tipo == Tipo::Clave && !l.nombre.empty())
                    nombres.emplace_back(l.nombre);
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
                    lineas.push_back(std::string(l.nombre) + "=" + std::string(l.valor));
                else if (l.tipo == Tipo::Otra && !l.Limpia().empty() && l.Limpia().front() != ';')
                    lineas.emplace_back(l.Limpia());
            }
        return lineas;
    });
}

bool DocumentoIni::Escribir(std::string_view seccion, std::string_view clave, std::string_view valor)
{
    const std::string_view nombreSeccion = Recortar(seccion), nombreClave = Recortar(clave);
    if (!NombresValidos(seccion, &clave) || TieneSaltos(valor))
        return false;
    // Only memory can fail; the document may then hold the new section without the key.
    return Callar(false, [&] {
        Seccion* s = d->Buscar(seccion);
        if (!s) {
            const Linea titulo = d->Nueva("[" + std::string(nombreSeccion) + "]");
            d->secciones.emplace_back().titulo = titulo;
            d->Indexar(d->secciones.size() - 1);
            s = &d->secciones.back();
        }
        if (Linea* l = s->Buscar(nombreClave)) {
            // The key keeps the spelling it has in the file.
            std::string texto = std::string(l->nombre) + "=" + std::string(valor);
            if (texto == l->texto)
                return true;
            *l = d->Nueva(std::move(texto));
        } else if (const auto sinIgual = s->BuscarSinIgual(nombreClave)) {
            const std::string_view nombre = s->lineas[*sinIgual].Limpia();
            s->Poner(*sinIgual, d->Nueva(std::string(nombre) + "=" + std::string(valor)));
        } else {
            s->Anadir(d->Nueva(std::string(nombreClave) + "=" + std::string(valor)));
        }
        d->cambiado = true;
        return true;
    });
}

bool DocumentoIni::BorrarClave(std::string_view seccion, std::string_view clave)
{
    if (!NombresValidos(seccion, &clave))
        return false;
    // Only memory can fail (indexing the section); the key then stays.
    return Callar(false, [&] {
        Seccion* s = d->Buscar(seccion);
        if (!s || !s->Buscar(clave))
            return true;
        s->Borrar(clave);
        d->cambiado = true;
        return true;
    });
}

bool DocumentoIni::BorrarSeccion(std::string_view seccion)
{
    if (!NombresValidos(seccion, nullptr))
        return false;
    // Nothing here allocates but re-indexing a repeated name; the section is then gone.
    return Callar(false, [&] {
        const auto it = d->indice.find(Recortar(seccion));
        if (it == d->indice.end())
            return true;
        Seccion& borrada = d->secciones[it->second];
        borrada.borrada = true;
        d->indice.erase(it);
        d->cambiado = true;
        // The next section of the name, if any, becomes the section.
        if (d->repetidas)
            for (size_t i = 0; i < d->secciones.size(); ++i)
                if (d->secciones[i].cabecera && !d->secciones[i].borrada &&
                    IgualesSinCaso(d->secciones[i].titulo.nombre, borrada.titulo.nombre)) {
                    d->indice.emplace(d->secciones[i].titulo.nombre, i);
                    break;
                }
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
