// The declarant list: the name range's bounds come from the alphabet table of the data
// database and reach the query as bound values; locks go through the network's lock service.
#include "main/declaraciones/F_DECLARANTE_LISTA.h"

#include "dll/deposito/Cursor.h"
#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QGridLayout>
#include <QTimer>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Fills the two range combos, applies the range it was handed and loads the list, then ties each
// button to one action. An action takes the NIF from the selected row, locks that declarant if it
// edits, deletes or moves on to the declarations, and leaves the work to the edit dialogs or the
// model. Afterwards the list is normally reloaded through CargarDeclarantes, which selects a NIF
// again. Both combos feed one filter on NOM, while m_colAcotacion keeps the chosen bounds as text
// for the declaration list.
F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(ServiciosListas p_Servicios, const std::string& p_strNif,
                                       Acotacion p_colAcotacion, const std::string& p_strIdioma,
                                       bool p_booNuevo, QWidget* p_Padre)
    : VentanaDeclaraciones("F_DECLARANTE_LISTA", std::move(p_Servicios), p_strIdioma, p_Padre),
      m_strNif(plataforma::UCase(plataforma::Trim(p_strNif))), m_colAcotacion(std::move(p_colAcotacion))
{
    auto* filtros = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("Lbl(%1)").arg(i));
        filtros->addWidget(l, 0, i);
        m_cbo[i] = new QComboBox(this);
        m_cbo[i]->setObjectName(QString("Cbo(%1)").arg(i));
        m_cbo[i]->setMinimumWidth(90);
        filtros->addWidget(m_cbo[i], 1, i);
    }
    filtros->setColumnStretch(2, 1);
    Cuerpo()->addLayout(filtros);
    for (int i : {0, 1, 5, 2})
        AnadirBoton(i);
    AnadirBoton(3, true);
    AnadirBoton(6, true);
    AnadirBoton(4, true);
    AplicarCaptions();
    ctrlLista* l = CrearLista("LST01_ITEM", {});
    l->VisibleBuscar(false);
    l->VisibleOrdenar(false);
    l->Impresion.TipoImpresion = 1;
    l->Impresion.intTamanoFuenteImpresion = 10;
    l->BeforePrint = [this] { Lista()->Impresion.strTituloImpresion = lblTitulo()->text().toStdString(); };
    // These four actions need a selected declarant, so their buttons follow the state the list
    // model reports; new, order and close stay enabled even with an empty list.
    for (int i : {1, 2, 3, 5})
        l->Modelo().AgregarDependiente([b = cmd(i)](bool h) { b->setEnabled(h); });
    l->DblClick = [this] { Modificar(); };
    l->Modelo().Ordenar({{m_strOrden, "ASC"}});
    CargarCombos();
    // The remembered range: its bounds shown and applied.
    for (int i = 0; i < 2; ++i) {
        auto it = m_colAcotacion.find(i == 0 ? "NOMBRE_DESDE" : "NOMBRE_HASTA");
        const int k =
            it == m_colAcotacion.end() ? -1 : m_cbo[i]->findText(QString::fromStdString(it->second));
        // findText gives -1 for a bound that is not in the combo, and 0 is the entry for all
        // names; neither sets a filter here.
        if (k > 0) {
            m_cbo[i]->setCurrentIndex(k);
            Acotar(i);
        }
    }
    CargarDeclarantes(p_booNuevo ? std::string() : m_strNif);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so restoring the
    // range above causes no extra load.
    for (int i = 0; i < 2; ++i)
        connect(m_cbo[i], &QComboBox::activated, this, [this, i] {
            Acotar(i);
            CargarDeclarantes(m_strNif);
        });
    connect(cmd(0), &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(cmd(1), &QPushButton::clicked, this, [this] { Modificar(); });
    connect(cmd(2), &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cmd(3), &QPushButton::clicked, this, [this] { Declaraciones(); });
    connect(cmd(4), &QPushButton::clicked, this, &QWidget::close);
    connect(cmd(5), &QPushButton::clicked, this, [this] { ModificarNif(); });
    connect(cmd(6), &QPushButton::clicked, this, [this] { CambiarOrden(); });
    cmd(4)->setShortcut(Qt::Key_Escape);
    // The zero timer waits for the event loop, so the constructor has returned and its caller can
    // show the window before the dialog opens.
    if (p_booNuevo)
        QTimer::singleShot(0, this, [this] { Nuevo(); });
}

void F_DECLARANTE_LISTA::CargarCombos()
{
    // Index 0 is the unbounded entry in both languages; Acotar relies on this when it takes only
    // indexes above 0 as bounds.
    for (auto* c : m_cbo) {
        c->clear();
        c->addItem(booVasco() ? "(Denak)" : "(Todos)");
    }
    plataforma::Atrapar("Cargar valores combo", [&] {
        // Both combos get the same codes in the same sort order. Acotar needs that order, because
        // it takes the entry after the chosen one as the upper limit.
        for (auto rs = m_s.bdDatos->Consultar("SELECT CODIGO FROM ABECEDARIO ORDER BY CODIGO COLLATE " +
                                              std::string(deposito::ColacionTexto));
             !rs->EOF_(); rs->MoveNext())
            for (auto* c : m_cbo)
                c->addItem(QString::fromStdString(rs->Texto(0)));
    });
}

// The lower bound passes names from the entry on; the upper one names before the entry after
// the chosen one, so that every name beginning with the chosen entry passes (the last entry
// bounds nothing: names beginning with it pass too).
void F_DECLARANTE_LISTA::Acotar(int i)
{
    clsModeloLista& m = Lista()->Modelo();
    const std::string clave = i == 0 ? "NOMBRE_DESDE" : "NOMBRE_HASTA";
    // Both bounds are filters on the same column and are removed together, so the loop below sets
    // up both again, although only the remembered bound of combo i changes.
    m.QuitarFiltro("NOM");
    m_colAcotacion.erase(clave);
    if (m_cbo[i]->currentIndex() > 0)
        m_colAcotacion[clave] = m_cbo[i]->currentText().toStdString();
    for (int j = 0; j < 2; ++j) {
        const int e = m_cbo[j]->currentIndex();
        if (e <= 0)
            continue;
        if (j == 0)
            m.booFiltrar("NOM", ">=", m_cbo[j]->currentText().toStdString());
        else if (e + 1 < m_cbo[j]->count())
            m.booFiltrar("NOM", "<", m_cbo[j]->itemText(e + 1).toStdString());
    }
}

void F_DECLARANTE_LISTA::CargarDeclarantes(const std::string& strNif)
{
    ctrlLista* l = Lista();
    l->CargarDatos();
    const std::string nif = plataforma::UCase(plataforma::Trim(strNif));
    // With no NIF the list is still reloaded, but no row is looked for.
    if (nif.empty())
        return;
    Coleccion claves;
    claves.Add(Variant(nif), "NIF");
    l->Posicionar(claves);
}

std::string F_DECLARANTE_LISTA::strNifSeleccionado() const
{
    const Coleccion e = Lista()->Modelo().colElementoSeleccionado();
    // An empty result means that no row is selected; the actions that call this return at once on
    // it.
    return e.Count() ? e.Item("NIF").CStr() : std::string();
}

bool F_DECLARANTE_LISTA::booBloquear(const std::string& nif)
{
    // Without a lock service the lock counts as granted. A refusal has already been told to the
    // user here, so callers only have to leave out the change.
    if (!m_s.bloqueo || m_s.bloqueo->booBloquear("DECLARANTE", nif))
        return true;
    Avisar(19);
    return false;
}

void F_DECLARANTE_LISTA::DesbloquearTodos()
{
    if (m_s.bloqueo)
        m_s.bloqueo->Desbloquear("DECLARANTE", "");
}

void F_DECLARANTE_LISTA::Nuevo()
{
    std::optional<std::string> nif;
    plataforma::Atrapar("Lista de declarantes", [&] {
        if (m_s.edicion)
            nif = m_s.edicion->Declarante("", strIdioma());
    });
    // The reload also runs when the dialog gave no NIF back; then no particular declarant is
    // selected.
    CargarDeclarantes(nif ? *nif : std::string());
}

void F_DECLARANTE_LISTA::Modificar()
{
    std::string nif = strNifSeleccionado();
    if (nif.empty())
        return;
    // If the lock is refused the dialog is skipped, but the list is still reloaded on the same NIF
    // and so shows the current data.
    if (booBloquear(nif)) {
        plataforma::Atrapar("Lista de declarantes", [&] {
            if (m_s.edicion)
                if (auto g = m_s.edicion->Declarante(nif, strIdioma()))
                    nif = *g;
        });
        DesbloquearTodos();
    }
    CargarDeclarantes(nif);
}

void F_DECLARANTE_LISTA::Borrar()
{
    const std::string nif = strNifSeleccionado();
    // The lock is taken before the question, so the declarant is already held while the user
    // decides; answering no must therefore release it.
    if (nif.empty() || !booBloquear(nif))
        return;
    if (!booPreguntar(2, 31)) {
        DesbloquearTodos();
        return;
    }
    clsModeloLista& m = Lista()->Modelo();
    const long sel = m.lngRegistroSel(), n = m.lngNumRegistros();
    // The neighbour is read before the deletion, while the selected row still has its place. Of 5
    // rows, deleting row 3 leads to row 4 and deleting row 5 to row 4; a single row leaves nothing
    // to select.
    const Coleccion siguiente = n == 1     ? Coleccion()
                                : sel == n ? m.colElementoAnterior()
                                           : m.colElementoSiguiente();
    plataforma::Atrapar("Lista de declarantes", [&] {
        clsModelo917 modelo;
        modelo.booEliminarDeclaranteRepresentante(nif, strIdioma());
    });
    CargarDeclarantes(siguiente.Count() ? siguiente.Item("NIF").CStr() : std::string());
    DesbloquearTodos();
}

void F_DECLARANTE_LISTA::Declaraciones()
{
    const Coleccion e = Lista()->Modelo().colElementoSeleccionado();
    // Name and NIF come from the same selected element, so it is read once here instead of through
    // strNifSeleccionado.
    if (e.Count() == 0 || !booBloquear(e.Item("NIF").CStr()))
        return;
    DatosDeclaracion d;
    d.strNif = e.Item("NIF").CStr();
    d.strNom = e.Item("NOM").CStr();
    // The lock stays held while the declaration list works on the declarant.
    if (ListaDeclaraciones)
        plataforma::Atrapar("Lista de declarantes", [&] { ListaDeclaraciones(d, m_colAcotacion); });
    close();
}

void F_DECLARANTE_LISTA::ModificarNif()
{
    std::string nif = strNifSeleccionado();
    if (nif.empty())
        return;
    bool cambiado = false;
    // Changing a NIF needs exclusive access for the whole program rather than the lock of one
    // declarant; if that is refused, message 9 is shown and nothing is reloaded.
    if (!m_s.bloqueo || m_s.bloqueo->booConectarAccesoExclusivo()) {
        plataforma::Atrapar("Lista de declarantes", [&] {
            if (m_s.edicion)
                if (auto nuevo = m_s.edicion->CambiarNif(nif, strIdioma())) {
                    nif = *nuevo;
                    cambiado = true;
                }
        });
        // Shared access is restored whether or not the NIF was changed, and before the list is
        // read again.
        if (m_s.bloqueo)
            m_s.bloqueo->booConectarAccesoCompartido();
    } else {
        Avisar(9);
    }
    if (cambiado)
        CargarDeclarantes(nif);
}

void F_DECLARANTE_LISTA::CambiarOrden()
{
    const std::string nif = strNifSeleccionado();
    if (nif.empty())
        return;
    // The order only changes while a row is selected, since that row is found again after sorting.
    // From NOM it becomes NIF and the button takes text 51; the next click brings back NOM and
    // text 50.
    m_strOrden = m_strOrden == "NOM" ? "NIF" : "NOM";
    // The button offers the other order.
    cmd(6)->setText(QString::fromStdString(strMensaje(m_strOrden == "NOM" ? 50 : 51)));
    Lista()->Modelo().Ordenar({{m_strOrden, "ASC"}});
    CargarDeclarantes(nif);
}

} // namespace principal
