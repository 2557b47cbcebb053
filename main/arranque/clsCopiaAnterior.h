// The copy of the previous edition's data into the current data database: its tables appended
// by name and column, all of them in one transaction, so that a failure leaves nothing copied.
#pragma once

#include <string>
#include <vector>

namespace principal
{

class clsCopiaAnterior
{
  public:
    std::string strBaseDatosAnterior;
    std::string strBaseDestino;
    // True for the full copy; false for the presenter and the declarants only.
    bool booCopiaExacta = false;

    // True when every table was appended; with no previous database, true without copying.
    // A failure is shown under "Recuperar Año Anterior" and the destination stays as it was.
    bool booCopiarDatosAnterior();

    // The tables appended, in order; those marked optional go only when the previous database
    // has them (the representatives, kept in tables of their own in this design).
    struct Tabla {
        const char* nombre;
        bool opcional;
        bool soloCopiaExacta;
    };
    static const std::vector<Tabla>& Tablas();
};

} // namespace principal
