// The operation, rectification and declarant logic driven without any widget: a plain view
// holds the boxes' texts and stands for the screen manager's transfers, so refusals,
// completions and saves are seen from the logic classes alone.
#include "main/arranque/VarGlobal.h"
#include "main/edicion/clsEdicionDeclarante.h"
#include "main/edicion/clsEdicionOperacion.h"
#include "main/edicion/clsEdicionRectificacion.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace
{

using principal::clsEdicionDatos;
using plataforma::Coleccion;

// The boxes by number, each bound to one property of one object, as the screen definitions do.
class VistaSinVentana : public principal::iVistaEdicion
{
  public:
    // Stands for a text box and merely records what the logic does to it. Setting a text raises no
    // event, so a test must call CajaCambiada and CajaDejada itself, in the order a window would.
    struct Caja : principal::iControlTexto917 {
        std::string texto, codigo;
        bool enfocada = false;
        void Text(const std::string& p_strTexto) override { texto = p_strTexto; }
        void strCodigo(const std::string& p_strCodigo) override { codigo = p_strCodigo; }
        void SetFocus() override { enfocada = true; }
    };

    // Each number is tied to an object and a property. The boxes themselves are not created here
    // but when a text is first written or a reference is asked for.
    VistaSinVentana(std::string p_strNombre, std::map<int, std::pair<std::string, std::string>> p_Campos)
        : m_strNombre(std::move(p_strNombre)), m_Campos(std::move(p_Campos))
    {
    }

    std::map<int, Caja> cajas;
    // Titles of opened lists and names of enabled or disabled properties, kept in call order with
    // repeats. They are not cleared between steps, so later checks see earlier calls too.
    std::vector<std::string> listas, habilitados, deshabilitados;
    // Codes to choose in the lists to come, one used up by each list that opens.
    std::deque<std::string> elecciones;
    // The last object and property given the focus, which shows the field that a refusal points
    // to.
    std::pair<std::string, std::string> enfocado;

    const std::string& strNombre() const override { return m_strNombre; }
    // Searches without creating the box, so a number that was never written reads as empty. Outer
    // blanks are removed on reading and stay in the stored text.
    std::string Texto(int i) const override
    {
        const auto c = cajas.find(i);
        return c == cajas.end() ? std::string() : plataforma::Trim(c->second.texto);
    }
    void Texto(int i, const std::string& p_strTexto) override { cajas[i].texto = p_strTexto; }
    // Carries the data to the boxes and overwrites what they held, so texts have to be typed after
    // loading.
    bool booMEM_PAN(Coleccion& p_Datos) override
    {
        // Numbers show no zero, as their screen formats.
        for (const auto& [i, campo] : m_Campos) {
            // A zero is blanked for numbers only: an amount of 0 shows as an empty box, while a
            // text property holding the character 0 keeps it.
            const std::string texto = clsEdicionDatos::Valor(p_Datos, campo.first, campo.second);
            Texto(i, texto == "0" && Tipo(campo) != "STR" ? std::string() : texto);
        }
        return true;
    }
    // The way back writes every bound property, those of empty boxes included, so clearing a box
    // also clears its value in the data.
    bool booPAN_MEM(Coleccion& p_Datos) override
    {
        for (const auto& [i, campo] : m_Campos) {
            // Typed as the object's definition stores it, as the screen manager converts it.
            const std::string texto = Texto(i);
            // The object's definition decides the conversion: CUR becomes currency, STR stays text
            // and other types become a 32-bit integer. The text 2003 in a year box is stored as
            // the number 2003.
            const std::string tipo = Tipo(campo);
            // An empty number is a zero.
            plataforma::Variant valor(texto);
            if (tipo == "CUR")
                valor = plataforma::Variant(texto.empty() ? "0" : texto).CCur();
            else if (tipo != "STR")
                valor = plataforma::Variant(static_cast<int32_t>(texto.empty() ? 0 : std::stol(texto)));
            // An empty numeric box arrives here as 0, the counterpart of the blank shown for a
            // zero. An integer box must hold digits or nothing, since the conversion throws on
            // other text.
            clsEdicionDatos::Asignar(p_Datos, campo.first, campo.first, campo.second, valor);
        }
        return true;
    }
    void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override
    {
        enfocado = {p_strObjeto, p_strPropiedad};
    }
    // Only the property is noted, not its object. Where two objects share a property name, as NIF
    // does in the declarant's view, the entry doesn't tell them apart.
    void Habilitar(const std::string&, const std::string& p_strPropiedad) override
    {
        habilitados.push_back(p_strPropiedad);
    }
    void DesHabilitar(const std::string&, const std::string& p_strPropiedad) override
    {
        deshabilitados.push_back(p_strPropiedad);
    }
    // The list's title is recorded and the next queued code chosen (none: cancelled).
    bool booDesplegarListaDescripciones(const Coleccion& p_colLista, const std::string&, std::string& p_strCodigo,
                                        std::string& p_strDescripcion, const std::string& p_strTitulo, long,
                                        long, bool, const std::string&, const std::string&) override
    {
        // Noted before looking for a choice, so a list that is then cancelled still counts as
        // opened.
        listas.push_back(p_strTitulo);
        // False means cancelled, and the code and description given by the caller are left
        // untouched.
        if (elecciones.empty())
            return false;
        p_strCodigo = elecciones.front();
        elecciones.pop_front();
        // The description is taken from the list itself by the chosen code. A code that the list
        // doesn't hold is still returned as chosen, with the description unchanged.
        for (const auto& v : p_colLista)
            if (auto e = v.Como<Coleccion>(); e && e->Item("CODIGO").CStr() == p_strCodigo)
                p_strDescripcion = e->Item("DES_CAS").CStr();
        return true;
    }
    principal::iControlTexto917* ObtenerReferenciaControl(principal::iFormulario917&, const std::string&,
                                                          const std::string&,
                                                          const std::string& p_strPropiedad) override
    {
        // The first box bound to the property is returned, in ascending number and whatever its
        // object. The pointer stays valid while the view lives, because adding boxes to a map does
        // not move those it already holds.
        for (const auto& [i, campo] : m_Campos)
            if (campo.second == p_strPropiedad)
                return &cajas[i];
        return nullptr;
    }

  private:
    // The type comes from the program's object definitions, so the view works only after the
    // program's services have been set up.
    static std::string Tipo(const std::pair<std::string, std::string>& p_Campo)
    {
        return principal::VarGlobal::Global().gobjManejadorObjetos->strTipoMemoria(p_Campo.first, p_Campo.second);
    }

    std::string m_strNombre;
    std::map<int, std::pair<std::string, std::string>> m_Campos;
};

// Boxes 0 to 4 carry the numbers they have in the real window, so the same steps can be tried with
// and without it. The labels take negative numbers to stay clear of them.
VistaSinVentana VistaOperacion()
{
    // The header's labels carry the declaration, which every save needs.
    return VistaSinVentana("F_OPERACION", {{-4, {"DECLARANTE", "NIF"}},
                                           {-3, {"DECLARANTE", "NOM"}},
                                           {-2, {"DECLARACION", "EJERCICIO"}},
                                           {-1, {"DECLARACION", "PERIODO"}},
                                           {0, {"OPERACION", "PAIS"}},
                                           {1, {"OPERACION", "NIF_COM"}},
                                           {2, {"OPERACION", "NOM"}},
                                           {3, {"OPERACION", "BASE_IMP"}},
                                           {4, {"OPERACION", "CLAVE"}}});
}

// Base for the tests of the logic classes without windows. It stores a declarant, one declaration
// and one French operator, but no operation, so what Operaciones counts was saved by the test
// itself. Nueva loads an operation into a view, the test writes texts there and calls the logic as
// a window would, and results are read from the view, the recorder and the database.
class EdicionLogica : public pruebas::ProgramaPrueba
{
  protected:
    void SetUp() override
    {
        // The base opens the database that the statements below write to.
        ProgramaPrueba::SetUp();
        for (const char* sql :
             {"INSERT INTO PERSONAS (NIF, NOM) VALUES ('87654321X', 'LOPEZ MARIA')",
              "INSERT INTO DECLARANTES (NIF, TIPO_CON) VALUES ('87654321X', 'D')",
              "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA, DESTINO) "
              "VALUES ('87654321X', 2004, '1T', '', '', '-')",
              "INSERT INTO OPERADORES VALUES ('FR', '12345678901', 'Dupont Sarl')"})
            ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(sql, true, true))
                << sql;
        principal::VarGlobal::CompartirServicios();
        plataforma::Grabador().Limpiar();
    }
    static std::string Operaciones()
    {
        Coleccion filas;
        // The count and the stored operations come in one string, such as
        // 1|FR/12345678901/E/DUPONT. Over an empty table GROUP_CONCAT gives NULL, which would turn
        // the whole concatenation into NULL; IFNULL keeps it as 0 and the bar.
        principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(
            "SELECT COUNT(*) || '|' || IFNULL(GROUP_CONCAT(COD_PAIS || '/' || NIF_COM || '/' || CLAVE || '/' || "
            "NOM), '') FROM OPERACIONES",
            filas);
        // An aggregate without grouping returns exactly one row, so the first item exists even
        // when the table is empty.
        return filas.Item(1).Como<Coleccion>()->Item(1).CStr();
    }
    // A new operation of the stored declaration, loaded into the view.
    static void Nueva(principal::clsEdicionOperacion& p_Logica)
    {
        // The data is filled from the outside in: the declarant, its declaration, then the
        // operation, whose empty keys ask for a new one. Cargar comes last because it shows the
        // gathered data in the view.
        principal::clsModelo917 modelo;
        modelo.booObtenerDeclarante(p_Logica.Datos, "87654321X");
        modelo.booObtenerDeclaracion(p_Logica.Datos, 2004, "1T", "C");
        modelo.booObtenerOperacion(p_Logica.Datos, "", "", "", "C");
        p_Logica.Cargar(true);
    }
};

} // namespace

TEST_F(EdicionLogica, AnOperationRefusedNamesItsFieldAndStoresNothing)
{
    // Each case spoils one box of an otherwise valid operation, so the refusal can come from that
    // box alone. The expected message has the reason on its first line and the field's label on
    // the second.
    const struct {
        const char* caso;
        int caja;
        std::string texto, mensaje, campo;
    } casos[] = {
        {"a VAT number of another form", 1, "1234", "El NIF comunitario no es válido para Francia:\nNIF comunitario",
         "NIF_COM"},
        {"no name", 2, "", "Falta un dato obligatorio:\nApellidos y nombre o razón social del operador", "NOM"},
        {"a country that is no member state", 0, "ZZZ", "El código de Estado miembro no existe:\nEstado miembro",
         "PAIS"},
    };
    for (const auto& c : casos) {
        // View and logic are new for each case, so no focus or text is carried over from the one
        // before.
        auto vista = VistaOperacion();
        principal::clsEdicionOperacion logica(vista);
        Nueva(logica);
        const std::map<int, std::string> validas = {
            {0, "FRANCIA"}, {1, "12345678901"}, {2, "DUPONT"}, {3, "10"}, {4, "E"}};
        // The boxes are written but never left, so the bad text reaches the acceptance without
        // being completed or replaced from a list.
        for (const auto& [i, texto] : validas)
            vista.Texto(i, i == c.caja ? c.texto : texto);
        // Cleared after loading, so the single message expected below belongs to the acceptance.
        plataforma::Grabador().Limpiar();
        EXPECT_FALSE(logica.booAceptar()) << c.caso;
        EXPECT_EQ(logica.DatosGrabados, nullptr) << c.caso;
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << c.caso << "\n" << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, c.mensaje) << c.caso;
        EXPECT_EQ(vista.enfocado, std::make_pair(std::string("OPERACION"), c.campo)) << c.caso;
        // The zero count shows that the refusal came before the row was written.
        EXPECT_EQ(Operaciones(), "0|") << c.caso << ": nothing stored";
    }
}

TEST_F(EdicionLogica, LeavingTheOperationsBoxesCompletesThem)
{
    auto vista = VistaOperacion();
    principal::clsEdicionOperacion logica(vista);
    Nueva(logica);
    // Loading writes every box, yet that must not count as a change by the user.
    EXPECT_FALSE(logica.booCambios());
    // The member state from its beginning, then the operator's name from the stored operators.
    vista.Texto(1, "12345678901");
    // The NIF is reported as changed but not left, so the name can't be completed until the
    // country box is left with both parts known.
    logica.CajaCambiada(1);
    vista.Texto(0, "fr");
    logica.CajaCambiada(0);
    logica.CajaDejada(0);
    EXPECT_EQ(vista.Texto(0), "FRANCIA");
    EXPECT_EQ(vista.Texto(2), "DUPONT SARL");
    EXPECT_TRUE(logica.booCambios());
    // A typed name is never replaced.
    vista.Texto(2, "OTRO");
    // The box is left without a reported change. The completion runs all the same, finds a name
    // already there and keeps it.
    logica.CajaDejada(1);
    EXPECT_EQ(vista.Texto(2), "OTRO");
    // A key out of the list opens the key list; the chosen code goes into the box.
    vista.elecciones = {"A"};
    vista.Texto(4, "q");
    // One code is queued and this list uses it up, so the country list opened below finds none and
    // is cancelled.
    logica.CajaDejada(4);
    EXPECT_EQ(vista.listas, std::vector<std::string>{"Claves de operación"});
    EXPECT_EQ(vista.Texto(4), "A");
    // A country out of the list opens the country list.
    vista.Texto(0, "zzz");
    logica.CajaDejada(0);
    // The titles pile up: the key list first and the country list second.
    EXPECT_EQ(vista.listas.size(), 2u);
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
}

TEST_F(EdicionLogica, AnOperationAcceptedIsStoredAndHandedBack)
{
    auto vista = VistaOperacion();
    principal::clsEdicionOperacion logica(vista);
    Nueva(logica);
    // Country and key are given in full, since no box is left here to complete them.
    for (const auto& [i, texto] :
         std::map<int, std::string>{{0, "FRANCIA"}, {1, "12345678901"}, {2, "DUPONT"}, {3, "10"}, {4, "E"}})
        vista.Texto(i, texto);
    ASSERT_TRUE(logica.booAceptar()) << Avisos();
    ASSERT_NE(logica.DatosGrabados, nullptr);
    // The box held FRANCIA; the acceptance turned the description into the code that is stored.
    EXPECT_EQ(clsEdicionDatos::Valor(*logica.DatosGrabados, "OPERACION", "COD_PAIS"), "FR");
    EXPECT_EQ(clsEdicionDatos::Valor(*logica.DatosGrabados, "OPERACION", "NOM"), "DUPONT");
    EXPECT_EQ(Operaciones(), "1|FR/12345678901/E/DUPONT");
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
    // The same operation once more: the database refuses it and nothing is handed back.
    principal::clsEdicionOperacion otra(vista);
    Nueva(otra);
    for (const auto& [i, texto] :
         std::map<int, std::string>{{0, "FRANCIA"}, {1, "12345678901"}, {2, "DUPONT"}, {3, "10"}, {4, "E"}})
        vista.Texto(i, texto);
    EXPECT_FALSE(otra.booAceptar());
    EXPECT_EQ(otra.DatosGrabados, nullptr);
    // The refused repetition has neither added a row nor changed the one stored.
    EXPECT_EQ(Operaciones(), "1|FR/12345678901/E/DUPONT");
}

namespace
{

// The starting values are the opposite of what a new rectification must set (not of amount, lists
// enabled), so the checks after loading can't pass unless the logic made both calls.
struct TipoSinVentana : principal::iTipoRectificacion {
    bool importe = false, selectores = true;
    bool booImporte() const override { return importe; }
    void Importe(bool p_booImporte) override { importe = p_booImporte; }
    void SelectoresRectificados(bool p_booHabilitados) override { selectores = p_booHabilitados; }
};

} // namespace

TEST_F(EdicionLogica, ANewRectificationOfAmountCopiesTheDeclaredData)
{
    const char* const propiedades[] = {"PAIS_D", "NIF_COM_D", "NOM_D",  "CLAVE_D", "EJERCICIO_D", "PERIODO_D",
                                       "BASE_IMP_D", "PAIS_R", "NIF_COM_R", "NOM_R", "CLAVE_R", "BASE_IMP_R"};
    // Runs in step with the property names: 0 to 6 are the declared block and 7 to 11 the
    // rectified one. The rectified block has no year or period, so the pairs don't keep a fixed
    // distance: the name goes from 2 to 9 but the amount from 6 to 11.
    const int cajas[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::map<int, std::pair<std::string, std::string>> campos = {{-4, {"DECLARANTE", "NIF"}},
                                                                  {-3, {"DECLARANTE", "NOM"}},
                                                                  {-2, {"DECLARACION", "EJERCICIO"}},
                                                                  {-1, {"DECLARACION", "PERIODO"}}};
    for (int k = 0; k < 12; ++k)
        campos[cajas[k]] = {"RECTIFICACION", propiedades[k]};
    VistaSinVentana vista("F_RECTIFICACION", campos);
    TipoSinVentana tipo;
    principal::clsEdicionRectificacion logica(vista, tipo);
    principal::clsModelo917 modelo;
    modelo.booObtenerDeclarante(logica.Datos, "87654321X");
    modelo.booObtenerDeclaracion(logica.Datos, 2004, "1T", "C");
    // Empty keys and a zero year ask for a new rectification.
    modelo.booObtenerRectificacion(logica.Datos, "", "", "", 0, "", "C");
    logica.Cargar(true);
    EXPECT_TRUE(tipo.importe) << "a new rectification is of amount";
    EXPECT_FALSE(tipo.selectores) << "the rectified lists wait for the declared data";
    // Searched one by one because the view notes more calls than these and their order doesn't
    // matter. The rectified amount is left out, being the box that a type amount leaves to the
    // user.
    for (const char* p : {"PAIS_R", "NIF_COM_R", "NOM_R", "CLAVE_R"})
        EXPECT_NE(std::find(vista.deshabilitados.begin(), vista.deshabilitados.end(), p),
                  vista.deshabilitados.end())
            << p;
    const std::pair<int, const char*> declarados[] = {{0, "alem"}, {1, "136695976"}, {2, "MULLER"}, {3, "A"},
                                                      {4, "2003"}, {5, "cuar"},      {6, "100"}};
    // Each box is written, reported as changed and left before the next, as a user would. The
    // amount comes last, so the block becomes complete on the final step, which enables the lists
    // and fills in the rectified amount.
    for (const auto& [i, texto] : declarados) {
        vista.Texto(i, texto);
        logica.CajaCambiada(i);
        logica.CajaDejada(i);
    }
    EXPECT_EQ(vista.Texto(0), "ALEMANIA");
    EXPECT_EQ(vista.Texto(5), "CUARTO TRIMESTRE");
    EXPECT_TRUE(tipo.selectores);
    EXPECT_EQ(vista.Texto(7), "ALEMANIA");
    EXPECT_EQ(vista.Texto(8), "136695976");
    EXPECT_EQ(vista.Texto(9), "MULLER");
    EXPECT_EQ(vista.Texto(10), "A");
    // No decimals appear because this view has no screen format; the real window shows the same
    // value as 100,00.
    EXPECT_EQ(vista.Texto(11), "100") << "the rectified amount starts as the declared one";
    // The shortened country and period were resolved from their beginnings, so no list had to
    // open.
    EXPECT_TRUE(vista.listas.empty());
}

namespace
{

// Starts at -1, which is no option, so an expected value shows that the logic marked it. Marking
// just stores the number and sets off nothing further.
struct OpcionesSinVentana : principal::iOpcionesPersona {
    int opcion = -1;
    int intOpcion() const override { return opcion; }
    void MarcarOpcion(int i) override { opcion = i; }
};

// The declarant's and its representative's boxes that the cases read.
VistaSinVentana VistaDeclarante()
{
    return VistaSinVentana("F_DECLARANTE", {{0, {"DECLARANTE", "NIF"}},
                                            {1, {"DECLARANTE", "NOM"}},
                                            {9, {"DECLARANTE", "PRO"}},
                                            {11, {"DECLARANTE", "CPO"}},
                                            {13, {"REPRESENTANTE", "NIF"}},
                                            {14, {"REPRESENTANTE", "NOM"}},
                                            {22, {"REPRESENTANTE", "PRO"}},
                                            {26, {"DECLARANTE", "NOM_CONTACTO"}},
                                            {27, {"DECLARANTE", "TEL_CONTACTO"}}});
}

class EdicionLogicaPersona : public EdicionLogica
{
  protected:
    // The person's row is inserted by the parent's setup, which must run first: an UPDATE that
    // finds no row changes nothing and reports no error.
    void SetUp() override
    {
        EdicionLogica::SetUp();
        for (const char* sql : {"UPDATE PERSONAS SET NOM = 'LOPEZ GARCIA MARIA', TEL = '944222222' "
                                "WHERE NIF = '87654321X'",
                                "INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM) VALUES ('87654321X', "
                                "'11111111H', 'LOPEZ RUIZ PEDRO')"})
            ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(sql, true, true))
                << sql;
    }
};

} // namespace

TEST_F(EdicionLogicaPersona, PersonBoxesAreCompletedWhenLeft)
{
    auto vista = VistaDeclarante();
    OpcionesSinVentana opciones;
    principal::clsEdicionDeclarante logica(vista, opciones);
    // The data is still empty when it is loaded, which makes this a new declarant.
    logica.Cargar();
    // A selection of the cases tried on the real window, with the same box numbers and results, so
    // a difference between both tests points to the window and not to the logic.
    const struct {
        int caja;
        const char *tecleado, *queda;
    } casos[] = {
        {13, "1234567z", "01234567Z"}, {13, "x123", "X00000123"}, {11, "1001", "01001"},
        {11, "7", "00007"},            {9, "Al", "Albacete"},     {22, "Viz", "Vizcaya"},
    };
    for (const auto& c : casos) {
        vista.Texto(c.caja, c.tecleado);
        logica.CajaCambiada(c.caja);
        logica.CajaDejada(c.caja);
        EXPECT_EQ(vista.Texto(c.caja), c.queda) << c.tecleado;
    }
    // A province that begins no description empties the box and opens the province list.
    vista.Texto(9, "Zz");
    // No code is queued, so the list is cancelled and the box keeps the empty text that the
    // completion gave it.
    logica.CajaDejada(9);
    EXPECT_EQ(vista.Texto(9), "");
    EXPECT_EQ(vista.listas, std::vector<std::string>{"Provincias"});
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << Avisos();
}

TEST_F(EdicionLogicaPersona, ANewDeclarantWithAStoredNifIsTakenOverOnYes)
{
    for (int respuesta : {plataforma::vbNo, plataforma::vbYes}) {
        plataforma::Grabador().Limpiar();
        plataforma::Grabador().Responder(respuesta);
        auto vista = VistaDeclarante();
        OpcionesSinVentana opciones;
        principal::clsEdicionDeclarante logica(vista, opciones);
        logica.Cargar();
        // Option 2 leaves the contact to be typed. It also gives the Yes round a value that must
        // change, since the stored declarant brings option 1.
        EXPECT_EQ(opciones.opcion, 2) << "a new declarant has no contact yet";
        // A name is written before the NIF so that both answers can be told apart: one replaces it
        // and the other keeps it.
        vista.Texto(1, "OTRO NOMBRE");
        logica.CajaCambiada(1);
        logica.CajaDejada(1);
        vista.Texto(0, "87654321x");
        logica.CajaCambiada(0);
        // The question is asked inside this call, so the answer has to be queued by now.
        logica.CajaDejada(0);
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u) << Avisos();
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto,
                  "Ya existe un declarante con ese NIF. ¿Desea modificar sus datos?");
        // The NIF is put in capitals whichever answer is given.
        EXPECT_EQ(vista.Texto(0), "87654321X");
        if (respuesta == plataforma::vbYes) {
            EXPECT_EQ(vista.Texto(1), "LOPEZ GARCIA MARIA");
            EXPECT_EQ(vista.Texto(14), "LOPEZ RUIZ PEDRO");
            // Comparing the whole list also proves that nothing else was disabled and that it
            // happened once.
            EXPECT_EQ(vista.deshabilitados, std::vector<std::string>{"NIF"}) << "the stored NIF is fixed";
            EXPECT_EQ(opciones.opcion, 1);
        } else {
            EXPECT_EQ(vista.Texto(1), "OTRO NOMBRE") << "No keeps what was typed";
            EXPECT_TRUE(vista.deshabilitados.empty());
        }
    }
}
