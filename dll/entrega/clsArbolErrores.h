// The error tree: the groups of a long run's errors, flat in the order added (the order of
// display), with a cap on the error entries it accepts. Callers supply finished texts.
#pragma once

#include "dll/entrega/clsGrupoErrores.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <string>

namespace entrega
{

class clsGesMSG;

class clsArbolErrores : public plataforma::Objeto
{
  public:
    static constexpr int32_t kMaximoErrores = 500;

    clsArbolErrores();

    int32_t lngNumErrores() const { return m_lngNumErrores; }
    void lngNumErrores(int32_t v) { m_lngNumErrores = v; }
    int32_t lngNumeroMaximoErrores() const { return m_lngNumeroMaximoErrores; }
    void lngNumeroMaximoErrores(int32_t v) { m_lngNumeroMaximoErrores = v; }
    // Groups keyed by their key (items: PGrupoErrores).
    plataforma::PColeccion colErrores() const { return m_colErrores; }
    void colErrores(plataforma::PColeccion p_col);
    bool booDemasiadosErrores() const { return m_booDemasiadosErrores; }
    void booDemasiadosErrores(bool v) { m_booDemasiadosErrores = v; }

    void Inicializar();
    void AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                      const std::string& p_strClavePadre, bool p_booDesplegado,
                      const std::string& p_strTipoGrupo);
    // Each member: a collection of description, field and value, filled up to three.
    void AgregarColeccionErrores(const std::string& p_strClaveGrupo, plataforma::Coleccion& p_colErrores);
    bool booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                         const std::string& p_strCampo, const std::string& p_strValor);
    // Prunes when asked, then shows the tree in the error tree window (or the one set with
    // Ventana); a headless run loads the window and never waits.
    void MostrarVentana(clsGesMSG* p_objGesMensajes, bool p_booEliminarNodosVacios);
    // Removes, pass after pass, every group with neither entries nor children.
    void EliminarNodosVacios(clsGesMSG* p_objGesMensajes);

    // Another window to show the tree in, for callers that show it their own way.
    using FuncionVentana = std::function<void(clsArbolErrores&, clsGesMSG*)>;
    void Ventana(FuncionVentana p_Ventana) { m_Ventana = std::move(p_Ventana); }
    // Called once per visited group while pruning (the progress window's step).
    using FuncionAvance = std::function<void(const std::string&)>;
    void Avance(FuncionAvance p_Avance) { m_Avance = std::move(p_Avance); }

  private:
    int32_t m_lngNumErrores = 0;
    int32_t m_lngNumeroMaximoErrores = kMaximoErrores;
    plataforma::PColeccion m_colErrores;
    bool m_booDemasiadosErrores = false;
    FuncionVentana m_Ventana;
    FuncionAvance m_Avance;
};

} // namespace entrega
