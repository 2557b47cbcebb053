// The model's services are the start-up's: the command hands them over before the callbacks
// store anything, so imported records go through the same savers and rules as typed ones.
#include "main/app/ImportarDatos.h"

#include "main/app/ComandosUtilidades.h"
#include "main/app/Mdi.h"
#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/clsGestorRed.h"
#include "main/modelo/Globales.h"
#include "main/presentacion/clsImportador.h"
#include "main/presentacion/clsModeloImportacion917.h"

#include "dll/ingesta/F_IMPORTAR.h"
#include "dll/ingesta/clsGesImportacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"

namespace principal
{

namespace
{

// The declarations an import may add records to, their description in the language; a
// constant text, no typed value enters it. The keys are those of the declarant record's
// fields in the program's record formats (NIF, exercise, period).
std::string strConsultaLista(const std::string& p_strIdioma)
{
    return std::string(
               "SELECT NIF as K_201, EJERCICIO as K_220, NOMBRE, PER_COD as K_221, DES_CAS, DES_EUS, ") +
           (p_strIdioma == "C" ? "TXT_CAS AS NOMBRE_LISTA_IMP FROM LST06"
                               : "TXT_EUS AS NOMBRE_LISTA_IMP FROM LST06");
}

// Like backup and restore, an import runs only while no other station has the data open; the
// lock database, held exclusively until the import ends, keeps other stations from starting
// meanwhile. Shared access comes back afterwards, so that they may start again. The program's
// own lists are closed first, as those commands do: they are no other user, and none of them
// is left working on a declarant whose lock the request may have let go.
class AccesoExclusivo
{
  public:
    explicit AccesoExclusivo(Mdi& p_Mdi)
    {
        p_Mdi.CerrarListas();
        auto& red = VarGlobal::Global().gobjGestorRed;
        m_booTomado = (!red || red->booConectarAccesoExclusivo()) &&
                      ComandosUtilidades::booDatosSinOtrasConexiones(p_Mdi);
    }
    ~AccesoExclusivo()
    {
        if (auto& red = VarGlobal::Global().gobjGestorRed)
            red->booConectarAccesoCompartido();
    }
    AccesoExclusivo(const AccesoExclusivo&) = delete;
    AccesoExclusivo& operator=(const AccesoExclusivo&) = delete;
    bool booTomado() const { return m_booTomado; }

  private:
    bool m_booTomado;
};

} // namespace

std::function<void(ingesta::F_IMPORTAR&)>& ImportarDatos::fnGuion()
{
    static std::function<void(ingesta::F_IMPORTAR&)> guion;
    return guion;
}

void ImportarDatos::mnuImportar_Click(Mdi& p_Mdi)
{
    const std::string idioma = p_Mdi.strIdioma();
    if (!p_Mdi.booHayPresentador()) {
        plataforma::MsgBox(ListasCodigo::strObtenerMensaje("PAN", 21, idioma), plataforma::vbInformation,
                           p_Mdi.windowTitle().toStdString());
        return;
    }
    plataforma::Atrapar("Importar click", [&] {
        auto& v = VarGlobal::Global();
        if (!v.gobjGestorValidar || !v.gobjManejadorObjetos || !v.gobjBDEscritura)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
        const AccesoExclusivo acceso(p_Mdi);
        if (!acceso.booTomado()) {
            plataforma::MsgBox(ListasCodigo::strObtenerMensaje("PAN", 16, idioma), plataforma::vbInformation,
                               p_Mdi.windowTitle().toStdString());
            return;
        }
        // The model's services as they were come back when the command ends, so that the
        // start-up's services are released with the main window, as before.
        struct Restaurar {
            Globales previos = Global();
            ~Restaurar() { Global() = previos; }
        } restaurar;
        VarGlobal::CompartirServicios();
        clsModeloImportacion917 modelo;
        auto importador =
            std::make_shared<clsImportador>(modelo, *v.gobjGestorValidar, v.gobjManejadorObjetos);
        importador->strIdioma = idioma;
        ingesta::clsGesImportacion gestor;
        gestor.objAppImportacion(importador);
        gestor.StrFicheroINI(VarGlobal::strFicheroIni());
        gestor.strIdioma(idioma);
        gestor.strNotaPaso2(ListasCodigo::strObtenerMensaje("PAN", 52, idioma));
        if (!gestor.booInicializar(plataforma::UnirRuta(v.gstrRutaAplicacion, "TR917_BDL.mdb")))
            return;
        gestor.booAgregarListaSQL(strConsultaLista(idioma),
                                  plataforma::UnirRuta(v.gstrCarpetaTrabajo, "TR917_BDE.mdb"),
                                  "LST_DECLARANTES");
        std::string aviso;
        gestor.booAgregarFormato("QOT2002", plataforma::UnirRuta(v.gstrRutaAplicacion, "_PRN/F_ENT.TXT"),
                                 ListasCodigo::strObtenerMensaje("PAN", 29, idioma), false, aviso);
        p_Mdi.booProcesoEnCurso = true;
        p_Mdi.setEnabled(false);
        {
            ingesta::F_IMPORTAR ventana(gestor);
            if (fnGuion())
                fnGuion()(ventana);
            else if (!plataforma::VentanasSinEspera())
                ventana.exec();
        }
        p_Mdi.setEnabled(true);
        p_Mdi.activateWindow();
        p_Mdi.showMaximized();
        p_Mdi.booProcesoEnCurso = false;
    });
    // A failure above must not leave the main window disabled or busy.
    p_Mdi.setEnabled(true);
    p_Mdi.booProcesoEnCurso = false;
}

} // namespace principal
