// The per-run digest of the object definitions.
#include "print_module/clsPropiedades.h"

#include "plataforma/Texto.h"

namespace modimp
{

// Reads each object's definition from the object manager once and serves later requests from
// memory. Lista, booCrear and Posiciones all go through Cargar, which looks at the two latest
// objects, then at the map, and builds the entry with Nuevo on a miss. Posiciones adds a second
// cache, from a collection's key index to the places of the properties in it.
clsPropiedades::Objeto& clsPropiedades::Cargar(const std::string& p_strObjeto)
{
    for (const auto& [nombre, objeto] : m_Recientes) {
        if (nombre && *nombre == p_strObjeto) {
            return *objeto;
        }
    }
    auto it = m_colObjetos.find(p_strObjeto);
    if (it == m_colObjetos.end()) {
        it = m_colObjetos.emplace(p_strObjeto, Nuevo(p_strObjeto)).first;
    }
    // Map nodes stay where they are.
    m_Recientes[1] = m_Recientes[0];
    // Two different names are held, since a hit returns earlier: after A, B and C the pair is C
    // and B, and A is found through the map.
    m_Recientes[0] = {&it->first, &it->second};
    return it->second;
}

clsPropiedades::Objeto clsPropiedades::Nuevo(const std::string& p_strObjeto)
{
    Objeto o;
    auto plantilla = plataforma::NuevaColeccion();
    if (m_objGestor.booCrearObjeto(p_strObjeto, *plantilla)) {
        o.plantilla = plantilla;
    }
    plataforma::Coleccion lista;
    m_objGestor.ObtenerListaPropiedades(p_strObjeto, lista);
    for (const auto& nombre : lista) {
        Propiedad p;
        p.strNombre = nombre.CStr();
        p.strTipoMemoria = m_objGestor.strTipoMemoria(p_strObjeto, p.strNombre);
        p.strTipoDato = m_objGestor.strTipoDato(p_strObjeto, p.strNombre);
        p.strTag = m_objGestor.strTag(p_strObjeto, p.strNombre);
        p.lngNumero = m_objGestor.lngNumero(p_strObjeto, p.strNombre);
        p.lngPartida = m_objGestor.lngPartida(p_strObjeto, p.strNombre);
        if (o.plantilla && o.plantilla->Existe(p.strNombre) &&
            !m_objGestor.booVacio(p_strObjeto, p.strNombre, *o.plantilla)) {
            // A default that is not empty hides the mandatory flag, so -1 tells callers to ask for
            // each value.
            p.intObligatorio = -1;
        } else if (o.plantilla) {
            // On an empty default the answer is the mandatory flag itself.
            p.intObligatorio =
                m_objGestor.booErrorDatoObligatorio(p_strObjeto, p.strNombre, *o.plantilla) ? 1 : 0;
        }
        o.propiedades.push_back(std::move(p));
    }
    return o;
}

const std::vector<long>& clsPropiedades::Posiciones(const std::string& p_strObjeto,
                                                    const plataforma::Coleccion& p_Coleccion, Donde p_Donde)
{
    Objeto& o = Cargar(p_strObjeto);
    VariosLugares& v = p_Donde == Donde::Instancia ? o.enInstancia : o.enRegistro;
    const void* claves = p_Coleccion.IdentidadClaves();
    // A collection without a key identity cannot be matched, so its positions are looked up
    // afresh.
    if (claves) {
        for (Lugares& l : v.lugares) {
            if (l.claves.get() == claves && l.posiciones.size() == o.propiedades.size()) {
                return l.posiciones;
            }
        }
    }
    // Slots are reused in turn, 0, 1, 2, 3 and 0 again, so a returned reference may change its
    // content after later calls with other key indexes.
    Lugares& l = v.lugares[v.siguiente];
    v.siguiente = (v.siguiente + 1) % VariosLugares::kVarios;
    l.posiciones.resize(o.propiedades.size());
    for (size_t k = 0; k < o.propiedades.size(); ++k)
        l.posiciones[k] = p_Coleccion.Indice(o.propiedades[k].strNombre);
    // Holding the index keeps its address from being given to another one, which would make the
    // pointer comparison above match wrongly.
    l.claves = p_Coleccion.ClavesCompartidas();
    return l.posiciones;
}

const std::vector<clsPropiedades::Propiedad>& clsPropiedades::Lista(const std::string& p_strObjeto)
{
    return Cargar(p_strObjeto).propiedades;
}

bool clsPropiedades::booCrear(const std::string& p_strObjeto, plataforma::PColeccion& p_Instancia)
{
    const Objeto& o = Cargar(p_strObjeto);
    if (!o.plantilla) {
        return false;
    }
    p_Instancia = std::make_shared<plataforma::Coleccion>(*o.plantilla);
    return true;
}

} // namespace modimp
