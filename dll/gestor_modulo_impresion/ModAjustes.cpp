// Failure boxes and definition-file reading for the print-module services.
#include "dll/gestor_modulo_impresion/ModAjustes.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

namespace ajustes
{

std::string TextoError(const std::exception& e)
{
    if (auto* vb = dynamic_cast<const plataforma::ErrorVB*>(&e)) {
        return vb->Description().empty() ? plataforma::DescripcionError(vb->Number()) : vb->Description();
    }
    return e.what();
}

void InformarError(const std::exception& e, const std::string& titulo)
{
    plataforma::MsgBox(TextoError(e), plataforma::vbInformation, titulo);
}

std::vector<std::string> LeerLineas(const std::string& ruta)
{
    auto encontrado = ruta.empty() ? std::nullopt : plataforma::BuscarRuta(ruta);
    if (!encontrado || !plataforma::ExisteFichero(*encontrado)) {
        plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    }
    auto bytes = plataforma::LeerFichero(*encontrado);
    if (!bytes) {
        plataforma::Lanzar(75, "Error de acceso a la ruta o al archivo");
    }
    std::vector<std::string> lineas;
    std::string actual;
    const std::string& b = *bytes;
    for (size_t i = 0; i < b.size(); ++i) {
        char c = b[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(plataforma::AnsiAUtf8(actual));
            actual.clear();
            if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') {
                ++i;
            }
        } else {
            actual += c;
        }
    }
    if (!actual.empty()) {
        lineas.push_back(plataforma::AnsiAUtf8(actual));
    }
    return lineas;
}

} // namespace ajustes
