// The code-list services of the model: the pick list into a bound input box, and the period
// and exercise combos.
#include "main/pruebas/EntornoModelo.h"

#include "main/modelo/clsModelo917.h"

namespace prueba
{

namespace
{

// AddItem appends and Clear empties, so the item count shows whether a filler cleared the combo
// before adding to it.
struct Combo : principal::iCombo917 {
    std::vector<std::string> items;
    void AddItem(const std::string& t) override { items.push_back(t); }
    void Clear() override { items.clear(); }
};

// The box starts with "antes" and "AN", so a test can tell a box that was left alone from one that
// was written.
struct Caja : principal::iControlTexto917 {
    std::string texto = "antes", codigo = "AN";
    bool foco = false;
    void Text(const std::string& t) override { texto = t; }
    void strCodigo(const std::string& c) override { codigo = c; }
    void SetFocus() override { foco = true; }
};

// acepta plays the user accepting or cancelling the list, and caja is the control that the lookup
// hands back, null when there is none to find.
struct Pantallas : principal::iGestorPantallas917 {
    bool acepta = true;
    Caja* caja = nullptr;
    std::string lista;
    bool booDesplegarListaDescripciones(const Coleccion& l, const std::string& idioma, std::string& c, std::string& d,
                                        const std::string&, long, long, bool, const std::string&,
                                        const std::string&) override
    {
        if (!acepta)
            return false;
        // Whatever list arrives, the row keyed "K_BE" is chosen, so that key must exist in it.
        // Language "C" takes DES_CAS, which gives "BÉLGICA".
        auto e = l.Item("K_BE").Como<Coleccion>();
        c = e->Item("CODIGO").CStr();
        d = e->Item(idioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
        return true;
    }
    principal::iControlTexto917* ObtenerReferenciaControl(principal::iFormulario917&, const std::string&,
                                                          const std::string&, const std::string&) override
    {
        return caja;
    }
};

namespace {
struct Ventana : principal::iFormulario917 {
};
} // namespace

} // namespace

class Listas : public EntornoModelo
{
};

TEST_F(Listas, ChosenCodeGoesIntoTheBoundBoxWithItsCode)
{
    principal::clsModelo917 m;
    Pantallas p;
    Caja caja;
    Ventana v;
    p.acepta = false;
    p.caja = &caja;
    // A cancelled list answers false and must leave the box as it was.
    EXPECT_FALSE(m.booMostrarListaDesc("PAISES", v, "F_OPERACION", "OPERACION", "COD_PAIS", "", "C", false, p));
    EXPECT_EQ(caja.texto, "antes");
    p.acepta = true;
    EXPECT_TRUE(m.booMostrarListaDesc("PAISES", v, "F_OPERACION", "OPERACION", "COD_PAIS", "", "C", false, p));
    EXPECT_EQ(caja.texto, "BÉLGICA");
    EXPECT_EQ(caja.codigo, "BE");
    EXPECT_TRUE(caja.foco);
    // With the eighth argument true, the text receives the code "BE" instead of the description.
    EXPECT_TRUE(m.booMostrarListaDesc("PAISES", v, "F_OPERACION", "OPERACION", "COD_PAIS", "", "C", true, p));
    EXPECT_EQ(caja.texto, "BE");
    p.caja = nullptr;
    // Without a control to write to, the accepted choice still answers true.
    EXPECT_TRUE(m.booMostrarListaDesc("PAISES", v, "F_OPERACION", "OPERACION", "COD_PAIS", "", "C", true, p));
    // The screens would accept here, so the false comes from the unknown list name.
    EXPECT_FALSE(m.booMostrarListaDesc("NO_HAY", v, "F", "O", "P", "", "C", true, p));
}

TEST_F(Listas, PeriodsAndExercisesFillTheCombos)
{
    principal::clsModelo917 m;
    Combo c;
    m.CargarPeriodos(c, "E");
    ASSERT_EQ(c.items.size(), 5u);
    EXPECT_EQ(c.items[0], "Lehen hiruhilekoa");
    // A second load appends without clearing, 5 + 5 = 10, so a caller that reloads must empty the
    // combo itself.
    m.CargarPeriodos(c, "E");
    EXPECT_EQ(c.items.size(), 10u);
    Combo malo;
    // A language other than the known ones adds no items instead of falling back to one of them.
    m.CargarPeriodos(malo, "X");
    EXPECT_TRUE(malo.items.empty());
    Combo e;
    m.CargarEjercicios(e);
    // The order matters as well as the content: the later exercise comes first.
    EXPECT_EQ(e.items, (std::vector<std::string>{"2004", "2003"}));
}

} // namespace prueba
