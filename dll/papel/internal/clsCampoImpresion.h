// One field of a page of the print layout: where its value goes, which item of the page's data
// holds it, how it is aligned and whether it decides that the page prints.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace papel
{

class clsPagina;

class clsCampoImpresion
{
  public:
    std::string strDescripcion;
    std::string strPagina;
    long lngPx = 0;
    long lngPy = 0;
    long lngLongitud = 0;
    std::string strTipo = "TXT";
    std::string strAlineacion;
    long lngContador = 0;
    std::string strObjeto;
    std::string strPropiedad;
    bool booVital = false;
    std::string strTag;
    bool booTabla = false;
    clsPagina* Pagina = nullptr; // the page that owns the field

    void ImprimirCampoPrueba() const;
    // The aligned value of the field in a field map ("K_" and the counter); "" when missing.
    std::string strValor(const plataforma::Coleccion& p_Datos) const;
    void ImprimirCampo(const plataforma::Coleccion& p_Datos) const;
    // A listing column in row p_lngFila (from 1), 200 twips below the row before.
    void ImprimirCampoListado(const plataforma::Coleccion& p_Datos, long p_lngFila) const;
    std::string StrDatoPrueba() const;
    // Fills the field from the 25 columns of a field line.
    void AsignarPropiedades(const plataforma::Coleccion& p_colColumnas);
    std::string strPropiedadesGrid() const;

  private:
    void Dibujar(const std::string& texto, long x, long y) const;
};

} // namespace papel
