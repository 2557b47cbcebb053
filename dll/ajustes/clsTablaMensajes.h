// The loaded print-module messages: one entry per code and kind, under the key
// "K_" + code + "_" + kind (both trimmed and upper-cased).
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace ajustes
{

class clsTablaMensajes
{
  public:
    // Adds the entry (CODIGO, TIPO, DES_CAS, DES_EUS) under the key of code and kind; a key
    // already present fails after the "Agregar Mensaje" box.
    bool booAgregarMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           plataforma::PColeccion p_colMensaje);
    // DES_CAS for "C", DES_EUS for "E", as stored; ErrorVB 5 when the entry is missing.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma) const;
    void Inicializar();
    static std::string strClaveMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);

    // Whether an entry exists, so that a missing message is told from a run-time failure.
    bool booExisteMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const;

  private:
    plataforma::Coleccion m_colMensajes;
};

} // namespace ajustes
