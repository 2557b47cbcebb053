// A data file of 100,000 operations (ten declarations of 10,000) through the print module's
// load and validation, outputs left to the recording stand-in; prints records per second.
#include "dll/marcha/clsGestorProgreso.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "print_module/clsMain.h"
#include "print_module/clsSalidasGrabadas.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Turns field names and values into one record. The generator takes its values under keys made of
// "K_" and the field's counter within the format, so each name is first translated through the
// engine, which must already have its formats loaded.
std::string Registro(const tramas::clsProcesadorFicheros& motor, const std::string& formato,
                     const std::map<std::string, std::string>& campos)
{
    plataforma::Coleccion mac;
    for (const auto& [campo, valor] : campos) {
        mac.Add(valor, "K_" + std::to_string(motor.lngContadorCampo(formato, campo)));
    }
    // The record type is the format's own name, such as "2" for an operation, so callers leave
    // TIPO_REG out of their maps.
    mac.Add(formato, "K_" + std::to_string(motor.lngContadorCampo(formato, "TIPO_REG")));
    return motor.strGenerarRegistro(formato, mac);
}
} // namespace

int main()
{
    setenv("KV_HEADLESS", "1", 1);
    char plantilla[] = "/tmp/modimp_bancoXXXXXX";
    const std::string raiz = mkdtemp(plantilla);
    const std::string programa = raiz + "/MODIMP";
    fs::create_directories(programa + "/_PRN");
    // The run works on its own copy of these files, under the program folder later given to
    // clsMain. The copy is flat: copy_file takes regular files, and a subfolder here would make it
    // throw.
    for (const auto& e : fs::directory_iterator(std::string(KV_APP_DIR) + "/MODIMP/_PRN")) {
        fs::copy_file(e.path(), programa + "/_PRN/" + e.path().filename().string());
    }
    setenv("KTB_DATOS", raiz.c_str(), 1);

    tramas::clsProcesadorFicheros motor;
    motor.booFormatos_Cargar(KV_FORMATOS_DATOS);
    // These two numbers drive the loops, the totals declared inside the records and the final
    // record count, so changing them here keeps all three in step.
    const int declaraciones = 10, operaciones = 10000;
    {
        // The block ends the stream's life, so the data file is flushed and closed before the
        // print module opens it.
        std::ofstream f(raiz + "/datos.txt", std::ios::binary);
        // The literals are UTF-8, where Ñ takes two bytes; converting the finished record to the
        // ANSI code page makes it one, which matters in a file laid out by position. Binary mode
        // leaves the explicit CR LF as written.
        auto linea = [&](const std::string& r) { f << plataforma::Utf8AAnsi(r, '?') << "\r\n"; };
        // The declared totals agree with what follows: 10 declarants and 10 * 10000 = 100000
        // operations.
        linea(Registro(motor, "0",
                       {{"MODELO", "917"},
                        {"EJERCICIO", "2004"},
                        {"NIF_PRESENTADOR", "A58818501"},
                        {"NOMBRE_PRESENTADOR", "ASESORÍA NÚÑEZ"},
                        {"PERIODO", "2T"},
                        {"TELF_RELACION", "943000000"},
                        {"TOT_DECLARANTES", std::to_string(declaraciones)},
                        {"TOT_RELACIONES", std::to_string(declaraciones * operaciones)},
                        {"CARGO_EMPLEO", "GERENTE"}}));
        linea(Registro(motor, "6",
                       {{"MODELO_ADIC", "917"},
                        {"EJERCICIO_ADIC", "2004"},
                        {"NIF_PRESENTADOR_ADIC", "A58818501"},
                        {"COD_POSTAL_ADIC", "20001"}}));
        for (int d = 1; d <= declaraciones; ++d) {
            // The declared amount is the sum of the operations below: 10000 * 12345 = 123450000.
            // If BASE_IMPONIBLE changes there, the factor here must change with it.
            linea(Registro(motor, "1",
                           {{"MODELO", "917"},
                            {"EJERCICIO", "2004"},
                            {"NIF_DECLARANTE", "B12345674"},
                            {"NOMBRE_DECLARANTE", "CONSTRUCCIONES ÑANDÚ S.L."},
                            {"PERIODO", "2T"},
                            {"TELF_RELACION", "943111111"},
                            {"NUM_OPER_INTRA", std::to_string(operaciones)},
                            {"IMPORTE_OPER_INTRA", std::to_string(operaciones * 12345LL)},
                            {"CARGO_EMPLEO", "ADMINISTRADOR"}}));
            // d % 10 keeps the reference at 13 characters: the suffix runs from 1 to 9 and the
            // tenth declaration gets 0, so the ten references differ. With more than ten
            // declarations they would repeat.
            linea(Registro(motor, "8",
                           {{"MODELO_ADIC", "917"},
                            {"EJERCICIO_ADIC", "2004"},
                            {"NIF_DECLARANTE_ADIC", "B12345674"},
                            {"PERIODO_ADIC", "2T"},
                            {"REFERENCIA", "REF000000000" + std::to_string(d % 10)}}));
            // Built once and written 10000 times, as the operations are identical; only the code
            // page conversion is repeated for each line.
            const std::string op = Registro(motor, "2",
                                            {{"MODELO", "917"},
                                             {"EJERCICIO", "2004"},
                                             {"NIF_DECLARANTE", "B12345674"},
                                             {"NIF_OPERADOR_PAIS", "DE"},
                                             {"NIF_OPERADOR_NUM", "123456789"},
                                             {"NOMBRE_OPERADOR", "MÜLLER GMBH"},
                                             {"CLAVE_OP", "E"},
                                             {"BASE_IMPONIBLE", "12345"}});
            for (int o = 0; o < operaciones; ++o) {
                linea(op);
            }
        }
    }
    {
        // Also in a block of its own, so that the parameters are on disk before the run reads
        // them.
        std::ofstream p(raiz + "/param.ini", std::ios::binary);
        p << "[Parametros]\r\nFICHERODATOS=" << raiz << "/datos.txt\r\nFICHEROERRORES=" << raiz
          << "/errores.txt\r\nIDIOMA=C\r\nKTB=S\r\n";
    }

    // The clock starts once the input files are complete, so generating them isn't measured;
    // building the print module's objects is.
    const auto inicio = std::chrono::steady_clock::now();
    auto salidas = std::make_shared<modimp::clsSalidasGrabadas>();
    salidas->booLeerRegistros = false;
    modimp::clsMain objMain(salidas, programa);
    marcha::clsGestorProgreso progreso;
    const bool correcto = objMain.booRealizarDeclaraciones(progreso, raiz + "/param.ini");
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // The two leading records, types 0 and 6, then for each declaration its types 1 and 8 and its
    // operations: 2 + 10 * (2 + 10000) = 100022.
    const long registros = 2 + declaraciones * (2 + operaciones);
    std::printf("modimp_carga: %s, %ld records in %.3f s: %.0f records per second (target 200000)\n",
                correcto ? "run succeeded" : "RUN FAILED", registros, segundos, registros / segundos);
    // The error_code overload doesn't throw on a filesystem error, so a failed clean-up can't
    // change the result already printed.
    std::error_code ec;
    fs::remove_all(raiz, ec);
    // The exit status tells whether the run succeeded; missing the target speed doesn't make it
    // fail.
    return correcto ? 0 : 1;
}
