// One object's split by a kept plan, held to the split by object and property: the same texts
// and format for records of every format, nothing where that split is no plain map, and the
// plan following every edit of the formats made between two records.
#include "Ayuda.h"

#include "dll/tramas/clsProcesadorFicheros.h"

using namespace prueba;
using plataforma::Coleccion;
using tramas::clsProcesadorFicheros;

namespace
{

class TramasDivisionObjeto : public ConCarpeta
{
  protected:
    void Cargar()
    {
        const std::string f = Ruta("O.TXT");
        EscribirDefinicion(f,
                           {"A | - | K | TXT | 1 | A | S", "A | 1 | X | TXT | 2 | | | | | Uno | X",
                            "A | 2 | Y | TXT | 3 | | | | | DOS | Y", "A | 3 | Z | TXT | 1 | | | | | uno | z",
                            "A | 4 | S | TXT | 2", "A | 5 | W | TXT | 2 | | | | | Dos | W",
                            "B | - | K | TXT | 1 | B | S", "B | 1 | X | TXT | 2 | | | | | O | X",
                            "B | 2 | Y | TXT | 2 | | | | | O | x", "C | - | K | TXT | 1 | C | S",
                            "C | 1 | Z | TXT | 4 | | | | | UNO | Z", "C | 2 | X | TXT | 3 | | | | | UNO | X",
                            "D | - | K | TXT | 1 | D | S", "D | 1 | W | TXT | 3 | | | | | DOS | W"});
        ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
    }

    // What the plan gives against what booFTO_MAO gives for the object.
    void Comparar(const std::string& r)
    {
        Coleccion mao;
        std::string formato;
        const bool general = p.booFTO_MAO(r, mao, formato);
        std::vector<std::optional<std::string_view>> textos;
        const std::string* nombre = nullptr;
        if (!p.booFTO_MAO_Objeto(r, plan, textos, nombre)) {
            // Only where the split by object makes no map of the object.
            EXPECT_TRUE(!general || !mao.Existe("UNO")) << r;
            return;
        }
        ASSERT_TRUE(general) << r;
        EXPECT_EQ(*nombre, formato) << r;
        const auto* valores = mao.Item(std::string_view("UNO")).Como<Coleccion>().get();
        ASSERT_EQ(textos.size(), plan.colPropiedades.size());
        for (size_t k = 0; k < textos.size(); ++k) {
            const plataforma::Variant* v = valores->Buscar(plan.colPropiedades[k]);
            ASSERT_EQ(textos[k].has_value(), v != nullptr) << r << " " << plan.colPropiedades[k];
            if (v) {
                EXPECT_EQ(std::string(*textos[k]), v->CStr()) << r << " " << plan.colPropiedades[k];
            }
        }
    }

    clsProcesadorFicheros p;
    clsProcesadorFicheros::PlanObjeto plan{"uno", {"x", "Z", "W"}};
};

TEST_F(TramasDivisionObjeto, GivesTheTextsOfTheSplitByObjectForEveryRecord)
{
    Cargar();
    for (const std::string r : {"AabcdeZ..vw", "A12ÑÇÁ3  45", "A", "AxyzzyP", "aÑb", "Cwxyzabc", "CÑÑÑÑÇÇÇ",
                                "C12", "Bxxyy", "Dabc", "Q123", "", "AabcdeZ..vw", "Cwxyzabc"})
        Comparar(r);
    // A property twice, a format without the object and a record of no format are no plain map;
    // nothing is said, the general split says why.
    plataforma::Grabador().Limpiar();
    std::vector<std::optional<std::string_view>> textos;
    const std::string* nombre = nullptr;
    for (const std::string r : {"Bxxyy", "Dabc", "Q123"})
        EXPECT_FALSE(p.booFTO_MAO_Objeto(r, plan, textos, nombre)) << r;
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
    EXPECT_TRUE(p.booFTO_MAO_Objeto("Cwxyzabc", plan, textos, nombre));
    EXPECT_EQ(*nombre, "C");
    EXPECT_FALSE(textos[2].has_value());
}

TEST_F(TramasDivisionObjeto, FollowsEveryEditOfTheFormatsBetweenTwoRecords)
{
    Cargar();
    const std::string r = "AabcdeZ..vw";
    Comparar(r);
    // A field renamed in place, through the field itself.
    auto* f = p.colFormatos().Item(1L).Como<tramas::ClsFormato>().get();
    f->Campo("Z")->AsignarPropiedades(Columnas({"3", "Z", "TXT", "1", "", "", "", "", "UNO", "W"}), false);
    Comparar(r);
    // A field made longer moves the ones after it.
    Coleccion d;
    for (const auto& [valor, clave] : std::vector<std::pair<std::string, std::string>>{{"A", "FOR_NOM"},
                                                                                       {"2", "CPO_CON"},
                                                                                       {"Y", "CPO_NOM"},
                                                                                       {"TXT", "CPO_TIP"},
                                                                                       {"5", "CPO_LON"},
                                                                                       {"", "CPO_CIE"},
                                                                                       {"", "CPO_DEF"},
                                                                                       {"d", "CPO_DES"},
                                                                                       {"", "CPO_OBL"},
                                                                                       {"UNO", "CPO_OBJ"},
                                                                                       {"X", "CPO_PRO"},
                                                                                       {"", "CPO_VIS"}})
        d.Add(valor, clave);
    ASSERT_TRUE(p.booABM_Campo("A", "Y", d, false)) << Avisos();
    Comparar(r);
    // Formats removed and loaded again.
    ASSERT_TRUE(p.booBorrarFormato("A"));
    Comparar(r);
    Comparar("Cwxyzabc");
    Cargar();
    Comparar(r);
}

} // namespace
