// Brace-list records.
#include "dll/gestor_de_ficheros/B_FICHEROS_ESPECIALES.h"

#include "dll/gestor_de_ficheros/ModComun.h"

namespace tramas
{

// Converts between a collection and one line of text in which each value stands in braces, such as
// {A},{B}. One function trims and joins the values, the other empties the target collection and
// refills it from the line. Both report an exception to the user and return an empty string or
// false.
std::string strComponerRegistroLlaves(const plataforma::Coleccion& p_colItems)
{
    try {
        std::string r;
        for (const auto& v : p_colItems) {
            if (!r.empty())
                r += ",";
            r += "{" + std::string(SinEspacios(TextoDeValor(v))) + "}";
        }
        return r;
    } catch (const std::exception& e) {
        InformarError(e, "Componer Registro");
        return {};
    }
}

bool booDescomponerRegistroLlaves(const std::string& p_strRegistro, plataforma::Coleccion& p_colItems)
{
    try {
        p_colItems.Clear();
        enum { Antes, Dentro, Despues } estado = Antes;
        std::string item;
        for (char c : p_strRegistro) {
            // Commas inside braces belong to the value, and after a closing brace a comma must
            // come before the next opening one counts: {A}{B},{C} gives A and C.
            if (estado == Antes) {
                if (c == '{')
                    estado = Dentro;
            } else if (estado == Dentro) {
                if (c == '}') {
                    p_colItems.Add(std::string(SinEspacios(item)));
                    item.clear();
                    estado = Despues;
                } else {
                    item.push_back(c);
                }
            } else if (c == ',') {
                estado = Antes;
            }
        }
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Descomponer Registro");
        return false;
    }
}

} // namespace tramas
