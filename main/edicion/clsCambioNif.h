// The declarant NIF change without its window: the new NIF must be a valid tax identifier
// that no person has; the change of the person's row reaches every dependent row through the
// data database's design, in the model's one transaction.
#pragma once

#include <string>

namespace principal
{

class clsCambioNif
{
  public:
    // The box's text as shown once left: trimmed, upper-cased and completed with zeros.
    static std::string strFormatear(const std::string& p_strNif);
    // True when a valid tax identifier, taken as it stands (no completion).
    static bool booValidarNuevoNif(const std::string& p_strNif);
    static bool booExisteNif(const std::string& p_strNif);
    // 0 when changed; 3 when a person has the new NIF (nothing written); -1 when the database
    // refused it (its own box said why).
    static int intActualizarNif(const std::string& p_strNif, const std::string& p_strNifAnt,
                                const std::string& p_strIdioma);
};

} // namespace principal
