// PDF417 through libzint: each chunk is encoded as binary data with the rows fixed and the
// columns left to the library; segments of a sequence use its structured-append fields.
#include "dll/anexos/CodificadorPdf417.h"

#include "dll/anexos/MatrizPdf417.h"
#include "dll/anexos/internal/EscritorBMP.h"
#include "plataforma/Atrapar.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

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

// The symbol of one chunk, or null with the library's text in `error`.
PSimbolo Codificar(const std::string& trozo, int filas, int nivel, int indice, int total,
                   const std::string& id, std::string& error)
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
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(trozo.data()),
                                   static_cast<int>(trozo.size()));
    if (rc >= ZINT_ERROR) {
        error = s->errtxt;
        return nullptr;
    }
    // libzint adds rows (with a warning) when the columns cannot hold the data.
    if (s->rows != filas) {
        error = "Los datos no caben en " + std::to_string(filas) + " filas";
        return nullptr;
    }
    return s;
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

// Control block of a sequence of one: segment index 0, the file identifier, segment count 1
// (both numbers in numeric compaction, "1" + five digits) and the terminator.
std::vector<int> BloqueMacroUnico(const std::string& id)
{
    std::vector<int> cw{928, 111, 100};
    for (size_t i = 0; i + 3 <= id.size(); i += 3)
        cw.push_back(std::stoi(id.substr(i, 3)));
    cw.insert(cw.end(), {923, 1, 111, 101, 922});
    return cw;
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

// The largest n in 0..maximo with cabe(n), for a cabe that holds up to some length and not
// beyond: galloping from `guess` in steps that double, then halving the bracket found.
template <class F> size_t MayorQueCabe(size_t guess, size_t maximo, F&& cabe)
{
    guess = std::clamp<size_t>(guess, 1, std::max<size_t>(maximo, 1));
    size_t bajo = 0, alto = maximo; // cabe(bajo) holds (or bajo is 0); cabe(alto + 1) fails
    if (maximo == 0)
        return 0;
    if (cabe(guess)) {
        bajo = guess;
        for (size_t paso = 1; bajo < alto; paso *= 2) {
            const size_t prueba = std::min(alto, bajo + paso);
            if (!cabe(prueba)) {
                alto = prueba - 1;
                break;
            }
            bajo = prueba;
        }
    } else {
        alto = guess - 1;
        for (size_t paso = 1; alto > 0; paso *= 2) {
            const size_t prueba = alto > paso ? alto - paso : 0;
            if (prueba == 0 || cabe(prueba)) {
                bajo = prueba;
                break;
            }
            alto = prueba - 1;
        }
    }
    while (bajo < alto) {
        const size_t medio = (bajo + alto + 1) / 2;
        if (cabe(medio))
            bajo = medio;
        else
            alto = medio - 1;
    }
    return bajo;
}

} // namespace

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
    return true;
}

bool CodificadorPdf417::booCabe(const std::string& trozo, int indice, int total)
{
    std::string error;
    return Codificar(trozo, m_filas, m_nivel, indice, total, m_id, error) != nullptr;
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
    m_error.clear();
    m_id = IdDe(datos);
    if (datos.empty()) {
        m_error = "No hay datos que codificar";
        return false;
    }
    m_modulosUnico.clear();
    m_unicoPropio = MatrizPdf417::booConstruir(MatrizPdf417::CompactarBytes(datos), BloqueMacroUnico(m_id),
                                               m_nivel, m_filas, m_modulosUnico);
    if (m_unicoPropio || (!MatrizPdf417::booDisponible() && booCabe(datos, 1, 1))) {
        m_trozos.push_back(datos);
        return true;
    }
    // The segment count takes two codewords whatever its value: a provisional one sizes the
    // chunks before the real count is known.
    constexpr int kProvisional = 99999;
    size_t pos = 0, previo = 0;
    while (pos < datos.size()) {
        const int indice = static_cast<int>(m_trozos.size()) + 1;
        const std::string resto = datos.substr(pos);
        if (indice >= 2 && booCabe(resto, indice, indice)) {
            m_trozos.push_back(resto);
            break;
        }
        // Largest chunk that still fits as a middle segment, searched from a guess (the last
        // chunk's length, or what byte compaction fits), so a probe is rarely wasted.
        const size_t maximo = std::min(resto.size(), static_cast<size_t>(kMaxCodewords * 3));
        const std::string_view vista(resto);
        const size_t bajo = MayorQueCabe(previo > 0 ? previo : EstimarBytes(), maximo, [&](size_t n) {
            return booCabe(std::string(vista.substr(0, n)), indice, kProvisional);
        });
        previo = bajo;
        if (bajo == 0) {
            m_error = "Los datos no caben en un símbolo de " + std::to_string(m_filas) + " filas";
            m_trozos.clear();
            return false;
        }
        m_trozos.push_back(resto.substr(0, bajo));
        pos += bajo;
    }
    return true;
}

bool CodificadorPdf417::booDibujar(int indice, const std::string& ruta)
{
    if (indice < 1 || indice > intBloques())
        return false;
    const int total = intBloques();
    MatrizPdf417::Modulos propios;
    const MatrizPdf417::Modulos* elegidos = &propios;
    if (total == 1 && m_unicoPropio) {
        // Drawn once, by the split that found it fits, unless the settings changed since.
        if (m_modulosUnico.empty() &&
            !MatrizPdf417::booConstruir(MatrizPdf417::CompactarBytes(strBloque(1)), BloqueMacroUnico(m_id),
                                        m_nivel, m_filas, m_modulosUnico)) {
            m_error = "Los datos no caben en un símbolo";
            return false;
        }
        elegidos = &m_modulosUnico;
    } else {
        PSimbolo s = Codificar(strBloque(indice), m_filas, m_nivel, indice, total, m_id, m_error);
        if (!s)
            return false;
        propios = ModulosDe(*s);
    }
    const MatrizPdf417::Modulos& modulos = *elegidos;
    const int filas = static_cast<int>(modulos.size()), ancho = static_cast<int>(modulos[0].size());
    const int margen = kMargenModulos * kPixelesModulo;
    const int altoFila = kModulosAltoFila * kPixelesModulo;
    EscritorBMP imagen(ancho * kPixelesModulo + 2 * margen, filas * altoFila + 2 * margen);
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
            imagen.Rellenar(margen + col * kPixelesModulo, y, (fin - col) * kPixelesModulo, 1);
            col = fin;
        }
        for (int k = 1; k < altoFila; ++k)
            imagen.CopiarFila(y, y + k);
    }
    if (!imagen.booGuardar(ruta)) {
        m_error = "No se pudo escribir la imagen '" + ruta + "'";
        return false;
    }
    return true;
}

} // namespace anexos
