// The validator's rules. Each member traps a failing step, shows it under its own title (or
// records it silently where it has none), records the failure and goes on with its next step;
// it answers true only when nothing was recorded.
#include "main/validacion/clsGestorValidar917.h"

#include "dll/moldes/clsDefinicionObjeto.h"
#include "dll/utiles/ClsValNifIntra.h"
#include "dll/utiles/clsValNIF.h"
#include "main/modelo/Globales.h"
#include "main/validacion/EjercicioPeriodo.h"
#include "main/validacion/ErrorValidacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <array>
#include <string_view>
#include <utility>

namespace principal
{

using namespace plataforma;

namespace
{

// Judges the objects of a declaration: declarant, representative, presenter, declaration,
// operation and rectification. The rules check mandatory values, identifiers, names, addresses,
// listed codes, amounts and periods; refusals go as error items into the caller's collection while
// a local flag carries the answer. booInicializar has to supply the object manager with the
// definitions first, and the code lists and the writing database must be set before the rules that
// look in them. Property lists and key places found on the way are kept in the instance between
// calls, so even a check changes its state.
const std::string kGrave = ErrorValidacion::kGrave;

// One step of a member: a failure is shown under the title (kept silent without one) and
// recorded; the member then goes on with its next step.
template <class F> void Paso(const char* p_szTitulo, bool& p_booFallo, F&& p_Cuerpo)
{
    // The flag is only set here, never cleared, so one flag can gather the outcome of many steps.
    // A body may hold the same flag by reference and set it for a rule that refuses; a step that
    // then ends without an exception leaves that refusal standing.
    bool ok;
    if (p_szTitulo != nullptr)
        ok = Atrapar(p_szTitulo, [&] { p_Cuerpo(); });
    else // the members without a title record their failures silently
        ok = Callar(false, [&] {
            // Callar hands back its first argument when the body fails, so the body has to answer
            // true for an ended step to be told from a failed one.
            p_Cuerpo();
            return true;
        });
    if (!ok)
        p_booFallo = true;
}

// The description member of a code-list entry by language; any other language names none,
// so every look-up by description fails.
std::string_view MiembroDescripcion(const std::string& p_strIdioma)
{
    if (p_strIdioma == "C")
        return "DES_CAS";
    if (p_strIdioma == "E")
        return "DES_EUS";
    return "";
}

// A variant that holds something other than a collection raises a type error, which the enclosing
// trap turns into a failed step. Callers can therefore use the result without a null check.
const Coleccion& Entrada(const Variant& p_Item)
{
    // The item holds the entry while the caller uses it: no share of it is taken.
    const Coleccion* entrada = p_Item.ComoPuntero<Coleccion>();
    if (entrada == nullptr)
        Lanzar(errTiposNoCoinciden, "La entrada de la lista no es una colección");
    return *entrada;
}

// The member is read as text, so a code stored as a number can be compared with a typed one. An
// entry that lacks the member stops the caller's walk with an error instead of being passed over.
std::string CampoEntrada(const Variant& p_Item, std::string_view p_strMiembro)
{
    return Entrada(p_Item).Item(p_strMiembro).CStr();
}

// A value read by key as stored in the instance.
const Variant& Directo(const ValoresObjeto& p_Objeto, const char* p_szPropiedad)
{
    // Unlike Leer, this asks the instance alone: neither the property's definition nor its
    // declared type is looked at, and an absent key raises an error instead of setting a flag.
    // Rules that compare two values exactly as stored rely on that.
    const Variant* v = p_Objeto.Buscar(p_szPropiedad);
    if (v == nullptr)
        Lanzar(errSubindice,
               std::string("La propiedad '") + p_szPropiedad + "' no está en los valores del objeto");
    return *v;
}

std::string TextoDirecto(const ValoresObjeto& p_Objeto, const char* p_szPropiedad)
{
    return Directo(p_Objeto, p_szPropiedad).CStr();
}

// The VAT-number error of each member state, in the order the codes are compared.
struct EstadoMiembro {
    std::string_view strCodigo;
    // Reported on the VAT-number field when the number breaks the state's rule. No row may carry
    // 0, because booValidarNifComunitario takes 0 to mean that no state matched.
    int32_t lngError;
};
// Greece stands here as EL, not GR. Spain has no row, so "ES" ends in kErrEstadoDesconocido like
// any unknown code. A further row needs a larger array size, or the table does not compile.
constexpr std::array<EstadoMiembro, 24> kEstados = {{
    {"DE", 22}, {"AT", 23}, {"CY", 62}, {"BE", 24}, {"EE", 63}, {"SI", 64}, {"HU", 65}, {"MT", 67},
    {"DK", 25}, {"FI", 26}, {"FR", 27}, {"EL", 28}, {"GB", 29}, {"LT", 69}, {"CZ", 72}, {"SK", 73},
    {"NL", 30}, {"IT", 31}, {"LV", 66}, {"PL", 68}, {"IE", 32}, {"LU", 33}, {"PT", 34}, {"SE", 35},
}};
// Goes on the country field, whereas the numbers in the table go on the VAT-number field.
constexpr int32_t kErrEstadoDesconocido = 38;

// The states that joined in 2004.
constexpr std::string_view kEstados2004[] = {"CY", "SI", "EE", "HU", "LV", "LT", "MT", "PL", "CZ", "SK"};

} // namespace

// The instance starts with a manager of its own, so the pointer can be used before booInicializar
// replaces it with the caller's.
clsGestorValidar917::clsGestorValidar917() : m_GestorObjetos(std::make_shared<moldes::clsgestorObjetos>()) {}

// A refused read sets the flag and does not raise, so the next Leer in the same step still runs
// and the caller tests the flag once after a whole group of reads. Like Paso, it never clears the
// flag.
template <class T>
void clsGestorValidar917::Leer(const std::string& p_strObjeto, const char* p_szPropiedad, T& p_valor,
                               const ValoresObjeto& p_Objeto, bool& p_booFallo)
{
    // A property the definitions lack is a failure even when the instance holds a value: the
    // manager would hand that value over without judging its type.
    if (m_GestorObjetos->strTipoMemoria(p_strObjeto, p_szPropiedad).empty() ||
        !m_GestorObjetos->RecuperarValor(p_strObjeto, p_szPropiedad, p_valor, p_Objeto))
        p_booFallo = true;
}

// Finds a value by the place its key had last time. With the same key set the place is used at
// once, and place 0 answers that the name is absent. With another key set the old place is tried
// and its key compared; only if that fails is the name searched. For rows with the keys NIF, NOM,
// CLAVE and the name CLAVE, the first row is searched and gives 3, and a row built separately in
// the same order is answered by comparing its third key.
const Variant* clsGestorValidar917::Lugar::Buscar(const Coleccion& p_Coleccion)
{
    // A null identity means the key set cannot be recognised again, so such a collection goes
    // through the comparison of names at every call.
    const void* identidad = p_Coleccion.IdentidadClaves();
    if (identidad == nullptr || identidad != claves.get()) {
        // Keys are unique without case, so the key at the place, when it is this very name, is
        // the one a look-up by name would find: rows made one by one in one order keep it.
        if (posicion > 0 && posicion <= p_Coleccion.Count() && p_Coleccion.Clave(posicion) == strNombre)
            return &p_Coleccion.Item(posicion);
        // Place and key set are replaced together. A new key set beside an old place would make
        // the quick path hand back the value of some other key.
        posicion = p_Coleccion.Indice(strNombre);
        claves = p_Coleccion.ClavesCompartidas();
    }
    return posicion == 0 ? nullptr : &p_Coleccion.Item(posicion);
}

// Raises an error when no lists have been loaded, so calls belong inside a trapped step; the rule
// that needed the list then counts as failed, not as passed.
const Coleccion& clsGestorValidar917::Lista(const char* p_szNombre) const
{
    if (!m_colListas)
        Lanzar(errObjetoNoEstablecido, "No se han cargado las listas de códigos");
    return Entrada(m_colListas->Item(p_szNombre));
}

// The place found is kept in the caller's Lugar, which lets a long run of operations reach the
// same list without searching for its name each time.
const Coleccion& clsGestorValidar917::Lista(Lugar& p_Lugar) const
{
    const Variant* lista = m_colListas ? p_Lugar.Buscar(*m_colListas) : nullptr;
    // Without the list, the look-up by name fails as it always has.
    return lista != nullptr ? Entrada(*lista) : Lista(p_Lugar.strNombre.c_str());
}

// The reference points into p_Datos, which must outlive it. An object missing from the data raises
// an error, so the callers ask for the instance inside a step.
const ValoresObjeto& clsGestorValidar917::Instancia(const Coleccion& p_Datos,
                                                    const std::string& p_strObjeto) const
{
    return Entrada(p_Datos.Item(p_strObjeto));
}

bool clsGestorValidar917::booInicializar(std::shared_ptr<moldes::clsgestorObjetos> p_GesObj,
                                         const std::string& p_strTit, const std::string& p_strPres,
                                         const std::string& p_strDecl, const std::string& p_strRepr,
                                         const std::string& p_strGen, const std::string& p_strDec,
                                         const std::string& p_strOper, const std::string& p_strRect)
{
    bool booFallo = false;
    Paso("Inicializar Gestor Validaciones", booFallo, [&] {
        // Checked before anything is assigned: with a null manager the former manager, the cached
        // properties and the object names all stay as they were, and the answer is false.
        if (!p_GesObj)
            Lanzar(errObjetoNoEstablecido, "No se ha indicado el gestor de objetos");
        m_GestorObjetos = std::move(p_GesObj);
        // Both caches describe the definitions of the former manager. The pointer refers to an
        // element of the map, so clearing the map alone would leave it dangling.
        m_Propiedades.clear();
        m_pUltimasPropiedades = nullptr;
        strOBJ_TITULO = p_strTit;
        strOBJ_PRESENTADOR = p_strPres;
        strOBJ_DECLARANTE = p_strDecl;
        strOBJ_REPRESENTANTE = p_strRepr;
        strOBJ_GENERAL = p_strGen;
        strOBJ_DECLARACION = p_strDec;
        strOBJ_OPERACION = p_strOper;
        strOBJ_RECTIFICACION = p_strRect;
    });
    return !booFallo;
}

// ---- error items and mandatory values --------------------------------------------------

void clsGestorValidar917::voidAñadirError(int32_t p_lngCod, const std::string& p_strObjeto,
                                          const std::string& p_strTipo, Coleccion& p_colErrores,
                                          const std::string& p_strCmp1, const std::string& p_strCmp2)
{
    // This flag goes no further: a failure to append is shown but not handed back. Callers mark
    // their own refusal beside the call and must not take the size of the collection as proof of
    // it.
    bool booFallo = false;
    Paso("voidAñadirError", booFallo, [&] {
        p_colErrores.Add(
            Variant(ErrorValidacion::Crear(p_lngCod, p_strObjeto, p_strTipo, p_strCmp1, p_strCmp2)));
    });
}

// Gives the mandatory properties and the amounts of an object, worked out from the definitions at
// the first request and kept afterwards. Definitions changed later in the same manager are not
// noticed until booInicializar empties the cache.
clsGestorValidar917::PropiedadesObjeto& clsGestorValidar917::Propiedades(const std::string& p_strObjeto)
{
    // The last name is compared as written, before any upper-casing, so a run of checks on one
    // object does not touch the map. A name that differs only in case goes on to the map and finds
    // the same entry there.
    if (m_pUltimasPropiedades != nullptr && p_strObjeto == m_strUltimoObjeto)
        return *m_pUltimasPropiedades;
    const std::string clave = UCase(p_strObjeto);
    if (auto it = m_Propiedades.find(clave); it != m_Propiedades.end()) {
        m_strUltimoObjeto = p_strObjeto;
        m_pUltimasPropiedades = &it->second;
        return it->second;
    }
    // An object without a definition cannot be judged: that is a failure, never a pass.
    const auto definicion = [&] {
        const Variant* item = m_GestorObjetos->Objetos()->Buscar(p_strObjeto);
        return item ? item->Como<moldes::clsDefinicionObjeto>() : nullptr;
    }();
    // Raised before anything is stored, so an object that gets its definition later is still found
    // by the next call.
    if (!definicion)
        Lanzar(errLlamadaNoValida, "El objeto '" + p_strObjeto + "' no está definido");
    PropiedadesObjeto p;
    Coleccion lista;
    m_GestorObjetos->ObtenerListaPropiedades(p_strObjeto, lista);
    for (const Variant& v : lista) {
        const std::string propiedad = v.CStr();
        if (definicion->booObligatorio(propiedad)) {
            const std::string tipo = m_GestorObjetos->strTipoMemoria(p_strObjeto, propiedad);
            // The memory type becomes the variant type that the quick test in
            // booValidarCamposObligatorios expects. Empty marks a type without a quick test and
            // sends the value to the manager.
            p.obligatorias.push_back({Lugar(propiedad), tipo == "CUR"   ? TipoVariant::Currency
                                                        : tipo == "LNG" ? TipoVariant::Long
                                                        : tipo == "BOO" ? TipoVariant::Boolean
                                                        : tipo == "STR" ? TipoVariant::String
                                                                        : TipoVariant::Empty});
        }
        // Amounts are gathered whether they are mandatory or not. The number taken from lngNumero
        // is the digit count from which booValidarTopes works out the ceiling.
        if (m_GestorObjetos->strTipoDato(p_strObjeto, propiedad) == "IMPORTE")
            p.importes.push_back({Lugar(propiedad), m_GestorObjetos->lngNumero(p_strObjeto, propiedad)});
    }
    // Stored only once the whole list has been read: an error midway leaves no half-filled entry
    // that later checks would take for complete. The pointer kept below needs a map whose elements
    // stay where they are when others are inserted, as those of the standard maps do.
    PropiedadesObjeto& hecho = m_Propiedades.emplace(clave, std::move(p)).first->second;
    m_strUltimoObjeto = p_strObjeto;
    m_pUltimasPropiedades = &hecho;
    return hecho;
}

// Adds error 1 for each mandatory property found empty, with its name in CMP1, and carries on to
// the end, so one run reports all of them.
bool clsGestorValidar917::booValidarCamposObligatorios(const std::string& p_strObjeto,
                                                       const ValoresObjeto& p_Objeto, Coleccion& p_colErrores)
{
    bool booFallo = false;
    PropiedadesObjeto* propiedades = nullptr;
    Paso("Campos obligatorios", booFallo, [&] { propiedades = &Propiedades(p_strObjeto); });
    // Without a property list the loop would have nothing to refuse and an undefined object would
    // pass; hence the plain false.
    if (propiedades == nullptr)
        return false;
    // Only a mandatory property can be a mandatory property left empty. A value of its memory
    // type is judged here as the manager judges it (0, blank text; a Boolean is never empty);
    // anything else goes to the manager, which reports what is wrong.
    for (Obligatoria& o : propiedades->obligatorias) {
        const std::string& propiedad = o.lugar.strNombre;
        const TipoVariant tipo = o.tipo;
        // The place is remembered inside the cached property list, so later instances with the
        // same keys are read without a search by name. That is why the loop takes its elements by
        // non-const reference.
        const Variant* v = o.lugar.Buscar(p_Objeto);
        bool vacio;
        if (v != nullptr && tipo != TipoVariant::Empty && v->VarType() == tipo)
            vacio = tipo == TipoVariant::Currency ? v->CCur().esCero()
                    : tipo == TipoVariant::Long   ? v->CLng() == 0
                    : tipo == TipoVariant::String ? plataforma::TrimVista(*v->SiTexto()).empty()
                                                  : false;
        else
            vacio = m_GestorObjetos->booErrorDatoObligatorio(p_strObjeto, propiedad, p_Objeto);
        if (vacio) {
            voidAñadirError(1, p_strObjeto, kGrave, p_colErrores, propiedad);
            booFallo = true;
        }
    }
    return !booFallo;
}

// ---- members without a rule ------------------------------------------------------------

bool clsGestorValidar917::booValidarModelo917(Coleccion&, Coleccion&, const std::string&)
{
    return false;
}

// Answers whether some entry holds a non-empty collection as its third member. The first one found
// ends the walk, and a failure is shown and answers false.
bool clsGestorValidar917::booExistenErrores(const Coleccion& p_colErrores)
{
    return Atrapar("Existen Errores", false, [&] {
        for (const Variant& v : p_colErrores) {
            const auto elemento = v.Como<Coleccion>();
            // Entries that are null or have fewer than three members are passed over, because
            // asking them for place 3 would raise an error and end the whole check.
            if (!elemento || elemento->Count() < 3)
                continue;
            const auto tercero = elemento->Item(3L).Como<Coleccion>();
            if (tercero && tercero->Count() > 0)
                return true;
        }
        return false;
    });
}

// A message that cannot be added is shown under the title and leaves no other sign, as the method
// answers nothing.
void clsGestorValidar917::AgregarMsg(const std::string& p_strValor, const std::string& p_strKey)
{
    Atrapar("Agregar mensaje al Gestor de Validaciones",
            [&] { m_colMensajes.Add(Variant(p_strValor), p_strKey); });
}

void clsGestorValidar917::VaciarMsg()
{
    Atrapar("Vaciar los mensajes del Gestor de Validaciones", [&] {
        // Places close up after each removal, so taking place 1 until the count is 0 reaches every
        // message; a rising index would skip every second one.
        while (m_colMensajes.Count() > 0)
            m_colMensajes.Remove(1L);
    });
}

// ---- code-table checks and look-ups ----------------------------------------------------

bool clsGestorValidar917::booValidarSiglas(const Coleccion& p_colSiglas, const std::string& p_strCod)
{
    // Only the key is asked for: "CL" passes when the list has "K_CL". The entry itself is not
    // read, and an error counts as not found.
    return Callar(false, [&] { return p_colSiglas.Existe("K_" + p_strCod); });
}

bool clsGestorValidar917::BooValidarPeriodo(const Coleccion& p_colPeriodos, const std::string& p_strCod)
{
    // The same test by key. As keys are compared without case, it is looser than
    // booValidarCodPeriodo, which compares the code's text exactly.
    return Callar(false, [&] { return p_colPeriodos.Existe("K_" + p_strCod); });
}

// Judges a postal code by its first two characters, which have to be the number of a listed
// province. The province found comes back in p_lngCod, which stays untouched when none matches.
// Unlike booValidarProvincia, the answer itself is false for a code that is not found.
bool clsGestorValidar917::booValidarCodigoPostal(const Coleccion& p_colProvincias,
                                                 const std::string& p_strCodPostal, bool& p_booCorrecta,
                                                 int32_t& p_lngCod)
{
    bool booFallo = false;
    p_booCorrecta = false;
    Paso("Validar Codigo Postal", booFallo, [&] {
        // Both sides are compared as numbers, so "01005" gives 1 and matches a province listed as
        // "01" or as "1".
        const double numero = Val(Left(p_strCodPostal, 2));
        for (long i = 1; i <= p_colProvincias.Count(); ++i) {
            // The walk asks for "K_1", "K_2" and so on up to the count. The list must therefore be
            // numbered without gaps; a missing number raises an error and ends the step.
            const double codigo = Val(CampoEntrada(p_colProvincias.Item("K_" + std::to_string(i)), "CODIGO"));
            if (codigo == numero) {
                p_booCorrecta = true;
                p_lngCod = CLng(codigo);
                break;
            }
        }
    });
    // The test against 0 refuses a postal code without leading digits, which Val reads as 0, even
    // if the list had an entry with that number.
    return !booFallo && p_booCorrecta && p_lngCod != 0;
}

// Looks a province up by its exact description in the given language and hands back its number.
// The answer only tells whether the look-up ran: an unknown province answers true with
// p_booCorrecta false, so callers must test both.
bool clsGestorValidar917::booValidarProvincia(const Coleccion& p_colProvincias, const std::string& p_strProv,
                                              bool& p_booCorrecta, const std::string& p_strIdioma,
                                              int32_t& p_lngCod)
{
    bool booFallo = false;
    p_booCorrecta = false;
    Paso(nullptr, booFallo, [&] {
        const std::string_view miembro = MiembroDescripcion(p_strIdioma);
        for (long i = 1; i <= p_colProvincias.Count(); ++i) {
            const Variant& item = p_colProvincias.Item("K_" + std::to_string(i));
            if (CampoEntrada(item, miembro) == p_strProv) {
                p_booCorrecta = true;
                // The number is written only for a match, so otherwise the caller keeps the value
                // it passed in.
                p_lngCod = CLng(Val(CampoEntrada(item, "CODIGO")));
                break;
            }
        }
    });
    return !booFallo;
}

// Looks a municipality up in two stages: the list turns the description into a counter, and the
// table MUNICIPIOS turns the counter into the code handed back. As with the province, the answer
// speaks of the look-up and p_booCorrecta of the municipality.
bool clsGestorValidar917::booValidarMunicipio(const Coleccion& p_colMunicipios, const std::string& p_strMuni,
                                              int32_t p_lngCodProv, bool& p_booCorrecta,
                                              const std::string& p_strIdioma, int32_t& p_lngCod)
{
    bool booFallo = false;
    p_booCorrecta = false;
    // Municipalities of other provinces are accepted with no list or database read, and p_lngCod
    // keeps the caller's value.
    if (p_lngCodProv != kProvinciaPropia) {
        p_booCorrecta = true;
        return true;
    }
    std::string contador;
    Paso(nullptr, booFallo, [&] {
        const std::string_view miembro = MiembroDescripcion(p_strIdioma);
        for (const Variant& item : p_colMunicipios)
            if (CampoEntrada(item, miembro) == p_strMuni) {
                p_booCorrecta = true;
                // What the list calls CODIGO is the CONTADOR of the table, not the code the caller
                // receives; handing it over directly would give a wrong number.
                contador = CampoEntrada(item, "CODIGO");
                break;
            }
    });
    if (p_booCorrecta) {
        Coleccion filas;
        Paso(nullptr, booFallo, [&] {
            if (!m_BDEscritura)
                Lanzar(errObjetoNoEstablecido, "No hay base de datos de escritura");
            // The counter comes from the list, a number; it is bound all the same.
            Coleccion parametros;
            parametros.Add(Variant(static_cast<long>(CLng(Val(contador)))));
            m_BDEscritura->booRecuperarDatosSQL("SELECT CODIGO FROM MUNICIPIOS WHERE CONTADOR = ?",
                                                parametros, filas, false);
        });
        // The description was found in the list, but without a row in the table there is no code
        // to give, so the municipality is turned back into an incorrect one.
        if (filas.Count() > 0 && !booFallo)
            Paso(nullptr, booFallo, [&] { p_lngCod = CLng(Val(Entrada(filas.Item(1L)).Item(1L).CStr())); });
        else
            p_booCorrecta = false;
    }
    return !booFallo;
}

// Turns a typed period into its code. With p_booCodPer the text is compared with the codes
// themselves, otherwise with the descriptions in the language; p_strCodPeriodo changes only when a
// match is found.
bool clsGestorValidar917::booValidarDescPeriodo(const Coleccion& p_colPeriodos,
                                                const std::string& p_strPeriodo, bool& p_booCorrecta,
                                                const std::string& p_strIdioma, std::string& p_strCodPeriodo,
                                                bool p_booCodPer)
{
    bool booFallo = false;
    p_booCorrecta = false;
    Paso(nullptr, booFallo, [&] {
        const std::string_view miembro =
            p_booCodPer ? std::string_view("CODIGO") : MiembroDescripcion(p_strIdioma);
        // Both sides are trimmed and upper-cased, so " 1t " finds "1T". The code handed back is
        // the one in the list and not the text typed.
        const std::string buscado = UCase(Trim(p_strPeriodo));
        for (const Variant& item : p_colPeriodos)
            if (UCase(Trim(CampoEntrada(item, miembro))) == buscado) {
                p_booCorrecta = true;
                p_strCodPeriodo = CampoEntrada(item, "CODIGO");
                break;
            }
    });
    return !booFallo;
}

// Finds the country code for a description, ignoring case but not blanks: a description with a
// blank at its end is not found. An unknown country answers true with p_booCorrecta false.
bool clsGestorValidar917::booRecuperarCodPais(const Coleccion& p_colPaises, const std::string& p_strPais,
                                              bool& p_booCorrecta, const std::string& p_strIdioma,
                                              std::string& p_strCodPais)
{
    bool booFallo = false;
    p_booCorrecta = false;
    Paso(nullptr, booFallo, [&] {
        const std::string_view miembro = MiembroDescripcion(p_strIdioma);
        const std::string buscado = UCase(p_strPais);
        for (const Variant& item : p_colPaises)
            if (UCase(CampoEntrada(item, miembro)) == buscado) {
                p_booCorrecta = true;
                p_strCodPais = CampoEntrada(item, "CODIGO");
                break;
            }
    });
    return !booFallo;
}

namespace
{
// The description of the first entry whose code is the given one, case counting.
bool booDescripcionDeCodigo(const Coleccion& p_colLista, std::string& p_strDescripcion,
                            const std::string& p_strCodigo, const std::string& p_strIdioma)
{
    // Not finding the code is no failure: the answer is true and the description keeps what the
    // caller put in it. Only an error during the walk, such as an entry without a code or an
    // unknown language, answers false.
    return Callar(false, [&] {
        const std::string_view miembro = MiembroDescripcion(p_strIdioma);
        for (const Variant& item : p_colLista)
            if (CampoEntrada(item, "CODIGO") == p_strCodigo) {
                p_strDescripcion = CampoEntrada(item, miembro);
                break;
            }
        return true;
    });
}

// Completion of a typed beginning by the first description that starts with it.
bool booCompletar(const Coleccion& p_colLista, std::string& p_strTexto, const std::string& p_strIdioma,
                  bool p_booMayusculas)
{
    // The caller's text is replaced at the very end, so an error during the walk leaves it as
    // typed. When nothing matches, it is replaced by an empty text.
    return Callar(false, [&] {
        const std::string_view miembro = MiembroDescripcion(p_strIdioma);
        // With an empty text n is 0 and every beginning equals it, so the first description of the
        // list is the completion.
        const long n = Len(p_strTexto);
        const std::string buscado = p_booMayusculas ? UCase(p_strTexto) : p_strTexto;
        std::string resultado;
        for (const Variant& item : p_colLista) {
            const std::string descripcion = CampoEntrada(item, miembro);
            const std::string inicio = Left(descripcion, n);
            if ((p_booMayusculas ? UCase(inicio) : inicio) == buscado) {
                // The description is taken as listed, not upper-cased: with p_booMayusculas, "fra"
                // is completed to "Francia" if the list writes it so.
                resultado = descripcion;
                break;
            }
        }
        p_strTexto = resultado;
        return true;
    });
}

// Whether an entry's code equals the given one exactly. Entries are keyed "K_" + code, keys
// compared without case, so the keyed entry is the only candidate; a list keyed otherwise is
// walked as well. p_Codigo finds an entry's code member (nullptr when it has none).
template <class F>
bool booCodigoEnLista(const Coleccion& p_colLista, const std::string& p_strCodigo, F&& p_Codigo)
{
    return Callar(false, [&] {
        std::string clave;
        clave.reserve(2 + p_strCodigo.size());
        clave.append("K_").append(p_strCodigo);
        // The key is only a quick way to the candidate. As keys ignore case, "fr" reaches the
        // entry "FR", so the text of its code is compared again before it is accepted; otherwise
        // the walk below decides.
        if (const Variant* item = p_colLista.Buscar(clave)) {
            const Variant* codigo = p_Codigo(Entrada(*item));
            if (codigo != nullptr && codigo->IsString() && *codigo->SiTexto() == p_strCodigo)
                return true;
        }
        // Reached for codes that are about to be refused, for lists with other keys and for codes
        // not stored as text. A refusal thus costs a walk over the whole list, while a listed code
        // normally ends at the key.
        for (const Variant& item : p_colLista) {
            const Variant* codigo = p_Codigo(Entrada(item));
            if (codigo == nullptr) // an entry without a code fails the look-up, as by name
                return false;
            const std::string* texto = codigo->SiTexto();
            // A code stored as text is compared in place; one stored as a number is turned into
            // text first.
            if (texto != nullptr ? *texto == p_strCodigo : codigo->CStr() == p_strCodigo)
                return true;
        }
        return false;
    });
}

bool booCodigoEnLista(const Coleccion& p_colLista, const std::string& p_strCodigo)
{
    // For callers without a remembered place: the code member is searched by name in each entry
    // looked at.
    return booCodigoEnLista(p_colLista, p_strCodigo,
                            [](const Coleccion& p_Entrada) { return p_Entrada.Buscar("CODIGO"); });
}
} // namespace

namespace
{
// Two codes of a list are the same when their texts are, or when both are the same number
// ("01" and "1" name one province).
bool booMismoCodigo(const std::string& p_strA, const std::string& p_strB)
{
    const std::string a = Trim(p_strA), b = Trim(p_strB);
    if (a == b)
        return true;
    // Both must be numeric before Val is used. Val reads a text without leading digits as 0, so
    // "AB" and "CD" would otherwise count as one code.
    return !a.empty() && !b.empty() && IsNumeric(a) && IsNumeric(b) && Val(a) == Val(b);
}
} // namespace

// Translates a stored description into the user's language. Entries that agree in code and
// description are tried first, then the description alone, in the user's language before the other
// one. For an entry 1 described "Álava" and "Araba", the code "01" with "Álava" in language "E"
// gives "Araba". When nothing matches, or the look-up fails, the description comes back as it was
// given.
std::string clsGestorValidar917::strDescripcionEnIdioma(const Coleccion& p_colLista,
                                                        const std::string& p_strCodigo,
                                                        const std::string& p_strDescripcion,
                                                        const std::string& p_strIdioma)
{
    std::string resultado = p_strDescripcion;
    Callar(false, [&] {
        const std::string_view miembro = MiembroDescripcion(p_strIdioma);
        // The other language is the one the text may have been stored in. Any language but "C" has
        // "C" as its other, yet one without a description member stops at the next test.
        const std::string_view otro = MiembroDescripcion(p_strIdioma == "C" ? "E" : "C");
        if (miembro.empty() || p_strDescripcion.empty())
            return true;
        const auto descrita = [&](const Variant& item, std::string_view m) {
            return CampoEntrada(item, m) == p_strDescripcion;
        };
        // The stored code decides between entries that share a description across languages.
        if (!Trim(p_strCodigo).empty())
            for (const Variant& item : p_colLista)
                if (booMismoCodigo(CampoEntrada(item, "CODIGO"), p_strCodigo) &&
                    (descrita(item, miembro) || descrita(item, otro))) {
                    resultado = CampoEntrada(item, miembro);
                    return true;
                }
        // The user's language goes first over the whole list: a text that already names an entry
        // in it is kept, even if an earlier entry has the same text in the other language.
        for (const std::string_view m : {miembro, otro})
            for (const Variant& item : p_colLista)
                if (descrita(item, m)) {
                    resultado = CampoEntrada(item, miembro);
                    return true;
                }
        return true;
    });
    return resultado;
}

// Rewrites the province and municipality of a person into the user's language, inside the instance
// itself. Errors are silent, and a failure at the municipality leaves a province that was already
// rewritten.
void clsGestorValidar917::LocalizarDireccion(const std::string& p_strObjeto, ValoresObjeto& p_Persona,
                                             const std::string& p_strIdioma)
{
    Callar(false, [&] {
        const Variant* pro = p_Persona.Buscar("PRO");
        if (pro == nullptr)
            return true;
        const Variant* cod = p_Persona.Buscar("COD_PRO");
        // The result is a copy. The municipality's step below uses it and no longer the variant
        // pro, whose property may have been assigned in between.
        const std::string provincia =
            strDescripcionEnIdioma(Lista("PROVINCIAS"), cod ? cod->CStr() : "", pro->CStr(), p_strIdioma);
        // Assigned only when the text differs, so an address already in the user's language is not
        // written to.
        if (provincia != pro->CStr())
            m_GestorObjetos->AsignarValor(p_strObjeto, "PRO", Variant(provincia), p_Persona);
        // Municipalities are listed for the home province only.
        const Variant* mun = p_Persona.Buscar("MUN");
        bool correcta = false;
        // Receives the number of the province from booValidarProvincia, which finds it by the
        // translated name. The stored COD_PRO only helps to choose the entry and does not decide
        // whether the municipality is looked at.
        int32_t codPro = 0;
        if (mun == nullptr ||
            !booValidarProvincia(Lista("PROVINCIAS"), provincia, correcta, p_strIdioma, codPro) ||
            !correcta || codPro != kProvinciaPropia)
            return true;
        // No code is given for the municipality, so the description alone has to find it, first in
        // the user's language and then in the other.
        const std::string municipio =
            strDescripcionEnIdioma(Lista("MUNICIPIOS"), "", mun->CStr(), p_strIdioma);
        if (municipio != mun->CStr())
            m_GestorObjetos->AsignarValor(p_strObjeto, "MUN", Variant(municipio), p_Persona);
        return true;
    });
}

bool clsGestorValidar917::booRecuperarDescPeriodo(const Coleccion& p_colPeriodos, std::string& p_strPeriodo,
                                                  const std::string& p_strCodPeriodo,
                                                  const std::string& p_strIdioma)
{
    // A code not in the list still answers true and leaves p_strPeriodo as it was; a caller that
    // must notice this empties the text first.
    return booDescripcionDeCodigo(p_colPeriodos, p_strPeriodo, p_strCodPeriodo, p_strIdioma);
}

bool clsGestorValidar917::booRecuperarDescPais(const Coleccion& p_colPaises, std::string& p_strPais,
                                               const std::string& p_strCodPais,
                                               const std::string& p_strIdioma)
{
    return booDescripcionDeCodigo(p_colPaises, p_strPais, p_strCodPais, p_strIdioma);
}

bool clsGestorValidar917::booRecuperarRestoProvincia(const Coleccion& p_colProvincias,
                                                     std::string& p_strProvincia,
                                                     const std::string& p_strIdioma)
{
    // The beginning is compared with case counting, as for municipalities; countries and periods
    // are completed without regard to case.
    return booCompletar(p_colProvincias, p_strProvincia, p_strIdioma, false);
}

bool clsGestorValidar917::booRecuperarRestoMunicipio(const Coleccion& p_colMunicipios,
                                                     std::string& p_strMunicipio,
                                                     const std::string& p_strIdioma)
{
    return booCompletar(p_colMunicipios, p_strMunicipio, p_strIdioma, false);
}

bool clsGestorValidar917::booRecuperarRestoPais(const Coleccion& p_colPaises, std::string& p_strPais,
                                                const std::string& p_strIdioma)
{
    return booCompletar(p_colPaises, p_strPais, p_strIdioma, true);
}

bool clsGestorValidar917::booRecuperarRestoPeriodo(const Coleccion& p_colPeriodos, std::string& p_strPeriodo,
                                                   const std::string& p_strIdioma)
{
    return booCompletar(p_colPeriodos, p_strPeriodo, p_strIdioma, true);
}

// Normalises a typed key in place: upper case when it is listed, empty when it is not. Both cases
// answer true, so the text tells the outcome and the answer only tells whether the list could be
// read.
bool clsGestorValidar917::booRecuperarClave(const Coleccion& p_colClaves, std::string& p_strClave,
                                            const std::string& /*p_strIdioma*/)
{
    return Callar(false, [&] {
        p_strClave = UCase(p_strClave);
        for (const Variant& item : p_colClaves)
            if (UCase(CampoEntrada(item, "CODIGO")) == p_strClave)
                return true;
        p_strClave.clear();
        return true;
    });
}

bool clsGestorValidar917::booValidarCodPais(const Coleccion& p_colPaises, const std::string& p_strCodPais)
{
    // The comparison is exact: blanks or another case in the code refuse it.
    return booCodigoEnLista(p_colPaises, p_strCodPais);
}

bool clsGestorValidar917::booValidarCodPeriodo(const Coleccion& p_colPeriodos,
                                               const std::string& p_strCodPeriodo)
{
    return booCodigoEnLista(p_colPeriodos, p_strCodPeriodo);
}

bool clsGestorValidar917::booValidarClaveOp(const Coleccion& p_colClaves, const std::string& p_strClave)
{
    return booCodigoEnLista(p_colClaves, p_strClave);
}

// Finds the name of an operator by country and number. An operator that is not stored is no
// failure: the answer is true and the name is empty.
bool clsGestorValidar917::booRecuperarOperador(const std::string& p_strCodPais, const std::string& p_strNif,
                                               std::string& p_strNombre)
{
    bool booFallo = false;
    Coleccion filas;
    Paso("Obtener operador", booFallo, [&] {
        if (!m_BDEscritura)
            Lanzar(errObjetoNoEstablecido, "No hay base de datos de escritura");
        Coleccion parametros;
        parametros.Add(Variant(p_strCodPais));
        parametros.Add(Variant(p_strNif));
        if (!m_BDEscritura->booRecuperarDatosSQL(
                "SELECT NOMBRE FROM OPERADORES WHERE COD_PAIS = ? AND NIF = ?", parametros, filas, false))
            booFallo = true;
    });
    // Emptied after the query and before the row is read, so the name of an earlier operator does
    // not survive a query that fails or finds nothing.
    p_strNombre.clear();
    if (filas.Count() > 0)
        Paso("Obtener operador", booFallo, [&] { p_strNombre = Entrada(filas.Item(1L)).Item(1L).CStr(); });
    return !booFallo;
}

// ---- exercise and period ---------------------------------------------------------------

bool clsGestorValidar917::booValidarEjercicioPeriodo(int32_t p_lngEjercicio,
                                                     const std::string& p_strCodPeriodo,
                                                     int16_t& p_intMensaje)
{
    // The message is written only on a refusal. 2004 with "0A" has a row that printing does not
    // accept and gets that row's message, 30; 2001 has no row at all and gets 31; 2004 with "5T"
    // gets 32.
    const CombinacionEjercicioPeriodo* fila = EjercicioPeriodo::Buscar(p_lngEjercicio, p_strCodPeriodo);
    if (fila != nullptr && !fila->booImpreso) {
        p_intMensaje = fila->intMensajeImpreso;
        return false;
    }
    // Asked before the missing row is judged, because an unknown exercise has no rows either.
    // Without this order 2001 with "1T" would be reported as a wrong period.
    if (!EjercicioPeriodo::booEjercicioEnTabla(p_lngEjercicio)) {
        p_intMensaje = EjercicioPeriodo::kMsgEjercicioNoAdmitido;
        return false;
    }
    if (fila == nullptr) {
        p_intMensaje = EjercicioPeriodo::kMsgPeriodoNoAdmitido;
        return false;
    }
    return true;
}

bool clsGestorValidar917::booValidarEjercPeriodoTipoImpresion(int32_t p_lngEjercicio,
                                                              const std::string& p_strCodPeriodo,
                                                              const std::string& p_strTipo,
                                                              int16_t& p_intMensaje)
{
    // The general rule comes first and its message wins: 2004 with "0A" over the Internet is
    // refused with 30, not with 39.
    if (!booValidarEjercicioPeriodo(p_lngEjercicio, p_strCodPeriodo, p_intMensaje))
        return false;
    if (p_strTipo != kTipoInternet)
        return true;
    // The table is asked again for the Internet column. 2003 with "1T" passes when printed but is
    // refused here with 39, while 2003 with "4T" passes both ways.
    const CombinacionEjercicioPeriodo* fila = EjercicioPeriodo::Buscar(p_lngEjercicio, p_strCodPeriodo);
    if (fila == nullptr || !fila->booInternet) {
        p_intMensaje = EjercicioPeriodo::kMsgNoPorInternet;
        return false;
    }
    return true;
}

// Applies the pair check to an imported declaration and turns its message number into an error
// item on COD_PERIODO.
bool clsGestorValidar917::BooValidarEjercicioPeriodoImportacion(const ValoresObjeto& p_Declaracion,
                                                                Coleccion& p_colErrores,
                                                                const std::string& /*p_strIdioma*/)
{
    bool booFallo = false;
    std::string periodo;
    // Stays 0 if the exercise cannot be read. No row has that exercise, so the pair check refuses
    // it and an error item is added as well as the failure.
    int32_t ejercicio = 0;
    Paso("", booFallo, [&] {
        Leer("DECLARACION", "COD_PERIODO", periodo, p_Declaracion, booFallo);
        Leer("DECLARACION", "EJERCICIO", ejercicio, p_Declaracion, booFallo);
    });
    int16_t mensaje = 0;
    if (!booValidarEjercicioPeriodo(ejercicio, periodo, mensaje)) {
        voidAñadirError(mensaje, strOBJ_DECLARACION, "CLS", p_colErrores, "COD_PERIODO");
        booFallo = true;
    }
    return !booFallo;
}

// Refuses states that joined in 2004 for periods before they could be declared. "PL" passes for
// 2004 with "2T", but gets error 74 for 2003 with "4T" and for 2004 with "1T". Other countries
// pass whatever the period.
bool clsGestorValidar917::booValidarEjercPeriodoCodPais(std::string p_strCodPais, std::string p_strCodPeriodo,
                                                        int32_t p_lngEjercicio,
                                                        const std::string& p_strObjeto,
                                                        const std::string& p_strCampoPais,
                                                        Coleccion& p_colErrores)
{
    bool booFallo = false;
    Paso("booValidarEjercPeriodoCodPais", booFallo, [&] {
        const std::string_view codPais = TrimVista(p_strCodPais);
        bool booNuevo = false;
        for (std::string_view e : kEstados2004)
            if (codPais == e)
                booNuevo = true;
        // Leaves only this step: booFallo is still false, so a country outside the list is
        // accepted.
        if (!booNuevo)
            return;
        if (p_lngEjercicio < kEjercicioEdicion || p_strCodPeriodo == "1T") {
            voidAñadirError(74, p_strObjeto, kGrave, p_colErrores, p_strCampoPais);
            booFallo = true;
        }
    });
    return !booFallo;
}

// ---- identifiers -----------------------------------------------------------------------

bool clsGestorValidar917::booValidarNif(const std::string& p_strNif, Coleccion& p_Propiedades)
{
    // Each property is read and stored in a step of its own, so a failing one is missing from
    // p_Propiedades while the rest still arrive. The validator is shared by all steps and must
    // have its value before the first of them. The answer tells whether the steps ran; whether the
    // number is valid stands in Val_Correcto.
    bool booFallo = false;
    utiles::clsValNIF validador;
    Paso("booValidarNif", booFallo, [&] { validador.strValor(p_strNif); });
    Paso("booValidarNif", booFallo,
         [&] { p_Propiedades.Add(Variant(validador.booVal_Correcto()), "Val_Correcto"); });
    Paso("booValidarNif", booFallo,
         [&] { p_Propiedades.Add(Variant(validador.booFmt_Correcto()), "Fmt_Correcto"); });
    Paso("booValidarNif", booFallo, [&] { p_Propiedades.Add(Variant(validador.booPF()), "PF"); });
    Paso("booValidarNif", booFallo, [&] { p_Propiedades.Add(Variant(validador.booPJ()), "PJ"); });
    Paso("booValidarNif", booFallo,
         [&] { p_Propiedades.Add(Variant(validador.strLetra_Control()), "Letra_Control "); });
    Paso("booValidarNif", booFallo,
         [&] { p_Propiedades.Add(Variant(validador.strDigito_Control()), "Digito_Control"); });
    return !booFallo;
}

// Checks a VAT number by the rule of its state. Two states have a test of their own first, an
// unknown state is reported on the country field, and only a number without an error so far goes
// to the general rule, so at most one error is added. p_strCodPais comes back trimmed, which later
// rules of the same caller then use.
bool clsGestorValidar917::booValidarNifComunitario(const std::string& p_strNifCom, std::string& p_strCodPais,
                                                   const std::string& p_strObjeto,
                                                   const std::string& p_strCampoNif,
                                                   const std::string& p_strCampoPais, Coleccion& p_colErrores)
{
    const char* const titulo = "booValidarNifComunitario";
    bool booFallo = false;
    // Kept apart from booFallo: this one marks an error item already added, the other a step that
    // failed. It stops the general rule from reporting the same number twice.
    bool booAñadido = false;
    int32_t error = 0;
    auto añadir = [&](int32_t p_lngError, const std::string& p_strCampo) {
        voidAñadirError(p_lngError, p_strObjeto, kGrave, p_colErrores, p_strCampo);
        booAñadido = true;
    };
    Paso(titulo, booFallo, [&] {
        // Mostly the code comes without blanks and stays as it is.
        if (const std::string_view sinBlancos = TrimVista(p_strCodPais);
            sinBlancos.size() != p_strCodPais.size())
            p_strCodPais = std::string(sinBlancos);
        for (const EstadoMiembro& e : kEstados)
            if (e.strCodigo == p_strCodPais) {
                error = e.lngError;
                break;
            }
    });
    // Denmark takes eight digits: the length is tested as well as IsNumeric, which alone would
    // accept a number of any length.
    if (p_strCodPais == "DK") {
        // Starts as false so that a failing test counts as a refusal.
        bool ok = false;
        Paso(titulo, booFallo, [&] { ok = Len(p_strNifCom) == 8 && IsNumeric(p_strNifCom); });
        if (!ok)
            añadir(error, p_strCampoNif);
    } else if (p_strCodPais == "GB") {
        // Only the length is judged here. A British number of 5, 9 or 12 characters goes on to the
        // general rule like the other states.
        const long longitud = Len(p_strNifCom);
        if (longitud != 5 && longitud != 9 && longitud != 12)
            añadir(error, p_strCampoNif);
    }
    // No row of the table matched. The general rule is then skipped, since booAñadido is set.
    if (error == 0)
        añadir(kErrEstadoDesconocido, p_strCampoPais);
    if (!booAñadido) {
        // At this point error is not 0, because a zero has just been reported above; the number
        // added below is always that of a known state.
        bool ok = false;
        // The rule itself raises nothing: no validator object is filled to run it.
        Paso(titulo, booFallo, [&] { ok = utiles::ClsValNifIntra::booValidar(p_strCodPais, p_strNifCom); });
        if (!ok)
            añadir(error, p_strCampoNif);
    }
    return !booFallo && !booAñadido;
}

// ---- person names ----------------------------------------------------------------------

bool clsGestorValidar917::booValidarNombre(const std::string& p_strNif, const std::string& p_strNombre,
                                           bool p_booDiferenciar)
{
    // The name's rule depends on the identifier. Natural persons need at least three words, or
    // just some text if p_booDiferenciar is set and the number is a foreigner's NIE; others need
    // some text; an invalid identifier refuses every name.
    return Atrapar("Declarante: booValidarNombre", false, [&] {
        const std::string nombre = Trim(p_strNombre);
        utiles::clsValNIF validador;
        validador.strValor(p_strNif);
        if (!validador.booVal_Correcto())
            return false;
        if (!validador.booPF())
            return !nombre.empty();
        // Must start at 0: strFormatearNombre does not write the count when the name is empty, and
        // 0 is what refuses such a name.
        int16_t palabras = 0;
        // Only the count is wanted; the formatted text is dropped.
        strFormatearNombre(p_strNif, nombre, &palabras);
        if (p_booDiferenciar && validador.booPFExtranjeroConNie())
            return !nombre.empty();
        return palabras >= 3;
    });
}

// Brings a name into its stored form: upper case, outer blanks removed and, for natural persons,
// commas turned into blanks and runs of blanks into one. "Uno  Dos, Tres" becomes "UNO DOS TRES"
// with a count of 3. The count is optional and may be null.
std::string clsGestorValidar917::strFormatearNombre(const std::string& p_strNif,
                                                    const std::string& p_strNombre, int16_t* p_intPalabras)
{
    std::string salida;
    Atrapar("Declaante:strFormatearNombrePersonaFisica", [&] {
        const std::string nombre = Trim(UCase(p_strNombre));
        if (nombre.empty())
            return;
        utiles::clsValNIF validador;
        validador.strValor(p_strNif);
        // Names of other holders keep their commas and inner blanks, and their count is 0, which
        // booValidarNombre does not use for them.
        if (!validador.booPF()) {
            salida = nombre;
            if (p_intPalabras != nullptr)
                *p_intPalabras = 0;
            return;
        }
        int16_t palabras = 0;
        char anterior = 0;
        // The blank added at the end closes the last word, which would otherwise not be counted.
        // It is trimmed off again after the loop.
        for (char c : nombre + " ") {
            if (c == ',')
                c = ' ';
            if (c != ' ') {
                salida += c;
            } else if (anterior != ' ') {
                // Only the first blank of a run gets here, as anterior then holds the blank. The
                // comma was turned into a blank before, so ", " also counts once.
                salida += ' ';
                ++palabras;
            }
            anterior = c;
        }
        salida = Trim(salida);
        if (p_intPalabras != nullptr)
            *p_intPalabras = palabras;
    });
    return salida;
}

// ---- declarant and representative ------------------------------------------------------

void clsGestorValidar917::ValidarDireccionCodificada(const std::string& p_strObjeto,
                                                     DireccionLeida& p_Direccion, int32_t p_lngErrSig,
                                                     int32_t p_lngErrPro, const std::string& p_strIdioma,
                                                     Coleccion& p_colErrores, bool& p_booFallo,
                                                     const char* p_szTitulo)
{
    // Checks the street type, province and postal code against the lists. Each check needs a value
    // that is not blank and a flag still clear, so the first refusal ends the series, and a
    // refusal from earlier rules skips all of them. Blank parts are left to the mandatory and
    // address rules.
    const std::string& p_strSig = p_Direccion.sig;
    const std::string& p_strPro = p_Direccion.pro;
    const std::string& p_strCpo = p_Direccion.cpo;
    // Works both ways: the number stored with the person helps to find the province, and the
    // number found replaces it.
    int32_t& p_lngCodPro = p_Direccion.codPro;
    if (!p_booFallo && !Trim(p_strSig).empty()) {
        bool ok = false;
        Paso(p_szTitulo, p_booFallo, [&] { ok = booValidarSiglas(Lista("SIGLAS"), p_strSig); });
        if (!ok) {
            voidAñadirError(p_lngErrSig, p_strObjeto, kGrave, p_colErrores, "SIG");
            p_booFallo = true;
        }
    }
    if (!p_booFallo && !Trim(p_strPro).empty()) {
        bool correcta = false, ok = false;
        Paso(p_szTitulo, p_booFallo, [&] {
            // A province stored in the other language is checked as the user's language names it.
            const std::string pro = strDescripcionEnIdioma(
                Lista("PROVINCIAS"), p_lngCodPro != 0 ? std::to_string(p_lngCodPro) : "", p_strPro,
                p_strIdioma);
            ok = booValidarProvincia(Lista("PROVINCIAS"), pro, correcta, p_strIdioma, p_lngCodPro);
        });
        // Both are needed: booValidarProvincia answers true for a province it did not find, and a
        // failing step leaves ok false.
        if (!ok || !correcta) {
            voidAñadirError(p_lngErrPro, p_strObjeto, kGrave, p_colErrores, "PRO");
            p_booFallo = true;
        }
    }
    if (!p_booFallo && !Trim(p_strCpo).empty()) {
        bool correcta = false, ok = false;
        Paso(p_szTitulo, p_booFallo,
             [&] { ok = booValidarCodigoPostal(Lista("PROVINCIAS"), p_strCpo, correcta, p_lngCodPro); });
        if (!ok || !correcta) {
            voidAñadirError(61, p_strObjeto, kGrave, p_colErrores, "CPO");
            p_booFallo = true;
        }
    }
}

bool clsGestorValidar917::booPersonaYRepresentante(const char* p_szTitulo, const Coleccion& p_Datos,
                                                   const std::string& p_strObjeto, ReglasPersona p_Reglas,
                                                   Coleccion& p_colErrores, const std::string& p_strIdioma,
                                                   bool& p_booHayRepresentante, bool& p_booFallo)
{
    // Runs the person's own rules through the member pointer and, only if they pass, those of the
    // representative. A refused person thus brings no errors about its representative.
    bool ok = false;
    Paso(p_szTitulo, p_booFallo,
         [&] { ok = (this->*p_Reglas)(Instancia(p_Datos, p_strObjeto), p_colErrores, p_strIdioma); });
    if (!ok)
        return false;
    // Reset between the two steps; otherwise a failure before the second assignment would keep the
    // true of the first.
    ok = false;
    Paso(p_szTitulo, p_booFallo, [&] {
        ok = booValidarDatosRepresentante(Instancia(p_Datos, strOBJ_REPRESENTANTE), p_colErrores, p_strIdioma,
                                          p_booHayRepresentante);
    });
    return ok && !p_booFallo;
}

bool clsGestorValidar917::booValidarDeclarante(const Coleccion& p_Datos, Coleccion& p_colErrores,
                                               const std::string& p_strIdioma)
{
    const char* const titulo = "booValidarDeclarante";
    bool booFallo = false;
    // Stays false unless a representative is present and valid, which the rule about legal
    // entities below depends on.
    bool booHayRepresentante = false;
    if (!booPersonaYRepresentante(titulo, p_Datos, strOBJ_DECLARANTE,
                                  &clsGestorValidar917::booValidarDatosDeclarante, p_colErrores, p_strIdioma,
                                  booHayRepresentante, booFallo))
        return false;
    Paso(titulo, booFallo, [&] {
        std::string nif;
        Leer(strOBJ_DECLARANTE, "NIF", nif, Instancia(p_Datos, strOBJ_DECLARANTE), booFallo);
        utiles::clsValNIF validador;
        validador.strValor(nif);
        // Someone with a valid identifier who is not a natural person has to name a
        // representative. The error is put on the representative's NIF, because that is the field
        // to fill in.
        if (validador.booVal_Correcto() && !validador.booPF() && !booHayRepresentante) {
            voidAñadirError(50, "REPRESENTANTE", kGrave, p_colErrores, "NIF");
            booFallo = true;
        }
    });
    return !booFallo;
}

// The rules shared by declarant and presenter: identifier, name and contact. p_Reglas carries what
// differs between them. The address is only read here and handed back in p_Direccion for
// ValidarDireccionCodificada.
void clsGestorValidar917::ValidarPersonaYContacto(const std::string& p_strObjeto,
                                                  const ValoresObjeto& p_Persona,
                                                  const ReglasContacto& p_Reglas, DireccionLeida& p_Direccion,
                                                  Coleccion& p_colErrores, bool& p_booFallo,
                                                  const char* p_szTitulo)
{
    std::string nif, tipoCon, nom, nomContacto, telContacto;
    utiles::clsValNIF validador;
    Paso(p_szTitulo, p_booFallo, [&] {
        Leer(p_strObjeto, "NIF", nif, p_Persona, p_booFallo);
        Leer(p_strObjeto, "TIPO_CON", tipoCon, p_Persona, p_booFallo);
        Leer(p_strObjeto, "NOM", nom, p_Persona, p_booFallo);
        Leer(p_strObjeto, "NOM_CONTACTO", nomContacto, p_Persona, p_booFallo);
        Leer(p_strObjeto, "TEL_CONTACTO", telContacto, p_Persona, p_booFallo);
        Leer(p_strObjeto, "SIG", p_Direccion.sig, p_Persona, p_booFallo);
        Leer(p_strObjeto, "PRO", p_Direccion.pro, p_Persona, p_booFallo);
        Leer(p_strObjeto, "CPO", p_Direccion.cpo, p_Persona, p_booFallo);
        // The province code may be defined as text; its rules compare it as a number.
        if (m_GestorObjetos->strTipoMemoria(p_strObjeto, "COD_PRO") == "STR") {
            std::string codPro;
            Leer(p_strObjeto, "COD_PRO", codPro, p_Persona, p_booFallo);
            // "01" becomes 1, and a blank code becomes 0, which ValidarDireccionCodificada takes
            // as no code.
            p_Direccion.codPro = plataforma::CLng(plataforma::Val(codPro));
        } else {
            Leer(p_strObjeto, "COD_PRO", p_Direccion.codPro, p_Persona, p_booFallo);
        }
        validador.strValor(nif);
    });
    // The trimming decides what counts as empty: a TIPO_CON of one blank makes the contact fields
    // required for the presenter, but not for the declarant.
    if (p_Reglas.booRecortar) {
        tipoCon = Trim(tipoCon);
        nomContacto = Trim(nomContacto);
        telContacto = Trim(telContacto);
    }
    // Adds the error and sets the flag together, and does not end the method, so identifier, name
    // and contact can each report an error in one run.
    auto error = [&](int32_t p_lngCod, const char* p_szCampo) {
        voidAñadirError(p_lngCod, p_strObjeto, kGrave, p_colErrores, p_szCampo);
        p_booFallo = true;
    };
    if (!validador.booVal_Correcto())
        error(7, "NIF");
    else if (!validador.booPF()) {
        // For anyone but a natural person, the contact must be someone else: the type that stands
        // for the person itself is refused, and with other types a contact name is required.
        if (tipoCon == p_Reglas.strPropio)
            error(p_Reglas.lngErrPropio, "NOM_CONTACTO");
        else if (nomContacto.empty())
            error(43, "NOM_CONTACTO");
    }
    // The name rule runs also after an invalid identifier, which it refuses as well.
    if (!booValidarNombre(nif, nom, false))
        error(validador.booPF() ? 41 : 42, "NOM");
    // Without a contact type both contact fields are required, and each one missing gets its own
    // error. For a legal entity without a contact name this comes in addition to 43.
    if (tipoCon.empty()) {
        if (nomContacto.empty())
            error(p_Reglas.lngErrContacto, "NOM_CONTACTO");
        if (telContacto.empty())
            error(p_Reglas.lngErrContacto, "TEL_CONTACTO");
    }
}

bool clsGestorValidar917::booValidarDatosDeclarante(const ValoresObjeto& p_Declarante,
                                                    Coleccion& p_colErrores, const std::string& p_strIdioma)
{
    const char* const titulo = "Validar Datos Declarante";
    const std::string& obj = strOBJ_DECLARANTE;
    bool booFallo = false;
    bool ok = false;
    Paso(titulo, booFallo, [&] { ok = booValidarCamposObligatorios(obj, p_Declarante, p_colErrores); });
    // An instance with missing mandatory values gets no further rules, so their errors do not pile
    // up on fields that are simply empty.
    if (!ok)
        return false;
    // The declarant's contact fields are compared as stored, without trimming.
    DireccionLeida direccion;
    ValidarPersonaYContacto(obj, p_Declarante, {"D", 45, 48, false}, direccion, p_colErrores, booFallo,
                            titulo);
    // The address as a whole is judged before its parts are looked up in the lists, and only for a
    // person without errors so far.
    if (!booFallo) {
        ok = false;
        Paso(titulo, booFallo, [&] { ok = booValidarDomicilioDeclarante(p_Declarante, p_colErrores); });
        if (!ok)
            booFallo = true;
    }
    ValidarDireccionCodificada(obj, direccion, 53, 54, p_strIdioma, p_colErrores, booFallo, titulo);
    return !booFallo;
}

// An address is either left out or given with its five required parts. Ten blank parts pass; a
// house number alone brings five errors 86, for SIG, VIA, PRO, MUN and CPO.
bool clsGestorValidar917::booValidarDomicilioDeclarante(const ValoresObjeto& p_Declarante,
                                                        Coleccion& p_colErrores)
{
    static constexpr const char* kPartes[] = {"SIG",  "VIA", "NUM", "LET", "ESC",
                                              "PISO", "MAN", "PRO", "MUN", "CPO"};
    static constexpr const char* kRequeridas[] = {"SIG", "VIA", "PRO", "MUN", "CPO"};
    const char* const titulo = "Validar Domicilio Declarante";
    bool booFallo = false;
    Coleccion valores;
    // One step for each part, so a part that cannot be read does not keep the others from being
    // gathered.
    for (const char* parte : kPartes)
        Paso(titulo, booFallo, [&] {
            std::string v;
            Leer("DECLARANTE", parte, v, p_Declarante, booFallo);
            // Stored trimmed, so the tests below can compare with an empty text and blanks alone
            // do not count as an address.
            valores.Add(Variant(Trim(v)), parte);
        });
    bool booVacio = true;
    for (const Variant& v : valores)
        if (!v.CStr().empty())
            booVacio = false;
    if (booVacio)
        return !booFallo;
    for (const char* parte : kRequeridas) {
        const Variant* v = valores.Buscar(parte);
        // A null means the step of this part failed before it stored anything; it is treated as a
        // missing part.
        if (v == nullptr || v->CStr().empty()) {
            voidAñadirError(86, "DECLARANTE", kGrave, p_colErrores, parte);
            booFallo = true;
        }
    }
    return !booFallo;
}

// A representative is optional: if all its fields are blank it passes, and p_booHayRepresentante
// keeps the caller's value. One filled field is enough to demand that the whole representative be
// valid.
bool clsGestorValidar917::booValidarDatosRepresentante(const ValoresObjeto& p_Representante,
                                                       Coleccion& p_colErrores,
                                                       const std::string& p_strIdioma,
                                                       bool& p_booHayRepresentante)
{
    static constexpr const char* kTextos[] = {"NIF",  "NOM", "SIG", "VIA", "LET", "ESC",
                                              "PISO", "MAN", "PRO", "MUN", "CPO", "TEL"};
    const char* const titulo = "Validar Datos Representante";
    const std::string& obj = strOBJ_REPRESENTANTE;
    bool booFallo = false;
    bool booPresente = false;
    Paso(titulo, booFallo, [&] {
        for (const char* p : kTextos) {
            std::string v;
            Leer(obj, p, v, p_Representante, booFallo);
            if (!Trim(v).empty())
                booPresente = true;
        }
        // A number in some definitions, text in the shipped ones: present unless empty or 0.
        if (m_GestorObjetos->strTipoMemoria(obj, "NUM").empty()) {
            booFallo = true;
        } else {
            // Read directly from the instance and turned into text, so the same test serves a
            // number and a text; 0 counts as no house number.
            const std::string num = Trim(p_Representante.Item("NUM").CStr());
            if (!num.empty() && num != "0")
                booPresente = true;
        }
    });
    if (!booPresente)
        return !booFallo;
    bool ok = false;
    Paso(titulo, booFallo, [&] { ok = booValidarRepresentante(p_Representante, p_colErrores, p_strIdioma); });
    // Set to the outcome of the rules and not to mere presence, so a representative that was
    // refused does not satisfy the rule about legal entities.
    p_booHayRepresentante = ok;
    return ok && !booFallo;
}

bool clsGestorValidar917::booValidarRepresentante(const ValoresObjeto& p_Representante,
                                                  Coleccion& p_colErrores, const std::string& p_strIdioma)
{
    const char* const titulo = "booValidarRepresentante";
    const std::string& obj = strOBJ_REPRESENTANTE;
    bool booFallo = false;
    bool ok = false;
    Paso(titulo, booFallo, [&] { ok = booValidarCamposObligatorios(obj, p_Representante, p_colErrores); });
    if (!ok)
        return false;
    std::string nif;
    DireccionLeida direccion; // its province code starts at 0 and receives the one found
    // Starts as false, so a step that fails before the identifier is judged still ends in error 7.
    bool booNifCorrecto = false;
    Paso(titulo, booFallo, [&] {
        Leer(obj, "NIF", nif, p_Representante, booFallo);
        Leer(obj, "SIG", direccion.sig, p_Representante, booFallo);
        Leer(obj, "PRO", direccion.pro, p_Representante, booFallo);
        Leer(obj, "CPO", direccion.cpo, p_Representante, booFallo);
        utiles::clsValNIF validador;
        validador.strValor(nif);
        booNifCorrecto = validador.booVal_Correcto();
    });
    if (!booNifCorrecto) {
        voidAñadirError(7, obj, kGrave, p_colErrores, "NIF");
        booFallo = true;
    }
    // A wrong identifier has already set the flag, in which case none of the address parts is
    // looked up.
    ValidarDireccionCodificada(obj, direccion, 56, 57, p_strIdioma, p_colErrores, booFallo, titulo);
    return !booFallo;
}

// Demands a CARGO for the declarant unless the representative has a NIF. A refusal hands the field
// back in p_strCampo and is shown in a message box only if p_booMensaje is set.
bool clsGestorValidar917::booVALIDARRestoDeclarante(const ValoresObjeto& p_Declarante,
                                                    const ValoresObjeto& p_Representante,
                                                    std::string& p_strCampo, const std::string& p_strIdioma,
                                                    bool p_booMensaje)
{
    const char* const titulo = "(Resto Declarante) VALIDAR";
    bool booFallo = false;
    // The error goes into a collection of its own, not the caller's; its count tells below whether
    // the rule refused.
    Coleccion errores;
    Paso(titulo, booFallo, [&] {
        if (TextoDirecto(p_Declarante, "CARGO").empty() && TextoDirecto(p_Representante, "NIF").empty())
            voidAñadirError(46, "DECLARANTE", kGrave, errores, "CARGO");
    });
    if (errores.Count() == 0)
        return !booFallo;
    Paso(titulo, booFallo, [&] {
        const Coleccion& error = Entrada(errores.Item(1L));
        if (p_booMensaje) {
            std::string texto = ErrorValidacion::strTexto(error, Lista("ERRORES"), p_strIdioma);
            const std::string cmp1 = ErrorValidacion::strMiembro(error, "CMP1");
            const std::string cmp2 = ErrorValidacion::strMiembro(error, "CMP2");
            // The message is the error's text, then a colon and the field's description on a new
            // line, with a second field after a comma if there is one.
            if (!cmp1.empty())
                texto += ":\n" + m_GestorObjetos->strDescripcion("DECLARANTE", cmp1, p_strIdioma);
            if (!cmp2.empty())
                texto += "," + m_GestorObjetos->strDescripcion("DECLARANTE", cmp2, p_strIdioma);
            MsgBox(texto, vbOKOnly | vbInformation, strObtenerMensaje("VAL", 12, p_strIdioma));
        }
        // Set with or without the message, so a caller that shows nothing can still go to the
        // field.
        p_strCampo = ErrorValidacion::strMiembro(error, "CMP1");
    });
    return false;
}

// ---- presenter -------------------------------------------------------------------------

bool clsGestorValidar917::booValidarPresentador(const Coleccion& p_Datos, Coleccion& p_colErrores,
                                                const std::string& p_strIdioma)
{
    // A missing representative is no error for a presenter.
    bool booFallo = false;
    // Needed by the shared routine but not asked afterwards.
    bool booHayRepresentante = false;
    return booPersonaYRepresentante("booValidarPresentador", p_Datos, strOBJ_PRESENTADOR,
                                    &clsGestorValidar917::booValidarDatosPresentador, p_colErrores,
                                    p_strIdioma, booHayRepresentante, booFallo);
}

bool clsGestorValidar917::booValidarDatosPresentador(const ValoresObjeto& p_Presentador,
                                                     Coleccion& p_colErrores, const std::string& p_strIdioma)
{
    const char* const titulo = "Validar Datos Presentador";
    const std::string& obj = strOBJ_PRESENTADOR;
    bool booFallo = false;
    bool ok = false;
    Paso(titulo, booFallo, [&] { ok = booValidarCamposObligatorios(obj, p_Presentador, p_colErrores); });
    if (!ok)
        return false;
    // The presenter's contact fields are compared after trimming; it has no address rule.
    DireccionLeida direccion;
    ValidarPersonaYContacto(obj, p_Presentador, {"P", 44, 49, true}, direccion, p_colErrores, booFallo,
                            titulo);
    ValidarDireccionCodificada(obj, direccion, 53, 54, p_strIdioma, p_colErrores, booFallo, titulo);
    return !booFallo;
}

// ---- declaration and operation ---------------------------------------------------------

bool clsGestorValidar917::booValidarTopes(const std::string& p_strObjeto, const ValoresObjeto& p_Objeto,
                                          Coleccion& p_colErrores)
{
    const char* const titulo = "Topes Importes";
    bool booFallo = false;
    bool booAñadido = false;
    PropiedadesObjeto* propiedades = nullptr;
    Paso(titulo, booFallo, [&] { propiedades = &Propiedades(p_strObjeto); });
    if (propiedades == nullptr)
        return false;
    // Stops at the first amount over its ceiling, so an object gets at most one error 47. A digit
    // count that cannot be used fails its own step, and the next amount is still checked.
    for (Importe& importe : propiedades->importes) {
        const std::string& propiedad = importe.lugar.strNombre;
        const int32_t digitos = importe.digitos;
        if (booAñadido)
            break;
        Paso(titulo, booFallo, [&] {
            if (digitos <= 0 || digitos > 14)
                Lanzar(errDesbordamiento, "No se puede calcular el tope de la propiedad '" + propiedad + "'");
            // With 5 digits the loop gives 99999, and times 100 makes 9,999,900 ten-thousandths,
            // which is 999.99. With 14 digits the product stays below 10 to the 16th and fits in
            // 64 bits.
            int64_t nueves = 0;
            for (int32_t i = 0; i < digitos; ++i)
                nueves = nueves * 10 + 9;
            // n nines over 100: n digits of which the last two are decimals.
            const Currency tope = Currency::desdeDiezMilesimas(nueves * 100);
            Currency valor;
            // A value already held as Currency is taken from its place; everything else goes
            // through Leer, which also checks the definition.
            const Variant* v = importe.lugar.Buscar(p_Objeto);
            if (v != nullptr && v->VarType() == TipoVariant::Currency)
                valor = v->CCur();
            else
                Leer(p_strObjeto, propiedad.c_str(), valor, p_Objeto, booFallo);
            // The ceiling holds for both signs: with a ceiling of 999.99, the amount -1000.00 is
            // refused like 1000.00, and 999.99 itself passes.
            const Currency absoluto = valor < Currency() ? -valor : valor;
            if (absoluto > tope) {
                voidAñadirError(47, p_strObjeto, kGrave, p_colErrores, propiedad);
                booAñadido = true;
            }
        });
    }
    return !booFallo && !booAñadido;
}

bool clsGestorValidar917::booValidarDeclaracion(const ValoresObjeto& p_Declaracion, Coleccion& p_colErrores)
{
    const char* const titulo = "booValidarDeclaracion";
    const std::string& obj = strOBJ_DECLARACION;
    bool booFallo = false;
    // Both rules run before either result is tested, so a missing value and an amount over its
    // ceiling are reported together.
    bool okObligatorios = false, okTopes = false;
    Paso(titulo, booFallo,
         [&] { okObligatorios = booValidarCamposObligatorios(obj, p_Declaracion, p_colErrores); });
    Paso(titulo, booFallo, [&] { okTopes = booValidarTopes(obj, p_Declaracion, p_colErrores); });
    if (!okObligatorios || !okTopes)
        return false;
    int32_t ejercicio = 0;
    std::string periodo;
    Paso(titulo, booFallo, [&] {
        Leer(obj, "EJERCICIO", ejercicio, p_Declaracion, booFallo);
        Leer(obj, "COD_PERIODO", periodo, p_Declaracion, booFallo);
    });
    // The exercise is judged before the pair, so that the error can name the field: 2002 has no
    // row the declaration accepts and gets error 4 on EJERCICIO.
    if (!EjercicioPeriodo::booEjercicioDeclaracion(ejercicio)) {
        voidAñadirError(4, obj, kGrave, p_colErrores, "EJERCICIO");
        return false;
    }
    // The exercise is known by now, so what fails here is the period: 2003 with "1T" gets error 3.
    // The column differs from the printed one: 2004 with "0A" passes here, though the pair check
    // refuses it.
    const CombinacionEjercicioPeriodo* fila = EjercicioPeriodo::Buscar(ejercicio, periodo);
    if (fila == nullptr || !fila->booDeclaracion) {
        voidAñadirError(3, obj, kGrave, p_colErrores);
        return false;
    }
    return !booFallo;
}

// Checks one operation against the period of its declaration. No rule stops the next, so one run
// gathers the errors of all of them. The places it remembers are members of the validator, so two
// runs must not share one validator at the same time.
bool clsGestorValidar917::booValidarOperacion(const ValoresObjeto& p_Operacion,
                                              const std::string& p_strCodPeriodo, int32_t p_lngEjercicio,
                                              Coleccion& p_colErrores)
{
    const char* const titulo = "booValidarOperacion";
    const std::string& obj = strOBJ_OPERACION;
    bool booFallo = false;
    // Built once: the rules take these names as std::string, and literals would make new ones for
    // each operation.
    static const std::string kPais = "PAIS", kNifCom = "NIF_COM", kClave = "CLAVE";
    // The operation's values and the lists are found by place: every operation of a run has
    // the same keys, and the lists do not change.
    auto texto = [&](Lugar& p_Lugar) {
        const Variant* v = p_Lugar.Buscar(p_Operacion);
        // Asking again by name raises the usual error for an absent property, which the step then
        // records.
        if (v == nullptr)
            return TextoDirecto(p_Operacion, p_Lugar.strNombre.c_str());
        const std::string* t = v->SiTexto();
        return t != nullptr ? *t : v->CStr();
    };
    // Makes the look-up that booCodigoEnLista expects from a remembered place. It keeps a
    // reference to the Lugar, which as a member outlives the call.
    auto codigo = [](Lugar& p_Lugar) {
        return [&p_Lugar](const Coleccion& p_Entrada) { return p_Lugar.Buscar(p_Entrada); };
    };
    std::string codPais, nifCom, clave;
    // Three separate steps, so one unreadable value leaves its own text empty and the other two
    // are still judged.
    Paso(titulo, booFallo, [&] { codPais = texto(m_lugPais); });
    Paso(titulo, booFallo, [&] { nifCom = texto(m_lugNifCom); });
    Paso(titulo, booFallo, [&] { clave = texto(m_lugClave); });
    // Runs a rule as a step and counts both a refusal and a failure against the operation. Rules
    // that add their own errors need nothing more; the list look-ups add none, so their callers do
    // it from the answer.
    auto regla = [&](auto&& p_Cuerpo) {
        bool ok = false;
        Paso(titulo, booFallo, [&] { ok = p_Cuerpo(); });
        if (!ok)
            booFallo = true;
        return ok;
    };
    if (!regla([&] { return booCodigoEnLista(Lista(m_lugPaises), codPais, codigo(m_lugCodigoPais)); }))
        voidAñadirError(36, obj, kGrave, p_colErrores, kPais);
    // Comes after the country's look-up, which sees the code as stored. This rule trims codPais,
    // and the period rule after it receives the trimmed code.
    regla([&] { return booValidarNifComunitario(nifCom, codPais, obj, kNifCom, kPais, p_colErrores); });
    regla([&] {
        return booValidarEjercPeriodoCodPais(codPais, p_strCodPeriodo, p_lngEjercicio, obj, kPais,
                                             p_colErrores);
    });
    regla([&] { return booValidarCamposObligatorios(obj, p_Operacion, p_colErrores); });
    regla([&] { return booValidarTopes(obj, p_Operacion, p_colErrores); });
    if (!regla([&] { return booCodigoEnLista(Lista(m_lugClaves), clave, codigo(m_lugCodigoClave)); }))
        voidAñadirError(37, obj, kGrave, p_colErrores, kClave);
    return !booFallo;
}

// ---- rectification ---------------------------------------------------------------------

bool clsGestorValidar917::booValidarRestoRectificacion(const ValoresObjeto& p_Rectificacion,
                                                       const ValoresObjeto& p_Declaracion,
                                                       Coleccion& p_colErrores)
{
    const char* const titulo = "(Resto Declarante) VALIDAR";
    const std::string& obj = strOBJ_RECTIFICACION;
    bool booFallo = false;
    Paso(titulo, booFallo, [&] {
        const int32_t ejercicioD = Directo(p_Rectificacion, "EJERCICIO_D").CLng();
        const std::string periodoD = TextoDirecto(p_Rectificacion, "COD_PERIODO_D");
        const int32_t ejercicio = Directo(p_Declaracion, "EJERCICIO").CLng();
        const std::string periodo = TextoDirecto(p_Declaracion, "COD_PERIODO");
        // A rectification must refer to an earlier period than the declaration it stands in. An
        // earlier exercise settles that without a look at the periods, and a later one is refused
        // at once.
        if (ejercicioD < ejercicio)
            return;
        if (ejercicioD > ejercicio) {
            voidAñadirError(52, obj, kGrave, p_colErrores, "EJERCICIO_D");
            booFallo = true;
            return;
        }
        // Within one exercise quarters are compared as text, which works because their digit comes
        // first. In a declaration for "3T", "2T" passes and "3T" or "4T" is refused. An annual
        // period of the same exercise is always refused, while an annual declaration accepts a
        // quarter of its own exercise.
        const bool booAnualD = periodoD == "0A", booAnual = periodo == "0A";
        if ((!booAnualD && !booAnual && !(periodoD < periodo)) || booAnualD) {
            voidAñadirError(52, obj, kGrave, p_colErrores, "PERIODO_D");
            booFallo = true;
        }
    });
    return !booFallo;
}

bool clsGestorValidar917::booValidarRectificacion(const ValoresObjeto& p_Rectificacion,
                                                  Coleccion& p_colErrores)
{
    const char* const titulo = "booValidarRectificacion";
    const std::string& obj = strOBJ_RECTIFICACION;
    bool booFallo = false;
    // The two sides are kept as variants because the last rules compare them as stored. The texts
    // made from them below serve the code and number rules.
    Variant codPaisD, codPaisR, nifD, nifR, nomD, nomR, claveD, claveR, baseD, baseR;
    int32_t ejercicioD = 0;
    std::string periodoD;
    Paso(titulo, booFallo, [&] {
        codPaisD = Directo(p_Rectificacion, "COD_PAIS_D");
        codPaisR = Directo(p_Rectificacion, "COD_PAIS_R");
        nifD = Directo(p_Rectificacion, "NIF_COM_D");
        nifR = Directo(p_Rectificacion, "NIF_COM_R");
        nomD = Directo(p_Rectificacion, "NOM_D");
        nomR = Directo(p_Rectificacion, "NOM_R");
        claveD = Directo(p_Rectificacion, "CLAVE_D");
        claveR = Directo(p_Rectificacion, "CLAVE_R");
        baseD = Directo(p_Rectificacion, "BASE_IMP_D");
        baseR = Directo(p_Rectificacion, "BASE_IMP_R");
    });
    Paso(titulo, booFallo, [&] {
        Leer(obj, "EJERCICIO_D", ejercicioD, p_Rectificacion, booFallo);
        Leer(obj, "COD_PERIODO_D", periodoD, p_Rectificacion, booFallo);
    });
    auto regla = [&](auto&& p_Cuerpo) {
        bool ok = false;
        Paso(titulo, booFallo, [&] { ok = p_Cuerpo(); });
        if (!ok)
            booFallo = true;
        return ok;
    };
    // A value that is not text becomes an empty one here and is left for the rules to judge. The
    // two countries are not const because booValidarNifComunitario trims them; the variants keep
    // the stored form.
    std::string paisD = codPaisD.IsString() ? *codPaisD.SiTexto() : std::string();
    std::string paisR = codPaisR.IsString() ? *codPaisR.SiTexto() : std::string();
    const std::string textoNifD = nifD.IsString() ? *nifD.SiTexto() : std::string();
    const std::string textoNifR = nifR.IsString() ? *nifR.SiTexto() : std::string();
    const std::string textoClaveD = claveD.IsString() ? *claveD.SiTexto() : std::string();
    const std::string textoClaveR = claveR.IsString() ? *claveR.SiTexto() : std::string();

    // The D side is checked first and the R side after it, each with country, VAT number, joining
    // date and key. Mandatory values and ceilings are checked once for the whole object.
    if (!regla([&] { return booValidarCodPais(Lista("PAISES"), paisD); }))
        voidAñadirError(36, obj, kGrave, p_colErrores, "PAIS_D");
    regla([&] { return booValidarCamposObligatorios(obj, p_Rectificacion, p_colErrores); });
    regla(
        [&] { return booValidarNifComunitario(textoNifD, paisD, obj, "NIF_COM_D", "PAIS_D", p_colErrores); });
    regla([&] {
        return booValidarEjercPeriodoCodPais(paisD, periodoD, ejercicioD, obj, "PAIS_D", p_colErrores);
    });
    regla([&] { return booValidarTopes(obj, p_Rectificacion, p_colErrores); });
    if (!regla([&] { return booValidarCodPeriodo(Lista("PERIODOS"), periodoD); }))
        voidAñadirError(40, obj, kGrave, p_colErrores, "PERIODO_D");
    if (!regla([&] { return booValidarCodPais(Lista("PAISES"), paisR); }))
        voidAñadirError(36, obj, kGrave, p_colErrores, "PAIS_R");
    // The exercise is judged only if nothing was refused before. Accepted are 1993 to 2004: 1992
    // and earlier get error 60, 2005 and later get error 4.
    if (!booFallo) {
        if (ejercicioD <= kEjercicioLimiteRectificable) {
            voidAñadirError(60, obj, kGrave, p_colErrores, "EJERCICIO_D");
            booFallo = true;
        } else if (ejercicioD > kEjercicioEdicion) {
            voidAñadirError(4, obj, kGrave, p_colErrores, "EJERCICIO_D");
            booFallo = true;
        }
    }
    if (!regla([&] { return booValidarClaveOp(Lista("CLAVES"), textoClaveD); }))
        voidAñadirError(37, obj, kGrave, p_colErrores, "CLAVE_D");
    regla(
        [&] { return booValidarNifComunitario(textoNifR, paisR, obj, "NIF_COM_R", "PAIS_R", p_colErrores); });
    // The R side is judged with the exercise and period of the D side, the only ones this method
    // reads.
    regla([&] {
        return booValidarEjercPeriodoCodPais(paisR, periodoD, ejercicioD, obj, "PAIS_R", p_colErrores);
    });
    if (!regla([&] { return booValidarClaveOp(Lista("CLAVES"), textoClaveR); }))
        voidAñadirError(37, obj, kGrave, p_colErrores, "CLAVE_R");
    // The two sides are compared as stored: no trimming, case counting.
    const bool booParteDistinta =
        !(codPaisD == codPaisR) || !(nomD == nomR) || !(nifD == nifR) || !(claveD == claveR);
    // A rectification that changes nothing is refused: country, name, number, key and amount are
    // all the same on both sides.
    if (!booParteDistinta && baseD == baseR) {
        voidAñadirError(39, obj, kGrave, p_colErrores);
        booFallo = true;
    }
    Paso(titulo, booFallo, [&] {
        // An amount may be corrected to 0 only if the other parts stay the same: from 100.00 to 0
        // for one operator passes, but with another VAT number it gets error 59. The conversion to
        // Currency can fail, so the test has its own step.
        if (booParteDistinta && baseR.CCur().esCero()) {
            voidAñadirError(59, obj, kGrave, p_colErrores);
            booFallo = true;
        }
    });
    return !booFallo;
}

bool clsGestorValidar917::booValidarRectificacionesIguales(const Coleccion&, Coleccion&)
{
    return true;
}

} // namespace principal
