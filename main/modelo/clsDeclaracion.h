// The return of one declarant for one exercise and period. Loading adds the totals of its
// operations and rectifications; a change of exercise or period moves its operations and
// rectifications with it through the data database's relations.
#pragma once

#include "main/modelo/clsEntidad917.h"
#include "plataforma/Currency.h"

#include <memory>

namespace principal
{

class clsModelo917;

class clsDeclaracion : public clsEntidad917
{
  public:
    clsDeclaracion();
    ~clsDeclaracion();

    bool booNUEVA(plataforma::Coleccion& p_Declaracion);
    // With p_booTotalesPendientes the totals are left for a caller that reads every operation
    // anyway and sums them as it goes, and then has booAsignarTotales put them in; it is set
    // true where the load would have made them.
    bool booBAS_MEM(plataforma::PColeccion p_Declaracion, plataforma::PColeccion p_Declarante,
                    int32_t p_lngEjercicio, const std::string& p_strPeriodo, const std::string& p_strIdioma,
                    bool* p_booTotalesPendientes = nullptr);
    bool booMEM_BAS(plataforma::Coleccion& p_Datos, const std::string& p_strNif, int32_t p_lngEjercicioAnt,
                    const std::string& p_strPeriodoAnt, bool p_booAlta, const std::string& p_strIdioma);
    bool booELIMINAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                    bool p_booMostrarMensaje);

    // The count and the sum of a declaration's operations as its load makes them, one stored
    // amount at a time: by a reading of their own, or by a caller that reads them anyway.
    class SumaOperaciones
    {
      public:
        SumaOperaciones();
        // Reads and sums every operation of the bag's declaration, afresh; faults pass on.
        void Leer(plataforma::Coleccion& p_Datos);
        // Leer, a fault said under the load's title: false then.
        bool booLeer(plataforma::Coleccion& p_Datos);
        // Adds one operation with its amount as the database holds it. A fault says so under
        // the load's title and leaves the sum unusable.
        void Sumar(const std::string& p_strImporte);
        bool booBien() const { return m_booBien; }
        int32_t lngNumero() const { return m_lngNumero; }
        plataforma::Currency curBase() const { return m_curBase; }

      private:
        int32_t m_lngDecimales = 0;
        int32_t m_lngNumero = 0;
        plataforma::Currency m_curBase;
        bool m_booBien = true;
    };

    // The totals of the bag's declaration ("DECLARACION", "DECLARANTE") put into its instance,
    // as its load does; the operations' from p_Operaciones when given, else read here.
    bool booAsignarTotales(plataforma::Coleccion& p_Datos, const SumaOperaciones* p_Operaciones,
                           const std::string& p_strIdioma);

  private:
    bool booObtenerTotales(plataforma::Coleccion& p_Datos, int32_t& p_lngNumOper,
                           plataforma::Currency& p_curOper, int32_t& p_lngNumRect,
                           plataforma::Currency& p_curRect, const std::string& p_strIdioma,
                           int32_t& p_lngRectDec, const SumaOperaciones* p_Operaciones);

    std::unique_ptr<clsModelo917> m_objModelo;
};

} // namespace principal
