// The declarant window's own logic over the shared person logic.
#include "main/edicion/clsEdicionDeclarante.h"

#include "main/modelo/clsDeclarante.h"
#include "main/modelo/clsRepresentante.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;

// Data already in Datos means a stored declarant, so the NIF is locked and m_booNuevo keeps its
// false. Otherwise blank instances are fetched with an empty NIF. Either way Datos must hold
// PRESENTADOR, which the calculation here and each later screen read use.
void clsEdicionDeclarante::CargarDatos()
{
    if (Datos.Count() > 0) {
        m_Vista.DesHabilitar("DECLARANTE", "NIF");
    } else {
        m_Modelo.booObtenerPresentador(Datos);
        m_Modelo.booObtenerDeclaranteRepresentante(Datos, "");
        m_booNuevo = true;
    }
    clsDeclarante().booCalcular(*Instancia(Datos, "DECLARANTE"), *Instancia(Datos, "PRESENTADOR"));
    clsRepresentante().booCalcular(*Instancia(Datos, "REPRESENTANTE"));
    PasarMemoriaPantalla(Datos);
}

void clsEdicionDeclarante::PasarPantallaMemoria(Coleccion& s)
{
    // Creates the instances that booPAN_MEM then fills; the codes below are derived from the
    // descriptions it brings in.
    m_Modelo.booObtenerDeclaranteRepresentante(s, "");
    m_Vista.booPAN_MEM(s);
    const std::string pro = strCodigoProvincia(Valor(s, "DECLARANTE", "PRO"));
    Asignar(s, "DECLARANTE", "DECLARANTE", "COD_PRO", pro);
    // Needs the province code worked out just above, as the municipality is looked up within it.
    Asignar(s, "DECLARANTE", "DECLARANTE", "COD_MUN", strCodigoMunicipio(Valor(s, "DECLARANTE", "MUN"), pro));
    const int opcion = m_Opciones.intOpcion();
    Asignar(s, "DECLARANTE", "DECLARANTE", "TIPO_CON", opcion == 0 ? "P" : (opcion == 1 ? "D" : ""));
    // The presenter comes from Datos because the set being built has only the declarant and the
    // representative.
    clsDeclarante().booCalcular(*Instancia(s, "DECLARANTE"), *Instancia(Datos, "PRESENTADOR"));
    // A representative without a province keeps no code: none is stored for an absent one.
    if (!plataforma::Trim(Valor(s, "REPRESENTANTE", "PRO")).empty())
        Asignar(s, "REPRESENTANTE", "REPRESENTANTE", "COD_PRO",
                strCodigoProvincia(Valor(s, "REPRESENTANTE", "PRO")));
}

// The inverse of the mapping in PasarPantallaMemoria: P is option 0, D is 1, and a blank or other
// value is 2, which is stored back as blank.
void clsEdicionDeclarante::OpcionesDesdeDatos(const Coleccion& p_Datos)
{
    const std::string tipo = plataforma::Trim(Valor(p_Datos, "DECLARANTE", "TIPO_CON"));
    m_Opciones.MarcarOpcion(tipo == "P" ? 0 : (tipo == "D" ? 1 : 2));
}

void clsEdicionDeclarante::OpcionClick(int i)
{
    // Without this, options marked during loading would count as edits and rebuild a half-filled
    // screen.
    if (m_booCargando)
        return;
    // Emptied before Reconstruir reads the screen, or the previous contact's texts would be
    // carried into the new data.
    if (i == 2) {
        m_Vista.Texto(26, "");
        m_Vista.Texto(27, "");
    }
    m_booCambioPendiente = true;
    m_booCambios = true;
    Reconstruir();
}

// Applies to a new declarant whose NIF was changed. Datos is reloaded for that NIF before the
// existence test, so it is replaced even when the method ends early. The screen, the lock and
// m_booNuevo change only after a Yes.
void clsEdicionDeclarante::PasoNif()
{
    if (!m_booNifCambiado || !m_booNuevo)
        return;
    const std::string nif = m_Vista.Texto(0);
    Datos = Coleccion();
    m_Modelo.booObtenerPresentador(Datos);
    m_Modelo.booObtenerDeclaranteRepresentante(Datos, nif);
    if (!m_Modelo.booExisteNifDecte(nif))
        return;
    if (plataforma::MsgBox(Mensaje("PAN", 11), plataforma::vbYesNo | plataforma::vbQuestion,
                           "Keltoriako Kontseilua") != plataforma::vbYes)
        return;
    // booGuardar passes this flag on, so from here the save treats the declarant as stored rather
    // than new.
    m_booNuevo = false;
    PasarMemoriaPantalla(Datos);
    m_Vista.DesHabilitar("DECLARANTE", "NIF");
}

bool clsEdicionDeclarante::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    return clsDeclarante().booVALIDAR(s, strIdioma, p_strObjeto, p_strProp, true);
}

bool clsEdicionDeclarante::booGuardar(Coleccion& s)
{
    return m_Modelo.booGuardarDeclaranteRepresentante(s, m_booNuevo, strIdioma);
}

} // namespace principal
