// Symbol layout: start pattern, left row indicator, data columns, right row indicator, stop
// pattern; row r uses cluster r mod 3. The codeword patterns come from libzint symbols of
// random byte-compacted data whose codewords we compute, and are accepted only when all
// 3 x 929 patterns were seen and none contradicts another.
#include "dll/anexos/MatrizPdf417.h"

#include <zint.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace anexos
{

namespace
{

constexpr int kModulo = 929;
constexpr int kMaxCodewords = 928;
constexpr int kMaxColumnas = 30;
constexpr int kAncho = 17;

struct Tabla {
    bool completa = false;
    std::array<std::array<uint32_t, kModulo>, 3> patron{}; // [cluster][codeword], 0 = unknown
};

// Row indicators of row `fila` as the standard defines them.
void Indicadores(int fila, int filas, int columnas, int nivel, int& izquierdo, int& derecho)
{
    const int base = 30 * (fila / 3);
    const int f = base + (filas - 1) / 3, n = base + nivel * 3 + (filas - 1) % 3, c = base + columnas - 1;
    switch (fila % 3) {
    case 0:
        izquierdo = f, derecho = c;
        break;
    case 1:
        izquierdo = n, derecho = f;
        break;
    default:
        izquierdo = c, derecho = n;
        break;
    }
}

// The full codeword matrix (data region plus correction) of a symbol.
std::vector<int> Completar(std::vector<int> region, int nivel)
{
    const auto ecc = MatrizPdf417::Correccion(region, nivel);
    region.insert(region.end(), ecc.begin(), ecc.end());
    return region;
}

std::vector<int> RegionBytes(const std::string& bytes, int total)
{
    std::vector<int> r{0};
    const auto datos = MatrizPdf417::CompactarBytes(bytes);
    r.insert(r.end(), datos.begin(), datos.end());
    r.resize(static_cast<size_t>(total), 900);
    r[0] = total;
    return r;
}

Tabla Leer()
{
    Tabla t;
    // Small symbols that are mostly correction codewords: those take every value, the rare
    // ones above 900 included, and cost libzint and us little each (a few ms in all, where
    // large symbols took tens).
    constexpr int filas = 6, columnas = 23, nivel = 6;
    const int region = filas * columnas - (2 << nivel);
    std::mt19937 azar(917);
    int vistos = 0;
    for (int vuelta = 0; vuelta < 3000 && vistos < 3 * kModulo; ++vuelta) {
        // Bytes above 127 in one whole group of six: libzint byte-compacts them with latch 924.
        std::string bytes(6, '\0');
        for (char& b : bytes)
            b = static_cast<char>(0x80 | (azar() & 0x7F));
        std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
        if (!s)
            return {};
        s->symbology = BARCODE_PDF417;
        s->option_1 = nivel;
        s->option_2 = columnas;
        s->option_3 = filas;
        if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size())) >= ZINT_ERROR ||
            s->rows != filas || s->width != kAncho * (columnas + 4) + 1)
            return {};
        const auto cw = Completar(RegionBytes(bytes, region), nivel);
        for (int r = 0; r < filas; ++r) {
            int izq = 0, der = 0;
            Indicadores(r, filas, columnas, nivel, izq, der);
            for (int j = -1; j <= columnas; ++j) {
                const int valor = j < 0           ? izq
                                  : j == columnas ? der
                                                  : cw[static_cast<size_t>(r * columnas + j)];
                uint32_t p = 0;
                for (int m = 0; m < kAncho; ++m) {
                    const int x = kAncho * (j + 2) + m;
                    p = p << 1 | ((s->encoded_data[r][x >> 3] >> (x & 7)) & 1);
                }
                uint32_t& celda = t.patron[r % 3][static_cast<size_t>(valor)];
                if (celda == 0) {
                    celda = p;
                    ++vistos;
                } else if (celda != p) {
                    return {}; // our reading of libzint's symbols is wrong: use none of it
                }
            }
        }
    }
    t.completa = vistos == 3 * kModulo;
    return t;
}

const Tabla& Patrones()
{
    static const Tabla tabla = Leer();
    return tabla;
}

// Codeword of each 17-module pattern, -1 for none; the three clusters share no pattern.
const std::vector<int16_t>& Inversa()
{
    static const std::vector<int16_t> inversa = [] {
        std::vector<int16_t> r(size_t{1} << kAncho, -1);
        const Tabla& t = Patrones();
        if (t.completa)
            for (const auto& cluster : t.patron)
                for (size_t valor = 0; valor < cluster.size(); ++valor)
                    r[cluster[valor]] = static_cast<int16_t>(valor);
        return r;
    }();
    return inversa;
}

// For each level, the generator's coefficients (the product of (x - 3^i), i = 1..k) negated
// modulo 929, computed once.
const std::array<std::vector<int>, 9>& Generadores()
{
    static const std::array<std::vector<int>, 9> tabla = [] {
        std::array<std::vector<int>, 9> t;
        for (int nivel = 0; nivel <= 8; ++nivel) {
            const int k = 2 << nivel;
            std::vector<long> coef{1};
            long potencia = 1;
            for (int i = 1; i <= k; ++i) {
                potencia = potencia * 3 % kModulo;
                std::vector<long> nuevo(coef.size() + 1, 0);
                for (size_t j = 0; j < coef.size(); ++j) {
                    nuevo[j + 1] = (nuevo[j + 1] + coef[j]) % kModulo;
                    nuevo[j] = (nuevo[j] + (kModulo - potencia) * coef[j]) % kModulo;
                }
                coef = std::move(nuevo);
            }
            for (int j = 0; j < k; ++j)
                t[static_cast<size_t>(nivel)].push_back(
                    static_cast<int>((kModulo - coef[static_cast<size_t>(j)]) % kModulo));
        }
        return t;
    }();
    return tabla;
}

void Poner(std::vector<unsigned char>& fila, uint32_t patron, int ancho)
{
    for (int m = ancho - 1; m >= 0; --m)
        fila.push_back(static_cast<unsigned char>((patron >> m) & 1));
}

} // namespace

std::vector<int> MatrizPdf417::CompactarBytes(const std::string& datos)
{
    std::vector<int> cw{datos.size() % 6 == 0 ? 924 : 901};
    size_t i = 0;
    for (; i + 6 <= datos.size(); i += 6) {
        uint64_t v = 0;
        for (size_t j = 0; j < 6; ++j)
            v = v * 256 + static_cast<unsigned char>(datos[i + j]);
        int grupo[5];
        for (int j = 4; j >= 0; --j, v /= 900)
            grupo[j] = static_cast<int>(v % 900);
        cw.insert(cw.end(), grupo, grupo + 5);
    }
    for (; i < datos.size(); ++i)
        cw.push_back(static_cast<unsigned char>(datos[i]));
    return cw;
}

bool MatrizPdf417::booDisponible()
{
    return Patrones().completa;
}

std::vector<int> MatrizPdf417::Correccion(const std::vector<int>& region, int nivel)
{
    const int k = 2 << nivel;
    const std::vector<int>& menos = Generadores()[static_cast<size_t>(nivel)];
    // Division by the generator, coefficients already negated. A remainder term gains one product
    // per step as it moves up and leaves after k steps, so the terms are reduced only where they
    // leave (at most 512 products below 929^2 each: far within 64 bits).
    std::vector<int64_t> e(static_cast<size_t>(k), 0);
    for (int d : region) {
        const int64_t t = (d + e[static_cast<size_t>(k - 1)]) % kModulo;
        for (int j = k - 1; j >= 1; --j)
            e[static_cast<size_t>(j)] = e[static_cast<size_t>(j - 1)] + t * menos[static_cast<size_t>(j)];
        e[0] = t * menos[0];
    }
    std::vector<int> r;
    r.reserve(static_cast<size_t>(k));
    for (int j = k - 1; j >= 0; --j) {
        const auto v = static_cast<int>(e[static_cast<size_t>(j)] % kModulo);
        r.push_back(v ? kModulo - v : 0);
    }
    return r;
}

bool MatrizPdf417::booConstruir(const std::vector<int>& datos, const std::vector<int>& control, int nivel,
                                int filas, Modulos& modulos)
{
    modulos.clear();
    const Tabla& t = Patrones();
    if (!t.completa || nivel < 0 || nivel > 8 || filas < 3 || filas > 90)
        return false;
    const int ecc = 2 << nivel;
    const int necesarios = static_cast<int>(datos.size() + control.size()) + 1 + ecc;
    const int columnas = (necesarios + filas - 1) / filas;
    if (columnas > kMaxColumnas || filas * columnas > kMaxCodewords)
        return false;
    std::vector<int> region{filas * columnas - ecc};
    region.insert(region.end(), datos.begin(), datos.end());
    region.resize(static_cast<size_t>(filas * columnas - ecc) - control.size(), 900);
    region.insert(region.end(), control.begin(), control.end());
    for (int d : region)
        if (d < 0 || d >= kModulo)
            return false;
    const auto cw = Completar(region, nivel);
    for (int r = 0; r < filas; ++r) {
        std::vector<unsigned char> fila;
        fila.reserve(static_cast<size_t>(kAncho * (columnas + 4) + 1));
        int izq = 0, der = 0;
        Indicadores(r, filas, columnas, nivel, izq, der);
        Poner(fila, 0x1FEA8, kAncho); // start 81111113
        Poner(fila, t.patron[r % 3][izq], kAncho);
        for (int j = 0; j < columnas; ++j)
            Poner(fila, t.patron[r % 3][cw[static_cast<size_t>(r * columnas + j)]], kAncho);
        Poner(fila, t.patron[r % 3][der], kAncho);
        Poner(fila, 0x3FA29, 18); // stop 711311121
        modulos.push_back(std::move(fila));
    }
    return true;
}

std::vector<int> MatrizPdf417::Palabras(const zint_symbol& simbolo)
{
    const std::vector<int16_t>& inversa = Inversa();
    const int columnas = (simbolo.width - 1) / kAncho - 4;
    if (!Patrones().completa || columnas < 1 || columnas > kMaxColumnas)
        return {};
    std::vector<int> cw;
    cw.reserve(static_cast<size_t>(simbolo.rows * columnas));
    for (int r = 0; r < simbolo.rows; ++r) {
        const unsigned char* fila = simbolo.encoded_data[r];
        for (int j = 0; j < columnas; ++j) {
            uint32_t p = 0;
            for (int x = kAncho * (j + 2), fin = x + kAncho; x < fin; ++x)
                p = p << 1 | ((fila[x >> 3] >> (x & 7)) & 1);
            const int valor = inversa[p];
            if (valor < 0)
                return {};
            cw.push_back(valor);
        }
    }
    return cw;
}

} // namespace anexos
