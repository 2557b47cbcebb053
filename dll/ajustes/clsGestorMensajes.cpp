// Loading and look-up of the print-module message file.
#include "dll/ajustes/clsGestorMensajes.h"

#include "dll/ajustes/ModAjustes.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace ajustes
{

void clsGestorMensajes::strFicheroMensajes(const std::string& p_strFichero)
{
    m_strFicheroMensajes = p_strFichero;
}

// Rows are added as they are read and the table is not emptied first, so a failed load keeps the
// lines before the bad one, and loading the same file twice fails on a repeated key.
bool clsGestorMensajes::booCargarTabla()
{
    return plataforma::Atrapar("Cargar Tabla", [&] {
        return booLeerDefinicion(m_strFicheroMensajes, [&](const std::string& linea) {
            std::vector<std::string> campos = plataforma::Split(linea, "|");
            // Five fields or more end the load with false and no error of their own; fewer than
            // four, as in "A1|I|Texto" or an empty line, raise a subscript error.
            if (campos.size() > 4) {
                return false;
            }
            if (campos.size() < 4) {
                plataforma::Lanzar(plataforma::errSubindice);
            }
            // The texts are stored as they come, under the names clsTablaMensajes::strMensaje asks
            // for; trimming waits until they are answered.
            auto entrada = plataforma::NuevaColeccion();
            entrada->Add(campos[0], "CODIGO");
            entrada->Add(campos[1], "TIPO");
            entrada->Add(campos[2], "DES_CAS");
            entrada->Add(campos[3], "DES_EUS");
            return m_objTabla.booAgregarMensaje(campos[0], campos[1], entrada);
        });
    });
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                          const std::string& p_strIdioma)
{
    return plataforma::Atrapar("Obtener Mensaje", std::string(), [&] {
        const std::string codigo = plataforma::UCase(plataforma::Trim(p_strCodigo));
        const std::string tipo = plataforma::UCase(plataforma::Trim(p_strTipo));
        // The table compares with an exact "E", so the language is normalised here: " e " becomes
        // "E", while "" or "X" becomes "C".
        const std::string idioma = plataforma::UCase(plataforma::Trim(p_strIdioma)) == "E" ? "E" : "C";
        // Asking first gives a missing message its own box, with kind and code, instead of a
        // run-time error.
        if (!m_objTabla.booExisteMensaje(codigo, tipo)) {
            plataforma::MsgBox("No se encuentra el mensaje Tipo: '" + tipo + "', Código: '" + codigo + "'",
                               plataforma::vbExclamation, "Mensaje");
            return std::string();
        }
        return plataforma::Trim(m_objTabla.strMensaje(codigo, tipo, idioma));
    });
}

} // namespace ajustes
