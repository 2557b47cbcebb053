// The report-style list control that the list wrapper drives: headers with keys, rows of
// texts, a multiple selection and the control's own sorting. Positions count from 1.
#pragma once

#include <string>
#include <vector>

namespace entrega
{

class iControlLista
{
  public:
    virtual ~iControlLista() = default;
    virtual std::string strNombre() const = 0;
    // Selection kept on focus loss, grid lines, multiple full-row selection, no editing.
    virtual void Configurar() = 0;
    virtual void AgregarCabecera(const std::string& p_strClave, const std::string& p_strTitulo) = 0;
    virtual long lngCabeceras() const = 0;
    virtual std::string strClaveCabecera(long p_lngCabecera) const = 0;
    virtual void TextoCabecera(long p_lngCabecera, const std::string& p_strTexto) = 0;
    virtual std::string TextoCabecera(long p_lngCabecera) const = 0;
    // 0 left, 1 right, 2 centred.
    virtual void AlineacionCabecera(long p_lngCabecera, long p_lngAlineacion) = 0;
    // In twips.
    virtual void AnchoCabecera(long p_lngCabecera, long p_lngAncho) = 0;
    virtual long AnchoCabecera(long p_lngCabecera) const = 0;
    virtual void AgregarFila(const std::string& p_strClave) = 0;
    // The text of a row's column (1: the row's own text).
    virtual void TextoFila(long p_lngFila, long p_lngColumna, const std::string& p_strTexto) = 0;
    virtual std::string TextoFila(long p_lngFila, long p_lngColumna) const = 0;
    virtual long lngFilas() const = 0;
    virtual bool booSeleccionada(long p_lngFila) const = 0;
    virtual void Seleccionar(long p_lngFila, bool p_booSeleccionada) = 0;
    virtual void HacerVisible(long p_lngFila) = 0;
    virtual void Limpiar() = 0;
    // The control's automatic sorting: the column (from 0) and the direction.
    virtual void booOrdenAutomatico(bool p_booValor) = 0;
    virtual bool booOrdenAutomatico() const = 0;
    virtual void Ordenar(long p_lngClave, bool p_booDescendente) = 0;
    virtual long lngClaveOrden() const = 0;
    virtual bool booDescendente() const = 0;
};

} // namespace entrega
