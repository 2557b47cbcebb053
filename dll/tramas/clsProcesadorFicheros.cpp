// The record format engine's public object.
#include "dll/tramas/clsProcesadorFicheros.h"

#include "dll/tramas/ModComun.h"
#include "dll/tramas/ModFunction.h"
#include "plataforma/gui/Impresora.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::NuevaColeccion;
using plataforma::Variant;

namespace
{
const std::string kRaya(100, '-');
const char* const kNoPertenece = "El registro no pertenece a ninguno de los formatos posibles.";

// The lines of an 8-bit text file in the system code page; nullopt when it cannot be read.
std::optional<std::vector<std::string>> LeerLineas(const std::string& fichero)
{
    // Opened in binary so that the bytes reach the conversion unchanged. The text is converted to
    // UTF-8 as a whole before it is split into lines.
    std::ifstream in(plataforma::ResolverRuta(fichero), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return plataforma::PartirLineas(plataforma::AnsiAUtf8(ss.str()));
}

std::string Fila(long n)
{
    return "Línea " + std::to_string(n) + ": ";
}

// Whether the system code page writes the printable ASCII characters as their own bytes (it
// does for Windows-1252): asked of the conversion once.
bool AsciiComoAnsi()
{
    // The range must be the one AnadirAnsi takes as plain, since those bytes are copied without
    // conversion on the strength of this answer. The static keeps it for the rest of the run.
    static const bool igual = [] {
        for (int c = 0x0E; c < 0x80; ++c) {
            const std::string s(1, static_cast<char>(c));
            if (plataforma::Utf8AAnsi(s) != std::optional<std::string>(s))
                return false;
        }
        return true;
    }();
    return igual;
}

// Whether the system code page writes each character from U+00A0 to U+00FF as the byte of its
// number (Windows-1252 does): asked of the conversion once.
bool Latin1ComoAnsi()
{
    static const bool igual = [] {
        for (int c = 0xA0; c <= 0xFF; ++c) {
            // Builds the UTF-8 pair by hand: 0xE9 gives 0xC3 from its top two bits and 0xA9 from
            // its low six.
            const std::string utf8 = {static_cast<char>(0xC0 | (c >> 6)),
                                      static_cast<char>(0x80 | (c & 0x3F))};
            // A character with no byte in the code page converts to nullopt, which also differs
            // from the expected byte and gives false.
            if (plataforma::Utf8AAnsi(utf8) !=
                std::optional<std::string>(std::string(1, static_cast<char>(c))))
                return false;
        }
        return true;
    }();
    return igual;
}

// The byte of the two-byte character at p (U+00A0 to U+00FF), or 0 when it is not one.
unsigned char ByteLatin1(const char* p, const char* fin)
{
    // Needs two bytes left, so a lead byte at the very end of the text is not read past.
    if (fin - p < 2)
        return 0;
    const auto a = static_cast<unsigned char>(p[0]), b = static_cast<unsigned char>(p[1]);
    // After 0xC2 the second byte is already the character's number. The values 0x80 to 0x9F are
    // left out because Latin1ComoAnsi does not test them.
    if (a == 0xC2 && b >= 0xA0 && b <= 0xBF)
        return b;
    // After 0xC3 the number is 0x40 higher than the second byte: 0xC3 0xA9 gives 0xE9. The result
    // is at least 0xC0, so 0 stays free to mean no match.
    if (a == 0xC3 && b >= 0x80 && b <= 0xBF)
        return static_cast<unsigned char>(b + 0x40);
    return 0;
}

// Appends a text in the system code page; false when a character has no byte there. Plain
// ASCII is the same bytes, so only the stretches between such bytes are converted (each
// character converts on its own, so the result is the whole text's).
bool AnadirAnsi(std::string_view texto, std::string& bytes)
{
    // Without the ASCII guarantee the whole text goes through the conversion, and nothing is added
    // if that fails. On the path below a failure can leave part of the text in bytes, which
    // booAnadirLinea cuts off again.
    if (!AsciiComoAnsi()) {
        const auto ansi = plataforma::Utf8AAnsi(texto);
        if (ansi)
            bytes += *ansi;
        return ansi.has_value();
    }
    const auto llano = [](char c) {
        return static_cast<unsigned char>(c) >= 0x0E && static_cast<unsigned char>(c) < 0x80;
    };
    // At the top of each round everything before i has been written, and i stands at the start of
    // a character.
    size_t i = 0;
    while (i < texto.size()) {
        size_t j = i;
        // Eight bytes at a time while none is at or above 0x80 nor below 0x0E (a byte below
        // borrows into its own top bit, and only such a byte starts a borrow).
        constexpr uint64_t altos = 0x8080808080808080ULL, minimos = 0x0E0E0E0E0E0E0E0EULL;
        for (uint64_t w; j + 8 <= texto.size(); j += 8) {
            // memcpy reads the eight bytes at whatever address they have, where a cast pointer
            // would need alignment. For 0x41 the subtraction gives 0x33 with its top bit clear;
            // for 0x09 it gives 0xFB, which stops the loop.
            std::memcpy(&w, texto.data() + j, 8);
            if (((w | (w - minimos)) & altos) != 0)
                break;
        }
        // Takes the rest one by one: the plain bytes before the one that stopped the fast loop, or
        // the last seven at most.
        while (j < texto.size() && llano(texto[j]))
            ++j;
        bytes.append(texto.substr(i, j - i));
        if (j == texto.size())
            break;
        // The accented letters of the Latin alphabets, the usual case, are their own bytes;
        // the first character of any other kind sends the rest of the stretch to the
        // conversion, which reads it from there as it would have.
        if (Latin1ComoAnsi())
            for (unsigned char b; (b = ByteLatin1(texto.data() + j, texto.data() + texto.size())) != 0;
                 j += 2)
                bytes += static_cast<char>(b);
        // The stretch ends at a plain byte or at the end of the text. The bytes of a multi-byte
        // UTF-8 character are at or above 0x80, so the cut cannot fall inside one.
        size_t k = j;
        while (k < texto.size() && !llano(texto[k]))
            ++k;
        // The accented letters used up the whole stretch, so there is nothing to convert and the
        // next round continues from here.
        if (k == j) {
            i = k;
            continue;
        }
        const auto ansi = plataforma::Utf8AAnsi(texto.substr(j, k - j));
        if (!ansi)
            return false;
        bytes += *ansi;
        i = k;
    }
    return true;
}

} // namespace

clsProcesadorFicheros::clsProcesadorFicheros() = default;

// Rebuilds the plain list of pointers that the searches walk, in the collection's order. It must
// follow each change to m_colFormatos: the pointers do not own their formats, and one left behind
// after a removal would dangle. The format remembered by strConstruir is dropped for the same
// reason.
void clsProcesadorFicheros::Sincronizar()
{
    AnotarCambioFormatos();
    m_ultimoFormato = nullptr;
    m_formatos.clear();
    for (const auto& v : m_colFormatos)
        m_formatos.push_back(v.Como<ClsFormato>().get());
}

// Gives nullptr for an unknown name. The format belongs to the collection, so the pointer must not
// be kept across a removal or a load.
ClsFormato* clsProcesadorFicheros::Formato(const std::string& nombre) const
{
    const Variant* v = m_colFormatos.Buscar(nombre);
    return v ? v->Como<ClsFormato>().get() : nullptr;
}

// For callers that use the format without testing for null: an unknown name raises an error, so
// the calls stay inside an Atrapar body.
ClsFormato* clsProcesadorFicheros::FormatoOError(const std::string& nombre) const
{
    return &Existente(Formato(nombre));
}

ClsFormato* clsProcesadorFicheros::Identificar(const std::string& registro) const
{
    // Formats told apart by the first character answer from it without a walk; the others
    // walk the record as ever, in the same order.
    if (registro.empty())
        return Identificar(VistaRegistro(registro));
    const auto primero = static_cast<unsigned char>(registro[0]);
    // Made at most once, and only when some format cannot decide from the first character. Later
    // formats share it.
    std::optional<VistaRegistro> vista;
    for (ClsFormato* f : m_formatos) {
        // A negative answer means that the first character does not settle it; 0 means no and
        // other values mean yes. The order of the formats counts, since the first match wins.
        int es = f->PorPrimerCaracter(primero);
        if (es < 0) {
            if (!vista)
                vista.emplace(registro);
            es = f->Identificar(*vista);
        }
        if (es)
            return f;
    }
    return nullptr;
}

ClsFormato* clsProcesadorFicheros::Identificar(const VistaRegistro& vista) const
{
    // The first format that accepts the record wins, so the order in the collection decides
    // between two that would both match.
    for (ClsFormato* f : m_formatos)
        if (f->Identificar(vista))
            return f;
    return nullptr;
}

// ---- Loading ----------------------------------------------------------------------------

bool clsProcesadorFicheros::booFSP_COL(const std::string& p_strRegistro, Coleccion& p_Datos,
                                       const std::string& p_strSeparador, int p_intCampos) const
{
    return plataforma::Atrapar("FSP_COL", [&]() -> bool {
        p_Datos.Clear();
        // The limit counts characters and not bytes, so a line with accents may take more than
        // 32767 bytes.
        if (Caracteres(p_strRegistro) > 32767)
            plataforma::Lanzar(plataforma::errDesbordamiento);
        // A separator that is empty or longer than one character is not looked for, and the whole
        // line then becomes one column.
        const bool unSeparador = Caracteres(p_strSeparador) == 1;
        std::string columna;
        size_t i = 0;
        while (i < p_strRegistro.size()) {
            // Steps by whole UTF-8 characters, so that a separator outside ASCII can match and the
            // bytes of a character are not split.
            const size_t siguiente = i + plataforma::utf8::Ancho(p_strRegistro, i);
            const std::string_view c(p_strRegistro.data() + i, siguiente - i);
            i = siguiente;
            // Tabs and line ends are dropped before the separator test, so a tab does not separate
            // columns.
            if (c == "\t" || c == "\n" || c == "\r")
                continue;
            if (unSeparador && c == p_strSeparador) {
                p_Datos.Add(std::string(SinEspacios(columna)));
                columna.clear();
            } else {
                columna.append(c);
            }
        }
        // The text after the last separator counts only if there is some: "A;;B" gives three
        // columns, while "A;B;" gives two before the filling below.
        if (!columna.empty())
            p_Datos.Add(std::string(SinEspacios(columna)));
        // Fills up to the number of columns asked for, so callers may read that many by position.
        // "A;B" with 14 asked gets twelve empty ones; extra columns are kept.
        while (p_Datos.Count() < p_intCampos)
            p_Datos.Add(std::string());
        return true;
    });
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro, Coleccion& p_Datos,
                                                   const std::string& p_strSeparador, int p_intCampos) const
{
    return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos);
}

bool clsProcesadorFicheros::booFormatos_Cargar(const std::string& p_strFichero)
{
    // The old formats go before the file is read, so a file that cannot be opened leaves the
    // object without formats. If a line fails later, the formats read so far stay but the file
    // name stays empty, and booFicheroFor_GuardarCambios then refuses to save.
    m_strFicheroFormatos.clear();
    m_colFormatos.Clear();
    Sincronizar();
    const auto lineas = LeerLineas(p_strFichero);
    if (!lineas) {
        Informar(plataforma::DescripcionError(plataforma::errFicheroNoEncontrado), "Carga Formatos");
        return false;
    }
    const bool ok = booCargarLineas(*lineas);
    // Run again after the lines because fields and tables were added to the formats since
    // booAgregarFormato last did it.
    Sincronizar();
    m_lineasCargadas.clear();
    // Lines and separator are kept together: booCopiarFormatosCargados needs both to load the same
    // formats into another object.
    if (ok) {
        m_strFicheroFormatos = p_strFichero;
        m_lineasCargadas = std::move(*lineas);
        m_separadorCargado = m_separador;
    }
    return ok;
}

bool clsProcesadorFicheros::booCopiarFormatosCargados(const clsProcesadorFicheros& p_objOrigen)
{
    // Builds this object's formats anew from the lines the other one loaded, so the two share no
    // format. Changes made to the other's formats after its load are not carried over.
    m_strFicheroFormatos.clear();
    m_colFormatos.Clear();
    m_lineasCargadas.clear();
    Sincronizar();
    // The source has no lines of a successful load to copy. This object has already been emptied
    // by then.
    if (p_objOrigen.m_lineasCargadas.empty())
        return false;
    // The same lines under the same separator load as they did, without a word.
    m_separador = p_objOrigen.m_separadorCargado;
    const bool ok = booCargarLineas(p_objOrigen.m_lineasCargadas);
    Sincronizar();
    if (ok) {
        m_strFicheroFormatos = p_objOrigen.m_strFicheroFormatos;
        m_lineasCargadas = p_objOrigen.m_lineasCargadas;
        m_separadorCargado = m_separador;
    }
    return ok;
}

bool clsProcesadorFicheros::booCargarLineas(const std::vector<std::string>& lineas)
{
    // The format that the current lines belong to. Column 1 names it on each line and column 2 is
    // either "TAB" or belongs to a field.
    std::shared_ptr<ClsFormato> formato;
    std::shared_ptr<clsTabla> tabla; // the open table
    for (const std::string& linea : lineas) {
        if (SinEspacios(linea).empty())
            continue;
        Coleccion cols;
        // At least 14 columns are asked for, so a short line still has the positions read below.
        if (!booFSP_COL(linea, cols, m_separador, 14))
            return false;
        const auto col = [&](long i) { return TextoDeValor(cols.Item(i)); };
        // A line whose first column is empty is passed over, whatever the other columns hold.
        if (col(1).empty())
            continue;
        const std::string nombre = Mayusculas(col(1));
        // Compared in upper case because booAgregarFormato stores the name that way. The lines of
        // a format must stand together: if its name comes back after another format,
        // booAgregarFormato refuses it as repeated and the load fails.
        if (!formato || nombre != formato->strNombre()) {
            // A new format may not begin while the open table still waits for fields.
            if (tabla && tabla->intCamposEsperados > 0) {
                Informar("La tabla" + tabla->strNombre() + "no ha sido cargado correctamente",
                         "Preocesador Ficheros");
                return false;
            }
            if (!booAgregarFormato(col(1)))
                return false;
            // The format just added is the last one in the collection.
            formato = m_colFormatos.Item(m_colFormatos.Count()).Como<ClsFormato>();
        }
        if (Mayusculas(col(2)) == "TAB") {
            // A table still short of the fields it announced would silently change the layout.
            if (tabla && tabla->intCamposEsperados > 0) {
                Informar("La tabla" + tabla->strNombre() + "no ha sido cargado correctamente",
                         "Procesador Ficheros");
                return false;
            }
            auto t = std::make_shared<clsTabla>();
            t->AsignarPropiedades(cols);
            // A table line without a name opens nothing and closes the table before it: the
            // saver writes one after a table without fields and for a format without elements.
            tabla = nullptr;
            if (t->strNombre().empty())
                continue;
            // A table name is checked against the same collection that holds the fields, so a
            // table cannot take the name of a field.
            if (formato->colCampos().Existe(t->strNombre())) {
                Informar(plataforma::DescripcionError(plataforma::errClaveDuplicada), "Agregar Tabla");
                return false;
            }
            formato->AgregarTabla(t);
            tabla = t;
            continue;
        }
        if (tabla) {
            // A table that expects no more fields refuses the line (it is lost) and closes.
            if (tabla->intCamposEsperados <= 0) {
                tabla->AgregarCampo(cols, false);
                tabla = nullptr;
                continue;
            }
            // The count goes in as the fields still expected and is read back after the call. At
            // zero or below the table closes, and the next line belongs to the format again.
            int restantes = tabla->intCamposEsperados;
            formato->AgregarCampoTabla(tabla->strNombre(), cols, restantes);
            if (restantes <= 0)
                tabla = nullptr;
            continue;
        }
        // A name already in the format is reported by the format and the line is dropped.
        formato->booAgregarCampo(cols, false);
    }
    // The end of the file closes the last table as a new table or format would, so an incomplete
    // one fails here too.
    if (tabla && tabla->intCamposEsperados > 0) {
        Informar("La tabla" + tabla->strNombre() + "no ha sido cargado correctamente", "Procesador Ficheros");
        return false;
    }
    // This step waits until the lines are all in, because a format can still receive fields until
    // then. One format that fails it fails the load.
    for (const auto& v : m_colFormatos)
        if (!v.Como<ClsFormato>()->booAgregar_LngIni_Campos())
            return false;
    return true;
}

std::string clsProcesadorFicheros::strNombreFormato(long p_intFormato) const
{
    // Formats count from 1. A number outside the range gives an empty name without a message, so a
    // caller can walk the names until one comes back empty.
    if (p_intFormato < 1 || p_intFormato > m_colFormatos.Count())
        return {};
    return m_colFormatos.Item(p_intFormato).Como<ClsFormato>()->strNombre();
}

long clsProcesadorFicheros::lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                             const std::string& p_strCampo) const
{
    // An unknown format is reported under this title and gives 0.
    return plataforma::Atrapar("Longitud Campo", 0L, [&]() -> long {
        return FormatoOError(p_strFormato)->lngLongitudCampo(p_strTabla, p_strCampo);
    });
}

long clsProcesadorFicheros::lngContadorCampo(const std::string& p_strFormato,
                                             const std::string& p_strCampo) const
{
    return plataforma::Atrapar("Contador Campo", 0L, [&]() -> long {
        return FormatoOError(p_strFormato)->lngContadorCampo(p_strCampo);
    });
}

// ---- Building ---------------------------------------------------------------------------

std::string clsProcesadorFicheros::strConstruir(const std::string& tipo, const Coleccion& datos,
                                                const std::string& fuente,
                                                const std::string& tituloFormato) const
{
    // The common path of strMAC_FTO, strMAO_FTO and strCOL_FTO; fuente is the word that tells
    // ConstruirEn which of them is asking. An empty text is the one sign of failure, whether for
    // missing data, an unknown format or a field that could not be built.
    return plataforma::Atrapar(tituloFormato, std::string(), [&]() -> std::string {
        const auto nombre = [&] { return Mayusculas(SinEspacios(tipo)); };
        if (datos.Count() == 0) {
            Informar("Intenta generar un registro del tipo '" + nombre() + "' sin datos.",
                     "Generar Registro");
            return {};
        }
        // Records of one kind come one after another: the name asked last finds its format
        // without folding the name and looking it up again.
        const ClsFormato* f = m_ultimoFormato;
        // The name is compared as it was given: "abc" after "ABC" misses the remembered one and is
        // looked up again. These members change inside a const method, so two threads must not
        // build with the same object at once.
        if (!f || tipo != m_ultimoTipo) {
            f = Formato(nombre());
            m_ultimoFormato = f;
            // A name that was not found is not remembered, so the next call looks it up again.
            m_ultimoTipo = f ? tipo : std::string();
        }
        if (!f) {
            Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), tituloFormato);
            Informar("No se encuentra el formato '" + nombre() + "'.", "Generar registro");
            return {};
        }
        std::string r;
        // Takes the space in one go, so that adding field after field need not move the text.
        r.reserve(f->Reserva());
        // Every field writes exactly its real length, so a record that was built is whole.
        if (!f->ConstruirEn(r, datos, fuente))
            return {};
        return r;
    });
}

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& p_strTipo, const Coleccion& p_Datos) const
{
    return strConstruir(p_strTipo, p_Datos, "MAC", "MAC_FTO");
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strRegistro,
                                                      const Coleccion& p_Datos) const
{
    return strMAC_FTO(p_strRegistro, p_Datos);
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& p_strTipo, const Coleccion& p_Datos) const
{
    return strConstruir(p_strTipo, p_Datos, "MAO", "MAO_FTO");
}

std::string clsProcesadorFicheros::strCOL_FTO(const std::string& p_strTipo, const Coleccion& p_Datos) const
{
    return strConstruir(p_strTipo, p_Datos, "COL", "strCOL_FTO");
}

bool clsProcesadorFicheros::booEscribirLineas(const std::string& fichero, const Coleccion& datos,
                                              bool sinSalto, bool registros) const
{
    // Everything is converted first: a line that cannot be written fails the file, which is
    // then left as it was, rather than a file with a missing or empty record.
    std::string bytes;
    // Lines count from 1, as the messages show them.
    long n = 0;
    for (const auto& v : datos) {
        ++n;
        // A text is read where it stands; only a value that is no text (an object) has no
        // text to write.
        std::optional<std::string> leido;
        const std::string* texto = v.SiTexto();
        if (!texto) {
            // The conversion error is silenced here so that the message below can say which line
            // holds the wrong value.
            leido = plataforma::Callar(std::optional<std::string>(),
                                       [&] { return std::optional<std::string>(TextoDeValor(v)); });
            if (!leido) {
                Informar(Fila(n) + plataforma::DescripcionError(plataforma::errTiposNoCoinciden), "COL_FXT");
                return false;
            }
            texto = &*leido;
        }
        std::string motivo;
        // The line end is left out just for the last line and just when sinSalto is set: with
        // three lines, the first two keep theirs.
        if (!booAnadirLinea(fichero, n, *texto, registros, !(sinSalto && n == datos.Count()), bytes,
                            motivo)) {
            Informar(motivo, "COL_FXT");
            return false;
        }
    }
    // The old content is lost at this point, which is why the conversion comes first. An empty
    // collection gets here as well and leaves a file of zero bytes.
    std::ofstream out(plataforma::ResolverRuta(fichero), std::ios::binary | std::ios::trunc);
    if (!out) {
        Informar(plataforma::DescripcionError(plataforma::errRutaNoEncontrada), "COL_FXT");
        return false;
    }
    out << bytes;
    // Closing flushes what is buffered, so a write that fails only then is still seen by the test
    // below.
    out.close();
    if (!out) {
        Informar(plataforma::DescripcionError(plataforma::errPermisoDenegado), "COL_FXT");
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booAnadirLinea(const std::string& p_strFichero, long p_lngLinea,
                                           std::string_view p_strTexto, bool p_booRegistro, bool p_booSalto,
                                           std::string& p_Bytes, std::string& p_strMotivo) const
{
    // An empty text is refused only among records, because the builders return one when they fail.
    // Reports pass false and may have blank lines.
    if (p_booRegistro && p_strTexto.empty()) {
        p_strMotivo =
            Fila(p_lngLinea) + "el registro está vacío; no se escribe el fichero '" + p_strFichero + "'.";
        return false;
    }
    // The length before the line lets a failed conversion be undone, since AnadirAnsi may already
    // have added the part before the bad character.
    const size_t antes = p_Bytes.size();
    if (!AnadirAnsi(p_strTexto, p_Bytes)) {
        p_Bytes.resize(antes);
        p_strMotivo = Fila(p_lngLinea) + "el carácter '" + plataforma::PrimerCaracterSinAnsi(p_strTexto) +
                      "' no se puede escribir en el fichero '" + p_strFichero + "'.";
        return false;
    }
    if (p_booSalto)
        p_Bytes += "\r\n";
    return true;
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& p_strFichero, const Coleccion& p_Datos) const
{
    return booCOL_FTX(p_strFichero, p_Datos, false);
}

bool clsProcesadorFicheros::booCOL_FTX(const std::string& p_strFichero, const Coleccion& p_Datos,
                                       bool p_booSinSaltoL) const
{
    return booEscribirLineas(p_strFichero, p_Datos, p_booSinSaltoL, true);
}

std::string clsProcesadorFicheros::strCUR_FIC(Currency p_curValor, int p_intDecimal,
                                              const std::string& p_strSeparadorDecimales, bool) const
{
    return plataforma::Atrapar("strCUR_FIC", std::string(), [&]() -> std::string {
        // There is at least one decimal: asking for 0 or fewer gives one.
        const int d = std::max(1, p_intDecimal);
        // The amount is written without its sign, which is put back at the end, so the cut at the
        // separator works on digits alone.
        const bool negativo = p_curValor < Currency();
        const Currency a = negativo ? -p_curValor : p_curValor;
        // Currency holds four decimals, so the rounding stops there. With two decimals 12.345
        // becomes "12,35", the half going away from zero.
        std::string s = a.redondearMitadLejosDeCero(std::min(d, 4)).aTextoFijo(std::min(d, 4), ',');
        // Decimals beyond the fourth are zeros: with six asked, 12.345 gives "12,3450" and then
        // "00".
        if (d > 4)
            s += std::string(static_cast<size_t>(d - 4), '0');
        // Finds the comma from the right: "12,35" has five characters, less 2 decimals less 1, so
        // it is at index 2. An empty separator leaves the digits joined, as in "1235".
        const size_t punto = s.size() - static_cast<size_t>(d) - 1;
        s = s.substr(0, punto) + p_strSeparadorDecimales + s.substr(punto + 1);
        return negativo ? "-" + s : s;
    });
}

std::string clsProcesadorFicheros::strLNG_FIC(long p_lngValor) const
{
    return std::to_string(p_lngValor);
}

std::string clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) const
{
    // Both "S" here and the "X" of strBOO_FIC_X are read back as true by booFTO_ExtraerCampo.
    return p_booValor ? "S" : "N";
}

std::string clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) const
{
    return p_booValor ? "X" : " ";
}

// ---- Splitting ----------------------------------------------------------------------------

bool clsProcesadorFicheros::booFTO_COL(const std::string& p_strRegistro, Coleccion& p_Datos) const
{
    return plataforma::Atrapar("FTO_COL", [&]() -> bool {
        // Emptied before the search, so a record of no known format leaves no values of the
        // previous one. That case returns false without a message.
        p_Datos.Clear();
        const ClsFormato* f = Identificar(p_strRegistro);
        return f && f->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    });
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& p_strRegistro,
                                                        Coleccion& p_Datos) const
{
    return booFTO_COL(p_strRegistro, p_Datos);
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& p_strRegistro, Coleccion& p_Datos,
                                       std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_MAC", [&]() -> bool {
        const VistaRegistro vista(p_strRegistro);
        const ClsFormato* f = nullptr;
        // A name given by the caller is used as it is, and the record is not checked against it.
        // With an empty name the record is identified and the name found goes back to the caller.
        // A loop over mixed records must therefore empty the name before each call.
        if (!p_strFormato.empty()) {
            f = Formato(p_strFormato);
        } else {
            f = Identificar(vista);
            if (f)
                p_strFormato = f->strNombre();
        }
        if (!f) {
            p_Datos.Clear();
            // A name is still there at this point only if the caller gave one that does not exist,
            // which is an error. A record that matched no format just returns false.
            if (!p_strFormato.empty())
                plataforma::Lanzar(plataforma::errLlamadaNoValida);
            return false;
        }
        return f->CargarMAC(vista, p_Datos);
    });
}

bool clsProcesadorFicheros::booFTO_MAO(const std::string& p_strRegistro, Coleccion& p_Datos,
                                       std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_MAO", [&]() -> bool {
        p_Datos.Clear();
        // Here the name is a result only: what the caller passed is thrown away and the record is
        // identified each time, unlike in booFTO_MAC.
        p_strFormato.clear();
        const ClsFormato* f = Identificar(p_strRegistro);
        if (!f)
            return false;
        p_strFormato = f->strNombre();
        return f->booCargar_Maestro(p_strRegistro, p_Datos, "MAO");
    });
}

namespace
{
// What a top-level field's Trozo gives, at its place.
std::string_view Cortar(std::string_view registro, size_t ascii, const VistaRegistro& vista, long inicio,
                        long largo)
{
    // A field without a valid start or length gives an empty text.
    if (inicio < 1 || largo <= 0)
        return {};
    const size_t desde = static_cast<size_t>(inicio - 1);
    // Positions count characters. Inside the leading ASCII part a character is one byte, so the
    // cut is direct; beyond it the view has to walk. In "AB12é5" that part is 4 long: start 3 with
    // length 2 ends at 4 and is cut here, while start 5 goes to the view.
    if (desde + static_cast<size_t>(largo) <= ascii)
        return registro.substr(desde, static_cast<size_t>(largo));
    return vista.Trozo(inicio, largo);
}
} // namespace

void clsProcesadorFicheros::Planear(PlanObjeto& p_Plan) const
{
    // Ties the plan to this object and to the current state of its formats, which
    // booFTO_MAO_Objeto compares before it trusts the plan. The object and properties asked for
    // are the caller's and stay as they are.
    p_Plan.motor = this;
    p_Plan.cambios = lngCambiosFormatos();
    p_Plan.tipos.clear();
    p_Plan.identificados.clear();
    // One entry for each format, at the same index as in m_formatos. They start unresolved, and
    // PlanearFormato fills one when the first record of that format comes.
    p_Plan.formatos.assign(m_formatos.size(), PlanObjeto::Formato());
    // Gathers the places of the fields that define the type over the formats, each place once. If
    // three formats tell themselves apart by positions 1 and 2, a single place with start 1 and
    // length 2 remains. The first member of the place is not used for these.
    for (const ClsFormato* f : m_formatos)
        for (const ClsCampo* c : f->Campos())
            if (c->booDefineTipo()) {
                // Formats mostly tell themselves apart by one field in one place.
                const PlanObjeto::Lugar l{0, c->lngPosicionInicial(0), c->lngLongRealCampo()};
                if (std::none_of(p_Plan.tipos.begin(), p_Plan.tipos.end(),
                                 [&](const auto& t) { return t.inicio == l.inicio && t.largo == l.largo; }))
                    p_Plan.tipos.push_back(l);
            }
}

void clsProcesadorFicheros::PlanearFormato(PlanObjeto& p_Plan, size_t p_intFormato) const
{
    // As the format's empty map by object is made: fields alone, each object and property once.
    PlanObjeto::Formato& plan = p_Plan.formatos[p_intFormato];
    // Marked first, so a format that leaves early below is not studied again for each record. It
    // then stays with llano false, which makes booFTO_MAO_Objeto return false for it.
    plan.resuelto = true;
    plan.llano = false;
    plan.lugares.clear();
    const ClsFormato& f = *m_formatos[p_intFormato];
    // The counts differ when the format holds something besides simple fields, such as a table,
    // and the plan does not cover that.
    if (static_cast<size_t>(f.colCampos().Count()) != f.Campos().size())
        return;
    bool objeto = false;
    Coleccion vistos; // "object" + NUL + "property", compared without case as the map's keys
    for (const ClsCampo* c : f.Campos()) {
        if (c->strObjeto().empty() || c->strPropiedad().empty())
            continue;
        // A pair that appears twice rules the format out, even when it belongs to another object
        // than the one asked for. The NUL keeps "AB" with "C" apart from "A" with "BC".
        if (!vistos.AddSiNoExiste(Variant(), c->strObjeto() + '\0' + c->strPropiedad()))
            return;
        if (!IgualesSinCaso(c->strObjeto(), p_Plan.strObjeto))
            continue;
        objeto = true;
        // k is the property's place in the caller's list and so the slot its text goes to. A
        // property listed twice gets two places.
        for (size_t k = 0; k < p_Plan.colPropiedades.size(); ++k)
            if (IgualesSinCaso(c->strPropiedad(), p_Plan.colPropiedades[k]))
                plan.lugares.push_back({k, c->lngPosicionInicial(0), c->lngLongRealCampo()});
    }
    // In record order, a record not in ASCII is walked once.
    std::stable_sort(plan.lugares.begin(), plan.lugares.end(),
                     [](const auto& a, const auto& b) { return a.inicio < b.inicio; });
    // True as soon as the object appears in the format, even if none of the properties asked for
    // do; the texts then all stay without a value.
    plan.llano = objeto;
}

bool clsProcesadorFicheros::booFTO_MAO_Objeto(std::string_view p_strRegistro, PlanObjeto& p_Plan,
                                              std::vector<std::optional<std::string_view>>& p_Textos,
                                              const std::string*& p_strFormato) const
{
    // A plan made for another object, or before the formats changed, is made again. Its indices
    // would otherwise point at the wrong format.
    if (p_Plan.motor != this || p_Plan.cambios != lngCambiosFormatos())
        Planear(p_Plan);
    const VistaRegistro vista(p_strRegistro);
    // Measured once for each record, so that each cut can tell by itself whether bytes and
    // characters coincide.
    const size_t ascii = plataforma::utf8::PrefijoAscii(p_strRegistro);
    // The format depends only on the texts of the telling fields: the last ones seen are kept.
    std::string& clave = p_Plan.clave;
    clave.clear();
    for (const auto& l : p_Plan.tipos) {
        const std::string_view t = Cortar(p_strRegistro, ascii, vista, l.inicio, l.largo);
        const size_t n = t.size();
        // The length goes before each text so that different texts cannot run together into one
        // key: "AB" and "C" give 2AB1C, while "A" and "BC" give 1A2BC.
        clave.append(reinterpret_cast<const char*>(&n), sizeof n).append(t);
    }
    // -2 means that this key has not been seen, and -1 that it was seen and no format took it.
    // Remembering -1 as well spares the search for repeated records of an unknown kind.
    long indice = -2;
    for (const auto& [texto, formato] : p_Plan.identificados)
        if (texto == clave) {
            indice = formato;
            break;
        }
    if (indice == -2) {
        indice = -1;
        // The same order and the same first match as Identificar, but the index is needed here to
        // reach the plan of the format.
        for (size_t i = 0; i < m_formatos.size(); ++i)
            if (m_formatos[i]->Identificar(vista)) {
                indice = static_cast<long>(i);
                break;
            }
        // A few record kinds follow one another in a file.
        if (p_Plan.identificados.size() >= 8)
            p_Plan.identificados.erase(p_Plan.identificados.begin());
        // The list holds eight keys at most. When it is full the one added first makes room,
        // however recently it was used.
        p_Plan.identificados.emplace_back(clave, indice);
    }
    if (indice < 0)
        return false;
    const size_t i = static_cast<size_t>(indice);
    if (!p_Plan.formatos[i].resuelto)
        PlanearFormato(p_Plan, i);
    const PlanObjeto::Formato& plan = p_Plan.formatos[i];
    // False without a message also covers a format the plan cannot serve, so a caller may still
    // get its values through booFTO_MAO.
    if (!plan.llano)
        return false;
    // A slot left at nullopt means that the format has no such property, while an empty view means
    // a field with no text. The views can point into the record, which must outlive them.
    p_Textos.assign(p_Plan.colPropiedades.size(), std::nullopt);
    for (const auto& l : plan.lugares)
        p_Textos[l.propiedad] = Cortar(p_strRegistro, ascii, vista, l.inicio, l.largo);
    // Points at the name inside the format and saves a copy for each record. It must not be used
    // after the formats change.
    p_strFormato = &m_formatos[i]->strNombre();
    return true;
}

bool clsProcesadorFicheros::booFTO_MAP(const std::string& p_strRegistro, Coleccion& p_Datos) const
{
    return plataforma::Atrapar("FTO_MAP", [&]() -> bool {
        p_Datos.Clear();
        const ClsFormato* f = Identificar(p_strRegistro);
        return f && f->booCargar_Maestro(p_strRegistro, p_Datos, "MAP");
    });
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& p_strRegistro, Coleccion& p_Datos,
                                                    const std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_Campos ValoresCOL", [&]() -> bool {
        // An empty name means that the record is identified. If nothing matches, the result is
        // false without a message, while a given name that does not exist raises an error.
        const ClsFormato* f = p_strFormato.empty() ? Identificar(p_strRegistro) : FormatoOError(p_strFormato);
        return f && f->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    });
}

std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                       const std::string& p_strNombre,
                                                       const std::string& p_strTabla, int p_intNumFila,
                                                       const std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_ExtraerCampo", std::string(), [&]() -> std::string {
        const ClsFormato* f = p_strFormato.empty() ? Identificar(p_strRegistro) : FormatoOError(p_strFormato);
        // A record of no known format gives an empty text, the same as a blank field; the callers
        // that read numbers then see 0.
        if (!f)
            return {};
        return f->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    });
}

long clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                const std::string& p_strNombre, const std::string& p_strTabla,
                                                int p_intNumFila) const
{
    return plataforma::Atrapar("FTO_ExtraerCampo", 0L, [&]() -> long {
        // The format name is left empty, so the record is identified again for each field read
        // this way.
        const std::string t(
            SinEspacios(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, "")));
        // A blank field counts as 0, and so does a record that was not identified.
        if (t.empty())
            return 0;
        std::string_view d = t;
        const bool negativo = d[0] == '-';
        if (d[0] == '+' || d[0] == '-')
            d.remove_prefix(1);
        // A sign with no digits after it is a type error, as is a character other than a digit.
        if (d.empty() || !SoloDigitos(d))
            plataforma::Lanzar(plataforma::errTiposNoCoinciden);
        long long n = 0;
        for (char c : d) {
            n = n * 10 + (c - '0');
            // Tested at each digit, so a long run of digits cannot overflow n. The limit is one
            // above the largest positive value because -2147483648 is valid.
            if (n > 2147483648LL)
                plataforma::Lanzar(plataforma::errDesbordamiento);
        }
        n = negativo ? -n : n;
        // Catches the one value the loop lets through without a minus sign, 2147483648.
        if (n > 2147483647LL)
            plataforma::Lanzar(plataforma::errDesbordamiento);
        return static_cast<long>(n);
    });
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                const std::string& p_strNombre, const std::string& p_strTabla,
                                                int p_intNumFila) const
{
    // Lower case is accepted too. A blank field, another text or an unknown format all give false.
    const std::string t = Mayusculas(
        SinEspacios(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, "")));
    return t == "X" || t == "S";
}

Currency clsProcesadorFicheros::curLeerImporte(const std::string& p_strRegistro,
                                               const std::string& p_strNombre, const std::string& p_strTabla,
                                               int p_intNumFila) const
{
    // Raises its errors instead of reporting them; the two public methods that call it do so
    // inside Atrapar.
    const std::string t(
        SinEspacios(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, "")));
    if (t.empty())
        return Currency();
    // The decimal separator in a record is a point here, whatever separator strCUR_FIC was given
    // when writing.
    const auto c = Currency::desdeTexto(t, '.');
    if (!c)
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return *c;
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                           const std::string& p_strNombre,
                                                           const std::string& p_strTabla,
                                                           int p_intNumFila) const
{
    return plataforma::Atrapar("FTO_ExtraerCampo", Currency(), [&] {
        return curLeerImporte(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    });
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                    const std::string& p_strNombre,
                                                    const std::string& p_strTabla, int p_intNumFila,
                                                    bool p_booImporte) const
{
    return plataforma::Atrapar("FTO_ExtraerCampo", Currency(), [&] {
        const Currency c = curLeerImporte(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
        // Without the flag the amount is returned as read; with it the field is taken as cents.
        if (!p_booImporte || c.esCero())
            return c;
        // Cents to units, kept to four decimals with halves to even.
        const int64_t v = c.diezMilesimas();
        int64_t q = v / 100, r = v % 100;
        // The remainder has the sign of v, hence the tests on both sides. With v at 150, q is 1
        // and r is 50: 1 is odd, so it goes up to 2. With v at 50, q is 0 and stays.
        if (r > 50 || r < -50 || ((r == 50 || r == -50) && (q % 2 != 0)))
            q += v < 0 ? -1 : 1;
        return Currency::desdeDiezMilesimas(q);
    });
}

bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                                const std::string& p_strNombreCampo,
                                                const std::string& p_strTabla, int p_intNumFila,
                                                const std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_AsignarValor", [&]() -> bool {
        const ClsFormato* f = p_strFormato.empty() ? Identificar(p_strRegistro) : FormatoOError(p_strFormato);
        // The record is changed in place. It is identified before the change, so the new value has
        // no part in choosing the format.
        return f && f->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila);
    });
}

long clsProcesadorFicheros::lngNumFilasTabla(const std::string& p_strFormato,
                                             const std::string& p_strTabla) const
{
    // There is no record here to identify the format from, so a name is required.
    if (p_strFormato.empty()) {
        Informar("Nombre de Formato vácio", "Número Filas Tabla");
        return 0;
    }
    const ClsFormato* f = nullptr;
    // Only the lookup is guarded. When it fails, f is still null and 0 is returned before it is
    // used.
    if (!plataforma::Atrapar("Número Filas Tabla ", [&] { f = FormatoOError(p_strFormato); }))
        return 0;
    return f->lngNumFilasTabla(p_strTabla);
}

void clsProcesadorFicheros::TratarFicheroDatos(const std::string& p_strFichero, Coleccion& p_Contenedor) const
{
    plataforma::Atrapar("Tratamiento Datos", [&] {
        p_Contenedor.Clear();
        // Carried from line to line: booSecuenciaRegistro gets it with each record type and
        // decides whether that record may follow.
        std::string estado = " ";
        const auto lineas = LeerLineas(p_strFichero);
        if (!lineas)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        for (const std::string& l : *lineas) {
            if (SinEspacios(l).empty())
                continue;
            // A new collection for each line, because the container keeps this very object and the
            // next line must not overwrite it.
            auto textos = NuevaColeccion();
            // A line of no known format ends the reading, and the records before it stay. A line
            // without values or out of sequence is just passed over.
            if (!booFTO_COL(l, *textos))
                break;
            if (textos->Count() == 0)
                continue;
            // The first value of the record is taken as its type, for both the sequence check and
            // the title.
            const std::string tipo = TextoDeValor(textos->Item(1L));
            if (!booSecuenciaRegistro(tipo, estado))
                continue;
            // Each accepted record adds four items: a rule, its title, another rule and the
            // collection of its values. A reader of the container must expect texts and
            // collections mixed.
            p_Contenedor.Add(kRaya);
            p_Contenedor.Add("    Formato: " + tipo);
            p_Contenedor.Add(kRaya);
            p_Contenedor.Add(textos);
        }
    });
}

// ---- Verification -------------------------------------------------------------------------

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& p_strRegistro, Coleccion& p_Errores,
                                                     std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_Validar", [&]() -> bool {
        // The name is a result only and stays empty when no format matches. Errors are added to
        // p_Errores without clearing it, so a caller can gather those of several records.
        p_strFormato.clear();
        const ClsFormato* f = Identificar(p_strRegistro);
        if (!f) {
            p_Errores.Add(std::string(kNoPertenece));
            return false;
        }
        p_strFormato = f->strNombre();
        return f->booVerificarRegistro(p_strRegistro, p_Errores);
    });
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& p_strRegistro, Coleccion& p_Errores) const
{
    // The name of the format found is not needed here and is dropped.
    std::string f;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, f);
}

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& p_strRegistro, Coleccion& p_Errores) const
{
    return booFTO_Validar(p_strRegistro, p_Errores);
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& p_strRegistro,
                                                           Coleccion& p_Errores,
                                                           std::string& p_strFormato) const
{
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato);
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& p_strRegistro, Coleccion& p_Errores,
                                                     const std::string& p_strFormato) const
{
    return plataforma::Atrapar("FTO_VerificarRegistro", [&]() -> bool {
        // Checks against the format the caller names and does not identify the record. An unknown
        // name is reported and also noted among the errors.
        const ClsFormato* f = Formato(p_strFormato);
        if (!f) {
            Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), "FTO_VerificarRegistro");
            p_Errores.Add(std::string(kNoPertenece));
            return false;
        }
        if (f->booVerificarRegistro(p_strRegistro, p_Errores))
            return true;
        // Added after the errors of the fields, so a failed record always ends its list with this
        // general line.
        p_Errores.Add(std::string(kNoPertenece));
        return false;
    });
}

bool clsProcesadorFicheros::booValidarCampo(const Coleccion& p_Datos, Coleccion& p_Errores,
                                            const std::string& p_strCampo) const
{
    // A description without a known format is not valid; the editor shows no box for it.
    return plataforma::Callar(false, [&] {
        // The description carries the name of its format under this key. A missing key raises an
        // error, which Callar turns into false.
        const ClsFormato* f = Formato(TextoDeValor(p_Datos.Item(std::string_view("FOR_NOM"))));
        return f && f->booValidarCampo(p_Datos, p_Errores, p_strCampo);
    });
}

// ---- Editing ------------------------------------------------------------------------------

bool clsProcesadorFicheros::booAgregarFormato(const std::string& p_strFormato)
{
    // The same trimmed, upper-case name serves as the key and as the format's own name. The rest
    // of the class relies on this when it compares the two.
    const std::string nombre = Mayusculas(SinEspacios(p_strFormato));
    if (nombre.empty())
        return false;
    if (m_colFormatos.Existe(nombre)) {
        Informar("Ya hay un formato con el mismo código", "Error del Formato");
        return false;
    }
    // The name is new, so only exhausted memory can stop the addition: its number is shown.
    const long numero = plataforma::Callar(static_cast<long>(plataforma::errMemoria), [&] {
        auto f = std::make_shared<ClsFormato>();
        f->strNombre(nombre);
        m_colFormatos.Add(f, nombre);
        // Refreshes the pointer list at once, so the new format takes part in searches from here
        // on, last in order.
        Sincronizar();
        return 0L;
    });
    if (numero != 0) {
        Informar("Error " + std::to_string(numero), "Error del Formato");
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& p_strFormato)
{
    if (!m_colFormatos.Existe(p_strFormato)) {
        Informar("No existe " + p_strFormato + "' en la Colección de Formatos", "Error del Formato");
        return false;
    }
    m_colFormatos.Remove(std::string_view(p_strFormato));
    // Must come straight after the removal: until then m_formatos still holds a pointer to the
    // format just taken out.
    Sincronizar();
    return true;
}

bool clsProcesadorFicheros::booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo)
{
    const long pos = m_colFormatos.Indice(p_strViejo);
    if (pos == 0) {
        Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), "Modificar Formato");
        return false;
    }
    const std::string nuevo = Mayusculas(SinEspacios(p_strNuevo));
    // The old name is still in the collection, so giving a format the name it already has is
    // refused as repeated.
    if (m_colFormatos.Existe(nuevo)) {
        Informar(plataforma::DescripcionError(plataforma::errClaveDuplicada), "Modificar Formato");
        Informar("El Formato " + p_strNuevo + " definido existe", "Error del Formato");
        return false;
    }
    auto f = m_colFormatos.Item(pos).Como<ClsFormato>();
    // Inserts the format under its new key before the old entry, which moves to pos + 1 and is
    // then removed. With A, B, C and pos 2 this gives A, N, B, C and then A, N, C. Keeping the
    // place matters because the first matching format wins.
    m_colFormatos.Add(f, nuevo, pos);
    m_colFormatos.Remove(pos + 1);
    f->strNombre(nuevo);
    Sincronizar();
    return true;
}

bool clsProcesadorFicheros::booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo,
                                         const Coleccion& p_Datos, bool p_booBorrar)
{
    ClsFormato* f = Formato(p_strFormato);
    if (!f) {
        plataforma::MsgBox("No se encuentra el formato '" + p_strFormato + "'");
        return false;
    }
    // The arguments are tested in order: the delete flag wins over the rest, then a field name
    // means a change, and an empty name adds a new field.
    if (p_booBorrar)
        return f->booBorrarCampo(p_strCampo);
    if (!p_strCampo.empty())
        return f->booModificarCampo(p_strCampo, p_Datos);
    return f->booAgregarCampo(p_Datos, true);
}

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo)
{
    ClsFormato* f = Formato(p_strFormato);
    // Unlike most lookups here, this one tells the user twice: once with the error text and once
    // with the name that was not found.
    if (!f) {
        Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), "Insertar Campo Vacio");
        plataforma::MsgBox("No se encuentra el formato '" + p_strFormato + "'");
        return;
    }
    f->AgregarCampoVacio(p_strCampo);
}

// ---- Saving -------------------------------------------------------------------------------

bool clsProcesadorFicheros::booFormatos_Guardar(const std::string& p_strFichero) const
{
    return plataforma::Atrapar("Guardar Formatos", [&]() -> bool {
        // The lines of all formats are gathered before the file is touched, so a format that
        // cannot be written leaves the old file as it was.
        Coleccion lineas;
        for (const ClsFormato* f : m_formatos)
            if (!f->booFicheroFormato(m_separador, lineas))
                return false;
        return booGenerarFichero(p_strFichero, lineas);
    });
}

bool clsProcesadorFicheros::booFicheroFor_Guardar(const std::string& p_strFichero) const
{
    if (p_strFichero.empty()) {
        Informar("No se pueden abrir el fichero '" + p_strFichero + " ' nombre Vacío", "Guardar Cambios");
        return false;
    }
    return booFormatos_Guardar(p_strFichero);
}

bool clsProcesadorFicheros::booFicheroFor_GuardarCambios() const
{
    // The name is set only by a successful load or copy, so formats built by hand have to be saved
    // with an explicit name.
    if (m_strFicheroFormatos.empty()) {
        Informar("No se pueden guardar los cambios si no se ha cargado previamente el formato",
                 "Guardar Cambios");
        return false;
    }
    return booFormatos_Guardar(m_strFicheroFormatos);
}

bool clsProcesadorFicheros::booTratarFicheroFor(const std::string& p_strFichero)
{
    if (p_strFichero.empty()) {
        Informar("No se pueden abrir el fichero '" + p_strFichero + " ' nombre Vacío", "Guardar Cambios");
        return false;
    }
    return booFormatos_Cargar(p_strFichero);
}

// ---- Listing ------------------------------------------------------------------------------

void clsProcesadorFicheros::ColeccionFormato(Coleccion& p_Datos) const
{
    // Names come out in the order of the collection, so the item at position n is also what
    // strNombreFormato gives for n.
    p_Datos.Clear();
    for (const ClsFormato* f : m_formatos)
        p_Datos.Add(f->strNombre());
}

void clsProcesadorFicheros::ListaTiposDeCampo(Coleccion& p_Col) const
{
    ClsCampo().ObtenerListaTipos(p_Col);
}

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(Coleccion& p_Datos) const
{
    p_Datos.Clear();
    bool ok = true;
    for (const ClsFormato* f : m_formatos)
        ok = f->booExiste_Si_No_Tabla(p_Datos) && ok;
    return ok;
}

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& p_strFormato, Coleccion& p_Lista) const
{
    return plataforma::Atrapar("Grid Campos",
                               [&]() -> bool { return FormatoOError(p_strFormato)->booGridCampos(p_Lista); });
}

void clsProcesadorFicheros::ResumenFormatos(Coleccion& p_Lista) const
{
    p_Lista.Clear();
    for (const ClsFormato* f : m_formatos)
        f->booGridCampos(p_Lista);
}

void clsProcesadorFicheros::ObtenerDatosFormato(const std::string& p_strFormato, Coleccion& p_Datos) const
{
    plataforma::Atrapar("Obtener Datos Formato",
                        [&] { FormatoOError(p_strFormato)->ObtenerDatosFormato(p_Datos); });
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& p_strFor, Coleccion& p_Maestro,
                                                  Coleccion& p_colList) const
{
    return plataforma::Atrapar("Listbox_MAO", [&]() -> bool {
        return FormatoOError(p_strFor)->booLstbox_Maestro_For(p_Maestro, p_colList);
    });
}

bool clsProcesadorFicheros::booObtenerInformeFormatos(const std::string& formato, Coleccion& lineas) const
{
    return plataforma::Atrapar("Obtener informe", [&]() -> bool {
        lineas.Clear();
        // An empty name asks for the report of all formats. A name that matches none gives no
        // lines and still returns true.
        const std::string buscado = Mayusculas(SinEspacios(formato));
        for (const ClsFormato* f : m_formatos)
            if (buscado.empty() || f->strNombre() == buscado)
                f->ObtenerInforme(lineas);
        return true;
    });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& p_strFormato) const
{
    return plataforma::Atrapar("Impresión de Formatos", [&]() -> bool {
        // A given name prints one report. With a blank name the formats are printed one by one,
        // each finished on its own.
        if (!SinEspacios(p_strFormato).empty()) {
            Coleccion lineas;
            return booObtenerInformeFormatos(p_strFormato, lineas) && booCOL_IMP(lineas, true);
        }
        bool ok = true;
        for (const ClsFormato* f : m_formatos) {
            Coleccion lineas;
            // ok stands last so that the remaining formats are still printed after one has failed.
            ok = booObtenerInformeFormatos(f->strNombre(), lineas) && booCOL_IMP(lineas, true) && ok;
        }
        return ok;
    });
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& p_strFormato,
                                                 const std::string& p_strFichero) const
{
    return plataforma::Atrapar("Fichero de Formatos", [&]() -> bool {
        Coleccion lineas;
        if (!booObtenerInformeFormatos(p_strFormato, lineas))
            return false;
        // Written as plain lines and not as records, so blank lines in the report do not make the
        // file fail.
        return booEscribirLineas(p_strFichero, lineas, false, false);
    });
}

bool clsProcesadorFicheros::booGenerarImpreso(const Coleccion& p_Datos, bool p_booFinalizarImpreso) const
{
    return booCOL_IMP(p_Datos, p_booFinalizarImpreso);
}

bool clsProcesadorFicheros::booCOL_IMP(const Coleccion& p_Datos, bool p_booFinalizarImpreso) const
{
    bool ok = true;
    // The printer is shared by the whole program. With the finish flag off, the lines stay in its
    // open document and a later call can add to it.
    plataforma::Impresora& impresora = plataforma::Impresora::Global();
    for (const auto& v : p_Datos) {
        // Each line is guarded on its own: one that fails is reported and makes the result false,
        // but the next ones are still printed.
        if (!plataforma::Atrapar("COL_IMP", [&] {
                // Set before each line, since other code may change the font of the shared printer
                // between calls.
                impresora.Fuente("Courier New", 8);
                impresora.ImprimirLinea(TextoDeValor(v));
            }))
            ok = false;
    }
    // Finishing is tried whenever it is asked for, but its failure counts only if there were lines
    // to print, so an empty report still succeeds.
    if (p_booFinalizarImpreso && !impresora.booFinalizar() && p_Datos.Count() > 0)
        ok = false;
    return ok;
}

} // namespace tramas
