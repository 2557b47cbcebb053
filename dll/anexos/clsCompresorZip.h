// ZIP packing and unpacking: a list of files packed into one archive, optionally with a
// password, and a whole archive unpacked into a folder, keeping the member names so that
// callers find each unpacked file.
#pragma once

#include "dll/anexos/F_COMPRESOR.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace anexos
{

class clsCompresorZip
{
  public:
    clsCompresorZip();

    // Password for packing and unpacking; empty means none.
    const std::string& strPassword() const { return m_strPassword; }
    void strPassword(const std::string& valor) { m_strPassword = valor; }
    // Kept for callers; the class neither sets nor reads it.
    int32_t lngFiles() const { return m_lngFiles; }
    void lngFiles(int32_t valor) { m_lngFiles = valor; }
    // Before packing: the files to pack; after unpacking: the member names in archive order.
    plataforma::PColeccion colFiles() const { return m_colFiles; }
    void colFiles(plataforma::PColeccion valor) { m_colFiles = std::move(valor); }
    void AddFile(const std::string& p_strFile);
    // A member whose bytes are made as they are packed (a document never written whole),
    // stored under `p_strNombre` after the files; used up by booComprimir as they are.
    using Flujo = F_COMPRESOR::Flujo;
    void AddFlujo(const std::string& p_strNombre, Flujo p_objFlujo);
    // Packs every listed file into `p_strFile`; the list is used up.
    bool booComprimir(const std::string& p_strFile);
    // Most bytes the archive may take (0: no limit): the packing stops, and fails, as soon as
    // what it has written passes them; booExcedido then says so.
    void lngMaxBytes(int64_t valor) { m_lngMaxBytes = valor; }
    bool booExcedido() const { return m_booExcedido; }
    // Unpacks every member of `p_strFileZip` into `p_strCarpetaDestino`.
    bool booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino);
    // The last booDescomprimir refused a member's name or link (its box said so).
    bool booNombreRehusado() const { return m_booNombreRehusado; }
    // The largest size that a member of `p_strFileZip` declares once unpacked (unpacking
    // holds each member to it); -1 when the archive cannot be read.
    static int64_t lngMayorMiembro(const std::string& p_strFileZip);
    // How many members `p_strFileZip` holds; -1 when the archive cannot be read.
    static int32_t lngNumeroMiembros(const std::string& p_strFileZip);
    // Full path of unpacked member `p_lngNumArchivo` (from 1); "" outside the list.
    std::string strArchivo(int32_t p_lngNumArchivo) const;

  private:
    std::string m_strPassword;
    int32_t m_lngFiles = 0;
    plataforma::PColeccion m_colFiles;
    std::vector<std::pair<std::string, Flujo>> m_colFlujos;
    std::string strCarpetaDescomprimida;
    int64_t m_lngMaxBytes = 0;
    bool m_booExcedido = false;
    bool m_booNombreRehusado = false;
};

} // namespace anexos
