// The messages of one group held in memory: a Castilian and a Basque text per number.
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <string>

namespace avisos
{

class clsTablaMensajes : public plataforma::Objeto
{
  public:
    std::string strNombre() const;
    void strNombre(const std::string& p_strNombre);
    // Empties the messages and forgets the group's name.
    void Inicializar();
    bool booAgregarMensaje(long p_lngIndice, const std::string& p_strMensaje_CAS,
                           const std::string& p_strMensaje_EUS);
    std::string strMensaje(long p_lngIndice, const std::string& p_strIdioma);

  private:
    std::string strClaveMensaje(long p_lngIndice, const std::string& p_strIdioma) const;

    std::string m_strNombre;
    plataforma::Coleccion m_colMensajes;
};

// A message number written with at least six digits.
std::string NumeroSeisCifras(long numero);

} // namespace avisos
