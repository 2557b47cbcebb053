// The diskette presentation file: the presenter's record "0" with its origin and medium, then
// each declaration's records; copied to the destination folder under "CE" and the exercise,
// and read back by the record engine.
#include "Dobles.h"

#include "print_module/salidas/ModSalidas.h"

#include "plataforma/pruebas/Oraculo.h"

#include "dll/rumbo/clsPartesDisco.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace prueba;

namespace
{

using Lineas = std::vector<std::string>;

// The left operand is taken by value and extended, so the caller's vector stays as it was. The
// case table uses this to put a declaration's first line before thousands of generated ones.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives the inode number of a file, or 0 when stat fails. A rename within one file system keeps
// the inode, while a copy makes a new one, so comparing numbers before and after a run tells the
// two apart where equal contents could not.
ino_t IdDeFichero(const std::string& ruta)
{
    struct stat st {
    };
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Adds a destination folder, passed on as the UNIDAD parameter, and a presenter for exercise 2004.
// Tests run either the inherited presentacion or a local PresentacionAbierta filled from the same
// services, then read the result from destino.
class Disquete : public ConServicios
{
  protected:
    void SetUp() override
    {
        // The base goes first: it creates parametros, presentador and objetos, all used below.
        ConServicios::SetUp();
        destino = Ruta("destino");
        std::filesystem::create_directories(destino);
        parametros->strParametro("UNIDAD", destino);
        // The two X characters mark the places the run must fill: the expected file has the origin
        // digit and a D there. The second record is there to be left out, as no expected file
        // contains it.
        presentador->registros = {"0B12345678XXASESORIA ZUBIA      ", "6RESTO     "};
        Instancia(presentador->valores, "PRESENTADOR");
        // The instance must already be in the collection under this name. The 2004 set here is
        // where the file name CE2004 comes from.
        objetos->AsignarValor("PRESENTADOR", "EJERCICIO", int32_t{2004},
                              *presentador->valores.Item("PRESENTADOR").Como<plataforma::Coleccion>());
    }
    // The presentation of the fixture's services, presenter and declarations, to a destination
    // folder made anew.
    void Abrir(PresentacionAbierta& p)
    {
        // Emptying the folder keeps the CE2004 of an earlier run from being read as the result of
        // this one.
        std::filesystem::remove_all(destino);
        std::filesystem::create_directories(destino);
        p.clsGestorObjetos = objetos;
        p.clsGestorParametros = parametros;
        p.clsProcesadorFicheros = ficheros;
        p.objPresentador = presentador;
        // The list is taken as it stands here, so declarations have to be added, and their fields
        // changed, before Abrir is called.
        p.colDeclaraciones = presentacion.colDeclaraciones;
    }
    std::string destino;
};

} // namespace

TEST_F(Disquete, ThePresenterRecordAndEachDeclarationsRecordsGoOutUnderCEAndTheExercise)
{
    struct Caso {
        const char* origen;
        const char* esperado;
    };
    // An S in either case gives 1 and the other values tried give 2. The value is compared
    // untrimmed, so " S" counts as 2, and so does an empty one.
    for (const Caso c : {Caso{"s", "1"}, Caso{"S", "1"}, Caso{" S", "2"}, Caso{"N", "2"}, Caso{"", "2"}}) {
        PresentacionAbierta p;
        p.clsGestorObjetos = objetos;
        p.clsGestorParametros = parametros;
        p.clsProcesadorFicheros = ficheros;
        p.objPresentador = presentador;
        parametros->strParametro("ORIGEN_FIC", c.origen);
        presentacion.colDeclaraciones.clear();
        std::filesystem::remove_all(destino);
        std::filesystem::create_directories(destino);
        Declaracion({"1A1111111HD", "2FR123456789AB", "2DE987654321CD"});
        Declaracion({"1B2222222HD", "2IT000000001XY"});
        p.colDeclaraciones = presentacion.colDeclaraciones;
        // Starts as the opposite of the expected value, so the check below also proves that the
        // call wrote to it.
        bool cancelado = true;
        ASSERT_TRUE(p.booSeleccionarUnidad(cancelado)) << c.origen;
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(p.intTotalDiscos(), 1);
        const std::string copia = pruebas::Leer(destino + "/CE2004");
        // The record type and the nine-character NIF fill the first ten places, so the origin
        // digit is the eleventh character and the D the twelfth. For " S" the line begins
        // 0B123456782D.
        const std::string esperado =
            std::string("0B12345678") + c.esperado +
            "DASESORIA ZUBIA      \r\n1A1111111HD\r\n2FR123456789AB\r\n2DE987654321CD\r\n"
            "1B2222222HD\r\n2IT000000001XY\r\n";
        EXPECT_EQ(copia, esperado) << c.origen;
        EXPECT_FALSE(std::filesystem::exists(p.strFicheroDisco)); // the copy deleted the work file
        // Every record reads back through the record engine.
        for (const std::string& linea : plataforma::PartirLineas(copia)) {
            plataforma::Coleccion valores;
            std::string formato;
            EXPECT_TRUE(ficheros->booFTO_MAC(linea, valores, formato)) << linea;
            // The engine names a format by the record's first character, so a line starting with 2
            // must come back as format "2".
            EXPECT_EQ(formato, linea.substr(0, 1));
        }
        p.Terminar();
    }
}

// The run's one work file holds the presenter's record as read and every declaration's lines:
// when they lie there in order and alone, that file itself becomes the diskette file; however
// they lie, the copy is that of a file for each declaration.
TEST_F(Disquete, DeclarationsInOneWorkFileGiveTheFileThatSeparateFilesGive)
{
    // The declarations differ in length, so a wrong offset or order changes the result. The byte
    // D1 is not valid UTF-8 where it stands, so a text conversion made on one path and not on the
    // other would show as a difference.
    const std::vector<std::vector<std::string>> lineas = {{"1A1111111HD", "2FR123456789AB", "2DE987654321CD"},
                                                          {"1B2222222HD"},
                                                          {"1C3333333H\xD1", "2IT000000001XY"}};
    // Runs one whole presentation and returns the bytes of CE2004. The declarations are first
    // written to separate files; preparar may then point them elsewhere before Abrir takes the
    // list. With an empty preparar the result is the reference for the other cases.
    const auto hacer = [&](const std::function<void()>& preparar) {
        presentacion.colDeclaraciones.clear();
        // The presenter is shared by all the runs of the test, so the work file and length set by
        // the previous case have to be cleared.
        presentador->disco.clear();
        presentador->longitud = -1;
        for (const auto& l : lineas)
            Declaracion(l);
        preparar();
        PresentacionAbierta p;
        Abrir(p);
        bool cancelado = true;
        EXPECT_TRUE(p.booSeleccionarUnidad(cancelado));
        const std::string trabajo = p.strFicheroDisco;
        p.Terminar();
        EXPECT_FALSE(std::filesystem::exists(trabajo));
        return pruebas::Leer(destino + "/CE2004");
    };
    const std::string separadas = hacer([] {});
    // Without this check, two runs that both produced nothing would compare as equal further down.
    ASSERT_NE(separadas.find("1B2222222HD\r\n"), std::string::npos);
    struct Caso {
        const char* nombre;
        std::vector<int> orden; // the declarations' places in the work file
        const char* despues;    // bytes after the last declaration
        int64_t presentador;    // bytes of the presenter's record; -1 its true length
    };
    // The first case is the plain layout. Each of the others breaks one condition: the order, the
    // end of the file, the presence of the presenter's record or its stated length. All must still
    // give the reference bytes.
    for (const Caso& c :
         {Caso{"in order and alone", {0, 1, 2}, "", -1}, Caso{"out of order", {2, 0, 1}, "", -1},
          Caso{"something after them", {0, 1, 2}, "9SOBRA\r\n", -1},
          Caso{"no presenter's record in it", {0, 1, 2}, "", 0},
          Caso{"a presenter's record of another length", {0, 1, 2}, "", 5}}) {
        const std::string comun = hacer([&] {
            const std::string registro = presentador->registros.front() + "\r\n";
            std::string texto = c.presentador == 0 ? std::string() : registro;
            presentador->disco = Ruta("comun.ktd");
            // For the value 5 the whole record is written but five bytes are declared, so the
            // stated length disagrees with where the first declaration starts.
            presentador->longitud = c.presentador < 0 ? static_cast<int64_t>(registro.size()) : c.presentador;
            std::vector<std::string> tramos(lineas.size());
            for (size_t i = 0; i < lineas.size(); ++i)
                for (const auto& l : lineas[i])
                    tramos[i] += l + "\r\n";
            // Indexed by declaration, not by place in the file. The blocks take 45, 13 and 29
            // bytes, so with the order 2, 0, 1 and a presenter's record of R bytes, declaration 2
            // starts at R, declaration 0 at R+29 and declaration 1 at R+74.
            std::vector<int64_t> inicios(lineas.size());
            for (const int i : c.orden) {
                inicios[static_cast<size_t>(i)] = static_cast<int64_t>(texto.size());
                texto += tramos[static_cast<size_t>(i)];
            }
            pruebas::Escribir(presentador->disco, texto + c.despues);
            for (size_t i = 0; i < lineas.size(); ++i) {
                // The cast holds because Declaracion, which filled this list, creates
                // DeclaracionPrueba objects.
                auto& d = static_cast<DeclaracionPrueba&>(*presentacion.colDeclaraciones[i]);
                d.disco = presentador->disco;
                d.inicio = inicios[i];
                d.longitud = static_cast<int64_t>(tramos[i].size());
            }
        });
        EXPECT_EQ(comun, separadas) << c.nombre;
    }
}

// A work file written as its parts is the diskette file where it lies, its part files renamed
// into the destination; one with a line that holds a CR of its own goes out from a file of its
// own, line by line. Either way the file is the one that separate files give.
TEST_F(Disquete, AWorkFileWrittenAsItsPartsGivesTheFileThatSeparateFilesGive)
{
    struct Caso {
        const char* nombre;
        std::vector<std::vector<std::string>> lineas;
        bool renombrado; // the destination's files are the parts written
    };
    std::vector<std::string> primera, segunda;
    // Each line has 3 + 9 + 238 = 250 characters, 252 bytes with its line end, so 3000 of them
    // make 756,000 bytes per declaration, enough for the case that needs one to run across two
    // parts.
    for (int i = 0; i < 3000; ++i) {
        primera.push_back("2FR" + std::to_string(100000000 + i) + std::string(238, 'A'));
        segunda.push_back("2DE" + std::to_string(100000000 + i) + std::string(238, 'B'));
    }
    const Caso casos[] = {
        {"one part", {{"1A1111111HD", "2FR123456789AB"}, {"1B2222222HD"}}, true},
        {"a declaration across two parts",
         {Lineas({"1A1111111HD"}) + primera, Lineas({"1B2222222HD"}) + segunda},
         true},
        {"a line with a CR of its own",
         {Lineas({"1A1111111HD", "2FR12\r3456789AB"}) + primera, {"1B2222222HD"}},
         false},
    };
    for (const Caso& c : casos) {
        const auto hacer = [&](bool enPartes) {
            presentacion.colDeclaraciones.clear();
            presentador->disco.clear();
            presentador->longitud = -1;
            presentador->partes.clear();
            for (const auto& l : c.lineas)
                Declaracion(l);
            // Declared outside the if so that the writer lives until the lambda returns, after the
            // presentation that reads from its folder has ended.
            rumbo::clsPartesDisco escritor;
            std::vector<ino_t> inodos;
            if (enPartes) {
                EXPECT_TRUE(escritor.booCrear());
                EXPECT_TRUE(escritor.booEscribir(presentador->registros.front()));
                presentador->disco = escritor.strCarpeta();
                presentador->longitud = escritor.lngBytes();
                // A declaration's place is measured with the writer's running byte count: the
                // count before its lines is the start, and the growth after them is the length.
                // This relies on writing the presenter's record first and the declarations one
                // after another.
                for (size_t i = 0; i < c.lineas.size(); ++i) {
                    auto& d = static_cast<DeclaracionPrueba&>(*presentacion.colDeclaraciones[i]);
                    d.disco = escritor.strCarpeta();
                    d.inicio = escritor.lngBytes();
                    for (const auto& l : c.lineas[i])
                        EXPECT_TRUE(escritor.booEscribir(l));
                    d.longitud = escritor.lngBytes() - d.inicio;
                }
                // The parts are asked for after the flush, and their inodes are noted before the
                // run, since afterwards the files may lie under other names.
                EXPECT_TRUE(escritor.booVolcar());
                presentador->partes = escritor.colPartes();
                for (const auto& t : presentador->partes)
                    inodos.push_back(IdDeFichero(t.strFichero));
            }
            PresentacionAbierta p;
            Abrir(p);
            bool cancelado = true;
            EXPECT_TRUE(p.booSeleccionarUnidad(cancelado)) << c.nombre;
            p.Terminar();
            // Hides the fixture's member of the same name inside this lambda. Being sorted by file
            // name, the map compares equal whatever order the directory is listed in.
            std::map<std::string, std::string> ficheros;
            // Stays true when each file in the destination has the inode of a written part; a
            // single copied file makes it false. Without parts it starts false, which is what the
            // reference run expects.
            bool renombrado = !inodos.empty();
            for (const auto& e : std::filesystem::directory_iterator(destino)) {
                ficheros[e.path().filename().string()] = pruebas::Leer(e.path().string());
                renombrado = renombrado && std::find(inodos.begin(), inodos.end(),
                                                     IdDeFichero(e.path().string())) != inodos.end();
            }
            EXPECT_EQ(renombrado, enPartes && c.renombrado) << c.nombre;
            return ficheros;
        };
        const auto separadas = hacer(false);
        EXPECT_FALSE(separadas.empty()) << c.nombre;
        EXPECT_TRUE(hacer(true) == separadas) << c.nombre;
    }
}

// With no presenter records the first line of the file is the declarant's own, and the name CE2004
// has to come from declarante.ejercicio, as lngEjercicio is still 0 just before the run.
TEST_F(Disquete, WithoutPresenterRecordsTheFileBeginsWithTheFirstDeclarantAndTakesItsExercise)
{
    presentador->registros.clear();
    auto d = Declaracion({"1A1111111HD", "2FR123456789AB"});
    d->declarante.ejercicio = 2004;
    EXPECT_EQ(presentacion.lngEjercicio(), 0);
    bool cancelado = true;
    ASSERT_TRUE(presentacion.booSeleccionarUnidad(cancelado));
    EXPECT_EQ(pruebas::Leer(destino + "/CE2004"), "1A1111111HD\r\n2FR123456789AB\r\n");
}

TEST_F(Disquete, AMissingDeclarationFileFailsBeforeTheDestinationAndCountsAsCancelled)
{
    auto d = Declaracion({"1A1111111HD"});
    // Points at a path where nothing was written, so reading the declaration fails although the
    // destination folder is ready.
    d->disco = Ruta("no_existe.ktd");
    bool cancelado = false;
    EXPECT_FALSE(presentacion.booSeleccionarUnidad(cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_FALSE(std::filesystem::exists(destino + "/CE2004"));
}

TEST_F(Disquete, TerminarReleasesTheDeclarationsAndDeletesTheWorkFile)
{
    auto d = Declaracion({"1A1111111HD"});
    // The work file is expected to exist before any step has run, which gives the check after
    // Terminar its meaning.
    ASSERT_TRUE(std::filesystem::exists(presentacion.strFicheroDisco));
    presentacion.Terminar();
    EXPECT_TRUE(d->terminada);
    EXPECT_TRUE(presentacion.colDeclaraciones.empty());
    EXPECT_FALSE(std::filesystem::exists(presentacion.strFicheroDisco));
    // The fixture's TearDown calls Terminar once more, so repeated calls are part of normal use.
    presentacion.Terminar(); // again, with the file gone: nothing happens
}

TEST(DomicilioCorto, TheStreetNameIsCutSoThatTheAddressFitsIn25Characters)
{
    struct Caso {
        const char *siglas, *via;
        int32_t num;
        const char *escalera, *piso, *puerta, *esperado;
        bool cabe;
    };
    // In the first case "CL " and " 12" take 6 of the 25 places, leaving 19 for the street: A to
    // S. The accented case keeps 20 letters, so characters are counted, not bytes. A number 0 and
    // an empty stair leave their separators, hence three spaces after MAYOR. In the last case the
    // parts after the street pass 25 by themselves, so the street stays whole and cabe is false.
    const Caso casos[] = {
        {"CL", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 12, "", "", "", "CL ABCDEFGHIJKLMNOPQRS 12", true},
        {"CL", "MAYOR", 0, "", "2", "A", "CL MAYOR   2 A", true},
        {"AV", "ÑÇÁÉÍÓÚÜÑÇÁÉÍÓÚÜÑÇÁÉÍÓÚÜ", 1, "", "", "", "AV ÑÇÁÉÍÓÚÜÑÇÁÉÍÓÚÜÑÇÁÉ 1", true},
        {"PZ", "SOL", 7, "   ", "", "", "PZ SOL 7 ", true},
        {"CL", "LARGA", 12345, "ESCALERA-IZQUIERDA", "PISO-1", "", "CL LARGA 12345 ESCALERA-IZQUIERDA PISO-1",
         false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of the expected value, so a call that left it untouched would
        // fail the check.
        bool cabe = !c.cabe;
        EXPECT_EQ(modimp::strDomicilioCorto(c.siglas, c.via, c.num, c.escalera, c.piso, c.puerta, cabe),
                  c.esperado);
        EXPECT_EQ(cabe, c.cabe) << c.esperado;
    }
    EXPECT_EQ(modimp::strNombreFicheroDisco(2003), "CE2003");
}
