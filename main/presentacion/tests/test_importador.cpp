// The import callbacks: record checks and their tree nodes, rectifications assembled from
// one or two records, the storing of records through the model with replace mode, and one
// transaction per import run; then a whole wizard run over a file.
#include "ModeloImportacionPrueba.h"
#include "main/pruebas/ValidadorPrueba.h"

#include "main/presentacion/clsImportador.h"
#include "main/pruebas/ImportacionPrueba.h"

#include "dll/ingesta/clsAsistenteImportacion.h"
#include "dll/ingesta/clsGesImportacion.h"

#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/ConCarpeta.h"

using namespace prueba;
using plataforma::Coleccion;
using plataforma::PColeccion;

namespace
{
// Each pair is written key first, but Add takes the value first and the key second, hence the swap
// inside the loop. Entries keep the order in which the caller lists them, which the test on maps
// in another order relies on.
PColeccion MacDe(std::initializer_list<std::pair<const char*, std::string>> valores)
{
    auto m = plataforma::NuevaColeccion();
    for (const auto& [k, v] : valores)
        m->Add(v, k);
    return m;
}

// A declarant record as read from the file. The NIF goes under K_28, one name fills both K_2 and
// K_3, and the year is fixed at 2004. Only the period can vary, so two calls with "2T" and "3T"
// give two declarations of the same declarant.
PColeccion MacDeclarante(const std::string& nif, const std::string& nombre, const std::string& periodo = "2T")
{
    return MacDe({{"K_28", nif},
                  {"K_2", nombre},
                  {"K_3", nombre},
                  {"K_25", "2004"},
                  {"K_26", periodo},
                  {"K_90", ""},
                  {"K_91", ""},
                  {"K_92", ""}});
}

// An operation record. K_44 holds the declarant's NIF, which validation compares with the
// declarant's K_28, and K_51 the other party's. The base is a string of digits whose last two are
// decimals: the default "00000150025" is stored as 1500.25.
PColeccion MacOperacion(const std::string& nif, const std::string& pais, const std::string& nifCom,
                        const std::string& nombre, const std::string& base = "00000150025")
{
    return MacDe(
        {{"K_44", nif}, {"K_50", pais}, {"K_51", nifCom}, {"K_52", nombre}, {"K_53", "E"}, {"K_54", base}});
}

// One rectification record, with its two amounts under K_61 and K_65. The tests pass "0" for one
// of them, so that a first record (100, 0) and a second (0, 150) together make a single
// rectification.
PColeccion MacRect(const std::string& pais, const std::string& nifCom, const std::string& baseD,
                   const std::string& baseR, const std::string& nombre = "ATELIER SARL")
{
    return MacDe({{"K_60", pais},
                  {"K_62", nifCom},
                  {"K_63", nombre},
                  {"K_64", "E"},
                  {"K_61", baseD},
                  {"K_65", baseR},
                  {"K_66", "2003"},
                  {"K_67", "4T"}});
}

class Importador : public pruebas::ConCarpeta
{
  protected:
    // The importer is built over the model, and the model over the manager held by v, so they are
    // made in that order. The setup must raise no notice; the text of the first one is read only
    // when the check fails, so an empty list is no problem.
    Importador()
    {
        modelo = std::make_unique<ModeloImportacionPrueba>(gestor);
        importador = v.Importador(*modelo);
        EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << plataforma::Grabador().Avisos().front().texto;
    }

    // Runs the validation callback over a chain of named records. The return value tells whether
    // the record has no errors, while rechazar tells whether it is discarded: a record of an
    // unknown country returns true with rechazar set. Both flags are reset here, so a test may
    // declare them without a value and reuse them.
    bool Validar(const char* entidad, std::initializer_list<std::pair<const char*, PColeccion>> macs,
                 const std::string& clave, const std::string& padre, bool& rechazar, bool& existe)
    {
        Coleccion cadena;
        for (const auto& [k, m] : macs)
            cadena.Add(m, k);
        std::string c = clave, p = padre;
        rechazar = existe = false;
        return importador->booValidar(cadena, entidad, gestorImp, c, p, rechazar, existe);
    }

    // Stores one record and returns the messages it raised as plain strings; the callback's own
    // result is not looked at. The argument siguiente names the entity of the record that follows,
    // "" when there is none, which decides whether a pending rectification can still wait for its
    // second half. With importable false nothing is stored.
    std::vector<std::string> Importar(const char* entidad,
                                      std::initializer_list<std::pair<const char*, PColeccion>> macs,
                                      const std::string& siguiente, bool reemplazar, bool importable = true)
    {
        Coleccion cadena, sig, errores;
        for (const auto& [k, m] : macs)
            cadena.Add(m, k);
        std::string s = siguiente;
        bool saltar = false;
        importador->booImportar(cadena, entidad, sig, s, saltar, reemplazar, importable, errores);
        EXPECT_FALSE(saltar);
        std::vector<std::string> r;
        for (const auto& e : errores)
            r.push_back(e.CStr());
        return r;
    }

    // Asks whether the error tree holds a node under this key. The tests use it both ways, since a
    // record without errors must leave no node at all.
    bool HayGrupo(const std::string& clave)
    {
        return gestorImp.objArbolErrores().colErrores()->Existe(clave);
    }

    // Members are built in the order of declaration, so v must stay above gestor, which is a
    // reference into it. Destruction runs backwards: the importer goes before the model it was
    // made from, and both go before v.
    ValidadorImportacion v{ListasGeneradas()};
    std::shared_ptr<moldes::clsgestorObjetos>& gestor = v.gestor;
    std::unique_ptr<ModeloImportacionPrueba> modelo;
    std::shared_ptr<principal::clsImportador> importador;
    // Shared by the successive Validar calls of a test, so the nodes of its error tree add up
    // until Inicializar empties it.
    ingesta::clsGesImportacion gestorImp;
    GestorMensajesGenerado mensajes;
};
} // namespace

// The declarant's K_28 and the operation's K_44 carry the same NIF and the country is known, so
// nothing rejects the record. The later test of an operation with errors differs from this one
// just in the other party's NIF.
TEST_F(Importador, UnaOperacionCorrectaNoTieneNodoNiErrores)
{
    // The window shows no node without entries: a correct operation has nothing to show.
    bool rechazar, existe;
    EXPECT_TRUE(Validar("OPERACION",
                        {{"OPERACION", MacOperacion("A58818501", "DE", "136695976", "WERK GMBH")},
                         {"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA")}},
                        "K_2", "K_1", rechazar, existe));
    EXPECT_FALSE(rechazar);
    EXPECT_FALSE(HayGrupo("K_2"));
    EXPECT_EQ(gestorImp.objArbolErrores().lngNumErrores(), 0);
}

// An operation's instance is made by a plan of places: fields found where they stood in the
// last map of the same keys, properties written into a new instance's slots. It stores the
// values that the conversion by names gives into an instance of another order.
TEST_F(Importador, LaInstanciaDelPlanTieneLosValoresDeLaConversionPorNombres)
{
    struct Caso {
        std::string pais, nifCom, nombre, base;
    };
    // Values chosen to differ once trimmed, cut or converted: blanks around the country and the
    // NIF, letters outside ASCII, a name of forty blanks, empty fields, a base padded with blanks
    // inside, one of fourteen nines and one ending in a letter.
    const std::vector<Caso> casos = {
        {"DE", "136695976", "WERK GMBH", "00000150025"},
        {" FR", "12345678901  ", "  ATELIER ÑÇÁ  ", "0000000000000"},
        {"IT", "00743110157", std::string(40, ' '), "   12 34"},
        {"PT", "501964843", "X", "99999999999999"},
        {"DE", "", "", ""},
        {"NL", "004495445B01", "Ü", "12x"},
    };
    const auto decl = MacDeclarante("A58818501", "TALLERES SA");
    // This record is not imported itself; it only lends its set of keys to the first map of each
    // case.
    const auto primero = MacOperacion("A58818501", "DE", "136695976", "WERK GMBH");
    // Maps that share the first one's keys, and maps of their own keys in another order.
    std::vector<PColeccion> macs;
    // Each case gives two maps with the same six values, so six cases make twelve imports. They
    // alternate between the shared keys and keys of their own in reverse order, so a place
    // remembered from one map is wrong for the next.
    for (const auto& c : casos) {
        auto mismo = std::make_shared<Coleccion>(Coleccion::ConClavesDe(*primero));
        for (const auto& [k, v] :
             std::initializer_list<std::pair<const char*, std::string>>{{"K_44", "A58818501"},
                                                                        {"K_50", c.pais},
                                                                        {"K_51", c.nifCom},
                                                                        {"K_52", c.nombre},
                                                                        {"K_53", "E"},
                                                                        {"K_54", c.base}})
            mismo->Item(std::string_view(k)) = plataforma::Variant(v);
        // Both maps go into one list, the one with shared keys first, so the import meets the two
        // layouts in turn.
        macs.push_back(mismo);
        macs.push_back(MacDe({{"K_54", c.base},
                              {"K_53", "E"},
                              {"K_52", c.nombre},
                              {"K_51", c.nifCom},
                              {"K_50", c.pais},
                              {"K_44", "A58818501"}}));
    }
    for (const auto& mac : macs) {
        // The stored data is emptied before each import. Both maps of a case describe the same
        // operation, and the second would otherwise be reported as repeated instead of stored,
        // leaving nothing new to compare.
        modelo->datos = {};
        Importar("OPERACION", {{"OPERACION", mac}, {"DECLARANTE", decl}}, "", false);
        ASSERT_EQ(modelo->datos.operaciones.size(), 1u);
        const auto& guardada = modelo->datos.operaciones[0];
        Coleccion nueva, alReves;
        ASSERT_TRUE(gestor->booCrearObjeto("OPERACION", nueva));
        // Collections count from 1, so this walk from Count() down to 1 copies the new instance
        // with its properties in reverse order. A conversion that wrote by position instead of by
        // name would put the values under the wrong properties.
        for (long i = nueva.Count(); i >= 1; --i)
            alReves.Add(nueva.Item(i), nueva.Clave(i));
        ASSERT_TRUE(importador->booObtenerObjetoDesdeMAC(*mac, alReves, "OPERACION"));
        // Places 3 to 7 of the stored tuple are country, the other party's NIF, key, name and
        // base; places 0 to 2 hold the declarant's NIF, the year and the period.
        EXPECT_EQ(std::get<3>(guardada), alReves.Item("COD_PAIS").CStr());
        EXPECT_EQ(std::get<4>(guardada), alReves.Item("NIF_COM").CStr());
        EXPECT_EQ(std::get<5>(guardada), alReves.Item("CLAVE").CStr());
        EXPECT_EQ(std::get<6>(guardada), alReves.Item("NOM").CStr());
        EXPECT_EQ(std::get<7>(guardada), alReves.Item("BASE_IMP").CCur());
    }
}

// A rejected operation still returns true: rejection is reported through rechazar, not as a
// validation error. The NIF comparison ignores case and outer blanks, so " a58818501 " matches
// "A58818501" while "B00000000" does not.
TEST_F(Importador, OperacionesRechazadasPorPaisONifDelDeclarante)
{
    struct Caso {
        const char* nombre;
        std::string pais, nifOper;
        bool rechazada;
    };
    const Caso casos[] = {
        {"unknown country", "XX", "A58818501", true},
        {"empty country", "", "A58818501", true},
        {"other declarant", "DE", "B00000000", true},
        {"case and blanks only", "DE", " a58818501 ", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool rechazar, existe;
        EXPECT_TRUE(Validar("OPERACION",
                            {{"OPERACION", MacOperacion(c.nifOper, c.pais, "136695976", "WERK GMBH")},
                             {"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA")}},
                            "K_9", "K_1", rechazar, existe));
        EXPECT_EQ(rechazar, c.rechazada);
        // All cases use the key K_9, so the tree is emptied before the next one starts.
        gestorImp.objArbolErrores().Inicializar();
    }
}

TEST_F(Importador, BajoUnaDeclaracionElegidaNoSeComparaElNif)
{
    // The row of a declaration already chosen by the user, not a record of the file: it shares
    // K_28, K_25 and K_26 with a declarant record but brings names such as NOMBRE_LISTA_IMP. With
    // it the operation's NIF "OTRO" is accepted, though it differs from K_28.
    auto fila = MacDe({{"K_28", "A58818501"},
                       {"K_25", "2004"},
                       {"NOMBRE", "X"},
                       {"K_26", "2T"},
                       {"DES_CAS", ""},
                       {"DES_EUS", ""},
                       {"NOMBRE_LISTA_IMP", "X"}});
    bool rechazar, existe;
    EXPECT_TRUE(
        Validar("OPERACION",
                {{"OPERACION", MacOperacion("OTRO", "DE", "136695976", "WERK GMBH")}, {"DECLARANTE", fila}},
                "K_2", "K_1", rechazar, existe));
    EXPECT_FALSE(rechazar);
}

// The NIF "1" is wrong for DE. That makes the record invalid, so the call returns false and hangs
// the errors from node K_2, but it does not reject it: rechazar stays false.
TEST_F(Importador, UnaOperacionConErroresLosCuelgaDeSuNodo)
{
    bool rechazar, existe;
    EXPECT_FALSE(Validar("OPERACION",
                         {{"OPERACION", MacOperacion("A58818501", "DE", "1", "WERK GMBH")},
                          {"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA")}},
                         "K_2", "K_1", rechazar, existe));
    EXPECT_FALSE(rechazar);
    EXPECT_TRUE(HayGrupo("K_2"));
    EXPECT_GT(gestorImp.objArbolErrores().lngNumErrores(), 0);
}

// A declarant without a NIF raises the flag that rejects the rest, and the tree gains the nodes
// K_1_OPER and K_1_RECT, named after the declarant's own key plus a suffix.
TEST_F(Importador, DeclaranteSinNifRechazaElRestoYElExistenteSeAvisa)
{
    bool rechazar, existe;
    Validar("DECLARANTE", {{"DECLARANTE", MacDeclarante("", "SIN NIF")}}, "K_1", "", rechazar, existe);
    EXPECT_TRUE(rechazar);
    EXPECT_TRUE(importador->booRechazarTodo());
    EXPECT_TRUE(HayGrupo("K_1_OPER"));
    EXPECT_TRUE(HayGrupo("K_1_RECT"));
    // The flag outlives the record that raised it, so it is lowered by hand; the second declarant
    // is then judged on its own merits. Having been put into the model first, it is reported
    // through existe without being rejected.
    importador->booRechazarTodo(false);
    modelo->datos.declarantes.insert("A58818501");
    Validar("DECLARANTE", {{"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA")}}, "K_2", "", rechazar,
            existe);
    EXPECT_FALSE(rechazar);
    EXPECT_TRUE(existe);
}

// A rectification can span two records, so its check is put off. After both records K_2 still has
// no node; it appears when the end of the file closes what was pending, and nothing is left
// waiting.
TEST_F(Importador, ElUltimoRegistroDeRectificacionTambienSeValida)
{
    bool rechazar, existe;
    const auto decl = MacDeclarante("A58818501", "TALLERES SA");
    Validar("RECTIFICACION",
            {{"RECTIFICACION", MacRect("FR", "40303265045", "100", "0")}, {"DECLARANTE", decl}}, "K_2", "K_1",
            rechazar, existe);
    Validar("RECTIFICACION",
            {{"RECTIFICACION", MacRect("FR", "40303265045", "0", "150")}, {"DECLARANTE", decl}}, "K_3", "K_1",
            rechazar, existe);
    EXPECT_FALSE(HayGrupo("K_2"));
    // The file has ended: the pending one is closed under the key of its first record.
    importador->DespuesDeProcesar(gestorImp);
    EXPECT_TRUE(HayGrupo("K_2"));
    EXPECT_FALSE(importador->booHayRectificacionPendiente());
}

// Declarant and declaration are looked up separately. The second import finds the declarant and
// reports CLS18 with its name, yet its period 3T is new, so a second declaration is stored. The
// third is marked as not importable and changes nothing, without a message.
TEST_F(Importador, GuardarDeclaranteYDeclaracionSoloSiNoExisten)
{
    const auto decl = MacDeclarante("A58818501", "TALLERES SA");
    EXPECT_TRUE(Importar("DECLARANTE", {{"DECLARANTE", decl}}, "OPERACION", false).empty());
    EXPECT_EQ(modelo->datos.declarantes.size(), 1u);
    EXPECT_EQ(modelo->datos.declaraciones.size(), 1u);
    EXPECT_EQ(
        Importar("DECLARANTE", {{"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA", "3T")}}, "", false),
        (std::vector<std::string>{"CLS18 TALLERES SA"}));
    EXPECT_EQ(modelo->datos.declaraciones.size(), 2u);
    EXPECT_TRUE(
        Importar("DECLARANTE", {{"DECLARANTE", MacDeclarante("B1", "NO")}}, "", false, false).empty());
    EXPECT_EQ(modelo->datos.declarantes.size(), 1u);
}

TEST_F(Importador, ModoReemplazarBorraUnaVezPorDeclaracionAntesDeSuPrimeraOperacion)
{
    const auto d1 = MacDeclarante("A58818501", "TALLERES SA");
    const auto d2 = MacDeclarante("A58818501", "TALLERES SA", "3T");
    // An operation from before the import, in the same declaration as d1 and with a base of zero.
    // Replace mode must remove it, and the zero tells it apart from the new first row.
    modelo->datos.operaciones.emplace_back("A58818501", 2004, "2T", "IT", "VIEJA", "E", "VIEJA",
                                           plataforma::Currency());
    Importar("OPERACION",
             {{"OPERACION", MacOperacion("A58818501", "DE", "136695976", "WERK")}, {"DECLARANTE", d1}},
             "OPERACION", true);
    Importar("OPERACION",
             {{"OPERACION", MacOperacion("A58818501", "FR", "40303265045", "ATELIER")}, {"DECLARANTE", d1}},
             "OPERACION", true);
    Importar("OPERACION",
             {{"OPERACION", MacOperacion("A58818501", "DE", "136695976", "WERK")}, {"DECLARANTE", d2}}, "",
             true);
    // The first record of d1 clears 2T, the second finds it already cleared, and the record of d2
    // clears 3T: two deletions for three records. The old row is gone and the three new ones
    // remain.
    EXPECT_EQ(modelo->borradasOper, 2);
    ASSERT_EQ(modelo->datos.operaciones.size(), 3u);
    EXPECT_EQ(std::get<7>(modelo->datos.operaciones[0]), C("1500.25"));
}

// Without replace mode the same operation imported twice stays stored once. The second try returns
// CLS24 followed by the operation's name, and no deletion takes place.
TEST_F(Importador, ModoAnadirAvisaDeLaOperacionRepetidaYNoBorra)
{
    const auto d1 = MacDeclarante("A58818501", "TALLERES SA");
    Importar("OPERACION",
             {{"OPERACION", MacOperacion("A58818501", "DE", "136695976", "WERK")}, {"DECLARANTE", d1}},
             "OPERACION", false);
    EXPECT_EQ(
        Importar("OPERACION",
                 {{"OPERACION", MacOperacion("A58818501", "DE", "136695976", "WERK")}, {"DECLARANTE", d1}},
                 "", false),
        (std::vector<std::string>{"CLS24 WERK"}));
    EXPECT_EQ(modelo->borradasOper, 0);
    EXPECT_EQ(modelo->datos.operaciones.size(), 1u);
}

// The first record is held back because another rectification record follows, so nothing is stored
// yet. The second completes it: the stored row takes 40303265045 from the first record and
// 136695976 from the second.
TEST_F(Importador, UnaRectificacionDeDosRegistrosSeGuardaAlFinal)
{
    const auto d1 = MacDeclarante("A58818501", "TALLERES SA");
    Importar("RECTIFICACION",
             {{"RECTIFICACION", MacRect("FR", "40303265045", "100", "0")}, {"DECLARANTE", d1}},
             "RECTIFICACION", false);
    EXPECT_TRUE(modelo->datos.rectificaciones.empty());
    Importar("RECTIFICACION",
             {{"RECTIFICACION", MacRect("DE", "136695976", "0", "150", "WERK")}, {"DECLARANTE", d1}}, "",
             false);
    ASSERT_EQ(modelo->datos.rectificaciones.size(), 1u);
    EXPECT_EQ(std::get<4>(modelo->datos.rectificaciones[0]), "40303265045");
    EXPECT_EQ(std::get<5>(modelo->datos.rectificaciones[0]), "136695976");
}

// An entity the importer does not handle gives message 27 alone, with no name after it. The chain
// is empty here, so the answer depends on the entity's name and not on any record.
TEST_F(Importador, OtraEntidadDaElMensaje27)
{
    EXPECT_EQ(Importar("OTRA", {}, "", false), (std::vector<std::string>{"CLS27"}));
}

// The records are visible in the model during the run, and the closing call decides their fate.
// With false the declarant disappears and one rollback is counted; the same importer can then
// start a second run, which true confirms.
TEST_F(Importador, UnaImportacionIncompletaSeDeshaceEntera)
{
    importador->AntesDeImportar();
    Importar("DECLARANTE", {{"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA")}}, "", false);
    EXPECT_EQ(modelo->datos.declarantes.size(), 1u);
    importador->DespuesDeImportar(false);
    EXPECT_TRUE(modelo->datos.declarantes.empty());
    EXPECT_EQ(modelo->deshechas, 1);
    importador->AntesDeImportar();
    Importar("DECLARANTE", {{"DECLARANTE", MacDeclarante("A58818501", "TALLERES SA")}}, "", false);
    importador->DespuesDeImportar(true);
    EXPECT_EQ(modelo->datos.declarantes.size(), 1u);
    EXPECT_EQ(modelo->confirmadas, 1);
}
