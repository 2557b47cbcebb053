// The description list of the print module.
#include "print_module/clsLstDescrip.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <fstream>
#include <vector>

namespace modimp
{

// The old list is emptied before the file is opened, so a failed load leaves no earlier
// descriptions behind, though lines added before a failure stay.
bool clsLstDescrip::booCargar_FicDescripciones(const std::string& p_strFichero)
{
    m_colDescripciones.Clear();
    return plataforma::Atrapar("Cargar Configuración", [&] {
        std::ifstream f(p_strFichero, std::ios::binary);
        if (!f) {
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        std::string bytes;
        while (plataforma::LeerLinea(f, bytes)) {
            const std::string linea = plataforma::AnsiAUtf8(bytes);
            if (plataforma::Trim(linea).empty()) {
                continue;
            }
            std::vector<std::string> campos;
            std::string actual;
            for (char c : linea) {
                if (c == '\t' || c == '\n' || c == '\r') {
                    continue;
                }
                // The comparison is with a single character, so a separator of any other length
                // never splits the line.
                if (std::string(1, c) == strSeparador) {
                    campos.push_back(plataforma::Trim(actual));
                    actual.clear();
                } else {
                    actual += c;
                }
            }
            // A blank last field is not added here: "7|" gives one field, and with intNumeroCampos
            // at 2 the padding below supplies the second, without which at(1) would throw.
            if (!plataforma::Trim(actual).empty()) {
                campos.push_back(plataforma::Trim(actual));
            }
            while (intNumeroCampos > 0 && static_cast<long>(campos.size()) < intNumeroCampos) {
                campos.emplace_back();
            }
            // Positions count from 1, hence the subtraction; one outside the fields throws and
            // ends the load.
            m_colDescripciones.Add(
                plataforma::Trim(campos.at(static_cast<size_t>(intPosicionDescripcion - 1))),
                campos.at(static_cast<size_t>(intPosicionClave - 1)));
        }
    });
}

bool clsLstDescrip::booObtenerDescripcion(int32_t p_lngClave, std::string& p_strDescripcion) const
{
    // The number is a place in load order, not the key field; out of range, p_strDescripcion is
    // left untouched.
    if (p_lngClave < 1 || p_lngClave > m_colDescripciones.Count()) {
        return false;
    }
    p_strDescripcion = plataforma::Trim(m_colDescripciones.Item(p_lngClave).CStr());
    return true;
}

} // namespace modimp
