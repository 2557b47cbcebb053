// Eight copies of the real program on one data folder at once, each a process of its own:
// stations edit their declarants under the record lock, import through the import command,
// back up and restore through the backup commands. The moments that matter are ordered by
// the stations' answers (an import and a restore wait half way for the word to go on), never
// by sleeps. Nothing reported saved is lost, no declarant gets another's rows, every refusal
// is the program's clear message, and a restore puts back exactly what the backup held.
#include "DialogosFijos.h"
#include "main/pruebas/ProcesoPuesto.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/ingesta/F_IMPORTAR.h"
#include "main/app/ComandosUtilidades.h"
#include "main/app/ImportarDatos.h"
#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsGestorRed.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsOperacion.h"
#include "main/pruebas/AsistentePrueba.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Currency.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using prueba::DialogosFijos;
using prueba::ProcesoPuesto;
using prueba::Retenido;

const std::string MensajeExclusivo =
    "No se puede continuar: otro usuario está utilizando el programa. Pídale que salga e inténtelo de nuevo.";
const std::string MensajeBloqueado = "El declarante seleccionado está siendo utilizado por otro usuario.";
const std::string MensajeProgramaBloqueado = "El programa está bloqueado por otro usuario.";

// The station's side: the real program started on the data folder the environment names.
class PuestoPrograma : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    // The texts of the boxes shown since `desde`, joined by " | ".
    static std::string Cajas(size_t desde)
    {
        const auto& avisos = plataforma::Grabador().Avisos();
        std::string r;
        for (size_t i = desde; i < avisos.size(); ++i)
            r += (r.empty() ? "" : " | ") + avisos[i].texto;
        return r;
    }
    // Waits, inside the run, for the parent's word to go on.
    static void EsperarOrden(const char* p_strMomento)
    {
        ProcesoPuesto::Responder(p_strMomento);
        std::string linea;
        std::getline(std::cin, linea);
    }
    // Saves n operations of the open declarant's 2004 2T declaration through the model, each on
    // its own as the operation window saves it; the operators are named after `marca`.
    static void Guardar(const std::string& nif, long n, const std::string& marca)
    {
        auto& g = principal::Global();
        auto& o = *g.gobjManejadorObjetos;
        plataforma::Coleccion datos;
        auto dec = plataforma::NuevaColeccion();
        o.booCrearObjeto("DECLARANTE", *dec);
        o.AsignarValor("DECLARANTE", "NIF", plataforma::Variant(nif), *dec);
        auto decl = plataforma::NuevaColeccion();
        o.booCrearObjeto("DECLARACION", *decl);
        o.AsignarValor("DECLARACION", "EJERCICIO", plataforma::Variant(2004), *decl);
        o.AsignarValor("DECLARACION", "COD_PERIODO", plataforma::Variant("2T"), *decl);
        auto op = plataforma::NuevaColeccion();
        o.booCrearObjeto("OPERACION", *op);
        o.AsignarValor("OPERACION", "COD_PAIS", plataforma::Variant("FR"), *op);
        o.AsignarValor("OPERACION", "CLAVE", plataforma::Variant("E"), *op);
        o.AsignarValor("OPERACION", "NOM", plataforma::Variant("PUESTO " + marca), *op);
        o.AsignarValor("OPERACION", "BASE_IMP",
                       plataforma::Variant(*plataforma::Currency::desdeTexto("1.25")), *op);
        datos.Add(plataforma::Variant(dec), "DECLARANTE");
        datos.Add(plataforma::Variant(decl), "DECLARACION");
        datos.Add(plataforma::Variant(op), "OPERACION");
        const size_t inicio = plataforma::Grabador().Avisos().size();
        long hechas = 0, fallos = 0;
        for (long i = 0; i < n; ++i) {
            o.AsignarValor("OPERACION", "NIF_COM", plataforma::Variant(marca + std::to_string(100000 + i)),
                           *op);
            (principal::clsOperacion().booMEM_BAS(datos, datos, true, "C") ? hechas : fallos)++;
        }
        const size_t cajas = plataforma::Grabador().Avisos().size() - inicio;
        ProcesoPuesto::Responder("GUARDADO " + std::to_string(hechas) + " " + std::to_string(fallos) + " " +
                                 std::to_string(cajas) + " " + Cajas(inicio));
    }
};

TEST_F(PuestoPrograma, DISABLED_Atiende)
{
    plataforma::Grabador().Limpiar();
    auto mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
    if (!mdi) {
        ProcesoPuesto::Responder("RECHAZADO " + Cajas(0));
        principal::TR917_MAIN::LiberarGestores();
        return;
    }
    const auto& red = principal::VarGlobal::Global().gobjGestorRed;
    ProcesoPuesto::Responder("LISTO " + (red ? red->strUsuario() : std::string("sin red")));
    QPointer<principal::F_DECLARANTE> ventana;
    std::string abierto;
    for (std::string linea; std::getline(std::cin, linea);) {
        std::istringstream orden(linea);
        std::string verbo, a, b, c;
        orden >> verbo >> a >> b >> c;
        const size_t desde = plataforma::Grabador().Avisos().size();
        if (verbo == "EDITAR") {
            // The declarant's window, opened under its record lock as the declarant list does.
            ventana = principal::F_DECLARANTE::Abrir(mdi.get(), a, "C", nullptr);
            QApplication::processEvents();
            abierto = ventana ? a : std::string();
            ProcesoPuesto::Responder(ventana ? "ABIERTO" : "NO " + Cajas(desde));
        } else if (verbo == "GUARDAR") {
            Guardar(abierto, std::stol(a), b);
        } else if (verbo == "CERRAR") {
            if (ventana)
                ventana->reject();
            QApplication::processEvents();
            ProcesoPuesto::Responder(ventana ? "ABIERTA" : "OK");
        } else if (verbo == "IMPORTAR") {
            // a: the file; b: 0 add, 1 replace; c: "pausa" to wait half way through the writes.
            bool asistente = false;
            std::string resultado;
            principal::ImportarDatos::fnGuion() = [&](ingesta::F_IMPORTAR& w) {
                asistente = true;
                prueba::ElegirFicheroYDatos(w, a, 0);
                for (int paso = 1; paso <= 3; ++paso) {
                    if (paso == 3 && w.opt(0)->isEnabled())
                        w.opt(std::stoi(b))->click();
                    w.cmd(1)->click();
                    if (w.intPaso() != paso)
                        return;
                }
                resultado = w.findChild<QLabel*>("lbl(9)")->text().toStdString();
            };
            long escritas = 0;
            if (c == "pausa")
                deposito::BaseDatos::fnPaso([&](const char* p) {
                    if (std::string(p) == "sentencia" && ++escritas == 40)
                        EsperarOrden("EN MITAD");
                });
            mdi->findChild<QAction*>("mnuImportar(0)")->trigger();
            deposito::BaseDatos::fnPaso(nullptr);
            principal::ImportarDatos::fnGuion() = nullptr;
            // Any box of a run that went through is said after its outcome.
            const std::string cajas = Cajas(desde);
            ProcesoPuesto::Responder((asistente ? "IMPORTADO " + resultado : std::string("NO")) +
                                     (cajas.empty() ? "" : (asistente ? " | " : " ") + cajas));
        } else if (verbo == "SALVAR" || verbo == "RESTAURAR") {
            // a: the archive; b: "pausa" to wait once the archive is read and checked.
            principal::ComandosUtilidades::Dialogos(std::make_shared<DialogosFijos>(a));
            if (b == "pausa")
                principal::ComandosUtilidades::PasoRestauracion([](const char* p) {
                    if (std::string(p) == "comprobado")
                        EsperarOrden("EN MITAD");
                });
            mdi->findChild<QAction*>(verbo == "SALVAR" ? "mnuHacerCop(0)" : "mnuRecuperarCop(0)")->trigger();
            principal::ComandosUtilidades::PasoRestauracion(nullptr);
            principal::ComandosUtilidades::Dialogos(nullptr);
            ProcesoPuesto::Responder("FIN " + Cajas(desde));
        } else if (verbo == "FIN") {
            break;
        }
    }
    if (ventana)
        ventana->reject();
    mdi->Area()->closeAllSubWindows();
    mdi->close();
    mdi.reset();
    principal::TR917_MAIN::LiberarGestores();
}

// The parent's side: one copy of the program.
class Puesto : public ProcesoPuesto
{
  public:
    explicit Puesto(const std::string& datos)
        : ProcesoPuesto("PuestoPrograma.DISABLED_Atiende",
                        {{"KTB_DATOS", datos}, {"KTB_WINDIR", datos + "/win"}})
    {
    }
    // Started and joined: its user slot's name.
    std::string Unido()
    {
        const std::string r = Respuesta();
        EXPECT_EQ(r.rfind("LISTO Usuario_", 0), 0u) << r;
        return r;
    }
};

class OchoPuestos : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        KV_REQUIERE_ORACULO(pruebas::HayPrograma("sqlite3"), "sqlite3");
        // An installed local data folder with a presenter and six declarants, each with its
        // 2004 2T declaration.
        fs::create_directories(datos + "/win");
        std::ofstream(datos + "/TR917_2003.INI")
            << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
        fs::copy_file(std::string(KV_APP_DIR) + "/BDV.mdb", bde);
        fs::permissions(bde, fs::perms::owner_write, fs::perm_options::add);
        std::string guion = "INSERT INTO PERSONAS (NIF, NOM) VALUES ('B95123451', 'ASESORIA LARRAÑAGA SL');"
                            "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B95123451');";
        for (int i = 0; i < 6; ++i)
            guion += "INSERT INTO PERSONAS (NIF, NOM) VALUES ('" + Nif(i) + "', 'DECLARANTE " +
                     std::to_string(i) + "'); INSERT INTO DECLARANTES (NIF, TIPO) VALUES ('" + Nif(i) +
                     "', 'F'); INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('" + Nif(i) +
                     "', 2004, '2T');";
        Sqlite(guion);
    }
    // Valid NIFs of natural persons.
    static std::string Nif(int i)
    {
        const long n = 30000000 + i;
        return std::to_string(n) + "TRWAGMYFPDXBNJZSQVHLCKE"[n % 23];
    }
    std::string Sqlite(const std::string& sql)
    {
        const auto r = pruebas::Ejecutar("sqlite3", {"-batch", "-cmd", ".timeout 10000", bde, sql});
        EXPECT_TRUE(r.ok()) << r.errores;
        return r.salida;
    }
    // The operations of a declarant's 2004 2T declaration, by operator name: "name|count" lines.
    std::string Operaciones(int i)
    {
        return Sqlite("SELECT NOM, COUNT(*) FROM OPERACIONES WHERE NIF_DECL = '" + Nif(i) +
                      "' AND EJER_DECL = 2004 AND PERIODO_DECL = '2T' GROUP BY NOM ORDER BY NOM");
    }
    // An import file of the declarant's with n operations named `nombre`.
    std::string Fichero(const std::string& nombre, int i, int desde, int n)
    {
        std::string texto =
            prueba::RegistroDeclarante917(Nif(i), "DECLARANTE " + std::to_string(i), "2T") + "\r\n";
        for (int k = desde; k < desde + n; ++k)
            texto +=
                prueba::RegistroOperacion917(Nif(i), "DE", prueba::NifAleman(k), nombre, 1000 + k) + "\r\n";
        const std::string ruta = carpeta.Ruta(nombre + ".txt");
        EXPECT_TRUE(plataforma::EscribirFichero(ruta, plataforma::Utf8AAnsi(texto, '?')));
        return ruta;
    }
    // A station's saves, read from its answer: done, failed, boxes; every one reported.
    struct Guardado {
        long hechas = -1, fallos = -1, cajas = -1;
    };
    static Guardado Leer(Puesto& p)
    {
        std::istringstream r(p.Respuesta(120000));
        std::string palabra;
        Guardado g;
        r >> palabra >> g.hechas >> g.fallos >> g.cajas;
        EXPECT_EQ(palabra, "GUARDADO");
        return g;
    }

    pruebas::CarpetaTemporal carpeta{"kvocho"};
    std::string datos = carpeta.Ruta("datos");
    std::string bde = datos + "/TR917_BDE.mdb";
};

} // namespace

TEST_F(OchoPuestos, StationsEditImportBackUpAndRestoreAtOnceAndNothingIsLostOrMixed)
{
    constexpr int Editores = 5;
    constexpr long Guardadas = 40;
    const std::string archivo = carpeta.Ruta("copia.KTB");

    // Eight stations start at once: five editors, one importer, one backing up, one restoring.
    std::vector<std::unique_ptr<Puesto>> p;
    for (int i = 0; i < 8; ++i)
        p.push_back(std::make_unique<Puesto>(datos));
    std::set<std::string> usuarios;
    for (auto& s : p)
        usuarios.insert(s->Unido());
    EXPECT_EQ(usuarios.size(), 8u) << "each holds a slot of its own";
    Puesto &importa = *p[5], &salva = *p[6], &restaura = *p[7];

    // Each editor opens its declarant; another station asking for one of them is refused.
    for (int i = 0; i < Editores; ++i)
        ASSERT_EQ(p[i]->Orden("EDITAR " + Nif(i)), "ABIERTO") << i;
    EXPECT_EQ(importa.Orden("EDITAR " + Nif(0)), "NO " + MensajeBloqueado);
    EXPECT_EQ(restaura.Orden("EDITAR " + Nif(4)), "NO " + MensajeBloqueado);

    // While the editors save, an import, a backup and a restore are asked for: each is refused
    // with the message, since other stations are in, and changes nothing.
    const std::string fichero = Fichero("IMPORTADA", 0, 0, 200);
    for (int i = 0; i < Editores; ++i)
        p[i]->Enviar("GUARDAR " + std::to_string(Guardadas) + " E" + std::to_string(i));
    importa.Enviar("IMPORTAR " + fichero + " 1");
    salva.Enviar("SALVAR " + archivo);
    restaura.Enviar("RESTAURAR " + archivo);
    EXPECT_EQ(importa.Respuesta(), "NO " + MensajeExclusivo);
    EXPECT_EQ(salva.Respuesta(), "FIN " + MensajeExclusivo);
    EXPECT_EQ(restaura.Respuesta(), "FIN " + MensajeExclusivo);
    std::vector<long> hechas;
    for (int i = 0; i < Editores; ++i) {
        const Guardado g = Leer(*p[i]);
        EXPECT_EQ(g.hechas + g.fallos, Guardadas) << i;
        EXPECT_EQ(g.cajas, g.fallos) << "every failed save is reported (station " << i << ")";
        hechas.push_back(g.hechas);
        EXPECT_EQ(p[i]->Orden("CERRAR"), "OK");
    }
    EXPECT_FALSE(fs::exists(archivo));
    // Every save reported done is there, under its own declarant only.
    for (int i = 0; i < Editores; ++i)
        EXPECT_EQ(Operaciones(i),
                  hechas[i] > 0 ? "PUESTO E" + std::to_string(i) + "|" + std::to_string(hechas[i]) + "\n"
                                : "")
            << "declarant " << i;
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"),
              std::to_string(hechas[0] + hechas[1] + hechas[2] + hechas[3] + hechas[4]) + "\n");

    // The others leave; the import now runs alone. Half way, with its transaction open, a
    // station starting is refused; killed there, the import leaves nothing of itself.
    for (int i : {0, 1, 2, 3, 4, 6, 7})
        EXPECT_TRUE(p[i]->Terminar()) << i;
    const std::string antes = "PUESTO E0|" + std::to_string(hechas[0]) + "\n";
    importa.Enviar("IMPORTAR " + fichero + " 1 pausa");
    ASSERT_EQ(importa.Respuesta(), "EN MITAD");
    {
        Puesto tarde(datos);
        const std::string r = tarde.Respuesta();
        EXPECT_EQ(r.rfind("RECHAZADO " + MensajeProgramaBloqueado, 0), 0u) << r;
        EXPECT_TRUE(tarde.Fin());
    }
    EXPECT_EQ(Operaciones(0), antes);
    importa.Matar();
    EXPECT_EQ(Operaciones(0), antes) << "the killed import's journal is rolled back";
    // Another station imports to the end: replaced whole, the file's operations alone; then
    // added to another declarant.
    Puesto importador(datos);
    importador.Unido();
    importador.Enviar("IMPORTAR " + fichero + " 1 pausa");
    ASSERT_EQ(importador.Respuesta(), "EN MITAD");
    EXPECT_EQ(Operaciones(0), antes);
    importador.Enviar("SEGUIR");
    EXPECT_EQ(importador.Respuesta(), "IMPORTADO Importación terminada.");
    EXPECT_EQ(Operaciones(0), "IMPORTADA|200\n");
    EXPECT_EQ(importador.Orden("IMPORTAR " + Fichero("ANADIDA", 1, 500, 30) + " 0"),
              "IMPORTADO Importación terminada.");
    EXPECT_EQ(Operaciones(1), "ANADIDA|30\nPUESTO E1|" + std::to_string(hechas[1]) + "\n");
    for (int i = 2; i < Editores; ++i)
        EXPECT_EQ(Operaciones(i), "PUESTO E" + std::to_string(i) + "|" + std::to_string(hechas[i]) + "\n")
            << i;
    EXPECT_TRUE(importador.Terminar());

    // A backup made alone; then another station's edits, which the restore must take away.
    Puesto copia(datos);
    copia.Unido();
    const std::string respaldo = copia.Orden("SALVAR " + archivo);
    EXPECT_EQ(respaldo.rfind("FIN La copia de seguridad se ha realizado correctamente", 0), 0u) << respaldo;
    const std::string salvado = pruebas::VolcadoSqlite(bde);
    ASSERT_EQ(salvado.substr(0, 5), "'ok'\n");
    Puesto editor(datos);
    editor.Unido();
    ASSERT_EQ(editor.Orden("EDITAR " + Nif(5)), "ABIERTO");
    editor.Enviar("GUARDAR 25 E5");
    const Guardado g = Leer(editor);
    EXPECT_EQ(g.hechas, 25);
    EXPECT_EQ(editor.Orden("CERRAR"), "OK");
    EXPECT_TRUE(editor.Terminar());
    EXPECT_EQ(Operaciones(5), "PUESTO E5|25\n");
    // The station that made the backup is still in: the restore waits for it.
    Puesto recupera(datos);
    recupera.Unido();
    EXPECT_EQ(recupera.Orden("RESTAURAR " + archivo), "FIN " + MensajeExclusivo);
    EXPECT_EQ(Operaciones(5), "PUESTO E5|25\n");
    EXPECT_TRUE(copia.Terminar());
    recupera.Enviar("RESTAURAR " + archivo + " pausa");
    ASSERT_EQ(recupera.Respuesta(), "EN MITAD");
    {
        Puesto tarde(datos);
        const std::string r = tarde.Respuesta();
        EXPECT_EQ(r.rfind("RECHAZADO " + MensajeProgramaBloqueado, 0), 0u) << r;
        EXPECT_TRUE(tarde.Fin());
    }
    recupera.Enviar("SEGUIR");
    EXPECT_EQ(recupera.Respuesta(), "FIN La copia de seguridad se ha recuperado correctamente.");
    EXPECT_TRUE(recupera.Terminar());

    // The archive's state exactly, sound; every station gone, no slot or lock left.
    EXPECT_EQ(pruebas::VolcadoSqlite(bde), salvado);
    EXPECT_EQ(Operaciones(5), "");
    EXPECT_EQ(Sqlite("PRAGMA integrity_check; PRAGMA foreign_key_check"), "ok\n");
    EXPECT_EQ(
        pruebas::Ejecutar("sqlite3", {datos + "/KV91703RED.MDB", "SELECT COUNT(*) FROM BLOQUEOS"}).salida,
        "0\n");
    // The killed station's slot file alone may stay, held by no one, until its number is taken.
    int ficheros = 0;
    for (const auto& e : fs::directory_iterator(datos + "/_Usuarios")) {
        ++ficheros;
        EXPECT_FALSE(Retenido(e.path().string())) << e.path();
    }
    EXPECT_LE(ficheros, 1);
}
