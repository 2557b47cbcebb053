// The person windows' common logic; clsEdicionDeclarante and clsEdicionPresentador add theirs.
#include "main/edicion/clsEdicionPersona.h"

#include "dll/utiles/clsValNIF.h"
#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;

// Fills the person screen from the stored data, completes boxes as they are left and turns
// province and municipality names into codes. Cargar runs the window's CargarDatos and clears
// m_booCambios afterwards, since choosing the contact option during the load marks a change.
// MarcarCambio and CompletarCaja share m_booNifCambiado: an edit of box 0 sets it, and leaving
// that box runs the window's PasoNif. Where a completion finds no valid abbreviation or province,
// CompletarCaja opens the matching Picker.
void clsEdicionPersona::Cargar()
{
    plataforma::Atrapar("Carga de Pantalla", [&] { CargarDatos(); });
    m_booCambios = false;
}

std::string clsEdicionPersona::strCodigoProvincia(const std::string& p_strProvincia)
{
    int32_t codigo = 0;
    bool correcta = false;
    auto& v = *VarGlobal::Global().gobjGestorValidar;
    const Coleccion& provincias = Lista("PROVINCIAS");
    v.booValidarProvincia(provincias, v.strDescripcionEnIdioma(provincias, "", p_strProvincia, strIdioma),
                          correcta, strIdioma, codigo);
    return std::to_string(correcta ? codigo : 0);
}

// p_strCodPro is read as a number, so strCodigoProvincia has to run first and its result be passed
// here. codigo starts at 0 and is returned as the validator leaves it.
std::string clsEdicionPersona::strCodigoMunicipio(const std::string& p_strMunicipio,
                                                  const std::string& p_strCodPro)
{
    int32_t codigo = 0;
    bool correcta = false;
    auto& v = *VarGlobal::Global().gobjGestorValidar;
    const Coleccion& municipios = Lista("MUNICIPIOS");
    v.booValidarMunicipio(municipios, v.strDescripcionEnIdioma(municipios, "", p_strMunicipio, strIdioma),
                          plataforma::CLng(plataforma::Val(p_strCodPro)), correcta, strIdioma, codigo);
    return std::to_string(codigo);
}

void clsEdicionPersona::PasarMemoriaPantalla(Coleccion& p_Datos)
{
    plataforma::Atrapar("MEM->PAN", [&] {
        m_booCargando = true;
        // Stored data may have been typed in the other language: shown in this one.
        for (const std::string& clave : {m_strObjeto, std::string("REPRESENTANTE")})
            if (const plataforma::Variant* i = p_Datos.Buscar(clave))
                if (const auto persona = i->Como<Coleccion>())
                    VarGlobal::Global().gobjGestorValidar->LocalizarDireccion(clave, *persona, strIdioma);
        // The addresses are localized in p_Datos itself, so this transfer has to follow the loop
        // to show them in strIdioma.
        m_Vista.booMEM_PAN(p_Datos);
        OpcionesDesdeDatos(p_Datos);
    });
    m_booCargando = false;
    m_booCambioPendiente = false;
}

void clsEdicionPersona::MarcarCambio(int i)
{
    if (i == 0)
        m_booNifCambiado = true;
}

void clsEdicionPersona::Picker(int i)
{
    plataforma::Atrapar("", [&] {
        // Even i means an abbreviation, odd a province; below 2 is the main object. So 3 opens
        // PROVINCIAS and fills PRO of REPRESENTANTE.
        const bool siglas = i == 0 || i == 2;
        std::string codigo, descripcion;
        if (!m_Vista.booDesplegarListaDescripciones(Lista(siglas ? "SIGLAS" : "PROVINCIAS"), strIdioma,
                                                    codigo, descripcion, Mensaje("CLS", siglas ? 33 : 34), 0,
                                                    0, true, "", ""))
            return;
        iControlTexto917* c = m_Vista.ObtenerReferenciaControl(
            m_Vista, m_Vista.strNombre(), i < 2 ? m_strObjeto : "REPRESENTANTE", siglas ? "SIG" : "PRO");
        if (!c)
            return;
        // The province is shown as the list describes it, so that its code is found again.
        c->SetFocus();
        c->Text(siglas ? codigo : descripcion);
        c->strCodigo(codigo);
    });
}

void clsEdicionPersona::CompletarCaja(int i)
{
    auto& g = VarGlobal::Global();
    iVistaEdicion& w = m_Vista;
    // The second person's boxes sit 13 above the first's: 0 and 13, 2 and 15, 9 and 22, 11 and 24.
    if ((i == 0 || i == 13) && !w.Texto(i).empty()) {
        utiles::clsValNIF nif;
        nif.booAutoFormato(true);
        nif.strValor(w.Texto(i));
        // Written back before PasoNif, which may read the NIF from the box.
        w.Texto(i, nif.strValor());
        if (i == 0) {
            PasoNif();
            // Cleared after PasoNif, which may test it; leaving the box again unedited then finds
            // no change.
            m_booNifCambiado = false;
        }
    } else if (i == 2 || i == 15) {
        if (!g.gobjGestorValidar->booValidarSiglas(Lista("SIGLAS"), w.Texto(i)))
            Picker(i == 2 ? 0 : 2);
    } else if (i == 9 || i == 22) {
        std::string p = w.Texto(i);
        if (!p.empty()) {
            if (plataforma::IgualesSinCaso(p, "CELTORIA"))
                p = "KELTORIA";
            // p is completed in place. If it comes back empty, the box is blanked and the province
            // list opens, as for an empty box.
            g.gobjGestorValidar->booRecuperarRestoProvincia(Lista("PROVINCIAS"), p, strIdioma);
            w.Texto(i, p);
        }
        if (p.empty())
            Picker(i == 9 ? 1 : 3);
    } else if (i == 11 || i == 24) {
        w.Texto(i, m_Modelo.strFormatearCodPos(w.Texto(i)));
    }
}

} // namespace principal
