// The model's test environment.
#include "EntornoModelo.h"

#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsOperacion.h"
#include "main/modelo/clsRectificacion.h"
#include "main/presentacion/ClsPresentacion.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace prueba
{

namespace
{

// One entry of a list: its code and its two texts, each under a key, held in a collection of its
// own that ListaDe nests in the list.
PColeccion Elemento(const std::string& codigo, const std::string& cas, const std::string& eus)
{
    auto e = plataforma::NuevaColeccion();
    e->Add(Variant(codigo), "CODIGO");
    e->Add(Variant(cas), "DES_CAS");
    e->Add(Variant(eus), "DES_EUS");
    return e;
}

// Builds a whole list in memory, for the lists SetUp does not load from the library database. Each
// row is code, first text, second text.
PColeccion ListaDe(std::initializer_list<std::array<const char*, 3>> filas)
{
    auto l = plataforma::NuevaColeccion();
    // The key is the code with K_ in front, while the CODIGO inside stays bare: the row 1T is
    // stored under K_1T.
    for (const auto& f : filas)
        l->Add(Variant(Elemento(f[0], f[1], f[2])), std::string("K_") + f[0]);
    return l;
}

} // namespace

// Builds the global state the model works on, in dependency order: the library database is opened
// first because the object definitions, the connections and the country list are read from it. A
// failed ASSERT_TRUE ends the set-up there; the test body is then not run, but TearDown still is.
void EntornoModelo::SetUp()
{
    // The recorder is shared by the whole process, so it is emptied for Avisos to return this
    // test's messages alone.
    plataforma::Grabador().Limpiar();
    // mkdtemp overwrites the six X in place, so the template must be a modifiable string and not a
    // literal.
    std::string plantilla = (std::filesystem::temp_directory_path() / "modeloXXXXXX").string();
    dir = mkdtemp(plantilla.data());
    bde = (dir / "TR917_BDE.mdb").string();
    // Each test writes to its own copy, so the BDV.mdb of the application folder stays as it was
    // and no test sees another's rows.
    std::filesystem::copy_file(Aplicacion + "/BDV.mdb", bde);

    auto& g = principal::Global();
    // Assigning through the reference replaces every global at once, so nothing set by an earlier
    // test carries over.
    g = principal::Globales();
    auto bdl = std::make_shared<deposito::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(bdl->booConectar(Aplicacion + "/TR917_BDL.mdb", false, true));
    g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
    ASSERT_TRUE(g.gobjManejadorObjetos->booCargarGestorObjetos(*bdl));
    g.gobjGestorConexSQL = std::make_shared<sentencias::clsGestorConexSQL>();
    ASSERT_TRUE(g.gobjGestorConexSQL->booCargarConexiones(*bdl));
    g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(g.gobjBDEscritura->booConectar(bde, false, false));
    g.gobjGestorMensajes = std::make_shared<avisos::clsGestorMensajes>();
    ASSERT_TRUE(g.gobjGestorMensajes->booInicializar(Aplicacion + "/TR917_BDL.mdb", "CON", "CON"));
    g.gobjProcesadorFicheros = std::make_shared<tramas::clsProcesadorFicheros>();
    ASSERT_TRUE(g.gobjProcesadorFicheros->booFormatos_Cargar(Aplicacion + "/_PRN/F_ENT.TXT"));
    // The fixture and the globals hold the same object, so what a test changes through validador
    // is what the model meets through gobjGestorValidar.
    validador = std::make_shared<ValidadorDoble>();
    g.gobjGestorValidar = validador;
    // The countries are the one list read from the database; those that follow are fixed by hand.
    ASSERT_TRUE(bdl->booAgregarLista("PAISES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PAISES",
                                     *g.gcolListas));
    g.gcolListas->Add(Variant(ListaDe({{"1T", "Primer trimestre", "Lehen hiruhilekoa"},
                                       {"2T", "Segundo trimestre", "Bigarren hiruhilekoa"},
                                       {"3T", "Tercer trimestre", "Hirugarren hiruhilekoa"},
                                       {"4T", "Cuarto trimestre", "Laugarren hiruhilekoa"},
                                       {"0A", "Anual", "Urtekoa"}})),
                      "PERIODOS");
    // Only the first four months are listed, so a test that needs the description of month 05 has
    // to add it.
    g.gcolListas->Add(Variant(ListaDe({{"01", "Enero", "Urtarrila"}, {"02", "Febrero", "Otsaila"},
                                       {"03", "Marzo", "Martxoa"}, {"04", "Abril", "Apirila"}})),
                      "MESES");
    // Only codes 7, 36 and 52 have a text here, under K_7, K_36 and K_52.
    g.gcolListas->Add(Variant(ListaDe({{"7", "El NIF no es correcto", "IFZa ez da zuzena"},
                                       {"36", "País incorrecto", "Herrialde okerra"},
                                       {"52", "Periodo posterior", "Geroagoko aldia"}})),
                      "ERRORES");
}

void EntornoModelo::TearDown()
{
    // The globals go first, because they hold the connection to the database file that lies in the
    // folder removed next.
    principal::Global() = principal::Globales();
    std::filesystem::remove_all(dir);
}

// An instance of the named object as its loaded definition creates it, before any value is set. It
// needs the manejador that SetUp puts in the globals.
PColeccion EntornoModelo::Nueva(const std::string& objeto)
{
    auto i = plataforma::NuevaColeccion();
    principal::Global().gobjManejadorObjetos->booCrearObjeto(objeto, *i);
    return i;
}

// Sets one property through the definitions, not by writing to the collection directly. It returns
// void because ASSERT_TRUE needs that; a failure leaves only this function, so the caller goes on
// to its next property.
void EntornoModelo::Poner(Coleccion& inst, const std::string& objeto, const std::string& propiedad, const Variant& v)
{
    ASSERT_TRUE(principal::Global().gobjManejadorObjetos->AsignarValor(objeto, propiedad, v, inst))
        << objeto << "." << propiedad;
}

PColeccion EntornoModelo::Declarante(const std::string& nif, const std::string& nombre)
{
    auto d = Nueva("DECLARANTE");
    Poner(*d, "DECLARANTE", "NIF", Variant(nif));
    Poner(*d, "DECLARANTE", "NOM", Variant(nombre));
    Poner(*d, "DECLARANTE", "CPO", Variant("01001"));
    Poner(*d, "DECLARANTE", "MUN", Variant("Gasteiz"));
    Poner(*d, "DECLARANTE", "TIPO_CON", Variant("D"));
    return d;
}

// Saves a declarant with a representative that has no values set, since the save is given both
// entries. The collection is returned as the save left it.
Coleccion EntornoModelo::GuardarDeclarante(const std::string& nif, const std::string& nombre)
{
    Coleccion datos;
    datos.Add(Variant(Declarante(nif, nombre)), "DECLARANTE");
    datos.Add(Variant(Nueva("REPRESENTANTE")), "REPRESENTANTE");
    principal::clsModelo917 m;
    // EXPECT_TRUE and not ASSERT_TRUE, which cannot be used in a function that returns a value.
    EXPECT_TRUE(m.booGuardarDeclaranteRepresentante(datos, true, "C")) << nif;
    return datos;
}

// Saves a declaration and returns the collection that GuardarOperacion and GuardarRectificacion
// take as their base. The example below saves the declarant first with GuardarDeclarante.
Coleccion EntornoModelo::GuardarDeclaracion(const std::string& nif, int32_t ejercicio, const std::string& periodo)
{
    Coleccion datos;
    datos.Add(Variant(Declarante(nif, "")), "DECLARANTE");
    auto d = Nueva("DECLARACION");
    Poner(*d, "DECLARACION", "EJERCICIO", Variant(ejercicio));
    Poner(*d, "DECLARACION", "COD_PERIODO", Variant(periodo));
    datos.Add(Variant(d), "DECLARACION");
    EXPECT_TRUE(principal::clsDeclaracion().booMEM_BAS(datos, nif, 0, "", true, "C"));
    return datos;
}

PColeccion EntornoModelo::Operacion(const std::string& pais, const std::string& nif, const std::string& clave,
                                    const std::string& nombre, const char* base)
{
    auto o = Nueva("OPERACION");
    Poner(*o, "OPERACION", "COD_PAIS", Variant(pais));
    Poner(*o, "OPERACION", "NIF_COM", Variant(nif));
    Poner(*o, "OPERACION", "CLAVE", Variant(clave));
    Poner(*o, "OPERACION", "NOM", Variant(nombre));
    // The base arrives as text, such as 1000.50, and Euros turns it into the amount.
    Poner(*o, "OPERACION", "BASE_IMP", Variant(Euros(base)));
    return o;
}

// Both halves get the same country, NIF and key, so only the name and the base can differ. For a
// rectification that changes one of the others, call Poner on the result.
PColeccion EntornoModelo::Rectificacion(const std::string& paisD, const std::string& nifD, const std::string& claveD,
                                        int32_t ejercicioD, const std::string& periodoD, const std::string& nombreD,
                                        const char* baseD, const std::string& nombreR, const char* baseR)
{
    auto r = Nueva("RECTIFICACION");
    const char* o = "RECTIFICACION";
    Poner(*r, o, "COD_PAIS_D", Variant(paisD));
    Poner(*r, o, "NIF_COM_D", Variant(nifD));
    Poner(*r, o, "CLAVE_D", Variant(claveD));
    Poner(*r, o, "EJERCICIO_D", Variant(ejercicioD));
    Poner(*r, o, "COD_PERIODO_D", Variant(periodoD));
    Poner(*r, o, "NOM_D", Variant(nombreD));
    Poner(*r, o, "BASE_IMP_D", Variant(Euros(baseD)));
    Poner(*r, o, "COD_PAIS_R", Variant(paisD));
    Poner(*r, o, "NIF_COM_R", Variant(nifD));
    Poner(*r, o, "CLAVE_R", Variant(claveD));
    Poner(*r, o, "NOM_R", Variant(nombreR));
    Poner(*r, o, "BASE_IMP_R", Variant(Euros(baseR)));
    return r;
}

// Two declarants for 2T of 2004: the first with operations of 1000.50 and 500.25, which add up to
// 1500.75, the second with one of 99.99. The second declaration comes back through the parameter
// because the ASSERT_TRUE calls require a void function.
void EntornoModelo::GuardarPresentacionEjemplo(Coleccion& p_Segunda)
{
    GuardarPresentador({{"NIF", Variant("A58818501")},
                        {"NOM", Variant("Asesoría Güeñes S.A.")},
                        {"CPO", Variant("48001")},
                        {"NOM_CONTACTO", Variant("Íñigo Agirre Ruiz")},
                        {"TEL_CONTACTO", Variant("944000000")}},
                       {{"NIF", Variant("12345678Z")},
                        {"NOM", Variant("Núñez Ibáñez, José")},
                        {"CARGO", Variant("Apoderado")},
                        {"CPO", Variant("20001")}});
    GuardarDeclarante("12345678Z", "García Pérez, José");
    Coleccion d1 = GuardarDeclaracion("12345678Z", 2004, "2T");
    ASSERT_TRUE(GuardarOperacion(d1, Operacion("DE", "123456789", "E", "Müller GmbH", "1000.50")));
    ASSERT_TRUE(GuardarOperacion(d1, Operacion("FR", "12345678901", "A", "Société d'Études", "500.25")));
    GuardarDeclarante("B12345674", "Construcciones Ñandú S.L.");
    p_Segunda = GuardarDeclaracion("B12345674", 2004, "2T");
    ASSERT_TRUE(GuardarOperacion(p_Segunda, Operacion("AT", "U12345678", "T", "Wien Kärnten KG", "99.99")));
}

// Each list holds pairs of property and value, set in the order given. Properties left out keep
// what Nueva gave them.
void EntornoModelo::GuardarPresentador(const Valores& presentador, const Valores& representante)
{
    Coleccion pres;
    auto p = Nueva("PRESENTADOR");
    for (const auto& [propiedad, valor] : presentador)
        Poner(*p, "PRESENTADOR", propiedad, valor);
    auto rep = Nueva("REPRESENTANTE");
    for (const auto& [propiedad, valor] : representante)
        Poner(*rep, "REPRESENTANTE", propiedad, valor);
    pres.Add(Variant(p), "PRESENTADOR");
    pres.Add(Variant(rep), "REPRESENTANTE");
    EXPECT_TRUE(principal::clsModelo917().booGuardarPresentadorRepresentante(pres, "", true, false, "C"));
}

// A row of the selection of declarations to present. The year is text here, and the period's key
// is PER_COD, not the COD_PERIODO of the declaration.
PColeccion EntornoModelo::Fila(const char* nif, const char* ejercicio, const char* periodo)
{
    auto f = plataforma::NuevaColeccion();
    f->Add(Variant(nif), "NIF");
    f->Add(Variant(ejercicio), "EJERCICIO");
    f->Add(Variant(periodo), "PER_COD");
    return f;
}

// Gathers a single declaration into datos without writing a file. The presentation double is
// local, so a test that wants to look at it afterwards uses Presentar, which takes the caller's.
bool EntornoModelo::Reunir(principal::clsModelo917& m, const char* nif, const char* ejercicio, const char* periodo,
                           Coleccion& datos)
{
    Coleccion seleccion;
    seleccion.Add(Variant(Fila(nif, ejercicio, periodo)));
    PresentacionDoble pm;
    m.strIdioma = "C";
    return principal::ClsPresentacion::booReunirPresentacion(m, datos, seleccion, pm, "C");
}

// Gathers the selected declarations and then writes them to ruta. If the gathering fails it
// returns false before any file is attempted, and errores is left untouched.
bool EntornoModelo::Presentar(principal::clsModelo917& m, const Coleccion& seleccion, PresentacionDoble& pm,
                              const std::string& ruta, Coleccion& errores)
{
    m.strIdioma = "C";
    m.m_strSoporte = "D";
    m.m_strFecha = "05/03/2004";
    m.m_strLoc = "Bilbao";
    Coleccion datos;
    if (!principal::ClsPresentacion::booReunirPresentacion(m, datos, seleccion, pm, "C"))
        return false;
    return m.booCrearFicheroDatos(datos, ruta, "C", "P", errores);
}

// The operation is added to a copy, so the caller's collection gains no OPERACION entry and can
// serve for several operations, as d1 does for two in the example.
bool EntornoModelo::GuardarOperacion(Coleccion& declaracion, PColeccion op)
{
    Coleccion datos = declaracion;
    datos.Add(Variant(op), "OPERACION");
    // The same collection is passed for both arguments, so it has to hold the declaration's
    // entries and the operation together.
    return principal::clsOperacion().booMEM_BAS(datos, datos, true, "C");
}

// Works as GuardarOperacion does, with the entry under RECTIFICACION.
bool EntornoModelo::GuardarRectificacion(Coleccion& declaracion, PColeccion r)
{
    Coleccion datos = declaracion;
    datos.Add(Variant(r), "RECTIFICACION");
    return principal::clsRectificacion().booMEM_BAS(datos, datos, true, "C");
}

// Reads the test's database with the sqlite3 command, apart from the model's own connection, so a
// test can check what really reached the file.
std::string EntornoModelo::Sqlite(const std::string& consulta) const
{
    // The query travels inside double quotes on a shell command line, so its text literals must
    // use single quotes.
    const std::string orden = "sqlite3 -batch -noheader '" + bde + "' \"" + consulta + "\"";
    std::string salida;
    if (FILE* f = popen(orden.c_str(), "r")) {
        // A line longer than the buffer arrives in several pieces, which the appending joins
        // again.
        std::array<char, 512> b{};
        while (fgets(b.data(), b.size(), f))
            salida += b.data();
        pclose(f);
    }
    // Only the line ends at the tail go: a count printed as 3 and a newline returns as 3, while
    // several rows keep the newlines between them. With no rows the result is empty.
    while (!salida.empty() && (salida.back() == '\n' || salida.back() == '\r'))
        salida.pop_back();
    return salida;
}

// The messages recorded since SetUp emptied the recorder, oldest to newest as it lists them, each
// as title, colon and text.
std::vector<std::string> EntornoModelo::Avisos() const
{
    std::vector<std::string> r;
    for (const auto& a : plataforma::Grabador().Avisos())
        r.push_back(a.titulo + ": " + a.texto);
    return r;
}

} // namespace prueba
