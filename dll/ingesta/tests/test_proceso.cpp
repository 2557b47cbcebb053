// The processing run and the import run without a display: identification, counters,
// parents, the rejected log, both character sets, every line end, and what reaches the host.
#include "Ayuda.h"

#include "dll/ingesta/clsAsistenteImportacion.h"

#include "plataforma/Ini.h"
#include "plataforma/PaginaCodigos.h"

#include <tuple>

using namespace prueba;
using ingesta::clsAsistenteImportacion;
using ingesta::clsDatoImp;
using plataforma::Coleccion;

namespace
{
// Runs the import wizard from end to end on small generated files, with HostPrueba as the host
// that answers the checks and records what it is given. Records are put together as text, turned
// into bytes of one character set by Fichero and handed to a wizard made by Asistente. A test then
// calls CargarPanelProceso and ProcesarFichero, which classify the lines and keep the accepted
// data, and where needed RealizarImportacion, which passes those data to the host. Host answers
// and callbacks are set before the step that uses them. The manager and the host last for the
// whole test, so what the host recorded has to be cleared between runs that are counted apart.
class Proceso : public pruebas::ConCarpeta
{
  protected:
    Proceso()
    {
        setenv("KTB_DATOS", m_dir.c_str(), 1);
        gestor.StrFicheroINI(Ruta("TR917_2003.INI"));
        // EXPECT is used throughout, as a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(gestor.booInicializar(CrearBDL(Ruta("TR917_BDL.mdb"))));
        std::string aviso;
        EXPECT_TRUE(gestor.booAgregarFormato("QOT2002", Datos("F_IMP.TXT"), "Formato fijo", false, aviso));
        // One existing declaration that can be chosen as a parent instead of reading one from the
        // file.
        auto lista = plataforma::NuevaColeccion();
        auto fila = plataforma::NuevaColeccion();
        fila->Add(std::string("B44444444"), "K_28");
        fila->Add(std::string("2004"), "K_25");
        fila->Add(std::string("EXISTENTE"), "NOMBRE");
        fila->Add(std::string("1T"), "K_26");
        fila->Add(std::string("Primer trimestre"), "DES_CAS");
        fila->Add(std::string("Lehen hiruhilekoa"), "DES_EUS");
        // The text under which the host is told of the chosen element; a later test compares it in
        // full.
        fila->Add(std::string("B44444444 - EXISTENTE - 2004 1T"), "NOMBRE_LISTA_IMP");
        lista->Add(fila);
        EXPECT_TRUE(gestor.booAgregarListaCOL(lista, "LST_DECLARANTES"));
        gestor.objAppImportacion(host);
    }

    // The wizard with every entity ticked and the file chosen.
    clsAsistenteImportacion& Asistente(const std::string& fichero, int juego = 0)
    {
        // Replaces the wizard of an earlier call, so a reference obtained before is no longer
        // valid.
        asistente = std::make_unique<clsAsistenteImportacion>(gestor);
        asistente->strFicheroLog(Ruta("Importacion.Log"));
        // Cargar brings in the remembered settings, so the choices of the test have to come after
        // it.
        asistente->Cargar();
        for (long n = 0; n < asistente->lngNumEntidades(); ++n)
            asistente->Marcar(n, true);
        asistente->ElegirJuego(juego);
        asistente->strFichero(fichero);
        return *asistente;
    }

    // The line end goes between records, and after the last one only when finEnUltima is set; by
    // default the file stops right after its last record. Each call writes a new file, numbered by
    // m_ficheros.
    std::string Fichero(const std::vector<std::string>& lineas, const std::string& fin, bool oem,
                        bool finEnUltima = false)
    {
        std::string texto;
        for (size_t i = 0; i < lineas.size(); ++i)
            texto += lineas[i] + ((i + 1 < lineas.size() || finEnUltima) ? fin : "");
        const std::string bytes = oem ? plataforma::Utf8AOem(texto, '?') : plataforma::Utf8AAnsi(texto, '?');
        return Crear("datos_" + std::to_string(++m_ficheros) + ".txt", bytes);
    }

    std::vector<std::string> Ejemplo() const
    {
        // Eleven lines. Eight are records of a known type; the other three fit no format: "HOLA",
        // the operation with letters in place of its amount, and the one starting with Z. Of the
        // eight, the country XX and the operation of B22222222, which is not the declarant above
        // it, are rejected, and the zero base is only erroneous, so six data are kept.
        return {
            Declarante("B11111111", 2004, "1T", "Ñandú S.A."),
            Operacion("B11111111", "FR", "FR12345678901", "Société Générale", "E", 12345),
            Operacion("B11111111", "XX", "XX1", "País raro", "E", 10),
            Operacion("B11111111", "DE", "DE123456789", "Base cero", "E", 0),
            Operacion("B22222222", "IT", "IT12345678901", "Otro declarante", "E", 7),
            "HOLA",
            "2B11111111FRFR12345678901  NOMBRE              EABCDEFGHIJK",
            // A record type that no format has (an over-long record is a record of its type).
            "Z" + Operacion("B11111111", "FR", "FR1", "Larga", "E", 1).substr(1),
            Rectificacion("B11111111", "FR", 500),
            Declarante("B33333333", 2004, "2T", "Çà et là"),
            Operacion("B33333333", "IT", "IT123", "Último", "A", 99),
        };
    }

    ingesta::clsGesImportacion gestor;
    std::shared_ptr<HostPrueba> host = std::make_shared<HostPrueba>();
    // Built on a reference to gestor and declared after it, so it is destroyed first.
    std::unique_ptr<clsAsistenteImportacion> asistente;
    int m_ficheros = 0;
};

// Sums up the kept data as "ENTITY:NAME" in their stored order. The name is under K_2 for a
// declarant and under K_52 for the rest; a rectification has no K_52 and ends at the colon.
std::vector<std::string> NombresGuardados(const clsAsistenteImportacion& a)
{
    std::vector<std::string> r;
    for (const auto& v : a.colDatosImportar()) {
        const auto d = v.Como<clsDatoImp>();
        const auto mac = d->colMac(); // a map of its own, held while its item is read
        const plataforma::Variant* nombre = mac->Buscar(d->strEntidad() == "DECLARANTE" ? "K_2" : "K_52");
        r.push_back(d->strEntidad() + ":" + (nombre ? plataforma::Trim(nombre->CStr()) : std::string()));
    }
    return r;
}
} // namespace

// The parameters are the character set (0 ANSI, 1 OEM), the line end, and whether the last line
// has one. The expected figures are the same for all of them.
class ProcesoJuegoYFin : public Proceso,
                         public ::testing::WithParamInterface<std::tuple<int, std::string, bool>>
{
};

TEST_P(ProcesoJuegoYFin, CadaRegistroSeClasificaYElUltimoTambien)
{
    const auto [juego, fin, finEnUltima] = GetParam();
    auto& a = Asistente(Fichero(Ejemplo(), fin, juego == 1, finEnUltima), juego);
    // Has to be set before the processing, which is when the host is asked; it leads to the
    // question about replacing.
    host->existentes = {"B33333333"};
    a.CargarPanelProceso();
    a.ProcesarFichero();
    ASSERT_FALSE(a.booFallo()) << plataforma::Grabador().Avisos().size();
    const auto& f = a.colFilasProceso();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(std::make_tuple(f[0].lngProcesados, f[0].lngCorrectos, f[0].lngErroneos, f[0].lngRechazados),
              std::make_tuple(2L, 2L, 0L, 0L));
    // Five operations: FR and the final IT are correct, DE with base zero is erroneous, XX and the
    // one of B22222222 are rejected.
    EXPECT_EQ(std::make_tuple(f[1].lngProcesados, f[1].lngCorrectos, f[1].lngErroneos, f[1].lngRechazados),
              std::make_tuple(5L, 2L, 1L, 2L));
    EXPECT_EQ(std::make_tuple(f[2].lngProcesados, f[2].lngCorrectos, f[2].lngErroneos, f[2].lngRechazados),
              std::make_tuple(1L, 1L, 0L, 0L));
    // Host rejections and the three lines no format accepts.
    EXPECT_EQ(a.lngOtros(), 5);
    EXPECT_TRUE(a.booPreguntarSustituir());
    EXPECT_TRUE(a.booHayErroneos());
    EXPECT_TRUE(a.booHayDatosImportar());
    // An erroneous record is kept along with the correct ones, as BASE CERO shows, while rejected
    // ones leave no trace here.
    EXPECT_EQ(NombresGuardados(a),
              (std::vector<std::string>{"DECLARANTE:ÑANDU S.A.", "OPERACION:SOCIETE GENERALE",
                                        "OPERACION:BASE CERO", "RECTIFICACION:", "DECLARANTE:CA ET LA",
                                        "OPERACION:ULTIMO"}));
    // As many rows as operations kept: two correct and one erroneous.
    EXPECT_EQ(f[1].colFilas.size(), 3u);
    EXPECT_EQ(f[1].colColumnas[4].strTitulo, "Nombre");
}

// Two character sets, three line ends and two endings make twelve runs.
INSTANTIATE_TEST_SUITE_P(JuegosYFinesDeLinea, ProcesoJuegoYFin,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values("\r\n", "\n", "\r"),
                                            ::testing::Values(false, true)));

// The marks of the entities are remembered: a first load writes every entity unmarked into a
// new file of settings, each mark (with the entities it brings along) is written, and a new
// wizard loads the marks the last one left.
TEST_F(Proceso, LasMarcasQuedanEnLosAjustesYUnAsistenteNuevoLasLee)
{
    // Not made with Asistente, which would tick every entity and hide the first state.
    clsAsistenteImportacion a(gestor);
    a.Cargar();
    const long n = a.lngNumEntidades();
    ASSERT_GT(n, 1);
    // The default "?" tells a key that was never written from one written as "0".
    for (long i = 0; i < n; ++i)
        EXPECT_EQ(plataforma::GetPrivateProfileString("Importacion", "Entidad_" + std::to_string(i), "?", 256,
                                                      Ruta("TR917_2003.INI")),
                  "0");
    // Ticks the first, then the last while the first is still ticked, then unticks the first, so
    // both changes are read back in a mixed state.
    for (const auto& [entidad, marcada] :
         std::vector<std::pair<long, bool>>{{0, true}, {n - 1, true}, {0, false}}) {
        a.Marcar(entidad, marcada);
        EXPECT_EQ(a.booMarcada(entidad), marcada);
        clsAsistenteImportacion otro(gestor);
        otro.Cargar();
        // Compares every entity and not just the changed one, since a mark can bring others along.
        for (long i = 0; i < n; ++i)
            EXPECT_EQ(otro.booMarcada(i), a.booMarcada(i)) << entidad << " " << i;
    }
}

TEST_F(Proceso, ElRegistroDeLaRejillaYLosPadresSiguenElOrdenDelFichero)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\r\n", false));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    // Each record's parent is the latest declarant; rejected records still take a key.
    EXPECT_EQ(host->validados[0], "DECLARANTE:K_1<");
    // The recorded text is the entity, its own key and, after "<", its parent's key; a declarant
    // has nothing there.
    EXPECT_EQ(host->validados[1], "OPERACION:K_2<K_1");
    // The eight records of known type take K_1 to K_8, with the second declarant at K_7. The three
    // lines that fit no format take no key.
    EXPECT_EQ(host->validados.back(), "OPERACION:K_8<K_7");
    EXPECT_EQ(plataforma::Trim(a.colFilasProceso()[1].colFilas[0][3]), "FR12345678901");
}

TEST_F(Proceso, ElLogGuardaCadaRechazoConSusMensajes)
{
    auto& a = Asistente(Fichero({Declarante("B11111111", 2004, "1T", "X"), "HOLA"}, "\n", false));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    EXPECT_EQ(a.lngRechazados(), 1);
    const std::string log = Contenido("Importacion.Log");
    // The number counts rejections and not lines of the file: HOLA is the second line and is
    // logged as 1.
    EXPECT_EQ(log, "      1  HOLA\r\n \r\n          * El registro no pertenece a ninguno de los formatos "
                   "posibles.\r\n \r\n");
}

TEST_F(Proceso, UnHijoSinPadreSeRechazaSinValidar)
{
    // No declarant comes before it and none was chosen, so the record has no parent. It counts as
    // processed and rejected, and the host is never asked about it.
    auto& a = Asistente(Fichero({Operacion("B11111111", "FR", "FR1", "Huérfana", "E", 5)}, "\n", false));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    EXPECT_EQ(a.colFilasProceso()[1].lngProcesados, 1);
    EXPECT_EQ(a.colFilasProceso()[1].lngRechazados, 1);
    EXPECT_TRUE(host->validados.empty());
    EXPECT_EQ(a.colDatosImportar().Count(), 0);
    // The log is written in ANSI, so it is converted before looking for a text with an accent.
    EXPECT_NE(
        plataforma::AnsiAUtf8(Contenido("Importacion.Log")).find("El registro no tiene a quién asociarse."),
        std::string::npos);
}

TEST_F(Proceso, UnDeclaranteSinNifDetieneElRestoDelFichero)
{
    std::vector<std::string> lineas = {Declarante("", 2004, "1T", "Sin NIF")};
    for (int i = 0; i < 1000; ++i)
        lineas.push_back(Operacion("B11111111", "FR", "FR1", "X", "E", 1));
    auto& a = Asistente(Fichero(lineas, "\n", false));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    // Only the declarant gets to the host. It is refused, and the thousand operations below it are
    // rejected without being checked, which gives 1001 with the declarant.
    EXPECT_EQ(host->validados.size(), 1u);
    EXPECT_EQ(a.lngOtros(), 1001);
    EXPECT_FALSE(a.booHayDatosImportar());
    // The log stops at 500 entries.
    const std::string log = Contenido("Importacion.Log");
    EXPECT_NE(log.find("    500  "), std::string::npos);
    EXPECT_EQ(log.find("    501  "), std::string::npos);
}

// The chooser sits on the parent's row: with the declarants not imported, the file's operations
// and rectifications hang from the declaration chosen there.
TEST_F(Proceso, ElementoExistenteElegidoComoPadre)
{
    auto& a = Asistente(
        Fichero({Operacion("B44444444", "FR", "FR1", "Hija", "E", 5), Rectificacion("B44444444", "FR", 500)},
                "\n", false));
    // The list of existing elements opens only while its entity is unticked, that is, when its
    // records will not come from the file.
    EXPECT_FALSE(a.booListaHabilitada(0));
    a.Marcar(0, false);
    EXPECT_FALSE(a.booMarcada(0));
    // Unticking an entity leaves the others ticked (none names it as associated).
    EXPECT_TRUE(a.booMarcada(1));
    EXPECT_TRUE(a.booMarcada(2));
    EXPECT_TRUE(a.booListaHabilitada(0));
    EXPECT_FALSE(a.booListaVisible(1));
    EXPECT_FALSE(a.booListaVisible(2));
    std::string foco;
    // Nothing is chosen in the list yet, so the step is refused and foco names the control to go
    // to.
    EXPECT_FALSE(a.booValidarPaso0(foco));
    EXPECT_EQ(foco, "cboDatos(0)");
    // Entity 0 and row 0, the single declaration that the fixture put in the list.
    a.Elegir(0, 0);
    EXPECT_TRUE(a.booValidarPaso0(foco));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    // The chosen element is passed to the host first and takes K_1, so the file's two records get
    // K_2 and K_3, both with K_1 as parent.
    ASSERT_EQ(host->noImportables.size(), 1u);
    EXPECT_EQ(host->noImportables[0], "DECLARANTE:B44444444 - EXISTENTE - 2004 1T:K_1");
    ASSERT_EQ(host->validados.size(), 2u);
    EXPECT_EQ(host->validados[0], "OPERACION:K_2<K_1");
    EXPECT_EQ(host->validados[1], "RECTIFICACION:K_3<K_1");
    // The chosen declaration counts as correct although no line of the file holds it.
    EXPECT_EQ(a.colFilasProceso()[0].lngCorrectos, 1);
    EXPECT_TRUE(a.booPreguntarSustituir());
    const auto nombres = NombresGuardados(a);
    ASSERT_GE(nombres.size(), 2u);
    EXPECT_EQ(nombres[0].substr(0, 11), "DECLARANTE:");
    EXPECT_EQ(nombres[1], "OPERACION:HIJA");
}

TEST_F(Proceso, FicherosVaciosBinariosYCortadosNoRompenNada)
{
    std::string binario;
    // 37 is odd, so every 256 steps run through each byte value once: NUL and both line end
    // characters each come up 16 times in the 4096 bytes.
    for (int i = 0; i < 4096; ++i)
        binario += static_cast<char>((i * 37) % 256);
    for (const std::string& contenido :
         {std::string(), binario, std::string("1B1\r\n\r\n\n"), std::string(1, '\0')}) {
        auto& a = Asistente(Crear("raro_" + std::to_string(++m_ficheros), contenido));
        a.CargarPanelProceso();
        a.ProcesarFichero();
        EXPECT_FALSE(a.booFallo());
        EXPECT_FALSE(a.booHayDatosImportar());
        EXPECT_EQ(a.colFilasProceso()[0].lngCorrectos, 0);
    }
}

TEST_F(Proceso, CancelarElProcesoConservaLoLeido)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\n", false));
    int lineas = 0;
    a.fnProgreso = [&](const clsAsistenteImportacion::Progreso& p) {
        EXPECT_LE(p.lngBytes, p.lngTotal);
        // Returning true stops the run. On the third call the declarant and the first operation
        // have been kept.
        return ++lineas == 3;
    };
    a.CargarPanelProceso();
    a.ProcesarFichero();
    EXPECT_TRUE(a.booCancelada());
    EXPECT_EQ(a.colDatosImportar().Count(), 2);
}

TEST_F(Proceso, ElProgresoLlegaAlCienPorCienConFinesDeUnCaracter)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\n", false, true));
    clsAsistenteImportacion::Progreso ultimo;
    a.fnProgreso = [&](const clsAsistenteImportacion::Progreso& p) {
        // Only the last report matters, so each one overwrites the one before.
        ultimo = p;
        return false;
    };
    a.CargarPanelProceso();
    a.ProcesarFichero();
    // The file ends in a line end of one byte. Counting two for each line would overshoot the
    // total by eleven.
    EXPECT_EQ(ultimo.lngBytes, ultimo.lngTotal);
    EXPECT_EQ(ultimo.strPorcentaje(), "100,00%");
}

TEST_F(Proceso, LaImportacionPasaCadaDatoConSusPadresYElSiguiente)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\n", false));
    host->existentes = {"B33333333"};
    host->mensajesPorImportar = {"aviso"};
    a.CargarPanelProceso();
    a.ProcesarFichero();
    // Option 1 asks for replacing. It takes effect because the host knows B33333333, and then
    // holds for the whole run: the datum checked below belongs to another declarant.
    a.intOpcion(1);
    EXPECT_TRUE(a.booValidarPaso2());
    a.RealizarImportacion();
    ASSERT_EQ(host->importados.size(), 6u);
    EXPECT_TRUE(host->antes);
    EXPECT_EQ(host->despues, 1);
    EXPECT_EQ(host->importados[1].nif, "B11111111");
    // Each call also names the entity of the datum that follows, here the operation with base
    // zero; the last one gets an empty name.
    EXPECT_EQ(host->importados[1].siguiente, "OPERACION");
    EXPECT_TRUE(host->importados[1].reemplazar);
    EXPECT_EQ(host->importados.back().siguiente, "");
    // The host returns one message for each of the six data.
    EXPECT_EQ(a.lstErrores().size(), 6u);
}

TEST_F(Proceso, CadaDatoRecibeLaCadenaQueSeLePasoComoSiguienteAunqueElHostLaCambie)
{
    for (const bool vaciar : {false, true}) {
        auto& a = Asistente(Fichero(Ejemplo(), "\n", false));
        // In the second round the host empties the chain it was given for the next datum; the next
        // call must still receive it whole.
        host->vaciarSiguiente = vaciar;
        // The host goes on recording from one round to the next, so the list starts afresh.
        host->importados.clear();
        a.CargarPanelProceso();
        a.ProcesarFichero();
        a.RealizarImportacion();
        const auto& im = host->importados;
        ASSERT_EQ(im.size(), 6u);
        for (size_t i = 1; i < im.size(); ++i) {
            EXPECT_FALSE(im[i].cadena.empty());
            // What was announced as next in one call must be exactly what the following call
            // receives.
            EXPECT_EQ(im[i].cadena, im[i - 1].cadenaSiguiente) << vaciar << " " << i;
        }
        // The first operation's chain holds its declarant's very map.
        EXPECT_EQ(im[0].entidad, "DECLARANTE");
        EXPECT_NE(im[1].cadena.find(im[0].cadena), std::string::npos) << im[1].cadena;
        EXPECT_EQ(im.back().cadenaSiguiente, "");
    }
}

TEST_F(Proceso, ElHostPuedeConsumirElSiguienteDato)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\n", false));
    // While it handles datum 2 the host also takes datum 3, the one with base zero, so five calls
    // are left and the third is the rectification.
    host->saltarEn = 2;
    a.CargarPanelProceso();
    a.ProcesarFichero();
    a.RealizarImportacion();
    // Datum 3 is skipped; datum 4 is passed normally.
    ASSERT_EQ(host->importados.size(), 5u);
    EXPECT_EQ(host->importados[2].entidad, "RECTIFICACION");
}

TEST_F(Proceso, SinPreguntaNoSeReemplazaYUnFalloDeshaceLaImportacion)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\n", false));
    // The host fails on its third datum, after two have already gone through with a message each.
    host->fallarEn = 3;
    host->mensajesPorImportar = {"aviso"};
    a.CargarPanelProceso();
    a.ProcesarFichero();
    a.intOpcion(1);
    // Drops earlier notices so that the one counted at the end comes from the import.
    plataforma::Grabador().Limpiar();
    a.RealizarImportacion();
    // The failing record ends the run: nothing after it reaches the host.
    EXPECT_EQ(host->importados.size(), 3u);
    // Option 1 was set, but no declaration existed beforehand and the question did not arise, so
    // it has no effect.
    EXPECT_FALSE(host->importados[1].reemplazar);
    EXPECT_EQ(host->despues, 0);
    EXPECT_TRUE(a.booFallo());
    EXPECT_TRUE(a.lstErrores().empty()) << "no message about records whose storing was undone";
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Realizar Importación");
}

TEST_F(Proceso, CancelarLaImportacionLaDeshace)
{
    auto& a = Asistente(Fichero(Ejemplo(), "\n", false));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    // The callback is asked before datum 3 is passed, so two have reached the host when it stops,
    // and the closing call is not made.
    a.fnAvanceImportacion = [](long i, long) { return i == 3; };
    a.RealizarImportacion();
    EXPECT_EQ(host->importados.size(), 2u);
    EXPECT_EQ(host->despues, 0);
}

TEST_F(Proceso, LasEleccionesSeRecuerdan)
{
    {
        // The file need not exist, since only its name is remembered.
        auto& a = Asistente(Ruta("x.txt"), 1);
        a.Marcar(2, false);
        a.GuardarFichero();
    }
    clsAsistenteImportacion b(gestor);
    b.Cargar();
    EXPECT_EQ(b.strFichero(), Ruta("x.txt"));
    EXPECT_EQ(b.intJuego(), 1);
    // Character set 1, the one for which the files are written as OEM, goes by the name ASCII.
    EXPECT_EQ(b.strJuego(), "ASCII");
    EXPECT_TRUE(b.booMarcada(0));
    EXPECT_FALSE(b.booMarcada(2));
    EXPECT_EQ(b.intFormato(), 0);
}

TEST_F(Proceso, LaRejillaDeFormatoListaLosCamposDeLasEntidadesMarcadas)
{
    auto& a = Asistente(Ruta("x.txt"));
    const auto& filas = a.FilasGridFormato();
    // The declarant has five fields and the other two entities seven each; unticking those two
    // below leaves the first five rows.
    ASSERT_EQ(filas.size(), 5u + 7u + 7u);
    EXPECT_EQ(filas[0][0], "Declarante");
    EXPECT_EQ(filas[0][1], "Tipo de registro");
    EXPECT_EQ(filas[0][5], "1");
    // The second field starts at 2, right after the one-character type, and is 9 long.
    EXPECT_EQ(filas[1][2], "2");
    EXPECT_EQ(filas[1][3], "9");
    // Fields can only be changed in a custom format, and this one is fixed.
    EXPECT_FALSE(a.booModificarCampoHabilitado());
    a.Marcar(1, false);
    a.Marcar(2, false);
    EXPECT_EQ(a.FilasGridFormato().size(), 5u);
}

TEST_F(Proceso, UnFicheroSinFinesDeLineaSeLeeEnTrozosAcotados)
{
    // A megabyte of binary data without a line end, read in pieces of 1,000 bytes: each piece
    // is a line no format accepts, the log stops at 500 entries and the run ends normally.
    std::string binario(1'000'000, '\0');
    // The bytes are 0xFF or letters from a to t, so neither CR nor LF can appear by chance.
    for (size_t i = 0; i < binario.size(); ++i)
        binario[i] = static_cast<char>(i % 7 == 0 ? 0xFF : 'a' + i % 20);
    auto& a = Asistente(Crear("grande.bin", binario));
    a.lngMaxLongitudLinea(1000);
    a.CargarPanelProceso();
    a.ProcesarFichero();
    EXPECT_FALSE(a.booFallo());
    EXPECT_EQ(a.lngOtros(), 1000);
    EXPECT_FALSE(a.booHayDatosImportar());
    // 500 entries of 1,000 bytes make half a million; the rest leaves 200 bytes an entry for its
    // number and message.
    EXPECT_LT(Contenido("Importacion.Log").size(), 600'000u);
}

class ProcesoFinEnBloques : public Proceso, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(ProcesoFinEnBloques, LosFinesDeLineaEntreBloquesDeLecturaNoPartenNiJuntanRegistros)
{
    // Hundreds of kilobytes: the reader's blocks end inside records and between CR and LF.
    std::vector<std::string> lineas{Declarante("B11111111", 2004, "1T", "Bloques S.A.")};
    // The amount is i + 1 because a base of zero would make the first operation erroneous.
    for (int i = 0; i < 4000; ++i)
        lineas.push_back(
            Operacion("B11111111", "FR", "FR12345678901", "Op " + std::to_string(i), "E", i + 1));
    auto& a = Asistente(Fichero(lineas, GetParam(), false, true));
    a.CargarPanelProceso();
    a.ProcesarFichero();
    ASSERT_FALSE(a.booFallo());
    const auto& f = a.colFilasProceso();
    EXPECT_EQ(std::make_tuple(f[0].lngProcesados, f[0].lngCorrectos), std::make_tuple(1L, 1L));
    EXPECT_EQ(std::make_tuple(f[1].lngProcesados, f[1].lngCorrectos), std::make_tuple(4000L, 4000L));
    // A record cut in two, or an empty line read between CR and LF, would show up here; two
    // records run together would lower the 4000 above.
    EXPECT_EQ(a.lngOtros(), 0);
}

INSTANTIATE_TEST_SUITE_P(FinesDeLinea, ProcesoFinEnBloques, ::testing::Values("\r\n", "\n", "\r"));

// A file of many more lines than are read ahead of the checks: every record keeps its own
// fields, in file order, and a run cancelled at any line keeps exactly the lines before it.
TEST_F(Proceso, UnFicheroLargoGuardaCadaRegistroConSusCamposYSeCancelaEnCualquierLinea)
{
    constexpr int kOperaciones = 3000;
    std::vector<std::string> lineas = {Declarante("B11111111", 2004, "1T", "Uno")};
    std::vector<std::string> esperados = {"DECLARANTE:UNO"}; // the format keeps names in capitals
    for (int i = 0; i < kOperaciones; ++i) {
        lineas.push_back(
            Operacion("B11111111", "FR", "FR12345678901", "Op " + std::to_string(i), "E", 100 + i));
        esperados.push_back("OPERACION:OP " + std::to_string(i));
    }
    // Written once and read again by each of the runs below.
    const std::string fichero = Fichero(lineas, "\r\n", false);
    {
        auto& a = Asistente(fichero);
        a.CargarPanelProceso();
        a.ProcesarFichero();
        EXPECT_FALSE(a.booCancelada());
        EXPECT_EQ(host->validados.size(), lineas.size());
        EXPECT_EQ(NombresGuardados(a), esperados);
    }
    // From the first line, where nothing is kept, to the last one, 3001 with the declarant.
    for (const int cancelada : {1, 2, 256, 257, 1025, 2000, kOperaciones + 1}) {
        host->validados.clear();
        auto& a = Asistente(fichero);
        int vistas = 0;
        // Compares with == so that a further call after the stop would go unanswered and raise
        // vistas, which is checked below.
        a.fnProgreso = [&](const clsAsistenteImportacion::Progreso&) { return ++vistas == cancelada; };
        a.CargarPanelProceso();
        a.ProcesarFichero();
        EXPECT_TRUE(a.booCancelada()) << cancelada;
        EXPECT_EQ(vistas, cancelada);
        // Lines already read ahead must not reach the host once the run is stopped.
        EXPECT_EQ(host->validados.size(), static_cast<size_t>(cancelada - 1)) << cancelada;
        // For 257 the kept data are the declarant and Op 0 to Op 254, 256 in all; for 1 the range
        // is empty.
        EXPECT_EQ(NombresGuardados(a),
                  std::vector<std::string>(esperados.begin(), esperados.begin() + cancelada - 1))
            << cancelada;
    }
}
