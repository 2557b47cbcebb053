// One page of the print layout: its background picture, whether it always prints, and its
// fields in file order. Prints itself as a form page, a listing page, an annex or a test page.
#pragma once

#include "dll/papel/internal/clsCampoImpresion.h"

#include "plataforma/Coleccion.h"

#include <memory>
#include <string>
#include <vector>

namespace papel
{

class ClsProcesadorImpresion;

class clsPagina
{
  public:
    std::string strCodigo;
    std::string strDescripcion;
    std::string strFichero;
    bool booVital = false;
    std::string strTag;
    std::vector<std::unique_ptr<clsCampoImpresion>> Campos;
    ClsProcesadorImpresion* Procesador = nullptr; // the processor that owns the page

    std::string strPropiedadesGrid() const;
    std::string strPropiedadesCampos(long p_lngNum) const;
    void ImprimirPaginaPrueba();
    // False when the vital test kept the page from printing.
    bool ImprimirPag(const plataforma::Coleccion& p_Datos, bool p_booImprimirSiempre);
    void ImprimirListado(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_DatosList,
                         long p_lngMax);
    void ImprimirAnexo(plataforma::Coleccion& p_Datos);
    void ImprimirPreImpreso();
    void AgregarCampo(std::unique_ptr<clsCampoImpresion> campo);
    void AsignarPropiedades(const plataforma::Coleccion& p_colColumnas);

  private:
    bool booPasaPruebaVital(const plataforma::Coleccion& p_Datos) const;
};

} // namespace papel
