// The record format engine's public object: loads the fixed-width record formats of a
// definition file and builds, splits, reads, writes, verifies, edits, saves and lists
// records and formats through them. Failures are shown through the message sink and
// answered as False, 0 or an empty text; nothing is thrown to the caller.
#pragma once

#include "dll/tramas/ClsFormato.h"

#include "plataforma/Coleccion.h"
#include "plataforma/Currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tramas
{

class clsProcesadorFicheros
{
  public:
    clsProcesadorFicheros();

    // Loading (definition file).
    const std::string& strSeparador() const { return m_separador; }
    void strSeparador(const std::string& v) { m_separador = v; }
    const plataforma::Coleccion& colFormatos() const { return m_colFormatos; }
    bool booFSP_COL(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos,
                    const std::string& p_strSeparador, int p_intCampos) const;
    bool booDescomponerRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos,
                                const std::string& p_strSeparador, int p_intCampos) const;
    bool booFormatos_Cargar(const std::string& p_strFichero);
    // Loads the formats `p_objOrigen` loaded from its definition file, from the lines it read
    // then: a copy of its own for another thread, sharing no object with it (edits made to the
    // origin since are not carried). False when the origin has loaded none.
    bool booCopiarFormatosCargados(const clsProcesadorFicheros& p_objOrigen);
    std::string strNombreFormato(long p_intFormato) const;
    long lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                          const std::string& p_strCampo) const;
    long lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) const;

    // Building records and writing files.
    std::string strMAC_FTO(const std::string& p_strTipo, const plataforma::Coleccion& p_Datos) const;
    std::string strGenerarRegistro(const std::string& p_strRegistro,
                                   const plataforma::Coleccion& p_Datos) const;
    std::string strMAO_FTO(const std::string& p_strTipo, const plataforma::Coleccion& p_Datos) const;
    std::string strCOL_FTO(const std::string& p_strTipo, const plataforma::Coleccion& p_Datos) const;
    bool booGenerarFichero(const std::string& p_strFichero, const plataforma::Coleccion& p_Datos) const;
    // One line of a file being written, in the system code page and with its line end when
    // asked, appended to p_Bytes; false with the reason (the box booGenerarFichero shows) when a
    // record is empty or holds a character the code page lacks, p_Bytes then as it was. For a
    // writer that streams its lines instead of gathering them first.
    bool booAnadirLinea(const std::string& p_strFichero, long p_lngLinea, std::string_view p_strTexto,
                        bool p_booRegistro, bool p_booSalto, std::string& p_Bytes,
                        std::string& p_strMotivo) const;
    bool booCOL_FTX(const std::string& p_strFichero, const plataforma::Coleccion& p_Datos,
                    bool p_booSinSaltoL) const;
    std::string strCUR_FIC(plataforma::Currency p_curValor, int p_intDecimal,
                           const std::string& p_strSeparadorDecimales, bool p_booConsigno) const;
    std::string strLNG_FIC(long p_lngValor) const;
    std::string strBOO_FIC_SN(bool p_booValor) const;
    std::string strBOO_FIC_X(bool p_booValor) const;

    // Splitting records and single fields.
    bool booFTO_COL(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    bool booDescomponerRegistroDatos(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    bool booFTO_MAC(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos,
                    std::string& p_strFormato) const;
    bool booFTO_MAO(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos,
                    std::string& p_strFormato) const;
    // One object's part of the split that booFTO_MAO makes, for a caller that splits many records:
    // the fields of the object's properties in each format, found once and kept here by the caller.
    struct PlanObjeto {
        PlanObjeto(std::string p_strObjeto, std::vector<std::string> p_Propiedades)
            : strObjeto(std::move(p_strObjeto)), colPropiedades(std::move(p_Propiedades))
        {
        }
        std::string strObjeto;
        std::vector<std::string> colPropiedades;

      private:
        friend class clsProcesadorFicheros;
        // A field's characters [inicio, inicio + largo), 1-based as the field's own.
        struct Lugar {
            size_t propiedad;
            long inicio, largo;
        };
        struct Formato {
            bool resuelto = false, llano = false;
            std::vector<Lugar> lugares; // in record order; a property without a field has none
        };
        const clsProcesadorFicheros* motor = nullptr;
        uint64_t cambios = 0;
        std::vector<Lugar> tipos;      // the fields that tell the formats apart
        std::vector<Formato> formatos; // in identification order
        // The formats found for the last texts of the telling fields (-1: none).
        std::vector<std::pair<std::string, long>> identificados;
        std::string clave;
    };
    // The texts booFTO_MAO puts under the plan's object, in the order of its properties (no
    // value where the format has no field for one), as views into the record, and the format's
    // name. False, saying nothing, where booFTO_MAO would not make its plain map by object
    // (a record of no format, a format with tables or a property twice, no field of the
    // object): booFTO_MAO then does the work and says why.
    bool booFTO_MAO_Objeto(std::string_view p_strRegistro, PlanObjeto& p_Plan,
                           std::vector<std::optional<std::string_view>>& p_Textos,
                           const std::string*& p_strFormato) const;
    bool booFTO_MAP(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos,
                                 const std::string& p_strFormato) const;
    std::string strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                    const std::string& p_strTabla, int p_intNumFila,
                                    const std::string& p_strFormato) const;
    long lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                             const std::string& p_strTabla, int p_intNumFila) const;
    bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                             const std::string& p_strTabla, int p_intNumFila) const;
    plataforma::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                    const std::string& p_strNombre,
                                                    const std::string& p_strTabla, int p_intNumFila) const;
    plataforma::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                             const std::string& p_strTabla, int p_intNumFila,
                                             bool p_booImporte) const;
    bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                             const std::string& p_strNombreCampo, const std::string& p_strTabla,
                             int p_intNumFila, const std::string& p_strFormato) const;
    long lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) const;
    void TratarFicheroDatos(const std::string& p_strFichero, plataforma::Coleccion& p_Contenedor) const;

    // The format a record is of (the one booFTO_Validar_Extendida names), nullptr when none;
    // nothing is reported.
    const ClsFormato* FormatoDelRegistro(const std::string& p_strRegistro) const
    {
        return Identificar(p_strRegistro);
    }

    // Verification.
    bool booFTO_Validar_Extendida(const std::string& p_strRegistro, plataforma::Coleccion& p_Errores,
                                  std::string& p_strFormato) const;
    bool booFTO_Validar(const std::string& p_strRegistro, plataforma::Coleccion& p_Errores) const;
    bool booVerificarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_Errores) const;
    bool booVerificarRegistro_Extendida(const std::string& p_strRegistro, plataforma::Coleccion& p_Errores,
                                        std::string& p_strFormato) const;
    bool booFTO_VerificarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_Errores,
                                  const std::string& p_strFormato) const;
    bool booValidarCampo(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_Errores,
                         const std::string& p_strCampo) const;

    // Editing, saving and listing.
    bool booAgregarFormato(const std::string& p_strFormato);
    bool booBorrarFormato(const std::string& p_strFormato);
    bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
    bool booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo,
                      const plataforma::Coleccion& p_Datos, bool p_booBorrar);
    void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);
    bool booFormatos_Guardar(const std::string& p_strFichero) const;
    bool booFicheroFor_Guardar(const std::string& p_strFichero) const;
    bool booFicheroFor_GuardarCambios() const;
    bool booTratarFicheroFor(const std::string& p_strFichero);
    void ColeccionFormato(plataforma::Coleccion& p_Datos) const;
    void ListaTiposDeCampo(plataforma::Coleccion& p_Col) const;
    bool booFormat_Con_Sin_Tabla(plataforma::Coleccion& p_Datos) const;
    bool booGridCampos_Formato(const std::string& p_strFormato, plataforma::Coleccion& p_Lista) const;
    void ResumenFormatos(plataforma::Coleccion& p_Lista) const;
    void ObtenerDatosFormato(const std::string& p_strFormato, plataforma::Coleccion& p_Datos) const;
    bool booLstbox_Maestro_For(const std::string& p_strFor, plataforma::Coleccion& p_Maestro,
                               plataforma::Coleccion& p_colList) const;
    bool booFormato_A_Impresora(const std::string& p_strFormato) const;
    bool booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero) const;
    bool booGenerarImpreso(const plataforma::Coleccion& p_Datos, bool p_booFinalizarImpreso) const;
    bool booCOL_IMP(const plataforma::Coleccion& p_Datos, bool p_booFinalizarImpreso) const;

  private:
    ClsFormato* Formato(const std::string& nombre) const;
    ClsFormato* FormatoOError(const std::string& nombre) const; // ErrorVB 5 when not loaded
    ClsFormato* Identificar(const std::string& registro) const;
    ClsFormato* Identificar(const VistaRegistro& vista) const;
    // A field's trimmed text as an amount ("." for decimals); ErrorVB 13 when it is none.
    plataforma::Currency curLeerImporte(const std::string& p_strRegistro, const std::string& p_strNombre,
                                        const std::string& p_strTabla, int p_intNumFila) const;
    std::string strConstruir(const std::string& tipo, const plataforma::Coleccion& datos,
                             const std::string& fuente, const std::string& tituloFormato) const;
    bool booObtenerInformeFormatos(const std::string& formato, plataforma::Coleccion& lineas) const;
    bool booCargarLineas(const std::vector<std::string>& lineas);
    bool booEscribirLineas(const std::string& fichero, const plataforma::Coleccion& datos, bool sinSalto,
                           bool registros) const;
    void Sincronizar();
    // Resolves the plan again for the formats as they stand.
    void Planear(PlanObjeto& p_Plan) const;
    void PlanearFormato(PlanObjeto& p_Plan, size_t p_intFormato) const;

    std::string m_separador = "|";
    plataforma::Coleccion m_colFormatos;
    std::vector<ClsFormato*> m_formatos; // load order, for identification
    std::string m_strFicheroFormatos;
    // The lines and separator of the last load from a file, for copies.
    std::vector<std::string> m_lineasCargadas;
    std::string m_separadorCargado;
    // The format the last record was built with, under the name it was asked by.
    mutable const ClsFormato* m_ultimoFormato = nullptr;
    mutable std::string m_ultimoTipo;
};

} // namespace tramas
