// The tree loader. Internet files are unpacked by the archive library, which refuses names
// that leave the folder and links, into a folder of the private temporary folder that is
// removed as soon as another file is loaded or the viewer closes.
#include "dll/lupa/CargadorArbol.h"

#include "dll/anexos/clsCompresorZip.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace lupa
{

namespace
{

// The print module's Internet file holds at most 5,000,000 bytes: a member far beyond that is
// no file of ours, and is not unpacked. No record line comes near the line bound either.
constexpr int64_t kMayorMiembro = 10'000'000;
constexpr std::size_t kMayorLinea = 65536;

void Rehusar(const std::string& p_strTexto)
{
    plataforma::MsgBox(p_strTexto, plataforma::vbExclamation, "Cargar Arbol");
}

// Text after the last dot of the file's name, or the whole name when it has no dot. Masks pass
// through it as well: "*.zip" gives "zip", which can be compared with a file's extension.
std::string Extension(const std::string& ruta)
{
    const std::string nombre = plataforma::NombreDe(plataforma::Trim(ruta));
    const auto punto = nombre.rfind('.');
    return punto == std::string::npos ? nombre : nombre.substr(punto + 1);
}

// The five entities a writer escapes in element text, and character references below 256
// (read as Windows-1252, the documents' code page), undone into the UTF-8 text the records are
// read in; anything else stays as written.
std::string SinEntidades(const std::string& texto)
{
    static const std::pair<const char*, char> entidades[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string s;
    s.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        bool hecho = false;
        if (texto[i] == '&') {
            // The text is undone in a single pass and what has been written is not looked at
            // again: "&amp;lt;" becomes "&lt;" and does not go on to become "<".
            for (const auto& [nombre, c] : entidades) {
                const std::string_view n = nombre;
                if (texto.compare(i, n.size(), n) == 0) {
                    s += c;
                    i += n.size();
                    hecho = true;
                    break;
                }
            }
            const auto fin = texto.find(';', i);
            // The limit of 7 leaves room for at most five decimal digits or four hexadecimal ones,
            // as in "&#x00E9;", so the number cannot overflow. It also keeps a stray "&#" from
            // pairing with a distant semicolon.
            if (!hecho && texto.compare(i, 2, "&#") == 0 && fin != std::string::npos && fin - i <= 7) {
                const bool hex = i + 2 < fin && (texto[i + 2] == 'x' || texto[i + 2] == 'X');
                const std::string cifras = texto.substr(i + (hex ? 3 : 2), fin - i - (hex ? 3 : 2));
                const bool validas =
                    hex ? !cifras.empty() &&
                              cifras.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos
                        : plataforma::SoloDigitos(cifras);
                // 256 stands for digits that are not valid: it falls outside the range accepted
                // next, so the text is copied as written. "&#241;" gives 241, which is "ñ" in
                // Windows-1252.
                const long codigo = validas ? std::stol(cifras, nullptr, hex ? 16 : 10) : 256;
                if (codigo > 0 && codigo < 256) {
                    s += plataforma::AnsiAUtf8(std::string(1, static_cast<char>(codigo)));
                    i = fin + 1;
                    hecho = true;
                }
            }
        }
        if (!hecho)
            s += texto[i++];
    }
    return s;
}

// The number of the node `clave` names among the `cargados` made so far, 0 when it names none:
// they are "K_1" to "K_<cargados>", so the key itself says it without looking at them.
int64_t lngNumeroCargado(const std::string& clave, int64_t cargados)
{
    // The longest key allowed is "K_" and 19 digits, which fits in an unsigned 64-bit number, so
    // `stoull` cannot overflow. A leading zero is refused because the loader never writes one:
    // "K_07" is not node 7.
    if (clave.size() < 3 || clave.size() > 21 || clave.compare(0, 2, "K_") != 0 || clave[2] == '0' ||
        !plataforma::SoloDigitos(std::string_view(clave).substr(2)))
        return 0;
    const unsigned long long n = std::stoull(clave.substr(2));
    return n >= 1 && n <= static_cast<unsigned long long>(cargados) ? static_cast<int64_t>(n) : 0;
}

} // namespace

CargadorArbol::CargadorArbol(clsVisor& visor) : m_visor(visor) {}

CargadorArbol::~CargadorArbol()
{
    BorrarFicheroDescomprimido();
}

void CargadorArbol::BorrarFicheroDescomprimido()
{
    // Left-overs of a folder already gone are no failure.
    plataforma::Callar(false, [&] {
        // Without a recorded folder there is nothing to remove, so the method can be called at any
        // time and more than once. It runs before each load, after a failed one and in the
        // destructor.
        if (!m_strCarpetaTemporal.empty())
            fs::remove_all(m_strCarpetaTemporal);
        return true;
    });
    m_strCarpetaTemporal.clear();
    // The reading path is dropped only when it pointed into the removed folder. A plain file is
    // the user's own: it is neither deleted nor forgotten here.
    if (m_booFicheroInternet)
        m_strFicheroLectura.clear();
    m_booFicheroInternet = false;
}

bool CargadorArbol::booEsInternet(const std::string& p_strRuta) const
{
    // A blank mask means that no file counts as an Internet file. Otherwise just the extensions
    // are compared, without regard to case, and the contents are not looked at.
    return !plataforma::Trim(m_visor.strMascaraFicInternet()).empty() &&
           plataforma::IgualesSinCaso(Extension(p_strRuta), Extension(m_visor.strMascaraFicInternet()));
}

std::string CargadorArbol::strRegistroXML(const std::string& p_strLinea)
{
    const std::string t = plataforma::Trim(p_strLinea);
    // Takes the text between the first '>' and the next '<': "<SUBREG>A&amp;B</SUBREG>" gives
    // "A&B". A line that lacks either mark gives an empty text, so an element has to open and
    // close on one line.
    const auto abre = t.find('>');
    if (t.empty() || abre == std::string::npos)
        return {};
    const auto cierra = t.find('<', abre + 1);
    return cierra == std::string::npos ? std::string() : SinEntidades(t.substr(abre + 1, cierra - abre - 1));
}

std::string CargadorArbol::Registro(std::string_view linea) const
{
    // A line that is valid UTF-8 is taken as it is and any other is read as ANSI. The choice is
    // made line by line, so one file may mix both.
    std::string texto = plataforma::utf8::Valido(linea) ? std::string(linea) : plataforma::AnsiAUtf8(linea);
    if (!m_booFicheroInternet)
        return texto;
    // In an Internet file just the lines that start with "<SUBREG", in any case and after any
    // blanks, carry a record. The rest give an empty text, which `booCargar` and `Registros` skip.
    if (plataforma::UCase(plataforma::Left(plataforma::Trim(texto), 7)) != "<SUBREG")
        return {};
    return strRegistroXML(texto);
}

std::vector<NodoVisor> CargadorArbol::Cargar(const std::string& p_strRuta, const Progreso& p_progreso)
{
    std::vector<NodoVisor> nodos;
    const auto clave = [](int64_t numero) { return "K_" + std::to_string(numero); };
    const bool valido = booCargar(
        p_strRuta,
        [&](const NodoLeido& n) {
            // The text is copied into each `NodoVisor` because `booCargar` refills one buffer for
            // every node. A parent number of 0 becomes an empty key, which is a node at the top.
            nodos.push_back({clave(n.lngNumero), std::string(n.strTexto),
                             n.lngPadre > 0 ? clave(n.lngPadre) : std::string(), n.lngPosicion});
        },
        p_progreso);
    if (!valido)
        nodos.clear();
    return nodos;
}

bool CargadorArbol::booCargar(const std::string& p_strRuta, const AlNodo& p_alNodo,
                              const Progreso& p_progreso)
{
    // Turns false only for a line that is too long, and the nodes already handed to `p_alNodo`
    // must then be dropped, as `Cargar` does. A missing file, a refused archive and a cancelled
    // load leave it true.
    bool valido = true;
    plataforma::Atrapar("Cargar Arbol", [&] {
        BorrarFicheroDescomprimido();
        // The call above keeps the path of a plain file, so it is cleared here. If this load stops
        // early, `strLeerRegistro` does not go on reading the previous file.
        m_strFicheroLectura.clear();
        const std::string ruta = plataforma::Trim(p_strRuta);
        if (!plataforma::ExisteFichero(ruta))
            return;
        // The path is remembered as soon as the file is known to exist, before the archive is
        // checked, so a file refused below is remembered too.
        if (!m_visor.strFicheroConfiguracion().empty())
            plataforma::WritePrivateProfileString("Visor", std::string("Fichero"), ruta,
                                                  m_visor.strFicheroConfiguracion());
        const bool euskera = m_visor.strIdioma() == "E";
        const auto texto = [&](const std::string& castellano, const std::string& vasco) {
            return euskera ? vasco : castellano;
        };
        if (booEsInternet(ruta)) {
            // The print module writes one member, the document the viewer reads: any other
            // archive is refused before anything is unpacked, so its size is that member's.
            const int32_t miembros = anexos::clsCompresorZip::lngNumeroMiembros(ruta);
            if (miembros < 0) {
                Rehusar(texto("El fichero " + ruta + " no es un fichero comprimido que se pueda leer.",
                              ruta + " fitxategia ez da irakur daitekeen fitxategi konprimatu bat."));
                return;
            }
            if (miembros != 1) {
                Rehusar(texto("El fichero " + ruta + " contiene " + std::to_string(miembros) +
                                  " archivos: un fichero de Internet contiene uno solo.",
                              ruta + " fitxategiak " + std::to_string(miembros) +
                                  " fitxategi ditu: Interneteko fitxategi batek bakarra du."));
                return;
            }
            const int64_t mayor = anexos::clsCompresorZip::lngMayorMiembro(ruta);
            if (mayor > kMayorMiembro || mayor < 0) {
                Rehusar(texto("El fichero " + ruta + " contiene un archivo de " + std::to_string(mayor) +
                                  " bytes; el visor no abre archivos de más de " +
                                  std::to_string(kMayorMiembro) + " bytes.",
                              ruta + " fitxategiak " + std::to_string(mayor) +
                                  " byteko fitxategi bat du; ikustaileak ez ditu " +
                                  std::to_string(kMayorMiembro) +
                                  " byte baino gehiagoko fitxategiak irekitzen."));
                return;
            }
            std::string plantilla = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "ZIP_TEMP-XXXXXX");
            // `mkdtemp` writes the final name over the X's and creates the folder for this user
            // alone. Its name is recorded before unpacking, so that a failure halfway can still be
            // cleaned up.
            if (!::mkdtemp(plantilla.data()))
                return;
            m_strCarpetaTemporal = plantilla;
            anexos::clsCompresorZip zip;
            zip.strPassword(m_visor.strPassword());
            if (!zip.booDescomprimir(ruta, m_strCarpetaTemporal) || zip.strArchivo(1).empty()) {
                BorrarFicheroDescomprimido();
                // A name the archive library refuses has had its own box.
                if (zip.booNombreRehusado())
                    return;
                Rehusar(
                    texto("No se ha podido descomprimir el fichero " + ruta +
                              ": está dañado (su tamaño o su suma de control no es la que declara) o no hay "
                              "sitio en la carpeta temporal.",
                          "Ezin izan da " + ruta +
                              " fitxategia deskonprimatu: hondatuta dago (bere tamaina edo kontrol-batura ez "
                              "da adierazten duena) edo ez dago lekurik aldi baterako karpetan."));
                return;
            }
            m_strFicheroLectura = zip.strArchivo(1);
            m_booFicheroInternet = true;
        } else {
            m_strFicheroLectura = plataforma::ResolverRuta(ruta);
        }
        ClsGestorTipos& tipos = m_visor.objGesTipos();
        // Reset for each load. The loop sets it again only if the first recognised record is of a
        // type exclusive to collective files, and later records do not change it.
        tipos.booFicheroColectivo(false);
        std::ifstream f(m_strFicheroLectura, std::ios::binary);
        const int64_t total = static_cast<int64_t>(fs::file_size(m_strFicheroLectura));
        plataforma::LectorLineas lector(f);
        lector.Maximo(kMayorLinea);
        int64_t leidos = 0, cargados = 0;
        bool cancelado = false;
        std::string_view linea;
        std::string rotulo; // one buffer for every node's text
        while (lector.Siguiente(linea)) {
            // Positions count bytes from 1, and `strLeerRegistro` takes the 1 off again before
            // seeking. The file is opened in binary so that they match the bytes on disk.
            const int64_t posicion = static_cast<int64_t>(lector.lngInicio()) + 1;
            if (lector.booLineaLarga()) {
                Rehusar("El fichero " + ruta + " tiene una línea de más de " + std::to_string(kMayorLinea) +
                        " caracteres: no es un fichero de presentación.");
                valido = false;
                m_strFicheroLectura.clear();
                BorrarFicheroDescomprimido();
                return;
            }
            // Two bytes are added per line for CR LF. With shorter line ends, or none on the last
            // line, the sum would pass the size, so it is held at `total`: in a file of 100 bytes
            // it stops at 100.
            leidos = std::min(total, leidos + static_cast<int64_t>(linea.size()) + 2);
            // Called for each line, including those that give no node. Answering false stops the
            // reading but keeps the nodes made so far.
            if (p_progreso && !p_progreso(leidos, total)) {
                cancelado = true;
                break;
            }
            const std::string registro = Registro(linea);
            if (registro.empty())
                continue;
            const std::string tipo = m_visor.strObtenerFormato(registro);
            if (tipo.empty())
                continue;
            if (cargados == 0 && m_visor.booExclusivoColectivas(tipo))
                tipos.booFicheroColectivo(true);
            NodoLeido n;
            n.lngNumero = ++cargados;
            rotulo = m_visor.strObtenerDescripcion(tipo);
            rotulo += ": ";
            rotulo += plataforma::TrimVista(
                m_visor.strObtenerValorCampo(registro, m_visor.strObtenerCampoContenido(tipo)));
            n.strTexto = rotulo;
            const std::string padre = m_visor.strObtenerTipoPadre(tipo);
            if (padre != "RAIZ" && !padre.empty()) {
                // A parent of an earlier tree, or none yet, leaves the node at the top.
                const std::string clave =
                    tipos.booExiste(padre) ? tipos.strValorUltimaInsercion(padre) : std::string();
                // `cargados` already counts this node, hence the 1 taken off: node 5 can hang from
                // "K_1" to "K_4", not from itself. Any other key gives 0 and the node stays at the
                // top.
                n.lngPadre = lngNumeroCargado(clave, cargados - 1);
            }
            n.lngPosicion = posicion;
            // Noted after the parent has been looked up, so that a record does not find itself.
            // From here on a child of this type hangs from this node, until another record of the
            // type takes its place.
            tipos.strValorUltimaInsercion(tipo, "K_" + std::to_string(n.lngNumero));
            p_alNodo(n);
        }
        // An archive that unpacked but holds no record the viewer knows is not left as an empty
        // view without a word.
        if (m_booFicheroInternet && cargados == 0 && !cancelado) {
            Rehusar(texto("El fichero " + ruta + " no contiene ningún registro de una presentación.",
                          ruta + " fitxategiak ez du aurkezpen baten erregistrorik."));
            f.close();
            m_strFicheroLectura.clear();
            BorrarFicheroDescomprimido();
        }
    });
    return valido;
}

std::string CargadorArbol::strLeerRegistro(int64_t p_lngPosicion) const
{
    return plataforma::Atrapar("Click Boton", std::string(), [&] {
        std::ifstream f(m_strFicheroLectura, std::ios::binary);
        // Takes the position stored in a node, counted from 1, and reads that line again. It
        // passes through `Registro`, so the text is the one the tree was built from.
        f.seekg(p_lngPosicion - 1);
        std::string linea;
        plataforma::LeerLinea(f, linea);
        return Registro(linea);
    });
}

std::vector<std::string> CargadorArbol::Registros() const
{
    std::vector<std::string> r;
    plataforma::Atrapar("Click Boton", [&] {
        std::ifstream f(m_strFicheroLectura, std::ios::binary);
        std::string linea;
        while (plataforma::LeerLinea(f, linea)) {
            // Reads the whole file again and keeps each record that is not empty, including those
            // whose type the viewer does not recognise. The list can therefore be longer than the
            // tree.
            std::string registro = Registro(linea);
            if (!registro.empty())
                r.push_back(std::move(registro));
        }
    });
    return r;
}

} // namespace lupa
