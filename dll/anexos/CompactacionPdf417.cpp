// libzint 2.11.1 cuts the data into runs of digits, text characters and other bytes, merges
// them as the standard's Annex N suggests (a run of digits stays numeric when long enough, short
// runs join their neighbours), and then compacts each segment. The same steps, in the same
// order and with the same ties, give its codewords here.
#include "dll/anexos/CompactacionPdf417.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace anexos
{

namespace
{

constexpr int kTexto = 900, kBytes = 901, kCifras = 902;
// Text sub-modes, as bits so that a character's set of sub-modes is one value.
constexpr int kAlfa = 1, kMinus = 2, kMixto = 4, kPuntua = 8;
constexpr int kAlfaMinusMixto = kAlfa | kMinus | kMixto, kMixtoPuntua = kMixto | kPuntua;

// Sub-modes of each character below 127 (0: not a text character).
constexpr std::array<unsigned char, 127> kSubmodos = [] {
    std::array<unsigned char, 127> t{};
    t['\t'] = t['\r'] = kMixtoPuntua;
    t['\n'] = kPuntua;
    t[' '] = kAlfaMinusMixto;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[static_cast<size_t>(c)] = kAlfa;
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<size_t>(c)] = kMinus;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<size_t>(c)] = kMixto;
    for (const char c : std::string_view("#%&+=^"))
        t[static_cast<unsigned char>(c)] = kMixto;
    for (const char c : std::string_view("*,-./:$"))
        t[static_cast<unsigned char>(c)] = kMixtoPuntua;
    for (const char c : std::string_view("!\"'();<>?@[\\]_`{|}~"))
        t[static_cast<unsigned char>(c)] = kPuntua;
    return t;
}();

// A character's value in its sub-modes (the same in each of them).
constexpr std::array<unsigned char, 127> kValores = [] {
    std::array<unsigned char, 127> v{};
    for (int c = 'A'; c <= 'Z'; ++c)
        v[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c)
        v[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 'a');
    for (int c = '0'; c <= '9'; ++c)
        v[static_cast<size_t>(c)] = static_cast<unsigned char>(c - '0');
    v[' '] = 26;
    const std::string_view mixto = "&\r\t,:#-.$/+%*=^";
    for (size_t i = 0; i < mixto.size(); ++i)
        v[static_cast<unsigned char>(mixto[i])] = static_cast<unsigned char>(10 + i);
    const std::string_view puntua = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    for (size_t i = 0; i < puntua.size(); ++i)
        v[static_cast<unsigned char>(puntua[i])] = static_cast<unsigned char>(i);
    return v;
}();

struct Ambito {
    const unsigned char* d;
    // Set when a byte above 126 is looked up where libzint reads past its table.
    bool fuera = false;

    int Submodos(int pos)
    {
        const unsigned char c = d[pos];
        if (c >= kSubmodos.size()) {
            fuera = true;
            return 0;
        }
        return kSubmodos[c];
    }
};

int ModoDe(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return kCifras;
    return c < kSubmodos.size() && kSubmodos[c] ? kTexto : kBytes;
}

// The latch values from one sub-mode to another, by row (from) and column (to): alpha, lower,
// mixed, punctuation.
struct Cambio {
    int n;
    int v[2];
};
constexpr Cambio kCambios[4][4] = {
    {{0, {}}, {1, {27}}, {1, {28}}, {2, {28, 25}}},
    {{2, {28, 28}}, {0, {}}, {1, {28}}, {2, {28, 25}}},
    {{1, {28}}, {1, {27}}, {0, {}}, {1, {25}}},
    {{1, {29}}, {2, {29, 27}}, {2, {29, 28}}, {0, {}}},
};

int IndiceDe(int submodo)
{
    switch (submodo) {
    case kAlfa:
        return 0;
    case kMinus:
        return 1;
    case kMixto:
        return 2;
    case kPuntua:
        return 3;
    default:
        return -1;
    }
}

// The latch values from sub-mode `de` to sub-mode `a`, written to `salida` when given; their
// count (none from or to what is not one sub-mode).
int Latch(int de, int a, std::vector<int>* salida)
{
    const int i = IndiceDe(de), j = IndiceDe(a);
    if (i < 0 || j < 0)
        return 0;
    const Cambio& c = kCambios[i][j];
    if (salida)
        salida->insert(salida->end(), c.v, c.v + c.n);
    return c.n;
}

// Walks `largo` text characters from `inicio` starting in sub-mode `tabla`: a character outside
// it takes a one-character shift where one exists and the next character does not share a
// sub-mode with it, else a latch to the sub-mode it shares with the next (alpha, then mixed,
// first). Writes the half-codeword values to `salida` when given; returns their count.
int Recorrer(Ambito& a, int inicio, int largo, int& tabla, std::vector<int>* salida)
{
    int n = 0, t = tabla;
    const auto poner = [&](int valor) {
        if (salida)
            salida->push_back(valor);
        ++n;
    };
    for (int j = 0; j < largo; ++j) {
        const int pos = inicio + j, x = a.Submodos(pos);
        const int valor = a.d[pos] < kValores.size() ? kValores[a.d[pos]] : 0;
        if (x & t) {
            poner(valor);
            continue;
        }
        int nueva;
        if (j == largo - 1 || !(x & a.Submodos(pos + 1))) {
            if ((x & kAlfa) && t == kMinus) {
                poner(27);
                poner(valor);
                continue;
            }
            if (x & kPuntua) {
                poner(29);
                poner(valor);
                continue;
            }
            nueva = x;
        } else {
            nueva = x & a.Submodos(pos + 1);
        }
        if (nueva == kAlfaMinusMixto)
            nueva = kAlfa;
        else if (nueva == kMixtoPuntua)
            nueva = kMixto;
        n += Latch(t, nueva, salida);
        t = nueva;
        poner(valor);
    }
    tabla = t;
    return n;
}

// The segments, as three parallel lists changed in place the way libzint changes its own: a
// segment's neighbours are read where they lie at that moment, merged or not.
struct Segmentos {
    std::vector<int> largo, modo, inicio;
    int n = 0;
};

// Text codewords of the segment at `i`, walked as its own text from sub-mode `tabla`.
int LargoTexto(Ambito& a, const Segmentos& s, int i, int& tabla)
{
    return Recorrer(a, s.inicio[static_cast<size_t>(i)], s.largo[static_cast<size_t>(i)], tabla, nullptr);
}

// Whether the run of digits at `i` stays in numeric compaction: always from 13 digits (or from 6
// when it is all the data), never below 11, and at 11 or 12 when that costs no more than text
// with its neighbours.
bool SigueNumerico(Ambito& a, const Segmentos& s, int total, int i)
{
    const int largo = s.largo[static_cast<size_t>(i)];
    if (largo >= 13 || (total == 1 && largo > 5))
        return true;
    if (largo < 11)
        return false;
    int tabla = kAlfa;
    const int previo = i == 0 ? 0 : LargoTexto(a, s, i - 1, tabla);
    const bool previoMixto = tabla == kMixto;
    tabla = kAlfa;
    int siguiente = i == total - 1 ? 0 : LargoTexto(a, s, i + 1, tabla);
    const int numerico = (previo + 1) / 2 + 1 + 4 + (largo > 11) + 1 + (siguiente + 1) / 2;
    tabla = kMixto;
    siguiente = i == total - 1 ? 0 : LargoTexto(a, s, i + 1, tabla);
    const int texto = (previo + !previoMixto + largo + siguiente + 1) / 2;
    return numerico <= texto;
}

// Length of the text and digit segments from `desde` up to the next byte segment, counted no
// further than 5.
int LargoTextoYCifras(const Segmentos& s, int total, int desde)
{
    int largo = 0;
    for (int i = desde; i < total && s.modo[static_cast<size_t>(i)] != kBytes; ++i) {
        largo += s.largo[static_cast<size_t>(i)];
        if (largo >= 5)
            break;
    }
    return largo;
}

void Fusionar(Ambito& a, Segmentos& s)
{
    const int total = s.n;
    auto L = [&](int i) -> int& { return s.largo[static_cast<size_t>(i)]; };
    auto M = [&](int i) -> int& { return s.modo[static_cast<size_t>(i)]; };
    auto I = [&](int i) -> int& { return s.inicio[static_cast<size_t>(i)]; };
    int i = 0, ultimo = 0;
    bool quedarEnTexto = false;
    while (i < total) {
        if (M(i) == kCifras && SigueNumerico(a, s, total, i)) {
            L(ultimo) = L(i), M(ultimo) = kCifras, I(ultimo) = I(i);
            quedarEnTexto = false;
            ++ultimo;
            ++i;
        } else if ((M(i) == kTexto || M(i) == kCifras) &&
                   (quedarEnTexto || i == total - 1 || L(i) >= 5 || LargoTextoYCifras(s, total, i) >= 5)) {
            L(ultimo) = L(i), M(ultimo) = kTexto, I(ultimo) = I(i);
            quedarEnTexto = false;
            int sig = i + 1;
            for (; sig < total; ++sig) {
                if ((M(sig) == kCifras && SigueNumerico(a, s, total, sig)) || M(sig) == kBytes)
                    break;
                L(ultimo) += L(sig);
            }
            ++ultimo;
            i = sig;
        } else {
            L(ultimo) = L(i), M(ultimo) = kBytes, I(ultimo) = I(i);
            quedarEnTexto = false;
            int sig = i + 1;
            for (; sig < total; ++sig) {
                if (M(sig) != kBytes) {
                    // One byte between text is shifted into, and the text goes on after it.
                    if (L(ultimo) == 1 && ultimo > 0 && M(ultimo - 1) == kTexto) {
                        quedarEnTexto = true;
                        break;
                    }
                    if (L(sig) >= 5 || LargoTextoYCifras(s, total, sig) >= 5)
                        break;
                }
                L(ultimo) += L(sig);
            }
            ++ultimo;
            i = sig;
        }
    }
    s.n = ultimo;
}

void Bytes(const unsigned char* d, int inicio, int largo, int ultimo, std::vector<int>& cw)
{
    if (largo == 1) {
        cw.push_back(ultimo == kTexto ? 913 : 901);
        cw.push_back(d[inicio]);
        return;
    }
    cw.push_back(largo % 6 == 0 ? 924 : 901);
    int i = 0;
    for (; i + 6 <= largo; i += 6) {
        uint64_t v = 0;
        for (int j = 0; j < 6; ++j)
            v = v << 8 | d[inicio + i + j];
        int grupo[5];
        for (int j = 4; j >= 0; --j, v /= 900)
            grupo[j] = static_cast<int>(v % 900);
        cw.insert(cw.end(), grupo, grupo + 5);
    }
    for (; i < largo; ++i)
        cw.push_back(d[inicio + i]);
}

// Numeric compaction: groups of up to 44 digits, each a "1" and its digits in base 900.
void Cifras(const unsigned char* d, int inicio, int largo, std::vector<int>& cw)
{
    cw.push_back(902);
    for (int j = 0; j < largo; j += 44) {
        const int n = std::min(44, largo - j);
        std::vector<int> decimal{1};
        for (int k = 0; k < n; ++k)
            decimal.push_back(d[inicio + j + k] - '0');
        std::vector<int> grupo;
        while (!decimal.empty()) {
            std::vector<int> cociente;
            int resto = 0;
            for (const int cifra : decimal) {
                resto = resto * 10 + cifra;
                if (!cociente.empty() || resto >= 900)
                    cociente.push_back(resto / 900);
                resto %= 900;
            }
            grupo.push_back(resto);
            decimal = std::move(cociente);
        }
        cw.insert(cw.end(), grupo.rbegin(), grupo.rend());
    }
}

} // namespace

CompactacionPdf417::Resultado CompactacionPdf417::Compactar(std::string_view datos)
{
    Resultado r;
    if (datos.empty())
        return r;
    Ambito a{reinterpret_cast<const unsigned char*>(datos.data())};
    const int largo = static_cast<int>(datos.size());
    Segmentos s;
    for (int i = 0; i < largo;) {
        const int modo = ModoDe(a.d[i]), inicio = i;
        while (i < largo && ModoDe(a.d[i]) == modo)
            ++i;
        s.largo.push_back(i - inicio);
        s.modo.push_back(modo);
        s.inicio.push_back(inicio);
    }
    s.n = static_cast<int>(s.largo.size());
    Fusionar(a, s);
    // The data starts in text compaction, upper case, with no latch.
    int ultimo = kTexto, tabla = kAlfa;
    bool rellenado = false;
    std::vector<int>& cw = r.palabras;
    std::vector<int> medias;
    for (int k = 0; k < s.n; ++k) {
        const int inicio = s.inicio[static_cast<size_t>(k)], n = s.largo[static_cast<size_t>(k)];
        switch (s.modo[static_cast<size_t>(k)]) {
        case kTexto:
            if (ultimo != kTexto)
                tabla = kAlfa;
            medias.clear();
            Recorrer(a, inicio, n, tabla, &medias);
            rellenado = medias.size() % 2 == 1;
            if (rellenado)
                medias.push_back(29);
            if (ultimo != kTexto)
                cw.push_back(kTexto);
            for (size_t j = 0; j < medias.size(); j += 2)
                cw.push_back(30 * medias[j] + medias[j + 1]);
            ultimo = kTexto;
            break;
        case kBytes:
            Bytes(a.d, inicio, n, ultimo, cw);
            // A single byte is shifted into from text, which then goes on; a punctuation pad
            // before it returned the text to upper case.
            if (ultimo != kTexto || n != 1)
                ultimo = kBytes;
            else if (tabla == kPuntua && rellenado)
                tabla = kAlfa;
            break;
        default:
            Cifras(a.d, inicio, n, cw);
            ultimo = kCifras;
            break;
        }
    }
    r.exacta = !a.fuera;
    return r;
}

bool CompactacionPdf417::booComoLaBiblioteca()
{
    static const bool igual = ZBarcode_Version() == 21101;
    return igual;
}

} // namespace anexos
