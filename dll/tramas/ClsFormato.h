// One record format: a named, ordered sequence of fields and tables laid out one after the
// other in a fixed-width record. Builds, reads, writes, splits, identifies and verifies
// records, and can be edited and written back as definition lines.
#pragma once

#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/clsTabla.h"

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tramas
{

class ClsFormato : public plataforma::Objeto
{
  public:
    void strNombre(const std::string& v);
    std::string strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                const std::string& p_strTabla, int p_intFila) const;
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                         const std::string& p_strCampo, const std::string& p_strTabla, int p_intFila) const;
    bool booTieneTabla() const;
    bool booExiste_Si_No_Tabla(plataforma::Coleccion& p_Datos) const;
    const std::string& strNombre() const { return m_nombre; }
    long lnglongitud() const;
    long lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const;
    long lngContadorCampo(const std::string& p_strCampo) const;
    long lngNumFilasTabla(const std::string& p_strTabla) const;
    void ObtenerResumen(plataforma::Coleccion& p_Lista) const;
    bool booGridCampos(plataforma::Coleccion& p_Lista) const;
    bool booLstbox_Maestro_For(plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_colLst) const;
    bool booCargar_Maestro(const std::string& p_strRegistro, plataforma::Coleccion& p_Maestro,
                           const std::string& p_strTipoMaestro) const;
    bool booObtenerValorCampoTabla(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, plataforma::Coleccion& p_Datos) const;
    std::string strConstruirRegistro(const plataforma::Coleccion& p_Datos, const std::string& p_strMa) const;
    bool booValidarCampo(const plataforma::Coleccion& p_Datos, plataforma::Coleccion& p_Errores,
                         const std::string& p_strCampo) const;
    bool booAgregar_LngIni_Campos();
    void AgregarCampoTabla(const std::string& p_strTabla, const plataforma::Coleccion& p_Datos,
                           int& p_intRestantes);
    bool booBorrarCampo(const std::string& p_strNombre);
    void AgregarCampoVacio(const std::string& p_strCampoPosterior);
    bool booAgregarCampo(const plataforma::Coleccion& p_Datos, bool p_booConClave,
                         const std::optional<std::string>& p_strCampoPosterior = std::nullopt);
    bool booModificarCampo(const std::string& p_strCampo, const plataforma::Coleccion& p_Datos);
    void AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla);
    void ObtenerInforme(plataforma::Coleccion& p_Datos) const;
    void ObtenerDatosFormato(plataforma::Coleccion& p_Datos) const;
    bool booVerificarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_Errores) const;
    // For a reader that works ahead on a thread and a copy of the formats of its own: whether
    // booVerificarRegistro would find nothing, without a trap, a report or a word of a finding.
    // What the walk would trap is thrown instead, and a format with a table throws.
    bool booSinFaltas(const std::string& p_strRegistro) const;
    // strExtraerCampo of a top-level field, likewise without a report: a field the format lacks
    // throws.
    std::string strExtraerCampoSinAviso(const std::string& p_strRegistro,
                                        const std::string& p_strCampo) const;
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    bool booFicheroFormato(const std::string& p_strSeparador, plataforma::Coleccion& p_Datos) const;
    // The items in format order, keyed by name (read only: edits go through the members).
    const plataforma::Coleccion& colCampos() const { return m_colCampos; }

    // Engine paths: build into a buffer, identify and split a record cut once.
    bool ConstruirEn(std::string& salida, const plataforma::Coleccion& p_Datos,
                     const std::string& p_strMa) const;
    bool Identificar(const VistaRegistro& registro) const;
    // Identificar's answer for a record that begins with the ASCII byte `b`, when that
    // character alone decides it (every field that says the type is the first character): 1
    // or 0; -1 when other characters decide too. Worked out once per layout.
    int PorPrimerCaracter(unsigned char b) const
    {
        if (m_decidePrimero < 0)
            DecidirPrimero();
        return m_decidePrimero == 1 && b < 0x80 ? static_cast<int>(m_primeros[b]) : -1;
    }
    bool CargarMAC(const VistaRegistro& registro, plataforma::Coleccion& p_Maestro) const;
    // The top-level field of that name, or nullptr.
    ClsCampo* Campo(const std::string& nombre) const;
    // The top-level fields in format order (tables left out).
    const std::vector<const ClsCampo*>& Campos() const { return m_campos; }
    // Bytes to reserve for a record being built (a hint, set when the fields are placed).
    size_t Reserva() const { return m_reserva; }

  private:
    // An ASCII record every field of a format without tables passes by position alone.
    bool booLimpioAscii(const std::string& p_strRegistro) const;
    struct Elemento {
        ClsCampo* campo = nullptr;
        clsTabla* tabla = nullptr;
        iElementoFormato* item = nullptr;
    };

    // Asks every element in order without stopping at a failure; false when any failed.
    template <class F> bool Recorrer(const std::string& titulo, F&& paso) const;
    bool booExisteCampo(const std::string& campo, const std::string& tabla, ClsCampo*& encontrado) const;
    void AgregarPieInforme(plataforma::Coleccion& p_Datos) const;
    void AgregarCabeceraInforme(plataforma::Coleccion& p_Datos) const;
    // Keeps the typed list in step with the keyed collection after every change.
    void Sincronizar();
    // An edit lays the format out again so that later fields follow the changed one.
    void Recolocar();
    clsTabla* Tabla(const std::string& nombre) const;
    bool MismasClavesMAC(const plataforma::Coleccion& p_Maestro) const;
    // Works out whether the first character decides the format, and for which characters.
    void DecidirPrimero() const;
    // The split of a record into an empty map by object and property, from the format's empty
    // map; false when the format has no such map (tables, a property twice), and the field by
    // field split then does the work.
    bool CargarMAO(const VistaRegistro& registro, plataforma::Coleccion& p_Maestro) const;

    std::string m_nombre;
    plataforma::Coleccion m_colCampos;
    std::vector<Elemento> m_elementos;
    std::vector<const ClsCampo*> m_campos;
    int m_camposVacios = 0;
    size_t m_reserva = 64;
    mutable std::unique_ptr<plataforma::Coleccion> m_plantillaMac; // the empty MAC of this format
    // The empty map by object and property, and where each field's value goes in it, with the
    // names it was made from (a field renamed since makes it again).
    struct LugarMAO {
        const ClsCampo* campo;
        std::string objeto, propiedad;
        long posicionObjeto, posicionPropiedad;
    };
    struct PlantillaMAO {
        bool valida = false;
        plataforma::Coleccion objetos;
        std::vector<LugarMAO> lugares;
    };
    mutable std::unique_ptr<PlantillaMAO> m_plantillaMao;
    // Which first characters identify the format, when the first character alone decides:
    // -1 not worked out since the last change of the layout, 0 it does not decide, 1 it does.
    mutable int m_decidePrimero = -1;
    mutable std::bitset<128> m_primeros;
    // The top-level field last asked for by name, as it was asked (a loop asks for one field
    // of every record).
    mutable std::string m_ultimoNombre;
    mutable ClsCampo* m_ultimoCampo = nullptr;
};

} // namespace tramas
