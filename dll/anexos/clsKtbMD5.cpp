// Marking and checking of files with a keyed MD5. The key comes from a setting so that it can be
// the same wherever marks are made and checked, and it never leaves this object.
#include "dll/anexos/clsKtbMD5.h"

#include "dll/anexos/clsFicTemporal.h"
#include "dll/anexos/internal/NumeroErrorFichero.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace anexos
{

namespace
{

// Computes the keyed digest of a file, appends it as a last line, and later checks the file
// against that line. The file methods clear m_intError, resolve the path and digest through the
// one m_md5 object, so they also replace a digest being built in pieces. Marking appends to the
// file or to a temporary copy; checking leaves the last line out and compares it with the fresh
// digest. Failures come back as false with the number in m_intError.
constexpr long kLongitudClave = 64;
constexpr int16_t kErrClaveIncorrecta = -2; // the mark does not match the file
constexpr int32_t kLongitudMarca = 35;      // "Z", 32 digits, CR LF
// The default of the setting KTB_CLAVE_MARCA.
constexpr const char* kClavePorDefecto = "KVM03ANEXOS917MARCAKTB";

// A setting that exists but is empty gives an empty key, not the default, and the digest is then
// plain MD5.
std::string ClaveConfigurada()
{
    const char* valor = std::getenv("KTB_CLAVE_MARCA");
    return valor ? std::string(valor) : std::string(kClavePorDefecto);
}

} // namespace

clsKtbMD5::clsKtbMD5()
{
    strClave(ClaveConfigurada());
}

bool clsKtbMD5::booUtilizarTemporal() const
{
    return m_booUtilizarTemporal;
}

void clsKtbMD5::booUtilizarTemporal(bool valor)
{
    m_booUtilizarTemporal = valor;
}

std::string clsKtbMD5::strMarcaFichero() const
{
    return m_strMarcaFichero;
}

std::string clsKtbMD5::strMD5() const
{
    return m_strMD5;
}

// A key over 64 characters is refused and the earlier key stays in force. A shorter one is filled
// with blanks to 64, so 22 characters get 42 blanks; an empty one stays empty, which
// ClaveDelDigest reads as no key.
void clsKtbMD5::strClave(const std::string& valor)
{
    const long longitud = plataforma::Len(valor);
    if (longitud > kLongitudClave) {
        plataforma::MsgBox("La longitud de la clave no puede ser superior a " +
                               std::to_string(kLongitudClave) + " caracteres.",
                           plataforma::vbInformation, "KTB");
        return;
    }
    m_clave = longitud == 0 ? std::string() : valor + plataforma::Space(kLongitudClave - longitud);
}

std::string clsKtbMD5::strFicheroCodificado() const
{
    return m_strFicheroCodificado;
}

int16_t clsKtbMD5::intError() const
{
    return m_intError;
}

bool clsKtbMD5::booClaveIncorrecta() const
{
    return m_intError == kErrClaveIncorrecta;
}

std::string clsKtbMD5::strError() const
{
    if (m_intError == 0)
        return {};
    if (m_intError == kErrClaveIncorrecta)
        return "La clave del fichero no coincide con su contenido.";
    if (m_intError < 0)
        return {};
    return plataforma::DescripcionError(m_intError);
}

void clsKtbMD5::MsgBoxError()
{
    if (m_intError != 0)
        plataforma::MsgBox(strError(), plataforma::vbInformation, "MD5");
}

bool clsKtbMD5::booSePuedeLeer(const std::string& ruta)
{
    // Cleared first, so that a number left by an earlier call is not taken for the reason of this
    // failure; with none set, it counts as file not found.
    errno = 0;
    std::ifstream f(ruta, std::ios::binary);
    if (f)
        return true;
    m_intError =
        static_cast<int16_t>(errno != 0 ? NumeroErrorFichero(errno) : plataforma::errFicheroNoEncontrado);
    return false;
}

// Without a key the digest is plain MD5 of the file.
std::optional<std::string> clsKtbMD5::ClaveDelDigest() const
{
    return m_clave.empty() ? std::nullopt : std::optional<std::string>(m_clave);
}

// A runtime error raised inside the step becomes a number in m_intError and a false result.
template <class F> bool clsKtbMD5::booPaso(F&& p_paso)
{
    // The caller shows its own message from the number.
    return plataforma::AtraparCon(
        [this](const plataforma::ErrorVB& e) { m_intError = NumeroDeFalloFichero(e); }, false,
        std::forward<F>(p_paso));
}

bool clsKtbMD5::booDigerir(const std::string& p_strRuta, int32_t p_lngMarca)
{
    if (!booSePuedeLeer(p_strRuta))
        return false;
    m_strMD5 = m_md5.DigestFileToHexStr(p_strRuta, p_lngMarca, ClaveDelDigest());
    if (m_md5.booProcesoOK())
        return true;
    m_intError = m_md5.intError();
    return false;
}

bool clsKtbMD5::booCodificarFichero(const std::string& p_strFichero)
{
    m_intError = 0;
    m_strFicheroCodificado.clear();
    return booPaso([&] {
        const std::string fichero = plataforma::ResolverRuta(p_strFichero);
        // The digest is taken before the mark is written and over the whole file, so marking a
        // marked file again counts the first mark as content.
        if (!booDigerir(fichero, 0))
            return false;
        std::string destino = fichero;
        if (m_booUtilizarTemporal) {
            destino = clsFicTemporal().strCrear();
            std::error_code ec;
            if (destino.empty())
                m_intError = plataforma::errRutaNoEncontrada;
            else if (!std::filesystem::copy_file(fichero, destino,
                                                 std::filesystem::copy_options::overwrite_existing, ec))
                m_intError = static_cast<int16_t>(NumeroErrorFichero(ec.value()));
        }
        errno = 0;
        std::ofstream salida(destino, std::ios::binary | std::ios::app);
        salida << 'Z' << m_strMD5 << "\r\n";
        // Closes before testing the stream, because buffered bytes may reach the disk only now and
        // a full disk would show here.
        salida.close();
        if (!salida) {
            m_intError = static_cast<int16_t>(errno != 0 ? NumeroErrorFichero(errno) : kErrEntradaSalida);
            return false;
        }
        m_strFicheroCodificado = destino;
        return m_intError == 0;
    });
}

bool clsKtbMD5::booDigerirFichero(const std::string& p_strFichero)
{
    m_intError = 0;
    m_strFicheroCodificado.clear();
    return booPaso([&] { return booDigerir(plataforma::ResolverRuta(p_strFichero), 0); });
}

void clsKtbMD5::EmpezarDigest()
{
    m_intError = 0;
    m_md5.Empezar(ClaveDelDigest());
}

void clsKtbMD5::AnadirAlDigest(std::string_view p_strTrozo)
{
    m_md5.Anadir(p_strTrozo.data(), p_strTrozo.size());
}

// To be called once per digest: a second call would hash more padding and change the result.
void clsKtbMD5::TerminarDigest()
{
    m_md5.MD5Final();
    m_strMD5 = m_md5.GetValues();
}

bool clsKtbMD5::booDeCodificarFichero(const std::string& p_strFichero)
{
    m_intError = 0;
    return booPaso([&] {
        // Leaves the last 35 bytes out of the digest; a file shorter than that fails here with a
        // file error, not as a wrong key.
        if (!booDigerir(plataforma::ResolverRuta(p_strFichero), kLongitudMarca))
            return false;
        m_strMarcaFichero = m_md5.strMarcaFichero();
        // The mark comes back without its "Z" and CR LF, so 32 digits face 32 digits. The
        // comparison is exact and the digest is upper case, so a mark in lower case does not
        // match.
        if (m_strMarcaFichero != m_strMD5) {
            m_intError = kErrClaveIncorrecta;
            return false;
        }
        return true;
    });
}

} // namespace anexos
