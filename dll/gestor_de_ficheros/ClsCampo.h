// One field of a fixed-width record format: its definition, its place in the record, how a
// value is written into its stretch by its type, and how the stretch is read and checked.
#pragma once

#include "dll/gestor_de_ficheros/iElementoFormato.h"

#include <string>
#include <string_view>

namespace tramas
{

// Describes one field of a fixed-width record and moves values between collections and the
// characters the field takes up. The object holds the definition, the field's place and a set of
// members derived from the definition. Writing looks a value up in a collection, formats it by the
// field's kind and appends it to the record, while reading cuts the field's stretch out for a row
// and fills or checks from it. Place the field with booAgregar_LngIni_Campos before asking for
// positions.
class VistaRegistro;

class ClsCampo : public iElementoFormato
{
  public:
    ClsCampo();

    // p_lngInicial is a reference, so a running position can pass from one field to the next;
    // visit the fields in record order.
    bool booAgregar_LngIni_Campos(bool p_booTrue, long& p_lngInicial, long p_lngLongitudFila);
    // The row is an argument because one definition can serve several rows of a table, each with
    // its own stretch of the record.
    long lngPosicionInicial(long p_lngFila) const;
    long lngPosicionFinal(long p_lngFila) const;
    bool booObligatorio() const { return m_obligatorio; }
    bool booDefineTipo() const { return m_defineTipo; }
    void PropiedadesGrid(plataforma::Coleccion& p_Lista) const;
    void ObtenerListaTipos(plataforma::Coleccion& p_Datos) const;
    bool booValidarCampo(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_Errores) const;
    std::string strTipoObjeto() const override { return "CAMPO"; }
    // The string getters return references into this object; copy the text if it must outlast the
    // field or a change of its definition.
    const std::string& strNombreCampo() const { return m_nombre; }
    const std::string& strTipoCampo() const { return m_tipo; }
    const std::string& strTipoVisor() const { return m_visor; }
    // This is the length as defined. Offsets and cuts need lngLongRealCampo, which is kept
    // separately and may differ.
    int intLongCampo() const { return m_longitud; }
    long lngLongRealCampo() const { return m_longReal; }
    const std::string& strCampoCiego() const { return m_ciego; }
    const std::string& strCampoDescripcion() const { return m_descripcion; }
    const std::string& strObjeto() const { return m_objeto; }
    const std::string& strPropiedad() const { return m_propiedad; }
    long lngContador() const { return m_contador; }
    std::string strResumenPropiedades() const;
    bool booLstbox_Maestro(plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_colLst,
                           std::string& p_strObjeto) const;
    bool booCargar_Maestro(const std::string& p_strRegistro, int p_intFila, plataforma::Coleccion& p_Maestro,
                           const std::string& p_strMa) const;
    // The four strValorFichero_ methods differ in how they find the value in p_Datos: by object
    // and property, counter, position or name. Each has an Anadir counterpart that appends to a
    // buffer instead of returning a string.
    std::string strValorFichero_PorObjetoyPropiedad(const plataforma::Coleccion& p_Datos) const;
    std::string strValorFichero_PorContador(const plataforma::Coleccion& p_Datos) const;
    std::string strValorFichero_Col(const plataforma::Coleccion& p_Datos, int p_intPosicion) const;
    std::string strValorFichero_PorNombre(const plataforma::Coleccion& p_Datos) const;
    // Changes the definition, so the derived members have to be worked out again before the field
    // is next read or written.
    void AsignarPropiedades(const plataforma::Coleccion& p_Datos, bool p_booConClave);
    void ObtenerDatosCampo(int p_intNumCampo, int p_intFila, plataforma::Coleccion& p_Datos) const;
    void ObtenerInforme(int p_intFila, plataforma::Coleccion& p_Datos, int p_intNumCampo) const;
    bool booLlenarColeccion(const std::string& p_strRegistro, int p_intFila,
                            plataforma::Coleccion& p_Datos) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, int p_intFila,
                                 plataforma::Coleccion& p_Datos) const;
    // Takes the whole record as text to satisfy iElementoFormato; VerificarRegistro is the const
    // form for a record that is already cut.
    bool booVerificarRegistro(const std::string& p_strRegistro, long p_lngFila,
                              plataforma::Coleccion& p_Errores) override;
    std::string strExtraerValor(const std::string& p_strRegistro, int p_intFila) const;
    // Edits the caller's record in place, unlike the Anadir methods, which extend a buffer at its
    // end.
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int p_intFila) const;
    bool booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                           plataforma::Coleccion& p_Datos) override;
    void ObtenerAtributosTipoVisor(plataforma::Coleccion& p_Datos) const;
    bool booImportable() const;

    // Same value as lngLongRealCampo, so code that knows only the base interface adds up real
    // lengths, not defined ones.
    long lngLongitudElemento() const override { return m_longReal; }

    // Engine paths over a record cut once and an output buffer: no per-field allocation.
    // Each appends exactly the real length and answers false when the value was refused.
    bool AnadirPorContador(std::string& salida, const plataforma::Coleccion& p_Datos) const;
    bool AnadirPorObjetoyPropiedad(std::string& salida, const plataforma::Coleccion& p_Datos) const;
    bool AnadirCol(std::string& salida, const plataforma::Coleccion& p_Datos, int p_intPosicion) const;
    bool AnadirPorNombre(std::string& salida, const plataforma::Coleccion& p_Datos) const;
    bool AnadirValor(std::string& salida, std::string_view valor) const;
    // Returns a view, not a copy; it must not be used after the text behind the record is gone or
    // changed.
    std::string_view Trozo(const VistaRegistro& registro, int p_intFila) const;
    bool LlenarColeccion(const VistaRegistro& registro, int p_intFila, plataforma::Coleccion& p_Datos) const;
    bool CamposValoresCOL(const VistaRegistro& registro, int p_intFila, plataforma::Coleccion& p_Datos) const;
    bool VerificarRegistro(const VistaRegistro& registro, long p_lngFila, plataforma::Coleccion& p_Errores) const;
    bool CargarMaestro(const VistaRegistro& registro, int p_intFila, plataforma::Coleccion& p_Maestro,
                       const std::string& p_strMa) const;
    // The "K_" key of the field's counter.
    const std::string& strClaveMAC() const { return m_claveMac; }

  private:
    // Held in m_formateo so that a write can choose its formatting without comparing type codes
    // again.
    enum class Formateo { Txt, Num, NumSigno, Dec3, Cent, CentSigno };

    bool booValorPresente(std::string_view valor) const;
    std::string strPrefijoTipo() const { return m_prefijo; }
    std::string strSufijoTipo() const { return m_sufijo; }
    void AgregarErrorCampo(const std::string& clave, const std::string& mensaje,
                           plataforma::Coleccion& errores) const;
    std::string strTipoFormateo() const;
    // The text comes back in salida and the bool tells whether the value was accepted, so a
    // refusal can be told from an empty result.
    bool booFormatearNumero(std::string_view valor, bool conSigno, std::string& salida) const;
    bool booFormatearTexto(std::string_view valor, std::string& salida) const;
    std::string strFormatearValor(std::string_view valor) const;
    std::string strValorDefectoCampo() const;
    void CrearObjetoMaestro(plataforma::Coleccion& maestro) const;
    std::string strLineaInforme(int numero, int fila) const;
    static bool booSoloDigitos(std::string_view s);
    static bool booNumeroConSigno(std::string_view s);
    // Hands back sign, whole part and decimals separately through the references. Being static it
    // knows nothing of the field, so the caller picks the separator.
    static bool booDescomponerNumero(std::string_view s, char separador, char& signo, std::string& entero,
                                     std::string& decimales);
    static std::string strQuitarCerosIzquierda(std::string_view s);
    static std::string strQuitarCerosDerecha(std::string_view s);
    bool booFormatearDecimal(std::string_view valor, int decimales, std::string& salida, bool conSigno,
                             bool puntoImplicito) const;
    static bool booDecimalCorrecto(std::string_view s, int decimales);
    void ColPropiedadesCampo(plataforma::Coleccion& datos) const;
    std::string strCadenaFormato(const std::string& formato, const std::string& separador) const;
    bool booEsNumerico(std::string_view s) const;
    static bool booTieneAtributo(const plataforma::Coleccion& atributos, const std::string& clave);

    // Derived data kept in step with the definition.
    void Preparar();
    Formateo FormateoConMensaje() const;
    // One value for each Anadir lookup, so the four can share AnadirFuente and still be told apart
    // there.
    enum class Fuente { Contador, ObjetoPropiedad, Posicion, Nombre };
    // valor is a pointer so that a missing value can be passed as null.
    bool AnadirFuente(std::string& salida, const plataforma::Variant* valor, bool noEncontrado,
                      Fuente fuente) const;
    std::string_view DefectoCrudo() const;

    std::string m_nombre;
    // A new field's type is one space, not empty text, so a test with empty() does not detect an
    // unset type.
    std::string m_tipo = " ";
    std::string m_visor;
    int m_longitud = 0;
    std::string m_ciego;
    std::string m_descripcion;
    std::string m_objeto;
    std::string m_propiedad;
    long m_contador = 0;
    bool m_defineTipo = false;
    bool m_obligatorio = false;
    long m_longitudFila = 0;
    long m_inicio = 0;
    bool m_enTabla = false;
    bool m_leidoDeLinea = false; // filled from a definition line, not from an edit

    // From here to m_defecto the members follow from the definition above. Whoever changes that
    // definition must run Preparar again, or values would be written with the old kind, length or
    // key.
    Formateo m_formateo = Formateo::Txt;
    bool m_tipoConocido = false;
    std::string m_prefijo, m_sufijo;
    long m_longReal = 0;
    std::string m_claveMac;
    std::string m_defecto;             // default raw value when the type is known
    // Only a hint for the next search, since another map may hold the key elsewhere; compare the
    // key found there before using it. Const methods can change it, so two threads must not share
    // one field without a lock.
    mutable long m_ultimaPosicion = 0; // where the counter's key stood in the last map
};

// The formatting kind of a type code ("FTO_TXT" for one outside the list), without messages.
std::string TipoFormateoDe(const std::string& tipo);

} // namespace tramas
