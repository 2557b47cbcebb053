// Builds the viewer database Visor.MDB from its readable tables: one TSV file per table,
// named after it, '#' lines and blank lines as comments, the first other line the columns.
// Usage: kv_generar_visor <Visor.MDB> <table.tsv>...
#include "dll/deposito/BaseDatos.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

// Exits with 2 on wrong usage, 1 on a failure and 0 on success. The database is built beside the
// target under a temporary name, so a failed build leaves an existing target as it was.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "uso: kv_generar_visor <Visor.MDB> <tabla.tsv>...\n";
        return 2;
    }
    try {
        const std::string destino = argv[1];
        const std::string nuevo = destino + ".nuevo";
        // Clears what an interrupted run may have left; a missing file is no error here.
        fs::remove(nuevo);
        {
            // The handle's scope closes before the rename, so the file is no longer held through
            // it when it moves.
            auto bd = deposito::BaseDatos::Crear(nuevo);
            bd->ComenzarTransaccion();
            for (int i = 2; i < argc; ++i) {
                // The name goes into the SQL unquoted, so the file's stem must be a valid table
                // name; the column names likewise.
                const std::string tabla = fs::path(argv[i]).stem().string();
                std::ifstream f(argv[i], std::ios::binary);
                std::string linea;
                std::vector<std::string> columnas;
                while (plataforma::LeerLinea(f, linea)) {
                    if (linea.empty() || linea[0] == '#')
                        continue;
                    const std::vector<std::string> campos = plataforma::Split(linea, "\t");
                    // No columns yet means this line is the heading. Columns A and B become "A
                    // TEXT COLLATE NOCASE, B TEXT COLLATE NOCASE", so comparisons on them ignore
                    // ASCII case.
                    if (columnas.empty()) {
                        columnas = campos;
                        std::string sql = "CREATE TABLE " + tabla + " (";
                        for (size_t c = 0; c < columnas.size(); ++c)
                            sql += (c ? ", " : "") + columnas[c] + " TEXT COLLATE NOCASE";
                        bd->EjecutarGuion(sql + ");");
                        continue;
                    }
                    // The throw skips both the commit and the rename, so one bad row rejects the
                    // whole build.
                    if (campos.size() != columnas.size())
                        throw std::runtime_error(std::string(argv[i]) +
                                                 ": la fila no tiene las columnas de la tabla: " + linea);
                    plataforma::Coleccion valores;
                    std::string marcas;
                    for (size_t c = 0; c < campos.size(); ++c) {
                        // Values are bound, not pasted into the SQL, so quotes in a text need no
                        // escaping; three fields give "?, ?, ?".
                        valores.Add(campos[c]);
                        marcas += c ? ", ?" : "?";
                    }
                    bd->Ejecutar("INSERT INTO " + tabla + " VALUES (" + marcas + ")", &valores);
                }
            }
            bd->ConfirmarTransaccion();
        }
        fs::rename(nuevo, destino);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kv_generar_visor: " << plataforma::Trim(e.what()) << "\n";
        return 1;
    }
}
