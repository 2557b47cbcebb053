// The wizard window offscreen over the main program's callbacks and a real data database:
// choose the file, the format and the character set, the entities, run; the counters, the
// error tree and the stored rows equal an independent count over the file (Python reads the
// file, the sqlite3 shell the database).
#include "main/pruebas/ValidadorPrueba.h"

#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ModeloImportacionSQLite.h"

#include "dll/ingesta/F_IMPORTAR.h"

#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace prueba;

namespace
{
// Per record type of the file: lines of the format's exact length, and for operations how
// many name a country outside the code list or another declarant's NIF. An independent
// reading of the fixture, by Python.
const char* const kContar = R"(
import sys
lineas = open(sys.argv[1], encoding=sys.argv[2], newline='').read().splitlines()
decl = ops = rect = otros = rech = 0
nif = ''
for l in lineas:
    if l[:1] == '1' and len(l) == 36:
        decl += 1; nif = l[1:10]
    elif l[:1] == '2' and len(l) == 59 and l[48:59].isdigit():
        ops += 1
        if l[10:12] not in ('DE', 'FR', 'IT') or l[1:10] != nif: rech += 1
    elif l[:1] == '9' and len(l) == 41:
        rect += 1
    else:
        otros += 1
print(decl, ops, rect, otros + rech, rech)
)";

class AsistentePantalla : public pruebas::ConCarpeta, public ::testing::WithParamInterface<int>
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }

    AsistentePantalla()
    {
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        CrearBDLImportacion(Ruta("TR917_BDL.mdb"));
        modelo = std::make_unique<ModeloImportacionSQLite>(v.gestor, Ruta("TR917_BDE.mdb"), true);
        std::string texto;
        for (const auto& l :
             {LineaDeclarante("A58818501", "2T", "Talleres Ñandú SA"),
              LineaOperacion("A58818501", "DE", NifAleman(1), "Werk Çà", 150025),
              LineaOperacion("A58818501", "XX", "1", "País raro", 10),
              LineaOperacion("B00000000", "DE", NifAleman(2), "Otro", 10), std::string("basura"),
              LineaOperacion("A58818501", "FR", "40303265045", "Atelier", 9900),
              LineaRectificacion("A58818501", "FR", 500),
              LineaOperacion("A58818501", "DE", NifAleman(3), "Última", 100)})
            texto += l + "\r\n";
        juego = GetParam() ? "cp850" : "cp1252";
        fichero = Crear("ops.txt",
                        GetParam() ? plataforma::Utf8AOem(texto, '?') : plataforma::Utf8AAnsi(texto, '?'));
    }

    std::string Sqlite(const std::string& sql)
    {
        const auto r = pruebas::Ejecutar("sqlite3", {Ruta("TR917_BDE.mdb"), sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }

    ValidadorImportacion v{ListasGeneradas()};
    GestorMensajesGenerado mensajes;
    std::unique_ptr<ModeloImportacionSQLite> modelo;
    std::string fichero, juego;
};
} // namespace

TEST_P(AsistentePantalla, LosContadoresYLasFilasIgualanUnaCuentaIndependiente)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3") && pruebas::HayPrograma(pruebas::kPython),
                        "sqlite3, python3");
    const auto cuenta = pruebas::Python({"-c", kContar, fichero, juego});
    ASSERT_TRUE(cuenta.ok()) << cuenta.errores;
    long decl = 0, ops = 0, rect = 0, otros = 0, rech = 0;
    ASSERT_EQ(std::sscanf(cuenta.salida.c_str(), "%ld %ld %ld %ld %ld", &decl, &ops, &rect, &otros, &rech),
              5);

    ingesta::clsGesImportacion gestor;
    gestor.StrFicheroINI(Ruta("TR917_2003.INI"));
    ASSERT_TRUE(gestor.booInicializar(Ruta("TR917_BDL.mdb")));
    std::string aviso;
    ASSERT_TRUE(gestor.booAgregarFormato("QOT2002", FormatoFijoPrueba(), "Formato", false, aviso));
    gestor.objAppImportacion(v.Importador(*modelo));

    ingesta::F_IMPORTAR w(gestor);
    ElegirFicheroYDatos(w, fichero, GetParam());
    w.cmd(1)->click();
    ASSERT_EQ(w.intPaso(), 1);
    const auto contador = [&](const char* nombre, int fila) { return Contador(w, nombre, fila); };
    EXPECT_EQ(contador("lblProcesados", 0), decl);
    EXPECT_EQ(contador("lblProcesados", 1), ops);
    EXPECT_EQ(contador("lblRechazados", 1), rech);
    EXPECT_EQ(contador("lblCorrectos", 1) + contador("lblErroneos", 1), ops - rech);
    EXPECT_EQ(contador("lblProcesados", 2), rect);
    EXPECT_EQ(contador("lblRechazados", 99), otros);
    // The tree: the declarant with its two groups, one node per operation with findings (the
    // erroneous ones), the rectification closed when the file ended.
    EXPECT_EQ(gestor.objArbolErrores().colErrores()->Count(), 3 * decl + contador("lblErroneos", 1) + rect);

    w.cmd(1)->click();
    ASSERT_EQ(w.intPaso(), 2);
    w.cmd(1)->click();
    ASSERT_EQ(w.intPaso(), 3);
    EXPECT_EQ(
        Sqlite(
            "PRAGMA integrity_check; SELECT COUNT(*) FROM DECLARANTES; SELECT COUNT(*) FROM OPERACIONES; "
            "SELECT COUNT(*) FROM RECTIFICACIONES; SELECT NOMBRE FROM OPERACIONES ORDER BY rowid LIMIT 1;"),
        "ok\n" + std::to_string(decl) + "\n" + std::to_string(ops - rech) + "\n" + std::to_string(rect) +
            "\nWERK CA\n");
}

INSTANTIATE_TEST_SUITE_P(Juegos, AsistentePantalla, ::testing::Values(0, 1));
