// The list wrapper. The rows live in the control only; the wrapper keeps the column
// definitions so that a row's values stay aligned with them whether a column shows or not.
#include "dll/entrega/clsListView.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include <algorithm>

namespace entrega
{

namespace
{

// Drives a list control through a pointer it does not own, which Conectar must set before anything
// else is useful. Work on the control begins with a check of that pointer inside an error wrapper,
// so a call without a control ends as a handled error and not as a null access. Two numberings
// meet here: the definitions count every column added, the control counts just the visible ones.
// Rows bridge them by counting visible columns, and sorting bridges them by the header key.
void SinControl(const iControlLista* c)
{
    if (!c)
        throw plataforma::ErrorVB(plataforma::errObjetoNoEstablecido);
}

} // namespace

void clsListView::Conectar(iControlLista* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar)
{
    plataforma::Atrapar("Conectar", [&] {
        // Stored before the check, so connecting null also detaches an earlier control.
        m_Control = p_Control;
        SinControl(m_Control);
        if (p_booInicializar) {
            m_Control->Configurar();
            m_Control->booOrdenAutomatico(p_booPermitirOrdenar);
        }
        // A path the caller set beforehand is kept. The default needs the control's name, which is
        // why it is built here and not at construction.
        if (strFicheroConfiguracion.empty())
            strFicheroConfiguracion = plataforma::UnirRuta(plataforma::CarpetaDatos("KV03_Entrega"),
                                                           m_Control->strNombre() + ".INI");
    });
}

bool clsListView::booAgregarColumna(const std::string& p_strTitulo, long p_lngAncho, long p_lngAlineacion,
                                    bool p_booVisible)
{
    return plataforma::Atrapar("Agregar Columna", [&] {
        SinControl(m_Control);
        // The counter also advances for hidden columns, so the keys K_0, K_1, K_2 stay unique and
        // none is used twice.
        const std::string clave = "K_" + std::to_string(m_lngContador++);
        if (p_booVisible) {
            m_Control->AgregarCabecera(clave, p_strTitulo);
            // The header count is taken as the position of the header just added; hidden columns
            // do not count in it.
            const long indice = m_Control->lngCabeceras();
            // -1 leaves the control's own setting. The first header gets 0 whatever other
            // alignment is asked for.
            if (p_lngAlineacion != -1)
                m_Control->AlineacionCabecera(indice, indice == 1 ? 0 : p_lngAlineacion);
            if (p_lngAncho != -1)
                m_Control->AnchoCabecera(indice, p_lngAncho);
        }
        // Hidden columns are recorded too, because booAgregarFila needs their place to skip the
        // right value.
        m_colColumnas.push_back({p_strTitulo, p_booVisible, clave});
    });
}

bool clsListView::booAgregarFila(const plataforma::Coleccion& p_colFila, const std::string& p_strKey)
{
    bool ok = true;
    long fila = 0, visibles = 0;
    for (long i = 1; i <= p_colFila.Count(); ++i) {
        // Each value runs in its own wrapper, and the call stands before "&& ok" so that it is
        // made even after a failure. Once false, ok stays false.
        ok = plataforma::Atrapar("Agregar Fila",
                                 [&] {
                                     SinControl(m_Control);
                                     // Values beyond the last definition are ignored, as are those
                                     // of hidden columns.
                                     if (i > static_cast<long>(m_colColumnas.size()) ||
                                         !m_colColumnas[i - 1].booVisible)
                                         return;
                                     if (!ok)
                                         return; // nothing more is written to a broken row
                                     // Counts the control's columns: with the second of three
                                     // columns hidden, the third value is written to column 2.
                                     ++visibles;
                                     // Converted before the row is created, so a first value that
                                     // cannot become text leaves no empty row behind.
                                     const std::string texto = p_colFila.Item(i).CStr();
                                     if (visibles == 1) {
                                         // The row is created with its first visible value; a row
                                         // with no visible values adds nothing to the control.
                                         m_Control->AgregarFila(p_strKey);
                                         fila = m_Control->lngFilas();
                                         m_Control->TextoFila(fila, 1, texto);
                                         m_Control->Seleccionar(fila, false);
                                     } else {
                                         m_Control->TextoFila(fila, visibles, texto);
                                     }
                                 }) &&
             ok;
    }
    return ok;
}

void clsListView::AlineacionColumna(long p_lngColumna, long p_lngAlineacion)
{
    plataforma::Atrapar("Alineacion Columna", [&] {
        SinControl(m_Control);
        m_Control->AlineacionCabecera(p_lngColumna, p_lngAlineacion);
    });
}

void clsListView::AnchoColumna(long p_lngColumna, long p_lngAncho)
{
    plataforma::Atrapar("", [&] {
        SinControl(m_Control);
        m_Control->AnchoCabecera(p_lngColumna, p_lngAncho);
    });
}

void clsListView::booPermitirOrdenar(bool p_booValor)
{
    // A missing control simply has no effect.
    plataforma::Callar(false, [&] {
        SinControl(m_Control);
        m_Control->booOrdenAutomatico(p_booValor);
        return true;
    });
}

void clsListView::ColumnClick(long p_lngColumna)
{
    OrdenarPorColumna(p_lngColumna, true);
}

void clsListView::OrdenarPorColumna(long p_lngColumna, bool p_booInvertirOrden)
{
    // Failures pass silently: a missing header has no effect.
    plataforma::Callar(false, [&] {
        SinControl(m_Control);
        bool descendente = m_Control->booDescendente();
        // Columns count from 1 and the control's sort key from 0: with sort key 2, a click on
        // column 3 is a repeated click and turns the direction round. Another column is sorted in
        // the direction already in force.
        if (p_lngColumna == m_Control->lngClaveOrden() + 1) {
            if (p_booInvertirOrden)
                descendente = !descendente;
        }
        m_Control->Ordenar(p_lngColumna - 1, descendente);
        // The sort is already done; without automatic ordering just the header markers are left
        // out.
        if (!m_Control->booOrdenAutomatico())
            return true;
        const std::string marca = descendente ? "-" : "+";
        // Titles are rewritten on all headers, not just the clicked one, so that the marker of the
        // earlier sort column disappears.
        for (long h = 1; h <= m_Control->lngCabeceras(); ++h) {
            const std::string clave = m_Control->strClaveCabecera(h);
            // Matched by key, since hidden columns make header positions differ from definition
            // positions.
            auto def = std::find_if(m_colColumnas.begin(), m_colColumnas.end(),
                                    [&](const Columna& c) { return c.strClave == clave; });
            std::string texto = def == m_colColumnas.end() ? m_Control->TextoCabecera(h) : def->strTitulo;
            if (h == p_lngColumna)
                texto += " " + marca;
            m_Control->TextoCabecera(h, texto);
        }
        return true;
    });
}

bool clsListView::booElementosSeleccionados(std::vector<long>& p_colElementos)
{
    return plataforma::Atrapar("Elementos seleccionados", [&] {
        SinControl(m_Control);
        // Positions are appended in ascending order to whatever the caller's list already holds;
        // it is not emptied first.
        for (long f = 1; f <= m_Control->lngFilas(); ++f)
            if (m_Control->booSeleccionada(f))
                p_colElementos.push_back(f);
    });
}

void clsListView::SeleccionarTodos()
{
    plataforma::Atrapar("Seleccionar Todos", [&] {
        SinControl(m_Control);
        for (long f = 1; f <= m_Control->lngFilas(); ++f)
            m_Control->Seleccionar(f, true);
    });
}

void clsListView::SeleccionarFila(long p_lngFila)
{
    plataforma::Callar(false, [&] {
        SinControl(m_Control);
        // A row outside 1 to the row count is ignored without a message.
        if (p_lngFila < 1 || p_lngFila > m_Control->lngFilas())
            return false;
        m_Control->Seleccionar(p_lngFila, true);
        m_Control->HacerVisible(p_lngFila);
        return true;
    });
}

void clsListView::Clear()
{
    plataforma::Callar(false, [&] {
        SinControl(m_Control);
        // The stored column definitions are left as they are, so new rows can be added at once.
        m_Control->Limpiar();
        return true;
    });
}

void clsListView::GuardarConfiguracion(std::string& p_strFichero)
{
    // INI write failures are the INI routines' to report; the rest passes silently.
    plataforma::Callar(false, [&] {
        // The default path is written back into the caller's string, which then holds the file
        // really used.
        if (p_strFichero.empty())
            p_strFichero = strFicheroConfiguracion;
        SinControl(m_Control);
        const long n = m_Control->lngCabeceras();
        plataforma::WritePrivateProfileString("Configuracion", std::string("Columnas"), std::to_string(n),
                                              p_strFichero);
        // Sections are numbered by header position in the control, so "Columna2" is the second
        // visible column even if a hidden one was defined before it.
        for (long h = 1; h <= n; ++h)
            plataforma::WritePrivateProfileString("Columna" + std::to_string(h), std::string("Ancho"),
                                                  std::to_string(m_Control->AnchoCabecera(h)), p_strFichero);
        return true;
    });
}

void clsListView::CargarConfiguracion(std::string& p_strFichero)
{
    plataforma::Callar(false, [&] {
        if (p_strFichero.empty())
            p_strFichero = strFicheroConfiguracion;
        // Without a file, or with an empty one, the present widths stay.
        const auto bytes = plataforma::LeerFichero(p_strFichero);
        if (!bytes || bytes->empty())
            return false;
        SinControl(m_Control);
        // The loop follows the headers that exist now; the saved "Columnas" count is not
        // consulted.
        for (long h = 1; h <= m_Control->lngCabeceras(); ++h) {
            const long ancho = static_cast<long>(plataforma::Val(plataforma::GetPrivateProfileString(
                "Columna" + std::to_string(h), "Ancho", "0", 256, p_strFichero)));
            // A missing entry reads as "0" and so leaves that header's width alone.
            if (ancho > 0)
                m_Control->AnchoCabecera(h, ancho);
        }
        return true;
    });
}

} // namespace entrega
