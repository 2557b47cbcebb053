// The screen manager: loads the display formats, the bindings and the captions of every
// screen from the definition database once, and acts on the main program's windows through
// them (prepare, find, focus, enable, disable, empty, fill), creates the start-up window and
// shows the pick list.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/ventanas/clsFormato.h"
#include "plataforma/Coleccion.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <QObject>
#include <QWidget>

#include <memory>
#include <string>

namespace ventanas
{

// The forward declaration is enough here because the window appears just as a reference to its
// owning pointer. Code that creates or destroys one needs the full header.
class F_INICIO;

// Keeps three families of collections: bindings, captions and formats. Each has the loaded items
// plus the columns, sort order and table that its query uses. Call booCargarGestorPantallas before
// the operations on windows: these look the screen up in the loaded bindings and do nothing useful
// while it is empty.
class clsGestorPantallas : public plataforma::Objeto
{
  public:
    // Sets the default queries and leaves the three item collections empty until the load.
    clsGestorPantallas();

    // Items: PInterfazPantalla keyed by screen name.
    plataforma::PColeccion Interfaces() const { return m_Interfaces; }
    // Replaces the collection as a whole. The loaders dereference the held pointer without a test,
    // so a null one must not be set; the same goes for the other setters.
    void Interfaces(plataforma::PColeccion c) { m_Interfaces = std::move(c); }
    // The getters hand out the held collection itself, so a change made through the returned
    // pointer affects the next load.
    plataforma::PColeccion Interfaces_Campos() const { return m_Interfaces_Campos; }
    // A replacement must keep the eight positions of the default list, because the binding rows
    // are read by number and not by name.
    void Interfaces_Campos(plataforma::PColeccion c) { m_Interfaces_Campos = std::move(c); }
    plataforma::PColeccion Interfaces_CamposOrdenacion() const { return m_Interfaces_CamposOrdenacion; }
    // A replacement must still sort by screen first, or the rows of one screen no longer arrive
    // together and the grouping breaks.
    void Interfaces_CamposOrdenacion(plataforma::PColeccion c)
    {
        m_Interfaces_CamposOrdenacion = std::move(c);
    }
    plataforma::PColeccion Interfaces_Tablas() const { return m_Interfaces_Tablas; }
    void Interfaces_Tablas(plataforma::PColeccion c) { m_Interfaces_Tablas = std::move(c); }
    // Items: PDefinicionPantalla keyed by screen name.
    plataforma::PColeccion Definiciones() const { return m_Definiciones; }
    void Definiciones(plataforma::PColeccion c) { m_Definiciones = std::move(c); }
    plataforma::PColeccion Definiciones_Campos() const { return m_Definiciones_Campos; }
    // Position 1 must remain the screen column, which the loader uses to group the rows.
    void Definiciones_Campos(plataforma::PColeccion c) { m_Definiciones_Campos = std::move(c); }
    plataforma::PColeccion Definiciones_CamposOrdenacion() const { return m_Definiciones_CamposOrdenacion; }
    // As with the bindings, the screen must come first in the order.
    void Definiciones_CamposOrdenacion(plataforma::PColeccion c)
    {
        m_Definiciones_CamposOrdenacion = std::move(c);
    }
    plataforma::PColeccion Definiciones_Tablas() const { return m_Definiciones_Tablas; }
    void Definiciones_Tablas(plataforma::PColeccion c) { m_Definiciones_Tablas = std::move(c); }
    // Items: shared clsFormato keyed by format name.
    plataforma::PColeccion Formatos() const { return m_Formatos; }
    void Formatos(plataforma::PColeccion c) { m_Formatos = std::move(c); }
    plataforma::PColeccion Formatos_Campos() const { return m_Formatos_Campos; }
    // The names are used twice, as query columns and as the keys that clsFormato::booCargar asks
    // for. Their order is free, but a name left out makes the formats that need it load with a
    // default.
    void Formatos_Campos(plataforma::PColeccion c) { m_Formatos_Campos = std::move(c); }
    plataforma::PColeccion Formatos_CamposOrdenacion() const { return m_Formatos_CamposOrdenacion; }
    void Formatos_CamposOrdenacion(plataforma::PColeccion c) { m_Formatos_CamposOrdenacion = std::move(c); }
    plataforma::PColeccion Formatos_Tablas() const { return m_Formatos_Tablas; }
    void Formatos_Tablas(plataforma::PColeccion c) { m_Formatos_Tablas = std::move(c); }

    // Loads formats, bindings and captions in that order; false as soon as one fails. It can be
    // called again, since each loader empties its collection first.
    bool booCargarGestorPantallas(plataforma::iInterfazAlmacenamiento& p_InterfazAlmacenamiento);
    // A new start-up window, neither loaded nor shown.
    void ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form);
    // True when the user accepted. An empty title is replaced by the default one.
    bool booDesplegarListaDescripciones(plataforma::Coleccion& p_Lista, const std::string& p_strIdioma,
                                        std::string& p_strCodigo, std::string& p_strDescripcion,
                                        const std::string& p_strTitulo = "Keltoriako Kontseilua",
                                        int32_t p_lngAncho = 0, int32_t p_lngAlto = 0,
                                        bool p_booOrdenable = true,
                                        const std::string& p_strCaptionOption1 = {},
                                        const std::string& p_strCaptionOption2 = {});
    // In this and the following operations the screen name, object and property select the
    // binding, and p_Form is the window on which its control is sought. When the control is not
    // found the operation has no effect.
    void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad, QWidget* p_Form,
                 const std::string& p_strInterfaz);
    void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad, QWidget* p_Form,
                   const std::string& p_strInterfaz);
    // Changes the focus policy and, for the input box, the colour as well as the enabled state, so
    // use Habilitar to reverse it rather than setEnabled alone.
    void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad, QWidget* p_Form,
                      const std::string& p_strInterfaz);
    void Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad, QWidget* p_Form,
                const std::string& p_strInterfaz);
    // Sends one value to one control without applying the binding's format.
    void EnviarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     const plataforma::Variant& p_strValor, QWidget* p_Form,
                     const std::string& p_strInterfaz);
    // Reports success and sets p_Control, which is null when the result is false.
    bool booObtenerReferenciaControl(QWidget* p_Form, const std::string& p_strInterfaz,
                                     const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     QObject*& p_Control);
    // Sets the language and prepares the controls, and has to run on each new window, as its
    // effect is on the widgets and not on the loaded definitions.
    void InicializarInterfaz(QWidget* p_Form, moldes::clsgestorObjetos& p_GestorObjetos,
                             const std::string& p_strInterfaz, const std::string& p_strIdioma);
    // Public because clsInterfazPantalla builds its search key with it.
    std::string strClaveCampoInterfaz(const std::string& p_strObjeto,
                                      const std::string& p_strPropiedad) const;
    // True also for a blank name, which stands for a binding without a format.
    bool booExisteFormato(const std::string& p_strFormato) const;
    // Leaves p_Fto untouched for an unknown name, and otherwise replaces everything in it but
    // lngNumeroMaximoDigitos.
    void CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const;

  private:
    bool booCargarFormatos(plataforma::iInterfazAlmacenamiento& p_Almacen);
    // Needs the formats loaded beforehand to check the names in the rows.
    bool booCargarInterfaces(plataforma::iInterfazAlmacenamiento& p_Almacen);
    bool booCargarDefiniciones(plataforma::iInterfazAlmacenamiento& p_Almacen);
    // The frame of the three loaders: read the table, hand each row to p_Fila under p_strTitulo.
    template <class F>
    bool booCargarTabla(plataforma::iInterfazAlmacenamiento& p_Almacen, plataforma::Coleccion& p_Destino,
                        plataforma::Coleccion& p_Campos, plataforma::Coleccion& p_Tablas,
                        plataforma::Coleccion& p_Orden, const std::string& p_strTitulo, F&& p_Fila);
    // False instead of an exception when the element cannot be added.
    bool booAgregarElemento(plataforma::Coleccion& p_Coleccion, const plataforma::Variant& p_Elemento,
                            const std::string& p_strKey);
    // The binding's control, or nullptr (after the search's own messages).
    QObject* Control(const std::string& p_strObjeto, const std::string& p_strPropiedad, QWidget* p_Form,
                     const std::string& p_strInterfaz);

    // The first of each group holds the loaded items; the others describe the query that fills it.
    plataforma::PColeccion m_Interfaces, m_Interfaces_Campos, m_Interfaces_CamposOrdenacion,
        m_Interfaces_Tablas;
    plataforma::PColeccion m_Definiciones, m_Definiciones_Campos, m_Definiciones_CamposOrdenacion,
        m_Definiciones_Tablas;
    plataforma::PColeccion m_Formatos, m_Formatos_Campos, m_Formatos_CamposOrdenacion, m_Formatos_Tablas;
    // Never filled: every row of a table is read.
    plataforma::Coleccion m_colCondiciones;
};

using PGestorPantallas = std::shared_ptr<clsGestorPantallas>;

} // namespace ventanas
