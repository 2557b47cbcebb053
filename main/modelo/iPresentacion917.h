// What the gathering of a presentation uses of the presentation manager: its error tree, its
// progress window and its message table. The model sees the manager only through this
// interface, so the manager's library and a test double both serve it.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace principal
{

class iPresentacion917
{
  public:
    virtual ~iPresentacion917() = default;

    // Error tree.
    virtual void AgregarGrupo(const std::string& p_strTitulo, const std::string& p_strClave,
                              const std::string& p_strClavePadre, bool p_booExpandido,
                              const std::string& p_strTipoGrupo) = 0;
    // Each line is a collection of up to three texts: description, field, value.
    virtual void AgregarColeccionErrores(const std::string& p_strClave, const plataforma::Coleccion& p_colLineas) = 0;
    virtual bool booAgregarError(const std::string& p_strClave, const std::string& p_strDescripcion,
                                 const std::string& p_strCampo, const std::string& p_strValor) = 0;
    virtual void MostrarVentana(bool p_booEliminarVacios) = 0;

    // Progress window.
    virtual void MostrarFormularioAvance() = 0;
    virtual void ConfigurarAvance(long p_lngIncremento, long p_lngMaximo, long p_lngMinimo, bool p_booAutoReverse,
                                  bool p_booAutoIncremento) = 0;
    virtual void Avanzar(const std::string& p_strTexto) = 0;
    virtual void Descargar() = 0;
};

} // namespace principal
