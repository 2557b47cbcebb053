// The presentation run end to end with the real print module, headless: a fixture data
// database, a selection, the diskette medium; the declarations are marked presented only when
// the print module exited 0 with a clean error file, and a failing, missing or killed print
// module marks nothing and tells why.
#include "main/pruebas/EntornoModelo.h"

#include "dll/entrega/clsGesPresentacion.h"
#include "main/presentacion/ClsPresentacion.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace prueba
{

namespace
{

// The print options window answered from a script.
class VistaImpresionGuion : public principal::iVistaImpresion
{
  public:
    // Works in both directions: the fixture puts the user's answers here, and the run writes its
    // proposals into the same map, which is how the tests read the file name offered under FIN.
    std::map<std::string, std::string> valores;
    bool aceptar = true;
    bool impresion = true;
    int mostrada = 0;

    void strIdioma(const std::string&) override {}
    void booImpresion(bool b) override { impresion = b; }
    bool booImpresion() const override { return impresion; }
    void strValorParametro(const std::string& c, const std::string& v) override { valores[c] = v; }
    std::string strValorParametro(const std::string& c) const override
    {
        // An option nobody has set reads as an empty string, and looking it up does not add it to
        // the map.
        auto i = valores.find(c);
        return i == valores.end() ? std::string() : i->second;
    }
    // Returns at once instead of waiting for a user; the answers and the accept flag are already
    // in place when the run asks for them.
    void Mostrar() override { ++mostrada; }
    bool booAceptarPulsado() const override { return aceptar; }
};

} // namespace

// Each test starts with one declarant and one declaration of 2004, first quarter, already
// selected, with options that are valid and accepted. A test then spoils a single thing and
// compares the row's marks with those kept in sinMarca.
class PresentacionRun : public EntornoModelo
{
  protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        // The data folder is taken from the environment, so it points into the test's own folder.
        // TearDown removes the variable again, or later tests of the same process would inherit a
        // folder that belongs to this one.
        setenv("KTB_DATOS", (dir / "datos").c_str(), 1);
        std::filesystem::create_directories(dir / "datos");
        GuardarDeclarante("A11111119", "Çerámicas Ñandú");
        Coleccion d1 = GuardarDeclaracion("A11111119", 2004, "1T");
        ASSERT_TRUE(GuardarOperacion(d1, Operacion("FR", "12345678901", "E", "Société Générale", "1234.56")));
        Seleccionar("A11111119", "2004", "1T");
        vista.valores = {{"LOC", "Bilbao"},
                         {"FEC", "05/03/2004"},
                         {"IMP", (dir / "copias.pdf").string()},
                         {"INT", "1"},
                         {"ADM", "1"}};
        run.strCarpetaAplicacion = Aplicacion;
        // Taken after the declaration is stored and before any run, so that "not marked" means
        // unchanged from this row.
        sinMarca = Marca();
    }
    void TearDown() override
    {
        unsetenv("KTB_DATOS");
        EntornoModelo::TearDown();
    }
    // One row of the selection as the selection screen hands it.
    void Seleccionar(const char* nif, const char* ejercicio, const char* periodo)
    {
        auto fila = plataforma::NuevaColeccion();
        fila->Add(Variant(nif), "NIF");
        fila->Add(Variant(ejercicio), "EJERCICIO");
        fila->Add(Variant(periodo), "PER_COD");
        seleccion.Add(Variant(fila));
    }
    bool Presentar()
    {
        // Earlier notices are dropped, so Dicho looks at those of this run alone.
        plataforma::Grabador().Limpiar();
        return run.booRealizarPresentacion(seleccion, "P", refresco, gestor, vista);
    }
    std::string Marca() const
    {
        // In SQL, joining text with a null gives null, so both columns are turned into empty
        // strings first. A marked row reads like "26/12/2026|P".
        return Sqlite(
            "SELECT COALESCE(FECHA,'') || '|' || COALESCE(DESTINO,'') FROM DECLARACIONES WHERE NIF = "
            "'A11111119'");
    }
    bool Dicho(const std::string& trozo) const
    {
        for (const auto& a : plataforma::Grabador().Avisos())
            if (a.texto.find(trozo) != std::string::npos)
                return true;
        return false;
    }
    // The run's working files (taxpayer data) are gone from the private temporary folder.
    static void SinFicherosDeTrabajo()
    {
        // Searching backwards from position 0 can only match at the start of the name, so a result
        // of 0 means the name begins with KTB. Other files in the folder are ignored.
        for (const auto& e : std::filesystem::directory_iterator(plataforma::CarpetaTemporal()))
            EXPECT_NE(e.path().filename().string().rfind("KTB", 0), 0u) << e.path();
    }
    // The application folder with its print module replaced by `programa` (others copied).
    std::string AplicacionCon(const std::string& programa)
    {
        // Copying does not overwrite files that are already there, so a test that calls this more
        // than once must delete the folder first. With an empty programa the folder has no print
        // module at all.
        const auto app = dir / "app";
        std::filesystem::create_directories(app / "MODIMP");
        std::filesystem::copy(Aplicacion + "/MODIMP/_PRN", app / "MODIMP/_PRN",
                              std::filesystem::copy_options::recursive);
        if (!programa.empty()) {
            const auto ruta = app / "MODIMP/KVM91703";
            // The stream is a temporary and closes at the end of this statement, so the script is
            // complete before it is started. It is created without execute permission, which the
            // chmod after it adds.
            std::ofstream(ruta) << programa;
            chmod(ruta.c_str(), 0700);
        }
        return app.string();
    }

    Coleccion seleccion;
    VistaImpresionGuion vista;
    entrega::clsGesPresentacion gestor;
    principal::ClsPresentacion run;
    bool refresco = false;
    std::string sinMarca; // the row as the fixture left it
};

TEST_F(PresentacionRun, DisketteRunWithTheRealPrintModuleMarksTheDeclarationPresented)
{
    ASSERT_TRUE(Presentar()) << ::testing::PrintToString(Avisos());
    EXPECT_TRUE(refresco);
    const std::string marca = Marca();
    // The clock is not fixed here, so only the shape is checked: a date such as 26/12/2026 has a
    // slash at position 2 and ends at position 10, where the separator and the medium follow.
    EXPECT_EQ(marca.substr(2, 1), "/");
    EXPECT_EQ(marca.substr(10), "|P");
}

TEST_F(PresentacionRun, AStandInThatSucceedsGetsEveryDeclarationMarkedWithTodayAndTheMedium)
{
    GuardarDeclarante("B22222222", "Ólaf Exportaciones");
    Coleccion d2 = GuardarDeclaracion("B22222222", 2004, "1T");
    ASSERT_TRUE(GuardarOperacion(d2, Operacion("AT", "U12345678", "E", "Wien KG", "99.99")));
    Seleccionar("B22222222", "2004", "1T");
    // Exit 0 and an error file with a text entry only.
    std::string registro = "00000|" + std::string(30, ' ') + "|099|MEN  |" + std::string(80, 'x');
    run.strCarpetaAplicacion =
        AplicacionCon("#!/bin/sh\n"
                      "errores=$(sed -n 's/^FICHEROERRORES=//p' \"$1\" | tr -d '\\r')\n"
                      "printf '%s\\r\\n' '" +
                      registro + "' > \"$errores\"\n");
    plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2026, 12, 26, 9, 5, 7));
    const bool ok = Presentar();
    // The clock is released before the assertion, because a failing ASSERT leaves the test at once
    // and would keep it frozen for the tests that follow.
    plataforma::Reloj::Fijar(std::nullopt);
    ASSERT_TRUE(ok) << ::testing::PrintToString(Avisos());
    EXPECT_TRUE(refresco);
    EXPECT_EQ(Sqlite("SELECT GROUP_CONCAT(NIF || ' ' || FECHA || ' ' || HORA || ' ' || DESTINO, ';') FROM "
                     "(SELECT * FROM DECLARACIONES ORDER BY NIF)"),
              "A11111119 26/12/2026 09:05:07 P;B22222222 26/12/2026 09:05:07 P");
    SinFicherosDeTrabajo();
}

// Everything else in the fixture is valid, so refusing the options is the sole reason for the run
// to stop. It returns false, asks for no refresh and leaves the row as it was.
TEST_F(PresentacionRun, CancelledOptionsMarkNothingAndStartNothing)
{
    vista.aceptar = false;
    EXPECT_FALSE(Presentar());
    EXPECT_FALSE(refresco);
    EXPECT_EQ(Marca(), sinMarca);
}

TEST_F(PresentacionRun, TheOptionsWindowIsOfferedTheInternetFileName)
{
    vista.aceptar = false;
    Presentar();
    // One declaration gives year, quarter, the letter i and the first eight characters of the NIF:
    // A11111119 becomes A1111111. With two rows selected the name changes to the letter c and
    // E000001.
    EXPECT_EQ(vista.valores["FIN"], (dir / "datos/Internet/2004T01iA1111111.917").string());
    Seleccionar("B22222222", "2004", "1T");
    Presentar();
    EXPECT_EQ(vista.valores["FIN"], (dir / "datos/Internet/2004T01cE000001.917").string());
    // A period code with three digits gives no proposal.
    seleccion.Item(1).Como<Coleccion>()->Item("PER_COD") = Variant("123M");
    Presentar();
    EXPECT_EQ(vista.valores["FIN"], "");
}

TEST_F(PresentacionRun, BadOptionsAreToldAndMarkNothing)
{
    vista.valores["INT"] = "dos";
    EXPECT_FALSE(Presentar());
    EXPECT_TRUE(Dicho("copias"));
    // The number of copies is put right again, so that the second refusal can come from the date
    // alone, 31 February being no date.
    vista.valores["INT"] = "1";
    vista.valores["FEC"] = "31/02/2004";
    EXPECT_FALSE(Presentar());
    EXPECT_TRUE(Dicho("fecha"));
    EXPECT_EQ(Marca(), sinMarca);
}

// Three ways to end without success: the program cannot be started, it ends by a signal, or it
// returns a code other than 0. Each has its own message, and none leaves working files behind.
TEST_F(PresentacionRun, FailingMissingOrKilledPrintModuleMarksNothingAndTellsWhy)
{
    struct Caso {
        const char* nombre;
        std::string programa; // empty: no program at all
        std::string dicho;
    };
    const std::vector<Caso> casos = {
        {"missing", "", "No se ha podido iniciar"},
        {"killed", "#!/bin/sh\nkill -9 $$\n", "interrumpido"},
        {"fails", "#!/bin/sh\nexit 1\n", "código de salida 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The folder is removed for every case, so a program from an earlier case is not found by
        // the next one.
        std::filesystem::remove_all(dir / "app");
        run.strCarpetaAplicacion = AplicacionCon(c.programa);
        EXPECT_FALSE(Presentar());
        EXPECT_FALSE(refresco);
        EXPECT_TRUE(Dicho(c.dicho)) << ::testing::PrintToString(Avisos());
        EXPECT_EQ(Marca(), sinMarca);
        SinFicherosDeTrabajo();
    }
}

TEST_F(PresentacionRun, TheRealPrintModuleRefusingBadDataMarksNothingAndShowsItsErrors)
{
    // The real print module, handed a data file spoiled on its way: an unknown record type.
    run.strCarpetaAplicacion = AplicacionCon("#!/bin/sh\n"
                                             "datos=$(sed -n 's/^FICHERODATOS=//p' \"$1\" | tr -d '\\r')\n"
                                             "printf 'Z%0299d\\r\\n' 0 > \"$datos\"\n"
                                             "exec '" +
                                             Aplicacion + "/MODIMP/KVM91703' \"$@\"\n");
    EXPECT_FALSE(Presentar());
    EXPECT_FALSE(refresco);
    EXPECT_TRUE(Dicho("GRV")) << ::testing::PrintToString(Avisos());
    EXPECT_EQ(Marca(), sinMarca);
}

// Cancelling must clean up as well: the check for leftover files is made after a run that never
// got past the options.
TEST_F(PresentacionRun, WorkingFilesDoNotOutliveTheRun)
{
    vista.aceptar = false;
    Presentar();
    SinFicherosDeTrabajo();
}

} // namespace prueba
