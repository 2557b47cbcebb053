// Reading object and property definitions from the print module's text files.
#include "dll/ajustes/clsInterfazAlmac.h"

#include "dll/ajustes/FuncModuloImpresion.h"
#include "dll/ajustes/ModAjustes.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"

#include <algorithm>

namespace ajustes
{

// Stores the name; the file is opened in booRecuperarDatos, when one column is asked for.
void clsInterfazAlmac::strFicheroObjetos(const std::string& p_strFichero)
{
    m_strFicheroObjetos = p_strFichero;
}

void clsInterfazAlmac::strFicheroPropiedades(const std::string& p_strFichero)
{
    m_strFicheroPropiedades = p_strFichero;
}

// Only the number of columns counts, not their names: one column reads the objects file, while
// three read the properties file and split its lines into three fields.
bool clsInterfazAlmac::booRecuperarDatos(plataforma::Coleccion& p_colCamposRecuperar, plataforma::Coleccion&,
                                         plataforma::Coleccion&, plataforma::Coleccion&,
                                         plataforma::Coleccion& x_colValores)
{
    return plataforma::Atrapar("Recuperar Datos", [&] {
        const long columnas = p_colCamposRecuperar.Count();
        // No column names no file: the open fails as the empty name would.
        const std::string fichero =
            columnas == 1 ? m_strFicheroObjetos : (columnas >= 2 ? m_strFicheroPropiedades : std::string());
        return booLeerDefinicion(fichero, [&](const std::string& linea) {
            auto fila = plataforma::NuevaColeccion();
            const bool ok =
                booSepararCampos(linea, *fila, "|", static_cast<int16_t>(std::min<long>(columnas, 32767)));
            // Added before the result of the split is looked at, so when a line fails its row is
            // the last one in x_colValores and the reading ends there with false.
            x_colValores.Add(plataforma::Variant(fila));
            return ok;
        });
    });
}

} // namespace ajustes
