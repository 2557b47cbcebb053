// Disk count, destination choice and the copy in numbered parts. The presentation file is in
// a single-byte code page, so its bytes are its characters and are copied unconverted.
#include "dll/destination/clsFicherosSalida.h"

#include "dll/destination/clsListaUnidades.h"
#include "dll/destination/frmSeleccionarUnidad.h"
#include "dll/gestor_de_progreso/Puntero.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace rumbo
{

namespace
{
// A failed system call of the copy, as the runtime error its errno stands for.
[[noreturn]] void FalloSistema()
{
    // errno has to be read straight after the failing call, since any call in between may change
    // it. The first three groups give the error numbers for which booPaso has its own messages;
    // the others are shown with their description.
    switch (errno) {
    case ENOSPC:
    case EDQUOT:
        plataforma::Lanzar(plataforma::errDiscoLleno);
    case ENODEV:
    case ENXIO:
    case EIO:
    case ENOMEDIUM:
        plataforma::Lanzar(plataforma::errDiscoNoPreparado);
    case ENOENT:
    case ENOTDIR:
        plataforma::Lanzar(plataforma::errRutaNoEncontrada);
    case EACCES:
    case EPERM:
    case EROFS:
        plataforma::Lanzar(plataforma::errPermisoDenegado);
    default:
        plataforma::Lanzar(plataforma::errAccesoRuta, "Error de acceso a la ruta o al archivo");
    }
}

// The parts the copy makes of a file of that many bytes: one for a file that fits a disk,
// else one per TamanoParte characters of line text and one for what is left.
int64_t PartesDeCopia(const std::string& p_strRuta, int64_t p_lngLongitud)
{
    // Up to and including TamanoParte bytes the file is not read at all; booCopiar uses the same
    // limit to decide whether names are numbered.
    if (p_lngLongitud <= clsFicherosSalida::TamanoParte) {
        return 1;
    }
    std::ifstream origen(p_strRuta, std::ios::binary);
    int64_t partes = 0, caracteres = 0;
    plataforma::LectorLineas lector(origen);
    std::string_view linea;
    while (lector.Siguiente(linea)) {
        // Counts as booCopiar does, text without line ends and whole lines only, so the total
        // announced matches the parts made. With a limit of 100 and lines of 40, the third line
        // reaches 120 and closes a part; a fourth leaves 40 over, which makes two parts.
        caracteres += static_cast<int64_t>(linea.size());
        if (caracteres >= clsFicherosSalida::TamanoParte) {
            ++partes;
            caracteres = 0;
        }
    }
    // At least one, also for a long file made up of nothing but line ends, where no characters are
    // counted.
    return std::max<int64_t>(1, partes + (caracteres > 0 ? 1 : 0));
}

// Owns one open stream and can be opened again for each part. Cerrar reports a failed close, while
// the destructor ignores it.
struct Fichero {
    std::FILE* f = nullptr;
    // Its own buffer, larger than the library's: a part reaches the disk in a few writes.
    std::unique_ptr<char[]> bufer;
    static constexpr size_t kBufer = 1 << 18;
    ~Fichero()
    {
        // Reached with an open stream when an error cut the work short; throwing from here could
        // end the program. The stream is closed before bufer is freed, as the members are
        // destroyed after this body.
        if (f) {
            std::fclose(f);
        }
    }
    void Abrir(const std::string& ruta, const char* modo)
    {
        Cerrar();
        f = std::fopen(ruta.c_str(), modo);
        if (!f) {
            FalloSistema();
        }
        if (!bufer) {
            bufer = std::make_unique<char[]>(kBufer);
        }
        // setvbuf must come after fopen and before the first read or write. The buffer is kept
        // when the stream closes and serves the next one.
        std::setvbuf(f, bufer.get(), _IOFBF, kBufer);
    }
    void Cerrar()
    {
        if (f) {
            std::FILE* g = f;
            // Cleared before closing, because a stream is unusable after fclose even when that
            // fails; neither another Cerrar nor the destructor may close it twice.
            f = nullptr;
            if (std::fclose(g) != 0) {
                FalloSistema();
            }
        }
    }
};

// A short count means failure. Since the stream is buffered, a full disk may show only later, when
// it is flushed or closed.
void Escribir(std::FILE* f, std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        FalloSistema();
    }
}

// Writes destino from the beginning each time, so repeating the step after an error replaces a
// half-written file.
void CopiarFichero(const std::string& origen, const std::string& destino)
{
    Fichero in, out;
    in.Abrir(origen, "rb");
    out.Abrir(plataforma::ResolverRuta(destino), "wb");
    char bloque[65536];
    size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, in.f)) > 0) {
        if (std::fwrite(bloque, 1, n, out.f) != n) {
            FalloSistema();
        }
    }
    // fread ends with 0 both at the end of the file and on an error, and only ferror tells them
    // apart. fflush hands the buffer to the system and fsync then sends it to the device, so a
    // full or missing disk is noticed while the step can still be retried.
    if (std::ferror(in.f) || std::fflush(out.f) != 0 || fsync(fileno(out.f)) != 0) {
        FalloSistema();
    }
    // Closed by hand because the destructor would hide a failure.
    out.Cerrar();
}

// a / b rounded to a whole number, halves to the even neighbour (a >= 0, b > 0).
int64_t DividirMitadPar(int64_t a, int64_t b)
{
    int64_t q = a / b, r = a % b;
    // 100 / 8 is 12 with remainder 4, exactly half: 12 is even and stays. 300 / 8 is 37 with
    // remainder 4: 37 is odd and becomes 38.
    if (2 * r > b || (2 * r == b && q % 2 != 0)) {
        ++q;
    }
    return q;
}

std::string Tres(int16_t n)
{
    std::string s = std::to_string(n);
    // Pads with zeros to three digits, 7 to "007"; longer numbers stay whole. The comparison comes
    // first because 3 - s.size() is unsigned and would wrap round.
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}
} // namespace

std::shared_ptr<ajustes::clsGestorMensajes> clsFicherosSalida::m_GestorMensajes() const
{
    return m_objGestorMensajes;
}

// May be left unset: strMensaje then gives empty texts and the copy still works.
void clsFicherosSalida::m_GestorMensajes(std::shared_ptr<ajustes::clsGestorMensajes> p_objGestor)
{
    m_objGestorMensajes = std::move(p_objGestor);
}

std::shared_ptr<marcha::clsGestorProgreso> clsFicherosSalida::m_GestorProgreso() const
{
    return m_objGestorProgreso;
}

// Optional too; without it Informar does nothing.
void clsFicherosSalida::m_GestorProgreso(std::shared_ptr<marcha::clsGestorProgreso> p_objGestor)
{
    m_objGestorProgreso = std::move(p_objGestor);
}

std::shared_ptr<ajustes::ClsGestorErrores> clsFicherosSalida::m_GestorErrores() const
{
    return m_objGestorErrores;
}

// When unset, a failure is known only from the box, the result and BooAceptar, as no line is
// written to the error file.
void clsFicherosSalida::m_GestorErrores(std::shared_ptr<ajustes::ClsGestorErrores> p_objGestor)
{
    m_objGestorErrores = std::move(p_objGestor);
}

std::string clsFicherosSalida::strFicheroDisco() const
{
    return m_strFicheroDisco;
}

// The file to be split. booCopiar deletes it once it has managed to open it, so it serves for one
// copy.
void clsFicherosSalida::strFicheroDisco(const std::string& p_strFichero)
{
    m_strFicheroDisco = p_strFichero;
}

std::string clsFicherosSalida::strFicheroSalida() const
{
    return m_strFicheroSalida;
}

void clsFicherosSalida::strFicheroSalida(const std::string& p_strFichero)
{
    m_strFicheroSalida = p_strFichero;
}

int16_t clsFicherosSalida::intFicheroDisco() const
{
    return m_intFicheroDisco;
}

void clsFicherosSalida::intFicheroDisco(int16_t p_intFichero)
{
    m_intFicheroDisco = p_intFichero;
}

std::string clsFicherosSalida::strIdioma() const
{
    return m_strIdioma;
}

// "C" selects the Spanish built-in texts and anything else the Basque ones; it is also passed on
// when a message is looked up.
void clsFicherosSalida::strIdioma(const std::string& p_strIdioma)
{
    m_strIdioma = p_strIdioma;
}

// Given a destination, the function returns the folder to write the parts in. With none set they
// go straight to the destination; an empty answer is treated as a failed system call, with its
// cause in errno.
void clsFicherosSalida::fnCarpetaObra(std::function<std::string(const std::string&)> p_fnCarpeta)
{
    m_fnCarpetaObra = std::move(p_fnCarpeta);
}

bool clsFicherosSalida::BooAceptar() const
{
    return m_booAceptar;
}

void clsFicherosSalida::BooAceptar(bool p_booAceptar)
{
    m_booAceptar = p_booAceptar;
}

// Counts the parts, settles the destination and copies. A dialog that is cancelled still returns
// true, with BooAceptar() false, so callers need both to know whether a copy was made.
// p_intTotalDiscos is set in every case, to 1 if the count failed.
bool clsFicherosSalida::booMostrar(int16_t& p_intTotalDiscos, const std::string& p_strUnidad)
{
    bool fallo = false;
    m_strMotivo.clear();
    int16_t discos = 1;
    int64_t longitud = 0;
    // The description also goes to the error file, as the reason of the failed presentation.
    auto informar = [&](const std::optional<plataforma::ErrorVB>& error) {
        // Used for both stages below; a later error replaces the reason left by an earlier one.
        if (error) {
            plataforma::Informar(error->Description(), "Cargar Parámetros");
            fallo = true;
            m_strMotivo = error->Description();
        }
    };
    informar(plataforma::Capturar([&] {
        auto ruta = m_strFicheroDisco.empty() ? std::nullopt : plataforma::BuscarRuta(m_strFicheroDisco);
        std::error_code ec;
        // The comma runs the assignment first and then tests ec. On failure file_size returns -1
        // converted, which is why longitud goes back to 0 before the error is raised.
        if (!ruta || (longitud = static_cast<int64_t>(std::filesystem::file_size(*ruta, ec)), ec)) {
            longitud = 0;
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        const int64_t n = PartesDeCopia(*ruta, longitud);
        // The count is handed out as 16 bits, so more than 32767 parts is an overflow error and
        // discos stays 1.
        if (n > INT16_MAX) {
            plataforma::Lanzar(plataforma::errDesbordamiento);
        }
        discos = static_cast<int16_t>(n);
    }));
    // Where the parts of a destination are written: a work folder of its own, unless its disks
    // are taken out one after another and so cannot take their names at the end.
    const auto trabajo = [&](const std::string& p_strDestino) {
        // Only a copy of several parts to a removable unit goes directly to it; a single part uses
        // the work folder even there.
        if (!m_fnCarpetaObra || p_strDestino.empty() ||
            (discos > 1 && clsListaUnidades::booExtraible(p_strDestino))) {
            return p_strDestino;
        }
        const std::string obra = m_fnCarpetaObra(p_strDestino);
        if (obra.empty()) {
            FalloSistema();
        }
        return obra;
    };
    // Runs even when the count failed, so the destination is still asked for; booCopiar then finds
    // out for itself whether the file exists.
    informar(plataforma::Capturar([&] {
        if (p_strUnidad.empty()) {
            frmSeleccionarUnidad dialogo;
            dialogo.lblTotalDiscos = plataforma::Trim(dialogo.lblTotalDiscos) + std::to_string(discos);
            dialogo.Caption = strMensaje("301");
            dialogo.cmdAceptar = strMensaje("302");
            dialogo.cmdCancelar = strMensaje("303");
            dialogo.Mostrar();
            // Lets the window system clear the closed dialog off the screen before the copy keeps
            // this thread busy.
            if (QCoreApplication::instance()) {
                QCoreApplication::processEvents();
            }
            m_booAceptar = dialogo.BooAceptar();
            if (m_booAceptar) {
                if (!booCopiar(trabajo(dialogo.cboUnidad.Text()), discos, longitud)) {
                    fallo = true;
                }
            } else {
                m_strMotivo = strSinDestino();
            }
        } else {
            std::string unidad = plataforma::Trim(p_strUnidad);
            // A single letter is taken as a drive, "a" becoming "A:"; anything longer is used as
            // given.
            if (plataforma::Len(unidad) < 2) {
                unidad = plataforma::UCase(unidad) + ":";
            }
            // A destination given by the caller counts as accepted; booPaso takes this back if a
            // failed step is then cancelled.
            m_booAceptar = true;
            if (!booCopiar(trabajo(unidad), discos, longitud)) {
                fallo = true;
            }
        }
    }));
    p_intTotalDiscos = discos;
    // The main program reads a presentation as failed only from a serious line of the error file.
    if ((fallo || !m_booAceptar) && m_objGestorErrores) {
        m_objGestorErrores->booGrabarErrorEjGrave(m_strMotivo, m_strFicheroSalida);
    }
    return !fallo;
}

// Gathers whole lines in a temporary file and, when their text reaches TamanoParte, copies it to
// the destination as one part. Lines are never split, so a part may pass the limit by part of its
// last line, plus its line ends. Returns false if the copy was cancelled or there is no
// destination.
bool clsFicherosSalida::booCopiar(const std::string& p_strUnidad, int16_t p_intDiscos, int64_t p_lngLongitud)
{
    int16_t parte = 1;
    int64_t caracteres = 0;
    bool cancelado = false;
    std::string temporal;
    if (!booPaso(p_strUnidad, [&] {
            temporal = plataforma::GetTempFileName("", "KTB");
            if (temporal.empty()) {
                FalloSistema();
            }
        })) {
        return false;
    }
    m_strPrefijoProgreso = strMensaje("300");
    // Numbered by length in bytes, not by parts: a file over the limit gets ".001" even if its
    // text fills only one part.
    std::string destino = strDestino(p_strUnidad, parte, p_lngLongitud > TamanoParte);
    Informar(parte, p_intDiscos, destino);
    if (p_strUnidad.empty() || !booExisteFichero(m_strFicheroDisco)) {
        ::unlink(temporal.c_str());
        if (p_strUnidad.empty()) {
            m_strMotivo = strSinDestino();
        }
        // With a destination but no source file there is nothing to copy, and that is not a
        // failure here: booMostrar has already reported the missing file.
        return !p_strUnidad.empty();
    }
    const std::string disco = plataforma::ResolverRuta(m_strFicheroDisco);
    const bool extraible = clsListaUnidades::booExtraible(p_strUnidad);
    // Decides at the end whether the source may be deleted. Once both files have been opened it is
    // deleted even if the copy is cancelled later.
    bool abiertos = false;
    {
        std::ifstream origen;
        Fichero parcial;
        // The second step runs only if the first succeeded, so one cancelled box is enough to give
        // up.
        abiertos = booPaso(p_strUnidad,
                           [&] {
                               origen.open(disco, std::ios::binary);
                               if (!origen) {
                                   FalloSistema();
                               }
                           }) &&
                   booPaso(p_strUnidad, [&] { parcial.Abrir(temporal, "wb"); });
        cancelado = !abiertos;
        // Read in blocks: the file may be a whole presentation of many disks.
        plataforma::LectorLineas lector(origen);
        std::string_view linea;
        bool hayLinea = false;
        while (!cancelado) {
            if (!booPaso(p_strUnidad, [&] { hayLinea = lector.Siguiente(linea); })) {
                cancelado = true;
                break;
            }
            if (!hayLinea) {
                break;
            }
            const int64_t largo = static_cast<int64_t>(linea.size());
            // A disk is asked for before a part begins, the first included, since caracteres is 0
            // there too; only for a removable unit and when the line has at least LongitudRegistro
            // characters.
            if (largo >= LongitudRegistro && caracteres == 0 && extraible) {
                m_booAceptar = true;
                // Refusing does not leave the loop at once: the line still goes to the temporary
                // file, but no part is copied from then on.
                if (!booNuevoDisco(p_strUnidad)) {
                    m_booAceptar = false;
                    cancelado = true;
                    m_strMotivo = m_strIdioma == "C"
                                      ? "Presentación cancelada: copia interrumpida por el usuario."
                                      : "Aurkezpena ezeztatua: erabiltzaileak kopia eten du.";
                }
            }
            if (!booPaso(p_strUnidad, [&] {
                    Escribir(parcial.f, linea);
                    // Each line ends in CR LF whatever it had in the source; these two bytes are
                    // not counted in caracteres.
                    Escribir(parcial.f, "\r\n");
                })) {
                cancelado = true;
                break;
            }
            caracteres += largo;
            if (caracteres >= TamanoParte && !cancelado) {
                if (!booPaso(p_strUnidad, [&] {
                        // Closing comes first: until then the last lines may be only in the
                        // buffer, and CopiarFichero, which opens the file anew, would miss them.
                        parcial.Cerrar();
                        CopiarFichero(temporal, destino);
                    })) {
                    cancelado = true;
                    break;
                }
                caracteres = 0;
                ++parte;
                destino = strDestino(p_strUnidad, parte, true);
                Informar(parte, p_intDiscos, destino);
                // "wb" empties the temporary file for the next part. If this is cancelled, the
                // loop condition ends the copy.
                if (!booPaso(p_strUnidad, [&] { parcial.Abrir(temporal, "wb"); })) {
                    cancelado = true;
                }
            }
        }
        // Done after a cancelled copy too. For a complete one, this close puts the remaining lines
        // in the temporary file before it is copied below.
        if (!booPaso(p_strUnidad, [&] {
                origen.close();
                parcial.Cerrar();
            })) {
            cancelado = true;
        }
    }
    // Whatever is left is the last part: nothing of the file may stay behind.
    if (!cancelado && caracteres > 0) {
        // With caracteres at 0 the last line closed a part exactly and no further one is due;
        // after a cancellation the unfinished part is dropped.
        cancelado = !booPaso(p_strUnidad, [&] { CopiarFichero(temporal, destino); });
    }
    // A copy that never opened its files leaves the diskette file as it was.
    if (abiertos) {
        ::unlink(disco.c_str());
    }
    ::unlink(temporal.c_str());
    return !cancelado;
}

bool clsFicherosSalida::booNuevoDisco(const std::string& p_strUnidad)
{
    return plataforma::Atrapar("Nuevo Disco", [&] {
        const std::string texto =
            m_strIdioma == "C" ? "Inserte un disco en la unidad " + p_strUnidad : "@" + p_strUnidad;
        // Only OK goes on; any other answer makes booCopiar stop.
        return plataforma::MsgBox(texto, plataforma::vbOKCancel, "Atención...") == plataforma::vbOK;
    });
}

bool clsFicherosSalida::booExisteFichero(const std::string& p_strFichero)
{
    if (p_strFichero.empty()) {
        return false;
    }
    auto ruta = plataforma::BuscarRuta(p_strFichero);
    struct stat st {
    };
    // ruta is tested first because it is empty when the search finds nothing.
    return ruta && ::stat(ruta->c_str(), &st) == 0;
}

// Runs one step of the copy and, if it fails, asks whether to try again. Retry runs p_fnPaso again
// from its beginning, with no limit on attempts; any other answer clears m_booAceptar, keeps the
// text as the reason and returns false.
bool clsFicherosSalida::booPaso(const std::string& p_strUnidad, const std::function<void()>& p_fnPaso)
{
    for (;;) {
        const auto fallo = plataforma::Capturar(p_fnPaso);
        if (!fallo) {
            return true;
        }
        std::string texto;
        switch (fallo->Number()) {
        case plataforma::errDiscoLleno:
            texto = strMensaje("305");
            break;
        case plataforma::errDiscoNoPreparado:
            texto = strMensaje("306");
            break;
        case plataforma::errRutaNoEncontrada:
            texto = strMensaje("307");
            break;
        default:
            texto = fallo->Description();
            break;
        }
        // The normal pointer is shown while the box waits for an answer; the waiting one returns
        // only if the step is to be repeated.
        marcha::PunteroPredeterminado();
        texto += ": " + p_strUnidad;
        // Cancel is the default, so that an unanswered box never repeats the step for ever.
        const int respuesta = plataforma::MsgBox(
            texto, plataforma::vbRetryCancel | plataforma::vbCritical | plataforma::vbDefaultButton2,
            "Generar Ficheros");
        if (respuesta != plataforma::vbRetry) {
            m_booAceptar = false;
            m_strMotivo = texto;
            return false;
        }
        marcha::PunteroEspera();
    }
}

void clsFicherosSalida::Informar(int16_t p_intParte, int16_t p_intDiscos, const std::string& p_strDestino)
{
    // Also keeps a total of zero away from the division below.
    if (!m_objGestorProgreso || p_intDiscos <= 0) {
        return;
    }
    // The percentage counts the part being started: part 1 of 8 shows 12 and part 3 shows 38. The
    // product is worked out as int, so it does not overflow 16 bits.
    m_objGestorProgreso->curProgreso(
        plataforma::Currency::desdeEntero(DividirMitadPar(p_intParte * 100, p_intDiscos)));
    m_objGestorProgreso->strProcesoEnCurso(m_strPrefijoProgreso + " " + std::to_string(p_intParte) + "/" +
                                           std::to_string(p_intDiscos));
    m_objGestorProgreso->strProcesoGeneral(p_strDestino);
}

std::string clsFicherosSalida::strSinDestino() const
{
    return m_strIdioma == "C" ? "Presentación cancelada: no se eligió el destino."
                              : "Aurkezpena ezeztatua: ez da helburua aukeratu.";
}

std::string clsFicherosSalida::strMensaje(const std::string& p_strCodigo)
{
    // A missing message manager gives an empty text rather than an error, so booPaso would then
    // show just the colon and the unit.
    return m_objGestorMensajes ? m_objGestorMensajes->strMensaje(p_strCodigo, "MEN", m_strIdioma) : "";
}

std::string clsFicherosSalida::strDestino(const std::string& p_strUnidad, int16_t p_intParte,
                                          bool p_booNumerado) const
{
    std::string destino = plataforma::UnirRuta(p_strUnidad, m_strFicheroSalida);
    // For part 2 of a numbered copy ".002" is added after the whole name, its own extension
    // included.
    return p_booNumerado ? destino + "." + Tres(p_intParte) : destino;
}

} // namespace rumbo
