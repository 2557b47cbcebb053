// The print module's error file as the main program's window shows it: any bytes. The window
// holds one row per line of the file (any line end), each the line's Windows-1252 text.
#include "dll/entrega/F_MOSTRAR.h"
#include "fuzz/Entrada.h"
#include "plataforma/PaginaCodigos.h"

#include <QApplication>
#include <QListWidget>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    static int argc = 1;
    static char nombre[] = "fuzz_errores_ventana";
    static char* argv[] = {nombre, nullptr};
    static auto aplicacion = std::make_unique<QApplication>(argc, argv);
    const std::string bytes = fuzz::Texto(datos, tamano);
    // Lines as any line end ends them: CR LF, LF or CR; no last empty line after a final end.
    std::vector<std::string> lineas;
    std::string actual;
    bool abierta = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(plataforma::AnsiAUtf8(actual));
            actual.clear();
            abierta = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            actual += c;
            abierta = true;
        }
    }
    if (abierta)
        lineas.push_back(plataforma::AnsiAUtf8(actual));
    entrega::F_MOSTRAR ventana;
    ventana.EstiloLista();
    ventana.strFichero = fuzz::Fichero(bytes, "ERRORES.TXT");
    ventana.Cargar();
    QListWidget* lista = ventana.lstMensajes();
    if (lista->count() != static_cast<int>(lineas.size()))
        __builtin_trap();
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() != QString::fromStdString(lineas[static_cast<size_t>(i)]))
            __builtin_trap();
    return 0;
}
