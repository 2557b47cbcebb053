// The representative entity.
#include "main/modelo/clsRepresentante.h"

#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

// Loads, saves, deletes and checks a legal representative, whose row is found by the person
// represented and not by the representative's own NIF. Saving takes the connection's name, so the
// same code serves the declarant's representative and the presenter's, while loading and deleting
// use the declarant's connection only.
clsRepresentante::clsRepresentante() : clsEntidad917("REPRESENTANTE")
{
}

bool clsRepresentante::booNUEVO(Coleccion& p_Representante)
{
    return plataforma::Atrapar("NUEVO Representante", [&] { return booCrear(p_Representante); });
}

// p_strNif is the declarant's NIF, not the representative's. If it is blank, no query is made and
// the result is a new instance with its postal code formatted.
bool clsRepresentante::booBAS_MEM(plataforma::PColeccion p_Representante, const std::string& p_strNif)
{
    return plataforma::Atrapar("(representante) BAS->MEM", [&] {
        const std::string nif = UCase(Trim(p_strNif));
        booCrear(*p_Representante);
        Coleccion bolsa;
        bolsa.Add(Variant(p_Representante), "REPRESENTANTE");
        if (!nif.empty()) {
            Asignar(*p_Representante, "NIF_DECL", Variant(nif));
            // The connection is keyed by the declarant's NIF, as the model's loader hands it.
            auto declarante = plataforma::NuevaColeccion();
            // A declarant holding nothing but its NIF is enough to key the query.
            Objetos().booCrearObjeto("DECLARANTE", *declarante);
            Objetos().AsignarValor("DECLARANTE", "NIF", Variant(nif), *declarante);
            bolsa.Add(Variant(declarante), "DECLARANTE");
            if (!booRecuperarDatosConexion("DEC_DATOS_REPRESENTANTE", bolsa, *Global().gobjGestorConexSQL, Objetos()))
                return false;
        }
        return booCalcular(*p_Representante);
    });
}

// Decides by the data and not by the addition flag: a blank representative NIF deletes the row,
// and any other updates it or, if there is none, inserts it.
bool clsRepresentante::booMEM_BAS(Coleccion& p_Datos, const std::string& p_strConexion, bool,
                                  const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Representante) MEM->BAS", [&] {
        const bool sinRepresentante = Trim(Texto(*Instancia(p_Datos, "REPRESENTANTE"), "NIF")).empty();
        Sentencias s;
        // The connection must yield exactly one statement; with none or several the save stops
        // before a transaction is opened.
        if (!booGenerar(sinRepresentante ? Tipo::Delete : Tipo::Update, p_strConexion, p_Datos, s) || s.Count() != 1)
            return false;
        TransaccionDatos t;
        if (!t.booAbierta() || !booEjecutar(s, 1, true, false))
            return false;
        // The count of rows touched tells whether the update found its row. For a delete, zero
        // rows is a normal result: there was no representative to remove, and the save is
        // confirmed.
        if (!sinRepresentante && lngFilas() == 0) {
            // No row yet: the representative is new and is added.
            Sentencias alta;
            if (!booGenerar(Tipo::Insert, p_strConexion, p_Datos, alta) || alta.Count() != 1)
                return false;
            // Still inside the transaction opened for the update. A failed insert is reported to
            // the user as a duplicate and leaves without confirming.
            if (!booEjecutar(alta, 1, true, false)) {
                AvisarDuplicado(3, p_strIdioma, TituloConsejo);
                return false;
            }
        }
        return t.booConfirmar();
    });
}

// The bag must hold the DECLARANTE whose representative goes. A presenter's representative is
// removed by saving it with a blank NIF through its own connection.
bool clsRepresentante::booELIMINAR(Coleccion& p_Datos, const std::string&)
{
    return plataforma::Atrapar("(Representante) ELIMINAR",
                               [&] { return booEliminarUna("DEC_DATOS_REPRESENTANTE", p_Datos); });
}

bool clsRepresentante::booVALIDAR(plataforma::PColeccion p_Representante, std::string& p_strObjeto,
                                  std::string& p_strProp, const std::string& p_strIdioma, bool p_booMostrarMensaje)
{
    return plataforma::Atrapar("(Representante) VALIDAR", [&] {
        Coleccion errores;
        const bool ok = Global().gobjGestorValidar->booValidarRepresentante(*p_Representante, errores, p_strIdioma);
        return booInformarValidacion(ok, errores, "REPRESENTANTE", p_strIdioma, TituloConsejo, p_booMostrarMensaje,
                                     &p_strProp, &p_strObjeto);
    });
}

// Runs at the end of each successful load, so the postal code in memory may differ in form from
// the stored one.
bool clsRepresentante::booCalcular(Coleccion& p_Representante)
{
    return plataforma::Atrapar("Calcular Presentador", [&] {
        Asignar(p_Representante, "CPO", Variant(clsModelo917().strFormatearCodPos(Texto(p_Representante, "CPO"))));
        return true;
    });
}

} // namespace principal
