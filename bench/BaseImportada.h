// A data database of the program's own design (a copy of BDV.mdb) filled by the program's own
// import, for the benchmarks of what the user waits for on it: one declarant's record and N
// operation records in the program's record format, read by the wizard's classes, checked by the
// program's rules and stored by its entities' savers. Made in a child process, so that the
// import's memory stays out of the benchmark's peak, and kept for the rest of the run.
#pragma once

#include "main/presentacion/clsModeloImportacion917.h"
#include "main/pruebas/ImportacionPrueba.h"
#include "main/pruebas/ServiciosPrograma.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace banco
{

// The record file of one declarant and p_lngOperaciones operations.
inline void EscribirFicheroImportacion(const std::string& p_strRuta, long p_lngOperaciones)
{
    std::ofstream f(p_strRuta, std::ios::binary | std::ios::trunc);
    f << prueba::RegistroDeclarante917("A58818501", "TALLERES SA", "2T") << "\r\n";
    for (long i = 0; i < p_lngOperaciones; ++i)
        f << prueba::RegistroOperacion917("A58818501", "DE", prueba::NifAleman(i),
                                          "WERK " + std::to_string(i), 100 + i)
          << "\r\n";
}

// p_strBase made from BDV.mdb and filled by the import of p_lngOperaciones operations (none:
// the empty database); p_strCarpeta holds the work files. False when it could not be made.
inline bool CrearBaseImportada(const std::string& p_strBase, long p_lngOperaciones,
                               const std::string& p_strCarpeta)
{
    const std::string app = KV_APP_DIR;
    const pid_t hijo = fork();
    if (hijo == 0) {
        setenv("KTB_DATOS", p_strCarpeta.c_str(), 1);
        prueba::ServiciosPrograma servicios(app);
        bool ok = servicios.ok && servicios.booAbrirDatos(p_strBase);
        if (ok && p_lngOperaciones > 0) {
            const std::string fichero = p_strCarpeta + "/importar.txt";
            EscribirFicheroImportacion(fichero, p_lngOperaciones);
            principal::clsModeloImportacion917 modelo;
            auto importador = servicios.Importador(modelo);
            prueba::AsistentePrueba p(p_strCarpeta, importador, fichero, 0, app + "/TR917_BDL.mdb",
                                      app + "/_PRN/F_ENT.TXT");
            p.asistente->ProcesarFichero();
            p.asistente->RealizarImportacion();
            std::filesystem::remove(fichero);
        }
        servicios.CerrarDatos();
        std::_Exit(ok ? 0 : 1);
    }
    int estado = 0;
    return hijo > 0 && waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0 &&
           std::filesystem::exists(p_strBase);
}

} // namespace banco
