// Shared steps of the entity classes.
#include "main/modelo/clsEntidad917.h"

#include "main/modelo/Instancias.h"

#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <cstdint>

namespace principal
{

using plataforma::Coleccion;
using plataforma::PColeccion;
using plataforma::Variant;

// Carries the entity classes' instances to and from the data database: a bag of instances becomes
// SQL with bound values, and that SQL runs on the one writing connection. Before an INSERT or
// UPDATE the texts are measured against the lengths in the object definitions, with the places to
// measure cached in the saver. The saves differ in how they treat a key already held: delete and
// insert, try the INSERT first, or only report it. Const methods change the caches and the kept
// values without a lock, so a saver serves one thread at a time.
bool clsEntidad917::booCrear(Coleccion& p_Instancia) const
{
    // The collection is emptied in place rather than replaced, so a bag that already refers to it
    // sees the new instance.
    while (p_Instancia.Count() > 0)
        p_Instancia.Remove(1);
    Objetos().booCrearObjeto(m_strObjeto, p_Instancia);
    return true;
}

PColeccion clsEntidad917::Instancia(const Coleccion& p_Datos, const std::string& p_strClave)
{
    return principal::Instancia(p_Datos, p_strClave);
}

Coleccion clsEntidad917::Bolsa(const Coleccion& p_Datos, std::initializer_list<const char*> p_Claves)
{
    Coleccion b;
    for (const char* k : p_Claves)
        b.Add(p_Datos.Item(k), k);
    return b;
}

bool clsEntidad917::booEsBolsa(const Coleccion& p_Datos, std::initializer_list<const char*> p_Claves,
                               std::shared_ptr<const void>* p_ClavesVistas)
{
    if (p_Datos.Count() != static_cast<long>(p_Claves.size()))
        return false;
    // A key index held by the caller is never changed in place: its keys are those it matched.
    const void* claves = p_Datos.IdentidadClaves();
    // Comparing addresses is enough because the caller's shared pointer keeps the matched index
    // alive, so no other index can take its address. A bag without an index has its keys compared
    // by name.
    const bool vistas = p_ClavesVistas && claves && claves == p_ClavesVistas->get();
    long i = 0;
    for (const char* k : p_Claves) {
        ++i;
        // Keys are compared by position, so a bag holding B, A does not match the list A, B. The
        // values are checked even when the keys are taken as seen, since the index says nothing
        // about them.
        if ((!vistas && p_Datos.Clave(i) != k) || !p_Datos.Item(i).ComoPuntero<Coleccion>())
            return false;
    }
    if (p_ClavesVistas && !vistas && claves)
        *p_ClavesVistas = p_Datos.ClavesCompartidas();
    return true;
}

// Looks at each text of each instance in the bag and stops at the first that is too long. Two
// caches spare the name lookups: one by the bag's key index, giving each place its object's entry,
// and one by the instance's key index, giving the properties that may have a length. With
// p_booCallar the refusal shows no box.
bool clsEntidad917::booCabenTextos(Coleccion& p_Datos, bool p_booCallar) const
{
    auto& o = *Global().gobjManejadorObjetos;
    // Lengths hold for one definitions object and one load of it. When either changes everything
    // is dropped together, because m_vecLargosBolsa points into m_colLargos and would dangle if
    // only the map were cleared.
    if (m_objLargos != &o || m_lngCargaLargos != o.lngCarga()) {
        m_colLargos.clear();
        m_clavesBolsa.reset();
        m_vecLargosBolsa.clear();
        m_objLargos = &o;
        m_lngCargaLargos = o.lngCarga();
    }
    // A bag of the same key index as the last names the same objects in the same places.
    const void* bolsa = p_Datos.IdentidadClaves();
    if (!bolsa || bolsa != m_clavesBolsa.get() ||
        m_vecLargosBolsa.size() != static_cast<size_t>(p_Datos.Count())) {
        // Holding the index keeps its address from being reused, which the comparison by pointer
        // relies on. Null entries are filled as the loop reaches their places.
        m_clavesBolsa = bolsa ? p_Datos.ClavesCompartidas() : nullptr;
        m_vecLargosBolsa.assign(static_cast<size_t>(p_Datos.Count()), nullptr);
    }
    for (long i = 1; i <= p_Datos.Count(); ++i) {
        const auto* inst = p_Datos.Item(i).ComoPuntero<Coleccion>();
        const std::string& objeto = p_Datos.Clave(i);
        if (!inst || objeto.empty())
            continue;
        Largos*& deLaBolsa = m_vecLargosBolsa[static_cast<size_t>(i - 1)];
        // A std::map does not move its elements when others are added, so this pointer stays good
        // until the map is cleared.
        if (!deLaBolsa)
            deLaBolsa = &m_colLargos[objeto];
        auto& largos = *deLaBolsa;
        // Instances of one key index have their properties in the same places: the places
        // with a length, found for one, serve the others without looking at their names.
        const void* claves = inst->IdentidadClaves();
        if (!claves || claves != largos.claves.get()) {
            // The index is released before the list is rebuilt and set only once the list is
            // complete, so a fault halfway cannot leave a partial list that passes for a whole
            // one. An instance without an index has its list rebuilt on each visit.
            largos.claves.reset();
            largos.largos.clear();
            for (long j = 1; j <= inst->Count(); ++j) {
                const std::string& propiedad = inst->Clave(j);
                if (propiedad.empty())
                    continue;
                // A length the definitions give without a box is taken now; any other is read
                // the first time the place holds a text, with the box its read may show.
                std::string tipo;
                int32_t largo = -1;
                // A definition answered with a length of 0 or less sets no limit, so its place is
                // left out; one answered with 40 is kept with 40.
                if (o.booTipoYNumero(objeto, propiedad, tipo, largo) && largo <= 0)
                    continue;
                largos.largos.push_back({j, propiedad, largo});
            }
            if (claves)
                largos.claves = inst->ClavesCompartidas();
        }
        for (auto& [j, propiedad, largo] : largos.largos) {
            const std::string* texto = inst->Item(j).SiTexto();
            if (!texto)
                continue;
            // The length is bound by reference, so what is read here stays in the cache for the
            // following rows.
            if (largo < 0)
                largo = o.lngNumero(objeto, propiedad);
            // A text of no more bytes than the length has no more characters either.
            if (largo > 0 && texto->size() > static_cast<size_t>(largo) && plataforma::Len(*texto) > largo) {
                if (p_booCallar)
                    return false;
                plataforma::Informar("'" + *texto + "': " + o.strDescripcion(objeto, propiedad, "C") + " (" +
                                         objeto + "." + propiedad + ") admite " + std::to_string(largo) +
                                         " caracteres.",
                                     "Grabar datos");
                return false;
            }
        }
    }
    return true;
}

bool clsEntidad917::booGenerar(Tipo p_Tipo, const std::string& p_strConexion, Coleccion& p_Datos,
                               Sentencias& p_Sentencias) const
{
    auto& g = *Global().gobjGestorConexSQL;
    auto& o = Objetos();
    // Only the statements that store texts are measured; a DELETE or SELECT goes straight to its
    // generator.
    if ((p_Tipo == Tipo::Insert || p_Tipo == Tipo::Update) && !booCabenTextos(p_Datos))
        return false;
    switch (p_Tipo) {
    case Tipo::Insert:
        return g.booGenerarINSERT(p_strConexion, p_Datos, o, p_Sentencias.sql, p_Sentencias.parametros);
    case Tipo::Update:
        return g.booGenerarUPDATE(p_strConexion, p_Datos, o, p_Sentencias.sql, p_Sentencias.parametros);
    case Tipo::Delete:
        return g.booGenerarDELETE(p_strConexion, p_Datos, o, p_Sentencias.sql, p_Sentencias.parametros);
    case Tipo::Select:
        return g.booGenerarSELECT(p_strConexion, p_Datos, o, p_Sentencias.sql, p_Sentencias.parametros);
    }
    return false;
}

bool clsEntidad917::booEjecutar(const Sentencias& p_Sentencias, long p_i, bool p_booMensajeError,
                                bool p_booMensajeSiDuplicado)
{
    // A statement with no parameter item at its position runs with this empty collection.
    Coleccion vacia;
    auto valores = p_i <= p_Sentencias.parametros.Count()
                       ? p_Sentencias.parametros.Item(p_i).Como<Coleccion>()
                       : nullptr;
    // The statement's text is read where it lies, not copied for each row.
    const Variant& sql = p_Sentencias.sql.Item(p_i);
    // Declared outside the condition because texto may point into it until the call below is over.
    std::string propio;
    const std::string* texto = sql.SiTexto();
    if (!texto)
        texto = &(propio = sql.CStr());
    return booEjecutar(*texto, valores ? *valores : vacia, p_booMensajeError, p_booMensajeSiDuplicado);
}

bool clsEntidad917::booEjecutar(const std::string& p_strSQL, const Coleccion& p_Parametros,
                                bool p_booMensajeError, bool p_booMensajeSiDuplicado)
{
    return Global().gobjBDEscritura->booEjecutarSQL(p_strSQL, p_Parametros, p_booMensajeError,
                                                    p_booMensajeSiDuplicado);
}

long clsEntidad917::lngFilas()
{
    return Global().gobjBDEscritura->lngFilasAfectadas();
}

bool clsEntidad917::booClaveDuplicada()
{
    return Global().gobjBDEscritura->booClaveDuplicada();
}

// Asks on the writing connection, so inside an open transaction it also sees the rows that
// transaction has changed.
bool clsEntidad917::booHayFilas(const std::string& p_strSQL, const Coleccion& p_Parametros)
{
    Coleccion filas;
    Global().gobjBDEscritura->booRecuperarDatosSQL(p_strSQL, p_Parametros, filas);
    return filas.Count() > 0;
}

// Call it straight after the statement that failed, before another one runs, since the cause is
// asked of the connection. A failure for another reason shows nothing here.
void clsEntidad917::AvisarDuplicado(long p_lngMensaje, const std::string& p_strIdioma,
                                    const std::string& p_strTitulo)
{
    if (booClaveDuplicada())
        plataforma::Informar(strObtenerMensaje("CLS", p_lngMensaje, p_strIdioma), p_strTitulo);
}

// Reads a member of the first error only, trimmed. An empty list, an item that is no instance and
// a missing member all give an empty text.
std::string clsEntidad917::strCampo(const Coleccion& p_colErrores, const char* p_strMiembro)
{
    if (p_colErrores.Count() == 0)
        return {};
    auto e = p_colErrores.Item(1).Como<Coleccion>();
    const Variant* v = e ? e->Buscar(p_strMiembro) : nullptr;
    return v ? plataforma::Trim(v->CStr()) : std::string();
}

// Needs at least one error, as booInformarValidacion makes sure before calling. An error with COD
// 7 takes the entry K_7 of the ERRORES list, in DES_EUS for language "E" and in DES_CAS for any
// other.
std::string clsEntidad917::strMensajeError(const Coleccion& p_colErrores, const std::string& p_strObjetoDesc,
                                           const std::string& p_strIdioma)
{
    const std::string cod = strCampo(p_colErrores, "COD");
    const std::string objeto = p_strObjetoDesc.empty() ? strCampo(p_colErrores, "OBJ") : p_strObjetoDesc;
    auto lista = Global().gcolListas->Item("ERRORES").Como<Coleccion>();
    auto elemento = lista->Item("K_" + cod).Como<Coleccion>();
    std::string texto = elemento->Item(p_strIdioma == "E" ? "DES_EUS" : "DES_CAS").CStr();
    const std::string cmp1 = strCampo(p_colErrores, "CMP1"), cmp2 = strCampo(p_colErrores, "CMP2");
    if (!cmp1.empty())
        texto += ":\n" + Objetos().strDescripcion(objeto, cmp1, p_strIdioma);
    if (!cmp2.empty())
        texto += "," + Objetos().strDescripcion(objeto, cmp2, p_strIdioma);
    return texto;
}

bool clsEntidad917::booGuardarConClave(const std::string& p_strConexion, Coleccion& p_Anterior,
                                       Coleccion& p_Nuevo, bool p_booAlta, long p_lngDuplicado,
                                       const std::string& p_strTituloDuplicado,
                                       const std::string& p_strIdioma) const
{
    // The INSERT is generated first, so a bag that is refused never costs the old row its place.
    Sentencias nueva;
    if (!booGenerar(Tipo::Insert, p_strConexion, p_Nuevo, nueva) || nueva.Count() != 1)
        return false;
    TransaccionDatos t;
    if (!t.booAbierta())
        return false;
    // The old row goes before the new one comes, otherwise a change that keeps the key would
    // collide with itself. Each return from here to the confirmation leaves the undoing to the
    // destructor of t.
    if (!p_booAlta && !booEliminarUna(p_strConexion, p_Anterior))
        return false;
    if (!booEjecutar(nueva, 1, true, false)) {
        // The cause is asked for while the transaction is still open, before the undoing runs on
        // the same connection.
        AvisarDuplicado(p_lngDuplicado, p_strIdioma, p_strTituloDuplicado);
        return false;
    }
    return t.booConfirmar();
}

bool clsEntidad917::booGuardarSobreSiMisma(const std::string& p_strConexion, Coleccion& p_Datos,
                                           long p_lngDuplicado,
                                           const std::function<std::string()>& p_fnTituloDuplicado,
                                           const std::string& p_strIdioma) const
{
    Sentencias nueva;
    if (!booGenerar(Tipo::Insert, p_strConexion, p_Datos, nueva) || nueva.Count() != 1)
        return false;
    {
        // A row that is not there yet needs no DELETE: the INSERT alone, quiet, since a key
        // already held takes the whole road below with its own messages.
        TransaccionDatos t;
        if (!t.booAbierta())
            return false;
        if (booEjecutar(nueva, 1, false, false))
            return t.booConfirmar();
    }
    // Whatever made the INSERT fail leads here, not just a duplicate key. The bag is both the old
    // and the new record, so the DELETE finds the row by the bag's own values. The title is built
    // only now, when it may be needed.
    return booGuardarConClave(p_strConexion, p_Datos, p_Datos, false, p_lngDuplicado, p_fnTituloDuplicado(),
                              p_strIdioma);
}

bool clsEntidad917::booGuardarSiNueva(const std::string& p_strConexion, Coleccion& p_Datos, bool& p_booExiste,
                                      long p_lngDuplicado,
                                      const std::function<std::string()>& p_fnTituloDuplicado,
                                      const std::string& p_strIdioma) const
{
    p_booExiste = false;
    // Checked here because neither way of making the INSERT below passes through booGenerar, which
    // would otherwise do it.
    if (!booCabenTextos(p_Datos))
        return false;
    // The values bind where they stand in the bag to the connection's kept INSERT; a bag that
    // needs more than that has its statement generated, which tells what it refuses.
    bool ok;
    if (const std::string* sql =
            Global().gobjGestorConexSQL->ValoresINSERT(p_strConexion, p_Datos, Objetos(), m_Valores)) {
        ok = Global().gobjBDEscritura->booEjecutarSQL(*sql, m_Valores.valores, false, false);
    } else {
        Sentencias nueva;
        if (!Global().gobjGestorConexSQL->booGenerarINSERT(p_strConexion, p_Datos, Objetos(), nueva.sql,
                                                           nueva.parametros) ||
            nueva.Count() != 1)
            return false;
        ok = booEjecutar(nueva, 1, false, false);
    }
    if (ok)
        return true;
    // A held key is reported through p_booExiste and leaves the stored row untouched, so the
    // caller decides what to do with it.
    if (booClaveDuplicada()) {
        p_booExiste = true;
        return false;
    }
    return booGuardarConClave(p_strConexion, p_Datos, p_Datos, false, p_lngDuplicado, p_fnTituloDuplicado(),
                              p_strIdioma);
}

// Leaves the bag's values in m_Valores, where booEmpezarNueva picks them up. Nothing that refills
// them, such as booGuardarSiNueva or another ValoresNueva on this saver, may come between the two
// calls.
const std::string* clsEntidad917::ValoresNueva(const std::string& p_strConexion, Coleccion& p_Datos) const
{
    return Global().gobjGestorConexSQL->ValoresINSERT(p_strConexion, p_Datos, Objetos(), m_Valores);
}

bool clsEntidad917::booEmpezarNueva(Coleccion& p_Datos, const std::string& p_strSQL) const
{
    // The texts are measured quietly first, and one that does not fit keeps the INSERT from being
    // handed over.
    return booCabenTextos(p_Datos, true) &&
           Global().gobjBDEscritura->booEjecutarSQLAparte(p_strSQL, m_Valores.valores);
}

// Without p_booEsperar it answers SinTerminar at once when no INSERT has finished; with it, the
// call waits for the result. A failure is Retenida when the key was held and Fallida otherwise.
FinNueva clsEntidad917::TerminarNueva(const std::string& p_strSQL, bool p_booEsperar) const
{
    auto& bd = *Global().gobjBDEscritura;
    if (!p_booEsperar && !bd.booHayTerminadaAparte())
        return FinNueva::SinTerminar;
    if (bd.booEsperarSQLAparte(p_strSQL, false, false))
        return FinNueva::Guardada;
    return booClaveDuplicada() ? FinNueva::Retenida : FinNueva::Fallida;
}

void clsEntidad917::DescartarNuevas()
{
    Global().gobjBDEscritura->DescartarAparte();
}

// Goes directly to the delete and insert, without trying the lone INSERT again, for a bag whose
// INSERT has already failed.
bool clsEntidad917::booGuardarTrasFallo(const std::string& p_strConexion, Coleccion& p_Datos,
                                        long p_lngDuplicado, const std::string& p_strTituloDuplicado,
                                        const std::string& p_strIdioma) const
{
    return booGuardarConClave(p_strConexion, p_Datos, p_Datos, false, p_lngDuplicado, p_strTituloDuplicado,
                              p_strIdioma);
}

// Opens no transaction of its own; booGuardarConClave calls it inside one so that the deletion can
// be undone.
bool clsEntidad917::booEliminarUna(const std::string& p_strConexion, Coleccion& p_Datos) const
{
    Sentencias s;
    if (!booGenerar(Tipo::Delete, p_strConexion, p_Datos, s) || s.Count() != 1)
        return false;
    return booEjecutar(s, 1, true, false);
}

bool clsEntidad917::booInformarValidacion(bool p_booCorrecto, const Coleccion& p_colErrores,
                                          const std::string& p_strObjetoDesc, const std::string& p_strIdioma,
                                          const std::string& p_strTitulo, bool p_booMostrarMensaje,
                                          std::string* p_strProp, std::string* p_strObjeto) const
{
    if (p_booCorrecto)
        return true;
    if (p_booMostrarMensaje && p_colErrores.Count() > 0)
        plataforma::Informar(strMensajeError(p_colErrores, p_strObjetoDesc, p_strIdioma), p_strTitulo);
    // Both outputs are optional and are written only on failure, whether or not the message was
    // shown. With an empty error list they become empty texts.
    if (p_strProp)
        *p_strProp = strCampo(p_colErrores, "CMP1");
    if (p_strObjeto)
        *p_strObjeto = strCampo(p_colErrores, "OBJ");
    return false;
}

moldes::clsgestorObjetos& clsEntidad917::Objetos()
{
    return principal::Objetos();
}

// Assigns under the entity's own object name, so p_Instancia must be an instance of that object.
void clsEntidad917::Asignar(Coleccion& p_Instancia, const std::string& p_strPropiedad,
                            const Variant& p_Valor) const
{
    Objetos().AsignarValor(m_strObjeto, p_strPropiedad, p_Valor, p_Instancia);
}

std::string clsEntidad917::Texto(const Coleccion& p_Instancia, const std::string& p_strPropiedad)
{
    return p_Instancia.Item(p_strPropiedad).CStr();
}

// If the transaction cannot begin, the object stays closed: the destructor undoes nothing and
// booConfirmar answers false. Callers therefore test booAbierta before they write.
TransaccionDatos::TransaccionDatos() : m_booAbierta(Global().gobjBDEscritura->booComenzarTransaccion()) {}

TransaccionDatos::~TransaccionDatos()
{
    if (m_booAbierta)
        Global().gobjBDEscritura->DeshacerTransaccion();
}

bool TransaccionDatos::booConfirmar()
{
    if (!m_booAbierta)
        return false;
    // Cleared before the commit is tried, so the destructor does not undo afterwards, even when
    // the commit answers false.
    m_booAbierta = false;
    return Global().gobjBDEscritura->booConfirmarTransaccion();
}

} // namespace principal
