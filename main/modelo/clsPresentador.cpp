// The presenter entity.
#include "main/modelo/clsPresentador.h"

#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Keeps the presenter, whose data is spread over two statement sets: DEC_DATOS_PRESENTADOR for the
// presenter row and DEC_DATOS_PERSONA_P for the person row. Loading merges both into one
// collection, and saving or deleting runs both within one transaction. The person row can be
// shared with a declarant, so its fate is decided by queries and not by what happens to the
// presenter. booCalcular and booVALIDAR work on the collection in memory.
clsPresentador::clsPresentador() : clsEntidad917("PRESENTADOR")
{
}

bool clsPresentador::booNUEVO(Coleccion& p_Presentador)
{
    return plataforma::Atrapar("NUEVO Presentador", [&] { return booCrear(p_Presentador); });
}

bool clsPresentador::booBAS_MEM(plataforma::PColeccion p_Presentador)
{
    return plataforma::Atrapar("(Presentador) BAS->MEM", [&] {
        booCrear(*p_Presentador);
        Coleccion bolsa;
        bolsa.Add(Variant(p_Presentador), "PRESENTADOR");
        // TIPO is set after booCrear and before the two loads, and booMEM_BAS sets the same value
        // before it generates its statements.
        Asignar(*p_Presentador, "TIPO", Variant("PRESENTADOR"));
        auto& g = *Global().gobjGestorConexSQL;
        if (!booRecuperarDatosConexion("DEC_DATOS_PRESENTADOR", bolsa, g, Objetos()) ||
            !booRecuperarDatosConexion("DEC_DATOS_PERSONA_P", bolsa, g, Objetos()))
            return false;
        // The postal code is reformatted only once both loads have succeeded, since it works on
        // the value they left in the collection.
        Asignar(*p_Presentador, "CPO", Variant(clsModelo917().strFormatearCodPos(Texto(*p_Presentador, "CPO"))));
        return true;
    });
}

bool clsPresentador::booMEM_BAS(Coleccion& p_Datos, const std::string&, bool p_booAlta, bool,
                                const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Presentador) MEM->BAS", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"PRESENTADOR"});
        auto pres = Instancia(bolsa, "PRESENTADOR");
        Asignar(*pres, "TIPO", Variant("PRESENTADOR"));
        Coleccion p;
        p.Add(pres->Item("NIF"));
        // Whether the person exists is asked of the table and not taken from p_booAlta. A new
        // presenter whose NIF is already in PERSONAS gets an UPDATE for the person and an INSERT
        // for the presenter.
        const bool existePersona = booHayFilas("SELECT NIF FROM PERSONAS WHERE NIF = ?", p);
        Sentencias persona, presentador;
        // Everything is generated and counted before the transaction opens, so a set without
        // exactly one statement ends the save with nothing written.
        if (!booGenerar(existePersona ? Tipo::Update : Tipo::Insert, "DEC_DATOS_PERSONA_P", bolsa, persona) ||
            !booGenerar(p_booAlta ? Tipo::Insert : Tipo::Update, "DEC_DATOS_PRESENTADOR", bolsa, presentador) ||
            persona.Count() != 1 || presentador.Count() != 1)
            return false;
        TransaccionDatos t;
        if (!t.booAbierta())
            return false;
        // The person is written before the presenter, the reverse of the order in booELIMINAR.
        // Only a failure here shows the duplicate notice; later failures just return false.
        if (!booEjecutar(persona, 1, true, false)) {
            AvisarDuplicado(3, p_strIdioma, TituloConsejo);
            return false;
        }
        if (!booEjecutar(presentador, 1, true, true))
            return false;
        // The row count belongs to the presenter UPDATE just run, so no other statement may come
        // between them. With 1 row the change is done; with 0 the same bag is inserted inside the
        // same transaction.
        if (!p_booAlta && lngFilas() == 0) {
            // No presenter stored yet, though the window took it for a change.
            Sentencias alta;
            if (!booGenerar(Tipo::Insert, "DEC_DATOS_PRESENTADOR", bolsa, alta) || alta.Count() != 1 ||
                !booEjecutar(alta, 1, true, true))
                return false;
        }
        return t.booConfirmar();
    });
}

bool clsPresentador::booELIMINAR(plataforma::PColeccion p_Presentador, const std::string&)
{
    return plataforma::Atrapar("(Presentador) ELIMINAR", [&] {
        Coleccion bolsa;
        bolsa.Add(Variant(p_Presentador), "PRESENTADOR");
        Sentencias persona, presentador;
        if (!booGenerar(Tipo::Delete, "DEC_DATOS_PRESENTADOR", bolsa, presentador) ||
            !booGenerar(Tipo::Delete, "DEC_DATOS_PERSONA_P", bolsa, persona) ||
            persona.Count() + presentador.Count() != 2)
            return false;
        // The presenter row goes first, so its person row is free; a person row that a
        // declarant still uses is kept.
        TransaccionDatos t;
        if (!t.booAbierta() || !booEjecutar(presentador, 1, true, true))
            return false;
        Coleccion p;
        p.Add(p_Presentador->Item("NIF"));
        // When a declarant has this NIF, the condition stops at its first half: the person's
        // DELETE is not run and the presenter's removal is still confirmed.
        if (!booHayFilas("SELECT NIF FROM DECLARANTES WHERE NIF = ?", p) && !booEjecutar(persona, 1, true, false))
            return false;
        return t.booConfirmar();
    });
}

bool clsPresentador::booVALIDAR(Coleccion& p_Presentador, const std::string& p_strIdioma, std::string& p_strObjeto,
                                std::string& p_strProp, bool p_booMostrarMensaje)
{
    return plataforma::Atrapar("(Presentador) VALIDAR", [&] {
        Coleccion errores;
        // p_strProp and p_strObjeto are handed on only when messages are shown; otherwise null
        // pointers go in their place and the caller's strings keep their values.
        const bool ok = Global().gobjGestorValidar->booValidarPresentador(p_Presentador, errores, p_strIdioma);
        return booInformarValidacion(ok, errores, "", p_strIdioma, strObtenerMensaje("VAL", 12, p_strIdioma),
                                     p_booMostrarMensaje, p_booMostrarMensaje ? &p_strProp : nullptr,
                                     p_booMostrarMensaje ? &p_strObjeto : nullptr);
    });
}

bool clsPresentador::booCalcular(Coleccion& p_Presentador)
{
    return plataforma::Atrapar("Calcular Presentador", [&] {
        // With TIPO_CON "P" the contact's name and telephone are overwritten by the presenter's
        // own. Any other value leaves them alone, and the answer is true either way. The copy does
        // not follow later changes to NOM or TEL until this runs again.
        if (Texto(p_Presentador, "TIPO_CON") == "P") {
            Asignar(p_Presentador, "NOM_CONTACTO", p_Presentador.Item("NOM"));
            Asignar(p_Presentador, "TEL_CONTACTO", p_Presentador.Item("TEL"));
        }
        return true;
    });
}

} // namespace principal
