// One field of a custom record format: where it lies in a record, its type and flags, and
// how its value is cut from a record, compared, validated and fitted into a new record.
#pragma once

#include "dll/tramas/ElementoPersonalizado.h"

#include "plataforma/Coleccion.h"

#include <functional>
#include <string>

namespace plataforma
{
class DocumentoIni;
}

namespace tramas
{

// A custom format file is read once into a document and written once from it, so that
// loading and saving take time in proportion to its size. These read and set one key of it
// under the rules of the profile functions.
// The value trimmed, at most 255 characters; the default when the key is missing.
std::string LeerClaveFormato(const plataforma::DocumentoIni& p_docIni, const std::string& p_strSeccion,
                             const char* p_strClave, const std::string& p_strDefecto);
// ErrorVB when the value cannot be stored under the key (a line break, a character the
// file's code page lacks).
void EscribirClaveFormato(plataforma::DocumentoIni& p_docIni, const std::string& p_strSeccion,
                          const char* p_strClave, const std::string& p_strValor);
// Reads the file into a document, lets `p_fnEscribir` change it and writes it back once. A
// failure to read or write the file is reported under the title; false then, or when the
// changes said false.
bool booGuardarEnFichero(const std::string& p_strFichero, const std::string& p_strTitulo,
                         const std::function<bool(plataforma::DocumentoIni&)>& p_fnEscribir);

// Positions, lengths and maximum lengths read from a custom format file may not exceed
// this, so that a damaged file cannot ask for records of any size.
constexpr long kMaxLongitudPersonalizada = 32767;
// A whole number of the file; ErrorVB when it is no number or lies beyond that cap. Counts
// of formats and fields are bounded the same way, so that a damaged count cannot make a
// load walk billions of sections.
long NumeroLimitado(const std::string& texto, const std::string& clave);

class clsFPCampo : public ElementoPersonalizado
{
  public:
    clsFPCampo() : ElementoPersonalizado("@") {}
    const std::string& strTipo() const { return m_tipo; }
    void strTipo(const std::string& v) { m_tipo = v; }
    long lngPosicionInicial() const { return m_inicio; }
    void lngPosicionInicial(long v) { m_inicio = v; }
    long lnglongitud() const { return m_longitud; }
    void lnglongitud(long v) { m_longitud = v; }
    long lngLongitudMaxima() const { return m_maxima; }
    void lngLongitudMaxima(long v) { m_maxima = v; }
    const std::string& strValorDefecto() const { return m_defecto; }
    void strValorDefecto(const std::string& v) { m_defecto = v; }
    const std::string& strTag() const { return m_tag; }
    void strTag(const std::string& v) { m_tag = v; }
    bool booImportable() const { return m_importable; }
    void booImportable(bool v) { m_importable = v; }
    bool booModificable() const { return m_modificable; }
    void booModificable(bool v) { m_modificable = v; }
    bool booObligatorio() const { return m_obligatorio; }
    void booObligatorio(bool v) { m_obligatorio = v; }
    bool booClave() const { return m_clave; }
    void booClave(bool v) { m_clave = v; }
    long lngContador() const { return m_contador; }
    void lngContador(long v) { m_contador = v; }
    long lngNumero() const { return m_numero; }
    void lngNumero(long v) { m_numero = v; }
    bool booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                    long p_lngNumero) const;
    bool booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                   long p_lngNumero);
    // The same over the document of the whole file, which the caller writes.
    bool booGuardar(plataforma::DocumentoIni& p_docIni, const std::string& p_strClaveFormato,
                    long p_lngNumero) const;
    bool booCargar(const plataforma::DocumentoIni& p_docIni, const std::string& p_strClaveFormatoINI,
                   long p_lngNumero);
    std::string strExtraerValor(const std::string& p_strRegistro) const;
    std::string strValorClave(const std::string& p_strValor) const;
    bool booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const;
    std::string strObtenerValorSalida(const plataforma::Coleccion& p_colValores) const;
    void ObtenerDatosCampo(plataforma::Coleccion& p_colValores) const;
    long lngPosicionFinal() const;

    // strObtenerValorSalida that also says whether the value fitted the field.
    std::string ValorSalida(const plataforma::Coleccion& p_colValores, bool& correcto) const;

  private:
    // Digit check: false at the first non-digit; collects the leading digits and whether
    // every character seen was "0".
    bool booComprobarNumerico(const std::string& texto, std::string& digitos, bool& soloCeros) const;

    std::string m_tipo = "TXT";
    long m_inicio = 0;
    long m_longitud = 0;
    long m_maxima = -1;
    std::string m_defecto;
    std::string m_tag;
    bool m_importable = false;
    bool m_modificable = true;
    bool m_obligatorio = false;
    bool m_clave = false;
    long m_contador = 0;
    long m_numero = 0;
};

// Section names with at least two digits: "Formato01", "Formato01_Campo07", "Formato100".
std::string NumeroDosCifras(long n);

} // namespace tramas
