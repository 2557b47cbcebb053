// Loading of the screen definitions and the operations on a window's bound controls.
#include "dll/ventanas/clsGestorPantallas.h"

#include "dll/ventanas/F_INICIO.h"
#include "dll/ventanas/F_LISTA.h"
#include "dll/ventanas/clsDefinicionPantalla.h"
#include "dll/ventanas/clsInterfazPantalla.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ventanas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

// Builds a collection that keeps the order of the names given. The order matters, because rows are
// later read by position, counting from 1.
PColeccion Lista(std::initializer_list<const char*> items)
{
    auto c = NuevaColeccion();
    for (const char* i : items)
        c->Add(std::string(i));
    return c;
}

// Applies a property change when the control has it; failures are passed over, as the
// operations on a bound control ignore what the control cannot do.
void Intentar(auto&& cuerpo)
{
    plataforma::Callar(false, [&] {
        cuerpo();
        return true;
    });
}

} // namespace

// The order of each field list is a contract. Binding rows are read by position here and in
// clsInterfazPantalla: 1 screen, 2 object, 3 property, 4 control, 5 index, 6 control type, 7
// format, 8 alignment. Moving or inserting a name shifts those readings without any error. The
// sort lists begin with PANTALLA because the loaders group consecutive rows by screen.
clsGestorPantallas::clsGestorPantallas()
    : m_Interfaces(NuevaColeccion()),
      m_Interfaces_Campos(Lista(
          {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"})),
      m_Interfaces_CamposOrdenacion(Lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Interfaces_Tablas(Lista({"INTERFACES_PAN"})), m_Definiciones(NuevaColeccion()),
      m_Definiciones_Campos(Lista({"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"})),
      m_Definiciones_CamposOrdenacion(Lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Definiciones_Tablas(Lista({"DEFINICIONES_PAN"})), m_Formatos(NuevaColeccion()),
      m_Formatos_Campos(Lista({"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD",
                               "DECIMALES", "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO",
                               "PUNTO_COMA", "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS",
                               "OTROS_CARACTERES", "PROHIBIDOS"})),
      m_Formatos_CamposOrdenacion(Lista({"FORMATO"})), m_Formatos_Tablas(Lista({"INTERFACES_PAN_FORMATOS"}))
{
}

// Formats go first because loading the bindings checks each format name against m_Formatos. The
// chain stops at the first loader that fails, and what the earlier loaders stored stays in place.
bool clsGestorPantallas::booCargarGestorPantallas(
    plataforma::iInterfazAlmacenamiento& p_InterfazAlmacenamiento)
{
    return plataforma::Atrapar("Cargar Gestor Pantallas", [&] {
        return booCargarFormatos(p_InterfazAlmacenamiento) && booCargarInterfaces(p_InterfazAlmacenamiento) &&
               booCargarDefiniciones(p_InterfazAlmacenamiento);
    });
}

// Empties the destination, reads the whole table into a local collection and passes the rows on in
// sort order. The first row that fails ends the loop; rows stored before it remain, so a false
// result can mean a partly filled destination.
template <class F>
bool clsGestorPantallas::booCargarTabla(plataforma::iInterfazAlmacenamiento& p_Almacen, Coleccion& p_Destino,
                                        Coleccion& p_Campos, Coleccion& p_Tablas, Coleccion& p_Orden,
                                        const std::string& p_strTitulo, F&& p_Fila)
{
    bool fallo = false;
    // Clearing before the read makes a repeated load start afresh, but it also means that a failed
    // read leaves the destination empty rather than with its former contents.
    p_Destino.Clear();
    Coleccion filas;
    if (!plataforma::Atrapar(p_strTitulo, [&] {
            return p_Almacen.booRecuperarDatos(p_Campos, p_Tablas, m_colCondiciones, p_Orden, filas);
        }))
        return false;
    for (long i = 1; i <= filas.Count() && !fallo; ++i) {
        auto fila = filas.Item(i).Como<Coleccion>();
        if (!plataforma::Atrapar(p_strTitulo, [&] { return p_Fila(fila); }))
            fallo = true;
    }
    return !fallo;
}

bool clsGestorPantallas::booCargarFormatos(plataforma::iInterfazAlmacenamiento& p_Almacen)
{
    return booCargarTabla(p_Almacen, *m_Formatos, *m_Formatos_Campos, *m_Formatos_Tablas,
                          *m_Formatos_CamposOrdenacion, "Cargar Formatos", [&](const PColeccion& fila) {
                              auto fto = std::make_shared<clsFormato>();
                              Coleccion valores;
                              // Pairs each value with the column name at the same position, since
                              // booCargar looks values up by name. The same list was used for the
                              // query, so names and values stay in step if it is replaced before
                              // loading.
                              for (long i = 1; i <= m_Formatos_Campos->Count(); ++i)
                                  valores.Add(fila->Item(i), m_Formatos_Campos->Item(i).CStr());
                              // The result is passed over on purpose of the flow: a format with a
                              // missing column is still stored, with defaults in place of what it
                              // lacks, and the next row is read.
                              fto->booCargar(valores);
                              // The key is the trimmed, upper-cased name that booCargar produced,
                              // not the raw cell.
                              m_Formatos->Add(plataforma::Variant(fto), fto->strFormato);
                              return true;
                          });
}

// Turns an error raised by the insertion into a false result, so that the loaders can give up the
// row instead of filing it under the wrong screen.
bool clsGestorPantallas::booAgregarElemento(Coleccion& p_Coleccion, const plataforma::Variant& p_Elemento,
                                            const std::string& p_strKey)
{
    return plataforma::Atrapar("Agregar elemento", [&] { p_Coleccion.Add(p_Elemento, p_strKey); });
}

// Groups consecutive rows into screens by comparing each row with the screen added last. Rows A,
// A, B give screen A with two bindings and screen B with one. This depends on the rows arriving
// sorted by screen: with A, B, A the third row would try to add A a second time.
bool clsGestorPantallas::booCargarInterfaces(plataforma::iInterfazAlmacenamiento& p_Almacen)
{
    return booCargarTabla(
        p_Almacen, *m_Interfaces, *m_Interfaces_Campos, *m_Interfaces_Tablas, *m_Interfaces_CamposOrdenacion,
        "Cargar Interfaces", [&](const PColeccion& fila) {
            bool correcto = true;
            const std::string pantalla = fila->Item(1).CStr();
            PInterfazPantalla ultima;
            if (m_Interfaces->Count() > 0)
                ultima = m_Interfaces->Item(m_Interfaces->Count()).Como<clsInterfazPantalla>();
            if (!ultima || ultima->strPantalla != pantalla) {
                auto nueva = std::make_shared<clsInterfazPantalla>();
                // The screen goes back to this manager for its formats at each transfer and for
                // the key of a binding.
                nueva->GestorPantallas = this;
                nueva->strPantalla = pantalla;
                correcto = booAgregarElemento(*m_Interfaces, plataforma::Variant(nueva), nueva->strKey());
                // A screen that could not be added takes no controls: they would land on the
                // screen before it, whichever order rows equal but for case come in.
                if (!correcto)
                    return false;
            }
            // An undefined format is reported but the binding is kept. At transfer time
            // CopiarFormato finds nothing for it, and the length and decimals come from the
            // property's definition.
            if (!booExisteFormato(fila->Item(7).CStr()))
                plataforma::MsgBox("Error en el control '" + fila->Item(4).CStr() + "(" +
                                       fila->Item(5).CStr() + ") de la pantalla '" + pantalla +
                                       ": Su formato '" + fila->Item(7).CStr() +
                                       "' no está definido en la tabla INTERFACES_PAN_FORMATOS.",
                                   plataforma::vbInformation, "Cargar Interfaces");
            // The last screen is now the right one in both cases: it was either just added or
            // already matched this row.
            auto destino = m_Interfaces->Item(m_Interfaces->Count()).Como<clsInterfazPantalla>();
            // The whole row is stored as the binding, under the key that booObtenerControl
            // rebuilds to find it. Transferir walks the same collection by position, so the sort
            // order is also the order of transfer.
            destino->Controles.Add(plataforma::Variant(fila),
                                   strClaveCampoInterfaz(fila->Item(2).CStr(), fila->Item(3).CStr()));
            return correcto;
        });
}

// Groups rows by screen in the same way as booCargarInterfaces and relies on the same sorting, but
// needs neither formats nor a link back to the manager.
bool clsGestorPantallas::booCargarDefiniciones(plataforma::iInterfazAlmacenamiento& p_Almacen)
{
    return booCargarTabla(
        p_Almacen, *m_Definiciones, *m_Definiciones_Campos, *m_Definiciones_Tablas,
        *m_Definiciones_CamposOrdenacion, "Cargar Definiciones", [&](const PColeccion& fila) {
            bool correcto = true;
            const std::string pantalla = fila->Item(1).CStr();
            PDefinicionPantalla ultima;
            if (m_Definiciones->Count() > 0)
                ultima = m_Definiciones->Item(m_Definiciones->Count()).Como<clsDefinicionPantalla>();
            if (!ultima || ultima->strPantalla != pantalla) {
                auto nueva = std::make_shared<clsDefinicionPantalla>();
                nueva->strPantalla = pantalla;
                correcto = booAgregarElemento(*m_Definiciones, plataforma::Variant(nueva), nueva->strKey());
                // Stopping here keeps the captions of a screen that was not added from being filed
                // under the previous one.
                if (!correcto)
                    return false;
            }
            // Captions are added without a key, so they are reached by position.
            m_Definiciones->Item(m_Definiciones->Count())
                .Como<clsDefinicionPantalla>()
                ->Controles.Add(plataforma::Variant(fila));
            return correcto;
        });
}

// Builds the key of a binding within its screen: " cliente " and "Nombre" give "CLIENTE_NOMBRE".
// Loading and searching must both use this form, or bindings that were stored are no longer found.
std::string clsGestorPantallas::strClaveCampoInterfaz(const std::string& p_strObjeto,
                                                      const std::string& p_strPropiedad) const
{
    return UCase(Trim(p_strObjeto)) + "_" + UCase(Trim(p_strPropiedad));
}

bool clsGestorPantallas::booExisteFormato(const std::string& p_strFormato) const
{
    const std::string nombre = Trim(p_strFormato);
    // A blank name counts as existing because a binding may have no format; CompletarFormato then
    // works from the property alone.
    return nombre.empty() || m_Formatos->Existe(nombre);
}

// Copies a loaded format by value, so the caller can complete its copy without altering the shared
// record. If the name is not found, p_Fto is left exactly as it came.
void clsGestorPantallas::CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const
{
    std::shared_ptr<clsFormato> f;
    if (!plataforma::Atrapar("", [&] { f = m_Formatos->Item(p_strFto).Como<clsFormato>(); }) || !f)
        return;
    // The assignment below overwrites the whole record, and loaded formats do not carry this
    // number, so the caller's value is kept aside and put back.
    const int32_t maximo = p_Fto.lngNumeroMaximoDigitos;
    p_Fto = *f;
    p_Fto.lngNumeroMaximoDigitos = maximo;
}

// Finds the screen by name, then lets it find the control on the given window. p_Control is null
// after every failed return.
bool clsGestorPantallas::booObtenerReferenciaControl(QWidget* p_Form, const std::string& p_strInterfaz,
                                                     const std::string& p_strObjeto,
                                                     const std::string& p_strPropiedad, QObject*& p_Control)
{
    p_Control = nullptr;
    PInterfazPantalla pantalla;
    if (!plataforma::Atrapar(
            "Obtener Referencia de Control",
            [&] { pantalla = m_Interfaces->Item(p_strInterfaz).Como<clsInterfazPantalla>(); }) ||
        !pantalla)
        return false;
    // The search works on a local pointer, so a value set by a search that then fails does not
    // reach the caller.
    QObject* c = nullptr;
    if (!pantalla->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, c))
        return false;
    p_Control = c;
    return true;
}

QObject* clsGestorPantallas::Control(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     QWidget* p_Form, const std::string& p_strInterfaz)
{
    QObject* c = nullptr;
    booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, c);
    return c;
}

void clsGestorPantallas::Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 QWidget* p_Form, const std::string& p_strInterfaz)
{
    // A binding to an action is no widget and is passed over, as is a null result from the search.
    // isHidden is true for a control hidden explicitly, so a control in a window not yet shown can
    // still receive the focus.
    if (auto* w = qobject_cast<QWidget*>(Control(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz)))
        if (w->isEnabled() && !w->isHidden())
            w->setFocus();
}

// Undoes DesHabilitar: enabled state, back colour and focus policy are set together, and a change
// to one method needs its counterpart in the other. Bound actions have just the enabled state.
void clsGestorPantallas::Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   QWidget* p_Form, const std::string& p_strInterfaz)
{
    QObject* c = Control(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz);
    if (auto* w = qobject_cast<QWidget*>(c)) {
        w->setEnabled(true);
        // The input box turns white whenever it is enabled.
        if (w->property("lngBackColor").isValid())
            Intentar([&] { w->setProperty("lngBackColor", 0xFFFFFF); });
        // Gives back focus by both tab and click, whatever policy the control had before it was
        // disabled.
        w->setFocusPolicy(Qt::StrongFocus);
    } else if (auto* a = qobject_cast<QAction*>(c)) {
        a->setEnabled(true);
    }
}

void clsGestorPantallas::DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      QWidget* p_Form, const std::string& p_strInterfaz)
{
    QObject* c = Control(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz);
    if (auto* w = qobject_cast<QWidget*>(c)) {
        w->setEnabled(false);
        // Only the input box has a back colour of its own: pale yellow, in the runtime's BGR value.
        if (w->property("lngBackColor").isValid())
            Intentar([&] { w->setProperty("lngBackColor", 0xC0FFFF); });
        // Takes the control out of the tab order and away from clicks.
        w->setFocusPolicy(Qt::NoFocus);
    } else if (auto* a = qobject_cast<QAction*>(c)) {
        a->setEnabled(false);
    }
}

namespace
{

// Tries the three text-bearing types in turn and uses the setter of the one that fits.
void PonerTexto(QObject* c, const QString& texto)
{
    if (auto* l = qobject_cast<QLineEdit*>(c))
        l->setText(texto);
    else if (auto* e = qobject_cast<QLabel*>(c))
        e->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
        p->setPlainText(texto);
    // Other controls have no text to empty.
}

} // namespace

// Writes an empty text to the control itself; the values held in memory are not passed in and so
// are not touched here.
void clsGestorPantallas::Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                QWidget* p_Form, const std::string& p_strInterfaz)
{
    if (QObject* c = Control(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz))
        PonerTexto(c, QString());
}

// Shows the value as plain text, without the format of the binding; formatted output goes through
// booMEM_PAN.
void clsGestorPantallas::EnviarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const plataforma::Variant& p_strValor, QWidget* p_Form,
                                     const std::string& p_strInterfaz)
{
    if (QObject* c = Control(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz))
        Intentar([&] { PonerTexto(c, QString::fromStdString(p_strValor.CStr())); });
}

// Prepares a window in two independent steps: the language goes to its child widgets first, then
// the screen's bindings set up their controls. An unknown screen name stops just the second step,
// so the window still gets its language.
void clsGestorPantallas::InicializarInterfaz(QWidget* p_Form, moldes::clsgestorObjetos& p_GestorObjetos,
                                             const std::string& p_strInterfaz, const std::string& p_strIdioma)
{
    if (p_Form)
        for (QWidget* w : p_Form->findChildren<QWidget*>())
            if (w->property("strIdioma").isValid())
                w->setProperty("strIdioma", QString::fromStdString(p_strIdioma));
    PInterfazPantalla pantalla;
    if (!plataforma::Atrapar(
            "Inicializar Interfaz",
            [&] { pantalla = m_Interfaces->Item(p_strInterfaz).Como<clsInterfazPantalla>(); }) ||
        !pantalla)
        return;
    plataforma::Atrapar("Inicializar Interfaz",
                        [&] { pantalla->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma); });
}

// If the creation fails, p_Form keeps what it held, so a caller that passes an empty pointer must
// test it afterwards.
void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form)
{
    // The start-up never stops for its window.
    plataforma::Callar(false, [&] {
        p_Form = std::make_unique<F_INICIO>();
        return true;
    });
}

// Runs the pick list as a modal dialog and returns once it is closed. The code and description
// come back together on acceptance and are both empty otherwise, whatever the caller had put in
// them.
bool clsGestorPantallas::booDesplegarListaDescripciones(
    Coleccion& p_Lista, const std::string& p_strIdioma, std::string& p_strCodigo,
    std::string& p_strDescripcion, const std::string& p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlto,
    bool p_booOrdenable, const std::string& p_strCaptionOption1, const std::string& p_strCaptionOption2)
{
    bool aceptado = false;
    plataforma::Atrapar("Desplegar Lista Descripciones", [&] {
        F_LISTA ventana;
        ventana.strIdioma = p_strIdioma;
        ventana.strTitulo = p_strTitulo.empty() ? "Keltoriako Kontseilua" : p_strTitulo;
        ventana.lngAlto = p_lngAlto;
        ventana.lngAncho = p_lngAncho;
        ventana.strDescripcionOption1 = p_strCaptionOption1;
        ventana.strDescripcionOption2 = p_strCaptionOption2;
        ventana.booOrdenable = p_booOrdenable;
        // The window works on the caller's own collection and not a copy; the pointer is needed no
        // longer than this block, since the window is local to it.
        ventana.Lista = &p_Lista;
        ventana.exec();
        // The choice must be read here, before the window is destroyed at the end of the block.
        aceptado = ventana.booAceptar;
        p_strCodigo = aceptado ? ventana.strCodigo : std::string();
        p_strDescripcion = aceptado ? ventana.strDescripcion : std::string();
    });
    // Also covers an error raised before the outputs were set, in which case they still hold the
    // caller's old texts.
    if (!aceptado) {
        p_strCodigo.clear();
        p_strDescripcion.clear();
    }
    return aceptado;
}

} // namespace ventanas
