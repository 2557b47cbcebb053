// The waiting rule: headless runs leave windows open unless told to wait for them.
#include "plataforma/Espera.h"

#include "plataforma/Mensajes.h"

namespace plataforma
{

namespace
{

bool& Esperar()
{
    static bool esperar = false;
    return esperar;
}

} // namespace

bool VentanasSinEspera()
{
    return EsHeadless() && !Esperar();
}

void EsperarVentanas(bool p_booEsperar)
{
    Esperar() = p_booEsperar;
}

} // namespace plataforma
