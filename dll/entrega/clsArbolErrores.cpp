// The error tree model. The cap drops entries silently and still answers success, so that a
// long run goes on; the flag tells the window to say that the list is cut.
#include "dll/entrega/clsArbolErrores.h"

#include "dll/entrega/F_ARBOL_ERRORES.h"
#include "dll/entrega/F_AVANCE.h"
#include "dll/entrega/clsGesMSG.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QApplication>
#include <QGuiApplication>

#include <utility>
#include <vector>

namespace entrega
{

using namespace plataforma;

// Collects the errors of a run in groups and shows them as a tree. The groups lie side by side in
// one collection, and the tree exists only through the parent key in a group and the child keys in
// its parent. Parents have to be added before their children, and groups before their errors,
// because both are attached by looking a key up. MostrarVentana can prune the empty groups first
// and then hands over the same collection, not a copy.
clsArbolErrores::clsArbolErrores()
{
    Inicializar();
}

// A null collection is replaced by an empty one, so m_colErrores can be used without a null check.
// The error count and the flag are not worked out again from the new groups.
void clsArbolErrores::colErrores(PColeccion p_col)
{
    m_colErrores = p_col ? std::move(p_col) : NuevaColeccion();
}

// Leaves the maximum and the two callbacks as they are, so an object can be reset between runs
// without being set up again.
void clsArbolErrores::Inicializar()
{
    m_colErrores = NuevaColeccion();
    m_lngNumErrores = 0;
    m_booDemasiadosErrores = false;
}

void clsArbolErrores::AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                                   const std::string& p_strClavePadre, bool p_booDesplegado,
                                   const std::string& p_strTipoGrupo)
{
    auto grupo = std::make_shared<clsGrupoErrores>();
    grupo->strClave(p_strClave);
    grupo->strClavePadre(p_strClavePadre);
    grupo->booDesplegado(p_booDesplegado);
    grupo->strDescripcion(p_strTexto);
    grupo->strTipoGrupo(p_strTipoGrupo);
    // Read back from the group, so that the collection is keyed by what the group itself reports
    // when EliminarNodosVacios removes it.
    const std::string clave = grupo->strClave(), clavePadre = grupo->strClavePadre();
    // A second group with the same key is reported and dropped; the first one stays with its
    // errors and children.
    if (!m_colErrores->AddSiNoExiste(Variant(grupo), clave)) {
        MsgBox("Ya existe un grupo de errores con la clave '" + clave + "'", vbOKOnly);
        return;
    }
    if (clavePadre.empty())
        return;
    const Variant* padre = m_colErrores->Buscar(clavePadre);
    if (padre == nullptr) {
        // A parent that was never added: the group stays a top group rather than dangling.
        grupo->strClavePadre("");
        return;
    }
    // The parent stores the child's key, not the group, so removing a group also means removing
    // its key here.
    padre->Como<clsGrupoErrores>()->colHijos()->AddSiNoExiste(Variant(clave), clave);
}

// The cap is tested before the group is looked up. With a maximum of 500, the 500th entry finds a
// count of 499 and goes in; the next finds 500, sets the flag and answers true, even for an
// unknown group.
bool clsArbolErrores::booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                                      const std::string& p_strCampo, const std::string& p_strValor)
{
    if (!(m_lngNumErrores < m_lngNumeroMaximoErrores)) {
        m_booDemasiadosErrores = true;
        return true;
    }
    const Variant* item = m_colErrores->Buscar(p_strClaveGrupo);
    const auto grupo = item ? item->Como<clsGrupoErrores>() : nullptr;
    if (!grupo) {
        MsgBox("No existe el grupo de errores '" + p_strClaveGrupo + "'", vbOKOnly);
        return false;
    }
    grupo->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
    ++m_lngNumErrores;
    return true;
}

// Stops at the first entry that booAgregarError refuses and keeps those already added. A full tree
// does not stop it, since dropped entries answer true.
void clsArbolErrores::AgregarColeccionErrores(const std::string& p_strClaveGrupo, Coleccion& p_colErrores)
{
    Atrapar("AgregarColeccionErrores", [&] {
        for (Variant& v : p_colErrores) {
            const auto linea = v.Como<Coleccion>();
            if (!linea)
                Lanzar(errTiposNoCoinciden, DescripcionError(errTiposNoCoinciden));
            // Short lines are padded in place, so the caller's collection changes: a line with
            // only a description gains two empty texts.
            while (linea->Count() < 3)
                linea->Add(Variant(std::string()));
            if (!booAgregarError(p_strClaveGrupo, linea->Item(1L).CStr(), linea->Item(2L).CStr(),
                                 linea->Item(3L).CStr()))
                return;
        }
    });
}

void clsArbolErrores::MostrarVentana(clsGesMSG* p_objGesMensajes, bool p_booEliminarNodosVacios)
{
    if (m_colErrores->Count() == 0)
        return;
    if (p_booEliminarNodosVacios) {
        // Override cursors stack, so the one set here needs exactly one restore, decided by the
        // same test.
        const bool puntero = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        if (puntero)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        EliminarNodosVacios(p_objGesMensajes);
        if (puntero)
            QGuiApplication::restoreOverrideCursor();
    }
    if (m_Ventana) {
        m_Ventana(*this, p_objGesMensajes);
        return;
    }
    // Failures here are passed over; a program without widgets has no window to show.
    Callar(false, [&] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return false;
        F_ARBOL_ERRORES ventana;
        ventana.objGestorMensajes = p_objGesMensajes;
        ventana.colErrores = m_colErrores;
        ventana.Cargar();
        ventana.Mostrar();
        return true;
    });
}

// Works from the leaves upwards, since a parent only becomes empty once its last child is gone.
// For a chain A, B, C without errors, the first pass removes C, the second B, the third A, and the
// fourth finds nothing and ends.
void clsArbolErrores::EliminarNodosVacios(clsGesMSG* p_objGesMensajes)
{
    auto mensaje = [&](const char* codigo) {
        return p_objGesMensajes ? p_objGesMensajes->strMensaje(codigo) : std::string();
    };
    F_AVANCE avance;
    avance.strCancelar(mensaje("M_CANCELAR"));
    avance.strTitulo(mensaje("M_GENERANDO_INFORME"));
    avance.lngIncremento(1);
    avance.lngMaximo(100000);
    avance.lngMinimo(1);
    avance.booAutoReverse(true);
    avance.Show();
    const std::string espere = mensaje("M_ESPERE");
    // An empty group moves the progress three times in its pass: when visited, when detached and
    // when removed.
    auto avanzar = [&] {
        avance.Avanzar(espere);
        if (m_Avance)
            m_Avance(espere);
    };
    bool booSeguir = true;
    while (booSeguir) {
        booSeguir = false;
        std::vector<std::pair<std::string, std::string>> vacios;
        const bool ok = Atrapar("Eliminar Nodos Vacios", [&] {
            // Empty groups are only noted during this walk, because removing one here would change
            // the collection being iterated.
            for (const Variant& v : *m_colErrores) {
                const auto grupo = v.Como<clsGrupoErrores>();
                if (grupo && grupo->colHijos()->Count() == 0 && grupo->colErrores()->Count() == 0)
                    vacios.emplace_back(grupo->strClave(), grupo->strClavePadre());
                avanzar();
            }
            if (vacios.empty())
                return;
            for (const auto& [clave, padre] : vacios) {
                if (!padre.empty())
                    m_colErrores->Item(padre).Como<clsGrupoErrores>()->EliminarHijo(clave);
                avanzar();
            }
            for (const auto& [clave, padre] : vacios) {
                m_colErrores->Remove(clave);
                avanzar();
            }
            // Reached only when groups were removed; a pass that finds none or fails leaves it
            // false.
            booSeguir = true;
        });
        if (!ok)
            break;
    }
    avance.Descargar(false);
}

} // namespace entrega
