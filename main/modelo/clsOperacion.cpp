// The operation entity.
#include "main/modelo/clsOperacion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

// Creates, loads, saves, checks and deletes one operation, with each public method running its
// work inside Atrapar under a label of its own. Most methods take a bag of instances and hand the
// base class one holding OPERACION, DECLARACION and DECLARANTE, because the operation's key spans
// all three. There are two routes for storing a new operation: booGuardarNueva does it in one
// call, while ValoresNueva, booEmpezarNueva and TerminarNueva split it into steps, with
// booGuardarTrasFallo for an INSERT that failed. Both routes share m_clavesBolsaNueva when they
// test the bag's shape.
clsOperacion::clsOperacion() : clsEntidad917("OPERACION") {}

bool clsOperacion::booNUEVA(Coleccion& p_Operacion)
{
    return plataforma::Atrapar("(Operación) NUEVA", [&] { return booCrear(p_Operacion); });
}

// The declarant's NIF, the year and the period arrive as unnamed parameters and are not used: that
// part of the key comes from the instances in p_Datos.
bool clsOperacion::booBAS_MEM(Coleccion& p_Datos, plataforma::PColeccion p_Operacion, const std::string&,
                              int32_t, const std::string&, const std::string& p_strCodPais,
                              const std::string& p_strNifCom, const std::string& p_strClave)
{
    return plataforma::Atrapar("(Operación) BAS->MEM", [&] {
        booCrear(*p_Operacion);
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        bolsa.Add(Variant(p_Operacion), "OPERACION");
        // The key fields must be set after booCrear and before the load, which searches by them.
        // Trimming and upper-casing make " es " look for "ES".
        Asignar(*p_Operacion, "CLAVE", Variant(UCase(Trim(p_strClave))));
        Asignar(*p_Operacion, "NIF_COM", Variant(UCase(Trim(p_strNifCom))));
        Asignar(*p_Operacion, "COD_PAIS", Variant(UCase(Trim(p_strCodPais))));
        return booRecuperarDatosConexion("OPERACION", bolsa, *Global().gobjGestorConexSQL, Objetos());
    });
}

bool clsOperacion::booMEM_BAS(Coleccion& p_DatosAntiguos, Coleccion& p_Datos, bool p_booAlta,
                              const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Operación) MEM->BAS", [&] {
        Coleccion nueva = Bolsa(p_Datos, {"OPERACION", "DECLARACION", "DECLARANTE"});
        // A change that keeps its data (as the import saves) usually finds no row to replace.
        if (!p_booAlta && &p_DatosAntiguos == &p_Datos)
            return booGuardarSobreSiMisma(
                "OPERACION", nueva, 12, [&] { return strObtenerMensaje("VAL", 12, p_strIdioma); },
                p_strIdioma);
        // For a new operation p_DatosAntiguos is never read; an empty bag stands for the previous
        // state.
        Coleccion anterior =
            p_booAlta ? Coleccion() : Bolsa(p_DatosAntiguos, {"OPERACION", "DECLARACION", "DECLARANTE"});
        return booGuardarConClave("OPERACION", anterior, nueva, p_booAlta, 12,
                                  strObtenerMensaje("VAL", 12, p_strIdioma), p_strIdioma);
    });
}

bool clsOperacion::booGuardarNueva(Coleccion& p_Datos, bool& p_booExiste, const std::string& p_strIdioma)
{
    // Reset before Atrapar, so the caller never sees a value left over from an earlier save, even
    // when this one fails early.
    p_booExiste = false;
    return plataforma::Atrapar("(Operación) MEM->BAS", [&] {
        // A bag already of these instances in this order is taken as it is.
        Coleccion propia;
        // Both branches yield an existing object, so the reference binds without copying p_Datos.
        // propia is declared outside the expression to keep the rebuilt bag alive until the save
        // ends.
        Coleccion& nueva =
            booEsBolsa(p_Datos, {"OPERACION", "DECLARACION", "DECLARANTE"}, &m_clavesBolsaNueva)
                ? p_Datos
                : (propia = Bolsa(p_Datos, {"OPERACION", "DECLARACION", "DECLARANTE"}));
        return booGuardarSiNueva(
            "OPERACION", nueva, p_booExiste, 12, [&] { return strObtenerMensaje("VAL", 12, p_strIdioma); },
            p_strIdioma);
    });
}

const std::string* clsOperacion::ValoresNueva(Coleccion& p_Datos)
{
    // Stays null when the bag has another shape or the work is cut short. Unlike booGuardarNueva,
    // no bag is rebuilt here, so such an operation has to be saved by the other route.
    const std::string* sql = nullptr;
    plataforma::Atrapar("(Operación) MEM->BAS", [&] {
        if (booEsBolsa(p_Datos, {"OPERACION", "DECLARACION", "DECLARANTE"}, &m_clavesBolsaNueva))
            sql = clsEntidad917::ValoresNueva("OPERACION", p_Datos);
    });
    return sql;
}

bool clsOperacion::booEmpezarNueva(Coleccion& p_Datos, const std::string& p_strSQL)
{
    return plataforma::Atrapar("(Operación) MEM->BAS",
                               [&] { return clsEntidad917::booEmpezarNueva(p_Datos, p_strSQL); });
}

FinNueva clsOperacion::TerminarNueva(const std::string& p_strSQL, bool p_booEsperar)
{
    // The result is not a bool, so Atrapar is given Fallida as the answer for work that breaks
    // off.
    return plataforma::Atrapar("(Operación) MEM->BAS", FinNueva::Fallida,
                               [&] { return clsEntidad917::TerminarNueva(p_strSQL, p_booEsperar); });
}

bool clsOperacion::booGuardarTrasFallo(Coleccion& p_Datos, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Operación) MEM->BAS", [&] {
        return clsEntidad917::booGuardarTrasFallo("OPERACION", p_Datos, 12,
                                                  strObtenerMensaje("VAL", 12, p_strIdioma), p_strIdioma);
    });
}

bool clsOperacion::booExisteOperacion(Coleccion& p_Datos)
{
    return plataforma::Atrapar("Existe Operación", [&] {
        auto decl = Instancia(p_Datos, "DECLARACION");
        auto op = Instancia(p_Datos, "OPERACION");
        Coleccion p;
        // The values are bound by position, so these six additions must keep the order of the
        // question marks: declarant NIF, year, period, country, counterpart NIF, key. Swapping two
        // would still compile but search for another operation.
        p.Add(Instancia(p_Datos, "DECLARANTE")->Item("NIF"));
        p.Add(decl->Item("EJERCICIO"));
        p.Add(decl->Item("COD_PERIODO"));
        p.Add(op->Item("COD_PAIS"));
        p.Add(op->Item("NIF_COM"));
        p.Add(op->Item("CLAVE"));
        return booHayFilas("SELECT COD_PAIS FROM OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND "
                           "PERIODO_DECL = ? AND COD_PAIS = ? AND NIF_COM = ? AND CLAVE = ?",
                           p);
    });
}

bool clsOperacion::booELIMINAR(Coleccion& p_Datos, const std::string&)
{
    return plataforma::Atrapar("(operación) ELIMINAR", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"OPERACION", "DECLARACION", "DECLARANTE"});
        return booEliminarUna("OPERACION", bolsa);
    });
}

bool clsOperacion::booVALIDAR(Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                              bool p_booMostrarMensaje)
{
    return plataforma::Atrapar("(Operación) VALIDAR", [&] {
        auto decl = Instancia(p_Datos, "DECLARACION");
        Coleccion errores;
        // The operation is checked together with the period and year of its declaration, so
        // p_Datos needs both instances. The errors gathered here are what booInformarValidacion
        // reports, and its answer is the one returned.
        const bool ok = Global().gobjGestorValidar->booValidarOperacion(
            *Instancia(p_Datos, "OPERACION"), decl->Item("COD_PERIODO").CStr(),
            decl->Item("EJERCICIO").CLng(), errores);
        return booInformarValidacion(ok, errores, "OPERACION", p_strIdioma,
                                     strObtenerMensaje("VAL", 12, p_strIdioma), p_booMostrarMensaje,
                                     &p_strProp, nullptr);
    });
}

} // namespace principal
