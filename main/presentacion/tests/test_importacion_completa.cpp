// A whole import through the wizard's logic and the main program's callbacks: a file read in
// both character sets gives the same counters, tree and stored rows; replace and add modes on
// data already stored; a failed or cancelled import leaves the data as they were; the runs'
// shortcuts leave what the plain way leaves.
#include "ModeloImportacionPrueba.h"
#include "main/pruebas/ValidadorPrueba.h"

#include "main/presentacion/clsImportador.h"
#include "main/pruebas/ImportacionPrueba.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/clsGrupoErrores.h"
#include "dll/ingesta/clsAsistenteImportacion.h"
#include "dll/ingesta/clsGesImportacion.h"

#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

using namespace prueba;
using plataforma::Coleccion;

namespace
{
// The fixture: what each line must become, for the count by hand below.
const std::vector<std::string> kLineas = {
    LineaDeclarante("A58818501", "2T", "Talleres Ñandú SA"),
    LineaOperacion("A58818501", "DE", "136695976", "Werk GmbH", 150025),
    LineaOperacion("A58818501", "FR", "40303265045", "Atelier Français", 9900),
    LineaOperacion("A58818501", "XX", "1", "País raro", 10),       // rejected: country
    LineaOperacion("B00000000", "DE", "136695976", "Otro", 10),    // rejected: declarant NIF
    LineaOperacion("A58818501", "DE", "1", "Número malo", 10),     // erroneous: VAT number
    "basura sin formato",                                          // unidentified
    "2A58818501DE136695976      WERK GMBH           EABCDEFGHIJK", // letters in the base
    LineaRectificacion("A58818501", "FR", 500),                    // rectification
    LineaDeclarante("A58818501", "3T", "Talleres Ñandú SA"),
    LineaOperacion("A58818501", "DE", "136695976", "Última línea", 100),
};

using clsAsistenteImportacionPtr = std::unique_ptr<ingesta::clsAsistenteImportacion>;

class ImportacionCompleta : public pruebas::ConCarpeta
{
  protected:
    ImportacionCompleta()
    {
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        modelo = std::make_unique<ModeloImportacionPrueba>(v.gestor);
        CrearBDLImportacion(Ruta("TR917_BDL.mdb"));
    }

    // One wizard run over the fixture (or the lines given), up to the end of the processing
    // run; p_ajustar sets the wizard and the callbacks up before it.
    using Ajuste = std::function<void(ingesta::clsAsistenteImportacion&, principal::clsImportador&)>;
    clsAsistenteImportacionPtr Procesar(int juego, const std::vector<std::string>& p_lineas = kLineas,
                                        const Ajuste& p_ajustar = {})
    {
        std::string texto;
        for (const auto& l : p_lineas)
            texto += l + "\r\n";
        const std::string fichero =
            Crear("ops" + std::to_string(juego) + ".txt",
                  juego ? plataforma::Utf8AOem(texto, '?') : plataforma::Utf8AAnsi(texto, '?'));
        importador = v.Importador(*modelo);
        auto p = std::make_unique<AsistentePrueba>(m_dir, importador, fichero, juego);
        if (p_ajustar)
            p_ajustar(*p->asistente, *importador);
        p->asistente->ProcesarFichero();
        gestorImp = std::move(p->gestor);
        auto a = std::move(p->asistente);
        return a;
    }

    ValidadorImportacion v{ListasGeneradas()};
    std::unique_ptr<ModeloImportacionPrueba> modelo;
    std::unique_ptr<ingesta::clsGesImportacion> gestorImp;
    std::shared_ptr<principal::clsImportador> importador;
    GestorMensajesGenerado mensajes;
};

} // namespace

TEST_F(ImportacionCompleta, ContadoresArbolYFilasIgualesEnLosDosJuegos)
{
    // The count by hand of the fixture: 2 declarants; 6 operations read of which 2 rejected
    // by the host, 1 erroneous, 3 correct; 1 rectification; 2 lines no format accepts.
    std::vector<ModeloImportacionPrueba::Datos> guardados;
    for (int juego : {0, 1}) {
        SCOPED_TRACE(juego);
        modelo->datos = {};
        auto a = Procesar(juego);
        ASSERT_FALSE(a->booFallo());
        const auto& f = a->colFilasProceso();
        EXPECT_EQ(f[0].lngProcesados, 2);
        EXPECT_EQ(f[1].lngProcesados, 6);
        EXPECT_EQ(f[1].lngCorrectos, 3);
        EXPECT_EQ(f[1].lngErroneos, 1);
        EXPECT_EQ(f[1].lngRechazados, 2);
        EXPECT_EQ(f[2].lngProcesados, 1);
        EXPECT_EQ(a->lngOtros(), 4);
        // Nodes: 2 declarants with their two groups, the erroneous operation (the only one
        // with findings), the last rectification.
        auto& arbol = gestorImp->objArbolErrores();
        EXPECT_EQ(arbol.colErrores()->Count(), 2 * 3 + 1 + 1);
        EXPECT_GT(arbol.lngNumErrores(), 0);
        a->RealizarImportacion();
        EXPECT_EQ(modelo->datos.declarantes.size(), 1u);
        EXPECT_EQ(modelo->datos.declaraciones.size(), 2u);
        EXPECT_EQ(modelo->datos.operaciones.size(), 4u);
        EXPECT_EQ(modelo->datos.rectificaciones.size(), 1u);
        EXPECT_EQ(modelo->confirmadas, juego + 1);
        guardados.push_back(modelo->datos);
    }
    EXPECT_EQ(guardados[0], guardados[1]);
    EXPECT_EQ(std::get<6>(guardados[0].operaciones[1]), "ATELIER FRANCAIS");
}

TEST_F(ImportacionCompleta, ReemplazarYAnadirSobreDatosExistentes)
{
    modelo->datos.declarantes.insert("A58818501");
    modelo->datos.declaraciones.insert({"A58818501", 2004, "2T"});
    modelo->datos.operaciones.emplace_back("A58818501", 2004, "2T", "IT", "VIEJA", "E", "VIEJA",
                                           plataforma::Currency());
    const auto antes = modelo->datos;
    {
        auto a = Procesar(0);
        EXPECT_TRUE(a->booPreguntarSustituir());
        a->intOpcion(0);
        a->RealizarImportacion();
        // Added: the old operation stays beside the four new ones.
        EXPECT_EQ(modelo->datos.operaciones.size(), 5u);
        EXPECT_EQ(a->lstErrores().front(), "CLS18 TALLERES ÑANDU SA");
    }
    modelo->datos = antes;
    {
        auto a = Procesar(0);
        a->intOpcion(1);
        a->RealizarImportacion();
        EXPECT_EQ(modelo->datos.operaciones.size(), 4u);
        for (const auto& o : modelo->datos.operaciones)
            EXPECT_NE(std::get<4>(o), "VIEJA");
    }
}

TEST_F(ImportacionCompleta, CancelarLaImportacionDejaLosDatosComoEstaban)
{
    modelo->datos.declarantes.insert("Z0000000Z");
    const auto antes = modelo->datos;
    auto a = Procesar(0);
    a->fnAvanceImportacion = [](long i, long) { return i == 4; };
    a->RealizarImportacion();
    EXPECT_EQ(modelo->datos, antes);
    EXPECT_EQ(modelo->deshechas, 1);
}

namespace
{
// Everything a whole run leaves that a user or the database sees.
struct Resultado {
    ModeloImportacionPrueba::Datos datos;
    std::vector<int> veces; // deletions of operations and rectifications, commits, undos
    std::vector<long> contadores;
    std::vector<std::vector<std::vector<std::string>>> rejillas;
    std::vector<std::string> arbol, errores, avisos;
    std::string log;
    bool operator==(const Resultado&) const = default;
};

struct CasoVia {
    const char* nombre;
    std::vector<std::string> lineas;
    bool conDatos = false; // the first declarant and one of its operations stored before
    int opcion = 0;        // add or replace
    long cancelarEn = 0;   // the import's step at which the user cancels (0: none)
};

std::vector<std::string> Operaciones(const std::string& nif, int n, int desde = 0)
{
    std::vector<std::string> r;
    for (int i = desde; i < desde + n; ++i)
        r.push_back(LineaOperacion(nif, i % 3 ? "DE" : "FR", i % 3 ? NifAleman(i) : "40303265045",
                                   "Empresa " + std::to_string(i), 100 + i));
    return r;
}

std::vector<std::string> Unir(std::initializer_list<std::vector<std::string>> partes)
{
    std::vector<std::string> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

const std::string kDeclA = LineaDeclarante("A58818501", "2T", "Talleres Ñandú SA");
const std::string kDeclB = LineaDeclarante("B95066171", "3T", "Otra Empresa SL");
const std::string kDeclA3 = LineaDeclarante("A58818501", "3T", "Talleres Ñandú SA");
const std::string kRect = LineaRectificacion("A58818501", "FR", 500);

const CasoVia kCasosVia[] = {
    {"un_declarante", Unir({{kDeclA}, Operaciones("A58818501", 12)})},
    {"varios_declarantes", Unir({{kDeclA},
                                 Operaciones("A58818501", 5),
                                 {kDeclB},
                                 Operaciones("B95066171", 7, 5),
                                 {kDeclA3},
                                 Operaciones("A58818501", 4, 12)})},
    {"rechazados_y_erroneos", kLineas},
    {"repetidos_en_el_fichero", Unir({{kDeclA},
                                      Operaciones("A58818501", 3),
                                      Operaciones("A58818501", 3),
                                      {kDeclA},
                                      Operaciones("A58818501", 2)})},
    {"anadir_sobre_datos", kLineas, true, 0},
    {"reemplazar_datos", kLineas, true, 1},
    {"rectificaciones_entre_declarantes", Unir({{kDeclA, kRect, kRect},
                                                Operaciones("A58818501", 2),
                                                {kDeclB, kRect},
                                                Operaciones("B95066171", 2),
                                                {kRect}})},
    {"declarante_sin_nif", Unir({{kDeclA},
                                 Operaciones("A58818501", 2),
                                 {LineaDeclarante("", "2T", "Sin Nif")},
                                 Operaciones("A58818501", 3)})},
    {"hijos_sin_padre", Unir({Operaciones("A58818501", 3), {kDeclA}, Operaciones("A58818501", 3)})},
    {"cancelada_a_medias",
     Unir({{kDeclA}, Operaciones("A58818501", 6), {kDeclB}, Operaciones("B95066171", 6)}), false, 0, 9},
};
} // namespace

// The shortcuts of the two runs (maps written over those of earlier records, a kept instance
// refilled, fields and slots read by place, and the others each switch names) against the
// plain way, over files of one and several declarants, records
// refused, erroneous, repeated and replaced, the declarant changing between operations and a
// cancelled import: the same rows stored, counters, grids, tree, log, messages and boxes.
TEST_F(ImportacionCompleta, LosAtajosDeLaImportacionDejanLoMismoQueElCaminoLlano)
{
    const auto ejecutar = [&](const CasoVia& c, bool atajos) {
        modelo->datos = {};
        modelo->borradasOper = modelo->borradasRect = modelo->confirmadas = modelo->deshechas = 0;
        if (c.conDatos) {
            modelo->datos.declarantes.insert("A58818501");
            modelo->datos.declaraciones.insert({"A58818501", 2004, "2T"});
            modelo->datos.operaciones.emplace_back("A58818501", 2004, "2T", "DE", "136695976", "E", "VIEJA",
                                                   plataforma::Currency());
        }
        plataforma::Grabador().Limpiar();
        auto a =
            Procesar(0, c.lineas,
                     [&](ingesta::clsAsistenteImportacion& asistente, principal::clsImportador& importador) {
                         asistente.booAtajos = atajos;
                         importador.booAtajos = atajos;
                     });
        Resultado r;
        r.log = pruebas::Leer(Ruta("Importacion.Log"));
        for (const auto& f : a->colFilasProceso()) {
            r.contadores.insert(r.contadores.end(),
                                {f.lngProcesados, f.lngCorrectos, f.lngErroneos, f.lngRechazados});
            r.rejillas.push_back(f.colFilas);
        }
        r.contadores.push_back(a->lngOtros());
        for (const auto& g : *gestorImp->objArbolErrores().colErrores()) {
            const auto grupo = g.Como<entrega::clsGrupoErrores>();
            std::string linea = grupo->strClave() + "|" + grupo->strClavePadre() + "|" +
                                grupo->strDescripcion() + "|" + grupo->strTipoGrupo();
            for (const auto& e : *grupo->colErrores())
                for (const auto& t : *e.Como<Coleccion>())
                    linea += "|" + t.CStr();
            r.arbol.push_back(linea);
        }
        a->intOpcion(c.opcion);
        if (c.cancelarEn)
            a->fnAvanceImportacion = [&](long i, long) { return i == c.cancelarEn; };
        a->RealizarImportacion();
        r.datos = modelo->datos;
        r.veces = {modelo->borradasOper, modelo->borradasRect, modelo->confirmadas, modelo->deshechas};
        r.errores = a->lstErrores();
        for (const auto& aviso : plataforma::Grabador().Avisos())
            r.avisos.push_back(aviso.titulo + ": " + aviso.texto);
        return r;
    };
    for (const auto& c : kCasosVia) {
        SCOPED_TRACE(c.nombre);
        const Resultado llano = ejecutar(c, false);
        const Resultado atajo = ejecutar(c, true);
        EXPECT_EQ(atajo.datos, llano.datos);
        EXPECT_EQ(atajo.veces, llano.veces);
        EXPECT_EQ(atajo.contadores, llano.contadores);
        EXPECT_EQ(atajo.rejillas, llano.rejillas);
        EXPECT_EQ(atajo.arbol, llano.arbol);
        EXPECT_EQ(atajo.log, llano.log);
        EXPECT_EQ(atajo.errores, llano.errores);
        EXPECT_EQ(atajo.avisos, llano.avisos);
        // The case holds what it is named for.
        EXPECT_FALSE(llano.datos.operaciones.empty() && !c.cancelarEn);
        for (const auto& pais : llano.datos.paises)
            EXPECT_FALSE(pais.empty());
    }
}
