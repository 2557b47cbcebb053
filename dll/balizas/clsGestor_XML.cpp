// The XML presentation document.
#include "dll/balizas/clsGestor_XML.h"

#include "dll/anexos/clsCompresorZip.h"
#include "dll/anexos/clsFicTemporal.h"
#include "dll/anexos/clsKtbMD5.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace balizas
{

namespace fs = std::filesystem;
using plataforma::Trim;
using plataforma::UCase;

namespace
{
// The work files are opened in binary mode, so the line ends are written out in full.
constexpr const char* CRLF = "\r\n";

// Appends the text with the five characters XML reserves written as entities. Most record
// lines hold none, which five scans of the whole line tell quickly: those are appended whole.
void EscaparEn(std::string& p_strDestino, std::string_view p_strTexto)
{
    const auto sinReservados = [&] {
        for (const char c : {'&', '<', '>', '"', '\''}) {
            if (std::memchr(p_strTexto.data(), c, p_strTexto.size())) {
                return false;
            }
        }
        return true;
    };
    if (sinReservados()) {
        p_strDestino.append(p_strTexto);
        return;
    }
    for (const char c : p_strTexto) {
        switch (c) {
        case '&':
            p_strDestino += "&amp;";
            break;
        case '<':
            p_strDestino += "&lt;";
            break;
        case '>':
            p_strDestino += "&gt;";
            break;
        case '"':
            p_strDestino += "&quot;";
            break;
        case '\'':
            p_strDestino += "&apos;";
            break;
        default:
            p_strDestino += c;
        }
    }
}

// The form for short texts, such as names and values, which returns a new string; the record lines
// use EscaparEn to append straight to their block.
std::string Escapar(const std::string& texto)
{
    std::string s;
    s.reserve(texto.size());
    EscaparEn(s, texto);
    return s;
}

// The counter or length of a definition line: the number the text begins with, rounded.
int32_t Entero(const std::string& texto)
{
    // A number out of range is reported and gives 0, so the definition line is still loaded.
    return plataforma::Atrapar("PAN->MEM (long)", int32_t{0}, [&] {
        // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
        const double v = std::nearbyint(plataforma::Val(texto));
        // The range is checked while the value is still a double: converting one that does not fit
        // is undefined behaviour.
        if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) {
            plataforma::Lanzar(plataforma::errDesbordamiento);
        }
        return static_cast<int32_t>(v);
    });
}

// Only an S, in either case and with or without blanks, means yes; an empty column means no.
bool Logico(const std::string& texto)
{
    return UCase(Trim(texto)) == "S";
}

// The moment of writing, from the clock that tests can fix.
std::string Ahora(const char* patron)
{
    return plataforma::Reloj::Ahora().aTexto(patron);
}

std::string EtiquetaRegistro(const std::string& seccion)
{
    // Sections whose name begins with RP share the tag RP, whatever follows; the others use their
    // own name. The 0 makes rfind look at the start of the name alone.
    return seccion.rfind("RP", 0) == 0 ? std::string("RP") : seccion;
}

// The document's text in the ANSI code page; a character it lacks fails the writing.
std::string EnAnsi(const std::string& p_strTexto)
{
    std::optional<std::string> ansi = plataforma::Utf8AAnsi(p_strTexto);
    if (!ansi) {
        plataforma::Lanzar(plataforma::errLlamadaNoValida, "El carácter '" +
                                                               plataforma::PrimerCaracterSinAnsi(p_strTexto) +
                                                               "' no cabe en el documento");
    }
    return std::move(*ansi);
}

// The text in the ANSI code page: a text all in ASCII is its own, with no copy; any other is
// converted into p_strCopia.
std::string_view TextoAnsi(const std::string& p_strTexto, std::string& p_strCopia)
{
    // ASCII characters have the same bytes in UTF-8 and in the ANSI code page, so no conversion is
    // needed.
    if (plataforma::utf8::SoloAscii(p_strTexto)) {
        return p_strTexto;
    }
    p_strCopia = EnAnsi(p_strTexto);
    // The view points into one of the two arguments, so both must live, unchanged, as long as the
    // view is used.
    return p_strCopia;
}
} // namespace

// Texts held here and stretches of work files, handed over in order a block at a time.
void clsGestor_XML::Documento::Texto(std::string p_strTexto)
{
    // An empty file name is what marks a piece as text held in memory.
    m_colTrozos.push_back({std::move(p_strTexto), {}, 0, 0});
}

// Notes the place and the length without reading anything: the file must still exist, with those
// bytes, when the document is read.
void clsGestor_XML::Documento::Tramo(const std::string& p_strFichero, uint64_t p_lngDesde,
                                     uint64_t p_lngBytes)
{
    m_colTrozos.push_back({{}, p_strFichero, p_lngDesde, p_lngBytes});
}

void clsGestor_XML::Documento::Anexar(const Documento& p_objOtro)
{
    m_colTrozos.insert(m_colTrozos.end(), p_objOtro.m_colTrozos.begin(), p_objOtro.m_colTrozos.end());
}

// Adds up the lengths noted in the pieces, so the size is known without opening a file.
uint64_t clsGestor_XML::Documento::lngTamano() const
{
    uint64_t total = 0;
    for (const Trozo& t : m_colTrozos) {
        total += t.fichero.empty() ? t.texto.size() : t.bytes;
    }
    return total;
}

// Puts the reading back at the first piece. It has to be called before each complete reading,
// since Leer goes on from where it stopped.
bool clsGestor_XML::Documento::Abrir()
{
    m_lngTrozo = 0;
    m_lngHecho = 0;
    m_f = std::ifstream();
    m_strAbierto.clear();
    // A position no stretch can have, so that the first read of a file seeks.
    m_lngPosicion = UINT64_MAX;
    return true;
}

// Fills the buffer across as many pieces as it takes. Fewer bytes than asked for means the
// document ended, 0 that nothing was left, and -1 that a work file could not be read.
int64_t clsGestor_XML::Documento::Leer(char* p_destino, size_t p_lngMaximo)
{
    size_t dados = 0;
    while (dados < p_lngMaximo && m_lngTrozo < m_colTrozos.size()) {
        const Trozo& t = m_colTrozos[m_lngTrozo];
        const uint64_t largo = t.fichero.empty() ? t.texto.size() : t.bytes;
        // Also passes over empty pieces, such as the stretch of a declaration with no lines.
        if (m_lngHecho >= largo) {
            ++m_lngTrozo;
            m_lngHecho = 0;
            continue;
        }
        // With room for 10 bytes and pieces of 4 and 20, the first turn copies 4 and the second 6;
        // the next call goes on at byte 6 of the second piece.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(p_lngMaximo - dados, largo - m_lngHecho));
        if (t.fichero.empty()) {
            std::memcpy(p_destino + dados, t.texto.data() + m_lngHecho, n);
        } else {
            // The file stays open while texts come between its stretches, and is changed only when
            // a stretch names another one.
            if (m_strAbierto != t.fichero) {
                m_f = std::ifstream(t.fichero, std::ios::binary);
                m_strAbierto = t.fichero;
                m_lngPosicion = UINT64_MAX;
            }
            // The stretches follow one another in their file: a seek only where they do not.
            if (m_lngPosicion != t.desde + m_lngHecho) {
                m_f.seekg(static_cast<std::streamoff>(t.desde + m_lngHecho));
            }
            // A file shorter than the stretch promised counts as a failure, not as the end of the
            // document.
            if (!m_f.read(p_destino + dados, static_cast<std::streamsize>(n))) {
                return -1;
            }
            m_lngPosicion = t.desde + m_lngHecho + n;
        }
        m_lngHecho += n;
        dados += n;
    }
    return static_cast<int64_t>(dados);
}

// Reads the whole document from its start and hands it over in blocks of up to 1 MB. The view
// given to the function is valid only during that call, because the block is used again.
bool clsGestor_XML::Documento::booRecorrer(const std::function<void(std::string_view)>& p_fnTrozo)
{
    std::vector<char> bloque(size_t{1} << 20);
    Abrir();
    for (;;) {
        const int64_t n = Leer(bloque.data(), bloque.size());
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        p_fnTrozo(std::string_view(bloque.data(), static_cast<size_t>(n)));
    }
}

anexos::clsCompresorZip::Flujo clsGestor_XML::Documento::Flujo() const
{
    // The stream reads from a copy of its own, shared by both functions, so it keeps its own
    // position and does not depend on the life of this document.
    auto lector = std::make_shared<Documento>(*this);
    return {[lector] { return lector->Abrir(); },
            [lector](char* p_destino, size_t n) { return lector->Leer(p_destino, n); }, lngTamano()};
}

// Two work files serve the writer: one gathers the declaration elements and the other the record
// lines, because the document puts all the declarations before all the lines.
clsGestor_XML::clsGestor_XML()
{
    strKTBNET = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "KTBNET.TXT");
    m_strFicheroDeclaraciones = anexos::clsFicTemporal().strCrear();
    m_strFicheroRegistros = anexos::clsFicTemporal().strCrear();
}

clsGestor_XML::~clsGestor_XML()
{
    // The declarations file holds taxpayer data: it goes with the writer.
    std::error_code ec;
    // The form with an error code is used so that a file already gone raises nothing from the
    // destructor.
    for (const std::string* f : {&m_strFicheroDeclaraciones, &m_strFicheroRegistros}) {
        if (!f->empty()) {
            fs::remove(*f, ec);
        }
    }
}

const std::vector<clsCampo_XML>* clsGestor_XML::Seccion(const std::string& p_strNombre) const
{
    // Names are looked up in capitals, as booCargarFormato stores them.
    const auto it = m_colSecciones.find(UCase(p_strNombre));
    return it == m_colSecciones.end() ? nullptr : &it->second;
}

// Splits a definition line at its bars and trims each field. "RI|A|3" gives those three fields and
// seven empty ones.
bool clsGestor_XML::DescomponerRegistro(const std::string& p_strLinea,
                                        std::vector<std::string>& p_colCampos) const
{
    return plataforma::Atrapar("DescomponerRegistro", [&] {
        p_colCampos.clear();
        std::string actual;
        for (char c : p_strLinea) {
            if (c == '|') {
                p_colCampos.push_back(Trim(actual));
                actual.clear();
            } else {
                actual += c;
            }
        }
        if (!actual.empty()) {
            p_colCampos.push_back(Trim(actual));
        }
        // AgregarElementoFormato reads positions 1 to 9 without checking, so there must be at
        // least ten fields.
        while (p_colCampos.size() < 10) {
            p_colCampos.emplace_back();
        }
    });
}

// Field 0, the section's name, is left to the caller, which groups the elements by it.
clsCampo_XML clsGestor_XML::AgregarElementoFormato(const std::vector<std::string>& c) const
{
    clsCampo_XML e;
    e.strNombre = Trim(c[1]);
    e.lngContador = Entero(c[2]);
    e.strVDefecto = Trim(c[3]);
    e.strObjeto = Trim(c[4]);
    e.strPropiedad = Trim(c[5]);
    // In the definition line PRC comes before IMP, the reverse of the order in which
    // EscribirSeccion writes them.
    e.booTratable = Logico(c[6]);
    e.booImprimible = Logico(c[7]);
    e.strFTO_XML = Trim(c[8]);
    e.lngLongitud = Entero(c[9]);
    return e;
}

// Loads the sections of the definition file. Consecutive lines with the same first field form a
// section, and their order in the file is the order of the elements in the document.
bool clsGestor_XML::booCargarFormato(const std::string& p_strNF)
{
    return plataforma::Atrapar("Cargar formatos", [&] {
        std::ifstream f(p_strNF, std::ios::binary);
        if (!f) {
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado,
                               "No se encuentra el fichero '" + p_strNF + "'");
        }
        std::string nombre;
        std::vector<clsCampo_XML> lista;
        auto guardar = [&] {
            if (nombre.empty()) {
                return; // a group without a name is never asked for
            }
            // Sections are stored in capitals, so "ri" and "RI" collide here. Raising ends the
            // load, and the sections stored before it remain.
            if (!m_colSecciones.emplace(UCase(nombre), std::move(lista)).second) {
                plataforma::Lanzar(plataforma::errClaveDuplicada,
                                   "La sección '" + nombre + "' aparece en dos tramos del fichero");
            }
        };
        std::string bytes;
        while (plataforma::LeerLinea(f, bytes)) {
            std::string linea;
            // Tabs are dropped from the whole line, not only from its ends. The text is held in
            // UTF-8 from here on and goes back to ANSI when it is written.
            for (char c : plataforma::AnsiAUtf8(bytes)) {
                if (c != '\t' && c != '\r' && c != '\n') {
                    linea += c;
                }
            }
            std::vector<std::string> campos;
            if (!DescomponerRegistro(linea, campos)) {
                continue;
            }
            clsCampo_XML e = AgregarElementoFormato(campos);
            // A change in the first field closes the group. A blank line does so too, having an
            // empty name, so a section that goes on after one is refused as repeated.
            if (campos[0] == nombre) {
                lista.push_back(std::move(e));
            } else {
                guardar();
                lista = {std::move(e)};
                nombre = campos[0];
            }
        }
        // No later line closes the last group, so it is stored here.
        guardar();
    });
}

// Writes one section as text, an element per definition. The value comes from the first source
// that applies: the fixed text, the clock, the digest, then the data under the element's counter.
std::string clsGestor_XML::EscribirSeccion(const std::string& p_strSeccion,
                                           const plataforma::Coleccion* p_Datos, bool p_booCMP,
                                           const std::string& p_strHash)
{
    const std::string etiqueta = EtiquetaRegistro(p_strSeccion);
    std::string s = "<" + etiqueta + ">" + CRLF;
    const std::vector<clsCampo_XML>* elementos = Seccion(p_strSeccion);
    if (!elementos) {
        plataforma::Informar("No se encuentra la sección '" + p_strSeccion + "'", "Generar sección");
        // The section comes out empty but the failure is remembered: booGenerarFichero refuses to
        // go on when a declaration left this flag set.
        m_booFallo = true;
    }
    for (const clsCampo_XML& e : elementos ? *elementos : std::vector<clsCampo_XML>{}) {
        std::string valor;
        // V wins over the rest, so even an element named FCREAC or HASH comes out empty with it.
        if (Trim(e.strVDefecto) == "V") {
        } else if (!e.strVDefecto.empty()) {
            valor = e.strVDefecto;
        } else if (e.strNombre == "FCREAC") {
            valor = Ahora("yyyymmdd");
        } else if (e.strNombre == "HCREAC") {
            valor = Ahora("hhmmss");
        } else if (e.strNombre == "HASH") {
            valor = p_strHash;
        } else {
            // A counter of 12 looks for "K_12", with no leading zeros. With no data, as for the RC
            // section, nothing is found.
            const plataforma::Variant* v =
                p_Datos ? p_Datos->Buscar("K_" + std::to_string(e.lngContador)) : nullptr;
            if (v) {
                valor = v->CStr();
            } else if (!booDesarrollo) {
                plataforma::Informar("Elemento no tratado:" + e.strNombre, "Generar Sección");
            }
        }
        // A value of blanks alone is written as an empty element; any other value keeps its
        // blanks.
        const bool vacio = Trim(valor).empty();
        // With p_booCMP each element is a CMP with its name in the ID attribute; otherwise the
        // name itself is the tag.
        if (p_booCMP) {
            s += "<CMP ID='" + Escapar(e.strNombre) + "' IMP='" + (e.booImprimible ? "S" : "N") + "' PRC='" +
                 (e.booTratable ? "S" : "N") + "'" + (vacio ? " />" : ">" + Escapar(valor) + "</CMP>") + CRLF;
        } else {
            const std::string n = Escapar(e.strNombre);
            s += (vacio ? "<" + n + " />" : "<" + n + ">" + Escapar(valor) + "</" + n + ">") + CRLF;
        }
    }
    return s + "</" + etiqueta + ">" + CRLF;
}

// Appends to the file, so successive calls build it up. The text is converted before the file is
// opened: a character with no place in ANSI leaves the file as it was.
bool clsGestor_XML::booEscribir(const std::string& p_strFichero, const std::string& p_strTexto)
{
    return plataforma::Atrapar("Escribir linea", [&] {
        std::string copia;
        const std::string_view ansi = TextoAnsi(p_strTexto, copia);
        std::ofstream f(p_strFichero, std::ios::binary | std::ios::app);
        f.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
        // Closing writes out what is still buffered, so the state is checked after it; a full disk
        // may show only then.
        f.close();
        if (!f) {
            plataforma::Lanzar(plataforma::errAccesoRuta);
        }
    });
}

// Adds one declaration: its element goes to the declarations file and its lines to the records
// file. The size of those lines is noted, so that booGenerarFichero can find them again.
void clsGestor_XML::AddDeclaracion(const plataforma::Coleccion& p_Datos,
                                   const std::vector<std::string>& p_colPDF, bool p_booPresentador)
{
    uint64_t bytes = 0;
    const bool ok = plataforma::Atrapar("Añadir declaración", [&] {
        if (p_colPDF.size() > static_cast<size_t>(lngMaxLineasDeclaracion)) {
            plataforma::Lanzar(plataforma::errLlamadaNoValida, "Una declaración no admite más de " +
                                                                   std::to_string(lngMaxLineasDeclaracion) +
                                                                   " registros");
        }
        // The sizes noted so far give the number. With a presenter the first declaration is 0,
        // otherwise it is 1.
        const size_t numero = m_colBytesRegistros.size() + (p_booPresentador ? 0 : 1);
        std::string s = "<DECLAR NAME='" + std::to_string(numero) + "'>" + CRLF;
        s += EscribirSeccion("RI", &p_Datos, false, "");
        s += EscribirSeccion(strNomRegistroP, &p_Datos, true, "");
        s += std::string("</DECLAR>") + CRLF;
        if (!booEscribir(m_strFicheroDeclaraciones, s)) {
            return false;
        }
        // The lines as the document's data section holds them, numbered within the declaration,
        // written a block of whole lines at a time: one block of memory serves the declaration,
        // where its whole text would be fresh memory, taken page by page, for each declaration.
        std::ofstream f(m_strFicheroRegistros, std::ios::binary | std::ios::app);
        // Each block is one writing of lines: a failure is told as such, once, and ends the
        // declaration.
        const auto escribir = [&](bool p_booUltimo) {
            return plataforma::Atrapar("Escribir linea", [&] {
                std::string copia;
                const std::string_view ansi = TextoAnsi(s, copia);
                f.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
                // Counts the bytes as written, not as held: an ñ takes two bytes in UTF-8 and one
                // in ANSI, and the stretches are cut by these counts.
                bytes += ansi.size();
                // Clearing keeps the memory reserved, so the next block fills the same space.
                s.clear();
                if (p_booUltimo) {
                    f.close();
                }
                if (!f) {
                    plataforma::Lanzar(plataforma::errAccesoRuta);
                }
            });
        };
        constexpr size_t kBloque = size_t{1} << 20;
        s.clear();
        // The extra room is for the line that takes the block past its mark.
        s.reserve(kBloque + 4096);
        for (size_t j = 0; j < p_colPDF.size(); ++j) {
            s += "<SUBREG ORDEN='";
            s += std::to_string(j + 1);
            s += "'>";
            EscaparEn(s, p_colPDF[j]);
            s += "</SUBREG>";
            s += CRLF;
            // The size is looked at after a complete line, so a block never ends in the middle of
            // a character, which could not be converted.
            if (s.size() >= kBloque && !escribir(false)) {
                return false;
            }
        }
        // Runs even with nothing pending: it closes the file and finds out whether the earlier
        // writes arrived.
        return escribir(true);
    });
    m_booFallo |= !ok;
    // Noted even after a failure, so that the numbering goes on; the flag set above keeps the
    // document from being made.
    m_colBytesRegistros.push_back(bytes);
}

// Builds the body from the work files and passes it to booCrearFichero. p_booPresentador must have
// the value used in AddDeclaracion, or the numbers of the two halves will not match.
bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero,
                                      const plataforma::Coleccion& p_colDatos, bool p_booPresentador)
{
    // The count includes the presenter's own declaration. Past the limit the code is E1 and the
    // work files are deleted, so the writer cannot go on.
    if (static_cast<int64_t>(m_colBytesRegistros.size()) > lngMaxDeclaraciones) {
        strCodigoError = "E1";
        std::error_code ec;
        fs::remove(m_strFicheroDeclaraciones, ec);
        fs::remove(m_strFicheroRegistros, ec);
        return false;
    }
    return plataforma::Atrapar("Generar fichero", [&] {
        if (m_booFallo) {
            plataforma::Lanzar(plataforma::errLlamadaNoValida, "Una declaración no se pudo escribir");
        }
        // The body is read from the work files where it is needed, never copied whole: the
        // declarations as written when each was added, then each declaration's lines in a block
        // of its own.
        const long total = static_cast<long>(m_colBytesRegistros.size()) - (p_booPresentador ? 1 : 0);
        Documento cuerpo;
        cuerpo.Texto(EnAnsi(EscribirSeccion("R0", &p_colDatos, false, "") + "<RD NUMERO='" +
                            std::to_string(total) + "'>" + CRLF));
        std::error_code ec;
        const auto declaraciones = fs::file_size(m_strFicheroDeclaraciones, ec);
        if (ec) {
            plataforma::Informar("No se pudo leer el fichero de declaraciones", "Concatenar Ficheros");
            return false;
        }
        cuerpo.Tramo(m_strFicheroDeclaraciones, 0, declaraciones);
        cuerpo.Texto(std::string("</RD>") + CRLF + "<DATOS>" + CRLF);
        // Each declaration's lines begin where the previous ones ended: sizes of 100 and 50 bytes
        // put the second stretch at 100 and a third at 150.
        uint64_t desde = 0;
        for (size_t i = 0; i < m_colBytesRegistros.size(); ++i) {
            // Gives the lines the number their declaration received when it was added.
            cuerpo.Texto("<REG NAME='" + std::to_string(i + (p_booPresentador ? 0 : 1)) + "'>" + CRLF);
            cuerpo.Tramo(m_strFicheroRegistros, desde, m_colBytesRegistros[i]);
            desde += m_colBytesRegistros[i];
            cuerpo.Texto(std::string("</REG>") + CRLF);
        }
        // No line end here: the digest covers the body exactly up to this tag, and the line end is
        // added outside it.
        cuerpo.Texto("</DATOS>");
        return booCrearFichero(cuerpo, p_strFichero);
    });
}

// Reads the body twice: once for its digest, which has to stand in the header before it, and again
// while the whole is packed. Then the size of the archive decides whether it is kept.
bool clsGestor_XML::booCrearFichero(const Documento& p_objCuerpo, const std::string& p_strFichero)
{
    bool correcto = true;
    Documento documento;
    const bool sinFallo = plataforma::Atrapar("Crear fichero", [&] {
        // Only the digest goes into the envelope: no marked copy of the body is made.
        anexos::clsKtbMD5 marca;
        // Reading moves a document's position and the body received is constant, so a copy is
        // read.
        Documento cuerpo = p_objCuerpo;
        marca.EmpezarDigest();
        if (!cuerpo.booRecorrer([&](std::string_view trozo) { marca.AnadirAlDigest(trozo); })) {
            plataforma::Informar("No se pudo leer el fichero de registros", "Concatenar Ficheros");
            correcto = false;
            return;
        }
        // The digest has to be closed before strMD5 is asked for it, just below.
        marca.TerminarDigest();
        // The receiver checks the layout: the document opens with its first element, with no
        // declaration line; its code page is the ANSI one, known to both ends.
        documento.Texto(
            EnAnsi(std::string("<ENVIO>") + CRLF + EscribirSeccion("RC", nullptr, false, marca.strMD5())));
        // The body goes in exactly as it was digested; a change to it here would make the digest
        // false.
        documento.Anexar(p_objCuerpo);
        documento.Texto(std::string(CRLF) + "</ENVIO>" + CRLF);
        // Packed as it is made, under a work file's name as the member's; past the limit the
        // packing stops there: the archive is refused below all the same.
        const std::string nombre = anexos::clsFicTemporal().strCrear();
        std::error_code ec;
        // Only the name is wanted, for the member inside the archive; the content comes from the
        // stream.
        fs::remove(nombre, ec);
        anexos::clsCompresorZip zip;
        zip.AddFlujo(plataforma::NombreDe(nombre), documento.Flujo());
        zip.lngMaxBytes(std::max<int32_t>(lngMaxTamaño, 1));
        // Going past the limit is not reported as a packing error: the size check below turns it
        // into E2.
        if (!zip.booComprimir(p_strFichero) && !zip.booExcedido()) {
            plataforma::MsgBox("Error al comprimir fichero", plataforma::vbInformation, "Crear Fichero");
            correcto = false;
        }
    });
    correcto &= sinFallo;
    std::error_code ec;
    const auto tamano = fs::file_size(p_strFichero, ec);
    // An archive that is missing and one that is too large both give E2, and what there is of it
    // is deleted. One of exactly the limit is accepted.
    if (ec || tamano > static_cast<uintmax_t>(std::max<int32_t>(lngMaxTamaño, 0))) {
        strCodigoError = "E2";
        fs::remove(p_strFichero, ec);
        return false;
    }
    if (correcto) {
        // The plain copy goes to the data folder, which other stations' users may write; a copy
        // that could not be made changes nothing else.
        plataforma::Callar(false, [&] {
            // Read from a copy, opened at its start, block by block, so the plain text is never
            // held whole in memory.
            Documento copia = documento;
            return copia.Abrir() &&
                   plataforma::EscribirReemplazando(
                       strKTBNET, [&](char* p_bloque, size_t n) { return copia.Leer(p_bloque, n); });
        });
    }
    return correcto;
}

} // namespace balizas
