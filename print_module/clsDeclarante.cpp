// The declarant's records.
#include "print_module/clsDeclarante.h"

#include "dll/moldes/ValoresEmpaquetados.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsValidaciones917.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{
constexpr const char* kDeclarante = "DECLARANTE";
}

// The vectors textos, clases, importes and enteros run parallel to lista: index k is the same
// property in each. The plan outlives a record, so its room is reused, and what one record left in
// it must not be taken for the next one's.
struct clsDeclarantesAbiertos::PlanCarga {
    using Clase = ClaseValor;
    PlanCarga(const std::vector<clsPropiedades::Propiedad>& p_Lista, std::vector<std::string> p_Nombres)
        : lista(&p_Lista), split(kDeclarante, std::move(p_Nombres))
    {
    }
    const std::vector<clsPropiedades::Propiedad>* lista; // the run's, which stays where it is
    tramas::clsProcesadorFicheros::PlanObjeto split;
    // Views own no characters: they serve while the text they were cut from lives, that is, within
    // the load of one record. An empty optional is a field the record does not carry, and its
    // property keeps its value.
    std::vector<std::optional<std::string_view>> textos;
    std::vector<Clase> clases;
    std::vector<size_t> topes; // the amounts a record "1" checks against their digits
    std::vector<plataforma::Currency> importes;
    std::vector<int32_t> enteros;
};

clsDeclarantesAbiertos::clsDeclarantesAbiertos() = default;
clsDeclarantesAbiertos::~clsDeclarantesAbiertos() = default;

// Keeps m_colAbiertos in order of use. With A, B, C open, using A rotates the list to B, C, A;
// using C again returns at once.
void clsDeclarantesAbiertos::Usado(clsDeclarante& p_objDeclarante)
{
    auto& v = m_colAbiertos;
    if (!v.empty() && v.back() == &p_objDeclarante) {
        return;
    }
    const auto it = std::find(v.begin(), v.end(), &p_objDeclarante);
    if (it != v.end()) {
        std::rotate(it, it + 1, v.end());
        return;
    }
    v.push_back(&p_objDeclarante);
    if (v.size() > kAbiertos) {
        clsDeclarante* antiguo = v.front();
        // Taken off the list before packing, so that the list stays at kAbiertos even when packing
        // is refused. One left open this way comes back to the list at its next colAbiertos.
        v.erase(v.begin());
        // One that cannot be packed (another holds its values) stays open.
        std::vector<std::pair<long, Variant>> ninguno;
        antiguo->booEmpaquetar(ninguno, antiguo->m_objAbiertos);
    }
}

// Called on packing and on destruction: the list holds bare pointers, and one left behind would
// dangle. A declarant that is not listed is no error.
void clsDeclarantesAbiertos::Quitar(const clsDeclarante& p_objDeclarante)
{
    const auto it = std::find(m_colAbiertos.begin(), m_colAbiertos.end(), &p_objDeclarante);
    if (it != m_colAbiertos.end()) {
        m_colAbiertos.erase(it);
    }
}

// Looks in three steps, cheapest first: the last model given, by key identity and order; the kept
// models, by their keys; and at last a new one. Sharing matters because each packed declarant
// holds its model for as long as it holds its bytes.
std::shared_ptr<const Coleccion> clsDeclarantesAbiertos::Modelo(const Coleccion& p_colInstancia,
                                                                const std::vector<size_t>& p_colOrden)
{
    const size_t n = p_colOrden.size();
    const void* claves = p_colInstancia.IdentidadClaves();
    // Comparing addresses is enough because m_objUltimo.claves owns the key index: while it is
    // held, no other index can be given that address. A null identity proves nothing and goes on
    // to the search.
    if (m_objUltimo.modelo && claves && m_objUltimo.claves.get() == claves &&
        m_objUltimo.orden == p_colOrden) {
        return m_objUltimo.modelo;
    }
    const auto recordar = [&](const std::shared_ptr<const Coleccion>& modelo) {
        if (claves) {
            m_objUltimo.claves = p_colInstancia.ClavesCompartidas();
            m_objUltimo.orden = p_colOrden;
            m_objUltimo.modelo = modelo;
        }
        return modelo;
    };
    const auto iguales = [&](const Coleccion& modelo) {
        if (static_cast<size_t>(modelo.Count()) != n) {
            return false;
        }
        bool enOrden = true;
        for (size_t i = 0; enOrden && i < n; ++i) {
            enOrden = p_colOrden[i] == i;
        }
        // The instance opened from this model and not changed since has its very keys.
        if (enOrden && modelo.IdentidadClaves() != nullptr &&
            modelo.IdentidadClaves() == p_colInstancia.IdentidadClaves()) {
            return true;
        }
        // The slow comparison, key by key. Places in p_colOrden count from 0 and Clave counts from
        // 1, hence the + 1 on both sides: with the order 0, 2, 1, the model's second key must
        // equal the instance's third.
        for (size_t i = 0; i < n; ++i) {
            if (modelo.Clave(static_cast<long>(i) + 1) !=
                p_colInstancia.Clave(static_cast<long>(p_colOrden[i]) + 1)) {
                return false;
            }
        }
        return true;
    };
    for (const auto& m : m_colModelos) {
        if (iguales(*m)) {
            return recordar(m);
        }
    }
    auto modelo = std::make_shared<Coleccion>();
    modelo->Reservar(static_cast<long>(n), true);
    for (const size_t lugar : p_colOrden) {
        modelo->Add(Variant(), p_colInstancia.Clave(static_cast<long>(lugar) + 1));
    }
    // Instances of some other shape keep a model each rather than slow the search.
    if (m_colModelos.size() < kModelos) {
        m_colModelos.push_back(modelo);
    }
    return recordar(modelo);
}

clsDeclarante::clsDeclarante() = default;

clsDeclarante::~clsDeclarante()
{
    // Null until the first packing succeeds; before that the declarant has not entered the list
    // through colAbiertos, so there is nothing to take out.
    if (m_objAbiertos) {
        m_objAbiertos->Quitar(*this);
    }
}

// Needs a packing to have been done, since m_objModelo is followed unchecked; m_booAbierto turns
// false there alone. The member bytes are left as they were, so Leer can open a copy without
// changing the declarant's state.
std::shared_ptr<Coleccion> clsDeclarante::Desempaquetar() const
{
    auto instancia = std::make_shared<Coleccion>(Coleccion::ConClavesDe(*m_objModelo));
    if (!moldes::booDesempaquetarValores(m_strEmpaquetados, *instancia)) {
        // Its own bytes always open: this would be a fault of the packing.
        plataforma::Lanzar(plataforma::errLlamadaNoValida, "Los valores del declarante no se pueden abrir");
    }
    return instancia;
}

void clsDeclarante::Leer(const std::function<void(const Coleccion&)>& p_Lector)
{
    if (m_booAbierto) {
        p_Lector(colAbiertos());
        return;
    }
    Coleccion valores;
    // Wrapped under the same key as in m_colValores, so the reader finds one shape whether the
    // declarant was open or packed.
    valores.Add(Desempaquetar(), kDeclarante);
    p_Lector(valores);
}

// Every access through colValores comes here. Usado may pack another declarant, which empties that
// one's collection, but not this one, just placed last in the list.
Coleccion& clsDeclarante::colAbiertos()
{
    if (!m_booAbierto) {
        m_colValores.Add(Desempaquetar(), kDeclarante);
        m_booAbierto = true;
    }
    if (m_objAbiertos) {
        m_objAbiertos->Usado(*this);
    }
    return m_colValores;
}

// Checks and packs into the shared buffer first and touches the members afterwards, so each false
// return leaves the values and p_colCambios as they were. A declarant already packed also gets
// false.
bool clsDeclarante::booEmpaquetar(std::vector<std::pair<long, Variant>>& p_colCambios,
                                  const std::shared_ptr<clsDeclarantesAbiertos>& p_objAbiertos)
{
    if (!m_booAbierto || !p_objAbiertos || m_colValores.Count() != 1 ||
        m_colValores.Clave(1) != kDeclarante) {
        return false;
    }
    const std::shared_ptr<plataforma::Objeto> objeto = m_colValores.Item(1).Objeto_();
    const auto* instancia = dynamic_cast<const Coleccion*>(objeto.get());
    // Held here and in the item alone: nobody keeps it to read or change later.
    if (!instancia || objeto.use_count() != 2) {
        return false;
    }
    const size_t n = static_cast<size_t>(instancia->Count());
    // The last change of each item, by its place before them; the items changed go last in
    // the order of their last change, the others keep theirs.
    std::vector<long> ultimo(n, -1);
    // With four items and changes to places 2, 4 and 2 again, ultimo becomes -1, 2, -1, 1. The
    // order is then 0, 2, 3, 1: the untouched items, place 4 with its change, and place 2 with its
    // second change; its first is dropped.
    for (size_t j = 0; j < p_colCambios.size(); ++j) {
        const long posicion = p_colCambios[j].first;
        if (posicion < 1 || static_cast<size_t>(posicion) > n) {
            return false;
        }
        ultimo[static_cast<size_t>(posicion - 1)] = static_cast<long>(j);
    }
    std::vector<size_t> orden;
    // Pointers into the instance and into p_colCambios, not copies: neither may change until the
    // bytes are made.
    std::vector<const Variant*> items;
    orden.reserve(n);
    items.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (ultimo[i] < 0) {
            orden.push_back(i);
            items.push_back(&instancia->Item(static_cast<long>(i) + 1));
        }
    }
    for (size_t j = 0; j < p_colCambios.size(); ++j) {
        const size_t lugar = static_cast<size_t>(p_colCambios[j].first - 1);
        if (ultimo[lugar] == static_cast<long>(j)) {
            orden.push_back(lugar);
            items.push_back(&p_colCambios[j].second);
        }
    }
    std::string& bytes = p_objAbiertos->strBufer;
    if (!moldes::booEmpaquetarValores(items, bytes)) {
        return false;
    }
    // Opened and left as it was: its bytes and keys are those it was opened from.
    const bool igual = m_objModelo && p_colCambios.empty() &&
                       instancia->IdentidadClaves() == m_objModelo->IdentidadClaves() &&
                       bytes == m_strEmpaquetados;
    if (!igual) {
        // Must come before m_colValores is emptied, and with the same order as items: the model's
        // keys and the packed values are matched by place alone.
        m_objModelo = p_objAbiertos->Modelo(*instancia, orden);
        m_strEmpaquetados = std::string(bytes); // of its very size
    }
    m_objAbiertos = p_objAbiertos;
    m_objAbiertos->Quitar(*this);
    m_colValores = Coleccion();
    m_booAbierto = false;
    p_colCambios.clear();
    return true;
}

// Reading through colValores opens a packed declarant and may pack another one, so this is no look
// without effects as Leer is.
int32_t clsDeclarante::lngEjercicio()
{
    return plataforma::Atrapar("EJERCICIO", int32_t{0}, [&] {
        int32_t ejercicio = 0;
        objDeclaracion->objPresentacion->clsGestorObjetos->RecuperarValor(
            "DECLARANTE", "EJERCICIO", ejercicio, Instancia(colValores, "DECLARANTE"));
        return ejercicio;
    });
}

bool clsDeclarante::booCargarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                                      const std::string& p_strTipo, bool& p_booDeclaranteCorrecto)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    if (p_strTipo == "1" && !booAgregarObjeto(p.Propiedades(), "DECLARANTE", colValores)) {
        return false;
    }
    // A record "1" must be the first and any other type the second; a third is refused whatever
    // its type.
    const int esperados = p_strTipo == "1" ? 0 : 1;
    if (intRegistros != esperados) {
        return false;
    }
    // Counted before the load is tried, so a record whose load fails still takes its turn.
    ++intRegistros;
    bool correcto = plataforma::Atrapar("Cargar Registro Declarante", [&] {
        // False here is not an error: the general way below starts again from the record's text.
        if (!booSoloRutaGeneral && booCargarRapido(p, p_strRegistro, p_strTipo)) {
            return true;
        }
        plataforma::Coleccion mao;
        std::string formato;
        if (!p.clsProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) {
            return false;
        }
        if (p_strTipo == "1" &&
            !booValidarTopesImportes(p, "DECLARANTE", mao, "1", p_colErrores,
                                     objDeclaracion->intNumeroDeclaracion, objDeclaracion->strReferencia)) {
            return false;
        }
        return booPasarRegistroAObjeto(p.Propiedades(), mao, colValores, "DECLARANTE");
    });
    // Validation waits for the "8" because its rules look at the values of both records together.
    if (correcto && p_strTipo == "8") {
        correcto = booValidarRegistroDeclarante(p_colErrores, p_booDeclaranteCorrecto);
    }
    return correcto;
}

// Works in passes: split the record, check the limits of a "1", find the places, convert every
// number, and only then write. All the false returns lie before the writing, which is what lets
// the general way start from an untouched instance.
bool clsDeclarante::booCargarRapido(clsPresentacion& p, const std::string& p_strRegistro,
                                    const std::string& p_strTipo)
{
    using Plan = clsDeclarantesAbiertos::PlanCarga;
    const std::shared_ptr<clsDeclarantesAbiertos>& abiertos = p.DeclarantesAbiertos();
    if (!abiertos || !p.clsProcesadorFicheros) {
        return false;
    }
    const auto& lista = p.Propiedades().Lista(kDeclarante);
    std::unique_ptr<Plan>& plan = abiertos->objPlan;
    // The plan is tied to the address of the property list: made for the first record and made
    // again if another list turns up.
    if (!plan || plan->lista != &lista) {
        std::vector<std::string> nombres;
        nombres.reserve(lista.size());
        for (const auto& propiedad : lista) {
            nombres.push_back(propiedad.strNombre);
        }
        plan = std::make_unique<Plan>(lista, std::move(nombres));
        for (size_t k = 0; k < lista.size(); ++k) {
            plan->clases.push_back(ClaseDeValor(lista[k].strTipoMemoria));
            if (lista[k].strTipoDato == "IMPORTE" && lista[k].strTag == "1") {
                plan->topes.push_back(k);
            }
        }
        plan->importes.resize(lista.size());
        plan->enteros.resize(lista.size());
    }
    const std::string* formato = nullptr;
    if (!p.clsProcesadorFicheros->booFTO_MAO_Objeto(p_strRegistro, plan->split, plan->textos, formato) ||
        plan->textos.size() != lista.size()) {
        return false;
    }
    const auto& textos = plan->textos;
    // A limit the record lacks or passes is said by the general way.
    if (p_strTipo == "1") {
        // An amount missing from a record "1" is enough to leave the fast way, though elsewhere a
        // missing field is just skipped.
        for (const size_t k : plan->topes) {
            if (!textos[k]) {
                return false;
            }
            const std::optional<plataforma::Currency> importe = curTextoACurrencySinAviso(*textos[k]);
            if (!importe || booSuperaTope(lista[k].lngNumero, *importe)) {
                return false;
            }
        }
    }
    Variant* item = static_cast<Coleccion&>(colValores).Buscar(kDeclarante);
    Coleccion* instancia = item ? item->ComoPuntero<Coleccion>() : nullptr;
    if (!instancia) {
        return false;
    }
    const std::vector<long>& lugares =
        p.Propiedades().Posiciones(kDeclarante, *instancia, clsPropiedades::Donde::Instancia);
    // Every number first: one that would speak, or a property the instance lacks, sends the
    // record the general way with nothing changed.
    for (size_t k = 0; k < lista.size(); ++k) {
        if (!textos[k]) {
            continue;
        }
        if (lugares[k] == 0) {
            return false;
        }
        if (plan->clases[k] == Plan::Clase::Importe) {
            const auto c = curTextoACurrencySinAviso(*textos[k]);
            if (!c) {
                return false;
            }
            plan->importes[k] = *c;
        } else if (plan->clases[k] == Plan::Clase::Entero) {
            const auto n = lngTextoALongSinAviso(*textos[k]);
            if (!n) {
                return false;
            }
            plan->enteros[k] = *n;
        }
    }
    // Then the values, each in the place of the old one and of its kind.
    for (size_t k = 0; k < lista.size(); ++k) {
        if (!textos[k]) {
            continue;
        }
        // For a field of another class, importes[k] and enteros[k] may still hold an earlier
        // record's numbers, so the class must go with them.
        PonerValor(instancia->Item(lugares[k]), plan->clases[k], *textos[k], plan->importes[k],
                   plan->enteros[k]);
    }
    return true;
}

// Gives two answers. Missing mandatory data makes the return false, leaves p_booDeclaranteCorrecto
// alone and skips the cross-record rules. A broken rule clears p_booDeclaranteCorrecto while the
// return stays true, so the record still counts as loaded.
bool clsDeclarante::booValidarRegistroDeclarante(plataforma::Coleccion& p_colErrores,
                                                 bool& p_booDeclaranteCorrecto)
{
    bool correcto = true;
    const bool ok = plataforma::Atrapar("Validar Declarante", [&] {
        clsPresentacion& p = *objDeclaracion->objPresentacion;
        clsValidaciones917 validador;
        p.PrepararValidador(validador, objDeclaracion->intNumeroDeclaracion);
        if (!validador.booValidarDatosObligatorios(*p.clsGestorObjetos, Instancia(colValores, "DECLARANTE"),
                                                   p_colErrores, "DECLARANTE", "")) {
            correcto = false;
            return;
        }
        // Null tells the validator that no presenter record has been loaded to compare with.
        clsPresentacion* conPresentador = p.objPresentador().colRegistros.empty() ? nullptr : &p;
        if (!validador.booValidarDeclarante(colValores, conPresentador, p_colErrores)) {
            p_booDeclaranteCorrecto = false;
        }
    });
    // When the validation itself could not finish, both answers are negative.
    if (!ok) {
        p_booDeclaranteCorrecto = false;
    }
    return ok && correcto;
}

} // namespace modimp
