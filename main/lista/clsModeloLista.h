// The logic of the list control without a display: its columns from the definition table,
// its rows read from the data database a page at a time with every value bound, the
// selection and the controls that depend on it, search, sort, and the order that the user
// chose kept in the program's INI file. The list view only draws what this class answers.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "main/lista/clsControlLista.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Fecha.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace principal
{

class clsModeloLista
{
  public:
    clsModeloLista();
    ~clsModeloLista();
    clsModeloLista(const clsModeloLista&) = delete;
    clsModeloLista& operator=(const clsModeloLista&) = delete;

    // One sort key: the field (a column's data origin) and "ASC" or "DESC".
    struct EntradaOrden {
        std::string CAMPO;
        std::string TIPO_ORDEN;
        bool operator==(const EntradaOrden&) const = default;
    };
    using Orden = std::vector<EntradaOrden>;

    void BDRead(deposito::PBaseDatos bd) { m_bdRead = std::move(bd); }
    void BDWrite(deposito::PBaseDatos bd) { m_bdWrite = std::move(bd); }
    // "CAS" or "EUS": the headings read by the next ConfigurarLista.
    void Idioma(const std::string& idioma);
    const std::string& Idioma() const { return m_strCodIdioma; }
    void FicheroINI(const std::string& ruta) { m_strFicheroINI = ruta; }
    const std::string& FicheroINI() const { return m_strFicheroINI; }

    // Reads the list's columns and its saved order; false when the definition could not be
    // read (the list then has no columns and shows nothing).
    bool ConfigurarLista(const std::string& p_strNombre,
                         const std::string& p_strDefGListasTabla = "DefGListas");
    const std::vector<clsControlLista>& Definicion() const { return m_definicion; }
    const std::vector<std::string>& colClaves() const { return m_colClaves; }
    const std::string& strNombreLista() const { return m_strNombreLista; }
    // The column of a data origin, or null.
    const clsControlLista* Columna(const std::string& origen) const;

    // Conditions of the list, field = value, ANDed; the value is always bound. False for a
    // field that is no column of the list.
    bool booFiltrar(const std::string& campo, const std::string& valor);
    // A condition with an operator of the fixed list "=", "<", "<=", ">", ">="; texts compare
    // in the Spanish order.
    bool booFiltrar(const std::string& campo, const std::string& operador, const std::string& valor);
    // Removes the conditions on a field.
    void QuitarFiltro(const std::string& campo);
    void LimpiarFiltro()
    {
        m_filtro.clear();
        OlvidarOrden();
    }

    // (Re)counts the rows and keeps the selection on the same record where it still exists.
    bool CargarDatos();
    long lngNumRegistros() const { return m_lngNumRegistros; }
    // Cells of rows `desde` (1-based) to desde + cuantas - 1 as shown: one text per column.
    std::vector<std::vector<std::string>> Pagina(long desde, long cuantas) const;
    // The record at a position, its values keyed by data origin (a null number or amount
    // as "0", any other null as ""); empty when there is no such record.
    plataforma::Coleccion colElemento(long posicion) const;

    // Selection: the selected record's position (0 none); the dependent controls are
    // enabled while a record is selected.
    bool Seleccionar(long posicion);
    long lngRegistroSel() const { return m_lngRegistroSel; }
    plataforma::Coleccion colElementoSeleccionado() const { return colElemento(m_lngRegistroSel); }
    plataforma::Coleccion colElementoAnterior() const { return colElemento(m_lngRegistroSel - 1); }
    plataforma::Coleccion colElementoSiguiente() const { return colElemento(m_lngRegistroSel + 1); }
    bool Siguiente() { return Seleccionar(m_lngRegistroSel + 1); }
    bool Anterior() { return Seleccionar(m_lngRegistroSel - 1); }
    void AgregarDependiente(std::function<void(bool)> habilitar);

    // Selects the record of those key values (data origin, value), when it is listed.
    bool Posicionar(const plataforma::Coleccion& claves);

    // The first record from `desde` on (wrapping to the top) whose field begins with the
    // text, compared without case (accents count, as in the sort); 0 when none. Selects it when found.
    long lngBuscar(const std::string& campo, const std::string& texto, long desde = 1);

    // How the search dialog matches: the index of its match list.
    enum Coincidir : int { CualquierParte = 0, TodoElCampo = 1, Comienzo = 2 };
    // The search of the search dialog: the text and the field value compared trimmed and
    // without case; a first search starts at the top, a next one after the selected record;
    // it never wraps, and after a search that found nothing a next search finds nothing until
    // a first search starts again. Leaves the text trimmed and in upper case; selects and
    // answers the record found, 0 when none.
    long lngBuscar(std::string& texto, const std::string& campo, int modo, bool siguiente);

    // Sorts by the given keys; false, with nothing changed, when a key names no column or a
    // direction other than "ASC" or "DESC". The INI is left as it is: a host's order is not
    // the user's.
    bool Ordenar(const Orden& orden);
    // The order the user accepted in the sort dialog: applied as Ordenar does, then saved in
    // the INI, where it wins over the host's default from then on.
    bool booAceptarOrden(const Orden& orden);
    // The host's default order, one key per call: used only while the list has no saved
    // order, never saved, and refused when the INI's switch for the list turns it off.
    bool booEstablecerOrden(const std::string& campo, const std::string& tipoOrden = "ASC");
    const Orden& OrdenActual() const { return m_orden; }

    // A column's width in twips as the user left it; saved in the list's INI section and read
    // back by the next ConfigurarLista. False for no visible column or a negative width.
    bool ColWidth(const std::string& origen, long twips);

    // What a printout carries besides the rows: the host's titles and choices.
    struct OpcionesImpresion {
        std::string strTituloImpresion;
        std::string strSubTituloImpresion;
        std::string strTituloModelo;
        int intTamanoFuenteImpresion = 9;
        long TipoImpresion = 0; // 0 landscape, any other portrait
        std::vector<std::string> colTotalesImpresion;
    };
    struct LineaImpresion {
        std::string texto;
        bool negrita = false;
        bool operator==(const LineaImpresion&) const = default;
    };
    // Every record of the list in its order as the lines of a fixed-pitch table: the title
    // block, the headings between rules, one numbered line per record of the visible columns,
    // and the totals of the named columns.
    std::vector<LineaImpresion> LineasImpresion(const OpcionesImpresion& o,
                                                const plataforma::Fecha& ahora) const;
    // Prints those lines through the system's printer; false when nothing could be printed.
    bool Imprimir(const OpcionesImpresion& o);
    // A text fitted to a width in characters: 'D' right, 'C' centred, anything else left.
    static std::string strAjustar(const std::string& texto, char alineacion, long ancho);

    // What the list could not do with its saved settings, for the view to say.
    const std::vector<std::string>& Avisos() const { return m_avisos; }

    // Section of the list's settings in the program INI.
    std::string strSeccionINI() const { return "CONF_" + m_strNombreLista; }

    // Cell text of a value in a column of the given kind.
    static std::string strFormatoCelda(const plataforma::Variant& valor, clsControlLista::Clase clase);

  private:
    std::vector<std::string> Tablas() const; // each table of the columns once, in order of first use
    std::string strTablas() const;
    std::string strDesde() const;
    // The rows in the list's order: served by the keys' index, or, under a user's order, by
    // a private table of the keys in that order, built once per load or order change.
    std::string strOrdenadas(const std::string& donde) const;
    void PrepararOrden() const;
    bool booDirecta(long hasta) const;
    using FilaBruta = std::vector<std::optional<std::string>>; // null stays null
    std::vector<FilaBruta> Filas(long desde, long cuantas) const;
    std::vector<FilaBruta> FilasLeidas(long desde, long cuantas, bool directa) const;
    static constexpr long FilasDirectas = 500;
    void OlvidarOrden() const;
    void LeerAnchosINI();
    std::string strDonde(plataforma::Coleccion& parametros) const;
    std::string strOrdenSQL() const;
    std::string strNumeradas(plataforma::Coleccion& parametros) const;
    std::string strCampo(const clsControlLista& c) const;
    long lngPosicionDeClaves(const plataforma::Coleccion& claves) const;
    Orden LeerOrdenINI();
    void GuardarOrdenINI() const;
    void AvisarDependientes() const;

    deposito::PBaseDatos m_bdRead, m_bdWrite;
    std::string m_strCodIdioma = "CAS";
    std::string m_strFicheroINI;
    std::string m_strNombreLista;
    std::vector<clsControlLista> m_definicion;
    std::vector<std::string> m_colClaves;
    struct Condicion {
        std::string campo, operador, valor;
    };
    std::vector<Condicion> m_filtro;
    Orden m_orden;
    bool m_booOrdenGuardado = false; // the INI held an order for the list when it was configured
    long m_lngNumRegistros = 0;
    long m_lngRegistroSel = 0;
    plataforma::Coleccion m_clavesSel;
    std::vector<std::function<void(bool)>> m_dependientes;
    std::vector<std::string> m_avisos;
    std::string m_strTablaOrden; // the private table of keys in order, once built
    mutable bool m_booOrdenPreparado = false;
    mutable bool m_booCabezaLeida = false;
    mutable std::vector<FilaBruta> m_cabeza; // the first rows in a user's order, once read
    bool m_booBuscarAlFinal = false;         // the last search ran past the end
};

} // namespace principal
