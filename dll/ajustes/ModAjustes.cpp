// Opening the print-module definition files, and the error layout they ship with.
#include "dll/ajustes/ModAjustes.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"

#include <fstream>

namespace ajustes
{

// False means only that porLinea refused a line, which also ends the reading. A missing or
// unreadable file raises an error instead, so callers have to trap it.
bool booLeerDefinicion(const std::string& ruta, const std::function<bool(const std::string&)>& porLinea)
{
    const auto encontrado = ruta.empty() ? std::nullopt : plataforma::BuscarRuta(ruta);
    if (!encontrado || !plataforma::ExisteFichero(*encontrado))
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    std::ifstream in(*encontrado, std::ios::binary);
    if (!in)
        plataforma::Lanzar(plataforma::errAccesoRuta, "Error de acceso a la ruta o al archivo");
    // Lines are decoded from Windows-1252 one at a time, so porLinea receives UTF-8.
    for (std::string linea; plataforma::LeerLinea(in, linea);)
        if (!porLinea(plataforma::AnsiAUtf8(linea)))
            return false;
    return true;
}

const std::vector<std::string>& DefinicionErroresIncorporada()
{
    // The names and order are those booDisenoUtilizable checks. The fifth column is the width; the
    // nine add up to 127 characters per record. Built on first use, the list lives until the
    // program ends, so the returned reference stays valid.
    static const std::vector<std::string> lineas = {
        "|Formato del fichero de errores del módulo de impresión",
        "ERROR|1|CORRELATIVO|NUM|5||||S",
        "ERROR|2|SEPARADOR_1|TXT|1",
        "ERROR|3|REFERENCIA|TXT|30",
        "ERROR|4|SEPARADOR_2|TXT|1",
        "ERROR|5|CODIGO_ERROR|TXT|3||||S",
        "ERROR|6|SEPARADOR_3|TXT|1",
        "ERROR|7|TIPO_ERROR|TXT|5||||S",
        "ERROR|8|SEPARADOR_4|TXT|1",
        "ERROR|9|DESCRIPCION_ERROR|TXT|80",
    };
    return lineas;
}

} // namespace ajustes
