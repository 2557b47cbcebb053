// The import as the program runs it: any bytes processed as a file of the program's record
// formats (Windows-1252 or CP850 by the first byte) by the wizard, checked by the program's own
// callbacks and rules over the shipped definitions, and stored through its model into a fresh
// data database. What the first step counts importable is stored: no box stops the storing
// pass, the run commits, and every operation kept is a stored row or is told as already held.
#include "main/presentacion/clsModeloImportacion917.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ServiciosPrograma.h"

#include "fuzz/Entrada.h"
#include "plataforma/PaginaCodigos.h"

#include <filesystem>
#include <memory>

namespace
{

const std::string& Carpeta()
{
    static const std::string carpeta = [] {
        std::string c = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "importacion_programa");
        std::filesystem::create_directories(c);
        setenv("KTB_DATOS", c.c_str(), 1);
        return c;
    }();
    return carpeta;
}

prueba::ServiciosPrograma& Servicios()
{
    static prueba::ServiciosPrograma servicios{KV_APP_DIR};
    if (!servicios.ok)
        __builtin_trap();
    return servicios;
}

long Contar(const char* sql)
{
    plataforma::Coleccion filas;
    principal::Global().gobjBDEscritura->booRecuperarDatosSQL(sql, filas);
    return filas.Count() > 0 ? filas.Item(1L).Como<plataforma::Coleccion>()->Item(1L).CLng() : -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string& carpeta = Carpeta();
    auto& servicios = Servicios();
    const int juego = tamano > 0 && (datos[0] & 1) ? 1 : 0;
    const std::string fichero =
        fuzz::Fichero(fuzz::Texto(datos + (tamano > 0 ? 1 : 0), tamano > 0 ? tamano - 1 : 0), "importar.txt");

    // A fresh data database with a presenter, as the import needs one.
    const std::string bde = plataforma::UnirRuta(carpeta, "TR917_BDE.mdb");
    servicios.CerrarDatos();
    std::filesystem::remove(bde);
    std::filesystem::remove(bde + "-journal");
    if (!servicios.booAbrirDatos(bde) ||
        !principal::Global().gobjBDEscritura->booEjecutarSQL(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('B95123451', 'ASESORIA SL')", true, true) ||
        !principal::Global().gobjBDEscritura->booEjecutarSQL(
            "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B95123451')", true, true))
        __builtin_trap();

    principal::clsModeloImportacion917 modelo;
    auto importador = servicios.Importador(modelo);
    importador->fnMensaje = [](long n) { return "CLS" + std::to_string(n); };
    prueba::AsistentePrueba p(carpeta, importador, fichero, juego, servicios.app + "/TR917_BDL.mdb",
                              servicios.app + "/_PRN/F_ENT.TXT");
    p.asistente->ProcesarFichero();
    if (p.asistente->booFallo())
        __builtin_trap();
    const auto& filas = p.asistente->colFilasProceso();
    long operaciones = 0;
    for (const auto& f : filas) {
        if (f.lngProcesados != f.lngCorrectos + f.lngErroneos + f.lngRechazados)
            __builtin_trap();
        if (f.objEntidad && f.objEntidad->strNombre() == "OPERACION")
            operaciones = f.lngCorrectos + f.lngErroneos;
    }
    plataforma::Grabador().Limpiar();
    p.asistente->RealizarImportacion();
    // The storing pass of records counted importable shows no box.
    if (!plataforma::Grabador().Avisos().empty())
        __builtin_trap();
    long repetidas = 0;
    for (const std::string& m : p.asistente->lstErrores())
        repetidas += m.rfind("CLS24", 0) == 0;
    if (p.asistente->lstErrores().size() < 500 &&
        Contar("SELECT COUNT(*) FROM OPERACIONES") + repetidas != operaciones)
        __builtin_trap();
    return 0;
}
