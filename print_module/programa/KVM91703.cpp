// The print module's process entry: a Qt application for its windows, then the run.
#include "print_module/Principal.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    return modimp::Main(argumentos);
}
