// Brace-list records.
#include "dll/tramas/B_FICHEROS_ESPECIALES.h"

#include "dll/tramas/ModComun.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace tramas
{

// Joins items into one brace list and splits such a list back, trimming the blanks around each
// item. Nothing is escaped, so an item that holds '}' does not come back whole.
std::string strComponerRegistroLlaves(const plataforma::Coleccion& p_colItems)
{
    return plataforma::Atrapar("Componer Registro", std::string(), [&] {
        std::string r;
        for (const auto& v : p_colItems) {
            if (!r.empty())
                r += ",";
            r += "{" + plataforma::Trim(TextoDeValor(v)) + "}";
        }
        return r;
    });
}

bool booDescomponerRegistroLlaves(const std::string& p_strRegistro, plataforma::Coleccion& p_colItems)
{
    return plataforma::Atrapar("Descomponer Registro", [&] {
        p_colItems.Clear();
        // Text outside braces is skipped, and after a '}' only a comma lets the next item open:
        // "{a},{ b }" gives a and b, while in "{a}{b}" the b is passed over. An item left without
        // its '}' is not added.
        enum { Antes, Dentro, Despues } estado = Antes;
        std::string item;
        for (char c : p_strRegistro) {
            if (estado == Antes) {
                if (c == '{')
                    estado = Dentro;
            } else if (estado == Dentro) {
                if (c == '}') {
                    p_colItems.Add(plataforma::Trim(item));
                    item.clear();
                    estado = Despues;
                } else {
                    item.push_back(c);
                }
            } else if (c == ',') {
                estado = Antes;
            }
        }
    });
}

} // namespace tramas
