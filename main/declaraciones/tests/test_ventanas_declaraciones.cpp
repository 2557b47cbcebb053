// A scripted offscreen session along the declaration road: declarant list, declarations, one
// declaration, its operations and rectifications added, changed and deleted, the counts and
// notices, the period change, the presentation, and the declarant's lock held and released.
// The edit dialogs, the locks and the presentation run stand in through their interfaces.
#include "main/pruebas/EntornoModelo.h"

#include "dll/deposito/Cursor.h"
#include "dll/ventanas/clsGestorPantallas.h"
#include "main/app/clsNavegacionDeclaraciones.h"
#include "main/arranque/VarGlobal.h"
#include "main/declaraciones/F_DECLARACION.h"
#include "main/declaraciones/F_DECLARACION_LISTA.h"
#include "main/declaraciones/F_DECLARANTE_LISTA.h"
#include "main/declaraciones/F_OPERACION_LISTA.h"
#include "main/declaraciones/F_RECTIFICACION_LISTA.h"
#include "main/presentacion/PresentacionDeclaracion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AplicacionQt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace
{

using namespace principal;
using plataforma::Coleccion;
using plataforma::Variant;

// The dialogs: each call runs the next scripted answer, which may write what the dialog
// would have saved.
class EdicionDoble : public iEdicionListas
{
    // Takes the front answer off the queue and calls it with the dialog's arguments. The return
    // type is deduced from both returns, so the empty value has to be of exactly the type the
    // queued function yields; one template therefore serves all five queues.
    template <class Q, class... A> static auto Siguiente(Q& q, A&&... a)
    {
        // An exhausted queue answers with an empty optional, which the windows take as the user
        // cancelling. Tests use this on purpose: a click with nothing queued plays a cancelled
        // dialog, with no script needed.
        if (q.empty())
            return decltype(q.front()(a...)){};
        // The answer is moved out and its slot dropped before it runs, because pop_front destroys
        // the element. A script could thus queue further answers while running without touching
        // the one in progress.
        auto f = std::move(q.front());
        q.pop_front();
        return f(a...);
    }

  public:
    // Answers are consumed strictly in the order they were pushed, one per dialog call. One that
    // no call consumes stays at the front and would answer a later call of the same kind, so a
    // test should queue just what its clicks will use.
    std::deque<std::function<std::optional<std::string>()>> declarantes;
    std::deque<std::function<std::optional<DatosPeriodo>(bool)>> periodos;
    std::deque<std::function<std::optional<ClaveOperacion>(const ClaveOperacion&, bool)>> operaciones;
    std::deque<std::function<std::optional<ClaveRectificacion>(const ClaveRectificacion&, bool)>>
        rectificaciones;
    std::deque<std::function<std::optional<std::string>(const std::string&)>> nifs;
    // Written before the answer is looked up, so a cancelled dialog is recorded too. A test that
    // wants to prove no dialog was asked for checks that this list is empty or has not grown.
    std::vector<std::string> llamadas;

    // The script receives no arguments here; the NIF asked for can only be checked through the
    // log, for example "Declarante 11111111H".
    std::optional<std::string> Declarante(const std::string& nif, const std::string&) override
    {
        llamadas.push_back("Declarante " + nif);
        return Siguiente(declarantes);
    }
    std::optional<std::string> CambiarNif(const std::string& nif, const std::string&) override
    {
        llamadas.push_back("CambiarNif " + nif);
        return Siguiente(nifs, nif);
    }
    // Only the new-or-change flag reaches the script. NIF, exercise and period go to the log,
    // where " alta" at the end marks a new declaration.
    std::optional<DatosPeriodo> Periodo(const std::string& nif, long ej, const std::string& per,
                                        const std::string&, bool alta) override
    {
        llamadas.push_back("Periodo " + nif + " " + std::to_string(ej) + " " + per + (alta ? " alta" : ""));
        return Siguiente(periodos, alta);
    }
    // The declaration's NIF, exercise and period are dropped, from the log as well. The key's
    // three parts are written without separators: country DE, number DE222 and key E give
    // "Operacion DEDE222E". Scripts get the key itself, so they can check which row the window had
    // selected.
    std::optional<ClaveOperacion> Operacion(const std::string&, long, const std::string&,
                                            const ClaveOperacion& c, const std::string&, bool alta) override
    {
        llamadas.push_back("Operacion " + c.strCodPais + c.strNifCom + c.strClave + (alta ? " alta" : ""));
        return Siguiente(operaciones, c, alta);
    }
    // Works as the operation dialog does, but the log leaves out the exercise and period that also
    // belong to this key; a script that cares reads them from the key it is given.
    std::optional<ClaveRectificacion> Rectificacion(const std::string&, long, const std::string&,
                                                    const ClaveRectificacion& c, const std::string&,
                                                    bool alta) override
    {
        llamadas.push_back("Rectificacion " + c.strCodPais + c.strNifCom + c.strClave +
                           (alta ? " alta" : ""));
        return Siguiente(rectificaciones, c, alta);
    }
};

// An in-memory lock table. Requests are logged first and then decided, so a refused lock appears
// in the log but not among the held ones. A test sets up another user's lock by value and
// afterwards reads which locks the windows still hold.
class BloqueoDoble : public iBloqueos917
{
  public:
    // The two sets are keyed differently: held locks as object and value, "DECLARANTE 33333333P",
    // and those of other users by value alone, "33333333P". Mixing the two forms would make a
    // lookup miss without any error.
    std::set<std::string> tomados, ajenos;
    bool exclusivoNegado = false;
    std::vector<std::string> llamadas;
    bool booBloquear(const std::string& o, const std::string& v) override
    {
        llamadas.push_back("Bloquear " + o + " " + v);
        // Refused before anything is stored, so a failed request leaves nothing to release. Asking
        // again for a lock already held succeeds and, this being a set, adds no second entry; one
        // release is then enough.
        if (ajenos.count(v))
            return false;
        tomados.insert(o + " " + v);
        return true;
    }
    void Desbloquear(const std::string& o, const std::string& v) override
    {
        llamadas.push_back("Desbloquear " + o + " " + v);
        // An empty value releases every lock of that object, by the prefix "DECLARANTE " with its
        // space, so an object whose name merely starts the same is not caught. With a value only
        // the exact entry goes, and releasing what is not held changes nothing.
        std::erase_if(tomados, [&](const std::string& t) {
            return v.empty() ? t.rfind(o + " ", 0) == 0 : t == o + " " + v;
        });
    }
    // Exclusive access leaves no trace in the set of held locks; only the log shows that it was
    // asked for and whether shared access came back after it.
    bool booConectarAccesoExclusivo() override
    {
        llamadas.push_back("Exclusivo");
        return !exclusivoNegado;
    }
    bool booConectarAccesoCompartido() override
    {
        llamadas.push_back("Compartido");
        return true;
    }
};

// Returns whatever errors the test has set and, when asked to present, notes the request and
// succeeds. It does not override booKeltoNetMostrado, so the window always hears that no prompt
// was shown.
class PresentacionDobleLista : public iPresentarDeclaracion
{
  public:
    std::vector<std::string> errores;
    std::vector<std::string> presentadas;
    QWidget* ventana = nullptr;
    // Starts true so that a check for false cannot pass unless the run really took place with the
    // window disabled.
    bool habilitadaDurante = true;
    std::vector<std::string> Validar(const std::string&, long, const std::string&, const std::string&,
                                     const std::string&) override
    {
        return errores;
    }
    bool booRealizarPresentacion(const std::string& nif, long ej, const std::string& per,
                                 const std::string& tipo, const std::string&) override
    {
        // Without a window set this gives false as well, the same as a disabled one. A test has to
        // point the field at its declaration window before it clicks, or its check proves nothing.
        habilitadaDurante = ventana && ventana->isEnabled();
        // The presentation type comes first: "P 33333333P 2004 2T". The language is not recorded.
        presentadas.push_back(tipo + " " + nif + " " + std::to_string(ej) + " " + per);
        return true;
    }
};

class VentanasDeclaraciones : public prueba::EntornoModelo
{
  protected:
    // The Qt application is started once for the whole suite and not per test; widgets can only be
    // created between these two calls.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // The base fixture goes first because the lines below rely on what it prepares: the
        // writable data database and the directory. The reading database must then be connected
        // before the screen definitions are loaded from it, and both must be there before a window
        // is built. A fatal failure here makes the framework skip the test body.
        prueba::EntornoModelo::SetUp();
        auto& vg = VarGlobal::Global();
        vg.gobjBDLectura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(vg.gobjBDLectura->booConectar(prueba::Aplicacion + "/TR917_BDL.mdb", false, true));
        vg.gobjGestorPantallas = std::make_shared<ventanas::clsGestorPantallas>();
        ASSERT_TRUE(vg.gobjGestorPantallas->booCargarGestorPantallas(*vg.gobjBDLectura));
        s.bdDatos = principal::Global().gobjBDEscritura->Dtb();
        s.bdDefiniciones = vg.gobjBDLectura->Dtb();
        s.strFicheroINI = (dir / "TR917_2003.INI").string();
        s.edicion = &edicion;
        s.bloqueo = &bloqueo;
        s.presentar = &presentacion;
        // Shows each window as a top-level one, without an MDI area, which is why Abierta can
        // search the application's top-level widgets. The fixed size gives the saved pictures the
        // same dimensions on each run.
        s.Mostrar = [this](QWidget* w) {
            w->resize(1100, 620);
            w->show();
        };
    }
    void TearDown() override
    {
        // Windows still alive go before the screen definitions and databases are released, the
        // reverse of SetUp. Qt returns the list of top-level widgets by value, so deleting one
        // does not disturb the loop over it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<VentanaDeclaraciones*>(w))
                delete w;
        auto& vg = VarGlobal::Global();
        vg.gobjGestorPantallas.reset();
        vg.gobjBDLectura.reset();
        prueba::EntornoModelo::TearDown();
    }
    // The open window of a kind, the last shown.
    template <class T> T* Abierta()
    {
        T* r = nullptr;
        // A closed window may still exist for a while, so being in Qt's list is not enough: it
        // must also be visible and not have finished. The result is null when none qualifies.
        // Windows inside an MDI area are not top-level and are not found here; those tests ask the
        // area instead.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible() && !t->booFinPantalla())
                r = t;
        return r;
    }
    void Ejecutar(const std::string& sql, std::initializer_list<Variant> v = {})
    {
        // The values are added in order, one for each question mark of the statement. This writes
        // straight to the data database without telling any window; a list shows the change only
        // once it reads its data again.
        Coleccion p;
        for (const auto& x : v)
            p.Add(x);
        s.bdDatos->Ejecutar(sql, &p);
    }
    void NuevoDeclarante(const std::string& nif, const std::string& nom)
    {
        // A declarant takes two rows: the person, which carries the name, and the declarant, which
        // refers to it by NIF alone. The lists show the name from the first.
        Ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES (?, ?)", {Variant(nif), Variant(nom)});
        Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES (?)", {Variant(nif)});
    }
    // The menu's declarant list in an MDI area over the program's data database, and its first
    // declarant's declarations opened from it: the area's active child afterwards.
    void AbrirDeclaraciones(QMdiArea& area, iPresentarDeclaracion& presentar)
    {
        // DesdeMenu is handed no data database, so the program's global one is pointed at the
        // fixture's. TearDown does not undo this; every test that sets it resets it at its end.
        VarGlobal::Global().gobjBDEscritura = principal::Global().gobjBDEscritura;
        area.resize(1000, 700);
        area.show();
        auto* dl = clsNavegacionDeclaraciones::DesdeMenu(&area, "C", false, &edicion, &bloqueo, &presentar);
        // A fatal check inside a helper ends only the helper. The callers wrap this call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too and do not go on to use a window that
        // never opened.
        ASSERT_NE(dl, nullptr);
        dl->cmd(3)->click();
        // The area swaps its windows through queued events, so the event loop has to run before
        // the area is asked for its active child.
        QTest::qWait(5);
    }
    static std::string Celda(ctrlLista* l, long fila, const std::string& origen)
    {
        // Reads a page of a single row from the model and picks the column by its source field.
        // Rows and column indexes count from 1 while the vector counts from 0, hence the minus
        // one. A row past the end yields an empty page and at(0) throws.
        return l->Modelo().Pagina(fila, 1).at(
            0)[static_cast<size_t>(l->Modelo().Columna(origen)->intIndex - 1)];
    }
    static std::string Texto(QWidget* w, const char* nombre)
    {
        // Labels are tried first, then the name is taken to be a button's. There is no third case,
        // so the name must belong to one of the two.
        if (auto* l = w->findChild<QLabel*>(nombre))
            return l->text().toStdString();
        return w->findChild<QPushButton*>(nombre)->text().toStdString();
    }
    void Foto(QWidget* w, const std::string& nombre, const std::string& idioma)
    {
        // The language suffix keeps the two passes from overwriting each other's pictures, as in
        // F_DECLARACION_CAS and F_DECLARACION_EUS. A failure ends this helper only; the test is
        // marked failed but carries on.
        ASSERT_TRUE(pruebas::GuardarPantalla(*w, nombre + "_" + idioma));
    }

    ServiciosListas s;
    EdicionDoble edicion;
    BloqueoDoble bloqueo;
    PresentacionDobleLista presentacion;
};

TEST_F(VentanasDeclaraciones, ScriptedSessionAlongTheDeclarationRoad)
{
    // The whole session runs once per language on the same database and the same doubles, so each
    // pass must start by putting back what the one before it left: rows, lock log and recorded
    // notices.
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const std::string sufijo = idioma == "C" ? "CAS" : "EUS";
        // The second pass inserts the same four NIFs again and expects exactly four rows, so this
        // deletion has to take the declarants with the persons they refer to.
        Ejecutar("DELETE FROM PERSONAS");
        NuevoDeclarante("11111111H", "ZUBIA SL");
        NuevoDeclarante("22222222J", "ÑANDÚ SA");
        NuevoDeclarante("33333333P", "NUÑO SA");
        NuevoDeclarante("44444444A", "ÁRBOL SC");
        bloqueo.llamadas.clear();
        plataforma::Grabador().Limpiar();

        // The declarant list, by name in the Spanish order; every lock of the user released.
        auto* dl = clsNavegacionDeclaraciones::ListaDeclarantes(s, idioma, "33333333P", {});
        // The trailing space is the empty value: the list releases every declarant lock with its
        // first call. The log was cleared just above so that position 0 belongs to this window.
        EXPECT_EQ(bloqueo.llamadas.at(0), "Desbloquear DECLARANTE ");
        ctrlLista* l = dl->Lista();
        ASSERT_EQ(l->Modelo().lngNumRegistros(), 4);
        // Á sorts with A, and Ñ is a letter of its own after N, so NUÑO comes before ÑANDÚ. Plain
        // byte order would put ÁRBOL after ZUBIA. Row 2 is selected because 33333333P was passed
        // when the list was opened.
        EXPECT_EQ(Celda(l, 1, "NOM"), "ÁRBOL SC");
        EXPECT_EQ(Celda(l, 2, "NOM"), "NUÑO SA");
        EXPECT_EQ(Celda(l, 3, "NOM"), "ÑANDÚ SA");
        EXPECT_EQ(l->Modelo().lngRegistroSel(), 2);
        EXPECT_EQ(Texto(dl, "lblTitulo(0)"),
                  idioma == "C" ? "Lista de declarantes" : "Aitortzaileen zerrenda");
        Foto(dl, "F_DECLARANTE_LISTA", sufijo);
        // The name range: from "N" up to names beginning with "Ñ".
        dl->Cbo(0)->setCurrentText("N");
        // Qt emits activated only for a choice made by the user, not for setCurrentText, so the
        // test emits it to make the window apply the range.
        dl->Cbo(0)->activated(dl->Cbo(0)->currentIndex());
        dl->Cbo(1)->setCurrentText("Ñ");
        dl->Cbo(1)->activated(dl->Cbo(1)->currentIndex());
        // ÁRBOL falls below "N" and ZUBIA above "Ñ". ÑANDÚ stays although as text it is greater
        // than "Ñ", since the upper limit takes in the names that begin with it.
        EXPECT_EQ(l->Modelo().lngNumRegistros(), 2);
        EXPECT_EQ(dl->colAcotacion().at("NOMBRE_DESDE"), "N");
        EXPECT_EQ(dl->colAcotacion().at("NOMBRE_HASTA"), "Ñ");
        // Order by NIF and back, the same declarant selected.
        dl->cmd(6)->click();
        // By NIF 22222222J comes before 33333333P, the reverse of the order by name. The selection
        // follows the record and not the row number.
        EXPECT_EQ(Celda(l, 1, "NOM"), "ÑANDÚ SA");
        EXPECT_EQ(l->Modelo().colElementoSeleccionado().Item("NIF").CStr(), "33333333P");
        dl->cmd(6)->click();
        EXPECT_EQ(Celda(l, 1, "NOM"), "NUÑO SA");
        // A declarant another user works on cannot be opened.
        bloqueo.ajenos = {"33333333P"};
        dl->cmd(3)->click();
        EXPECT_TRUE(dl->isVisible());
        ASSERT_FALSE(plataforma::Grabador().Avisos().empty());
        EXPECT_EQ(plataforma::Grabador().Avisos().back().texto, strObtenerMensaje("PAN", 19, idioma));
        bloqueo.ajenos.clear();

        // Its declarations: the lock is taken and stays held.
        dl->cmd(3)->click();
        EXPECT_TRUE(bloqueo.tomados.count("DECLARANTE 33333333P"));
        auto* dcl = Abierta<F_DECLARACION_LISTA>();
        ASSERT_NE(dcl, nullptr);
        // The declarations replace the declarant list instead of opening over it, unlike the
        // windows further down this road, whose openers stay visible but disabled. The pointer to
        // the old list must not be used from here on; a new one is fetched on the way back.
        EXPECT_EQ(Abierta<F_DECLARANTE_LISTA>(), nullptr);
        EXPECT_EQ(dcl->lblDat(0)->text().toStdString(), " NUÑO SA");
        EXPECT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 0);
        EXPECT_FALSE(dcl->cmd(1)->isEnabled());
        EXPECT_FALSE(dcl->cmd(2)->isEnabled());

        // A new declaration opens at once; its list cannot be used meanwhile.
        edicion.periodos.push_back([&](bool alta) -> std::optional<iEdicionListas::DatosPeriodo> {
            EXPECT_TRUE(alta);
            // The script stores the row itself because the window trusts the returned key only to
            // find the record; the row has to be in the database by the time the list reloads.
            Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('33333333P', 2004, '1T')");
            return iEdicionListas::DatosPeriodo{2004, "1T", "N"};
        });
        // The click runs everything before it returns: the dialog's answer, the reload of the list
        // and the opening of the new window. That is why the checks follow without waiting for
        // events.
        dcl->cmd(0)->click();
        auto* d = Abierta<F_DECLARACION>();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(dcl->isEnabled());
        EXPECT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 1);
        EXPECT_TRUE(d->lbl(4)->isVisible());
        EXPECT_FALSE(d->lbl(6)->isVisible());
        EXPECT_TRUE(d->lbl(5)->isVisible());
        EXPECT_EQ(Texto(d, "lblDat(3)"), idioma == "C" ? "Primer trimestre" : "Lehen hiruhilekoa");
        EXPECT_EQ(Texto(d, "lblDat(4)"), idioma == "C" ? "Normal" : "Arrunta");
        Foto(d, "F_DECLARACION_sin_datos", sufijo);

        // Operations: three added, one changed, one deleted.
        d->findChild<QPushButton*>("cmd(1)")->click();
        auto* ol = Abierta<F_OPERACION_LISTA>();
        ASSERT_NE(ol, nullptr);
        EXPECT_FALSE(d->isEnabled());
        EXPECT_FALSE(ol->cmd(1)->isEnabled());
        for (const char* nif : {"FR111", "DE222", "IT333"})
            edicion.operaciones.push_back(
                [&, nif](const auto&, bool alta) -> std::optional<iEdicionListas::ClaveOperacion> {
                    // The lambda runs only at a later click, when the loop variable has moved on,
                    // so the number is captured by value. The country is its first two letters:
                    // "FR111" gives "FR".
                    EXPECT_TRUE(alta);
                    const std::string pais = std::string(nif).substr(0, 2);
                    Ejecutar(
                        "INSERT INTO OPERACIONES VALUES ('33333333P', 2004, '1T', ?, ?, 'E', ?, '100.5')",
                        {Variant(pais), Variant(nif), Variant(std::string("Cliente ") + nif)});
                    return iEdicionListas::ClaveOperacion{pais, nif, "E"};
                });
        for (int i = 0; i < 3; ++i)
            ol->cmd(0)->click();
        // A reference to the model of this window's list, so it reflects every reload, but it is
        // valid only as long as the window is; a new list window opened later has its own.
        clsModeloLista& om = ol->Lista()->Modelo();
        ASSERT_EQ(om.lngNumRegistros(), 3);
        EXPECT_EQ(om.colElementoSeleccionado().Item("NIF_COM").CStr(), "IT333"); // lands on the one saved
        EXPECT_EQ(Celda(ol->Lista(), 1, "COD_PAIS"), "DE");                      // country, name, key
        EXPECT_TRUE(ol->cmd(1)->isEnabled());
        Foto(ol, "F_OPERACION_LISTA", sufijo);
        // Changed: its country and VAT number, and the list lands on it.
        ol->Lista()->Situar(1);
        edicion.operaciones.push_back([&](const iEdicionListas::ClaveOperacion& c,
                                          bool alta) -> std::optional<iEdicionListas::ClaveOperacion> {
            EXPECT_FALSE(alta);
            EXPECT_EQ(c.strNifCom, "DE222");
            // The change touches the key itself. Searching for the old key would find nothing, so
            // the window has to look for the one the dialog returned. Among FR, IT and PT the
            // changed row is third.
            Ejecutar("UPDATE OPERACIONES SET COD_PAIS = 'PT', NIF_COM = 'PT444', BASE_IMP = '10' WHERE "
                     "NIF_COM = 'DE222'");
            return iEdicionListas::ClaveOperacion{"PT", "PT444", "E"};
        });
        ol->cmd(1)->click();
        EXPECT_EQ(om.colElementoSeleccionado().Item("NIF_COM").CStr(), "PT444");
        EXPECT_EQ(om.lngRegistroSel(), 3);
        // Cancelled: the same operation stays selected.
        ol->cmd(1)->click();
        EXPECT_EQ(om.colElementoSeleccionado().Item("NIF_COM").CStr(), "PT444");
        // Deleted after a Yes; a No deletes nothing.
        ol->Lista()->Situar(1);
        // The reply is set before the click because the question is asked and answered inside it.
        // The counts are then read from the database, not from the list, to show what was really
        // stored.
        plataforma::Grabador().Responder(plataforma::vbNo);
        ol->cmd(2)->click();
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "3");
        plataforma::Grabador().Responder(plataforma::vbYes);
        ol->cmd(2)->click();
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "2");
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES WHERE NIF_COM = 'FR111'"), "0");
        EXPECT_EQ(om.lngNumRegistros(), 2);
        // Row 1, FR111, is gone, and the selection stays at its position, now on IT333, instead of
        // being lost.
        EXPECT_EQ(om.lngRegistroSel(), 1);

        // To the rectifications: the declaration shows its counts first.
        ol->cmd(3)->click();
        auto* rl = Abierta<F_RECTIFICACION_LISTA>();
        ASSERT_NE(rl, nullptr);
        EXPECT_EQ(Abierta<F_OPERACION_LISTA>(), nullptr);
        // The declaration window passes from one child list to the other without becoming usable
        // in between. Its counts are refreshed first: the two operations left are IT333 with 100.5
        // and PT444 with 10, together 110,50.
        EXPECT_FALSE(d->isEnabled());
        EXPECT_EQ(Texto(d, "lblDat(5)"), "2");
        EXPECT_EQ(Texto(d, "lblDat(6)"), "110,50");
        EXPECT_FALSE(d->lbl(4)->isVisible());
        for (const char* nif : {"FR555", "DE666"})
            edicion.rectificaciones.push_back([&, nif](const auto&, bool)
                                                  -> std::optional<iEdicionListas::ClaveRectificacion> {
                const std::string pais = std::string(nif).substr(0, 2);
                Ejecutar(
                    "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, "
                    "CLAVE_D, EJERCICIO, PERIODO, NOM_D, BASE_IMP_D, BASE_IMP_R) VALUES ('33333333P', 2004, "
                    "'1T', ?, ?, 'A', 2003, '4T', ?, '50', '75.25')",
                    {Variant(pais), Variant(nif), Variant(std::string("Rect ") + nif)});
                // The key of a rectification has five parts, as it also names the exercise and
                // period being rectified, 2003 and 4T, apart from the declaration's own 2004 and
                // 1T.
                return iEdicionListas::ClaveRectificacion{pais, nif, "A", 2003, "4T"};
            });
        rl->cmd(0)->click();
        rl->cmd(0)->click();
        clsModeloLista& rm = rl->Lista()->Modelo();
        ASSERT_EQ(rm.lngNumRegistros(), 2);
        EXPECT_EQ(rm.colElementoSeleccionado().Item("NIF_COM_D").CStr(), "DE666");
        // The country names of the window's language come first in the order.
        EXPECT_EQ(Celda(rl->Lista(), 1, "COD_PAIS_D"), "DE");
        EXPECT_EQ(rl->Lista()->Modelo().OrdenActual().at(0).CAMPO,
                  idioma == "C" ? "PAIS_D_CAS" : "PAIS_D_EUS");
        Foto(rl, "F_RECTIFICACION_LISTA", sufijo);
        edicion.rectificaciones.push_back(
            [&](const auto& c, bool alta) -> std::optional<iEdicionListas::ClaveRectificacion> {
                EXPECT_FALSE(alta);
                EXPECT_EQ(c.lngEjercicio, 2003);
                Ejecutar("UPDATE RECTIFICACIONES SET NOM_D = 'Cambiada' WHERE NIF_COM_D = ?",
                         {Variant(c.strNifCom)});
                // Only the name was changed, so the key given is still the right one to land on.
                // It is the selected DE666, the last one added.
                return c;
            });
        rl->cmd(1)->click();
        EXPECT_EQ(rm.colElementoSeleccionado().Item("NOMBRE_D").CStr(), "Cambiada");
        plataforma::Grabador().Responder(plataforma::vbYes);
        // Read before the click, because once the row is deleted the selection moves to another
        // record.
        const std::string borrada = rm.colElementoSeleccionado().Item("NIF_COM_D").CStr();
        rl->cmd(2)->click();
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM RECTIFICACIONES"), "1");
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM RECTIFICACIONES WHERE NIF_COM_D = '" + borrada + "'"), "0");
        EXPECT_EQ(rm.lngNumRegistros(), 1);

        // Back and forth: to the operations, then out.
        rl->cmd(3)->click();
        // This is a new window; the earlier list of operations closed when the rectifications were
        // opened.
        ol = Abierta<F_OPERACION_LISTA>();
        ASSERT_NE(ol, nullptr);
        EXPECT_EQ(Texto(d, "lblDat(7)"), "1");
        // The total adds up the rectified base, 75.25, and not the 50 stored beside it as the
        // declared one.
        EXPECT_EQ(Texto(d, "lblDat(8)"), "75,25");
        ol->cmd(4)->click();
        EXPECT_TRUE(d->isEnabled());
        EXPECT_EQ(Abierta<F_OPERACION_LISTA>(), nullptr);
        Foto(d, "F_DECLARACION", sufijo);

        // The period change: exercise, period and type on screen.
        edicion.periodos.push_back([&](bool alta) -> std::optional<iEdicionListas::DatosPeriodo> {
            EXPECT_FALSE(alta);
            // The period is part of the key that the operations carry. The count below must still
            // be 2 after the change to 2T, so the operations have to follow their declaration to
            // the new period.
            Ejecutar("UPDATE DECLARACIONES SET PERIODO = '2T', COMPLEMENTARIA = 'C' WHERE NIF = '33333333P'");
            return iEdicionListas::DatosPeriodo{2004, "2T", "C"};
        });
        d->findChild<QPushButton*>("cmd(0)")->click();
        EXPECT_EQ(Texto(d, "lblDat(3)"), idioma == "C" ? "Segundo trimestre" : "Bigarren hiruhilekoa");
        EXPECT_EQ(Texto(d, "lblDat(4)"), idioma == "C" ? "Complementaria" : "Osagarria");
        EXPECT_EQ(Texto(d, "lblDat(5)"), "2");

        // Presenting: refused with its messages, then done with the window held still.
        presentacion.errores = {"Sin operaciones"};
        // Set anew in each pass, since each has its own declaration window. The notices are
        // cleared next so that exactly one is counted for the refused presentation.
        presentacion.ventana = d;
        plataforma::Grabador().Limpiar();
        d->findChild<QPushButton*>("cmd(4)")->click();
        ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
        EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, idioma == "C" ? "ERROR" : "AKATSA");
        EXPECT_TRUE(presentacion.presentadas.empty());
        presentacion.errores.clear();
        d->findChild<QPushButton*>("cmd(3)")->click();
        ASSERT_EQ(presentacion.presentadas.size(), 1u);
        EXPECT_EQ(presentacion.presentadas[0], "P 33333333P 2004 2T");
        // The window was disabled while the presentation ran, so the user could not change the
        // declaration meanwhile, and it is usable again once the run is over.
        EXPECT_FALSE(presentacion.habilitadaDurante);
        EXPECT_TRUE(d->isEnabled());
        presentacion.presentadas.clear();

        // Closing it: the declaration list again, the declaration selected by its new period.
        d->cmd(5)->click();
        EXPECT_TRUE(dcl->isEnabled());
        EXPECT_EQ(dcl->Lista()->Modelo().colElementoSeleccionado().Item("COD_PERIODO").CStr(), "2T");
        EXPECT_TRUE(dcl->cmd(1)->isEnabled());
        // The type filter hides it; the all-entry shows it again.
        dcl->cbo(2)->setCurrentIndex(1);
        // The declaration is now of type C, which entry 1 of this filter leaves out. Entry 2
        // brings it back here, while in the other combo it is entry 0 that does.
        dcl->cbo(2)->activated(1);
        EXPECT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 0);
        dcl->cbo(2)->setCurrentIndex(2);
        dcl->cbo(2)->activated(2);
        EXPECT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 1);
        dcl->cbo(1)->setCurrentIndex(1);
        dcl->cbo(1)->activated(1);
        EXPECT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 0);
        dcl->cbo(1)->setCurrentIndex(0);
        dcl->cbo(1)->activated(0);
        EXPECT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 1);
        Foto(dcl, "F_DECLARACION_LISTA", sufijo);

        // Back to the declarants: the lock released, the range remembered.
        EXPECT_TRUE(bloqueo.tomados.count("DECLARANTE 33333333P"));
        dcl->cmd(5)->click();
        EXPECT_TRUE(bloqueo.tomados.empty());
        // The declarant list is built again, so the pointer is fetched afresh; the range and the
        // selected declarant had to be carried over from the first one.
        dl = Abierta<F_DECLARANTE_LISTA>();
        ASSERT_NE(dl, nullptr);
        EXPECT_EQ(dl->Cbo(0)->currentText(), "N");
        EXPECT_EQ(dl->Cbo(1)->currentText(), "Ñ");
        EXPECT_EQ(dl->Lista()->Modelo().lngNumRegistros(), 2);
        EXPECT_EQ(dl->Lista()->Modelo().colElementoSeleccionado().Item("NIF").CStr(), "33333333P");

        // Deleting the declarant after a Yes removes it and what hangs from it.
        plataforma::Grabador().Responder(plataforma::vbYes);
        dl->cmd(2)->click();
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '33333333P'"), "0");
        EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARACIONES"), "0");
        // The range from "N" to "Ñ" still applies, so of the three declarants left only ÑANDÚ is
        // listed.
        EXPECT_EQ(dl->Lista()->Modelo().lngNumRegistros(), 1);
        EXPECT_TRUE(bloqueo.tomados.empty());
        dl->cmd(4)->click();
        EXPECT_EQ(Abierta<F_DECLARANTE_LISTA>(), nullptr) << prueba::EntornoModelo::Avisos().size();
    }
}

TEST_F(VentanasDeclaraciones, DeclarantLockAndExclusiveAccessGuardEveryChange)
{
    NuevoDeclarante("11111111H", "ZUBIA SL");
    NuevoDeclarante("22222222J", "ABETO SA");
    auto* dl = clsNavegacionDeclaraciones::ListaDeclarantes(s, "C", "11111111H", {});
    ASSERT_EQ(dl->Lista()->Modelo().colElementoSeleccionado().Item("NIF").CStr(), "11111111H");
    // Held by another user: no dialog, no deletion, the reason said.
    bloqueo.ajenos = {"11111111H"};
    // Cleared so that the two refused clicks, change and delete, account for exactly two notices.
    // Both must stop at the lock, before any dialog or question.
    plataforma::Grabador().Limpiar();
    dl->cmd(1)->click();
    dl->cmd(2)->click();
    EXPECT_TRUE(edicion.llamadas.empty());
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARANTES"), "2");
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 2u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].titulo, "Lista de declarantes");
    bloqueo.ajenos.clear();
    // Edited under its lock, released after; a No to the deletion leaves no lock behind.
    dl->cmd(1)->click();
    // No answer was queued, so the dialog counts as cancelled. The lock has to be given back in
    // that case too, not only after a save.
    ASSERT_EQ(edicion.llamadas.size(), 1u);
    EXPECT_EQ(edicion.llamadas[0], "Declarante 11111111H");
    EXPECT_TRUE(bloqueo.tomados.empty());
    plataforma::Grabador().Responder(plataforma::vbNo);
    dl->cmd(2)->click();
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM DECLARANTES"), "2");
    EXPECT_TRUE(bloqueo.tomados.empty());
    // A NIF change needs exclusive access; refused, nothing is asked.
    bloqueo.exclusivoNegado = true;
    plataforma::Grabador().Limpiar();
    dl->cmd(5)->click();
    // Still the one call from the change above: without exclusive access the NIF dialog is not
    // reached.
    EXPECT_EQ(edicion.llamadas.size(), 1u);
    ASSERT_EQ(plataforma::Grabador().Avisos().size(), 1u);
    EXPECT_EQ(plataforma::Grabador().Avisos()[0].texto, strObtenerMensaje("PAN", 9, "C"));
    bloqueo.exclusivoNegado = false;
    edicion.nifs.push_back([&](const std::string& viejo) -> std::optional<std::string> {
        Ejecutar("UPDATE PERSONAS SET NIF = '33333333P' WHERE NIF = ?", {Variant(viejo)});
        return std::string("33333333P");
    });
    bloqueo.llamadas.clear();
    dl->cmd(5)->click();
    // The complete log, in order: exclusive access before the dialog, shared access after it, and
    // no declarant lock at all. Leaving out the second step would keep the other users shut out.
    EXPECT_EQ(bloqueo.llamadas, (std::vector<std::string>{"Exclusivo", "Compartido"}));
    EXPECT_EQ(dl->Lista()->Modelo().colElementoSeleccionado().Item("NIF").CStr(), "33333333P");
    // A new declarant saved is selected.
    edicion.declarantes.push_back([&]() -> std::optional<std::string> {
        NuevoDeclarante("44444444A", "MEDIO SL");
        return std::string("44444444A");
    });
    dl->cmd(0)->click();
    EXPECT_EQ(dl->Lista()->Modelo().lngNumRegistros(), 3);
    EXPECT_EQ(dl->Lista()->Modelo().colElementoSeleccionado().Item("NIF").CStr(), "44444444A");
    // After the NIF change the names are ABETO, MEDIO and ZUBIA, so the new declarant lands second
    // in the order by name.
    EXPECT_EQ(dl->Lista()->Modelo().lngRegistroSel(), 2);
}

TEST_F(VentanasDeclaraciones, EmptyDatabaseAndRowsGoneElsewhereBreakNothing)
{
    auto* dl = clsNavegacionDeclaraciones::ListaDeclarantes(s, "E", "", {});
    EXPECT_EQ(dl->Lista()->Modelo().lngNumRegistros(), 0);
    // These buttons need a selected declarant and an empty list has none; adding one must stay
    // possible. Qt ignores click() on a disabled button, so the click on button 3 below does
    // nothing.
    for (int i : {1, 2, 3, 5})
        EXPECT_FALSE(dl->cmd(i)->isEnabled()) << i;
    EXPECT_TRUE(dl->cmd(0)->isEnabled());
    dl->cmd(6)->click();
    dl->cmd(3)->click();
    EXPECT_EQ(Abierta<F_DECLARACION_LISTA>(), nullptr);
    EXPECT_TRUE(bloqueo.tomados.empty());

    NuevoDeclarante("11111111H", "ZUBIA SL");
    Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('11111111H', 2004, '0A')");
    for (const char* nif : {"DE1", "DE2", "DE3"})
        Ejecutar("INSERT INTO OPERACIONES VALUES ('11111111H', 2004, '0A', 'DE', ?, 'E', 'X', '1')",
                 {Variant(nif)});
    DatosDeclaracion d{"11111111H", "ZUBIA SL", 2004, "0A", "Urtekoa"};
    // Built directly, without the declaration window that normally opens it, so nothing waits for
    // it to close.
    auto* ol = new F_OPERACION_LISTA(s, d, "E");
    s.Mostrar(ol);
    ol->Lista()->Situar(3);
    // Deleted by another process while shown: the deletion here finds nothing to delete and
    // the list shows what is left.
    Ejecutar("DELETE FROM OPERACIONES WHERE NIF_COM = 'DE3'");
    plataforma::Grabador().Responder(plataforma::vbYes);
    ol->cmd(2)->click();
    EXPECT_EQ(ol->Lista()->Modelo().lngNumRegistros(), 2);
    // The selected row was the third and last. With two left that place no longer exists, and the
    // selection falls back to the last row.
    EXPECT_EQ(ol->Lista()->Modelo().lngRegistroSel(), 2);
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM OPERACIONES"), "2");
    // The last one gone too: the list empties and its buttons follow.
    Ejecutar("DELETE FROM OPERACIONES");
    ol->Lista()->CargarDatos();
    EXPECT_FALSE(ol->cmd(1)->isEnabled());
    // Both buttons are disabled by now, so these clicks must neither open a dialog nor close the
    // window.
    ol->cmd(1)->click();
    ol->cmd(2)->click();
    EXPECT_TRUE(ol->booFinPantalla() == false);
    ol->cmd(4)->click();
    EXPECT_TRUE(ol->booFinPantalla());
    // The window was left with exit and not with the button for the other list, so its opener is
    // not told to go on to the rectifications.
    EXPECT_FALSE(ol->booRectificaciones());
}

TEST_F(VentanasDeclaraciones, MenuOpensTheListsAsMdiChildrenThatReplaceEachOther)
{
    NuevoDeclarante("11111111H", "ZUBIA SL");
    auto& vg = VarGlobal::Global();
    vg.gobjBDEscritura = principal::Global().gobjBDEscritura;
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    auto* dl = clsNavegacionDeclaraciones::DesdeMenu(&area, "E", false, &edicion, &bloqueo, &presentacion);
    ASSERT_NE(dl, nullptr);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(area.subWindowList()[0]->isMaximized());
    EXPECT_EQ(dl->lblTitulo()->text(), "Aitortzaileen zerrenda");
    dl->cmd(3)->click();
    QTest::qWait(5);
    // One child, not two: the declarations take the place of the declarant list in the area, and
    // the way back swaps them again.
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto* dcl = dynamic_cast<F_DECLARACION_LISTA*>(area.subWindowList()[0]->widget());
    ASSERT_NE(dcl, nullptr);
    EXPECT_EQ(dcl->Datos().strNif, "11111111H");
    dcl->cmd(5)->click();
    QTest::qWait(5);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_NE(dynamic_cast<F_DECLARANTE_LISTA*>(area.subWindowList()[0]->widget()), nullptr);
    vg.gobjBDEscritura.reset();
}

// Printing from the declaration window with the real presentation run, its print options
// cancelled or accepted: the declaration window stays in front of its greyed list (which the
// main window's return to activity used to bring up), as usable as before, and once it closes
// the list is too.
TEST_F(VentanasDeclaraciones, PrintingFromTheDeclarationWindowKeepsItInFrontAndItsListAsItWas)
{
    NuevoDeclarante("33333333P", "NUÑO SA");
    Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('33333333P', 2004, '2T')");
    Ejecutar("INSERT INTO OPERACIONES VALUES ('33333333P', 2004, '2T', 'FR', 'FR111', 'E', 'Cliente', '10')");
    auto& vg = VarGlobal::Global();
    // These globals outlive the test, so their values are kept here and put back at the end.
    const std::string carpetaAntes = vg.gstrCarpetaTrabajo, rutaAntes = vg.gstrRutaAplicacion;
    vg.gstrCarpetaTrabajo = dir.string();
    vg.gstrRutaAplicacion = prueba::Aplicacion;
    // Declared before the area, so it is destroyed after it: the windows in the area are given a
    // pointer to it.
    PresentacionDeclaracion real;
    QMdiArea area;
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones(area, real));
    auto* dcl = dynamic_cast<F_DECLARACION_LISTA*>(area.activeSubWindow()->widget());
    ASSERT_NE(dcl, nullptr);
    ASSERT_EQ(dcl->Lista()->Modelo().lngNumRegistros(), 1);
    // Takes a picture of which named controls are usable, to be compared later as a whole. A
    // control also counts as disabled when its window is, so a window left greyed shows up in the
    // comparison. Controls without a name are skipped, having no key.
    auto utilizables = [](QWidget& w) {
        std::map<std::string, bool> estados;
        for (QWidget* c : w.findChildren<QWidget*>())
            if (!c->objectName().isEmpty())
                estados[c->objectName().toStdString()] = c->isEnabled();
        return estados;
    };
    const auto listaAntes = utilizables(*dcl);
    dcl->cmd(1)->click();
    QTest::qWait(5);
    auto* d = dynamic_cast<F_DECLARACION*>(area.activeSubWindow()->widget());
    ASSERT_NE(d, nullptr);
    const auto declaracionAntes = utilizables(*d);
    // Cancelled, then accepted on a PDF device: the run goes through the print module.
    const std::string pdf = (dir / "impreso.pdf").string();
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{pdf}, pdf});
    for (const char* boton : {"cmdCancelar", "cmdAceptar"}) {
        SCOPED_TRACE(boton);
        int vistas = 0;
        // The print options are modal: the click on the print button does not return until they
        // close. Only a timer that fires inside their own event loop can press a button meanwhile.
        QTimer responder;
        responder.setInterval(20);
        QObject::connect(&responder, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "F_IMPRESORA" && w->isVisible()) {
                    ++vistas;
                    w->findChild<QLineEdit*>("txtLocalidad")->setText("BILBAO");
                    QTest::mouseClick(w->findChild<QPushButton*>(boton), Qt::LeftButton);
                }
        });
        responder.start();
        QTest::mouseClick(d->findChild<QPushButton*>("cmd(3)"), Qt::LeftButton);
        responder.stop();
        // Zero would mean the print options never appeared, and more than one that a press did not
        // close them or that they came up again.
        EXPECT_EQ(vistas, 1);
        QTest::qWait(5);
        ASSERT_NE(area.activeSubWindow(), nullptr);
        EXPECT_EQ(area.activeSubWindow()->widget(), d) << "the declaration window stays in front";
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isEnabled());
        EXPECT_EQ(utilizables(*d), declaracionAntes);
    }
    plataforma::EstablecerImpresorasDePrueba(std::nullopt);
    d->cmd(5)->click();
    QTest::qWait(5);
    EXPECT_TRUE(dcl->isEnabled());
    // Compared with the state from before the declaration was opened, so a control that stayed
    // disabled after the printing would be noticed even though the window itself is enabled.
    EXPECT_EQ(utilizables(*dcl), listaAntes);
    dcl->cmd(5)->click();
    QTest::qWait(5);
    vg.gobjBDEscritura.reset();
    vg.gstrCarpetaTrabajo = carpetaAntes;
    vg.gstrRutaAplicacion = rutaAntes;
}

// Leaving a declaration's list of operations or rectifications brings the user back to the
// declaration window it was opened from, in front and usable, not to the greyed list of
// declarations behind it.
TEST_F(VentanasDeclaraciones, LeavingAChildListReturnsToTheWindowThatOpenedIt)
{
    NuevoDeclarante("33333333P", "NUÑO SA");
    Ejecutar("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('33333333P', 2004, '2T')");
    auto& vg = VarGlobal::Global();
    QMdiArea area;
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones(area, presentacion));
    auto* dcl = dynamic_cast<F_DECLARACION_LISTA*>(area.activeSubWindow()->widget());
    ASSERT_NE(dcl, nullptr);
    dcl->cmd(1)->click();
    QTest::qWait(5);
    auto* d = dynamic_cast<F_DECLARACION*>(area.activeSubWindow()->widget());
    ASSERT_NE(d, nullptr);
    for (const char* boton : {"cmd(1)", "cmd(2)"}) {
        SCOPED_TRACE(boton);
        // The windows change places through queued events: waited for, not timed, so that a slow
        // (sanitized, loaded) run sees the same end; the checks below say what did not come.
        const auto delante = [&] { return area.activeSubWindow() ? area.activeSubWindow()->widget() : nullptr; };
        // Button 1 opens the operations and button 2 the rectifications. In both of those lists
        // button 4 is the exit, so one loop covers the two.
        QTest::mouseClick(d->findChild<QPushButton*>(boton), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return delante() && delante() != d; }, 2000);
        auto* hija = dynamic_cast<VentanaDeclaraciones*>(area.activeSubWindow()->widget());
        ASSERT_NE(hija, nullptr);
        // If the change of windows did not come within the wait, the active one would still be the
        // declaration and would pass the cast; this check tells the two apart.
        ASSERT_NE(hija, d);
        QTest::mouseClick(hija->cmd(4), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return delante() == d; }, 2000);
        ASSERT_NE(area.activeSubWindow(), nullptr);
        EXPECT_EQ(area.activeSubWindow()->widget(), d) << "back in the declaration window";
        EXPECT_TRUE(d->isEnabled());
        EXPECT_FALSE(dcl->isEnabled()) << "its list stays greyed while it is open";
    }
    d->cmd(5)->click();
    QTest::qWait(5);
    EXPECT_EQ(area.activeSubWindow()->widget(), dcl);
    EXPECT_TRUE(dcl->isEnabled());
    dcl->cmd(5)->click();
    QTest::qWait(5);
    vg.gobjBDEscritura.reset();
}

TEST_F(VentanasDeclaraciones, TheDeclarationListsCloseButtonTakesTheWayOfSalir)
{
    NuevoDeclarante("11111111H", "ZUBIA SL");
    auto& vg = VarGlobal::Global();
    QMdiArea area;
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones(area, presentacion));
    ASSERT_EQ(area.subWindowList().size(), 1);
    ASSERT_NE(dynamic_cast<F_DECLARACION_LISTA*>(area.subWindowList()[0]->widget()), nullptr);
    // Makes sure a lock is held at this point; otherwise finding none after the close would prove
    // nothing.
    ASSERT_FALSE(bloqueo.tomados.empty());
    // The frame's close button, as the user presses it.
    area.subWindowList()[0]->close();
    QTest::qWait(5);
    // Closing the frame must do the same as button 5: the declarant list comes back in place of
    // the declarations, rather than leaving the area empty with the declarant still locked.
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_NE(dynamic_cast<F_DECLARANTE_LISTA*>(area.subWindowList()[0]->widget()), nullptr);
    EXPECT_TRUE(bloqueo.tomados.empty()) << "the declarant is released for the other stations";
    vg.gobjBDEscritura.reset();
}

} // namespace
