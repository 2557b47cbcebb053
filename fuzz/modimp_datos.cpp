// The print module's data file: any bytes read by the real driver, the records checked against
// their formats and gathered up to where the outputs start; the outputs are the recording
// stand-in, writing its journal into a scratch folder. The run must leave its error file, with
// a "GRV" entry exactly when it failed, and a failed run must leave no output.
#include "dll/marcha/clsGestorProgreso.h"
#include "fuzz/Entrada.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "print_module/clsMain.h"
#include "print_module/clsSalidasGrabadas.h"

#include <QApplication>

namespace fs = std::filesystem;

namespace
{
bool HayGrave(const std::string& p_strErrores)
{
    std::ifstream f(p_strErrores, std::ios::binary);
    std::string l;
    while (std::getline(f, l)) {
        if (plataforma::Trim(l.size() > 41 ? l.substr(41, 5) : std::string()) == "GRV")
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    static int argc = 1;
    static char nombre[] = "fuzz_modimp_datos";
    static char* argv[] = {nombre, nullptr};
    static QApplication aplicacion(argc, argv);
    fuzz::Destino destino("modimp_datos");
    const fs::path d = destino.ruta();
    fs::create_directories(d / "datos");
    fs::create_directories(d / "disco");
    setenv("KTB_DATOS", (d / "datos").c_str(), 1);
    // The first byte chooses the code page and the medium; the rest is the data file.
    const uint8_t modo = tamano > 0 ? datos[0] : 0;
    const std::string contenido = tamano > 0 ? fuzz::Texto(datos + 1, tamano - 1) : std::string();
    std::ofstream(d / "datos.txt", std::ios::binary) << contenido;
    std::string param =
        "[Parametros]\r\nFICHERODATOS=" + (d / "datos.txt").string() +
        "\r\nFICHEROERRORES=" + (d / "errores.txt").string() + "\r\nIDIOMA=" + ((modo & 1) ? "E" : "C") +
        "\r\nIMPRESORA=" + (d / "impreso.pdf").string() + "\r\nUNIDAD=" + (d / "disco").string() +
        "\r\nCopiasInteresado=1\r\nCOPIASADMINISTRACION=1\r\nFormatoDatos=" +
        ((modo & 2) ? "ASCII" : "ANSI") + "\r\nOrigenGrabación=2\r\nKTB=S\r\n";
    if (modo & 4)
        param += "FICHEROINTERNET=" + (d / "salida.917").string() + "\r\n";
    std::ofstream(d / "param.ini", std::ios::binary) << plataforma::Utf8AAnsi(param, '?');
    const char* programa = std::getenv("KV_MODIMP_DIR");
    modimp::clsMain principal(std::make_shared<modimp::clsSalidasGrabadas>((d / "diario.txt").string()),
                              programa ? programa : KV_MODIMP_DIR);
    marcha::clsGestorProgreso progreso;
    const bool correcto = principal.booRealizarDeclaraciones(progreso, (d / "param.ini").string());
    if (!fs::exists(d / "errores.txt") || correcto == HayGrave((d / "errores.txt").string()))
        __builtin_trap();
    if (!correcto && (fs::exists(d / "diario.txt") || fs::exists(d / "impreso.pdf") ||
                      fs::exists(d / "salida.917") || !fs::is_empty(d / "disco")))
        __builtin_trap();
    destino.Revisar();
    return 0;
}
