// The data file's lines made ready ahead of the loop, on a thread of their own.
#include "print_module/LecturaAdelantada.h"

#include "dll/tramas/ClsFormato.h"
#include "plataforma/Texto.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncHost.h"

#include <algorithm>
#include <system_error>

namespace modimp
{

namespace
{
// A batch is a few hundred kilobytes of lines; the few that wait ahead keep the thread busy
// through the loop's slower records without holding much of the file.
constexpr std::size_t kLineasPorLote = 1024;
// Tested before each line is taken, so a batch can pass this size by up to one line.
constexpr std::size_t kBytesPorLote = 1 << 19;
// All the batches there will ever be. They go round between the threads and the loop, so this
// bounds the memory however long the file is.
constexpr std::size_t kLotes = 8;
} // namespace

// A run of consecutive lines, and the unit that passes between threads. A worker takes it from
// m_libres, fills crudo and leidas while it holds the reader, then builds texto, entradas, cortes
// and valores on its own and files it in m_listos. Siguiente hands out its lines and gives it
// back. It has one holder at a time through its unique_ptr, so its contents need no lock.
struct LecturaAdelantada::Lote {
    // Places in texto instead of views, because texto may move its buffer while lines are still
    // being added.
    struct Entrada {
        std::size_t inicio, largo, largoTipo;
        Clase clase;
        bool fallo; // the stream had failed a read when the line was cut
        long corte; // its split in cortes, -1 when none
    };
    struct Cortado {
        std::size_t desde; // its first property in valores
        const std::string* formato;
        // False when some amount or whole number of the line could not be converted; its places
        // are still valid.
        bool convertido;
    };
    // A line as read, in crudo.
    struct Leida {
        std::size_t inicio, largo;
        // For an overlong line no bytes are kept, and largo is 0.
        bool fallo, larga;
    };
    uint64_t numero = 0; // its place among the batches of the file
    std::string crudo;
    std::vector<Leida> leidas;
    std::string texto; // every line's text and its type, one after another
    std::vector<Entrada> entradas;
    std::vector<Cortado> cortes;
    std::vector<Corte::Valor> valores;
    bool fin = false; // no line comes after these
    bool falloAlFin = false;
    std::exception_ptr error; // what the reading threw after these lines

    // Readies the batch for another round; the strings and vectors can reuse the room they have.
    // The number is left alone, as booLeerLote gives a new one.
    void Vaciar()
    {
        crudo.clear();
        leidas.clear();
        texto.clear();
        entradas.clear();
        cortes.clear();
        valores.clear();
        fin = falloAlFin = false;
        error = nullptr;
    }
    // Stores the type right behind its line: a 10-byte line placed at 100 has its type at 110.
    // With cortado true the line takes the last entry of cortes, so Cortar must have succeeded for
    // this same line just before.
    void Anadir(Clase clase, std::string_view linea, std::string_view tipo, bool fallo, bool cortado = false)
    {
        const std::size_t inicio = texto.size();
        texto.append(linea);
        texto.append(tipo);
        entradas.push_back({inicio, linea.size(), tipo.size(), clase, fallo,
                            cortado ? static_cast<long>(cortes.size()) - 1 : -1});
    }
};

// Starts one worker for each distinct formats object, at most two. Without formats there is no
// worker, and Siguiente reads straight from the stream. The stream and the formats are kept by
// reference or pointer and must outlive this object.
LecturaAdelantada::LecturaAdelantada(std::istream& p_fichero, std::size_t p_lngMaximo, bool p_booOem,
                                     const tramas::clsProcesadorFicheros* p_objFormatos,
                                     std::map<std::string, long> p_colLongitudes, std::string p_strCampoTipo,
                                     const tramas::clsProcesadorFicheros* p_objFormatosSegundo)
    : m_fichero(p_fichero), m_lngMaximo(p_lngMaximo), m_booOem(p_booOem),
      m_colLongitudes(std::move(p_colLongitudes)), m_strCampoTipo(std::move(p_strCampoTipo))
{
    m_lector = std::make_unique<plataforma::LectorLineas>(m_fichero);
    m_lector->Maximo(m_lngMaximo);
    if (!p_objFormatos) {
        return;
    }
    // The decoding tables are made on first use: here, before there is a second thread.
    std::string linea;
    LeerEntradaHost({}, m_booOem, linea);
    for (std::size_t i = 0; i < kLotes; ++i) {
        m_libres.push_back(std::make_unique<Lote>());
    }
    // Everything made before the first thread starts: nothing can fail after it but a thread.
    for (const tramas::clsProcesadorFicheros* formatos : {p_objFormatos, p_objFormatosSegundo}) {
        // The first object passes because the list is still empty. The second is skipped when it
        // is null or the same as the first, so two workers never share one.
        if (formatos && (formatos != p_objFormatos || m_obreros.empty())) {
            m_obreros.push_back(std::make_unique<Obrero>());
            m_obreros.back()->formatos = formatos;
        }
    }
    for (std::size_t i = 0; i < m_obreros.size(); ++i) {
        Obrero& o = *m_obreros[i];
        try {
            // The worker keeps a reference to its Obrero, which stays put when m_obreros changes
            // size because the vector holds only pointers.
            o.hilo = std::thread([this, &o] { Trabajar(o); });
        } catch (const std::system_error&) {
            // No thread to be had: one less, or the lines are read here, one by one.
            m_obreros.resize(i);
            break;
        }
    }
    if (m_obreros.empty()) {
        m_libres.clear();
    }
}

// Stops the workers and waits for them before the members they use are destroyed. A worker in the
// middle of a batch finishes it first.
LecturaAdelantada::~LecturaAdelantada()
{
    {
        // Setting the flag under the mutex keeps a worker from testing it, missing the change and
        // then sleeping through the notification.
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        m_booParar = true;
    }
    m_cvLibres.notify_all();
    for (const auto& o : m_obreros) {
        if (o->hilo.joinable()) {
            o->hilo.join();
        }
    }
}

// Gives the workers a plan for splitting lines. The first valid plan stays and later ones are
// ignored. Batches already taken come without splits, so the caller must cope with a null corte at
// any time. Properties and conversions are matched by index, hence the check of their sizes.
void LecturaAdelantada::CortarAdelante(std::shared_ptr<const PlanCorte> p_objCorte)
{
    if (m_obreros.empty() || !p_objCorte ||
        p_objCorte->propiedades.size() != p_objCorte->conversiones.size()) {
        return;
    }
    const std::lock_guard<std::mutex> bloqueo(m_mutex);
    if (!m_objCorteDado) {
        m_objCorteDado = std::move(p_objCorte);
    }
}

// Waits until a batch is free, or returns null when the object is being destroyed. This wait is
// what holds the workers back when the loop is slower than they are.
std::unique_ptr<LecturaAdelantada::Lote> LecturaAdelantada::TomarLibre(Obrero& p_obrero)
{
    std::unique_lock<std::mutex> bloqueo(m_mutex);
    m_cvLibres.wait(bloqueo, [&] { return m_booParar || !m_libres.empty(); });
    if (m_booParar) {
        return nullptr;
    }
    // A worker takes up the plan only between batches, so one batch is never partly split. Each
    // worker builds its own planObjeto.
    if (m_objCorteDado && !p_obrero.corte) {
        p_obrero.corte = m_objCorteDado;
        p_obrero.planObjeto = std::make_unique<tramas::clsProcesadorFicheros::PlanObjeto>(
            p_obrero.corte->objeto, p_obrero.corte->propiedades);
    }
    std::unique_ptr<Lote> lote = std::move(m_libres.back());
    m_libres.pop_back();
    // The batch is already out of the list and belongs to this thread, so it can be emptied
    // without the lock.
    bloqueo.unlock();
    lote->Vaciar();
    return lote;
}

void LecturaAdelantada::Devolver(std::unique_ptr<Lote> p_lote)
{
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        m_libres.push_back(std::move(p_lote));
    }
    m_cvLibres.notify_one();
}

// Fills the batch with the next lines of the file. The read lock is held throughout, so a batch is
// an unbroken run of lines and its number follows file order. False means the end was reached by
// an earlier batch. A batch that finds the end at once is still returned as true, empty, because
// it carries the end to Siguiente.
bool LecturaAdelantada::booLeerLote(Lote& p_lote)
{
    const std::lock_guard<std::mutex> bloqueo(m_mutexLectura);
    if (m_booFinLectura) {
        return false;
    }
    p_lote.numero = m_lngLotesLeidos++;
    try {
        while (p_lote.leidas.size() < kLineasPorLote && p_lote.crudo.size() < kBytesPorLote) {
            std::string_view bytes;
            if (!m_lector->Siguiente(bytes)) {
                p_lote.fin = true;
                p_lote.falloAlFin = m_fichero.bad();
                break;
            }
            // Noted line by line, since by the time the loop gets this line the stream may be far
            // ahead.
            const bool fallo = m_fichero.bad();
            if (m_lector->booLineaLarga()) {
                // The reader reads nothing more after it.
                p_lote.leidas.push_back({p_lote.crudo.size(), 0, fallo, true});
                p_lote.fin = true;
                p_lote.falloAlFin = fallo;
                break;
            }
            p_lote.leidas.push_back({p_lote.crudo.size(), bytes.size(), fallo, false});
            p_lote.crudo.append(bytes);
        }
    } catch (...) {
        // Kept for the loop's own thread: the lines read before it are delivered first, then
        // Siguiente throws it.
        p_lote.error = std::current_exception();
        p_lote.fin = true;
    }
    m_booFinLectura = p_lote.fin;
    return true;
}

// Files the line under one of three classes: blank, a record ready for use, or its bytes as read.
// A record is ready only if its format is known, it has no faults and its length is exactly the
// one listed for that format.
void LecturaAdelantada::Preparar(Obrero& p_obrero, std::string_view p_bytes, bool p_booFallo, Lote& p_lote)
{
    std::string& linea = p_obrero.linea;
    const tramas::clsProcesadorFicheros& formatos = *p_obrero.formatos;
    bool blanca = false, listo = false;
    std::string tipo;
    try {
        // What the loop does first with every line, in the same order; whatever would speak
        // (a finding, a report of the checks) leaves the line to the loop.
        LeerEntradaHost(p_bytes, m_booOem, linea);
        if (linea.find_first_not_of(' ') == std::string::npos) {
            blanca = true;
        } else if (const tramas::ClsFormato* f = formatos.FormatoDelRegistro(linea)) {
            tipo = f->strExtraerCampoSinAviso(linea, m_strCampoTipo);
            // A rectification becomes a type 9 record, and its format is looked up again because
            // the checks below must use that of the new type.
            if (tipo == "2" && booEsRectificacion(linea)) {
                linea[0] = '9';
                tipo.assign(1, '9');
                f = formatos.FormatoDelRegistro(linea);
            }
            if (f && f->booSinFaltas(linea)) {
                // Saves a map lookup when lines of one format follow each other. A format without
                // a listed length gives -1, and its lines are left to the loop.
                if (f != p_obrero.ultimoFormato) {
                    const auto it = m_colLongitudes.find(f->strNombre());
                    p_obrero.ultimoFormato = f;
                    p_obrero.ultimaLongitud = it != m_colLongitudes.end() ? it->second : -1;
                }
                listo = p_obrero.ultimaLongitud >= 0 && plataforma::Len(linea) == p_obrero.ultimaLongitud;
            }
        }
    } catch (...) {
        blanca = listo = false;
    }
    if (blanca) {
        p_lote.Anadir(Clase::Blanca, {}, {}, p_booFallo);
    } else if (listo) {
        // A split plan comes with the plan it was made of.
        const bool cortado = p_obrero.planObjeto &&
                             std::find(p_obrero.corte->tipos.begin(), p_obrero.corte->tipos.end(), tipo) !=
                                 p_obrero.corte->tipos.end() &&
                             Cortar(p_obrero, linea, p_lote);
        p_lote.Anadir(Clase::Registro, linea, tipo, p_booFallo, cortado);
    } else {
        // Passes on the original bytes, not linea, which is already folded and may have had its
        // first character changed to 9.
        p_lote.Anadir(Clase::Bytes, p_bytes, {}, p_booFallo);
    }
}

// Splits the line by the plan and appends one value per property to valores. It is all or nothing:
// on failure valores goes back to its former size, so the places noted for earlier lines still
// hold.
bool LecturaAdelantada::Cortar(Obrero& p_obrero, const std::string& p_strLinea, Lote& p_lote)
{
    const PlanCorte& plan = *p_obrero.corte;
    std::vector<std::optional<std::string_view>>& textos = p_obrero.textos;
    const std::size_t desde = p_lote.valores.size(), n = plan.propiedades.size();
    try {
        const std::string* formato = nullptr;
        if (!p_obrero.formatos->booFTO_MAO_Objeto(p_strLinea, *p_obrero.planObjeto, textos, formato) ||
            textos.size() != n) {
            return false;
        }
        bool convertido = true;
        p_lote.valores.resize(desde + n);
        Corte::Valor* valores = p_lote.valores.data() + desde;
        for (std::size_t k = 0; k < n; ++k) {
            const std::optional<std::string_view>& t = textos[k];
            if (!t) {
                continue;
            }
            // The texts are views into the line: kept as places, for the line's copy.
            const std::size_t inicio = static_cast<std::size_t>(t->data() - p_strLinea.data());
            // A text outside the line cannot be given as a place in it, so the whole split is
            // given up.
            if (t->data() < p_strLinea.data() || inicio + t->size() > p_strLinea.size()) {
                p_lote.valores.resize(desde);
                return false;
            }
            Corte::Valor& v = valores[k];
            v.inicio = static_cast<uint32_t>(inicio), v.largo = static_cast<uint32_t>(t->size()),
            v.hay = true;
            // A failed conversion leaves a zero and clears convertido for the whole split, but the
            // other properties are still placed.
            if (plan.conversiones[k] == Conversion::Importe) {
                const auto c = curTextoACurrencySinAviso(*t);
                convertido = convertido && c;
                v.importe = c.value_or(plataforma::Currency{});
            } else if (plan.conversiones[k] == Conversion::Entero) {
                const auto e = lngTextoALongSinAviso(*t);
                convertido = convertido && e;
                v.entero = e.value_or(0);
            } else {
                // Both places are kept, the full text and the one without outer blanks. For "  AB
                // " at 20, inicio is 20 and largo 5, inicioRecortado 22 and largoRecortado 2.
                const std::string_view r = plataforma::TrimVista(*t);
                v.inicioRecortado = static_cast<uint32_t>(r.data() - p_strLinea.data());
                v.largoRecortado = static_cast<uint32_t>(r.size());
            }
        }
        // Added last, once nothing else can fail, so cortes never holds a split without its
        // values.
        p_lote.cortes.push_back({desde, formato, convertido});
        return true;
    } catch (...) {
        p_lote.valores.resize(desde);
        return false;
    }
}

// Takes a free batch before reading, and that order matters: the batch the loop waits for always
// has its buffer already, so later batches cannot use up the free ones and block it. The read lock
// and m_mutex are never held together.
void LecturaAdelantada::Trabajar(Obrero& p_obrero)
{
    for (;;) {
        std::unique_ptr<Lote> lote = TomarLibre(p_obrero);
        if (!lote) {
            return;
        }
        if (!booLeerLote(*lote)) {
            // The other thread read the file's end.
            Devolver(std::move(lote));
            return;
        }
        // Read in turn, made ready beside the other thread's batch.
        try {
            const std::string_view crudo(lote->crudo);
            for (const Lote::Leida& l : lote->leidas) {
                if (l.larga) {
                    lote->Anadir(Clase::Larga, {}, {}, l.fallo);
                } else {
                    Preparar(p_obrero, crudo.substr(l.inicio, l.largo), l.fallo, *lote);
                }
            }
        } catch (...) {
            // Only room can fail here: the lines made ready come, then what failed.
            lote->error = std::current_exception();
            lote->fin = true;
            const std::lock_guard<std::mutex> bloqueo(m_mutexLectura);
            m_booFinLectura = true;
        }
        // Copied, like the number below, because the batch is moved away before they are used.
        const bool fin = lote->fin;
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            const uint64_t numero = lote->numero;
            m_listos.emplace(numero, std::move(lote));
        }
        m_cvListos.notify_one();
        if (fin) {
            return;
        }
    }
}

// Gives the next line in file order, or false at the end. The views in p_linea and the split
// behind corte last only until the next call, which may return the batch to the workers or
// overwrite m_corte.
bool LecturaAdelantada::Siguiente(Linea& p_linea)
{
    if (m_obreros.empty()) {
        std::string_view bytes;
        const bool hay = m_lector->Siguiente(bytes);
        m_booFallo = m_fichero.bad();
        if (hay) {
            p_linea.clase = m_lector->booLineaLarga() ? Clase::Larga : Clase::Bytes;
            p_linea.texto = bytes;
            p_linea.tipo = {};
            p_linea.corte = nullptr;
        }
        return hay;
    }
    for (;;) {
        if (m_actual) {
            if (m_indice < m_actual->entradas.size()) {
                const Lote::Entrada& e = m_actual->entradas[m_indice++];
                const std::string_view texto(m_actual->texto);
                p_linea.clase = e.clase;
                p_linea.texto = texto.substr(e.inicio, e.largo);
                p_linea.tipo = texto.substr(e.inicio + e.largo, e.largoTipo);
                p_linea.corte = nullptr;
                if (e.corte >= 0) {
                    const Lote::Cortado& c = m_actual->cortes[static_cast<std::size_t>(e.corte)];
                    // Points into the batch's values, which no longer grow. Their places count
                    // from the start of the line, so they fit p_linea.texto as they stand.
                    m_corte = {m_objCorteDado.get(), m_actual->valores.data() + c.desde, c.formato,
                               c.convertido, e.largo};
                    p_linea.corte = &m_corte;
                }
                m_booFallo = e.fallo;
                return true;
            }
            // Read before the batch is returned, since a worker may empty it at once.
            const std::exception_ptr error = m_actual->error;
            const bool fin = m_actual->fin, falloAlFin = m_actual->falloAlFin;
            Devolver(std::move(m_actual));
            m_indice = 0;
            if (fin) {
                // Set before the error is thrown, so a call made after catching it returns false
                // and does not wait for a batch that will not come.
                m_booTerminado = true;
                if (!error) {
                    m_booFallo = falloAlFin;
                }
            }
            if (error) {
                std::rethrow_exception(error);
            }
        }
        if (m_booTerminado) {
            return false;
        }
        // The batches come in file order, whichever thread made one ready first.
        std::unique_lock<std::mutex> bloqueo(m_mutex);
        // The map is ordered by number, so looking at its first entry is enough. If batch 3 is
        // ready while 2 is due, the wait goes on until 2 is filed.
        m_cvListos.wait(bloqueo,
                        [&] { return !m_listos.empty() && m_listos.begin()->first == m_lngEntregados; });
        m_actual = std::move(m_listos.begin()->second);
        m_listos.erase(m_listos.begin());
        ++m_lngEntregados;
    }
}

} // namespace modimp
