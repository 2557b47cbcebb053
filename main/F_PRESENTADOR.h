// The presenter edit window: the one stored presenter, created when there is none; typing a
// stored declarant's NIF takes over that declarant's person data.
#pragma once

#include "main/F_PERSONA.h"

#include <functional>

namespace principal
{

class F_PRESENTADOR : public F_PERSONA
{
  public:
    explicit F_PRESENTADOR(QWidget* p_Padre = nullptr);

    std::string strNif;

    // Opens the window on the stored presenter, or empty to create one; p_AlCerrar reads
    // DatosGrabados.
    static F_PRESENTADOR* Abrir(QWidget* p_Padre, const std::string& p_strIdioma,
                                std::function<void(F_PRESENTADOR&)> p_AlCerrar = {});

  protected:
    void CargarDatos() override;
    void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) override;
    void OpcionClick(int i) override;
    void PasoNif() override;
    bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                    std::string& p_strProp) override;
    bool booGuardar(plataforma::Coleccion& p_Datos) override;

  private:
    bool booExiste(const std::string& p_strTabla, const std::string& p_strNif,
                   const std::string& p_strTitulo);
    std::string m_strNifAnt;
    bool m_booExistePersona = false;
};

} // namespace principal
