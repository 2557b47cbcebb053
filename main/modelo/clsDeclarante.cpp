// The declarant entity.
#include "main/modelo/clsDeclarante.h"

#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

// Keeps a declarant in step between one instance in memory and two rows, the person's and the
// declarant's, through the connections DEC_DATOS_PERSONA and DEC_DATOS_DECLARANTE. Loading starts
// from a fresh instance, puts the NIF in it and lets both reads complete it; saving generates both
// statements first and then runs them in one transaction, the person before the declarant. Since a
// presenter may share the person row, saving and deleting ask first who else uses it. Validation
// and the contact details work on the instances alone and write nothing to the database.
clsDeclarante::clsDeclarante() : clsEntidad917("DECLARANTE")
{
}

bool clsDeclarante::booNUEVO(Coleccion& p_Declarante)
{
    return plataforma::Atrapar("NUEVO Declarante", [&] { return booCrear(p_Declarante); });
}

bool clsDeclarante::booBAS_MEM(plataforma::PColeccion p_Declarante, const std::string& p_strNif)
{
    return plataforma::Atrapar("(declarante) BAS->MEM", [&] {
        // The NIF is trimmed and upper-cased before it is looked up, so " ab1 " searches for
        // "AB1". One that is empty after that runs no query and yields a new instance with its
        // defaults.
        const std::string nif = UCase(Trim(p_strNif));
        booCrear(*p_Declarante);
        Coleccion bolsa;
        bolsa.Add(Variant(p_Declarante), "DECLARANTE");
        if (!nif.empty()) {
            // The NIF goes into the instance before the reads because the bag is all they are
            // given to find the rows by.
            Asignar(*p_Declarante, "NIF", Variant(nif));
            auto& g = *Global().gobjGestorConexSQL;
            // The person is read first and a failure there skips the declarant. On false the
            // caller's instance has already been emptied and holds the new NIF, so its former
            // content is gone.
            if (!booRecuperarDatosConexion("DEC_DATOS_PERSONA", bolsa, g, Objetos()) ||
                !booRecuperarDatosConexion("DEC_DATOS_DECLARANTE", bolsa, g, Objetos()))
                return false;
        }
        Asignar(*p_Declarante, "CPO", Variant(clsModelo917().strFormatearCodPos(Texto(*p_Declarante, "CPO"))));
        return true;
    });
}

bool clsDeclarante::booExistePersona(const std::string& p_strNif)
{
    Coleccion p;
    p.Add(Variant(p_strNif));
    return booHayFilas("SELECT NIF FROM PERSONAS WHERE NIF = ?", p);
}

bool clsDeclarante::booPersonaHuerfana(const std::string& p_strNif)
{
    // The placeholders are positional, so the same NIF is bound once for each of the three
    // question marks.
    Coleccion p;
    p.Add(Variant(p_strNif));
    p.Add(Variant(p_strNif));
    p.Add(Variant(p_strNif));
    return booHayFilas("SELECT NIF FROM PERSONAS WHERE NIF = ? AND NOT EXISTS (SELECT 1 FROM DECLARANTES WHERE "
                       "NIF = ?) AND NOT EXISTS (SELECT 1 FROM PRESENTADORES WHERE NIF = ?)",
                       p);
}

bool clsDeclarante::booMEM_BAS(Coleccion& p_Datos, bool p_booAlta, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Declarante) MEM->BAS", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARANTE"});
        const Tipo tipo = p_booAlta ? Tipo::Insert : Tipo::Update;
        Sentencias persona, declarante;
        // Both statements are made before the transaction opens, so a bag that is refused leaves
        // nothing to undo.
        const bool ok1 = booGenerar(tipo, "DEC_DATOS_PERSONA", bolsa, persona);
        const bool ok2 = booGenerar(tipo, "DEC_DATOS_DECLARANTE", bolsa, declarante);
        if (!ok1 || !ok2 || persona.Count() + declarante.Count() != 2)
            return false;
        const std::string nif = Texto(*Instancia(bolsa, "DECLARANTE"), "NIF");
        TransaccionDatos t;
        if (!t.booAbierta())
            return false;
        // A new declarant whose NIF already belongs to a presenter writes the declarant row alone;
        // inserting the person again would hit the key that is there.
        if (p_booAlta && booExistePersona(nif)) {
            // The presenter's own person row is shared as it stands; a row that serves nobody
            // is an old one and takes what was typed now.
            if (booPersonaHuerfana(nif)) {
                // The statement prepared above is an INSERT in this branch, so an UPDATE is
                // generated for the row left behind.
                Sentencias cambio;
                if (!booGenerar(Tipo::Update, "DEC_DATOS_PERSONA", bolsa, cambio) || cambio.Count() != 1 ||
                    !booEjecutar(cambio, 1, true, false))
                    return false;
            }
        } else if (!booEjecutar(persona, 1, true, false)) {
            return false;
        }
        // Returning false here lets the transaction's destructor undo the person written just
        // before. The box appears only when the cause was a duplicate key.
        if (!booEjecutar(declarante, 1, true, false)) {
            AvisarDuplicado(3, p_strIdioma, TituloConsejo);
            return false;
        }
        return t.booConfirmar();
    });
}

// Counts only rows whose TIPO is PRESENTADOR, while booPersonaHuerfana takes a row of
// PRESENTADORES of whatever TIPO as a use of the person.
bool clsDeclarante::booExistePresentador(const std::string& p_strNif)
{
    return plataforma::Atrapar("(Declarante) ELIMINAR", [&] {
        Coleccion p;
        p.Add(Variant(p_strNif));
        return booHayFilas("SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF = ?", p);
    });
}

bool clsDeclarante::booELIMINAR(plataforma::PColeccion p_Declarante, const std::string&)
{
    return plataforma::Atrapar("(Declarante) ELIMINAR", [&] {
        Coleccion bolsa;
        bolsa.Add(Variant(p_Declarante), "DECLARANTE");
        Sentencias persona, declarante;
        if (!booGenerar(Tipo::Delete, "DEC_DATOS_PERSONA", bolsa, persona) ||
            !booGenerar(Tipo::Delete, "DEC_DATOS_DECLARANTE", bolsa, declarante) ||
            persona.Count() + declarante.Count() != 2)
            return false;
        // The relations take the declarant's representative, declarations, operations and
        // rectifications with the row; the presenter's person row stays.
        if (booExistePresentador(Texto(*p_Declarante, "NIF")))
            return booEjecutar(declarante, 1, true, true);
        return booEjecutar(persona, 1, true, false);
    });
}

bool clsDeclarante::booVALIDAR(Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strObjeto,
                               std::string& p_strProp, bool p_booMostrarMensaje)
{
    return plataforma::Atrapar("(Declarante) VALIDAR", [&] {
        Coleccion errores;
        const bool ok = Global().gobjGestorValidar->booValidarDeclarante(p_Datos, errores, p_strIdioma);
        // The empty description makes the message use the object named in the error itself. The
        // two output texts change only when validation fails.
        return booInformarValidacion(ok, errores, "", p_strIdioma, strObtenerMensaje("VAL", 12, p_strIdioma),
                                     p_booMostrarMensaje, &p_strProp, &p_strObjeto);
    });
}

bool clsDeclarante::booCalcular(Coleccion& p_Declarante, const Coleccion& p_Presentador)
{
    return plataforma::Atrapar("Calcular declarante", [&] {
        // "P" takes the contact from the presenter and "D" from the declarant's own name and
        // telephone; with another value the contact stays as it was.
        const std::string tipo = Texto(p_Declarante, "TIPO_CON");
        if (tipo == "P") {
            Objetos().AsignarValor("PRESENTADOR", "NOM_CONTACTO", p_Presentador.Item("NOM_CONTACTO"), p_Declarante);
            Objetos().AsignarValor("PRESENTADOR", "TEL_CONTACTO", p_Presentador.Item("TEL_CONTACTO"), p_Declarante);
        } else if (tipo == "D") {
            Asignar(p_Declarante, "NOM_CONTACTO", p_Declarante.Item("NOM"));
            Asignar(p_Declarante, "TEL_CONTACTO", p_Declarante.Item("TEL"));
        }
        return true;
    });
}

} // namespace principal
