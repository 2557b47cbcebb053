// The fixture of the screen manager's tests: the managers loaded from the test database, and
// the test window with one control of every kind.
#pragma once

#include "EsquemaPrueba.h"
#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "dll/ventanas/clsGestorPantallas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace prueba
{

// The test window: one control of every kind the screens bind, a control array and a menu.
class VentanaPrueba : public QWidget
{
  public:
    // Each control is reached by its object name, so these names must match the CONTROL column of
    // the fixture's binding and caption rows. An element of a control array carries its index in
    // the name, as in txt(0).
    VentanaPrueba()
    {
        setObjectName("F_PRUEBA");
        auto* rejilla = new QGridLayout(this);
        auto* titulo = new QLabel(this);
        titulo->setObjectName("lblTitulo");
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        rejilla->addWidget(titulo, 0, 0, 1, 2);
        auto* marco = new QGroupBox(this);
        marco->setObjectName("fraDatos");
        auto* datos = new QGridLayout(marco);
        // Puts w in column 1 of row n with a label named lbl(n) beside it, so rows 0 to 6 also
        // build the label array lbl(0) to lbl(6).
        auto fila = [&](int n, QWidget* w) {
            auto* l = new QLabel(marco);
            l->setObjectName(QString("lbl(%1)").arg(n));
            datos->addWidget(l, n, 0);
            datos->addWidget(w, n, 1);
        };
        auto texto = [&](const char* nombre) {
            auto* t = new QLineEdit(marco);
            t->setObjectName(nombre);
            return t;
        };
        fila(0, texto("txtNombre"));
        fila(1, texto("txtImporte"));
        fila(2, texto("txtCantidad"));
        fila(3, texto("txtFecha"));
        // The item data differ from the positions on purpose of the lookup: code 7 sits at index
        // 2, so a transfer that mixed up code and index would select the wrong entry or none.
        auto* combo = new QComboBox(marco);
        combo->setObjectName("cboClave");
        combo->addItem("Entrega", 1);
        combo->addItem("Adquisición", 3);
        combo->addItem("Servicio", 7);
        fila(4, combo);
        auto* lineas = new QWidget(marco);
        auto* h = new QHBoxLayout(lineas);
        h->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 2; ++i) {
            auto* t = new QLineEdit(lineas);
            t->setObjectName(QString("txt(%1)").arg(i));
            h->addWidget(t);
        }
        fila(5, lineas);
        fila(6, texto("txtCodigo"));
        auto* etiqueta = new QLabel(marco);
        etiqueta->setObjectName("lblEtiqueta");
        datos->addWidget(etiqueta, 7, 0, 1, 2);
        auto* check = new QCheckBox(marco);
        check->setObjectName("chkActivo");
        datos->addWidget(check, 8, 0);
        auto* opcion = new QRadioButton(marco);
        opcion->setObjectName("optOpcion");
        datos->addWidget(opcion, 8, 1);
        rejilla->addWidget(marco, 1, 0, 1, 2);
        auto* boton = new QPushButton(this);
        boton->setObjectName("cmdAceptar");
        rejilla->addWidget(boton, 2, 1);
        // A QAction is a QObject but not a QWidget, so a search limited to widgets would miss it.
        auto* menu = new QAction(this);
        menu->setObjectName("mnuArchivo");
        addAction(menu);
    }
    // Searches the whole tree below the window, and gives null when no child has both this name
    // and this type; the tests dereference the result directly.
    template <class T> T* C(const char* nombre) { return findChild<T*>(nombre); }
};

class Pantallas : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }

    // Builds the database with the rows given after the fixture's, and loads the managers.
    bool Cargar(const std::string& masSQL = {})
    {
        // Clears the recorded boxes first, so that what Avisos() holds afterwards comes from this
        // load alone.
        plataforma::Grabador().Limpiar();
        ruta = m_carpeta.Ruta("TR917_BDL.mdb");
        // Starts from no file even when a test loads twice; removing a file that is not there is
        // no error.
        std::filesystem::remove(ruta);
        // The extra SQL runs after the fixture's script, so it can update or delete the fixture's
        // rows as well as add new ones.
        deposito::BaseDatos::Crear(ruta)->EjecutarGuion(Esquema() + masSQL);
        EXPECT_TRUE(bd.booConectar(ruta, false, false));
        EXPECT_TRUE(objetos.booCargarGestorObjetos(bd));
        EXPECT_TRUE(sql.booCargarConexiones(bd));
        // Only the screen manager's result is returned, because some tests expect that load to
        // fail; the three steps before it must succeed and are checked here.
        return pantallas.booCargarGestorPantallas(bd);
    }
    void TearDown() override { bd.CerrarBD(); }

    // Titles in the order the boxes were shown, so one comparison checks their number, order and
    // wording.
    static std::vector<std::string> Titulos()
    {
        std::vector<std::string> t;
        for (const auto& a : plataforma::Grabador().Avisos())
            t.push_back(a.titulo);
        return t;
    }
    static std::string Textos()
    {
        std::string t;
        for (const auto& a : plataforma::Grabador().Avisos())
            t += a.titulo + ": " + a.texto + "\n";
        return t;
    }

    // Declared first and so destroyed last: the folder that holds the database outlives the
    // objects working on it.
    pruebas::CarpetaTemporal m_carpeta{"kvpan"};
    std::string ruta;
    deposito::clsInterfazAlmacDAO36 bd;
    moldes::clsgestorObjetos objetos;
    sentencias::clsGestorConexSQL sql;
    ventanas::clsGestorPantallas pantallas;
};

} // namespace prueba
