// The list wrapper of the selection window: columns from a title, width, alignment and
// visibility (a hidden column keeps its place among the row values), rows from ordered
// values, the selection, sorting by a column with a "+"/"-" marker, and the column widths
// kept in an INI file.
#pragma once

#include "dll/entrega/iControlLista.h"
#include "plataforma/Coleccion.h"

#include <string>
#include <vector>

namespace entrega
{

class clsListView
{
  public:
    std::string strFicheroConfiguracion;

    void Conectar(iControlLista* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar);
    bool booAgregarColumna(const std::string& p_strTitulo, long p_lngAncho, long p_lngAlineacion,
                           bool p_booVisible);
    // One value per column definition, in order; hidden columns' values are skipped.
    bool booAgregarFila(const plataforma::Coleccion& p_colFila, const std::string& p_strKey);
    void AlineacionColumna(long p_lngColumna, long p_lngAlineacion);
    void AnchoColumna(long p_lngColumna, long p_lngAncho);
    void booPermitirOrdenar(bool p_booValor);
    // A header click: sorts by it, reversing on a repeated click.
    void ColumnClick(long p_lngColumna);
    void OrdenarPorColumna(long p_lngColumna, bool p_booInvertirOrden);
    bool booElementosSeleccionados(std::vector<long>& p_colElementos);
    void SeleccionarTodos();
    void SeleccionarFila(long p_lngFila);
    void Clear();
    void GuardarConfiguracion(std::string& p_strFichero);
    void CargarConfiguracion(std::string& p_strFichero);

    struct Columna {
        std::string strTitulo;
        bool booVisible = false;
        std::string strClave;
    };
    const std::vector<Columna>& colColumnas() const { return m_colColumnas; }

  private:
    iControlLista* m_Control = nullptr; // not owned
    std::vector<Columna> m_colColumnas;
    long m_lngContador = 0;
};

} // namespace entrega
