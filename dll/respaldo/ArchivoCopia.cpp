// Writing and checking the backup archive's frame. Numbers are plain decimal digits,
// left-aligned in their fields; texts are Windows-1252, one byte per character.
#include "dll/respaldo/ArchivoCopia.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <filesystem>
#include <fstream>

namespace respaldo
{

namespace
{

// The one text for a damaged or foreign frame: Leer gives it for a bad header, length, count,
// comment or line end, and Numero for a field that is no number.
const char* const kNoEsCopia = "El fichero no es una copia de seguridad o está dañado.";
const char* const kComentario = "Comentario"; // an archive without a data digest

// Being noreturn, it lets a caller go on as if its check had passed: Ansi reads its optional right
// after the test, with no else branch.
[[noreturn]] void Rehusar(long numero, const std::string& texto)
{
    plataforma::Lanzar(numero, texto);
}

// strCabecera passes texts already fitted to their width, so the result must keep one byte per
// character or every later field would shift. A character outside Windows-1252 is refused rather
// than replaced, as a changed name would be restored under the wrong name.
std::string Ansi(const std::string& texto)
{
    auto ansi = plataforma::Utf8AAnsi(texto);
    if (!ansi)
        Rehusar(plataforma::errLlamadaNoValida,
                "El nombre '" + texto + "' no se puede guardar en la copia de seguridad.");
    return *ansi;
}

// A field of digits, blanks around it allowed; anything else is a damaged archive.
uint64_t Numero(const std::string& campo)
{
    const std::string t = plataforma::Trim(campo);
    // The digits are checked first because stoull alone would read "12x" as 12 and accept a minus
    // sign. Twelve digits stay far below the 64-bit limit, so the conversion cannot overflow.
    if (!plataforma::SoloDigitos(t) || t.size() > 12)
        Rehusar(plataforma::errLlamadaNoValida, kNoEsCopia);
    return std::stoull(t);
}

// An empty text passes, so the caller must check the length itself; Leer does so before it calls.
bool EsHex(const std::string& s)
{
    // The cast matters for bytes above 127: as a negative char they would be outside the range
    // isxdigit accepts.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string ArchivoCopia::strAjustar(const std::string& texto, size_t ancho)
{
    const std::string t = plataforma::Trim(texto);
    const long n = plataforma::Len(t);
    // Padding goes on the right, so "250" in a field of 10 becomes "250" and seven blanks, which
    // the Trim in Leer and Numero takes off again.
    if (n < static_cast<long>(ancho))
        return t + plataforma::Space(static_cast<long>(ancho) - n);
    return plataforma::Left(t, static_cast<long>(ancho));
}

std::string ArchivoCopia::strCabecera(const std::string& clave, const std::string& fecha,
                                      const std::string& hora, const std::string& digestoDatos,
                                      const std::vector<EntradaCopia>& entradas)
{
    if (entradas.size() > kMaxFicheros)
        Rehusar(plataforma::errDesbordamiento, "Demasiados ficheros para una copia de seguridad.");
    // The mark and 32 hexadecimal digits make 36 characters, which fit the field of 40; Leer tells
    // a digest from the plain word by that length and mark.
    const std::string comentario = digestoDatos.empty() ? kComentario : "MD5 " + digestoDatos;
    // The first field counts the header and the file lines together, so it is also the offset of
    // the first block: two files give 120 + 2 * 65 = 250. The widths 10, 40, 12, 10, 40 and 6 plus
    // the line end make the 120 bytes, and Leer cuts the fields at these same offsets.
    std::string s = strAjustar(std::to_string(kCabecera + kLinea * entradas.size()), 10) +
                    Ansi(strAjustar(clave, 40)) + Ansi(strAjustar(fecha, 12)) + Ansi(strAjustar(hora, 10)) +
                    strAjustar(comentario, 40) + strAjustar(std::to_string(entradas.size()), 6) + "\r\n";
    // Each line is 30 + 15 + 9 + 9 + 2 = 65 bytes. The lines carry no offsets, so the blocks must
    // follow in the order of these entries.
    for (const EntradaCopia& e : entradas)
        s += Ansi(strAjustar(e.strSubRuta, 30)) + Ansi(strAjustar(e.strNombre, 15)) +
             strAjustar(std::to_string(e.lngTamComp), 9) + strAjustar(std::to_string(e.lngTamOrig), 9) +
             "\r\n";
    return s;
}

bool ArchivoCopia::booNombreSeguro(const std::string& subRuta, const std::string& nombre)
{
    auto malo = [](const std::string& s) {
        // A colon could name a drive, and a zero byte would end the path early in calls that take
        // C strings.
        return s.find(':') != std::string::npos || s.find('\0') != std::string::npos;
    };
    if (malo(subRuta) || malo(nombre) || nombre.empty() || nombre == "." || nombre == ".." ||
        nombre.find_first_of("/\\") != std::string::npos)
        return false;
    // A leading separator would make the path start at the root instead of the base folder. An
    // empty sub-folder is allowed and means the base folder itself.
    if (!subRuta.empty() && (subRuta.front() == '/' || subRuta.front() == '\\'))
        return false;
    std::string parte;
    // The loop runs one step past the end so that the last part is tested too: "A\.." is checked
    // as "A" and then as "..". Only a whole part counts, so "A..B" passes.
    for (size_t i = 0; i <= subRuta.size(); ++i) {
        if (i == subRuta.size() || subRuta[i] == '/' || subRuta[i] == '\\') {
            if (plataforma::Trim(parte) == "..")
                return false;
            parte.clear();
        } else {
            parte += subRuta[i];
        }
    }
    return true;
}

std::vector<EntradaCopia> ArchivoCopia::Leer(const std::string& ruta, const std::string& clave,
                                             uint64_t& inicioDatos, std::string& digesto)
{
    // The resolved path is used for opening and measuring, while the error message shows the path
    // as the caller gave it.
    const std::string real = plataforma::ResolverRuta(ruta);
    std::ifstream f(real, std::ios::binary);
    if (!f)
        Rehusar(plataforma::errFicheroNoEncontrado,
                plataforma::DescripcionError(plataforma::errFicheroNoEncontrado) + " '" + ruta + "'");
    std::error_code ec;
    // The overload with an error code keeps a failure here from leaving as a filesystem exception,
    // so callers meet the same kind of error as for other faults.
    const uint64_t tamano = std::filesystem::file_size(real, ec);
    if (ec)
        Rehusar(plataforma::errAccesoRuta, plataforma::DescripcionError(plataforma::errAccesoRuta));
    std::string cabecera(kCabecera, '\0');
    if (tamano < kCabecera || !f.read(cabecera.data(), kCabecera) || cabecera.substr(118) != "\r\n")
        Rehusar(plataforma::errLlamadaNoValida, kNoEsCopia);
    // The key first: an archive of another edition says so rather than "damaged".
    const std::string suClave = plataforma::Trim(plataforma::AnsiAUtf8(cabecera.substr(10, 40)));
    if (!plataforma::IgualesSinCaso(suClave, clave))
        Rehusar(plataforma::errPermisoDenegado, "La clave no coincide con la de ésta copia de seguridad.");
    const uint64_t longitud = Numero(cabecera.substr(0, 10));
    const uint64_t cuenta = Numero(cabecera.substr(112, 6));
    // The count is limited before it is multiplied. The length must then agree exactly: three
    // files need 120 + 3 * 65 = 315, and a header saying 314 or 316 is refused.
    if (cuenta > kMaxFicheros || longitud != kCabecera + kLinea * cuenta || longitud > tamano)
        Rehusar(plataforma::errLlamadaNoValida, kNoEsCopia);
    // The comment holds the data digest, or the plain text of an archive written without one;
    // anything else is damage, which must not pass as "no digest to check".
    const std::string comentario = plataforma::Trim(cabecera.substr(72, 40));
    digesto.clear();
    // The digest is handed back in upper case whatever the archive holds. It is not compared with
    // the data here, since Leer reads no block; that is left to the caller.
    if (comentario.size() == 36 && comentario.rfind("MD5 ", 0) == 0 && EsHex(comentario.substr(4)))
        digesto = plataforma::UCase(comentario.substr(4));
    else if (comentario != kComentario)
        Rehusar(plataforma::errLlamadaNoValida, kNoEsCopia);

    std::vector<EntradaCopia> entradas;
    uint64_t datos = 0;
    std::string linea(kLinea, '\0');
    // The stream already stands behind the header, so each read takes the next line in turn.
    for (uint64_t i = 0; i < cuenta; ++i) {
        if (!f.read(linea.data(), kLinea) || linea.substr(63) != "\r\n")
            Rehusar(plataforma::errLlamadaNoValida, kNoEsCopia);
        EntradaCopia e;
        e.strSubRuta = plataforma::Trim(plataforma::AnsiAUtf8(linea.substr(0, 30)));
        e.strNombre = plataforma::Trim(plataforma::AnsiAUtf8(linea.substr(30, 15)));
        e.lngTamComp = Numero(linea.substr(45, 9));
        e.lngTamOrig = Numero(linea.substr(54, 9));
        // The names are checked after trimming, in the very form the caller receives. One bad name
        // refuses the whole archive, before any entry is returned.
        if (!booNombreSeguro(e.strSubRuta, e.strNombre))
            Rehusar(plataforma::errPermisoDenegado,
                    "La copia de seguridad contiene un nombre de fichero no permitido: '" +
                        plataforma::UnirRuta(e.strSubRuta, e.strNombre) + "'");
        // Nine digits per size and at most 32767 files keep this sum far from overflowing.
        datos += e.lngTamComp;
        entradas.push_back(std::move(e));
    }
    // Header, lines and blocks must fill the file exactly. With a length of 250 and blocks of 100
    // and 40 bytes the file must have 390; 389 is reported as incomplete and 391 as damaged.
    if (longitud + datos > tamano)
        Rehusar(
            plataforma::errLecturaTrasFin,
            "La copia de seguridad está incompleta: el fichero es más corto de lo que indica su cabecera.");
    if (longitud + datos < tamano)
        Rehusar(plataforma::errLlamadaNoValida,
                "La copia de seguridad está dañada: el fichero es más largo de lo que indica su cabecera.");
    // Set only once every check has passed. Block n starts here plus the compressed sizes of the
    // entries before it.
    inicioDatos = longitud;
    return entradas;
}

} // namespace respaldo
