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
    // The value as the file or the default gives it, without asking the system for its default
    // printer: "" where that printer stands and nobody has asked for its name yet. For the checks
    // that only ask whether the printer is a PDF file.
    std::string strParametroDado(const std::string& p_strNombre);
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
    // The parameter that stands for the system's default printer, its name not looked up yet:
    // the look-up loads the system's printing support, a good part of a short run's start, and a
    // run that prints nothing never needs it.
    std::string m_strImpresoraPorBuscar;
    bool booImpresoraPorBuscar(const std::string& p_strNombre) const;
    void BuscarImpresora(const std::string& p_strNombre);
};

} // namespace ajustes
