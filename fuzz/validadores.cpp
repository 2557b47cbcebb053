// Validators: any text as a tax identifier, a bank account's parts and a date.
#include "dll/utiles/clsValBanco.h"
#include "dll/utiles/clsValFecha.h"
#include "dll/utiles/clsValNIF.h"
#include "fuzz/Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::vector<std::string> p = fuzz::Partes(fuzz::Texto(datos, tamano), 4);
    utiles::clsValNIF nif;
    nif.strValor(p[0]);
    nif.booPF();
    nif.strValorNIF(p[0]);
    nif.strValorCIF(p[0]);
    nif.strDigito_Control();
    utiles::clsValBanco banco;
    banco.strEntidad(p[0]);
    banco.strSucursal(p[1]);
    banco.strDC(p[2]);
    banco.strCuenta(p[3]);
    banco.booValidar();
    utiles::clsValFecha fecha;
    fecha.strValor(p[0]);
    if (fecha.booVal_Correcto()) {
        // A date it accepted, written back, is accepted again.
        utiles::clsValFecha otra;
        otra.strValor(fecha.strValor());
        if (!otra.booVal_Correcto())
            __builtin_trap();
    }
    return 0;
}
