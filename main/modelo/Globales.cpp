// The program's services and the two start-up routines that the model uses.
#include "main/modelo/Globales.h"

#include "dll/utiles/clsValNIF.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;

// Holds the one shared set of services and works through it: it looks up message texts, loads a
// connection's first row into a bag and normalises names for storage. The service pointers are
// empty until start-up fills them, which must come before any load, as gobjBDEscritura is used
// there without a test. Errors are trapped by Atrapar, so a caller gets an empty text, false or
// the name as far as it got.
Globales& Global()
{
    static Globales g;
    return g;
}

std::string strObtenerMensaje(const std::string& p_strGrupo, long p_lngNumero, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("Obtener Mensaje", std::string(), [&] {
        auto& m = Global().gobjGestorMensajes;
        if (!m)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
        return m->strMensaje(p_strGrupo, p_lngNumero, p_strIdioma);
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
        // Item counts from 1, so these are the values of the first statement. When the generator
        // gives none, the overload without parameters runs.
        auto valores = parametros.Count() >= 1 ? parametros.Item(1).Como<Coleccion>() : nullptr;
        const bool ok = valores ? Global().gobjBDEscritura->booRecuperarDatosSQL(sql.Item(1).CStr(), *valores, filas)
                                : Global().gobjBDEscritura->booRecuperarDatosSQL(sql.Item(1).CStr(), filas);
        if (!ok || filas.Count() == 0)
            return false;
        // Once a row is found the load has succeeded; the copy shows its own boxes.
        p_GestorSQL.booBAS_MEM(p_strConexion, *filas.Item(1).Como<Coleccion>(), p_Datos, p_GestorObjetos);
        return true;
    });
}

std::string strNormalizarNombre(const std::string& p_strNombre, const std::string& p_strNif)
{
    std::string r;
    plataforma::Atrapar("Formatear Nombre", [&] {
        const std::string nombre = plataforma::UCase(plataforma::Trim(p_strNombre));
        // Set before the identifier is looked at, so an invalid identifier or a trapped error
        // still returns the trimmed, upper-cased name.
        r = nombre;
        if (nombre.empty())
            return;
        utiles::clsValNIF nif;
        nif.strValor(p_strNif);
        if (!nif.booVal_Correcto())
            return;
        const bool fisica = nif.booPF();
        std::string hecho;
        char anterior = 0;
        for (char c : nombre) {
            // Replaced before the test for repeated blanks, so the blank after a comma is dropped:
            // "A, B." becomes "A B ".
            if (fisica && (c == ',' || c == '.'))
                c = ' ';
            if (c != ' ' || anterior != ' ')
                hecho += c;
            anterior = c;
        }
        // A closing full stop has left a blank at the end.
        r = plataforma::Trim(hecho);
    });
    return r;
}

} // namespace principal
