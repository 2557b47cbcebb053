// The driver's outputs object: the record objects seen through the outputs' interfaces, the
// checks before writing and the removal of what a failed run wrote.
#include "print_module/salidas/clsSalidas917.h"

#include "print_module/FuncHost.h"
#include "print_module/clsPresentacion.h"
#include "print_module/salidas/ModSalidas.h"
#include "print_module/salidas/clsPresentacion.h"

#include "dll/balizas/clsGestor_XML.h"
#include "dll/rumbo/clsFicherosSalida.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include <stdlib.h>

namespace modimp
{

namespace fs = std::filesystem;
using plataforma::Coleccion;

namespace
{

// A service of the driver lent to the outputs: the driver owns it and outlives the run.
template <typename T> std::shared_ptr<T> Prestado(T* p_objServicio)
{
    // The aliasing constructor with an empty owner gives a pointer that has no control block: it
    // never deletes the service, and a null service stays null.
    return std::shared_ptr<T>(std::shared_ptr<void>(), p_objServicio);
}

// Adapter over the driver's presenter record. It keeps a plain pointer and reads the record afresh
// on each call, so later changes are seen, but the record must outlive the adapter.
class PresentadorDelMotor : public iPresentador
{
  public:
    explicit PresentadorDelMotor(clsPresentador& p) : m_p(&p) {}
    Coleccion& colValores() override { return m_p->colValores; }
    const std::vector<std::string>& colRegistros() const override { return m_p->colRegistros; }
    std::string strReferencia() const override { return m_p->strReferencia; }
    std::string strFicheroDisco() const override
    {
        return m_p->objPresentacion ? m_p->objPresentacion->strFicheroDisco() : std::string();
    }
    int64_t lngLongitudDisco() const override
    {
        // Zero or negative lengths, like a missing presentation, come out as -1, so a caller tests
        // for one "not known" value and never sees 0.
        return m_p->objPresentacion && m_p->objPresentacion->lngPresentadorDisco() > 0
                   ? m_p->objPresentacion->lngPresentadorDisco()
                   : -1;
    }
    std::vector<rumbo::TramoDisco> colPartesDisco() const override
    {
        return m_p->objPresentacion ? m_p->objPresentacion->colPartesDisco()
                                    : std::vector<rumbo::TramoDisco>();
    }

  private:
    clsPresentador* m_p;
};

// Adapter over the declarant record, again by plain pointer; Leer hands the caller's reader
// straight to the record, and nothing is kept here.
class DeclaranteDelMotor : public iDeclarante
{
  public:
    explicit DeclaranteDelMotor(clsDeclarante& d) : m_d(&d) {}
    Coleccion& colValores() override { return m_d->colValores; }
    void Leer(const std::function<void(const Coleccion&)>& p_Lector) override { m_d->Leer(p_Lector); }
    int32_t lngEjercicio() const override { return m_d->lngEjercicio(); }

  private:
    clsDeclarante* m_d;
};

// Adapter over one declaration record. The declarant's adapter is a member, so the reference
// objDeclarante() returns is good only as long as this object lives.
class DeclaracionDelMotor : public iDeclaracion
{
  public:
    // The declarant is fetched once, here; the declaration must go on using that same declarant
    // object while the adapter exists.
    explicit DeclaracionDelMotor(clsDeclaracion& d) : m_d(&d), m_declarante(d.objDeclarante()) {}
    iDeclarante& objDeclarante() override { return m_declarante; }
    std::string strReferencia() const override { return m_d->strReferencia; }
    int32_t intNumeroDeclaracion() const override { return m_d->intNumeroDeclaracion; }
    std::string strFicheroDisco() const override { return m_d->strFicheroDisco; }
    int64_t lngInicioDisco() const override { return m_d->lngInicioDisco; }
    int64_t lngLongitudDisco() const override { return m_d->lngLongitudDisco; }
    std::string strFicheroPDF() const override { return m_d->strFicheroPDF; }
    int32_t lngTotalOperadores() const override { return m_d->objOperador().lngTotalOperadores; }
    void Terminar() override { m_d->Terminar(); }

  private:
    clsDeclaracion* m_d;
    DeclaranteDelMotor m_declarante;
};

bool CarpetaEscribible(const std::string& p_strCarpeta)
{
    // Creating or removing an entry in a folder needs both write and search permission, hence W_OK
    // and X_OK together. An empty path or one that is not a folder gives false.
    std::error_code ec;
    return !p_strCarpeta.empty() && fs::is_directory(p_strCarpeta, ec) &&
           ::access(p_strCarpeta.c_str(), W_OK | X_OK) == 0;
}

std::string CarpetaDe(const std::string& p_strFichero)
{
    // A bare name such as "hoja.pdf" has no parent path and yields ".", because CarpetaEscribible
    // refuses an empty folder; "/datos/hoja.pdf" yields "/datos".
    const fs::path padre = fs::path(p_strFichero).parent_path();
    return padre.empty() ? std::string(".") : padre.string();
}

// The destination as the output-drive object names it: a single letter is a drive.
std::string strDestino(const std::string& p_strUnidad)
{
    std::string unidad = plataforma::Trim(p_strUnidad);
    // " a " becomes "A:", while a longer path only loses its outer blanks. Empty stays empty,
    // which the callers take as a destination not yet chosen.
    if (!unidad.empty() && plataforma::Len(unidad) < 2) {
        unidad = plataforma::UCase(unidad) + ":";
    }
    return unidad;
}

int64_t TamanoFichero(const std::string& p_strFichero)
{
    std::error_code ec;
    const auto n = fs::file_size(p_strFichero, ec);
    // A file that cannot be measured counts as 0 bytes, the same as an empty one, so Rastro notes
    // existence separately.
    return ec ? 0 : static_cast<int64_t>(n);
}

// The bytes of a declaration's diskette lines, wherever they lie.
int64_t TamanoDisco(const iDeclaracion& p_objDeclaracion)
{
    // Zero is a real length here; only a negative one means that the lines have a file of their
    // own, whose whole size is then taken.
    const int64_t longitud = p_objDeclaracion.lngLongitudDisco();
    return longitud >= 0 ? longitud : TamanoFichero(p_objDeclaracion.strFicheroDisco());
}

} // namespace

// How each file the run may write stood before the outputs began: a file that is new or changed
// afterwards was written by the run.
struct clsSalidas917::Rastro {
    struct Fichero {
        std::string ruta;
        bool existia = false;
        int64_t tamano = 0;
        fs::file_time_type fecha;
    };
    std::vector<Fichero> ficheros;

    // Must be called before anything is written to the path: the size and time taken here are what
    // Deshacer compares with. They mean something only when existia is true.
    void Anotar(const std::string& p_strRuta)
    {
        Fichero f;
        f.ruta = p_strRuta;
        std::error_code ec;
        f.existia = fs::exists(p_strRuta, ec);
        if (f.existia) {
            f.tamano = TamanoFichero(p_strRuta);
            f.fecha = fs::last_write_time(p_strRuta, ec);
        }
        ficheros.push_back(std::move(f));
    }
    // Removes the noted files that are new or changed. A file that stood before and was written
    // over is removed too; its earlier contents are not brought back.
    void Deshacer() const
    {
        for (const Fichero& f : ficheros) {
            std::error_code ec;
            if (!fs::exists(f.ruta, ec)) {
                continue;
            }
            // Size alone is not enough: a file of 2520 bytes rewritten with another 2520 bytes is
            // told apart only by its time.
            const bool cambiado =
                !f.existia || TamanoFichero(f.ruta) != f.tamano || fs::last_write_time(f.ruta, ec) != f.fecha;
            if (cambiado) {
                fs::remove(f.ruta, ec);
            }
        }
    }
};

clsSalidas917::clsSalidas917() = default;
// Covers a run that ends without Terminar: its work folders are deleted and their locks released.
clsSalidas917::~clsSalidas917()
{
    BorrarObras();
}

bool clsSalidas917::booInicializar(clsPresentacion& p)
{
    return plataforma::Atrapar("Inicializar Presentacion", [&] {
        // Each run starts with a new outputs object. The adapters and the trace of the run before
        // are dropped with it, since the adapters point into that run's records.
        m_objSalidas = std::make_unique<salidas::clsPresentacion>();
        m_colDeclaraciones.clear();
        m_objRastro.reset();
        salidas::clsPresentacion& s = *m_objSalidas;
        s.clsProcesadorFicheros = Prestado(p.clsProcesadorFicheros);
        s.clsGestorParametros = Prestado(p.clsGestorParametros);
        s.clsGestorObjetos = Prestado(p.clsGestorObjetos);
        s.clsGestorMensajes = Prestado(p.clsGestorMensajes);
        s.clsGestorErrores = Prestado(p.clsGestorErrores);
        s.clsGestorXML = Prestado(p.clsGestorXML);
        s.clsGestorProgreso = Prestado(p.clsGestorProgreso);
        // The lambda keeps the plain pointer, so the list must outlive the outputs object. Without
        // a list the function stays unset.
        if (clsLstDescrip* provincias = p.clsListaProvincias) {
            s.clsListaProvincias = [provincias](int32_t clave, std::string& descripcion) {
                return provincias->booObtenerDescripcion(clave, descripcion);
            };
        }
        // The copy of the last barcode data is one of the run's copies: the data folder's.
        s.strCarpetaModulo = strCarpetaDatos();
        // The diskette file's work folder is made when its destination is known: given in the
        // parameter file or chosen in the dialog, and not for a removable medium of many disks.
        s.fnCarpetaObra = [this](const std::string& p_strDestino) { return strObra(p_strDestino); };
        s.objPresentador = std::make_shared<PresentadorDelMotor>(p.objPresentador());
        if (!s.booInicializar())
            return false;
        // Only after the outputs have initialised, and with no word about the presenter, since the
        // records are not read yet.
        if (p.clsProcesadorImpresion)
            s.AnticiparImpresos(*p.clsProcesadorImpresion);
        return true;
    });
}

bool clsSalidas917::booAsignarValoresPorDefecto(clsPresentacion& p)
{
    if (!m_objSalidas) {
        return false;
    }
    // The seal is handed over first so that it is already in the outputs object when the header is
    // laid out.
    m_objSalidas->strSelloElectronico = p.strSelloElectronico;
    const bool ok = m_objSalidas->booAsignarValoresPorDefecto();
    // The declarations lay the header into their records from the driver's collection.
    p.colPDF() = m_objSalidas->colPDF;
    return ok;
}

// Brings the outputs up to date with what the driver has read so far; the methods that work on the
// declarations call it first.
void clsSalidas917::Sincronizar(clsPresentacion& p)
{
    auto& leidas = p.colDeclaraciones();
    // Adds adapters only for the new records: with 3 adapters and 5 records it makes those at
    // positions 3 and 4. Existing ones are kept because the outputs may hold plain pointers to
    // them, so the driver's list must only grow at its end.
    while (m_colDeclaraciones.size() < leidas.size()) {
        m_colDeclaraciones.push_back(
            std::make_shared<DeclaracionDelMotor>(*leidas[m_colDeclaraciones.size()]));
    }
    m_objSalidas->colDeclaraciones = m_colDeclaraciones;
    m_objSalidas->strSelloElectronico = p.strSelloElectronico;
}

bool clsSalidas917::booValidar(clsPresentacion& p, Coleccion& p_colErrores)
{
    if (!m_objSalidas) {
        return false;
    }
    Sincronizar(p);
    return m_objSalidas->booValidar(p_colErrores);
}

bool clsSalidas917::booValidarEjercicioPeriodoXML(clsPresentacion& p, Coleccion& p_colErrores)
{
    if (!m_objSalidas) {
        return false;
    }
    Sincronizar(p);
    return m_objSalidas->booValidarEjercicioPeriodoXML(p_colErrores);
}

void clsSalidas917::AgregarError(clsPresentacion& p, const std::string& p_strCodigo,
                                 const std::string& p_strDetalle, const std::string& p_strReferencia,
                                 Coleccion& p_colErrores)
{
    // The entry's text is the message of the code followed by the detail, as in "message /datos";
    // with no detail no trailing blank is left.
    std::string texto = p.strMensaje(p_strCodigo, "GRV");
    if (!p_strDetalle.empty()) {
        texto += " " + p_strDetalle;
    }
    p.AgregarError(0, p_strCodigo, "GRV", texto, p_strReferencia, p_colErrores);
}

// Runs before anything is written. The checks do not stop at the first refusal, so the user gets
// as many errors as possible in one pass. When all pass, it also notes the destination and makes
// the work folders.
bool clsSalidas917::booComprobar(clsPresentacion& p, Coleccion& p_colErrores)
{
    if (!m_objSalidas) {
        return false;
    }
    Sincronizar(p);
    // ok gathers the refusals of the checks, while comprobado is what Atrapar reports of the block
    // itself; the run goes on only when both are true.
    bool ok = true;
    const bool comprobado = plataforma::Atrapar("Comprobar Salidas", [&] {
        const std::string internet = plataforma::Trim(p.clsGestorParametros->strParametro("F_INTERNET"));
        if (!internet.empty()) {
            if (!CarpetaEscribible(CarpetaDe(internet))) {
                AgregarError(p, "881", CarpetaDe(internet), "", p_colErrores);
                ok = false;
            }
            // One block per declaration and the presenter's when there are several.
            const size_t n = m_colDeclaraciones.size();
            // One declaration needs 1 block, three need 4. The limit is compared with the blocks,
            // but the error entry carries the number of declarations.
            const size_t bloques = n > 1 ? n + 1 : n;
            if (static_cast<int64_t>(bloques) > p.clsGestorXML->lngMaxDeclaraciones) {
                p.AgregarError(static_cast<int32_t>(n), "105", "GRV", p.strMensaje("105", "GRV"),
                               "----------", p_colErrores);
                ok = false;
            }
            // The document numbers a declaration's lines in 16 bits: its record "1" and every
            // operator record must fit, or the file is refused before it is begun.
            for (const auto& d : m_colDeclaraciones) {
                // Added up in 64 bits, so that the largest operator count plus one cannot overflow
                // before it is compared.
                const int64_t lineas = int64_t{1} + d->lngTotalOperadores();
                if (lineas > balizas::clsGestor_XML::lngMaxLineasDeclaracion) {
                    AgregarError(p, "884",
                                 "Ref.: " + d->strReferencia() + " (" + std::to_string(lineas) + ")",
                                 d->strReferencia(), p_colErrores);
                    ok = false;
                }
            }
            // An Internet run ends its checks here: the destination drive, the printer file and
            // the barcodes below are looked at only for the other outputs.
            return;
        }
        if (strDestino(p.clsGestorParametros->strParametro("UNIDAD")).empty() &&
            plataforma::VentanasSinEspera()) {
            // No one can answer the destination dialog: as a document without a printer goes to a
            // PDF file in the data folder, the file goes to the data folder, and the box says where.
            p.clsGestorParametros->strParametro("UNIDAD", strCarpetaDatos());
            plataforma::Informar("El fichero de la presentación se deja en " + strCarpetaDatos(),
                                 "Seleccionar Unidad");
        }
        // Read again because the step above may just have set it. If it is still empty, the dialog
        // will choose the destination and there is nothing to check yet.
        const std::string destino = strDestino(p.clsGestorParametros->strParametro("UNIDAD"));
        if (!destino.empty()) {
            if (!CarpetaEscribible(destino)) {
                AgregarError(p, "881", destino, "", p_colErrores);
                ok = false;
            } else {
                // Work folders of killed runs would take the room the file needs.
                BorrarObrasHuerfanas(destino);
                // The file is the presenter's record and every declaration's records.
                int64_t tamano = p.objPresentador().colRegistros.empty() ? 0 : 252;
                // For example, a presenter's record and two declarations of 2520 and 504 bytes
                // need 252 + 2520 + 504 = 3276 bytes free.
                for (const auto& d : m_colDeclaraciones) {
                    tamano += TamanoDisco(*d);
                }
                struct statvfs disco {
                };
                // f_bavail counts the blocks open to an ordinary user, in units of f_frsize: 10
                // blocks of 4096 give 40960 bytes. If the system cannot tell the free space, the
                // run is not refused for it.
                if (::statvfs(destino.c_str(), &disco) == 0 &&
                    static_cast<int64_t>(disco.f_bavail) * static_cast<int64_t>(disco.f_frsize) < tamano) {
                    AgregarError(p, "882", destino, "", p_colErrores);
                    ok = false;
                }
            }
        }
        const std::string impresora = plataforma::Trim(p.clsGestorParametros->strParametroDado("IMPRESORA"));
        // The length test keeps a bare ".pdf", which has no name before it, from being taken as a
        // file; the extension counts in either case.
        if (plataforma::Len(impresora) > 4 && plataforma::UCase(plataforma::Right(impresora, 4)) == ".PDF" &&
            !CarpetaEscribible(CarpetaDe(impresora))) {
            AgregarError(p, "883", impresora, "", p_colErrores);
            ok = false;
        }
        // Only the administration copy carries the barcodes.
        if (plataforma::Val(p.clsGestorParametros->strParametro("COP_ADM")) >= 1) {
            // Needs the declarations that Sincronizar has already handed over. The loop below then
            // asks for the counts in the same order, and each declaration that does not fit gets
            // its own entry.
            m_objSalidas->AdelantarCuentas();
            for (const auto& d : m_colDeclaraciones) {
                if (!m_objSalidas->booCabeEnSimbolos(*d)) {
                    AgregarError(p, "880", "Ref.: " + d->strReferencia(), d->strReferencia(), p_colErrores);
                    ok = false;
                }
            }
        }
    });
    // Outside the guarded block, so that the counting threads are stopped also when the block ends
    // early.
    m_objSalidas->TerminarCuentas();
    if (comprobado && ok) {
        // The trace comes before the work folders: booPrepararObras points F_INTERNET at a work
        // file, and a trace taken afterwards would note that one instead of the user's.
        AnotarDestino(p);
        if (!booPrepararObras(p)) {
            AgregarError(p, "881", "", "", p_colErrores);
            ok = false;
        }
    }
    return comprobado && ok;
}

// Notes the state of the files the run may write at the destination, for Deshacer to compare. It
// only looks at them and changes none.
void clsSalidas917::AnotarDestino(clsPresentacion& p)
{
    m_objRastro = std::make_unique<Rastro>();
    plataforma::Callar(0, [&] {
        const std::string internet = plataforma::Trim(p.clsGestorParametros->strParametro("F_INTERNET"));
        if (!internet.empty()) {
            m_objRastro->Anotar(internet);
            m_objRastro->Anotar(p.clsGestorXML->strKTBNET);
            return 0;
        }
        const std::string destino = strDestino(p.clsGestorParametros->strParametro("UNIDAD"));
        if (destino.empty()) {
            return 0; // chosen in the dialog; nothing is known of it yet
        }
        int32_t ejercicio = m_objSalidas->lngEjercicio();
        // The file's name depends on the year; when the outputs do not have one yet, the first
        // declaration's declarant gives it.
        if (ejercicio == 0 && !m_colDeclaraciones.empty()) {
            ejercicio = m_colDeclaraciones.front()->objDeclarante().lngEjercicio();
        }
        const std::string nombre = plataforma::UnirRuta(destino, strNombreFicheroDisco(ejercicio));
        // The presenter's record is always counted here, even if there is none: noting a part too
        // many does no harm, while a part not noted would not be removed.
        int64_t tamano = 252;
        for (const auto& d : m_colDeclaraciones) {
            tamano += TamanoDisco(*d);
        }
        m_objRastro->Anotar(nombre);
        // The division drops the remainder, so one part is added for it and one more as a margin:
        // a size of two and a half parts gives 2 + 2 = 4, and ".001" to ".004" are noted. The
        // suffix has three digits, hence the stop at 999.
        const int64_t partes = tamano / rumbo::clsFicherosSalida::TamanoParte + 2;
        for (int64_t n = 1; n <= partes && n <= 999; ++n) {
            m_objRastro->Anotar(nombre + "." + plataforma::Format(static_cast<int32_t>(n), "000"));
        }
        return 0;
    });
}

namespace
{
// Every work folder holds this file, locked by the run that made it for as long as it lives: an
// open-file lock, which the system drops when the process ends however it ends, and which
// other stations see on a shared folder that honours POSIX locks.
constexpr const char* kPropietario = ".propietario";
// strObra names its folders with this prefix and BorrarObrasHuerfanas finds them by it, so both
// must use the same one.
constexpr const char* kPrefijoObra = ".KVM91703-";

// True when this call has taken the lock. It does not wait: if another open of the file holds it,
// the answer is false at once. The zeroed start and length cover the whole file, and this kind of
// lock requires the zeroed process field.
bool booLlaveTomada(int p_fd)
{
    struct flock fl {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(p_fd, F_OFD_SETLK, &fl) == 0;
}
} // namespace

// Deletes the work folders in the destination whose run has ended. A folder is left alone whenever
// that cannot be established.
void clsSalidas917::BorrarObrasHuerfanas(const std::string& p_strDestino)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(p_strDestino, ec)) {
        const std::string nombre = e.path().filename().string();
        // is_directory follows links, so links are ruled out separately: only a real folder with
        // the prefix at the start of its name is considered.
        if (nombre.rfind(kPrefijoObra, 0) != 0 || !e.is_directory(ec) || e.is_symlink(ec)) {
            continue;
        }
        // This run's own folders are in use and are passed over. They are compared as files on
        // disk, since the same folder may be reached by differently written paths.
        const bool propia = std::any_of(m_colObras.begin(), m_colObras.end(), [&](const Obra& o) {
            return fs::equivalent(o.carpeta, e.path(), ec);
        });
        if (propia) {
            continue;
        }
        const int fd = ::open((e.path() / kPropietario).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        bool huerfana = false;
        if (fd >= 0) {
            // Its run is gone when its lock can be taken; held while the folder goes.
            huerfana = booLlaveTomada(fd);
        } else if (errno == ENOENT) {
            // No lock yet: a run in the instant between making its folder and locking it, or
            // one that ended before it could; only an old folder is taken for the latter.
            const auto edad = fs::file_time_type::clock::now() - fs::last_write_time(e.path(), ec);
            // A folder 3 minutes old stays and one of 15 goes. If its time cannot be read, the age
            // means nothing and the folder stays, as it does when the lock file exists but cannot
            // be opened.
            huerfana = !ec && edad > std::chrono::minutes(10);
        }
        if (huerfana) {
            fs::remove_all(e.path(), ec);
        }
        // Closing drops the lock, so it comes after the removal.
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// Makes a locked work folder inside the destination and returns its path, or an empty string with
// nothing left behind. Being inside the destination keeps it on the same file system, which the
// renames of booConfirmar need.
std::string clsSalidas917::strObra(const std::string& p_strDestino)
{
    BorrarObrasHuerfanas(p_strDestino);
    std::string plantilla = plataforma::UnirRuta(p_strDestino, std::string(kPrefijoObra) + "XXXXXX");
    // mkdtemp writes the name it chose over the six X's, so from here on plantilla is the real
    // path of the folder.
    if (!::mkdtemp(plantilla.data())) {
        return {};
    }
    const int fd = ::open(plataforma::UnirRuta(plantilla, kPropietario).c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Without its lock the folder could later be taken for an abandoned one, so it is given up
    // straight away.
    if (fd < 0 || !booLlaveTomada(fd)) {
        if (fd >= 0) {
            ::close(fd);
        }
        std::error_code ec;
        fs::remove_all(plantilla, ec);
        return {};
    }
    // The descriptor stays open on purpose: closing it would release the lock while the folder is
    // still in use. BorrarObras closes it.
    m_colObras.push_back({plantilla, p_strDestino, fd});
    return plantilla;
}

// Redirects the Internet file and a PDF printer's file to work folders, so that nothing appears
// under its final name before booConfirmar. The diskette file gets its folder later, through
// fnCarpetaObra.
bool clsSalidas917::booPrepararObras(clsPresentacion& p)
{
    BorrarObras();
    m_colConfirmados.clear();
    if (m_objSalidas) {
        m_objSalidas->strFicheroInternetFinal.clear();
    }
    ajustes::clsGestorParametros& parametros = *p.clsGestorParametros;
    const std::string internet = plataforma::Trim(parametros.strParametro("F_INTERNET"));
    if (!internet.empty()) {
        const std::string obra = strObra(CarpetaDe(internet));
        if (obra.empty()) {
            return false;
        }
        if (m_objSalidas) {
            // The final name is kept before the parameter is replaced, because the sheet must
            // print this one.
            m_objSalidas->strFicheroInternetFinal = internet;
        }
        // For example, "/datos/decl.xml" becomes "decl.xml" inside a new work folder of "/datos";
        // the file name does not change, and booConfirmar relies on that.
        parametros.strParametro("F_INTERNET", plataforma::UnirRuta(obra, plataforma::NombreDe(internet)));
    }
    papel::ClsProcesadorImpresion* impresora = p.clsProcesadorImpresion;
    const std::string pdf = impresora ? plataforma::Trim(impresora->strImpresora()) : std::string();
    if (plataforma::booEsDispositivoPdf(pdf)) {
        const std::string obra = strObra(CarpetaDe(pdf));
        if (obra.empty()) {
            return false;
        }
        impresora->strImpresora(plataforma::UnirRuta(obra, plataforma::NombreDe(pdf)));
    }
    return true;
}

// Moves the finished files from the work folders to their destinations under the same names.
bool clsSalidas917::booConfirmar(clsPresentacion&)
{
    return plataforma::Atrapar("Confirmar Salidas", [&] {
        for (const Obra& o : m_colObras) {
            std::vector<fs::path> ficheros;
            // The names are gathered before any move, since renaming while the folder is being
            // walked could skip entries. These calls throw on error, unlike those of the cleanup,
            // so a failure stops the confirmation.
            for (const auto& e : fs::directory_iterator(o.carpeta)) {
                if (e.path().filename() != kPropietario) {
                    ficheros.push_back(e.path());
                }
            }
            std::sort(ficheros.begin(), ficheros.end());
            for (const fs::path& f : ficheros) {
                const fs::path final = fs::path(o.destino) / f.filename();
                // A rename replaces a file of the same name at the destination. The path is noted
                // only once the move is done, so that Deshacer can remove the files already moved
                // if a later one fails.
                fs::rename(f, final);
                m_colConfirmados.push_back(final.string());
            }
        }
        // Reached only when every file has been moved; after a failure the folders remain for
        // Deshacer or Terminar to delete.
        BorrarObras();
        return true;
    });
}

void clsSalidas917::BorrarObras()
{
    for (const Obra& o : m_colObras) {
        std::error_code ec;
        // The folder goes while its lock is still held, and a failure does not keep the remaining
        // folders from being tried.
        fs::remove_all(o.carpeta, ec);
        if (o.llave >= 0) {
            ::close(o.llave);
        }
    }
    // With the list empty a second call does nothing, so Deshacer, Terminar and the destructor can
    // each call this.
    m_colObras.clear();
}

bool clsSalidas917::booSeleccionarUnidad(clsPresentacion& p, bool& p_booCancelado)
{
    // Set before anything else, so that a return without an outputs object reads as cancelled.
    p_booCancelado = true;
    if (!m_objSalidas) {
        return false;
    }
    Sincronizar(p);
    return m_objSalidas->booSeleccionarUnidad(p_booCancelado);
}

// Tells whether the barcode data are needed: at least one administration copy is asked for and the
// run is not an Internet one.
bool clsSalidas917::booLineasDeBarras(clsPresentacion& p)
{
    return plataforma::Callar(true, [&] {
        ajustes::clsGestorParametros& parametros = *p.clsGestorParametros;
        return plataforma::Trim(parametros.strParametro("F_INTERNET")).empty() &&
               plataforma::Val(parametros.strParametro("COP_ADM")) >= 1;
    });
}

bool clsSalidas917::booObtenerSalidas(clsPresentacion& p, Coleccion& p_colErrores)
{
    if (!m_objSalidas || !p.clsProcesadorImpresion) {
        return false;
    }
    Sincronizar(p);
    const bool ok = m_objSalidas->booObtenerSalidas(*p.clsProcesadorImpresion);
    // Done whatever the result, so that a document that could not be written is reported also when
    // the outputs failed for another reason.
    AnotarNoEscrito(p, p_colErrores);
    // The outputs may succeed while the printer could not finish its document, so both are asked.
    return ok && !p.clsProcesadorImpresion->booFalloDocumento();
}

bool clsSalidas917::booObtenerInternet(clsPresentacion& p, Coleccion& p_colErrores)
{
    if (!m_objSalidas || !p.clsProcesadorImpresion) {
        return false;
    }
    Sincronizar(p);
    const bool ok = m_objSalidas->booObtenerInternet(*p.clsProcesadorImpresion, p_colErrores);
    AnotarNoEscrito(p, p_colErrores);
    return ok && !p.clsProcesadorImpresion->booFalloDocumento();
}

void clsSalidas917::AnotarNoEscrito(clsPresentacion& p, Coleccion& p_colErrores)
{
    const std::string& fichero = p.clsProcesadorImpresion->strDocumentoNoEscrito();
    if (fichero.empty()) {
        return;
    }
    fs::path nombre = fichero;
    for (const Obra& o : m_colObras) {
        // The printer knows only the work path; the message must show the destination the user
        // chose, so the folder is swapped and the file name kept.
        if (nombre.parent_path() == fs::path(o.carpeta)) {
            nombre = fs::path(o.destino) / nombre.filename();
            break;
        }
    }
    AgregarError(p, "883", nombre.string(), "", p_colErrores);
}

// Takes back what a failed run wrote: the printer's PDF files, the work folders, the files already
// confirmed and, last, whatever the trace shows as new or changed at the destination.
void clsSalidas917::Deshacer(clsPresentacion& p)
{
    // Each removal passes over its own failure: the others must still go.
    plataforma::Callar(0, [&] {
        if (papel::ClsProcesadorImpresion* impresora = p.clsProcesadorImpresion) {
            // The document is closed first, so that the printer is no longer writing to the files
            // about to be removed.
            impresora->FinalizarDocumento();
            for (const std::string& pdf : impresora->colFicherosPdf()) {
                std::error_code ec;
                fs::remove(pdf, ec);
            }
        }
        BorrarObras();
        for (const std::string& f : m_colConfirmados) {
            std::error_code ec;
            fs::remove(f, ec);
        }
        m_colConfirmados.clear();
        if (m_objRastro) {
            m_objRastro->Deshacer();
        }
        return 0;
    });
}

// Ends the run. Files still waiting in work folders are lost, so booConfirmar must come before.
// The confirmed list and the trace are not touched here.
void clsSalidas917::Terminar(clsPresentacion&)
{
    if (m_objSalidas) {
        m_objSalidas->Terminar();
    }
    m_objSalidas.reset();
    m_colDeclaraciones.clear();
    BorrarObras();
}

} // namespace modimp
