// The steps that the person, operation and rectification windows take alike.
#include "main/edicion/clsEdicionDatos.h"

#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::PColeccion;

// The two flags live differently: the pending one asks CajaDejada for a rebuild and is cleared
// once the screen is refilled, while m_booCambios survives rebuilds and tells the window that
// something was edited.
void clsEdicionDatos::CajaCambiada(int i)
{
    m_booCambioPendiente = true;
    m_booCambios = true;
    MarcarCambio(i);
}

void clsEdicionDatos::CajaDejada(int i)
{
    // Every step passes over its errors and goes on.
    plataforma::Callar(false, [&] {
        CompletarCaja(i);
        return true;
    });
    // Completion has run by now, so the rebuild reads the completed texts. Its own Callar lets it
    // run even when completion failed.
    plataforma::Callar(false, [&] {
        if (m_booCambioPendiente)
            Reconstruir();
        return true;
    });
}

// Works on a fresh set and leaves Datos as loaded, which saving still needs for comparison. The
// screen is refilled even if reading stopped at an error, with what was read until then.
void clsEdicionDatos::Reconstruir()
{
    Coleccion s;
    plataforma::Atrapar("PAN->MEM", [&] { PasarPantallaMemoria(s); });
    PasarMemoriaPantalla(s);
}

bool clsEdicionDatos::booAceptar()
{
    bool fallo = false;
    // Shared, because on success the set outlives this call through DatosGrabados.
    auto s = plataforma::NuevaColeccion();
    plataforma::Atrapar("Acción", [&] { PasarPantallaMemoria(*s); });
    if (!plataforma::Atrapar("Acción", [&] {
            std::string objeto, propiedad;
            if (booValidar(*s, objeto, propiedad))
                return true;
            // The focus moves only when the check named a field; an error of the whole set leaves
            // it where it was.
            if (!plataforma::Trim(propiedad).empty())
                m_Vista.Enfocar(plataforma::Trim(objeto), plataforma::Trim(propiedad));
            return false;
        }))
        fallo = true;
    if (!fallo && !plataforma::Atrapar("Acción", [&] { return booGuardar(*s); }))
        fallo = true;
    // A failed Accept also drops the set of an earlier successful one, so DatosGrabados reflects
    // the last attempt.
    DatosGrabados.reset();
    if (!fallo)
        DatosGrabados = s;
    return !fallo;
}

std::string clsEdicionDatos::Mensaje(const std::string& p_strGrupo, long p_lngNumero) const
{
    return ListasCodigo::strObtenerMensaje(p_strGrupo, p_lngNumero, strIdioma);
}

// Turns a null result into error 91, so Valor and Asignar can dereference it without a test of
// their own.
PColeccion clsEdicionDatos::Instancia(const Coleccion& p_Datos, const std::string& p_strClave)
{
    auto i = p_Datos.Item(p_strClave).Como<Coleccion>();
    if (!i)
        plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
    return i;
}

std::string clsEdicionDatos::Valor(const Coleccion& p_Datos, const std::string& p_strClave,
                                   const std::string& p_strPropiedad)
{
    return Instancia(p_Datos, p_strClave)->Item(p_strPropiedad).CStr();
}

// Gives a reference into the shared lists, not a copy; p_strNombre must name a loaded list.
const Coleccion& clsEdicionDatos::Lista(const std::string& p_strNombre)
{
    return *VarGlobal::Global().gcolListas->Item(p_strNombre).Como<Coleccion>();
}

// p_strClave finds the instance inside p_Datos, while p_strObjeto selects the definition that the
// object manager applies; they are separate even though callers often pass the same text.
void clsEdicionDatos::Asignar(Coleccion& p_Datos, const std::string& p_strClave, const std::string& p_strObjeto,
                              const std::string& p_strPropiedad, const plataforma::Variant& p_Valor)
{
    VarGlobal::Global().gobjManejadorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_Valor,
                                                           *Instancia(p_Datos, p_strClave));
}

} // namespace principal
