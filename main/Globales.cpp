// The program's services and the two start-up routines that the model uses.
#include "main/Globales.h"

#include "plataforma/Atrapar.h"

namespace principal
{

using plataforma::Coleccion;

// Holds the model's services in one shared object, built on first use, through which the two
// routines below reach the message manager and the write database.
Globales& Global()
{
    static Globales g;
    return g;
}

std::string strObtenerMensaje(const std::string& p_strGrupo, long p_lngNumero, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("Obtener Mensaje", std::string(), [&] {
        auto& m = Global().gobjGestorMensajes;
        // Without a message manager the text is empty instead of an error.
        return m ? m->strMensaje(p_strGrupo, p_lngNumero, p_strIdioma) : std::string();
    });
}

bool booRecuperarDatosConexion(const std::string& p_strConexion, Coleccion& p_Datos,
                               sentencias::clsGestorConexSQL& p_GestorSQL, moldes::clsgestorObjetos& p_GestorObjetos)
{
    return plataforma::Atrapar("Recuperar datos conexion", [&] {
        Coleccion sql, parametros, filas;
        if (!p_GestorSQL.booGenerarSELECT(p_strConexion, p_Datos, p_GestorObjetos, sql, parametros) ||
            sql.Count() < 1)
            return false;
        // Item counts from 1. Parameters are passed on only if the statement has some.
        auto valores = parametros.Count() >= 1 ? parametros.Item(1).Como<Coleccion>() : nullptr;
        const bool ok = valores ? Global().gobjBDEscritura->booRecuperarDatosSQL(sql.Item(1).CStr(), *valores, filas)
                                : Global().gobjBDEscritura->booRecuperarDatosSQL(sql.Item(1).CStr(), filas);
        if (!ok || filas.Count() == 0)
            return false;
        // Further rows are ignored; with no row the function has already returned false and
        // p_Datos gets nothing from the database.
        auto fila = filas.Item(1).Como<Coleccion>();
        return p_GestorSQL.booBAS_MEM(p_strConexion, *fila, p_Datos, p_GestorObjetos).CBool();
    });
}

} // namespace principal
