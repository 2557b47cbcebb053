// The control manager: controls that follow the window's size by the recorded geometry,
// remembered values in the INI file (read back as plain text), and the enabled-state
// snapshot restored after disabling every control.
#include "main/comun/clsManejadorControles.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/ConCarpeta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using principal::clsManejadorControles;

// Every test starts with a 400 x 300 window and a manager that already has its INI path but is not
// yet initialised for any window, so each test chooses when to initialise it.
class ManejadorControles : public pruebas::ConCarpeta
{
  protected:
    // Qt needs its application object before any widget exists. This runs ahead of the first
    // fixture, whose form member is a widget.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    ManejadorControles()
    {
        // 6000 x 4500 twips: 400 x 300 pixels.
        form.resize(400, 300);
        ini = Ruta("PRUEBA.INI");
        m.strFicheroConfiguracion(ini);
    }
    // The form owns the button and deletes it. The object name matters because the manager finds
    // its controls again by name.
    QWidget* Nuevo(const char* nombre, int x, int y, int w, int h)
    {
        auto* b = new QPushButton(&form);
        b->setObjectName(nombre);
        b->setGeometry(x, y, w, h);
        return b;
    }
    // Returns the live list, so after Limpiar the next call sees only the new messages.
    static const std::vector<plataforma::AvisoMostrado>& Avisos() { return plataforma::Grabador().Avisos(); }

    QWidget form;
    clsManejadorControles m;
    std::string ini;
};

TEST_F(ManejadorControles, RegisteringBeforeTheWindowIsInitialisedRegistersNothing)
{
    QWidget* b = Nuevo("cmd", 10, 10, 50, 20);
    m.AsignarControlAdaptable(b, true, true, false, false, 1, 1);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].titulo, "Desarrollo");
    EXPECT_EQ(Avisos()[0].texto, "No ha inicializado todavía el control");
    plataforma::Grabador().Limpiar();
    // Initialising afterwards does not bring back the refused registration, so the resize below
    // leaves the button alone.
    m.InicializarFormularioNormal(&form);
    form.resize(300, 200);
    m.Resize(&form);
    EXPECT_EQ(b->size(), QSize(50, 20)) << "nothing was registered";
    EXPECT_TRUE(Avisos().empty()) << pruebas::Avisos();
}

// One row of the resize table. The flags go in the order in which AsignarControlAdaptable receives
// them: width, height, horizontal move, vertical move.
struct CasoResize {
    const char* caso;
    bool ancho, alto, horizontal, vertical;
    int proporcion;
    // Positive values shrink the window and negative ones enlarge it: -40 turns 400 pixels into
    // 440.
    int dwPx, dhPx; // how much smaller the window becomes, in pixels
    QRect esperado; // the control's geometry afterwards, from x=100 y=60 w=134 h=30
};

TEST_F(ManejadorControles, ResizeTakesTheWholeOrAShareOfTheChangeFromTheRecordedGeometry)
{
    // With proportion 2 each property takes half the change. In the last row the window loses 40
    // by 20 pixels, so x goes from 100 to 80, width from 134 to 114, y from 60 to 50 and height
    // from 30 to 20.
    const CasoResize casos[] = {
        // 300 twips narrower: width 2010 becomes 1710 (114 px), with proportion 2 1860 (124 px).
        {"width, proportion 1", true, false, false, false, 1, 20, 0, QRect(100, 60, 114, 30)},
        {"width, proportion 2", true, false, false, false, 2, 20, 0, QRect(100, 60, 124, 30)},
        {"height", false, true, false, false, 1, 0, 10, QRect(100, 60, 134, 20)},
        {"move right edge", false, false, true, false, 1, 20, 0, QRect(80, 60, 134, 30)},
        {"move bottom edge", false, false, false, true, 1, 0, 10, QRect(100, 50, 134, 30)},
        {"all four, larger window", true, true, true, true, 1, -40, -30, QRect(140, 90, 174, 60)},
        {"all four, proportion 2", true, true, true, true, 2, 40, 20, QRect(80, 50, 114, 20)},
    };
    for (const auto& c : casos) {
        // A new window and manager for each row, so that no recorded geometry carries over from
        // the previous one.
        QWidget f;
        f.resize(400, 300);
        auto* b = new QPushButton(&f);
        b->setObjectName("cmd");
        b->setGeometry(100, 60, 134, 30);
        clsManejadorControles mc;
        mc.InicializarFormularioNormal(&f);
        // Both proportion arguments receive the same number, so these rows do not tell one from
        // the other.
        mc.AsignarControlAdaptable(b, c.ancho, c.alto, c.horizontal, c.vertical, c.proporcion, c.proporcion);
        f.resize(400 - c.dwPx, 300 - c.dhPx);
        mc.Resize(&f);
        EXPECT_EQ(b->geometry(), c.esperado) << c.caso;
        // Computed from the recorded values: a second resize to the same size changes nothing.
        mc.Resize(&f);
        EXPECT_EQ(b->geometry(), c.esperado) << c.caso;
    }
    EXPECT_TRUE(Avisos().empty()) << pruebas::Avisos();
}

TEST_F(ManejadorControles, AResultOfZeroOrLessLeavesThePropertyAsItWas)
{
    QWidget* b = Nuevo("cmd", 10, 10, 50, 20);
    m.InicializarFormularioNormal(&form);
    m.AsignarControlAdaptable(b, true, false, true, false, 1, 1);
    // 20 pixels less are 300 twips, at 15 twips per pixel. The width still fits (750 - 300 = 450,
    // or 30 pixels) but the left edge does not (150 - 300), so one property changes and the other
    // stays.
    form.resize(380, 300);
    m.Resize(&form);
    EXPECT_EQ(b->width(), 30) << "width 750 - 300 twips";
    EXPECT_EQ(b->x(), 10) << "left 150 - 300 twips is negative: unchanged";
    // Now 80 pixels less, 1200 twips. The width would be negative and is skipped, which keeps the
    // 30 pixels of the previous resize and does not return to the recorded 50.
    form.resize(320, 300);
    m.Resize(&form);
    EXPECT_EQ(b->width(), 30) << "width 750 - 1200 twips: left at the earlier resize's value";
    EXPECT_EQ(b->x(), 10);
}

TEST_F(ManejadorControles, AMissingControlIsReportedOnEveryResizeAndTheOthersStillFollow)
{
    // The name carries an index in brackets; the message below shows it split into 'lbl' and '0'.
    QWidget* uno = Nuevo("lbl(0)", 10, 10, 100, 20);
    QWidget* dos = Nuevo("lbl(1)", 10, 40, 100, 20);
    m.InicializarFormularioNormal(&form);
    m.AsignarControlAdaptable(uno, true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(dos, true, false, false, false, 1, 1);
    // Only the widget goes away. The manager keeps its record, which is why every later resize
    // reports it.
    delete uno;
    for (int i = 1; i <= 2; ++i) {
        // Cleared on each pass, so the count of 2 shows that the report is repeated and not left
        // over from the first one.
        plataforma::Grabador().Limpiar();
        form.resize(400 - 10 * i, 300);
        m.Resize(&form);
        ASSERT_EQ(Avisos().size(), 2u) << pruebas::Avisos();
        EXPECT_EQ(Avisos()[0].titulo, "Resize Control");
        EXPECT_EQ(Avisos()[1].texto, "No se pudo recuperar el control 'lbl' de índice '0'.");
        // The remaining label is registered after the missing one and still follows: 90, then 80
        // pixels, both taken from the recorded 100.
        EXPECT_EQ(dos->width(), 100 - 10 * i);
    }
}

TEST_F(ManejadorControles, AProportionOfZeroIsReportedAndTheControlKeepsItsGeometry)
{
    QWidget* b = Nuevo("cmd", 10, 10, 100, 20);
    m.InicializarFormularioNormal(&form);
    // The proportion divides the change, so zero yields no usable share. The failure gives one
    // message and the width stays at 100.
    m.AsignarControlAdaptable(b, true, false, false, false, 0, 0);
    form.resize(390, 300);
    m.Resize(&form);
    ASSERT_EQ(Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(Avisos()[0].titulo, "Resize Control");
    EXPECT_EQ(b->width(), 100);
}

TEST_F(ManejadorControles, EachInitialisationRefusesTheOtherKindOfWindow)
{
    QMdiArea area;
    auto* hijo = new QWidget;
    // Being placed in a QMdiSubWindow is what makes this widget an MDI child. The area owns the
    // subwindow and, through it, the widget.
    QMdiSubWindow* sub = area.addSubWindow(hijo);
    sub->resize(300, 200);
    clsManejadorControles a;
    a.InicializarFormularioNormal(hijo);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].texto,
              "Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
    EXPECT_EQ(Avisos()[0].botones, plataforma::vbOKOnly);
    // The opposite mistake: a plain window passed to the MDI initialisation. Both refusals leave
    // the manager usable, as the valid call further down shows.
    a.InicializarFormularioMdiChild(&form, 6000, 4500);
    ASSERT_EQ(Avisos().size(), 2u);
    EXPECT_EQ(Avisos()[1].texto, "Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
                                 "InicializarFormularioNormal");
    plataforma::Grabador().Limpiar();

    // The MDI child takes the designed size it is given, whatever its size now.
    auto* lista = new QLineEdit(hijo);
    lista->setObjectName("txt");
    lista->setGeometry(0, 0, 200, 20);
    hijo->resize(300, 200);
    // The designed size is given in twips: 300 x 200 pixels times 15 is 4500 x 3000.
    a.InicializarFormularioMdiChild(hijo, 300 * 15, 200 * 15);
    a.AsignarControlAdaptable(lista, true, false, false, false, 1, 1);
    // 50 pixels narrower than the designed 300, so the 200 pixel field ends at 150.
    hijo->resize(250, 200);
    a.Resize(hijo);
    EXPECT_EQ(lista->width(), 150);
    EXPECT_TRUE(Avisos().empty()) << pruebas::Avisos();
}

TEST_F(ManejadorControles, RememberedValuesGoToTheIniAndComeBackWithDefaultsForAbsentKeys)
{
    auto* txt = new QLineEdit(&form);
    txt->setObjectName("txtRuta");
    auto* chk = new QCheckBox(&form);
    chk->setObjectName("chk(2)");
    auto* cbo = new QComboBox(&form);
    cbo->setObjectName("cboIdioma");
    cbo->addItems({"Castellano", "Euskera"});
    // This group box is never registered. It is here to show that loading and saving pass over it
    // without a message.
    auto* sinValor = new QGroupBox(&form);
    sinValor->setObjectName("fra");
    m.InicializarFormularioNormal(&form);
    // Section, key and default all carry spaces, and all three are trimmed: the file later shows
    // "[Importacion]" and "Ruta=".
    m.AsignarControlConMemoria(txt, "  Importacion ", " Ruta  ", " /datos/entrada ");
    m.AsignarControlConMemoria(chk, "Importacion", "Sustituir", "1");
    m.AsignarControlConMemoria(cbo, "Importacion", "Idioma", "Euskera");
    // The INI file does not exist yet, so every control receives its default.
    m.CargarControlesConMemoria(&form);
    EXPECT_EQ(txt->text().toStdString(), "/datos/entrada") << "the absent key gives the trimmed default";
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(cbo->currentText().toStdString(), "Euskera");

    // Each control is moved away from its default, so the saved file cannot match by accident. The
    // accented capitals test the encoding.
    txt->setText("/home/ÑÇÁ/ops.txt");
    chk->setChecked(false);
    cbo->setCurrentIndex(0);
    m.GuardarControlesConMemoria(&form);
    EXPECT_TRUE(Avisos().empty()) << pruebas::Avisos();
    // The file as an INI in Windows-1252 with CR LF: section and keys as the caller named them.
    const std::string texto = Contenido("PRUEBA.INI");
    EXPECT_NE(texto.find("[Importacion]\r\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Ruta=/home/\xD1\xC7\xC1/ops.txt\r\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Sustituir=0\r\n"), std::string::npos);
    EXPECT_NE(texto.find("Idioma=Castellano\r\n"), std::string::npos);

    // A second window and a second manager share only the file and the control name with the
    // first, so the value can only come from the INI.
    QWidget otra;
    auto* txt2 = new QLineEdit(&otra);
    txt2->setObjectName("txtRuta");
    clsManejadorControles m2;
    m2.strFicheroConfiguracion(ini);
    m2.InicializarFormularioNormal(&otra);
    m2.AsignarControlConMemoria(txt2, "Importacion", "Ruta", "");
    // The same control is registered twice. Records are applied in the order they were added and
    // the last one wins, so this absent key blanks the text that "Ruta" had just put there.
    m2.AsignarControlConMemoria(txt2, "Importacion", "Nada", "");
    m2.CargarControlesConMemoria(&otra);
    EXPECT_EQ(txt2->text().toStdString(), "")
        << "the second record, an absent key with an empty default, came last";
    // A third record for the same control now comes last, so the stored path is what remains.
    m2.AsignarControlConMemoria(txt2, "Importacion", "Ruta", "");
    m2.CargarControlesConMemoria(&otra);
    EXPECT_EQ(txt2->text().toStdString(), "/home/ÑÇÁ/ops.txt");
}

TEST_F(ManejadorControles, AFaultStopsEveryLaterAssignmentOfThePass)
{
    auto* a = new QLineEdit(&form);
    a->setObjectName("txtA");
    auto* b = new QLineEdit(&form);
    b->setObjectName("txtB");
    m.InicializarFormularioNormal(&form);
    m.AsignarControlConMemoria(a, "S", "A", "uno");
    m.AsignarControlConMemoria(b, "S", "B", "dos");
    // This window has "txtB" but lacks "txtA", which was registered first, so the pass fails
    // before it reaches the control that does exist.
    QWidget otra;
    auto* soloB = new QLineEdit(&otra);
    soloB->setObjectName("txtB");
    m.CargarControlesConMemoria(&otra);
    ASSERT_EQ(Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(Avisos()[0].titulo, "Cargar Controles con Memoria");
    // Had the pass gone on, the field would hold the default "dos".
    EXPECT_EQ(soloB->text().toStdString(), "") << "after the fault no control is assigned";

    plataforma::Grabador().Limpiar();
    // Saving follows the same rule: "txtB" could be read, but the fault on "txtA" comes first and
    // the file is not even created.
    m.GuardarControlesConMemoria(&otra);
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0].titulo, "Guardar Controles con Memoria");
    EXPECT_FALSE(std::filesystem::exists(ini)) << "nothing written after the fault";
}

TEST_F(ManejadorControles, SnapshotDisableAndRestoreLeaveEveryControlAsItWas)
{
    auto* marco = new QGroupBox(&form);
    marco->setObjectName("fra");
    // In Qt a child of a disabled widget also reports itself disabled, so this field tests that
    // the restore handles a control nested in another.
    auto* dentro = new QLineEdit(marco);
    dentro->setObjectName("txt");
    auto* opt0 = new QRadioButton(&form);
    opt0->setObjectName("opt(0)");
    auto* opt1 = new QRadioButton(&form);
    opt1->setObjectName("opt(1)");
    auto* lbl = new QLabel(&form);
    lbl->setObjectName("lbl");
    // Two controls start disabled. A restore that simply enabled everything would fail on them.
    opt1->setEnabled(false);
    lbl->setEnabled(false);
    // Reads every control through its pointer, so it must not be called after opt0 is deleted
    // further down.
    auto estados = [&] {
        return std::vector<bool>{marco->isEnabled(), dentro->isEnabled(), opt0->isEnabled(),
                                 opt1->isEnabled(), lbl->isEnabled()};
    };
    const auto antes = estados();
    m.GuardarEstadoControles(&form);
    m.DeshabilitarControles(&form);
    EXPECT_EQ(estados(), std::vector<bool>(5, false));
    m.RecuperarEstadoControles(&form);
    EXPECT_EQ(estados(), antes);
    // Disables again without taking a new snapshot, so the restore has to work from the first one.
    m.DeshabilitarControles(&form);
    m.RecuperarEstadoControles(&form);
    EXPECT_EQ(estados(), antes) << "the snapshot stays for a second restore";
    EXPECT_TRUE(Avisos().empty()) << pruebas::Avisos();

    // The snapshot still lists this control, so the restore reports it once when it cannot be
    // found.
    delete opt0;
    m.RecuperarEstadoControles(&form);
    ASSERT_EQ(Avisos().size(), 1u) << pruebas::Avisos();
    EXPECT_EQ(Avisos()[0].titulo, "Restaurar Control");
}

TEST_F(ManejadorControles, TheDefaultFileIsTheProgramIniOfTheDataFolder)
{
    const char* previo = std::getenv("KTB_DATOS");
    // Copied before setenv, which may invalidate the pointer returned by getenv. The pointer
    // itself is later used only to tell whether the variable existed.
    const std::string guardado = previo ? previo : "";
    setenv("KTB_DATOS", m_dir.c_str(), 1);
    clsManejadorControles d;
    EXPECT_EQ(d.strFicheroConfiguracion(), Ruta("TR917_2003.INI"));
    // A variable that was not set is removed again, not left empty, so later tests see the
    // environment as it was. The check above does not end the test on failure, so this still runs.
    if (previo)
        setenv("KTB_DATOS", guardado.c_str(), 1);
    else
        unsetenv("KTB_DATOS");
}

} // namespace
