// Splitting definition lines into fields.
#include "Ayuda.h"

#include "dll/ajustes/FuncModuloImpresion.h"

namespace
{
std::vector<std::string> Campos(const std::string& linea, int16_t esperado)
{
    plataforma::Coleccion col;
    // A leftover item that must be gone afterwards: if the split appended to the collection, this
    // text would head every result.
    col.Add("resto de una llamada anterior");
    EXPECT_TRUE(ajustes::booSepararCampos(linea, col, "|", esperado));
    std::vector<std::string> v;
    for (const auto& c : col) {
        v.push_back(c.CStr());
    }
    return v;
}
} // namespace

TEST(AjustesSepararCampos, CutsTrimsDropsControlCharactersAndPads)
{
    using V = std::vector<std::string>;
    // esperado is a minimum, not a limit: "a|b|" with 4 is padded to four fields, while "a|b|c|d"
    // with 2 keeps all four. A closing separator adds no field of its own, but an empty one
    // between separators counts.
    struct Caso {
        const char* linea;
        int16_t esperado;
        V campos;
    } casos[] = {
        {"a|b|c", 0, V{"a", "b", "c"}},
        {"  a  | b\tc |c", 0, V{"a", "bc", "c"}},
        {"a||c", 0, V{"a", "", "c"}},
        {"a|b|", 0, V{"a", "b"}},
        {"a|b|", 4, V{"a", "b", "", ""}},
        {"", 3, V{"", "", ""}},
        {"", 0, V{}},
        {"a|b|c|d", 2, V{"a", "b", "c", "d"}},
        {"ÑÇÁ | é\r\n", 0, V{"ÑÇÁ", "é"}},
        {"|x", 0, V{"", "x"}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Campos(c.linea, c.esperado), c.campos) << c.linea;
    }
}
