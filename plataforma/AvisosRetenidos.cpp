// The sink that holds boxes back only counts them: what was said is said again, by the work
// done aloud.
#include "plataforma/AvisosRetenidos.h"

namespace plataforma
{

class AvisosRetenidos::Contador : public SumideroMensajes
{
  public:
    int MsgBox(const std::string&, int botones, const std::string&) override
    {
        ++n;
        return BotonPorDefecto(botones);
    }
    std::string InputBox(const std::string&, const std::string&, const std::string& porDefecto) override
    {
        ++n;
        return porDefecto;
    }
    long n = 0;
};

AvisosRetenidos::AvisosRetenidos()
    : m_anterior(SumideroEstablecido()), m_contador(std::make_shared<Contador>())
{
    EstablecerSumidero(m_contador);
}

AvisosRetenidos::~AvisosRetenidos()
{
    EstablecerSumidero(std::move(m_anterior));
}

long AvisosRetenidos::lngRetenidos() const
{
    return m_contador->n;
}

} // namespace plataforma
