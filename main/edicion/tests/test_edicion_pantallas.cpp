// Every edit window rendered to PNG in Castilian and Basque for people to look at, with its
// captions from the screen definitions of that language.
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_NIF.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PERIODO.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/pruebas/EdicionPrueba.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace
{

// Opens six edit windows in turn, each once in "C" and once in "E", under the one main window that
// the fixture supplies. A table of openers hides the different arguments of the windows, so a
// single loop can check title, labels and buttons, save a picture and close the window before the
// next one opens. Message boxes gather over the whole run and are searched once at the end.
class EdicionPantallas : public pruebas::ProgramaPrueba
{
};

namespace {
// Gives every window the same call, parent and language; each lambda supplies the remaining keys
// and converts the result to the common base pointer.
struct Ventana {
    const char* nombre;
    std::function<principal::F_EDICION*(QWidget*, const std::string&)> abrir;
    const char *tituloCas, *tituloEus;
};
} // namespace

} // namespace

TEST_F(EdicionPantallas, EveryWindowRendersInBothLanguagesWithItsCaptions)
{
    const Ventana ventanas[] = {
        {"F_PRESENTADOR",
         [](QWidget* p, const std::string& i) { return principal::F_PRESENTADOR::Abrir(p, i); },
         "Datos del Presentador", "Aurkezlearen Datuak"},
        {"F_DECLARANTE",
         [](QWidget* p, const std::string& i) { return principal::F_DECLARANTE::Abrir(p, "", i); },
         "Datos del Declarante", "Aitorpen-egilearen Datuak"},
        {"F_NIF", [](QWidget* p, const std::string& i) { return principal::F_NIF::Abrir(p, "12345678Z", i); },
         "Nif del Declarante", "Aitorpen-egilearen IFZa"},
        {"F_PERIODO",
         [](QWidget* p, const std::string& i) {
             // Exercise 0 and an empty period leave the window to propose its own.
             return principal::F_PERIODO::Abrir(p, "12345678Z", 0, "", true, i);
         },
         "PERIODO DE LA DECLARACIÓN", "AITORPENAREN ALDIA"},
        {"F_OPERACION",
         [](QWidget* p, const std::string& i) {
             return principal::F_OPERACION::Abrir(p, "12345678Z", 2004, "1T", "", "", "", i);
         },
         "Datos de la Operación Intracomunitaria", "Batasunaren Barruko Eragiketaren Datuak"},
        {"F_RECTIFICACION",
         [](QWidget* p, const std::string& i) {
             return principal::F_RECTIFICACION::Abrir(p, "12345678Z", 2004, "1T", "", "", "", 0, "", i);
         },
         "Datos de la Rectificación de períodos anteriores", "Aurreko Aldien Zuzenketaren Datuak"},
    };
    for (const Ventana& v : ventanas)
        for (const char* idioma : {"C", "E"}) {
            principal::F_EDICION* w = v.abrir(mdi.get(), idioma);
            // Stops the test here, because the lines below dereference w.
            ASSERT_TRUE(w) << v.nombre;
            QApplication::processEvents();
            // Compares the first character, since comparing the pointers would test addresses and
            // not text.
            EXPECT_EQ(w->windowTitle().toStdString(), idioma[0] == 'C' ? v.tituloCas : v.tituloEus);
            // No design caption is left: each ends in "_".
            for (auto* l : w->findChildren<QLabel*>())
                EXPECT_FALSE(l->text().endsWith('_')) << v.nombre << " " << l->objectName().toStdString();
            // The base class of the buttons is searched, so radio buttons and check boxes are
            // covered as well as push buttons.
            for (auto* b : w->findChildren<QAbstractButton*>())
                EXPECT_FALSE(b->text().endsWith('_')) << v.nombre << " " << b->objectName().toStdString();
            // The language suffix keeps the two pictures of a window apart, such as F_NIF_cas and
            // F_NIF_eus.
            EXPECT_TRUE(pruebas::GuardarPantalla(
                *w, std::string(v.nombre) + (idioma[0] == 'C' ? "_cas" : "_eus"), 50));
            w->reject();
            QApplication::processEvents();
        }
    EXPECT_EQ(Avisos().find("No se encuentra"), std::string::npos) << Avisos();
}
