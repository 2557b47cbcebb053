// One field of a fixed-width record format: its place in the record, where its value comes
// from, and the reading, writing and checking of its stretch. What the definition row says
// is a DefinicionCampo; the rules of its type are a TipoCampo.
#pragma once

#include "dll/tramas/DefinicionCampo.h"
#include "dll/tramas/TipoCampo.h"
#include "dll/tramas/iElementoFormato.h"

#include <string>
#include <string_view>

namespace tramas
{

class SalidaRegistro;
class VistaRegistro;

class ClsCampo : public iElementoFormato
{
  public:
    ClsCampo();

    bool booAgregar_LngIni_Campos(bool p_booTrue, long& p_lngInicial, long p_lngLongitudFila);
    long lngPosicionInicial(long p_lngFila) const;
    long lngPosicionFinal(long p_lngFila) const;
    bool booObligatorio() const { return m_def.booObligatorio(); }
    bool booDefineTipo() const { return m_def.booDefineTipo(); }
    void PropiedadesGrid(plataforma::Coleccion& p_Lista) const;
    void ObtenerListaTipos(plataforma::Coleccion& p_Datos) const;
    bool booValidarCampo(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_Errores) const;
    std::string strTipoObjeto() const override { return "CAMPO"; }
    const std::string& strNombreCampo() const { return m_def.strNombreCampo(); }
    const std::string& strTipoCampo() const { return m_def.tipo().strCodigo(); }
    const std::string& strTipoVisor() const { return m_def.strTipoVisor(); }
    int intLongCampo() const { return m_def.intLongCampo(); }
    long lngLongRealCampo() const { return m_longReal; }
    const std::string& strCampoCiego() const { return m_def.strCampoCiego(); }
    const std::string& strCampoDescripcion() const { return m_def.strCampoDescripcion(); }
    const std::string& strObjeto() const { return m_def.strObjeto(); }
    const std::string& strPropiedad() const { return m_def.strPropiedad(); }
    long lngContador() const { return m_def.lngContador(); }
    std::string strResumenPropiedades() const;
    bool booLstbox_Maestro(plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_colLst,
                           std::string& p_strObjeto) const;
    bool booCargar_Maestro(const std::string& p_strRegistro, int p_intFila, plataforma::Coleccion& p_Maestro,
                           const std::string& p_strMa) const;
    std::string strValorFichero_PorObjetoyPropiedad(const plataforma::Coleccion& p_Datos) const;
    std::string strValorFichero_PorContador(const plataforma::Coleccion& p_Datos) const;
    std::string strValorFichero_Col(const plataforma::Coleccion& p_Datos, int p_intPosicion) const;
    std::string strValorFichero_PorNombre(const plataforma::Coleccion& p_Datos) const;
    void AsignarPropiedades(const plataforma::Coleccion& p_Datos, bool p_booConClave);
    void ObtenerDatosCampo(int p_intNumCampo, int p_intFila, plataforma::Coleccion& p_Datos) const;
    void ObtenerInforme(int p_intFila, plataforma::Coleccion& p_Datos, int p_intNumCampo) const;
    bool booLlenarColeccion(const std::string& p_strRegistro, int p_intFila,
                            plataforma::Coleccion& p_Datos) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, int p_intFila,
                                 plataforma::Coleccion& p_Datos) const;
    bool booVerificarRegistro(const std::string& p_strRegistro, long p_lngFila,
                              plataforma::Coleccion& p_Errores) const override;
    std::string strExtraerValor(const std::string& p_strRegistro, int p_intFila) const;
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int p_intFila) const;
    bool booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                           plataforma::Coleccion& p_Datos) const override;
    void ObtenerAtributosTipoVisor(plataforma::Coleccion& p_Datos) const;
    bool booImportable() const;

    long lngLongitudElemento() const override { return m_longReal; }
    // The type and its rules.
    const TipoCampo& tipo() const { return m_def.tipo(); }

    // Engine paths over a record read once and a record being written: no per-field
    // allocation. Each writes exactly the real length and answers false when the value was
    // refused.
    bool AnadirPorContador(SalidaRegistro& salida, const plataforma::Coleccion& p_Datos) const;
    bool AnadirPorObjetoyPropiedad(SalidaRegistro& salida, const plataforma::Coleccion& p_Datos) const;
    bool AnadirCol(SalidaRegistro& salida, const plataforma::Coleccion& p_Datos, int p_intPosicion) const;
    bool AnadirPorNombre(SalidaRegistro& salida, const plataforma::Coleccion& p_Datos) const;
    // The same, appended to a text.
    bool AnadirValor(std::string& salida, std::string_view valor) const;
    std::string_view Trozo(const VistaRegistro& registro, int p_intFila) const;
    bool LlenarColeccion(const VistaRegistro& registro, int p_intFila, plataforma::Coleccion& p_Datos) const;
    bool CamposValoresCOL(const VistaRegistro& registro, int p_intFila, plataforma::Coleccion& p_Datos) const;
    bool VerificarRegistro(const VistaRegistro& registro, long p_lngFila,
                           plataforma::Coleccion& p_Errores) const;
    // VerificarRegistro of a top-level field without its trap or any report: what it would
    // trap is thrown, and a field of a table (whose row 0 is reported) throws too.
    bool VerificarSinAviso(const VistaRegistro& registro, plataforma::Coleccion& p_Errores) const;
    // Whether VerificarRegistro would find nothing in this top-level field of a record of ASCII
    // bytes only (as many characters as bytes, so the stretch is cut by position); false too
    // when it cannot tell (a field of a table).
    bool booSinFaltasAscii(std::string_view registro) const;
    bool booEnTabla() const { return m_enTabla; }
    // Whether the field is the record's first character and nothing more.
    bool booPrimerCaracter() const { return !m_enTabla && m_inicio == 1 && m_longReal == 1; }
    bool CargarMaestro(const VistaRegistro& registro, int p_intFila, plataforma::Coleccion& p_Maestro,
                       const std::string& p_strMa) const;
    // The "K_" key of the field's counter.
    const std::string& strClaveMAC() const { return m_claveMac; }
    // The map's value under that key (null when it has none), found first where it stood in
    // the last map, as the record builder finds it.
    const plataforma::Variant* ValorPorContador(const plataforma::Coleccion& p_Datos) const;

  private:
    // The findings of VerificarRegistro, added to p_Errores; what fails is thrown.
    void Verificar(const VistaRegistro& registro, long p_lngFila, plataforma::Coleccion& p_Errores) const;
    bool booValorPresente(std::string_view valor) const { return !(booObligatorio() && valor.empty()); }
    bool AnadirValor(SalidaRegistro& salida, std::string_view valor) const;
    // A type outside the list is written as text, after saying so.
    void AvisarTipoDesconocido() const;
    std::string strFormatearValor(std::string_view valor) const;
    // A value the type refused at `base`: written again without line breaks, or reported.
    bool Rechazado(SalidaRegistro& salida, size_t base, std::string_view valor) const;
    std::string strValorDefectoCampo() const;
    void CrearObjetoMaestro(plataforma::Coleccion& maestro) const;
    std::string strLineaInforme(int numero, int fila) const;
    static bool booTieneAtributo(const plataforma::Coleccion& atributos, const std::string& clave);

    // Derived data kept in step with the definition.
    void Preparar();
    enum class Fuente { Contador, ObjetoPropiedad, Posicion, Nombre };
    bool AnadirFuente(SalidaRegistro& salida, const plataforma::Variant* valor, bool noEncontrado,
                      Fuente fuente) const;
    // What a value gives a field when it is no plain text, or is missing or refused.
    bool AnadirFuenteLenta(SalidaRegistro& salida, const plataforma::Variant* valor, bool noEncontrado,
                           Fuente fuente) const;

    DefinicionCampo m_def;
    long m_longitudFila = 0;
    long m_inicio = 0;
    bool m_enTabla = false;

    long m_longReal = 0;
    std::string m_claveMac;
    std::string m_defecto;             // the content written without a value
    mutable long m_ultimaPosicion = 0; // where the counter's key stood in the last map
};

} // namespace tramas
