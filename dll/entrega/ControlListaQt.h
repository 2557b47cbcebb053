// The report-style list control over a Qt tree widget without branches: one item per row,
// header keys kept as the headers' data.
#pragma once

#include "dll/entrega/iControlLista.h"

#include <QTreeWidget>

namespace entrega
{

class ControlListaQt : public QTreeWidget, public iControlLista
{
  public:
    explicit ControlListaQt(QWidget* p_Padre = nullptr);

    std::string strNombre() const override;
    void Configurar() override;
    void AgregarCabecera(const std::string& p_strClave, const std::string& p_strTitulo) override;
    long lngCabeceras() const override;
    std::string strClaveCabecera(long p_lngCabecera) const override;
    void TextoCabecera(long p_lngCabecera, const std::string& p_strTexto) override;
    std::string TextoCabecera(long p_lngCabecera) const override;
    void AlineacionCabecera(long p_lngCabecera, long p_lngAlineacion) override;
    void AnchoCabecera(long p_lngCabecera, long p_lngAncho) override;
    long AnchoCabecera(long p_lngCabecera) const override;
    void AgregarFila(const std::string& p_strClave) override;
    void TextoFila(long p_lngFila, long p_lngColumna, const std::string& p_strTexto) override;
    std::string TextoFila(long p_lngFila, long p_lngColumna) const override;
    long lngFilas() const override;
    bool booSeleccionada(long p_lngFila) const override;
    void Seleccionar(long p_lngFila, bool p_booSeleccionada) override;
    void HacerVisible(long p_lngFila) override;
    void Limpiar() override;
    void booOrdenAutomatico(bool p_booValor) override;
    bool booOrdenAutomatico() const override;
    void Ordenar(long p_lngClave, bool p_booDescendente) override;
    long lngClaveOrden() const override;
    bool booDescendente() const override;

    // The width the shown columns take together.
    int intAnchoColumnas() const;
    // The width at which column p_intColumna (from 0) shows its heading and values whole.
    int intAnchoJusto(int p_intColumna) const;
    // Narrows the shown columns to fit p_intSitio pixels: each to what its heading and values
    // need, then headings wider than their values, then the widest values, to one common
    // width. Nothing changes once the user has dragged a width.
    void Encajar(int p_intSitio);

  private:
    QTreeWidgetItem* Fila(long p_lngFila) const;
    // Shows the heading whole, or ending in "…" when its column is narrower (the tooltip holds
    // it whole, and is what the heading's text is read from).
    void Rotular(int p_intColumna);
    std::vector<int> m_Alineaciones;
    void Ancho(int p_intColumna, int p_intPixeles); // a width set by the program, not dragged
    std::vector<bool> m_AnchoDado;                  // the user dragged this column's width
    bool m_booAjustando = false;
    long m_lngClaveOrden = 0;
    bool m_booDescendente = false;
};

} // namespace entrega
