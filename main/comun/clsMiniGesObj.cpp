// The small typed object store.
#include "main/comun/clsMiniGesObj.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Trim;
using plataforma::UCase;
using plataforma::Variant;

namespace
{

// Brings a name to the one form used for keys: "OBJ1 " and "obj1" both become "OBJ1". The
// registering methods, booCrearObjeto, Poner and Leer apply it, while the metadata getters look up
// the text exactly as they receive it.
std::string Nombre(const std::string& s)
{
    return UCase(Trim(s));
}

// Gives the accessor name shown in the error title, so "LNG" read through Leer is reported as
// "Property get lngValor". Whatever is not one of the first three codes falls through to
// "booValor".
const char* TipoDe(const std::string& tipo)
{
    return tipo == "STR" ? "strValor" : tipo == "LNG" ? "lngValor" : tipo == "CUR" ? "curValor" : "booValor";
}

} // namespace

clsMiniGesObj::clsMiniGesObj() : colObjetos(NuevaColeccion())
{
}

// Registers an object with an empty property list. A second registration under the same normalised
// name fails on the key, so "obj1" followed by "OBJ1 " gives true, then false, and the first
// definition stays.
bool clsMiniGesObj::booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                                     const std::string& p_strTabla)
{
    return plataforma::Atrapar("Agregar Objeto", [&] {
        auto o = NuevaColeccion();
        const std::string n = Nombre(p_strNombre);
        o->Add(Variant(n), "OBJ_NOMBRE");
        o->Add(Variant(p_strDescripcion), "OBJ_DESCRIPCION");
        o->Add(Variant(p_strTabla), "OBJ_TABLA");
        o->Add(Variant(NuevaColeccion()), "OBJ_PROPIEDADES");
        // Added to the store last, once the definition is complete, so a failure above leaves no
        // half-built object behind.
        colObjetos->Add(Variant(o), n);
    });
}

// The last two strings are both input and output: an empty one is filled with its default and
// handed back. A caller that reuses the variables must clear them between calls. After "lngAlto"
// fills the field with "LNGALTO", passing it on for "booVisible" stores "LNGALTO" there too.
bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strNombre,
                                        const std::string& p_strDescripcion, const std::string& p_strTipo,
                                        bool p_booObligatorio, const std::string& p_strValorDefecto,
                                        std::string& p_strCampoBD, std::string& p_strSeparadorBD)
{
    const std::string objeto = Nombre(p_strObjeto), nombre = Nombre(p_strNombre);
    PColeccion propiedades;
    // An unknown object produces two messages, the one from Atrapar and then this one, which names
    // the property and the object that has to be created first.
    if (!plataforma::Atrapar("Agregar Propiedad", [&] {
            propiedades = colObjetos->Item(objeto).Como<Coleccion>()->Item("OBJ_PROPIEDADES").Como<Coleccion>();
        })) {
        plataforma::MsgBox("Antes de agregar la propiedad '" + nombre + "', debe crear el objeto '" + objeto + "'.",
                           plataforma::vbInformation);
        return false;
    }
    const std::string tipo = Nombre(p_strTipo);
    // The type is checked before anything is converted, so the final else below can only mean
    // "BOO". "str" passes because the code has already been normalised.
    if (tipo != "STR" && tipo != "CUR" && tipo != "LNG" && tipo != "BOO") {
        plataforma::MsgBox("La propiedad '" + nombre + "' tiene un tipo desconocido: '" + tipo + "'.",
                           plataforma::vbInformation);
        return false;
    }
    return plataforma::Atrapar("Agregar Propiedad", [&] {
        // Only the number and boolean conversions use the trimmed default. Text keeps its spaces,
        // so "  a " is stored unchanged, while " " for a "LNG" counts as empty and becomes 0.
        const std::string def = Trim(p_strValorDefecto);
        Variant valor;
        if (tipo == "STR")
            valor = Variant(p_strValorDefecto);
        else if (tipo == "CUR")
            valor = Variant(Variant(def.empty() ? "0" : def).CCur());
        else if (tipo == "LNG")
            valor = Variant(Variant(def.empty() ? "0" : def).CLng());
        else
            valor = Variant(def.empty() ? false : Variant(def).CBool());
        // These defaults reach the caller's variables before the property is added, so they stay
        // filled in even if the addition then fails.
        if (p_strCampoBD.empty())
            p_strCampoBD = nombre;
        if (p_strSeparadorBD.empty())
            p_strSeparadorBD = "'";
        auto p = NuevaColeccion();
        p->Add(Variant(nombre), "PR_NOMBRE");
        p->Add(Variant(Trim(p_strDescripcion)), "PR_DESCRIPCION");
        p->Add(Variant(tipo), "PR_TIPO");
        p->Add(valor, "PR_VDEF");
        p->Add(Variant(p_booObligatorio), "PR_OBLIGATORIO");
        p->Add(Variant(p_strCampoBD), "PR_CAMPO_BD");
        p->Add(Variant(p_strSeparadorBD), "PR_SEPARADOR_BD");
        p->Add(Variant(NuevaColeccion()), "PR_VALORES_POSIBLES");
        // Converting the default may fail, and that happens before this line, so a bad default
        // never leaves a partial property in the definition.
        propiedades->Add(Variant(p), nombre);
    });
}

// Fills the caller's collection with one entry per property, keyed by property name and holding
// the default value. It is a snapshot of the definition: a property added later is absent from
// existing instances, and accessing it there is reported as not found.
bool clsMiniGesObj::booCrearObjeto(const std::string& p_strObjeto, Coleccion& p_colValores)
{
    const std::string objeto = Nombre(p_strObjeto);
    // Positions start at 1, so removing the first element until none remain empties the
    // collection. This happens before the object is looked up, so an unknown object also leaves
    // the caller with an empty collection.
    while (p_colValores.Count() > 0)
        p_colValores.Remove(1);
    PColeccion propiedades;
    if (!plataforma::Atrapar("Crear Objeto", [&] {
            propiedades = colObjetos->Item(objeto).Como<Coleccion>()->Item("OBJ_PROPIEDADES").Como<Coleccion>();
        })) {
        plataforma::MsgBox("No se encuentra la definición del objeto '" + objeto + "'", plataforma::vbInformation);
        return false;
    }
    for (const auto& v : *propiedades) {
        auto p = v.Como<Coleccion>();
        p_colValores.Add(p->Item("PR_VDEF"), p->Item("PR_NOMBRE").CStr());
    }
    return true;
}

// Gate for every typed read and write. It expects names already normalised by Poner or Leer, and
// compares the type code exactly with the stored upper-case one.
bool clsMiniGesObj::booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    const std::string& p_strTipo)
{
    PColeccion objeto, propiedad;
    // The object and the property are looked up in separate steps so that the message can say
    // which of the two is missing.
    if (!plataforma::Atrapar("Tipo Correcto", [&] { objeto = colObjetos->Item(p_strObjeto).Como<Coleccion>(); })) {
        plataforma::MsgBox("El objeto '" + p_strObjeto + "' no se encuentra definido.");
        return false;
    }
    if (!plataforma::Atrapar("Tipo Correcto", [&] {
            propiedad = objeto->Item("OBJ_PROPIEDADES").Como<Coleccion>()->Item(p_strPropiedad).Como<Coleccion>();
        })) {
        plataforma::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                           "' no se encuentra definida.");
        return false;
    }
    const std::string guardado = propiedad->Item("PR_TIPO").CStr();
    // Nothing is thrown on a type mismatch, so it yields a single message, where a failed lookup
    // yields two.
    if (guardado != p_strTipo) {
        plataforma::MsgBox("El tipo de la propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' es '" +
                           guardado + "' pretende utilizarla como '" + p_strTipo + "'");
        return false;
    }
    return true;
}

// Replaces a value by removing the old entry and adding the new one under the same key. The entry
// moves to the end of the collection, so instance values must be reached by key and not by
// position.
void clsMiniGesObj::Poner(Coleccion& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                          const std::string& p_strTipo, Variant p_Valor)
{
    const std::string objeto = Nombre(p_strObjeto), propiedad = Nombre(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, p_strTipo))
        return;
    // The removal also proves that the instance has the property. If it fails, nothing is added
    // and the instance stays as it was.
    if (!plataforma::Atrapar(std::string("Property Let ") + TipoDe(p_strTipo), [&] {
            p_colValores.Remove(propiedad);
        })) {
        plataforma::MsgBox("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
        return;
    }
    p_colValores.Add(std::move(p_Valor), propiedad);
}

// Returns the stored value, or an empty Variant with p_booOk false when the type check or the
// lookup fails. The typed getters test the flag before converting, so they never convert that
// empty Variant.
Variant clsMiniGesObj::Leer(const Coleccion& p_colValores, const std::string& p_strObjeto,
                            const std::string& p_strPropiedad, const std::string& p_strTipo, bool& p_booOk)
{
    const std::string objeto = Nombre(p_strObjeto), propiedad = Nombre(p_strPropiedad);
    p_booOk = false;
    if (!booTipoCorrecto(objeto, propiedad, p_strTipo))
        return {};
    Variant v;
    if (!plataforma::Atrapar(std::string("Property get ") + TipoDe(p_strTipo), [&] {
            v = p_colValores.Item(propiedad);
        })) {
        plataforma::MsgBox("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
        return {};
    }
    p_booOk = true;
    return v;
}

void clsMiniGesObj::booValor(Coleccion& c, const std::string& o, const std::string& p, bool v)
{
    Poner(c, o, p, "BOO", Variant(v));
}
void clsMiniGesObj::strValor(Coleccion& c, const std::string& o, const std::string& p, const std::string& v)
{
    Poner(c, o, p, "STR", Variant(v));
}
void clsMiniGesObj::curValor(Coleccion& c, const std::string& o, const std::string& p, Currency v)
{
    Poner(c, o, p, "CUR", Variant(v));
}
void clsMiniGesObj::lngValor(Coleccion& c, const std::string& o, const std::string& p, int32_t v)
{
    Poner(c, o, p, "LNG", Variant(v));
}
bool clsMiniGesObj::booValor(const Coleccion& c, const std::string& o, const std::string& p)
{
    // Left without a value because Leer sets it before any of its returns.
    bool ok;
    Variant v = Leer(c, o, p, "BOO", ok);
    return ok && v.CBool();
}
std::string clsMiniGesObj::strValor(const Coleccion& c, const std::string& o, const std::string& p)
{
    bool ok;
    Variant v = Leer(c, o, p, "STR", ok);
    return ok ? v.CStr() : std::string();
}
Currency clsMiniGesObj::curValor(const Coleccion& c, const std::string& o, const std::string& p)
{
    bool ok;
    Variant v = Leer(c, o, p, "CUR", ok);
    return ok ? v.CCur() : Currency();
}
// A failed read gives 0, which looks the same as a stored 0; only the message shown tells them
// apart. The other getters behave alike with false, an empty string and a default Currency.
int32_t clsMiniGesObj::lngValor(const Coleccion& c, const std::string& o, const std::string& p)
{
    bool ok;
    Variant v = Leer(c, o, p, "LNG", ok);
    return ok ? v.CLng() : 0;
}

// An unknown object gives an empty string, the same result as an object registered with an empty
// table name.
std::string clsMiniGesObj::strObjetoTabla(const std::string& p_strObjeto)
{
    return plataforma::Atrapar("Tabla del objeto", std::string(), [&] {
        return colObjetos->Item(p_strObjeto).Como<Coleccion>()->Item("OBJ_TABLA").CStr();
    });
}

// Builds a new collection of names in definition order, without keys, so callers read it by
// position from 1. Changing it does not alter the definition, and an unknown object gives an empty
// collection.
PColeccion clsMiniGesObj::colPropiedades(const std::string& p_strObjeto)
{
    auto r = NuevaColeccion();
    plataforma::Atrapar("Obtener colPropiedades", [&] {
        for (const auto& v : *colObjetos->Item(p_strObjeto).Como<Coleccion>()->Item("OBJ_PROPIEDADES").Como<Coleccion>())
            r->Add(v.Como<Coleccion>()->Item("PR_NOMBRE"));
    });
    return r;
}

// Shared path of the five property getters: object, property list, property, then the attribute
// chosen by p_strClave. A failure at any step returns an empty string under the given title.
std::string clsMiniGesObj::strAtributo(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       const char* p_strClave, const std::string& p_strTitulo)
{
    return plataforma::Atrapar(p_strTitulo, std::string(), [&] {
        const Variant& v = colObjetos->Item(p_strObjeto)
                               .Como<Coleccion>()
                               ->Item("OBJ_PROPIEDADES")
                               .Como<Coleccion>()
                               ->Item(p_strPropiedad)
                               .Como<Coleccion>()
                               ->Item(p_strClave);
        // The flag is spelled out here instead of through CStr, which fixes the two texts that
        // callers compare with.
        if (std::string(p_strClave) == "PR_OBLIGATORIO")
            return std::string(v.CBool() ? "True" : "False");
        return v.CStr();
    });
}

std::string clsMiniGesObj::strPropiedadDescripcion(const std::string& o, const std::string& p)
{
    return strAtributo(o, p, "PR_DESCRIPCION", "Descripción de Propiedad");
}
std::string clsMiniGesObj::strPropiedadCampoBD(const std::string& o, const std::string& p)
{
    return strAtributo(o, p, "PR_CAMPO_BD", "Campo BD de Propiedad");
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(const std::string& o, const std::string& p)
{
    return strAtributo(o, p, "PR_SEPARADOR_BD", "Separador BD de Propiedad");
}
// The result is text, not a bool: "True", "False", or empty when the lookup fails. Compare it with
// "True".
std::string clsMiniGesObj::booPropiedadObligatorio(const std::string& o, const std::string& p)
{
    return strAtributo(o, p, "PR_OBLIGATORIO", "Obligatoriedad de la propiedad");
}
std::string clsMiniGesObj::strPropiedadTipo(const std::string& o, const std::string& p)
{
    return strAtributo(o, p, "PR_TIPO", "Tipo de Propiedad");
}

} // namespace principal
