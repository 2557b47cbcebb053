// Collection and number routines.
#include "main/comun/BFG_COL.h"

#include "dll/deposito/BaseDatos.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/Texto.h"

#include <algorithm>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::Variant;

// Small helpers for collections, for numbers held as text and for checking what a database
// contains. The number routines work on trimmed text: one splits a typed number into sign and
// digits, another inserts a decimal separator, and curFic_VAL builds on the latter to turn a
// file's amount into a double. Emptying a collection removes its first item until none is left.
void VaciarColeccion(Coleccion& p_Coleccion)
{
    while (p_Coleccion.Count() > 0)
        p_Coleccion.Remove(1);
}

bool booExisteClaveColeccion(const std::string& p_strClave, Coleccion& p_Coleccion)
{
    const std::string clave = plataforma::UCase(Trim(p_strClave));
    // The key is tested by trying to add a blank item under it. If that succeeds the key was free,
    // and the item just added, which is the last, is removed again.
    if (!p_Coleccion.AddSiNoExiste(Variant(std::string()), clave))
        return true;
    p_Coleccion.Remove(p_Coleccion.Count());
    return false;
}

void voidTrocearNumeroTexto(const std::string& p_strNumero, std::string& p_strSigno, std::string& p_strEntera,
                            std::string& p_strDecimal)
{
    p_strSigno.clear();
    p_strEntera.clear();
    p_strDecimal.clear();
    const std::string t = Trim(p_strNumero);
    if (t.empty())
        return;
    // A comma is the separator unless there is none and exactly one point. So 12.5 splits into 12
    // and 5, 1.234,5 into 1234 and 5, and 1.234.567 is the integer 1234567.
    char separador = ',';
    if (t.find(',') == std::string::npos && std::count(t.begin(), t.end(), '.') == 1)
        separador = '.';
    if (t[0] == '+' || t[0] == '-')
        p_strSigno = t.substr(0, 1);
    bool decimales = false;
    for (char c : t) {
        if (c == separador)
            decimales = true;
        else if (c >= '0' && c <= '9')
            (decimales ? p_strDecimal : p_strEntera) += c;
    }
}

std::string insertarseparadordecimales(const std::string& p_strTexto, const std::string& p_strSeparador,
                                       int16_t p_intDecimales)
{
    const std::string t = Trim(p_strTexto);
    if (p_intDecimales <= 0)
        return t;
    const size_t n = static_cast<size_t>(p_intDecimales);
    if (t.size() < n)
        return "0" + p_strSeparador + std::string(n - t.size(), '0') + t;
    return t.substr(0, t.size() - n) + p_strSeparador + t.substr(t.size() - n);
}

double curFic_VAL(const std::string& p_strTexto, const std::string& p_strUnidad)
{
    return plataforma::Atrapar("Funciones generales de conversión de formatos:curFic_VAL", 0.0, [&] {
        // For the unit E, 12345 becomes 123.45 and blank text becomes 0.00. Other units keep the
        // number as written and are rounded to a whole number below, halves away from zero, so
        // 12.5 gives 13.
        std::string t = p_strUnidad == "E" ? insertarseparadordecimales(p_strTexto, ".", 2) : Trim(p_strTexto);
        if (!t.empty() && t[0] == '+')
            t.erase(0, 1);
        if (t.empty())
            return 0.0;
        auto c = plataforma::Currency::desdeTexto(t);
        if (!c)
            plataforma::Lanzar(plataforma::errTiposNoCoinciden);
        return (p_strUnidad == "E" ? c->redondearMitadLejosDeCero(2) : c->redondearMitadLejosDeCero(0)).aDouble();
    });
}

bool booComprobarBaseDatos(const std::string& p_strBaseDatos, int32_t p_lngModo, const std::string& p_strObjeto)
{
    return plataforma::Atrapar("Comprobar Base de Datos", [&] {
        auto db = deposito::BaseDatos::Abrir(p_strBaseDatos, {true, true});
        if (p_lngModo == 1)
            return db->ExisteTabla(p_strObjeto);
        // Modes other than 1 and 2 give false, though the database is opened first in every case.
        if (p_lngModo == 2)
            return db->ExisteVista(p_strObjeto);
        return false;
    });
}

} // namespace principal
