// Failure boxes and definition-file reading for the print-module services.
#include "dll/gestor_modulo_impresion/ModAjustes.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

namespace ajustes
{

// Resolves a path, reads the file whole and cuts it into UTF-8 lines, and also holds a built-in
// copy of the error layout. An empty path never reaches BuscarRuta and ends in the same error as a
// missing file. Bytes are gathered raw and converted one finished line at a time.
std::vector<std::string> LeerLineas(const std::string& ruta)
{
    auto encontrado = ruta.empty() ? std::nullopt : plataforma::BuscarRuta(ruta);
    if (!encontrado || !plataforma::ExisteFichero(*encontrado)) {
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    }
    auto bytes = plataforma::LeerFichero(*encontrado);
    if (!bytes) {
        plataforma::Lanzar(plataforma::errAccesoRuta, "Error de acceso a la ruta o al archivo");
    }
    std::vector<std::string> lineas;
    std::string actual;
    const std::string& b = *bytes;
    for (size_t i = 0; i < b.size(); ++i) {
        char c = b[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(plataforma::AnsiAUtf8(actual));
            actual.clear();
            // Skips the LF of a CR LF pair, so "A\r\nB" gives two lines and not a blank one
            // between them; "A\n\nB" still gives three.
            if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') {
                ++i;
            }
        } else {
            actual += c;
        }
    }
    // Keeps a last line that has no line end; a file ending in a line end adds no extra empty
    // line.
    if (!actual.empty()) {
        lineas.push_back(plataforma::AnsiAUtf8(actual));
    }
    return lineas;
}

const std::vector<std::string>& DefinicionErroresIncorporada()
{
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
