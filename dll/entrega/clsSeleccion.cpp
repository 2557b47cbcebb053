// The selection window's logic. The list holds one row per declaration row of the manager, in
// the same order and never re-sorted by itself, so a selected position indexes the manager's
// rows directly. Two guards keep handlers apart: loading (combo clicks raised while filling
// are ignored) and a presentation in progress (every control disabled, closing refused).
#include "dll/entrega/clsSeleccion.h"

#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/clsOrden.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/Impresora.h"

namespace entrega
{

// The manager is held by reference and not copied, so it must outlive this object.
clsSeleccion::clsSeleccion(clsGesPresentacion& p_Gestor) : m_Gestor(p_Gestor) {}

std::string clsSeleccion::strCaption() const
{
    return m_Gestor.strCaption();
}

void clsSeleccion::Cargar(iVistaSeleccion& p_Vista)
{
    // The view is stored before the guarded block because every step below draws through it. It is
    // kept afterwards for the button and combo handlers, so the view must stay alive as long as
    // they can be called.
    m_Vista = &p_Vista;
    plataforma::Atrapar("Form Load", [&] {
        m_booCargando = true;
        InicializarPantalla();
        CargarLista();
        m_booCargando = false;
    });
}

void clsSeleccion::InicializarPantalla()
{
    // Each step runs in its own Atrapar call, which keeps a failure in one step, such as a missing
    // text, apart from the steps after it.
    auto paso = [](auto&& cuerpo) { plataforma::Atrapar("Inicializar Pantalla", cuerpo); };
    paso([&] { m_Vista->Titulo(m_Gestor.strCaption()); });
    paso([&] { m_Vista->Traducir(m_Gestor.objGestorMensajes()); });
    paso([&] {
        for (const char* c : {"cmd(3)", "lbl(3)"}) {
            m_Vista->Habilitar(c, m_Gestor.booHabilitarFormaPago());
            m_Vista->Visible(c, m_Gestor.booHabilitarFormaPago());
        }
        for (const char* c : {"cmd(2)", "lbl(2)"}) {
            m_Vista->Habilitar(c, m_Gestor.booHabilitarInternet());
            m_Vista->Visible(c, m_Gestor.booHabilitarInternet());
        }
    });
    paso([&] {
        m_Vista->Tooltip("cmdImprimirLista", m_Gestor.objGestorMensajes().strMensaje("M_IMPRIMIR_LISTA"));
        m_Vista->Tooltip("cmdSelAll", m_Gestor.objGestorMensajes().strMensaje("M_SELECCIONAR_TODAS"));
    });
    paso([&] {
        m_objListView.strFicheroConfiguracion = m_Gestor.strFicConfiguracion();
        m_objListView.Conectar(&m_Vista->Lista(), true, false);
        // Hidden fields get a column too, with their visibility passed as a flag, so the columns
        // follow the manager's field order one for one. They are all added before the saved
        // configuration is loaded.
        for (const PCampoConsulta& c : m_Gestor.colCampos())
            m_objListView.booAgregarColumna(c->strTitulo, -1, c->lngColAlignment(), c->booVisible);
        std::string fichero;
        m_objListView.CargarConfiguracion(fichero);
    });
    paso([&] { PonerCombos(false); });
}

void clsSeleccion::PonerCombos(bool p_booCargarValores)
{
    // The window's combos are numbered from 0 in the order of colCombos. ComboClick uses the same
    // number to find the combo again, so the two must stay in step.
    int n = 0;
    for (const PComboConsulta& combo : m_Gestor.colCombos()) {
        if (p_booCargarValores)
            combo->CargarValores();
        m_Vista->Combo(n++, combo->strDescripcion, combo->lngAnchura, combo->CargarComboBox());
    }
}

void clsSeleccion::CargarLista()
{
    plataforma::Atrapar("Cargar Lista", [&] {
        // The earlier value is put back instead of a plain false, because this also runs inside
        // Cargar, where the flag is already true and has to stay so until Cargar clears it. Called
        // from ComboClick it goes from false to true and back to false.
        const bool antes = m_booCargando;
        m_booCargando = true;
        // Rows are appended below, so without this a reload would repeat the old ones.
        m_objListView.Clear();
        m_Gestor.booCargarDeclaraciones();
        for (const plataforma::Variant& v : m_Gestor.colDeclaraciones())
            m_objListView.booAgregarFila(*v.Como<plataforma::Coleccion>(), "");
        m_Vista->Orden(m_Gestor.strListaOrdenacion());
        // With no declarations there is nothing to present, so those buttons are disabled; sort
        // and exit are left alone.
        const bool hay = m_Gestor.colDeclaraciones().Count() > 0;
        for (const char* c : {"cmd(1)", "lbl(1)", "cmd(2)", "lbl(2)"})
            m_Vista->Habilitar(c, hay);
        if (m_Gestor.booHabilitarFormaPago())
            for (const char* c : {"cmd(3)", "lbl(3)"})
                m_Vista->Habilitar(c, hay);
        m_booCargando = antes;
    });
}

void clsSeleccion::RecargarCombos()
{
    plataforma::Atrapar("", [&] {
        // Filling the combos can raise clicks, and without the flag each one would run the query
        // again through ComboClick.
        m_booCargando = true;
        PonerCombos(true);
        m_booCargando = false;
    });
}

void clsSeleccion::ComboClick(int p_intCombo, int p_intIndice)
{
    if (m_booCargando)
        return;
    // Failures here are passed over without a box.
    plataforma::Callar(false, [&] {
        // The choice is stored before the reload, so that the query sees it. An index outside the
        // collection makes at() throw, and the list then stays as it was.
        m_Gestor.colCombos().at(static_cast<size_t>(p_intCombo))->lngValorSeleccionado(p_intIndice);
        CargarLista();
        return true;
    });
}

void clsSeleccion::SeleccionarTodas()
{
    m_objListView.SeleccionarTodos();
}

void clsSeleccion::cmdClick(int p_intBoton)
{
    // The selection is read afresh on every click, since Presentar and CambiarFormaPago work from
    // this member and not from the list control.
    m_colSeleccion.clear();
    m_objListView.booElementosSeleccionados(m_colSeleccion);
    switch (p_intBoton) {
    case 0:
        plataforma::Atrapar("cmd Click", [&] {
            clsOrden orden;
            orden.objGesPresentacion = &m_Gestor;
            const auto vista = m_Gestor.Vistas().Orden(orden);
            orden.Mostrar(*vista);
            // The dialog edits the manager's order directly, so the flag only decides whether to
            // query again. Adding a field and removing it again still counts as a change.
            if (orden.booDatosModificados)
                CargarLista();
        });
        break;
    case 1:
        Presentar("P");
        break;
    case 2:
        Presentar("I");
        break;
    case 3:
        CambiarFormaPago();
        break;
    case 4:
        // Exit takes the same path as any other request to close, so a running presentation
        // refuses it too.
        if (booDescargar() && m_Vista)
            m_Vista->Cerrar();
        break;
    default:
        break;
    }
}

void clsSeleccion::Presentar(const std::string& p_strTipo)
{
    // Only an empty list stops here. An empty selection goes on to booValidarSeleccion, which
    // decides about it.
    if (m_Gestor.colDeclaraciones().Count() == 0)
        return;
    plataforma::Coleccion seleccion;
    // Positions are turned into the manager's rows now, before a refresh can reload them. A
    // failure leaves ok false, which skips the presentation but not the restoring at the end.
    bool ok = plataforma::Atrapar("cmd Click", [&] {
        for (long p : m_colSeleccion)
            seleccion.Add(m_Gestor.colDeclaraciones().Item(p));
    });
    iObjPresentacion* objeto = m_Gestor.objPresentacion();
    if (!objeto) {
        plataforma::Informar("No se ha establecido el objeto presentacion", strCaption());
        ok = false;
    }
    // From here on the method has no return of its own; those below only leave the lambda. The
    // controls and the flag are therefore given back after a refusal as well as after a success.
    m_booEnProceso = true;
    const iVistaSeleccion::Estados estados = m_Vista->GuardarYDeshabilitar();
    if (ok)
        ok = plataforma::Atrapar("cmd Click", [&] {
            plataforma::Coleccion errores;
            if (!objeto->booValidarSeleccion(seleccion, p_strTipo, errores)) {
                // Only the first message is shown: if three rules fail, the user sees one text,
                // corrects it and meets the next on another try.
                plataforma::Informar(errores.Count() > 0 ? errores.Item(1).CStr() : std::string(),
                                     strCaption());
                return false;
            }
            bool refresco = false;
            const bool hecho = objeto->booRealizarPresentacion(seleccion, p_strTipo, refresco, m_Gestor);
            // The refresh does not depend on the result, because declarations may already be
            // marked when the presentation reports failure. The combos go first, as the list is
            // queried under their filters.
            if (refresco) {
                RecargarCombos();
                CargarLista();
            }
            return hecho;
        });
    // The offer comes before the restoring, so the window stays disabled and cannot be closed
    // meanwhile.
    if (ok && p_strTipo == "I")
        m_Gestor.booMostrarConexionKeltoNet();
    m_Vista->Restaurar(estados);
    m_booEnProceso = false;
}

void clsSeleccion::CambiarFormaPago()
{
    // The change works on exactly one declaration: none selected ends silently, two or more give a
    // message.
    if (m_Gestor.colDeclaraciones().Count() == 0 || m_colSeleccion.empty())
        return;
    if (m_colSeleccion.size() > 1) {
        plataforma::Informar(m_Gestor.objGestorMensajes().strMensaje("M_FP_SELUNA"),
                             m_Gestor.strIdioma() == "C" ? "Cambiar Forma de Pago" : "Aldatu Ordainera");
        return;
    }
    const long posicion = m_colSeleccion.front();
    iObjPresentacion* objeto = m_Gestor.objPresentacion();
    if (!objeto) {
        plataforma::Informar("No se ha establecido el objeto presentacion", strCaption());
        return;
    }
    plataforma::Atrapar("cmd Click", [&] {
        auto fila = m_Gestor.colDeclaraciones().Item(posicion).Como<plataforma::Coleccion>();
        if (objeto->booModificarFormaPago(m_Gestor, *fila)) {
            CargarLista();
            // The reload cleared the list and its selection, so the same position is selected
            // again: row 3 before, row 3 after.
            m_objListView.SeleccionarFila(posicion);
        }
    });
}

bool clsSeleccion::booDescargar()
{
    if (m_booEnProceso)
        return false;
    std::string fichero;
    m_objListView.GuardarConfiguracion(fichero);
    // The state changes before the callback, so whoever is waiting already finds the window
    // inactive.
    booActivo = false;
    if (AlTerminar)
        AlTerminar();
    return true;
}

void clsSeleccion::Activar()
{
    if (m_Vista)
        m_Vista->Activar();
}

std::string clsSeleccion::strLineaCabecera() const
{
    return plataforma::Atrapar("", std::string(), [&] {
        std::string linea;
        for (const PCampoConsulta& c : m_Gestor.colCampos())
            if (c->booVisible)
                linea += " " + c->strValorFormateado(c->strTitulo);
        return linea;
    });
}

std::string clsSeleccion::strLineaDeclaracion(const plataforma::Coleccion& p_Fila) const
{
    // If a value cannot be read, the whole line becomes empty text and the other declarations
    // still print.
    return plataforma::Atrapar("", std::string(), [&] {
        std::string linea;
        for (const PCampoConsulta& c : m_Gestor.colCampos())
            if (c->booVisible)
                linea += " " + c->strValorFormateado(p_Fila.Item(c->strCampoTabla()).CStr());
        return linea;
    });
}

void clsSeleccion::ImprimirLista()
{
    // Failures after the box stop the printing; the document is not ended.
    plataforma::Atrapar("Imprimir Lista", [&] {
        const std::string cabecera = "     " + strLineaCabecera() + "     ";
        // The rule is as long as the heading with its margins: 40 characters of titles give 50
        // dashes.
        const std::string raya(static_cast<size_t>(plataforma::Len(cabecera)), '-');
        plataforma::Impresora& impresora = plataforma::Impresora::Global();
        // A fixed-width font is needed, since the columns are aligned by characters alone.
        impresora.Fuente("Courier New", 8);
        impresora.Orientacion(plataforma::Impresora::Apaisada);
        clsGesMSG& mensajes = m_Gestor.objGestorMensajes();
        for (const std::string& linea :
             {raya, "     " + mensajes.strMensaje("M_IMPRESO_TITULO"), raya, cabecera, raya, std::string()})
            impresora.ImprimirLinea(linea);
        // Every declaration in the list is printed, whatever is selected.
        for (const plataforma::Variant& v : m_Gestor.colDeclaraciones())
            impresora.ImprimirLinea("     " + strLineaDeclaracion(*v.Como<plataforma::Coleccion>()));
        for (const std::string& linea : {std::string(), raya,
                                         "     " + mensajes.strMensaje("M_IMPRESO_NUMERO") + ": " +
                                             std::to_string(m_Gestor.colDeclaraciones().Count()),
                                         raya})
            impresora.ImprimirLinea(linea);
        impresora.booFinalizar();
        // The printer is shared: the next document of another window is upright again.
        impresora.Orientacion(plataforma::Impresora::Vertical);
    });
}

} // namespace entrega
