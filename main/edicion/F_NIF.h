// The window that gives a declarant a new NIF, a view over clsCambioNif: the new NIF must be a
// valid tax identifier that no person has.
#pragma once

#include "main/edicion/F_EDICION.h"

#include <functional>

namespace principal
{

class F_NIF : public F_EDICION
{
  public:
    explicit F_NIF(QWidget* p_Padre = nullptr);

    std::string strNif;
    bool booModificado = false;

    void Cargar() override;
    void Aceptar();
    void Cancelar() override;

    // Opens the window for a declarant's NIF under exclusive access to the lock database, back
    // to shared access once closed; p_AlCerrar reads booModificado and strNif. nullptr when
    // exclusive access is refused.
    // Answers the window only while it stays open (see F_EDICION::Mostrar).
    static F_NIF* Abrir(QWidget* p_Padre, const std::string& p_strNif, const std::string& p_strIdioma,
                        std::function<void(F_NIF&)> p_AlCerrar = {});

  private:
    // The buttons' common start: the text of the box.
    std::string Comenzar();

    std::string m_strNifAnt;
    bool m_booCambios = false;
};

} // namespace principal
