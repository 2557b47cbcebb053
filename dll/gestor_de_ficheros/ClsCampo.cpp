// One field of a record format. The type rules live here; the format and the table call
// the members for each of their fields in order.
#include "dll/gestor_de_ficheros/ClsCampo.h"

#include "dll/gestor_de_ficheros/ModComun.h"
#include "dll/gestor_de_ficheros/ModFunction.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <limits>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::Variant;

namespace
{
// Describes one fixed-width field and moves its value between a record and collections.
// AsignarPropiedades loads the definition and Preparar derives from it the format family, prefix,
// suffix, full width and default; booAgregar_LngIni_Campos then gives the field its place, which
// reading, writing and checking by position rely on. Readers cut the stretch with Trozo, while
// writers choose a source value or the default and pass it to AnadirValor, which brings it to the
// field's width. Refused values and exceptions mostly end as a message to the user plus a false or
// empty result.
const char* const kTipos[] = {"TXT",  "NUM",  "NUM+-", "DEC3+-", "INE+", "NE+",
                              "NNE+", "NE+-", "NNE+-", "CENT+-", "CENT"};

// AnadirValor asks this first, so that the usual value without tabs or line breaks is formatted in
// place and not copied.
bool TieneSaltos(std::string_view v)
{
    for (char c : v)
        if (c == '\t' || c == '\n' || c == '\r')
            return true;
    return false;
}

std::string Ajustar(int ancho, const std::string& texto, bool cortar)
{
    std::string t = texto;
    return strAjustarTexto(ancho, t, cortar);
}

// A field column read by position (1-based) or by key.
std::string Columna(const Coleccion& datos, bool conClave, long posicion, const char* clave)
{
    const Variant& v = conClave ? datos.Item(std::string_view(clave)) : datos.Item(posicion);
    return TextoDeValor(v);
}
} // namespace

// Groups the type names into the families that share one way of formatting. The comparison is
// exact, so lower-case names fall through to text, as do TXT and unknown types; AsignarPropiedades
// upper-cases the type before it is stored.
std::string TipoFormateoDe(const std::string& tipo)
{
    if (tipo == "NE+" || tipo == "NNE+" || tipo == "NUM" || tipo == "INE+")
        return "FTO_NUM";
    if (tipo == "NUM+-" || tipo == "NE+-" || tipo == "NNE+-")
        return "FTO_NUM+-";
    if (tipo == "DEC3+-")
        return "FTO_DEC3";
    if (tipo == "CENT")
        return "FTO_CENT";
    if (tipo == "CENT+-")
        return "FTO_CENT+-";
    return "FTO_TXT";
}

ClsCampo::ClsCampo()
{
    // Fills the derived members at once, so that a field without a definition already has a
    // consistent family, width and default.
    Preparar();
}

// Recomputes what depends on the type, length, counter and blind value. It has to run after a
// change to any of these, because the formatters and position functions read the stored results
// and do not derive them again.
void ClsCampo::Preparar()
{
    const std::string k = TipoFormateoDe(m_tipo);
    m_tipoConocido = false;
    for (const char* t : kTipos)
        m_tipoConocido = m_tipoConocido || m_tipo == t;
    m_formateo = k == "FTO_NUM"      ? Formateo::Num
                 : k == "FTO_NUM+-"  ? Formateo::NumSigno
                 : k == "FTO_DEC3"   ? Formateo::Dec3
                 : k == "FTO_CENT"   ? Formateo::Cent
                 : k == "FTO_CENT+-" ? Formateo::CentSigno
                                     : Formateo::Txt;
    // The types with a plus at the end carry it inside the prefix, which is then three characters
    // long; the variants ending in +- have a two-character prefix and leave the sign to the value.
    m_prefijo = m_tipo == "NE+"     ? "*@+"
                : m_tipo == "NNE+"  ? "*&+"
                : m_tipo == "INE+"  ? "*\\+"
                : m_tipo == "NE+-"  ? "*@"
                : m_tipo == "NNE+-" ? "*&"
                                    : "";
    m_sufijo = m_prefijo.empty() ? "" : "#";
    // The definition gives the width of the value alone, while positions need the whole stretch:
    // NE+ with length 5 takes 3 + 5 + 1 = 9 characters.
    m_longReal = m_longitud + static_cast<long>(m_prefijo.size() + m_sufijo.size());
    m_claveMac = "K_" + std::to_string(m_contador);
    // FILLER marks a field without a value of its own, so it gets the same default as a blank one.
    // Text and the two cent families start from an empty string here, which their formatters turn
    // into blanks and zeros; another blind value is itself the default.
    if (m_ciego.empty() || m_ciego == "FILLER") {
        m_defecto = m_formateo == Formateo::Num        ? "0"
                    : m_formateo == Formateo::NumSigno ? "+0"
                    : m_formateo == Formateo::Dec3     ? "+0.000"
                                                       : "";
    } else {
        m_defecto = m_ciego;
    }
}

// ---- Placing and positions -------------------------------------------------------------

bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, long& p_lngInicial, long p_lngLongitudFila)
{
    // Takes the start from p_lngInicial and moves it behind this field, so calling the fields in
    // record order lays them end to end: start 1 and full width 9 leave 10 for the next one.
    bool ok = true;
    try {
        m_enTabla = p_booTrue;
        m_inicio = p_lngInicial;
        if (p_booTrue) {
            m_longitudFila = p_lngLongitudFila;
            // A zero row length makes the result false, but the start position is still moved on,
            // so the fields that follow get their places.
            if (p_lngLongitudFila == 0) {
                Informar("La longitud de la fila no puede ser 0 en un campo de una tabla.",
                         "Establecer posiciones iniciales");
                ok = false;
            }
        } else {
            m_longitudFila = 0;
        }
        // The sum is made in 64 bits and held to the 32-bit range. When it is too large the
        // exception comes before the assignment, and the caller's position stays as it was.
        const long long siguiente = static_cast<long long>(p_lngInicial) + m_longReal;
        if (siguiente > std::numeric_limits<int32_t>::max())
            plataforma::Lanzar(plataforma::errDesbordamiento);
        p_lngInicial = static_cast<long>(siguiente);
    } catch (const std::exception& e) {
        InformarError(e, "lngPosicionInicial");
        ok = false;
    }
    return ok;
}

long ClsCampo::lngPosicionInicial(long p_lngFila) const
{
    // Outside a table the row number plays no part, so callers may pass 0 there.
    if (!m_enTabla)
        return m_inicio;
    if (p_lngFila <= 0) {
        Informar("Debe especificar el número de la fila del campo que desea recuperar.", "Posición Inicial");
        return 0;
    }
    // Rows repeat at a fixed distance: a field starting at 11 in rows of 20 characters is found at
    // 11 + 2 * 20 = 51 in row 3. Zero is the failure value, which Trozo and BooAsignarValor test
    // for.
    const long long r = m_inicio + static_cast<long long>(p_lngFila - 1) * m_longitudFila;
    if (r > std::numeric_limits<int32_t>::max()) {
        Informar(plataforma::DescripcionError(plataforma::errDesbordamiento), "lngPosicionInicial");
        return 0;
    }
    return static_cast<long>(r);
}

long ClsCampo::lngPosicionFinal(long p_lngFila) const
{
    const long inicio = lngPosicionInicial(p_lngFila);
    // In a table a zero start means that the row was refused and already reported, so no end is
    // worked out from it.
    if (inicio == 0 && m_enTabla)
        return 0;
    // The result is the start plus the full width, thus the column after the last one: start 1 and
    // width 5 give 6. The listings below subtract one to show the last column itself.
    const long long r = static_cast<long long>(inicio) + m_longReal;
    if (r > std::numeric_limits<int32_t>::max()) {
        Informar(plataforma::DescripcionError(plataforma::errDesbordamiento), "lngPosicionFinal");
        return 0;
    }
    return static_cast<long>(r);
}

// ---- Listings and definition checks -----------------------------------------------------

void ClsCampo::PropiedadesGrid(Coleccion& p_Lista) const
{
    try {
        // The columns form one line separated by tabs, so their order is what a reader of the grid
        // depends on. A counter of 0 means none and is shown as a hyphen.
        const std::string t = "\t";
        p_Lista.Add((m_contador == 0 ? std::string("-") : std::to_string(m_contador)) + t + m_nombre + t +
                    m_tipo + t + std::to_string(m_longitud) + t + m_ciego + t + (m_defineTipo ? "S" : " ") +
                    t + m_descripcion + t + (m_obligatorio ? "S" : " ") + t + m_objeto + t + m_propiedad + t +
                    m_visor);
    } catch (const std::exception& e) {
        InformarError(e, "Propiedades Grid");
    }
}

void ClsCampo::ObtenerListaTipos(Coleccion& p_Datos) const
{
    // The caller's list is replaced, and the names come in the order of kTipos, the same table
    // that booValidarCampo checks against.
    p_Datos.Clear();
    for (const char* t : kTipos)
        p_Datos.Add(std::string(t));
}

void ClsCampo::AgregarErrorCampo(const std::string& clave, const std::string& mensaje,
                                 Coleccion& errores) const
{
    // An error is a small collection with the keys CAMPO and MENSAJE, the ones strCadenaFormato
    // reads back. A failure while adding is swallowed, so the rest of the check still runs.
    try {
        auto e = NuevaColeccion();
        e->Add(clave, "CAMPO");
        e->Add(mensaje, "MENSAJE");
        errores.Add(e);
    } catch (const std::exception&) {
    }
}

bool ClsCampo::booValidarCampo(const Coleccion& p_Datos, Coleccion& p_Errores) const
{
    // The checks go on after the first error, so one call can return several. An exception also
    // gives false, possibly with an empty error list, so the result matters and not just the
    // count.
    bool ok = true;
    try {
        p_Errores.Clear();
        const std::string con = TextoDeValor(p_Datos.Item(std::string_view("CPO_CON")));
        const std::string nom = TextoDeValor(p_Datos.Item(std::string_view("CPO_NOM")));
        const std::string tip = TextoDeValor(p_Datos.Item(std::string_view("CPO_TIP")));
        const std::string lon = TextoDeValor(p_Datos.Item(std::string_view("CPO_LON")));
        const std::string cie = TextoDeValor(p_Datos.Item(std::string_view("CPO_CIE")));
        TextoDeValor(p_Datos.Item(std::string_view("CPO_DEF")));
        const std::string pro = TextoDeValor(p_Datos.Item(std::string_view("CPO_PRO")));
        const std::string obj = TextoDeValor(p_Datos.Item(std::string_view("CPO_OBJ")));

        // A hyphen stands for no counter, and TAB is accepted as well, both regardless of case and
        // outer blanks; other text has to pass the digit test.
        const std::string c = Mayusculas(SinEspacios(con));
        if (c != "-" && c != "TAB") {
            if (c.empty())
                AgregarErrorCampo("CPO_CON", "Falta Dato Obligatorio", p_Errores);
            else if (!booSoloDigitos(con))
                AgregarErrorCampo("CPO_CON", "Dato No Numérico, Ni Guión", p_Errores);
        }
        if (nom.empty())
            AgregarErrorCampo("CPO_NOM", "Falta Dato Obligatorio", p_Errores);
        // Object and property name a value together, so either both are given or neither; the
        // error is put on the one that is missing.
        const bool hayPro = !SinEspacios(pro).empty(), hayObj = !SinEspacios(obj).empty();
        if (hayPro && !hayObj)
            AgregarErrorCampo("CPO_OBJ", "Falta Dato Obligatorio", p_Errores);
        if (!hayPro && hayObj)
            AgregarErrorCampo("CPO_PRO", "Falta Dato Obligatorio", p_Errores);
        bool tipoValido = false;
        for (const char* t : kTipos)
            tipoValido = tipoValido || tip == t;
        if (!tipoValido)
            AgregarErrorCampo("CPO_TIP", "No se encuentra el tipo del campo '" + tip + "'", p_Errores);
        const std::string kind = TipoFormateoDe(tip);
        long longitud = 0;
        // An empty length passes the digit test and counts as 0, which the minimum checks then
        // refuse with their own message.
        if (!booSoloDigitos(lon)) {
            AgregarErrorCampo("CPO_LON", "Dato no Numérico", p_Errores);
        } else {
            // Digits only, so the value is plain; an overflowing length is still a number.
            longitud =
                lon.empty() ? 0 : (lon.size() > 9 ? std::numeric_limits<int32_t>::max() : std::stol(lon));
            // The minimum follows from the layout: a sign and one digit make 2, while a sign, one
            // digit, the point and three decimals make 6.
            if (kind == "FTO_NUM+-" && longitud < 2)
                AgregarErrorCampo("CPO_LON", "La longitud del campo no puede ser inferior a 2", p_Errores);
            else if (kind == "FTO_DEC3" && longitud < 6)
                AgregarErrorCampo("CPO_LON", "La longitud del campo no puede ser inferior a 6", p_Errores);
            else if (kind != "FTO_NUM+-" && kind != "FTO_DEC3" && longitud == 0)
                AgregarErrorCampo("CPO_LON", "La longitud de un campo no puede ser 0", p_Errores);
        }
        const std::string ciego = Mayusculas(SinEspacios(cie));
        // The blind value is compared with the type and length, so it is looked at when those have
        // passed without errors. An empty one or FILLER has nothing to check.
        if (p_Errores.Count() == 0 && !ciego.empty() && ciego != "FILLER") {
            if (kind == "FTO_NUM" && !booSoloDigitos(ciego))
                AgregarErrorCampo("CPO_CIE", "Dato no Numérico", p_Errores);
            else if (kind == "FTO_NUM+-" && !booNumeroConSigno(ciego))
                AgregarErrorCampo("CPO_CIE", "Dato no Numérico con signo", p_Errores);
            else if (kind == "FTO_DEC3" && !booDecimalCorrecto(ciego, 3))
                AgregarErrorCampo("CPO_CIE", "Dato no Numérico con 3 decimales", p_Errores);
            // This test stands outside the chain above, so a blind value can be reported both for
            // its form and for its size.
            if (longitud < Caracteres(ciego))
                AgregarErrorCampo("CPO_CIE",
                                  "La longitud del valor ciego no puede superar la longitud del campo",
                                  p_Errores);
        }
    } catch (const std::exception& e) {
        InformarError(e, "Validar Campo");
        ok = false;
    }
    return ok && p_Errores.Count() == 0;
}

std::string ClsCampo::strResumenPropiedades() const
{
    std::string r;
    try {
        // The widths are the column layout of the summary; changing one shifts the columns behind
        // it.
        r = Ajustar(3, std::to_string(m_contador), true) + Ajustar(18, m_nombre, true) +
            Ajustar(1, m_tipo, true) + " " + Ajustar(2, std::to_string(m_longitud), true) +
            Ajustar(3, std::to_string(m_contador), true) + Ajustar(6, m_ciego, true) +
            Ajustar(32, m_descripcion, true) + Ajustar(15, m_objeto, true) + Ajustar(18, m_propiedad, true);
    } catch (const std::exception& e) {
        InformarError(e, "Resumen Propiedades");
    }
    return r;
}

bool ClsCampo::booLstbox_Maestro(Coleccion& p_Datos, Coleccion& p_colLst, std::string& p_strObjeto) const
{
    try {
        // A field without both names has no value in the master data; it adds no line and counts
        // as success.
        if (m_objeto.empty() || m_propiedad.empty())
            return true;
        // p_strObjeto carries the last object from one field to the next, so a heading appears
        // when the object changes. Fields of one object should follow each other, or its heading
        // is repeated.
        if (m_objeto != p_strObjeto) {
            p_colLst.Add(std::string(" "));
            p_colLst.Add("    Objeto: " + m_objeto);
            p_colLst.Add(std::string(" "));
            p_strObjeto = m_objeto;
        }
        if (p_Datos.Count() == 0) {
            Informar("La colección esta incompleta ,faltan datos", "Carga de Listbox");
            return true;
        }
        // Held by reference, because the removal further down has to reach the caller's data and
        // not a copy.
        Coleccion& instancia = ColeccionDe(p_Datos.Item(std::string_view(m_objeto)));
        const std::string valor = TextoDeValor(instancia.Item(std::string_view(m_propiedad)));
        p_colLst.Add("    Propiedad  " + m_propiedad + " " + valor);
        // The value is read by its key, but the entry removed is the first one. The two agree when
        // the fields are visited in the order in which the instance was filled; the list is used
        // up on the way and cannot be walked twice.
        instancia.Remove(1L);
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Carga de Listbox");
        return false;
    }
}

// ---- Splitting ---------------------------------------------------------------------------

void ClsCampo::CrearObjetoMaestro(Coleccion& maestro) const
{
    // The first field of an object creates its collection and later ones find it there, so they
    // share it.
    if (!m_objeto.empty() && !maestro.Existe(m_objeto))
        maestro.Add(NuevaColeccion(), m_objeto);
}

bool ClsCampo::booCargar_Maestro(const std::string& p_strRegistro, int p_intFila, Coleccion& p_Maestro,
                                 const std::string& p_strMa) const
{
    return CargarMaestro(VistaRegistro(p_strRegistro), p_intFila, p_Maestro, p_strMa);
}

bool ClsCampo::CargarMaestro(const VistaRegistro& registro, int p_intFila, Coleccion& p_Maestro,
                             const std::string& p_strMa) const
{
    try {
        // The mode decides the shape of the result: MAO nests values as object, then property; MAP
        // adds a flat entry of object, property and value; MAC keys the value by counter. Another
        // mode adds nothing and still returns true.
        if (p_strMa == "MAO" || p_strMa == "MAP") {
            if (m_objeto.empty() || m_propiedad.empty())
                return true;
            std::string valor(Trozo(registro, p_intFila));
            if (p_strMa == "MAO") {
                // Has to come before the look-up in the next statement, which expects the object's
                // collection to exist.
                CrearObjetoMaestro(p_Maestro);
                ColeccionDe(p_Maestro.Item(std::string_view(m_objeto))).Add(std::move(valor), m_propiedad);
            } else {
                auto e = NuevaColeccion();
                e->Add(m_objeto, "OBJETO");
                e->Add(m_propiedad, "PROPIEDAD");
                e->Add(std::move(valor), "VALOR");
                p_Maestro.Add(e);
            }
        } else if (p_strMa == "MAC" && m_contador != 0) {
            // The key is K_ and the counter, the same one that AnadirPorContador looks up when a
            // record is written.
            p_Maestro.Add(std::string(Trozo(registro, p_intFila)), m_claveMac);
        }
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Carga Maestro");
        return false;
    }
}

bool ClsCampo::booLlenarColeccion(const std::string& p_strRegistro, int p_intFila, Coleccion& p_Datos) const
{
    return LlenarColeccion(VistaRegistro(p_strRegistro), p_intFila, p_Datos);
}

bool ClsCampo::LlenarColeccion(const VistaRegistro& registro, int p_intFila, Coleccion& p_Datos) const
{
    return plataforma::Atrapar("Llenar_COL", [&] {
        const std::string_view valor = Trozo(registro, p_intFila);
        // The check comes before the value is added, so a mandatory field without a value leaves
        // the list one entry short and returns false.
        if (!booValorPresente(valor)) {
            Informar("El campo " + m_nombre + "es obligatorio. No tiene valor", "Carga Maestro");
            return false;
        }
        p_Datos.Add(std::string(valor));
        return true;
    });
}

bool ClsCampo::booFTO_CamposValoresCOL(const std::string& p_strRegistro, int p_intFila,
                                       Coleccion& p_Datos) const
{
    return CamposValoresCOL(VistaRegistro(p_strRegistro), p_intFila, p_Datos);
}

bool ClsCampo::CamposValoresCOL(const VistaRegistro& registro, int p_intFila, Coleccion& p_Datos) const
{
    return plataforma::Atrapar("FTO CamposValoresCOL", [&] {
        const std::string_view valor = Trozo(registro, p_intFila);
        if (!booValorPresente(valor)) {
            Informar("El campo " + m_nombre + "es obligatorio. No tiene valor",
                     "Carga Maestro Campos Valores");
            return false;
        }
        auto e = NuevaColeccion();
        // In a table the row number is joined to the name to tell the rows apart: field BASE in
        // row 2 becomes BASE2, while row 0 keeps the plain name.
        e->Add(p_intFila > 0 ? m_nombre + std::to_string(p_intFila) : m_nombre, "CAMPO");
        e->Add(std::string(valor), "VALOR");
        p_Datos.Add(e);
        return true;
    });
}

// ---- Value sources -----------------------------------------------------------------------

std::string_view ClsCampo::DefectoCrudo() const
{
    // Gives the default without the message that strValorDefectoCampo shows for an unknown type,
    // so it suits callers that have already tested m_tipoConocido.
    return m_defecto;
}

bool ClsCampo::AnadirFuente(std::string& salida, const Variant* valor, bool noEncontrado, Fuente fuente) const
{
    // These two strings own the characters that v may point to, so they have to live until
    // AnadirValor has finished.
    std::string texto, defecto;
    std::string_view v = m_defecto;
    // An unknown type goes through strValorDefectoCampo for its message, even when a value from
    // the source replaces the default right after.
    if (!m_tipoConocido) {
        defecto = strValorDefectoCampo();
        v = defecto;
    }
    if (valor) {
        // Text inside the variant is used where it lies; other kinds are converted into texto
        // first.
        if (const std::string* s = valor->SiTexto()) {
            v = *s;
        } else {
            texto = TextoDeValor(*valor);
            v = texto;
        }
    }
    // A mandatory field without a value is reported and then treated as not found, but the writing
    // goes on, so the record keeps its full width.
    if (!booValorPresente(v)) {
        Informar("El campo " + m_nombre + "es obligatorio. No tiene valor", "Carga Maestro");
        noEncontrado = true;
    }
    // The message is only built when it is shown: this runs for every field of every record.
    if (noEncontrado) {
        switch (fuente) {
        case Fuente::Contador:
            Informar("No se encuentra el contador '" + std::to_string(m_contador) + "' en el objeto '" +
                         m_objeto + "'.",
                     "Valor Fichero");
            break;
        case Fuente::ObjetoPropiedad:
            Informar("No se encuentra la propiedad '" + m_propiedad + "' en el objeto '" + m_objeto + "'.",
                     "Valor Fichero");
            break;
        case Fuente::Nombre:
            Informar("No se encuentra el Campo '" + m_nombre + "' en el objeto '" + m_objeto + "'.",
                     "Valor Fichero");
            break;
        case Fuente::Posicion:
            break;
        }
    }
    // The result tells whether the value could be formatted. A source that was not found does not
    // make it false when the default fits.
    return AnadirValor(salida, v);
}

bool ClsCampo::AnadirPorContador(std::string& salida, const Coleccion& p_Datos) const
{
    // Without a counter there is no key to look for, so the default is written. The temporary
    // string behind the view lasts until the call has returned, since both belong to one
    // expression.
    if (m_contador == 0)
        return AnadirValor(salida,
                           m_tipoConocido ? DefectoCrudo() : std::string_view(strValorDefectoCampo()));
    // Maps built for one format keep their keys in one order: try the place of the last hit
    // with an exact key before the look-up that folds case.
    const Variant* v = nullptr;
    // The remembered position is tested against the count and the key before use, so a collection
    // with another order or size leads to the normal look-up and not to a wrong value.
    if (m_ultimaPosicion >= 1 && m_ultimaPosicion <= p_Datos.Count() &&
        MismaClave(p_Datos.Clave(m_ultimaPosicion), m_claveMac)) {
        v = &p_Datos.Item(m_ultimaPosicion);
    } else {
        v = p_Datos.Buscar(m_claveMac);
        if (v)
            m_ultimaPosicion = p_Datos.Indice(m_claveMac);
    }
    return AnadirFuente(salida, v, v == nullptr, Fuente::Contador);
}

bool ClsCampo::AnadirPorObjetoyPropiedad(std::string& salida, const Coleccion& p_Datos) const
{
    // With both names empty the default is written without a message; with one of them empty the
    // look-up is still tried.
    if (m_objeto.empty() && m_propiedad.empty())
        return AnadirValor(salida, strValorDefectoCampo());
    const Variant* v = nullptr;
    try {
        // The two steps match the nesting that CargarMaestro builds in mode MAO. A failure in
        // either one is shown and leaves no value, so the default takes its place.
        v = &ColeccionDe(p_Datos.Item(std::string_view(m_objeto))).Item(std::string_view(m_propiedad));
    } catch (const std::exception& e) {
        InformarError(e, "Valor Fichero");
        v = nullptr;
    }
    return AnadirFuente(salida, v, v == nullptr, Fuente::ObjetoPropiedad);
}

bool ClsCampo::AnadirCol(std::string& salida, const Coleccion& p_Datos, int p_intPosicion) const
{
    // A position outside the list means the default, and noEncontrado stays false, so a short list
    // brings no message about a value that was not found.
    const Variant* v =
        (p_intPosicion >= 1 && p_intPosicion <= p_Datos.Count()) ? &p_Datos.Item(p_intPosicion) : nullptr;
    return AnadirFuente(salida, v, false, Fuente::Posicion);
}

bool ClsCampo::AnadirPorNombre(std::string& salida, const Coleccion& p_Datos) const
{
    const Variant* v = nullptr;
    bool noEncontrado = false;
    // An empty collection is taken as a request for the defaults, without a message; once it holds
    // something, a missing name is reported.
    if (p_Datos.Count() > 0) {
        try {
            v = &p_Datos.Item(std::string_view(m_nombre));
        } catch (const std::exception& e) {
            InformarError(e, "Valor Fichero");
            noEncontrado = true;
        }
    }
    return AnadirFuente(salida, v, noEncontrado, Fuente::Nombre);
}

// The four functions from here on return the formatted text and drop the success flag. Callers
// that must know about a refused value use the matching Anadir function.
std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(const Coleccion& p_Datos) const
{
    std::string s;
    AnadirPorObjetoyPropiedad(s, p_Datos);
    return s;
}

std::string ClsCampo::strValorFichero_PorContador(const Coleccion& p_Datos) const
{
    std::string s;
    AnadirPorContador(s, p_Datos);
    return s;
}

std::string ClsCampo::strValorFichero_Col(const Coleccion& p_Datos, int p_intPosicion) const
{
    std::string s;
    AnadirCol(s, p_Datos, p_intPosicion);
    return s;
}

std::string ClsCampo::strValorFichero_PorNombre(const Coleccion& p_Datos) const
{
    std::string s;
    AnadirPorNombre(s, p_Datos);
    return s;
}

// ---- Definition --------------------------------------------------------------------------

void ClsCampo::AsignarPropiedades(const Coleccion& p_Datos, bool p_booConClave)
{
    // Each property is set in its own trap, so a bad column is reported and the ones after it are
    // still read.
    const auto paso = [&](auto&& accion) {
        try {
            accion();
        } catch (const std::exception& e) {
            InformarError(e, "Asignar Propiedades");
        }
    };
    // By position, the columns start at 2 because the first one of a definition line holds the
    // format's name, as strCadenaFormato writes it.
    const auto col = [&](long pos, const char* clave) { return Columna(p_Datos, p_booConClave, pos, clave); };
    const auto mayus = [&](long pos, const char* clave) { return Mayusculas(SinEspacios(col(pos, clave))); };
    // Reset beforehand, because text that is not a number, such as the hyphen, assigns nothing
    // below and has to mean no counter.
    m_contador = 0;
    paso([&] {
        const std::string c = col(2, "CPO_CON");
        if (EsNumero(c))
            m_contador = ALong(c);
    });
    paso([&] { m_nombre = mayus(3, "CPO_NOM"); });
    paso([&] { m_tipo = mayus(4, "CPO_TIP"); });
    paso([&] {
        // The member is assigned last, so a length that is not a number, or one that is refused,
        // leaves the former one in place.
        const std::string l = col(5, "CPO_LON");
        if (!EsNumero(l))
            return;
        const int16_t n = plataforma::CInt(static_cast<double>(ALong(l)));
        // A field can not take fewer than no characters: the layout would run backwards.
        if (n < 0)
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        m_longitud = n;
    });
    paso([&] { m_ciego = mayus(6, "CPO_CIE"); });
    m_defineTipo = false;
    paso([&] { m_defineTipo = mayus(7, "CPO_DEF") == "S"; });
    // Free text, so it is stored as given, without trimming or a change of case.
    paso([&] { m_descripcion = col(8, "CPO_DES"); });
    m_obligatorio = false;
    paso([&] { m_obligatorio = mayus(9, "CPO_OBL") == "S"; });
    paso([&] { m_objeto = mayus(10, "CPO_OBJ"); });
    paso([&] { m_propiedad = mayus(11, "CPO_PRO"); });
    paso([&] { m_visor = mayus(12, "CPO_VIS"); });
    // Reading by position is taken as reading a definition line; strCadenaFormato then skips its
    // validation for this field.
    m_leidoDeLinea = !p_booConClave;
    // Has to be the last step, since the derived members are computed from the ones set above.
    Preparar();
}

void ClsCampo::ObtenerDatosCampo(int p_intNumCampo, int p_intFila, Coleccion& p_Datos) const
{
    try {
        // Readers find the twelve entries by their place, so the order must stay; the length is
        // given twice, as the fourth and the eleventh. An exception ends the list early and
        // without a message.
        const long inicio = lngPosicionInicial(p_intFila);
        p_Datos.Add(p_intNumCampo);
        p_Datos.Add(inicio);
        // The last column of the field, counted inclusively: start 1 and full width 9 give 9.
        p_Datos.Add(inicio + m_longReal - 1);
        p_Datos.Add(m_longitud);
        p_Datos.Add(m_tipo);
        p_Datos.Add(strValorDefectoCampo());
        p_Datos.Add(m_nombre);
        p_Datos.Add(m_descripcion);
        p_Datos.Add(m_obligatorio);
        p_Datos.Add(m_defineTipo);
        p_Datos.Add(m_longitud);
        p_Datos.Add(m_visor);
    } catch (const std::exception&) {
    }
}

std::string ClsCampo::strLineaInforme(int numero, int fila) const
{
    // Start and end cover the prefix and suffix, while the length column shows the value alone, so
    // end minus start plus one can be larger than the length.
    const long inicio = lngPosicionInicial(fila);
    return strAjustarNumero(numero, 5) + " " + strAjustarNumero(inicio, 5) + " " +
           strAjustarNumero(inicio + m_longReal - 1, 5) + " " + strAjustarNumero(m_longitud, 5) + " " +
           strAjustarNumero(m_contador, 5) + " " + Ajustar(5, m_tipo, true) +
           Ajustar(10, strValorDefectoCampo(), true) + Ajustar(40, m_nombre, true);
}

void ClsCampo::ObtenerInforme(int p_intFila, Coleccion& p_Datos, int p_intNumCampo) const
{
    try {
        p_Datos.Add(strLineaInforme(p_intNumCampo, p_intFila));
    } catch (const std::exception& e) {
        InformarError(e, "Obtener Informe");
    }
}

// ---- Reading, writing and checking one field in a record ---------------------------------

std::string_view ClsCampo::Trozo(const VistaRegistro& registro, int p_intFila) const
{
    // The stretch includes prefix and suffix. It is a view into the record's text, so that text
    // has to outlive it; callers that keep the value copy it into a string.
    const long inicio = lngPosicionInicial(p_intFila);
    if (inicio == 0)
        return {};
    return registro.Trozo(inicio, m_longReal);
}

std::string ClsCampo::strExtraerValor(const std::string& p_strRegistro, int p_intFila) const
{
    try {
        // The copy is made while the record is still at hand; a failure gives an empty string and
        // shows no message of its own.
        return std::string(Trozo(VistaRegistro(p_strRegistro), p_intFila));
    } catch (const std::exception&) {
        return {};
    }
}

bool ClsCampo::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int p_intFila) const
{
    try {
        const long inicio = lngPosicionInicial(p_intFila);
        // Outside a table the start is returned unchecked, so a field that has not been placed can
        // arrive here with no usable position.
        if (inicio <= 0)
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        std::string texto;
        // The text has the field's width even when the value is refused; the flag is kept and
        // decides at the end whether the record changes.
        const bool ok = AnadirValor(texto, p_strValor);
        const long fin = inicio + m_longReal;
        // A record that ends before the field is padded with blanks up to it, so that the
        // value lands at the field's own position instead of earlier.
        std::string nuevo = plataforma::Left(p_strRegistro, inicio - 1);
        const long largo = Caracteres(nuevo);
        // With record "ABC", start 6, length 2 and text "X", two blanks are added to reach column
        // 5 and the result is "ABC  X ".
        if (largo < inicio - 1)
            nuevo.append(static_cast<size_t>(inicio - 1 - largo), ' ');
        nuevo += texto;
        // What lies behind the field is kept: in a record of 10 characters a field in columns 4 to
        // 6 has fin = 7, so columns 7 to 10 are copied.
        if (fin <= Caracteres(p_strRegistro))
            nuevo += plataforma::Mid(p_strRegistro, fin);
        if (!ok)
            return false; // a refused value leaves the record as it was
        // The new text is moved in as the last step, so an exception before it leaves the caller's
        // record untouched.
        p_strRegistro = std::move(nuevo);
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Asignar Valor");
        return false;
    }
}

bool ClsCampo::booVerificarRegistro(const std::string& p_strRegistro, long p_lngFila, Coleccion& p_Errores)
{
    return VerificarRegistro(VistaRegistro(p_strRegistro), p_lngFila, p_Errores);
}

bool ClsCampo::VerificarRegistro(const VistaRegistro& registro, long p_lngFila, Coleccion& p_Errores) const
{
    // The list may already hold errors of other fields, so the result depends on whether this call
    // added any and not on the list being empty.
    const long antes = p_Errores.Count();
    const bool ok = plataforma::Atrapar("Verificar Registro_Campo", [&] {
        const std::string_view texto = Trozo(registro, static_cast<int>(p_lngFila));
        const std::string inicio = std::to_string(lngPosicionInicial(p_lngFila));
        if (!booValorPresente(texto))
            p_Errores.Add("El campo " + m_nombre + "es obligatorio." + " " + "No tiene valor.");
        // A second view over the field alone lets prefix and value be addressed from 1. The checks
        // do not stop at the first error, so one field can add several.
        const VistaRegistro vt(texto);
        if (!m_prefijo.empty() && vt.Trozo(1, static_cast<long>(m_prefijo.size())) != m_prefijo)
            p_Errores.Add("El prefijo de campo no es correcto " + m_nombre + " " + inicio);
        if (!m_sufijo.empty() && (texto.empty() || texto.back() != m_sufijo[0]))
            p_Errores.Add("El sufijo de campo no es correcto " + m_nombre + " " + inicio);
        // The value lies between the marks: NE+ with length 5 has it in characters 4 to 8 of its
        // 9.
        const std::string_view valor = vt.Trozo(static_cast<long>(m_prefijo.size()) + 1, m_longitud);
        // Text and the two cent families get no check of their content here. An empty value passes
        // the digit and decimal tests but fails the signed one, which needs a sign and a digit.
        if (m_formateo == Formateo::Num && !booSoloDigitos(valor))
            p_Errores.Add("Contenido Alfanumerico en un Campo numérico " + m_nombre + " " + inicio);
        else if (m_formateo == Formateo::NumSigno && !booNumeroConSigno(valor))
            p_Errores.Add("Contenido Erroneo en un Campo numérico con signo" + m_nombre + " " + inicio);
        else if (m_formateo == Formateo::Dec3 && !booDecimalCorrecto(valor, 3))
            p_Errores.Add("Contenido Erroneo en un Campo numérico con 3 decimales" + m_nombre + " " + inicio);
    });
    return ok && p_Errores.Count() == antes;
}

// ---- Definition line ---------------------------------------------------------------------

void ClsCampo::ColPropiedadesCampo(Coleccion& datos) const
{
    try {
        // The keys are those that booValidarCampo reads, so strCadenaFormato can put the field
        // through the same rules as a typed definition.
        datos.Add(m_contador == 0 ? std::string("-") : std::to_string(m_contador), "CPO_CON");
        datos.Add(m_nombre, "CPO_NOM");
        datos.Add(m_tipo, "CPO_TIP");
        datos.Add(std::to_string(m_longitud), "CPO_LON");
        datos.Add(m_ciego, "CPO_CIE");
        datos.Add(std::string(m_defineTipo ? "S" : ""), "CPO_DEF");
        datos.Add(m_descripcion, "CPO_DES");
        datos.Add(std::string(m_obligatorio ? "S" : "N"), "CPO_OBL");
        datos.Add(m_propiedad, "CPO_PRO");
        datos.Add(m_objeto, "CPO_OBJ");
    } catch (const std::exception& e) {
        InformarError(e, "Col Propiedades");
    }
}

std::string ClsCampo::strCadenaFormato(const std::string& formato, const std::string& separador) const
{
    try {
        Coleccion datos, errores;
        ColPropiedadesCampo(datos);
        // A field read from a definition line is written back as it was read, so that what
        // loads saves and loads again; the check guards the descriptions typed in an edit.
        if (!m_leidoDeLinea && !booValidarCampo(datos, errores)) {
            // Of several errors just the first is shown. The list can also be empty when the check
            // ended in an exception, which has been reported by then.
            if (errores.Count() > 0) {
                const Coleccion& e = ColeccionDe(errores.Item(1L));
                Informar(TextoDeValor(e.Item(std::string_view("CAMPO"))) + " - " +
                             TextoDeValor(e.Item(std::string_view("MENSAJE"))),
                         "Campo");
            }
            return {};
        }
        const std::string s = separador;
        // The columns follow the positions that AsignarPropiedades reads, with the format's name
        // as 1 and the counter as 2. A column added or moved here has to be moved there too.
        std::string linea = " " + Ajustar(5, formato, false) + s;
        if (m_contador != 0)
            linea += " " + strAjustarNumeroEntero(m_contador, 5) + " " + s;
        else
            linea += "  " + Ajustar(5, "-", false) + s;
        linea += " " + Ajustar(32, m_nombre, false) + s;
        linea += " " + Ajustar(4, m_tipo, false) + s;
        linea += " " + strAjustarNumeroEntero(m_longitud, 5) + " " + s;
        linea += " " + Ajustar(7, m_ciego, false) + s;
        linea += " " + Ajustar(2, m_defineTipo ? "S" : "", false) + s;
        linea += " " + Ajustar(2, m_descripcion, false) + " " + s;
        linea += " " + Ajustar(2, m_obligatorio ? "S" : " ", false) + s;
        linea += " " + Ajustar(2, m_objeto, false) + " " + s;
        linea += " " + Ajustar(2, m_propiedad, false);
        // The viewer attributes follow only when there are any, so that they are not lost.
        if (!m_visor.empty())
            linea += " " + s + " " + m_visor;
        return linea;
    } catch (const std::exception& e) {
        InformarError(e, "Cadena Formato");
        return {};
    }
}

bool ClsCampo::booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                                 Coleccion& p_Datos)
{
    try {
        std::string linea = strCadenaFormato(p_strTipo, p_strSeparador);
        // An empty line is how strCadenaFormato signals failure, so it is not added to the file's
        // lines.
        if (linea.empty())
            return false;
        p_Datos.Add(std::move(linea));
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Campo");
        return false;
    }
}

// ---- Viewer attributes -------------------------------------------------------------------

void ClsCampo::ObtenerAtributosTipoVisor(Coleccion& p_Datos) const
{
    std::string resto(SinEspacios(m_visor));
    // A comma ends an attribute, and what follows the last one is not taken: "A,B," gives A and B,
    // while "A,B" gives A.
    for (size_t coma = resto.find(','); coma != std::string::npos; coma = resto.find(',')) {
        const std::string atributo(SinEspacios(std::string_view(resto).substr(0, coma)));
        resto = std::string(SinEspacios(std::string_view(resto).substr(coma + 1)));
        if (atributo.empty())
            continue;
        try {
            // The attribute is its own key, so booTieneAtributo can find it by name. One that
            // cannot be added is reported, and the loop goes on with the rest.
            p_Datos.Add(atributo, atributo);
        } catch (const std::exception& e) {
            Informar(DescripcionDe(e) + "\r\n" + m_nombre + "(" + m_visor + "|" + atributo + ")",
                     "Obtener Atributos Tipo Visor");
        }
    }
}

bool ClsCampo::booTieneAtributo(const Coleccion& atributos, const std::string& clave)
{
    return atributos.Existe(clave);
}

bool ClsCampo::booImportable() const
{
    try {
        Coleccion a;
        ObtenerAtributosTipoVisor(a);
        // One of the three attributes is enough to keep the field out of an import, and so is an
        // exception while they are read.
        return !(booTieneAtributo(a, "FILLER") || booTieneAtributo(a, "OCULTO") ||
                 booTieneAtributo(a, "IMPORTACION_OCULTO"));
    } catch (const std::exception& e) {
        InformarError(e, "booImportable");
        return false;
    }
}

// ---- Type rules --------------------------------------------------------------------------

bool ClsCampo::booValorPresente(std::string_view valor) const
{
    // Only an empty stretch counts as missing; a mandatory field filled with blanks passes.
    return !(m_obligatorio && valor.empty());
}

std::string ClsCampo::strTipoFormateo() const
{
    // Shows the message and then goes on, since the unknown type is treated as text.
    if (!m_tipoConocido)
        plataforma::MsgBox("Tipo de campo desconocido '" + m_tipo + "'");
    return TipoFormateoDe(m_tipo);
}

ClsCampo::Formateo ClsCampo::FormateoConMensaje() const
{
    // Called for its message alone. The family was already settled in Preparar, so the usual case
    // costs one comparison.
    if (!m_tipoConocido)
        strTipoFormateo();
    return m_formateo;
}

std::string ClsCampo::strValorDefectoCampo() const
{
    if (m_tipoConocido)
        return m_defecto;
    // The default is the same either way; the call adds the message about the unknown type.
    strTipoFormateo();
    return m_defecto;
}

bool ClsCampo::booFormatearTexto(std::string_view valor, std::string& salida) const
{
    // Text is aligned left and brought to the exact width: with length 5, "AB" gets three blanks
    // and "ABCDEFG" is cut to "ABCDE". Excess text is not an error, so the result is true.
    const std::string_view v = SinEspacios(valor);
    const VistaRegistro texto(v);
    const long n = texto.Longitud();
    if (n >= m_longitud) {
        salida.append(texto.Trozo(1, m_longitud));
    } else {
        salida.append(v);
        salida.append(static_cast<size_t>(m_longitud - n), ' ');
    }
    return true;
}

bool ClsCampo::booFormatearNumero(std::string_view valor, bool conSigno, std::string& salida) const
{
    // The output already holds the prefix and perhaps earlier fields, so a refused value must be
    // undone back to this point and no further.
    const size_t base = salida.size();
    const size_t L = static_cast<size_t>(std::max(0, m_longitud));
    // Fills the field with zero at its full width, so a refused value does not shift the fields
    // behind it: length 4 gives "0000", or "+000" with a sign.
    const auto vacio = [&] {
        salida.resize(base);
        if (conSigno && L > 0) {
            salida.push_back('+');
            salida.append(L - 1, '0');
        } else {
            salida.append(L, '0');
        }
    };
    std::string_view v = SinEspacios(valor);
    char signo = '+';
    if (conSigno) {
        if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
            signo = v[0];
            v.remove_prefix(1);
            if (v.empty()) {
                vacio();
                return false; // a sign alone is no number
            }
        } else if (v.empty()) {
            // An empty signed value counts as zero. Without a sign it stays empty, passes the
            // digit test and is filled up with zeros below.
            v = "0";
        }
    }
    if (!booEsNumerico(v)) {
        vacio();
        return false;
    }
    // Leading zeros go before the size is tested, so "000012" fits length 4 and becomes "0012".
    // The last digit stays, which keeps "000" as "0".
    while (v.size() > 1 && v[0] == '0')
        v.remove_prefix(1);
    const size_t largo = v.size() + (conSigno ? 1 : 0);
    // A number that is too long is refused and not cut, since losing digits would change its
    // value: "12345" in length 4 leaves "0000" and returns false.
    if (largo > L) {
        vacio();
        return false;
    }
    if (conSigno)
        salida.push_back(signo);
    // The zeros go between sign and digits: "-12" in length 4 becomes "-012".
    salida.append(L - largo, '0');
    salida.append(v);
    return true;
}

bool ClsCampo::booFormatearDecimal(std::string_view valor, int decimales, std::string& salida, bool conSigno,
                                   bool puntoImplicito) const
{
    const size_t base = salida.size();
    // n is the room for whole digits. DEC3+- with length 10 has 10 - 3 - 2 = 5, CENT has 10 - 2 -
    // 1 + 1 = 8 and CENT+- has 10 - 2 - 2 + 1 = 7.
    const long n = m_longitud - decimales - (conSigno ? 2 : 1) + (puntoImplicito ? 1 : 0);
    const auto vacio = [&] {
        salida.resize(base);
        // The length cannot even hold the fixed parts, so the field is filled with zeros alone to
        // keep its width.
        if (n < 0) {
            salida.append(static_cast<size_t>(std::max(0, m_longitud)), '0');
            return;
        }
        if (conSigno)
            salida.push_back('+');
        salida.append(static_cast<size_t>(n), '0');
        if (!puntoImplicito)
            salida.push_back('.');
        salida.append(static_cast<size_t>(decimales), '0');
    };
    char signo = 0;
    std::string entero, dec;
    // The room is tested first, so the later size comparisons work with n at 0 or more. Both parts
    // arrive without surplus zeros: "1.5000" has one decimal and passes where three are allowed,
    // while "1.2345" is refused and not rounded.
    if (n < 0 || !booDescomponerNumero(valor, '.', signo, entero, dec) ||
        static_cast<long>(dec.size()) > decimales || static_cast<long>(entero.size()) > n) {
        vacio();
        return false;
    }
    // A field without a sign cannot show a negative amount, so it is refused; a plus is accepted
    // and left out.
    if (!conSigno && signo == '-') {
        vacio();
        return false;
    }
    if (conSigno)
        salida.push_back(signo == 0 ? '+' : signo);
    // Whole digits are filled on the left and decimals on the right: "-12.5" in DEC3+- of length
    // 10 becomes "-00012.500", and "12.5" in CENT of length 6 becomes "001250".
    salida.append(static_cast<size_t>(n) - entero.size(), '0');
    salida.append(entero);
    if (!puntoImplicito)
        salida.push_back('.');
    salida.append(dec);
    salida.append(static_cast<size_t>(decimales) - dec.size(), '0');
    return true;
}

bool ClsCampo::booDescomponerNumero(std::string_view s, char separador, char& signo, std::string& entero,
                                    std::string& decimales)
{
    bool ok = true, visto = false;
    signo = 0;
    std::string e, d;
    // A sign counts in the first place alone, and one separator is allowed. Another character ends
    // the loop with false, blanks included, as the text is not trimmed here.
    for (size_t i = 0; i < s.size() && ok; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            (visto ? d : e).push_back(c);
        else if ((c == '+' || c == '-') && i == 0)
            signo = c;
        else if (c == separador && !visto)
            visto = true;
        else
            ok = false;
    }
    // The parts are set on failure too, so callers have to look at the result first. "007.250"
    // yields "7" and "25".
    entero = strQuitarCerosIzquierda(e);
    decimales = strQuitarCerosDerecha(d);
    return ok;
}

std::string ClsCampo::strQuitarCerosIzquierda(std::string_view s)
{
    size_t i = 0;
    // Stops before the last character, so "000" gives "0" and not an empty string; an empty text
    // stays empty.
    while (i + 1 < s.size() && s[i] == '0')
        ++i;
    return std::string(SinEspacios(s.substr(i)));
}

std::string ClsCampo::strQuitarCerosDerecha(std::string_view s)
{
    size_t n = s.size();
    // One digit is left here too, so "00" gives "0", which still counts as one decimal when the
    // sizes are compared.
    while (n > 1 && s[n - 1] == '0')
        --n;
    return std::string(SinEspacios(s.substr(0, n)));
}

bool ClsCampo::booSoloDigitos(std::string_view s)
{
    return s.empty() || SoloDigitos(s); // an empty stretch holds no wrong character
}

bool ClsCampo::booEsNumerico(std::string_view s) const
{
    return booSoloDigitos(s);
}

bool ClsCampo::booNumeroConSigno(std::string_view s)
{
    // The size test comes first because it guards the access to the first character; it also
    // refuses a sign without digits.
    return s.size() >= 2 && (s[0] == '+' || s[0] == '-') && SoloDigitos(s.substr(1));
}

bool ClsCampo::booDecimalCorrecto(std::string_view s, int decimales)
{
    if (s.empty())
        return true;
    // The point is located from the end: "+0.500" has 6 characters, so with 3 decimals it belongs
    // in place 3. The first place is kept for the sign, which is required.
    const long punto = static_cast<long>(s.size()) - decimales; // 1-based
    for (long i = 1; i <= static_cast<long>(s.size()); ++i) {
        const char c = s[static_cast<size_t>(i - 1)];
        if (i == 1) {
            if (c != '+' && c != '-')
                return false;
        } else if (i == punto) {
            if (c != '.')
                return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string ClsCampo::strFormatearValor(std::string_view valor) const
{
    std::string s;
    // The flag is dropped: a refused value has been reported and comes back as the filled-up
    // default form of its width.
    AnadirValor(s, valor);
    return s;
}

bool ClsCampo::AnadirValor(std::string& salida, std::string_view valor) const
{
    // Declared outside the block because the view may point into it until the formatting is done.
    std::string limpio;
    // Tabs and line breaks are taken out, not replaced by blanks, so they cannot split a record
    // into columns or lines.
    if (TieneSaltos(valor)) {
        for (char c : valor)
            if (c != '\t' && c != '\n' && c != '\r')
                limpio.push_back(c);
        valor = limpio;
    }
    // The prefix goes in before the formatter runs, and the formatters append behind it. NE+ with
    // length 4 and value "12" gives "*@+0012#", 8 characters in all.
    salida.append(m_prefijo);
    bool ok = true;
    const char* mensaje = "";
    try {
        switch (FormateoConMensaje()) {
        case Formateo::Txt:
            ok = booFormatearTexto(valor, salida);
            mensaje = "Intenta asignar un valor erróneo '";
            break;
        case Formateo::Num:
            ok = booFormatearNumero(valor, false, salida);
            mensaje = "Intenta asignar un valor no numérico '";
            break;
        case Formateo::NumSigno:
            ok = booFormatearNumero(valor, true, salida);
            mensaje = "Intenta asignar un valor no numérico con signo '";
            break;
        case Formateo::Dec3:
            ok = booFormatearDecimal(valor, 3, salida, true, false);
            mensaje = "Intenta asignar un valor no numérico con 3 decimales '";
            break;
        case Formateo::Cent:
        case Formateo::CentSigno:
            // Both cent families keep two decimals without writing the point and differ in the
            // sign alone. They set no mensaje, because their message is built separately below.
            ok = booFormatearDecimal(valor, 2, salida, m_formateo == Formateo::CentSigno, true);
            break;
        }
    } catch (const std::exception& e) {
        InformarError(e, "Formatear Valor");
        ok = false;
    }
    if (!ok) {
        const std::string v(valor);
        if (m_formateo == Formateo::Cent || m_formateo == Formateo::CentSigno)
            Informar("Intenta asignar un valor incorrecto '" + v + "' en el campo '" + m_nombre + "'",
                     "Formatear Valor Fichero");
        else
            Informar(mensaje + v + "' en un campo numérico '" + m_nombre + "'", "Formatear Valor Fichero");
    }
    // Added for refused values as well, so that the stretch keeps the width on which the positions
    // of the following fields are based.
    salida.append(m_sufijo);
    return ok;
}

} // namespace tramas
