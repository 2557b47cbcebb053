// Splitting of definition lines into fields.
#include "dll/ajustes/FuncModuloImpresion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace ajustes
{

bool booSepararCampos(const std::string& p_strLinea, plataforma::Coleccion& p_colCampos,
                      const std::string& p_strSeparador, int16_t p_intNumCampos)
{
    const auto fallo = plataforma::Capturar([&] {
        p_colCampos.Clear();
        if (p_strSeparador.empty()) {
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        }
        // The separator is one character; a multi-byte UTF-8 one is compared whole.
        const std::string sep = plataforma::Left(p_strSeparador, 1);
        std::string campo;
        size_t i = 0;
        while (i < p_strLinea.size()) {
            char c = p_strLinea[i];
            if (c == '\t' || c == '\n' || c == '\r') {
                ++i;
            } else if (p_strLinea.compare(i, sep.size(), sep) == 0) {
                p_colCampos.Add(plataforma::Trim(campo));
                campo.clear();
                i += sep.size();
            } else {
                campo += c;
                ++i;
            }
        }
        std::string ultimo = plataforma::Trim(campo);
        if (!ultimo.empty()) {
            p_colCampos.Add(ultimo);
        }
        while (p_intNumCampos > 0 && p_colCampos.Count() < p_intNumCampos) {
            p_colCampos.Add(std::string());
        }
    });
    // This routine's box: the description with an OK button and no title.
    if (fallo) {
        plataforma::MsgBox(fallo->Description(), plataforma::vbOKOnly, "");
    }
    return !fallo;
}

} // namespace ajustes
