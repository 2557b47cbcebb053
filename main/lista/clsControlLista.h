// One column of a list control, read from a row of the list definition table: where its
// value comes from, how wide and how aligned it is shown, its heading and its data type.
#pragma once

#include <string>

namespace principal
{

class clsControlLista
{
  public:
    // Type class of a column: how its values are shown, compared and printed.
    enum Clase : long { Texto = 0, Numero = 1, Fecha = 2, Importe = 3 };

    std::string strNombre;
    int intIndex = 0; // 1-based; also the column's place in the list query
    std::string strTabla;
    std::string strOrigenDato;
    long lngAncho = 0; // twips; 0 hides the column, below 0 leaves the default width
    bool booFijo = false;
    bool booIndice = false;
    std::string strEtiqueta;
    bool booCabecera = false;
    std::string strAlineacion;
    int intMaxLong = 0;
    std::string strTipoDato;
    bool booEsClave = false;

    // The type codes compare exactly: a lower-case code is no known type.
    bool booTexto() const;
    bool booNumerico() const;
    bool booNumericoEntero() const { return strTipoDato == "NE"; }
    bool booNumericoNum() const { return strTipoDato == "NUM"; }
    bool booNumericoLng() const { return strTipoDato == "LNG"; }
    bool booNumericoCur() const { return strTipoDato == "CUR"; }
    bool booNumericoDecimal() const { return strTipoDato == "ND"; }
    bool booNumericoDoble() const { return strTipoDato == "NB"; }
    bool booImporte() const { return strTipoDato == "IMP" || strTipoDato == "IM"; }
    bool booFecha() const { return strTipoDato == "FE"; }
    bool booBooleano() const { return strTipoDato == "BO"; }

    // Date before amount before number before text; an unknown code is text.
    Clase lngClase() const;
    // Grid alignment code: 1 left, 4 centre, 7 right; 0 keeps the grid's default.
    int intAlineacionGrid() const;
    // The width the column takes in twips: hidden columns and default widths excepted.
    bool booVisible() const { return lngAncho != 0; }
};

} // namespace principal
