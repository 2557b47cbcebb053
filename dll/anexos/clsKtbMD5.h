// The keyed file mark: a keyed MD5 of a file appended to it, or to a temporary copy, as a last
// line "Z" + 32 hexadecimal digits + CR LF, and the check of a marked file against that line.
#pragma once

#include "dll/anexos/clsMD5.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace anexos
{

class clsKtbMD5
{
  public:
    // Starts with the key of the setting KTB_CLAVE_MARCA, or the built-in one when it is unset.
    clsKtbMD5();

    bool booUtilizarTemporal() const;
    void booUtilizarTemporal(bool valor);
    std::string strMarcaFichero() const;
    std::string strMD5() const;
    // Write only: the key is never handed back, logged or shown.
    void strClave(const std::string& valor);
    std::string strFicheroCodificado() const;
    int16_t intError() const;
    bool booClaveIncorrecta() const;
    std::string strError() const;
    void MsgBoxError();
    bool booCodificarFichero(const std::string& p_strFichero);
    // The keyed digest of a whole file in strMD5, as booCodificarFichero computes it, without
    // marking the file or a copy of it (for a caller that writes the digest elsewhere).
    bool booDigerirFichero(const std::string& p_strFichero);
    bool booDeCodificarFichero(const std::string& p_strFichero);
    // The keyed digest of bytes handed over in pieces, as booDigerirFichero gives it for a file
    // that holds them (for a caller that streams a text it never writes whole): EmpezarDigest,
    // AnadirAlDigest for each piece in order, TerminarDigest, then strMD5.
    void EmpezarDigest();
    void AnadirAlDigest(std::string_view p_strTrozo);
    void TerminarDigest();

  private:
    bool booSePuedeLeer(const std::string& ruta);
    // The digest of a file that can be read, its last `p_lngMarca` characters left out:
    // false, with the number in intError, when it cannot be had.
    bool booDigerir(const std::string& p_strRuta, int32_t p_lngMarca);
    // Runs a public step: a failure leaves its number in intError, which is the report.
    template <class F> bool booPaso(F&& p_paso);
    std::optional<std::string> ClaveDelDigest() const;

    clsMD5 m_md5;
    std::string m_clave;
    bool m_booUtilizarTemporal = true;
    std::string m_strMD5;
    std::string m_strMarcaFichero;
    std::string m_strFicheroCodificado;
    int16_t m_intError = 0;
};

} // namespace anexos
