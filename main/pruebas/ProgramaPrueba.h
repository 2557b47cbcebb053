// What the tests of the program's presentation share: declarations typed into the data
// database, a print module that keeps the files of its run for the test, and the end of a
// program started in the test's process.
#pragma once

#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"

#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace prueba
{

// A presenter with its representative, two declarants (one with a representative), and their
// declarations of 2004 2T: three operations in three member states and one rectification that
// changes the counterpart's name (two records "9").
inline const char* const kDeclaraciones = R"SQL(
INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, COD_PRO, PRO, MUN, CPO, TEL) VALUES
  ('A58818501', 'TALLERES SA', 'CL', 'MAYOR', '1', '48', 'Vizcaya', 'Bilbao', '48001', '944000000'),
  ('12345678Z', 'GARCIA LOPEZ JUAN', 'AV', 'LEHENDAKARI', '7', '1', 'Álava', 'Vitoria', '01001', '945000000'),
  ('B12345674', 'CONSTRUCCIONES IBAÑEZ SL', 'CL', 'NUEVA', '3', '20', 'Guipúzcoa', 'Donostia', '20001', '');
INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) VALUES
  ('PRESENTADOR', 'A58818501', '', 'ANA ETXEBERRIA', '944111222');
INSERT INTO REPRESENTANTES_P (TIPO_PRES, NIF, NOM, CARGO, CPO) VALUES
  ('PRESENTADOR', '00000000T', 'PEREZ PEREZ ANA', 'APODERADA', '48002');
INSERT INTO DECLARANTES (NIF, TIPO_CON) VALUES ('12345678Z', 'D');
INSERT INTO DECLARANTES (NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) VALUES
  ('B12345674', 'P', 'MIKEL URIBE', '943222333');
INSERT INTO REPRESENTANTES (NIF_DECL, NIF, NOM, CARGO, CPO) VALUES
  ('B12345674', '00000000T', 'PEREZ PEREZ ANA', 'ADMINISTRADORA', '20002');
INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('12345678Z', 2004, '2T'), ('B12345674', 2004, '2T');
INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, BASE_IMP) VALUES
  ('12345678Z', 2004, '2T', 'DE', '123456789', 'E', 'MULLER GMBH', '1000.5'),
  ('12345678Z', 2004, '2T', 'FR', '12345678901', 'A', 'SOCIETE DUPONT', '500.25'),
  ('B12345674', 2004, '2T', 'IT', '12345678901', 'T', 'ROSSI SPA', '99.99');
INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO,
                             NOM_D, BASE_IMP_D, COD_PAIS_R, NIF_COM_R, NOM_R, CLAVE_R, BASE_IMP_R) VALUES
  ('B12345674', 2004, '2T', 'DE', '987654321', 'E', 2004, '1T', 'SCHMIDT AG', '200', 'DE', '987654321',
   'SCHMIDT KG', 'E', '250');
)SQL";

// A print module that keeps the data file and the error file of its run where the test reads
// them, and otherwise is the real one: the presentation run starts it as it starts the real one.
inline std::string ModuloQueGuarda(const pruebas::CarpetaTemporal& p_Carpeta)
{
    const std::string app = p_Carpeta.Ruta("app");
    std::filesystem::create_directories(app + "/MODIMP");
    std::filesystem::create_directory_symlink(std::string(KV_APP_DIR) + "/MODIMP/_PRN", app + "/MODIMP/_PRN");
    const std::string guion = app + "/MODIMP/KVM91703";
    std::ofstream(guion) << "#!/bin/sh\n"
                            "valor() { sed -n \"s/^$1=//p\" \"$2\" | tr -d '\\r'; }\n"
                            "cp \"$(valor FICHERODATOS \"$1\")\" '"
                         << p_Carpeta.Ruta("KTBDAT.TXT") << "'\n'" << KV_APP_DIR
                         << "/MODIMP/KVM91703' \"$@\"\nr=$?\n"
                            "cp \"$(valor FICHEROERRORES \"$1\")\" '"
                         << p_Carpeta.Ruta("KTBERR.TXT") << "'\nexit $r\n";
    std::filesystem::permissions(guion, std::filesystem::perms::owner_all);
    return app;
}

// The program started in the test's process on the data folder "datos" (and the settings folder
// "win") of the test's folder; nullptr when its start failed.
inline std::unique_ptr<principal::Mdi> ArrancarPrograma(const pruebas::CarpetaTemporal& p_Carpeta)
{
    std::filesystem::create_directories(p_Carpeta.Ruta("win"));
    setenv("KTB_DATOS", p_Carpeta.Ruta("datos").c_str(), 1);
    setenv("KTB_WINDIR", p_Carpeta.Ruta("win").c_str(), 1);
    plataforma::Grabador().Limpiar();
    return principal::TR917_MAIN::Main(KV_APP_DIR);
}

// Ends the program a test started in its own process, and the folders it was given.
inline void CerrarPrograma(std::unique_ptr<principal::Mdi>& p_Mdi)
{
    p_Mdi.reset();
    principal::TR917_MAIN::LiberarGestores();
    principal::Global() = principal::Globales();
    principal::VarGlobal::Global().gobjGestorRed.reset();
    unsetenv("KTB_DATOS");
    unsetenv("KTB_WINDIR");
}

} // namespace prueba
