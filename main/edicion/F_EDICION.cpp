// The edit windows' common frame over the screen manager of the start-up.
#include "main/edicion/F_EDICION.h"

#include "dll/ventanas/clsInterfazPantalla.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/MarcoDialogo.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace principal
{

using plataforma::Coleccion;
using plataforma::TwipsAPixeles;

namespace
{

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Position and size are each converted from twips separately, so callers do their arithmetic in
// twips before calling.
void Colocar(QWidget* w, int x, int y, int ancho, int alto)
{
    w->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(ancho), TwipsAPixeles(alto));
}

// The pointer is borrowed from the global state, which keeps ownership. It is null while no screen
// manager has been set.
ventanas::clsGestorPantallas* Pantallas()
{
    return VarGlobal::Global().gobjGestorPantallas.get();
}

} // namespace

// The name given here becomes both the object name and the key under which the screen definitions
// are looked up. Cargar is not called from here, because a virtual call in a constructor would not
// reach the derived window; showEvent runs it instead.
F_EDICION::F_EDICION(QWidget* p_Padre, const std::string& p_strNombre, int p_intAncho, int p_intAlto)
    : QDialog(p_Padre), m_strNombre(p_strNombre)
{
    setObjectName(Q(p_strNombre));
    setModal(true);
    setWindowFlags(plataforma::kDialogoConCierre);
    setFixedSize(TwipsAPixeles(p_intAncho), TwipsAPixeles(p_intAlto));
    QFont letra("Liberation Sans");
    letra.setPixelSize(11);
    setFont(letra);
    VarGlobal::CompartirServicios();
}

// The lookup goes by the object name that Caja sets, such as "txt(3)". findChild searches
// recursively, so boxes placed inside a frame are found too. Renaming a box breaks this access.
ctlTextBox* F_EDICION::txt(int i) const
{
    return findChild<ctlTextBox*>(QString("txt(%1)").arg(i));
}

std::string F_EDICION::Texto(int i) const
{
    const ctlTextBox* c = txt(i);
    return c ? c->Text() : std::string();
}

// An index without a box is ignored, just as the reader answers "" for it.
void F_EDICION::Texto(int i, const std::string& p_strTexto)
{
    if (ctlTextBox* c = txt(i))
        c->Text(p_strTexto);
}

// The box grows both ways around the requested place: y 600 with height 195 ends up at 585 and 255
// twips tall, so 15 are added above and 45 below.
ctlTextBox* F_EDICION::Caja(int i, int x, int y, int ancho, int alto, QWidget* p_Padre)
{
    auto* c = new ctlTextBox(p_Padre ? p_Padre : this);
    c->setObjectName(QString("txt(%1)").arg(i));
    // The runtime's box draws its text in 195 twips; Qt's needs a little more.
    Colocar(c, x, y - 15, ancho, alto + 60);
    return c;
}

// The label sits 30 twips above the y it is given, so a caption asked for at 165 is placed at 135.
QLabel* F_EDICION::Etiqueta(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y,
                            int ancho, int alto, QWidget* p_Padre)
{
    auto* l = new QLabel(Q(p_strTexto), p_Padre ? p_Padre : this);
    l->setObjectName(Q(p_strNombre));
    QFont f = l->font();
    f.setPixelSize(10);
    l->setFont(f);
    Colocar(l, x, y - 30, ancho, alto);
    return l;
}

QPushButton* F_EDICION::Boton(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y,
                              int ancho, int alto, QWidget* p_Padre)
{
    auto* b = new QPushButton(Q(p_strTexto), p_Padre ? p_Padre : this);
    b->setObjectName(Q(p_strNombre));
    // Enter never presses a button: it moves on.
    b->setAutoDefault(false);
    b->setDefault(false);
    Colocar(b, x, y, ancho, alto);
    return b;
}

QPushButton* F_EDICION::Selector(int i, int x, int y, QWidget* p_Padre)
{
    // The 15 twips taken off match the shift in Caja, and 255 is the height of a default box (195
    // + 60). A picker and a box given the same y therefore line up.
    QPushButton* b = Boton("cmdL(" + std::to_string(i) + ")", "...", x, y - 15, 255, 255, p_Padre);
    QFont f = b->font();
    f.setPixelSize(9);
    b->setFont(f);
    // Without focus the picker stays out of the chain that Enter walks through, and clicking it
    // leaves the focus in the box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QGroupBox* F_EDICION::Marco(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y,
                            int ancho, int alto, QWidget* p_Padre)
{
    auto* g = new QGroupBox(Q(p_strTexto), p_Padre ? p_Padre : this);
    g->setObjectName(Q(p_strNombre));
    Colocar(g, x, y, ancho, alto);
    return g;
}

QRadioButton* F_EDICION::Opcion(const std::string& p_strNombre, const std::string& p_strTexto, int x, int y,
                                int ancho, int alto, QWidget* p_Padre)
{
    auto* o = new QRadioButton(Q(p_strTexto), p_Padre ? p_Padre : this);
    o->setObjectName(Q(p_strNombre));
    Colocar(o, x, y, ancho, alto);
    return o;
}

// strIdioma must be set before this runs, since both steps read it. The second step does nothing
// when the screen manager or the object handler is absent.
void F_EDICION::PrepararPantalla()
{
    plataforma::Atrapar("Carga de Pantalla",
                        [&] { VarGlobal::AplicarDefinicion(this, m_strNombre, strIdioma, false); });
    plataforma::Atrapar("Carga de Pantalla", [&] {
        auto& g = VarGlobal::Global();
        if (Pantallas() && g.gobjManejadorObjetos)
            Pantallas()->InicializarInterfaz(this, *g.gobjManejadorObjetos, m_strNombre, strIdioma);
    });
}

bool F_EDICION::booMEM_PAN(Coleccion& p_Datos)
{
    return plataforma::Atrapar("MEM->PAN", [&] {
        // The interface is found by m_strNombre, the same name PrepararPantalla passes to
        // InicializarInterfaz, so that preparation belongs before the first transfer.
        auto pantalla = Pantallas()->Interfaces()->Item(m_strNombre).Como<ventanas::clsInterfazPantalla>();
        return pantalla->booMEM_PAN(this, p_Datos, *VarGlobal::Global().gobjManejadorObjetos, strIdioma);
    });
}

bool F_EDICION::booPAN_MEM(Coleccion& p_Datos)
{
    return plataforma::Atrapar("PAN->MEM", [&] {
        auto pantalla = Pantallas()->Interfaces()->Item(m_strNombre).Como<ventanas::clsInterfazPantalla>();
        return pantalla->booPAN_MEM(this, p_Datos, *VarGlobal::Global().gobjManejadorObjetos, strIdioma);
    });
}

void F_EDICION::Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    // A code derived from a description ("COD_PAIS" from "PAIS") has no box of its own: the
    // description's box takes the focus. A property without any box moves nothing.
    plataforma::Callar(false, [&] {
        auto pantalla = Pantallas()->Interfaces()->Item(m_strNombre).Como<ventanas::clsInterfazPantalla>();
        std::string propiedad = p_strPropiedad;
        const auto enlazada = [&](const std::string& p) {
            return pantalla->Controles.Existe(Pantallas()->strClaveCampoInterfaz(p_strObjeto, p));
        };
        // The prefix is dropped only when the full name has no bound control, so a "COD_" property
        // with its own box keeps it. rfind with position 0 tests the start alone, and substr(4)
        // turns "COD_PAIS" into "PAIS".
        if (!enlazada(propiedad) && propiedad.rfind("COD_", 0) == 0)
            propiedad = propiedad.substr(4);
        if (enlazada(propiedad))
            Pantallas()->Enfocar(p_strObjeto, propiedad, this, m_strNombre);
        return true;
    });
}

void F_EDICION::Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    plataforma::Callar(false, [&] {
        Pantallas()->Habilitar(p_strObjeto, p_strPropiedad, this, m_strNombre);
        return true;
    });
}

void F_EDICION::DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    plataforma::Callar(false, [&] {
        Pantallas()->DesHabilitar(p_strObjeto, p_strPropiedad, this, m_strNombre);
        return true;
    });
}

std::string F_EDICION::Mensaje(const std::string& p_strGrupo, long p_lngNumero) const
{
    return ListasCodigo::strObtenerMensaje(p_strGrupo, p_lngNumero, strIdioma);
}

void F_EDICION::CancelarConPregunta(bool p_booCambios, const std::string& p_strTitulo,
                                    const std::function<void()>& p_Aceptar)
{
    // Events still queued are handled before the decision, so the box just left completes its work
    // ahead of the question or the closing.
    Pendientes();
    if (!p_booCambios) {
        reject();
        return;
    }
    switch (plataforma::MsgBox(Mensaje("PAN", 10), plataforma::vbYesNoCancel | plataforma::vbQuestion,
                               p_strTitulo)) {
    case plataforma::vbYes:
        // Nothing is closed after this call: whether the window ends is up to p_Aceptar, which
        // lets a failed save keep it open.
        p_Aceptar();
        break;
    case plataforma::vbNo:
        reject();
        break;
    default:
        break;
    }
}

// This runs the queued events of the whole application, not just those of one window, so callers
// must expect other handlers to have run when it returns.
void F_EDICION::Pendientes()
{
    QApplication::processEvents();
}

void F_EDICION::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        // The flag is raised before Cargar, so a show event arriving during the load cannot start
        // a second one. Later shows skip the load and keep the contents.
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(e);
}

// The parameters are references to arrays of fixed size, so a table with another number of rows
// does not compile. Etiqueta raises both rows by 30 twips: 165 becomes 135 and 420 becomes 390.
void F_EDICION::Cabecera(const int (&p_Rotulos)[3][2], const int (&p_Datos)[4][2])
{
    static const char* const rotulos[] = {"Ejercicio_", "Período_", "Declarante_"};
    for (int i = 0; i < 3; ++i)
        Etiqueta("lbl(" + std::to_string(i) + ")", rotulos[i], p_Rotulos[i][0], 165, p_Rotulos[i][1]);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = Etiqueta("lblDat(" + std::to_string(i) + ")", "", p_Datos[i][0], 420, p_Datos[i][1]);
        l->setEnabled(false);
        l->setAutoFillBackground(true);
        // The explicit colours keep the text black although the label is disabled, which would
        // otherwise grey it.
        l->setStyleSheet("background-color: #FFFFC0; color: black;");
    }
}

// Both keys are caught before QDialog sees them: its own handling would press a default button on
// Enter and reject directly on Esc. Going through the virtual Cancelar gives a window the chance
// to ask first.
void F_EDICION::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The list is shared by all windows and lives as long as the process. Titles are only appended
// here, so whoever reads it must clear it between runs.
std::vector<std::string>& F_EDICION::ListasMostradas()
{
    static std::vector<std::string> titulos;
    return titulos;
}

std::deque<std::string>& F_EDICION::EleccionesLista()
{
    static std::deque<std::string> elecciones;
    return elecciones;
}

bool F_EDICION::booDesplegarListaDescripciones(const Coleccion& p_colLista, const std::string& p_strIdioma,
                                               std::string& p_strCodigo, std::string& p_strDescripcion,
                                               const std::string& p_strTitulo, long p_lngAncho,
                                               long p_lngAlto, bool p_booOrdenable,
                                               const std::string& p_strOpcion1,
                                               const std::string& p_strOpcion2)
{
    // Both outputs are emptied first, so a cancelled list or a code that is not found never leaves
    // an earlier choice behind.
    p_strCodigo.clear();
    p_strDescripcion.clear();
    if (!plataforma::VentanasSinEspera()) {
        Coleccion lista = p_colLista;
        return Pantallas() && Pantallas()->booDesplegarListaDescripciones(
                                  lista, p_strIdioma, p_strCodigo, p_strDescripcion, p_strTitulo,
                                  static_cast<int32_t>(p_lngAncho), static_cast<int32_t>(p_lngAlto),
                                  p_booOrdenable, p_strOpcion1, p_strOpcion2);
    }
    // A headless run never waits for a list: it records it like a box and takes the script.
    ListasMostradas().push_back(p_strTitulo);
    auto& cola = EleccionesLista();
    if (cola.empty())
        return false;
    // The code leaves the queue before the search, so it is used up even without a match. With
    // "A1" and "B2" queued, a list lacking "A1" answers false and the next list tries "B2".
    const std::string codigo = cola.front();
    cola.pop_front();
    for (const auto& v : p_colLista) {
        auto e = v.Como<Coleccion>();
        // Case is ignored in the comparison, but the code returned is the list's own spelling: a
        // queued "es" yields "ES" if the entry has that. Elements that are not collections are
        // passed over.
        if (e && plataforma::IgualesSinCaso(e->Item("CODIGO").CStr(), codigo)) {
            p_strCodigo = e->Item("CODIGO").CStr();
            // Language "E" takes DES_EUS; any other value falls back to DES_CAS.
            p_strDescripcion = e->Item(p_strIdioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
            return true;
        }
    }
    return false;
}

// The form argument is ignored, and the search runs on this window. The answer is nullptr when
// there is no manager, the lookup fails or the control found is not a ctlTextBox, so callers must
// test it.
iControlTexto917* F_EDICION::ObtenerReferenciaControl(iFormulario917&,
                                                      const std::string& p_strNombreFormulario,
                                                      const std::string& p_strObjeto,
                                                      const std::string& p_strPropiedad)
{
    QObject* c = nullptr;
    if (!Pantallas() || !Pantallas()->booObtenerReferenciaControl(this, p_strNombreFormulario, p_strObjeto,
                                                                  p_strPropiedad, c))
        return nullptr;
    return dynamic_cast<ctlTextBox*>(c);
}

} // namespace principal
