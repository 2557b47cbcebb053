// Record, object and field-map conversions of the print module.
#include "print_module/FuncionesEspecialesObjetos.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "print_module/FuncConversion.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsPropiedades.h"

#include <cmath>
#include <iterator>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Variant;

// Moves a record from texts by property into typed object instances, and from those into the "K_"
// field map, and checks its amounts against their digit limits. An instance must be filed with
// booAgregarObjeto before booPasarRegistroAObjeto can fill it or booPasarObjetoARegistro can read
// it. These passes walk the property list of clsPropiedades and reach values by position, where 0
// means that the collection has no such property. Each property runs in its own Atrapar and its
// result is gathered with &=, so a property that returns false does not keep the next ones from
// being handled.
moldes::ValoresObjeto& Instancia(Coleccion& p_colObjetos, const std::string& p_strObjeto)
{
    // The collection of instances holds it while the caller uses it.
    auto* instancia = p_colObjetos.Item(p_strObjeto).ComoPuntero<Coleccion>();
    // The name was found, but what is filed there is not a collection.
    if (!instancia) {
        plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
    }
    return *instancia;
}

bool booPasarRegistroAObjeto(moldes::clsgestorObjetos& p_objGestor, Coleccion& p_MAO, Coleccion& p_colObjetos,
                             const std::string& p_strObjeto)
{
    // The digest lives for this one call, so a caller with many records should keep a
    // clsPropiedades and use the other overload.
    clsPropiedades propiedades(p_objGestor);
    return booPasarRegistroAObjeto(propiedades, p_MAO, p_colObjetos, p_strObjeto);
}

// Converts each text the record carries to its property's memory type and stores it in the
// instance. Properties the record lacks keep the value the instance already had. The result is
// false as soon as one property could not be stored, though the others are still tried.
bool booPasarRegistroAObjeto(clsPropiedades& p_objPropiedades, Coleccion& p_MAO, Coleccion& p_colObjetos,
                             const std::string& p_strObjeto)
{
    bool correcto = true;
    const Variant* item = p_MAO.Buscar(p_strObjeto);
    // The map holds its object while this call runs.
    auto* textos = item ? item->ComoPuntero<Coleccion>() : nullptr;
    // Looked up at the first property that has a text, so a record with none of them needs no
    // instance in p_colObjetos.
    moldes::ValoresObjeto* instancia = nullptr;
    // A record without this object is not an error: there is nothing to move and the instance
    // stays as it is.
    if (!textos) {
        return true;
    }
    const auto& lista = p_objPropiedades.Lista(p_strObjeto);
    // Runs parallel to lista: entry k is the place of property k in textos. It is still read after
    // Posiciones has been asked for the instance's places, so the two lists must not share
    // storage.
    const std::vector<long>& enRegistro =
        p_objPropiedades.Posiciones(p_strObjeto, *textos, clsPropiedades::Donde::Registro);
    const std::vector<long>* enInstancia = nullptr;
    for (size_t k = 0; k < lista.size(); ++k) {
        const clsPropiedades::Propiedad& propiedad = lista[k];
        if (enRegistro[k] == 0) {
            continue;
        }
        const Variant* texto = &textos->Item(enRegistro[k]);
        correcto &= plataforma::Atrapar("MAO->MEM", [&] {
            // Holds the converted text when the item is not a string. It is declared outside the
            // if because leido points to it until the conversion is done.
            std::string propio;
            const std::string* leido = texto->SiTexto();
            if (!leido) {
                leido = &(propio = texto->CStr());
            }
            const std::string& t = *leido;
            const std::string& tipo = propiedad.strTipoMemoria;
            Variant valor;
            if (tipo == "CUR") {
                valor = curTextoACurrency(t);
            } else if (tipo == "BOO") {
                valor = booTextoABooleano(t);
            } else if (tipo == "LNG") {
                valor = lngTextoALong(t);
            } else {
                // Any other memory type is kept as text, without its outer blanks.
                valor = strTextoRecortado(t);
            }
            if (!instancia) {
                instancia = &Instancia(p_colObjetos, p_strObjeto);
                enInstancia =
                    &p_objPropiedades.Posiciones(p_strObjeto, *instancia, clsPropiedades::Donde::Instancia);
            }
            // The value has the property's memory type: it replaces the old one in place.
            if (const long lugar = (*enInstancia)[k]) {
                instancia->Item(lugar) = std::move(valor);
                return true;
            }
            // The instance has no place for this property yet, so the manager assigns it by name.
            const bool asignado =
                p_objPropiedades.Gestor().AsignarValor(p_strObjeto, propiedad.strNombre, valor, *instancia);
            // An assignment moves the instance's items: their places are found again.
            enInstancia =
                &p_objPropiedades.Posiciones(p_strObjeto, *instancia, clsPropiedades::Donde::Instancia);
            return asignado;
        });
    }
    return correcto;
}

// Files a new instance under the trimmed, upper-case name, so " declarado " is stored as
// "DECLARADO". Nothing is added when the instance cannot be created.
bool booAgregarObjeto(clsPropiedades& p_objPropiedades, const std::string& p_strObjeto,
                      Coleccion& p_colObjetos)
{
    return plataforma::Atrapar("Agregar Objeto", [&] {
        const std::string nombre = plataforma::Trim(plataforma::UCase(p_strObjeto));
        plataforma::PColeccion instancia;
        if (!p_objPropiedades.booCrear(nombre, instancia)) {
            return false;
        }
        p_colObjetos.Add(instancia, nombre);
        return true;
    });
}

// Does the same as the overload above but has the manager fill an empty collection, so no
// clsPropiedades is needed.
bool booAgregarObjeto(moldes::clsgestorObjetos& p_objGestor, const std::string& p_strObjeto,
                      Coleccion& p_colObjetos)
{
    return plataforma::Atrapar("Agregar Objeto", [&] {
        const std::string nombre = plataforma::Trim(plataforma::UCase(p_strObjeto));
        auto instancia = plataforma::NuevaColeccion();
        if (!p_objGestor.booCrearObjeto(nombre, *instancia)) {
            return false;
        }
        p_colObjetos.Add(instancia, nombre);
        return true;
    });
}

// Tells whether the record has a text for the property, even an empty one. An absent object, or an
// entry that is not a collection, counts as no value.
bool booExisteValorRegistro(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                            const Coleccion& p_MAO)
{
    const Variant* objeto = p_MAO.Buscar(p_strObjeto);
    if (!objeto) {
        return false;
    }
    const auto valores = objeto->Como<Coleccion>();
    return valores && valores->Existe(p_strPropiedad);
}

// Amounts come as hundredths. With 5 digits the limit is (100000 - 1) / 100 = 999.99, so 99999
// passes and 100000, which is 1000.00, exceeds it. The sign is ignored: -100000 exceeds it too.
// With 0 digits the limit is zero and only a zero amount passes.
bool booSuperaTope(int32_t p_lngDigitos, plataforma::Currency p_curImporte)
{
    // (digits - 2) nines and .99, in hundredths: 10^digits - 1. Every amount of every record is
    // measured: the powers a field can have are exact doubles, read from a table, not computed.
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double potencia = p_lngDigitos >= 0 && p_lngDigitos < static_cast<int32_t>(std::size(kPotencias))
                                ? kPotencias[p_lngDigitos]
                                : std::pow(10.0, p_lngDigitos);
    const double tope = (potencia - 1.0) / 100.0;
    // The small margin keeps an amount equal to the limit from being refused through the rounding
    // of the two divisions.
    return std::fabs(p_curImporte.aDouble() / 100.0) > tope + 1e-9;
}

// The text is the message of code 862, a colon and the property's description in the
// presentation's language, so that several entries of one record can be told apart. It only
// records the entry: the caller must still return false.
void ErrorTopeImporte(clsPresentacion& p_objPresentacion, const std::string& p_strObjeto,
                      const std::string& p_strPropiedad, Coleccion& p_colErrores, int32_t p_intDeclaracion,
                      const std::string& p_strReferencia)
{
    const std::string descripcion = p_objPresentacion.clsGestorObjetos->strDescripcion(
        p_strObjeto, p_strPropiedad, p_objPresentacion.strIdioma());
    p_objPresentacion.AgregarError(p_intDeclaracion, "862", "GRV",
                                   p_objPresentacion.strMensaje("862", "GRV") + ": " + descripcion,
                                   p_strReferencia, p_colErrores);
}

// Checks the IMPORTE properties that bear the given tag. The walk goes on after a failure, so a
// record with three amounts over their limits gets three entries. With no matching property the
// result is true, even if the record lacks the object.
bool booValidarTopesImportes(clsPresentacion& p_objPresentacion, const std::string& p_strObjeto,
                             Coleccion& p_MAO, const std::string& p_strTag, Coleccion& p_colErrores,
                             int32_t p_intDeclaracion, const std::string& p_strReferencia)
{
    clsPropiedades& propiedades = p_objPresentacion.Propiedades();
    bool correcto = true;
    const auto& lista = propiedades.Lista(p_strObjeto);
    Coleccion* textos = nullptr;
    const std::vector<long>* lugares = nullptr;
    for (size_t k = 0; k < lista.size(); ++k) {
        const clsPropiedades::Propiedad& propiedad = lista[k];
        if (propiedad.strTipoDato != "IMPORTE" || propiedad.strTag != p_strTag) {
            continue;
        }
        correcto &= plataforma::Atrapar("Validar Topes Importes", [&] {
            // Done inside the guarded step, so a missing object is met there and counts against
            // the property being checked.
            if (!textos) {
                textos = &Instancia(p_MAO, p_strObjeto);
                lugares = &propiedades.Posiciones(p_strObjeto, *textos, clsPropiedades::Donde::Registro);
            }
            // A property the record lacks fails by name, as it always has.
            const long lugar = (*lugares)[k];
            const std::string texto =
                (lugar ? textos->Item(lugar) : textos->Item(propiedad.strNombre)).CStr();
            if (booSuperaTope(propiedad.lngNumero, curTextoACurrency(texto))) {
                ErrorTopeImporte(p_objPresentacion, p_strObjeto, propiedad.strNombre, p_colErrores,
                                 p_intDeclaracion, p_strReferencia);
                return false;
            }
            return true;
        });
    }
    return correcto;
}

// Adds one entry to p_MAC for each property with a box above zero, so the map also shows which
// boxes were zero.
bool booPasarObjetoARegistro(clsPropiedades& p_objPropiedades, Coleccion& p_colObjetos,
                             const std::string& p_strObjeto, moldes::MAC& p_MAC)
{
    moldes::clsgestorObjetos& gestor = p_objPropiedades.Gestor();
    bool correcto = true;
    const auto& lista = p_objPropiedades.Lista(p_strObjeto);
    Coleccion* valores = nullptr;
    const std::vector<long>* lugares = nullptr;
    for (size_t k = 0; k < lista.size(); ++k) {
        const clsPropiedades::Propiedad& propiedad = lista[k];
        if (propiedad.lngPartida <= 0) {
            continue;
        }
        correcto &= plataforma::Atrapar("", [&] {
            // An object whose properties have no boxes never gets here and needs no instance.
            if (!valores) {
                valores = &Instancia(p_colObjetos, p_strObjeto);
                lugares =
                    &p_objPropiedades.Posiciones(p_strObjeto, *valores, clsPropiedades::Donde::Instancia);
            }
            plataforma::Currency valor;
            // An amount in its place is read at once; anything else by name, with the checks and boxes.
            const long lugar = (*lugares)[k];
            const Variant* item = lugar ? &valores->Item(lugar) : nullptr;
            if (item && propiedad.strTipoMemoria == "CUR" &&
                item->VarType() == plataforma::TipoVariant::Currency) {
                valor = item->CCur();
            } else {
                gestor.RecuperarValor(p_strObjeto, propiedad.strNombre, valor, *valores);
            }
            // Whole units, no grouping; zero is an empty text.
            const int64_t d = valor.diezMilesimas();
            // Rounds half away from zero before the integer division cuts the rest: 15000
            // ten-thousandths give 20000 / 10000 = 2, 14999 give 1 and -15000 give -2. Amounts
            // below half a unit, such as -4999, become 0 and so an empty text, never "-0".
            const int64_t entero = (d >= 0 ? d + 5000 : d - 5000) / plataforma::Currency::Escala;
            p_MAC.Add(entero == 0 ? std::string() : std::to_string(entero),
                      "K_" + std::to_string(propiedad.lngPartida));
            return true;
        });
    }
    return correcto;
}

// The language comes from the caller here, not from the presentation as in ErrorTopeImporte. The
// outcome of Atrapar is dropped, so the caller is not told whether the entry was added.
void booErrorImporteDeclarante(clsPresentacion& p_objPresentacion, const std::string& p_strCodigo,
                               int32_t p_intDeclaracion, const std::string& p_strReferencia,
                               const std::string& p_strIdioma, Coleccion& p_colErrores)
{
    plataforma::Atrapar("Error Importe Declarante", [&] {
        const std::string texto =
            p_objPresentacion.clsGestorMensajes->strMensaje(p_strCodigo, "GRV", p_strIdioma);
        p_objPresentacion.AgregarError(p_intDeclaracion, p_strCodigo, "GRV", texto, p_strReferencia,
                                       p_colErrores);
    });
}

} // namespace modimp
