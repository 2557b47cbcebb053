// The error item and its readers' look-ups.
#include "main/validacion/ErrorValidacion.h"

#include "plataforma/Texto.h"

#include <memory>

namespace principal
{

using namespace plataforma;

// Builds validation error items and reads them back as number, severity, text and tree line. Crear
// writes the members by place while the readers ask for them by name, so the key order of its
// model and the places it fills must agree. strTexto gets its list entry through lngCod, and
// colLineaArbol puts that text before the item's CMP1 and CMP2.
PColeccion ErrorValidacion::Crear(int32_t p_lngCod, const std::string& p_strObj, const std::string& p_strTip,
                                  const std::string& p_strCmp1, const std::string& p_strCmp2)
{
    // Every item has the same five keys: they are made once and shared, as copies share them,
    // and each item fills its own values by place.
    static const Coleccion modelo = [] {
        Coleccion m;
        for (const char* clave : {"COD", "OBJ", "CMP1", "CMP2", "TIP"})
            m.Add(Variant(), clave);
        return m;
    }();
    auto error = std::make_shared<Coleccion>(Coleccion::ConClavesDe(modelo));
    // The places follow the model and not the parameters: p_strTip comes third in the call but is
    // stored fifth, after CMP1 and CMP2. A key moved in the model needs its line moved here.
    error->Item(1L) = Variant(static_cast<long>(p_lngCod));
    error->Item(2L) = Variant(p_strObj);
    error->Item(3L) = Variant(p_strCmp1);
    error->Item(4L) = Variant(p_strCmp2);
    error->Item(5L) = Variant(p_strTip);
    return error;
}

int32_t ErrorValidacion::lngCod(const Coleccion& p_Error)
{
    return p_Error.Item("COD").CLng();
}

std::string ErrorValidacion::strMiembro(const Coleccion& p_Error, const char* p_szClave)
{
    // An absent member reads as "", so a caller can test for empty without asking first whether
    // the key exists.
    const Variant* v = p_Error.Buscar(p_szClave);
    return v ? v->CStr() : std::string();
}

bool ErrorValidacion::booGrave(const Coleccion& p_Error)
{
    // Case and outer blanks are ignored: "Grave" and " grave " are both serious, an item without
    // TIP is not.
    return UCase(Trim(strMiembro(p_Error, "TIP"))) == "GRAVE";
}

std::string ErrorValidacion::strTexto(const Coleccion& p_Error, const Coleccion& p_colListaErrores,
                                      const std::string& p_strIdioma)
{
    const std::string codigo = std::to_string(lngCod(p_Error));
    const Variant* entrada = p_colListaErrores.Buscar("K_" + codigo);
    if (entrada == nullptr)
        return "Error " + codigo;
    const auto elemento = entrada->Como<Coleccion>();
    return elemento->Item(p_strIdioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
}

PColeccion ErrorValidacion::colLineaArbol(const Coleccion& p_Error, const Coleccion& p_colListaErrores,
                                          const std::string& p_strIdioma)
{
    auto linea = NuevaColeccion();
    for (const std::string& texto : {strTexto(p_Error, p_colListaErrores, p_strIdioma),
                                     strMiembro(p_Error, "CMP1"), strMiembro(p_Error, "CMP2")})
        if (!Trim(texto).empty())
            linea->Add(Variant(texto));
    return linea;
}

} // namespace principal
