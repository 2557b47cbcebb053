// Start-up of the print module: the driver and the progress window live for one run.
#include "print_module/programa/Principal.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "print_module/clsMain.h"
#include "print_module/clsSalidasGrabadas.h"
#include "print_module/salidas/clsSalidas917.h"

#include <cstdio>
#include <memory>

namespace modimp
{

namespace
{
class SumideroConsola : public plataforma::SumideroMensajes
{
  public:
    int MsgBox(const std::string& texto, int botones, const std::string& titulo) override
    {
        std::fprintf(stderr, "KVM91703: [%s] %s\n", titulo.c_str(), texto.c_str());
        return plataforma::Grabador().MsgBox(texto, botones, titulo);
    }
    std::string InputBox(const std::string& texto, const std::string& titulo,
                         const std::string& porDefecto) override
    {
        std::fprintf(stderr, "KVM91703: [%s] %s\n", titulo.c_str(), texto.c_str());
        return plataforma::Grabador().InputBox(texto, titulo, porDefecto);
    }
};
} // namespace

void InstalarSumideroConsola()
{
    if (plataforma::EsHeadless()) {
        plataforma::EstablecerSumidero(std::make_shared<SumideroConsola>());
    }
}

int Main(const std::vector<std::string>& p_argumentos)
{
    InstalarSumideroConsola();
    // The runtime hands the whole argument text; several words are one path.
    std::string linea;
    for (const std::string& a : p_argumentos) {
        linea += (linea.empty() ? "" : " ") + a;
    }
    // The outputs, with a journal of what the run handed them beside the run's other copies.
    clsMain objMain(std::make_shared<clsSalidasGrabadas>(clsSalidasGrabadas::strFicheroDiario(),
                                                         std::make_shared<clsSalidas917>()));
    marcha::clsGestorProgreso objGestorProgreso;
    const bool correcto = objMain.booRealizarDeclaraciones(objGestorProgreso, linea);
    return correcto ? 0 : 1;
}

} // namespace modimp
