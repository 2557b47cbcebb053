// The print module's field and cross-record rules.
#include "print_module/clsValidaciones917.h"

#include "dll/utiles/ClsValNifIntra.h"
#include "dll/utiles/clsValNIF.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsPropiedades.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Trim;
using plataforma::UCase;

namespace
{
// Periods are matched exactly against these codes by En, without trimming or change of case, so
// "1t" or " 1T" is refused by booValidarPeriodo with 006.
constexpr std::array<std::string_view, 5> Periodos = {"1T", "2T", "3T", "4T", "0A"};
// The order of the codes does not matter, since they only switch on entries of CodigosPais. "ES"
// is not among them, so NifIntracomunitario answers a Spanish code with 858, and Greece goes by
// "EL", not "GR".
constexpr std::array<std::string_view, 24> PaisesAdmitidos = {"DK", "FI", "LU", "HU", "MT", "CZ", "SI", "IE",
                                                              "AT", "CY", "DE", "BE", "EL", "PT", "EE", "LT",
                                                              "SK", "PL", "FR", "IT", "LV", "NL", "SE", "GB"};
// Member states admitted from 2004 and not in the first quarter.
constexpr std::array<std::string_view, 10> PaisesNuevos = {"CY", "SI", "EE", "HU", "LV",
                                                           "LT", "MT", "PL", "CZ", "SK"};

// Every code of the tables has two characters: those are compared alone.
template <size_t N> bool En(const std::array<std::string_view, N>& tabla, std::string_view codigo)
{
    // The length is tested first because the comparison below reads positions 0 and 1 of the code
    // without further checks. An empty period therefore counts as not found instead of reading
    // past the text.
    if (codigo.size() != 2) {
        return false;
    }
    return std::any_of(tabla.begin(), tabla.end(),
                       [&](std::string_view c) { return c[0] == codigo[0] && c[1] == codigo[1]; });
}

// A table of country codes, two capital letters each, looked up by the letters: asked of every
// operator record.
class CodigosPais
{
  public:
    // The index is dereferenced without a test, so a table passed here may hold only codes for
    // which IndiceDosLetras gives one. A malformed entry would be undefined behaviour, not a code
    // that is skipped.
    template <size_t N> explicit CodigosPais(const std::array<std::string_view, N>& p_Tabla)
    {
        for (const std::string_view c : p_Tabla) {
            m_esta[*plataforma::IndiceDosLetras(c)] = true;
        }
    }
    bool En(std::string_view p_strCodigo) const
    {
        // A text that yields no index is simply not in the table: the test of i comes before the
        // array is read, so callers may pass whatever the record holds, blanks or a wrong length
        // included.
        const std::optional<size_t> i = plataforma::IndiceDosLetras(p_strCodigo);
        return i && m_esta[*i];
    }

  private:
    // The braces set every entry to false, so the constructor has to mark only the codes present
    // in its table.
    std::array<bool, plataforma::kCodigosDosLetras> m_esta{};
};
// Both sets are filled once from the tables above and are constant afterwards, so a lookup during
// validation costs one index computation and one array read.
const CodigosPais kPaisesAdmitidos(PaisesAdmitidos), kPaisesNuevos(PaisesNuevos);
} // namespace

namespace
{
// The value as stored when it already has the type asked for; instances made from the
// definitions hold each property in its memory type.
template <class T> std::optional<T> Guardado(const plataforma::Variant& v)
{
    // The branch is chosen at compile time by T. For a type other than the three listed no branch
    // remains and the result is nullopt, which means "ask the manager", not "the value is empty".
    if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* t = v.SiTexto()) {
            return *t;
        }
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (v.VarType() == plataforma::TipoVariant::Long) {
            return v.CLng();
        }
    } else if constexpr (std::is_same_v<T, Currency>) {
        if (v.VarType() == plataforma::TipoVariant::Currency) {
            return v.CCur();
        }
    }
    return std::nullopt;
}
} // namespace

// Reads one property of an object's instance. The stored value is returned directly when its type
// is already T; a property that is not found, or is held in another type, goes through
// clsGestorObjetos->RecuperarValor. The result is a copy, so changing it does not touch the
// instance.
template <class T>
T clsValidaciones917::Leer(Coleccion& p_Valores, const std::string& p_strObjeto,
                           const std::string& p_strPropiedad, T p_inicial)
{
    moldes::ValoresObjeto& instancia = Instancia(p_Valores, p_strObjeto);
    if (const plataforma::Variant* v = instancia.Buscar(p_strPropiedad)) {
        if (auto t = Guardado<T>(*v)) {
            return *t;
        }
    }
    // Starting from p_inicial fixes what is returned if the manager leaves the variable untouched.
    // Leer reports no failure of its own, so a caller cannot tell a missing property from one that
    // really holds that value.
    T valor = p_inicial;
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
    return valor;
}

std::string clsValidaciones917::strLeerTexto(Coleccion& p_Valores, const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad)
{
    return Leer<std::string>(p_Valores, p_strObjeto, p_strPropiedad);
}

// Builds the message from its code, type and the configured language and adds it to p_Errores
// under m_intNumeroDeclaracion. That member must therefore already hold the number of the
// declaration being validated, or the error is filed under another one.
void clsValidaciones917::Registrar(const std::string& p_strCodigo, const std::string& p_strTipo,
                                   const std::string& p_strDetalle, Coleccion& p_Errores,
                                   const std::string& p_strReferencia)
{
    const std::string idioma = clsGestorParametros->strParametro("IDIOMA");
    // Only the catalogue text is trimmed, before the detail is joined, so that a separator at the
    // start of the detail, such as " : ", survives.
    std::string texto = Trim(clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo, idioma)) + p_strDetalle;
    // These two codes carry a detail taken from a description or from the raw key, which may end
    // in blanks or be blank altogether; the whole text is trimmed again for them.
    if (p_strCodigo == "095" || p_strCodigo == "859") {
        texto = Trim(texto);
    }
    clsGestorErrores->booActualizarColeccionErrores(m_intNumeroDeclaracion, p_strCodigo, p_strTipo, texto,
                                                    p_strReferencia, p_Errores);
}

// Registers a 095 for every mandatory property found empty and goes on to the next, so one call
// reports them all. The result is true only if none was empty and Atrapar also reports success;
// the 824 notice at the end does not affect it.
bool clsValidaciones917::booValidarDatosObligatorios(moldes::clsgestorObjetos& p_GestorObjetos,
                                                     moldes::ValoresObjeto& p_colObjeto, Coleccion& p_Errores,
                                                     const std::string& p_strObjeto,
                                                     const std::string& p_strReferenciaDeclaracion)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar Datos Obligatorios", [&] {
        // The language is needed only to describe a missing property, so it is fetched at the
        // first one and kept for the rest of the call.
        std::string idioma;
        bool conIdioma = false;
        // A lugar is the property's position in the instance as the digest found it (0: none).
        auto vacio = [&](const std::string& propiedad, int obligatorio, const long* lugar) {
            // The flag has three outcomes: 0 means the property may be empty, 1 lets the value be
            // judged here by its stored type, and another value, such as the -1 passed below,
            // leaves the decision to the manager.
            if (obligatorio == 0) {
                return false;
            }
            // A null lugar means no position is known and the property is searched by name; a
            // lugar pointing to 0 means the instance lacks it. In that second case v stays null
            // and the manager decides, instead of Item being called with position 0.
            const plataforma::Variant* v = obligatorio != 1 ? nullptr
                                           : lugar          ? (*lugar ? &p_colObjeto.Item(*lugar) : nullptr)
                                                            : p_colObjeto.Buscar(propiedad);
            if (v && v->SiTexto()) {
                // An empty text gives npos as well, so "" and "   " are both missing. For the
                // numeric types below, zero is what counts as missing: a mandatory number cannot
                // be declared as 0.
                return v->SiTexto()->find_first_not_of(' ') == std::string::npos; // blanks only
            }
            if (v && v->VarType() == plataforma::TipoVariant::Long) {
                return v->CLng() == 0;
            }
            if (v && v->VarType() == plataforma::TipoVariant::Currency) {
                return v->CCur() == Currency{};
            }
            // Reached for an absent property, for a stored type not handled above and for flags
            // other than 0 and 1.
            return p_GestorObjetos.booErrorDatoObligatorio(p_strObjeto, propiedad, p_colObjeto);
        };
        auto comprobar = [&](const std::string& propiedad, int obligatorio, const long* lugar) {
            if (vacio(propiedad, obligatorio, lugar)) {
                if (!conIdioma) {
                    idioma = clsGestorParametros->strParametro("IDIOMA");
                    conIdioma = true;
                }
                Registrar("095", "GRV",
                          std::string(" ") +
                              Trim(p_GestorObjetos.strDescripcion(p_strObjeto, propiedad, idioma)),
                          p_Errores, p_strReferenciaDeclaracion);
                grave = true;
            }
        };
        // The run's digest of the definitions when it is of this manager; else the manager asked.
        if (objPropiedades && &objPropiedades->Gestor() == &p_GestorObjetos) {
            const auto& lista = objPropiedades->Lista(p_strObjeto);
            const std::vector<long>& lugares =
                objPropiedades->Posiciones(p_strObjeto, p_colObjeto, clsPropiedades::Donde::Instancia);
            // The two lists are walked with one index: lugares[k] must be the position of lista[k]
            // in this very instance. Positions obtained for another object or instance would make
            // the check read the wrong values.
            for (size_t k = 0; k < lista.size(); ++k) {
                comprobar(lista[k].strNombre, lista[k].intObligatorio, &lugares[k]);
            }
        } else {
            Coleccion lista;
            p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, lista);
            for (const auto& p : lista) {
                // Here only names are available, not the mandatory flag. Passing -1 sends every
                // property to booErrorDatoObligatorio, and the null position keeps vacio from
                // looking for one.
                comprobar(p.CStr(), -1, nullptr);
            }
        }
        // A representative's NIF calls for a postal code in COD_POSTAL_ADIC. The NIF property has
        // a different name in each of the two objects, while the postal code shares its name. Its
        // absence is registered as "AVI" and leaves grave as it was.
        if (p_strObjeto == "DECLARANTE" || p_strObjeto == "PRESENTADOR") {
            std::string nif;
            p_GestorObjetos.RecuperarValor(
                p_strObjeto, p_strObjeto == "DECLARANTE" ? "NIF_REPRESENTANTE_ADIC" : "NIF_REPRESENTANTE",
                nif, p_colObjeto);
            if (!nif.empty()) {
                int32_t postal = 0;
                p_GestorObjetos.RecuperarValor(p_strObjeto, "COD_POSTAL_ADIC", postal, p_colObjeto);
                if (postal == 0) {
                    Registrar("824", "AVI", "", p_Errores, p_strReferenciaDeclaracion);
                }
            }
        }
    });
    return ok && !grave;
}

// The three rules are tested independently, so one call can register several errors. With model
// 917, year 2001 and declarant's year 2002 it registers 004 (before 2002) and 856 (years differ)
// and returns false.
bool clsValidaciones917::ModeloEjercicio(int32_t p_lngModelo, int32_t p_lngEjercicio,
                                         int32_t p_lngEjercicioDeclarante, Coleccion& p_colErrores)
{
    bool grave = false;
    if (p_lngModelo != 917) {
        Registrar("005", "GRV", "", p_colErrores);
        grave = true;
    }
    if (p_lngEjercicio < 2002) {
        Registrar("004", "GRV", "", p_colErrores);
        grave = true;
    }
    if (p_lngEjercicio != p_lngEjercicioDeclarante) {
        Registrar("856", "GRV", "", p_colErrores);
        grave = true;
    }
    return !grave;
}

// Takes the model and year from the record in p_colDatos and the year to compare with from the
// declarant of the current declaration, then applies ModeloEjercicio.
bool clsValidaciones917::booValidarModeloEjercicio(clsPresentacion& objPresentacion, Coleccion& p_colDatos,
                                                   Coleccion& p_colErrores, const std::string& p_strObjeto)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar Modelo y Ejercicio", [&] {
        const int32_t modelo = Leer<int32_t>(p_colDatos, p_strObjeto, "MODELO");
        const int32_t ejercicio = Leer<int32_t>(p_colDatos, p_strObjeto, "EJERCICIO");
        // Declarations are numbered from 1 and stored from 0: number 1 is read at index 0.
        // m_intNumeroDeclaracion must be at least 1 here, since 0 would turn into a huge unsigned
        // index.
        auto& declaracion =
            objPresentacion.colDeclaraciones().at(static_cast<size_t>(m_intNumeroDeclaracion - 1));
        const int32_t ejercicioDeclarante =
            Leer<int32_t>(declaracion->objDeclarante().colValores, "DECLARANTE", "EJERCICIO");
        grave = !ModeloEjercicio(modelo, ejercicio, ejercicioDeclarante, p_colErrores);
    });
    return ok && !grave;
}

// The same rule for a caller that already has the three numbers; it reads no collection and does
// not use the declaration's position.
bool clsValidaciones917::booValidarModeloEjercicio(int32_t p_lngModelo, int32_t p_lngEjercicio,
                                                   int32_t p_lngEjercicioDeclarante, Coleccion& p_colErrores)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar Modelo y Ejercicio", [&] {
        grave = !ModeloEjercicio(p_lngModelo, p_lngEjercicio, p_lngEjercicioDeclarante, p_colErrores);
    });
    return ok && !grave;
}

// Accepts a NIF that is correct and belongs to a natural or a legal person. Otherwise p_intTipoNif
// picks the error code: 0 gives 811, 1 gives 802, 2 gives 810 and any other value 812.
bool clsValidaciones917::booValidarNif(utiles::clsValNIF& x_objNif, Coleccion& p_Errores,
                                       int16_t p_intTipoNif)
{
    return plataforma::Atrapar("Validar NIF", [&] {
        if (x_objNif.booVal_Correcto() && (x_objNif.booPF() || x_objNif.booPJ())) {
            return true;
        }
        std::string codigo = "812";
        if (p_intTipoNif == 0) {
            codigo = "811";
        } else if (p_intTipoNif == 1) {
            codigo = "802";
        } else if (p_intTipoNif == 2) {
            codigo = "810";
            // Type 2 also changes the object's state: the reference stays set after the call,
            // because this method does not restore the earlier one.
            m_strReferencia = "Registro 2";
        }
        Registrar(codigo, "GRV", std::string(" : ") + x_objNif.strValor(), p_Errores);
        return false;
    });
}

// Divides an amount by one hundred. Currency counts ten-thousandths, so 1.2375 is held as 12375
// and becomes 124 ten-thousandths, 0.0124.
plataforma::Currency clsValidaciones917::curUnidades(Currency p_curImporte)
{
    // A hundredth, rounded to the ten-thousandth as the floating-point division rounds it. Below
    // 2^50 ten-thousandths that division errs by less than 0.003 of a ten-thousandth, and a
    // quotient that is no exact half lies at least 0.01 from a half: the nearest whole quotient
    // is then its result, taken in integers for every operation of the file.
    constexpr int64_t kExacto = int64_t{1} << 50;
    const int64_t v = p_curImporte.diezMilesimas();
    if (v > -kExacto && v < kExacto) {
        // Integer division drops the fraction towards zero and the remainder keeps the sign of v,
        // hence the two mirrored corrections below: 12375 gives 123 and 75, rounded to 124; -12375
        // gives -123 and -75, rounded to -124.
        const int64_t cociente = v / 100;
        const int64_t resto = v % 100;
        // An exact half, such as 12350 with remainder 50, is left to the division in floating
        // point at the end: which way it falls depends on how that quotient is represented, and
        // integers would not reproduce it.
        if (resto != 50 && resto != -50) {
            return Currency::desdeDiezMilesimas(cociente + (resto > 50 ? 1 : 0) - (resto < -50 ? 1 : 0));
        }
    }
    return Currency::desdeDouble(p_curImporte.aDouble() / 100.0);
}

// Converts the operator's amount with curUnidades and writes it back over the original. It must
// run once per record, since a second call divides again: 12345.00 becomes 123.45 and then 1.2345.
bool clsValidaciones917::booValidarImportes(Coleccion& p_Declaracion)
{
    return plataforma::Atrapar("Validar Importes del Operador", [&] {
        const std::string tipo = Leer<std::string>(p_Declaracion, "OPERADOR", "TIPO_REG");
        // TIPO_REG decides which amount is converted: exactly "2" selects the ordinary base and
        // any other value the rectified one. The other property is left alone.
        const std::string propiedad = tipo == "2" ? "BASE_IMPONIBLE" : "RECT_BASE_IMPONIBLE";
        const Currency importe = Leer<Currency>(p_Declaracion, "OPERADOR", propiedad);
        const Currency unidades = curUnidades(importe);
        moldes::ValoresObjeto& operador = Instancia(p_Declaracion, "OPERADOR");
        if (plataforma::Variant* v = operador.Buscar(propiedad);
            v && v->VarType() == plataforma::TipoVariant::Currency) {
            *v = unidades; // same type: replaced in place
            return true;
        }
        // When the property is not found or is held in another type, the manager stores the
        // amount, and its answer becomes the result.
        return clsGestorObjetos->AsignarValor("OPERADOR", propiedad, unidades, operador);
    });
}

// Works on an amount outside a collection, replacing the caller's variable. As with the other
// form, repeating the call divides again.
bool clsValidaciones917::booValidarImportes(Currency& p_curImporte)
{
    return plataforma::Atrapar("Validar Importes del Operador",
                               [&] { p_curImporte = curUnidades(p_curImporte); });
}

// Accepts a single letter A, E or T in either case, with blanks around it ignored: " e " passes,
// while "AE" and an empty key register 859. The message shows the key as received, not the trimmed
// view.
bool clsValidaciones917::Clave(const std::string& p_strClave, Coleccion& p_Errores)
{
    const std::string_view c = plataforma::TrimVista(p_strClave);
    if (c.size() == 1 &&
        (c[0] == 'A' || c[0] == 'E' || c[0] == 'T' || c[0] == 'a' || c[0] == 'e' || c[0] == 't')) {
        return true;
    }
    Registrar("859", "GRV", p_strClave, p_Errores);
    return false;
}

// p_strObjeto names the object whose CLAVE_OP is read, so operator and rectification records can
// share the rule; the form below takes the key itself.
bool clsValidaciones917::booValidarClave(const std::string& p_strObjeto, Coleccion& p_Valores,
                                         Coleccion& p_Errores)
{
    return plataforma::Atrapar("Validar clave del registro operador/rectificador", [&] {
        return Clave(Leer<std::string>(p_Valores, p_strObjeto, "CLAVE_OP"), p_Errores);
    });
}

bool clsValidaciones917::booValidarClave(const std::string& p_strClave, Coleccion& p_Errores)
{
    return plataforma::Atrapar("Validar clave del registro operador/rectificador",
                               [&] { return Clave(p_strClave, p_Errores); });
}

// Applies only to the countries in kPaisesNuevos: "PL" with year 2003 registers 873 whatever the
// period. A code outside that set passes here, even an unknown one, because membership of the
// admitted countries is tested in NifIntracomunitario.
bool clsValidaciones917::CodPaisEjercPeriodo(const std::string& p_strPais, int32_t p_lngEjercicio,
                                             const std::string& p_strCodPeriodo, Coleccion& p_Errores)
{
    if (kPaisesNuevos.En(p_strPais) && (p_lngEjercicio < 2004 || p_strCodPeriodo == "1T")) {
        Registrar("873", "GRV", std::string(" : ") + p_strPais, p_Errores);
        return false;
    }
    return true;
}

// p_strCodPais is the name of the property that holds the country, not the country code: it is
// handed to Leer. In the next form p_strPais is the code itself, and both parameters are plain
// strings, so the compiler does not catch a mix-up.
bool clsValidaciones917::booValidarCodPaisEjercPeriodo(const std::string& p_strObjeto,
                                                       const std::string& p_strCodPais,
                                                       int32_t p_lngEjercicio,
                                                       const std::string& p_strCodPeriodo,
                                                       Coleccion& p_Valores, Coleccion& p_Errores)
{
    return plataforma::Atrapar("booValidarCodPaisEjercPeriodo", [&] {
        return CodPaisEjercPeriodo(Leer<std::string>(p_Valores, p_strObjeto, p_strCodPais), p_lngEjercicio,
                                   p_strCodPeriodo, p_Errores);
    });
}

bool clsValidaciones917::booValidarCodPaisEjercPeriodo(const std::string& p_strPais, int32_t p_lngEjercicio,
                                                       const std::string& p_strCodPeriodo,
                                                       Coleccion& p_Errores)
{
    return plataforma::Atrapar("booValidarCodPaisEjercPeriodo", [&] {
        return CodPaisEjercPeriodo(p_strPais, p_lngEjercicio, p_strCodPeriodo, p_Errores);
    });
}

// Stops at the first failure, so a number gets at most one of the three errors. The country goes
// first because the check of the number depends on it.
bool clsValidaciones917::NifIntracomunitario(const std::string& p_strPais, const std::string& p_strNumero,
                                             Coleccion& p_Errores)
{
    if (!kPaisesAdmitidos.En(p_strPais)) {
        Registrar("858", "GRV", "", p_Errores);
        return false;
    }
    // A leading blank has its own error, 867, and must be looked for before the general check,
    // which would otherwise be the one to judge the number. The test for empty protects the read
    // of the first character; an empty number goes on to booValidar.
    if (!p_strNumero.empty() && p_strNumero[0] == ' ') {
        Registrar("867", "GRV", "", p_Errores);
        return false;
    }
    if (!utiles::ClsValNifIntra::booValidar(p_strPais, p_strNumero)) {
        Registrar("857", "GRV", std::string(": ") + p_strPais + " " + p_strNumero, p_Errores);
        return false;
    }
    return true;
}

// p_strCodPais and p_strNumDni are property names within p_strObjeto, read here and passed on as
// values to NifIntracomunitario. The next form receives the values directly.
bool clsValidaciones917::booValidarNifIntracomunitario(const std::string& p_strObjeto,
                                                       const std::string& p_strCodPais,
                                                       const std::string& p_strNumDni, Coleccion& p_Valores,
                                                       Coleccion& p_Errores)
{
    return plataforma::Atrapar("Validar nif intracomunitario", [&] {
        const std::string pais = Leer<std::string>(p_Valores, p_strObjeto, p_strCodPais);
        const std::string numero = Leer<std::string>(p_Valores, p_strObjeto, p_strNumDni);
        return NifIntracomunitario(pais, numero, p_Errores);
    });
}

bool clsValidaciones917::booValidarNifIntracomunitario(const std::string& p_strPais,
                                                       const std::string& p_strNumero, Coleccion& p_Errores)
{
    return plataforma::Atrapar("Validar nif intracomunitario",
                               [&] { return NifIntracomunitario(p_strPais, p_strNumero, p_Errores); });
}

// Both outcomes are registered as "AVI" and do not alter the result, so a missing post does not
// make booValidarPresentador or booValidarDeclarante fail.
bool clsValidaciones917::booValidarCargos(const std::string& p_strObjeto, Coleccion& p_Valores,
                                          Coleccion& p_Errores)
{
    return plataforma::Atrapar("Validar Cargos", [&] {
        const bool declarante = p_strObjeto == "DECLARANTE";
        const std::string nif = Leer<std::string>(
            p_Valores, p_strObjeto, declarante ? "NIF_REPRESENTANTE_ADIC" : "NIF_REPRESENTANTE");
        const std::string cargoAdic = Leer<std::string>(p_Valores, p_strObjeto, "CARGO_ADIC");
        const std::string cargoEmpleo = Leer<std::string>(p_Valores, p_strObjeto, "CARGO_EMPLEO");
        // Which post is expected depends on the representative: with a NIF it is CARGO_ADIC,
        // without one CARGO_EMPLEO. The two conditions exclude each other, so a record gets one
        // notice at most, with a code of its own for declarant and presenter.
        if (!nif.empty() && cargoAdic.empty()) {
            Registrar(declarante ? "819" : "822", "AVI", "", p_Errores);
        } else if (nif.empty() && cargoEmpleo.empty()) {
            Registrar(declarante ? "818" : "821", "AVI", "", p_Errores);
        }
    });
}

// A telephone that is not numeric is only a notice: the lambda returns nothing, so the finding
// does not reach the result.
bool clsValidaciones917::booValidarTelefono(const std::string& p_strObjeto, Coleccion& p_Valores,
                                            Coleccion& p_Errores)
{
    return plataforma::Atrapar("Validar Telefono Numerico", [&] {
        const std::string telefono = Leer<std::string>(p_Valores, p_strObjeto, "TELF_RELACION");
        if (!plataforma::IsNumeric(telefono)) {
            Registrar("849", "AVI", "", p_Errores);
        }
    });
}

// Checks the period against the fixed list and then for agreement. Without a presentation the
// declarant's two periods are compared with each other; with one, both are compared with the
// presenter's. Pass a presentation only for "DECLARANTE", since for another object periodoAdic
// stays empty and would be compared as such.
bool clsValidaciones917::booValidarPeriodo(const std::string& p_strObjeto, Coleccion& p_Valores,
                                           clsPresentacion* p_objDeclaracion, Coleccion& p_Errores)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar Periodo correcto", [&] {
        const bool declarante = p_strObjeto == "DECLARANTE";
        const std::string periodo = Leer<std::string>(p_Valores, p_strObjeto, "PERIODO");
        if (!En(Periodos, periodo)) {
            Registrar("006", "GRV", "", p_Errores);
            grave = true;
        }
        std::string periodoAdic;
        if (declarante) {
            periodoAdic = Leer<std::string>(p_Valores, p_strObjeto, "PERIODO_ADIC");
            if (!En(Periodos, periodoAdic)) {
                Registrar("006", "GRV", "", p_Errores);
                grave = true;
            }
        }
        // A presenter's record validated without a presentation has nothing to be compared with,
        // so only the check against the list applies to it.
        if (!p_objDeclaracion) {
            if (declarante && periodo != periodoAdic) {
                Registrar("854", "GRV", "", p_Errores);
                grave = true;
            }
            return;
        }
        const std::string presentador =
            Leer<std::string>(p_objDeclaracion->objPresentador().colValores, "PRESENTADOR", "PERIODO");
        // If both periods equal the presenter's they also equal each other, so no separate
        // comparison is needed. One 854 is registered even when both differ.
        if (periodo != presentador || periodoAdic != presentador) {
            Registrar("854", "GRV", "", p_Errores);
            grave = true;
        }
    });
    return ok && !grave;
}

// DECL_COMPLEMENTARIA may hold only "C" and DECL_SUSTITUTIVA only "S", in either case and with
// blanks ignored, and at most one of them may be filled in. The tests are independent: "C"
// together with "X" registers 837 for the wrong mark and 838 for having both.
bool clsValidaciones917::booValidarCompSust(Coleccion& p_Valores, Coleccion& p_Errores)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar declaracion complementaria o sustitutiva", [&] {
        const std::string c = Leer<std::string>(p_Valores, "DECLARANTE", "DECL_COMPLEMENTARIA");
        const std::string s = Leer<std::string>(p_Valores, "DECLARANTE", "DECL_SUSTITUTIVA");
        if (!Trim(s).empty() && UCase(Trim(s)) != "S") {
            Registrar("837", "GRV", "", p_Errores);
            grave = true;
        }
        if (!Trim(c).empty() && UCase(Trim(c)) != "C") {
            Registrar("836", "GRV", "", p_Errores);
            grave = true;
        }
        if (!Trim(c).empty() && !Trim(s).empty()) {
            Registrar("838", "GRV", "", p_Errores);
            grave = true;
        }
    });
    return ok && !grave;
}

// Checks the two copies of the NIF, their equality and then the number of words in the name. After
// a failure the remaining steps are skipped, so one fault is not reported again as a difference or
// as a short name.
bool clsValidaciones917::booValidarCompararNifyNombre(const std::string& p_strObjeto, Coleccion& p_Valores,
                                                      Coleccion& p_Errores)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar Nif y Nombres", [&] {
        const bool presentador = p_strObjeto == "PRESENTADOR";
        const std::string adic = Trim(Leer<std::string>(
            p_Valores, p_strObjeto, presentador ? "NIF_PRESENTADOR_ADIC" : "NIF_DECLARANTE_ADIC"));
        const std::string nif = Trim(
            Leer<std::string>(p_Valores, p_strObjeto, presentador ? "NIF_PRESENTADOR" : "NIF_DECLARANTE"));
        const std::string nombre = Leer<std::string>(
            p_Valores, p_strObjeto, presentador ? "NOMBRE_PRESENTADOR" : "NOMBRE_DECLARANTE");
        // One validator serves both numbers and keeps the last one given to it; the name check at
        // the end relies on that.
        utiles::clsValNIF validador;
        if (!adic.empty()) {
            validador.strValor(adic);
            grave |= !booValidarNif(validador, p_Errores, 1);
        }
        if (!grave && !nif.empty()) {
            validador.strValor(nif);
            grave |= !booValidarNif(validador, p_Errores, 1);
        }
        // An empty copy is not validated above, but it is caught here when the other has a value.
        // Past this point both are equal, so the validator holds the common NIF, or has been given
        // none if both are empty.
        if (!grave && nif != adic) {
            Registrar(presentador ? "851" : "820", "GRV", std::string(": ") + nif + ".." + adic, p_Errores);
            grave = true;
        }
        if (!grave && validador.booPF()) {
            // Only natural persons have their words counted: a foreigner needs two and anyone else
            // three. "PEREZ, ANA" has two words, enough for a foreigner's NIF but a 012 for the
            // rest.
            const int16_t palabras = intNumeroPalabras(nombre);
            const bool extranjero = validador.booPFExtranjeroConNie() ||
                                    validador.booPFExtranjeroConNieNoResidente() ||
                                    validador.booPFExtranjeroSinNie();
            if (extranjero && palabras < 2) {
                Registrar("013", "GRV", "", p_Errores);
                grave = true;
            } else if (!extranjero && palabras < 3) {
                Registrar("012", "GRV", "", p_Errores);
                grave = true;
            }
        }
    });
    return ok && !grave;
}

// Compares model and year with their second copies and, when a presentation is given, with the
// presenter's year. Every rule is tested even after a failure: years 2004 and "2003" with a
// presenter of 2004 register both 850 and 852.
bool clsValidaciones917::booValidarCompararModelosEjercicios(const std::string& p_strObjeto,
                                                             Coleccion& p_Valores,
                                                             clsPresentacion* p_objDeclaracion,
                                                             Coleccion& p_Errores)
{
    bool grave = false;
    const bool ok = plataforma::Atrapar("Validar y comparar modelos y ejercicios", [&] {
        const bool declarante = p_strObjeto == "DECLARANTE";
        const int32_t modelo = Leer<int32_t>(p_Valores, p_strObjeto, "MODELO");
        const int32_t modeloAdic = Leer<int32_t>(p_Valores, p_strObjeto, "MODELO_ADIC");
        const int32_t ejercicio = Leer<int32_t>(p_Valores, p_strObjeto, "EJERCICIO");
        std::string ejercicioAdicTexto;
        int32_t ejercicioAdic = 0;
        // The declarant's second year is read as text so that its form can be checked before it is
        // trusted as a number; the presenter's is read directly as a number.
        if (declarante) {
            ejercicioAdicTexto = Leer<std::string>(p_Valores, p_strObjeto, "EJERCICIO_ADIC");
            ejercicioAdic = static_cast<int32_t>(plataforma::Val(ejercicioAdicTexto));
        } else {
            ejercicioAdic = Leer<int32_t>(p_Valores, p_strObjeto, "EJERCICIO_ADIC");
        }
        if (modelo != 917 || modeloAdic != 917) {
            Registrar("005", "GRV", "", p_Errores);
            grave = true;
        }
        // Val produces a number even from text that is not one, so the comparison with 2002 is not
        // enough for the declarant: the text itself must also be numeric.
        const bool adicNumerico = !declarante || plataforma::IsNumeric(ejercicioAdicTexto);
        if (!(ejercicio >= 2002 && adicNumerico && ejercicioAdic >= 2002)) {
            Registrar("004", "GRV", "", p_Errores);
            grave = true;
        }
        if (ejercicioAdic != ejercicio) {
            Registrar("850", "GRV", "", p_Errores);
            grave = true;
        }
        if (p_objDeclaracion) {
            const int32_t presentador =
                Leer<int32_t>(p_objDeclaracion->objPresentador().colValores, "PRESENTADOR", "EJERCICIO");
            // A text that cannot be turned into a number counts as a difference.
            const bool distinto =
                (declarante && !adicNumerico) || ejercicioAdic != presentador || ejercicio != presentador;
            if (distinto) {
                Registrar("852", "GRV", "", p_Errores);
                grave = true;
            }
        }
    });
    return ok && !grave;
}

// The checks are joined with &=, which evaluates its right side every time, unlike &&. All of them
// run and register their errors even when an earlier one has failed. The presentation is null
// because the presenter is the reference the declarants are compared with.
bool clsValidaciones917::booValidarPresentador(Coleccion& p_Valores, Coleccion& p_Errores)
{
    bool correcto = booValidarCompararModelosEjercicios("PRESENTADOR", p_Valores, nullptr, p_Errores);
    correcto &= booValidarCompararNifyNombre("PRESENTADOR", p_Valores, p_Errores);
    correcto &= booValidarPeriodo("PRESENTADOR", p_Valores, nullptr, p_Errores);
    correcto &= booValidarTelefono("PRESENTADOR", p_Valores, p_Errores);
    correcto &= booValidarCargos("PRESENTADOR", p_Valores, p_Errores);
    // The totals are looked at only in a record that passed the checks above; notices alone do not
    // prevent it.
    if (!correcto) {
        return false;
    }
    return plataforma::Atrapar("Validar Presentador", [&] {
        bool bien = true;
        if (Leer<int32_t>(p_Valores, "PRESENTADOR", "TOT_DECLARANTES") < 1) {
            Registrar("800", "GRV", "", p_Errores);
            bien = false;
        }
        if (Leer<int32_t>(p_Valores, "PRESENTADOR", "TOT_RELACIONES") < 1) {
            Registrar("801", "GRV", "", p_Errores);
            bien = false;
        }
        return bien;
    });
}

// Runs every check before deciding, as booValidarPresentador does, but hands on the presentation
// so that year and period are also compared with the presenter's. That record must already be
// loaded in it. The amounts are examined only if all checks pass.
bool clsValidaciones917::booValidarDeclarante(Coleccion& p_Valores, clsPresentacion* p_objPresentacion,
                                              Coleccion& p_Errores)
{
    bool correcto =
        booValidarCompararModelosEjercicios("DECLARANTE", p_Valores, p_objPresentacion, p_Errores);
    correcto &= booValidarCompararNifyNombre("DECLARANTE", p_Valores, p_Errores);
    correcto &= booValidarPeriodo("DECLARANTE", p_Valores, p_objPresentacion, p_Errores);
    correcto &= booValidarCompSust(p_Valores, p_Errores);
    correcto &= booValidarTelefono("DECLARANTE", p_Valores, p_Errores);
    correcto &= booValidarCargos("DECLARANTE", p_Valores, p_Errores);
    if (!correcto) {
        return false;
    }
    return plataforma::Atrapar("Validar Declarante", [&] {
        const Currency importe = Leer<Currency>(p_Valores, "DECLARANTE", "IMPORTE_OPER_INTRA");
        const Currency importeRect = Leer<Currency>(p_Valores, "DECLARANTE", "IMPORTE_RECTIFICACIONES");
        const int32_t numero = Leer<int32_t>(p_Valores, "DECLARANTE", "NUM_OPER_INTRA");
        const int32_t numeroRect = Leer<int32_t>(p_Valores, "DECLARANTE", "NUM_OPER_INTRA_REC");
        bool bien = true;
        // Amount and number of operations must both be zero or both be non-zero: an amount of 0
        // with 3 operations registers 855, and so does an amount with no operations.
        if ((importe == Currency{}) != (numero == 0)) {
            Registrar("855", "GRV", "", p_Errores);
            bien = false;
        }
        // For rectifications the rule goes one way only: an amount needs a count, but a count with
        // a zero amount is accepted. This can add a second 855 to the one above.
        if (importeRect != Currency{} && numeroRect == 0) {
            Registrar("855", "GRV", "", p_Errores);
            bien = false;
        }
        return bien;
    });
}

// Counts runs of characters separated by blanks or commas; several separators together count once
// and an empty text gives 0. "GARCIA LOPEZ, ANA" gives 3, but "GARCIA-LOPEZ, ANA" gives 2, because
// a hyphen does not separate. booValidarCompararNifyNombre depends on this count for its minimums.
int16_t clsValidaciones917::intNumeroPalabras(const std::string& p_strTexto)
{
    int16_t n = 0;
    bool enPalabra = false;
    for (char c : p_strTexto) {
        if (c == ' ' || c == ',') {
            enPalabra = false;
        } else if (!enPalabra) {
            enPalabra = true;
            ++n;
        }
    }
    return n;
}

} // namespace modimp
