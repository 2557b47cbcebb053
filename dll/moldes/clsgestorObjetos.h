// The object manager: loads the object definitions (table OBJETOS, one row per property)
// through a storage object, answers every attribute of a property, creates instances and reads
// and writes their typed values, renders them by layer and builds record field maps and the
// box table. Every public operation traps its own failures, reports them through the message
// sink with its own title and answers a neutral result.
#pragma once

#include "dll/moldes/ValoresObjeto.h"
#include "dll/moldes/clsDefinicionObjeto.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"
#include "plataforma/Variant.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <cstdint>
#include <string>
#include <vector>

namespace moldes
{

class clsgestorObjetos : public plataforma::Objeto
{
  public:
    clsgestorObjetos();

    // Definitions keyed by object name (items: PDefinicionObjeto).
    plataforma::PColeccion Objetos() const;
    void Objetos(plataforma::PColeccion p_colObjetos);
    // The 22 column names of OBJETOS in row order; a replacement must keep them.
    plataforma::PColeccion Campos() const;
    void Campos(plataforma::PColeccion p_colCampos);
    plataforma::PColeccion Campos_Origen() const;
    void Campos_Origen(plataforma::PColeccion p_colCampos);
    plataforma::PColeccion Campos_Orden() const;
    void Campos_Orden(plataforma::PColeccion p_colCampos);

    // Fills p_Lista with one entry {"PROPIEDAD","DESCRIPCION","VALOR"} per property; answers Empty.
    plataforma::Variant ListaValores(const std::string& p_strObjeto, const ValoresObjeto& p_Valores,
                                     plataforma::Coleccion& p_Lista, const std::string& p_strIdioma);
    // Copies the value into p_valor when p_valor already holds the property's memory type
    // (Currency, int32_t, bool or text); on a mismatch p_valor keeps its value.
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        plataforma::Variant& p_valor, const ValoresObjeto& p_Objeto);
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        plataforma::Currency& p_valor, const ValoresObjeto& p_Objeto);
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, int32_t& p_valor,
                        const ValoresObjeto& p_Objeto);
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, bool& p_valor,
                        const ValoresObjeto& p_Objeto);
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        std::string& p_valor, const ValoresObjeto& p_Objeto);
    // Stores the value when it has the property's memory type; the value then stands last in the
    // instance. A refused write leaves the instance as it was.
    bool AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const plataforma::Variant& p_valor, ValoresObjeto& p_Objeto);
    bool booCrearObjeto(const std::string& p_strObjeto, ValoresObjeto& p_Objeto);
    bool booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  const ValoresObjeto& p_Objeto);
    // Sets p_strKey to "K_" + counter when the property has one.
    bool booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     const ValoresObjeto& p_Objeto, std::string& p_strKey);
    plataforma::Variant varValorDefecto(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booErrorDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const ValoresObjeto& p_Objeto);
    bool booAdmiteNegativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngContadorAlternativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoMemoria(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoExterno(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strModalidad(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTag(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booSubPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngContador(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t intDecimales(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoDato(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngLongitudExterna(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngLongitudSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const std::string& p_strIdioma);
    int16_t VersionMajor() const;
    int16_t VersionMinor() const;
    int16_t VersionRevision() const;
    std::string VersionPath() const;
    // Two calls of booRecuperarDatos: the object names, then every property row. A row whose
    // width does not match the columns, or whose numeric column is not a number, fails the load.
    bool booCargarGestorObjetos(plataforma::iInterfazAlmacenamiento& p_InterfazAlmacenamiento);
    void ObtenerListaPropiedades(const std::string& p_strObjeto, plataforma::Coleccion& p_Lista);
    // Writes p_strRuta/KTB_<object>.TXT: one "CAMPO=value" line per property, CR LF, Windows-1252.
    void MostrarValoresObjeto(const std::string& p_strRuta, const ValoresObjeto& p_Valores,
                              const std::string& p_strObjeto);
    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                              std::string& p_strPropiedad);
    bool booExisteNumeroPartida(int32_t p_lngPartida);
    // Print map: screen texts keyed "K_" + counter (alternative counter on request).
    bool booObtenerMAC_IMP(const ValoresObjeto& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           MAC& p_MAC_IMP, bool p_booUtilizarContadorAlternativo = false);
    // File map: record-file texts keyed "K_" + counter; the flag is taken as a Boolean.
    bool booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           MAC& p_MAC_FIC,
                           const plataforma::Variant& p_booUtilizarContadorAlternativo = false);
    // The file map with the main counters and each property's place in it, then the same texts
    // of another instance of the object written over those places (clsDefinicionObjeto).
    bool booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           MAC& p_MAC_FIC, std::vector<LugarMAC>& p_lngLugares);
    bool booReponerMAC_FIC(const ValoresObjeto& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                           MAC& p_MAC_FIC, std::vector<LugarMAC>& p_lngLugares, std::vector<long>& p_lngFallidos);
    // Box table: entries {"PARTIDA","VALOR"} keyed "K_" + box number.
    bool booObtenerTablaPartidas(const ValoresObjeto& p_ValoresObjeto, const std::string& p_strNombreObjeto,
                                 plataforma::Coleccion& p_TablaPartidas, bool p_booTexto = false);
    bool booCopiarObjeto(const std::string& p_strObjeto, const ValoresObjeto& p_ObjOrigen,
                         ValoresObjeto& p_objDestino);
    // Copies the instance kept under the object name (items: PValoresObjeto) into the destination.
    bool booAgregarObjeto_Col(const std::string& p_strObjeto, const plataforma::Coleccion& p_colObjetosOrigen,
                              plataforma::Coleccion& p_colObjetosDestino);

    // Memory type and length of a property without any box (false when they cannot be read
    // so; the reads above then say why), for callers that keep them while lngCarga() stays.
    bool booTipoYNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        std::string& p_strTipo, int32_t& p_lngNumero) const noexcept;
    // A number of this process that changes at every load or replacement of the definitions.
    uint64_t lngCarga() const { return m_lngCarga; }

  private:
    // The definition of a loaded object; ErrorVB 5 when it is not loaded.
    clsDefinicionObjeto& Definicion(const std::string& p_strObjeto) const;
    PDefinicionObjeto DefinicionSiExiste(const std::string& p_strObjeto) const;
    bool booCrearDefinicionObjeto(const std::string& p_strObjeto);
    bool booAgregarIndicePartida(int32_t p_lngPartida, const std::string& p_strObjeto,
                                 const std::string& p_strPropiedad);
    bool booComprobarFila(const plataforma::Coleccion& p_Fila);
    // Whether a value has the kind of the property's memory type (any kind when the type is
    // none); a mismatch is reported with the verb and title given. ErrorVB 5 for an object
    // that is not loaded.
    bool booTipoAdmitido(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         const plataforma::Variant& p_valor, const char* p_szVerbo,
                         const char* p_szTitulo) const;

    plataforma::PColeccion m_colObjetos;
    plataforma::PColeccion m_colCampos;
    plataforma::PColeccion m_colCamposOrigen;
    plataforma::PColeccion m_colCamposOrden;
    plataforma::PColeccion m_colOpciones;
    plataforma::PColeccion m_colIndicePartidas;
    uint64_t m_lngCarga = 0;
};

} // namespace moldes
