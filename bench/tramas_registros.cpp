// Builds and splits a million records of a 250-character format through the record
// processor, from and into field maps, and prints the records per second each way.
#include "dll/gestor_de_ficheros/clsProcesadorFicheros.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
const char* const kDefinicion =
    "2 |  1 | TIPO      | NUM    |  1 | 2 | S | Tipo            | S | OPE | TIPO\r\n"
    "2 |  2 | EJERCICIO | NUM    |  4 |   |   | Ejercicio       | S | OPE | EJERCICIO\r\n"
    "2 |  3 | NIF       | TXT    |  9 |   |   | NIF             | S | OPE | NIF\r\n"
    "2 |  4 | NOMBRE    | TXT    | 40 |   |   | Razón social    | S | OPE | NOMBRE\r\n"
    "2 |  5 | PAIS      | TXT    |  2 |   |   | País            | N | OPE | PAIS\r\n"
    "2 |  6 | NIFOP     | TXT    | 15 |   |   | NIF operador    | N | OPE | NIFOP\r\n"
    "2 |  7 | NOMBREOP  | TXT    | 40 |   |   | Nombre operador | N | OPE | NOMBREOP\r\n"
    "2 |  8 | CLAVE     | TXT    |  1 |   |   | Clave           | N | OPE | CLAVE\r\n"
    "2 |  9 | BASE      | CENT+- | 13 |   |   | Base imponible  | N | OPE | BASE\r\n"
    "2 | 10 | NUMERO    | NUM    |  9 |   |   | Número          | N | OPE | NUMERO\r\n"
    "2 | 11 | FECHA     | NUM    |  8 |   |   | Fecha           | N | OPE | FECHA\r\n"
    "2 | 12 | TIPOIVA   | DEC3+- |  8 |   |   | Tipo            | N | OPE | TIPOIVA\r\n"
    "2 | 13 | CUOTA     | CENT   | 13 |   |   | Cuota           | N | OPE | CUOTA\r\n"
    "2 | 14 | NE        | NE+    |  6 |   |   | NE              | N | OPE | NE\r\n"
    "2 | 15 | NNES      | NNE+-  |  6 |   |   | NNE             | N | OPE | NNES\r\n"
    "2 | 16 | SALDO     | NUM+-  | 10 |   |   | Saldo           | N | OPE | SALDO\r\n"
    "2 | 17 | PERIODO   | TXT    |  2 |   |   | Periodo         | N | OPE | PERIODO\r\n"
    "2 | 18 | REF       | TXT    | 13 |   |   | Referencia      | N | OPE | REF\r\n"
    "2 | 19 | CODIGO    | NUM    |  5 |   |   | Código          | N | OPE | CODIGO\r\n"
    "2 |  - | RELLENO   | TXT    | 38 |   |   | Relleno         | N |     |\r\n";

const char* const kValores[] = {"2",
                                "2004",
                                "12345678Z",
                                "CONSTRUCCIONES ÑANDÚ, S.L.",
                                "FR",
                                "FR12345678901",
                                "SOCIÉTÉ GÉNÉRALE",
                                "E",
                                "-1234567.89",
                                "123456789",
                                "20040331",
                                "-21.5",
                                "99999.99",
                                "42",
                                "-7",
                                "-123456789",
                                "1T",
                                "REF-0001",
                                "12345"};

double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}
} // namespace

int main()
{
    const std::string ruta = (std::filesystem::temp_directory_path() / "tramas_bench_formato.txt").string();
    // Definition files are Windows-1252 on disk, as the shipped ones are.
    std::ofstream(ruta, std::ios::binary) << *plataforma::Utf8AAnsi(kDefinicion);
    tramas::clsProcesadorFicheros p;
    if (!p.booFormatos_Cargar(ruta)) {
        std::printf("no se pudo cargar el formato\n");
        return 1;
    }
    std::filesystem::remove(ruta);

    plataforma::Coleccion mac;
    for (int i = 0; i < 19; ++i)
        mac.Add(std::string(kValores[i]), "K_" + std::to_string(i + 1));

    constexpr long kRegistros = 1000000;
    std::string registro;
    size_t total = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < kRegistros; ++i) {
        registro = p.strMAC_FTO("2", mac);
        total += registro.size();
    }
    const double construir = Segundos(t0);

    plataforma::Coleccion partido;
    std::string formato = "2";
    long correctos = 0;
    t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < kRegistros; ++i)
        correctos += p.booFTO_MAC(registro, partido, formato);
    const double partir = Segundos(t0);

    // The same split into a new, empty map every time (no reuse of the previous keys).
    t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < kRegistros; ++i) {
        plataforma::Coleccion nuevo;
        correctos += p.booFTO_MAC(registro, nuevo, formato);
    }
    const double partirNuevo = Segundos(t0);

    std::printf("longitud del registro: %ld caracteres (%zu bytes de media)\n",
                p.colFormatos().Item(1L).Como<tramas::ClsFormato>()->lnglongitud(), total / kRegistros);
    std::printf("construir: %ld registros en %.3f s = %.0f registros/s\n", kRegistros, construir,
                kRegistros / construir);
    std::printf("partir:    %ld registros en %.3f s = %.0f registros/s (%ld correctos, %ld campos)\n",
                kRegistros, partir, kRegistros / partir, correctos, partido.Count());
    std::printf("partir en un mapa nuevo: %.0f registros/s\n", kRegistros / partirNuevo);
    std::printf("mensajes mostrados: %zu\n", plataforma::Grabador().Avisos().size());
    return 0;
}
