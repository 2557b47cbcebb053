// Host character fold, version text and file routines of the print module.
#include "print_module/FuncHost.h"

#include "dll/ajustes/clsGestorParametros.h"
#include "dll/rumbo/clsLectorPartes.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if !defined(KV_VERSION_MAYOR) || !defined(KV_VERSION_MENOR) || !defined(KV_VERSION_REVISION)
#error "The build gives the print module's version (print_module/CMakeLists.txt)"
#endif

namespace modimp
{

namespace
{
// Code (Windows-1252) each code becomes.
std::array<unsigned char, 256> TablaHost(bool asterisco)
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        t[c] = static_cast<unsigned char>(c);
    }
    for (int c = 0; c < 32; ++c) {
        t[c] = ' ';
    }
    for (int c : {34, 39, 91, 93, 94, 96, 123, 124, 125, 126, 127}) {
        t[c] = ' ';
    }
    if (asterisco) {
        t[42] = ' ';
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        t[c] = static_cast<unsigned char>(c - 32);
    }
    for (int c = 128; c < 256; ++c) {
        t[c] = ' ';
    }
    auto poner = [&](std::initializer_list<int> codigos, int valor) {
        for (int c : codigos) {
            t[c] = static_cast<unsigned char>(valor);
        }
    };
    auto rango = [&](int a, int b, int valor) {
        for (int c = a; c <= b; ++c) {
            t[c] = static_cast<unsigned char>(valor);
        }
    };
    poner({128}, 'E');
    poner({165, 208, 209, 241}, 209);
    rango(192, 198, 'A'), rango(224, 230, 'A');
    rango(200, 203, 'E'), rango(232, 235, 'E');
    rango(204, 207, 'I'), rango(236, 239, 'I');
    rango(210, 214, 'O'), rango(242, 246, 'O');
    rango(217, 220, 'U'), rango(249, 252, 'U');
    poner({162, 169, 199, 231}, 'C');
    poner({163}, 'L');
    poner({221, 253, 255}, 'Y');
    poner({174}, 'R');
    poner({215}, 'X');
    poner({216, 248}, '0');
    poner({222, 254}, 'P');
    poner({223}, 'B');
    poner({240}, 'O');
    poner({247}, '/');
    return t;
}

// Sixteen bytes at a time, in the compiler's vector type (one SSE2 register on x86-64).
using Bloque = unsigned char __attribute__((vector_size(16)));
constexpr size_t kBloque = sizeof(Bloque);

// How many of the sixteen bytes at `p`, from the first, fold to themselves: blanks, digits,
// capitals and the signs between them, all but the quotes (and the asterisk when it folds).
// Such bytes, most of every record, are passed over without touching them.
inline size_t PlegadosAlPrincipio(const char* p, bool asterisco)
{
    Bloque b;
    std::memcpy(&b, p, kBloque);
    // 0x20 to 0x5A, as one unsigned comparison after the subtraction.
    const auto u = [](char c) { return static_cast<unsigned char>(c); };
    const auto malos = (b - u(0x20) > u(0x3A)) | (b == u('"')) | (b == u('\'')) | (b == u(asterisco ? '*' : '"'));
    uint64_t mitades[2];
    std::memcpy(mitades, &malos, sizeof mitades);
    if ((mitades[0] | mitades[1]) == 0) {
        return kBloque;
    }
    if constexpr (std::endian::native == std::endian::little) {
        // The first byte in memory is the lowest of each half.
        return mitades[0] != 0 ? static_cast<size_t>(std::countr_zero(mitades[0])) / 8
                               : 8 + static_cast<size_t>(std::countr_zero(mitades[1])) / 8;
    }
    return 0;
}

// What each byte of an input line becomes once decoded from its code page and folded: the
// decoding and the fold each take one character to one character, so a line is the bytes'
// results one after the other. Made once from the two routines themselves, so that the fused
// reader cannot drift from them.
struct Plegado {
    char bytes[4] = {};
    uint8_t largo = 0;
};
using TablaEntrada = std::array<Plegado, 256>;

TablaEntrada TablaEntradaHost(bool oem)
{
    TablaEntrada t{};
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::string c = oem ? plataforma::OemAUtf8(byte) : plataforma::AnsiAUtf8(byte);
        booConvertir_Cadena_HOST(c, true);
        // One character of the pages folds to at most a two-byte letter (Ñ); four is room.
        t[b].largo = static_cast<uint8_t>(std::min<size_t>(c.size(), sizeof t[b].bytes));
        c.copy(t[b].bytes, t[b].largo);
    }
    return t;
}
} // namespace

bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco)
{
    static const std::array<unsigned char, 256> conAsterisco = TablaHost(true);
    static const std::array<unsigned char, 256> sinAsterisco = TablaHost(false);
    const auto& tabla = p_booAsterisco ? conAsterisco : sinAsterisco;
    // Plain ASCII, the usual record, folds in place: blocks that fold to themselves are passed
    // over, any other block byte by byte. The walk below takes over at the first byte beyond
    // ASCII and keeps the start already folded (the table gives ASCII for ASCII).
    const size_t n = p_strTexto.size();
    char* texto = p_strTexto.data();
    size_t primero = 0;
    bool ascii = true;
    bool cola = false; // the block that ends the text was looked at
    while (primero < n) {
        if (n - primero >= kBloque) {
            const size_t k = PlegadosAlPrincipio(texto + primero, p_booAsterisco);
            primero += k;
            if (k == kBloque) {
                continue;
            }
        } else if (!cola) {
            cola = true;
            if (n >= kBloque && PlegadosAlPrincipio(texto + n - kBloque, p_booAsterisco) == kBloque) {
                break;
            }
        }
        const auto b = static_cast<unsigned char>(texto[primero]);
        if (b >= 128) {
            ascii = false;
            break;
        }
        texto[primero++] = static_cast<char>(tabla[b]);
    }
    if (ascii) {
        return true;
    }
    // The UTF-8 form of each Windows-1252 code, made once.
    static const std::array<std::string, 256> utf8 = [] {
        std::array<std::string, 256> t;
        for (int c = 0; c < 256; ++c) {
            t[c] = c < 128 ? std::string(1, static_cast<char>(c)) : plataforma::Chr(c);
        }
        return t;
    }();
    return plataforma::Atrapar("booConvertir_Cadena_HOST", [&] {
        std::string salida(p_strTexto, 0, primero);
        salida.reserve(p_strTexto.size());
        size_t i = primero;
        while (i < p_strTexto.size()) {
            if (const auto b = static_cast<unsigned char>(p_strTexto[i]); b < 128) {
                if (tabla[b] < 128) {
                    salida.push_back(static_cast<char>(tabla[b]));
                } else {
                    salida += utf8[tabla[b]];
                }
                ++i;
                continue;
            }
            const size_t inicio = i;
            const char32_t cp = plataforma::utf8::Leer(p_strTexto, i);
            int codigo;
            if (cp < 128) {
                codigo = static_cast<int>(cp);
            } else if (cp >= 0xA0 && cp <= 0xFF) {
                codigo = static_cast<int>(cp); // Latin-1 and Windows-1252 agree here
            } else {
                // The character's Windows-1252 code; one the code page lacks folds to a blank.
                codigo = plataforma::Asc(std::string_view(p_strTexto).substr(inicio, i - inicio));
                if (codigo == '?') {
                    codigo = ' ';
                }
            }
            salida += utf8[tabla[static_cast<unsigned char>(codigo)]];
        }
        // One character in, one character out: the length cannot change.
        p_strTexto = std::move(salida);
    });
}

bool booConvertirEntradaHost(std::string& p_strTexto)
{
    return plataforma::Callar(false, [&] { return booConvertir_Cadena_HOST(p_strTexto, true); });
}

void LeerEntradaHost(std::string_view p_bytes, bool p_booOem, std::string& p_strLinea)
{
    static const TablaEntrada ansi = TablaEntradaHost(false);
    static const TablaEntrada oem = TablaEntradaHost(true);
    const TablaEntrada& tabla = p_booOem ? oem : ansi;
    // Written in place into the line's own buffer, sized for a line of one byte per character
    // and a little room; a line of many two-byte letters grows it.
    const size_t n = p_bytes.size();
    constexpr size_t kHolgura = 4 * kBloque;
    if (p_strLinea.size() < n + kHolgura) {
        p_strLinea.resize(n + kHolgura);
    }
    const char* p = p_bytes.data();
    char* destino = p_strLinea.data();
    size_t salida = 0;
    const auto porTabla = [&](size_t i) {
        const Plegado& c = tabla[static_cast<unsigned char>(p[i])];
        std::memcpy(destino + salida, c.bytes, sizeof c.bytes);
        salida += c.largo;
    };
    const auto conSitio = [&] {
        if (p_strLinea.size() - salida < kHolgura) {
            p_strLinea.resize(2 * p_strLinea.size());
            destino = p_strLinea.data();
        }
    };
    size_t i = 0;
    while (n - i >= kBloque) {
        conSitio();
        // The whole block is copied; the bytes that fold to themselves count.
        const size_t k = PlegadosAlPrincipio(p + i, true);
        std::memcpy(destino + salida, p + i, kBloque);
        salida += k;
        i += k;
        if (k < kBloque) {
            porTabla(i++);
        }
    }
    // The last bytes: whole when the block that ends the line folds to itself, else one by one
    // (at most four bytes each, within the room kept).
    conSitio();
    if (i < n && n >= kBloque && PlegadosAlPrincipio(p + n - kBloque, true) == kBloque) {
        std::memcpy(destino + salida, p + i, n - i);
        salida += n - i;
    } else {
        for (; i < n; ++i) {
            porTabla(i);
        }
    }
    p_strLinea.resize(salida);
}

bool booConvertirSalidaHostModo(std::string& p_strTexto)
{
    return plataforma::Callar(false, [&] { return booConvertir_Cadena_HOST(p_strTexto, false); });
}

std::string strConvertirSalidaHost(std::string& p_strTexto)
{
    if (!booConvertirSalidaHostModo(p_strTexto)) {
        return {};
    }
    return plataforma::Utf8AOem(p_strTexto, ' ');
}

std::string strCarpetaDatos()
{
    std::filesystem::path carpeta;
    if (const char* datos = std::getenv("KTB_DATOS"); datos && *datos) {
        carpeta = datos;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        carpeta = std::filesystem::path(xdg) / "ktb" / "KVM91703";
    } else {
        const char* casa = std::getenv("HOME");
        carpeta = std::filesystem::path(casa ? casa : ".") / ".local" / "share" / "ktb" / "KVM91703";
    }
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    return carpeta.string();
}

int VersionMayor()
{
    return KV_VERSION_MAYOR;
}
int VersionMenor()
{
    return KV_VERSION_MENOR;
}
int VersionRevision()
{
    return KV_VERSION_REVISION;
}

std::string strVersionAplicacion(ajustes::clsGestorParametros& p_objParametros,
                                 const std::string& p_strSufijo)
{
    // A flag that cannot be read counts as not set.
    return strVersionAplicacion(plataforma::Callar(false, [&] { return p_objParametros.BooKtb(); }), p_strSufijo);
}

std::string strVersionAplicacion(bool p_booKtb, const std::string& p_strSufijo)
{
    const std::string cola =
        plataforma::Trim(p_strSufijo).empty() ? std::string() : std::string("-") + p_strSufijo;
    std::string v = std::string("V") + std::to_string(VersionMayor()) + "." + std::to_string(VersionMenor());
    if (VersionRevision() > 0) {
        v += std::string(".") + std::to_string(VersionRevision());
    }
    return v + (p_booKtb ? " 1" : " 2") + cola;
}

std::string strOrigenFichero(ajustes::clsGestorParametros& p_objParametros)
{
    // Without a parameter file there is no flag to read.
    const bool ktb = !p_objParametros.strFicheroParametros().empty() &&
                     plataforma::Callar(false, [&] { return p_objParametros.BooKtb(); });
    const std::string origen = plataforma::Callar(std::string(), [&] { return p_objParametros.strParametro("ORIGEN_FIC"); });
    return ktb || origen == "S" || origen == "s" ? "1" : "2";
}

bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strLinea)
{
    return plataforma::Atrapar("Agregar Registro ", [&] {
        std::ofstream f(p_strFichero, std::ios::binary | std::ios::app);
        if (!f) {
            plataforma::Lanzar(plataforma::errRutaNoEncontrada);
        }
        f << p_strLinea << "\r\n";
        f.close();
        if (!f) {
            plataforma::Lanzar(plataforma::errAccesoRuta);
        }
    });
}

bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    return plataforma::Atrapar("Agregar Fichero", [&] {
        std::ifstream f(p_strOrigen, std::ios::binary);
        if (!f) {
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        // The destination is opened once, at the first line: opening it for every line costs
        // more than the line, and an empty origin leaves it as it was. The lines are read in
        // blocks and gathered into large writes: a diskette file is the sum of many of these.
        std::ofstream destino;
        std::string salida;
        constexpr size_t kBloque = 1 << 16;
        auto volcar = [&] {
            destino.write(salida.data(), static_cast<std::streamsize>(salida.size()));
            salida.clear();
        };
        plataforma::LectorLineas lector(f);
        std::string_view linea;
        while (lector.Siguiente(linea)) {
            if (!destino.is_open()) {
                destino.open(p_strDestino, std::ios::binary | std::ios::app);
                if (!destino) {
                    plataforma::Lanzar(plataforma::errRutaNoEncontrada);
                }
                salida.reserve(kBloque + 1024);
            }
            salida.append(linea).append("\r\n");
            if (salida.size() >= kBloque) {
                volcar();
            }
        }
        if (destino.is_open()) {
            volcar();
            destino.close();
            if (!destino) {
                plataforma::Lanzar(plataforma::errAccesoRuta);
            }
        }
        if (f.bad()) {
            plataforma::Lanzar(plataforma::errAccesoRuta);
        }
        return true;
    });
}

bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino, int64_t p_lngInicio,
                       int64_t p_lngLongitud)
{
    if (p_lngLongitud < 0) {
        return booAgregarFichero(p_strOrigen, p_strDestino);
    }
    return plataforma::Atrapar("Agregar Fichero", [&] {
        // The origin is a file or the folder of the parts it was written as; descriptors, so
        // that the kernel copies the bytes without passing them through here.
        rumbo::clsLectorPartes origen(p_strOrigen);
        if (!origen.booAbierto()) {
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        if (p_lngLongitud == 0) {
            return true;
        }
        struct Descriptor {
            int fd;
            ~Descriptor()
            {
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        };
        // Not opened for appending, which the kernel's copy refuses: written from the end.
        Descriptor destino{::open(p_strDestino.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)};
        if (destino.fd < 0 || ::lseek(destino.fd, 0, SEEK_END) < 0) {
            plataforma::Lanzar(plataforma::errRutaNoEncontrada);
        }
        // A stretch past the end of the origin is a failure, never a short copy.
        if (!origen.booCopiar(p_lngInicio, p_lngInicio + p_lngLongitud, destino.fd)) {
            plataforma::Lanzar(errno == ENOSPC ? plataforma::errDiscoLleno : plataforma::errAccesoRuta);
        }
        if (::close(destino.fd) != 0) {
            destino.fd = -1;
            plataforma::Lanzar(plataforma::errAccesoRuta);
        }
        destino.fd = -1;
        return true;
    });
}

void LeerLineasDeTramo(const std::string& p_strFichero, int64_t p_lngInicio, int64_t p_lngLongitud,
                       const std::function<bool(std::string_view)>& p_fnLinea)
{
    // The file, or the folder of the parts it was written as.
    rumbo::clsLectorPartes bytes(p_strFichero);
    if (!bytes.booAbierto()) {
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado, "No se encuentra " + p_strFichero);
    }
    if (p_lngLongitud == 0) {
        return;
    }
    std::istream f(&bytes);
    f.seekg(p_lngInicio);
    plataforma::LectorLineas lector(f);
    std::string_view linea;
    int64_t leidos = 0;
    while ((p_lngLongitud < 0 || leidos < p_lngLongitud) && lector.Siguiente(linea)) {
        leidos += static_cast<int64_t>(linea.size()) + 2;
        if (!p_fnLinea(linea)) {
            return;
        }
    }
    if (f.bad()) {
        plataforma::Lanzar(plataforma::errAccesoRuta, "No se puede leer " + p_strFichero);
    }
}

std::string strAjustarLongitud(const std::string& p_strTexto, int16_t p_intLongitud)
{
    const long n = p_intLongitud;
    if (plataforma::Len(p_strTexto) >= n) {
        return plataforma::Left(p_strTexto, n);
    }
    return p_strTexto + plataforma::Space(n - plataforma::Len(p_strTexto));
}

namespace
{
// Each field's descriptor of a format: 1 format, 2 number, 3 start, 4 end, 5 length, 6 type,
// 7 default, 8 name, …
template <typename F> void ParaCadaCampo(const tramas::clsProcesadorFicheros& formatos, const std::string& formato,
                                        F&& f)
{
    plataforma::Coleccion campos;
    formatos.ObtenerDatosFormato(formato, campos);
    for (const auto& c : campos) {
        if (auto campo = c.Como<plataforma::Coleccion>(); campo && campo->Count() >= 8) {
            f(*campo);
        }
    }
}
} // namespace

long lngLongitudFormato(const tramas::clsProcesadorFicheros& p_objFormatos, const std::string& p_strFormato)
{
    long fin = 0;
    ParaCadaCampo(p_objFormatos, p_strFormato,
                  [&](const plataforma::Coleccion& campo) { fin = std::max(fin, long(campo.Item(4).CLng())); });
    return fin;
}

ClavesFormato colClavesFormato(const tramas::clsProcesadorFicheros& p_objFormatos, const std::string& p_strFormato)
{
    ClavesFormato claves;
    ParaCadaCampo(p_objFormatos, p_strFormato, [&](const plataforma::Coleccion& campo) {
        const std::string nombre = campo.Item(8).CStr();
        const long contador = p_objFormatos.lngContadorCampo(p_strFormato, nombre);
        if (contador > 0) {
            claves.emplace_back(nombre, "K_" + std::to_string(contador));
        }
    });
    return claves;
}

std::string strContadorAusente(const ClavesFormato& p_colClaves, const plataforma::Coleccion& p_MAC)
{
    for (const auto& [nombre, clave] : p_colClaves) {
        if (!p_MAC.Existe(clave)) {
            return nombre + " (" + clave + ")";
        }
    }
    return {};
}

bool booCopiarFicheroSimple(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    // The copies go to a folder other stations' users may write. Nothing depends on them, so
    // the run does not wait for a large data file's copy to reach the disk.
    return plataforma::CopiarReemplazando(p_strOrigen, p_strDestino, false);
}

} // namespace modimp
