// The declaration list: a list of the declarant's declarations with its three filters, each
// replacing its own condition; the declaration opened is selected again when it closes.
#include "main/declaraciones/F_DECLARACION_LISTA.h"

#include "dll/deposito/Cursor.h"
#include "main/declaraciones/F_DECLARACION.h"
#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPointer>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// The list has to exist before its filter, events and first load are set. The combos are connected
// after they are filled, and Escape is tied to the button that leaves the window.
F_DECLARACION_LISTA::F_DECLARACION_LISTA(ServiciosListas p_Servicios, DatosDeclaracion p_Datos,
                                         Acotacion p_colAcotacion, const std::string& p_strIdioma,
                                         QWidget* p_Padre)
    : VentanaDeclaraciones("F_DECLARACION_LISTA", std::move(p_Servicios), p_strIdioma, p_Padre),
      m_datos(std::move(p_Datos)), m_colAcotacion(std::move(p_colAcotacion))
{
    AnadirDato(0, 450)->setText(QString::fromStdString(" " + m_datos.strNom));
    auto* filtros = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("Lbl(%1)").arg(i));
        filtros->addWidget(l, 0, i);
        m_cbo[i] = new QComboBox(this);
        m_cbo[i]->setObjectName(QString("cbo(%1)").arg(i));
        m_cbo[i]->setMinimumWidth(i == 0 ? 94 : 150);
        filtros->addWidget(m_cbo[i], 1, i);
    }
    // The empty fourth column takes the spare width, which keeps the three combos together on the
    // left.
    filtros->setColumnStretch(3, 1);
    Cuerpo()->addLayout(filtros);
    for (int i : {0, 1, 2})
        AnadirBoton(i);
    AnadirBoton(5, true);
    AplicarCaptions();
    ctrlLista* l = CrearLista("LST04_ITEM", {});
    l->VisibleBuscar(false);
    l->VisibleOrdenar(false);
    // This condition fixes the list to one declarant. Filtrar removes only the conditions on its
    // own three fields, so this one lasts as long as the window.
    l->Modelo().booFiltrar("NIF", m_datos.strNif);
    l->Impresion.TipoImpresion = 0;
    // The titles are set just before each print, so they match the heading shown at that moment.
    l->BeforePrint = [this] {
        Lista()->Impresion.strTituloImpresion = lblTitulo()->text().toStdString();
        Lista()->Impresion.strSubTituloImpresion = m_datos.strNom;
    };
    // Buttons 1 and 2 act on a selected row, so the model switches them on and off; button 0
    // creates a declaration and needs no row.
    for (int i : {1, 2})
        l->Modelo().AgregarDependiente([b = cmd(i)](bool h) { b->setEnabled(h); });
    l->DblClick = [this] { Modificar(); };
    // Selects the declaration named in the data received, if there is one; with exercise 0 the
    // list is only loaded.
    CargarDeclaraciones(m_datos.lngEjercicio, m_datos.strPeriodo);
    CargarCombo(0, "EJERCICIO");
    CargarCombo(1, booVasco() ? "PER_EUS_T" : "PER_CAS_T");
    CargarCombo(2, "TIPO_DEC");
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling a combo does not set off a filter.
    for (int i = 0; i < 3; ++i)
        connect(m_cbo[i], &QComboBox::activated, this, [this, i] { Filtrar(i); });
    connect(cmd(0), &QPushButton::clicked, this, [this] { Nueva(); });
    connect(cmd(1), &QPushButton::clicked, this, [this] { Modificar(); });
    connect(cmd(2), &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cmd(5), &QPushButton::clicked, this, [this] { Salir(); });
    cmd(5)->setShortcut(Qt::Key_Escape);
}

// Fills one combo from the entries of the given type. What the user reads is the item's text, and
// what Filtrar compares is the item's data, so the two may differ.
void F_DECLARACION_LISTA::CargarCombo(int i, const std::string& tipo)
{
    m_cbo[i]->clear();
    // Entry 0 carries no data and means no filter; Filtrar recognises it by its index, so it must
    // stay first.
    m_cbo[i]->addItem(booVasco() ? "(Denak)" : "(Todos)");
    plataforma::Atrapar("Cargar combo", [&] {
        Coleccion p;
        p.Add(Variant(tipo));
        auto rs = m_s.bdDefiniciones->Consultar(
            "SELECT VALOR, ORDEN FROM DECLARACION_COMBOS WHERE TIPO = ? ORDER BY ORDEN", &p);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::string valor = rs->Texto(0);
            if (i == 1) {
                // The entry's number gives the period code: 5 the year, 1 to 4 the quarters.
                const long n = static_cast<long>(plataforma::Val(rs->Texto(1)));
                // The description follows the window's language while the code does not: an ORDEN
                // of 2 is stored as "2T", the form COD_PERIODO is filtered by.
                m_cbo[i]->addItem(QString::fromStdString(valor),
                                  QString::fromStdString(n == 5 ? "0A" : std::to_string(n) + "T"));
            } else if (i == 2) {
                Coleccion q;
                q.Add(Variant(valor));
                // The combo table holds only the type code, so its description is looked up apart:
                // column 0, or 1 in Basque. A code without a description is left out of the combo.
                auto t = m_s.bdDefiniciones->Consultar(
                    "SELECT DESC_C, DESC_E FROM LISTA_TIPO_DEC WHERE TIPO = ?", &q);
                if (!t->EOF_())
                    m_cbo[i]->addItem(QString::fromStdString(t->Texto(booVasco() ? 1 : 0)),
                                      QString::fromStdString(valor));
            } else {
                m_cbo[i]->addItem(QString::fromStdString(valor), QString::fromStdString(valor));
            }
        }
    });
    m_cbo[i]->setCurrentIndex(0);
}

void F_DECLARACION_LISTA::Filtrar(int i)
{
    // The order must match the combos: 0 filters by exercise, 1 by period code and 2 by type.
    static const char* const campos[] = {"EJERCICIO", "COD_PERIODO", "TIPO"};
    clsModeloLista& m = Lista()->Modelo();
    // Each filter replaces its own condition; the all-entry removes it.
    m.QuitarFiltro(campos[i]);
    if (m_cbo[i]->currentIndex() > 0)
        m.booFiltrar(campos[i], m_cbo[i]->currentData().toString().toStdString());
    // The reload applies the changed conditions and then looks again for the declaration last
    // remembered in m_datos.
    CargarDeclaraciones(m_datos.lngEjercicio, m_datos.strPeriodo);
}

// Reloads the list and then looks for one declaration. Passing 0 or a blank period, as the
// cancelled and emptied cases do, reloads without looking for any.
void F_DECLARACION_LISTA::CargarDeclaraciones(long lngEjercicio, const std::string& strPeriodo)
{
    ctrlLista* l = Lista();
    l->CargarDatos();
    if (lngEjercicio == 0 || plataforma::Trim(strPeriodo).empty())
        return;
    Coleccion claves;
    // The NIF, exercise and period together identify a row. The exercise is passed as text and the
    // period trimmed and in capitals, so " 2t" is looked for as "2T".
    claves.Add(Variant(m_datos.strNif), "NIF");
    claves.Add(Variant(std::to_string(lngEjercicio)), "EJERCICIO");
    claves.Add(Variant(plataforma::UCase(plataforma::Trim(strPeriodo))), "COD_PERIODO");
    l->Posicionar(claves);
}

void F_DECLARACION_LISTA::Nueva()
{
    // Declared outside the guarded call so that its result can be tested afterwards; it stays
    // empty if the user cancels or there is no edit service.
    std::optional<iEdicionListas::DatosPeriodo> p;
    plataforma::Atrapar("Lista de declaraciones", [&] {
        if (m_s.edicion)
            p = m_s.edicion->Periodo(m_datos.strNif, 0, "", strIdioma(), true);
    });
    if (!p) {
        CargarDeclaraciones(0, "");
        return;
    }
    // Selecting comes before opening, so the list underneath already stands on the new row while
    // the declaration is being worked on.
    CargarDeclaraciones(p->lngEjercicio, p->strPeriodo);
    // The new declaration opens at once, also when the filters hide it from the list.
    MostrarDeclaracion(p->lngEjercicio, p->strPeriodo);
}

// Shared by the button and the double click. The button is disabled without a row, but the double
// click is not tied to that, hence the test for an empty selection.
void F_DECLARACION_LISTA::Modificar()
{
    const Coleccion e = Lista()->Modelo().colElementoSeleccionado();
    if (e.Count() == 0)
        return;
    MostrarDeclaracion(static_cast<long>(plataforma::Val(e.Item("EJERCICIO").CStr())),
                       e.Item("COD_PERIODO").CStr());
}

void F_DECLARACION_LISTA::Borrar()
{
    clsModeloLista& m = Lista()->Modelo();
    const Coleccion e = m.colElementoSeleccionado();
    // The question is asked only when a row is selected, because the empty test comes first and
    // ends the condition.
    if (e.Count() == 0 || !booPreguntar(1, 30))
        return;
    // Positions count from 1, so sel == n is the last row. With 3 rows, deleting row 3 leads to
    // row 2 and deleting row 1 leads to row 2; with a single row there is nothing left to select.
    // This must be worked out before the deletion, while the model still holds the row.
    const long sel = m.lngRegistroSel(), n = m.lngNumRegistros();
    // The row to select next, from the list as it stood: the one after, or before the last.
    const Coleccion siguiente = n == 1     ? Coleccion()
                                : sel == n ? m.colElementoAnterior()
                                           : m.colElementoSiguiente();
    // The values come from the copy e, taken before the question, so the declaration deleted is
    // the one that was selected when the user asked.
    plataforma::Atrapar("Lista de declaraciones", [&] {
        clsModelo917 modelo;
        modelo.booEliminarDeclaracionOperRect(
            m_datos.strNif, static_cast<int32_t>(plataforma::Val(e.Item("EJERCICIO").CStr())),
            e.Item("COD_PERIODO").CStr(), strIdioma());
    });
    if (siguiente.Count() == 0)
        CargarDeclaraciones(0, "");
    else
        CargarDeclaraciones(static_cast<long>(plataforma::Val(siguiente.Item("EJERCICIO").CStr())),
                            siguiente.Item("COD_PERIODO").CStr());
}

// Opens a declaration by its key, which need not be a row of the list, so Nueva can use it for one
// the filters hide.
void F_DECLARACION_LISTA::MostrarDeclaracion(long lngEjercicio, const std::string& strPeriodo)
{
    // The window gets its own copy; m_datos keeps the previous declaration until the new window
    // closes.
    DatosDeclaracion d = m_datos;
    d.lngEjercicio = lngEjercicio;
    d.strPeriodo = strPeriodo;
    auto* w = new F_DECLARACION(m_s, d, strIdioma());
    QPointer<F_DECLARACION> decl(w);
    AbrirHija(w, [this, decl] {
        // The exercise and period are read back from the window and not from the arguments, since
        // the user may have changed them there. If the window is already gone, the earlier
        // declaration is looked for instead.
        if (decl) {
            m_datos.lngEjercicio = decl->Datos().lngEjercicio;
            m_datos.strPeriodo = decl->Datos().strPeriodo;
        }
        CargarDeclaraciones(m_datos.lngEjercicio, m_datos.strPeriodo);
    });
}

// Leaves through close(), so the button and the window's own close take the same path through
// closeEvent.
void F_DECLARACION_LISTA::Salir()
{
    close();
}

void F_DECLARACION_LISTA::closeEvent(QCloseEvent* e)
{
    // Every close by the user, the window's own close button included, goes back to the
    // declarant list, which releases the declarant; while a declaration is open the close
    // brings that one forward.
    if (booRemitirCierre(e))
        return;
    // The flag is set before the call so that a second close event, even one raised during it,
    // does not hand over to the declarant list twice.
    if (!m_booSaliendo && !booSinRelevo()) {
        m_booSaliendo = true;
        // The declarant list gets the data as it stands now, with the last declaration opened, and
        // the name range it was left with.
        if (ListaDeclarantes)
            plataforma::Atrapar("Lista de declaraciones", [&] { ListaDeclarantes(m_datos, m_colAcotacion); });
    }
    VentanaDeclaraciones::closeEvent(e);
}

} // namespace principal
