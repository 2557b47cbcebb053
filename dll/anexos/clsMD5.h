// MD5 digests (RFC 1321) of a text or a file as 32 upper-case hexadecimal digits. The file
// digest can leave a trailing mark out and hand it back, and can start with a 64-byte key block;
// the keyed file mark is built on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace anexos
{

class clsMD5
{
  public:
    clsMD5();

    // The mark found by the last DigestFileToHexStr with a mark length above 0.
    std::string strMarcaFichero() const;
    int16_t intError() const;
    std::string strError() const;
    bool booProcesoOK() const;
    // The state words as signed decimal text.
    std::string RegisterA() const;
    std::string RegisterB() const;
    std::string RegisterC() const;
    std::string RegisterD() const;

    // Digest of the key block (when a key is given, even an empty one) followed by the file
    // less its last `p_lngLongitudMarca` bytes. Always 32 digits; test booProcesoOK first.
    std::string DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<std::string>& p_strClave = std::nullopt);
    // Digest of the text's Windows-1252 bytes; "" (after a message) when a character has none.
    std::string DigestStrToHexStr(const std::string& SourceString);
    std::string GetValues() const;
    void MD5Init();
    void MD5Final();
    void MD5Update(int32_t InputLen, const std::vector<uint8_t>& InputBuffer);
    // The digest of bytes handed over in pieces, as DigestFileToHexStr gives it for a file that
    // holds them: Empezar (with the key block when a key is given), Anadir for each piece in
    // order, then MD5Final and GetValues.
    void Empezar(const std::optional<std::string>& p_strClave);
    void Anadir(const char* p_datos, size_t p_lngBytes);
    int32_t LongLeftRotate(int32_t& value, int32_t& bits);

  private:
    void DigerirFichero(const std::string& FileName, int32_t p_lngLongitudMarca,
                        const std::optional<std::string>& p_strClave);
    void Actualizar(const uint8_t* datos, size_t n);
    void Transformar(const uint8_t* bloque);
    void Fallo(long numero);

    uint32_t m_estado[4] = {};
    // 64 bits, so that files beyond 256 MB still digest correctly.
    uint64_t m_bytes = 0;
    uint8_t m_bloque[64] = {};
    int16_t m_intError = 0;
    std::string m_strMarcaFichero;
};

} // namespace anexos
