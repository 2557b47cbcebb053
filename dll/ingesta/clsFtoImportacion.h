// One fixed record format registered by the host, with its own loaded record processor that
// identifies, checks and splits the lines of a file of this format.
#pragma once

#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>

namespace ingesta
{

class clsFtoImportacion : public plataforma::Objeto
{
  public:
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    const std::string& strFichero() const { return m_strFichero; }
    void strFichero(const std::string& v) { m_strFichero = v; }
    const std::string& strDescripcion() const { return m_strDescripcion; }
    void strDescripcion(const std::string& v) { m_strDescripcion = v; }
    tramas::clsProcesadorFicheros& objGesFicheros() { return *m_objGesFicheros; }
    bool booEditable() const { return m_booEditable; }
    void booEditable(bool v) { m_booEditable = v; }
    const std::string& strNotaAviso() const { return m_strNotaAviso; }
    void strNotaAviso(const std::string& v) { m_strNotaAviso = v; }

  private:
    std::string m_strNombre, m_strFichero, m_strDescripcion, m_strNotaAviso;
    std::unique_ptr<tramas::clsProcesadorFicheros> m_objGesFicheros =
        std::make_unique<tramas::clsProcesadorFicheros>();
    bool m_booEditable = false;
};

using PFtoImportacion = std::shared_ptr<clsFtoImportacion>;

} // namespace ingesta
