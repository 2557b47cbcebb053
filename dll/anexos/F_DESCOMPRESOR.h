// The unpacking step of the ZIP archives: counts and lists the members, then extracts them
// all into the destination folder. Nothing is ever written outside that folder.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace anexos
{

class F_DESCOMPRESOR
{
  public:
    F_DESCOMPRESOR();
    ~F_DESCOMPRESOR();
    F_DESCOMPRESOR(const F_DESCOMPRESOR&) = delete;
    F_DESCOMPRESOR& operator=(const F_DESCOMPRESOR&) = delete;

    const std::string& strArchivoZip() const { return m_strArchivoZip; }
    void strArchivoZip(const std::string& valor) { m_strArchivoZip = valor; }
    const std::string& strCarpetaDestino() const { return m_strCarpetaDestino; }
    void strCarpetaDestino(const std::string& valor) { m_strCarpetaDestino = valor; }
    const std::string& strPassword() const { return m_strPassword; }
    void strPassword(const std::string& valor) { m_strPassword = valor; }

    // Empties `p_colFiles` and fills it with the member names in archive order; extracts
    // only when every name is safe. False on any failure.
    bool booDescomprimir(plataforma::Coleccion& p_colFiles);
    // The largest unpacked size that a member declares; -1 when the archive cannot be read.
    int64_t lngMayorMiembro();
    // How many members the archive holds; -1 when it cannot be read.
    int32_t lngMiembros();
    // The last booDescomprimir failed on a member name or link it refuses (and said so).
    bool booNombreRehusado() const { return m_booNombreRehusado; }

  private:
    int32_t lngNumeroArchivos();
    bool booInformacionArchivo(int32_t posicion);
    bool booExtraer();
    bool booExtraerMiembro(int64_t posicion);
    bool booAbrir();

    std::string m_strArchivoZip;
    std::string m_strCarpetaDestino;
    std::string m_strPassword;
    struct Cerrar {
        void operator()(zip* z) const;
    };
    std::unique_ptr<zip, Cerrar> m_zip;
    std::string m_nombre; // name of the member read by the last booInformacionArchivo
    std::vector<std::string> m_escritos;
    bool m_booNombreRehusado = false;
};

} // namespace anexos
