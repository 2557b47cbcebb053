// The rectification window's logic over the screen manager's transfers and the rectification
// entity.
#include "main/edicion/clsEdicionRectificacion.h"

#include "main/arranque/VarGlobal.h"
#include "main/edicion/clsEdicionOperacion.h"
#include "main/modelo/clsRectificacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

// Keeps the rectified boxes 7 to 10 as copies of the declared boxes 0 to 3 while the type is
// amount, and frees them for other data. Cargar sets the flags that decide how
// PasarMemoriaPantalla picks the type: forced to amount for a new rectification, deduced from the
// values for a stored one. CompletarCaja completes the box just left, then seeds the rectified
// side once boxes 0 to 6 are filled. PasarPantallaMemoria gathers the screen and derives the
// country and period codes.
const char* const Rectificados[] = {"PAIS_R", "NIF_COM_R", "NOM_R", "CLAVE_R"};

} // namespace

void clsEdicionRectificacion::Cargar(bool p_booAlta)
{
    m_booNuevo = p_booAlta;
    if (p_booAlta)
        m_booImporteForzado = true;
    // While this is set, PasarMemoriaPantalla deduces the type from the data. Later transfers
    // leave the type the user chose.
    m_booCargando = true;
    // A stored rectification counts as already seeded, so CompletarCaja does not overwrite
    // rectified values that differ on purpose.
    if (p_booAlta)
        m_Tipo.SelectoresRectificados(false);
    else
        m_booRectificadosIniciados = true;
    PasarMemoriaPantalla(Datos);
    m_booCambios = false;
    m_booCargando = false;
}

void clsEdicionRectificacion::AplicarTipo(int i)
{
    plataforma::Callar(false, [&] {
        if (i == 0) {
            // Box k goes to box 7 + k, so box 3, the declared key, lands in box 10. The copy comes
            // first, so the boxes are disabled already holding the declared values.
            for (int k = 0; k < 4; ++k)
                m_Vista.Texto(7 + k, m_Vista.Texto(k));
            m_Vista.Habilitar("RECTIFICACION", "BASE_IMP_R");
            for (const char* p : Rectificados)
                m_Vista.DesHabilitar("RECTIFICACION", p);
        } else {
            for (const char* p : Rectificados)
                m_Vista.Habilitar("RECTIFICACION", p);
        }
        return true;
    });
}

void clsEdicionRectificacion::PasarMemoriaPantalla(Coleccion& p_Datos)
{
    plataforma::Atrapar("MEM->PAN", [&] {
        m_Vista.booMEM_PAN(p_Datos);
        const auto v = [&](const char* p) { return Trim(Valor(p_Datos, "RECTIFICACION", p)); };
        // Tested before the comparison, because two blank amounts are equal and would choose type
        // 1 for a new rectification.
        if (m_booImporteForzado) {
            m_Tipo.Importe(true);
            AplicarTipo(0);
        } else if (m_booCargando) {
            // Amount means the same operator and key with a different base. Bases 100 and 150 with
            // all else equal give type 0; equal bases, or another name, give type 1. The
            // comparison is of trimmed text.
            const bool importe = v("CLAVE_D") == v("CLAVE_R") && v("NIF_COM_D") == v("NIF_COM_R") &&
                                 v("NOM_D") == v("NOM_R") && v("COD_PAIS_D") == v("COD_PAIS_R") &&
                                 v("BASE_IMP_D") != v("BASE_IMP_R");
            m_Tipo.Importe(importe);
            AplicarTipo(importe ? 0 : 1);
        }
    });
    m_booCambioPendiente = false;
}

void clsEdicionRectificacion::PasarPantallaMemoria(Coleccion& s)
{
    // Each step gets its own Atrapar, so that an error in one does not keep the later ones from
    // running.
    const auto paso = [&](auto&& cuerpo) { plataforma::Atrapar("PAN->MEM", cuerpo); };
    paso([&] { m_Modelo.booObtenerDeclarante(s, ""); });
    paso([&] { m_Modelo.booObtenerDeclaracion(s, 0, "", strIdioma); });
    paso([&] { m_Modelo.booObtenerRectificacion(s, "", "", "", 0, "", strIdioma); });
    // Comes after the three objects are obtained and before the codes, which are looked up from
    // the descriptions copied here.
    paso([&] { m_Vista.booPAN_MEM(s); });
    for (const char* lado : {"_D", "_R"})
        paso([&] {
            Asignar(s, "RECTIFICACION", "RECTIFICACION", std::string("COD_PAIS") + lado,
                    CompletarOperador::strCodigoPais(Valor(s, "RECTIFICACION", std::string("PAIS") + lado),
                                                     strIdioma));
        });
    paso([&] {
        Asignar(s, "RECTIFICACION", "RECTIFICACION", "COD_PERIODO_D",
                CompletarOperador::strCodigoPeriodo(Valor(s, "RECTIFICACION", "PERIODO_D"), strIdioma));
    });
    paso([&] {
        Asignar(s, "DECLARACION", "DECLARACION", "COD_PERIODO",
                CompletarOperador::strCodigoPeriodo(Valor(s, "DECLARACION", "PERIODO"), strIdioma));
    });
}

void clsEdicionRectificacion::CompletarCaja(int i)
{
    auto& g = VarGlobal::Global();
    iVistaEdicion& w = m_Vista;
    plataforma::Callar(false, [&] {
        // Boxes 0 and 1 are completed together, which needs the country in box 0; with that empty,
        // leaving box 1 does nothing.
        if ((i == 0 || i == 1) && !w.Texto(0).empty()) {
            if (!CompletarOperador::booPaisYNombre(w, i == 0, strIdioma))
                Picker(0);
        } else if (i == 3 || i == 10) {
            CompletarOperador::ClaveOElegir(w, i, strIdioma, [&] { Picker(i == 3 ? 1 : 3); });
        } else if (i == 5 && !w.Texto(5).empty()) {
            std::string periodo = w.Texto(5);
            // periodo is completed in place. If it comes back empty, the box is blanked and the
            // period list opens.
            g.gobjGestorValidar->booRecuperarRestoPeriodo(Lista("PERIODOS"), periodo, strIdioma);
            w.Texto(5, UCase(periodo));
            if (periodo.empty())
                Picker(4);
        } else if (i == 7 && !w.Texto(7).empty()) {
            if (CompletarOperador::strPais(w, 7, strIdioma).empty() && w.Texto(7).empty())
                Picker(2);
        } else if (i == 8 && !w.Texto(7).empty()) {
            CompletarOperador::Nombre(w, CompletarOperador::strCodigoPais(w.Texto(7), strIdioma), 8, 9);
        }
        return true;
    });
    // A second block, so that it runs after the completion and tests the texts as completed.
    plataforma::Callar(false, [&] {
        bool completo = true;
        for (int k = 0; k <= 6; ++k)
            completo = completo && !w.Texto(k).empty();
        // With type amount the copies are renewed on each pass. With other data they are made at
        // most once, so the user's own rectified values stay.
        if (completo && (m_Tipo.booImporte() || !m_booRectificadosIniciados)) {
            // Leaving box 6 with everything filled ends the forced amount; from then on a transfer
            // no longer puts the type back.
            if (i == 6)
                m_booImporteForzado = false;
            m_Tipo.SelectoresRectificados(true);
            for (int k = 0; k < 4; ++k)
                w.Texto(7 + k, w.Texto(k));
            // Box 6 seeds box 11 the first time only. If 100 is later changed to 120 in box 6, box
            // 11 keeps its value.
            if (!m_booRectificadosIniciados)
                w.Texto(11, w.Texto(6));
            m_booRectificadosIniciados = true;
        }
        return true;
    });
}

void clsEdicionRectificacion::Picker(int i)
{
    // The three tables are read with the same index, so i must be 0 to 4 and a new entry goes into
    // all of them. For example, 4 gives PERIODOS, PERIODO_D and message 38.
    static const char* const listas[] = {"PAISES", "CLAVES", "PAISES", "CLAVES", "PERIODOS"};
    static const char* const propiedades[] = {"PAIS_D", "CLAVE_D", "PAIS_R", "CLAVE_R", "PERIODO_D"};
    static const int titulos[] = {35, 36, 35, 36, 38};
    plataforma::Atrapar("", [&] {
        m_Modelo.booMostrarListaDesc(listas[i], m_Vista, m_Vista.strNombre(), "RECTIFICACION", propiedades[i],
                                     Mensaje("CLS", titulos[i]), strIdioma, i == 1 || i == 3, m_Vista);
    });
}

bool clsEdicionRectificacion::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    // Set here because the rectification's check reports just the property.
    p_strObjeto = "RECTIFICACION";
    return clsRectificacion().booVALIDAR(s, strIdioma, p_strProp, true);
}

bool clsEdicionRectificacion::booGuardar(Coleccion& s)
{
    return clsRectificacion().booMEM_BAS(Datos, s, m_booNuevo, strIdioma);
}

} // namespace principal
