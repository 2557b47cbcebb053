// The databases the build ships open in any SQLite tool: the `sqlite3` shell and Python's
// sqlite3 filter and sort every column of every table and view, while our own statements
// still sort names in the folding order (Ñ after N, accents beside their letter).
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Proceso.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using plataforma::Coleccion;
using plataforma::Grabador;
using plataforma::Variant;
namespace fs = std::filesystem;

namespace
{

const std::string Aplicacion = KV_APP_DIR;
const std::string Shell = "/usr/bin/sqlite3", Python = "/usr/bin/python3";

// Reads every statement of a script on a read-only connection; fails on the first error.
const char* LectorPython = "import sqlite3, sys\n"
                           "c = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)\n"
                           "for s in open(sys.argv[2], encoding='utf-8').read().split(';\\n'):\n"
                           "    if s.strip():\n"
                           "        c.execute(s).fetchall()\n";

class OtrasHerramientas : public pruebas::ConCarpeta
{
  protected:
    void SetUp() override
    {
        pruebas::ConCarpeta::SetUp();
        Grabador().Limpiar();
        if (!fs::exists(Shell) || !fs::exists(Python))
            GTEST_SKIP() << "sin el shell sqlite3 o sin " << Python;
    }

    // A filter and two sorts of every column of every table and view of the database.
    std::string Guion(const std::string& base)
    {
        deposito::clsInterfazAlmacDAO36 bd;
        EXPECT_TRUE(bd.booConectar(base, false, true));
        Coleccion objetos;
        EXPECT_TRUE(bd.booRecuperarDatosSQL(
            "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') ORDER BY name", objetos));
        EXPECT_GT(objetos.Count(), 0);
        std::string guion;
        for (auto& o : objetos) {
            const std::string tabla = o.Como<Coleccion>()->Item(1).CStr();
            Coleccion parametros, columnas;
            parametros.Add(Variant(tabla));
            EXPECT_TRUE(
                bd.booRecuperarDatosSQL("SELECT name FROM pragma_table_info(?)", parametros, columnas));
            for (auto& c : columnas) {
                const std::string col = "[" + c.Como<Coleccion>()->Item(1).CStr() + "]";
                guion +=
                    "SELECT count(*) FROM [" + tabla + "] WHERE " + col + " = 'x' OR " + col + " > 'A';\n";
                guion += "SELECT * FROM [" + tabla + "] ORDER BY " + col + ";\n";
                guion += "SELECT DISTINCT " + col + " FROM [" + tabla + "] ORDER BY " + col + " DESC;\n";
            }
        }
        return guion;
    }

    // Both tools read the whole script without an error.
    void LeenTodo(const std::string& base)
    {
        const std::string guion = Crear("lecturas.sql", Guion(base));
        const std::string lector = Crear("lector.py", LectorPython);
        auto shell = plataforma::EjecutarYEsperar(
            Shell, {"-bail", "-readonly", "-cmd", ".output /dev/null", base, ".read " + guion});
        EXPECT_TRUE(shell.iniciado);
        EXPECT_EQ(shell.codigoSalida, 0) << base;
        auto python = plataforma::EjecutarYEsperar(Python, {lector, base, guion});
        EXPECT_TRUE(python.iniciado);
        EXPECT_EQ(python.codigoSalida, 0) << base;
    }
};

TEST_F(OtrasHerramientas, ShellAndPythonFilterAndSortEveryTableOfTheShippedDatabases)
{
    for (const char* nombre : {"BDV.mdb", "TR917_BDL.mdb"})
        LeenTodo(Aplicacion + "/" + nombre);
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST_F(OtrasHerramientas, OurReadsOfTheDataDatabaseStillSortInTheFoldingOrder)
{
    const std::string base = m_dir + "/TR917_BDE.mdb";
    fs::copy_file(Aplicacion + "/BDV.mdb", base);
    fs::permissions(base, fs::perms::owner_write, fs::perm_options::add);
    {
        deposito::clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(base, false, false));
        long numero = 1;
        for (const char* n : {"oso", "ñu", "Nube", "azul", "Árbol", "abeto", "ÑANDÚ"}) {
            Coleccion v;
            v.Add(Variant(std::to_string(numero++)));
            v.Add(Variant(n));
            ASSERT_TRUE(bd.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOM) VALUES (?, ?)", v, true, true));
        }
        Coleccion campos, tablas, opciones, orden, filas;
        campos.Add(Variant("NOM"));
        tablas.Add(Variant("PERSONAS"));
        orden.Add(Variant("NOM"));
        ASSERT_TRUE(bd.booRecuperarDatos(campos, tablas, opciones, orden, filas));
        std::string leido;
        for (auto& f : filas)
            leido += f.Como<Coleccion>()->Item(1).CStr() + ",";
        EXPECT_EQ(leido, "abeto,Árbol,azul,Nube,ÑANDÚ,ñu,oso,");
    }
    // The rows we wrote leave the database readable elsewhere.
    LeenTodo(base);
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace
