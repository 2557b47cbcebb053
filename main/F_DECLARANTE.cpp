// The declarant window's own steps over the shared person window.
#include "main/F_DECLARANTE.h"

#include "main/Globales.h"
#include "main/ListasCodigo.h"
#include "main/clsDeclarante.h"
#include "main/clsRepresentante.h"
#include "main/iBloqueos917.h"
#include "main/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QRadioButton>

namespace principal
{

using plataforma::Coleccion;

// Edits a declarant together with its representative, adding to the shared person window the steps
// that differ for this entity. Abrir takes the record lock and fills Datos before the window is
// shown, because CargarDatos tells a stored declarant from a new one by whether Datos has content.
// While editing, the screen is read into a fresh data set, codes are derived from the
// descriptions, and the result is shown again or saved. The closing handler gives the lock back.
F_DECLARANTE::F_DECLARANTE(QWidget* p_Padre) : F_PERSONA(p_Padre, "F_DECLARANTE", "DECLARANTE", 8835, 3)
{
    setWindowTitle("Datos del Declarante_");
}

void F_DECLARANTE::CargarDatos()
{
    if (Datos.Count() > 0) {
        DesHabilitar("DECLARANTE", "NIF");
    } else {
        m_Modelo.booObtenerPresentador(Datos);
        m_Modelo.booObtenerDeclaranteRepresentante(Datos, "");
        m_booNuevo = true;
    }
    clsDeclarante().booCalcular(*Instancia(Datos, "DECLARANTE"), *Instancia(Datos, "PRESENTADOR"));
    clsRepresentante().booCalcular(*Instancia(Datos, "REPRESENTANTE"));
    PasarMemoriaPantalla(Datos);
}

// The model first lays out the records in s for an empty NIF, then booPAN_MEM puts the screen's
// values over them. The codes come last because they are looked up from the descriptions just
// read.
void F_DECLARANTE::PasarPantallaMemoria(Coleccion& s)
{
    m_Modelo.booObtenerDeclaranteRepresentante(s, "");
    booPAN_MEM(s);
    const std::string pro = strCodigoProvincia(Valor(s, "DECLARANTE", "PRO"));
    Asignar(s, "DECLARANTE", "DECLARANTE", "COD_PRO", pro);
    // The municipality is looked up within its province, so pro has to be known by now.
    Asignar(s, "DECLARANTE", "DECLARANTE", "COD_MUN", strCodigoMunicipio(Valor(s, "DECLARANTE", "MUN"), pro));
    Asignar(s, "DECLARANTE", "DECLARANTE", "TIPO_CON",
            Opt(0)->isChecked() ? "P" : (Opt(1)->isChecked() ? "D" : ""));
    // The presenter comes from Datos: s received only the declarant and the representative.
    clsDeclarante().booCalcular(*Instancia(s, "DECLARANTE"), *Instancia(Datos, "PRESENTADOR"));
    // A representative without a province keeps no code: none is stored for an absent one.
    if (!plataforma::Trim(Valor(s, "REPRESENTANTE", "PRO")).empty())
        Asignar(s, "REPRESENTANTE", "REPRESENTANTE", "COD_PRO",
                strCodigoProvincia(Valor(s, "REPRESENTANTE", "PRO")));
}

// The reverse of what PasarPantallaMemoria stores: "P" checks button 0, "D" button 1, and a blank
// or any other value button 2.
void F_DECLARANTE::OpcionesDesdeDatos(const Coleccion& p_Datos)
{
    const std::string tipo = plataforma::Trim(Valor(p_Datos, "DECLARANTE", "TIPO_CON"));
    Opt(tipo == "P" ? 0 : (tipo == "D" ? 1 : 2))->setChecked(true);
}

void F_DECLARANTE::OpcionClick(int i)
{
    // During loading the buttons follow the data, which must not count as a change by the user.
    if (m_booCargando)
        return;
    // The boxes are emptied before Reconstruir reads the screen, so their old text does not get
    // into the new data set.
    if (i == 2) {
        Texto(26, "");
        Texto(27, "");
    }
    m_booCambioPendiente = true;
    m_booCambios = true;
    Reconstruir();
}

// Acts only on a new declarant whose NIF was changed. If that NIF is already stored, the user may
// go on with the stored record; otherwise the screen stays as typed.
void F_DECLARANTE::PasoNif()
{
    if (!m_booNifCambiado || !m_booNuevo)
        return;
    const std::string nif = Texto(0);
    Datos = Coleccion();
    m_Modelo.booObtenerPresentador(Datos);
    m_Modelo.booObtenerDeclaranteRepresentante(Datos, nif);
    if (!m_Modelo.booExisteNifDecte(nif))
        return;
    if (plataforma::MsgBox(Mensaje("PAN", 11), plataforma::vbYesNo | plataforma::vbQuestion,
                           "Keltoriako Kontseilua") != plataforma::vbYes)
        return;
    // From here it is an edit: booGuardar passes this flag to the model, and the NIF is fixed just
    // as CargarDatos does for a stored declarant.
    m_booNuevo = false;
    PasarMemoriaPantalla(Datos);
    DesHabilitar("DECLARANTE", "NIF");
}

bool F_DECLARANTE::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    return clsDeclarante().booVALIDAR(s, strIdioma, p_strObjeto, p_strProp, true);
}

bool F_DECLARANTE::booGuardar(Coleccion& s)
{
    return m_Modelo.booGuardarDeclaranteRepresentante(s, m_booNuevo, strIdioma);
}

F_DECLARANTE* F_DECLARANTE::Abrir(QWidget* p_Padre, const std::string& p_strNif,
                                  const std::string& p_strIdioma,
                                  std::function<void(F_DECLARANTE&)> p_AlCerrar)
{
    const std::string nif = plataforma::UCase(plataforma::Trim(p_strNif));
    // A new declarant has no record to lock yet, so an empty NIF skips the lock here and its
    // release on closing.
    if (!nif.empty() && !iBloqueos917::Actual().booBloquear("DECLARANTE", nif)) {
        plataforma::MsgBox(ListasCodigo::strObtenerMensaje("PAN", 19, p_strIdioma), plataforma::vbInformation,
                           "Keltoriako Kontseilua");
        return nullptr;
    }
    VarGlobal::CompartirServicios();
    auto* v = new F_DECLARANTE(p_Padre);
    v->strIdioma = p_strIdioma;
    if (!nif.empty()) {
        clsModelo917 modelo;
        modelo.booObtenerPresentador(v->Datos);
        modelo.booObtenerDeclaranteRepresentante(v->Datos, nif);
    }
    // nif is captured by value because the handler runs after Abrir has returned. The lock is
    // released before p_AlCerrar, so the callback can open the same declarant again.
    Mostrar<F_DECLARANTE>(v, [nif, f = std::move(p_AlCerrar)](F_DECLARANTE& w) {
        if (!nif.empty())
            iBloqueos917::Actual().Desbloquear("DECLARANTE", nif);
        if (f)
            f(w);
    });
    return v;
}

} // namespace principal
