// The declarant side of one declaration: its records "1" and "8", loaded into the instance
// "DECLARANTE", amounts checked against their digits and validated once the "8" is in.
#pragma once

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace modimp
{

class clsDeclaracion;
class clsDeclarante;
class clsPresentacion;

// The declarants of a run whose values are open, a few at a time, and the keys that their packed
// values share: a run of many declarations keeps the values of each in a block of bytes and
// the keys once.
class clsDeclarantesAbiertos
{
  public:
    clsDeclarantesAbiertos();
    ~clsDeclarantesAbiertos();
    clsDeclarantesAbiertos(const clsDeclarantesAbiertos&) = delete;
    clsDeclarantesAbiertos& operator=(const clsDeclarantesAbiertos&) = delete;
    // Enough for a reader that goes over the declarations and reads the first one on the way.
    static constexpr size_t kAbiertos = 8;
    // Read just now: when more are open, the one read longest ago is packed again.
    void Usado(clsDeclarante& p_objDeclarante);
    void Quitar(const clsDeclarante& p_objDeclarante);
    // A collection of Empty items whose keys are those of p_colInstancia taken in the order of
    // p_colOrden (0-based places); the same one for every instance of those keys.
    std::shared_ptr<const plataforma::Coleccion> Modelo(const plataforma::Coleccion& p_colInstancia,
                                                        const std::vector<size_t>& p_colOrden);

    // Where a declarant is packed, its room kept for the next one.
    std::string strBufer;

    // How the declarants' records are split into their instance, found with the first one.
    struct PlanCarga;
    std::unique_ptr<PlanCarga> objPlan;

  private:
    static constexpr size_t kModelos = 16;
    std::vector<clsDeclarante*> m_colAbiertos; // the one read last at the end
    std::vector<std::shared_ptr<const plataforma::Coleccion>> m_colModelos;
    // The model given last, for instances of that key index (held, so that it stays itself)
    // taken in that order: the declarations of a run mostly change the same items.
    struct Ultimo {
        std::shared_ptr<const void> claves;
        std::vector<size_t> orden;
        std::shared_ptr<const plataforma::Coleccion> modelo;
    } m_objUltimo;
};

class clsDeclarante
{
  public:
    clsDeclarante();
    ~clsDeclarante();
    clsDeclarante(const clsDeclarante&) = delete;
    clsDeclarante& operator=(const clsDeclarante&) = delete;

    // The collection that holds the instance "DECLARANTE", opened when packed: read it through
    // a reference taken where it is used, not kept while other declarants are read.
    class Valores
    {
      public:
        explicit Valores(clsDeclarante& p_objDueno) : m_objDueno(&p_objDueno) {}
        Valores(const Valores&) = delete;
        Valores& operator=(const Valores&) = delete;
        operator plataforma::Coleccion&() { return m_objDueno->colAbiertos(); }

      private:
        clsDeclarante* m_objDueno;
    };

    clsDeclaracion* objDeclaracion = nullptr; // back reference
    Valores colValores{*this};                // "DECLARANTE"
    // Records loaded so far, "1" then "8": nothing reads them again, so only their count is kept.
    int intRegistros = 0;
    bool booOp_Rect_VariosRegistros = false; // a rectification sequence is open
    bool booSoloRutaGeneral = false;         // tests: every record split by name, the plan unused

    int32_t lngEjercicio();
    // p_booDeclaranteCorrecto goes false when the declarant breaks a cross-record rule.
    bool booCargarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                           const std::string& p_strTipo, bool& p_booDeclaranteCorrecto);
    // Packs the values of a complete declaration, each change of p_colCambios first made as
    // Coleccion::Reponer of them all makes it (the item goes last). False, nothing changed, when
    // the values are not the instance alone of plain values or another holds them.
    bool booEmpaquetar(std::vector<std::pair<long, plataforma::Variant>>& p_colCambios,
                       const std::shared_ptr<clsDeclarantesAbiertos>& p_objAbiertos);
    bool booEmpaquetado() const { return !m_booAbierto; }
    // The values for one look that changes nothing: one packed is opened into a copy of its own
    // and stays packed, and no other is packed again to make room.
    void Leer(const std::function<void(const plataforma::Coleccion&)>& p_Lector);

  private:
    friend class clsDeclarantesAbiertos;
    bool booValidarRegistroDeclarante(plataforma::Coleccion& p_colErrores, bool& p_booDeclaranteCorrecto);
    // The record's fields into the instance as the general split and load put them, the amount
    // limits of a record "1" checked; false, having changed nothing, where any of that would
    // speak or the record is not plain: the general way then does it and says what it says.
    bool booCargarRapido(clsPresentacion& p, const std::string& p_strRegistro, const std::string& p_strTipo);
    plataforma::Coleccion& colAbiertos();
    std::shared_ptr<plataforma::Coleccion> Desempaquetar() const;

    plataforma::Coleccion m_colValores; // empty while packed
    bool m_booAbierto = true;           // m_colValores holds the instance
    // The instance's items as last packed and their keys (null before the first packing): kept
    // while it is open, so that one read and not changed is packed again without new bytes.
    std::string m_strEmpaquetados;
    std::shared_ptr<const plataforma::Coleccion> m_objModelo;
    std::shared_ptr<clsDeclarantesAbiertos> m_objAbiertos; // once packed
};

} // namespace modimp
