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
    return plataforma::Atrapar("PAN->MEM (long)", int32_t{0}, [&] {
        const double v = std::nearbyint(plataforma::Val(texto));
        if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) {
            plataforma::Lanzar(plataforma::errDesbordamiento);
        }
        return static_cast<int32_t>(v);
    });
}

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
    return seccion.rfind("RP", 0) == 0 ? std::string("RP") : seccion;
}
} // namespace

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
    for (const std::string* f : {&m_strFicheroDeclaraciones, &m_strFicheroRegistros}) {
        if (!f->empty()) {
            fs::remove(*f, ec);
        }
    }
}

const std::vector<clsCampo_XML>* clsGestor_XML::Seccion(const std::string& p_strNombre) const
{
    const auto it = m_colSecciones.find(UCase(p_strNombre));
    return it == m_colSecciones.end() ? nullptr : &it->second;
}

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
        while (p_colCampos.size() < 10) {
            p_colCampos.emplace_back();
        }
    });
}

clsCampo_XML clsGestor_XML::AgregarElementoFormato(const std::vector<std::string>& c) const
{
    clsCampo_XML e;
    e.strNombre = Trim(c[1]);
    e.lngContador = Entero(c[2]);
    e.strVDefecto = Trim(c[3]);
    e.strObjeto = Trim(c[4]);
    e.strPropiedad = Trim(c[5]);
    e.booTratable = Logico(c[6]);
    e.booImprimible = Logico(c[7]);
    e.strFTO_XML = Trim(c[8]);
    e.lngLongitud = Entero(c[9]);
    return e;
}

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
            if (!m_colSecciones.emplace(UCase(nombre), std::move(lista)).second) {
                plataforma::Lanzar(plataforma::errClaveDuplicada,
                                   "La sección '" + nombre + "' aparece en dos tramos del fichero");
            }
        };
        std::string bytes;
        while (plataforma::LeerLinea(f, bytes)) {
            std::string linea;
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
            if (campos[0] == nombre) {
                lista.push_back(std::move(e));
            } else {
                guardar();
                lista = {std::move(e)};
                nombre = campos[0];
            }
        }
        guardar();
    });
}

std::string clsGestor_XML::EscribirSeccion(const std::string& p_strSeccion,
                                           const plataforma::Coleccion* p_Datos, bool p_booCMP,
                                           const std::string& p_strHash)
{
    const std::string etiqueta = EtiquetaRegistro(p_strSeccion);
    std::string s = "<" + etiqueta + ">" + CRLF;
    const std::vector<clsCampo_XML>* elementos = Seccion(p_strSeccion);
    if (!elementos) {
        plataforma::Informar("No se encuentra la sección '" + p_strSeccion + "'", "Generar sección");
        m_booFallo = true;
    }
    for (const clsCampo_XML& e : elementos ? *elementos : std::vector<clsCampo_XML>{}) {
        std::string valor;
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
            const plataforma::Variant* v =
                p_Datos ? p_Datos->Buscar("K_" + std::to_string(e.lngContador)) : nullptr;
            if (v) {
                valor = v->CStr();
            } else if (!booDesarrollo) {
                plataforma::Informar("Elemento no tratado:" + e.strNombre, "Generar Sección");
            }
        }
        const bool vacio = Trim(valor).empty();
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

bool clsGestor_XML::booEscribir(const std::string& p_strFichero, const std::string& p_strTexto,
                                uint64_t* p_lngBytes)
{
    return plataforma::Atrapar("Escribir linea", [&] {
        const std::optional<std::string> ansi = plataforma::Utf8AAnsi(p_strTexto);
        if (!ansi) {
            plataforma::Lanzar(plataforma::errLlamadaNoValida,
                               "El carácter '" + plataforma::PrimerCaracterSinAnsi(p_strTexto) +
                                   "' no cabe en el documento");
        }
        std::ofstream f(p_strFichero, std::ios::binary | std::ios::app);
        f << *ansi;
        f.close();
        if (!f) {
            plataforma::Lanzar(plataforma::errAccesoRuta);
        }
        if (p_lngBytes) {
            *p_lngBytes = ansi->size();
        }
    });
}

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
        const size_t numero = m_colBytesRegistros.size() + (p_booPresentador ? 0 : 1);
        std::string s = "<DECLAR NAME='" + std::to_string(numero) + "'>" + CRLF;
        s += EscribirSeccion("RI", &p_Datos, false, "");
        s += EscribirSeccion(strNomRegistroP, &p_Datos, true, "");
        s += std::string("</DECLAR>") + CRLF;
        if (!booEscribir(m_strFicheroDeclaraciones, s)) {
            return false;
        }
        // The lines as the document's data section holds them, numbered within the declaration.
        s.clear();
        size_t largo = 0;
        for (const std::string& linea : p_colPDF) {
            largo += linea.size() + 40;
        }
        s.reserve(largo);
        for (size_t j = 0; j < p_colPDF.size(); ++j) {
            s += "<SUBREG ORDEN='";
            s += std::to_string(j + 1);
            s += "'>";
            EscaparEn(s, p_colPDF[j]);
            s += "</SUBREG>";
            s += CRLF;
        }
        return booEscribir(m_strFicheroRegistros, s, &bytes);
    });
    m_booFallo |= !ok;
    m_colBytesRegistros.push_back(bytes);
}

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero,
                                      const plataforma::Coleccion& p_colDatos, bool p_booPresentador)
{
    if (static_cast<int64_t>(m_colBytesRegistros.size()) > lngMaxDeclaraciones) {
        strCodigoError = "E1";
        std::error_code ec;
        fs::remove(m_strFicheroDeclaraciones, ec);
        fs::remove(m_strFicheroRegistros, ec);
        return false;
    }
    std::string cuerpo;
    const bool ok = plataforma::Atrapar("Generar fichero", [&] {
        if (m_booFallo) {
            plataforma::Lanzar(plataforma::errLlamadaNoValida, "Una declaración no se pudo escribir");
        }
        cuerpo = anexos::clsFicTemporal().strCrear();
        const long total = static_cast<long>(m_colBytesRegistros.size()) - (p_booPresentador ? 1 : 0);
        std::string s = EscribirSeccion("R0", &p_colDatos, false, "");
        s += "<RD NUMERO='" + std::to_string(total) + "'>" + CRLF;
        if (!booEscribir(cuerpo, s)) {
            return false;
        }
        // The declarations, as written when each was added (already in the ANSI code page).
        {
            std::ifstream origen(m_strFicheroDeclaraciones, std::ios::binary);
            std::ofstream destino(cuerpo, std::ios::binary | std::ios::app);
            destino << origen.rdbuf();
            destino.close();
            if (!destino) {
                plataforma::Informar("No se pudo añadir el fichero de declaraciones", "Concatenar Ficheros");
                return false;
            }
        }
        // Each declaration's lines, as written when it was added, in a block of its own.
        {
            std::ifstream registros(m_strFicheroRegistros, std::ios::binary);
            std::ofstream destino(cuerpo, std::ios::binary | std::ios::app);
            destino << "</RD>" << CRLF << "<DATOS>" << CRLF;
            std::vector<char> bloque(1 << 16);
            for (size_t i = 0; i < m_colBytesRegistros.size() && destino; ++i) {
                destino << "<REG NAME='" << (i + (p_booPresentador ? 0 : 1)) << "'>" << CRLF;
                for (uint64_t resto = m_colBytesRegistros[i]; resto > 0 && destino;) {
                    const auto n = static_cast<std::streamsize>(std::min<uint64_t>(resto, bloque.size()));
                    if (!registros.read(bloque.data(), n)) {
                        plataforma::Informar("No se pudo leer el fichero de registros",
                                             "Concatenar Ficheros");
                        return false;
                    }
                    destino.write(bloque.data(), n);
                    resto -= static_cast<uint64_t>(n);
                }
                destino << "</REG>" << CRLF;
            }
            destino << "</DATOS>";
            destino.close();
            if (!destino) {
                plataforma::Informar("No se pudo añadir el fichero de registros", "Concatenar Ficheros");
                return false;
            }
        }
        return booCrearFichero(cuerpo, p_strFichero);
    });
    std::error_code ec;
    if (!cuerpo.empty()) {
        fs::remove(cuerpo, ec);
    }
    return ok;
}

bool clsGestor_XML::booCrearFichero(const std::string& p_strCuerpo, const std::string& p_strFichero)
{
    bool correcto = true;
    std::string sobre;
    const bool sinFallo = plataforma::Atrapar("Crear fichero", [&] {
        // Only the digest goes into the envelope: no marked copy of the body is made.
        anexos::clsKtbMD5 marca;
        std::string digest;
        if (marca.booDigerirFichero(p_strCuerpo)) {
            digest = marca.strMD5();
        } else {
            plataforma::MsgBox("Error al generar el MD5", plataforma::vbCritical, "Generar fichero");
            correcto = false;
        }
        if (!correcto) {
            return;
        }
        sobre = anexos::clsFicTemporal().strCrear();
        // The receiver checks the layout: the document opens with its first element, with no
        // declaration line; its code page is the ANSI one, known to both ends.
        std::string s = std::string("<ENVIO>") + CRLF + EscribirSeccion("RC", nullptr, false, digest);
        correcto &= booEscribir(sobre, s);
        {
            std::ifstream origen(p_strCuerpo, std::ios::binary);
            std::ofstream destino(sobre, std::ios::binary | std::ios::app);
            destino << origen.rdbuf() << CRLF << "</ENVIO>" << CRLF;
            destino.close();
            correcto &= static_cast<bool>(destino);
        }
        if (!correcto) {
            return;
        }
        // The plain copy goes to the data folder, which other stations' users may write.
        plataforma::CopiarReemplazando(sobre, strKTBNET);
        anexos::clsCompresorZip zip;
        zip.AddFile(sobre);
        // Past the limit the packing stops there: the archive is refused below all the same.
        zip.lngMaxBytes(std::max<int32_t>(lngMaxTamaño, 1));
        if (!zip.booComprimir(p_strFichero) && !zip.booExcedido()) {
            plataforma::MsgBox("Error al comprimir fichero", plataforma::vbInformation, "Crear Fichero");
            correcto = false;
        }
    });
    correcto &= sinFallo;
    std::error_code ec;
    if (!sobre.empty()) {
        fs::remove(sobre, ec);
    }
    const auto tamano = fs::file_size(p_strFichero, ec);
    if (ec || tamano > static_cast<uintmax_t>(std::max<int32_t>(lngMaxTamaño, 0))) {
        strCodigoError = "E2";
        fs::remove(p_strFichero, ec);
        correcto = false;
    }
    return correcto;
}

} // namespace balizas
