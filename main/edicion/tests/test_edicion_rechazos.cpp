// Each edit window's refusals as one table: the field, the text typed or pasted into it, the
// message shown, the box that then has the focus, and nothing stored.
#include "main/arranque/VarGlobal.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/pruebas/EdicionPrueba.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace
{

using Cajas = std::vector<std::pair<int, std::string>>;

// Drives the edit windows through input they must refuse, one table row per refusal. For each row
// the shared routine opens a new window, fills the valid boxes, puts the bad text in last and
// accepts. It then compares the single message, the focus and the row counts taken before and
// after. The tests supply only an opener, the valid boxes and the rows. They rely on the
// declarant, declaration and operation that the fixture stores before each test.
struct Rechazo {
    const char* caso;
    // With -1 no box is singled out: the valid boxes are all filled and their combination is what
    // gets refused.
    int caja;          // the field of the case
    std::string texto; // typed into it, or pasted
    // Pasting is a case of its own because it can bring in characters that typing would have
    // filtered out.
    bool pegado;
    std::string titulo; // of the one box shown
    std::string mensaje;
    int foco; // the box that has the focus afterwards; -1: the focus does not matter
};

class EdicionRechazos : public pruebas::ProgramaPrueba
{
  protected:
    // The base class goes first, since it starts the program whose database connection the inserts
    // use. The rows go in parent first: person, declarant, declaration, operation. The declaration
    // is the one the operation and rectification windows are opened on, and the operation is the
    // one the duplicate case repeats.
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        for (const char* sql :
             {"INSERT INTO PERSONAS (NIF, NOM) VALUES ('87654321X', 'LOPEZ MARIA')",
              "INSERT INTO DECLARANTES (NIF, TIPO_CON) VALUES ('87654321X', 'D')",
              "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, COMPLEMENTARIA, SUSTITUTIVA, DESTINO) "
              "VALUES ('87654321X', 2004, '1T', '', '', '-')",
              "INSERT INTO OPERACIONES VALUES ('87654321X', 2004, '1T', 'DE', '136695976', 'A', 'MULLER', "
              "'10')"})
            ASSERT_TRUE(principal::VarGlobal::Global().gobjBDEscritura->booEjecutarSQL(sql, true, true))
                << sql;
        // Drops whatever boxes the start of the program showed.
        plataforma::Grabador().Limpiar();
    }
    // Joins the row counts of five tables into one string, so a single comparison covers them all.
    // With just the rows inserted above it reads "1/0/1/1/0". It sees rows added or removed, not
    // values changed within a row.
    std::string Cuenta()
    {
        plataforma::Coleccion filas;
        principal::VarGlobal::Global().gobjBDEscritura->booRecuperarDatosSQL(
            "SELECT (SELECT COUNT(*) FROM PERSONAS) || '/' || (SELECT COUNT(*) FROM PRESENTADORES) || '/' || "
            "(SELECT COUNT(*) FROM DECLARANTES) || '/' || (SELECT COUNT(*) FROM OPERACIONES) || '/' || "
            "(SELECT COUNT(*) FROM RECTIFICACIONES)",
            filas);
        return filas.Item(1).Como<plataforma::Coleccion>()->Item(1).CStr();
    }
    // Opens a window, fills the valid boxes, puts the case's text in its field, accepts.
    void Probar(const std::function<principal::F_EDICION*()>& p_Abrir, const Cajas& p_Validas,
                const std::vector<Rechazo>& p_Casos)
    {
        for (const Rechazo& c : p_Casos) {
            // Taken anew for each case, so the comparison below concerns this case alone.
            const std::string antes = Cuenta();
            principal::F_EDICION* v = p_Abrir();
            // A failed ASSERT leaves only this routine: the remaining cases of the table are
            // skipped, but the calling test goes on with its next table.
            ASSERT_TRUE(v) << c.caso;
            QApplication::processEvents();
            // Qt reports a focus widget only for an active window, and the focus check below
            // depends on it.
            v->activateWindow();
            QApplication::processEvents();
            // Boxes are filled in the order the caller lists them, and each is left so that its
            // completion runs. The box of the case is skipped here, so it never holds a valid
            // value first.
            for (const auto& [i, texto] : p_Validas)
                if (i != c.caja) {
                    pruebas::Escribir(v->txt(i), texto);
                    pruebas::Salir(v->txt(i));
                }
            // Comes last, so the other boxes are already complete when the bad text is entered and
            // left.
            if (c.caja >= 0) {
                pruebas::Escribir(v->txt(c.caja), c.texto, c.pegado);
                pruebas::Salir(v->txt(c.caja));
            }
            // Leaving a box may itself show a message; clearing here means that only those caused
            // by Accept are counted.
            plataforma::Grabador().Limpiar();
            // Turns null if Accept closes and destroys the window, which lets the test stop before
            // v is used again.
            QPointer<principal::F_EDICION> abierta(v);
            v->findChild<QPushButton*>("cmd(0)")->click();
            QApplication::processEvents();
            ASSERT_TRUE(abierta) << c.caso << ": the window stays open\n" << Avisos();
            const auto& avisos = plataforma::Grabador().Avisos();
            // Has to be an ASSERT, because the next lines read element 0. It also catches a window
            // that reports a second error after the first.
            ASSERT_EQ(avisos.size(), 1u) << c.caso << "\n" << Avisos();
            EXPECT_EQ(avisos[0].titulo, c.titulo) << c.caso;
            EXPECT_EQ(avisos[0].texto, c.mensaje) << c.caso;
            if (c.foco >= 0) {
                // The focus widget can be null, hence the test for it before its name is printed.
                EXPECT_EQ(QApplication::focusWidget(), v->txt(c.foco))
                    << c.caso << ": focus on "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "");
            }
            EXPECT_TRUE(v->isVisible()) << c.caso << ": the window stays open";
            EXPECT_EQ(Cuenta(), antes) << c.caso << ": nothing stored";
            // Closes the refused window so that the next case starts from an empty one and not
            // from leftovers.
            v->reject();
            QApplication::processEvents();
        }
    }
};

const std::string Validacion = "Error de validación";

} // namespace

TEST_F(EdicionRechazos, Operation)
{
    // Listed in the order of entry, with the key in box 4 before the amount in box 3.
    const Cajas validas = {{0, "fra"}, {1, "12345678901"}, {2, "dupont"}, {4, "E"}, {3, "10,00"}};
    // Each case expects the focus back on its own box. The two amount cases end in the same
    // message by different ways: typed "abc" leaves the box empty, while pasted "x-0" leaves 0,
    // and a zero amount counts as missing.
    Probar([&] { return principal::F_OPERACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", "C"); },
           validas,
           {{"a VAT number of another form", 1, "1234", false, Validacion,
             "El NIF comunitario no es válido para Francia:\nNIF comunitario", 1},
            {"letters in an amount are never typed", 3, "abc", false, Validacion,
             "Falta un dato obligatorio:\nBase imponible", 3},
            {"a pasted amount keeps only its digits", 3, "x-0", true, Validacion,
             "Falta un dato obligatorio:\nBase imponible", 3},
            {"no name", 2, "", false, Validacion,
             "Falta un dato obligatorio:\nApellidos y nombre o razón social del operador", 2},
            {"a country that is no member state", 0, "zzz", false, Validacion,
             "El código de Estado miembro no existe:\nEstado miembro", 0}});
    // The same operation twice: the database refuses it with the duplicate message.
    Probar([&] { return principal::F_OPERACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", "C"); },
           {{0, "alem"}, {1, "136695976"}, {2, "muller"}, {4, "a"}, {3, "5"}},
           {{"an operation already stored", -1, "", false, Validacion,
             "La declaración ya tiene una operación con ese Estado miembro, NIF comunitario y clave.", -1}});
}

TEST_F(EdicionRechazos, Rectification)
{
    // Box 11 must come after box 6, because the window copies the declared amount there; 150 then
    // replaces the copied 100.
    const Cajas validas = {{0, "alem"}, {1, "136695976"}, {2, "muller"}, {3, "A"},
                           {4, "2003"}, {5, "cuar"},      {6, "100"},    {11, "150"}};
    // The year 1990 is refused because the exercise must be later than 1992, while the 2003 of the
    // valid boxes passes.
    Probar(
        [&] {
            return principal::F_RECTIFICACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "", "", "", 0, "",
                                                     "C");
        },
        validas,
        {{"no declared period", 5, "", false, Validacion, "Falta un dato obligatorio:\nPeriodo rectificado",
          5},
         {"a declared exercise of no edition", 4, "1990", false, Validacion,
          "El ejercicio rectificado debe ser posterior a 1992:\nEjercicio rectificado", 4},
         {"a declared VAT number of another form", 1, "12", true, Validacion,
          "El NIF comunitario no es válido para Alemania:\nNIF comunitario declarado", 1}});
}

TEST_F(EdicionRechazos, PresenterAndDeclarant)
{
    // Both windows number these boxes alike, so one list serves the presenter and, with another
    // NIF, the declarant.
    const Cajas persona = {
        {0, "12345678Z"}, {1, "gestoria norte, ana"}, {2, "CL"}, {3, "mayor"}, {9, "Viz"}, {11, "48001"},
        {26, "ana"},      {27, "944000000"}};
    // The letter of a NIF follows from the number modulo 23: 12345678 leaves 14, which gives Z, so
    // A is refused. In the last case the focus moves on from box 13 to 14, the empty name that the
    // representative's NIF makes obligatory.
    Probar([&] { return principal::F_PRESENTADOR::Abrir(mdi.get(), "C"); }, persona,
           {{"a NIF whose letter does not fit", 0, "12345678A", false, Validacion,
             "El NIF no es correcto:\nNIF", 0},
            {"no contact person", 26, "", false, Validacion,
             "Faltan los datos de la persona de contacto del presentador:\nNombre de la persona de contacto",
             26},
            {"a representative with a NIF and no name", 13, "11111111h", true, Validacion,
             "Falta un dato obligatorio:\nApellidos y nombre o razón social", 14}});
    Cajas declarante = persona;
    // Element 0 is the NIF box. The new number is valid, as 22222222 modulo 23 is 13, which gives
    // J, and it differs from the declarant already stored.
    declarante[0].second = "22222222J";
    Probar([&] { return principal::F_DECLARANTE::Abrir(mdi.get(), "", "C"); }, declarante,
           {{"a NIF whose letter does not fit", 0, "22222222A", false, Validacion,
             "El NIF no es correcto:\nNIF", 0},
            {"no name", 1, "", false, Validacion,
             "Falta un dato obligatorio:\nApellidos y nombre o razón social", 1}});
}
