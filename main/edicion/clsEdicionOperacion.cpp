// The operation window's logic over the screen manager's transfers and the operation entity.
#include "main/edicion/clsEdicionOperacion.h"

#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsOperacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::UCase;

// The code is returned only when the validator confirms the match; otherwise "" replaces whatever
// it left in codigo.
std::string CompletarOperador::strCodigoPais(const std::string& p_strPais, const std::string& p_strIdioma)
{
    bool correcta = false;
    std::string codigo;
    VarGlobal::Global().gobjGestorValidar->booRecuperarCodPais(clsEdicionDatos::Lista("PAISES"), p_strPais,
                                                               correcta, p_strIdioma, codigo);
    return correcta ? codigo : std::string();
}

std::string CompletarOperador::strCodigoPeriodo(const std::string& p_strPeriodo,
                                                const std::string& p_strIdioma)
{
    bool correcta = false;
    std::string codigo;
    VarGlobal::Global().gobjGestorValidar->booValidarDescPeriodo(
        clsEdicionDatos::Lista("PERIODOS"), p_strPeriodo, correcta, p_strIdioma, codigo, false);
    return correcta ? codigo : std::string();
}

std::string CompletarOperador::strPais(iVistaEdicion& p_Ventana, int p_intPais,
                                       const std::string& p_strIdioma)
{
    std::string pais = p_Ventana.Texto(p_intPais);
    VarGlobal::Global().gobjGestorValidar->booRecuperarRestoPais(clsEdicionDatos::Lista("PAISES"), pais,
                                                                 p_strIdioma);
    // The completed text goes back to the box first, and the code is then looked up from the box,
    // so code and visible country agree.
    p_Ventana.Texto(p_intPais, UCase(pais));
    return strCodigoPais(p_Ventana.Texto(p_intPais), p_strIdioma);
}

void CompletarOperador::Nombre(iVistaEdicion& p_Ventana, const std::string& p_strCodPais, int p_intNif,
                               int p_intNombre)
{
    const std::string nif = p_Ventana.Texto(p_intNif);
    // A name already present is kept, whether typed or loaded, even if the VAT number has changed
    // since.
    if (nif.empty() || !p_Ventana.Texto(p_intNombre).empty())
        return;
    std::string nombre;
    VarGlobal::Global().gobjGestorValidar->booRecuperarOperador(p_strCodPais, nif, nombre);
    p_Ventana.Texto(p_intNombre, UCase(nombre));
}

// Leaving the VAT number looks up the country's code without completing its box, and answers true
// even when there is none. So false, which calls for the pick list, can come only from the country
// box.
bool CompletarOperador::booPaisYNombre(iVistaEdicion& p_Ventana, bool p_booPais,
                                       const std::string& p_strIdioma)
{
    const std::string codigo =
        p_booPais ? strPais(p_Ventana, 0, p_strIdioma) : strCodigoPais(p_Ventana.Texto(0), p_strIdioma);
    if (p_booPais && codigo.empty())
        return false;
    Nombre(p_Ventana, codigo, 1, 2);
    return true;
}

// The validator receives a copy, and an empty copy afterwards means unknown. The box itself is not
// rewritten.
bool CompletarOperador::booClaveConocida(iVistaEdicion& p_Ventana, int p_intClave,
                                         const std::string& p_strIdioma)
{
    std::string clave = p_Ventana.Texto(p_intClave);
    VarGlobal::Global().gobjGestorValidar->booRecuperarClave(clsEdicionDatos::Lista("CLAVES"), clave,
                                                             p_strIdioma);
    return !clave.empty();
}

void CompletarOperador::ClaveOElegir(iVistaEdicion& p_Ventana, int p_intClave, const std::string& p_strIdioma,
                                     const std::function<void()>& p_Elegir)
{
    if (booClaveConocida(p_Ventana, p_intClave, p_strIdioma))
        return;
    // p_Elegir must have finished, with its choice in the box, when it returns: the next check
    // reads the box again and empties it if the key is still unknown.
    p_Elegir();
    if (!booClaveConocida(p_Ventana, p_intClave, p_strIdioma))
        p_Ventana.Texto(p_intClave, "");
}

void clsEdicionOperacion::Cargar(bool p_booAlta)
{
    m_booNuevo = p_booAlta;
    PasarMemoriaPantalla(Datos);
    // Reset after the screen is filled, so changes reported by the filling itself do not count as
    // the user's edits.
    m_booCambios = false;
}

void clsEdicionOperacion::PasarMemoriaPantalla(Coleccion& p_Datos)
{
    plataforma::Atrapar("MEM->PAN", [&] { m_Vista.booMEM_PAN(p_Datos); });
    // Cleared after the transfer, even a failed one; otherwise boxes changed by the transfer would
    // start another rebuild when the next box is left.
    m_booCambioPendiente = false;
}

// Each step has its own trap, so one failure does not stop the rest. The order matters: the three
// fetches with empty keys provide the instances, booPAN_MEM fills them, and the codes come from
// the descriptions it transferred.
void clsEdicionOperacion::PasarPantallaMemoria(Coleccion& s)
{
    const auto paso = [&](auto&& cuerpo) { plataforma::Atrapar("PAN->MEM", cuerpo); };
    paso([&] { m_Modelo.booObtenerDeclarante(s, ""); });
    paso([&] { m_Modelo.booObtenerDeclaracion(s, 0, "", strIdioma); });
    paso([&] { m_Modelo.booObtenerOperacion(s, "", "", "", strIdioma); });
    paso([&] { m_Vista.booPAN_MEM(s); });
    paso([&] {
        // An unknown country stores "", so no code from an earlier country stays beside the new
        // description.
        Asignar(s, "OPERACION", "OPERACION", "COD_PAIS",
                CompletarOperador::strCodigoPais(Valor(s, "OPERACION", "PAIS"), strIdioma));
    });
    paso([&] {
        Asignar(s, "DECLARACION", "DECLARACION", "COD_PERIODO",
                CompletarOperador::strCodigoPeriodo(Valor(s, "DECLARACION", "PERIODO"), strIdioma));
    });
}

void clsEdicionOperacion::CompletarCaja(int i)
{
    plataforma::Callar(false, [&] {
        // With the country empty neither box triggers a lookup, so no list opens when the user
        // merely passes through.
        if ((i == 0 || i == 1) && !m_Vista.Texto(0).empty()) {
            if (!CompletarOperador::booPaisYNombre(m_Vista, i == 0, strIdioma))
                Picker(0);
        } else if (i == 4) {
            // Box 4 holds the key; the choice made through Picker lands in the view, where
            // ClaveOElegir reads it again.
            CompletarOperador::ClaveOElegir(m_Vista, 4, strIdioma, [&] { Picker(1); });
        }
        return true;
    });
}

void clsEdicionOperacion::Picker(int i)
{
    plataforma::Atrapar("", [&] {
        m_Modelo.booMostrarListaDesc(i == 0 ? "PAISES" : "CLAVES", m_Vista, m_Vista.strNombre(), "OPERACION",
                                     i == 0 ? "PAIS" : "CLAVE", Mensaje("CLS", i == 0 ? 35 : 36), strIdioma,
                                     i == 1, m_Vista);
    });
}

bool clsEdicionOperacion::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    // The entity reports just the property in error, so the object is set here; booAceptar needs
    // both to place the focus.
    p_strObjeto = "OPERACION";
    return clsOperacion().booVALIDAR(s, strIdioma, p_strProp, true);
}

// Receives the operation as loaded and as now on screen. This relies on Datos staying untouched
// while editing, which holds because screen reads go into sets of their own.
bool clsEdicionOperacion::booGuardar(Coleccion& s)
{
    return clsOperacion().booMEM_BAS(Datos, s, m_booNuevo, strIdioma);
}

} // namespace principal
