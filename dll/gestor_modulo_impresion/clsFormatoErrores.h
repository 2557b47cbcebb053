// A small reader and writer of the error-file record: fixed-width formats of text ("TXT") and
// unsigned whole-number ("NUM") fields read from the engine's definition syntax. It starts
// with the shipped layout of format "ERROR", so that a run whose definition file is missing
// can still leave its serious error in the file.
#pragma once

#include "dll/gestor_modulo_impresion/iProcesadorRegistros.h"

#include <map>
#include <string>
#include <vector>

namespace ajustes
{

class clsFormatoErrores : public iProcesadorRegistros
{
  public:
    clsFormatoErrores();

    bool booFormatos_Cargar(const std::string& p_strFichero) override;
    int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                             const std::string& p_strCampo) override;
    std::string strCOL_FTO(const std::string& p_strTipo, plataforma::Coleccion& p_Datos) override;

  private:
    struct Campo {
        std::string strNombre;
        std::string strTipo;
        long lngLongitud = 0;
    };
    using Formato = std::vector<Campo>;

    static std::string FormatearValor(const Campo& campo, const std::string& valor);

    std::map<std::string, Formato> m_formatos;
};

} // namespace ajustes
