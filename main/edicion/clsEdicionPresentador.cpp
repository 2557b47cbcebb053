// The presenter window's own logic over the shared person logic.
#include "main/edicion/clsEdicionPresentador.h"

#include "main/modelo/Globales.h"
#include "main/modelo/clsPresentador.h"
#include "main/modelo/clsRepresentante.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Loads the presenter and representative, or prepares new ones, and gathers the screen back into a
// collection for the check and the save. CargarDatos expects Datos and strNif to be set
// beforehand: a filled Datos means an edit, an empty one a new presenter. When a changed NIF
// belongs to a stored declarant, PasoNif swaps that person into Datos and redraws. m_strNifAnt,
// m_booNuevo and m_booExistePersona, collected along the way, tell booGuardar what kind of save it
// is.
void clsEdicionPresentador::CargarDatos()
{
    if (Datos.Count() > 0) {
        m_strNifAnt = strNif;
    } else {
        m_booNuevo = true;
        m_Modelo.booObtenerPresentadorRepresentante(Datos);
    }
    // Calculated before the transfer, so that whatever booCalcular sets in the objects reaches the
    // screen.
    clsPresentador().booCalcular(*Instancia(Datos, "PRESENTADOR"));
    clsRepresentante().booCalcular(*Instancia(Datos, "REPRESENTANTE"));
    PasarMemoriaPantalla(Datos);
    // Any value but P leaves the option as the window had it. OpcionClick marks a change, which
    // Cargar clears afterwards.
    if (Valor(Datos, "PRESENTADOR", "TIPO_CON") == "P") {
        m_Opciones.MarcarOpcion(0);
        OpcionClick(0);
    }
}

void clsEdicionPresentador::PasarPantallaMemoria(Coleccion& s)
{
    // The objects have to be in s before the screen is copied into them; the codes and formats
    // below are then derived from the copied values.
    m_Modelo.booObtenerPresentadorRepresentante(s);
    m_Vista.booPAN_MEM(s);
    Asignar(s, "PRESENTADOR", "PRESENTADOR", "TIPO", "PRESENTADOR");
    for (const char* clave : {"PRESENTADOR", "REPRESENTANTE"})
        Asignar(s, clave, clave, "NOM", strNormalizarNombre(Valor(s, clave, "NOM"), Valor(s, clave, "NIF")));
    // Kept in a variable because the municipality is looked up within this province.
    const std::string pro = strCodigoProvincia(Valor(s, "PRESENTADOR", "PRO"));
    Asignar(s, "PRESENTADOR", "PRESENTADOR", "COD_PRO", pro);
    Asignar(s, "PRESENTADOR", "PRESENTADOR", "COD_MUN",
            strCodigoMunicipio(Valor(s, "PRESENTADOR", "MUN"), pro));
    // Option 0 is stored as P, the value CargarDatos looks for; any other option is stored as
    // empty.
    Asignar(s, "PRESENTADOR", "PRESENTADOR", "TIPO_CON", m_Opciones.intOpcion() == 0 ? "P" : "");
    clsPresentador().booCalcular(*Instancia(s, "PRESENTADOR"));
    Asignar(s, "PRESENTADOR", "PRESENTADOR", "CPO",
            m_Modelo.strFormatearCodPos(Valor(s, "PRESENTADOR", "CPO")));
    // A representative without a province keeps no code: none is stored for an absent one.
    if (!plataforma::Trim(Valor(s, "REPRESENTANTE", "PRO")).empty())
        Asignar(s, "REPRESENTANTE", "REPRESENTANTE", "COD_PRO",
                strCodigoProvincia(Valor(s, "REPRESENTANTE", "PRO")));
    Asignar(s, "REPRESENTANTE", "REPRESENTANTE", "CPO",
            m_Modelo.strFormatearCodPos(Valor(s, "REPRESENTANTE", "CPO")));
}

void clsEdicionPresentador::OpcionClick(int i)
{
    // Option 1 blanks boxes 26 and 27 before the rebuild, so their old text is gone by then.
    if (i == 1) {
        m_Vista.Texto(26, "");
        m_Vista.Texto(27, "");
    }
    m_booCambioPendiente = true;
    m_booCambios = true;
    Reconstruir();
}

bool clsEdicionPresentador::booExiste(const std::string& p_strTabla, const std::string& p_strNif,
                                      const std::string& p_strTitulo)
{
    return plataforma::Atrapar(p_strTitulo, [&] {
        Coleccion p, filas;
        // The NIF is bound to the question mark; a table name cannot be bound, hence the
        // concatenation. A failed query counts as not found.
        p.Add(Variant(p_strNif));
        // The table name comes from this window's two fixed names only.
        if (!Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT NIF FROM " + p_strTabla + " WHERE NIF = ?", p,
                                                            filas))
            return false;
        return filas.Count() > 0;
    });
}

void clsEdicionPresentador::PasoNif()
{
    // CompletarCaja calls this each time a filled NIF box is left; without an edit, the swap would
    // discard the data in Datos for nothing.
    if (!m_booNifCambiado)
        return;
    const std::string n = m_Vista.Texto(0);
    if (booExiste("DECLARANTES", n, "Existe Declarante")) {
        Coleccion k;
        // The representative is carried over in k, because Datos is emptied below.
        k.Add(Datos.Item("REPRESENTANTE"), "REPRESENTANTE");
        // The contact fields belong to the presenter, not to the declarant taken over, so they are
        // saved here and put back after the swap.
        const std::string tipo = Valor(Datos, "PRESENTADOR", "TIPO_CON");
        const std::string nombre = Valor(Datos, "PRESENTADOR", "NOM_CONTACTO");
        const std::string telefono = Valor(Datos, "PRESENTADOR", "TEL_CONTACTO");
        Datos = Coleccion();
        m_Modelo.booObtenerDeclarante(k, n);
        // The declarant's object is filed under the key PRESENTADOR, which is why the Asignar
        // calls below name both.
        Datos.Add(k.Item("DECLARANTE"), "PRESENTADOR");
        Datos.Add(k.Item("REPRESENTANTE"), "REPRESENTANTE");
        Asignar(Datos, "PRESENTADOR", "DECLARANTE", "TIPO_CON", tipo);
        Asignar(Datos, "PRESENTADOR", "DECLARANTE", "NOM_CONTACTO", nombre);
        Asignar(Datos, "PRESENTADOR", "DECLARANTE", "TEL_CONTACTO", telefono);
        clsPresentador().booCalcular(*Instancia(Datos, "PRESENTADOR"));
        PasarMemoriaPantalla(Datos);
        // P and D give option 0, anything else 1. It is applied after the transfer, which resets
        // the pending-change mark that OpcionClick sets.
        const int opcion = tipo == "P" || tipo == "D" ? 0 : 1;
        m_Opciones.MarcarOpcion(opcion);
        OpcionClick(opcion);
    }
    // Asked for any changed NIF, declarant or not, and kept for booGuardar.
    m_booExistePersona = booExiste("PERSONAS", n, "Existe Persona");
}

bool clsEdicionPresentador::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    return clsPresentador().booVALIDAR(s, strIdioma, p_strObjeto, p_strProp, true);
}

bool clsEdicionPresentador::booGuardar(Coleccion& s)
{
    return m_Modelo.booGuardarPresentadorRepresentante(s, m_strNifAnt, m_booNuevo, m_booExistePersona,
                                                       strIdioma);
}

} // namespace principal
