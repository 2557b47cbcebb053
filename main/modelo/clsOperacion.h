// One intra-Community operation of a declaration: a counterpart (country and VAT number) under
// one operation key. A change that touches the key is stored as the old row's removal and the
// new row's insertion in one transaction.
#pragma once

#include "main/modelo/clsEntidad917.h"

namespace principal
{

class clsOperacion : public clsEntidad917
{
  public:
    clsOperacion();

    bool booNUEVA(plataforma::Coleccion& p_Operacion);
    // Loads the operation of the bag's declaration ("DECLARANTE", "DECLARACION") with that key.
    bool booBAS_MEM(plataforma::Coleccion& p_Datos, plataforma::PColeccion p_Operacion,
                    const std::string& p_strNif, int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                    const std::string& p_strCodPais, const std::string& p_strNifCom,
                    const std::string& p_strClave);
    bool booMEM_BAS(plataforma::Coleccion& p_DatosAntiguos, plataforma::Coleccion& p_Datos, bool p_booAlta,
                    const std::string& p_strIdioma);
    bool booExisteOperacion(plataforma::Coleccion& p_Datos);
    // The import's save of a new operation: one INSERT; a key already held stores nothing and
    // answers false with p_booExiste set, without a box.
    bool booGuardarNueva(plataforma::Coleccion& p_Datos, bool& p_booExiste, const std::string& p_strIdioma);
    // booGuardarNueva in parts (see clsEntidad917::ValoresNueva): the statement of a bag that
    // can go apart, or null; the INSERT handed over or not; the end of the oldest one; the long
    // road of a failed one, with its messages.
    const std::string* ValoresNueva(plataforma::Coleccion& p_Datos);
    bool booEmpezarNueva(plataforma::Coleccion& p_Datos, const std::string& p_strSQL);
    FinNueva TerminarNueva(const std::string& p_strSQL, bool p_booEsperar);
    bool booGuardarTrasFallo(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    using clsEntidad917::DescartarNuevas;
    bool booELIMINAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                    bool p_booMostrarMensaje);

  private:
    // The key index of the last bag booGuardarNueva took as it was.
    std::shared_ptr<const void> m_clavesBolsaNueva;
};

} // namespace principal
