// What the six entity classes share: a fresh instance with the definition's defaults, a small
// bag of the instances a statement needs, statements generated with bound values and run on
// the data database, the duplicate-key box, and the first validation error as a message.
#pragma once

#include "dll/sentencias/clsConexionTabla.h"
#include "main/modelo/Globales.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace principal
{

inline constexpr const char* TituloConsejo = "Keltoriako Kontseilua";

// How a new record's save handed over to the connection's own thread ended: not run yet (when
// not waited for), stored, its key already held (nothing stored, no box), or failed (the bag it
// was made from takes the whole save after it).
enum class FinNueva { SinTerminar, Guardada, Retenida, Fallida };

class clsEntidad917
{
  public:
    explicit clsEntidad917(std::string p_strObjeto) : m_strObjeto(std::move(p_strObjeto)) {}

    const std::string& strObjeto() const { return m_strObjeto; }

  protected:
    // Statements of a connection and their bound values, generated from a bag.
    struct Sentencias {
        plataforma::Coleccion sql;
        plataforma::Coleccion parametros;
        long Count() const { return sql.Count(); }
    };
    enum class Tipo { Insert, Update, Delete, Select };

    // Empties the collection and fills it with a new instance of the object.
    bool booCrear(plataforma::Coleccion& p_Instancia) const;
    // The instance under a key of a bag (ErrorVB 5 when missing, 13 when it is no instance).
    static plataforma::PColeccion Instancia(const plataforma::Coleccion& p_Datos,
                                            const std::string& p_strClave);
    // A new bag holding the given keys of p_Datos by reference.
    static plataforma::Coleccion Bolsa(const plataforma::Coleccion& p_Datos,
                                       std::initializer_list<const char*> p_Claves);
    // True when p_Datos holds instances under exactly those keys, in that order: what Bolsa
    // would make of it. With p_ClavesVistas (kept by the caller for one list of keys), a bag of
    // the key index that last matched has its keys taken as seen, and a match keeps its index.
    static bool booEsBolsa(const plataforma::Coleccion& p_Datos, std::initializer_list<const char*> p_Claves,
                           std::shared_ptr<const void>* p_ClavesVistas = nullptr);
    bool booGenerar(Tipo p_Tipo, const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                    Sentencias& p_Sentencias) const;
    // Runs statement i (1-based) on the data database.
    static bool booEjecutar(const Sentencias& p_Sentencias, long p_i, bool p_booMensajeError,
                            bool p_booMensajeSiDuplicado);
    static bool booEjecutar(const std::string& p_strSQL, const plataforma::Coleccion& p_Parametros,
                            bool p_booMensajeError = true, bool p_booMensajeSiDuplicado = false);
    // Rows that the last statement changed.
    static long lngFilas();
    static bool booClaveDuplicada();
    static bool booHayFilas(const std::string& p_strSQL, const plataforma::Coleccion& p_Parametros);
    // The duplicate-key box of a failed deciding statement.
    static void AvisarDuplicado(long p_lngMensaje, const std::string& p_strIdioma,
                                const std::string& p_strTitulo);
    // Builds the message of the first error item: its text, ":" LF and the description of
    // CMP1, "," and that of CMP2; descriptions under p_strObjetoDesc, or the item's OBJ when empty.
    static std::string strMensajeError(const plataforma::Coleccion& p_colErrores,
                                       const std::string& p_strObjetoDesc, const std::string& p_strIdioma);
    static std::string strCampo(const plataforma::Coleccion& p_colErrores, const char* p_strMiembro);

    // Saves an entity whose change may touch its key: a new record is one INSERT; a change deletes
    // the row as it was and inserts the new one in one transaction, so a failure keeps the old
    // row. A duplicate key shows message "CLS" p_lngDuplicado under p_strTituloDuplicado.
    bool booGuardarConClave(const std::string& p_strConexion, plataforma::Coleccion& p_Anterior,
                            plataforma::Coleccion& p_Nuevo, bool p_booAlta, long p_lngDuplicado,
                            const std::string& p_strTituloDuplicado, const std::string& p_strIdioma) const;
    // Saves a bag over the row of its own key: one INSERT when no row holds that key, else the
    // row there is deleted and the bag inserted, as booGuardarConClave does for a change.
    bool booGuardarSobreSiMisma(const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                                long p_lngDuplicado, const std::function<std::string()>& p_fnTituloDuplicado,
                                const std::string& p_strIdioma) const;
    // Stores a bag that should be new with its one INSERT and nothing else: a single statement
    // stores whole or not at all, so it needs no transaction of its own. A key already held
    // stores nothing and answers false with p_booExiste set, quietly; any other failure takes
    // booGuardarSobreSiMisma's road with its messages.
    bool booGuardarSiNueva(const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                           bool& p_booExiste, long p_lngDuplicado,
                           const std::function<std::string()>& p_fnTituloDuplicado,
                           const std::string& p_strIdioma) const;
    // booGuardarSiNueva in parts, for a saver that prepares its next bags while the INSERTs of
    // the last ones run on the connection's own thread, in order: the values of a bag that can
    // take the kept INSERT, its statement answered (null: the bag takes booGuardarSiNueva), with
    // nothing shown; the INSERT of those values handed over (false, nothing shown, when its texts
    // are too long or it could not be: the bag takes booGuardarSiNueva, which shows why); the end
    // of the oldest one not answered; every one not answered let go.
    const std::string* ValoresNueva(const std::string& p_strConexion, plataforma::Coleccion& p_Datos) const;
    bool booEmpezarNueva(plataforma::Coleccion& p_Datos, const std::string& p_strSQL) const;
    FinNueva TerminarNueva(const std::string& p_strSQL, bool p_booEsperar) const;
    bool booGuardarTrasFallo(const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                             long p_lngDuplicado, const std::string& p_strTituloDuplicado,
                             const std::string& p_strIdioma) const;
    static void DescartarNuevas();
    // Runs the connection's one DELETE for the bag.
    bool booEliminarUna(const std::string& p_strConexion, plataforma::Coleccion& p_Datos) const;
    // Validation result: shows the first error when asked and hands back its CMP1 and OBJ.
    bool booInformarValidacion(bool p_booCorrecto, const plataforma::Coleccion& p_colErrores,
                               const std::string& p_strObjetoDesc, const std::string& p_strIdioma,
                               const std::string& p_strTitulo, bool p_booMostrarMensaje,
                               std::string* p_strProp, std::string* p_strObjeto) const;

    static moldes::clsgestorObjetos& Objetos();
    void Asignar(plataforma::Coleccion& p_Instancia, const std::string& p_strPropiedad,
                 const plataforma::Variant& p_Valor) const;
    static std::string Texto(const plataforma::Coleccion& p_Instancia, const std::string& p_strPropiedad);

  private:
    // The statements cut a text to its column's length; a longer value is refused where it was
    // typed rather than stored as another value.
    bool booCabenTextos(plataforma::Coleccion& p_Datos, bool p_booCallar = false) const;

    std::string m_strObjeto;
    // The places of each object's instances whose property has a length, in their order, read
    // from the definitions once per saver and load: a saver kept for a whole run reads them once.
    mutable const moldes::clsgestorObjetos* m_objLargos = nullptr;
    mutable uint64_t m_lngCargaLargos = 0;
    // Each place with its property and length (-1: not read yet), for the instances of the key
    // index held.
    struct Largo {
        long posicion;
        std::string propiedad;
        int32_t largo;
    };
    struct Largos {
        std::shared_ptr<const void> claves;
        std::vector<Largo> largos;
    };
    mutable std::map<std::string, Largos, std::less<>> m_colLargos;
    // The entries of the objects of the last bag by their places, under its key index.
    mutable std::shared_ptr<const void> m_clavesBolsa;
    mutable std::vector<Largos*> m_vecLargosBolsa;
    // The values of the last bound INSERT, kept so that a saver kept for a run allocates
    // nothing for them row after row.
    mutable sentencias::ValoresEnlazados m_Valores;
};

// A transaction on the data database that is undone unless confirmed: one save, all or nothing.
class TransaccionDatos
{
  public:
    TransaccionDatos();
    ~TransaccionDatos();
    TransaccionDatos(const TransaccionDatos&) = delete;
    TransaccionDatos& operator=(const TransaccionDatos&) = delete;
    bool booAbierta() const { return m_booAbierta; }
    bool booConfirmar();

  private:
    bool m_booAbierta = false;
};

} // namespace principal
