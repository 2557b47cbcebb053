// What the record classes ask of the object definitions on every record, asked once per run:
// each object's properties in definition order with their types, tags and digits, whether
// an empty value is an error, and a template instance with every default to copy.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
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
        int32_t lngPartida = 0; // box of the forms; 0 or less: none
        // 1 mandatory, 0 not; -1 when the default is not empty and each value must be asked.
        int intObligatorio = -1;
    };
    // Where each property of Lista stands in a collection (0: not there).
    enum class Donde { Instancia, Registro };

    // The positions of an object's properties in an instance or in a split record. The records
    // of a run share their key index, so the positions are found once for every one of them.
    const std::vector<long>& Posiciones(const std::string& p_strObjeto,
                                        const plataforma::Coleccion& p_Coleccion, Donde p_Donde);

    explicit clsPropiedades(moldes::clsgestorObjetos& p_objGestor) : m_objGestor(p_objGestor) {}
    // It keeps places in itself.
    clsPropiedades(const clsPropiedades&) = delete;
    clsPropiedades& operator=(const clsPropiedades&) = delete;

    moldes::clsgestorObjetos& Gestor() { return m_objGestor; }
    // Empty for an object that is not defined.
    const std::vector<Propiedad>& Lista(const std::string& p_strObjeto);
    // A new instance holding every default; false when the object manager refuses the object.
    bool booCrear(const std::string& p_strObjeto, plataforma::PColeccion& p_Instancia);

  private:
    // Positions found in the collections of one key index, which is held so that it stays itself.
    struct Lugares {
        std::shared_ptr<const void> claves;
        std::vector<long> posiciones;
    };
    // The last few key indexes seen: the declarant's records "1" and "8" come in turns, each
    // split under the key index of its own format.
    struct VariosLugares {
        static constexpr size_t kVarios = 4;
        Lugares lugares[kVarios];
        size_t siguiente = 0; // the one to give up next
    };
    struct Objeto {
        std::vector<Propiedad> propiedades;
        plataforma::PColeccion plantilla; // null when the object cannot be created
        VariosLugares enInstancia, enRegistro;
    };
    Objeto& Cargar(const std::string& p_strObjeto);
    Objeto Nuevo(const std::string& p_strObjeto);

    moldes::clsgestorObjetos& m_objGestor;
    std::map<std::string, Objeto> m_colObjetos;
    // The last two objects asked for: a record's rules ask for one or two, time after time.
    std::pair<const std::string*, Objeto*> m_Recientes[2] = {};
};

} // namespace modimp
