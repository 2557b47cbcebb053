// The operation ("2") and rectification ("9") records of one declaration: each is classified,
// split, checked by the field rules and the rectification-sequence rules, and counted.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"
#include "print_module/LecturaAdelantada.h"

#include <cstdint>
#include <memory>
#include <string>

namespace modimp
{

class clsDeclaracion;
class clsPresentacion;
class clsValidaciones917;

class clsGrupoOperadores
{
  public:
    clsGrupoOperadores();
    ~clsGrupoOperadores();

    clsDeclaracion* objDeclaracion = nullptr;         // back reference
    std::unique_ptr<clsValidaciones917> objValidador; // made ready by each booValidar
    int32_t lngTotalOperadores = 0;                   // records received, accepted or not
    // Accepted operations and rectifications: as wide as the declarant record's counts (nine
    // digits), not the 16 bits the names recall.
    int32_t intTotal_Intra = 0;
    plataforma::Currency curImp_Intra;
    int32_t intTotal_Rect = 0;
    plataforma::Currency curImp_Rect;
    // The instance "OPERADOR" of the last record checked, its values typed.
    plataforma::Coleccion colOperador;

    // A rectification gets "9" as its first character in p_strRegistro.
    // p_booNoRectificacion: the caller knows the record is no rectification (its base was seen
    // to be a number), which is then not asked again.
    // p_objCorte: the record split ahead by the reader, used where it was made by the plan this
    // group would split it by.
    bool booValidar(std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                    bool p_booNoRectificacion = false, const LecturaAdelantada::Corte* p_objCorte = nullptr);
    // What a reader with a copy of these formats, made when the formats' changes stood at
    // p_lngCambios, is to split ahead for these records, as the group's plan splits them; null
    // while there is no plan.
    std::shared_ptr<const LecturaAdelantada::PlanCorte>
    PlanDeCorte(const tramas::clsProcesadorFicheros& p_objFormatos, uint64_t p_lngCambios) const;
    // Once the declaration has been read whole: lets go of the last instance, and leaves the
    // plan and the validator to the next declaration, which takes them over (a run of many
    // declarations makes them once). The counts and sums stay.
    void Soltar();
    // Every declaration of the run has been read: the plan and the validator go too.
    void Terminar();
    // Every record through the general path, which reads the split record and the instance by
    // name (for tests that hold both paths to the same results).
    bool booSoloRutaGeneral = false;

  private:
    // The run's plan of the usual path: one instance refilled by position from the record.
    struct Plan;

    void CrearValidador();
    // The group of the declaration before this one once it has been read whole, else null.
    clsGrupoOperadores* Anterior() const;
    void ValidarGeneral(std::string& p_strRegistro, const std::string& p_strTipo,
                        plataforma::Coleccion& p_colErrores, bool& p_booFallo);
    // False when the record needs the general path; nothing is recorded or changed then.
    bool booValidarRapido(const std::string& p_strRegistro, const std::string& p_strTipo,
                          plataforma::Coleccion& p_colErrores, bool& p_booFallo,
                          const LecturaAdelantada::Corte* p_objCorte);
    Plan* PlanVigente();
    // True when every compulsory value of the plan's instance is there, as the validator would
    // find it by the same digest: it would have nothing to say. False says nothing.
    bool booObligatoriosLlenos(const Plan& p_Plan) const;
    // Whether the reader's split plan is this plan's, over the formats as they are now.
    bool booCorteDelPlan(Plan& p_Plan, const LecturaAdelantada::PlanCorte& p_Corte) const;
    bool booValidarOperador(plataforma::Coleccion& p_colValores, plataforma::Coleccion& p_colErrores);
    bool booValidarOperadorRapido(Plan& p_Plan, plataforma::Coleccion& p_colErrores);
    bool booAcumularDatosOperador(plataforma::Coleccion& p_colValores);
    void Acumular(const std::string& p_strTipo, plataforma::Currency p_curImporte);
    // The declarant's identifier as the operator gives it: checked while it changes.
    bool booValidarNifOperador(const std::string& p_strNif, plataforma::Coleccion& p_colErrores);
    // The rectification sequence rules of a record "9", after its period and country.
    bool booValidarSecuencia(const std::string& p_strClave, const std::string& p_strNumero,
                             const std::string& p_strNombre, const std::string& p_strPais,
                             plataforma::Currency p_curBase, plataforma::Currency p_curBaseDecl,
                             plataforma::Coleccion& p_colErrores);
    void Registrar(const std::string& p_strCodigo, plataforma::Coleccion& p_colErrores);

    std::unique_ptr<Plan> m_objPlan;
    bool m_booSoltado = false;

    // The rectification that opened the current sequence.
    std::string m_strClave, m_strNif, m_strNombre, m_strPais;
    // The declarant's NIF as the last operator gave it when it was found valid: every operator
    // repeats it, and a valid NIF adds no entry, so it is checked again only when it changes.
    std::string m_strNifValido;
};

} // namespace modimp
