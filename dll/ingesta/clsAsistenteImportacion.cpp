// The processing run reads the file as a stream, one line at a time (CR LF, LF or CR), so a
// file of any size is read in constant memory; counters and stored data are not limited,
// the grids and the log stop at 500 entries.
#include "dll/ingesta/clsAsistenteImportacion.h"

#include "dll/ingesta/BFG_STR.h"
#include "dll/ingesta/CadenaHost.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ingesta
{
namespace
{
using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;

// Keeps the import wizard's state and does its two runs. Ticks, format and character set are
// written to the settings as they change and decide the format grid. ProcesarFichero reads the
// file line by line, identifies each record, links it to its parents, has the host validate it and
// stores it in m_datos with its parent's key. RealizarImportacion reads m_datos back, rebuilds
// each datum's chain up to its root and hands it to the host together with the next one's.
// CargarPanelProceso must come before ProcesarFichero, with the same ticks, because their rows are
// matched by place. m_booFallo holds whether the last run failed.
std::string Clave(const std::string& s)
{
    return plataforma::UCase(plataforma::Trim(s));
}

// Items count from 1. A descriptor shorter than the place asked for gives an empty text instead of
// an error.
std::string Texto(const Coleccion& c, long i)
{
    return i <= c.Count() ? c.Item(i).CStr() : std::string();
}

std::string Entero(long long n)
{
    // The count goes through a double, which holds whole numbers exactly up to 2^53, about 9
    // petabytes when it counts bytes.
    return plataforma::Format(plataforma::Variant(static_cast<double>(n)), "#,##0");
}

const char* const kRechazoGrave = "No se tratan más registros debido un error graves en el fichero.";

// Hands a file on to the line reader with a line end put after every run of `maximo` bytes
// that holds none, so that a file without line ends (binary or damaged, of any size) is read
// in pieces of bounded size, each treated as a record that no format accepts.
class LimiteDeLinea : public std::streambuf
{
  public:
    // The source buffer is borrowed, so its owner must outlive this object. The maximum must be
    // above zero, since with 0 each call would give a line end and the source would not be read.
    LimiteDeLinea(std::streambuf& fuente, size_t maximo) : m_fuente(fuente), m_maximo(maximo) {}

  protected:
    // Hands on the bytes read in blocks up to the point where a line end must be put in, so
    // that the reader takes whole runs without a call per byte.
    int_type underflow() override
    {
        // With a maximum of 4, "abcdefgh" reaches the reader as "abcd", a line end, "efgh" and a
        // line end: after four bytes without one, the next call hands over the single inserted
        // byte and starts the count again.
        if (m_seguidos >= m_maximo) {
            m_c = '\n';
            m_seguidos = 0;
            setg(&m_c, &m_c, &m_c + 1);
            return traits_type::to_int_type(m_c);
        }
        if (m_pos >= m_lleno) {
            m_pos = 0;
            // The count read is held at zero or above before the cast, as a negative one would
            // become a huge size. A block may come back partly filled; an empty one is the end of
            // the file.
            m_lleno =
                static_cast<size_t>(std::max<std::streamsize>(0, m_fuente.sgetn(m_bloque.data(), kBloque)));
            if (m_lleno == 0)
                return traits_type::eof();
        }
        const size_t inicio = m_pos;
        // From one line end to the next in runs, up to where the line grows too long.
        while (m_pos < m_lleno && m_seguidos < m_maximo) {
            const size_t n = std::min(m_lleno - m_pos, m_maximo - m_seguidos);
            // k is the distance to the next line end, or n when the run has none. A line end found
            // is handed on with its line and resets the count.
            const size_t k = plataforma::FinDeLinea(m_bloque.data() + m_pos, n);
            if (k < n) {
                m_pos += k + 1;
                m_seguidos = 0;
            } else {
                m_pos += n;
                m_seguidos += n;
            }
        }
        // Both checks above have passed, so the loop has advanced by at least one byte and the
        // area is not empty. The area points straight into m_bloque, which is refilled once the
        // reader has used up what it was given.
        setg(m_bloque.data() + inicio, m_bloque.data() + inicio, m_bloque.data() + m_pos);
        return traits_type::to_int_type(m_bloque[inicio]);
    }

  private:
    static constexpr std::streamsize kBloque = 65536;
    std::streambuf& m_fuente;
    size_t m_maximo;
    // Bytes since the last line end, real or inserted. It carries over from one block to the next,
    // so a long line split between two blocks is still measured whole.
    size_t m_seguidos = 0;
    // Room for the inserted line end. The reader's area points at it after underflow has returned,
    // so it cannot be a local.
    char m_c = 0;
    std::vector<char> m_bloque = std::vector<char>(kBloque);
    // m_lleno is how many bytes of the block are filled and m_pos the first one not yet handed on.
    size_t m_pos = 0, m_lleno = 0;
};

using Eslabones = std::vector<std::pair<PColeccion, std::string>>;

// Fills a chain with the maps given under their entities' names: in place when it has those
// names in that order already (a keyed collection made for every record costs more than the
// record's own checks), else anew.
void Rellenar(Coleccion& p_colCadena, const Eslabones& p_eslabones)
{
    // The collection counts from 1 and the vector from 0, hence the +1 in each comparison. The
    // same names in another order do not count as the same chain, since its maps are replaced by
    // place.
    bool mismas = p_colCadena.Count() == static_cast<long>(p_eslabones.size());
    for (size_t i = 0; mismas && i < p_eslabones.size(); ++i)
        mismas = p_colCadena.Clave(static_cast<long>(i) + 1) == p_eslabones[i].second;
    if (!mismas) {
        p_colCadena = Coleccion();
        for (const auto& [mac, entidad] : p_eslabones)
            p_colCadena.Add(mac, entidad);
        return;
    }
    for (size_t i = 0; i < p_eslabones.size(); ++i)
        p_colCadena.Item(static_cast<long>(i) + 1) = plataforma::Variant(p_eslabones[i].first);
}

// The chain holds those maps under those names, in that order, as Rellenar left it.
bool booComoSeHizo(const Coleccion& p_colCadena, const Eslabones& p_eslabones)
{
    // Maps are compared by address, not by content: what is checked is that the chain still holds
    // the same objects under the same names.
    if (p_colCadena.Count() != static_cast<long>(p_eslabones.size()))
        return false;
    for (size_t i = 0; i < p_eslabones.size(); ++i) {
        const long n = static_cast<long>(i) + 1;
        if (p_colCadena.Item(n).ComoPuntero<Coleccion>() != p_eslabones[i].first.get() ||
            p_colCadena.Clave(n) != p_eslabones[i].second)
            return false;
    }
    return true;
}

std::string FicheroLogPorDefecto()
{
    const char* datos = std::getenv("KTB_DATOS");
    // An environment variable that is unset or empty sends the log to the temporary folder.
    const std::string carpeta = (datos && *datos) ? std::string(datos) : plataforma::CarpetaTemporal();
    return plataforma::UnirRuta(carpeta, "Importacion.Log");
}
} // namespace

clsAsistenteImportacion::clsAsistenteImportacion(clsGesImportacion& p_objGesImportacion)
    : m_ges(p_objGesImportacion), m_strFicheroLog(FicheroLogPorDefecto())
{
    // These vectors hold one place per entity, counted from 0, while the manager's Entidad counts
    // from 1; that is why n + 1 and - 1 appear throughout. A chosen element of -1 means none.
    m_marcadas.assign(lngNumEntidades(), false);
    m_elegidos.assign(lngNumEntidades(), -1);
    m_clavesActuales.assign(lngNumEntidades(), std::string());
}

std::string clsAsistenteImportacion::strTextoMensaje(const std::string& p_strCodigo) const
{
    // A text that cannot be found comes back empty, so a missing message does not stop the step
    // that wanted to show it.
    return plataforma::Callar(std::string(),
                              [&] { return m_ges.objGestorMensajes().strMensaje(p_strCodigo); });
}

// ---- Step 0 -------------------------------------------------------------------------

void clsAsistenteImportacion::Cargar()
{
    // While this is set, Marcar, ElegirFormato and ElegirJuego change the state but do not write
    // the settings themselves.
    m_booCargando = true;
    for (long n = 0; n < lngNumEntidades(); ++n) {
        // A setting that is missing or not a number leaves the entity unticked. The ticks go in
        // through AplicarMarca rather than Marcar, so they come back as they were saved, without
        // spreading to related entities.
        const auto v = plataforma::TextoANumero(m_ges.strParametroIni("Entidad_" + std::to_string(n)));
        AplicarMarca(n, v && *v != 0);
    }
    GuardarMarcas();
    m_intJuego = 0;
    const auto juego = plataforma::TextoANumero(m_ges.strParametroIni("Juego Caracteres"));
    if (juego && (*juego == 0 || *juego == 1))
        m_intJuego = static_cast<int>(*juego);
    m_strJuego = Juegos()[m_intJuego];
    m_intFormato = -1;
    const auto formato = plataforma::TextoANumero(m_ges.strParametroIni("Formato Importacion"));
    // The saved format must be a whole number inside the present list. With three formats, 2 is
    // taken, while 3 or 1.5 leaves -1, and the first format is chosen at the end of the load.
    if (formato && *formato >= 0 && *formato < static_cast<double>(Formatos().size()) &&
        *formato == static_cast<int>(*formato))
        m_intFormato = static_cast<int>(*formato);
    CargarGridFormato();
    m_strFichero = m_ges.strParametroIni("Fichero");
    GuardarMarcas();
    m_booCargando = false;
    // This comes after the loading flag is cleared, so ElegirFormato also saves the choice and
    // loads the grid, which was skipped above while no format was set.
    if (m_intFormato < 0 && !Formatos().empty())
        ElegirFormato(0);
}

void clsAsistenteImportacion::GuardarFichero()
{
    m_ges.strParametroIni("Fichero", m_strFichero);
}

bool clsAsistenteImportacion::booMarcada(long p_lngIndice) const
{
    // An index outside the list counts as not ticked, so callers need not check a place worked out
    // from an entity's number.
    return p_lngIndice >= 0 && p_lngIndice < static_cast<long>(m_marcadas.size()) && m_marcadas[p_lngIndice];
}

void clsAsistenteImportacion::AplicarMarca(long p_lngIndice, bool p_booMarcada)
{
    // Marcar passes places worked out from the names of related entities; one that falls outside
    // the list is ignored.
    if (p_lngIndice < 0 || p_lngIndice >= static_cast<long>(m_marcadas.size()))
        return;
    m_marcadas[p_lngIndice] = p_booMarcada;
    // The tick has to be set first, because booListaHabilitada reads it. Ticking an entity shuts
    // its list and drops the element chosen there.
    if (!booListaHabilitada(p_lngIndice))
        m_elegidos[p_lngIndice] = -1;
    // The change is queued, not written. GuardarMarcas then writes a tick and those it brought
    // along in one go.
    m_colMarcasPorGuardar.emplace_back("Entidad_" + std::to_string(p_lngIndice), p_booMarcada ? "1" : "0");
}

void clsAsistenteImportacion::GuardarMarcas()
{
    m_ges.ParametrosIni(m_colMarcasPorGuardar);
    m_colMarcasPorGuardar.clear();
}

void clsAsistenteImportacion::Marcar(long p_lngIndice, bool p_booMarcada)
{
    AplicarMarca(p_lngIndice, p_booMarcada);
    // Within a load or another mark, that one saves the marks.
    if (m_booCargando)
        return;
    // The flag makes a Marcar called from within this one apply and queue its own tick and nothing
    // more.
    m_booCargando = true;
    const auto e = m_ges.Entidad(p_lngIndice + 1);
    if (e) {
        // Ticking brings along the associated entities, and unticking takes away the dependent
        // ones. With B and C associated to A, ticking A queues "1" for A, B and C. The relations
        // of B and C are not followed in turn.
        const Coleccion& otras = p_booMarcada ? e->colEntidadesAsociadas() : e->colEntidadesDependientes();
        for (const auto& nombre : otras)
            AplicarMarca(m_ges.lngNumeroEntidad(nombre.CStr()) - 1, p_booMarcada);
    }
    GuardarMarcas();
    // The grid lists the fields of ticked entities, so it is built again after the ticks have
    // settled.
    CargarGridFormato();
    GuardarMarcas();
    m_booCargando = false;
}

bool clsAsistenteImportacion::booListaVisible(long p_lngIndice) const
{
    const auto e = m_ges.Entidad(p_lngIndice + 1);
    return e && !e->strListaCodigo().empty();
}

bool clsAsistenteImportacion::booListaHabilitada(long p_lngIndice) const
{
    // The list serves while the entity is unticked: its parent record is then either an existing
    // element chosen here or one read from the file, not both at once.
    return booListaVisible(p_lngIndice) && !booMarcada(p_lngIndice);
}

std::vector<std::string> clsAsistenteImportacion::ElementosLista(long p_lngIndice) const
{
    std::vector<std::string> r;
    const auto e = m_ges.Entidad(p_lngIndice + 1);
    if (!e || e->strListaCodigo().empty())
        return r;
    plataforma::Atrapar("Cargar Datos Importar", [&] {
        // The texts keep the order of the list's rows. ProcesarFichero depends on this, as it
        // finds the chosen row as the element's index plus 1. On an error, the texts gathered so
        // far are returned.
        const auto lista = m_ges.colListas().Item(std::string_view(e->strListaCodigo())).Como<Coleccion>();
        for (const auto& fila : *lista)
            r.push_back(fila.Como<Coleccion>()->Item(std::string_view(e->strListaCampo())).CStr());
    });
    return r;
}

void clsAsistenteImportacion::Elegir(long p_lngIndice, int p_intElemento)
{
    // A choice for a list that is not in use is ignored, which keeps the rule that a ticked entity
    // has no chosen element.
    if (booListaHabilitada(p_lngIndice))
        m_elegidos.at(p_lngIndice) = p_intElemento;
}

std::vector<std::string> clsAsistenteImportacion::Formatos() const
{
    std::vector<std::string> r;
    // Standard formats come first and the custom one, when there is a manager for it, goes last.
    // Index i of this list is therefore Formato(i + 1) for a standard format.
    for (long i = 1; i <= m_ges.colFormatosImportacion().Count(); ++i)
        r.push_back(m_ges.Formato(i)->strDescripcion());
    if (m_ges.objFP())
        r.push_back(strTextoMensaje("M_FORMATO_PERSONALIZADO"));
    return r;
}

void clsAsistenteImportacion::ElegirFormato(int p_intFormato)
{
    // During a load the index is kept, but the setting and the grid are left alone.
    m_intFormato = p_intFormato;
    if (m_booCargando)
        return;
    m_ges.strParametroIni("Formato Importacion", std::to_string(p_intFormato));
    CargarGridFormato();
}

void clsAsistenteImportacion::ElegirJuego(int p_intJuego)
{
    m_intJuego = p_intJuego;
    // An index outside 0 and 1 leaves the name empty, and ProcesarFichero then converts the text
    // as ANSI, since it looks for the name "ASCII".
    m_strJuego = (p_intJuego >= 0 && p_intJuego < 2) ? Juegos()[p_intJuego] : std::string();
    if (!m_booCargando)
        m_ges.strParametroIni("Juego Caracteres", std::to_string(p_intJuego));
}

bool clsAsistenteImportacion::booFormatoPersonalizadoSeleccionado() const
{
    // The custom format is recognised by its place at the end. With three standard formats the
    // list has four entries, so index 3 is the custom one, as 3 + 1 equals 4.
    return m_ges.objFP() && m_intFormato >= 0 && m_intFormato + 1 == static_cast<int>(Formatos().size());
}

long clsAsistenteImportacion::lngEntidadesSeleccionadas() const
{
    long n = 0;
    for (bool b : m_marcadas)
        n += b ? 1 : 0;
    return n;
}

// ---- Format grid ----------------------------------------------------------------------

void clsAsistenteImportacion::CargarCampoEnGrid(const std::string& p_strEntidad,
                                                const std::string& p_strCampo, long p_lngInicio,
                                                long p_lngLongitud, const std::string& p_strTipo,
                                                const std::string& p_strValor, bool p_booOculto)
{
    // A hidden field leaves no row. CargarGridFormato uses the same condition for
    // m_colFilasFormato, so both lists stay in step.
    if (!p_booOculto)
        m_gridFormato.push_back({p_strEntidad, p_strCampo, std::to_string(p_lngInicio),
                                 std::to_string(p_lngLongitud), p_strTipo, p_strValor});
}

void clsAsistenteImportacion::CargarGridFormato()
{
    m_booModificarCampo = false;
    // With no format chosen this returns before clearing, so the rows and the notice stay as they
    // were.
    if (m_intFormato < 0)
        return;
    m_gridFormato.clear();
    m_strNotaAviso.clear();
    const bool personalizado = booFormatoPersonalizadoSeleccionado();
    if (personalizado) {
        // Fields can be changed in the custom format alone, and m_colFilasFormato then remembers
        // which format and field each grid row shows.
        m_booModificarCampo = true;
        m_colFilasFormato.clear();
    }
    const auto fto = personalizado ? nullptr : m_ges.Formato(m_intFormato + 1);
    const std::string titulo = personalizado ? "Cargar Grid Formato Personalizado" : "Cargar Grid Formato";
    if (!personalizado && !fto)
        return;
    if (fto && !plataforma::Trim(fto->strNotaAviso()).empty())
        m_strNotaAviso = fto->strNotaAviso();
    for (long n = 0; n < lngNumEntidades(); ++n) {
        if (!booMarcada(n))
            continue;
        const auto e = m_ges.Entidad(n + 1);
        const bool ok = plataforma::Atrapar(titulo, [&] {
            Coleccion datos;
            if (personalizado)
                m_ges.objFP()->ObtenerDatosFormato(e->strTipoRegistro(), datos);
            else
                fto->objGesFicheros().ObtenerDatosFormato(e->strTipoRegistro(), datos);
            for (const auto& d : datos) {
                const Coleccion& c = *d.Como<Coleccion>();
                // Descriptor items are read by place: 3 is the start, 5 the length, 6 the type, 7
                // the value, 8 the field's name, 9 its title and 13 its attributes. Item 11
                // decides whether a value is shown at all.
                const bool clave = c.Item(11L).CBool();
                std::string valor = clave ? Texto(c, 7) : std::string();
                std::string campo = plataforma::Trim(Texto(c, 9));
                if (campo.empty())
                    campo = Texto(c, 8);
                bool oculto = false;
                if (personalizado) {
                    // In the custom format item 13 is compared whole with a single mark, while a
                    // standard format may list several attributes there.
                    oculto = Texto(c, 13) == "IMPORTACION_OCULTO";
                } else {
                    Coleccion atributos;
                    // Attributes are compared trimmed and in upper case. For a field with item 11
                    // set, "vdef=a1" becomes "VDEF=A1" and shows the value "A1", which replaces
                    // the one from item 7. FILLER and either hidden mark keep the field out of the
                    // grid.
                    DescomponerCadena(Clave(Texto(c, 13)), ",", atributos, 10, true, false);
                    for (const auto& a : atributos) {
                        const std::string t = Clave(a.CStr());
                        if (t == "FILLER" || t == "OCULTO" || t == "IMPORTACION_OCULTO")
                            oculto = true;
                        else if (clave && t.rfind("VDEF=", 0) == 0)
                            valor = t.substr(5);
                    }
                }
                CargarCampoEnGrid(e->strDescricion(), campo, c.Item(3L).CLng(), c.Item(5L).CLng(),
                                  Texto(c, 6), valor, oculto);
                // Added right after its visible row and under the same condition, so grid row n is
                // entry n - 1 here.
                if (personalizado && !oculto)
                    m_colFilasFormato.emplace_back(e->strTipoRegistro(), Texto(c, 8));
            }
        });
        // The first entity whose fields cannot be read stops the fill; the rows already added
        // stay.
        if (!ok)
            break;
    }
}

bool clsAsistenteImportacion::booCampoDeFila(long p_lngFila, std::string& p_strFormato,
                                             std::string& p_strCampo) const
{
    // Rows count from 1. When the answer is false, the two output names are left untouched, so the
    // caller must look at the result first.
    if (!booFormatoPersonalizadoSeleccionado() || p_lngFila < 1 ||
        p_lngFila > static_cast<long>(m_colFilasFormato.size()))
        return false;
    p_strFormato = m_colFilasFormato[p_lngFila - 1].first;
    p_strCampo = m_colFilasFormato[p_lngFila - 1].second;
    return true;
}

// ---- Step checks ------------------------------------------------------------------------

bool clsAsistenteImportacion::booValidarPaso0(std::string& p_strFoco)
{
    const std::string titulo = strTextoMensaje("M_CAPTION");
    // Each failing check shows its message, gives the name of the control to return to and makes
    // the step fail. When all pass, p_strFoco is not changed.
    const auto falla = [&](const std::string& mensaje, const std::string& foco) {
        plataforma::MsgBox(mensaje, plataforma::vbInformation, titulo);
        p_strFoco = foco;
        return false;
    };
    if (plataforma::Trim(m_strFichero).empty())
        return falla(strTextoMensaje("M_ERROR_FALTA_FICHERO"), "txt(0)");
    if (!plataforma::ExisteFichero(plataforma::Trim(m_strFichero)))
        return falla(strTextoMensaje("M_ERROR_FICHERO_NO_ENCONTRADO"), "txt(0)");
    // The name is saved as soon as the file is known to exist, even if a later check then holds
    // the user on this step.
    GuardarFichero();
    if (lngEntidadesSeleccionadas() == 0)
        return falla(strTextoMensaje("M_SELECCIONAR_ENTIDAD"), "");
    // An unticked entity that has a list must have an element chosen, because records below it in
    // the file will hang from that element.
    for (long n = 0; n < lngNumEntidades(); ++n)
        if (booListaHabilitada(n) && m_elegidos[n] < 0)
            return falla(m_ges.Entidad(n + 1)->strListaMensaje(), "cboDatos(" + std::to_string(n) + ")");
    if (m_intFormato < 0)
        return falla(strTextoMensaje("M_SELECCIONAR_FORMATO"), "cboFormato");
    return true;
}

bool clsAsistenteImportacion::booValidarPaso2()
{
    // The answer is needed only when the processing run found existing data or used a chosen
    // element. A negative option means the question is still unanswered.
    if (!m_booPreguntarSustituir || m_intOpcion >= 0)
        return true;
    plataforma::MsgBox(strTextoMensaje("M_ERROR_SELECCION"), plataforma::vbInformation,
                       strTextoMensaje("M_CAPTION"));
    return false;
}

// ---- Step 1: processing run -------------------------------------------------------------

std::string clsAsistenteImportacion::Progreso::strMensaje() const
{
    return Entero(lngBytes) + " / " + Entero(lngTotal) + " Bytes.";
}

std::string clsAsistenteImportacion::Progreso::strPorcentaje() const
{
    // An empty file, or one whose size could not be read, shows as 100% instead of dividing by
    // zero. With 512 of 2048 bytes the fraction is 0.25 and the text is that of 25.00%.
    const double fraccion =
        lngTotal < 1 ? 1.0 : static_cast<double>(lngBytes) / static_cast<double>(lngTotal);
    return plataforma::Format(plataforma::Variant(fraccion * 100.0), "#,##0.00") + "%";
}

bool clsAsistenteImportacion::booCampoMostrable(const Coleccion& p_colCampo)
{
    // A descriptor whose item 13 cannot be read is treated as not showable.
    return plataforma::Callar(false, [&] {
        const std::string marca = p_colCampo.Item(13L).CStr();
        return marca != "IMPORTACION_OCULTO" && marca != "FILLER";
    });
}

void clsAsistenteImportacion::Descriptores(const std::string& p_strTipoRegistro, Coleccion& p_colDatos) const
{
    // With a standard format that cannot be found the collection is left as given, which here
    // means without descriptors.
    if (booFormatoPersonalizadoSeleccionado())
        m_ges.objFP()->ObtenerDatosFormato(p_strTipoRegistro, p_colDatos);
    else if (const auto fto = m_ges.Formato(m_intFormato + 1))
        fto->objGesFicheros().ObtenerDatosFormato(p_strTipoRegistro, p_colDatos);
}

void clsAsistenteImportacion::ConfigurarGrid(FilaProceso& p_fila)
{
    plataforma::Atrapar("Configurar Grid", [&] {
        p_fila.colFilas.clear();
        // All columns are set up blank first and a hidden field leaves its own blank. The columns
        // are not closed up, because AgregarRegistroGrid puts the value of field c in column c.
        p_fila.colColumnas.assign(kMaxColumnasGrid, ColumnaGrid{});
        Coleccion datos;
        Descriptores(p_fila.objEntidad->strTipoRegistro(), datos);
        for (long c = 1; c <= kMaxColumnasGrid && c <= datos.Count(); ++c) {
            const Coleccion& d = *datos.Item(c).Como<Coleccion>();
            if (!booCampoMostrable(d))
                continue;
            ColumnaGrid& col = p_fila.colColumnas[c - 1];
            col.strTitulo = Texto(d, 9);
            // A column without a title gets a width of 0.
            col.lngCaracteres = col.strTitulo.empty() ? 0 : d.Item(5L).CLng();
            col.booNumerica = Clave(Texto(d, 6)) == "NUM";
        }
    });
}

void clsAsistenteImportacion::AgregarRegistroGrid(const std::string& p_strRegistro,
                                                  const std::string& p_strFormato, FilaProceso& p_fila)
{
    // Once the grid is full its rows stop, while the counters and the stored data go on.
    if (static_cast<int>(p_fila.colFilas.size()) >= kMaxFilasGrid)
        return;
    plataforma::Atrapar("Configurar Grid", [&] {
        // The fields' names of a format are read once a run, not once a row.
        auto hechos = m_colCamposGrid.find(p_strFormato);
        if (hechos == m_colCamposGrid.end()) {
            Coleccion datos;
            Descriptores(p_strFormato, datos);
            std::vector<std::string> nombres;
            // Names are gathered for hidden fields too, so that each value falls in the column
            // ConfigurarGrid gave its field.
            for (long c = 1; c <= datos.Count() && c <= kMaxColumnasGrid; ++c)
                nombres.push_back(Texto(*datos.Item(c).Como<Coleccion>(), 8));
            hechos = m_colCamposGrid.emplace(p_strFormato, std::move(nombres)).first;
        }
        const bool personalizado = booFormatoPersonalizadoSeleccionado();
        Coleccion valores;
        if (personalizado) {
            const auto fmt = m_ges.objFP()
                                 ->colFormatos()
                                 ->Item(std::string_view(p_strFormato))
                                 .Como<tramas::clsFPFormato>();
            // The custom format breaks the record up once and the values are then picked by name,
            // a missing one giving an empty cell. A standard format extracts them one field at a
            // time.
            fmt->ObtenerValores(p_strRegistro, valores, true, true);
        }
        std::vector<std::string> fila;
        for (const std::string& nombre : hechos->second) {
            if (personalizado) {
                const plataforma::Variant* v = valores.Buscar(nombre);
                fila.push_back(v ? v->CStr() : std::string());
            } else {
                fila.push_back(m_procesador->strFTO_ExtraerCampo(p_strRegistro, nombre, "", 0, p_strFormato));
            }
        }
        p_fila.colFilas.push_back(std::move(fila));
    });
}

void clsAsistenteImportacion::CargarPanelProceso()
{
    plataforma::Atrapar("Cargar Datos Importar", [&] {
        // One row per ticked entity, in the entities' order. ProcesarFichero numbers its ticked
        // entities in the same way and uses that number to find the row here.
        m_filas.clear();
        m_lngOtros = 0;
        for (long n = 0; n < lngNumEntidades(); ++n) {
            if (!booMarcada(n))
                continue;
            FilaProceso fila;
            fila.objEntidad = m_ges.Entidad(n + 1);
            ConfigurarGrid(fila);
            m_filas.push_back(std::move(fila));
        }
    });
}

void clsAsistenteImportacion::AlmacenarDato(PColeccion p_colMac, const std::string& p_strEntidad,
                                            const std::string& p_strClave, const std::string& p_strClavePadre,
                                            bool p_booBuscable)
{
    // An error caught here does not reach the caller. ProcesarFichero learns of a broken store by
    // asking m_datos.booRoto after each line.
    plataforma::Atrapar("Almacenar Dato", [&] {
        m_datos.Agregar(p_colMac, p_strEntidad, p_strClave, p_strClavePadre, p_booBuscable);
    });
}

Coleccion clsAsistenteImportacion::colDatosImportar() const
{
    Coleccion r;
    // This moves the store's single reading place, which RealizarImportacion also uses, so it must
    // not be called while an import is running.
    m_datos.Rebobinar();
    while (const auto dato = m_datos.Siguiente())
        r.Add(dato, dato->strClave());
    return r;
}

PColeccion clsAsistenteImportacion::MapaLibre() const
{
    if (!booAtajos)
        return NuevaColeccion();
    // A use count of 1 means that the pool alone holds the map, so no chain or datum still needs
    // it. It is handed out as its last user left it, and the caller fills it.
    for (const auto& mapa : m_mapas)
        if (mapa.use_count() == 1)
            return mapa;
    // A record's map is held by the chains of the last records and the next one: a few serve.
    auto mapa = NuevaColeccion();
    // Beyond eight, a map is made for its caller alone and goes away with it.
    if (m_mapas.size() < 8)
        m_mapas.push_back(mapa);
    return mapa;
}

PDatoImp clsAsistenteImportacion::LeerDato() const
{
    // Running out of data is raised as an error, as the import run knows how many it should read.
    auto dato = m_datos.Siguiente();
    if (!dato)
        plataforma::Lanzar(plataforma::errSubindice);
    // The last datum read of each entity is kept. After reading A1, B1 and B2 the list holds A1
    // and B2, so a following B or C record finds its parent without a search.
    for (auto& ultimo : m_ultimosLeidos)
        if (ultimo->strEntidad() == dato->strEntidad()) {
            ultimo = dato;
            return dato;
        }
    m_ultimosLeidos.push_back(dato);
    return dato;
}

PDatoImp clsAsistenteImportacion::DatoPorClave(const std::string& p_strClave) const
{
    // Parents tend to be among the data just read, so those are tried before the store. Keys match
    // regardless of case, and one found nowhere is raised as an error.
    for (const auto& ultimo : m_ultimosLeidos)
        if (ultimo->strClave() == p_strClave || plataforma::IgualesSinCaso(ultimo->strClave(), p_strClave))
            return ultimo;
    auto dato = m_datos.Buscar(p_strClave);
    if (!dato)
        plataforma::Lanzar(plataforma::errLlamadaNoValida);
    return dato;
}

const std::string& clsAsistenteImportacion::ClaveDelPadre(size_t p_lngPosicion) const
{
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::string vacia;
    // The parent's current key is that of its latest record in the file, or of the existing
    // element chosen for it. A place of -1 means the entity has no known parent.
    const long padre = m_posicionesPadre[p_lngPosicion];
    return padre < 0 ? vacia : m_clavesActuales[static_cast<size_t>(padre)];
}

bool clsAsistenteImportacion::booObtenerDatosAsociados(Coleccion& p_colCadena, const clsEntidad& p_objEntidad,
                                                       size_t p_lngPosicion, PColeccion p_colMac)
{
    // The links are gathered in room kept from the record before; the entities are told by
    // their places, found once a run.
    Eslabones& eslabones = m_eslabonesAsociados;
    eslabones.clear();
    const bool ok = plataforma::Atrapar("", [&] {
        // The chain starts with the record itself and climbs to the root. With A above B above C,
        // a C record gives the links C, B, A; a root record gives one link.
        eslabones.emplace_back(p_colMac, p_objEntidad.strNombre());
        if (p_objEntidad.booEsRaiz())
            return true;
        std::string clave = ClaveDelPadre(p_lngPosicion);
        while (true) {
            // An empty key means that no record of the parent entity has come yet and none was
            // chosen. The chain cannot be completed and ProcesarFichero rejects the record.
            if (clave.empty())
                return false;
            // The current record of an entity, when stored, is among the last ones; another
            // datum of that key only when the host gave it.
            PColeccion mac;
            long posicion = -1;
            for (size_t i = 0; i < m_macsActuales.size(); ++i)
                if (m_macsActuales[i].second && m_macsActuales[i].first == clave) {
                    mac = m_macsActuales[i].second;
                    posicion = static_cast<long>(i);
                }
            PEntidad padre;
            if (mac) {
                padre = m_ges.Entidad(posicion + 1);
                eslabones.emplace_back(mac, padre->strNombre());
            } else {
                const auto dato = m_datos.Buscar(clave);
                if (!dato)
                    return false;
                eslabones.emplace_back(dato->colMac(), dato->strEntidad());
                // A datum whose entity the manager does not number leaves padre empty, and the
                // chain is then taken to end with it.
                posicion = m_ges.lngNumeroEntidad(dato->strEntidad()) - 1;
                if (posicion >= 0)
                    padre = m_ges.Entidad(posicion + 1);
            }
            if (!padre || padre->booEsRaiz())
                return true;
            clave = ClaveDelPadre(static_cast<size_t>(posicion));
        }
    });
    // Only a whole chain is handed on.
    if (ok)
        Rellenar(p_colCadena, eslabones);
    return ok;
}

void clsAsistenteImportacion::GrabarRegistroRechazado(long p_lngOrdinal, const std::string& p_strRegistro,
                                                      Coleccion& p_colMensajes)
{
    // The caller has already counted this record in m_lngOtros, so the entry that reaches the
    // limit is still written and the ones after it are dropped. The messages are emptied either
    // way.
    if (m_lngOtros > kMaxLineasLog) {
        p_colMensajes.Clear();
        return;
    }
    // The log is only an aid: a log that cannot be written loses its entry, not the run.
    plataforma::Callar(false, [&] {
        // The ordinal is set to the right in seven places, followed by the record and then one
        // indented line per message.
        std::string entrada =
            strJustificar(std::to_string(p_lngOrdinal), kJustificarTexto, kAlinearDerecha, 7) + "  " +
            p_strRegistro + "\r\n \r\n";
        for (const auto& m : p_colMensajes)
            entrada += std::string(10, ' ') + "* " + m.CStr() + "\r\n";
        entrada += " \r\n";
        p_colMensajes.Clear();
        // The log is opened to append and closed again for each entry; ProcesarFichero removes the
        // old file at the start of a run.
        std::ofstream log(m_strFicheroLog, std::ios::binary | std::ios::app);
        // The entry is written in the ANSI code page, with "?" for characters it lacks.
        log << plataforma::Utf8AAnsi(entrada, '?');
        return static_cast<bool>(log);
    });
}

void clsAsistenteImportacion::ProcesarFichero()
{
    const char* const kTitulo = "Procesar Fichero";
    iAppImportacion* host = m_ges.objAppImportacion();
    const bool personalizado = booFormatoPersonalizadoSeleccionado();
    // A run can be repeated after going back a step, so the counters, stored data, chains and
    // caches of the run before are dropped first.
    m_booFallo = false;
    m_booHayErroneos = false;
    m_lngRechazados = 0;
    m_lngOtros = 0;
    m_booPreguntarSustituir = false;
    m_datos.Vaciar();
    m_colCamposGrid.clear();
    m_cadenas.assign(lngNumEntidades(), Coleccion());
    m_esPadre.assign(lngNumEntidades(), false);
    m_posicionesPadre.assign(lngNumEntidades(), -1);
    for (long i = 1; i <= lngNumEntidades(); ++i)
        if (const auto e = m_ges.Entidad(i)) {
            const long padre = m_ges.lngNumeroEntidad(e->strPadre());
            // Places are kept from 0, so a parent number of 0 becomes -1, which ClaveDelPadre
            // reads as no parent. Entities that others hang from are marked, so that their data
            // are stored to be searched by key.
            m_posicionesPadre[static_cast<size_t>(i - 1)] = padre - 1;
            if (padre >= 1 && !e->booEsRaiz())
                m_esPadre[static_cast<size_t>(padre - 1)] = true;
        }
    m_booHayDatosImportar = false;
    m_lstErrores.clear();
    m_booCancelada = false;
    m_procesador = nullptr;
    m_mapas.clear();

    std::string ficheroFormato;
    m_booFallo = !plataforma::Atrapar(kTitulo, [&] {
        if (personalizado) {
            ficheroFormato = m_ges.objFP()->strFichero();
        } else {
            const auto fto = m_ges.Formato(m_intFormato + 1);
            if (!fto)
                plataforma::Lanzar(plataforma::errSubindice);
            ficheroFormato = fto->strFichero();
            m_procesador = &fto->objGesFicheros();
        }
    });
    // Atrapar stands before the "or" so that this step runs even after a failure, and the earlier
    // failure is still carried over. The same form is used below.
    m_booFallo = !plataforma::Atrapar(kTitulo, [&] { m_ges.objArbolErrores().Inicializar(); }) || m_booFallo;
    int64_t longitud = 0;
    if (!m_booFallo) {
        std::error_code ec;
        std::filesystem::remove(m_strFicheroLog, ec);
        const auto tam = std::filesystem::file_size(plataforma::Trim(m_strFichero), ec);
        // The calls that take an error code do not throw. A size that cannot be read becomes 0,
        // which affects the progress and not the reading.
        longitud = ec ? 0 : static_cast<int64_t>(tam);
        for (auto& f : m_filas)
            f.lngProcesados = f.lngCorrectos = f.lngErroneos = f.lngRechazados = 0;
    }
    // Existing elements chosen as parents come first, so that their children find them.
    long contador = 0;
    m_booFallo = !plataforma::Atrapar(kTitulo, [&] {
        m_clavesActuales.assign(lngNumEntidades(), std::string());
        m_macsActuales.assign(lngNumEntidades(), {});
        for (long i = 0; i < lngNumEntidades(); ++i) {
            // An existing element counts when its entity is unticked and one was chosen; records
            // of ticked entities come from the file.
            if (!booListaHabilitada(i) || m_elegidos[i] < 0)
                continue;
            const auto e = m_ges.Entidad(i + 1);
            // Keys come from one counter shared with the file's records. Two chosen elements take
            // K_1 and K_2, and the first accepted line goes on with K_3.
            std::string clave = "K_" + std::to_string(++contador);
            std::string padre;
            const auto lista =
                m_ges.colListas().Item(std::string_view(e->strListaCodigo())).Como<Coleccion>();
            const auto fila = lista->Item(static_cast<long>(m_elegidos[i]) + 1).Como<Coleccion>();
            if (host)
                host->AgregarNoImportable(fila->Item(std::string_view(e->strListaCampo())).CStr(),
                                          e->strNombre(), clave, padre, m_ges);
            AlmacenarDato(fila, e->strNombre(), clave, "", true);
            m_booPreguntarSustituir = true;
            // Setting the current key and map makes the element look like the latest record of its
            // entity, so the file's records hang from it with no special case.
            m_clavesActuales[i] = clave;
            m_macsActuales[i] = {clave, fila};
        }
    }) || m_booFallo;
    if (m_booFallo)
        return;

    std::ifstream entrada;
    // If the file does not open, the reading loop is not entered, but the host's DespuesDeProcesar
    // is still called at the end.
    m_booFallo = !plataforma::Atrapar(kTitulo, [&] {
        if (host)
            host->booRechazarTodo(false);
        entrada.open(plataforma::Trim(m_strFichero), std::ios::binary);
        if (!entrada)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
    });
    // The limiter reads from the buffer of entrada, which is declared earlier and so is destroyed
    // after it.
    LimiteDeLinea limite(*entrada.rdbuf(), static_cast<size_t>(m_lngMaxLongitudLinea));
    std::istream lineas(&limite);
    const bool ascii = Clave(m_strJuego) == "ASCII";
    Progreso progreso;
    progreso.lngTotal = longitud;
    // The ticked entities, in the order of their rows, told by their record type: found once
    // a run, not once a record.
    struct Tratable {
        PEntidad objEntidad;
        size_t lngFila = 0, lngPosicion = 0;
    };
    std::vector<Tratable> tratables;
    // lngFila is the number of ticked entities so far and lngPosicion the place among all of them.
    // If entities 0 and 3 are ticked, the second has row 1 and place 3.
    for (long n = 0; n < lngNumEntidades(); ++n)
        if (booMarcada(n))
            tratables.push_back({m_ges.Entidad(n + 1), tratables.size(), static_cast<size_t>(n)});
    std::string formatoVisto, tipoVisto;
    // The line read and the record it makes trade their room: neither is made anew a line.
    std::string bruto, registro;
    while (!m_booFallo && plataforma::LeerLinea(lineas, bruto)) {
        progreso.lngBytes =
            std::min<int64_t>(progreso.lngBytes + static_cast<int64_t>(bruto.size()) + 2, longitud);
        // A true answer cancels the run before the line just read is treated; what was stored
        // earlier stays in m_datos.
        if (fnProgreso && fnProgreso(progreso)) {
            m_booCancelada = true;
            break;
        }
        // A line of ASCII bytes is the same text in either code page and in UTF-8.
        if (plataforma::utf8::PrefijoAscii(bruto) == bruto.size())
            registro.swap(bruto);
        else
            registro = ascii ? plataforma::OemAUtf8(bruto) : plataforma::AnsiAUtf8(bruto);
        booConvertir_Cadena_HOST(registro);
        Coleccion mensajes;
        bool identificado = false;
        std::string formato;
        m_booFallo = !plataforma::Atrapar(kTitulo, [&] {
            // Once the host asks for everything to be rejected, the remaining lines are still
            // read, but each is logged with the same message and not identified.
            if (host && host->booRechazarTodo()) {
                mensajes.Add(std::string(kRechazoGrave));
                return;
            }
            if (personalizado) {
                Coleccion descarte;
                identificado = m_ges.objFP()->booRecuperarValoresRegistro(registro, descarte, formato, true,
                                                                          true, &mensajes, false);
            } else {
                identificado = m_procesador->booVerificarRegistro_Extendida(registro, mensajes, formato);
            }
            if (!identificado && host) {
                bool flag = personalizado;
                // The host gets a second look at a record the format did not recognise and may
                // give its format. The messages of the failed check are then cleared, or the line
                // would be counted as rejected below.
                if (host->booIdentificarRegistrosEspeciales(registro, formato, flag, ficheroFormato)) {
                    identificado = true;
                    mensajes.Clear();
                }
            }
            if (!identificado)
                return;
            // Lines of one format tend to follow each other, so the trimmed upper-case name is
            // worked out again when the format changes.
            if (formato != formatoVisto) {
                formatoVisto = formato;
                tipoVisto = Clave(formato);
            }
            FilaProceso* fila = nullptr;
            const clsEntidad* e = nullptr;
            size_t posicion = 0; // of the entity in the manager's list
            for (const Tratable& t : tratables)
                if (t.objEntidad && t.objEntidad->strTipoRegistro() == tipoVisto) {
                    e = t.objEntidad.get();
                    fila = &m_filas.at(t.lngFila);
                    posicion = t.lngPosicion;
                    break;
                }
            // The format is known but belongs to no ticked entity, so the line is rejected without
            // touching the rows' counters.
            if (!fila) {
                mensajes.Add(strTextoMensaje("M_FORMATO_NO_TRATABLE"));
                return;
            }
            ++fila->lngProcesados;
            if (!host)
                return;
            std::string clave = "K_" + std::to_string(++contador);
            std::string padre = e->booEsRaiz() ? std::string() : ClaveDelPadre(posicion);
            // The key is taken before the record is accepted. If the record is then rejected, no
            // map or stored datum answers to that key, so its children fail to associate and are
            // rejected too, instead of hanging from the previous parent.
            m_clavesActuales[posicion] = clave;
            auto mac = personalizado ? NuevaColeccion() : MapaLibre();
            if (personalizado)
                m_ges.objFP()->booFTO_MAC(registro, *mac, formato, false, false, nullptr);
            else
                m_procesador->booFTO_MAC(registro, *mac, formato);
            Coleccion& cadena = m_cadenas.at(posicion);
            if (!booObtenerDatosAsociados(cadena, *e, posicion, mac)) {
                ++fila->lngRechazados;
                mensajes.Add(strTextoMensaje("M_ERROR_ASOCIAR"));
                return;
            }
            bool rechazar = false, existe = false;
            const std::string claveDada = clave;
            // The host's answer has three parts. rechazar drops the record, existe makes the add
            // or replace question necessary, and a false result still stores the record but counts
            // it as erroneous.
            const bool valido =
                host->booValidar(cadena, e->strNombre(), m_ges, clave, padre, rechazar, existe);
            if (rechazar) {
                ++fila->lngRechazados;
                mensajes.Add(e->strMensajeRechazo());
                return;
            }
            if (existe)
                m_booPreguntarSustituir = true;
            // The host may have put another map in the chain under the record's own entity. That
            // one is stored when present, else the map made from the line.
            const plataforma::Variant* dejado = cadena.Buscar(e->strNombre());
            const auto guardado = dejado ? dejado->Como<Coleccion>() : nullptr;
            // The datum is stored as searchable when other entities hang from this one, or when
            // the host changed the key it was given.
            AlmacenarDato(guardado ? guardado : mac, e->strNombre(), clave, padre,
                          m_esPadre[posicion] || clave != claveDada);
            m_macsActuales[posicion] = {clave, guardado ? guardado : mac};
            AgregarRegistroGrid(registro, formato, *fila);
            if (valido) {
                ++fila->lngCorrectos;
            } else {
                ++fila->lngErroneos;
                m_booHayErroneos = true;
            }
            m_booHayDatosImportar = true;
        });
        // A work file that cannot take the records ends the run, as any failing step does.
        m_booFallo = m_booFallo || m_datos.booRoto();
        // A message left by whichever step marks the line as rejected and sends it to the log.
        if (mensajes.Count() > 0) {
            ++m_lngRechazados;
            ++m_lngOtros;
            GrabarRegistroRechazado(m_lngRechazados, registro, mensajes);
        }
    }
    // The host is told that the processing has ended after a cancelled or failed run as well.
    if (host)
        m_booFallo = !plataforma::Atrapar(kTitulo, [&] { host->DespuesDeProcesar(m_ges); }) || m_booFallo;
    m_mapas.clear();
}

// ---- Step 3: import run ------------------------------------------------------------------

bool clsAsistenteImportacion::booEntidadSeleccionada(const std::string& p_strEntidad) const
{
    const long n = m_ges.lngNumeroEntidad(p_strEntidad);
    return n >= 1 && booMarcada(n - 1);
}

PColeccion clsAsistenteImportacion::MacDe(const clsDatoImp& p_objDato,
                                          std::vector<std::pair<std::string, PColeccion>>& p_colNuevos) const
{
    // Maps made for this chain and the last two are looked through first, so that records sharing
    // a parent share one map for it instead of building it again.
    for (const auto* hechos : {&p_colNuevos, &m_macsHechos, &m_macsPrevios})
        for (const auto& [clave, mac] : *hechos)
            if (clave == p_objDato.strClave()) {
                // A map found in an older list is carried into the new one, so that it survives
                // the next turn of the lists. The new list itself is not added to while it is
                // being walked.
                if (hechos != &p_colNuevos)
                    p_colNuevos.emplace_back(clave, mac);
                return mac;
            }
    p_colNuevos.emplace_back(p_objDato.strClave(),
                             p_objDato.colMolde() ? p_objDato.colMacEn(MapaLibre()) : p_objDato.colMac());
    return p_colNuevos.back().second;
}

bool clsAsistenteImportacion::ObtenerDatosImportacion(Coleccion& p_colCadena,
                                                      const clsDatoImp& p_objDato) const
{
    // The lists of the chain before the last one take this one's maps and links, keeping
    // their room.
    auto& nuevos = m_macsNuevos;
    nuevos.clear();
    Eslabones& eslabones = m_eslabonesHechos;
    eslabones.clear();
    const bool ok = plataforma::Atrapar("Obtener Datos Importación", [&] {
        eslabones.emplace_back(MacDe(p_objDato, nuevos), p_objDato.strEntidad());
        // The climb follows the parent keys stored with each datum and ends at the first empty
        // one, so the chain runs from the datum up to its topmost parent.
        std::string padre = p_objDato.strClavePadre();
        while (!padre.empty()) {
            const auto dato = DatoPorClave(padre);
            eslabones.emplace_back(MacDe(*dato, nuevos), dato->strEntidad());
            padre = dato->strClavePadre();
        }
    });
    // What was found goes on, whole or not.
    Rellenar(p_colCadena, eslabones);
    // The three lists turn round without copying. If they hold P, H and N as previous, last and
    // new, the two swaps leave H, N and P, and P is cleared on the next call.
    std::swap(m_macsPrevios, m_macsHechos);
    std::swap(m_macsHechos, m_macsNuevos);
    return ok;
}

void clsAsistenteImportacion::RealizarImportacion()
{
    const char* const kTitulo = "Realizar Importación";
    m_lstErrores.clear();
    m_booCancelada = false;
    m_mapas.clear();
    m_macsHechos.clear();
    m_macsPrevios.clear();
    // The host sets this while importing a record to have the following one passed over; it was
    // handed that one's chain too.
    bool saltar = false;
    iAppImportacion* host = m_ges.objAppImportacion();
    // A host that cannot prepare (its transaction refused) imports nothing.
    bool fallo = !plataforma::Atrapar(kTitulo, [&] { return !host || host->AntesDeImportar(); });
    const long total = m_datos.Count();
    m_ultimosLeidos.clear();
    PDatoImp proximo; // the datum after the current one, once read for the host's look ahead
    if (!fallo)
        fallo = !plataforma::Atrapar(kTitulo, [&] { m_datos.Rebobinar(); });
    // Two chains, the current record's and the next one's, refilled in turn: the next one's is
    // kept whole for its own turn (made again it would hold the same maps, found among the last
    // ones made).
    Coleccion cadenas[2];
    int actual = 0;
    long conPendiente = 0;
    // Whether the last entity asked for is ticked: the data of one entity come in runs.
    std::string entidadVista;
    bool seleccionadaVista = false;
    // The first record that cannot be stored ends the run: whatever follows would be stored
    // outside the host's undone transaction, or fail the same way once per record.
    // A save the host ends later ends before the run stops, with its messages: its failure is
    // the run's, as if the host had answered it at once.
    const auto asentar = [&] {
        Coleccion mensajes;
        bool guardado = true;
        const bool ok = plataforma::Atrapar(kTitulo, [&] { guardado = !host || host->booAsentar(mensajes); });
        for (const auto& m : mensajes)
            if (static_cast<int>(m_lstErrores.size()) < kMaxLineasErrores)
                m_lstErrores.push_back(m.CStr());
        return ok && guardado;
    };
    for (long i = 1; i <= total && !fallo; ++i) {
        // A cancelled run first lets pending saves finish. If that fails, the run counts as failed
        // and not as cancelled.
        if (fnAvanceImportacion && fnAvanceImportacion(i, total)) {
            if (!asentar()) {
                fallo = true;
                break;
            }
            m_booCancelada = true;
            break;
        }
        bool guardado = true;
        const bool ok = plataforma::Atrapar(kTitulo, [&] {
            if (!host)
                plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
            // The datum read ahead on the previous turn is this turn's record; the store is read
            // here just for the first one.
            const auto dato = proximo ? std::move(proximo) : LeerDato();
            proximo.reset();
            Coleccion copia;
            Coleccion* siguiente = &copia; // empty after the last datum
            // The chain prepared as the next one becomes the current one by swapping places.
            // Record 1 uses cadenas[0] and prepares record 2 in cadenas[1]; on turn 2 the latter
            // is current and record 3 goes into cadenas[0].
            if (conPendiente == i) {
                actual = 1 - actual;
                // Making the chain again would leave both lists with this record's maps. The copy
                // gives the same state and lets go of the older maps, which can then be reused.
                m_macsPrevios = m_macsHechos;
            } else {
                ObtenerDatosImportacion(cadenas[actual], *dato);
            }
            Coleccion& cadena = cadenas[actual];
            Coleccion& pendiente = cadenas[1 - actual];
            conPendiente = 0;
            std::string entidadSiguiente;
            if (i < total) {
                const auto sig = proximo = LeerDato();
                // When the next chain cannot be made whole, conPendiente stays 0 and it is made
                // again on its own turn.
                if (ObtenerDatosImportacion(pendiente, *sig))
                    conPendiente = i + 1;
                // The host may change what it is handed: the plain way hands it a copy, the
                // shortcut the kept chain itself, looked at again once the host is done.
                if (booAtajos) {
                    siguiente = &pendiente;
                } else {
                    copia = pendiente;
                }
                entidadSiguiente = sig->strEntidad();
            }
            // Replacing needs both the question to have been raised by the processing run and
            // option 1 to be the answer.
            bool reemplazar = m_booPreguntarSustituir && m_intOpcion == 1;
            // The skip comes after the next datum has been read, so the reading stays in step with
            // i. A skipped record counts as stored.
            if (saltar) {
                saltar = false;
                return;
            }
            if (entidadVista.empty() || entidadVista != dato->strEntidad()) {
                entidadVista = dato->strEntidad();
                seleccionadaVista = booEntidadSeleccionada(entidadVista);
            }
            Coleccion mensajes;
            guardado = host->booImportar(cadena, dato->strEntidad(), *siguiente, entidadSiguiente, saltar,
                                         reemplazar, seleccionadaVista, mensajes);
            // A chain the host did not leave as it was made is made again on its own turn.
            if (conPendiente && siguiente == &pendiente && !booComoSeHizo(pendiente, m_eslabonesHechos))
                conPendiente = 0;
            for (const auto& m : mensajes)
                if (static_cast<int>(m_lstErrores.size()) < kMaxLineasErrores)
                    m_lstErrores.push_back(m.CStr());
        });
        fallo = !ok || !guardado;
    }
    // Pending saves are settled here when the loop came to its end; a cancelled run has already
    // done so.
    if (!fallo && !m_booCancelada)
        fallo = !asentar();
    m_macsHechos.clear();
    m_macsPrevios.clear();
    m_macsNuevos.clear();
    m_eslabonesHechos.clear();
    m_ultimosLeidos.clear();
    m_mapas.clear();
    // A commit that fails leaves nothing stored, like any other failure of the run.
    const bool completa = !fallo && !m_booCancelada;
    bool guardada = false;
    const bool cerrada =
        plataforma::Atrapar(kTitulo, [&] { guardada = host && host->DespuesDeImportar(completa); });
    // A cancelled run does not count as failed, even if closing it gives an error. A complete one
    // needs the host to close it with success, so without a host it fails.
    m_booFallo = fallo || (completa && !(cerrada && guardada));
    // What the run said about its records no longer holds once it is undone.
    if (m_booFallo)
        m_lstErrores.clear();
}

} // namespace ingesta
