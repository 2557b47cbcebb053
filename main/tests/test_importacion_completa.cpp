// A whole import through the wizard's logic and the main program's callbacks: a file read in
// both character sets gives the same counters, tree and stored rows; replace and add modes on
// data already stored; a failed or cancelled import leaves the data as they were.
#include "ModeloImportacionPrueba.h"
#include "ValidadorPrueba.h"

#include "main/clsImportador.h"
#include "main/pruebas/ImportacionPrueba.h"

#include "dll/gestor_importaciones/clsAsistenteImportacion.h"
#include "dll/gestor_importaciones/clsGesImportacion.h"
#include "dll/storage/BaseDatos.h"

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
    "9A58818501FR" + Ceros(500, 11),                               // rectification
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

    // One wizard run over the fixture, up to the end of the processing run.
    clsAsistenteImportacionPtr Procesar(int juego)
    {
        std::string texto;
        for (const auto& l : kLineas)
            texto += l + "\r\n";
        const std::string fichero =
            Crear("ops" + std::to_string(juego) + ".txt",
                  juego ? plataforma::Utf8AOem(texto, '?') : plataforma::Utf8AAnsi(texto, '?'));
        importador = v.Importador(*modelo);
        auto p = std::make_unique<AsistentePrueba>(m_dir, importador, fichero, juego);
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
