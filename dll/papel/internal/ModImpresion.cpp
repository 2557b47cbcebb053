// Alignments and drawing of the page printer. Positions are twips from the top-left corner of the
// printable area: the painter is scaled to twips each time the processor hands it out.
#include "dll/papel/internal/ModImpresion.h"

#include "dll/papel/ClsProcesadorImpresion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ImagenesEscritas.h"
#include "plataforma/Texto.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace papel
{

using plataforma::Len;

std::string strAlinearDerecha(const std::string& texto, long ancho)
{
    const long n = Len(texto);
    if (n >= ancho)
        return plataforma::Right(texto, ancho);
    return plataforma::Space(ancho - n) + texto;
}

std::string strAlinearIzquierda(const std::string& texto, long ancho)
{
    const long n = Len(texto);
    if (n >= ancho)
        return plataforma::Left(texto, ancho);
    return texto + plataforma::Space(ancho - n);
}

std::string strCentrar(const std::string& texto, long ancho)
{
    const long n = Len(texto);
    if (n >= ancho)
        return plataforma::Left(texto, ancho);
    const long libre = ancho - n;
    // The right part takes half the spare width, a half going to the even number.
    const long derecha = plataforma::CLng(libre / 2.0);
    return plataforma::Space(libre - derecha) + texto + plataforma::Space(derecha);
}

std::string strAlinear(const std::string& codigo, const std::string& texto, long ancho)
{
    const std::string c = plataforma::UCase(plataforma::Trim(codigo));
    if (c == "D")
        return strAlinearDerecha(texto, ancho);
    if (c == "C")
        return strCentrar(texto, ancho);
    if (c == "I")
        return strAlinearIzquierda(texto, ancho);
    return {};
}

std::string strTituloAplicacion()
{
    return QGuiApplication::applicationDisplayName().toStdString();
}

void strTituloAplicacion(const std::string& titulo)
{
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(titulo));
}

std::string strFamiliaQt(const std::string& nombre)
{
    const std::string n = plataforma::UCase(plataforma::Trim(nombre));
    if (n == "COURIER NEW" || n == "COURIER")
        return "Liberation Mono";
    if (n == "ARIAL")
        return "Liberation Sans";
    if (n == "TIMES NEW ROMAN")
        return "Liberation Serif";
    return plataforma::Trim(nombre);
}

QImage ImagenEnBlancoYNegro(const QImage& imagen)
{
    const QRgb negro = qRgb(0, 0, 0), blanco = qRgb(255, 255, 255);
    if (imagen.depth() == 1) {
        const QList<QRgb> tabla = imagen.colorTable();
        const bool negroPrimero = tabla == QList<QRgb>{negro, blanco};
        if (!negroPrimero && tabla != QList<QRgb>{blanco, negro})
            return imagen;
        QImage mono = imagen.convertToFormat(QImage::Format_Mono);
        if (!negroPrimero) {
            mono.invertPixels();
            mono.setColorTable({negro, blanco});
        }
        return mono;
    }
    if (imagen.hasAlphaChannel())
        return imagen;
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB32);
    for (int fila = 0; fila < rgb.height(); ++fila) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(fila));
        for (int col = 0; col < rgb.width(); ++col)
            if (p[col] != negro && p[col] != blanco)
                return imagen;
    }
    return rgb.convertToFormat(QImage::Format_Mono, {negro, blanco}, Qt::ThresholdDither);
}

namespace
{

// A picture file read and made ready to paint; null when it cannot be read.
QImage ImagenDe(const std::string& ruta, bool comoTinta)
{
    QImage imagen(QString::fromStdString(ruta));
    if (imagen.isNull())
        return imagen;
    if (!comoTinta)
        return ImagenEnBlancoYNegro(imagen);
    // White leaves the page as it is, as an AND of the page with the picture would.
    imagen = imagen.convertToFormat(QImage::Format_ARGB32);
    for (int fila = 0; fila < imagen.height(); ++fila) {
        auto* p = reinterpret_cast<QRgb*>(imagen.scanLine(fila));
        for (int col = 0; col < imagen.width(); ++col)
            if ((p[col] & 0xFFFFFF) == 0xFFFFFF)
                p[col] = 0;
    }
    return imagen;
}

// A form's picture being decoded ahead by the worker. The painter takes it at first use: waits
// while the worker is on it, or decodes it itself when the worker has not reached it yet.
struct Anticipo {
    enum class Estado { Espera, Decodificando, Lista, Tomada };
    std::string ruta;
    bool comoTinta = false;
    std::mutex cerrojo;
    std::condition_variable hecho;
    Estado estado = Estado::Espera;
    QImage imagen;
};

// One thread decodes the anticipated pictures one after the other: decoding them side by side
// would hold several decoders' buffers at once for no gain in a run that needs them in turn.
class Anticipador
{
  public:
    ~Anticipador()
    {
        Esperar();
        {
            const std::lock_guard l(m_cerrojo);
            m_fin = true;
        }
        m_hay.notify_all();
        if (m_hilo.joinable())
            m_hilo.join();
    }

    void Encolar(std::shared_ptr<Anticipo> anticipo)
    {
        {
            const std::lock_guard l(m_cerrojo);
            m_cola.push_back(std::move(anticipo));
            if (!m_hilo.joinable())
                m_hilo = std::thread([this] { Trabajar(); });
        }
        m_hay.notify_all();
    }

    // Drops what is queued and waits for the picture being decoded, if any.
    void Esperar()
    {
        std::unique_lock l(m_cerrojo);
        for (const auto& a : m_cola) {
            const std::lock_guard la(a->cerrojo);
            if (a->estado == Anticipo::Estado::Espera)
                a->estado = Anticipo::Estado::Tomada;
        }
        m_cola.clear();
        m_libre.wait(l, [&] { return !m_ocupado; });
    }

  private:
    void Trabajar()
    {
        std::unique_lock l(m_cerrojo);
        for (;;) {
            m_hay.wait(l, [&] { return m_fin || !m_cola.empty(); });
            if (m_fin)
                return;
            const std::shared_ptr<Anticipo> a = std::move(m_cola.front());
            m_cola.pop_front();
            {
                const std::lock_guard la(a->cerrojo);
                if (a->estado != Anticipo::Estado::Espera)
                    continue;
                a->estado = Anticipo::Estado::Decodificando;
            }
            m_ocupado = true;
            l.unlock();
            QImage imagen = ImagenDe(a->ruta, a->comoTinta);
            {
                const std::lock_guard la(a->cerrojo);
                a->imagen = std::move(imagen);
                a->estado = Anticipo::Estado::Lista;
            }
            a->hecho.notify_all();
            l.lock();
            m_ocupado = false;
            m_libre.notify_all();
        }
    }

    std::mutex m_cerrojo;
    std::condition_variable m_hay, m_libre;
    std::deque<std::shared_ptr<Anticipo>> m_cola;
    bool m_ocupado = false;
    bool m_fin = false;
    std::thread m_hilo;
};

Anticipador& ElAnticipador()
{
    static Anticipador anticipador;
    return anticipador;
}

// The picture decoded ahead, once the worker has it; null when the painter is to decode it.
QImage Tomar(Anticipo& a)
{
    std::unique_lock l(a.cerrojo);
    if (a.estado == Anticipo::Estado::Espera) {
        a.estado = Anticipo::Estado::Tomada;
        return {};
    }
    a.hecho.wait(l, [&] { return a.estado != Anticipo::Estado::Decodificando; });
    a.estado = Anticipo::Estado::Tomada;
    return std::move(a.imagen);
}

// A picture no longer wanted: the worker leaves it if it has not begun it, else ends it unheeded.
void Soltar(Anticipo& a)
{
    const std::lock_guard l(a.cerrojo);
    if (a.estado == Anticipo::Estado::Espera)
        a.estado = Anticipo::Estado::Tomada;
}

// The forms' pictures already decoded, by path and way of painting, with the file's time and
// size so that a file changed on disk is read again. The same QImage (same cacheKey) is what
// lets the PDF engine write the picture once for all its pages. The time and size of a picture
// decoded ahead are those the file had before the worker read it.
struct ImagenGuardada {
    std::filesystem::file_time_type hora;
    std::uintmax_t bytes = 0;
    QImage imagen;
    std::shared_ptr<Anticipo> anticipo; // decoding ahead, not yet painted
};

using Clave = std::pair<std::string, bool>;

std::map<Clave, ImagenGuardada>& Guardadas()
{
    static std::map<Clave, ImagenGuardada> guardadas;
    return guardadas;
}

bool booFechaYTamano(const std::string& ruta, std::filesystem::file_time_type& hora, std::uintmax_t& bytes)
{
    std::error_code ec;
    hora = std::filesystem::last_write_time(ruta, ec);
    if (ec)
        return false;
    bytes = std::filesystem::file_size(ruta, ec);
    return !ec;
}

QImage ImagenDeFormulario(const std::string& ruta, bool comoTinta)
{
    auto& guardadas = Guardadas();
    std::filesystem::file_time_type hora;
    std::uintmax_t bytes = 0;
    if (!booFechaYTamano(ruta, hora, bytes))
        return ImagenDe(ruta, comoTinta);
    const Clave clave{ruta, comoTinta};
    // A handful of forms per edition: a run never keeps more than a few pictures.
    if (guardadas.size() > 16 && !guardadas.contains(clave))
        guardadas.clear();
    ImagenGuardada& g = guardadas[clave];
    if (g.anticipo) {
        const std::shared_ptr<Anticipo> anticipo = std::move(g.anticipo);
        QImage lista = Tomar(*anticipo);
        if (!lista.isNull())
            g.imagen = std::move(lista);
    }
    if (g.imagen.isNull() || g.hora != hora || g.bytes != bytes)
        g = {hora, bytes, ImagenDe(ruta, comoTinta), nullptr};
    return g.imagen;
}

} // namespace

QImage ImagenDeBits(const plataforma::ImagenUnBit& escrita)
{
    // What decoding the file gives, ready to paint: one bit a pixel, black first, the rows top-down.
    QImage imagen(escrita.ancho, escrita.alto, QImage::Format_Mono);
    if (imagen.isNull())
        return imagen;
    imagen.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Decoded from the file, the whole bytes past a row's pixels come out inverted: so here too.
    const size_t bytes = std::min<size_t>(escrita.bytesFila, static_cast<size_t>(imagen.bytesPerLine()));
    const size_t conPixeles = std::min(bytes, (static_cast<size_t>(escrita.ancho) + 7) / 8);
    for (int fila = 0; fila < escrita.alto; ++fila) {
        const uint8_t* origen =
            escrita.filas.data() + static_cast<size_t>(escrita.alto - 1 - fila) * escrita.bytesFila;
        uchar* destino = imagen.scanLine(fila);
        std::memcpy(destino, origen, conPixeles);
        for (size_t b = conPixeles; b < bytes; ++b)
            destino[b] = static_cast<uchar>(~origen[b]);
    }
    imagen.setDotsPerMeterX(escrita.puntosPorMetroX);
    imagen.setDotsPerMeterY(escrita.puntosPorMetroY);
    return imagen;
}

QImage ImagenDeFichero(const std::string& ruta, bool comoTinta)
{
    const auto escrita = comoTinta ? nullptr : plataforma::ImagenEscrita(ruta);
    if (!escrita)
        return ImagenDe(ruta, comoTinta);
    QImage imagen = ImagenDeBits(*escrita);
    return imagen.isNull() ? ImagenDe(ruta, comoTinta) : imagen;
}

bool booPintarImagen(QPainter& pintor, const std::string& ruta, double x, double y, bool comoTinta,
                     bool deFormulario)
{
    const auto encontrada = plataforma::BuscarRuta(ruta);
    if (!encontrada)
        return false;
    const QImage imagen =
        deFormulario ? ImagenDeFormulario(*encontrada, comoTinta) : ImagenDeFichero(*encontrada, comoTinta);
    if (imagen.isNull())
        return false;
    // Its own size: the picture's resolution, 96 dots per inch when it states none.
    const double ppmX = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() : 96 / 0.0254;
    const double ppmY = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() : 96 / 0.0254;
    const double ancho = imagen.width() / ppmX / 0.0254 * 1440;
    const double alto = imagen.height() / ppmY / 0.0254 * 1440;
    pintor.drawImage(QRectF(x, y, ancho, alto), imagen);
    return true;
}

void AnticiparImagenesDeFormulario(const std::vector<std::pair<std::string, bool>>& imagenes)
{
    auto& guardadas = Guardadas();
    std::set<Clave> pedidas;
    for (const auto& [ruta, comoTinta] : imagenes)
        if (const auto encontrada = plataforma::BuscarRuta(ruta))
            pedidas.insert({*encontrada, comoTinta});
    // Pictures forecast before and neither painted since nor forecast now are let go.
    for (auto i = guardadas.begin(); i != guardadas.end();) {
        if (i->second.anticipo && !pedidas.contains(i->first)) {
            Soltar(*i->second.anticipo);
            i = guardadas.erase(i);
        } else {
            ++i;
        }
    }
    for (const auto& [ruta, comoTinta] : imagenes) {
        const auto encontrada = plataforma::BuscarRuta(ruta);
        if (!encontrada)
            continue;
        const Clave clave{*encontrada, comoTinta};
        std::filesystem::file_time_type hora;
        std::uintmax_t bytes = 0;
        if (!booFechaYTamano(clave.first, hora, bytes))
            continue;
        if (const auto i = guardadas.find(clave);
            i != guardadas.end() &&
            (i->second.anticipo ||
             (!i->second.imagen.isNull() && i->second.hora == hora && i->second.bytes == bytes)))
            continue;
        if (guardadas.size() > 16 && !guardadas.contains(clave))
            break;
        auto anticipo = std::make_shared<Anticipo>();
        anticipo->ruta = clave.first;
        anticipo->comoTinta = comoTinta;
        guardadas[clave] = {hora, bytes, QImage(), anticipo};
        ElAnticipador().Encolar(std::move(anticipo));
    }
}

void EsperarImagenesAnticipadas()
{
    ElAnticipador().Esperar();
}

void ImprimirEnPosicion(ClsProcesadorImpresion& procesador, const std::string& texto, long x, long y,
                        bool esImagen)
{
    if (plataforma::Trim(texto).empty())
        return;
    // A value that cannot be drawn leaves its place empty; the page goes on.
    plataforma::Callar(false, [&] {
        QPainter& pintor = procesador.Pintor();
        pintor.setBackgroundMode(Qt::TransparentMode);
        QFont fuente = procesador.FuenteQt(procesador.strTipoLetra());
        const std::string pedida = plataforma::UCase(strFamiliaQt(procesador.strTipoLetra()));
        const std::string elegida = plataforma::UCase(QFontInfo(fuente).family().toStdString());
        if (elegida.rfind(pedida, 0) != 0)
            fuente = procesador.FuenteQt("COURIER");
        pintor.setFont(fuente);
        const double h = QFontMetricsF(fuente).height();
        const long d = plataforma::CLng(161 - h);
        const double cy = y + 10 + d;
        if (esImagen) {
            booPintarImagen(pintor, plataforma::Trim(texto), x, cy, false);
        } else {
            pintor.setPen(Qt::black);
            pintor.drawText(QPointF(x, cy + QFontMetricsF(fuente).ascent()), QString::fromStdString(texto));
        }
        return true;
    });
}

} // namespace papel
