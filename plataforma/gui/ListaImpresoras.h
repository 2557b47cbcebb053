// The devices a document can go to: the installed printers by device name with the default
// one, over Qt's printer list, and PDF files named as devices. Tests set a printer list of
// their own so that their results do not depend on the machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plataforma
{

struct ListaImpresoras {
    std::vector<std::string> nombres; // in the order the system lists them
    std::string predeterminada;       // "" when there is none
};

ListaImpresoras ImpresorasInstaladas();
// nullopt: back to the system's list.
void EstablecerImpresorasDePrueba(std::optional<ListaImpresoras> lista);

// A device that is a PDF file: a path ending in ".pdf", letter case aside.
bool booEsDispositivoPdf(const std::string& dispositivo);
// The file of the n-th document (from 1) of a run printed on the PDF device `pdf`: the first
// under that name, the next ones numbered ("x_2.pdf", "x_3.pdf"), so that none overwrites another.
std::string strPdfDelDocumento(const std::string& pdf, int n);
// A PDF device in this program's data folder, named after this moment, on which no run has
// printed yet: neither it nor its second document exists. The folder is created.
std::string strNuevoPdfEnCarpetaDatos();

} // namespace plataforma
