// Each member traps its own failures under its own title and goes on with its next step, as
// the wizard expects; the store side opens one transaction at the start of the import run
// and the wizard's end of run confirms it, or undoes it after a failure or a cancellation.
#include "main/presentacion/clsImportador.h"

#include "main/arranque/ListasCodigo.h"
#include "main/validacion/ErrorValidacion.h"

#include "dll/ingesta/clsGesImportacion.h"
#include "dll/tramas/clsFPFichero.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cctype>

namespace principal
{
namespace
{
using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Variant;

// An entity's map in a record's chain, which holds the record's own first and its parents
// after it: a key spelt as asked for is the one the look-up by key would find (keys are unique
// without case), so the first places are looked at before the key index.
const Variant& EnCadena(const Coleccion& p_DatosMac, std::string_view entidad)
{
    for (long i = 1; i <= std::min(p_DatosMac.Count(), 2L); ++i)
        if (p_DatosMac.Clave(i) == entidad)
            return p_DatosMac.Item(i);
    return p_DatosMac.Item(entidad);
}

const Coleccion& Mac(const Coleccion& p_DatosMac, const char* entidad)
{
    return *EnCadena(p_DatosMac, entidad).Como<Coleccion>();
}

std::string ValorMac(const Coleccion& mac, const std::string& clave)
{
    const Variant* v = mac.Buscar(clave);
    return v ? plataforma::UCase(plataforma::Trim(v->CStr())) : std::string();
}

PColeccion Bolsa(std::initializer_list<std::pair<const char*, PColeccion>> items)
{
    auto bolsa = NuevaColeccion();
    for (const auto& [clave, inst] : items)
        bolsa->Add(Variant(inst), clave);
    return bolsa;
}

// The names every operation's checks and save ask for, made once rather than from a literal at
// each call.
const std::string kOperacion = "OPERACION", kPais = "PAIS", kCodPais = "COD_PAIS", kNifCom = "NIF_COM",
                  kClave = "CLAVE";

// The properties a first (declared) record gives to both sides of the pending rectification.
const char* const kIdentificacion[] = {"COD_PAIS", "NIF_COM", "NOM", "CLAVE"};
} // namespace

clsImportador::clsImportador(iModeloImportacion& p_objModelo, clsGestorValidar917& p_objValidador,
                             std::shared_ptr<moldes::clsgestorObjetos> p_objGestorObjetos)
    : m_objModelo(p_objModelo), m_objValidador(p_objValidador),
      m_gestor(std::move(p_objGestorObjetos)), m_lugarCodPais{kOperacion, kCodPais}, m_lugarPais{kOperacion,
                                                                                                 kPais}
{
}

// The formats the identification of special records reads, loaded once for a run.
struct clsImportador::FormatosEspeciales {
    std::string strFichero;
    bool booPersonalizado = false;
    tramas::clsFPFichero fp;
    tramas::clsProcesadorFicheros proc;
};

clsImportador::~clsImportador() = default;

std::string clsImportador::Mensaje(long p_lngNumero) const
{
    if (fnMensaje)
        return fnMensaje(p_lngNumero);
    // The table does not change during a run; every record names the same few messages.
    auto& texto = m_colMensajes[{strIdioma, p_lngNumero}];
    if (!texto)
        texto = ListasCodigo::strObtenerMensaje("CLS", p_lngNumero, strIdioma);
    return *texto;
}

// ---- Value conversion --------------------------------------------------------------------

std::string clsImportador::ClaveCampo(CampoClave p_Campo)
{
    const auto hecha = m_colClavesCampo.find(p_Campo);
    if (hecha != m_colClavesCampo.end())
        return hecha->second;
    static const std::pair<const char*, const char*> propiedades[] = {
        {"DECLARANTE", "NIF"},
        {"DECLARACION", "EJERCICIO"},
        {"DECLARACION", "COD_PERIODO"},
        {"DATOS_ADICIONALES_R2", "NIF_DECL"},
    };
    const auto& [objeto, propiedad] = propiedades[p_Campo];
    // Definitions that do not carry the operation's declarant NIF keep it in field 44.
    std::string tipo;
    int32_t longitud = 0;
    const int32_t contador = m_gestor->booTipoYNumero(objeto, propiedad, tipo, longitud)
                                 ? m_gestor->lngContador(objeto, propiedad)
                                 : 0;
    const std::string clave = "K_" + std::to_string(contador > 0               ? contador
                                                    : p_Campo == kNifOperacion ? 44
                                                                               : 0);
    return m_colClavesCampo.emplace(p_Campo, clave).first->second;
}

clsImportador::PlanObjeto& clsImportador::Plan(const std::string& p_strObjeto)
{
    // Records of one kind come in runs: the last plan asked for is told by its name alone.
    if (m_planUltimo && m_planUltimo->first == p_strObjeto)
        return m_planUltimo->second;
    const auto hecho = m_planes.find(p_strObjeto);
    if (hecho != m_planes.end()) {
        m_planUltimo = &*hecho;
        return hecho->second;
    }
    PlanObjeto plan;
    m_gestor->booCrearObjeto(p_strObjeto, plan.plantilla);
    Coleccion propiedades;
    m_gestor->ObtenerListaPropiedades(p_strObjeto, propiedades);
    for (const auto& p : propiedades) {
        PasoConversion paso;
        paso.strPropiedad = p.CStr();
        const std::string tag = m_gestor->strTag(p_strObjeto, paso.strPropiedad);
        const std::string prefijo = plataforma::Left(tag, 3);
        // A rectification record carries its declared data at the fields its "RD_" tags
        // name, whether or not a declarant came before it in the file; the rectified data
        // come from a second record through the same fields.
        if (prefijo == "RR_")
            continue;
        // "RD_" names a field only with two digits after it; alone it only marks the declared
        // side, whose field is the property's own counter.
        const bool campoDeMarca = prefijo == "RD_" && tag.size() == 5 &&
                                  std::isdigit(static_cast<unsigned char>(tag[3])) &&
                                  std::isdigit(static_cast<unsigned char>(tag[4]));
        const long contador = m_gestor->lngContador(p_strObjeto, paso.strPropiedad);
        // A property that no record field carries keeps its default (counter 0 names no field).
        if (!campoDeMarca && contador <= 0)
            continue;
        paso.strClave = campoDeMarca ? "K_" + plataforma::Right(tag, 2) : "K_" + std::to_string(contador);
        paso.strTipo = m_gestor->strTipoMemoria(p_strObjeto, paso.strPropiedad);
        paso.booCentimos = tag == "CENT";
        paso.lngHueco = plan.plantilla.Indice(paso.strPropiedad);
        paso.chrClase = paso.strTipo == "CUR"   ? 'C'
                        : paso.strTipo == "STR" ? 'S'
                        : paso.strTipo == "LNG" ? 'L'
                                                : 0;
        if (paso.chrClase)
            plan.pasos.push_back(std::move(paso));
    }
    m_planUltimo = &*m_planes.emplace(p_strObjeto, std::move(plan)).first;
    return m_planUltimo->second;
}

void clsImportador::PosicionesMac(PlanObjeto& p_Plan, const Coleccion& p_Mac)
{
    const void* claves = p_Mac.IdentidadClaves();
    if (claves && claves == p_Plan.clavesMac.get())
        return;
    p_Plan.posicionesMac.clear();
    p_Plan.escritos.assign(static_cast<size_t>(p_Plan.plantilla.Count()) + 1, false);
    for (const auto& paso : p_Plan.pasos) {
        p_Plan.posicionesMac.push_back(p_Mac.Indice(paso.strClave));
        if (p_Plan.posicionesMac.back() != 0 && paso.lngHueco > 0)
            p_Plan.escritos[static_cast<size_t>(paso.lngHueco)] = true;
    }
    p_Plan.clavesMac = claves ? p_Mac.ClavesCompartidas() : nullptr;
}

bool clsImportador::booObtenerObjetoDesdeMAC(const Coleccion& p_Mac, Coleccion& p_Objeto,
                                             const std::string& p_strObjeto)
{
    return plataforma::Atrapar("Obtener Objeto desde MAC", [&] {
        bool ok = true;
        // The properties' tags, counters and types are read once per object, not per record;
        // the maps of one record format share their keys, so each field is found once.
        m_lngPasoLlenado = 0;
        PlanObjeto& plan = Plan(p_strObjeto);
        PosicionesMac(plan, p_Mac);
        // A copy of the new instance holds its properties where the plan found them.
        const bool enSuSitio =
            p_Objeto.IdentidadClaves() && p_Objeto.IdentidadClaves() == plan.plantilla.IdentidadClaves();
        for (size_t i = 0; i < plan.pasos.size(); ++i) {
            m_lngPasoLlenado = i;
            const PasoConversion& paso = plan.pasos[i];
            if (plan.posicionesMac[i] == 0)
                continue;
            const Variant& v = p_Mac.Item(plan.posicionesMac[i]);
            std::string propio;
            const std::string* leido = v.SiTexto();
            if (!leido)
                leido = &(propio = v.CStr());
            const std::string& texto = *leido;
            // The plan made the value of the property's memory type: it goes straight into
            // the instance's slot (a text into the text there, in its own buffer); a slot the
            // instance lacks goes through the manager's check.
            Variant* hueco = enSuSitio && paso.lngHueco > 0 ? &p_Objeto.Item(paso.lngHueco)
                                                            : p_Objeto.Buscar(paso.strPropiedad);
            if (paso.chrClase == 'S' && hueco && booAtajos)
                if (std::string* propioTexto = hueco->SiTexto()) {
                    propioTexto->assign(plataforma::TrimVista(texto));
                    continue;
                }
            Variant valor;
            if (paso.chrClase == 'C') {
                const double numero = plataforma::Val(texto);
                valor =
                    paso.booCentimos ? Currency::desdeDouble(numero / 100.0) : Currency::desdeDouble(numero);
            } else if (paso.chrClase == 'S') {
                valor = plataforma::Trim(texto);
            } else {
                valor = static_cast<int32_t>(plataforma::CLng(plataforma::Val(texto)));
            }
            if (hueco)
                *hueco = std::move(valor);
            else
                ok = m_gestor->AsignarValor(p_strObjeto, paso.strPropiedad, valor, p_Objeto) && ok;
        }
        m_lngPasoLlenado = plan.pasos.size();
        return ok;
    });
}

PColeccion clsImportador::Instancia(const std::string& p_strObjeto, const Coleccion& p_Mac)
{
    // A new instance is a copy of one made once with the definition's defaults.
    auto inst = std::make_shared<Coleccion>(Plan(p_strObjeto).plantilla);
    booObtenerObjetoDesdeMAC(p_Mac, *inst, p_strObjeto);
    return inst;
}

PColeccion clsImportador::Instancia(const std::string& p_strObjeto, const Coleccion& p_Mac,
                                    PColeccion& p_colGuardada)
{
    PlanObjeto& plan = Plan(p_strObjeto);
    const Coleccion& plantilla = plan.plantilla;
    // Slot by slot the defaults take their places in the texts already there; an instance
    // whose keys changed, or that another holds, is not touched.
    if (!booAtajos || !p_colGuardada || p_colGuardada.use_count() != 1 || !plantilla.IdentidadClaves() ||
        p_colGuardada->IdentidadClaves() != plantilla.IdentidadClaves() ||
        p_colGuardada->Count() != plantilla.Count())
        return p_colGuardada = Instancia(p_strObjeto, p_Mac);
    Coleccion& inst = *p_colGuardada;
    // The slots the map's fields are written into need not take their defaults first.
    PosicionesMac(plan, p_Mac);
    for (long i = 1; i <= plantilla.Count(); ++i)
        if (!plan.escritos[static_cast<size_t>(i)])
            inst.Item(i) = plantilla.Item(i);
    // A fill cut short by a failure leaves the slots of the steps it did not reach with their
    // defaults, as in a new instance.
    if (!booObtenerObjetoDesdeMAC(p_Mac, inst, p_strObjeto))
        for (size_t i = m_lngPasoLlenado; i < plan.pasos.size(); ++i)
            if (plan.posicionesMac[i] != 0 && plan.pasos[i].lngHueco > 0)
                inst.Item(plan.pasos[i].lngHueco) = plantilla.Item(plan.pasos[i].lngHueco);
    return p_colGuardada;
}

bool clsImportador::booEsTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    // A few properties are asked for, over and over: looked for without making a key.
    for (const auto& [objeto, propiedad, texto] : m_colEsTexto)
        if (propiedad == p_strPropiedad && objeto == p_strObjeto)
            return texto;
    const bool texto = m_gestor->strTipoMemoria(p_strObjeto, p_strPropiedad) == "STR";
    m_colEsTexto.emplace_back(p_strObjeto, p_strPropiedad, texto);
    return texto;
}

std::string* clsImportador::HuecoTexto(LugarTexto& p_Lugar, Coleccion& p_Objeto)
{
    if (!p_Lugar.booHecho) {
        const Coleccion& plantilla = Plan(p_Lugar.strObjeto).plantilla;
        p_Lugar.claves = plantilla.IdentidadClaves();
        p_Lugar.lngHueco =
            booEsTexto(p_Lugar.strObjeto, p_Lugar.strPropiedad) ? plantilla.Indice(p_Lugar.strPropiedad) : 0;
        p_Lugar.booHecho = true;
    }
    // An instance of another key index, or whose slot holds no text, goes the plain way.
    if (!booAtajos || p_Lugar.lngHueco == 0 || !p_Lugar.claves ||
        p_Objeto.IdentidadClaves() != p_Lugar.claves)
        return nullptr;
    return p_Objeto.Item(p_Lugar.lngHueco).SiTexto();
}

std::string clsImportador::PaisOperacion(Coleccion& p_Oper)
{
    const std::string* codigo = HuecoTexto(m_lugarCodPais, p_Oper);
    return DescripcionLista("PAISES", codigo ? *codigo : Texto(kOperacion, kCodPais, p_Oper), false);
}

void clsImportador::AsignarPais(std::string p_strPais, Coleccion& p_Oper)
{
    if (std::string* hueco = HuecoTexto(m_lugarPais, p_Oper))
        *hueco = std::move(p_strPais);
    else
        AsignarTexto(kOperacion, kPais, std::move(p_strPais), p_Oper);
}

void clsImportador::AsignarTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 std::string p_strValor, Coleccion& p_Objeto)
{
    Variant* hueco = booEsTexto(p_strObjeto, p_strPropiedad) ? p_Objeto.Buscar(p_strPropiedad) : nullptr;
    if (hueco && hueco->SiTexto())
        *hueco = Variant(std::move(p_strValor));
    else
        m_gestor->AsignarValor(p_strObjeto, p_strPropiedad, Variant(std::move(p_strValor)), p_Objeto);
}

std::string clsImportador::Texto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const Coleccion& p_Objeto)
{
    // A text property holding its text is read as the manager would read it.
    if (booEsTexto(p_strObjeto, p_strPropiedad))
        if (const Variant* hueco = p_Objeto.Buscar(p_strPropiedad))
            if (const std::string* t = hueco->SiTexto())
                return *t;
    std::string v;
    m_gestor->RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
    return v;
}

int32_t clsImportador::Entero(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                              const Coleccion& p_Objeto)
{
    int32_t v = 0;
    m_gestor->RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
    return v;
}

Currency clsImportador::Importe(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const Coleccion& p_Objeto)
{
    Currency v;
    m_gestor->RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
    return v;
}

bool clsImportador::booDarFormatoDeclarante(Coleccion& p_Declarante)
{
    return plataforma::Atrapar("Dar Formato Declarante", [&] {
        const std::string contacto = Texto("DECLARANTE", "NOM_CONTACTO", p_Declarante);
        const std::string telContacto = Texto("DECLARANTE", "TEL_CONTACTO", p_Declarante);
        std::string tipo, tel;
        if (Texto("DECLARANTE", "NOM", p_Declarante) == contacto) {
            tipo = "D";
            tel = telContacto;
        } else {
            std::string nombre, telefono;
            m_objModelo.LeerPresentador(nombre, telefono);
            if (contacto == nombre) {
                tipo = "P";
                tel = telefono;
            }
        }
        m_gestor->AsignarValor("DECLARANTE", "TIPO_CON", tipo, p_Declarante);
        m_gestor->AsignarValor("DECLARANTE", "TEL", tel, p_Declarante);
    });
}

// ---- Checking pass -------------------------------------------------------------------------

void clsImportador::NodoDeclarante(entrega::clsArbolErrores& p_objArbol, const std::string& p_strTexto,
                                   const std::string& p_strClave, const std::string& p_strClavePadre)
{
    p_objArbol.AgregarGrupo(p_strTexto, p_strClave, p_strClavePadre, true, "INFORMATIVO");
    p_objArbol.AgregarGrupo(Mensaje(20) + " ", p_strClave + "_OPER", p_strClave, true, "GRUPO");
    p_objArbol.AgregarGrupo(Mensaje(22) + " ", p_strClave + "_RECT", p_strClave, true, "GRUPO");
}

void clsImportador::AgregarErrores(entrega::clsArbolErrores& p_objArbol, const std::string& p_strClave,
                                   const Coleccion& p_colErrores, bool& p_booResultado)
{
    const bool ok = plataforma::Atrapar("Validar Datos Importacion", [&] {
        const Variant* lista =
            m_objValidador.colListas() ? m_objValidador.colListas()->Buscar("ERRORES") : nullptr;
        const Coleccion vacia;
        const Coleccion& errores = lista ? *lista->Como<Coleccion>() : vacia;
        Coleccion entradas;
        for (const auto& e : p_colErrores)
            entradas.Add(Variant(ErrorValidacion::colLineaArbol(*e.Como<Coleccion>(), errores, strIdioma)));
        p_objArbol.AgregarColeccionErrores(p_strClave, entradas);
    });
    p_booResultado = p_booResultado && ok;
}

void clsImportador::AgregarNoImportable(const std::string& p_strTexto, const std::string& p_strEntidad,
                                        std::string& p_strClave, std::string& p_strClavePadre,
                                        ingesta::clsGesImportacion& p_objGestorImportacion)
{
    // The node only helps the reader of the tree: a failure to add it is passed over.
    plataforma::Callar(false, [&] {
        if (p_strEntidad == "DECLARANTE")
            NodoDeclarante(p_objGestorImportacion.objArbolErrores(), p_strTexto, p_strClave, p_strClavePadre);
        return true;
    });
}

std::string clsImportador::DescripcionLista(const char* p_szLista, const std::string& p_strCodigo,
                                            bool p_booPeriodo)
{
    std::string desc;
    const auto listas = m_objValidador.colListas();
    const Variant* lista = listas ? listas->Buscar(p_szLista) : nullptr;
    if (!lista || p_strCodigo.empty())
        return desc;
    // The lists do not change during a run and most records repeat a few codes, often the
    // one of the record before.
    const auto colLista = lista->Como<Coleccion>();
    if (m_ultimaDescripcion.lista == colLista.get() && m_ultimaDescripcion.codigo == p_strCodigo &&
        m_ultimaDescripcion.idioma == strIdioma)
        return m_ultimaDescripcion.texto;
    auto& hecha = m_colDescripciones[{colLista.get(), p_strCodigo, strIdioma}];
    if (!hecha) {
        if (p_booPeriodo)
            m_objValidador.booRecuperarDescPeriodo(*colLista, desc, p_strCodigo, strIdioma);
        else
            m_objValidador.booRecuperarDescPais(*colLista, desc, p_strCodigo, strIdioma);
        hecha = desc;
    }
    m_ultimaDescripcion = {colLista.get(), p_strCodigo, strIdioma, *hecha};
    return *hecha;
}

void clsImportador::CopiarRectificacion(const Coleccion& p_Rect, bool p_booPrimero)
{
    Coleccion& pend = *m_colRectificacionPendiente;
    for (const char* base : kIdentificacion) {
        const std::string v = Texto("RECTIFICACION", std::string(base) + "_D", p_Rect);
        if (p_booPrimero)
            m_gestor->AsignarValor("RECTIFICACION", std::string(base) + "_D", v, pend);
        m_gestor->AsignarValor("RECTIFICACION", std::string(base) + "_R", v, pend);
    }
    if (p_booPrimero) {
        m_gestor->AsignarValor("RECTIFICACION", "BASE_IMP_D", Importe("RECTIFICACION", "BASE_IMP_D", p_Rect),
                               pend);
        m_gestor->AsignarValor("RECTIFICACION", "EJERCICIO_D", Entero("RECTIFICACION", "EJERCICIO_D", p_Rect),
                               pend);
        m_gestor->AsignarValor("RECTIFICACION", "COD_PERIODO_D",
                               Texto("RECTIFICACION", "COD_PERIODO_D", p_Rect), pend);
    }
    m_gestor->AsignarValor("RECTIFICACION", "BASE_IMP_R", Importe("RECTIFICACION", "BASE_IMP_R", p_Rect),
                           pend);
}

bool clsImportador::booCompletarDatosRectificacion()
{
    return plataforma::Atrapar("Completar datos rectificación", [&] {
        Coleccion& pend = *m_colRectificacionPendiente;
        m_gestor->AsignarValor("RECTIFICACION", "PAIS_D",
                               DescripcionLista("PAISES", Texto("RECTIFICACION", "COD_PAIS_D", pend), false),
                               pend);
        m_gestor->AsignarValor("RECTIFICACION", "PAIS_R",
                               DescripcionLista("PAISES", Texto("RECTIFICACION", "COD_PAIS_R", pend), false),
                               pend);
        m_gestor->AsignarValor(
            "RECTIFICACION", "PERIODO_D",
            DescripcionLista("PERIODOS", Texto("RECTIFICACION", "COD_PERIODO_D", pend), true), pend);
    });
}

bool clsImportador::booValidarRectificacionPendiente(ingesta::clsGesImportacion& p_objGestorImportacion,
                                                     const std::string& p_strClave)
{
    bool resultado = true;
    const bool ok = plataforma::Atrapar("Validar rectificación", [&] {
        Coleccion errores;
        if (!m_objValidador.booValidarRectificacion(*m_colRectificacionPendiente, errores)) {
            resultado = false;
            AgregarErrores(p_objGestorImportacion.objArbolErrores(), p_strClave, errores, resultado);
        }
    });
    return ok && resultado;
}

bool clsImportador::booValidar(Coleccion& p_DatosMac, const std::string& p_strObjeto,
                               ingesta::clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                               std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste)
{
    bool resultado = true;
    const bool ok = plataforma::Atrapar("Validar Datos Importacion", [&] {
        auto& arbol = p_objGestorImportacion.objArbolErrores();
        if (p_strObjeto == "DECLARANTE") {
            const Coleccion& mac = Mac(p_DatosMac, "DECLARANTE");
            auto decl = Instancia(p_strObjeto, mac);
            booDarFormatoDeclarante(*decl);
            auto repr = Instancia("REPRESENTANTE", mac);
            auto declaracion = Instancia("DECLARACION", mac);
            auto bolsa = Bolsa({{"DECLARANTE", decl}, {"REPRESENTANTE", repr}});
            const std::string nom = Texto("DECLARANTE", "NOM", *decl);
            const std::string nif = Texto("DECLARANTE", "NIF", *decl);
            NodoDeclarante(arbol, Mensaje(19) + " " + nom, p_strClave, p_strClavePadre);
            if (nif.empty() || nom.empty()) {
                p_booRechazar = m_booRechazarTodo = true;
            } else if (Texto("DECLARACION", "COD_PERIODO", *declaracion).empty()) {
                // Its declaration could not be stored without a period: the declarant and its
                // records are refused here rather than sink the storing pass.
                p_booRechazar = true;
            } else {
                Coleccion errores;
                resultado = m_objValidador.booValidarDeclarante(*bolsa, errores, strIdioma) && resultado;
                resultado =
                    m_objValidador.BooValidarEjercicioPeriodoImportacion(*declaracion, errores, strIdioma) &&
                    resultado;
                AgregarErrores(arbol, p_strClave, errores, resultado);
                if (m_objModelo.booExisteNifDecte(nif))
                    p_booExiste = true;
            }
        } else if (p_strObjeto == "OPERACION") {
            // Every operation of one declarant comes with the same declarant map: what the
            // checks read of it is read once.
            const auto macDecl = EnCadena(p_DatosMac, "DECLARANTE").Como<Coleccion>();
            if (!macDecl)
                plataforma::Lanzar(plataforma::errTiposNoCoinciden);
            if (macDecl != m_macDeclaranteValidado) {
                m_macDeclaranteValidado.reset();
                m_strNifValidado = ValorMac(*macDecl, ClaveCampo(kNifDeclarante));
                m_strPeriodoValidado =
                    plataforma::Trim(macDecl->Item(std::string_view(ClaveCampo(kPeriodo))).CStr());
                m_lngEjercicioValidado = plataforma::CLng(
                    plataforma::Val(macDecl->Item(std::string_view(ClaveCampo(kEjercicio))).CStr()));
                m_macDeclaranteValidado = macDecl;
            }
            const Coleccion& macOper = Mac(p_DatosMac, "OPERACION");
            auto oper = Instancia(p_strObjeto, macOper, m_operacionValidada);
            std::string pais = PaisOperacion(*oper);
            if (pais.empty()) {
                p_booRechazar = true;
                return;
            }
            // A declarant read from the file repeats its NIF in every operation; a chosen
            // existing declaration is a list row of seven columns.
            if (macDecl->Count() != 7 && NifOperacion(macOper) != m_strNifValidado) {
                p_booRechazar = true;
                return;
            }
            // The other party's VAT number and the key are part of the stored row's key: without
            // them the operation cannot be stored.
            if (Texto(kOperacion, kNifCom, *oper).empty() || Texto(kOperacion, kClave, *oper).empty()) {
                p_booRechazar = true;
                return;
            }
            AsignarPais(std::move(pais), *oper);
            Coleccion errores;
            // Only an operation with findings gets its node: the window drops every node
            // without entries before it shows the tree, and a node per operation would grow
            // with the file.
            if (!m_objValidador.booValidarOperacion(*oper, m_strPeriodoValidado, m_lngEjercicioValidado,
                                                    errores)) {
                resultado = false;
                arbol.AgregarGrupo(Mensaje(21) + " " + Texto("OPERACION", "NOM", *oper), p_strClave,
                                   p_strClavePadre + "_OPER", true, "INFORMATIVO");
                AgregarErrores(arbol, p_strClave, errores, resultado);
            }
        } else if (p_strObjeto == "RECTIFICACION") {
            auto rect = Instancia(p_strObjeto, Mac(p_DatosMac, "RECTIFICACION"));
            if (Importe("RECTIFICACION", "BASE_IMP_D", *rect) != Currency()) {
                if (booHayRectificacionPendiente())
                    CerrarRectificacionPendiente(arbol, p_objGestorImportacion);
                m_colRectificacionPendiente = NuevaColeccion();
                // The declared identification and period are the stored row's key: a first
                // record without them is refused, and so is the second record that follows it.
                if (!booClaveRectificacion(*rect)) {
                    p_booRechazar = true;
                    return;
                }
                m_gestor->booCrearObjeto(p_strObjeto, *m_colRectificacionPendiente);
                CopiarRectificacion(*rect, true);
                m_strClaveRectificacion = p_strClave;
                m_strPadreRectificacion = p_strClavePadre;
            } else if (!booHayRectificacionPendiente()) {
                // A rectified record with no declared one before it has nothing to complete.
                p_booRechazar = true;
            } else {
                CopiarRectificacion(*rect, false);
            }
        } else {
            plataforma::MsgBox("Objeto no reconocido", plataforma::vbOKOnly, "TR917_2003");
        }
    });
    return ok && resultado;
}

bool clsImportador::booClaveRectificacion(const Coleccion& p_Rect)
{
    for (const char* propiedad : {"COD_PAIS_D", "NIF_COM_D", "CLAVE_D", "COD_PERIODO_D"})
        if (Texto("RECTIFICACION", propiedad, p_Rect).empty())
            return false;
    return true;
}

std::string clsImportador::NifOperacion(const Coleccion& p_MacOper)
{
    // The maps of one record format share their keys: the field is found once for them.
    if (!booAtajos || !p_MacOper.IdentidadClaves())
        return ValorMac(p_MacOper, ClaveCampo(kNifOperacion));
    if (p_MacOper.IdentidadClaves() != m_clavesNifOperacion.get()) {
        m_lngPosNifOperacion = p_MacOper.Indice(ClaveCampo(kNifOperacion));
        m_clavesNifOperacion = p_MacOper.ClavesCompartidas();
    }
    if (m_lngPosNifOperacion == 0)
        return std::string();
    return plataforma::UCase(plataforma::Trim(p_MacOper.Item(m_lngPosNifOperacion).CStr()));
}

void clsImportador::CerrarRectificacionPendiente(entrega::clsArbolErrores& p_objArbol,
                                                 ingesta::clsGesImportacion& p_objGestorImportacion)
{
    booCompletarDatosRectificacion();
    p_objArbol.AgregarGrupo(Mensaje(23) + " " + Texto("RECTIFICACION", "NOM_D", *m_colRectificacionPendiente),
                            m_strClaveRectificacion, m_strPadreRectificacion + "_RECT", true, "INFORMATIVO");
    booValidarRectificacionPendiente(p_objGestorImportacion, m_strClaveRectificacion);
}

void clsImportador::DespuesDeProcesar(ingesta::clsGesImportacion& p_objGestorImportacion)
{
    plataforma::Atrapar("Validar Datos Importacion", [&] {
        if (booHayRectificacionPendiente())
            CerrarRectificacionPendiente(p_objGestorImportacion.objArbolErrores(), p_objGestorImportacion);
        m_colRectificacionPendiente = NuevaColeccion();
    });
}

// ---- Identification --------------------------------------------------------------------------

bool clsImportador::booIdentificarRegistrosEspeciales(std::string& p_strReg, std::string& p_strFormato,
                                                      bool& p_booFtoPersonalizado,
                                                      std::string& p_strFicheroFormato)
{
    return plataforma::Atrapar("Identificar registros especiales", [&] {
        // The formats are loaded once for the run, at the first line asked about (a file of
        // lines no format takes would otherwise load them again for each); a failed load
        // is tried again at the next line, as before.
        if (!m_formatosEspeciales || m_formatosEspeciales->strFichero != p_strFicheroFormato ||
            m_formatosEspeciales->booPersonalizado != p_booFtoPersonalizado) {
            auto cargados = std::make_unique<FormatosEspeciales>();
            cargados->strFichero = p_strFicheroFormato;
            cargados->booPersonalizado = p_booFtoPersonalizado;
            ++m_lngCargasFormatos;
            if (p_booFtoPersonalizado ? !cargados->fp.booCargar(p_strFicheroFormato)
                                      : !cargados->proc.booFormatos_Cargar(p_strFicheroFormato))
                return false;
            m_formatosEspeciales = std::move(cargados);
        }
        if (p_booFtoPersonalizado) {
            tramas::clsFPFichero& fp = m_formatosEspeciales->fp;
            Coleccion valores;
            std::string nueve = "9";
            if (!fp.booRecuperarValoresRegistro(p_strReg, valores, nueve, false, true, nullptr, false))
                return false;
            Coleccion errores;
            const auto fmt = fp.colFormatos()->Item(std::string_view("9")).Como<tramas::clsFPFormato>();
            if (!fmt->booValidar(valores, errores, false, false))
                return false;
            const Variant* tipo = valores.Buscar("TIPO_REG");
            if (!tipo || tipo->CStr() != "2")
                return false;
        } else {
            Coleccion errores;
            if (!m_formatosEspeciales->proc.booFTO_VerificarRegistro(p_strReg, errores, "9"))
                return false;
            if (plataforma::Left(p_strReg, 1) != "2")
                return false;
        }
        p_strFormato = "9";
        return true;
    });
}

// ---- Storing pass ------------------------------------------------------------------------------

bool clsImportador::AntesDeImportar()
{
    // A rectification left pending by the checking pass belongs to that pass only.
    m_colRectificacionPendiente = NuevaColeccion();
    m_colPendientes.clear();
    m_booEnTransaccion = m_objModelo.booComenzarTransaccion();
    // Without the transaction a failure could not be undone: nothing is imported.
    return m_booEnTransaccion;
}

bool clsImportador::AsentarOperaciones(Coleccion& x_colErrores, size_t p_lngQuedan, bool p_booTerminadas)
{
    while (!m_colPendientes.empty()) {
        const bool esperar = m_colPendientes.size() > p_lngQuedan;
        if (!esperar && !p_booTerminadas)
            return true;
        using Fin = iModeloImportacion::FinAparte;
        const Fin fin = m_objModelo.TerminarOperacionAparte(*m_strSqlPendiente, esperar);
        if (fin == Fin::SinTerminar)
            return true;
        const PColeccion oper = std::move(m_colPendientes.front());
        m_colPendientes.pop_front();
        if (fin == Fin::Guardada)
            continue;
        m_booOtroCamino = true;
        if (fin == Fin::Retenida) {
            x_colErrores.Add(Mensaje(24) + " " + Texto("OPERACION", "NOM", *oper));
            continue;
        }
        // The long road, with its messages, for the bag it was made from, before the ones
        // after it run.
        Coleccion& bolsa = *m_bolsaOperacion;
        const Variant siguiente = bolsa.Item(1L);
        bolsa.Item(1L) = Variant(oper);
        const bool guardado = m_objModelo.booGuardarOperacionTrasFallo(bolsa, strIdioma);
        bolsa.Item(1L) = siguiente;
        if (!guardado) {
            m_objModelo.DescartarOperacionesAparte();
            m_colPendientes.clear();
            return false;
        }
    }
    return true;
}

bool clsImportador::booAsentar(Coleccion& x_colErrores)
{
    bool guardado = true;
    const bool ok =
        plataforma::Atrapar("Importación de datos", [&] { guardado = AsentarOperaciones(x_colErrores); });
    return ok && guardado;
}

bool clsImportador::DespuesDeImportar(bool p_booCompleta)
{
    // A save still running ends first: a complete run whose last save fails is undone.
    if (!m_colPendientes.empty()) {
        Coleccion descarte;
        p_booCompleta = booAsentar(descarte) && p_booCompleta;
    }
    if (!m_booEnTransaccion)
        return false;
    m_booEnTransaccion = false;
    if (p_booCompleta && m_objModelo.booConfirmarTransaccion())
        return true;
    m_objModelo.DeshacerTransaccion();
    return false;
}

bool clsImportador::booCambioDeclaracion(const Coleccion& p_Declarante, const Coleccion& p_Declaracion)
{
    m_booDeclaracionVista = false;
    const std::string nif = Texto("DECLARANTE", "NIF", p_Declarante);
    const int32_t ejercicio = Entero("DECLARACION", "EJERCICIO", p_Declaracion);
    const std::string periodo = Texto("DECLARACION", "COD_PERIODO", p_Declaracion);
    if (nif == m_strUltimoNif && ejercicio == m_lngUltimoEjercicio && periodo == m_strUltimoPeriodo)
        return false;
    m_strUltimoNif = nif;
    m_lngUltimoEjercicio = ejercicio;
    m_strUltimoPeriodo = periodo;
    return true;
}

bool clsImportador::booImportar(Coleccion& p_DatosMac, const std::string& p_strObjeto, Coleccion&,
                                std::string& p_strObjetoSiguiente, bool& x_booSiguienteTratado,
                                bool& p_booReemplazar, bool p_booImportable, Coleccion& x_colErrores)
{
    if (!p_booImportable)
        return true;
    // A save that fails ends the run: the wizard then undoes the whole import.
    bool guardado = true;
    // The saves still running end here; false, and the run fails, when one of them failed.
    const auto asentar = [&](size_t quedan = 0, bool terminadas = false) {
        if (AsentarOperaciones(x_colErrores, quedan, terminadas))
            return true;
        guardado = false;
        return false;
    };
    const bool ok = plataforma::Atrapar("Importación de datos", [&] {
        // The operation before ends before anything else is stored or shown.
        if (p_strObjeto != "OPERACION" && !asentar())
            return;
        if (p_strObjeto == "DECLARANTE") {
            const Coleccion& mac = Mac(p_DatosMac, "DECLARANTE");
            auto decl = Instancia(p_strObjeto, mac);
            auto declaracion = Instancia("DECLARACION", mac);
            auto repr = Instancia("REPRESENTANTE", mac);
            booDarFormatoDeclarante(*decl);
            auto bolsa = Bolsa({{"DECLARANTE", decl}, {"REPRESENTANTE", repr}, {"DECLARACION", declaracion}});
            const std::string nif = Texto("DECLARANTE", "NIF", *decl);
            if (!m_objModelo.booExisteNifDecte(nif))
                guardado = m_objModelo.booGuardarDeclarante(*bolsa, strIdioma);
            else
                x_colErrores.Add(Mensaje(18) + " " + Texto("DECLARANTE", "NOM", *decl));
            if (!m_objModelo.booExisteDeclaracion(nif, Entero("DECLARACION", "EJERCICIO", *declaracion),
                                                  Texto("DECLARACION", "COD_PERIODO", *declaracion)))
                guardado = guardado && m_objModelo.booGuardarDeclaracion(*bolsa, strIdioma);
            x_booSiguienteTratado = false;
            m_colRectificacionPendiente = NuevaColeccion();
        } else if (p_strObjeto == "OPERACION") {
            // Every operation of one declarant shares its declarant's field map: its
            // instances are made once.
            const auto mac = EnCadena(p_DatosMac, "DECLARANTE").Como<Coleccion>();
            if (mac != m_macDeclarante) {
                if (!asentar())
                    return;
                m_macDeclarante = mac;
                m_declarante = Instancia("DECLARANTE", *mac);
                m_declaracion = Instancia("DECLARACION", *mac);
                m_booDeclaracionVista = false;
            }
            const auto decl = m_declarante;
            const auto declaracion = m_declaracion;
            // Until another declaration is compared, these instances' is the last one stored.
            if (!m_booDeclaracionVista) {
                if (booCambioDeclaracion(*decl, *declaracion))
                    m_booOperacionesBorradas = false;
                m_booDeclaracionVista = true;
            }
            if (!m_booOperacionesBorradas && p_booReemplazar) {
                if (!asentar())
                    return;
                if (!m_objModelo.booBorrarOperaciones(m_strUltimoNif, m_lngUltimoEjercicio,
                                                      m_strUltimoPeriodo)) {
                    guardado = false;
                    return;
                }
                m_booOperacionesBorradas = true;
            }
            // The bag lets go of the last operation, which is then free to be refilled.
            if (m_bolsaOperacion && m_bolsaOperacion->Count() == 3)
                m_bolsaOperacion->Item(1L) = Variant();
            // The last ones stored may still be held by their saves: this one is made in the
            // instance of its turn, which none holds.
            if (booAtajos) {
                if (m_colOperaciones.size() != kEnEspera + 2)
                    m_colOperaciones.resize(kEnEspera + 2);
                m_lngTurno = (m_lngTurno + 1) % m_colOperaciones.size();
            }
            PColeccion& guardada = booAtajos ? m_colOperaciones[m_lngTurno] : m_operacionGuardada;
            auto oper = Instancia(p_strObjeto, Mac(p_DatosMac, "OPERACION"), guardada);
            AsignarPais(PaisOperacion(*oper), *oper);
            // One bag for the run, in the order the saver reads its instances.
            if (!m_bolsaOperacion || m_bolsaOperacion->Count() != 3)
                m_bolsaOperacion =
                    Bolsa({{"OPERACION", oper}, {"DECLARACION", declaracion}, {"DECLARANTE", decl}});
            auto& bolsa = m_bolsaOperacion;
            bolsa->Item(1L) = Variant(oper);
            bolsa->Item(2L) = Variant(declaracion);
            bolsa->Item(3L) = Variant(decl);
            // This one's values are made while the saves before run; those that ended are
            // answered for before this one is stored.
            const std::string* aparte = booAtajos ? m_objModelo.ValoresOperacionAparte(*bolsa) : nullptr;
            m_booOtroCamino = false;
            if (!asentar(kEnEspera - 1, true))
                return;
            if (aparte && m_booOtroCamino)
                aparte = m_objModelo.ValoresOperacionAparte(*bolsa);
            if (aparte && m_objModelo.booEmpezarOperacionAparte(*bolsa, *aparte)) {
                m_colPendientes.push_back(oper);
                m_strSqlPendiente = aparte;
            } else {
                // The plain save (and its boxes) after every one before it.
                if (!asentar())
                    return;
                bool existe = false;
                guardado = m_objModelo.booGuardarOperacionSiNueva(*bolsa, strIdioma, existe);
                if (existe)
                    x_colErrores.Add(Mensaje(24) + " " + Texto("OPERACION", "NOM", *oper));
            }
            x_booSiguienteTratado = false;
            m_booRectificacionesBorradas = false;
            if (!booAtajos || booHayRectificacionPendiente())
                m_colRectificacionPendiente = NuevaColeccion();
        } else if (p_strObjeto == "RECTIFICACION") {
            auto rect = Instancia(p_strObjeto, Mac(p_DatosMac, "RECTIFICACION"));
            if (Importe("RECTIFICACION", "BASE_IMP_D", *rect) != Currency()) {
                if (booHayRectificacionPendiente()) {
                    booCompletarDatosRectificacion();
                    guardado =
                        booImportarRectificacion(p_DatosMac, p_booReemplazar, p_booImportable, x_colErrores);
                }
                m_colRectificacionPendiente = NuevaColeccion();
                m_gestor->booCrearObjeto(p_strObjeto, *m_colRectificacionPendiente);
                CopiarRectificacion(*rect, true);
            } else {
                const Coleccion& pend = *m_colRectificacionPendiente;
                if (!booHayRectificacionPendiente() ||
                    Importe("RECTIFICACION", "BASE_IMP_R", pend) != Currency() ||
                    Entero("RECTIFICACION", "EJERCICIO_D", *rect) !=
                        Entero("RECTIFICACION", "EJERCICIO_D", pend) ||
                    Texto("RECTIFICACION", "COD_PERIODO_D", *rect) !=
                        Texto("RECTIFICACION", "COD_PERIODO_D", pend))
                    x_colErrores.Add(Mensaje(25) + " " + Texto("RECTIFICACION", "NOM_D", *rect));
                if (booHayRectificacionPendiente())
                    CopiarRectificacion(*rect, false);
            }
            if (guardado && p_strObjetoSiguiente != "RECTIFICACION" && booHayRectificacionPendiente()) {
                booCompletarDatosRectificacion();
                guardado =
                    booImportarRectificacion(p_DatosMac, p_booReemplazar, p_booImportable, x_colErrores);
                m_colRectificacionPendiente = NuevaColeccion();
            }
            m_booOperacionesBorradas = false;
        } else {
            x_colErrores.Add(Mensaje(27));
        }
    });
    return ok && guardado;
}

bool clsImportador::booImportarRectificacion(Coleccion& p_DatosMac, bool p_booReemplazar, bool,
                                             Coleccion& x_colErrores)
{
    bool guardado = true;
    const bool ok = plataforma::Atrapar("Importación de datos de rectificación", [&] {
        const Coleccion& mac = Mac(p_DatosMac, "DECLARANTE");
        auto decl = Instancia("DECLARANTE", mac);
        auto declaracion = Instancia("DECLARACION", mac);
        auto bolsa = Bolsa({{"DECLARANTE", decl},
                            {"DECLARACION", declaracion},
                            {"RECTIFICACION", m_colRectificacionPendiente}});
        if (booCambioDeclaracion(*decl, *declaracion))
            m_booRectificacionesBorradas = false;
        if (!m_booRectificacionesBorradas && p_booReemplazar) {
            if (!m_objModelo.booBorrarRectificaciones(m_strUltimoNif, m_lngUltimoEjercicio,
                                                      m_strUltimoPeriodo)) {
                guardado = false;
                return;
            }
            m_booRectificacionesBorradas = true;
        }
        if (m_objModelo.booExisteRectificacion(*bolsa))
            x_colErrores.Add(Mensaje(26) + " " +
                             Texto("RECTIFICACION", "NOM_D", *m_colRectificacionPendiente));
        else
            guardado = m_objModelo.booGuardarRectificacion(*bolsa, strIdioma);
    });
    return ok && guardado;
}

} // namespace principal
