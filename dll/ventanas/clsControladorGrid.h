// The grid controller of a list window: fills the window's grid from a query over one
// connection of the SQL generator (condition values bound, never written into the text),
// keeps the loaded rows as instances of the list's item object, re-selects the remembered
// row, enables the buttons that need rows, and prints the list.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "plataforma/Coleccion.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <QTableWidget>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace ventanas
{

class clsGestorPantallas;

class clsControladorGrid : public plataforma::Objeto
{
  public:
    clsControladorGrid();

    // Loaded rows in query order (items: ValoresObjeto of the item object).
    plataforma::PColeccion Datos() const { return m_Datos; }
    void Datos(plataforma::PColeccion c) { m_Datos = std::move(c); }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& s) { m_strIdioma = s; }

    void ValoresSeleccion_ADD(const plataforma::Variant& p_varValor);
    void ValoresSeleccion_RESET();
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);
    // The managers are not owned; they outlive the window that owns this controller.
    void Inicializar(clsGestorPantallas* p_GestorPantallas,
                     sentencias::clsGestorConexSQL* p_GestorConexionesSQL,
                     plataforma::iInterfazAlmacenamiento* p_GestorAlmacenamiento,
                     moldes::clsgestorObjetos* p_GestorObjetos, QWidget* p_Form,
                     const std::string& p_strConexion, const std::string& p_strItem,
                     const std::string& p_strIdioma, QTableWidget* p_Grid);
    int32_t lngFilas() const;
    // The data row (from 1) of the selection; 0 when none.
    int32_t lngFilaSeleccionada() const;
    void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                              const plataforma::Variant& p_varValor, const std::string& p_strCampo = {});
    void RemoveCondicionConsulta(const std::string& p_strCampoItem);
    void AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex);
    void AddCampoSeleccion(int16_t p_intNumero);
    void CargarGrid(plataforma::Coleccion& p_CamposOrden, bool p_booFilaTopRow = false);
    void CargarFlexGrid(QTableWidget* p_Grid, plataforma::Coleccion& p_Datos,
                        moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                        const std::string& p_strIdioma);
    // Prints the list as numbered lines of text in a fixed-pitch font on the system's printer.
    void ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                          QTableWidget* p_Grid, plataforma::Coleccion& p_Datos,
                          moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                          const std::string& p_strIdioma, plataforma::Coleccion& p_colTotales,
                          bool p_booHorizontal, int32_t p_lngTama = 7);
    // The lines that ImprimirFlexGrid prints, with whether each is bold.
    std::vector<std::pair<std::string, bool>>
    LineasListado(const std::string& p_strTitulo, const std::string& p_strTitulo2, QTableWidget* p_Grid,
                  plataforma::Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos,
                  const std::string& p_strObjeto, const std::string& p_strIdioma,
                  plataforma::Coleccion& p_colTotales);
    void SeleccionarFilaGrid(QTableWidget* p_Grid, int32_t p_lngNum);

  private:
    bool booCargarDatosConsulta(plataforma::Coleccion& p_CamposOrden);
    int32_t lngBuscarFilaSeleccion() const;

    plataforma::PColeccion m_Datos;
    std::string m_strIdioma = "C";
    std::vector<plataforma::Variant> m_colValoresSeleccion;
    std::vector<int16_t> m_colCamposSeleccion;
    plataforma::Coleccion m_colCondiciones;
    std::vector<std::pair<std::string, int16_t>> m_colControlesDependientes;
    struct Columna {
        int32_t columna, ancho, alineacion;
    };
    std::vector<Columna> m_colColumnas;
    clsGestorPantallas* m_objGestorPantallas = nullptr;
    sentencias::clsGestorConexSQL* m_objGestorConexionesSQL = nullptr;
    plataforma::iInterfazAlmacenamiento* m_objGestorAlmacenamiento = nullptr;
    moldes::clsgestorObjetos* m_objGestorObjetos = nullptr;
    QWidget* m_frmFormulario = nullptr;
    QTableWidget* m_grdGrid = nullptr;
    std::string m_strConexion;
    std::string m_strItem;
};

} // namespace ventanas
