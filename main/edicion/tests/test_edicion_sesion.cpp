// A user's session through the real main window: a presenter, a declarant with a
// representative, a quarterly declaration, three operations and a rectification entered in
// the edit windows; the program ends and starts again and the data are there, field by field.
// Every message box shown in the session is recorded and compared with the expected ones.
#include "main/arranque/VarGlobal.h"
#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PERIODO.h"
#include "main/edicion/F_PRESENTADOR.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/modelo/clsModelo917.h"
#include "main/pruebas/EdicionPrueba.h"
#include "plataforma/Fecha.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <vector>

namespace
{

using plataforma::Coleccion;
using pruebas::Rellenar;
using Campos = std::map<std::string, std::string>;

// Every property of every instance of a data set, as "OBJECT.PROPERTY" → text.
Campos Valores(const Coleccion& p_Datos, std::initializer_list<const char*> p_Claves)
{
    Campos c;
    for (const char* clave : p_Claves) {
        auto inst = p_Datos.Item(clave).Como<Coleccion>();
        for (long i = 1; i <= inst->Count(); ++i)
            c[std::string(clave) + "." + inst->Clave(i)] = inst->Item(i).CStr();
    }
    return c;
}

class SesionEdicion : public pruebas::ProgramaPrueba
{
  protected:
    void SetUp() override
    {
        plataforma::Reloj::Fijar(plataforma::Fecha::desdeYMDHMS(2004, 5, 10, 10, 0, 0));
        ProgramaPrueba::SetUp();
    }
    void TearDown() override
    {
        ProgramaPrueba::TearDown();
        plataforma::Reloj::Fijar(std::nullopt);
    }
    static void Pulsar(QWidget& v, const char* boton)
    {
        v.findChild<QPushButton*>(boton)->click();
        QApplication::processEvents();
    }
    // The boxes expected so far; any other box shown fails the test.
    std::vector<std::string> esperados;
    void ComprobarAvisos()
    {
        std::vector<std::string> vistos;
        for (const auto& a : plataforma::Grabador().Avisos())
            vistos.push_back(a.texto);
        EXPECT_EQ(vistos, esperados) << Avisos();
    }
};

const char* const PreguntaRed = "Seleccione el tipo de Instalación: ¿Instalación en Red?";
const char* const PreguntaAnterior =
    "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
    "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?";

} // namespace

TEST_F(SesionEdicion, EnteredDataSurviveARestartFieldByField)
{
    esperados = {PreguntaRed, PreguntaAnterior};
    // The presenter, from the menu.
    mdi->findChild<QAction*>("mnuPresentador(0)")->trigger();
    auto* pre = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(pre);
    Rellenar(*pre, {{0, "12345678z"},
                    {1, "gestoria norte, ana"},
                    {2, "CL"},
                    {3, "mayor"},
                    {4, "7"},
                    {9, "Viz"},
                    {10, "bilbao"},
                    {11, "48001"},
                    {12, "944111111"}});
    pre->Opt(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(pre->Texto(26), "GESTORIA NORTE ANA") << "the presenter is its own contact";
    Campos presentador;
    bool cerrada = false;
    QObject::connect(pre, &QDialog::finished, [&] {
        cerrada = true;
        presentador = Valores(*pre->DatosGrabados, {"PRESENTADOR", "REPRESENTANTE"});
    });
    Pulsar(*pre, "cmd(0)");
    ASSERT_TRUE(cerrada) << Avisos();

    // A declarant with a representative, from the menu's new declarant.
    mdi->findChild<QAction*>("MnuDec(0)")->trigger();
    auto* dec = Abierta<principal::F_DECLARANTE>("F_DECLARANTE");
    ASSERT_TRUE(dec) << Avisos();
    Rellenar(*dec, {{0, "87654321x"},
                    {1, "lopez garcia, maria"},
                    {2, "AV"},
                    {3, "libertad"},
                    {4, "12"},
                    {7, "3"},
                    {8, "A"},
                    {9, "Viz"},
                    {10, "getxo"},
                    {11, "48990"},
                    {12, "944222222"}});
    EXPECT_EQ(dec->Texto(0), "87654321X");
    dec->Opt(1)->click();
    QApplication::processEvents();
    EXPECT_EQ(dec->Texto(26), "LOPEZ GARCIA, MARIA") << "the declarant is its own contact";
    Rellenar(*dec, {{13, "11111111h"},
                    {14, "lopez ruiz, pedro"},
                    {15, "CL"},
                    {16, "san juan"},
                    {17, "4"},
                    {22, "Viz"},
                    {23, "getxo"},
                    {24, "48991"},
                    {25, "944333333"},
                    {29, "padre"}});
    Campos declarante;
    QObject::connect(dec, &QDialog::finished, [&] {
        declarante = Valores(*dec->DatosGrabados, {"DECLARANTE", "REPRESENTANTE"});
    });
    Pulsar(*dec, "cmd(0)");
    ASSERT_FALSE(declarante.empty()) << Avisos();

    // A quarterly declaration: in May 2004 the window proposes 2004 and the first quarter.
    bool periodoGrabado = false;
    auto* per =
        principal::F_PERIODO::Abrir(mdi.get(), "87654321X", 0, "", true, "C", [&](principal::F_PERIODO& v) {
            periodoGrabado = v.booModificado;
            EXPECT_EQ(v.lngEjercicio, 2004);
            EXPECT_EQ(v.strPeriodo, "1T");
            EXPECT_EQ(v.strTipoDec, "N");
        });
    QApplication::processEvents();
    EXPECT_EQ(per->CboEjercicio()->currentText().toStdString(), "2004");
    EXPECT_EQ(per->CboPeriodo()->currentText().toStdString(), "Primer trimestre");
    Pulsar(*per, "Cmd(0)");
    ASSERT_TRUE(periodoGrabado) << Avisos();

    // Three operations; the second amount uses all thirteen digits of the field.
    const struct {
        const char *pais, *nif, *nombre, *clave, *importe, *cod, *paisCompleto;
    } operaciones[] = {{"fra", "12345678901", "dupont sarl", "e", "1.234,56", "FR", "FRANCIA"},
                       {"alem", "136695976", "muller gmbh", "a", "12.345.678.901,23", "DE", "ALEMANIA"},
                       {"ita", "12345678903", "rossi spa", "E", "0,5", "IT", "ITALIA"}};
    std::vector<Campos> grabadas;
    for (const auto& o : operaciones) {
        auto* op = principal::F_OPERACION::Abrir(
            mdi.get(), "87654321X", 2004, "1T", "", "", "", "C", [&](principal::F_OPERACION& v) {
                if (v.DatosGrabados)
                    grabadas.push_back(Valores(*v.DatosGrabados, {"OPERACION"}));
            });
        QApplication::processEvents();
        op->activateWindow();
        Rellenar(*op, {{0, o.pais}, {1, o.nif}, {2, o.nombre}, {4, o.clave}, {3, o.importe}});
        EXPECT_EQ(op->Texto(0), o.paisCompleto);
        Pulsar(*op, "cmd(0)");
    }
    ASSERT_EQ(grabadas.size(), 3u) << Avisos();

    // A rectification of the last quarter of 2003: type amount copies the declared operation.
    Campos rectificacion;
    auto* rec = principal::F_RECTIFICACION::Abrir(
        mdi.get(), "87654321X", 2004, "1T", "", "", "", 0, "", "C", [&](principal::F_RECTIFICACION& v) {
            if (v.DatosGrabados)
                rectificacion = Valores(*v.DatosGrabados, {"RECTIFICACION"});
        });
    QApplication::processEvents();
    rec->activateWindow();
    Rellenar(*rec, {{0, "alem"},
                    {1, "136695976"},
                    {2, "muller gmbh"},
                    {3, "a"},
                    {4, "2003"},
                    {5, "cuar"},
                    {6, "100,00"}});
    EXPECT_EQ(rec->Texto(5), "CUARTO TRIMESTRE");
    EXPECT_EQ(rec->Texto(9), "MULLER GMBH") << "the rectified block follows the declared one";
    EXPECT_EQ(rec->Texto(11), "100,00") << "the declared amount once";
    Rellenar(*rec, {{11, "150,00"}});
    Pulsar(*rec, "cmd(0)");
    ASSERT_FALSE(rectificacion.empty()) << Avisos();
    ComprobarAvisos();

    // The program ends and starts again.
    Cerrar();
    Arrancar();
    // The first run is over: the start asks nothing this time.
    principal::VarGlobal::CompartirServicios();
    principal::clsModelo917 modelo;
    Coleccion p, d;
    ASSERT_TRUE(modelo.booObtenerPresentadorRepresentante(p));
    EXPECT_EQ(Valores(p, {"PRESENTADOR", "REPRESENTANTE"}), presentador);
    ASSERT_TRUE(modelo.booObtenerDeclaranteRepresentante(d, "87654321X"));
    // The save links the representative to its declarant; the loader leaves that link out.
    EXPECT_EQ(declarante["REPRESENTANTE.NIF_DECL"], "87654321X");
    Campos cargado = Valores(d, {"DECLARANTE", "REPRESENTANTE"});
    cargado.erase("REPRESENTANTE.NIF_DECL");
    declarante.erase("REPRESENTANTE.NIF_DECL");
    EXPECT_EQ(cargado, declarante);
    for (std::size_t i = 0; i < 3; ++i) {
        Coleccion o;
        modelo.booObtenerDeclarante(o, "87654321X");
        modelo.booObtenerDeclaracion(o, 2004, "1T", "C");
        ASSERT_TRUE(modelo.booObtenerOperacion(o, operaciones[i].cod, operaciones[i].nif,
                                               plataforma::UCase(operaciones[i].clave), "C"));
        EXPECT_EQ(Valores(o, {"OPERACION"}), grabadas[i]) << i;
    }
    Coleccion r;
    modelo.booObtenerDeclarante(r, "87654321X");
    modelo.booObtenerDeclaracion(r, 2004, "1T", "C");
    ASSERT_TRUE(modelo.booObtenerRectificacion(r, "DE", "136695976", "A", 2003, "4T", "C"));
    EXPECT_EQ(Valores(r, {"RECTIFICACION"}), rectificacion);
    EXPECT_EQ(grabadas[1]["OPERACION.BASE_IMP"], "12345678901,23") << "every typed digit kept";

    // The windows show them again: the presenter from the menu, an operation from its key.
    mdi->mnuPresentador_Click();
    pre = Abierta<principal::F_PRESENTADOR>("F_PRESENTADOR");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->Texto(1), "GESTORIA NORTE ANA");
    EXPECT_TRUE(pre->Opt(0)->isChecked());
    Pulsar(*pre, "cmd(1)");
    auto* op = principal::F_OPERACION::Abrir(mdi.get(), "87654321X", 2004, "1T", "DE", "136695976", "A", "C");
    QApplication::processEvents();
    EXPECT_EQ(op->Texto(3), "12.345.678.901,23");
    EXPECT_EQ(op->Texto(0), "ALEMANIA");
    Pulsar(*op, "cmd(1)");
    ComprobarAvisos();
}
