// The logic of the import wizard window: the choices of step 0 (file, entities, existing
// parents, format, character set) with their remembered settings, the format grid, the
// processing run of step 1 with its counters, grids and log, the add-or-replace choice of
// step 2 and the import run of step 3. The window is a thin view over this class, so every
// rule here is tested without a display.
#pragma once

#include "dll/ingesta/clsDatoImp.h"
#include "dll/ingesta/clsDatosTrabajo.h"
#include "dll/ingesta/clsGesImportacion.h"

#include "plataforma/Coleccion.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace ingesta
{

class clsAsistenteImportacion
{
  public:
    static constexpr int kMaxFilasGrid = 500;
    static constexpr int kMaxColumnasGrid = 100;
    static constexpr int kMaxLineasLog = 500;
    static constexpr int kMaxLineasErrores = 500;

    // One column of an entity's record grid.
    struct ColumnaGrid {
        std::string strTitulo;
        long lngCaracteres = 0; // field length; 0 with an empty title or a hidden field
        bool booNumerica = false;
    };
    // One row of the counters panel of step 1: a ticked entity, its counters and its grid.
    struct FilaProceso {
        PEntidad objEntidad;
        long lngProcesados = 0, lngCorrectos = 0, lngErroneos = 0, lngRechazados = 0;
        std::vector<ColumnaGrid> colColumnas;
        std::vector<std::vector<std::string>> colFilas;
    };
    // Progress of the processing run, handed to the view at each line; its texts are made only
    // when the view shows them, a few times a second, not for every line.
    struct Progreso {
        int64_t lngBytes = 0;
        int64_t lngTotal = 0;
        std::string strMensaje() const;    // "1.234 / 5.678 Bytes."
        std::string strPorcentaje() const; // "21,73%"
    };

    explicit clsAsistenteImportacion(clsGesImportacion& p_objGesImportacion);

    clsGesImportacion& objGesImportacion() { return m_ges; }
    std::string strTextoMensaje(const std::string& p_strCodigo) const;

    // Step 0: the remembered choices, read once as the window loads.
    void Cargar();
    const std::string& strFichero() const { return m_strFichero; }
    void strFichero(const std::string& v) { m_strFichero = v; }
    void GuardarFichero();
    long lngNumEntidades() const { return m_ges.colEntidades().Count(); }
    bool booMarcada(long p_lngIndice) const; // 0-based, as the check boxes
    // A click of an entity's check box: its list's state, the setting, and the boxes of its
    // associated (ticked) or dependent (unticked) entities, one level deep.
    void Marcar(long p_lngIndice, bool p_booMarcada);
    bool booListaVisible(long p_lngIndice) const;
    bool booListaHabilitada(long p_lngIndice) const;
    std::vector<std::string> ElementosLista(long p_lngIndice) const;
    int intElegido(long p_lngIndice) const { return m_elegidos.at(p_lngIndice); }
    void Elegir(long p_lngIndice, int p_intElemento);
    std::vector<std::string> Formatos() const;
    int intFormato() const { return m_intFormato; }
    void ElegirFormato(int p_intFormato);
    static std::vector<std::string> Juegos() { return {"ANSI", "ASCII"}; }
    int intJuego() const { return m_intJuego; }
    void ElegirJuego(int p_intJuego);
    // The text of the character-set list, as the run compares it.
    const std::string& strJuego() const { return m_strJuego; }
    void strJuego(const std::string& v) { m_strJuego = v; }
    bool booFormatoPersonalizadoSeleccionado() const;
    long lngEntidadesSeleccionadas() const;

    // The format grid of step 0: rows of six cells, the warning note and the custom rows.
    void CargarGridFormato();
    const std::vector<std::array<std::string, 6>>& FilasGridFormato() const { return m_gridFormato; }
    const std::string& strNotaAviso() const { return m_strNotaAviso; }
    bool booModificarCampoHabilitado() const { return m_booModificarCampo; }
    // The custom format's record and field of a grid row (1 = first row under the header).
    bool booCampoDeFila(long p_lngFila, std::string& p_strFormato, std::string& p_strCampo) const;

    // Step checks: false after one box with the failing message; p_strFoco names the control.
    bool booValidarPaso0(std::string& p_strFoco);
    bool booValidarPaso2();

    // Step 1.
    void CargarPanelProceso();
    void ProcesarFichero();
    const std::vector<FilaProceso>& colFilasProceso() const { return m_filas; }
    long lngOtros() const { return m_lngOtros; }
    bool booPreguntarSustituir() const { return m_booPreguntarSustituir; }
    bool booHayDatosImportar() const { return m_booHayDatosImportar; }
    bool booHayErroneos() const { return m_booHayErroneos; }
    long lngRechazados() const { return m_lngRechazados; }
    bool booFallo() const { return m_booFallo; }
    // The data kept for the import run, how many, and all of them read back from the work
    // file keyed by their keys (for tests; not while an import run reads them).
    long lngDatosImportar() const { return m_datos.Count(); }
    plataforma::Coleccion colDatosImportar() const;
    const std::string& strFicheroLog() const { return m_strFicheroLog; }
    void strFicheroLog(const std::string& v) { m_strFicheroLog = v; }
    static bool booCampoMostrable(const plataforma::Coleccion& p_colCampo);
    // Longest stretch of the file read as one line; longer ones are cut into pieces.
    long lngMaxLongitudLinea() const { return m_lngMaxLongitudLinea; }
    void lngMaxLongitudLinea(long v) { m_lngMaxLongitudLinea = v > 0 ? v : 1; }

    // Step 2: -1 nothing chosen, 0 add, 1 replace.
    int intOpcion() const { return m_intOpcion; }
    void intOpcion(int v) { m_intOpcion = v; }

    // Step 3.
    void RealizarImportacion();
    bool booEntidadSeleccionada(const std::string& p_strEntidad) const;
    const std::vector<std::string>& lstErrores() const { return m_lstErrores; }

    // What the view lends the runs: the progress shown and the import's step i of n, each
    // answering true when the user cancelled. A cancelled import is undone by the host.
    std::function<bool(const Progreso&)> fnProgreso;
    std::function<bool(long, long)> fnAvanceImportacion;
    bool booCancelada() const { return m_booCancelada; }
    // The runs' shortcuts: a record's field map written over the map of an earlier record that
    // nothing holds any more (no chain, no kept datum, not the host) instead of made anew, and
    // the next datum's chain handed to the host as it was made instead of as a copy. False
    // takes the plain way, which the shortcuts are compared with.
    bool booAtajos = true;

  private:
    // A map for the next record: a free one of the run's, or a new one.
    plataforma::PColeccion MapaLibre() const;
    void AgregarRegistroGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                             FilaProceso& p_fila);
    void ConfigurarGrid(FilaProceso& p_fila);
    void Descriptores(const std::string& p_strTipoRegistro, plataforma::Coleccion& p_colDatos) const;
    // p_booBuscable: other data may name it as their parent.
    void AlmacenarDato(plataforma::PColeccion p_colMac, const std::string& p_strEntidad,
                       const std::string& p_strClave, const std::string& p_strClavePadre, bool p_booBuscable);
    // The datum of a key among those read by the import run so far (ErrorVB 5 when none).
    PDatoImp DatoPorClave(const std::string& p_strClave) const;
    // The next datum of the import run, kept as the last read of its entity.
    PDatoImp LeerDato() const;
    // p_lngPosicion: the entity's place in the manager's list (0-based).
    bool booObtenerDatosAsociados(plataforma::Coleccion& p_colCadena, const clsEntidad& p_objEntidad,
                                  size_t p_lngPosicion, plataforma::PColeccion p_colMac);
    // The current key of the parent entity of the entity at a place; empty when it has none.
    const std::string& ClaveDelPadre(size_t p_lngPosicion) const;
    void GrabarRegistroRechazado(long p_lngOrdinal, const std::string& p_strRegistro,
                                 plataforma::Coleccion& p_colMensajes);
    bool ObtenerDatosImportacion(plataforma::Coleccion& p_colCadena, const clsDatoImp& p_objDato) const;
    // The map of a datum for the chains being built (p_colNuevos), from the last two chains'
    // maps when it was among them.
    plataforma::PColeccion
    MacDe(const clsDatoImp& p_objDato,
          std::vector<std::pair<std::string, plataforma::PColeccion>>& p_colNuevos) const;
    void CargarCampoEnGrid(const std::string& p_strEntidad, const std::string& p_strCampo, long p_lngInicio,
                           long p_lngLongitud, const std::string& p_strTipo, const std::string& p_strValor,
                           bool p_booOculto);
    // A mark set and kept for GuardarMarcas, which writes those kept in one save of the
    // settings.
    void AplicarMarca(long p_lngIndice, bool p_booMarcada);
    void GuardarMarcas();

    clsGesImportacion& m_ges;
    std::string m_strFichero;
    std::vector<bool> m_marcadas;
    std::vector<int> m_elegidos;
    int m_intFormato = -1;
    int m_intJuego = 0;
    std::string m_strJuego = "ANSI";
    bool m_booCargando = false;
    std::vector<std::pair<std::string, std::string>> m_colMarcasPorGuardar;

    std::vector<std::array<std::string, 6>> m_gridFormato;
    std::string m_strNotaAviso;
    bool m_booModificarCampo = false;
    std::vector<std::pair<std::string, std::string>> m_colFilasFormato;

    std::vector<FilaProceso> m_filas;
    // The names of the fields each record format shows in its grid, read once a run.
    std::map<std::string, std::vector<std::string>> m_colCamposGrid;
    long m_lngOtros = 0;
    bool m_booPreguntarSustituir = false;
    bool m_booHayDatosImportar = false;
    bool m_booHayErroneos = false;
    bool m_booFallo = false;
    long m_lngRechazados = 0;
    mutable clsDatosTrabajo m_datos;
    // The chain of each entity's last record checked, refilled for the next one.
    std::vector<plataforma::Coleccion> m_cadenas;
    // Entities that others name as their parent, by position: their data are found by key.
    std::vector<bool> m_esPadre;
    // The place of each entity's parent entity in the list, by place; -1 when there is none.
    std::vector<long> m_posicionesPadre;
    // The links of the last chain checked, map and entity, in its order.
    std::vector<std::pair<plataforma::PColeccion, std::string>> m_eslabonesAsociados;
    // The import run's last datum read of each entity: where its children find it.
    mutable std::vector<PDatoImp> m_ultimosLeidos;
    std::vector<std::string> m_clavesActuales; // by entity position
    // Each entity's current stored record, its key and map: its children read that map, not a
    // copy made again from the compact form.
    std::vector<std::pair<std::string, plataforma::PColeccion>> m_macsActuales;
    // The maps of the data of the import run's last two chains, made once for both (and
    // handed to the host as the same map while it imports one declarant's records).
    mutable std::vector<std::pair<std::string, plataforma::PColeccion>> m_macsHechos, m_macsPrevios,
        m_macsNuevos;
    // The links of the last chain made, map and entity, in its order.
    mutable std::vector<std::pair<plataforma::PColeccion, std::string>> m_eslabonesHechos;
    // The maps handed out by MapaLibre, free again once this list alone holds them.
    mutable std::vector<plataforma::PColeccion> m_mapas;
    std::string m_strFicheroLog;
    tramas::clsProcesadorFicheros* m_procesador = nullptr;

    long m_lngMaxLongitudLinea = 65536;
    int m_intOpcion = -1;
    bool m_booCancelada = false;
    std::vector<std::string> m_lstErrores;
};

} // namespace ingesta
