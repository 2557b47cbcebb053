// The devices a document can go to: the installed printers by device name with the default
// one, over Qt's printer list, and PDF files named as devices. Tests set a printer list of
// their own so that their results do not depend on the machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QComboBox;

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
// What the printer lists call the PDF device, and the sentence that tells where a document
// printed on it went, in the language "C" (Castilian) or any other (Basque).
std::string strNombreDispositivoPdf(const std::string& idioma);
std::string strDocumentoGuardadoEn(const std::string& pdf, const std::string& idioma);
// That sentence in an information box titled "Imprimir" ("Inprimatu").
void InformarDocumentoGuardado(const std::string& pdf, const std::string& idioma);

// Fills a window's printer list: the installed printers, then the PDF device, always on offer
// so that a machine without printers can still print. The printer `actual` (letter case and
// blanks aside; "" the default one) is chosen; when it is not in the list, the PDF device.
void LlenarListaImpresoras(QComboBox& lista, const std::string& actual, const std::string& idioma);
// Whether the list's chosen entry is the PDF device; each print on it takes a new file
// (strNuevoPdfEnCarpetaDatos).
bool booPdfElegido(const QComboBox& lista);

} // namespace plataforma
