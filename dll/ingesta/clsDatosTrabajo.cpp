// Each datum in the work file: a byte telling whether its map lies in memory (0) or follows in
// compact form (1), then its entity, key and parent key, and for a compact map the number of
// its key map and its texts; every length as a base-128 number before its bytes.
#include "dll/ingesta/clsDatosTrabajo.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <cstdio>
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

void Texto(std::string& p_strDestino, const std::string& p_strTexto)
{
    Numero(p_strDestino, p_strTexto.size());
    p_strDestino += p_strTexto;
}

// False at the end of the file (or of a damaged one).
bool LeerNumero(std::FILE* p_f, size_t& p_n)
{
    p_n = 0;
    for (int desplazamiento = 0; desplazamiento < 64; desplazamiento += 7) {
        const int c = getc_unlocked(p_f);
        if (c == EOF)
            return false;
        p_n |= static_cast<size_t>(c & 0x7f) << desplazamiento;
        if (!(c & 0x80))
            return true;
    }
    return false;
}

bool LeerTexto(std::FILE* p_f, std::string& p_strTexto)
{
    size_t n = 0;
    if (!LeerNumero(p_f, n))
        return false;
    p_strTexto.resize(n);
    return n == 0 || std::fread(p_strTexto.data(), 1, n, p_f) == n;
}

constexpr size_t kBufer = 1 << 20;
} // namespace

clsDatosTrabajo::~clsDatosTrabajo()
{
    Cerrar();
}

void clsDatosTrabajo::Cerrar()
{
    m_escritura.reset();
    m_lectura.reset();
    m_consulta.reset();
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
    if (!m_escritura) {
        // Written through the descriptor made with the file, never reopened by its name.
        const int fd = plataforma::CrearFicheroTemporal("", "IMP", m_strRuta);
        if (fd < 0)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        m_escritura.reset(::fdopen(fd, "wb"));
        if (!m_escritura) {
            ::close(fd);
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        std::setvbuf(m_escritura.get(), nullptr, _IOFBF, kBufer);
    }
    std::string& registro = m_strRegistro;
    registro.assign(1, compacto ? '\1' : '\0');
    Texto(registro, p_strEntidad);
    Texto(registro, p_strClave);
    Texto(registro, p_strClavePadre);
    if (compacto) {
        Numero(registro, molde);
        Texto(registro, m_strTextos);
    }
    const long posicion = m_lngTamano;
    // A datum not written whole leaves the file unreadable past it: the run keeps nothing more.
    if (m_booRoto || std::fwrite(registro.data(), 1, registro.size(), m_escritura.get()) != registro.size()) {
        m_booRoto = true;
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                           "No se puede escribir el fichero de trabajo de la importación.");
    }
    if (!compacto) {
        auto dato = std::make_shared<clsDatoImp>();
        dato->colMac(p_colMac);
        dato->strEntidad(p_strEntidad);
        dato->strClave(p_strClave);
        dato->strClavePadre(p_strClavePadre);
        m_colEnMemoria.emplace(m_lngCount, std::move(dato));
    }
    m_lngTamano += static_cast<long>(registro.size());
    if (!clave.empty())
        m_colBuscables.emplace(std::move(clave), std::make_pair(posicion, m_lngCount));
    ++m_lngCount;
}

PDatoImp clsDatosTrabajo::Leer(std::FILE* p_f, long p_lngOrdinal)
{
    const int tipo = getc_unlocked(p_f);
    if (tipo == EOF)
        return nullptr;
    // Read into room kept from the datum before.
    std::string& entidad = m_strEntidadLeida;
    std::string& clave = m_strClaveLeida;
    std::string& padre = m_strPadreLeida;
    if (!LeerTexto(p_f, entidad) || !LeerTexto(p_f, clave) || !LeerTexto(p_f, padre))
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                           "El fichero de trabajo de la importación está dañado.");
    if (tipo == 0) {
        const auto hecho = m_colEnMemoria.find(p_lngOrdinal);
        if (hecho == m_colEnMemoria.end())
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                               "El fichero de trabajo de la importación está dañado.");
        return hecho->second;
    }
    size_t molde = 0;
    std::string& textos = m_strTextos;
    if (!LeerNumero(p_f, molde) || molde >= m_colMoldes.size() || !LeerTexto(p_f, textos))
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                           "El fichero de trabajo de la importación está dañado.");
    PDatoImp dato = DatoLibre();
    dato->Compacto(m_colMoldes[molde], textos);
    dato->strEntidad(entidad);
    dato->strClave(clave);
    dato->strClavePadre(padre);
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
    m_lectura.reset();
    if (m_booRoto || (m_escritura && std::fflush(m_escritura.get()) != 0))
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                           "No se puede escribir el fichero de trabajo de la importación.");
    if (m_strRuta.empty())
        return;
    m_lectura.reset(std::fopen(m_strRuta.c_str(), "rb"));
    if (!m_lectura)
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    std::setvbuf(m_lectura.get(), nullptr, _IOFBF, kBufer);
}

PDatoImp clsDatosTrabajo::Siguiente()
{
    if (!m_lectura || m_lngLeidos >= m_lngCount)
        return nullptr;
    auto dato = Leer(m_lectura.get(), m_lngLeidos);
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
    if (m_escritura && std::fflush(m_escritura.get()) != 0)
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                           "No se puede escribir el fichero de trabajo de la importación.");
    if (!m_consulta)
        m_consulta.reset(std::fopen(m_strRuta.c_str(), "rb"));
    if (!m_consulta || std::fseek(m_consulta.get(), hecho->second.first, SEEK_SET) != 0)
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    return Leer(m_consulta.get(), hecho->second.second);
}

} // namespace ingesta
