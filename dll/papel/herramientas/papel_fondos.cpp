// Build step: draws the forms' background pictures and the draft picture from the print
// layout. Arguments: the layout file and the folder of the pictures.
#include "dll/papel/ClsDibujoFondos.h"
#include "dll/papel/ClsProcesadorImpresion.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: papel_fondos DEF_IMP.TXT carpeta\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KV_HEADLESS", "1");
    QGuiApplication aplicacion(argc, argv);
    papel::ClsProcesadorImpresion procesador;
    if (!procesador.booCargar(argv[1])) {
        std::fprintf(stderr, "papel_fondos: no se pudo cargar %s\n", argv[1]);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    return papel::ClsDibujoFondos().booDibujar(procesador, argv[2]) ? 0 : 1;
}
