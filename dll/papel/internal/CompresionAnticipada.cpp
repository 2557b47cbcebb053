// Deflations made ahead for the PDF printer. Qt's PDF engine deflates a picture's data through
// qCompress; the definition below, in the program itself, comes before Qt's own for every
// caller, hands over a deflation made ahead of exactly the same bytes at the same level, and
// passes any other call to Qt's. A stale or missing entry only costs the deflation itself.
#include "dll/papel/CompresionAnticipada.h"

#include "dll/papel/internal/ModImpresion.h"
#include "plataforma/ImagenesEscritas.h"

#include <QByteArray>
#include <QImage>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace
{

using FnComprimir = QByteArray (*)(const uchar*, qsizetype, int);

FnComprimir DeQt()
{
    static const FnComprimir f = [] {
        void* p = dlvsym(RTLD_NEXT, "_Z9qCompressPKhxi", "Qt_6");
        if (!p)
            p = dlsym(RTLD_NEXT, "_Z9qCompressPKhxi");
        if (!p)
            std::abort(); // no deflation at all rather than other bytes
        return reinterpret_cast<FnComprimir>(p);
    }();
    return f;
}

// Qt's default level, the one its PDF engine asks for.
constexpr int kNivel = -1;
// Four barcode pages of eight symbols: the one printing, the two drawn ahead and a spare.
constexpr size_t kGuardadas = 32;

struct Anticipada {
    QByteArray datos;
    QByteArray comprimidos;
};

std::mutex g_cerrojo;
std::deque<Anticipada> g_anticipadas;
std::atomic<long> g_usadas{0};
std::atomic<long> g_sinAnticipar{0};

// What the PDF engine deflates for a one-bit picture of a black and white palette: the bytes of
// each row that hold its pixels, the rows top-down.
QByteArray DatosDelImpresor(const QImage& imagen)
{
    const qsizetype porFila = (imagen.width() + 7) >> 3;
    QByteArray datos(porFila * imagen.height(), Qt::Uninitialized);
    char* destino = datos.data();
    for (int y = 0; y < imagen.height(); ++y, destino += porFila)
        std::memcpy(destino, imagen.constScanLine(y), static_cast<size_t>(porFila));
    return datos;
}

} // namespace

QByteArray qCompress(const uchar* data, qsizetype nbytes, int compressionLevel)
{
    if (compressionLevel == kNivel && data && nbytes > 0) {
        const std::lock_guard l(g_cerrojo);
        for (auto i = g_anticipadas.begin(); i != g_anticipadas.end(); ++i) {
            if (i->datos.size() != nbytes ||
                std::memcmp(i->datos.constData(), data, static_cast<size_t>(nbytes)))
                continue;
            QByteArray comprimidos = std::move(i->comprimidos);
            g_anticipadas.erase(i);
            ++g_usadas;
            return comprimidos;
        }
    }
    ++g_sinAnticipar;
    return DeQt()(data, nbytes, compressionLevel);
}

namespace papel
{

void AnticiparCompresion(const plataforma::ImagenUnBit& imagen)
{
    const QImage q = ImagenDeBits(imagen);
    if (q.isNull())
        return;
    Anticipada a;
    a.datos = DatosDelImpresor(q);
    a.comprimidos = DeQt()(reinterpret_cast<const uchar*>(a.datos.constData()), a.datos.size(), kNivel);
    if (a.comprimidos.isNull())
        return;
    // Qt leaves room for the worst case: the entries wait, so they hold only their bytes.
    a.comprimidos.squeeze();
    const std::lock_guard l(g_cerrojo);
    if (g_anticipadas.size() >= kGuardadas)
        g_anticipadas.pop_front();
    g_anticipadas.push_back(std::move(a));
}

long lngCompresionesAnticipadasUsadas()
{
    return g_usadas;
}

long lngCompresionesSinAnticipar()
{
    return g_sinAnticipar;
}

} // namespace papel
