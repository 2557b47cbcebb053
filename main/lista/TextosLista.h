// The fixed texts of the list control and its two dialogs, by the numbers of the program's
// string table: Castilian 101 to 122, Basque the same plus 100.
#pragma once

#include <string>

namespace principal
{

// The text of a number of the table; "" for a number outside it.
std::string strTextoLista(int numero);

} // namespace principal
