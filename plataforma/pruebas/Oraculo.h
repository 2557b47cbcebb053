// The one way tests run an outside oracle (python3 with zxing or stdnum, md5sum, unzip,
// pdftotext, node-pkware …): an argument list, never a shell, with the standard input given and
// the output and exit status read. A missing oracle skips the test on a developer's machine and
// fails it in CI, where KV_ORACULOS_OBLIGATORIOS=1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pruebas
{

struct SalidaOrden {
    bool iniciado = false; // false when the program could not be started
    int codigo = -1;       // the exit status; -1 when it did not exit normally
    std::string salida;    // standard output
    std::string errores;   // standard error
    bool ok() const { return iniciado && codigo == 0; }
};

// Runs `programa` (a path, or a name looked up on PATH) with `argumentos`.
SalidaOrden Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::string& entrada = {});
// True when `programa` is an executable path or is found on PATH.
bool HayPrograma(const std::string& programa);

// The Debian interpreter, with its modules (the python3 first on PATH may be another one).
inline const char* const kPython = "/usr/bin/python3";
SalidaOrden Python(const std::vector<std::string>& argumentos, const std::string& entrada = {});
bool HayModuloPython(const std::string& modulo);

// md5sum's digest of a file, in lower-case hexadecimal as md5sum writes it ("" on failure).
std::string Md5sum(const std::string& ruta);
// A SQLite database as the sqlite3 shell reads it (a hot journal left by a killed run is
// rolled back first): the integrity check, the schema and every table's rows sorted, values
// quoted with their types, so that two states compare whole ("" on failure).
std::string VolcadoSqlite(const std::string& ruta);
// The text of a PDF file as pdftotext -layout reads it, pages separated by form feeds.
std::string TextoDePdf(const std::string& pdf);
// The picture rows of a PDF file as `pdfimages -list` gives them, each split into its fields
// (page num type width height color comp bpc enc interp object ID …); none when it fails.
std::vector<std::vector<std::string>> ImagenesDePdf(const std::string& pdf);

// True when missing oracles must fail the tests that need them (CI).
bool OraculosObligatorios();

} // namespace pruebas

// Inside a test body: when `disponible` is false the test is skipped, or fails in CI.
#define KV_REQUIERE_ORACULO(disponible, nombre)                                                    \
    do {                                                                                           \
        if (!(disponible)) {                                                                       \
            if (::pruebas::OraculosObligatorios())                                                 \
                GTEST_FAIL() << "the oracle " << (nombre) << " is missing (KV_ORACULOS_OBLIGATORIOS)"; \
            GTEST_SKIP() << "the oracle " << (nombre) << " is not installed";                     \
        }                                                                                          \
    } while (0)
