// The data a processing run keeps for the import run, as a stream of records: each datum is
// appended as it is stored (its entity, its keys and its map in compact form, each told by
// what it shares with the datum before) and read back one at a time, in order, by the import
// run. The stream stays in memory up to a bound and moves to a private work file past it, so a
// file of millions of records takes no more memory than one of a hundred thousand, which never
// reaches the disk. Besides the stream, only what may have to be found by its key is kept:
// where the data that others can hang from lie in it, and the data whose maps have no compact
// form (the existing elements chosen as parents).
#pragma once

#include "dll/ingesta/clsDatoImp.h"

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ingesta
{

class clsDatosTrabajo
{
  public:
    // The bytes of records held in memory before they move to a work file: the bound that new
    // work data take (a test sets 0 to have the file from the first record).
    static size_t& lngEnMemoria();

    explicit clsDatosTrabajo(size_t p_lngEnMemoria = lngEnMemoria()) : m_lngEnMemoria(p_lngEnMemoria) {}
    ~clsDatosTrabajo(); // the work file, if any, is removed
    clsDatosTrabajo(const clsDatosTrabajo&) = delete;
    clsDatosTrabajo& operator=(const clsDatosTrabajo&) = delete;

    // Forgets every datum and the work file: a new run.
    void Vaciar();
    // Keeps a datum after the others. p_booBuscable: it may be asked for by its key (Buscar).
    // A key already kept for look-up is refused with ErrorVB 457, as a keyed collection does;
    // a work file that cannot be written fails with the runtime's error.
    void Agregar(const plataforma::PColeccion& p_colMac, const std::string& p_strEntidad,
                 const std::string& p_strClave, const std::string& p_strClavePadre, bool p_booBuscable);
    long Count() const { return m_lngCount; }
    // A datum could not be written: nothing kept can be read back.
    bool booRoto() const { return m_booRoto; }

    // Reading in storage order: Rebobinar, then Siguiente until it answers null.
    void Rebobinar();
    PDatoImp Siguiente();
    // A datum kept for look-up (keys compare without case), read again from its place; null
    // when none has that key.
    PDatoImp Buscar(const std::string& p_strClave);

  private:
    // A place of reading in the stream: a piece and the byte in it, the piece last read from
    // the work file, and the fields of the datum read last, which the next one may share.
    struct Lector {
        bool booAbierto = false;
        size_t lngTrozo = 0, lngDesde = 0;
        std::string strCargado;
        size_t lngCargado = SIZE_MAX; // the piece strCargado holds
        std::string strEntidad, strClave, strPadre, strTextos;
    };
    // Reads the datum at the reader's place; null at the end.
    PDatoImp Leer(Lector& p_lector, long p_lngOrdinal);
    // The bytes of the reader's piece: in memory, or read into the reader from the work file.
    const std::string& Trozo(Lector& p_lector);
    size_t Largo(size_t p_lngTrozo) const;
    // Puts p_lector on the byte p_lngPosicion of the stream.
    void Situar(Lector& p_lector, long p_lngPosicion);
    // The pieces in memory written into a new work file, where every full piece will follow.
    void PasarAFichero();
    // Piece p_lngTrozo written into the work file at its place and its memory let go.
    void Escribir(size_t p_lngTrozo);
    // A datum for the next one read: one read before that nothing holds any more (no caller,
    // no chain), or a new one.
    PDatoImp DatoLibre();
    void Cerrar();

    size_t m_lngEnMemoria;
    std::string m_strRuta;
    int m_fd = -1; // the work file, once the stream moved there
    // The stream in pieces that no record straddles (a growing piece would be copied whole),
    // each with its place in the stream and its size. Once the stream is past the bound, every
    // piece but the last is in the work file (at its place there) and holds no memory.
    std::vector<std::string> m_colTrozos;
    std::vector<long> m_colInicios;
    std::vector<size_t> m_colLargos;
    std::vector<bool> m_colEnFichero;
    Lector m_lectura, m_consulta;
    long m_lngCount = 0;
    long m_lngLeidos = 0;
    long m_lngTamano = 0; // bytes written
    bool m_booRoto = false;
    // Room for the record being written and its texts, kept from one record to the next, with
    // the fields of the one written before, which the next one may share.
    std::string m_strRegistro, m_strTextos, m_strTextosLibres;
    std::string m_strEntidadAnterior, m_strClaveAnterior, m_strPadreAnterior, m_strTextosAnterior;
    // The data handed out by DatoLibre, free again once this list alone holds them.
    std::vector<PDatoImp> m_colLibres;
    // The shared key maps of the compact forms, by the number the file names them with.
    std::vector<plataforma::PColeccion> m_colMoldes;
    std::unordered_map<const void*, size_t> m_colNumerosMolde;
    // Data without a compact form, by their place in storage order (0-based).
    std::unordered_map<long, PDatoImp> m_colEnMemoria;
    // Upper-case key -> place in the file and in storage order.
    std::unordered_map<std::string, std::pair<long, long>> m_colBuscables;
};

} // namespace ingesta
