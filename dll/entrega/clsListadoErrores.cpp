// The listing counts characters, never bytes, so that accented texts break at the same
// columns as plain ones.
#include "dll/entrega/clsListadoErrores.h"

#include "dll/conversiones/BFG_FOR.h"
#include "dll/entrega/BFG_IMP.h"
#include "dll/entrega/clsGrupoErrores.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/Impresora.h"

#include <QDateTime>

#include <map>

namespace entrega
{

using namespace plataforma;

namespace
{

// Turns the groups of the error tree into a printed listing in three steps: colNodos flattens the
// groups and their entries into a list of nodes, colLineas turns the nodes into indented lines
// broken at 110 characters, and Imprimir deals the lines out over pages. The functions keep no
// state between calls; each result is handed on by the caller. Nodes refer to their parent by its
// position in the list, counted from 1, so a parent group has to come before its children.
constexpr int16_t kAlinearDerecha = 10;
constexpr int16_t kAlinearIzquierda = 11;

std::string Justificar(const std::string& p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho)
{
    return conversiones::varJustificar(p_strTexto, p_intAlineacion, p_lngAncho).CStr();
}

} // namespace

// "Falta", "Importe" and "12" give "Importe: Falta '12'". Without a field the Trim removes the
// blank that would lead the text, and three empty texts give an empty line, which colNodos leaves
// out.
std::string clsListadoErrores::strTextoError(const std::string& p_strDescripcion,
                                             const std::string& p_strCampo, const std::string& p_strValor)
{
    std::string texto;
    if (!p_strCampo.empty())
        texto = p_strCampo + ":";
    if (!p_strDescripcion.empty())
        texto = Trim(texto + " " + p_strDescripcion);
    if (!p_strValor.empty())
        texto = Trim(texto + " '" + p_strValor + "'");
    return texto;
}

std::vector<NodoArbolErrores> clsListadoErrores::colNodos(const Coleccion& p_colErrores,
                                                          const std::function<void()>& p_Avanzar,
                                                          const std::function<void()>& p_Eventos)
{
    std::vector<NodoArbolErrores> nodos;
    std::map<std::string, long> posicion; // group key -> node position from 1
    long lngGrupo = 0;
    for (const Variant& v : p_colErrores) {
        // Counts each item visited, also those skipped below, so the limit applies to items and
        // not to nodes.
        ++lngGrupo;
        if (p_Avanzar)
            p_Avanzar();
        if (lngGrupo > kMaximoGrupos)
            break;
        if (p_Eventos)
            p_Eventos();
        const auto grupo = v.Como<clsGrupoErrores>();
        if (!grupo)
            continue;
        NodoArbolErrores nodo;
        nodo.strClave = grupo->strClave();
        nodo.strTexto = grupo->strDescripcion();
        nodo.booDesplegado = grupo->booDesplegado();
        // A repeated key or an unknown parent is reported and drops this group with its entries.
        // Its key is then not recorded, so groups that name it as parent are dropped in turn
        // unless another group holds that key.
        const bool agregado = Atrapar("Form Load", [&] {
            if (posicion.count(nodo.strClave))
                Lanzar(errClaveDuplicada, DescripcionError(errClaveDuplicada));
            if (!grupo->strClavePadre().empty()) {
                const auto padre = posicion.find(grupo->strClavePadre());
                if (padre == posicion.end())
                    Lanzar(errSubindice, "No se encontró el nodo '" + grupo->strClavePadre() + "'.");
                nodo.lngPadre = padre->second;
                // Positions count from 1 and the vector from 0: a parent at position 4 is
                // nodos[3], and if its depth is 1 the child gets 2.
                nodo.intProfundidad = nodos[padre->second - 1].intProfundidad + 1;
                // Default for a group below another; the group's own kind, when known, replaces it
                // further down.
                nodo.intImagen = 2;
            }
        });
        if (!agregado)
            continue;
        if (grupo->intImagen() > 0)
            nodo.intImagen = grupo->intImagen();
        nodos.push_back(nodo);
        // Error lines take positions too: if the first group has two entries, the next group is
        // node 4, not node 2.
        const long lngNodo = static_cast<long>(nodos.size());
        posicion[nodo.strClave] = lngNodo;
        // The getter creates the collection when there is none, so the dereference holds for a
        // group without entries.
        for (const Variant& e : *grupo->colErrores()) {
            const auto entrada = e.Como<Coleccion>();
            if (entrada && entrada->Count() >= 3) {
                const std::string texto = strTextoError(entrada->Item(1L).CStr(), entrada->Item(2L).CStr(),
                                                        entrada->Item(3L).CStr());
                // The empty key keeps an error line out of the position map, so no group can hang
                // from it. The values follow the field order of NodoArbolErrores.
                if (!texto.empty())
                    nodos.push_back({"", texto, 1, lngNodo, nodo.intProfundidad + 1, false});
            }
            if (p_Eventos)
                p_Eventos();
        }
    }
    return nodos;
}

long clsListadoErrores::CalcularPosicionCorte(const std::string& p_strTexto, long p_lngAncho)
{
    return Atrapar("Calcular Posición corte", p_lngAncho, [&] {
        // The blank itself belongs to the left part: "ab cd ef" with width 5 is cut at 3, into "ab
        // " and "cd ef". A failure also falls back to the full width.
        const long corte = InStrRev(Left(p_strTexto, p_lngAncho), " ");
        return corte > 0 ? corte : p_lngAncho;
    });
}

void clsListadoErrores::SepararEnTrozos(const std::string& p_strTexto, long p_lngAncho,
                                        std::vector<std::string>& p_colLista)
{
    Atrapar("Separar en Trozos", [&] {
        std::string resto = p_strTexto;
        // The width must be positive: each cut is then at least 1, so the rest shrinks and the
        // loop ends. What remains is shorter than the width and becomes the last piece.
        while (Len(resto) >= p_lngAncho) {
            const long corte = CalcularPosicionCorte(resto, p_lngAncho);
            p_colLista.push_back(Left(resto, corte));
            resto = Mid(resto, corte + 1);
        }
        p_colLista.push_back(resto);
    });
}

std::vector<std::string> clsListadoErrores::colLineas(const std::vector<NodoArbolErrores>& p_colNodos)
{
    std::vector<std::string> lineas;
    int previa = 0;
    long n = 0;
    for (const NodoArbolErrores& nodo : p_colNodos) {
        // Node 5001 is replaced by the truncation line and ends the list; the limit counts nodes,
        // not printed lines.
        if (++n > kMaximoNodos) {
            lineas.emplace_back(kLineaTruncado);
            break;
        }
        // A blank line marks the return from a deeper branch to a shallower node; it takes up a
        // line of the page like any other.
        if (nodo.intProfundidad < previa)
            lineas.emplace_back(" ");
        previa = nodo.intProfundidad;
        const std::string linea = Space(2L * nodo.intProfundidad) + nodo.strTexto;
        if (Len(linea) <= kAnchoLinea) {
            lineas.push_back(linea);
            continue;
        }
        const long dosPuntos = InStr(linea, ":");
        // Continuation lines start under the text after the field name: in "  Importe: Falta" the
        // colon is at 10, so the indent is 11 and the text goes on at column 12. A colon at 104 or
        // later would leave too little room, so the node's own indent is used.
        const long sangria = dosPuntos > 0 && dosPuntos + 1 < 105 ? dosPuntos + 1 : 2L * nodo.intProfundidad;
        const long corte = CalcularPosicionCorte(linea, kAnchoLinea);
        lineas.push_back(Left(linea, corte));
        std::vector<std::string> trozos;
        // The width is reduced by the indent, so that indent and piece together fit the line
        // again.
        SepararEnTrozos(Mid(linea, corte + 1), kAnchoLinea - sangria, trozos);
        for (const std::string& t : trozos)
            lineas.push_back(Space(sangria) + Trim(t));
    }
    return lineas;
}

long clsListadoErrores::lngPaginas(long p_lngLineas)
{
    // Rounds up. With 78 lines to a page, 78 lines give 1 page, 79 give 2 and none give 0.
    return (p_lngLineas + kLineasListadoPagina - 1) / kLineasListadoPagina;
}

std::vector<std::string> clsListadoErrores::colCabeceras(const std::string& p_strFecha,
                                                         const std::string& p_strHora,
                                                         const std::string& p_strTitulo, long p_lngPagina,
                                                         long p_lngPaginas, const std::string& p_strIdioma)
{
    std::vector<std::string> lineas;
    Atrapar("Imprimir Cabeceras", [&] {
        const bool cas = UCase(Trim(p_strIdioma)) == "C";
        const std::string fecha = Justificar(cas ? "Fecha" : "Data", kAlinearDerecha, 6);
        const std::string hora = Justificar(cas ? "Hora" : "Ordua", kAlinearDerecha, 6);
        const std::string pagina = Justificar(cas ? "Página" : "Orria", kAlinearDerecha, 6);
        const std::string titulo = Justificar(p_strTitulo, kAlinearIzquierda, 70);
        // The number of lines added here must stay equal to kLineasCabecera, from which the room
        // for the listing is worked out: 85 - 7 = 78.
        lineas.push_back(String(125, "_"));
        lineas.push_back(Space(125));
        lineas.push_back(Space(90) + fecha + " " + p_strFecha);
        // 5 + 70 + 15 makes the same 90 columns as the blanks before the date and the page, which
        // keeps the three labels in one column.
        lineas.push_back(Space(5) + titulo + Space(15) + hora + " " + p_strHora);
        lineas.push_back(Space(90) + pagina + " " + std::to_string(p_lngPagina) + "/" +
                         std::to_string(p_lngPaginas));
        lineas.push_back(String(125, "_"));
        lineas.push_back(Space(125));
    });
    return lineas;
}

void clsListadoErrores::Imprimir(const std::vector<std::string>& p_colLineas, const std::string& p_strTitulo,
                                 const std::string& p_strIdioma, int32_t p_lngTamaLetra)
{
    // Taken once, so that all pages carry the same date and time.
    const QDateTime ahora = QDateTime::currentDateTime();
    const std::string fecha = ahora.toString("dd/MM/yyyy").toStdString();
    const std::string hora = ahora.toString("HH:mm:ss").toStdString();
    const long paginas = lngPaginas(static_cast<long>(p_colLineas.size()));
    auto& impresora = Impresora::Global();
    long pagina = 0;
    long enPagina = 0;
    for (const std::string& linea : p_colLineas) {
        // The page is changed when a further line is waiting, not when the page fills up, so a
        // listing of exactly 78 lines does not end with an empty page.
        if (pagina == 0 || enPagina == kLineasListadoPagina) {
            // Failures while printing are passed over: the listing goes on with the next step.
            if (pagina > 0)
                Callar(false, [&] {
                    impresora.NuevaPagina();
                    return true;
                });
            ++pagina;
            enPagina = 0;
            for (const std::string& c : colCabeceras(fecha, hora, p_strTitulo, pagina, paginas, p_strIdioma))
                ImprimirCadena(false, c, p_lngTamaLetra);
        }
        ImprimirCadena(false, linea, p_lngTamaLetra);
        ++enPagina;
    }
    // The job is ended even for an empty list, for which no header is printed.
    Callar(false, [&] { return impresora.booFinalizar(); });
}

} // namespace entrega
