// The object manager: loading of the definitions through the storage contract, the box-number
// index, attribute reads by object and property, typed instances, copies, value lists, the dump
// file, field maps and the box table. Object look-ups fail with the manager's own titles; the
// definition reports what goes wrong inside an object.
#include "dll/moldes/clsgestorObjetos.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <filesystem>
#include <system_error>

#include <atomic>

namespace moldes
{

using namespace plataforma;

namespace
{

// Same order as ColumnaObjetos, so the name of column c is kColumnas[c - 1]: colCAMPO is 3 and
// kColumnas[2] is "CAMPO". A column added to the enum needs its name here at the same position;
// with too few names the array would end in null pointers, which the constructor turns into
// std::string.
const char* const kColumnas[NumeroColumnasObjetos] = {
    "OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
    "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
    "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
    "MODALIDAD"};

// Columns read as whole numbers; an empty text is allowed at load (the read reports it).
const int kColumnasNumericas[] = {colNUM,     colCONTADOR, colPARTIDA,
                                  colLON_EXT, colLON_SAL,  colCONTADOR_ALTERNATIVO};

// The texts are added without a key, so they can be reached only by position, in the order given.
PColeccion ListaDeTextos(std::initializer_list<const char*> p_Textos)
{
    auto lista = NuevaColeccion();
    for (const char* t : p_Textos)
        lista->Add(std::string(t));
    return lista;
}

// Expects the type already trimmed and upper-cased, because the text goes to ClaseDeTipo as it
// stands.
bool EsTipoMemoria(const std::string& p_strTipo)
{
    return clsDefinicionObjeto::ClaseDeTipo(p_strTipo) != TipoVariant::Empty;
}

// The verb opens the sentence, so reads and assignments share one wording. With "Intenta asignar
// a", property X, object Y and type CUR it gives "Intenta asignar a la propiedad 'X' del objeto
// 'Y' una variable que no es del tipo 'CUR'".
std::string strMensajeTipo(const char* p_szVerbo, const std::string& p_strPropiedad,
                           const std::string& p_strObjeto, const std::string& p_strTipo)
{
    return std::string(p_szVerbo) + " la propiedad '" + p_strPropiedad + "' " + "del objeto '" + p_strObjeto +
           "' " + "una variable que no es del tipo '" + p_strTipo + "'";
}

// The typed variable behind a typed RecuperarValor overload.
template <class T> Variant VarDe(const T& p_valor)
{
    // The kind of the Variant follows from T alone, whatever the value, which is how
    // booRecuperarTipado learns the kind its caller's variable needs.
    return Variant(p_valor);
}

} // namespace

// The defaults already describe a complete request to the table OBJETOS: its 22 columns in table
// order, sorted by OBJETO and ORDEN, with no options. The column check at the start of
// booCargarGestorObjetos therefore passes unless Campos has been replaced or changed.
clsgestorObjetos::clsgestorObjetos()
    : m_colObjetos(NuevaColeccion()), m_colCampos(NuevaColeccion()),
      m_colCamposOrigen(ListaDeTextos({"OBJETOS"})), m_colCamposOrden(ListaDeTextos({"OBJETO", "ORDEN"})),
      m_colOpciones(NuevaColeccion()), m_colIndicePartidas(NuevaColeccion())
{
    for (const char* columna : kColumnas)
        m_colCampos->Add(std::string(columna));
}

// The caller gets the manager's own collection, not a copy. What is added or removed through it
// changes the manager at once, without the new m_lngCarga that the setter gives.
PColeccion clsgestorObjetos::Objetos() const
{
    return m_colObjetos;
}

namespace
{
// One counter serves all managers in the process, and being atomic it never hands the same number
// to two threads. Numbers start at 1, so 0 is free to mean that nothing has been loaded.
uint64_t NuevaCarga()
{
    static std::atomic<uint64_t> cargas{0};
    return ++cargas;
}
} // namespace

// A null pointer becomes an empty collection, here and in the other setters, because the methods
// dereference these members without testing them. The new m_lngCarga lets a holder of the old
// number see that the definitions have been replaced.
void clsgestorObjetos::Objetos(PColeccion p_colObjetos)
{
    m_colObjetos = p_colObjetos ? std::move(p_colObjetos) : NuevaColeccion();
    m_lngCarga = NuevaCarga();
}

bool clsgestorObjetos::booTipoYNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      std::string& p_strTipo, int32_t& p_lngNumero) const noexcept
{
    // This method is noexcept, so an exception would end the program. Hence Buscar, whose null
    // result is tested, and a dynamic_cast on a pointer, which gives null for an object of another
    // class instead of throwing. Nothing is reported: false is the only sign that the object or
    // its property gave no answer.
    const Variant* item = m_colObjetos->Buscar(p_strObjeto);
    const auto* definicion = item ? dynamic_cast<const clsDefinicionObjeto*>(item->Objeto_().get()) : nullptr;
    return definicion && definicion->booTipoYNumero(p_strPropiedad, p_strTipo, p_lngNumero);
}

PColeccion clsgestorObjetos::Campos() const
{
    return m_colCampos;
}

void clsgestorObjetos::Campos(PColeccion p_colCampos)
{
    m_colCampos = p_colCampos ? std::move(p_colCampos) : NuevaColeccion();
}

PColeccion clsgestorObjetos::Campos_Origen() const
{
    return m_colCamposOrigen;
}

void clsgestorObjetos::Campos_Origen(PColeccion p_colCampos)
{
    m_colCamposOrigen = p_colCampos ? std::move(p_colCampos) : NuevaColeccion();
}

PColeccion clsgestorObjetos::Campos_Orden() const
{
    return m_colCamposOrden;
}

void clsgestorObjetos::Campos_Orden(PColeccion p_colCampos)
{
    m_colCamposOrden = p_colCampos ? std::move(p_colCampos) : NuevaColeccion();
}

// For callers that want to report a missing object under their own title, or to stay silent. The
// shared pointer keeps the definition alive while the caller uses it, even if the object leaves
// the collection meanwhile.
PDefinicionObjeto clsgestorObjetos::DefinicionSiExiste(const std::string& p_strObjeto) const
{
    const Variant* item = m_colObjetos->Buscar(p_strObjeto);
    return item ? item->Como<clsDefinicionObjeto>() : nullptr;
}

// The throwing counterpart of DefinicionSiExiste, meant to be called inside an Atrapar that
// reports the error. The local shared pointer ends on return, so the reference lives only as long
// as m_colObjetos holds the definition; don't keep it across a change of the collection.
clsDefinicionObjeto& clsgestorObjetos::Definicion(const std::string& p_strObjeto) const
{
    const auto definicion = DefinicionSiExiste(p_strObjeto);
    if (!definicion)
        Lanzar(errLlamadaNoValida, "El objeto '" + p_strObjeto + "' no está definido");
    return *definicion;
}

// Each entry is a small collection with the keys PROPIEDAD, DESCRIPCION and VALOR, in definition
// order. The returned Variant is empty on success and on failure alike, so it tells the caller
// nothing. If a value cannot be read, p_Lista keeps the entries added before it.
Variant clsgestorObjetos::ListaValores(const std::string& p_strObjeto, const ValoresObjeto& p_Valores,
                                       Coleccion& p_Lista, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("Lista Valores", Variant(), [&]() -> Variant {
        p_Lista.Clear();
        const clsDefinicionObjeto& definicion = Definicion(p_strObjeto);
        for (long i = 1; i <= definicion.Count(); ++i) {
            const std::string propiedad = Trim(definicion.strPropiedad(static_cast<int16_t>(i)));
            auto entrada = NuevaColeccion();
            entrada->Add(propiedad, "PROPIEDAD");
            entrada->Add(definicion.strDescripcion(propiedad, p_strIdioma), "DESCRIPCION");
            entrada->Add(Trim(p_Valores.Item(propiedad).CStr()), "VALOR");
            p_Lista.Add(Variant(entrada));
        }
        return Variant();
    });
}

// p_valor works in both directions: the kind it holds on entry is compared with the property's
// memory type, and only then is it overwritten. A caller must therefore pass a Variant that
// already holds a value of the right kind. A refused type leaves it as it was.
bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      Variant& p_valor, const ValoresObjeto& p_Objeto)
{
    return plataforma::Atrapar("Recuperar Valor", [&]() -> bool {
        if (!booTipoAdmitido(p_strObjeto, p_strPropiedad, p_valor, "Intenta recuperar", "Recuperar Valor"))
            return false;
        p_valor = p_Objeto.Item(p_strPropiedad);
        return true;
    });
}

// Shared by RecuperarValor and AsignarValor, which pass their own verb and title for the message.
// An unknown object makes Definicion throw, and the Atrapar of those callers turns that into a
// report.
bool clsgestorObjetos::booTipoAdmitido(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       const Variant& p_valor, const char* p_szVerbo,
                                       const char* p_szTitulo) const
{
    // Every value in or out asks this: the kind worked out at load answers it without boxes.
    const Variant* item = m_colObjetos->Buscar(p_strObjeto);
    const auto* definicion = item ? item->ComoPuntero<clsDefinicionObjeto>() : nullptr;
    TipoVariant esperado = TipoVariant::Empty;
    // For an LNG property, a value of the LNG kind returns here at once, while a text falls
    // through to the slower path that builds the message. A memory type that maps to Empty sets no
    // demand, so any value is accepted for it.
    if (definicion && definicion->booTipoMemoria(p_strPropiedad, esperado) &&
        (esperado == TipoVariant::Empty || p_valor.VarType() == esperado))
        return true;
    // Otherwise the boxed reads decide, and say why.
    const std::string tipo = Definicion(p_strObjeto).strTipoMemoria(p_strPropiedad);
    // The same rule as the quick test above, worked out from the type text: a type that is not a
    // memory type lets every value through, and only a known type with a different kind is
    // refused.
    if (EsTipoMemoria(tipo) && p_valor.VarType() != clsDefinicionObjeto::ClaseDeTipo(tipo)) {
        plataforma::Informar(strMensajeTipo(p_szVerbo, p_strPropiedad, p_strObjeto, tipo), p_szTitulo);
        return false;
    }
    return true;
}

namespace
{

// Reads into a typed variable: the value must come back with the variable's own kind.
template <class T>
bool booRecuperarTipado(clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                        const std::string& p_strPropiedad, T& p_valor, const ValoresObjeto& p_Objeto)
{
    // The variable starts with the caller's value merely to carry the right kind into
    // RecuperarValor, which checks it against the property's type.
    Variant variable = VarDe(p_valor);
    if (!p_Gestor.RecuperarValor(p_strObjeto, p_strPropiedad, variable, p_Objeto))
        return false;
    // The first check looked at the kind of the caller's variable; this one looks at the value
    // that came out of the instance. They can differ when the stored value is of another kind, or
    // when the property's type is unknown and let everything through.
    if (variable.VarType() != VarDe(p_valor).VarType()) {
        plataforma::Informar(strMensajeTipo("Intenta recuperar", p_strPropiedad, p_strObjeto,
                                            p_Gestor.strTipoMemoria(p_strObjeto, p_strPropiedad)),
                             "Recuperar Valor");
        return false;
    }
    // The last branch takes T to be text. The pointer from SiTexto can be dereferenced there only
    // because the kinds were found equal just before. A new type for T needs its own branch, or it
    // would fall into the text one.
    if constexpr (std::is_same_v<T, Currency>)
        p_valor = variable.CCur();
    else if constexpr (std::is_same_v<T, int32_t>)
        p_valor = variable.CLng();
    else if constexpr (std::is_same_v<T, bool>)
        p_valor = variable.CBool();
    else
        p_valor = *variable.SiTexto();
    return true;
}

} // namespace

// The four typed overloads differ only in the type they pass on. When the answer is false because
// the type was refused or the kind did not match, the caller's variable keeps its earlier value,
// so give it a sensible starting value.
bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      Currency& p_valor, const ValoresObjeto& p_Objeto)
{
    return booRecuperarTipado(*this, p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
}

bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      int32_t& p_valor, const ValoresObjeto& p_Objeto)
{
    return booRecuperarTipado(*this, p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
}

bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      bool& p_valor, const ValoresObjeto& p_Objeto)
{
    return booRecuperarTipado(*this, p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
}

bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      std::string& p_valor, const ValoresObjeto& p_Objeto)
{
    return booRecuperarTipado(*this, p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
}

bool clsgestorObjetos::AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    const Variant& p_valor, ValoresObjeto& p_Objeto)
{
    return plataforma::Atrapar("Asignar Valor", [&]() -> bool {
        // Positions count from 1, so 0 means the instance has no such property. The position found
        // here is used again by Reponer, which saves a second search by name. AsignarValor thus
        // replaces existing values and does not add new properties.
        const long posicion = p_Objeto.Indice(p_strPropiedad);
        if (posicion == 0)
            Lanzar(errLlamadaNoValida, "La propiedad '" + p_strPropiedad +
                                           "' no está en los valores del objeto '" + p_strObjeto + "'");
        if (!booTipoAdmitido(p_strObjeto, p_strPropiedad, p_valor, "Intenta asignar a", "Asignar Valor"))
            return false;
        // Only a value that passed every test replaces the old one; it then stands last, as
        // a remove and add of the same key leave it.
        p_Objeto.Reponer(posicion, p_valor);
        return true;
    });
}

// The object is looked up inside Atrapar, so an undefined name gives a report titled "Crear
// Objeto" and false instead of an exception.
bool clsgestorObjetos::booCrearObjeto(const std::string& p_strObjeto, ValoresObjeto& p_Objeto)
{
    return plataforma::Atrapar("Crear Objeto",
                               [&]() -> bool { return Definicion(p_strObjeto).booCrearObjeto(p_Objeto); });
}

// What counts as empty depends on the memory type: zero for CUR and LNG, nothing but blanks for
// STR. A text of three spaces is empty, and so is an amount of 0, even if the user typed it.
bool clsgestorObjetos::booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const ValoresObjeto& p_Objeto)
{
    return plataforma::Atrapar("Comprobar campo vacío", [&]() -> bool {
        const std::string tipo = strTipoMemoria(p_strObjeto, p_strPropiedad);
        if (tipo == "CUR") {
            Currency v;
            RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
            return v.esCero();
        }
        if (tipo == "LNG") {
            // The result of the read is not looked at: if it fails, v keeps its starting 0 and the
            // property counts as empty. The STR case works the same way with its empty text.
            int32_t v = 0;
            RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
            return v == 0;
        }
        // Both values of a BOO are real answers, so it is never empty, and a mandatory BOO
        // property cannot fail in booErrorDatoObligatorio.
        if (tipo == "BOO")
            return false;
        if (tipo == "STR") {
            std::string v;
            RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
            return Trim(v).empty();
        }
        // An undefined object also ends here, since strTipoMemoria reports it and answers an empty
        // type. The property is then said not to be empty.
        plataforma::Informar("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                                 "' tiene un tipo desconocido '" + tipo + "'",
                             "Gestor de Objetos");
        return false;
    });
}

// Counter 0 means that the property has none; p_strKey is then left alone, so test the result
// before using it. Counter 12 gives the key "K_12".
bool clsgestorObjetos::booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const ValoresObjeto& /*p_Objeto*/, std::string& p_strKey)
{
    return plataforma::Atrapar("Campo con contador", [&]() -> bool {
        const int32_t contador = lngContador(p_strObjeto, p_strPropiedad);
        if (contador == 0)
            return false;
        p_strKey = "K_" + std::to_string(contador);
        return true;
    });
}

namespace
{

// An attribute read through the definition of a loaded object; a missing object is reported
// under the manager member's own title and answers the neutral value.
template <class R, class F>
R LeerAtributo(const clsgestorObjetos& p_Gestor, const PDefinicionObjeto& p_Definicion,
               const std::string& p_strObjeto, const char* p_szTitulo, R p_Neutro, F p_Lectura)
{
    (void)p_Gestor;
    // The missing object is handled before Atrapar, because without a definition there is nothing
    // to read from.
    if (!p_Definicion) {
        plataforma::Informar("El objeto '" + p_strObjeto + "' no está definido", p_szTitulo);
        return p_Neutro;
    }
    // An error raised by the read itself, such as an unknown property, is reported under the same
    // title and also answers the neutral value.
    return plataforma::Atrapar(p_szTitulo, R(p_Neutro), [&]() -> R { return p_Lectura(*p_Definicion); });
}

} // namespace

// Writes one manager method per attribute. The name of the member serves for the manager and the
// definition alike, so both classes must use the same one. The conversion tipo(...) lets the two
// return types differ: intDecimales is int16_t in the definition and int32_t here.
#define KV_ATRIBUTO(tipo, miembro, titulo, neutro)                                                           \
    tipo clsgestorObjetos::miembro(const std::string& p_strObjeto, const std::string& p_strPropiedad)        \
    {                                                                                                        \
        return LeerAtributo<tipo>(                                                                           \
            *this, DefinicionSiExiste(p_strObjeto), p_strObjeto, titulo, neutro,                             \
            [&](const clsDefinicionObjeto& d) { return tipo(d.miembro(p_strPropiedad)); });                  \
    }

// The neutral answer is a Variant holding an empty text, not an Empty Variant, so a caller that
// reads it as text still gets a text.
Variant clsgestorObjetos::varValorDefecto(const std::string& p_strObjeto, const std::string& p_strPropiedad)
{
    return LeerAtributo<Variant>(
        *this, DefinicionSiExiste(p_strObjeto), p_strObjeto, "Valor Por defecto de una Propiedad",
        Variant(std::string()),
        [&](const clsDefinicionObjeto& d) { return d.varValorDefecto(p_strPropiedad); });
}

// True means there is an error: the property is mandatory and has no value. The value is examined
// only for mandatory properties, so an optional one causes no read and no message about its type.
bool clsgestorObjetos::booErrorDatoObligatorio(const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad,
                                               const ValoresObjeto& p_Objeto)
{
    const auto definicion = DefinicionSiExiste(p_strObjeto);
    if (!definicion) {
        // A check that cannot be made counts as a missing mandatory value, never as a pass.
        plataforma::Informar("El objeto '" + p_strObjeto + "' no está definido", "Comprobar campo vacío");
        return true;
    }
    return definicion->booObligatorio(p_strPropiedad) && booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
}

// The neutral values are also ordinary answers: 0, false or an empty text may mean a failed read
// or an attribute that really holds that. Only the report tells them apart. For example, a failed
// lngContador answers 0, and booContador then says that the property has no counter.
KV_ATRIBUTO(bool, booAdmiteNegativo, "Comprobar Admite Negativos", false)
KV_ATRIBUTO(int32_t, lngContadorAlternativo, "Comprobar Admite Negativos", 0)
KV_ATRIBUTO(std::string, strTipoMemoria, "Tipo", std::string())
KV_ATRIBUTO(std::string, strTipoExterno, "Tipo externo", std::string())
KV_ATRIBUTO(std::string, strTipoSalida, "Tipo salida", std::string())
KV_ATRIBUTO(std::string, strModalidad, "Modalidad", std::string())
KV_ATRIBUTO(std::string, strTag, "TAG", std::string())
KV_ATRIBUTO(bool, booSubPartida, "SubPartida", false)
KV_ATRIBUTO(int32_t, lngContador, "Contador", 0)
KV_ATRIBUTO(int32_t, lngPartida, "Partida", 0)
KV_ATRIBUTO(int32_t, intDecimales, "Partida", 0)
KV_ATRIBUTO(std::string, strTipoDato, "Partida", std::string())
KV_ATRIBUTO(int32_t, lngNumero, "Numero", 0)
KV_ATRIBUTO(int32_t, lngLongitudExterna, "Longitud externa", 0)
KV_ATRIBUTO(int32_t, lngLongitudSalida, "Longitud salida", 0)

#undef KV_ATRIBUTO

std::string clsgestorObjetos::strDescripcion(const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad,
                                             const std::string& p_strIdioma)
{
    // Written out by hand because the macro passes only the property, and a description also needs
    // the language.
    return LeerAtributo<std::string>(
        *this, DefinicionSiExiste(p_strObjeto), p_strObjeto, "Obtener Descripción", std::string(),
        [&](const clsDefinicionObjeto& d) { return d.strDescripcion(p_strPropiedad, p_strIdioma); });
}

int16_t clsgestorObjetos::VersionMajor() const
{
    return 1;
}

int16_t clsgestorObjetos::VersionMinor() const
{
    return 0;
}

int16_t clsgestorObjetos::VersionRevision() const
{
    return 0;
}

std::string clsgestorObjetos::VersionPath() const
{
    // On Linux /proc/self/exe is a link to the running program, so the answer is the folder of the
    // executable: /opt/app/bin/prog gives /opt/app/bin. The overload with an error code does not
    // throw when the link cannot be read, and the method then answers an empty text.
    std::error_code error;
    const auto programa = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : programa.parent_path().string();
}

// The definition starts without properties; booCargarGestorObjetos adds them row by row
// afterwards. The object's name is also its key in m_colObjetos, which every look-up by name
// relies on.
bool clsgestorObjetos::booCrearDefinicionObjeto(const std::string& p_strObjeto)
{
    return plataforma::Atrapar("Crear Definicion Objeto", [&]() -> bool {
        auto definicion = std::make_shared<clsDefinicionObjeto>();
        definicion->strNombreObjeto(p_strObjeto);
        m_colObjetos->Add(Variant(definicion), p_strObjeto);
        return true;
    });
}

// Keeps the index from box number to object and property. One index serves all objects, so a
// number may appear only once in the whole set of definitions, not once per object. Box 150 is
// stored under "K_150".
bool clsgestorObjetos::booAgregarIndicePartida(int32_t p_lngPartida, const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad)
{
    // Box 0 means that the property has no box. Many properties may have it, so it must be let
    // through before the duplicate test.
    if (p_lngPartida == 0)
        return true;
    const std::string clave = "K_" + std::to_string(p_lngPartida);
    if (m_colIndicePartidas->Existe(clave)) {
        plataforma::Informar("Hay dos propiedades con el mismo número de partida '" +
                                 std::to_string(p_lngPartida) + "'",
                             "Agregar Indice");
        return false;
    }
    auto entrada = NuevaColeccion();
    entrada->Add(p_strObjeto, "OBJETO");
    entrada->Add(p_strPropiedad, "PROPIEDAD");
    entrada->Add(p_lngPartida, "PARTIDA");
    m_colIndicePartidas->Add(Variant(entrada), clave);
    return true;
}

// Checks a row before anything is read from it by position, so that a bad table stops the load
// with a message naming the property and the object.
bool clsgestorObjetos::booComprobarFila(const Coleccion& p_Fila)
{
    // The text in donde is built before the number of columns is checked, so a short row must not
    // be read past its end; a column it lacks reads as an empty text.
    const auto valor = [&](int columna) {
        return columna <= p_Fila.Count() ? p_Fila.Item(columna).CStr() : "";
    };
    const std::string donde = "la propiedad '" + valor(colCAMPO) + "' del objeto '" + valor(colOBJETO) + "'";
    if (p_Fila.Count() != NumeroColumnasObjetos) {
        plataforma::Informar("La fila de " + donde + " tiene " + std::to_string(p_Fila.Count()) +
                                 " columnas y OBJETOS tiene " + std::to_string(NumeroColumnasObjetos),
                             "Cargar Gestor Objetos");
        return false;
    }
    for (int columna : kColumnasNumericas) {
        const std::string texto = Trim(valor(columna));
        if (!texto.empty() && !IsNumeric(texto)) {
            plataforma::Informar("La columna '" + std::string(kColumnas[columna - 1]) + "' de " + donde +
                                     " no es un número: '" + texto + "'",
                                 "Cargar Gestor Objetos");
            return false;
        }
    }
    // DECIMALES only has to begin with a digit: "2" passes, and so does "2 X", while "X2" and "-1"
    // are refused. An empty text is allowed, as in the numeric columns.
    const std::string decimales = Trim(valor(colDECIMALES));
    if (!decimales.empty() && decimales.find_first_of("0123456789") != 0) {
        plataforma::Informar("La columna 'DECIMALES' de " + donde + " no es un número: '" + decimales + "'",
                             "Cargar Gestor Objetos");
        return false;
    }
    return true;
}

// Loads in two passes: the first creates an empty definition per object name, the second hands
// each property row to its definition and enters its box in the index. The order matters, since a
// row whose object is not yet defined is an error. Nothing is undone on failure, so after false
// the manager may hold part of the definitions.
bool clsgestorObjetos::booCargarGestorObjetos(iInterfazAlmacenamiento& p_InterfazAlmacenamiento)
{
    // Renewed before any reading, so even a load that fails halfway, having changed the
    // definitions, no longer carries the old number.
    m_lngCarga = NuevaCarga();
    bool fallo = false;
    const bool atrapado = plataforma::Atrapar("Cargar Gestor Objetos", [&] {
        // Rows are read by position, so the column list must be the 22 columns in order.
        bool columnasCorrectas = m_colCampos->Count() == NumeroColumnasObjetos;
        // The count was compared first, so Item(i) stays within the list, and the loop ends at the
        // first wrong name. Case and outer blanks don't matter, but order does: two swapped
        // columns would put one column's text in the place of the other.
        for (long i = 1; columnasCorrectas && i <= NumeroColumnasObjetos; ++i)
            columnasCorrectas = IgualesSinCaso(Trim(m_colCampos->Item(i).CStr()), kColumnas[i - 1]);
        if (!columnasCorrectas) {
            std::vector<std::string> nombres;
            for (const Variant& v : *m_colCampos)
                nombres.push_back(v.CStr());
            plataforma::Informar("Las columnas pedidas a OBJETOS no son las esperadas: '" +
                                     Join(nombres, ", ") + "'",
                                 "Cargar Gestor Objetos");
            return false;
        }

        Coleccion nombres;
        Coleccion lista;
        // The first request asks for a single column, the object name, and the same list also
        // serves as the sort order.
        lista.Add(m_colCampos->Item(1));
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(lista, *m_colCamposOrigen, *m_colOpciones, lista,
                                                        nombres))
            fallo = true;
        // Each row must bring at least the name. A row that is not a collection, or is empty,
        // throws and ends the load through Atrapar.
        for (long i = 1; !fallo && i <= nombres.Count(); ++i) {
            const auto fila = nombres.Item(i).Como<Coleccion>();
            if (!fila || fila->Count() < 1)
                Lanzar(errTiposNoCoinciden, "La lista de objetos trae una fila sin nombre de objeto");
            booCrearDefinicionObjeto(fila->Item(1).CStr());
        }
        if (fallo)
            return false;

        Coleccion filas;
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(*m_colCampos, *m_colCamposOrigen, *m_colOpciones,
                                                        *m_colCamposOrden, filas))
            return false;
        for (long i = 1; !fallo && i <= filas.Count(); ++i) {
            const auto fila = filas.Item(i).Como<Coleccion>();
            if (!fila)
                Lanzar(errTiposNoCoinciden, "Una fila de propiedades no es una colección de valores");
            // Must come before the reads by colOBJETO and colCAMPO below, which count on a row of
            // full width.
            if (!booComprobarFila(*fila)) {
                fallo = true;
                break;
            }
            const std::string objeto = fila->Item(colOBJETO).CStr();
            const std::string propiedad = fila->Item(colCAMPO).CStr();
            const auto definicion = DefinicionSiExiste(objeto);
            if (!definicion)
                Lanzar(errLlamadaNoValida, "La propiedad '" + propiedad + "' es del objeto '" + objeto +
                                               "', que no está en la lista de objetos");
            // The order of the two calls matters: lngPartida reads the box back from the
            // definition, so the row must be in it first. If the definition refuses the row, the
            // index is not touched. Either failure ends the loop.
            fallo = !definicion->booCargarPropiedad(*fila) ||
                    !booAgregarIndicePartida(definicion->lngPartida(propiedad), objeto, propiedad);
        }
        return true;
    });
    // Two separate signs are joined here: atrapado is false after an exception or an early return,
    // while fallo records a bad row, after which the lambda still returns true.
    return atrapado && !fallo;
}

void clsgestorObjetos::ObtenerListaPropiedades(const std::string& p_strObjeto, Coleccion& p_Lista)
{
    const auto definicion = DefinicionSiExiste(p_strObjeto);
    // An undefined object leaves p_Lista as it was, whereas a defined one has it emptied and
    // filled by the definition.
    if (!definicion) {
        plataforma::Informar("El objeto '" + p_strObjeto + "' no está definido", "Obtener Lista Propiedades");
        return;
    }
    definicion->ObtenerListaPropiedades(p_Lista);
}

// Writes the object's values as lines of the form NAME=value to KTB_ plus the object's name plus
// .TXT in the given folder. An undefined object writes no file and gives no message.
void clsgestorObjetos::MostrarValoresObjeto(const std::string& p_strRuta, const ValoresObjeto& p_Valores,
                                            const std::string& p_strObjeto)
{
    const auto definicion = DefinicionSiExiste(p_strObjeto);
    if (!definicion)
        return;
    Coleccion nombres;
    definicion->ObtenerListaPropiedades(nombres);
    std::string contenido;
    // The listing stops at the first value that cannot be written.
    plataforma::Callar(false, [&] {
        // The whole line is put together before it is appended, so a value that fails leaves no
        // half-written line. The lines gathered up to then are still written to the file.
        for (const Variant& nombre : nombres) {
            const std::string campo = nombre.CStr();
            contenido += campo + "=" + p_Valores.Item(campo).CStr() + "\r\n";
        }
        return true;
    });
    EscribirFichero(UnirRuta(p_strRuta, "KTB_" + p_strObjeto + ".TXT"), Utf8AAnsi(contenido, '?'));
}

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                                            std::string& p_strPropiedad)
{
    // Both results are cleared first, so false always leaves them empty and never with the names
    // from an earlier call.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    const Variant* item = m_colIndicePartidas->Buscar("K_" + std::to_string(p_lngPartida));
    const auto entrada = item ? item->Como<Coleccion>() : nullptr;
    if (!entrada)
        return false;
    p_strObjeto = entrada->Item("OBJETO").CStr();
    p_strPropiedad = entrada->Item("PROPIEDAD").CStr();
    return true;
}

// Answers false for 0 even when properties with box 0 exist, because booAgregarIndicePartida does
// not enter them.
bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida)
{
    return m_colIndicePartidas->Existe("K_" + std::to_string(p_lngPartida));
}

bool clsgestorObjetos::booObtenerMAC_IMP(const ValoresObjeto& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto, MAC& p_MAC_IMP,
                                         bool p_booUtilizarContadorAlternativo)
{
    // The object is tested by hand and the call is not wrapped in Atrapar, unlike in the MAC_FIC
    // methods: an exception that leaves the definition would reach the caller.
    const auto definicion = DefinicionSiExiste(p_strNombreObjeto);
    if (!definicion) {
        plataforma::Informar("El objeto '" + p_strNombreObjeto + "' no está definido", "Obtener MAC_IMP");
        return false;
    }
    return definicion->booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo);
}

bool clsgestorObjetos::booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto, MAC& p_MAC_FIC,
                                         const Variant& p_booUtilizarContadorAlternativo)
{
    return plataforma::Atrapar("Obtener MAC_FIC", [&]() -> bool {
        // The flag arrives as a Variant and is converted inside Atrapar, so a value that cannot be
        // read as a boolean is reported instead of thrown at the caller.
        const bool alternativo = p_booUtilizarContadorAlternativo.CBool();
        return Definicion(p_strNombreObjeto).booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, alternativo);
    });
}

// The first step for writing many records of one layout: it builds the map and fills p_lngLugares,
// which booReponerMAC_FIC then needs. It has no flag for the alternative counters, as the places
// are valid for the main ones only.
bool clsgestorObjetos::booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto, MAC& p_MAC_FIC,
                                         std::vector<LugarMAC>& p_lngLugares)
{
    return plataforma::Atrapar("Obtener MAC_FIC", [&]() -> bool {
        return Definicion(p_strNombreObjeto).booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, p_lngLugares);
    });
}

// Call it only with a map and places that booObtenerMAC_FIC produced for the same object. For 500
// records, the first goes through booObtenerMAC_FIC and the other 499 through here. The title is
// the same in both, so the user sees the same heading whichever of them fails.
bool clsgestorObjetos::booReponerMAC_FIC(const ValoresObjeto& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto, MAC& p_MAC_FIC,
                                         std::vector<LugarMAC>& p_lngLugares, std::vector<long>& p_lngFallidos)
{
    return plataforma::Atrapar("Obtener MAC_FIC", [&]() -> bool {
        return Definicion(p_strNombreObjeto)
            .booReponerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, p_lngLugares, p_lngFallidos);
    });
}

bool clsgestorObjetos::booObtenerTablaPartidas(const ValoresObjeto& p_ValoresObjeto,
                                               const std::string& p_strNombreObjeto,
                                               Coleccion& p_TablaPartidas, bool p_booTexto)
{
    return plataforma::Atrapar("Obtener Tabla de Partidas", [&]() -> bool {
        return Definicion(p_strNombreObjeto)
            .booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
    });
}

// Builds the copy from a new instance with defaults and then moves each property through
// RecuperarValor and AsignarValor, so every value passes the type checks twice. A property that
// fails keeps its default, the others are still copied, and the result is false.
bool clsgestorObjetos::booCopiarObjeto(const std::string& p_strObjeto, const ValoresObjeto& p_ObjOrigen,
                                       ValoresObjeto& p_objDestino)
{
    return plataforma::Atrapar("Copiar Objeto", [&]() -> bool {
        // The destination is emptied before anything is checked, so it loses its content even when
        // the object is undefined. Source and destination must be different instances, or the
        // values would be gone before they are read.
        p_objDestino.Clear();
        const auto definicion = DefinicionSiExiste(p_strObjeto);
        if (!definicion) {
            plataforma::Informar("El objeto '" + p_strObjeto + "' no está definido", "Copiar Objeto");
            MsgBox("No se encuentra el objeto '" + p_strObjeto + "' en la lista de objetos.", vbOKOnly);
            return false;
        }
        bool correcto = definicion->booCrearObjeto(p_objDestino);
        Coleccion nombres;
        definicion->ObtenerListaPropiedades(nombres);
        for (const Variant& item : nombres) {
            const std::string nombre = item.CStr();
            const std::string tipo = UCase(Trim(definicion->strTipoMemoria(nombre)));
            // A property of unknown type is reported and skipped: the destination keeps what
            // booCrearObjeto gave it, and the result of the copy does not turn false because of
            // it.
            if (!EsTipoMemoria(tipo)) {
                plataforma::Informar("La propiedad '" + nombre + "' del objeto '" + p_strObjeto +
                                         "' tiene un tipo no tratable '" + tipo + "'.",
                                     "Copiar Objeto");
                continue;
            }
            // A fresh variable per property: a value that cannot be read keeps the default and
            // fails the copy instead of passing on the value read before it.
            Variant valor = definicion->varValorDefecto(nombre);
            // A failed read skips the assignment. Each assigned value moves to the end of the
            // instance, so a full copy returns to definition order: A, B, C becomes B, C, A, then
            // C, A, B, and finally A, B, C.
            if (!RecuperarValor(p_strObjeto, nombre, valor, p_ObjOrigen) ||
                !AsignarValor(p_strObjeto, nombre, valor, p_objDestino))
                correcto = false;
        }
        return correcto;
    });
}

// Puts a copy, not the original, into the destination, so later changes to one do not show in the
// other. The destination changes only in the last step, once the copy has fully succeeded and the
// key is known to be free.
bool clsgestorObjetos::booAgregarObjeto_Col(const std::string& p_strObjeto,
                                            const Coleccion& p_colObjetosOrigen,
                                            Coleccion& p_colObjetosDestino)
{
    return plataforma::Atrapar("Agregar Objeto", [&]() -> bool {
        // The source instance must be stored under the object's name, since that one text is the
        // key in both collections and the name of the definition to copy by.
        const Variant* item = p_colObjetosOrigen.Buscar(p_strObjeto);
        const auto origen = item ? item->Como<Coleccion>() : nullptr;
        if (!origen) {
            plataforma::Informar(DescripcionError(errLlamadaNoValida), "Agregar Objeto");
            plataforma::Informar(
                "No se encuentra el objeto '" + p_strObjeto + "' en la colección origen de objetos.\r\n" +
                    "Compruebe que lo ha insertado con la clave correspondiente: '" + p_strObjeto + "'",
                "Agregar Objeto");
            return false;
        }
        auto copia = NuevaColeccion();
        if (!booCopiarObjeto(p_strObjeto, *origen, *copia))
            return false;
        // Tested beforehand so that the user gets the standard duplicate-key message followed by
        // an explanation with the object's name. An object already present is left as it is, not
        // replaced.
        if (p_colObjetosDestino.Existe(p_strObjeto)) {
            plataforma::Informar(DescripcionError(errClaveDuplicada), "Agregar Objeto");
            plataforma::Informar("No se puedo agregar el objeto '" + p_strObjeto +
                                     "' a la colección destino de objetos.\r\n" +
                                     "Compruebe que no le ha agregado antes.",
                                 "Agregar Objeto");
            return false;
        }
        p_colObjetosDestino.Add(Variant(copia), p_strObjeto);
        return true;
    });
}

} // namespace moldes
