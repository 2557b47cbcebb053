// The operator records of one declaration: each record is split, typed and checked through a
// plan of places kept for the run (one instance refilled by position) or, where the plan cannot
// serve it, through the general path by name; both paths apply the same rules.
#include "print_module/clsGrupoOperadores.h"

#include "dll/tramas/ModComun.h"
#include "dll/utiles/clsValNIF.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsPropiedades.h"
#include "print_module/clsValidaciones917.h"

#include <algorithm>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Trim;

namespace
{
// Adds two 32-bit counters and raises errDesbordamiento instead of wrapping: 2147483647 + 1 ends
// in the error, never in a negative total.
int32_t Sumar(int32_t a, int32_t b)
{
    int32_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        plataforma::Lanzar(plataforma::errDesbordamiento);
    }
    return r;
}
} // namespace

clsGrupoOperadores::clsGrupoOperadores() = default;
clsGrupoOperadores::~clsGrupoOperadores() = default;

// Gives up the record kept for the barcode line but leaves the plan and the validator where they
// are, ready for the next declaration to take them.
void clsGrupoOperadores::Soltar()
{
    // Cleared, a collection keeps the room of its keys: this one keeps nothing.
    colOperador = Coleccion();
    // Anterior() hands this group out only once the flag is set, so setting it earlier would let
    // the plan be taken while records are still being checked with it.
    m_booSoltado = true;
}

// Ends the group's part in the run. A declaration that still looks back to it finds empty pointers
// to move from and so builds its own plan and validator.
void clsGrupoOperadores::Terminar()
{
    Soltar();
    m_objPlan.reset();
    objValidador.reset();
}

// Finds the group of the declaration just before this one, or null if there is none that may be
// drawn from. Declaration numbers start at 1 and the list at 0: declaration 3 must stand at index
// 2, and its predecessor at index 1. A number whose slot holds some other declaration gives null,
// so nothing is taken from a wrong neighbour.
clsGrupoOperadores* clsGrupoOperadores::Anterior() const
{
    if (!objDeclaracion || !objDeclaracion->objPresentacion) {
        return nullptr;
    }
    const auto& declaraciones = objDeclaracion->objPresentacion->colDeclaraciones();
    const long numero = objDeclaracion->intNumeroDeclaracion;
    if (numero < 2 || static_cast<size_t>(numero) > declaraciones.size() ||
        declaraciones[static_cast<size_t>(numero - 1)].get() != objDeclaracion) {
        return nullptr;
    }
    clsGrupoOperadores& anterior = declaraciones[static_cast<size_t>(numero - 2)]->objOperador();
    // A group not yet released still works with its plan and validator; moving them out would
    // leave it without them halfway.
    return anterior.m_booSoltado ? &anterior : nullptr;
}

// Gets the validator ready for a record: its own if there is one, else the one of the released
// predecessor, else a new one. Number and reference are set again each time, because a validator
// handed over still carries those of the other declaration.
void clsGrupoOperadores::CrearValidador()
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    // Every record sets all the validator holds, so one serves the group's records, and those
    // of the declarations after it.
    if (!objValidador) {
        if (clsGrupoOperadores* anterior = Anterior()) {
            objValidador = std::move(anterior->objValidador);
        }
    }
    if (!objValidador) {
        objValidador = std::make_unique<clsValidaciones917>();
    }
    p.PrepararValidador(*objValidador, objDeclaracion->intNumeroDeclaracion);
    objValidador->strReferencia(objDeclaracion->strReferencia);
}

// Adds an error under the group "GRV" with the message of its code. The declaration number and
// reference come from the validator, so CrearValidador must have run before.
void clsGrupoOperadores::Registrar(const std::string& p_strCodigo, Coleccion& p_colErrores)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    p.AgregarError(objValidador->intNumeroDeclaracionProceso(), p_strCodigo, "GRV",
                   p.strMensaje(p_strCodigo, "GRV"), objValidador->strReferencia(), p_colErrores);
}

using Clase = ClaseValor;

// What is worked out once from the "OPERADOR" definition and then reused for each record. Two ways
// of counting meet here: clases, textos, importes, enteros and excede go by the property's index
// in the list, from 0, while lugares and the named places count from 1 within the instance, with 0
// for not found.
struct clsGrupoOperadores::Plan {
    explicit Plan(std::vector<std::string> p_Nombres) : split("OPERADOR", std::move(p_Nombres)) {}

    clsPresentacion* presentacion = nullptr;
    clsPropiedades* propiedades = nullptr;
    // The manager's load number when the plan was built; once it differs, PlanVigente builds the
    // plan anew.
    uint64_t carga = 0;
    // Set as the last step of a full build. A plan left at false is kept on purpose: it records
    // that the quick path cannot serve, so the failed build is not repeated for each record.
    bool valido = false;
    const std::vector<clsPropiedades::Propiedad>* lista = nullptr;
    tramas::clsProcesadorFicheros::PlanObjeto split;
    // The instance is refilled for each record, while the template keeps the values it was created
    // with, to be copied back wherever a record lacks a property.
    plataforma::PColeccion plantilla, instancia;
    Coleccion instancias;      // "OPERADOR" -> instancia, as colOperador holds it
    std::vector<long> lugares; // each property's place in the instance
    long ultimoLugar = 0;      // the greatest of them
    std::vector<Clase> clases;
    std::vector<size_t> convertidos; // the amounts and whole numbers
    // The reader's plan last found to split as this one does.
    const LecturaAdelantada::PlanCorte* corte = nullptr;
    // Indexes into the list, not places in the instance.
    std::vector<size_t> topes2, topes9; // amounts with a limit, by the record kind of their tag
    // Places in the instance of what the rules read.
    long tipo = 0, modelo = 0, ejercicio = 0, nif = 0, pais = 0, numero = 0, nombre = 0, clave = 0, base = 0,
         rectEjercicio = 0, rectPeriodo = 0, rectBase = 0, rectBaseDecl = 0;
    // The declarant's properties the rules read, by their index in its list.
    size_t decEjercicio = 0, decNif = 0, decPeriodo = 0;
    // Where they stand in the declarant's instance, and where that instance stands among its
    // declaration's values, found again whenever the key index is another (held, so that its
    // identity stays its own).
    std::shared_ptr<const void> clavesValores, clavesDeclarante;
    long enValores = 0, enDeclaranteEjercicio = 0, enDeclaranteNif = 0, enDeclarantePeriodo = 0;
    // The places of the compulsory properties; false when one has to be asked to the manager.
    std::vector<long> obligatorios;
    // With false, booObligatoriosLlenos gives no positive answer and the validator's own check
    // runs for each record.
    bool obligatoriosPorLugar = true;

    // One record's values on their way.
    std::vector<std::optional<std::string_view>> textos;
    std::vector<std::string_view> recortados; // the texts without their blanks, where split ahead
    std::vector<Currency> importes;
    std::vector<int32_t> enteros;
    std::vector<char> excede;
    int32_t ejercicioDeclarante = 0;
    // These point into the declarant's own values. They are set again for each record and hold
    // only while those values stay as they are.
    const std::string* nifDeclarante = nullptr;
    const std::string* periodoDeclarante = nullptr;
};

namespace
{
// A text that is one given character: the record kinds are compared millions of times.
bool Es(std::string_view p_strTexto, char p_chr)
{
    return p_strTexto.size() == 1 && p_strTexto[0] == p_chr;
}

// The match is exact, blanks and case included, so callers trim first: "1T" passes, " 1T" and "1t"
// do not.
bool booPeriodoRectificado(const std::string& p_strPeriodo)
{
    return p_strPeriodo == "1T" || p_strPeriodo == "2T" || p_strPeriodo == "3T" || p_strPeriodo == "4T" ||
           p_strPeriodo == "0A";
}

// The index of a property in a definition list, the first that matches as an instance's key.
std::optional<size_t> IndiceEnLista(const std::vector<clsPropiedades::Propiedad>& p_Lista,
                                    std::string_view p_strNombre)
{
    for (size_t k = 0; k < p_Lista.size(); ++k) {
        if (plataforma::IgualesSinCaso(p_Lista[k].strNombre, p_strNombre)) {
            return k;
        }
    }
    return std::nullopt;
}
} // namespace

// Returns the plan for the current definitions, building it when needed, or null when the record
// must go the general way. The plan is tied to the presentation, the property set and the load
// number; a change in one of them makes it stale, since its places were found under the old
// definitions.
clsGrupoOperadores::Plan* clsGrupoOperadores::PlanVigente()
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    if (booSoloRutaGeneral || !p.clsGestorObjetos || !p.clsProcesadorFicheros) {
        return nullptr;
    }
    clsPropiedades& propiedades = p.Propiedades();
    if (!m_objPlan) {
        // The plan serves every declaration of the run: the one before hands it over.
        if (clsGrupoOperadores* anterior = Anterior()) {
            m_objPlan = std::move(anterior->m_objPlan);
        }
    }
    if (m_objPlan && m_objPlan->presentacion == &p && m_objPlan->propiedades == &propiedades &&
        m_objPlan->carga == p.clsGestorObjetos->lngCarga()) {
        // A plan already known to be unfit answers null here at once, without another build.
        return m_objPlan->valido ? m_objPlan.get() : nullptr;
    }
    const auto& lista = propiedades.Lista("OPERADOR");
    std::vector<std::string> nombres;
    for (const auto& propiedad : lista) {
        nombres.push_back(propiedad.strNombre);
    }
    m_objPlan = std::make_unique<Plan>(std::move(nombres));
    Plan& plan = *m_objPlan;
    plan.presentacion = &p;
    plan.propiedades = &propiedades;
    plan.carga = p.clsGestorObjetos->lngCarga();
    plan.lista = &lista;
    // This and the later early returns leave valido at false, so the half-filled plan is never
    // given out.
    if (!propiedades.booCrear("OPERADOR", plan.plantilla) ||
        !propiedades.booCrear("OPERADOR", plan.instancia)) {
        return nullptr;
    }
    plan.instancias.Add(plan.instancia, "OPERADOR");
    plan.lugares = propiedades.Posiciones("OPERADOR", *plan.instancia, clsPropiedades::Donde::Instancia);
    for (size_t k = 0; k < lista.size(); ++k) {
        // A property the instance lacks is added by name, which moves the others.
        if (plan.lugares[k] == 0) {
            // Such an addition would make the stored places point at other properties, so the
            // whole plan is dropped, not just this one.
            return nullptr;
        }
        plan.clases.push_back(ClaseDeValor(lista[k].strTipoMemoria));
        plan.ultimoLugar = std::max(plan.ultimoLugar, plan.lugares[k]);
        if (plan.clases[k] == Clase::Importe || plan.clases[k] == Clase::Entero) {
            plan.convertidos.push_back(k);
        }
        // 1 means compulsory and can be tested by place; 0 needs no test. Any other value depends
        // on something the plan does not hold, so it switches the shortcut off for the whole
        // group.
        if (lista[k].intObligatorio == 1) {
            plan.obligatorios.push_back(plan.lugares[k]);
        } else if (lista[k].intObligatorio != 0) {
            plan.obligatoriosPorLugar = false;
        }
        // The tag ties a limit to a record kind: an IMPORTE property tagged "2" is checked on
        // records of kind 2 only, one tagged "9" on kind 9 only.
        if (lista[k].strTipoDato == "IMPORTE" && lista[k].strTag == "2") {
            plan.topes2.push_back(k);
        }
        if (lista[k].strTipoDato == "IMPORTE" && lista[k].strTag == "9") {
            plan.topes9.push_back(k);
        }
    }
    // Each property the rules read holds the type they read it in, so that no read reports.
    const auto lugar = [&](const char* nombre, const char* tipo) -> long {
        const auto k = IndiceEnLista(lista, nombre);
        return k && lista[*k].strTipoMemoria == tipo ? plan.instancia->Indice(nombre) : 0;
    };
    const std::pair<long*, std::pair<const char*, const char*>> leidas[] = {
        {&plan.tipo, {"TIPO_REG", "STR"}},
        {&plan.modelo, {"MODELO", "LNG"}},
        {&plan.ejercicio, {"EJERCICIO", "LNG"}},
        {&plan.nif, {"NIF_DECLARANTE", "STR"}},
        {&plan.pais, {"NIF_OPERADOR_PAIS", "STR"}},
        {&plan.numero, {"NIF_OPERADOR_NUM", "STR"}},
        {&plan.nombre, {"NOMBRE_OPERADOR", "STR"}},
        {&plan.clave, {"CLAVE_OP", "STR"}},
        {&plan.base, {"BASE_IMPONIBLE", "CUR"}},
        {&plan.rectEjercicio, {"RECT_EJERCICIO", "LNG"}},
        {&plan.rectPeriodo, {"RECT_PERIODO", "STR"}},
        {&plan.rectBase, {"RECT_BASE_IMPONIBLE", "CUR"}},
        {&plan.rectBaseDecl, {"RECT_BASE_IMPONIBLE_DECL", "CUR"}},
    };
    for (const auto& [destino, propiedad] : leidas) {
        if ((*destino = lugar(propiedad.first, propiedad.second)) == 0) {
            return nullptr;
        }
    }
    const auto& declarante = propiedades.Lista("DECLARANTE");
    const auto ejercicio = IndiceEnLista(declarante, "EJERCICIO");
    const auto nif = IndiceEnLista(declarante, "NIF_DECLARANTE");
    const auto periodo = IndiceEnLista(declarante, "PERIODO");
    // Only the year's type is settled here. That the tax number and the period are texts is tested
    // on the values themselves, record by record, in booValidarRapido.
    if (!ejercicio || !nif || !periodo || declarante[*ejercicio].strTipoMemoria != "LNG") {
        return nullptr;
    }
    plan.decEjercicio = *ejercicio, plan.decNif = *nif, plan.decPeriodo = *periodo;
    // Sized once to the number of properties, so that the work on each record writes by index and
    // needs no growth.
    plan.importes.resize(lista.size());
    plan.enteros.resize(lista.size());
    plan.excede.resize(lista.size());
    plan.valido = true;
    return &plan;
}

namespace
{
// Puts the plan's classes in the reader's terms. Whatever is neither an amount nor a whole number
// is left as text.
LecturaAdelantada::Conversion ConversionDe(Clase p_Clase)
{
    return p_Clase == Clase::Importe  ? LecturaAdelantada::Conversion::Importe
           : p_Clase == Clase::Entero ? LecturaAdelantada::Conversion::Entero
                                      : LecturaAdelantada::Conversion::Ninguna;
}
} // namespace

// Makes a copy of the split plan that the advance reader can use on its own, with nothing in it
// pointing to this group's plan. It does not build a plan: until a record has produced a valid
// one, or if the formats asked about are not this presentation's, the answer is null. The change
// count is stored so that booCorteDelPlan can later reject splits made under formats altered
// since.
std::shared_ptr<const LecturaAdelantada::PlanCorte>
clsGrupoOperadores::PlanDeCorte(const tramas::clsProcesadorFicheros& p_objFormatos,
                                uint64_t p_lngCambios) const
{
    if (!m_objPlan || !m_objPlan->valido || !objDeclaracion || !objDeclaracion->objPresentacion ||
        objDeclaracion->objPresentacion->clsProcesadorFicheros != &p_objFormatos) {
        return nullptr;
    }
    auto plan = std::make_shared<LecturaAdelantada::PlanCorte>();
    plan->tipos = {"2", "9"};
    plan->objeto = m_objPlan->split.strObjeto;
    plan->propiedades = m_objPlan->split.colPropiedades;
    for (const Clase c : m_objPlan->clases) {
        plan->conversiones.push_back(ConversionDe(c));
    }
    plan->origen = &p_objFormatos;
    plan->cambios = p_lngCambios;
    return plan;
}

// Tells whether a split made ahead can stand in for the plan's own. The formats are tested on each
// call, because they can change while the copy stays the same; the names and conversions are
// compared in full only when a copy other than the last accepted one arrives.
bool clsGrupoOperadores::booCorteDelPlan(Plan& p_Plan, const LecturaAdelantada::PlanCorte& p_Corte) const
{
    const tramas::clsProcesadorFicheros* formatos = objDeclaracion->objPresentacion->clsProcesadorFicheros;
    // The formats the reader's copy was made of, unchanged since.
    if (p_Corte.origen != formatos || p_Corte.cambios != tramas::lngCambiosFormatos()) {
        return false;
    }
    if (p_Plan.corte == &p_Corte) {
        return true;
    }
    const auto& nombres = p_Plan.split.colPropiedades;
    // Values are matched purely by index, so the names must agree in order as well as in content;
    // otherwise one property would receive another's text.
    if (p_Corte.objeto != p_Plan.split.strObjeto || p_Corte.propiedades != nombres ||
        p_Corte.conversiones.size() != p_Plan.clases.size()) {
        return false;
    }
    for (size_t k = 0; k < p_Plan.clases.size(); ++k) {
        if (p_Corte.conversiones[k] != ConversionDe(p_Plan.clases[k])) {
            return false;
        }
    }
    p_Plan.corte = &p_Corte;
    return true;
}

// A quick look at the compulsory values by place. False does not mean an error, only that this
// look cannot settle the matter: the caller then runs the validator's full check, which decides
// and reports. Blank texts, a zero whole number, a zero amount and values of another type all give
// false; the text "0" counts as filled.
bool clsGrupoOperadores::booObligatoriosLlenos(const Plan& p_Plan) const
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    // The answer can replace the validator's only if both work from the same property set and the
    // same manager.
    if (!p_Plan.obligatoriosPorLugar || objValidador->objPropiedades != p_Plan.propiedades ||
        &p_Plan.propiedades->Gestor() != p.clsGestorObjetos) {
        return false;
    }
    // Only read: the typed look-ups are the instance's own.
    Coleccion& instancia = *p_Plan.instancia;
    for (const long lugar : p_Plan.obligatorios) {
        plataforma::Variant& v = instancia.Item(lugar);
        if (const std::string* t = v.SiTexto()) {
            if (t->find_first_not_of(' ') == std::string::npos) {
                return false;
            }
        } else if (const int32_t* n = v.SiLong()) {
            if (*n == 0) {
                return false;
            }
        } else if (const Currency* c = v.SiImporte()) {
            if (*c == Currency{}) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Entry point for one record. It prepares the validator, settles the kind, tries the quick path
// and falls back to the general one. An error trapped on the way gives false, just as a broken
// rule does.
bool clsGrupoOperadores::booValidar(std::string& p_strRegistro, Coleccion& p_colErrores,
                                    bool p_booNoRectificacion, const LecturaAdelantada::Corte* p_objCorte)
{
    bool fallo = false;
    const bool ok = plataforma::Atrapar("Validar Registro de Operador", [&] {
        CrearValidador();
        std::string tipo = "2";
        if (!p_booNoRectificacion && booEsRectificacion(p_strRegistro)) {
            tipo.assign(1, '9'); // assign: GCC 12 flags a literal here falsely (-Wrestrict)
            if (!p_strRegistro.empty()) {
                // The change is made in the caller's own string: a rectification that arrived as
                // "2..." goes on as "9...", and both the split below and the caller see it so.
                p_strRegistro[0] = '9';
            }
        }
        // False here means "not served", not "wrong record". The quick path may give it only
        // before it has reported an error or touched a total; otherwise the general path would do
        // so a second time.
        if (!booValidarRapido(p_strRegistro, tipo, p_colErrores, fallo, p_objCorte)) {
            ValidarGeneral(p_strRegistro, tipo, p_colErrores, fallo);
        }
    });
    return ok && !fallo;
}

// Checks a record by place. Up to the filling of the instance each doubt returns false and leaves
// the record to ValidarGeneral; from there on errors are reported, totals change and the answer is
// true, with the outcome in p_booFallo. New checks that may give up belong in the first part.
bool clsGrupoOperadores::booValidarRapido(const std::string& p_strRegistro, const std::string& p_strTipo,
                                          Coleccion& p_colErrores, bool& p_booFallo,
                                          const LecturaAdelantada::Corte* p_objCorte)
{
    Plan* plan = PlanVigente();
    if (!plan) {
        return false;
    }
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    const std::string* formato = nullptr;
    // The split may come from three sources: read directly from the reader's values, copied from
    // them after checking their bounds, or made here from the record. The first needs the
    // conversions and an equal line length; the second serves when either is lacking.
    const bool cortado = p_objCorte && booCorteDelPlan(*plan, *p_objCorte->plan) && p_objCorte->formato;
    // Split and converted ahead from a line of this very length: every place lies in the record
    // and every value is at hand, read from the split where it is put.
    const LecturaAdelantada::Corte::Valor* directos =
        cortado && p_objCorte->convertido && p_objCorte->largoLinea == p_strRegistro.size()
            ? p_objCorte->valores
            : nullptr;
    const std::string_view registro(p_strRegistro);
    if (directos) {
        formato = p_objCorte->formato;
    } else if (cortado) {
        // Split ahead by a copy of these very formats.
        plan->textos.resize(plan->lista->size());
        plan->recortados.resize(plan->lista->size());
        for (size_t k = 0; k < plan->textos.size(); ++k) {
            const LecturaAdelantada::Corte::Valor& t = p_objCorte->valores[k];
            if (!t.hay) {
                plan->textos[k].reset();
            } else if (size_t{t.inicio} + t.largo <= registro.size() &&
                       size_t{t.inicioRecortado} + t.largoRecortado <= registro.size()) {
                plan->textos[k] = registro.substr(t.inicio, t.largo);
                plan->recortados[k] = registro.substr(t.inicioRecortado, t.largoRecortado);
            } else {
                return false;
            }
        }
        formato = p_objCorte->formato;
    } else if (!p.clsProcesadorFicheros->booFTO_MAO_Objeto(p_strRegistro, plan->split, plan->textos,
                                                           formato)) {
        return false;
    }
    // The declarant's values, read where the general path reads them.
    const auto& declaraciones = p.colDeclaraciones();
    const long numero = objDeclaracion->intNumeroDeclaracion;
    if (numero < 1 || static_cast<size_t>(numero) > declaraciones.size() ||
        declaraciones[static_cast<size_t>(numero - 1)].get() != objDeclaracion) {
        return false;
    }
    const Coleccion& valores = objDeclaracion->objDeclarante().colValores;
    // A missing identity must force the search: compared alone, it would equal the empty
    // clavesValores of a new plan, and enValores would be used while still 0.
    if (!valores.IdentidadClaves() || valores.IdentidadClaves() != plan->clavesValores.get()) {
        // Dropped before the search and held again only after it succeeds, so that a failed search
        // is not taken for a known place at the next record.
        plan->clavesValores.reset();
        plan->enValores = valores.Indice("DECLARANTE");
        if (plan->enValores == 0) {
            return false;
        }
        plan->clavesValores = valores.ClavesCompartidas();
    }
    const Coleccion* declarante = valores.Item(plan->enValores).ComoPuntero<Coleccion>();
    if (!declarante) {
        return false;
    }
    if (!declarante->IdentidadClaves() || declarante->IdentidadClaves() != plan->clavesDeclarante.get()) {
        // As the digest's positions would give them.
        const auto& propiedades = p.Propiedades().Lista("DECLARANTE");
        plan->clavesDeclarante.reset();
        plan->enDeclaranteEjercicio = declarante->Indice(propiedades[plan->decEjercicio].strNombre);
        plan->enDeclaranteNif = declarante->Indice(propiedades[plan->decNif].strNombre);
        plan->enDeclarantePeriodo = declarante->Indice(propiedades[plan->decPeriodo].strNombre);
        plan->clavesDeclarante = declarante->ClavesCompartidas();
    }
    // Turns place 0, a property the declarant lacks, into null, so that the test below sends the
    // record the general way.
    const auto valor = [&](long lugar) -> const plataforma::Variant* {
        return lugar ? &declarante->Item(lugar) : nullptr;
    };
    const plataforma::Variant* ejercicio = valor(plan->enDeclaranteEjercicio);
    const plataforma::Variant* nif = valor(plan->enDeclaranteNif);
    const plataforma::Variant* periodo = valor(plan->enDeclarantePeriodo);
    // Tested for each record, as the known key index says where a value stands but not what type
    // it has now.
    if (!ejercicio || ejercicio->VarType() != plataforma::TipoVariant::Long || !nif || !nif->SiTexto() ||
        !periodo || !periodo->SiTexto()) {
        return false;
    }
    plan->ejercicioDeclarante = ejercicio->CLng();
    plan->nifDeclarante = nif->SiTexto();
    plan->periodoDeclarante = periodo->SiTexto();

    // Every conversion first: a value that would report sends the record the general way.
    const auto& lista = *plan->lista;
    const auto& textos = plan->textos;
    // Reached when the conversions were made ahead but the line length differs: texts were cut
    // above with their bounds checked, and only the converted figures are taken over.
    if (cortado && p_objCorte->convertido && !directos) {
        for (const size_t k : plan->convertidos) {
            if (plan->clases[k] == Clase::Importe) {
                plan->importes[k] = p_objCorte->valores[k].importe;
            } else {
                plan->enteros[k] = p_objCorte->valores[k].entero;
            }
        }
    }
    // The second half of the condition does not depend on k: with conversions already made, the
    // loop does not run at all.
    for (size_t k = 0; k < lista.size() && !(cortado && p_objCorte->convertido); ++k) {
        if (!textos[k]) {
            continue;
        }
        if (plan->clases[k] == Clase::Importe) {
            const auto c = curTextoACurrencySinAviso(*textos[k]);
            if (!c) {
                return false;
            }
            plan->importes[k] = *c;
        } else if (plan->clases[k] == Clase::Entero) {
            const auto n = lngTextoALongSinAviso(*textos[k]);
            if (!n) {
                return false;
            }
            plan->enteros[k] = *n;
        }
    }
    const std::vector<size_t>& topes = Es(p_strTipo, '2') ? plan->topes2 : plan->topes9;
    // A kind other than 2 or 9 has no list of limits of its own, so it is left to the general
    // path.
    if (!Es(p_strTipo, '2') && !Es(p_strTipo, '9')) {
        return false;
    }
    // The limits are worked out now but reported only after the instance is filled. A later amount
    // in the list may still prove unreadable, and by then no error may have been registered.
    for (const size_t k : topes) {
        std::optional<Currency> importe;
        if (directos) {
            const LecturaAdelantada::Corte::Valor& t = directos[k];
            if (!t.hay) {
                return false;
            }
            importe = plan->clases[k] == Clase::Importe
                          ? t.importe
                          : curTextoACurrencySinAviso(registro.substr(t.inicio, t.largo));
        } else {
            if (!textos[k]) {
                return false;
            }
            importe = plan->importes[k];
            // A property limited as an amount may be held in memory as another type; importes then
            // has no figure for it, so its text is converted here.
            if (plan->clases[k] != Clase::Importe) {
                importe = curTextoACurrencySinAviso(*textos[k]);
            }
        }
        if (!importe) {
            return false;
        }
        // Only the entries of this record's list are fresh. The others may date from a record of
        // the other kind, so excede must be read through the same list.
        plan->excede[k] = booSuperaTope(lista[k].lngNumero, *importe);
    }

    // The instance as a new one filled from the split record would be.
    Coleccion& instancia = *plan->instancia;
    // Every place was found in both: their items are taken by place, checked once.
    if (instancia.Count() < plan->ultimoLugar || plan->plantilla->Count() < plan->ultimoLugar) {
        plataforma::Lanzar(plataforma::errSubindice);
    }
    const auto items = instancia.begin();
    const auto patron = plan->plantilla->begin();
    const size_t n = lista.size();
    for (size_t k = 0; k < n; ++k) {
        const auto lugar = static_cast<std::ptrdiff_t>(plan->lugares[k] - 1);
        plataforma::Variant& v = items[lugar];
        // The value read from the reader's split where it is put, else from the plan's.
        const LecturaAdelantada::Corte::Valor* t = directos ? &directos[k] : nullptr;
        if (t ? !t->hay : !textos[k]) {
            // Without this the instance would still show the previous record's value, as it is
            // reused and not created again.
            v = patron[lugar];
        } else if ((t || cortado) && plan->clases[k] == Clase::Texto) {
            PonerTextoRecortado(v, t ? registro.substr(t->inicioRecortado, t->largoRecortado)
                                     : plan->recortados[k]);
        } else {
            PonerValor(v, plan->clases[k], t ? registro.substr(t->inicio, t->largo) : *textos[k],
                       t ? t->importe : plan->importes[k], t ? t->entero : plan->enteros[k]);
        }
    }

    for (const size_t k : topes) {
        if (plan->excede[k]) {
            // Each report is trapped by itself, so trouble with one does not keep the next from
            // being made; the record fails either way.
            plataforma::Atrapar("Validar Topes Importes", [&] {
                ErrorTopeImporte(p, "OPERADOR", lista[k].strNombre, p_colErrores,
                                 objDeclaracion->intNumeroDeclaracion, objDeclaracion->strReferencia);
            });
            p_booFallo = true;
        }
    }
    // The barcode line of this record is built from the same typed values. Where colOperador
    // still holds the plan's instance under the same keys, a copy would leave it as it is.
    if (colOperador.IdentidadClaves() != plan->instancias.IdentidadClaves() || colOperador.Count() != 1 ||
        colOperador.Item(1).ComoPuntero<Coleccion>() != plan->instancia.get()) {
        colOperador = plan->instancias;
    }
    // The order matters: the validator's check, which can add errors, runs only when the quick
    // look could not settle it.
    if (!booObligatoriosLlenos(*plan) &&
        !objValidador->booValidarDatosObligatorios(*p.clsGestorObjetos, instancia, p_colErrores, "OPERADOR",
                                                   objDeclaracion->strReferencia)) {
        p_booFallo = true;
    }
    // The rules are applied only to a record that passed its limits and compulsory values, the
    // same condition as in ValidarGeneral.
    if (!p_booFallo && !booValidarOperadorRapido(*plan, p_colErrores)) {
        p_booFallo = true;
    }
    // Failed records count too. As each return of false lies above, a record sent to the general
    // path is counted only there.
    ++lngTotalOperadores;
    if ((Es(*formato, '2') || Es(*formato, '9')) && !p_booFallo) {
        const std::string& tipo = *instancia.Item(plan->tipo).SiTexto();
        // Read after the rules, since booValidarOperadorRapido may have stored the amount anew in
        // this same place.
        const Currency importe = instancia.Item(Es(tipo, '9') ? plan->rectBase : plan->base).CCur();
        if (!plataforma::Atrapar("Acumular Datos del Operador", [&] { Acumular(tipo, importe); })) {
            p_booFallo = true;
        }
    }
    // True even for a record with errors: it was dealt with here and must not be checked again.
    return true;
}

// Checks a record by property name, with a new instance each time. A broken limit or missing
// compulsory value does not stop the work, so both kinds of error can show in one pass; the
// operator's rules wait until neither has occurred. A record that cannot be split fails at once
// but is still counted.
void clsGrupoOperadores::ValidarGeneral(std::string& p_strRegistro, const std::string& p_strTipo,
                                        Coleccion& p_colErrores, bool& p_booFallo)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    bool& fallo = p_booFallo;
    std::string formato;
    Coleccion valores;
    if (!p.clsProcesadorFicheros->booFTO_MAO(p_strRegistro, valores, formato)) {
        fallo = true;
    } else {
        // The limits are tested on the split texts, so this must come before valores is replaced
        // by the typed instance.
        if (!booValidarTopesImportes(p, "OPERADOR", valores, p_strTipo, p_colErrores,
                                     objDeclaracion->intNumeroDeclaracion, objDeclaracion->strReferencia)) {
            fallo = true;
        }
        // The split record holds texts; the rules read typed values.
        Coleccion instancias;
        if (!booAgregarObjeto(p.Propiedades(), "OPERADOR", instancias) ||
            !booPasarRegistroAObjeto(p.Propiedades(), valores, instancias, "OPERADOR")) {
            fallo = true;
        }
        valores = instancias;
        // The barcode line of this record is built from the same typed values.
        colOperador = instancias;
        if (!objValidador->booValidarDatosObligatorios(*p.clsGestorObjetos, Instancia(valores, "OPERADOR"),
                                                       p_colErrores, "OPERADOR",
                                                       objDeclaracion->strReferencia)) {
            fallo = true;
        }
        if (!fallo && !booValidarOperador(valores, p_colErrores)) {
            fallo = true;
        }
    }
    ++lngTotalOperadores;
    if ((formato == "2" || formato == "9") && !fallo && !booAcumularDatosOperador(valores)) {
        fallo = true;
    }
}

// Checks the tax number, skipping the work when it is the same as the last one that passed. A
// number that fails is not kept, so each record bearing it is checked and reported afresh. A blank
// one passes here; callers go on to compare it with the declarant's.
bool clsGrupoOperadores::booValidarNifOperador(const std::string& p_strNif, Coleccion& p_colErrores)
{
    if (p_strNif == m_strNifValido || plataforma::TrimVista(p_strNif).empty()) {
        return true;
    }
    utiles::clsValNIF validadorNif;
    validadorNif.strValor(p_strNif);
    if (!objValidador->booValidarNif(validadorNif, p_colErrores, 2)) {
        return false;
    }
    m_strNifValido = p_strNif;
    return true;
}

// Applies the operator's rules to the plan's instance, reading by place. The form "fallo |=
// !check" calls the check even after a failure, so one record can report several errors; turning
// it into a short-circuit would lose the later ones. A rule changed here must change in
// booValidarOperador too.
bool clsGrupoOperadores::booValidarOperadorRapido(Plan& p_Plan, Coleccion& p_colErrores)
{
    bool fallo = false;
    const bool ok = plataforma::Atrapar("", [&] {
        clsValidaciones917& v = *objValidador;
        Coleccion& operador = *p_Plan.instancia;
        // The plan made sure of each type.
        const auto texto = [&](long lugar) -> const std::string& { return *operador.Item(lugar).SiTexto(); };
        const auto entero = [&](long lugar) {
            plataforma::Variant& v = operador.Item(lugar);
            const int32_t* n = v.SiLong();
            return n ? *n : v.CLng();
        };
        fallo |= !v.booValidarModeloEjercicio(entero(p_Plan.modelo), entero(p_Plan.ejercicio),
                                              p_Plan.ejercicioDeclarante, p_colErrores);
        const std::string& nif = texto(p_Plan.nif);
        fallo |= !booValidarNifOperador(nif, p_colErrores);
        // The comparison is exact, with no trimming on either side.
        if (nif != *p_Plan.nifDeclarante) {
            Registrar("839", p_colErrores);
            fallo = true;
        }
        // A reference into the instance, so that the figure stored after a passed check is the one
        // booValidarRapido adds to the totals.
        plataforma::Variant& importe =
            operador.Item(Es(texto(p_Plan.tipo), '2') ? p_Plan.base : p_Plan.rectBase);
        Currency unidades = importe.CCur();
        if (v.booValidarImportes(unidades)) {
            importe = unidades;
        } else {
            fallo = true;
        }
        fallo |= !v.booValidarNifIntracomunitario(texto(p_Plan.pais), texto(p_Plan.numero), p_colErrores);
        fallo |= !v.booValidarClave(texto(p_Plan.clave), p_colErrores);
        clsDeclarante& objDeclarante = objDeclaracion->objDeclarante();
        if (!Es(plataforma::TrimVista(texto(p_Plan.tipo)), '9')) {
            // An ordinary record may not arrive while a rectification spread over several records
            // is still open; booValidarSecuencia sets and clears this flag.
            if (objDeclarante.booOp_Rect_VariosRegistros) {
                Registrar("861", p_colErrores);
                fallo = true;
            }
            fallo |= !v.booValidarCodPaisEjercPeriodo(texto(p_Plan.pais), p_Plan.ejercicioDeclarante,
                                                      *p_Plan.periodoDeclarante, p_colErrores);
            // Leaves only the lambda: ok stays true, and the outcome still rests on the failures
            // gathered so far.
            return;
        }
        const std::string periodo = Trim(texto(p_Plan.rectPeriodo));
        if (!booPeriodoRectificado(periodo)) {
            Registrar("860", p_colErrores);
            fallo = true;
        }
        // A rectification is checked against the year and period it corrects, an ordinary record
        // against those of the declarant.
        fallo |= !v.booValidarCodPaisEjercPeriodo(texto(p_Plan.pais), entero(p_Plan.rectEjercicio), periodo,
                                                  p_colErrores);
        // Called even if earlier rules failed, because it also moves the state that the following
        // records are judged by.
        fallo |= !booValidarSecuencia(texto(p_Plan.clave), texto(p_Plan.numero), texto(p_Plan.nombre),
                                      texto(p_Plan.pais), operador.Item(p_Plan.rectBase).CCur(),
                                      operador.Item(p_Plan.rectBaseDecl).CCur(), p_colErrores);
    });
    return ok && !fallo;
}

// The same rules in the same order as booValidarOperadorRapido, but with values looked up by name,
// so it does not need the fixed places and types a plan demands.
bool clsGrupoOperadores::booValidarOperador(Coleccion& p_colValores, Coleccion& p_colErrores)
{
    bool fallo = false;
    const bool ok = plataforma::Atrapar("", [&] {
        clsPresentacion& p = *objDeclaracion->objPresentacion;
        moldes::clsgestorObjetos& gestor = *p.clsGestorObjetos;
        clsValidaciones917& v = *objValidador;
        moldes::ValoresObjeto& operador = Instancia(p_colValores, "OPERADOR");
        moldes::ValoresObjeto& declarante =
            Instancia(objDeclaracion->objDeclarante().colValores, "DECLARANTE");
        // Takes the text straight from the instance when it is held as one, and otherwise asks the
        // manager for the property.
        auto texto = [&](moldes::ValoresObjeto& o, const std::string& objeto, const std::string& propiedad) {
            if (const plataforma::Variant* v = o.Buscar(propiedad); v && v->SiTexto()) {
                return *v->SiTexto();
            }
            std::string s;
            gestor.RecuperarValor(objeto, propiedad, s, o);
            return s;
        };
        fallo |= !v.booValidarModeloEjercicio(p, p_colValores, p_colErrores, "OPERADOR");
        const std::string nif = texto(operador, "OPERADOR", "NIF_DECLARANTE");
        fallo |= !booValidarNifOperador(nif, p_colErrores);
        if (nif != texto(declarante, "DECLARANTE", "NIF_DECLARANTE")) {
            Registrar("839", p_colErrores);
            fallo = true;
        }
        fallo |= !v.booValidarImportes(p_colValores);
        fallo |= !v.booValidarNifIntracomunitario("OPERADOR", "NIF_OPERADOR_PAIS", "NIF_OPERADOR_NUM",
                                                  p_colValores, p_colErrores);
        fallo |= !v.booValidarClave("OPERADOR", p_colValores, p_colErrores);
        clsDeclarante& objDeclarante = objDeclaracion->objDeclarante();
        if (Trim(texto(operador, "OPERADOR", "TIPO_REG")) != "9") {
            if (objDeclarante.booOp_Rect_VariosRegistros) {
                Registrar("861", p_colErrores);
                fallo = true;
            }
            int32_t ejercicio = 0;
            gestor.RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, declarante);
            fallo |= !v.booValidarCodPaisEjercPeriodo("OPERADOR", "NIF_OPERADOR_PAIS", ejercicio,
                                                      texto(declarante, "DECLARANTE", "PERIODO"),
                                                      p_colValores, p_colErrores);
            return;
        }
        const std::string periodo = Trim(texto(operador, "OPERADOR", "RECT_PERIODO"));
        int32_t ejercicio = 0;
        gestor.RecuperarValor("OPERADOR", "RECT_EJERCICIO", ejercicio, operador);
        if (!booPeriodoRectificado(periodo)) {
            Registrar("860", p_colErrores);
            fallo = true;
        }
        fallo |= !v.booValidarCodPaisEjercPeriodo("OPERADOR", "NIF_OPERADOR_PAIS", ejercicio, periodo,
                                                  p_colValores, p_colErrores);
        Currency base, baseDecl;
        gestor.RecuperarValor("OPERADOR", "RECT_BASE_IMPONIBLE", base, operador);
        gestor.RecuperarValor("OPERADOR", "RECT_BASE_IMPONIBLE_DECL", baseDecl, operador);
        const std::string pais = texto(operador, "OPERADOR", "NIF_OPERADOR_PAIS");
        const std::string numero = texto(operador, "OPERADOR", "NIF_OPERADOR_NUM");
        const std::string nombre = texto(operador, "OPERADOR", "NOMBRE_OPERADOR");
        const std::string clave = texto(operador, "OPERADOR", "CLAVE_OP");
        fallo |= !booValidarSecuencia(clave, numero, nombre, pais, base, baseDecl, p_colErrores);
    });
    return ok && !fallo;
}

// Follows rectifications that take several records. A base of 0 opens a sequence and keeps the
// operator's key, number, name and country; the same operator may then follow with whatever
// amounts. Another operator closes it if either of its amounts is not zero. Example: A with base 0
// opens, A with 100 is accepted and leaves it open, B with 50 closes it; had B brought 0 and 0,
// error 872 would be reported and the sequence would stay open.
bool clsGrupoOperadores::booValidarSecuencia(const std::string& p_strClave, const std::string& p_strNumero,
                                             const std::string& p_strNombre, const std::string& p_strPais,
                                             Currency p_curBase, Currency p_curBaseDecl,
                                             Coleccion& p_colErrores)
{
    clsDeclarante& objDeclarante = objDeclaracion->objDeclarante();
    if (!objDeclarante.booOp_Rect_VariosRegistros) {
        // What an earlier sequence left is cleared first, so a record with a base other than 0
        // leaves no operator stored.
        m_strClave.clear(), m_strNif.clear(), m_strNombre.clear(), m_strPais.clear();
        if (p_curBase == Currency{}) {
            m_strClave = p_strClave, m_strNif = p_strNumero, m_strNombre = p_strNombre, m_strPais = p_strPais;
            objDeclarante.booOp_Rect_VariosRegistros = true;
        }
        return true;
    }
    // The values are stored as they came, so blanks are trimmed on both sides here.
    const bool mismo = Trim(p_strClave) == Trim(m_strClave) && Trim(p_strNumero) == Trim(m_strNif) &&
                       Trim(p_strNombre) == Trim(m_strNombre) && Trim(p_strPais) == Trim(m_strPais);
    if (mismo) {
        return true;
    }
    if (p_curBase != Currency{} || p_curBaseDecl != Currency{}) {
        objDeclarante.booOp_Rect_VariosRegistros = false;
        return true;
    }
    Registrar("872", p_colErrores);
    return false;
}

// Totals for the general path: it reads the kind and the matching amount by name and leaves the
// adding to Acumular, as the quick path does. An error raised there is trapped and returned as
// false.
bool clsGrupoOperadores::booAcumularDatosOperador(Coleccion& p_colValores)
{
    return plataforma::Atrapar("Acumular Datos del Operador", [&] {
        moldes::clsgestorObjetos& gestor = *objDeclaracion->objPresentacion->clsGestorObjetos;
        moldes::ValoresObjeto& operador = Instancia(p_colValores, "OPERADOR");
        std::string tipo;
        gestor.RecuperarValor("OPERADOR", "TIPO_REG", tipo, operador);
        Currency importe;
        gestor.RecuperarValor("OPERADOR", tipo == "9" ? "RECT_BASE_IMPONIBLE" : "BASE_IMPONIBLE", importe,
                              operador);
        Acumular(tipo, importe);
    });
}

// Adds one record to the totals of its kind; whatever is not '9' goes to the intra totals.
void clsGrupoOperadores::Acumular(const std::string& p_strTipo, Currency p_curImporte)
{
    if (Es(p_strTipo, '9')) {
        // The count goes first: if it overflows, Sumar raises the error before the amount is
        // added, and the two totals stay in step.
        intTotal_Rect = Sumar(intTotal_Rect, 1);
        curImp_Rect += p_curImporte;
    } else {
        intTotal_Intra = Sumar(intTotal_Intra, 1);
        curImp_Intra += p_curImporte;
    }
}

} // namespace modimp
