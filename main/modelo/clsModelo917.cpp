// The declaration model: loaders, savers, deleters, relation lists, existence checks, error
// lists, record counts, field maps, amounts and postcodes.
#include "main/modelo/clsModelo917.h"

#include "main/modelo/Globales.h"
#include "main/modelo/Instancias.h"
#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsDeclarante.h"
#include "main/modelo/clsEntidad917.h"
#include "main/modelo/clsOperacion.h"
#include "main/modelo/clsPresentador.h"
#include "main/modelo/clsRectificacion.h"
#include "main/modelo/clsRepresentante.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Fecha.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{

// Adds under a key that must be new: a key already there is a fault and the old item stays.
void Poner(Coleccion& p_Datos, const PColeccion& p_Instancia, const std::string& p_strClave)
{
    p_Datos.Add(Variant(p_Instancia), p_strClave);
}

// Hands back the shared list held under that name in the global lists. Callers here dereference
// the result at once, so the list must already be loaded under that exact name.
PColeccion Lista(const std::string& p_strNombre)
{
    return Global().gcolListas->Item(p_strNombre).Como<Coleccion>();
}

// Looks a code up in the country list or the period list, as p_booPais says, and returns the
// description in capitals. The text starts empty and is filled through the reference; the lookup's
// own result is not consulted.
std::string strDescripcion(bool p_booPais, const std::string& p_strCodigo, const std::string& p_strIdioma)
{
    std::string d;
    auto& v = *Global().gobjGestorValidar;
    if (p_booPais)
        v.booRecuperarDescPais(*Lista("PAISES"), d, p_strCodigo, p_strIdioma);
    else
        v.booRecuperarDescPeriodo(*Lista("PERIODOS"), d, p_strCodigo, p_strIdioma);
    return UCase(d);
}

} // namespace

// These two entities live as long as the model and are shared by its loaders. Several savers and
// deleters build a temporary clsDeclarante, clsPresentador or clsRepresentante instead, so no
// state should be expected to pass between them through these members.
clsModelo917::clsModelo917()
    : m_objPresentador(std::make_unique<clsPresentador>()), m_objDeclarante(std::make_unique<clsDeclarante>())
{
}

// Defined here because destroying a unique_ptr needs the complete clsPresentador and clsDeclarante
// types, which the includes above provide.
clsModelo917::~clsModelo917() = default;

// ---- Loaders ----------------------------------------------------------------------------

bool clsModelo917::booObtenerDeclarante(Coleccion& p_Datos, const std::string& p_strNif)
{
    return plataforma::Atrapar("(Modelo 917) Carga Declarante", [&] {
        auto inst = NuevaColeccion();
        m_objDeclarante->booBAS_MEM(inst, p_strNif);
        // Goes in after the reading, so a fault while reading leaves p_Datos without a DECLARANTE.
        // The true that follows means no fault arose, not that a row was found, since the
        // reading's result is not tested.
        Poner(p_Datos, inst, "DECLARANTE");
        return true;
    });
}

bool clsModelo917::booObtenerPresentador(Coleccion& p_Datos)
{
    return plataforma::Atrapar("(Modelo 917) Carga Presentador", [&] {
        auto inst = NuevaColeccion();
        m_objPresentador->booBAS_MEM(inst);
        Poner(p_Datos, inst, "PRESENTADOR");
        return true;
    });
}

bool clsModelo917::booObtenerDeclaranteRepresentante(Coleccion& p_Datos, const std::string& p_strNif)
{
    return plataforma::Atrapar("(Modelo 917) Carga Declarante-Representante", [&] {
        auto inst = NuevaColeccion();
        m_objDeclarante->booBAS_MEM(inst, p_strNif);
        Poner(p_Datos, inst, "DECLARANTE");
        // Has to follow the line above: the representative's loader takes the declarant's NIF from
        // p_Datos under DECLARANTE. Its result is not passed on, so a declarant without a
        // representative still counts as loaded.
        booObtenerRepresentanteDec(p_Datos);
        return true;
    });
}

bool clsModelo917::booObtenerPresentadorRepresentante(Coleccion& p_Datos)
{
    return plataforma::Atrapar("(Modelo 917) Carga Presentador-Representante", [&] {
        auto inst = NuevaColeccion();
        m_objPresentador->booBAS_MEM(inst);
        Poner(p_Datos, inst, "PRESENTADOR");
        // As with the declarant, the presenter must already be in the bag, because its NIF is read
        // from there. Finding no representative does not make this load fail.
        booObtenerRepresentantePre(p_Datos);
        return true;
    });
}

// Shared by both representative loaders. p_strDueno names the instance already in the bag whose
// NIF is looked at, and p_strConexion the saved connection that reads the row. The result tells
// whether a row was found, except that an owner with a blank NIF gives true with the default
// representative in place.
static bool booObtenerRepresentante(clsModelo917& p_Modelo, Coleccion& p_Datos, const char* p_strDueno,
                                    const char* p_strConexion, bool p_booNormalizarSiNoHay)
{
    return plataforma::Atrapar("(Modelo917) Recuperar representante", [&] {
        // Used only to see whether the owner has a NIF at all. The connection below receives the
        // whole bag and not this trimmed, capitalised copy.
        const std::string nif = UCase(Trim(Instancia(p_Datos, p_strDueno)->Item("NIF").CStr()));
        auto rep = NuevaColeccion();
        clsRepresentante().booNUEVO(*rep);
        // The default instance must be in the bag before the connection runs, since the bag is the
        // only way the connection can reach it. The local pointer still refers to the same
        // instance, which is how the postcode is read back from it afterwards.
        Poner(p_Datos, rep, "REPRESENTANTE");
        if (nif.empty())
            return true;
        const bool hay = booRecuperarDatosConexion(p_strConexion, p_Datos, *Global().gobjGestorConexSQL, Objetos());
        // For a declarant the postcode is put in its five-digit form even when no row was found;
        // for a presenter only when one was. An empty postcode stays empty, because
        // strFormatearCodPos adds no zeros to it.
        if (hay || p_booNormalizarSiNoHay)
            Objetos().AsignarValor("REPRESENTANTE", "CPO", Variant(p_Modelo.strFormatearCodPos(rep->Item("CPO").CStr())),
                                   *rep);
        return hay;
    });
}

bool clsModelo917::booObtenerRepresentanteDec(Coleccion& p_Datos)
{
    return booObtenerRepresentante(*this, p_Datos, "DECLARANTE", "DEC_DATOS_REPRESENTANTE", true);
}

bool clsModelo917::booObtenerRepresentantePre(Coleccion& p_Datos)
{
    return booObtenerRepresentante(*this, p_Datos, "PRESENTADOR", "DEC_DATOS_REPRESENTANTE_P", false);
}

bool clsModelo917::booObtenerDeclaracion(Coleccion& p_Datos, int32_t p_lngEjercicio, const std::string& p_strCodPeriodo,
                                         const std::string& p_strIdioma)
{
    // The null pointer means the caller does not ask to be told about pending totals.
    return booObtenerDeclaracion(p_Datos, p_lngEjercicio, p_strCodPeriodo, p_strIdioma, nullptr);
}

bool clsModelo917::booObtenerDeclaracion(Coleccion& p_Datos, int32_t p_lngEjercicio,
                                         const std::string& p_strCodPeriodo, const std::string& p_strIdioma,
                                         bool* p_booTotalesPendientes)
{
    // Needs DECLARANTE in p_Datos, as the declaration is read for that declarant. Defaults are set
    // first and then overlaid by the stored values, so a declaration that is not stored still
    // yields a usable instance.
    return plataforma::Atrapar("(Modelo917) Recuperar declaración", [&] {
        auto inst = NuevaColeccion();
        clsDeclaracion decl;
        decl.booNUEVA(*inst);
        decl.booBAS_MEM(inst, Instancia(p_Datos, "DECLARANTE"), p_lngEjercicio, p_strCodPeriodo, p_strIdioma,
                        p_booTotalesPendientes);
        // The period's name is not read from storage: it is looked up from the code, in the
        // language asked for, each time a declaration is loaded.
        Objetos().AsignarValor("DECLARACION", "PERIODO", Variant(strDescripcion(false, p_strCodPeriodo, p_strIdioma)),
                               *inst);
        Poner(p_Datos, inst, "DECLARACION");
        return true;
    });
}

bool clsModelo917::booObtenerOperacion(Coleccion& p_Datos, const std::string& p_strCodPais,
                                       const std::string& p_strNifCom, const std::string& p_strClave,
                                       const std::string& p_strIdioma)
{
    // Builds the default operation, overlays the stored one if a key was given, and adds the
    // country's name. The instance reaches p_Datos only at the end, so during the reading it is
    // passed separately from the bag.
    return plataforma::Atrapar("(Modelo917) Recuperar operación", [&] {
        auto inst = NuevaColeccion();
        clsOperacion op;
        op.booNUEVA(*inst);
        // Empty keys name no stored row: the defaults stand, without asking the database.
        if (!p_strCodPais.empty() || !p_strNifCom.empty() || !p_strClave.empty())
            op.booBAS_MEM(p_Datos, inst, "", 0, "", p_strCodPais, p_strNifCom, p_strClave);
        // The code is taken from the instance and not from the parameter, so the name matches
        // whatever the defaults or the stored row left there.
        Objetos().AsignarValor("OPERACION", "PAIS",
                               Variant(strDescripcion(true, inst->Item("COD_PAIS").CStr(), p_strIdioma)), *inst);
        Poner(p_Datos, inst, "OPERACION");
        return true;
    });
}

bool clsModelo917::booObtenerRectificacion(Coleccion& p_Datos, const std::string& p_strCodPais,
                                           const std::string& p_strNifCom, const std::string& p_strClave,
                                           int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                                           const std::string& p_strIdioma)
{
    // Works like booObtenerOperacion, but the key has two more parts, the year and period being
    // corrected. One part that is filled in, such as a year other than 0, is enough to send the
    // request to the database.
    return plataforma::Atrapar("(Modelo917) Obtener rectificación", [&] {
        auto inst = NuevaColeccion();
        clsRectificacion r;
        r.booNUEVA(*inst);
        if (!p_strCodPais.empty() || !p_strNifCom.empty() || !p_strClave.empty() || p_lngEjercicio != 0 ||
            !p_strPeriodo.empty())
            r.booBAS_MEM(p_Datos, inst, "", 0, "", p_strCodPais, p_strNifCom, p_strClave, p_lngEjercicio,
                         p_strPeriodo);
        auto& o = Objetos();
        o.AsignarValor("RECTIFICACION", "PAIS_D",
                       Variant(strDescripcion(true, inst->Item("COD_PAIS_D").CStr(), p_strIdioma)), *inst);
        o.AsignarValor("RECTIFICACION", "PAIS_R",
                       Variant(strDescripcion(true, inst->Item("COD_PAIS_R").CStr(), p_strIdioma)), *inst);
        // Only the declared side's period name is set here, whereas the country name is set for
        // both the _D and the _R side.
        o.AsignarValor("RECTIFICACION", "PERIODO_D",
                       Variant(strDescripcion(false, inst->Item("COD_PERIODO_D").CStr(), p_strIdioma)), *inst);
        Poner(p_Datos, inst, "RECTIFICACION");
        return true;
    });
}

// The list's query through the saved query, with the declaration's key in p_Parametros and the
// bag the connection copies rows through in p_Bolsa (its instance a placeholder); empty when
// the connection gives no query.
std::string clsModelo917::strConsultaRelacion(Coleccion& p_Datos, bool p_booOperaciones,
                                              Coleccion& p_Parametros, Coleccion& p_Bolsa)
{
    const char* objeto = p_booOperaciones ? "OPERACION" : "RECTIFICACION";
    // DECLARANTE and DECLARACION must both be in the bag before a list is asked for, since the
    // three values that follow come from them.
    auto decl = Instancia(p_Datos, "DECLARACION");
    // The parameters carry no names, so their order is the order of the question marks in the
    // WHERE clause below: NIF, year, period.
    p_Parametros.Add(Variant(Instancia(p_Datos, "DECLARANTE")->Item("NIF").CStr()));
    p_Parametros.Add(Variant(decl->Item("EJERCICIO").CLng()));
    p_Parametros.Add(Variant(decl->Item("COD_PERIODO").CStr()));
    // The connection's columns, in its order, read from the saved query.
    Coleccion sql, vals;
    // The bag starts from the caller's contents because the connection may need the declarant and
    // declaration while it builds the query. The placeholder is added to this bag under the
    // object's name, so p_Datos must not already hold an item under that key.
    p_Bolsa = p_Datos;
    auto plantilla = NuevaColeccion();
    Objetos().booCrearObjeto(objeto, *plantilla);
    // Only the generated column list is used; its key values just have to be present.
    Coleccion propiedades;
    Objetos().ObtenerListaPropiedades(objeto, propiedades);
    // Number properties get 1 and text properties get X; a property of another type keeps what
    // booCrearObjeto gave it. None of these values reaches the final query, because everything
    // from FROM onwards is cut off.
    for (const auto& p : propiedades) {
        const std::string tipo = Objetos().strTipoMemoria(objeto, p.CStr());
        if (tipo == "LNG" || tipo == "STR")
            Objetos().AsignarValor(objeto, p.CStr(), tipo == "LNG" ? Variant(1) : Variant("X"), *plantilla);
    }
    p_Bolsa.Add(Variant(plantilla), objeto);
    // Exactly one statement is expected. With none or several there is no single column list to
    // take over, and the empty string tells the callers to give up.
    if (!Global().gobjGestorConexSQL->booGenerarSELECT(objeto, p_Bolsa, Objetos(), sql, vals) ||
        sql.Count() != 1)
        return {};
    std::string select = sql.Item(1).CStr();
    // The search wants a blank on both sides, so a column name that merely contains the letters
    // FROM does not match. The first match ends the column list.
    const long desde = plataforma::InStr(1, select, " FROM ", true);
    if (desde == 0)
        return {};
    // InStr counts from 1 and substr takes a length, so the blank before FROM is kept. In "SELECT
    // A FROM T" the match is at 9, the first nine characters are "SELECT A " and the new FROM can
    // follow directly. The sort order is fixed here and decides the order in which both list
    // readers deliver their records.
    return select.substr(0, static_cast<size_t>(desde)) +
           (p_booOperaciones ? "FROM CONSULTA_OPERACIONES" : "FROM CONSULTA_RECTIFICACIONES") +
           " WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?" +
           (p_booOperaciones ? " ORDER BY COD_PAIS, NIF_COM, CLAVE"
                             : " ORDER BY COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, COD_PERIODO");
}

// One query for the whole list through the saved query, each row copied into its instance by
// the connection, rather than one query per record.
bool clsModelo917::booObtenerRelacion(Coleccion& p_Datos, bool p_booOperaciones, const std::string& p_strIdioma)
{
    // The singular name is the key of each record's instance in the working bag; the finished list
    // goes into p_Datos under the plural name.
    const char* objeto = p_booOperaciones ? "OPERACION" : "RECTIFICACION";
    return plataforma::Atrapar(
        p_booOperaciones ? "(Modelo917) Recuperar operaciones" : "(Modelo917) Recuperar rectificaciones",
        [&] {
            Coleccion parametros, bolsa;
            const std::string select = strConsultaRelacion(p_Datos, p_booOperaciones, parametros, bolsa);
            // No list is added to p_Datos in this case, so callers must check the result before
            // they look for OPERACIONES or RECTIFICACIONES.
            if (select.empty())
                return false;
            Coleccion filas;
            Global().gobjBDEscritura->booRecuperarDatosSQL(select, parametros, filas);
            auto lista = NuevaColeccion();
            // One bag serves every row, its instance replaced.
            Coleccion fila = bolsa;
            // Fills one description from its code. Despite its name it serves periods too: with
            // esPais false the code is looked up among the periods.
            auto pais = [&](Coleccion& inst, const char* descripcion, const char* codigo, bool esPais) {
                inst.Item(descripcion) =
                    Variant(strDescripcion(esPais, inst.Item(codigo).CStr(), p_strIdioma));
            };
            auto& g = *Global().gobjGestorConexSQL;
            for (auto& f : filas) {
                // Every row needs an instance of its own here, because the list keeps them all.
                // booRecorrerOperaciones can reuse one because it keeps none.
                auto inst = NuevaColeccion();
                Objetos().booCrearObjeto(objeto, *inst);
                // Must come before the copy below, which writes the row's values into whatever
                // instance the bag holds under this name. Left out, each row would overwrite the
                // placeholder and the new instance would stay at its defaults.
                fila.Item(objeto) = Variant(inst);
                g.booBAS_MEM(objeto, *f.Como<Coleccion>(), fila, Objetos());
                if (p_booOperaciones) {
                    pais(*inst, "PAIS", "COD_PAIS", true);
                } else {
                    pais(*inst, "PAIS_D", "COD_PAIS_D", true);
                    pais(*inst, "PAIS_R", "COD_PAIS_R", true);
                    pais(*inst, "PERIODO_D", "COD_PERIODO_D", false);
                }
                lista->Add(Variant(inst));
            }
            // A declaration with no rows still gets its list, empty, and the result is true. The
            // key must be new, so loading the same list twice into one bag is a fault.
            p_Datos.Add(Variant(lista), p_booOperaciones ? "OPERACIONES" : "RECTIFICACIONES");
            return true;
        });
}

// Hands the operations one at a time to p_Cada without building a list, so memory does not grow
// with their number. The instance passed is overwritten by the next row: p_Cada must copy whatever
// it wants to keep. If a fault stops the walk, the calls already made are not undone, so false can
// follow work partly done.
bool clsModelo917::booRecorrerOperaciones(Coleccion& p_Datos, const std::string& p_strIdioma,
                                          const std::function<void(moldes::ValoresObjeto&)>& p_Cada,
                                          clsDeclaracion::SumaOperaciones* p_Suma)
{
    return plataforma::Atrapar("(Modelo917) Recuperar operaciones", [&] {
        const char* objeto = "OPERACION";
        Coleccion parametros, bolsa;
        const std::string select = strConsultaRelacion(p_Datos, true, parametros, bolsa);
        if (select.empty())
            return false;
        auto filas = Global().gobjBDEscritura->Dtb()->Consultar(select, &parametros);
        // One row and one instance serve every operation: each row sets every column's property,
        // and after the first the values take their places where they stand.
        auto instancia = NuevaColeccion();
        Objetos().booCrearObjeto(objeto, *instancia);
        bolsa.Item(objeto) = Variant(instancia);
        Coleccion fila;
        // One text slot for each column, in the query's order. The slots have to exist and hold
        // text before the walk, because the rows are written straight into their strings through
        // SiTexto.
        for (int i = 0; i < filas->NumeroCampos(); ++i)
            fila.Add(Variant(std::string()));
        auto& g = *Global().gobjGestorConexSQL;
        // Each member state's name is looked up in its list once for the whole walk.
        std::map<std::string, std::string, std::less<>> paises;
        // The amounts are summed from the rows read here; a list without them is summed by a
        // reading of its own, as the declaration's load would.
        const int importe = p_Suma ? filas->IndiceCampo("BASE_IMP") : -1;
        // A negative index means the query has no BASE_IMP column. The total is then read
        // separately before the walk begins, and the pointer is cleared so that the rows do not
        // add to it a second time.
        if (p_Suma && importe < 0) {
            p_Suma->booLeer(p_Datos);
            p_Suma = nullptr;
        }
        for (; !filas->EOF_(); filas->MoveNext()) {
            // Fields are numbered from 0 and collection items from 1, hence the + 1; field 0 goes
            // to item 1. The same shift applies to the amount's index below.
            for (int i = 0; i < filas->NumeroCampos(); ++i)
                filas->TextoSinBlancos(i, *fila.Item(i + 1).SiTexto());
            // Added before p_Cada is called, so the running total already includes the operation
            // being handed over.
            if (p_Suma)
                p_Suma->Sumar(*fila.Item(importe + 1).SiTexto());
            g.booBAS_MEM(objeto, fila, bolsa, Objetos());
            // Read only after the copy above, since until then the shared instance still holds the
            // previous row's country.
            const std::string codigo = instancia->Item("COD_PAIS").CStr();
            auto pais = paises.find(codigo);
            // An operation list can repeat the same few countries many times. With 500 rows over 3
            // codes, the description is looked up 3 times. The map lives only for this call, so a
            // later walk in another language starts afresh.
            if (pais == paises.end())
                pais = paises.emplace(codigo, strDescripcion(true, codigo, p_strIdioma)).first;
            instancia->Item("PAIS") = Variant(pais->second);
            p_Cada(*instancia);
        }
        return true;
    });
}

bool clsModelo917::booObtenerRelacionOperaciones(Coleccion& p_Datos, const std::string& p_strIdioma)
{
    return booObtenerRelacion(p_Datos, true, p_strIdioma);
}

bool clsModelo917::booObtenerRelacionRectificaciones(Coleccion& p_Datos, const std::string& p_strIdioma)
{
    return booObtenerRelacion(p_Datos, false, p_strIdioma);
}

bool clsModelo917::booAgregarDatosAdicionalesR1(Coleccion& p_Datos)
{
    // The instance is put in the bag before its language is set, so it stays there even if the
    // assignment returns false.
    return plataforma::Atrapar("(Modelo917) Recuperar datos adicionales R1", [&] {
        auto inst = NuevaColeccion();
        Objetos().booCrearObjeto("DATOS_ADICIONALES_R1", *inst);
        Poner(p_Datos, inst, "DATOS_ADICIONALES_R1");
        return Objetos().AsignarValor("DATOS_ADICIONALES_R1", "IDIOMA", Variant(strIdioma), *inst);
    });
}

bool clsModelo917::booAgregarDatosAdicionalesR8(Coleccion& p_Datos)
{
    return plataforma::Atrapar("(Modelo917) Recuperar datos adicionales R8", [&] {
        auto inst = NuevaColeccion();
        auto& o = Objetos();
        o.booCrearObjeto("DATOS_ADICIONALES_R8", *inst);
        Poner(p_Datos, inst, "DATOS_ADICIONALES_R8");
        auto dec = Instancia(p_Datos, "DECLARANTE");
        auto decl = Instancia(p_Datos, "DECLARACION");
        const char* r8 = "DATOS_ADICIONALES_R8";
        // The assignments stop at the first one that fails, leaving the later properties as
        // booCrearObjeto made them. The instance is already in the bag by then, so a false result
        // does not mean that it is absent.
        return o.AsignarValor(r8, "NIF_DECLARANTE", dec->Item("NIF"), *inst) &&
               o.AsignarValor(r8, "EJERCICIO", Variant(decl->Item("EJERCICIO").CLng()), *inst) &&
               o.AsignarValor(r8, "COD_PERIODO", decl->Item("COD_PERIODO"), *inst) &&
               o.AsignarValor(r8, "NOMBRE", dec->Item("NOM"), *inst);
    });
}

// ---- Savers -----------------------------------------------------------------------------

bool clsModelo917::booGuardarDeclaranteRepresentante(Coleccion& p_Datos, bool p_booAlta,
                                                     const std::string& p_strIdioma)
{
    // Saves both records in one transaction. Each step runs only if the one before succeeded, and
    // the confirmation comes last, so a failure on the way leaves the transaction unconfirmed.
    return plataforma::Atrapar("(Modelo 917) Grabar Declarante-Representante", [&] {
        TransaccionDatos t;
        if (!t.booAbierta() || !clsDeclarante().booMEM_BAS(p_Datos, p_booAlta, p_strIdioma))
            return false;
        Coleccion bolsa = p_Datos;
        // Links the representative to its declarant. This has to be set before the representative
        // is saved, as its record would otherwise not carry the declarant's NIF.
        Objetos().AsignarValor("REPRESENTANTE", "NIF_DECL", Instancia(bolsa, "DECLARANTE")->Item("NIF"),
                               *Instancia(bolsa, "REPRESENTANTE"));
        return clsRepresentante().booMEM_BAS(bolsa, "DEC_DATOS_REPRESENTANTE", p_booAlta, p_strIdioma) &&
               t.booConfirmar();
    });
}

bool clsModelo917::booGuardarPresentadorRepresentante(Coleccion& p_Datos, const std::string& p_strNifAnt,
                                                      bool p_booAlta, bool p_booExistePersona,
                                                      const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Modelo 917) Grabar Presentador-Representante", [&] {
        TransaccionDatos t;
        // The chain stops at the first false: nothing is written unless the transaction is open,
        // the representative is saved only after the presenter, and the confirmation is reached
        // only when both went in.
        return t.booAbierta() &&
               clsPresentador().booMEM_BAS(p_Datos, p_strNifAnt, p_booAlta, p_booExistePersona, p_strIdioma) &&
               clsRepresentante().booMEM_BAS(p_Datos, "DEC_DATOS_REPRESENTANTE_P", p_booAlta, p_strIdioma) &&
               t.booConfirmar();
    });
}

bool clsModelo917::booCambiarNifDeclarante(const std::string& p_strNifAnt, const std::string& p_strNifNuevo,
                                           const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(Modelo 917) Cambiar NIF", [&] {
        Coleccion p;
        // The new NIF goes first because SET comes before WHERE in the statement. Both are trimmed
        // and capitalised, so " 12a " is looked for as "12A".
        p.Add(Variant(UCase(Trim(p_strNifNuevo))));
        p.Add(Variant(UCase(Trim(p_strNifAnt))));
        TransaccionDatos t;
        if (!t.booAbierta())
            return false;
        auto& bd = *Global().gobjBDEscritura;
        // A failed update is explained to the user only when the new NIF is already taken; other
        // failures simply return false from here.
        if (!bd.booEjecutarSQL("UPDATE PERSONAS SET NIF = ? WHERE NIF = ?", p, true, false)) {
            if (bd.booClaveDuplicada())
                plataforma::Informar(strObtenerMensaje("CLS", 40, p_strIdioma), TituloConsejo);
            return false;
        }
        // The statement can succeed without matching any row, which means that the old NIF is not
        // there. That gets its own message and is treated as a failure.
        if (bd.lngFilasAfectadas() == 0) {
            plataforma::Informar(strObtenerMensaje("CLS", 41, p_strIdioma), TituloConsejo);
            return false;
        }
        return t.booConfirmar();
    });
}

// ---- Deleters ---------------------------------------------------------------------------

bool clsModelo917::booEliminarDeclaranteRepresentante(const std::string& p_strNif, const std::string& p_strIdioma)
{
    // Loads the records into a bag of its own and then hands only the declarant's instance to the
    // entity for deletion. The caller supplies just the NIF and none of its data is touched.
    return plataforma::Atrapar("(Modelo 917) Eliminar Declarante-Representante", [&] {
        Coleccion datos;
        booObtenerDeclaranteRepresentante(datos, p_strNif);
        return clsDeclarante().booELIMINAR(Instancia(datos, "DECLARANTE"), p_strIdioma);
    });
}

bool clsModelo917::booEliminarDeclaracionOperRect(const std::string& p_strNif, int32_t p_lngEjercicio,
                                                  const std::string& p_strPeriodo, const std::string& p_strIdioma)
{
    // The declarant is loaded first because the declaration's loader looks it up in the same bag.
    // The entity then receives the whole bag, which holds both parts of the declaration's key.
    return plataforma::Atrapar("(Modelo 917) Eliminar Declaracion", [&] {
        Coleccion datos;
        booObtenerDeclarante(datos, p_strNif);
        booObtenerDeclaracion(datos, p_lngEjercicio, p_strPeriodo, p_strIdioma);
        return clsDeclaracion().booELIMINAR(datos, p_strIdioma);
    });
}

bool clsModelo917::booEliminarOperacion(const std::string& p_strNif, int32_t p_lngEjercicio,
                                        const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                        const std::string& p_strNifCom, const std::string& p_strClave,
                                        const std::string& p_strIdioma)
{
    // The bag is filled from the outside in: declarant, declaration, operation. The declaration
    // depends on the declarant being there, and the delete needs all three to identify the row.
    return plataforma::Atrapar("(Modelo 917) Eliminar operación", [&] {
        Coleccion datos;
        booObtenerDeclarante(datos, p_strNif);
        booObtenerDeclaracion(datos, p_lngEjercicio, p_strPeriodo, p_strIdioma);
        booObtenerOperacion(datos, p_strCodPais, p_strNifCom, p_strClave, p_strIdioma);
        return clsOperacion().booELIMINAR(datos, p_strIdioma);
    });
}

bool clsModelo917::booEliminarRectificacion(const std::string& p_strNifDec, int32_t p_lngEjercicioDec,
                                            const std::string& p_strPeriodoDec, const std::string& p_strCodPais,
                                            const std::string& p_strNifDecCom, const std::string& p_strClave,
                                            int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                                            const std::string& p_strIdioma)
{
    // Two year and period pairs are in play. Those ending in Dec identify the declaration that
    // holds the correction; the other pair is the year and period being corrected and goes to the
    // rectification's loader.
    return plataforma::Atrapar("(Modelo 917) Eliminar Rectificación", [&] {
        Coleccion datos;
        booObtenerDeclarante(datos, p_strNifDec);
        booObtenerDeclaracion(datos, p_lngEjercicioDec, p_strPeriodoDec, p_strIdioma);
        booObtenerRectificacion(datos, p_strCodPais, p_strNifDecCom, p_strClave, p_lngEjercicio, p_strPeriodo,
                                p_strIdioma);
        return clsRectificacion().booELIMINAR(datos, p_strIdioma);
    });
}

// ---- The model's own entity operations --------------------------------------------------

bool clsModelo917::booNUEVA(Coleccion& p_Datos)
{
    return plataforma::Atrapar("(Modelo 917) NUEVA", [&] {
        // Items are numbered from 1 and close up after a removal, so taking the first until none
        // is left empties the bag. Whatever the caller had in it is gone, and the default
        // declarant can then be added under a free key.
        while (p_Datos.Count() > 0)
            p_Datos.Remove(1);
        auto inst = NuevaColeccion();
        m_objDeclarante->booNUEVO(*inst);
        Poner(p_Datos, inst, "DECLARANTE");
        return true;
    });
}

bool clsModelo917::booBAS_MEM(Coleccion& p_Datos, const moldes::ValoresObjeto& p_Declarante, const Coleccion&)
{
    return plataforma::Atrapar("(Modelo 917) BAS->MEM", [&] {
        // The bag is emptied before the NIF is read, so p_Declarante must not be an instance that
        // only p_Datos keeps alive.
        if (!booNUEVA(p_Datos))
            return false;
        std::string nif;
        Objetos().RecuperarValor("DECLARANTE", "NIF", nif, p_Declarante);
        return m_objDeclarante->booBAS_MEM(Instancia(p_Datos, "DECLARANTE"), nif);
    });
}

bool clsModelo917::booMEM_BAS(Coleccion& p_Datos, bool p_booAlta, const std::string& p_strIdioma)
{
    // Stores the bag's declarant; the declaration goes through its own entity, whose save takes
    // the previous key.
    return plataforma::Atrapar("(Modelo 917) MEM->BAS", [&] {
        Coleccion bolsa;
        bolsa.Add(p_Datos.Item("DECLARANTE"), "DECLARANTE");
        return m_objDeclarante->booMEM_BAS(bolsa, p_booAlta, p_strIdioma);
    });
}

bool clsModelo917::booELIMINAR(Coleccion&, const std::string&)
{
    // Nothing is deleted through this method and the bag is not read. Stored data is removed by
    // the booEliminar methods above, which take explicit keys.
    return true;
}

bool clsModelo917::booVALIDAR(Coleccion&, const std::string&)
{
    return true;
}

bool clsModelo917::booVerErrores(Coleccion&, Coleccion&, const std::string&)
{
    return true;
}

// ---- Error lists, counts, stamp ---------------------------------------------------------

bool clsModelo917::booObtenerColeccion(const Coleccion& p_colErrores, Coleccion& p_colValidaciones)
{
    // Turns each raw error into a line of one to three texts: its description and then the two
    // complements. Each error's code must be in the ERRORES list under a key such as K_12 for code
    // 12. Language E selects the Basque text and any other value the Spanish one.
    return plataforma::Atrapar("booObtenerColeccion", [&] {
        auto errores = Lista("ERRORES");
        for (const auto& v : p_colErrores) {
            auto e = v.Como<Coleccion>();
            auto elemento = errores->Item("K_" + Trim(e->Item("COD").CStr())).Como<Coleccion>();
            const std::string texto = elemento->Item(strIdioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
            auto linea = NuevaColeccion();
            // Empty texts are left out and the rest move up. With an empty CMP1 and a CMP2 of "X",
            // the line is the description followed by "X", so position 2 does not always mean
            // CMP1.
            for (const std::string& t : {texto, e->Item("CMP1").CStr(), e->Item("CMP2").CStr()})
                if (!t.empty())
                    linea->Add(Variant(t));
            p_colValidaciones.Add(Variant(linea));
        }
        return true;
    });
}

int32_t clsModelo917::lngNumeroRegistro2Rect(const Coleccion& p_Rectificaciones)
{
    // Each rectification takes one record, plus a second if its declared and rectified sides
    // differ in NIF, key, country or name. Three rectifications of which one has a different CLAVE
    // give 4. A fault gives 0, the same as an empty list.
    return plataforma::Atrapar("Cálculo del número de registros 2 de rectificaciones", int32_t(0), [&] {
        int32_t n = 0;
        for (const auto& v : p_Rectificaciones) {
            auto r = v.Como<Coleccion>();
            ++n;
            for (const char* par : {"NIF_COM", "CLAVE", "COD_PAIS", "NOM"})
                if (r->Item(std::string(par) + "_D").CStr() != r->Item(std::string(par) + "_R").CStr()) {
                    // One difference is enough. Leaving the loop here keeps the count at two per
                    // rectification even when several fields differ.
                    ++n;
                    break;
                }
        }
        return n;
    });
}

bool clsModelo917::booActualizarFechaImpresion(const Coleccion& p_Declaraciones)
{
    return plataforma::Atrapar("Actualización de la fecha de impresión", [&] {
        // The clock is read once, so the date and hour belong to the same instant even around
        // midnight, and every declaration in the batch gets the same stamp.
        const auto ahora = plataforma::Reloj::Ahora();
        const std::string fecha = ahora.aTexto("yyyymmdd"), hora = ahora.aTexto("hhmmss");
        bool ok = true;
        for (const auto& v : p_Declaraciones) {
            auto bolsa = v.Como<Coleccion>();
            auto decl = Instancia(*bolsa, "DECLARACION");
            Coleccion p;
            p.Add(Variant(fecha));
            p.Add(Variant(hora));
            p.Add(Instancia(*bolsa, "DECLARANTE")->Item("NIF"));
            p.Add(Variant(decl->Item("EJERCICIO").CLng()));
            p.Add(decl->Item("COD_PERIODO"));
            // The update stands before "&& ok" on purpose: the other way round, one failure would
            // stop the later updates from running. If the second of three returns false, the third
            // is still stamped and the overall result is false.
            ok = Global().gobjBDEscritura->booEjecutarSQL(
                     "UPDATE DECLARACIONES SET FECHA = ?, HORA = ? WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?", p,
                     true, false) &&
                 ok;
        }
        return ok;
    });
}

// ---- Code lists -------------------------------------------------------------------------

bool clsModelo917::booMostrarListaDesc(const std::string& p_strLista, iFormulario917& p_frmFormulario,
                                       const std::string& p_strNombreFormulario, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad, const std::string& p_strTitulo,
                                       const std::string& p_strIdioma, bool p_booCodigo,
                                       iGestorPantallas917& p_Pantallas)
{
    return plataforma::Atrapar("Mostrar lista", [&] {
        std::string codigo, descripcion;
        // A false here leaves the form untouched and is passed on to the caller.
        if (!p_Pantallas.booDesplegarListaDescripciones(*Lista(p_strLista), p_strIdioma, codigo, descripcion,
                                                        p_strTitulo, 0, 0, true, "", ""))
            return false;
        iControlTexto917* control =
            p_Pantallas.ObtenerReferenciaControl(p_frmFormulario, p_strNombreFormulario, p_strObjeto, p_strPropiedad);
        // The choice was made but the form has no control for this property, so there is nothing
        // to fill in. This still counts as success.
        if (!control)
            return true;
        // The visible text is the code or the capitalised description, as p_booCodigo says. The
        // code is stored beside it in either case, so it need not be worked out from the text.
        control->Text(Trim(p_booCodigo ? codigo : UCase(descripcion)));
        control->strCodigo(UCase(Trim(codigo)));
        control->SetFocus();
        return true;
    });
}

void clsModelo917::CargarPeriodos(iCombo917& p_cbo, const std::string& p_strIdioma)
{
    // Only C and E are accepted as languages. On any fault the combo is cleared, so it never shows
    // part of the list; entries it held before the call go too, although a successful load adds to
    // them.
    if (!plataforma::Atrapar("(Modelo917) Cargar pedidos", [&] {
            if (p_strIdioma != "C" && p_strIdioma != "E")
                plataforma::Lanzar(plataforma::errLlamadaNoValida);
            for (const auto& v : *Lista("PERIODOS"))
                p_cbo.AddItem(v.Como<Coleccion>()->Item(p_strIdioma == "C" ? "DES_CAS" : "DES_EUS").CStr());
        }))
        p_cbo.Clear();
}

void clsModelo917::CargarEjercicios(iCombo917& p_cbo)
{
    p_cbo.AddItem(std::to_string(EjercicioUltimo));
    p_cbo.AddItem(std::to_string(EjercicioPrimero));
}

// ---- Existence checks -------------------------------------------------------------------

bool clsModelo917::booExisteNifDecte(const std::string& p_strNif)
{
    // The NIF is compared exactly as given, so callers should trim and capitalise it first. False
    // also results when the check faults, so it does not prove that the declarant is absent.
    return plataforma::Atrapar("Existe Declarante", [&] {
        Coleccion p, filas;
        p.Add(Variant(p_strNif));
        Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT NIF FROM DECLARANTES WHERE NIF = ?", p, filas);
        return filas.Count() > 0;
    });
}

bool clsModelo917::booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                                        const std::string& p_strPeriodo)
{
    return plataforma::Atrapar("Existe Declaración", [&] {
        Coleccion p, filas;
        p.Add(Variant(p_strNif));
        p.Add(Variant(p_lngEjercicio));
        p.Add(Variant(p_strPeriodo));
        // All three parts of the key must match. Only the presence of a row matters, and the
        // selected column is never read.
        Global().gobjBDEscritura->booRecuperarDatosSQL(
            "SELECT NIF FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?", p, filas);
        return filas.Count() > 0;
    });
}

// ---- Amounts, postcodes, field maps -----------------------------------------------------

std::string clsModelo917::strPasarACentieuros(const std::string& p_strValor)
{
    // Dropping the point is the whole conversion, so the amount must come with two decimals:
    // 1234.56 becomes 123456. A fault gives the text back as it came.
    return plataforma::Atrapar("Pasar a Centieuros", p_strValor,
                               [&] { return plataforma::Replace(p_strValor, ".", ""); });
}

std::string clsModelo917::strPasarAEuros(const std::string& p_strValor)
{
    // Taken out beforehand because it is also what comes back on a fault. Removing existing points
    // first means that 1234.56 gives 1234.56 again and does not gain a second point.
    const std::string sinPuntos = plataforma::Replace(p_strValor, ".", "");
    return plataforma::Atrapar("Pasar a Euros", sinPuntos, [&] {
        // The last two digits are the cents: 123456 becomes 1234.56 and 05 becomes .05. A text of
        // fewer than two characters cannot be split, so the fault raised here makes the method
        // return it without a point: 7 comes back as 7.
        if (sinPuntos.size() < 2)
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        return sinPuntos.substr(0, sinPuntos.size() - 2) + "." + sinPuntos.substr(sinPuntos.size() - 2);
    });
}

// A postcode keeps what was typed: up to five digits are completed with zeros in front (1234
// is 01234); anything else comes back as typed, for the rules to refuse.
std::string clsModelo917::strFormatearCodPos(const std::string& p_strCodPos)
{
    return plataforma::Atrapar("Formatear código postal", p_strCodPos, [&] {
        const std::string t = Trim(p_strCodPos);
        // The length test also protects the subtraction below, which is unsigned and would wrap
        // round to a huge count of zeros for more than five characters.
        if (t.empty() || t.size() > 5 || !plataforma::SoloDigitos(t))
            return t;
        return std::string(5 - t.size(), '0') + t;
    });
}

bool clsModelo917::booCargarMAC(const moldes::ValoresObjeto& p_Instancia, const std::string& p_strObjeto,
                                moldes::MAC& p_MAC)
{
    // Loads the instance's field map and then rewrites the amounts marked as cents, dropping their
    // decimal point. If the map cannot be obtained, no amount is converted.
    return plataforma::Atrapar("Cargar MAC", [&] {
        auto& o = Objetos();
        if (!o.booObtenerMAC_FIC(p_Instancia, p_strObjeto, p_MAC, false))
            return false;
        for (const std::string& clave : ClavesCentimos(p_strObjeto)) {
            // Replaced where it stands, so the map stays in counter order.
            Variant& v = p_MAC.Item(clave);
            v = Variant(strPasarACentieuros(v.CStr()));
        }
        return true;
    });
}

const std::vector<std::string>& clsModelo917::ClavesCentimos(const std::string& p_strObjeto)
{
    // The property tags are examined once per object name and the resulting keys are kept in the
    // model. An object without amounts in cents is remembered too, with an empty list. The
    // reference returned points into this store, so it must not outlive the model.
    auto hallado = m_mapClavesCentimos.find(p_strObjeto);
    if (hallado != m_mapClavesCentimos.end())
        return hallado->second;
    auto& o = Objetos();
    Coleccion propiedades;
    o.ObtenerListaPropiedades(p_strObjeto, propiedades);
    std::vector<std::string> claves;
    for (const auto& p : propiedades)
        if (o.strTag(p_strObjeto, p.CStr()) == "CENT")
            claves.push_back("K_" + std::to_string(o.lngContador(p_strObjeto, p.CStr())));
    return m_mapClavesCentimos.emplace(p_strObjeto, std::move(claves)).first->second;
}

} // namespace principal
