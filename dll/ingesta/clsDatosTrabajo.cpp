// Each datum in the stream: a byte telling whether its map lies in memory (0) or follows in
// compact form (1), then its entity, key and parent key, and for a compact map the number of
// its key map and its texts. Each field is written as the length of what it shares from its
// start with the same field of the datum before, then the rest; a datum that may be looked up
// alone shares nothing. Every number is in base 128.
#include "dll/ingesta/clsDatosTrabajo.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace ingesta
{
namespace
{
void Numero(std::string& p_strDestino, size_t p_n)
{
    while (p_n >= 0x80) {
        p_strDestino.push_back(static_cast<char>(0x80 | (p_n & 0x7f)));
        p_n >>= 7;
    }
    p_strDestino.push_back(static_cast<char>(p_n));
}

// How many bytes two texts share from their start, eight at a time where the machine's order
// lets the first differing byte be found in the word.
size_t Comun(const std::string& p_a, const std::string& p_b)
{
    const size_t n = std::min(p_a.size(), p_b.size());
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; i + 8 <= n; i += 8) {
            uint64_t x = 0, y = 0;
            std::memcpy(&x, p_a.data() + i, 8);
            std::memcpy(&y, p_b.data() + i, 8);
            if (x != y)
                return i + static_cast<size_t>(std::countr_zero(x ^ y) / 8);
        }
    while (i < n && p_a[i] == p_b[i])
        ++i;
    return i;
}

void Campo(std::string& p_strDestino, const std::string& p_strAnterior, const std::string& p_strCampo,
           bool p_booSolo)
{
    const size_t comun = p_booSolo ? 0 : Comun(p_strCampo, p_strAnterior);
    Numero(p_strDestino, comun);
    Numero(p_strDestino, p_strCampo.size() - comun);
    p_strDestino.append(p_strCampo, comun);
}

constexpr size_t kTrozo = 1 << 20;

[[noreturn]] void Danado()
{
    plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                       "El fichero de trabajo de la importación está dañado.");
}

[[noreturn]] void NoSeEscribe()
{
    plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                       "No se puede escribir el fichero de trabajo de la importación.");
}
} // namespace

size_t& clsDatosTrabajo::lngEnMemoria()
{
    // Some 45 bytes an operation: about 180,000 of them.
    static size_t bytes = size_t{8} << 20;
    return bytes;
}

clsDatosTrabajo::~clsDatosTrabajo()
{
    Cerrar();
}

void clsDatosTrabajo::Cerrar()
{
    m_lectura = Lector{};
    m_consulta = Lector{};
    m_colTrozos.clear();
    m_colInicios.clear();
    m_colLargos.clear();
    m_colEnFichero.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strRuta.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_strRuta, ec);
        m_strRuta.clear();
    }
}

void clsDatosTrabajo::Vaciar()
{
    Cerrar();
    m_lngCount = 0;
    m_lngLeidos = 0;
    m_lngTamano = 0;
    m_booRoto = false;
    m_colMoldes.clear();
    m_colNumerosMolde.clear();
    m_colEnMemoria.clear();
    m_colBuscables.clear();
    m_colLibres.clear();
    m_strEntidadAnterior.clear();
    m_strClaveAnterior.clear();
    m_strPadreAnterior.clear();
    m_strTextosAnterior.clear();
}

void clsDatosTrabajo::Escribir(size_t p_lngTrozo)
{
    // Read and written through the descriptor made with the file, never reopened by its name;
    // each piece at its place in the stream, whole, in one call.
    std::string& trozo = m_colTrozos[p_lngTrozo];
    size_t hecho = 0;
    while (hecho < trozo.size()) {
        const ssize_t n = ::pwrite(m_fd, trozo.data() + hecho, trozo.size() - hecho,
                                   static_cast<off_t>(m_colInicios[p_lngTrozo]) + static_cast<off_t>(hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_booRoto = true;
            NoSeEscribe();
        }
        hecho += static_cast<size_t>(n);
    }
    m_colLargos[p_lngTrozo] = trozo.size();
    m_colEnFichero[p_lngTrozo] = true;
    std::string().swap(trozo);
}

void clsDatosTrabajo::PasarAFichero()
{
    m_fd = plataforma::CrearFicheroTemporal("", "IMP", m_strRuta);
    if (m_fd < 0)
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    for (size_t k = 0; k < m_colTrozos.size(); ++k)
        Escribir(k);
}

void clsDatosTrabajo::Agregar(const plataforma::PColeccion& p_colMac, const std::string& p_strEntidad,
                              const std::string& p_strClave, const std::string& p_strClavePadre,
                              bool p_booBuscable)
{
    // A compact map goes straight from the map into the record's bytes, built in room kept
    // from the last record; only a map without a compact form is kept, in memory.
    size_t molde = 0;
    bool compacto = false;
    m_strTextos.clear();
    if (p_colMac && p_colMac->IdentidadClaves()) {
        auto [numero, nuevo] = m_colNumerosMolde.try_emplace(p_colMac->IdentidadClaves(), m_colMoldes.size());
        if (nuevo)
            m_colMoldes.push_back(
                std::make_shared<plataforma::Coleccion>(plataforma::Coleccion::ConClavesDe(*p_colMac)));
        molde = numero->second;
        compacto = clsDatoImp::booCompactarEn(*p_colMac, *m_colMoldes[molde], m_strTextos);
    }
    std::string clave;
    if (p_booBuscable || !compacto) {
        clave = plataforma::UCase(p_strClave);
        if (m_colBuscables.count(clave))
            plataforma::Lanzar(plataforma::errClaveDuplicada);
    }
    // One that may be read alone, by its key, needs nothing of the one before.
    const bool solo = !clave.empty();
    std::string& registro = m_strRegistro;
    registro.assign(1, compacto ? '\1' : '\0');
    Campo(registro, m_strEntidadAnterior, p_strEntidad, solo);
    Campo(registro, m_strClaveAnterior, p_strClave, solo);
    Campo(registro, m_strPadreAnterior, p_strClavePadre, solo);
    if (compacto) {
        Numero(registro, molde);
        Campo(registro, m_strTextosAnterior, m_strTextos, solo);
    }
    // A datum not written whole leaves the stream unreadable past it: the run keeps nothing
    // more.
    if (m_booRoto)
        NoSeEscribe();
    const long posicion = m_lngTamano;
    if (m_fd < 0 && static_cast<size_t>(m_lngTamano) + registro.size() > m_lngEnMemoria)
        PasarAFichero();
    if (m_colTrozos.empty() || m_colEnFichero.back() ||
        m_colTrozos.back().size() + registro.size() > m_colTrozos.back().capacity()) {
        // Past the bound, a full piece goes to the work file; the next one is filled in memory.
        if (m_fd >= 0 && !m_colTrozos.empty() && !m_colEnFichero.back())
            Escribir(m_colTrozos.size() - 1);
        m_colTrozos.emplace_back().reserve(std::max(kTrozo, registro.size()));
        m_colInicios.push_back(posicion);
        m_colLargos.push_back(0);
        m_colEnFichero.push_back(false);
    }
    m_colTrozos.back() += registro;
    if (!compacto) {
        auto dato = std::make_shared<clsDatoImp>();
        dato->colMac(p_colMac);
        dato->strEntidad(p_strEntidad);
        dato->strClave(p_strClave);
        dato->strClavePadre(p_strClavePadre);
        m_colEnMemoria.emplace(m_lngCount, std::move(dato));
    }
    m_strEntidadAnterior = p_strEntidad;
    m_strClaveAnterior = p_strClave;
    m_strPadreAnterior = p_strClavePadre;
    if (compacto)
        m_strTextosAnterior.swap(m_strTextos);
    m_lngTamano += static_cast<long>(registro.size());
    if (!clave.empty())
        m_colBuscables.emplace(std::move(clave), std::make_pair(posicion, m_lngCount));
    ++m_lngCount;
}

size_t clsDatosTrabajo::Largo(size_t p_lngTrozo) const
{
    return m_colEnFichero[p_lngTrozo] ? m_colLargos[p_lngTrozo] : m_colTrozos[p_lngTrozo].size();
}

const std::string& clsDatosTrabajo::Trozo(Lector& p_lector)
{
    const size_t k = p_lector.lngTrozo;
    if (!m_colEnFichero[k])
        return m_colTrozos[k];
    if (p_lector.lngCargado != k) {
        std::string& destino = p_lector.strCargado;
        destino.resize(m_colLargos[k]);
        p_lector.lngCargado = SIZE_MAX;
        size_t hecho = 0;
        while (hecho < destino.size()) {
            const ssize_t n = ::pread(m_fd, destino.data() + hecho, destino.size() - hecho,
                                      static_cast<off_t>(m_colInicios[k]) + static_cast<off_t>(hecho));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Danado();
            hecho += static_cast<size_t>(n);
        }
        p_lector.lngCargado = k;
    }
    return p_lector.strCargado;
}

void clsDatosTrabajo::Situar(Lector& p_lector, long p_lngPosicion)
{
    p_lector.booAbierto = true;
    // The piece that holds the byte: the last one that starts at it or before.
    const auto trozo = std::upper_bound(m_colInicios.begin(), m_colInicios.end(), p_lngPosicion);
    p_lector.lngTrozo =
        trozo == m_colInicios.begin() ? 0 : static_cast<size_t>(trozo - m_colInicios.begin() - 1);
    p_lector.lngDesde =
        m_colInicios.empty() ? 0 : static_cast<size_t>(p_lngPosicion - m_colInicios[p_lector.lngTrozo]);
}

namespace
{
// The bytes of one record, read from the start of its piece's view.
struct Vista {
    const char* p;
    size_t n, i;
    int Byte() { return i < n ? static_cast<unsigned char>(p[i++]) : EOF; }
    // False at the end of the stream (or of a damaged one).
    bool booNumero(size_t& p_n)
    {
        p_n = 0;
        for (int desplazamiento = 0; desplazamiento < 64; desplazamiento += 7) {
            const int c = Byte();
            if (c == EOF)
                return false;
            p_n |= static_cast<size_t>(c & 0x7f) << desplazamiento;
            if (!(c & 0x80))
                return true;
        }
        return false;
    }
    // A field after what it shares with the one read before it in p_strCampo.
    bool booCampo(std::string& p_strCampo)
    {
        size_t comun = 0, resto = 0;
        if (!booNumero(comun) || comun > p_strCampo.size() || !booNumero(resto) || resto > n - i)
            return false;
        p_strCampo.resize(comun);
        p_strCampo.append(p + i, resto);
        i += resto;
        return true;
    }
};
} // namespace

PDatoImp clsDatosTrabajo::Leer(Lector& p_lector, long p_lngOrdinal)
{
    if (m_colTrozos.empty())
        return nullptr;
    // Records never straddle two pieces: one that ends sends the reader to the next.
    while (p_lector.lngTrozo + 1 < m_colTrozos.size() && p_lector.lngDesde >= Largo(p_lector.lngTrozo)) {
        ++p_lector.lngTrozo;
        p_lector.lngDesde = 0;
    }
    const std::string& trozo = Trozo(p_lector);
    Vista v{trozo.data(), trozo.size(), p_lector.lngDesde};
    const int tipo = v.Byte();
    if (tipo == EOF)
        return nullptr;
    if (!v.booCampo(p_lector.strEntidad) || !v.booCampo(p_lector.strClave) || !v.booCampo(p_lector.strPadre))
        Danado();
    if (tipo == 0) {
        p_lector.lngDesde = v.i;
        const auto hecho = m_colEnMemoria.find(p_lngOrdinal);
        if (hecho == m_colEnMemoria.end())
            Danado();
        return hecho->second;
    }
    size_t molde = 0;
    if (!v.booNumero(molde) || molde >= m_colMoldes.size() || !v.booCampo(p_lector.strTextos))
        Danado();
    p_lector.lngDesde = v.i;
    PDatoImp dato = DatoLibre();
    // The datum takes a copy: the reader keeps its texts for the next record to share.
    m_strTextosLibres.assign(p_lector.strTextos);
    dato->Compacto(m_colMoldes[molde], m_strTextosLibres);
    dato->strEntidad(p_lector.strEntidad);
    dato->strClave(p_lector.strClave);
    dato->strClavePadre(p_lector.strPadre);
    return dato;
}

PDatoImp clsDatosTrabajo::DatoLibre()
{
    for (const auto& dato : m_colLibres)
        if (dato.use_count() == 1)
            return dato;
    auto dato = std::make_shared<clsDatoImp>();
    // The reader holds the datum read and the one before, the run its entities' last ones.
    if (m_colLibres.size() < 8)
        m_colLibres.push_back(dato);
    return dato;
}

void clsDatosTrabajo::Rebobinar()
{
    m_lngLeidos = 0;
    // The piece read last stays loaded for the new reading.
    Lector lector;
    lector.strCargado.swap(m_lectura.strCargado);
    lector.lngCargado = m_lectura.lngCargado;
    m_lectura = std::move(lector);
    if (m_booRoto)
        NoSeEscribe();
    m_lectura.booAbierto = true;
}

PDatoImp clsDatosTrabajo::Siguiente()
{
    if (!m_lectura.booAbierto || m_lngLeidos >= m_lngCount)
        return nullptr;
    auto dato = Leer(m_lectura, m_lngLeidos);
    if (dato)
        ++m_lngLeidos;
    return dato;
}

PDatoImp clsDatosTrabajo::Buscar(const std::string& p_strClave)
{
    const auto hecho = m_colBuscables.find(plataforma::UCase(p_strClave));
    if (hecho == m_colBuscables.end())
        return nullptr;
    const auto enMemoria = m_colEnMemoria.find(hecho->second.second);
    if (enMemoria != m_colEnMemoria.end())
        return enMemoria->second;
    Situar(m_consulta, hecho->second.first);
    return Leer(m_consulta, hecho->second.second);
}

} // namespace ingesta
