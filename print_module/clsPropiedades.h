// What the record classes ask of the object definitions on every record, asked once per run:
// each object's properties in definition order with their types, tags and digits, whether
// an empty value is an error, and a template instance with every default to copy.
#pragma once

#include "dll/gestor_objetos/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace modimp
{

class clsPropiedades
{
  public:
    struct Propiedad {
        std::string strNombre;
        std::string strTipoMemoria;
        std::string strTipoDato;
        std::string strTag;
        int32_t lngNumero = 0;
        // 1 mandatory, 0 not; -1 when the default is not empty and each value must be asked.
        int intObligatorio = -1;
        // Where the property stood the last time in an instance and in a split record: the next
        // record of the run mostly has it in the same place.
        mutable long lngEnInstancia = 0, lngEnRegistro = 0;
    };

    // The item under a key, looked for first where it stood the last time (`p_lngLugar`, kept
    // up to date); nullptr when the collection has no such key.
    static plataforma::Variant* Buscar(plataforma::Coleccion& p_Coleccion, const std::string& p_strClave,
                                       long& p_lngLugar);

    explicit clsPropiedades(moldes::clsgestorObjetos& p_objGestor) : m_objGestor(p_objGestor) {}

    moldes::clsgestorObjetos& Gestor() { return m_objGestor; }
    // Empty for an object that is not defined.
    const std::vector<Propiedad>& Lista(const std::string& p_strObjeto);
    // A new instance holding every default; false when the object manager refuses the object.
    bool booCrear(const std::string& p_strObjeto, plataforma::PColeccion& p_Instancia);

  private:
    struct Objeto {
        std::vector<Propiedad> propiedades;
        plataforma::PColeccion plantilla; // null when the object cannot be created
    };
    Objeto& Cargar(const std::string& p_strObjeto);

    moldes::clsgestorObjetos& m_objGestor;
    std::map<std::string, Objeto> m_colObjetos;
};

} // namespace modimp
