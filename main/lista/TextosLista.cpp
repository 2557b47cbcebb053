// The list control's string table, both languages side by side.
#include "main/lista/TextosLista.h"

#include <array>

namespace principal
{

namespace
{

// Holds every text as a pair of Castilian and Basque, so that one position in the array answers
// for both languages and a number of the string table is turned into an index by subtracting the
// start of its range.
struct Par {
    const char* cas;
    const char* eus;
};

// The order is the numbering: the first pair answers to 101 and 201, the last to 122 and 222, so a
// pair inserted midway renumbers those after it.
constexpr std::array<Par, 22> Textos{{
    {"Núm. Registros:", "Erregistro kop.:"},
    {"Buscar P&rimero", "Bilatu &Lehenengoa"},
    {"Buscar &Siguiente", "Bilatu &Hurrengoa"},
    {"&Cerrar", "&Itxi"},
    {"Buscar", "Bilatu"},
    {"Buscar en", "-n bilatu"},
    {"Coincidir", "Bat egin"},
    {"&Aceptar", "&Onartu"},
    {"&Cancelar", "&Utzi"},
    {"Ordenar por ...", "Ordenatu honela ..."},
    {"Campos Disponibles", "Baliagarri dauden eremuak"},
    {"Campos por los que se ordenará la lista", "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak"},
    {"Nombre", "Izena"},
    {"Ascendente", "Behetik gora"},
    {"Descendente", "Goitik behera"},
    {"Hacer coincidir todo el campo", "Eremu guztia berdina izan behar da"},
    {"Comienzo del campo", "Eremuaren hasiera"},
    {"Cualquier parte del campo", "Eremuaren edozein zatia"},
    {"Va a imprimir todos los registros. ¿Está Vd. seguro?",
     "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?"},
    {"Fecha", "Data"},
    {"Hora", "Ordua"},
    {"Modelo", "Eredua"},
}};

} // namespace

std::string strTextoLista(int numero)
{
    // 103 gives index 2, "Buscar &Siguiente"; 203 gives the same pair's Basque text.
    if (numero >= 101 && numero <= 122)
        return Textos[static_cast<size_t>(numero - 101)].cas;
    if (numero >= 201 && numero <= 222)
        return Textos[static_cast<size_t>(numero - 201)].eus;
    return {};
}

} // namespace principal
