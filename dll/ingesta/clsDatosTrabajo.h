// The data a processing run keeps for the import run, held in a private work file rather than
// in memory: each datum is appended as it is stored (its entity, its keys and its map in
// compact form) and read back one at a time, in order, by the import run. Only what may have
// to be found by its key stays in memory: where the data that others can hang from lie in the
// file, and the data whose maps have no compact form (the existing elements chosen as parents).
#pragma once

#include "dll/ingesta/clsDatoImp.h"

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ingesta
{

class clsDatosTrabajo
{
  public:
    clsDatosTrabajo() = default;
    ~clsDatosTrabajo(); // the work file is removed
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
    struct Cierre {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using Fichero = std::unique_ptr<std::FILE, Cierre>;
    // Reads the datum at the reader's place; null at the end.
    PDatoImp Leer(std::FILE* p_f, long p_lngOrdinal);
    // A datum for the next one read: one read before that nothing holds any more (no caller,
    // no chain), or a new one.
    PDatoImp DatoLibre();
    void Cerrar();

    std::string m_strRuta;
    Fichero m_escritura, m_lectura, m_consulta;
    long m_lngCount = 0;
    long m_lngLeidos = 0;
    long m_lngTamano = 0; // bytes written
    bool m_booRoto = false;
    // Room for the record being written or read and its texts, kept from one record to the
    // next.
    std::string m_strRegistro, m_strTextos, m_strEntidadLeida, m_strClaveLeida, m_strPadreLeida;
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
