// One record format of the engine.
#include "dll/tramas/ClsFormato.h"

#include "dll/tramas/ModComun.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;

namespace
{
const std::string kRaya(100, '-');
// Key of the one blank field that may wait in the collection for its definition. AgregarCampoVacio
// inserts under it, and booBorrarCampo turns an empty name into it.
const char* const kVacio = "CPO_KKK";
} // namespace

// Runs paso on the elements in record order. A false answer does not stop the walk, because paso
// stands to the left of && and so is called even when ok is already false. With three elements
// whose second fails, the third still runs and the result is false. An exception does end the
// walk, and the result is then false as well.
template <class F> bool ClsFormato::Recorrer(const std::string& titulo, F&& paso) const
{
    bool ok = true;
    if (!plataforma::Atrapar(titulo, [&] {
            for (const auto& e : m_elementos)
                ok = paso(e) && ok;
        }))
        ok = false;
    return ok;
}

// The name is kept trimmed and in capitals. It heads the reports and goes into the exported lines,
// so a rename is notified as a change of the formats.
void ClsFormato::strNombre(const std::string& v)
{
    m_nombre = Mayusculas(SinEspacios(v));
    AnotarCambioFormatos();
}

// Rebuilds the plain pointers and drops what was derived from them. m_colCampos owns the elements,
// while m_elementos, m_campos, the last field found and the MAO template only point into it. It
// must therefore run after an element is added or removed and before anything walks m_elementos,
// or those pointers could refer to an element that is gone.
void ClsFormato::Sincronizar()
{
    AnotarCambioFormatos();
    m_plantillaMac.reset();
    m_plantillaMao.reset();
    m_decidePrimero = -1;
    m_ultimoNombre.clear();
    m_ultimoCampo = nullptr;
    m_elementos.clear();
    m_campos.clear();
    for (const auto& v : m_colCampos) {
        Elemento e;
        auto obj = v.Como<iElementoFormato>();
        e.item = obj.get();
        // One of the two pointers is expected to be set: the walks below take an element with no
        // campo for a table and call it through tabla.
        e.campo = dynamic_cast<ClsCampo*>(e.item);
        e.tabla = dynamic_cast<clsTabla*>(e.item);
        m_elementos.push_back(e);
        // Fields only, so m_campos is as long as m_elementos exactly when the format has no table.
        // The quick checks rely on that comparison.
        if (e.campo)
            m_campos.push_back(e.campo);
    }
}

// For a change that keeps the same elements but may alter their lengths, counters or object names.
// The pointers stay good, so Sincronizar is not needed, but both map templates are dropped because
// they were built from the old definitions. After an addition or removal Sincronizar has to come
// first, since the positions are given by walking m_elementos.
void ClsFormato::Recolocar()
{
    AnotarCambioFormatos();
    m_plantillaMac.reset();
    m_plantillaMao.reset();
    booAgregar_LngIni_Campos();
}

// Null both when the name is unknown and when it belongs to a table. Nothing is reported, so the
// caller decides what a missing field means.
ClsCampo* ClsFormato::Campo(const std::string& nombre) const
{
    const auto* v = m_colCampos.Buscar(nombre);
    return v ? dynamic_cast<ClsCampo*>(v->Como<iElementoFormato>().get()) : nullptr;
}

clsTabla* ClsFormato::Tabla(const std::string& nombre) const
{
    const auto* v = m_colCampos.Buscar(nombre);
    return v ? dynamic_cast<clsTabla*>(v->Como<iElementoFormato>().get()) : nullptr;
}

// A blank table name means a top-level field; otherwise the field is sought inside that table.
// Whichever part is missing, the same message is reported, encontrado is null and the answer is
// false.
bool ClsFormato::booExisteCampo(const std::string& campo, const std::string& tabla,
                                ClsCampo*& encontrado) const
{
    encontrado = nullptr;
    if (SinEspacios(tabla).empty()) {
        // Reading the same field from record after record skips the collection look-up. Only
        // top-level fields are remembered, as the name alone would not tell apart fields of
        // different tables. A failed search leaves the remembered field as it was.
        if (m_ultimoCampo && MismaClave(campo, m_ultimoNombre)) {
            encontrado = m_ultimoCampo;
            return true;
        }
        encontrado = Campo(campo);
        if (encontrado) {
            m_ultimoNombre = campo;
            m_ultimoCampo = encontrado;
        }
    } else if (const clsTabla* t = Tabla(tabla)) {
        encontrado = t->Campo(campo);
    }
    if (!encontrado)
        Informar("El Nombre del Campo " + campo + " no existe en el Formato " + m_nombre,
                 "Identificar Campo");
    return encontrado != nullptr;
}

// An empty field name, an unknown field and a record too short for a top-level field all give an
// empty text; the first two are also reported. The row counts only for a field of a table, and a
// top-level field is read as row 0.
std::string ClsFormato::strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                        const std::string& p_strTabla, int p_intFila) const
{
    if (p_strCampo.empty()) {
        Informar("Nombre de Campo vacío", "Extraer Campo");
        return {};
    }
    ClsCampo* c = nullptr;
    if (!booExisteCampo(p_strCampo, p_strTabla, c))
        return {};
    if (SinEspacios(p_strTabla).empty()) {
        // Fewer characters than the field needs: only as many as it needs are walked.
        const long necesarios = c->lngPosicionFinal(0) - 1;
        // The last character needed has index necesarios - 1 counted from zero, and Byte turns it
        // into a byte offset because a character may take several bytes. If the field ends at
        // character 10, index 9 is looked up; a record of 9 ASCII characters has nothing there and
        // the answer is empty.
        if (necesarios > 0 && Byte(p_strRegistro, necesarios - 1) >= p_strRegistro.size())
            return {};
        return c->strExtraerValor(p_strRegistro, 0);
    }
    return c->strExtraerValor(p_strRegistro, p_intFila);
}

bool ClsFormato::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                 const std::string& p_strCampo, const std::string& p_strTabla,
                                 int p_intFila) const
{
    if (p_strCampo.empty()) {
        Informar("Nombre de Campo vacío", "Asignar Valor");
        return false;
    }
    ClsCampo* c = nullptr;
    if (!booExisteCampo(p_strCampo, p_strTabla, c))
        return false; // nothing was written
    return c->BooAsignarValor(p_strRegistro, p_strValor, SinEspacios(p_strTabla).empty() ? 0 : p_intFila);
}

bool ClsFormato::booTieneTabla() const
{
    for (const auto& e : m_elementos)
        if (!e.campo)
            return true;
    return false;
}

// Adds to p_Datos, under the format's name, a small collection with that name and a "TAB" entry,
// which is an empty text when there is no table. A format without elements adds nothing and
// answers false.
bool ClsFormato::booExiste_Si_No_Tabla(Coleccion& p_Datos) const
{
    return plataforma::Atrapar("Formato-Tabla", [&]() -> bool {
        if (m_elementos.empty())
            return false;
        auto c = NuevaColeccion();
        c->Add(m_nombre, m_nombre);
        c->Add(std::string(booTieneTabla() ? "TAB" : ""), "TAB");
        p_Datos.Add(c, m_nombre);
        return true;
    });
}

// Summed afresh at each call from the real lengths of the elements, so it follows a changed
// definition without any refresh.
long ClsFormato::lnglongitud() const
{
    long n = 0;
    for (const auto& e : m_elementos)
        n += e.item->lngLongitudElemento();
    return n;
}

// Gives the length written in the definition of a top-level field, not the real length that
// lnglongitud adds up. A name that is not found ends in the trap and gives 0.
long ClsFormato::lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const
{
    return plataforma::Atrapar("Longitud Campo", 0L, [&]() -> long {
        if (!p_strTabla.empty())
            return Existente(Tabla(p_strTabla)).lngLongitudCampo(p_strCampo);
        return Existente(Campo(p_strCampo)).intLongCampo();
    });
}

long ClsFormato::lngContadorCampo(const std::string& p_strCampo) const
{
    return plataforma::Atrapar("Contador Campo", 0L,
                               [&]() -> long { return Existente(Campo(p_strCampo)).lngContador(); });
}

long ClsFormato::lngNumFilasTabla(const std::string& p_strTabla) const
{
    if (p_strTabla.empty()) {
        Informar("Nombre de Tabla vácio", "Número de Filas Tabla");
        return 0;
    }
    return plataforma::Atrapar("Número filas Tabla", 0L,
                               [&]() -> long { return Existente(Tabla(p_strTabla)).lngFilas(); });
}

void ClsFormato::ObtenerResumen(Coleccion& p_Lista) const
{
    // A summary for a screen: a line that can not be added leaves the list short, and each
    // field reports its own failures.
    plataforma::Callar(false, [&] {
        p_Lista.Add(kRaya);
        p_Lista.Add("    Formato: " + m_nombre);
        p_Lista.Add(kRaya);
        for (const auto& e : m_elementos)
            if (e.campo)
                p_Lista.Add("    " + e.campo->strResumenPropiedades());
        return true;
    });
}

// A table is reported and makes the answer false, yet the fields after it are still listed,
// because Recorrer goes on.
bool ClsFormato::booGridCampos(Coleccion& p_Lista) const
{
    return Recorrer("Grid Campos", [&](const Elemento& e) {
        if (!e.campo) {
            Informar("Esta intentando cargar una Tabla en un Grid Campos", "Carga de Campos");
            return false;
        }
        e.campo->PropiedadesGrid(p_Lista);
        return true;
    });
}

void ClsFormato::AgregarCabeceraInforme(Coleccion& p_Datos) const
{
    p_Datos.Add(kRaya);
    p_Datos.Add("    Formato: " + m_nombre);
    p_Datos.Add(kRaya);
}

void ClsFormato::AgregarPieInforme(Coleccion& p_Datos) const
{
    p_Datos.Add(std::string());
    p_Datos.Add("    Formato: " + m_nombre + "  tiene longitud de Registro " + std::to_string(lnglongitud()));
}

// Refills p_colLst from scratch. The text objeto lives through the whole walk and is passed on
// from element to element, so the order of the elements matters. A false answer from one of them
// does not keep the rest from being listed.
bool ClsFormato::booLstbox_Maestro_For(Coleccion& p_Datos, Coleccion& p_colLst) const
{
    bool ok = true;
    if (!plataforma::Atrapar("Listbox Maestro", [&] {
            p_colLst.Clear();
            AgregarCabeceraInforme(p_colLst);
            std::string objeto;
            for (const auto& e : m_elementos) {
                const bool r = e.campo ? e.campo->booLstbox_Maestro(p_Datos, p_colLst, objeto)
                                       : e.tabla->booLstbox_Maestro(p_Datos, p_colLst, objeto);
                ok = r && ok;
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booCargar_Maestro(const std::string& p_strRegistro, Coleccion& p_Maestro,
                                   const std::string& p_strTipoMaestro) const
{
    return plataforma::Atrapar("Cargar Maestro", [&]() -> bool {
        const VistaRegistro vista(p_strRegistro);
        // The template path is tried only on an empty map, since it replaces the map whole. When
        // it answers false it has not touched p_Maestro, so the walk below still starts from an
        // empty one.
        if (p_strTipoMaestro == "MAO" && p_Maestro.Count() == 0 && CargarMAO(vista, p_Maestro))
            return true;
        for (const auto& e : m_elementos) {
            if (e.campo) {
                if (!e.campo->CargarMaestro(vista, 0, p_Maestro, p_strTipoMaestro))
                    return false;
            } else if (p_strTipoMaestro == "MAO") {
                if (!e.tabla->booCargar_Maestro(p_strRegistro, p_Maestro, p_strTipoMaestro))
                    return false;
            }
        }
        return true;
    });
}

// Fills the map keyed by counter, one item for each field whose counter is not 0. Tables are left
// out.
bool ClsFormato::CargarMAC(const VistaRegistro& registro, Coleccion& p_Maestro) const
{
    // A map left by the previous record of this format has the same keys in the same order;
    // its values are replaced in place, which ends as emptying and filling it would. Any
    // other map becomes a copy of the format's empty map first, one copy instead of a key
    // look-up per field.
    if (!MismasClavesMAC(p_Maestro)) {
        if (!m_plantillaMac) {
            auto plantilla = std::make_unique<Coleccion>();
            bool unica = true; // the same counter twice: the field by field path reports it
            // With counters 1, 2 and 1 the third key is refused and unica turns false. The
            // half-made template is then thrown away, and the split goes field by field for this
            // record.
            for (const auto& e : m_elementos)
                if (e.campo && e.campo->lngContador() != 0)
                    unica = unica && plantilla->AddSiNoExiste(std::string(), e.campo->strClaveMAC());
            if (!unica) {
                static const std::string kMac = "MAC";
                p_Maestro.Clear();
                for (const auto& e : m_elementos)
                    if (e.campo && !e.campo->CargarMaestro(registro, 0, p_Maestro, kMac))
                        return false;
                return true;
            }
            m_plantillaMac = std::move(plantilla);
        }
        p_Maestro = *m_plantillaMac;
    }
    // The iterator moves on only for fields with a counter, the same filter that built the
    // template and that MismasClavesMAC applies. The three must stay alike, or values would land
    // under the wrong keys.
    auto item = p_Maestro.begin();
    for (const auto& e : m_elementos) {
        if (!e.campo || e.campo->lngContador() == 0)
            continue;
        plataforma::Variant& v = *item++;
        const std::string_view trozo = e.campo->Trozo(registro, 0);
        // The map is ours to fill: a text already there takes the new one in its own buffer.
        if (const std::string* s = v.SiTexto())
            AsignarTexto(*const_cast<std::string*>(s), trozo);
        else
            v = plataforma::Variant(std::string(trozo));
    }
    return true;
}

// Builds the map of objects, each a collection of its properties, from a template that holds the
// keys and the place of each value. False means that the template does not serve this format, and
// p_Maestro is then as it was. It is assigned only at the end, so a failure half way does not
// leave a partly filled map.
bool ClsFormato::CargarMAO(const VistaRegistro& registro, Coleccion& p_Maestro) const
{
    // The template keeps its own copy of the object and property names. Comparing them with the
    // definitions shows whether a field has changed since it was made.
    const auto vigente = [&] {
        for (const LugarMAO& l : m_plantillaMao->lugares)
            if (l.campo->strObjeto() != l.objeto || l.campo->strPropiedad() != l.propiedad)
                return false;
        return true;
    };
    if (!m_plantillaMao || (m_plantillaMao->valida && !vigente())) {
        // Made as the field by field split makes the map: objects in the order of their first
        // field, each with its properties in field order.
        auto plantilla = std::make_unique<PlantillaMAO>();
        // A format with a table or a repeated property gets a template marked as not valid. It is
        // kept, so later records go straight to the slow path until Sincronizar or Recolocar drops
        // it.
        plantilla->valida = plataforma::Callar(false, [&] {
            // A property twice fails here as it fails there, where it is reported.
            for (const auto& e : m_elementos) {
                if (!e.campo)
                    return false;
                const ClsCampo& c = *e.campo;
                if (c.strObjeto().empty() || c.strPropiedad().empty())
                    continue;
                if (!plantilla->objetos.Existe(c.strObjeto()))
                    plantilla->objetos.Add(plataforma::NuevaColeccion(), c.strObjeto());
                const long objeto = plantilla->objetos.Indice(c.strObjeto());
                Coleccion& propiedades = *plantilla->objetos.Item(objeto).ComoPuntero<Coleccion>();
                if (!propiedades.AddSiNoExiste(plataforma::Variant(), c.strPropiedad()))
                    return false;
                // Places count from 1. Fields A.x, B.y and A.z give objects A = 1 and B = 2, and
                // the places (1,1), (2,1) and (1,2). The property just added is the last one, so
                // Count is its position.
                plantilla->lugares.push_back(
                    {&c, c.strObjeto(), c.strPropiedad(), objeto, propiedades.Count()});
            }
            return true;
        });
        m_plantillaMao = std::move(plantilla);
    }
    if (!m_plantillaMao->valida)
        return false;
    // Each object a collection of its own, sharing the keys of the empty one.
    const Coleccion& objetos = m_plantillaMao->objetos;
    Coleccion maestro = Coleccion::ConClavesDe(objetos);
    std::vector<Coleccion*> propios(static_cast<size_t>(objetos.Count()));
    for (long i = 1; i <= objetos.Count(); ++i) {
        auto propio =
            std::make_shared<Coleccion>(Coleccion::ConClavesDe(*objetos.Item(i).ComoPuntero<Coleccion>()));
        propios[static_cast<size_t>(i - 1)] = propio.get();
        maestro.Item(i) = plataforma::Variant(std::move(propio));
    }
    // Positions count from 1 in the collections and from 0 in the vector, hence the subtraction.
    for (const LugarMAO& l : m_plantillaMao->lugares)
        propios[static_cast<size_t>(l.posicionObjeto - 1)]->Item(l.posicionPropiedad) =
            plataforma::Variant(std::string(l.campo->Trozo(registro, 0)));
    p_Maestro = std::move(maestro);
    return true;
}

// True only when the map holds the expected keys in field order and nothing more. The count is
// tested before Clave(n), so a shorter map is never read past its end; the last comparison refuses
// a map with extra items.
bool ClsFormato::MismasClavesMAC(const Coleccion& p_Maestro) const
{
    long n = 0;
    for (const auto& e : m_elementos) {
        if (!e.campo || e.campo->lngContador() == 0)
            continue;
        if (++n > p_Maestro.Count() || !MismaClave(p_Maestro.Clave(n), e.campo->strClaveMAC()))
            return false;
    }
    return n == p_Maestro.Count();
}

bool ClsFormato::booObtenerValorCampoTabla(const std::string& p_strRegistro, Coleccion& p_Datos) const
{
    p_Datos.Clear();
    return Recorrer("Llenar_Campo_Tabla ", [&](const Elemento& e) {
        return e.campo ? e.campo->booLlenarColeccion(p_strRegistro, 0, p_Datos)
                       : e.tabla->booObtenerValorCampo(p_strRegistro, p_Datos);
    });
}

bool ClsFormato::booFTO_CamposValoresCOL(const std::string& p_strRegistro, Coleccion& p_Datos) const
{
    return Recorrer("FTO_Campos ValoresCOL ", [&](const Elemento& e) {
        return e.campo ? e.campo->booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos)
                       : e.tabla->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    });
}

// Appends the elements in order, each taking its value as p_strMa says: by counter, by position or
// by object and property. With another mode each field fails. The walk goes on after a refusal, so
// on false the output may hold part of a record and the caller must discard it.
bool ClsFormato::ConstruirEn(std::string& salida, const Coleccion& p_Datos, const std::string& p_strMa) const
{
    // A refused value fails the whole record: nothing is written with a substitute.
    SalidaRegistro registro(salida, m_reserva);
    bool ok = true;
    const bool mac = p_strMa == "MAC", col = p_strMa == "COL", mao = p_strMa == "MAO";
    int posicion = 0;
    for (const auto& e : m_elementos) {
        // Tables count too: in a format of field, table, field, the last field takes position 3 of
        // a COL collection.
        ++posicion;
        if (e.campo) {
            if (mac)
                ok = e.campo->AnadirPorContador(registro, p_Datos) && ok;
            else if (col)
                ok = e.campo->AnadirCol(registro, p_Datos, posicion) && ok;
            else if (mao)
                ok = e.campo->AnadirPorObjetoyPropiedad(registro, p_Datos) && ok;
            else
                ok = false;
        } else {
            ok = e.tabla->AnadirValorFichero(registro, p_Datos) && ok;
        }
    }
    return ok;
}

// A refused value and a trapped error both give an empty text, so a partial record does not reach
// the caller.
std::string ClsFormato::strConstruirRegistro(const Coleccion& p_Datos, const std::string& p_strMa) const
{
    return plataforma::Atrapar("Construir Registro", std::string(), [&]() -> std::string {
        std::string r;
        r.reserve(Reserva());
        if (!ConstruirEn(r, p_Datos, p_strMa))
            return {};
        return r;
    });
}

bool ClsFormato::booValidarCampo(const Coleccion& p_Datos, Coleccion& p_Errores,
                                 const std::string& p_strCampo) const
{
    // A description that can not be checked is simply not valid: the editor shows no box.
    return plataforma::Callar(false, [&] {
        if (const ClsCampo* c = Campo(p_strCampo))
            return c->booValidarCampo(p_Datos, p_Errores);
        // A name not yet in the format is checked against a blank field, which lets a new
        // description be validated before it is added.
        return ClsCampo().booValidarCampo(p_Datos, p_Errores);
    });
}

// Hands out the starting positions. The first element starts at 1 and each moves pos on for the
// next, so lengths 3 and 5 start at 1 and 4. It stops at the first element that fails, and the
// buffer hint then keeps its earlier value.
bool ClsFormato::booAgregar_LngIni_Campos()
{
    m_decidePrimero = -1; // the fields move
    return plataforma::Atrapar("Longitud Inicial Campo", [&]() -> bool {
        long pos = 1;
        for (const auto& e : m_elementos) {
            const bool ok = e.campo ? e.campo->booAgregar_LngIni_Campos(false, pos, 0)
                                    : e.tabla->booAgregar_LngIni_Campos(pos);
            if (!ok)
                return false;
        }
        // Only a hint for the builder's buffer: a table's declared rows can not make it large.
        m_reserva = static_cast<size_t>(std::min<long>(lnglongitud(), 1L << 16)) * 2 + 8;
        return true;
    });
}

// p_intRestantes is written only once the field has been added; after a trapped failure it keeps
// the caller's value. Positions are not laid out here.
void ClsFormato::AgregarCampoTabla(const std::string& p_strTabla, const Coleccion& p_Datos,
                                   int& p_intRestantes)
{
    plataforma::Atrapar("Agregar Tabla_Campo ", [&] {
        clsTabla& t = Existente(Tabla(p_strTabla));
        t.AgregarCampo(p_Datos, false);
        p_intRestantes = t.intCamposEsperados;
    });
}

bool ClsFormato::booBorrarCampo(const std::string& p_strNombre)
{
    std::string nombre = p_strNombre;
    if (nombre.empty() && m_camposVacios > 0)
        nombre = kVacio;
    if (!m_colCampos.Existe(nombre)) {
        Informar("No existe ' " + nombre + "' en la Colección de Formato", "Error del Campo");
        return false;
    }
    // The view selects removal by key. The element may be destroyed here, so the pointers are
    // rebuilt before positions are given out again.
    m_colCampos.Remove(std::string_view(nombre));
    Sincronizar();
    Recolocar();
    return true;
}

void ClsFormato::AgregarCampoVacio(const std::string& p_strCampoPosterior)
{
    // Indice gives 0 for a name that is not there, and Add takes 0 as "at the end". The test below
    // keeps an unknown name from turning into an append.
    const long antes = m_colCampos.Indice(p_strCampoPosterior);
    if (antes == 0 || m_colCampos.Existe(kVacio)) {
        Informar("No puede insertar dos Campos vacíos a la vez", "Agregar Vacío");
    } else if (plataforma::Atrapar("Agregar Vacío",
                                   [&] { m_colCampos.Add(std::make_shared<ClsCampo>(), kVacio, antes); })) {
        Sincronizar();
        Recolocar();
    }
    ++m_camposVacios;
}

// Without p_strCampoPosterior the field goes at the end; with it, just before that field. The
// properties are assigned first because the key in the collection is the field's own name. When
// p_booConClave is false no positions are given, so whoever loads a format this way has to call
// booAgregar_LngIni_Campos once its elements are in.
bool ClsFormato::booAgregarCampo(const Coleccion& p_Datos, bool p_booConClave,
                                 const std::optional<std::string>& p_strCampoPosterior)
{
    return plataforma::Atrapar("Agregar Campo", [&]() -> bool {
        auto campo = std::make_shared<ClsCampo>();
        campo->AsignarPropiedades(p_Datos, p_booConClave);
        long antes = 0;
        if (p_strCampoPosterior) {
            antes = m_colCampos.Indice(*p_strCampoPosterior);
            // Position 0 would append the field in silence, so an unknown follower is raised as an
            // error instead.
            if (antes == 0)
                plataforma::Lanzar(plataforma::errSubindice);
        }
        m_colCampos.Add(campo, campo->strNombreCampo(), antes);
        Sincronizar();
        if (p_booConClave)
            Recolocar();
        return true;
    });
}

// Under the same name, ignoring case and outer blanks, the field is changed in place and keeps its
// object. A new name needs a new key, so the new field is inserted before the old one and the old
// one is then removed, which keeps the place in the record. If the insertion fails, the old field
// stays.
bool ClsFormato::booModificarCampo(const std::string& p_strCampo, const Coleccion& p_Datos)
{
    return plataforma::Atrapar("Modificar Campo", [&]() -> bool {
        const std::string nuevo =
            Mayusculas(SinEspacios(TextoDeValor(p_Datos.Item(std::string_view("CPO_NOM")))));
        if (nuevo == Mayusculas(SinEspacios(p_strCampo))) {
            Existente(Campo(p_strCampo)).AsignarPropiedades(p_Datos, true);
            Recolocar();
            return true;
        }
        if (!booAgregarCampo(p_Datos, true, p_strCampo))
            return false;
        return booBorrarCampo(p_strCampo);
    });
}

// A null or unnamed table is ignored without a report. The format shares ownership of the table
// with the caller. Positions are not given here, so the layout has to be run afterwards.
void ClsFormato::AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla)
{
    if (!p_Tabla || p_Tabla->strNombre().empty())
        return;
    plataforma::Atrapar("Agregar Tabla", [&] {
        m_colCampos.Add(p_Tabla, p_Tabla->strNombre());
        Sincronizar();
    });
}

void ClsFormato::ObtenerInforme(Coleccion& p_Datos) const
{
    plataforma::Atrapar("Obtener Informe", [&] {
        AgregarCabeceraInforme(p_Datos);
        int numero = 0;
        for (const auto& e : m_elementos) {
            // Numbering starts at 1 here, and the running number is handed to the tables as well.
            // ObtenerDatosFormato numbers from 0, as it increments after use.
            if (e.campo)
                e.campo->ObtenerInforme(0, p_Datos, ++numero);
            else
                e.tabla->ObtenerInforme(p_Datos, numero);
        }
        AgregarPieInforme(p_Datos);
    });
}

void ClsFormato::ObtenerDatosFormato(Coleccion& p_Datos) const
{
    plataforma::Atrapar("Obtener Informe", [&] {
        int numero = 0;
        for (const auto& e : m_elementos) {
            if (e.campo) {
                auto fila = NuevaColeccion();
                fila->Add(m_nombre);
                e.campo->ObtenerDatosCampo(numero, 0, *fila);
                p_Datos.Add(fila);
                ++numero;
            } else {
                e.tabla->ObtenerDatosTabla(p_Datos, numero, m_nombre);
            }
        }
    });
}

// True proves the fields have no findings; false proves nothing and only sends the caller to the
// full check. ASCII is tested first because the field check cuts by byte position. Tables are not
// looked at, so callers must first make sure there are none.
bool ClsFormato::booLimpioAscii(const std::string& p_strRegistro) const
{
    return SoloAscii(p_strRegistro) && std::all_of(m_campos.begin(), m_campos.end(), [&](const ClsCampo* c) {
               return c->booSinFaltasAscii(p_strRegistro);
           });
}

// The quick path leaves p_Errores untouched. On the full walk a failing field does not stop the
// others, so one call gathers the findings of the whole record.
bool ClsFormato::booVerificarRegistro(const std::string& p_strRegistro, Coleccion& p_Errores) const
{
    // A record of ASCII bytes over a format without tables, nearly every record of a file, is
    // checked field by field by position; one with a finding (or any other) takes the walk
    // below, which words the findings.
    if (m_campos.size() == m_elementos.size() && booLimpioAscii(p_strRegistro))
        return true;
    // One view of the record for all its fields: each reads on from where the last one ended.
    const VistaRegistro vista(p_strRegistro);
    return Recorrer("Verificar Registro", [&](const Elemento& e) {
        return e.campo ? e.campo->VerificarRegistro(vista, 0, p_Errores)
                       : e.item->booVerificarRegistro(p_strRegistro, 0, p_Errores);
    });
}

// Only for formats without tables; with one it throws. It answers at the first field with a
// finding and drops the findings gathered. It sets no trap, so errors reach the caller.
bool ClsFormato::booSinFaltas(const std::string& p_strRegistro) const
{
    const bool llano = m_campos.size() == m_elementos.size();
    if (!llano)
        plataforma::Lanzar(plataforma::errLlamadaNoValida);
    if (booLimpioAscii(p_strRegistro))
        return true;
    const VistaRegistro vista(p_strRegistro);
    Coleccion hallazgos;
    for (const ClsCampo* c : m_campos)
        if (!c->VerificarSinAviso(vista, hallazgos))
            return false;
    return true;
}

std::string ClsFormato::strExtraerCampoSinAviso(const std::string& p_strRegistro,
                                                const std::string& p_strCampo) const
{
    const ClsCampo* c = p_strCampo.empty() ? nullptr : Campo(p_strCampo);
    // An empty name, an unknown field or a field of a table is thrown to the caller, where
    // strExtraerCampo would report the first two.
    if (!c || c->booEnTabla())
        plataforma::Lanzar(plataforma::errLlamadaNoValida);
    // As strExtraerCampo: a record shorter than the field gives nothing.
    const long necesarios = c->lngPosicionFinal(0) - 1;
    if (necesarios > 0 && Byte(p_strRegistro, necesarios - 1) >= p_strRegistro.size())
        return {};
    return c->strExtraerValor(p_strRegistro, 0);
}

// The record belongs to the format when each defining field, trimmed and ignoring case, equals its
// strCampoCiego: "ab " matches "AB". A format with no defining field accepts any record.
bool ClsFormato::Identificar(const VistaRegistro& registro) const
{
    for (const auto& e : m_elementos) {
        if (!e.campo || !e.campo->booDefineTipo())
            continue;
        const std::string_view texto = SinEspacios(e.campo->Trozo(registro, 0));
        const std::string_view ciego = SinEspacios(e.campo->strCampoCiego());
        // The same bytes need no folding; that is the usual case for every record of a file.
        if (texto != ciego && !IgualesSinCaso(texto, ciego))
            return false;
    }
    return true;
}

// Settles whether the first character alone identifies the format: m_decidePrimero is -1 while
// unknown, 0 for no and 1 for yes. One defining field that is longer or lies elsewhere makes it 0.
// Moving the fields sets it back to -1, because the answers depend on their positions.
void ClsFormato::DecidirPrimero() const
{
    m_decidePrimero = 1;
    for (const auto& e : m_elementos)
        if (e.campo && e.campo->booDefineTipo() && !e.campo->booPrimerCaracter())
            m_decidePrimero = 0;
    // Each answer is the walk's own over a record of that one character.
    if (m_decidePrimero == 1) {
        // Only the 128 ASCII characters get an answer, as a byte from 128 up is not a whole
        // character in itself. With no defining field all of the answers are true.
        for (unsigned c = 0; c < 128; ++c) {
            const char caracter = static_cast<char>(c);
            m_primeros[c] = Identificar(VistaRegistro(std::string_view(&caracter, 1)));
        }
    }
}

bool ClsFormato::booIdentificarRegistro(const std::string& p_strRegistro) const
{
    return plataforma::Atrapar("Identificar Registro",
                               [&]() -> bool { return Identificar(VistaRegistro(p_strRegistro)); });
}

// Writes a line with one blank and then the lines of each element in record order. It stops at the
// first that fails, and the lines already added stay in p_Datos.
bool ClsFormato::booFicheroFormato(const std::string& p_strSeparador, Coleccion& p_Datos) const
{
    return plataforma::Atrapar("Fichero Formato", [&]() -> bool {
        p_Datos.Add(std::string(" "));
        for (const auto& e : m_elementos)
            if (!e.item->booFicheroFormato(m_nombre, p_strSeparador, p_Datos))
                return false;
        // A format without elements still has a line of its own, so that it loads again.
        if (m_elementos.empty())
            p_Datos.Add(clsTabla::strLineaCierre(m_nombre, p_strSeparador));
        return true;
    });
}

} // namespace tramas
