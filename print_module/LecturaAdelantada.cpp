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
constexpr std::size_t kBytesPorLote = 1 << 19;
constexpr std::size_t kLotes = 8;
} // namespace

struct LecturaAdelantada::Lote {
    struct Entrada {
        std::size_t inicio, largo, largoTipo;
        Clase clase;
        bool fallo; // the stream had failed a read when the line was cut
        long corte; // its split in cortes, -1 when none
    };
    struct Cortado {
        std::size_t desde; // its first property in valores
        const std::string* formato;
        bool convertido;
    };
    std::string texto; // every line's text and its type, one after another
    std::vector<Entrada> entradas;
    std::vector<Cortado> cortes;
    std::vector<Corte::Valor> valores;
    bool fin = false; // no line comes after these
    bool falloAlFin = false;
    std::exception_ptr error; // what the reading threw after these lines

    void Vaciar()
    {
        texto.clear();
        entradas.clear();
        cortes.clear();
        valores.clear();
        fin = falloAlFin = false;
        error = nullptr;
    }
    void Anadir(Clase clase, std::string_view linea, std::string_view tipo, bool fallo, bool cortado = false)
    {
        const std::size_t inicio = texto.size();
        texto.append(linea);
        texto.append(tipo);
        entradas.push_back({inicio, linea.size(), tipo.size(), clase, fallo,
                            cortado ? static_cast<long>(cortes.size()) - 1 : -1});
    }
};

LecturaAdelantada::LecturaAdelantada(std::istream& p_fichero, std::size_t p_lngMaximo, bool p_booOem,
                                     const tramas::clsProcesadorFicheros* p_objFormatos,
                                     std::map<std::string, long> p_colLongitudes, std::string p_strCampoTipo)
    : m_fichero(p_fichero), m_lngMaximo(p_lngMaximo), m_booOem(p_booOem), m_objFormatos(p_objFormatos),
      m_colLongitudes(std::move(p_colLongitudes)), m_strCampoTipo(std::move(p_strCampoTipo))
{
    if (m_objFormatos) {
        // The decoding tables are made on first use: here, before there is a second thread.
        std::string linea;
        LeerEntradaHost({}, m_booOem, linea);
        for (std::size_t i = 0; i < kLotes; ++i) {
            m_libres.push_back(std::make_unique<Lote>());
        }
        try {
            m_hilo = std::thread([this] { Trabajar(); });
        } catch (const std::system_error&) {
            // No thread to be had: the lines are read here, one by one.
            m_objFormatos = nullptr;
            m_libres.clear();
        }
    }
    if (!m_objFormatos) {
        m_lector = std::make_unique<plataforma::LectorLineas>(m_fichero);
        m_lector->Maximo(m_lngMaximo);
    }
}

LecturaAdelantada::~LecturaAdelantada()
{
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        m_booParar = true;
    }
    m_cvLibres.notify_all();
    if (m_hilo.joinable()) {
        m_hilo.join();
    }
}

void LecturaAdelantada::CortarAdelante(std::shared_ptr<const PlanCorte> p_objCorte)
{
    if (!m_hilo.joinable() || !p_objCorte ||
        p_objCorte->propiedades.size() != p_objCorte->conversiones.size()) {
        return;
    }
    const std::lock_guard<std::mutex> bloqueo(m_mutex);
    if (!m_objCorteDado) {
        m_objCorteDado = std::move(p_objCorte);
    }
}

std::unique_ptr<LecturaAdelantada::Lote> LecturaAdelantada::TomarLibre()
{
    std::unique_lock<std::mutex> bloqueo(m_mutex);
    m_cvLibres.wait(bloqueo, [&] { return m_booParar || !m_libres.empty(); });
    if (m_booParar) {
        return nullptr;
    }
    if (m_objCorteDado && !m_objCorte) {
        m_objCorte = m_objCorteDado;
        m_objPlanObjeto = std::make_unique<tramas::clsProcesadorFicheros::PlanObjeto>(
            m_objCorte->objeto, m_objCorte->propiedades);
    }
    std::unique_ptr<Lote> lote = std::move(m_libres.back());
    m_libres.pop_back();
    bloqueo.unlock();
    lote->Vaciar();
    return lote;
}

void LecturaAdelantada::Preparar(std::string_view p_bytes, bool p_booFallo, Lote& p_lote,
                                 std::string& p_strLinea)
{
    bool blanca = false, listo = false;
    std::string tipo;
    try {
        // What the loop does first with every line, in the same order; whatever would speak
        // (a finding, a report of the checks) leaves the line to the loop.
        LeerEntradaHost(p_bytes, m_booOem, p_strLinea);
        if (p_strLinea.find_first_not_of(' ') == std::string::npos) {
            blanca = true;
        } else if (const tramas::ClsFormato* f = m_objFormatos->FormatoDelRegistro(p_strLinea)) {
            tipo = f->strExtraerCampoSinAviso(p_strLinea, m_strCampoTipo);
            if (tipo == "2" && booEsRectificacion(p_strLinea)) {
                p_strLinea[0] = '9';
                tipo.assign(1, '9');
                f = m_objFormatos->FormatoDelRegistro(p_strLinea);
            }
            if (f && f->booSinFaltas(p_strLinea)) {
                if (f != m_objUltimoFormato) {
                    const auto it = m_colLongitudes.find(f->strNombre());
                    m_objUltimoFormato = f;
                    m_lngUltimaLongitud = it != m_colLongitudes.end() ? it->second : -1;
                }
                listo = m_lngUltimaLongitud >= 0 && plataforma::Len(p_strLinea) == m_lngUltimaLongitud;
            }
        }
    } catch (...) {
        blanca = listo = false;
    }
    if (blanca) {
        p_lote.Anadir(Clase::Blanca, {}, {}, p_booFallo);
    } else if (listo) {
        const bool cortado =
            m_objPlanObjeto &&
            std::find(m_objCorte->tipos.begin(), m_objCorte->tipos.end(), tipo) != m_objCorte->tipos.end() &&
            Cortar(p_strLinea, p_lote);
        p_lote.Anadir(Clase::Registro, p_strLinea, tipo, p_booFallo, cortado);
    } else {
        p_lote.Anadir(Clase::Bytes, p_bytes, {}, p_booFallo);
    }
}

bool LecturaAdelantada::Cortar(const std::string& p_strLinea, Lote& p_lote)
{
    const std::size_t desde = p_lote.valores.size(), n = m_objCorte->propiedades.size();
    try {
        const std::string* formato = nullptr;
        if (!m_objFormatos->booFTO_MAO_Objeto(p_strLinea, *m_objPlanObjeto, m_colTextos, formato) ||
            m_colTextos.size() != n) {
            return false;
        }
        bool convertido = true;
        p_lote.valores.resize(desde + n);
        Corte::Valor* valores = p_lote.valores.data() + desde;
        for (std::size_t k = 0; k < n; ++k) {
            const std::optional<std::string_view>& t = m_colTextos[k];
            if (!t) {
                continue;
            }
            // The texts are views into the line: kept as places, for the line's copy.
            const std::size_t inicio = static_cast<std::size_t>(t->data() - p_strLinea.data());
            if (t->data() < p_strLinea.data() || inicio + t->size() > p_strLinea.size()) {
                p_lote.valores.resize(desde);
                return false;
            }
            Corte::Valor& v = valores[k];
            v.inicio = static_cast<uint32_t>(inicio), v.largo = static_cast<uint32_t>(t->size()),
            v.hay = true;
            if (m_objCorte->conversiones[k] == Conversion::Importe) {
                const auto c = curTextoACurrencySinAviso(*t);
                convertido = convertido && c;
                v.importe = c.value_or(plataforma::Currency{});
            } else if (m_objCorte->conversiones[k] == Conversion::Entero) {
                const auto e = lngTextoALongSinAviso(*t);
                convertido = convertido && e;
                v.entero = e.value_or(0);
            }
        }
        p_lote.cortes.push_back({desde, formato, convertido});
        return true;
    } catch (...) {
        p_lote.valores.resize(desde);
        return false;
    }
}

void LecturaAdelantada::Trabajar()
{
    plataforma::LectorLineas lector(m_fichero);
    lector.Maximo(m_lngMaximo);
    // The decoded line is the thread's own, away from what the loop writes for every line.
    std::string linea;
    for (bool fin = false; !fin;) {
        std::unique_ptr<Lote> lote = TomarLibre();
        if (!lote) {
            return;
        }
        try {
            while (lote->entradas.size() < kLineasPorLote && lote->texto.size() < kBytesPorLote) {
                std::string_view bytes;
                if (!lector.Siguiente(bytes)) {
                    lote->fin = true;
                    lote->falloAlFin = m_fichero.bad();
                    break;
                }
                const bool fallo = m_fichero.bad();
                if (lector.booLineaLarga()) {
                    // The reader reads nothing more after it.
                    lote->Anadir(Clase::Larga, {}, {}, fallo);
                    lote->fin = true;
                    lote->falloAlFin = fallo;
                    break;
                }
                Preparar(bytes, fallo, *lote, linea);
            }
        } catch (...) {
            lote->error = std::current_exception();
            lote->fin = true;
        }
        fin = lote->fin;
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            m_listos.push_back(std::move(lote));
        }
        m_cvListos.notify_one();
    }
}

bool LecturaAdelantada::Siguiente(Linea& p_linea)
{
    if (m_lector) {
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
                    m_corte = {m_objCorteDado.get(), m_actual->valores.data() + c.desde, c.formato,
                               c.convertido};
                    p_linea.corte = &m_corte;
                }
                m_booFallo = e.fallo;
                return true;
            }
            const std::exception_ptr error = m_actual->error;
            const bool fin = m_actual->fin, falloAlFin = m_actual->falloAlFin;
            {
                const std::lock_guard<std::mutex> bloqueo(m_mutex);
                m_libres.push_back(std::move(m_actual));
            }
            m_cvLibres.notify_one();
            m_indice = 0;
            if (fin) {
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
        std::unique_lock<std::mutex> bloqueo(m_mutex);
        m_cvListos.wait(bloqueo, [&] { return !m_listos.empty(); });
        m_actual = std::move(m_listos.front());
        m_listos.pop_front();
    }
}

} // namespace modimp
