// The declaration period's rules and statements over the data database and the validator.
#include "main/edicion/clsPeriodoDeclaracion.h"

#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"

#include <algorithm>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// Proposes the exercise and period for a new declaration, checks a chosen pair, and reads, inserts
// or updates the declaration's row. The class keeps no state: each method works from its
// arguments, the shared validator and the writable database. A declaration is found by NIF,
// exercise and period together. Parametros builds the list of bound values, whose order has to
// match the question marks of the statement. intInsertar looks for an existing row before it
// writes, while intActualizar finds its row by the previous pair.
Coleccion Parametros(std::initializer_list<Variant> p_Valores)
{
    Coleccion c;
    for (const Variant& v : p_Valores)
        c.Add(v);
    return c;
}

} // namespace

int32_t clsPeriodoDeclaracion::lngEjercicioMinimo()
{
    // The list starts one year before EjercicioPrimero, and lngEjercicioPropuesto uses the same
    // lower limit.
    return EjercicioPrimero - 1;
}

int32_t clsPeriodoDeclaracion::lngEjercicioMaximo()
{
    return EjercicioUltimo;
}

int32_t clsPeriodoDeclaracion::lngEjercicioPropuesto(const plataforma::Fecha& p_Hoy)
{
    // A year past either end gives that end, so the proposal is an exercise the window can select.
    // The minimum must not exceed the maximum, or clamp is undefined.
    return std::clamp<int32_t>(p_Hoy.anio(), lngEjercicioMinimo(), lngEjercicioMaximo());
}

int clsPeriodoDeclaracion::intPeriodoPropuesto(const plataforma::Fecha& p_Hoy)
{
    // Integer division gives the quarter's position from 0: March gives 2 / 3 = 0, April 3 / 3 = 1
    // and December 11 / 3 = 3.
    return (p_Hoy.mes() - 1) / 3;
}

int clsPeriodoDeclaracion::intComprobar(int32_t p_lngEjercicio, const std::string& p_strDescripcionPeriodo,
                                        const std::string& p_strIdioma)
{
    int mensaje = 0;
    plataforma::Atrapar("Validación de pantalla", [&] {
        auto& g = VarGlobal::Global();
        bool correcta = false;
        std::string codigo;
        // The rules work with the period's code, so the description is first looked up in
        // PERIODOS.
        g.gobjGestorValidar->booValidarDescPeriodo(*g.gcolListas->Item("PERIODOS").Como<Coleccion>(),
                                                   p_strDescripcionPeriodo, correcta, p_strIdioma, codigo,
                                                   false);
        int16_t numero = 0;
        // numero is taken as the message just when the pair is refused; otherwise the result stays
        // 0.
        if (!g.gobjGestorValidar->booValidarEjercicioPeriodo(p_lngEjercicio, codigo, numero))
            mensaje = numero;
    });
    return mensaje;
}

int clsPeriodoDeclaracion::intIndiceTipoDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                                                    const std::string& p_strPeriodo)
{
    return plataforma::Atrapar("Obtener indice del tipo de declaración", 0, [&] {
        Coleccion filas;
        Global().gobjBDEscritura->booRecuperarDatosSQL(
            "SELECT COMPLEMENTARIA, SUSTITUTIVA FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND "
            "PERIODO = ?",
            Parametros({Variant(p_strNif), Variant(p_lngEjercicio), Variant(p_strPeriodo)}), filas);
        // No row means a normal declaration, the same index that is returned for an error.
        if (filas.Count() == 0)
            return 0;
        // Rows and columns count from 1 in the order of the SELECT: column 1 is COMPLEMENTARIA and
        // column 2 SUSTITUTIVA. Reordering the SELECT would swap the types.
        auto fila = filas.Item(1).Como<Coleccion>();
        // The complementary mark is read first: a row with both shows as complementary.
        if (fila->Item(1).CStr() == "C")
            return 1;
        return fila->Item(2).CStr() == "S" ? 2 : 0;
    });
}

bool clsPeriodoDeclaracion::booExisteNifPeriodoEjercicio(const std::string& p_strNif,
                                                         const std::string& p_strPeriodo,
                                                         int32_t p_lngEjercicio)
{
    return plataforma::Atrapar("Existe Nif Periodo Ejercico", [&] {
        Coleccion filas;
        // A failed query also answers false; intInsertar then goes on to its INSERT, whose own
        // failure gives -1.
        if (!Global().gobjBDEscritura->booRecuperarDatosSQL(
                "SELECT NIF FROM DECLARACIONES WHERE NIF = ? AND PERIODO = ? AND EJERCICIO = ?",
                Parametros({Variant(p_strNif), Variant(p_strPeriodo), Variant(p_lngEjercicio)}), filas))
            return false;
        return filas.Count() > 0;
    });
}

int clsPeriodoDeclaracion::intInsertar(const std::string& p_strPeriodo, int32_t p_lngEjercicio,
                                       const std::string& p_strNif, const std::string& p_strComp,
                                       const std::string& p_strSust)
{
    return plataforma::Atrapar("Insert Periodo Ejercicio", -1, [&] {
        // Checked first so that a duplicate gets its own result, 2, apart from the -1 of a
        // database failure.
        if (booExisteNifPeriodoEjercicio(p_strNif, p_strPeriodo, p_lngEjercicio))
            return 2;
        // FECHA and HORA start as NULL and DESTINO as a dash; the five bound values fill the rest
        // in column order.
        return Global().gobjBDEscritura->booEjecutarSQL(
                   "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, FECHA, HORA, COMPLEMENTARIA, "
                   "SUSTITUTIVA, "
                   "DESTINO) VALUES (?, ?, ?, NULL, NULL, ?, ?, '-')",
                   Parametros({Variant(p_strNif), Variant(p_lngEjercicio), Variant(p_strPeriodo),
                               Variant(p_strComp), Variant(p_strSust)}),
                   true, true)
                   ? 0
                   : -1;
    });
}

int clsPeriodoDeclaracion::intActualizar(const std::string& p_strPeriodo, const std::string& p_strPeriodoAnt,
                                         int32_t p_lngEjercicio, int32_t p_lngEjercicioAnt,
                                         const std::string& p_strNif, const std::string& p_strComp,
                                         const std::string& p_strSust)
{
    // An error gives 2, the same result as a refused statement or a missing row, so callers have a
    // single failure value to test.
    return plataforma::Atrapar("Update Periodo Ejercicio", 2, [&] {
        // The same connection is used for the statement and for the count of affected rows, which
        // has to be read before it runs another one.
        auto& bd = *Global().gobjBDEscritura;
        const bool ok = bd.booEjecutarSQL(
            "UPDATE DECLARACIONES SET PERIODO = ?, EJERCICIO = ?, COMPLEMENTARIA = ?, SUSTITUTIVA = ? "
            "WHERE NIF = ? AND PERIODO = ? AND EJERCICIO = ?",
            Parametros({Variant(p_strPeriodo), Variant(p_lngEjercicio), Variant(p_strComp),
                        Variant(p_strSust), Variant(p_strNif), Variant(p_strPeriodoAnt),
                        Variant(p_lngEjercicioAnt)}),
            false, false);
        // A row that is gone changes nothing: that is no success either.
        return ok && bd.lngFilasAfectadas() > 0 ? 0 : 2;
    });
}

} // namespace principal
