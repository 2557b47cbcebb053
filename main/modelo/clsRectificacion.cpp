// The rectification entity.
#include "main/modelo/clsRectificacion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

// Creates, loads, saves, deletes and checks one rectification at a time through the helpers of
// clsEntidad917. Apart from creation, the methods take a bag of named instances, where
// RECTIFICACION must stand beside the DECLARACION and DECLARANTE it belongs to, because the row's
// key joins values of all three. The key has two exercises and two periods: those of the
// declaration that carries the rectification and those of the operation being rectified.
clsRectificacion::clsRectificacion() : clsEntidad917("RECTIFICACION")
{
}

bool clsRectificacion::booNUEVA(Coleccion& p_Rectificacion)
{
    return plataforma::Atrapar("(Rectificación) NUEVA", [&] { return booCrear(p_Rectificacion); });
}

// The arguments give only the rectified side of the key. The declaration's side comes from
// DECLARACION and DECLARANTE in p_Datos, so that bag must already hold the declaration wanted.
bool clsRectificacion::booBAS_MEM(Coleccion& p_Datos, plataforma::PColeccion p_Rectificacion, const std::string&,
                                  int32_t, const std::string&, const std::string& p_strCodPais,
                                  const std::string& p_strNifCom, const std::string& p_strClave,
                                  int32_t p_lngEjercicioRect, const std::string& p_strPeriodoRect)
{
    return plataforma::Atrapar("(Rectificación) BAS->MEM", [&] {
        booCrear(*p_Rectificacion);
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        bolsa.Add(Variant(p_Rectificacion), "RECTIFICACION");
        // The five key values must be in place before the retrieval, which finds the row by them.
        Asignar(*p_Rectificacion, "EJERCICIO_D", Variant(p_lngEjercicioRect));
        Asignar(*p_Rectificacion, "COD_PERIODO_D", Variant(p_strPeriodoRect));
        // Key, NIF and country are brought to one form, so " it " looks for "IT". The period above
        // is used exactly as given.
        Asignar(*p_Rectificacion, "CLAVE_D", Variant(UCase(Trim(p_strClave))));
        Asignar(*p_Rectificacion, "NIF_COM_D", Variant(UCase(Trim(p_strNifCom))));
        Asignar(*p_Rectificacion, "COD_PAIS_D", Variant(UCase(Trim(p_strCodPais))));
        return booRecuperarDatosConexion("RECTIFICACION", bolsa, *Global().gobjGestorConexSQL, Objetos());
    });
}

// Saves in one of three ways: an addition, a change with a separate bag of old data, or a change
// whose old and new bags are the same object. The last is recognised by address, so two distinct
// bags with equal contents take the second way.
bool clsRectificacion::booMEM_BAS(Coleccion& p_DatosAntiguos, Coleccion& p_Datos, bool p_booAlta,
                                  const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Rectificación) MEM->BAS", [&] {
        Coleccion nueva = Bolsa(p_Datos, {"RECTIFICACION", "DECLARACION", "DECLARANTE"});
        // A change that keeps its data (as the import saves) usually finds no row to replace.
        if (!p_booAlta && &p_DatosAntiguos == &p_Datos)
            return booGuardarSobreSiMisma(
                "RECTIFICACION", nueva, 13, [] { return std::string(TituloConsejo); }, p_strIdioma);
        // An addition has no earlier row, so its old bag stays empty. A change takes all three
        // instances from the old data, because the key may differ from the new one in any of them.
        Coleccion anterior =
            p_booAlta ? Coleccion() : Bolsa(p_DatosAntiguos, {"RECTIFICACION", "DECLARACION", "DECLARANTE"});
        return booGuardarConClave("RECTIFICACION", anterior, nueva, p_booAlta, 13, TituloConsejo, p_strIdioma);
    });
}

bool clsRectificacion::booELIMINAR(Coleccion& p_Datos, const std::string&)
{
    return plataforma::Atrapar("(Rectificación) ELIMINAR", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"RECTIFICACION", "DECLARACION", "DECLARANTE"});
        return booEliminarUna("RECTIFICACION", bolsa);
    });
}

bool clsRectificacion::booVALIDAR(Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                                  bool p_booMostrarMensaje)
{
    return plataforma::Atrapar("(Rectificación) VALIDAR", [&] {
        // The first check that fails ends the validation, so the errors reported come from one
        // stage and never from both. The property at fault goes back in p_strProp; no object name
        // is asked for, since it can only be RECTIFICACION.
        auto rect = Instancia(p_Datos, "RECTIFICACION");
        Coleccion errores;
        auto& v = *Global().gobjGestorValidar;
        // The rectification's own rules only apply once it fits the declaration's period.
        const bool ok = v.booValidarRestoRectificacion(*rect, *Instancia(p_Datos, "DECLARACION"), errores) &&
                        v.booValidarRectificacion(*rect, errores);
        return booInformarValidacion(ok, errores, "RECTIFICACION", p_strIdioma,
                                     strObtenerMensaje("VAL", 12, p_strIdioma), p_booMostrarMensaje, &p_strProp,
                                     nullptr);
    });
}

bool clsRectificacion::booExisteRectificacion(Coleccion& p_Datos)
{
    return plataforma::Atrapar("Existe Rectificación", [&] {
        auto decl = Instancia(p_Datos, "DECLARACION");
        auto r = Instancia(p_Datos, "RECTIFICACION");
        Coleccion p;
        // The parameters are matched to the question marks by position, so the order of these
        // additions must follow the WHERE clause below.
        p.Add(Instancia(p_Datos, "DECLARANTE")->Item("NIF"));
        p.Add(decl->Item("EJERCICIO"));
        p.Add(decl->Item("COD_PERIODO"));
        // These columns EJERCICIO and PERIODO are those of the rectified operation. For one of
        // 2004 1T rectified in the declaration of 2004 2T, the second and third parameters are
        // 2004 and "2T" and the last two 2004 and "1T". The values go as they stand in the
        // instances, without trimming or change of case.
        for (const char* k : {"COD_PAIS_D", "NIF_COM_D", "CLAVE_D", "EJERCICIO_D", "COD_PERIODO_D"})
            p.Add(r->Item(k));
        return booHayFilas("SELECT COD_PAIS_D FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND "
                           "PERIODO_DECL = ? AND COD_PAIS_D = ? AND NIF_COM_D = ? AND CLAVE_D = ? AND "
                           "EJERCICIO = ? AND PERIODO = ?",
                           p);
    });
}

} // namespace principal
