// Start-up of the print module: the driver and the progress window live for one run.
#include "print_module/programa/Principal.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "print_module/clsMain.h"
#include "print_module/clsSalidasGrabadas.h"
#include "print_module/salidas/clsSalidas917.h"

#include <cstdio>
#include <filesystem>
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

namespace
{
const char* const kUso =
    "Uso: KVM91703 FICHERO_DE_PARAMETROS\n"
    "     KVM91703 --help\n"
    "Hace las salidas de una presentación del modelo 917 (fichero de la presentación, ejemplares\n"
    "impresos o fichero de Internet) con lo que dice el fichero de parámetros, un INI de sección\n"
    "[Parametros] (FICHERODATOS, FICHEROERRORES, IDIOMA, IMPRESORA, UNIDAD, FICHEROINTERNET, ...).\n"
    "Lo que la ejecución tenga que decir queda en el fichero de errores; el estado de salida es 0\n"
    "sólo cuando la presentación se ha hecho. Sin argumento pide los parámetros en su ventana.\n"
    "Erabilera: KVM91703 PARAMETRO_FITXATEGIA (Parametros ataleko INI bat); argumenturik gabe,\n"
    "parametroak bere leihoan eskatzen ditu.\n";

bool booEsAyuda(const std::string& p_strArgumento)
{
    return p_strArgumento == "--help" || p_strArgumento == "-h" || p_strArgumento == "-?" ||
           p_strArgumento == "/?";
}
} // namespace

int Main(const std::vector<std::string>& p_argumentos)
{
    // Started by hand or by another program: asked for its usage, or started wrongly, it says
    // so, rather than taking an option for a path or ending without a word.
    if (p_argumentos.size() == 1 && booEsAyuda(p_argumentos.front())) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (!p_argumentos.empty() && p_argumentos.front().size() > 1 && p_argumentos.front()[0] == '-' &&
        !std::filesystem::exists(p_argumentos.front())) {
        std::fprintf(stderr, "KVM91703: opción desconocida: %s\n%s", p_argumentos.front().c_str(), kUso);
        return 2;
    }
    if (p_argumentos.empty() && plataforma::EsHeadless()) {
        // The parameter window needs a display: without one nothing can be asked.
        std::fprintf(stderr,
                     "KVM91703: falta el fichero de parámetros, y sin pantalla no se pueden pedir los "
                     "parámetros en su ventana; no se hace nada.\n%s",
                     kUso);
        return 2;
    }
    InstalarSumideroConsola();
    // The runtime hands the whole argument text; several words are one path.
    std::string linea;
    for (const std::string& a : p_argumentos) {
        linea += (linea.empty() ? "" : " ") + a;
    }
    // The outputs; a test that asks for it also gets a journal of what the run handed them.
    std::shared_ptr<iSalidasPresentacion> salidas = std::make_shared<clsSalidas917>();
    if (const std::string diario = clsSalidasGrabadas::strFicheroDiario(); !diario.empty()) {
        salidas = std::make_shared<clsSalidasGrabadas>(diario, salidas);
    }
    clsMain objMain(salidas);
    marcha::clsGestorProgreso objGestorProgreso;
    const bool correcto = objMain.booRealizarDeclaraciones(objGestorProgreso, linea);
    if (!objMain.booAceptadoParametros()) {
        std::fputs("KVM91703: parámetros cancelados en su ventana; no se hace nada.\n", stderr);
    }
    return correcto ? 0 : 1;
}

} // namespace modimp
