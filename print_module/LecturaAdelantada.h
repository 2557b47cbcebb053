// The data file's lines made ready on a thread of their own (or two, taking batches in turn),
// ahead of the loop that takes them: each line is read, decoded for the host and given its
// record type, and a record of a format that passes its format's checks and length comes ready.
// Anything else (a finding, a report the checks would make) comes as the line's bytes, for the
// loop to do it all again itself, reports and messages included. The loop takes the lines in
// file order and a bounded number of them waits ahead; the threads end when the reader is
// destroyed, whatever the loop stopped for.
#pragma once

#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Currency.h"
#include "plataforma/Lineas.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace modimp
{

class LecturaAdelantada
{
  public:
    enum class Clase : unsigned char {
        Registro, // texto: the decoded record (a rectification already typed "9"); tipo: its type
        Blanca,   // blanks only, or nothing
        Bytes,    // texto: the line as read, for the loop to take the whole way
        Larga,    // longer than the maximum: nothing more is read
    };
    // What to split ahead in a ready record of some types: the texts of an object's properties
    // as booFTO_MAO_Objeto gives them, and the values of those that are amounts or numbers.
    // origen and cambios name the formats the reader's copy was made of, as they then were.
    enum class Conversion : unsigned char { Ninguna, Importe, Entero };
    struct PlanCorte {
        std::vector<std::string> tipos;
        std::string objeto;
        std::vector<std::string> propiedades;
        std::vector<Conversion> conversiones; // one per property
        const tramas::clsProcesadorFicheros* origen = nullptr;
        uint64_t cambios = 0;
    };
    // A record split ahead, valid while its line is: one entry per property of the plan.
    struct Corte {
        struct Valor {
            uint32_t inicio = 0, largo = 0; // the text, in the line's
            // Where it is no amount or number: the text without its blanks either side.
            uint32_t inicioRecortado = 0, largoRecortado = 0;
            bool hay = false;             // the format has a field for the property
            int32_t entero = 0;           // where the conversion is Entero
            plataforma::Currency importe; // where it is Importe
        };
        const PlanCorte* plan = nullptr;
        const Valor* valores = nullptr;       // one per property
        const std::string* formato = nullptr; // the format's name
        bool convertido = false;              // every value was converted without a word
        std::size_t largoLinea = 0;           // the bytes of the line the places are in
    };
    struct Linea {
        Clase clase = Clase::Bytes;
        std::string_view texto, tipo;
        const Corte* corte = nullptr; // a ready record of the plan's types, else null
    };

    // p_objFormatos: a copy of the formats for this reader alone, with p_colLongitudes the
    // characters of each format's record; nullptr to read on the caller's thread, every line
    // then handed as its bytes. p_strCampoTipo: the field that holds the record type.
    // p_objFormatosSegundo: another copy, for a second thread that makes every other batch
    // ready (the file is still read in order, one batch at a time); nullptr for one thread.
    LecturaAdelantada(std::istream& p_fichero, std::size_t p_lngMaximo, bool p_booOem,
                      const tramas::clsProcesadorFicheros* p_objFormatos,
                      std::map<std::string, long> p_colLongitudes, std::string p_strCampoTipo,
                      const tramas::clsProcesadorFicheros* p_objFormatosSegundo = nullptr);
    ~LecturaAdelantada();
    LecturaAdelantada(const LecturaAdelantada&) = delete;
    LecturaAdelantada& operator=(const LecturaAdelantada&) = delete;

    // The next line, its views valid until the next call; false at the end of the file. What
    // the reading threw is thrown here, in its place among the lines.
    bool Siguiente(Linea& p_linea);
    // From the next batch on, the ready records of the plan's types come split (the first plan
    // given is kept: the splits name it). Nothing without a thread.
    void CortarAdelante(std::shared_ptr<const PlanCorte> p_objCorte);
    // Whether the stream had failed a read when the last line was handed (or the end found),
    // as the stream itself would say it to a reading on one thread.
    bool booFallo() const { return m_booFallo; }

  private:
    struct Lote;
    // What a thread that makes batches ready holds for itself: its copy of the formats (whose
    // look-ups keep caches of their own), its split plan and texts, its decoded line.
    struct Obrero {
        const tramas::clsProcesadorFicheros* formatos = nullptr;
        std::shared_ptr<const PlanCorte> corte; // the plan it splits by (taken at a batch's start)
        std::unique_ptr<tramas::clsProcesadorFicheros::PlanObjeto> planObjeto;
        std::vector<std::optional<std::string_view>> textos;
        // The length of the last format seen, looked up again when the format is another.
        const tramas::ClsFormato* ultimoFormato = nullptr;
        long ultimaLongitud = -1;
        std::string linea;
        std::thread hilo;
    };
    void Trabajar(Obrero& p_obrero);
    // The next batch's lines as read, numbered in file order; false, leaving it empty, once
    // the reading is over.
    bool booLeerLote(Lote& p_lote);
    void Preparar(Obrero& p_obrero, std::string_view p_bytes, bool p_booFallo, Lote& p_lote);
    // The split of a ready record into the batch; false, leaving nothing, where it cannot be.
    bool Cortar(Obrero& p_obrero, const std::string& p_strLinea, Lote& p_lote);
    std::unique_ptr<Lote> TomarLibre(Obrero& p_obrero);
    void Devolver(std::unique_ptr<Lote> p_lote);

    std::istream& m_fichero;
    std::size_t m_lngMaximo;
    bool m_booOem;
    std::map<std::string, long> m_colLongitudes;
    std::string m_strCampoTipo;
    // The plan given (taken by each thread at the start of a batch).
    std::shared_ptr<const PlanCorte> m_objCorteDado;
    std::vector<std::unique_ptr<Obrero>> m_obreros; // those whose thread runs

    // The file's lines: read on the caller's thread without one, by the threads in turn
    // (under m_mutexLectura) with them.
    std::unique_ptr<plataforma::LectorLineas> m_lector;
    std::mutex m_mutexLectura;
    uint64_t m_lngLotesLeidos = 0;
    bool m_booFinLectura = false;

    // The batches ready, by their number, and the ones free to fill.
    std::mutex m_mutex;
    std::condition_variable m_cvListos, m_cvLibres;
    std::map<uint64_t, std::unique_ptr<Lote>> m_listos;
    std::vector<std::unique_ptr<Lote>> m_libres;
    bool m_booParar = false;
    uint64_t m_lngEntregados = 0;
    // The batch being handed, on the caller's side: read and written for every record, so on a
    // cache line of its own, apart from the members above that the readers write.
    alignas(64) std::unique_ptr<Lote> m_actual;
    std::size_t m_indice = 0;
    Corte m_corte;
    bool m_booTerminado = false;
    bool m_booFallo = false;
};

} // namespace modimp
