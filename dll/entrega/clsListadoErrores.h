// The error tree window's logic: the nodes it shows, built from the tree's groups (at most
// 1000 groups), and the paged listing it prints from them, with long lines broken under a
// continuation indent and a seven-line header on every page.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace entrega
{

// One node of the window's tree, in the order the window adds them.
struct NodoArbolErrores {
    std::string strClave; // the group's key; "" for an error line
    std::string strTexto;
    int16_t intImagen = 0;  // 1 error, 2 group, 3 information, 0 none
    long lngPadre = 0;      // position (from 1) of the parent node; 0 for a top node
    int intProfundidad = 0; // number of ancestors
    bool booDesplegado = false;
};

class clsListadoErrores
{
  public:
    static constexpr long kMaximoGrupos = 1000;
    static constexpr long kMaximoNodos = 5000;
    static constexpr long kAnchoLinea = 110;
    static constexpr long kLineasPagina = 85;
    static constexpr long kLineasCabecera = 7;
    static constexpr long kLineasListadoPagina = kLineasPagina - kLineasCabecera;
    static constexpr const char* kLineaTruncado =
        "---------- Listado truncado por excesivo número de líneas -------------";

    // The line of an error entry: field, colon, description, value between apostrophes.
    static std::string strTextoError(const std::string& p_strDescripcion, const std::string& p_strCampo,
                                     const std::string& p_strValor);
    // The nodes of the groups (clsGrupoErrores) in the tree's order. p_Avanzar runs once per
    // group visited, the one past the limit included; p_Eventos after each group and entry.
    static std::vector<NodoArbolErrores> colNodos(const plataforma::Coleccion& p_colErrores,
                                                  const std::function<void()>& p_Avanzar,
                                                  const std::function<void()>& p_Eventos);

    // Position of the last blank at or before p_lngAncho; p_lngAncho when there is none.
    static long CalcularPosicionCorte(const std::string& p_strTexto, long p_lngAncho);
    static void SepararEnTrozos(const std::string& p_strTexto, long p_lngAncho,
                                std::vector<std::string>& p_colLista);
    // The print list of the nodes, in their order.
    static std::vector<std::string> colLineas(const std::vector<NodoArbolErrores>& p_colNodos);
    static long lngPaginas(long p_lngLineas);
    // The seven header lines; the labels follow the language ("C" Castilian, else Basque).
    static std::vector<std::string> colCabeceras(const std::string& p_strFecha, const std::string& p_strHora,
                                                 const std::string& p_strTitulo, long p_lngPagina,
                                                 long p_lngPaginas, const std::string& p_strIdioma);
    // Prints the list with its page headers through the line printer, on the printer object
    // as it stands, and ends the job.
    static void Imprimir(const std::vector<std::string>& p_colLineas, const std::string& p_strTitulo,
                         const std::string& p_strIdioma, int32_t p_lngTamaLetra);
};

} // namespace entrega
