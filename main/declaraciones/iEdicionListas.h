// What the declaration windows ask of the edit dialogs (declarant, NIF change, period,
// operation, rectification): each is shown modally and answers the keys of what it saved,
// or nothing when the user cancelled.
#pragma once

#include <optional>
#include <string>

namespace principal
{

class iEdicionListas
{
  public:
    struct DatosPeriodo {
        long lngEjercicio = 0;
        std::string strPeriodo; // "1T" to "4T" or "0A"
        std::string strTipoDec; // "N", "C" or "S"
    };
    struct ClaveOperacion {
        std::string strCodPais, strNifCom, strClave;
    };
    struct ClaveRectificacion {
        std::string strCodPais, strNifCom, strClave;
        long lngEjercicio = 0;
        std::string strPeriodo;
    };

    virtual ~iEdicionListas() = default;
    // A new declarant (empty NIF) or the declarant of that NIF; the NIF saved.
    virtual std::optional<std::string> Declarante(const std::string& strNif,
                                                  const std::string& strIdioma) = 0;
    // The declarant's NIF changed in the stored data; the new NIF.
    virtual std::optional<std::string> CambiarNif(const std::string& strNif,
                                                  const std::string& strIdioma) = 0;
    // A new declaration (booAlta, exercise 0) or that declaration's exercise, period and type
    // changed in the stored data.
    virtual std::optional<DatosPeriodo> Periodo(const std::string& strNif, long lngEjercicio,
                                                const std::string& strPeriodo, const std::string& strIdioma,
                                                bool booAlta) = 0;
    // A new operation of the declaration (empty key) or that one changed.
    virtual std::optional<ClaveOperacion> Operacion(const std::string& strNif, long lngEjercicio,
                                                    const std::string& strPeriodo,
                                                    const ClaveOperacion& clave, const std::string& strIdioma,
                                                    bool booAlta) = 0;
    virtual std::optional<ClaveRectificacion> Rectificacion(const std::string& strNif, long lngEjercicio,
                                                            const std::string& strPeriodo,
                                                            const ClaveRectificacion& clave,
                                                            const std::string& strIdioma, bool booAlta) = 0;
};

} // namespace principal
