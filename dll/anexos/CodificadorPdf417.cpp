// PDF417 through libzint: each chunk is encoded as binary data with the rows fixed and the
// columns left to the library; segments of a sequence use its structured-append fields.
#include "dll/anexos/CodificadorPdf417.h"

#include "dll/anexos/CompactacionPdf417.h"
#include "dll/anexos/MatrizPdf417.h"
#include "dll/anexos/internal/EscritorBMP.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ImagenesEscritas.h"

#include <zint.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace anexos
{

namespace
{

constexpr int kMaxCodewords = 928;
constexpr int kPixelesModulo = 2;
constexpr int kModulosAltoFila = 3; // rows at least three modules high
constexpr int kMargenModulos = 2;

struct BorrarSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using PSimbolo = std::unique_ptr<zint_symbol, BorrarSimbolo>;

std::atomic<long>& Codificaciones()
{
    static std::atomic<long> n{0};
    return n;
}

// The symbol libzint makes of one chunk with the rows asked, or null with the library's text in
// `error`. libzint adds rows (with a warning) when the columns cannot hold the data.
PSimbolo Simbolo(std::string_view trozo, int filas, int nivel, int indice, int total, const std::string& id,
                 std::string& error)
{
    PSimbolo s(ZBarcode_Create());
    if (!s) {
        error = "Sin memoria para el código de barras";
        return nullptr;
    }
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = nivel;
    s->option_2 = 0;
    s->option_3 = filas;
    if (total >= 2) {
        s->structapp.index = indice;
        s->structapp.count = total;
        std::snprintf(s->structapp.id, sizeof s->structapp.id, "%s", id.c_str());
    }
    ++Codificaciones();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(trozo.data()),
                                   static_cast<int>(trozo.size()));
    if (rc >= ZINT_ERROR) {
        error = s->errtxt;
        return nullptr;
    }
    return s;
}

// The symbol of one chunk in exactly the rows asked, or null with the reason in `error`.
PSimbolo Codificar(std::string_view trozo, int filas, int nivel, int indice, int total, const std::string& id,
                   std::string& error)
{
    PSimbolo s = Simbolo(trozo, filas, nivel, indice, total, id, error);
    if (s && s->rows != filas) {
        error = "Los datos no caben en " + std::to_string(filas) + " filas";
        return nullptr;
    }
    return s;
}

// What a trial symbol says of its chunk: the codewords it spends on its data and control block
// (its length descriptor less the padding, the 900s before the control block), -1 when they
// cannot be read; and the data codewords themselves, from which the chunk's symbol can be drawn
// again with the sequence's real count.
struct Leido {
    int usadas = -1;
    std::vector<int> datos;
};
Leido LeerSimbolo(const zint_symbol& s)
{
    const std::vector<int> cw = MatrizPdf417::Palabras(s);
    if (cw.empty() || cw[0] < 1 || static_cast<size_t>(cw[0]) > cw.size())
        return {};
    const auto fin = cw.begin() + cw[0];
    const auto control = std::find(cw.begin() + 1, fin, 928);
    auto relleno = control;
    while (relleno != cw.begin() + 1 && *(relleno - 1) == 900)
        --relleno;
    return {cw[0] - static_cast<int>(control - relleno), std::vector<int>(cw.begin() + 1, relleno)};
}

MatrizPdf417::Modulos ModulosDe(const zint_symbol& s)
{
    MatrizPdf417::Modulos m(static_cast<size_t>(s.rows),
                            std::vector<unsigned char>(static_cast<size_t>(s.width)));
    for (int fila = 0; fila < s.rows; ++fila)
        for (int col = 0; col < s.width; ++col)
            m[static_cast<size_t>(fila)][static_cast<size_t>(col)] =
                static_cast<unsigned char>((s.encoded_data[fila][col >> 3] >> (col & 7)) & 1);
    return m;
}

// Control block of segment `indice` of `total`, as libzint writes it: the segment index from 0
// and the count, each in numeric compaction ("1" + five digits), the file identifier between
// them, and the terminator on the last segment.
std::vector<int> BloqueMacro(const std::string& id, int indice, int total)
{
    const int posicion = 100000 + indice - 1, cuenta = 100000 + total;
    std::vector<int> cw{928, posicion / 900, posicion % 900};
    for (size_t i = 0; i + 3 <= id.size(); i += 3)
        cw.push_back(std::stoi(id.substr(i, 3)));
    cw.insert(cw.end(), {923, 1, cuenta / 900, cuenta % 900});
    if (indice == total)
        cw.push_back(922);
    return cw;
}

std::vector<int> BloqueMacroUnico(const std::string& id)
{
    return BloqueMacro(id, 1, 1);
}

// Two digit triplets below 900 taken from the data, so a sequence has a stable identifier.
std::string IdDe(const std::string& datos)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : datos)
        h = (h ^ c) * 16777619u;
    char id[8];
    std::snprintf(id, sizeof id, "%03u%03u", h % 900u, (h / 900u) % 900u);
    return id;
}

// The most bytes that byte compaction puts in `palabras` codewords, 0 when not even one: the
// latch, five for each whole group of six bytes, one for each byte after them.
size_t LargoEnBytes(int palabras)
{
    if (palabras < 2)
        return 0;
    const auto r = static_cast<size_t>(palabras - 1);
    return r / 5 * 6 + r % 5;
}

// The fewest codewords any compaction can spend on these bytes: a byte outside the text set takes
// five sixths of one in byte compaction, a text character half of one, a digit 15/44 of one in
// numeric compaction. Rounded down, so it never exceeds what libzint spends.
int PalabrasMinimas(std::string_view datos)
{
    long long bytes = 0, texto = 0, cifras = 0;
    for (const char ch : datos) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= '0' && c <= '9')
            ++cifras;
        else if ((c >= 32 && c <= 126) || c == 9 || c == 10 || c == 13)
            ++texto;
        else
            ++bytes;
    }
    // In 264ths of a codeword: 5/6 = 220, 1/2 = 132, 15/44 = 90.
    return static_cast<int>((bytes * 220 + texto * 132 + cifras * 90) / 264);
}

// The largest n in 0..maximo whose trial fits, for trials that fit up to some length and not
// beyond. A trial that libzint encodes tells the codewords it spent, so the next length is aimed
// at the room left, at that chunk's bytes per codeword; after a few aims, or with nothing to aim
// from, the bracket left is halved.
template <class P, class F>
size_t MayorQueCabe(size_t guess, size_t maximo, int capacidad, P& mejor, F&& probar)
{
    size_t bajo = 0, alto = maximo; // probar(bajo) fits (or bajo is 0); alto + 1 fails (or passes maximo)
    int usadasBajo = -1;
    const auto apuntar = [&](size_t n, int usadas) {
        const double resto = (capacidad - usadas) * (static_cast<double>(n) / usadas);
        const long long paso = static_cast<long long>(std::floor(resto));
        return static_cast<long long>(n) + (usadas <= capacidad ? std::max(1LL, paso) : std::min(-1LL, paso));
    };
    size_t n = std::clamp<size_t>(guess, 1, std::max<size_t>(maximo, 1));
    for (int vuelta = 0; bajo < alto; ++vuelta) {
        auto p = probar(n);
        const int usadas = p.usadas;
        // A chunk libzint byte-compacted tells its overhead exactly; the longest chunk that
        // stays in bytes follows from it, so the next trial is aimed there and not near it.
        long long exacto = -1;
        if (p.bytes && usadas > 0)
            exacto =
                static_cast<long long>(LargoEnBytes(capacidad - (usadas - static_cast<int>(p.datos.size()))));
        if (p.cabe) {
            bajo = n;
            usadasBajo = usadas;
            mejor = std::move(p);
        } else {
            alto = n - 1;
        }
        if (bajo >= alto)
            break;
        long long apunte = -1;
        if (vuelta < 8) {
            if (exacto > 0)
                apunte = exacto;
            else if (usadas > 0)
                apunte = apuntar(n, usadas);
            else if (bajo > 0 && usadasBajo > 0)
                apunte = apuntar(bajo, usadasBajo);
            else if (bajo == 0)
                apunte = static_cast<long long>(n - std::max<size_t>(1, n / 32)); // a little shorter
        }
        if (apunte < 0)
            n = (bajo + alto + 1) / 2;
        else
            n = static_cast<size_t>(std::clamp<long long>(apunte, static_cast<long long>(bajo) + 1,
                                                          static_cast<long long>(alto)));
    }
    return bajo;
}

// The splits made in this process, by settings and data, so that the same bytes are searched
// once: the print module counts every declaration's symbols before it prints any, and draws them
// afterwards. Bounded in bytes; past the bound it starts again.
class MemoriaRepartos
{
  public:
    // Each chunk's length and the data codewords its trial found (empty when unknown).
    struct Reparto {
        std::vector<size_t> largos;
        std::vector<std::vector<uint16_t>> palabras;
    };
    std::optional<Reparto> Buscar(const std::string& clave)
    {
        const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
        const auto i = m_repartos.find(clave);
        return i == m_repartos.end() ? std::nullopt : std::optional(i->second);
    }
    void Guardar(const std::string& clave, Reparto reparto)
    {
        size_t bytes = clave.size();
        for (const auto& p : reparto.palabras)
            bytes += p.size() * sizeof(uint16_t);
        const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
        if (m_bytes + bytes > kMaxBytes) {
            m_repartos.clear();
            m_bytes = 0;
        }
        if (m_repartos.emplace(clave, std::move(reparto)).second)
            m_bytes += bytes;
    }

  private:
    static constexpr size_t kMaxBytes = size_t{32} << 20;
    std::mutex m_cerrojo;
    std::unordered_map<std::string, Reparto> m_repartos;
    size_t m_bytes = 0;
};

MemoriaRepartos& Repartos()
{
    static MemoriaRepartos memoria;
    return memoria;
}

} // namespace

long CodificadorPdf417::lngCodificaciones()
{
    return Codificaciones();
}

size_t CodificadorPdf417::EstimarBytes() const
{
    // Codewords left for data beside the length, the correction and a Macro control block,
    // at six bytes per five codewords.
    const int libres = std::min(kMaxCodewords, m_filas * 30) - (2 << m_nivel) - 1 - 12;
    return libres > 0 ? static_cast<size_t>(libres) * 6 / 5 : 1;
}

bool CodificadorPdf417::booFijarFilas(int filas)
{
    if (filas < kFilasMinimas || filas > kFilasMaximas)
        return false;
    m_filas = filas;
    m_modulosUnico.clear();
    m_dibujados.clear();
    return true;
}

bool CodificadorPdf417::booFijarPorcentajeCorreccion(int porcentaje)
{
    if (porcentaje < 0 || porcentaje > 100)
        return false;
    // A level L gives 2^(L+1) codewords; pick the one nearest to the share of a full symbol.
    const double deseado = porcentaje / 100.0 * std::min(kMaxCodewords, m_filas * 30);
    int mejor = 0;
    for (int nivel = 1; nivel <= 8; ++nivel) {
        const double dif = std::abs((2 << nivel) - deseado);
        if (dif < std::abs((2 << mejor) - deseado))
            mejor = nivel;
    }
    m_nivel = mejor;
    m_modulosUnico.clear();
    m_dibujados.clear();
    return true;
}

CodificadorPdf417::Prueba CodificadorPdf417::Probar(std::string_view trozo, int indice, int total)
{
    if (CompactacionPdf417::booComoLaBiblioteca()) {
        CompactacionPdf417::Resultado c = CompactacionPdf417::Compactar(trozo);
        if (c.exacta)
            return Calcular(trozo, std::move(c.palabras), indice, total);
    }
    std::string error;
    const PSimbolo s = Simbolo(trozo, m_filas, m_nivel, indice, total, m_id, error);
    if (!s)
        return {};
    Leido leido = LeerSimbolo(*s);
    const bool bytes =
        !leido.datos.empty() && leido.datos == MatrizPdf417::CompactarBytes(std::string(trozo));
    return {s->rows == m_filas, leido.usadas, std::move(leido.datos), bytes};
}

CodificadorPdf417::Prueba CodificadorPdf417::Calcular(std::string_view trozo, std::vector<int> datos,
                                                      int indice, int total) const
{
    // What libzint does with these codewords and the rows fixed: it refuses more data than a
    // symbol takes, and adds rows while the columns would pass 30 or the grid 928 codewords.
    if (datos.empty() || trozo.size() > static_cast<size_t>(CompactacionPdf417::kMaxBytes))
        return {};
    const int usadas = 1 + static_cast<int>(datos.size()) +
                       (total >= 2 ? static_cast<int>(BloqueMacro(m_id, indice, total).size()) : 0);
    const int todas = usadas + (2 << m_nivel);
    if (todas > kMaxCodewords)
        return {};
    int filas = m_filas, columnas = (todas + filas - 1) / filas;
    if (columnas > 1) {
        for (; columnas > 30 && filas < kFilasMaximas; ++filas, columnas = (todas + filas - 1) / filas) {
        }
        for (; filas * columnas > kMaxCodewords && filas < kFilasMaximas;
             ++filas, columnas = (todas + filas - 1) / filas) {
        }
        if (filas * columnas > kMaxCodewords)
            return {};
    }
    const bool bytes = datos == MatrizPdf417::CompactarBytes(std::string(trozo));
    return {filas == m_filas, usadas, std::move(datos), bytes};
}

int CodificadorPdf417::intCapacidad() const
{
    // The largest grid of the fixed rows within 30 columns and 928 codewords, less the
    // correction: what the length descriptor, the data and the control block may take.
    return m_filas * std::min(30, kMaxCodewords / m_filas) - (2 << m_nivel);
}

bool CodificadorPdf417::booDividir(const std::string& datos)
{
    // The layer reports through strError; its caller shows the box.
    return plataforma::AtraparCon(
        [this](const plataforma::ErrorVB& e) {
            m_error = e.Description();
            m_trozos.clear();
        },
        false, [&] { return booPartir(datos); });
}

bool CodificadorPdf417::booEscribirBloque(int indice, const std::string& ruta)
{
    // The layer reports through strError; its caller shows the box.
    return plataforma::AtraparCon([this](const plataforma::ErrorVB& e) { m_error = e.Description(); }, false,
                                  [&] { return booDibujar(indice, ruta); });
}

const std::string& CodificadorPdf417::strBloque(int indice) const
{
    static const std::string vacio;
    return indice < 1 || indice > intBloques() ? vacio : m_trozos[static_cast<size_t>(indice - 1)];
}

bool CodificadorPdf417::booPartir(const std::string& datos)
{
    m_trozos.clear();
    m_palabras.clear();
    m_dibujados.clear();
    m_error.clear();
    m_id = IdDe(datos);
    if (datos.empty()) {
        m_error = "No hay datos que codificar";
        return false;
    }
    m_modulosUnico.clear();
    m_unicoPropio = MatrizPdf417::booConstruir(MatrizPdf417::CompactarBytes(datos), BloqueMacroUnico(m_id),
                                               m_nivel, m_filas, m_modulosUnico);
    if (m_unicoPropio || (!MatrizPdf417::booDisponible() && Probar(datos, 1, 1).cabe)) {
        m_trozos.push_back(datos);
        return true;
    }
    // The segment count takes two codewords whatever its value: a provisional one sizes the
    // chunks before the real count is known.
    constexpr int kProvisional = 99999;
    const std::string clave = std::to_string(m_filas) + "/" + std::to_string(m_nivel) + "/" + datos;
    if (const auto reparto = Repartos().Buscar(clave)) {
        for (size_t pos = 0; size_t largo : reparto->largos) {
            m_trozos.push_back(datos.substr(pos, largo));
            pos += largo;
        }
        for (const auto& p : reparto->palabras)
            m_palabras.emplace_back(p.begin(), p.end());
        return true;
    }
    // No compaction packs three bytes in a codeword: a longer rest cannot be one segment.
    constexpr size_t kMaxBytes = kMaxCodewords * 3;
    const int capacidad = intCapacidad();
    size_t pos = 0, previo = 0;
    while (pos < datos.size()) {
        const int indice = static_cast<int>(m_trozos.size()) + 1;
        const std::string_view resto = std::string_view(datos).substr(pos);
        size_t guess = previo > 0 ? previo : EstimarBytes();
        // A rest that cannot fit whatever its compaction is not tried as the last segment.
        const bool puedeSerUltimo =
            indice >= 2 && resto.size() <= kMaxBytes &&
            PalabrasMinimas(resto) + 1 + static_cast<int>(BloqueMacro(m_id, indice, indice).size()) <=
                capacidad;
        if (puedeSerUltimo) {
            Prueba ultimo = Probar(resto, indice, indice);
            if (ultimo.cabe) {
                m_trozos.emplace_back(resto);
                m_palabras.push_back(std::move(ultimo.datos));
                break;
            }
            // The last segment's terminator is one codeword more than a middle segment takes.
            if (ultimo.usadas > 1)
                guess =
                    static_cast<size_t>(static_cast<double>(resto.size()) * capacidad / (ultimo.usadas - 1));
        }
        // Largest chunk that still fits as a middle segment. A rest that fits whole only as a
        // middle one keeps a byte back, so that a last segment, with its terminator, follows.
        const size_t maximo = std::min(resto.size() - (indice >= 2 && resto.size() > 1 ? 1 : 0), kMaxBytes);
        Prueba elegida;
        const size_t bajo = MayorQueCabe(guess, maximo, capacidad, elegida, [&](size_t n) {
            return Probar(resto.substr(0, n), indice, kProvisional);
        });
        previo = bajo;
        if (bajo == 0) {
            m_error = "Los datos no caben en un símbolo de " + std::to_string(m_filas) + " filas";
            m_trozos.clear();
            m_palabras.clear();
            return false;
        }
        m_trozos.emplace_back(resto.substr(0, bajo));
        m_palabras.push_back(std::move(elegida.datos));
        pos += bajo;
    }
    MemoriaRepartos::Reparto reparto;
    for (const std::string& trozo : m_trozos)
        reparto.largos.push_back(trozo.size());
    for (const auto& p : m_palabras)
        reparto.palabras.emplace_back(p.begin(), p.end());
    Repartos().Guardar(clave, std::move(reparto));
    return true;
}

const std::vector<int>* CodificadorPdf417::PalabrasDe(int indice) const
{
    if (indice < 1 || static_cast<size_t>(indice) > m_palabras.size() ||
        m_palabras[static_cast<size_t>(indice - 1)].empty())
        return nullptr;
    return &m_palabras[static_cast<size_t>(indice - 1)];
}

bool CodificadorPdf417::booDibujar(int indice, const std::string& ruta)
{
    const size_t i = static_cast<size_t>(indice - 1);
    std::shared_ptr<const EscritorBMP> imagen;
    if (indice >= 1 && i < m_dibujados.size())
        imagen = std::move(m_dibujados[i]);
    if (!imagen)
        imagen = Dibujar(indice, m_error);
    if (!imagen)
        return false;
    if (!imagen->booGuardar(ruta)) {
        m_error = "No se pudo escribir la imagen '" + ruta + "'";
        return false;
    }
    return true;
}

bool CodificadorPdf417::booDibujarBloques(
    const std::function<void(const plataforma::ImagenUnBit&)>& alDibujar)
{
    const int n = intBloques();
    m_dibujados.assign(static_cast<size_t>(n), nullptr);
    std::vector<std::string> errores(static_cast<size_t>(n));
    const auto dibujar = [&](int i) {
        std::string& error = errores[static_cast<size_t>(i - 1)];
        m_dibujados[static_cast<size_t>(i - 1)] =
            plataforma::AtraparCon([&](const plataforma::ErrorVB& e) { error = e.Description(); },
                                   std::shared_ptr<const EscritorBMP>(),
                                   [&] {
                                       auto dibujada = Dibujar(i, error);
                                       if (dibujada && alDibujar)
                                           alDibujar(*dibujada->Imagen());
                                       return dibujada;
                                   });
    };
    // The symbols of a sequence are independent of one another: drawn side by side, the k-th of
    // kCarriles lanes taking symbols k + 1, k + 1 + kCarriles... This thread takes the first lane
    // (a lone symbol may build m_modulosUnico) and that of any thread that cannot start.
    constexpr int kCarriles = 4;
    const auto carril = [&](int k) {
        for (int i = k + 1; i <= n; i += kCarriles)
            dibujar(i);
    };
    std::vector<std::future<void>> hilos(kCarriles);
    for (int k = 1; k < kCarriles && k < n; ++k)
        plataforma::Callar(false, [&] {
            hilos[static_cast<size_t>(k)] = std::async(std::launch::async, carril, k);
            return true;
        });
    carril(0);
    for (int k = 1; k < kCarriles && k < n; ++k) {
        auto& hilo = hilos[static_cast<size_t>(k)];
        if (hilo.valid())
            hilo.wait();
        else
            carril(k);
    }
    bool todos = n > 0;
    for (int i = 1; i <= n; ++i) {
        if (!m_dibujados[static_cast<size_t>(i - 1)]) {
            if (todos)
                m_error = errores[static_cast<size_t>(i - 1)];
            todos = false;
        }
    }
    return todos;
}

std::shared_ptr<const EscritorBMP> CodificadorPdf417::Dibujar(int indice, std::string& error)
{
    if (indice < 1 || indice > intBloques())
        return nullptr;
    const int total = intBloques();
    MatrizPdf417::Modulos propios;
    const MatrizPdf417::Modulos* elegidos = &propios;
    if (total == 1 && m_unicoPropio) {
        // Drawn once, by the split that found it fits, unless the settings changed since.
        if (m_modulosUnico.empty() &&
            !MatrizPdf417::booConstruir(MatrizPdf417::CompactarBytes(strBloque(1)), BloqueMacroUnico(m_id),
                                        m_nivel, m_filas, m_modulosUnico)) {
            error = "Los datos no caben en un símbolo";
            return nullptr;
        }
        elegidos = &m_modulosUnico;
    } else if (const std::vector<int>* palabras = PalabrasDe(indice);
               !palabras || !MatrizPdf417::booConstruir(*palabras, BloqueMacro(m_id, indice, total), m_nivel,
                                                        m_filas, propios)) {
        // The data codewords its trial found are the symbol's; only the count and the correction
        // differ. Without them, libzint draws it.
        PSimbolo s = Codificar(strBloque(indice), m_filas, m_nivel, indice, total, m_id, error);
        if (!s)
            return nullptr;
        propios = ModulosDe(*s);
    }
    const MatrizPdf417::Modulos& modulos = *elegidos;
    const int filas = static_cast<int>(modulos.size()), ancho = static_cast<int>(modulos[0].size());
    const int margen = kMargenModulos * kPixelesModulo;
    const int altoFila = kModulosAltoFila * kPixelesModulo;
    auto imagen =
        std::make_shared<EscritorBMP>(ancho * kPixelesModulo + 2 * margen, filas * altoFila + 2 * margen);
    // One stroke per run of bars on the first pixel row of a module row, then that row copied.
    for (int fila = 0; fila < filas; ++fila) {
        const std::vector<unsigned char>& m = modulos[static_cast<size_t>(fila)];
        const int y = margen + fila * altoFila;
        for (int col = 0; col < ancho;) {
            if (!m[static_cast<size_t>(col)]) {
                ++col;
                continue;
            }
            int fin = col;
            while (fin < ancho && m[static_cast<size_t>(fin)])
                ++fin;
            imagen->Rellenar(margen + col * kPixelesModulo, y, (fin - col) * kPixelesModulo, 1);
            col = fin;
        }
        for (int k = 1; k < altoFila; ++k)
            imagen->CopiarFila(y, y + k);
    }
    return imagen;
}

} // namespace anexos
