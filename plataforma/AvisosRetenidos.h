// Work tried quietly, to be done again aloud when it had anything to say: while an instance
// lives, the message boxes are held back (each answered with its default button) and counted.
#pragma once

#include "plataforma/Mensajes.h"

#include <memory>

namespace plataforma
{

class AvisosRetenidos
{
  public:
    AvisosRetenidos();
    ~AvisosRetenidos(); // the sink in use before comes back
    AvisosRetenidos(const AvisosRetenidos&) = delete;
    AvisosRetenidos& operator=(const AvisosRetenidos&) = delete;

    // How many boxes were held back.
    long lngRetenidos() const;

  private:
    class Contador;
    std::shared_ptr<SumideroMensajes> m_anterior;
    std::shared_ptr<Contador> m_contador;
};

} // namespace plataforma
