// One field of a record format. The type rules live here; the format and the table call
// the members for each of their fields in order.
#include "dll/tramas/ClsCampo.h"

#include "dll/tramas/ModComun.h"
#include "dll/tramas/ModFunction.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <limits>
#include <optional>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::Variant;

// Places one field in a record, cuts its value out and checks it, and writes values in the form
// its type asks for. Fields are placed in order with booAgregar_LngIni_Campos, which moves a
// shared start on; reading and checking then go through Trozo, which depends on that stored start.
// On writing, the Anadir members find the value in differently arranged collections and meet in
// AnadirFuente, which falls back to the default, and then in AnadirValor, where the type accepts
// or refuses the text.
ClsCampo::ClsCampo()
{
    Preparar();
}

// Derives the real length, the map key and the default from m_def, so it has to run again after a
// change of definition. A field of length 10 whose type adds 2 around it takes 12 characters of
// the record, and counter 7 gives the key "K_7".
void ClsCampo::Preparar()
{
    AnotarCambioFormatos();
    m_longReal = m_def.intLongCampo() + m_def.tipo().lngAlrededor();
    m_claveMac = "K_" + std::to_string(m_def.lngContador());
    const std::string& ciego = m_def.strCampoCiego();
    // A strCampoCiego of exactly "FILLER" counts as none: like an empty one, it leaves the default
    // to the type.
    m_defecto = ciego.empty() || ciego == "FILLER" ? std::string(m_def.tipo().strDefecto()) : ciego;
}

// ---- Placing and positions -------------------------------------------------------------

bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, long& p_lngInicial, long p_lngLongitudFila)
{
    AnotarCambioFormatos();
    bool ok = true;
    if (!plataforma::Atrapar("lngPosicionInicial", [&] {
            m_enTabla = p_booTrue;
            m_inicio = p_lngInicial;
            if (p_booTrue) {
                m_longitudFila = p_lngLongitudFila;
                // A zero row length is reported and makes the result false, yet the start still
                // moves on, so the fields after this one keep their places.
                if (p_lngLongitudFila == 0) {
                    Informar("La longitud de la fila no puede ser 0 en un campo de una tabla.",
                             "Establecer posiciones iniciales");
                    ok = false;
                }
            } else {
                m_longitudFila = 0;
            }
            // The sum is made in long long because long may have only 32 bits. Start 11 with real
            // length 12 hands 23 to the next field. Past the 32-bit limit the error is trapped and
            // p_lngInicial stays as it came, though m_inicio has been set.
            const long long siguiente = static_cast<long long>(p_lngInicial) + m_longReal;
            if (siguiente > std::numeric_limits<int32_t>::max())
                plataforma::Lanzar(plataforma::errDesbordamiento);
            p_lngInicial = static_cast<long>(siguiente);
        }))
        ok = false;
    return ok;
}

// Rows count from 1 and matter only in a table: start 11 with rows of 40 puts row 3 at 11 + 2 * 40
// = 91. A row below 1, or a result past 32 bits, is reported and gives 0, which Trozo and
// BooAsignarValor take as no position.
long ClsCampo::lngPosicionInicial(long p_lngFila) const
{
    if (!m_enTabla)
        return m_inicio;
    if (p_lngFila <= 0) {
        Informar("Debe especificar el número de la fila del campo que desea recuperar.", "Posición Inicial");
        return 0;
    }
    const long long r = m_inicio + static_cast<long long>(p_lngFila - 1) * m_longitudFila;
    if (r > std::numeric_limits<int32_t>::max()) {
        Informar(plataforma::DescripcionError(plataforma::errDesbordamiento), "lngPosicionInicial");
        return 0;
    }
    return static_cast<long>(r);
}

// Gives the position just after the field, not its last character: start 5 and real length 3 give
// 8. The reports use inicio + m_longReal - 1, here 7.
long ClsCampo::lngPosicionFinal(long p_lngFila) const
{
    const long inicio = lngPosicionInicial(p_lngFila);
    if (inicio == 0 && m_enTabla)
        return 0;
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
    plataforma::Atrapar("Propiedades Grid", [&] {
        const std::string t = "\t";
        // One item holds the eleven columns parted by tabs, so whoever splits it depends on their
        // order. A counter of 0 shows as "-" and an unset flag as a blank.
        p_Lista.Add((lngContador() == 0 ? std::string("-") : std::to_string(lngContador())) + t +
                    strNombreCampo() + t + strTipoCampo() + t + std::to_string(intLongCampo()) + t +
                    strCampoCiego() + t + (booDefineTipo() ? "S" : " ") + t + strCampoDescripcion() + t +
                    (booObligatorio() ? "S" : " ") + t + strObjeto() + t + strPropiedad() + t +
                    strTipoVisor());
    });
}

void ClsCampo::ObtenerListaTipos(Coleccion& p_Datos) const
{
    p_Datos.Clear();
    for (const std::string& t : TipoCampo::Codigos())
        p_Datos.Add(t);
}

bool ClsCampo::booValidarCampo(const Coleccion& p_Datos, Coleccion& p_Errores) const
{
    return DefinicionCampo::booValidarCampo(p_Datos, p_Errores);
}

std::string ClsCampo::strResumenPropiedades() const
{
    std::string r;
    plataforma::Atrapar("Resumen Propiedades", [&] {
        r = strAjustarTexto(3, std::to_string(lngContador()), true) +
            strAjustarTexto(18, strNombreCampo(), true) + strAjustarTexto(1, strTipoCampo(), true) + " " +
            strAjustarTexto(2, std::to_string(intLongCampo()), true) +
            strAjustarTexto(3, std::to_string(lngContador()), true) +
            strAjustarTexto(6, strCampoCiego(), true) + strAjustarTexto(32, strCampoDescripcion(), true) +
            strAjustarTexto(15, strObjeto(), true) + strAjustarTexto(18, strPropiedad(), true);
    });
    return r;
}

// Lists the field's value under its object. p_strObjeto carries the last object from one call to
// the next, so neighbouring fields of the same object share one title and a change of object opens
// a new one. A field without object or property adds nothing and still returns true.
bool ClsCampo::booLstbox_Maestro(Coleccion& p_Datos, Coleccion& p_colLst, std::string& p_strObjeto) const
{
    return plataforma::Atrapar("Carga de Listbox", [&]() -> bool {
        if (strObjeto().empty() || strPropiedad().empty())
            return true;
        if (strObjeto() != p_strObjeto) {
            p_colLst.Add(std::string(" "));
            p_colLst.Add("    Objeto: " + strObjeto());
            p_colLst.Add(std::string(" "));
            p_strObjeto = strObjeto();
        }
        if (p_Datos.Count() == 0) {
            Informar("La colección esta incompleta ,faltan datos", "Carga de Listbox");
            return true;
        }
        Coleccion& instancia = ColeccionDe(p_Datos.Item(std::string_view(strObjeto())));
        const std::string valor = TextoDeValor(instancia.Item(std::string_view(strPropiedad())));
        p_colLst.Add("    Propiedad  " + strPropiedad() + " " + valor);
        instancia.Remove(1L);
        return true;
    });
}

// ---- Splitting ---------------------------------------------------------------------------

void ClsCampo::CrearObjetoMaestro(Coleccion& maestro) const
{
    if (!strObjeto().empty() && !maestro.Existe(strObjeto()))
        maestro.Add(NuevaColeccion(), strObjeto());
}

bool ClsCampo::booCargar_Maestro(const std::string& p_strRegistro, int p_intFila, Coleccion& p_Maestro,
                                 const std::string& p_strMa) const
{
    return CargarMaestro(VistaRegistro(p_strRegistro), p_intFila, p_Maestro, p_strMa);
}

// p_strMa picks the shape of the result. "MAO" keeps a collection per object with the value under
// its property, "MAP" adds a separate OBJETO, PROPIEDAD, VALOR entry per field, and "MAC" stores
// the value under the counter key. A field without the names or counter its shape needs is passed
// over with true, and so is any other p_strMa.
bool ClsCampo::CargarMaestro(const VistaRegistro& registro, int p_intFila, Coleccion& p_Maestro,
                             const std::string& p_strMa) const
{
    return plataforma::Atrapar("Carga Maestro", [&]() -> bool {
        if (p_strMa == "MAO" || p_strMa == "MAP") {
            if (strObjeto().empty() || strPropiedad().empty())
                return true;
            std::string valor(Trozo(registro, p_intFila));
            if (p_strMa == "MAO") {
                CrearObjetoMaestro(p_Maestro);
                ColeccionDe(p_Maestro.Item(std::string_view(strObjeto())))
                    .Add(std::move(valor), strPropiedad());
            } else {
                auto e = NuevaColeccion();
                e->Add(strObjeto(), "OBJETO");
                e->Add(strPropiedad(), "PROPIEDAD");
                e->Add(std::move(valor), "VALOR");
                p_Maestro.Add(e);
            }
        } else if (p_strMa == "MAC" && lngContador() != 0) {
            // The key is the one ValorPorContador looks for, so a map filled here can be handed to
            // AnadirPorContador to write the record again.
            p_Maestro.Add(std::string(Trozo(registro, p_intFila)), m_claveMac);
        }
        return true;
    });
}

bool ClsCampo::booLlenarColeccion(const std::string& p_strRegistro, int p_intFila, Coleccion& p_Datos) const
{
    return LlenarColeccion(VistaRegistro(p_strRegistro), p_intFila, p_Datos);
}

// Adds the value without a key, so its place in p_Datos follows the order of the calls; AnadirCol
// reads a list by position in the same way. A mandatory field with no value is reported and adds
// nothing.
bool ClsCampo::LlenarColeccion(const VistaRegistro& registro, int p_intFila, Coleccion& p_Datos) const
{
    return plataforma::Atrapar("Llenar_COL", [&] {
        const std::string_view valor = Trozo(registro, p_intFila);
        if (!booValorPresente(valor)) {
            Informar("El campo " + strNombreCampo() + "es obligatorio. No tiene valor", "Carga Maestro");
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
            Informar("El campo " + strNombreCampo() + "es obligatorio. No tiene valor",
                     "Carga Maestro Campos Valores");
            return false;
        }
        auto e = NuevaColeccion();
        e->Add(p_intFila > 0 ? strNombreCampo() + std::to_string(p_intFila) : strNombreCampo(), "CAMPO");
        e->Add(std::string(valor), "VALOR");
        p_Datos.Add(e);
        return true;
    });
}

// ---- Writing a value ---------------------------------------------------------------------

// Only this file calls it, for every field of every record: inline.
inline bool ClsCampo::AnadirValor(SalidaRegistro& salida, std::string_view valor) const
{
    if (!tipo().booConocido())
        AvisarTipoDesconocido();
    const size_t base = salida.Posicion();
    if (tipo().booEscribir(valor, intLongCampo(), salida))
        return true;
    return Rechazado(salida, base, valor);
}

// ---- Value sources -----------------------------------------------------------------------

// Only this file calls it, for every field of every record: inline.
inline bool ClsCampo::AnadirFuente(SalidaRegistro& salida, const Variant* valor, bool noEncontrado,
                                   Fuente fuente) const
{
    // The usual case, a text that is there, goes straight to the writer.
    if (valor && !noEncontrado)
        if (const std::string* s = valor->SiTexto(); s && booValorPresente(*s))
            return AnadirValor(salida, *s);
    return AnadirFuenteLenta(salida, valor, noEncontrado, fuente);
}

bool ClsCampo::AnadirFuenteLenta(SalidaRegistro& salida, const Variant* valor, bool noEncontrado,
                                 Fuente fuente) const
{
    // v is only a view: of the default, of the text inside valor, or of texto, which is declared
    // out here so that the converted text is still alive at the last line.
    std::string_view v = m_defecto;
    std::optional<std::string> texto; // only a value that is not held as text is converted
    if (valor) {
        if (const std::string* s = valor->SiTexto())
            v = *s;
        else
            v = *(texto = TextoDeValor(*valor));
    }
    if (!booValorPresente(v)) {
        Informar("El campo " + strNombreCampo() + "es obligatorio. No tiene valor", "Carga Maestro");
        // A missing mandatory value is also treated as not found, so a second notice tells where
        // it was looked for; Fuente::Posicion has none.
        noEncontrado = true;
    }
    // The message is only built when it is shown: this runs for every field of every record.
    if (noEncontrado) {
        switch (fuente) {
        case Fuente::Contador:
            Informar("No se encuentra el contador '" + std::to_string(lngContador()) + "' en el objeto '" +
                         strObjeto() + "'.",
                     "Valor Fichero");
            break;
        case Fuente::ObjetoPropiedad:
            Informar("No se encuentra la propiedad '" + strPropiedad() + "' en el objeto '" + strObjeto() +
                         "'.",
                     "Valor Fichero");
            break;
        case Fuente::Nombre:
            Informar("No se encuentra el Campo '" + strNombreCampo() + "' en el objeto '" + strObjeto() +
                         "'.",
                     "Valor Fichero");
            break;
        case Fuente::Posicion:
            break;
        }
    }
    // The value is written even after a notice, and the result tells only whether the type
    // accepted it.
    return AnadirValor(salida, v);
}

bool ClsCampo::AnadirPorContador(SalidaRegistro& salida, const Coleccion& p_Datos) const
{
    // Counter 0 marks a field with no source in the map: its default is written with no look-up
    // and no notice.
    if (lngContador() == 0)
        return AnadirValor(salida, m_defecto);
    const Variant* v = ValorPorContador(p_Datos);
    return AnadirFuente(salida, v, v == nullptr, Fuente::Contador);
}

const Variant* ClsCampo::ValorPorContador(const Coleccion& p_Datos) const
{
    // Maps built for one format keep their keys in one order: try the place of the last hit
    // with an exact key before the look-up that folds case.
    const long n = m_ultimaPosicion;
    // m_ultimaPosicion is only a hint, checked for range and key before use, so a stale one costs
    // a look-up and can't give another field's value. Places count from 1 and the iterator from 0:
    // a key last found at place 3 is read at begin() + 2.
    if (n >= 1 && n <= p_Datos.Count() && MismaClave(p_Datos.Clave(n), m_claveMac))
        return &*(p_Datos.begin() + (n - 1));
    const Variant* v = p_Datos.Buscar(m_claveMac);
    if (v)
        m_ultimaPosicion = p_Datos.Indice(m_claveMac);
    return v;
}

bool ClsCampo::AnadirPorObjetoyPropiedad(SalidaRegistro& salida, const Coleccion& p_Datos) const
{
    // Only with both names empty is the default written outright. With just one of them the
    // look-up is still tried, and a failure comes back as a null pointer, which AnadirFuente
    // reports.
    if (strObjeto().empty() && strPropiedad().empty())
        return AnadirValor(salida, m_defecto);
    const Variant* v = plataforma::Atrapar("Valor Fichero", static_cast<const Variant*>(nullptr), [&] {
        return &ColeccionDe(p_Datos.Item(std::string_view(strObjeto())))
                    .Item(std::string_view(strPropiedad()));
    });
    return AnadirFuente(salida, v, v == nullptr, Fuente::ObjetoPropiedad);
}

bool ClsCampo::AnadirCol(SalidaRegistro& salida, const Coleccion& p_Datos, int p_intPosicion) const
{
    const Variant* v =
        (p_intPosicion >= 1 && p_intPosicion <= p_Datos.Count()) ? &p_Datos.Item(p_intPosicion) : nullptr;
    return AnadirFuente(salida, v, false, Fuente::Posicion);
}

bool ClsCampo::AnadirPorNombre(SalidaRegistro& salida, const Coleccion& p_Datos) const
{
    const Variant* v = nullptr;
    bool noEncontrado = false;
    // An empty collection is taken as no values given, so the default goes out with no not-found
    // notice. In one that has items, a missing name counts as not found.
    if (p_Datos.Count() > 0)
        noEncontrado = !plataforma::Atrapar("Valor Fichero",
                                            [&] { v = &p_Datos.Item(std::string_view(strNombreCampo())); });
    return AnadirFuente(salida, v, noEncontrado, Fuente::Nombre);
}

// The result of AnadirPorObjetoyPropiedad is dropped, as in the three members below, so a refused
// value is known only by its notice. A caller that must react to it needs the Anadir member.
std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(const Coleccion& p_Datos) const
{
    return Escrito([&](SalidaRegistro& salida) { AnadirPorObjetoyPropiedad(salida, p_Datos); });
}

std::string ClsCampo::strValorFichero_PorContador(const Coleccion& p_Datos) const
{
    return Escrito([&](SalidaRegistro& salida) { AnadirPorContador(salida, p_Datos); });
}

std::string ClsCampo::strValorFichero_Col(const Coleccion& p_Datos, int p_intPosicion) const
{
    return Escrito([&](SalidaRegistro& salida) { AnadirCol(salida, p_Datos, p_intPosicion); });
}

std::string ClsCampo::strValorFichero_PorNombre(const Coleccion& p_Datos) const
{
    return Escrito([&](SalidaRegistro& salida) { AnadirPorNombre(salida, p_Datos); });
}

// ---- Definition --------------------------------------------------------------------------

void ClsCampo::AsignarPropiedades(const Coleccion& p_Datos, bool p_booConClave)
{
    m_def.AsignarPropiedades(p_Datos, p_booConClave);
    Preparar();
}

void ClsCampo::ObtenerDatosCampo(int p_intNumCampo, int p_intFila, Coleccion& p_Datos) const
{
    // The list is for display: an item that can not be added leaves the rest out.
    plataforma::Callar(false, [&] {
        const long inicio = lngPosicionInicial(p_intFila);
        // The items have no key, so a reader depends on this order: number, start, last character,
        // length and so on. The length goes in twice, as items 4 and 11.
        p_Datos.Add(p_intNumCampo);
        p_Datos.Add(inicio);
        p_Datos.Add(inicio + m_longReal - 1);
        p_Datos.Add(intLongCampo());
        p_Datos.Add(strTipoCampo());
        p_Datos.Add(strValorDefectoCampo());
        p_Datos.Add(strNombreCampo());
        p_Datos.Add(strCampoDescripcion());
        p_Datos.Add(booObligatorio());
        p_Datos.Add(booDefineTipo());
        p_Datos.Add(intLongCampo());
        p_Datos.Add(strTipoVisor());
        return true;
    });
}

std::string ClsCampo::strLineaInforme(int numero, int fila) const
{
    const long inicio = lngPosicionInicial(fila);
    return strAjustarNumero(numero, 5) + " " + strAjustarNumero(inicio, 5) + " " +
           strAjustarNumero(inicio + m_longReal - 1, 5) + " " + strAjustarNumero(intLongCampo(), 5) + " " +
           strAjustarNumero(lngContador(), 5) + " " + strAjustarTexto(5, strTipoCampo(), true) +
           strAjustarTexto(10, strValorDefectoCampo(), true) + strAjustarTexto(40, strNombreCampo(), true);
}

void ClsCampo::ObtenerInforme(int p_intFila, Coleccion& p_Datos, int p_intNumCampo) const
{
    plataforma::Atrapar("Obtener Informe", [&] { p_Datos.Add(strLineaInforme(p_intNumCampo, p_intFila)); });
}

// ---- Reading, writing and checking one field in a record ---------------------------------

std::string_view ClsCampo::Trozo(const VistaRegistro& registro, int p_intFila) const
{
    const long inicio = m_enTabla ? lngPosicionInicial(p_intFila) : m_inicio;
    // 0 is no valid position, so a refused row reads as an empty value instead of the start of the
    // record. The result is a view, and callers that keep the value copy it into a string.
    if (inicio == 0)
        return {};
    return registro.Trozo(inicio, m_longReal);
}

std::string ClsCampo::strExtraerValor(const std::string& p_strRegistro, int p_intFila) const
{
    return std::string(Trozo(VistaRegistro(p_strRegistro), p_intFila));
}

// Rebuilds the record from the part before the field, the formatted value and the part after,
// counting characters rather than bytes. With start 5 and real length 3, writing XYZ over
// ABCDEFGHIJ gives ABCDXYZHIJ, since Mid resumes at 8. p_strRegistro is replaced only at the end,
// so a trapped error leaves it alone too.
bool ClsCampo::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int p_intFila) const
{
    return plataforma::Atrapar("Asignar Valor", [&]() -> bool {
        const long inicio = lngPosicionInicial(p_intFila);
        if (inicio <= 0)
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        std::string texto;
        const bool ok = AnadirValor(texto, p_strValor);
        const long fin = inicio + m_longReal;
        // A record that ends before the field is padded with blanks up to it, so that the
        // value lands at the field's own position instead of earlier.
        std::string nuevo = plataforma::Left(p_strRegistro, inicio - 1);
        const long largo = Caracteres(nuevo);
        if (largo < inicio - 1)
            nuevo.append(static_cast<size_t>(inicio - 1 - largo), ' ');
        nuevo += texto;
        if (fin <= Caracteres(p_strRegistro))
            nuevo += plataforma::Mid(p_strRegistro, fin);
        if (!ok)
            return false; // a refused value leaves the record as it was
        p_strRegistro = std::move(nuevo);
        return true;
    });
}

bool ClsCampo::booVerificarRegistro(const std::string& p_strRegistro, long p_lngFila,
                                    Coleccion& p_Errores) const
{
    return VerificarRegistro(VistaRegistro(p_strRegistro), p_lngFila, p_Errores);
}

bool ClsCampo::VerificarRegistro(const VistaRegistro& registro, long p_lngFila, Coleccion& p_Errores) const
{
    // p_Errores may already hold the faults of other fields, so only its growth counts: 4 before
    // and 4 after is a pass.
    const long antes = p_Errores.Count();
    const bool ok =
        plataforma::Atrapar("Verificar Registro_Campo", [&] { Verificar(registro, p_lngFila, p_Errores); });
    return ok && p_Errores.Count() == antes;
}

// Traps nothing itself: VerificarRegistro does so around it, while VerificarSinAviso lets errors
// through to its caller. A missing mandatory value does not stop the type check, so one field can
// add more than one fault.
void ClsCampo::Verificar(const VistaRegistro& registro, long p_lngFila, Coleccion& p_Errores) const
{
    const std::string_view texto = Trozo(registro, static_cast<int>(p_lngFila));
    if (!booValorPresente(texto))
        p_Errores.Add("El campo " + strNombreCampo() + "es obligatorio." + " " + "No tiene valor.");
    m_def.tipo().Verificar(texto, intLongCampo(), strNombreCampo(), lngPosicionInicial(p_lngFila), p_Errores);
}

bool ClsCampo::VerificarSinAviso(const VistaRegistro& registro, Coleccion& p_Errores) const
{
    // Verificar is called with row 0 below, which a field of a table can't turn into a position.
    if (m_enTabla)
        plataforma::Lanzar(plataforma::errLlamadaNoValida);
    const long antes = p_Errores.Count();
    Verificar(registro, 0, p_Errores);
    return p_Errores.Count() == antes;
}

// A quick test that builds no messages. True means no faults, but false may only mean that the
// field was not judged, as happens with a table field. Bytes stand for characters here, which
// holds for ASCII records only.
bool ClsCampo::booSinFaltasAscii(std::string_view registro) const
{
    if (m_enTabla)
        return false;
    std::string_view texto;
    // The start is tested first because substr throws when it lies past the end. A field cut short
    // by the end of the record gives a shorter text, and one wholly beyond it an empty one.
    if (m_inicio >= 1 && m_longReal > 0 && static_cast<size_t>(m_inicio - 1) < registro.size())
        texto = registro.substr(static_cast<size_t>(m_inicio - 1), static_cast<size_t>(m_longReal));
    return booValorPresente(texto) && m_def.tipo().Faltas(texto, intLongCampo(), true) == 0;
}

// ---- Definition line ---------------------------------------------------------------------

bool ClsCampo::booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                                 Coleccion& p_Datos) const
{
    return plataforma::Atrapar("Campo", [&]() -> bool {
        std::string linea = m_def.strCadenaFormato(p_strTipo, p_strSeparador);
        // An empty line means there is nothing to write for this field, so the list is left as it
        // was.
        if (linea.empty())
            return false;
        p_Datos.Add(std::move(linea));
        return true;
    });
}

// ---- Viewer attributes -------------------------------------------------------------------

void ClsCampo::ObtenerAtributosTipoVisor(Coleccion& p_Datos) const
{
    std::string resto(SinEspacios(strTipoVisor()));
    // A word counts once a comma closes it: "OCULTO, ,FILLER," gives OCULTO and FILLER, and the
    // blank word between them is passed over. Each turn cuts resto after the comma, so the loop
    // ends.
    for (size_t coma = resto.find(','); coma != std::string::npos; coma = resto.find(',')) {
        const std::string atributo(SinEspacios(std::string_view(resto).substr(0, coma)));
        resto = std::string(SinEspacios(std::string_view(resto).substr(coma + 1)));
        if (atributo.empty())
            continue;
        // A word listed twice is the collection's duplicate key, reported and passed over.
        if (!p_Datos.AddSiNoExiste(atributo, atributo))
            Informar(plataforma::DescripcionError(plataforma::errClaveDuplicada) + "\r\n" + strNombreCampo() +
                         "(" + strTipoVisor() + "|" + atributo + ")",
                     "Obtener Atributos Tipo Visor");
    }
}

bool ClsCampo::booTieneAtributo(const Coleccion& atributos, const std::string& clave)
{
    return atributos.Existe(clave);
}

// Any one of the three words keeps the field out of an import. An error trapped while reading them
// gives false, so the field then counts as not importable.
bool ClsCampo::booImportable() const
{
    return plataforma::Atrapar("booImportable", [&]() -> bool {
        Coleccion a;
        ObtenerAtributosTipoVisor(a);
        return !(booTieneAtributo(a, "FILLER") || booTieneAtributo(a, "OCULTO") ||
                 booTieneAtributo(a, "IMPORTACION_OCULTO"));
    });
}

// ---- Type rules --------------------------------------------------------------------------

void ClsCampo::AvisarTipoDesconocido() const
{
    plataforma::MsgBox("Tipo de campo desconocido '" + strTipoCampo() + "'");
}

std::string ClsCampo::strValorDefectoCampo() const
{
    if (!tipo().booConocido())
        AvisarTipoDesconocido();
    return m_defecto;
}

std::string ClsCampo::strFormatearValor(std::string_view valor) const
{
    return Escrito([&](SalidaRegistro& salida) { AnadirValor(salida, valor); });
}

bool ClsCampo::AnadirValor(std::string& salida, std::string_view valor) const
{
    SalidaRegistro s(salida);
    return AnadirValor(s, valor);
}

bool ClsCampo::Rechazado(SalidaRegistro& salida, size_t base, std::string_view valor) const
{
    // A number that holds a tab, CR or LF is refused as it stands and written again without
    // them; a text has had them dropped already.
    const auto f = tipo().formateo();
    // Declared outside the block because valor goes on pointing at it for the notices below. A 12,
    // a tab and a 3 are tried again as 123, and if that fails too the notice shows the cleaned
    // number.
    std::string limpio;
    if (f != TipoCampo::Formateo::Txt && TieneSaltos(valor)) {
        limpio = SinSaltos(valor);
        valor = limpio;
        // Whatever the first attempt wrote has to go, or the second would follow it in the record.
        salida.Volver(base);
        if (tipo().booEscribir(valor, intLongCampo(), salida))
            return true;
    }
    const std::string v(valor);
    const char* mensaje = tipo().strMensajeRechazo();
    if (f == TipoCampo::Formateo::Cent || f == TipoCampo::Formateo::CentSigno)
        Informar(mensaje + v + "' en el campo '" + strNombreCampo() + "'", "Formatear Valor Fichero");
    else
        Informar(mensaje + v + "' en un campo numérico '" + strNombreCampo() + "'",
                 "Formatear Valor Fichero");
    return false;
}

} // namespace tramas
