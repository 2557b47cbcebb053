// The program's own presentation files imported back: declarations with operations and with
// rectifications of one and of two records are presented through the real presentation run and
// print module, their data removed, and the data file and the diskette file are each imported
// through the menu's wizard, driven on its widgets; every row comes back as it was, nothing is
// refused and no box is shown, in both languages.
#include "main/app/ImportarDatos.h"
#include "main/app/Mdi.h"
#include "main/app/MenuPresentacion.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsOperacion.h"
#include "main/presentacion/ClsPresentacion.h"
#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/ProgramaPrueba.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/clsGrupoErrores.h"
#include "dll/entrega/pruebas/VistasGuion.h"
#include "dll/ingesta/F_IMPORTAR.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// Besides the presentation tests' declarations (operations, a rectification that changes the
// counterpart's name, two records "9"), one that changes only the base (one record).
const char* const kRectificacionDeUnRegistro = R"SQL(
INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO,
                             NOM_D, BASE_IMP_D, COD_PAIS_R, NIF_COM_R, NOM_R, CLAVE_R, BASE_IMP_R) VALUES
  ('12345678Z', 2004, '2T', 'FR', '12345678901', 'A', 2004, '1T', 'SOCIETE DUPONT', '75.5', 'FR',
   '12345678901', 'SOCIETE DUPONT', 'A', '80');
)SQL";

// The rows an import must give back, amounts compared in cents.
const char* const kFilas =
    "SELECT NIF, EJERCICIO, PERIODO FROM DECLARACIONES ORDER BY NIF;"
    "SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, "
    "CAST(ROUND(BASE_IMP * 100) AS INTEGER) FROM OPERACIONES ORDER BY 1, 4, 5, 6;"
    "SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOM_D, "
    "CAST(ROUND(BASE_IMP_D * 100) AS INTEGER), COD_PAIS_R, NIF_COM_R, NOM_R, CLAVE_R, "
    "CAST(ROUND(BASE_IMP_R * 100) AS INTEGER) FROM RECTIFICACIONES ORDER BY 1, 4, 5, 6;";

struct Caso {
    const char* idioma;
    bool disquete; // the diskette file, else the data file
};

class ImportarPresentacion : public ::testing::TestWithParam<Caso>
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        datos = carpeta.Ruta("datos");
        mdi = prueba::ArrancarPrograma(carpeta);
        ASSERT_TRUE(mdi) << pruebas::Avisos();
        mdi->CambiarIdioma(GetParam().idioma);
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        principal::ImportarDatos::fnGuion() = nullptr;
        prueba::CerrarPrograma(mdi);
    }
    std::string Sqlite(const std::string& sql)
    {
        const auto r = pruebas::Ejecutar("sqlite3", {datos + "/TR917_BDE.mdb", sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }
    // Both declarations presented on diskette through the selection screen and the print module.
    void Presentar()
    {
        principal::ClsPresentacion run;
        run.strIdioma = GetParam().idioma;
        run.strCarpetaAplicacion = prueba::ModuloQueGuarda(carpeta);
        entrega::clsGesPresentacion gestor;
        principal::ConfigurarGestorPresentacion(gestor, GetParam().idioma);
        gestor.objPresentacion(&run);
        pruebas::Guiones guiones;
        guiones.Instalar(gestor);
        guiones.opciones = [&](entrega::iVistaImpresora::Controles& c) {
            c.strLocalidad = "BILBAO";
            c.strFecha = "05/03/2004";
            c.strImpresora = carpeta.Ruta("copias.pdf");
        };
        guiones.seleccion = [](entrega::clsSeleccion& s, pruebas::SeleccionGuion& v) {
            for (auto& f : v.lista.filas)
                f.seleccionada = true;
            s.cmdClick(1);
        };
        // A presentation with findings would show them in the error tree: none is expected.
        gestor.objArbolErrores().Ventana([](entrega::clsArbolErrores& a, entrega::clsGesMSG*) {
            std::string hallazgos;
            for (const auto& g : *a.colErrores())
                for (const auto& e : *g.Como<entrega::clsGrupoErrores>()->colErrores())
                    for (const auto& t : *e.Como<plataforma::Coleccion>())
                        hallazgos += t.CStr() + " ";
            ADD_FAILURE() << "the presentation found: " << hallazgos;
        });
        ASSERT_TRUE(gestor.booCargarConfiguracion(std::string(KV_APP_DIR) + "/TR917_BDL.mdb"))
            << pruebas::Avisos();
        gestor.booMostrarPantallaSeleccion();
        gestor.Cerrar();
    }
    // The diskette file the print module left in the data folder.
    std::string FicheroDisquete() const
    {
        for (const auto& e : fs::recursive_directory_iterator(datos))
            if (e.path().filename().string().rfind("CE2004", 0) == 0 && e.is_regular_file())
                return e.path().string();
        return {};
    }

    pruebas::CarpetaTemporal carpeta{"kvimportarpres"};
    std::string datos;
    std::unique_ptr<principal::Mdi> mdi;
};

} // namespace

TEST_P(ImportarPresentacion, TheProgramsOwnPresentationFileImportsBackToTheSameRows)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
    deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {})
        ->EjecutarGuion(std::string(prueba::kDeclaraciones) + kRectificacionDeUnRegistro);
    const std::string antes = Sqlite(kFilas);
    ASSERT_NE(antes.find("SCHMIDT KG"), std::string::npos) << antes;
    Presentar();
    const std::string fichero = GetParam().disquete ? FicheroDisquete() : carpeta.Ruta("KTBDAT.TXT");
    ASSERT_TRUE(!fichero.empty() && fs::exists(fichero))
        << pruebas::Avisos() << Sqlite("SELECT NIF, DESTINO FROM DECLARACIONES");
    const std::string copia = carpeta.Crear("importar.txt", pruebas::Leer(fichero));

    // The declarants go, with everything of theirs; the presenter stays, as an import needs one.
    deposito::BaseDatos::Abrir(datos + "/TR917_BDE.mdb", {})
        ->EjecutarGuion("DELETE FROM RECTIFICACIONES; DELETE FROM OPERACIONES; DELETE FROM DECLARACIONES; "
                        "DELETE FROM REPRESENTANTES; DELETE FROM DECLARANTES; DELETE FROM PERSONAS WHERE NIF "
                        "<> 'A58818501';");
    ASSERT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES; SELECT COUNT(*) FROM RECTIFICACIONES;"), "0\n0\n");

    plataforma::Grabador().Limpiar();
    bool importado = false;
    principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
        prueba::ElegirFicheroYDatos(w, copia, 0);
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 1) << pruebas::Avisos();
        // Two declarants, three operations, two rectifications: none refused.
        EXPECT_EQ(prueba::Contador(w, "lblProcesados", 0), 2);
        EXPECT_EQ(prueba::Contador(w, "lblProcesados", 1), 3);
        EXPECT_EQ(prueba::Contador(w, "lblProcesados", 2), 3);
        for (int fila = 0; fila < 3; ++fila)
            EXPECT_EQ(prueba::Contador(w, "lblRechazados", fila), 0) << fila;
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 2) << pruebas::Avisos();
        w.cmd(1)->click();
        ASSERT_EQ(w.intPaso(), 3) << pruebas::Avisos();
        importado = true;
    };
    mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
    ASSERT_TRUE(importado) << pruebas::Avisos();
    EXPECT_EQ(pruebas::Avisos(), "");
    EXPECT_EQ(Sqlite(kFilas), antes);
}

INSTANTIATE_TEST_SUITE_P(Ficheros, ImportarPresentacion,
                         ::testing::Values(Caso{"C", false}, Caso{"E", false}, Caso{"C", true},
                                           Caso{"E", true}),
                         [](const auto& i) {
                             return std::string(i.param.disquete ? "Disquete" : "Datos") + i.param.idioma;
                         });

// Should a record without its key still reach the storage (no window or import lets one through
// now), its box speaks the user's language.
TEST_P(ImportarPresentacion, TheStoragesBoxOfAMissingKeySpeaksTheUsersLanguage)
{
    auto& o = *principal::Global().gobjManejadorObjetos;
    plataforma::Coleccion datos;
    for (const char* objeto : {"DECLARANTE", "DECLARACION", "OPERACION"}) {
        auto inst = plataforma::NuevaColeccion();
        o.booCrearObjeto(objeto, *inst);
        datos.Add(plataforma::Variant(inst), objeto);
    }
    plataforma::Grabador().Limpiar();
    EXPECT_FALSE(principal::clsOperacion().booMEM_BAS(datos, datos, true, GetParam().idioma));
    ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
    const auto& aviso = plataforma::Grabador().Avisos().front();
    const bool euskera = std::string(GetParam().idioma) == "E";
    EXPECT_EQ(aviso.titulo, euskera ? "INSERT sortu" : "Generar Insert");
    EXPECT_EQ(aviso.texto, euskera ? "'OPERACIONES' taulako 'CLAVE' gako-eremuak ez du baliorik."
                                   : "El campo clave 'CLAVE' de la tabla 'OPERACIONES' no tiene valor.");
}
