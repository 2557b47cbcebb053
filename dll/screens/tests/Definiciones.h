// The fixture of the screen manager's tests: a definition-and-data database with object
// definitions, connection maps, display formats, bindings and captions of a test window with
// one control of every kind (and a control array), and a list layout over a data table; the
// managers loaded from it; the test window itself.
#pragma once

#include "dll/gestor_objetos/clsgestorObjetos.h"
#include "dll/screens/clsGestorPantallas.h"
#include "dll/sql/clsGestorConexSQL.h"
#include "dll/storage/BaseDatos.h"
#include "dll/storage/clsInterfazAlmacDAO36.h"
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

// One OBJETOS row: object, order, property, memory type, length, decimals.
inline std::string Propiedad(const char* objeto, int orden, const char* campo, const char* tipo, int num,
                             int decimales = 0)
{
    // The INSERT names no columns, so its 22 values must keep the order and number of the OBJETOS
    // columns in Esquema; a column added there needs a value here. Lengths and decimals go in as
    // text. Propiedad("FICHA", 2, "IMPORTE", "CUR", 12, 2) gives the captions 'IMPORTE cas' and
    // 'IMPORTE eus', NUM '12' and DECIMALES '2'. Nothing is escaped, so the arguments must not
    // contain a single quote.
    return std::string("INSERT INTO OBJETOS VALUES ('") + objeto + "'," + std::to_string(orden) + ",'" + campo +
           "','" + campo + " cas','" + campo + " eus','" + tipo + "','N','','" + std::to_string(num) +
           "','','0','0','','TEXTO','" + std::to_string(decimales) + "','','0','','0','N','0','');\n";
}

// Returns one script to be run from top to bottom: the tables first, then their rows. LINEAS is
// created but left empty, so a test that lists data adds its own rows through Cargar.
inline std::string Esquema()
{
    // INDICE is -1 for a control that stands alone and the element number for one in an array, so
    // ('txt', 1) goes with the widget named "txt(1)". The names of screens and controls are
    // repeated in VentanaPrueba and must be changed in both. Only the columns marked NOCASE match
    // without regard to case; the tables of screens compare names exactly.
    std::string s = R"(
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, DES_CAS TEXT,
  DES_EUS TEXT, TIPO TEXT, OBLIGATORIO TEXT, VAL_DEF TEXT, NUM TEXT, TAG TEXT, CONTADOR TEXT, PARTIDA TEXT,
  SUBPARTIDA TEXT, TIPO_DATO TEXT, DECIMALES TEXT, TIPO_EXT TEXT, LON_EXT TEXT, TIPO_SAL TEXT, LON_SAL TEXT,
  ADMITE_NEG TEXT, CONTADOR_ALTERNATIVO TEXT, MODALIDAD TEXT);
CREATE TABLE INTERFACES_BAS (CONEXION TEXT COLLATE NOCASE, TABLA TEXT COLLATE NOCASE,
  CAMPO TEXT COLLATE NOCASE, CLAVE TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_BAS TEXT);
CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT, FORMATO_GENERICO TEXT, SEPARADORES_MILES TEXT, SIGNO TEXT,
  LONGITUD TEXT, DECIMALES TEXT, CEROS_IZQUIERDA TEXT, CEROS_DERECHA TEXT, MAYUSCULAS TEXT, MOSTRAR_CERO TEXT,
  PUNTO_COMA TEXT, CUALQUIER_CARACTER TEXT, ALFABETICOS TEXT, DIGITOS TEXT, ESPACIOS TEXT, OTROS_CARACTERES TEXT,
  PROHIBIDOS TEXT);
CREATE TABLE INTERFACES_PAN (PANTALLA TEXT, OBJETO TEXT, PROPIEDAD TEXT, CONTROL TEXT, INDICE INTEGER,
  TIPOCONTROL TEXT, FORMATO TEXT, ALINEACION TEXT);
CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT, CONTROL TEXT, INDICE INTEGER, DES_CAS TEXT, DES_EUS TEXT,
  TIPOCONTROL TEXT);
CREATE TABLE LINEAS (CODIGO INTEGER NOT NULL PRIMARY KEY, NOMBRE TEXT, IMPORTE TEXT, GRUPO INTEGER);
INSERT INTO INTERFACES_BAS VALUES ('LINEAS','LINEAS','CODIGO','S','LINEA','CODIGO','NUM');
INSERT INTO INTERFACES_BAS VALUES ('LINEAS','LINEAS','NOMBRE','N','LINEA','NOMBRE','TXT');
INSERT INTO INTERFACES_BAS VALUES ('LINEAS','LINEAS','IMPORTE','N','LINEA','IMPORTE','NUM');
INSERT INTO INTERFACES_BAS VALUES ('LINEAS','LINEAS','GRUPO','N','LINEA','GRUPO','NUM');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('TEXTO','TEXTO','','','','','','','N','','','S','','','','','');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('MAYUS','TEXTO','','','','','','','S','','','N','S','S','S','-/','');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('IMPORTE','IMPORTE','S','S','','','','','','S','S','','','','','','');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('NUMERO','NUMERO','S','N','','','','','','S','','','','','','','');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('FECHA','FECHA','','','','','','','','','','','','','','','');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('CODIGO','CODIGO','','','3','','S','','','','','','','','','','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','NOMBRE','txtNombre',-1,'TEXTBOX','MAYUS','IZQ');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','IMPORTE','txtImporte',-1,'CUSTOM_TEXTBOX','IMPORTE','DER');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','CANTIDAD','txtCantidad',-1,'TEXTBOX','NUMERO','DER');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','FECHA','txtFecha',-1,'TEXTBOX','FECHA','CEN');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','CLAVE','cboClave',-1,'COMBO','','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','ETIQUETA','lblEtiqueta',-1,'LABEL','','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','ACTIVO','chkActivo',-1,'CHECK','','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','OPCION','optOpcion',-1,'OPTION','','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','LINEA1','txt',0,'TEXTBOX','TEXTO','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','LINEA2','txt',1,'TEXTBOX','TEXTO','');
INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA','FICHA','CODIGO','txtCodigo',-1,'TEXTBOX','CODIGO','DER');
INSERT INTO INTERFACES_PAN VALUES ('LINEA','LINEA','CODIGO','col',0,'TEXTBOX','CODIGO','');
INSERT INTO INTERFACES_PAN VALUES ('LINEA','LINEA','NOMBRE','col',1,'TEXTBOX','TEXTO','');
INSERT INTO INTERFACES_PAN VALUES ('LINEA','LINEA','IMPORTE','col',2,'TEXTBOX','IMPORTE','');
INSERT INTO INTERFACES_PAN VALUES ('LINEA','LINEA','GRUPO','col',3,'TEXTBOX','','');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','F_PRUEBA',-1,'Ficha de prueba','Proba fitxa','FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lblTitulo',-1,'Datos de la ficha','Fitxaren datuak','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','cmdAceptar',-1,'&Aceptar','&Onartu','BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','fraDatos',-1,'Datos','Datuak','FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','chkActivo',-1,'Activo','Aktiboa','CHECK');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','optOpcion',-1,'Opción','Aukera','OPTION');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',0,'Nombre','Izena','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',1,'Importe','Zenbatekoa','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',2,'Cantidad','Kopurua','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',3,'Fecha','Data','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',4,'Clave','Gakoa','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',5,'Líneas','Lerroak','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','lbl',6,'Código','Kodea','LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','mnuArchivo',-1,'&Archivo','&Fitxategia','MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA','txtNombre',-1,'no se ve','ez da ikusten','TEXTBOX');
)";
    // One property for each of the eleven F_PRUEBA rows in INTERFACES_PAN, under the same names.
    // LINEA1 and LINEA2 are separate properties that go to the two elements of the control array
    // txt.
    s += Propiedad("FICHA", 1, "NOMBRE", "STR", 20) + Propiedad("FICHA", 2, "IMPORTE", "CUR", 12, 2) +
         Propiedad("FICHA", 3, "CANTIDAD", "LNG", 6) + Propiedad("FICHA", 4, "FECHA", "STR", 10) +
         Propiedad("FICHA", 5, "CLAVE", "LNG", 3) + Propiedad("FICHA", 6, "ETIQUETA", "STR", 30) +
         Propiedad("FICHA", 7, "ACTIVO", "BOO", 1) + Propiedad("FICHA", 8, "OPCION", "BOO", 1) +
         Propiedad("FICHA", 9, "LINEA1", "STR", 10) + Propiedad("FICHA", 10, "LINEA2", "STR", 10) +
         Propiedad("FICHA", 11, "CODIGO", "LNG", 3);
    // The same four names as the columns of LINEAS, their INTERFACES_BAS rows and the layout rows
    // of the screen LINEA, so that a value can be followed from the table to its column in the
    // list.
    s += Propiedad("LINEA", 1, "CODIGO", "LNG", 6) + Propiedad("LINEA", 2, "NOMBRE", "STR", 20) +
         Propiedad("LINEA", 3, "IMPORTE", "CUR", 12, 2) + Propiedad("LINEA", 4, "GRUPO", "LNG", 3);
    return s;
}

// The test window: one control of every kind the screens bind, a control array and a menu.
class VentanaPrueba : public QWidget
{
  public:
    VentanaPrueba()
    {
        // The object names given in this constructor are the link with the rows of Esquema: this
        // one is their PANTALLA, and those of the children are their CONTROL, with the index in
        // brackets for arrays. The captions are not set here, so a text seen in a label or button
        // has come from elsewhere.
        setObjectName("F_PRUEBA");
        // Given the window as parent, the layout installs itself on it. The widgets also get a
        // parent, which deletes them, so nothing here is freed by hand.
        auto* rejilla = new QGridLayout(this);
        auto* titulo = new QLabel(this);
        titulo->setObjectName("lblTitulo");
        QFont f = titulo->font();
        // Makes the title's font differ from that of the other labels. font() returns a copy, so
        // the change has to be set back.
        f.setBold(true);
        titulo->setFont(f);
        rejilla->addWidget(titulo, 0, 0, 1, 2);
        auto* marco = new QGroupBox(this);
        marco->setObjectName("fraDatos");
        auto* datos = new QGridLayout(marco);
        // Adds one row to the frame: the label "lbl(n)" on the left and the control on the right.
        // The calls use rows 0 to 6, the same numbers as the captions of lbl in DEFINICIONES_PAN,
        // so moving a control to another row gives it another caption.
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
        auto* combo = new QComboBox(marco);
        combo->setObjectName("cboClave");
        // The number kept with each entry is not its position: "Servicio" is at index 2 but holds
        // 7. Code that mixed up the two would give a wrong value for CLAVE.
        combo->addItem("Entrega", 1);
        combo->addItem("Adquisición", 3);
        combo->addItem("Servicio", 7);
        fila(4, combo);
        // Both elements of the array share one grid cell, so they sit in a plain widget of their
        // own. They are thus one level deeper than the other boxes and are found only by a search
        // that goes down through the children.
        auto* lineas = new QWidget(marco);
        auto* h = new QHBoxLayout(lineas);
        // Without the layout's default margins the pair lines up with the single boxes above and
        // below.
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
        // Takes both columns because this row has no "lbl" beside it; the label is itself the
        // bound control.
        datos->addWidget(etiqueta, 7, 0, 1, 2);
        auto* check = new QCheckBox(marco);
        check->setObjectName("chkActivo");
        datos->addWidget(check, 8, 0);
        auto* opcion = new QRadioButton(marco);
        opcion->setObjectName("optOpcion");
        datos->addWidget(opcion, 8, 1);
        rejilla->addWidget(marco, 1, 0, 1, 2);
        // Outside the frame, and with a caption row but no binding row: its text is defined in the
        // data, and no property goes to it.
        auto* boton = new QPushButton(this);
        boton->setObjectName("cmdAceptar");
        rejilla->addWidget(boton, 2, 1);
        // An action is not a widget, but as a child of the window it can be found by its object
        // name. The parent alone does not put it in the window's list of actions; addAction does.
        auto* menu = new QAction(this);
        menu->setObjectName("mnuArchivo");
        addAction(menu);
    }
    // Searches at any depth and needs both the exact name and the type to match, as in
    // C<QLineEdit>("txt(1)"). It returns null when either differs, so a wrong type looks the same
    // as a missing control.
    template <class T> T* C(const char* nombre) { return findChild<T*>(nombre); }
};

// A test calls Cargar, with rows of its own if it needs them, then works with the managers and
// reads the recorded messages through Titulos or Textos. Nothing is loaded in SetUp, so a test
// that skips Cargar has empty managers.
class Pantallas : public ::testing::Test
{
  protected:
    // Qt needs its application object before any widget is made, so it is started once for the
    // whole suite and not for each test.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }

    // Builds the database with the rows given after the fixture's, and loads the managers.
    bool Cargar(const std::string& masSQL = {})
    {
        // Emptied first, so that Titulos and Textos give only the messages from this load onwards.
        plataforma::Grabador().Limpiar();
        ruta = m_carpeta.Ruta("TR917_BDL.mdb");
        // The path is the same for each call in a test, and the script's CREATE TABLE would fail
        // on tables that are already there. Removing a file that does not exist is no error.
        std::filesystem::remove(ruta);
        // The rows of the test come after the fixture's, so they can use its tables and add to,
        // change or delete its rows.
        deposito::BaseDatos::Crear(ruta)->EjecutarGuion(Esquema() + masSQL);
        // The database is filled before bd connects to it, and the screens are loaded last, after
        // the objects and the SQL connections. A failure in these three steps is recorded and the
        // loading goes on.
        EXPECT_TRUE(bd.booConectar(ruta, false, false));
        EXPECT_TRUE(objetos.booCargarGestorObjetos(bd));
        EXPECT_TRUE(sql.booCargarConexiones(bd));
        // This result is returned and not checked here, so a test that passes faulty definitions
        // can expect false and then look at the messages.
        return pantallas.booCargarGestorPantallas(bd);
    }
    // Closes the database before the members are destroyed, and so before its folder goes.
    void TearDown() override { bd.CerrarBD(); }

    // Static, like Textos, because both read the shared recorder and nothing of the fixture. The
    // titles come in the order in which the messages were recorded.
    static std::vector<std::string> Titulos()
    {
        std::vector<std::string> t;
        for (const auto& a : plataforma::Grabador().Avisos())
            t.push_back(a.titulo);
        return t;
    }
    // The messages as one text, a line "title: text" for each, handy for printing when a load
    // fails; it is empty when there were none.
    static std::string Textos()
    {
        std::string t;
        for (const auto& a : plataforma::Grabador().Avisos())
            t += a.titulo + ": " + a.texto + "\n";
        return t;
    }

    // Declared first so that it is destroyed last, after the database and the managers that were
    // loaded from a file inside it.
    pruebas::CarpetaTemporal m_carpeta{"kvpan"};
    std::string ruta;
    deposito::clsInterfazAlmacDAO36 bd;
    moldes::clsgestorObjetos objetos;
    sentencias::clsGestorConexSQL sql;
    ventanas::clsGestorPantallas pantallas;
};

} // namespace prueba
