// The print module's parameters: an entry table ("PAR_ENTRADA.TXT") says which section and key
// of the parameter file each parameter comes from, its type, whether it is mandatory and its
// default; the values are read from the file (or entered in the dialog), checked, and answered
// by name. The flag of key "KTB" is read from the file directly on every call.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <string>

namespace ajustes
{

class clsGestorParametros
{
  public:
    std::string strFicheroParametros() const;
    void strFicheroParametros(const std::string& p_strFichero);

    int32_t lngParametro(const std::string& p_strNombre);
    // Replaces the value (adds it, after a box, when the name is absent).
    void strParametro(const std::string& p_strNombre, const std::string& p_strValor);
    std::string strParametro(const std::string& p_strNombre);
    bool BooKtb();
    std::string strParametroCont(int16_t p_intContador);
    bool booCargar_FicConfiguracion(const std::string& p_strFichero);
    // An empty file name asks for the values in the parameter entry dialog.
    bool booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado);
    bool booValidarParametros(std::string& p_strError);

  private:
    std::string m_strFicheroParametros;
    plataforma::Coleccion m_colDefiniciones; // entries (fields 1 to 9 and beyond), keyed by name
    plataforma::Coleccion m_colValores;      // texts keyed by name
};

} // namespace ajustes
