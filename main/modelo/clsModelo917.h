// The declaration model: loads stored records as groups of entity instances, saves a declarant
// or the presenter with its representative in one transaction, deletes records, gathers and
// validates a presentation, and writes the presentation data file that the print module reads.
#pragma once

#include "dll/moldes/ValoresObjeto.h"
#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/iPantallas917.h"
#include "main/modelo/iPresentacion917.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace principal
{

class clsPresentador;
class clsDeclarante;

class clsModelo917
{
  public:
    clsModelo917();
    ~clsModelo917();
    clsModelo917(const clsModelo917&) = delete;
    clsModelo917& operator=(const clsModelo917&) = delete;

    // Presentation values of one run.
    std::string m_strFecha; // DD/MM/YYYY
    std::string m_strLoc;
    std::string m_strImpresora;
    std::string m_strSoporte;
    int32_t m_lngTotDec = 0;
    int32_t m_lngTotRel = 0;
    std::string m_strPeriodo;
    int32_t m_lngEjercicio = 0;
    std::string strIdioma = "C";

    // Loaders.
    bool booObtenerDeclarante(plataforma::Coleccion& p_Datos, const std::string& p_strNif);
    bool booObtenerPresentador(plataforma::Coleccion& p_Datos);
    bool booObtenerDeclaranteRepresentante(plataforma::Coleccion& p_Datos, const std::string& p_strNif);
    bool booObtenerPresentadorRepresentante(plataforma::Coleccion& p_Datos);
    bool booObtenerRepresentanteDec(plataforma::Coleccion& p_Datos);
    bool booObtenerRepresentantePre(plataforma::Coleccion& p_Datos);
    bool booObtenerDeclaracion(plataforma::Coleccion& p_Datos, int32_t p_lngEjercicio, const std::string& p_strCodPeriodo,
                               const std::string& p_strIdioma);
    bool booObtenerOperacion(plataforma::Coleccion& p_Datos, const std::string& p_strCodPais,
                             const std::string& p_strNifCom, const std::string& p_strClave,
                             const std::string& p_strIdioma);
    bool booObtenerRectificacion(plataforma::Coleccion& p_Datos, const std::string& p_strCodPais,
                                 const std::string& p_strNifCom, const std::string& p_strClave, int32_t p_lngEjercicio,
                                 const std::string& p_strPeriodo, const std::string& p_strIdioma);
    bool booObtenerRelacionOperaciones(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booObtenerRelacionRectificaciones(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    // The declaration's operations in the list's order, each handed over as it is read and not
    // held (one instance serves them all): for the runs over every operation of a declaration.
    // With p_Suma, each operation is also counted and its stored amount summed there.
    bool booRecorrerOperaciones(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma,
                                const std::function<void(moldes::ValoresObjeto&)>& p_Cada,
                                clsDeclaracion::SumaOperaciones* p_Suma = nullptr);

    // Savers: each one transaction.
    bool booGuardarDeclaranteRepresentante(plataforma::Coleccion& p_Datos, bool p_booAlta,
                                           const std::string& p_strIdioma);
    bool booGuardarPresentadorRepresentante(plataforma::Coleccion& p_Datos, const std::string& p_strNifAnt,
                                            bool p_booAlta, bool p_booExistePersona, const std::string& p_strIdioma);
    // A declarant's new NIF, carried by the data database to its declarations, operations and
    // rectifications in the same statement.
    bool booCambiarNifDeclarante(const std::string& p_strNifAnt, const std::string& p_strNifNuevo,
                                 const std::string& p_strIdioma);

    // Deleters: the entity's answer, so a refused delete answers False.
    bool booEliminarDeclaranteRepresentante(const std::string& p_strNif, const std::string& p_strIdioma);
    bool booEliminarDeclaracionOperRect(const std::string& p_strNif, int32_t p_lngEjercicio,
                                        const std::string& p_strPeriodo, const std::string& p_strIdioma);
    bool booEliminarOperacion(const std::string& p_strNif, int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                              const std::string& p_strCodPais, const std::string& p_strNifCom,
                              const std::string& p_strClave, const std::string& p_strIdioma);
    bool booEliminarRectificacion(const std::string& p_strNifDec, int32_t p_lngEjercicioDec,
                                  const std::string& p_strPeriodoDec, const std::string& p_strCodPais,
                                  const std::string& p_strNifDecCom, const std::string& p_strClave,
                                  int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                                  const std::string& p_strIdioma);

    // The model's own entity operations.
    bool booNUEVA(plataforma::Coleccion& p_Datos);
    bool booBAS_MEM(plataforma::Coleccion& p_Datos, const moldes::ValoresObjeto& p_Declarante,
                    const plataforma::Coleccion& p_Cabecera);
    bool booMEM_BAS(plataforma::Coleccion& p_Datos, bool p_booAlta, const std::string& p_strIdioma);
    bool booELIMINAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVALIDAR(plataforma::Coleccion& p_Datos, const std::string& p_strIdioma);
    bool booVerErrores(plataforma::Coleccion& p_colErrores, plataforma::Coleccion& p_colMensajes,
                       const std::string& p_strIdioma);

    // Presentation.
    // The key of a gathered declaration's bundle that stands for its operations, left in the
    // database: the number of them that the gathering read and validated. A bundle without it
    // holds its operations under "OPERACIONES".
    static constexpr const char* kOperacionesEnBase = "OPERACIONES_EN_BASE";
    // The key under which the gathering leaves the records of those operations, built as they
    // were read, for the data file to take without reading them again.
    static constexpr const char* kRegistrosOperaciones = "REGISTROS_OPERACIONES";
    bool booObtenerDatos917(plataforma::Coleccion& p_Datos, const plataforma::Coleccion& p_DatosSeleccionados,
                            iPresentacion917& p_Presentacion, const std::string& p_strIdioma,
                            bool p_booGesPresentaciones);
    bool booCrearFicheroDatos(plataforma::Coleccion& p_Datos, const std::string& p_strFichero,
                              const std::string& p_strIdioma, const std::string& p_strTipo,
                              plataforma::Coleccion& p_colErrores);
    bool booValidarSeleccion(const plataforma::Coleccion& p_Datos, const std::string& p_strTipo,
                             plataforma::Coleccion& p_colErrores, bool p_booPantalla);

    // Error lists, counts, stamp.
    bool booObtenerColeccion(const plataforma::Coleccion& p_colErrores, plataforma::Coleccion& p_colValidaciones);
    int32_t lngNumeroRegistro2Rect(const plataforma::Coleccion& p_Rectificaciones);
    bool booActualizarFechaImpresion(const plataforma::Coleccion& p_Declaraciones);

    // Code lists for the edit windows.
    bool booMostrarListaDesc(const std::string& p_strLista, iFormulario917& p_frmFormulario,
                             const std::string& p_strNombreFormulario, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, const std::string& p_strTitulo,
                             const std::string& p_strIdioma, bool p_booCodigo, iGestorPantallas917& p_Pantallas);
    void CargarPeriodos(iCombo917& p_cbo, const std::string& p_strIdioma);
    void CargarEjercicios(iCombo917& p_cbo);

    // Existence checks.
    bool booExisteNifDecte(const std::string& p_strNif);
    bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio, const std::string& p_strPeriodo);

    // Amounts and postcodes.
    std::string strPasarAEuros(const std::string& p_strValor);
    std::string strPasarACentieuros(const std::string& p_strValor);
    std::string strFormatearCodPos(const std::string& p_strCodPos);

    // Field map of an instance, amounts tagged "CENT" in cents.
    bool booCargarMAC(const moldes::ValoresObjeto& p_Instancia, const std::string& p_strObjeto, moldes::MAC& p_MAC);

  private:
    // Where the data file's records go as they are built (defined with the writer).
    class SalidaRegistros;
    // The field map of a declaration's operation records, laid out by its first record and
    // refilled in place for the others (defined with the writer).
    struct MoldeOperacion;
    // A declaration's operation records built while it is gathered (defined with the writer).
    class RegistrosOperaciones;

    // The records of the bundle's operations as the gathering reads them: null when they
    // cannot be built then. Each operation validated without findings is added; the first
    // that is not, or whose record says anything, leaves the data file to build them itself.
    std::shared_ptr<RegistrosOperaciones> NuevosRegistrosOperaciones(plataforma::Coleccion& p_Bundle,
                                                                     const std::string& p_strIdioma);
    void PrepararRegistroOperacion(RegistrosOperaciones& p_Registros, bool p_booValida,
                                   moldes::ValoresObjeto& p_Operacion);
    // Leaves the records in the bundle when every operation's is there.
    void CerrarRegistrosOperaciones(std::shared_ptr<RegistrosOperaciones> p_Registros, long p_lngOperaciones,
                                    plataforma::Coleccion& p_Bundle);
    // How many operations the bundle's declaration has in the database now.
    long lngContarOperaciones(plataforma::Coleccion& p_Bundle);

    bool booObtenerRelacion(plataforma::Coleccion& p_Datos, bool p_booOperaciones, const std::string& p_strIdioma);
    // booObtenerDeclaracion, its totals left to the caller as clsDeclaracion::booBAS_MEM
    // leaves them with p_booTotalesPendientes.
    bool booObtenerDeclaracion(plataforma::Coleccion& p_Datos, int32_t p_lngEjercicio,
                               const std::string& p_strCodPeriodo, const std::string& p_strIdioma,
                               bool* p_booTotalesPendientes);
    std::string strConsultaRelacion(plataforma::Coleccion& p_Datos, bool p_booOperaciones,
                                    plataforma::Coleccion& p_Parametros, plataforma::Coleccion& p_Bolsa);
    bool booAgregarDatosAdicionalesR1(plataforma::Coleccion& p_Datos);
    bool booAgregarDatosAdicionalesR8(plataforma::Coleccion& p_Datos);
    bool booCrearRegistroDeclaracion(plataforma::Coleccion& p_Declaracion, SalidaRegistros& p_Lineas,
                                     const std::string& p_strIdioma, int32_t p_lngReferencia,
                                     const std::string& p_strTipo, plataforma::Coleccion& p_colErrores);
    // `p_MacR2` is the declaration's "DATOS_ADICIONALES_R2" map, the same for each of its
    // operations; without it the map is built for the record. `p_Molde`, when given, is the
    // map of the declaration's earlier records, refilled rather than built again.
    bool booCrearRegistroOperacion(moldes::ValoresObjeto& p_Operacion, SalidaRegistros& p_Lineas,
                                   const std::string& p_strNif, int32_t p_lngEjercicio,
                                   const std::string& p_strPeriodo, const moldes::MAC* p_MacR2,
                                   MoldeOperacion* p_Molde, plataforma::Coleccion& p_colErrores,
                                   bool p_booValidar = true);
    bool booCrearRegistroRectificacion(moldes::ValoresObjeto& p_Rectificacion,
                                       const moldes::ValoresObjeto& p_Declaracion, SalidaRegistros& p_Lineas,
                                       const std::string& p_strNif, int32_t p_lngEjercicio,
                                       plataforma::Coleccion& p_colErrores);
    // Appends the record built from the map; false (and nothing appended) when it cannot be built.
    bool booAgregarRegistro(const std::string& p_strRegistro, const moldes::MAC& p_MAC,
                            SalidaRegistros& p_Lineas);
    // The keys of an object's amounts tagged "CENT" in its field map, found once per object.
    const std::vector<std::string>& ClavesCentimos(const std::string& p_strObjeto);
    // A new "DATOS_ADICIONALES_R2" instance for a record "2" or "9".
    plataforma::PColeccion DatosR2(const std::string& p_strNif, int32_t p_lngEjercicio);
    // One entity validated into the tree under a node key.
    void ValidarEnArbol(bool p_booCorrecto, const plataforma::Coleccion& p_colErrores, const std::string& p_strClave,
                        iPresentacion917& p_Presentacion, bool& p_booFallo, bool& p_booErrores);

    std::unique_ptr<clsPresentador> m_objPresentador;
    std::unique_ptr<clsDeclarante> m_objDeclarante;
    std::map<std::string, std::vector<std::string>, std::less<>> m_mapClavesCentimos;
};

} // namespace principal
