// One object definition: the object's property rows (22 texts each, in the column order of
// table OBJETOS) keyed by property name, the typed reads of each column, new instances, and the
// rendering of a property's value for the screen and print, record-file and box-table layers.
#pragma once

#include "dll/moldes/ValoresObjeto.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace moldes
{

// Positions (1-based) of the columns in a definition row.
enum ColumnaObjetos : int {
    colOBJETO = 1,
    colORDEN,
    colCAMPO,
    colDES_CAS,
    colDES_EUS,
    colTIPO,
    colOBLIGATORIO,
    colVAL_DEF,
    colNUM,
    colTAG,
    colCONTADOR,
    colPARTIDA,
    colSUBPARTIDA,
    colTIPO_DATO,
    colDECIMALES,
    colTIPO_EXT,
    colLON_EXT,
    colTIPO_SAL,
    colLON_SAL,
    colADMITE_NEG,
    colCONTADOR_ALTERNATIVO,
    colMODALIDAD,
    NumeroColumnasObjetos = colMODALIDAD
};

// Where booObtenerMAC_FIC put the text of a property (`lugar` in the map, 0: none) and where
// the instance held its value (`posicion`), for booReponerMAC_FIC; `fila` is the definition row
// it was read with, which booReponerMAC_FIC compares with the row now in its place.
struct LugarMAC {
    long lugar = 0;
    long posicion = 0;
    const void* fila = nullptr;
};

class clsDefinicionObjeto : public plataforma::Objeto
{
  public:
    clsDefinicionObjeto();

    // The kind of value a memory type ("CUR", "LNG", "BOO", "STR", as the TIPO column reads
    // trimmed and upper-cased) holds; Empty for a type that is none.
    static plataforma::TipoVariant ClaseDeTipo(const std::string& p_strTipoMemoria);

    std::string strNombreObjeto() const;
    void strNombreObjeto(const std::string& p_strNombre);
    // Rows keyed by CAMPO, each a PColeccion of 22 texts.
    plataforma::PColeccion Propiedades() const;
    void Propiedades(plataforma::PColeccion p_colPropiedades);

    // Makes p_Objeto (emptied first) a new instance holding every property's typed default.
    bool booCrearObjeto(ValoresObjeto& p_Objeto);
    // Adds a definition row under its CAMPO; a name already present fails ("Cargar Propiedad").
    bool booCargarPropiedad(plataforma::Coleccion& p_Fila);

    int32_t lngNumero(const std::string& p_strPropiedad) const;
    int32_t lngLongitudExterna(const std::string& p_strPropiedad) const;
    int32_t lngLongitudSalida(const std::string& p_strPropiedad) const;
    int32_t lngContador(const std::string& p_strPropiedad) const;
    int32_t lngContadorAlternativo(const std::string& p_strPropiedad) const;
    std::string strTipoMemoria(const std::string& p_strPropiedad) const;
    std::string strTipoDato(const std::string& p_strPropiedad) const;
    std::string strTipoExterno(const std::string& p_strPropiedad) const;
    std::string strTipoSalida(const std::string& p_strPropiedad) const;
    std::string strModalidad(const std::string& p_strPropiedad) const;
    std::string strTag(const std::string& p_strPropiedad) const;
    // CAMPO of the property at a 1-based position, trimmed and upper-cased.
    std::string strPropiedad(int16_t p_intPosicion) const;
    bool booObligatorio(const std::string& p_strPropiedad) const;
    bool booAdmiteNegativo(const std::string& p_strPropiedad) const;
    // DES_EUS for the language "E", DES_CAS for any other.
    std::string strDescripcion(const std::string& p_strPropiedad, const std::string& p_strIdioma) const;
    plataforma::Variant varValorDefecto(const std::string& p_strPropiedad) const;
    // Empties p_Lista and appends every CAMPO in definition order.
    void ObtenerListaPropiedades(plataforma::Coleccion& p_Lista) const;
    int32_t lngPartida(const std::string& p_strPropiedad) const;
    bool booSubPartida(const std::string& p_strPropiedad) const;
    // Screen and print text of the property's value, by its data type.
    std::string strValorPAN(const std::string& p_strPropiedad, const ValoresObjeto& p_Objeto) const;
    bool booObtenerMAC_IMP(const ValoresObjeto& p_Objeto, MAC& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo) const;
    // Record-file text of the property's value, by its data type.
    std::string strValorFIC(const std::string& p_strPropiedad, const ValoresObjeto& p_Objeto) const;
    // Box-table text; dates only with p_booTexto (eight digits DDMMYYYY).
    std::string strValorTablaPartidas(const std::string& p_strPropiedad, const ValoresObjeto& p_Objeto,
                                      bool p_booTexto) const;
    bool booObtenerMAC_FIC(const ValoresObjeto& p_Objeto, MAC& p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo) const;
    // booObtenerMAC_FIC with the main counters, saying where each text went (p_lngLugares[i - 1]
    // for property i).
    bool booObtenerMAC_FIC(const ValoresObjeto& p_Objeto, MAC& p_MAC_FIC, std::vector<LugarMAC>& p_lngLugares) const;
    // What booObtenerMAC_FIC (main counters) writes, written over a map laid out by an earlier
    // call for an instance of the same object, at the places it gave. For many records of one
    // layout, no key is made or looked up; a value found elsewhere in the instance updates its
    // place. False as booObtenerMAC_FIC is false; p_lngFallidos gets the places of the properties
    // that failed, which booObtenerMAC_FIC would have left out of the map.
    bool booReponerMAC_FIC(const ValoresObjeto& p_Objeto, MAC& p_MAC, std::vector<LugarMAC>& p_lngLugares,
                           std::vector<long>& p_lngFallidos) const;
    bool booObtenerTablaPartidas(const ValoresObjeto& p_Objeto, plataforma::Coleccion& p_TablaPartidas,
                                 bool p_booTexto) const;
    int16_t intDecimales(const std::string& p_strPropiedad) const;
    // Memory type and length of a property as loaded, without any box: false when the
    // property is missing or its length is not a number (the reads above then say why).
    bool booTipoYNumero(const std::string& p_strPropiedad, std::string& p_strTipo,
                        int32_t& p_lngNumero) const noexcept;
    // The kind of value the property's memory type holds (Empty for a type that is none),
    // without any box: false when the property is missing or was not read at load.
    bool booTipoMemoria(const std::string& p_strPropiedad, plataforma::TipoVariant& p_Tipo) const noexcept;

    // Number of properties.
    long Count() const;

  private:
    // The row of a property; ErrorVB 5 when the object has none.
    const plataforma::Coleccion& Fila(const std::string& p_strPropiedad) const;
    std::string strColumna(const std::string& p_strPropiedad, int p_intColumna) const;
    int32_t lngColumna(const std::string& p_strPropiedad, int p_intColumna, const char* p_szTitulo) const;
    std::string strColumnaMayus(const std::string& p_strPropiedad, int p_intColumna,
                                const char* p_szTitulo) const;
    bool booColumnaMarca(const std::string& p_strPropiedad, int p_intColumna, const char* p_szMarca,
                         const char* p_szTitulo) const;
    bool booObtenerMAC(const ValoresObjeto& p_Objeto, MAC& p_MAC, bool p_booAlternativo, bool p_booFIC,
                       std::vector<LugarMAC>* p_lngLugares = nullptr) const;
    // The counter of the property at a 1-based position (0: it has none) and, when it has one,
    // its text for the map, its value looked for first at p_lngEnObjeto of the instance, which
    // then says where it was; throws as the reads do.
    int32_t lngValorMAC(long p_lngPosicion, const ValoresObjeto& p_Objeto, bool p_booAlternativo, bool p_booFIC,
                        std::string& p_strTexto, bool& p_booRenderizado, long& p_lngEnObjeto) const;

    std::string m_strNombreObjeto;
    plataforma::PColeccion m_colPropiedades;
};

using PDefinicionObjeto = std::shared_ptr<clsDefinicionObjeto>;

} // namespace moldes
