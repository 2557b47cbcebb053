// The sort order dialog. Both lists are rebuilt from the manager's sort order after each move,
// so the screen always shows the real state, and a field in the order is never offered twice.
#include "dll/entrega/clsOrden.h"

#include "dll/entrega/clsGesPresentacion.h"
#include "plataforma/Atrapar.h"

#include <algorithm>

namespace entrega
{

void clsOrden::Cargar(iVistaOrden& p_Vista)
{
    m_Vista = &p_Vista;
    plataforma::Atrapar("Form Load", [&] { p_Vista.Traducir(objGesPresentacion->objGestorMensajes()); });
    plataforma::Atrapar("Form Load", [&] { Llenar(); });
    booDatosModificados = false;
}

void clsOrden::Mostrar(iVistaOrden& p_Vista)
{
    Cargar(p_Vista);
    p_Vista.Mostrar();
    m_Vista = nullptr;
}

void clsOrden::Llenar()
{
    m_Disponibles.clear();
    m_Orden.clear();
    auto& orden = objGesPresentacion->colOrden();
    long p = 0;
    for (const PCampoConsulta& c : objGesPresentacion->colCampos()) {
        ++p;
        const bool enOrden = std::any_of(orden.begin(), orden.end(), [&](const PCampoConsulta& o) {
            return o->strNombre == c->strNombre;
        });
        if (c->booOrdenable && !enOrden)
            m_Disponibles.emplace_back(c->strDescripcion, p);
    }
    for (size_t q = 0; q < orden.size(); ++q)
        m_Orden.emplace_back(orden[q]->strDescripcion, static_cast<long>(q + 1));
    if (m_Vista)
        m_Vista->Listas(m_Disponibles, m_Orden);
}

void clsOrden::Anadir(const std::vector<long>& p_Posiciones)
{
    if (p_Posiciones.empty())
        return;
    // A move that fails half-way keeps what was done.
    plataforma::Callar(false, [&] {
        auto& campos = objGesPresentacion->colCampos();
        for (long p : p_Posiciones)
            objGesPresentacion->colOrden().push_back(campos.at(static_cast<size_t>(p - 1)));
        return true;
    });
    booDatosModificados = true;
    Llenar();
}

void clsOrden::Retirar(const std::vector<long>& p_Posiciones)
{
    if (p_Posiciones.empty())
        return;
    plataforma::Callar(false, [&] {
        auto& orden = objGesPresentacion->colOrden();
        // From the last to the first, so that the positions still to go stay valid.
        for (auto it = p_Posiciones.rbegin(); it != p_Posiciones.rend(); ++it)
            if (*it >= 1 && *it <= static_cast<long>(orden.size()))
                orden.erase(orden.begin() + (*it - 1));
        return true;
    });
    booDatosModificados = true;
    Llenar();
}

void clsOrden::Agregar()
{
    const int i = m_Vista ? m_Vista->intSeleccionDisponible() : -1;
    if (i >= 0 && i < static_cast<int>(m_Disponibles.size()))
        Anadir({m_Disponibles[static_cast<size_t>(i)].second});
}

void clsOrden::AgregarTodos()
{
    std::vector<long> todas;
    for (const auto& l : m_Disponibles)
        todas.push_back(l.second);
    Anadir(todas);
}

void clsOrden::Quitar()
{
    const int i = m_Vista ? m_Vista->intSeleccionOrden() : -1;
    if (i >= 0 && i < static_cast<int>(m_Orden.size()))
        Retirar({m_Orden[static_cast<size_t>(i)].second});
}

void clsOrden::QuitarTodos()
{
    std::vector<long> todas;
    for (const auto& l : m_Orden)
        todas.push_back(l.second);
    Retirar(todas);
}

void clsOrden::Salir()
{
    if (m_Vista)
        m_Vista->Cerrar();
}

} // namespace entrega
