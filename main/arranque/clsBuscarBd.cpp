// Castilian texts as the system states them; the Basque ones beside them.
#include "main/arranque/clsBuscarBd.h"

#include "main/comun/BFG_FIC.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Trim;
using plataforma::UCase;

// Composes the window's texts and checks a path without keeping any state; language "E" gives
// Basque and any other value Castilian. The instruction and the check both reduce p_strBDE to its
// file name, so the user is asked for the same name that is later demanded, whatever the folder.
std::string clsBuscarBd::strTitulo(const std::string& p_strIdioma, const std::string& p_strAplicacion)
{
    return p_strAplicacion + (p_strIdioma == "E" ? " - Aurreko bertsioko datuak berreskuratzea."
                                                 : " - Recuperación de datos de la versión anterior.");
}

std::string clsBuscarBd::strInstruccion(const std::string& p_strIdioma, const std::string& p_strBDE)
{
    const std::string nombre = strExtraerNombreFichero(p_strBDE);
    if (p_strIdioma == "E")
        return "Adierazi " + nombre +
               " fitxategiaren kokapena, aurreko bertsioan grabatuta zenituen datuak inportatu nahi "
               "badituzu.";
    return "Indique la ubicación del archivo " + nombre +
           " si desea importar los datos que tenía grabados en la versión anterior.";
}

std::string clsBuscarBd::strComprobar(const std::string& p_strIdioma, const std::string& p_strTexto,
                                      const std::string& p_strBDE)
{
    const bool euskera = p_strIdioma == "E";
    // Existence is tested first, so a missing file with a wrong name is reported as missing.
    if (!booExisteFichero(p_strTexto))
        return euskera ? "Fitxategia ez dago." : "No existe el fichero.";
    // For /srv/datos/Base.mdb the required name is "BASE.MDB": a chosen /tmp/base.MDB passes, and
    // a refusal shows the name in capitals.
    const std::string requerido = UCase(Trim(strExtraerNombreFichero(p_strBDE)));
    if (UCase(Trim(strExtraerNombreFichero(p_strTexto))) != requerido)
        return euskera ? "Fitxategiak '" + requerido + "' izena izan behar du"
                       : "El fichero debe llamarse '" + requerido + "'";
    return {};
}

} // namespace principal
