// One declaration handed to the presentation run as the declaration window holds it: its
// declarant, exercise, period and the counts of its operations and rectifications.
#include "main/presentacion/PresentacionDeclaracion.h"

#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

namespace
{

using plataforma::Coleccion;
using plataforma::Variant;

// The declaration's data as the run reads it; its counts come from the data database.
Coleccion Datos(const std::string& p_strNif, long p_lngEjercicio, const std::string& p_strPeriodo)
{
    VarGlobal::CompartirServicios();
    Coleccion parametros, filas;
    // The parameters bind by position, so they go in the order of the query's three question
    // marks: NIF, EJERCICIO, PER_COD.
    parametros.Add(Variant(p_strNif));
    parametros.Add(Variant(static_cast<int32_t>(p_lngEjercicio)));
    parametros.Add(Variant(p_strPeriodo));
    // Both counts stay 0 when there is no data database, the query fails or no row matches; the
    // caller gets the same collection shape in each case.
    int32_t operaciones = 0, rectificaciones = 0;
    if (Global().gobjBDEscritura &&
        Global().gobjBDEscritura->booRecuperarDatosSQL(
            "SELECT NUM_OPER, NUM_RECT FROM LST06 WHERE NIF = ? AND EJERCICIO = ? AND PER_COD = ?", parametros,
            filas, true) &&
        filas.Count() > 0) {
        const auto fila = filas.Item(1).Como<Coleccion>();
        operaciones = plataforma::CLng(plataforma::Val(fila->Item("NUM_OPER").CStr()));
        rectificaciones = plataforma::CLng(plataforma::Val(fila->Item("NUM_RECT").CStr()));
    }
    // The period goes in under COD_PERIODO here, although the table's column is PER_COD: this is
    // the window's declaration instance, not a selection row.
    auto declaracion = plataforma::NuevaColeccion();
    declaracion->Add(Variant(static_cast<int32_t>(p_lngEjercicio)), "EJERCICIO");
    declaracion->Add(Variant(p_strPeriodo), "COD_PERIODO");
    declaracion->Add(Variant(operaciones), "NUM_OPER");
    declaracion->Add(Variant(rectificaciones), "NUM_RECT");
    auto declarante = plataforma::NuevaColeccion();
    declarante->Add(Variant(p_strNif), "NIF");
    Coleccion datos;
    // These two object names are the keys by which the run finds the instances when it is told the
    // data comes from the window.
    datos.Add(Variant(declaracion), "DECLARACION");
    datos.Add(Variant(declarante), "DECLARANTE");
    return datos;
}

} // namespace

std::vector<std::string> PresentacionDeclaracion::Validar(const std::string& strNif, long lngEjercicio,
                                                          const std::string& strPeriodo, const std::string& strTipo,
                                                          const std::string& strIdioma)
{
    // The run is a member that outlives the call, so the language is set each time; otherwise the
    // previous call's would remain.
    m_Run.strIdioma = strIdioma;
    return plataforma::Atrapar("Validar presentación", std::vector<std::string>{}, [&] {
        Coleccion datos = Datos(strNif, lngEjercicio, strPeriodo), errores;
        // The final true picks the overload that expects the window's keyed instances instead of
        // selected rows. The outcome is read from the collected messages, not from the returned
        // flag.
        m_Run.booValidarSeleccion(datos, strTipo, errores, true);
        std::vector<std::string> textos;
        for (const Variant& e : errores)
            textos.push_back(e.CStr());
        return textos;
    });
}

// Reads the counts again instead of reusing those of Validar, so a change to the stored
// declaration between the two calls reaches the run.
bool PresentacionDeclaracion::booRealizarPresentacion(const std::string& strNif, long lngEjercicio,
                                                      const std::string& strPeriodo, const std::string& strTipo,
                                                      const std::string& strIdioma)
{
    m_Run.strIdioma = strIdioma;
    // Set before the run starts, because the print module's folder is located under it.
    m_Run.strCarpetaAplicacion = VarGlobal::Global().gstrRutaAplicacion;
    return plataforma::Atrapar("Realizar presentación", [&] {
        Coleccion datos = Datos(strNif, lngEjercicio, strPeriodo);
        // The three-argument overload demands this flag, but the caller of this method is told
        // only whether the run succeeded.
        bool refresco = false;
        return m_Run.booRealizarPresentacion(datos, strTipo, refresco);
    });
}

} // namespace principal
