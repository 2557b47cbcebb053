// The presentation manager. The print module is judged by what it leaves behind: its exit
// status and its error file; a run whose outcome cannot be read counts as failed, so nothing
// is marked presented on a guess.
#include "dll/entrega/clsGesPresentacion.h"

#include "dll/conversiones/BFG_FOR.h"
#include "dll/deposito/BFG_BAS.h"
#include "dll/entrega/F_MOSTRAR.h"
#include "dll/entrega/clsConexionKeltonet.h"
#include "dll/entrega/clsSeleccion.h"
#include "dll/entrega/internal/NombreSql.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Lineas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Proceso.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace entrega
{

namespace
{

// Runs a presentation from its definitions to the printed result. booCargarConfiguracion reads
// messages, fields and combos from one database and opens a second one for the data; the fields,
// with their filters and order, then shape the query in strSQL_SELECT, whose rows
// booCargarDeclaraciones keeps. For printing, booEscribirParametros writes an INI file,
// booEjecutarModuloImpresion runs the external program with it and judges the error file, and
// MostrarFicherosSalida reads the same INI file to name the results. Cerrar saves the user's
// filters and order, then releases everything.
constexpr const char* kTituloLanzar = "booLanzarProceso";
constexpr const char* kTituloErrorGrave = " Hay Error Grave";
constexpr const char* kTituloMostrar = "Mostrar Fichero";

// The whole file as UTF-8 text, or nothing when it cannot be read.
std::optional<std::string> LeerAnsi(const std::string& p_strFichero)
{
    // Binary mode keeps the bytes as they are, so the conversion and the line splitting see the
    // real contents.
    std::ifstream entrada(p_strFichero, std::ios::binary);
    if (!entrada)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << entrada.rdbuf();
    // An empty file sets the fail state of bytes, not the bad state of entrada, so it comes back
    // as empty text. ExaminarFicheroErrores relies on this to tell an empty file from an
    // unreadable one.
    if (entrada.bad())
        return std::nullopt;
    return plataforma::AnsiAUtf8(bytes.str());
}

constexpr const char* kTituloCargar = "Cargar Configuracion Gestor de Presentacion";

// Table and column names come from the definition rows and the caller; anything but a plain
// name is refused before it reaches a statement.
const std::string& Nombre(const std::string& p_strNombre)
{
    // Identifiers cannot be bound as parameters, so they are checked here before being put between
    // brackets.
    if (!booNombrePlano(p_strNombre))
        plataforma::Lanzar(plataforma::errLlamadaNoValida,
                           "Nombre de tabla o campo no válido: '" + p_strNombre + "'");
    // The argument itself is returned by reference. Given a temporary, the result may be used only
    // within the same expression, as the callers here do.
    return p_strNombre;
}

} // namespace

clsGesPresentacion::clsGesPresentacion() : m_Vistas(VistasPresentacion::Qt())
{
    // Both dialogs keep a plain pointer to this object, so it must stay at the same address for as
    // long as they are used.
    m_frmAvisoCartaPago.objGesPresentacion = this;
    m_frmCambiarFP.objGesPresentacion = this;
}

clsGesPresentacion::~clsGesPresentacion()
{
    Cerrar();
}

// Names are compared without regard to case and null means no such field, so callers must test the
// result.
PCampoConsulta clsGesPresentacion::Campo(const std::string& p_strNombre) const
{
    for (const PCampoConsulta& c : m_colCampos)
        if (plataforma::IgualesSinCaso(c->strNombre, p_strNombre))
            return c;
    return nullptr;
}

bool clsGesPresentacion::booCargarConfiguracion(const std::string& p_strBDL)
{
    bool ok = true;
    {
        // The definitions database lives only in this block and is released before the data
        // database is opened.
        const deposito::PBaseDatos bdl = deposito::BaseDatos::Abrir(p_strBDL, {false, true}, kTituloCargar);
        if (!bdl)
            ok = false;
        // The order of the steps matters: combos look up fields by name, and the saved
        // configuration refers to fields too. A failed step skips those after it in this block.
        if (ok) {
            m_objGestorMensajes.strIdioma(m_strIdioma);
            m_objGestorMensajes.strTabla(m_strNombre + "_MENSAJES");
            m_objGestorMensajes.strCampoCas("DES_CAS");
            m_objGestorMensajes.strCampoEus("DES_EUS");
            ok = m_objGestorMensajes.booCargar(bdl.get());
        }
        if (ok)
            ok = booCargarCampos(*bdl);
        if (ok)
            ok = booCargarCombos(*bdl);
        if (ok) {
            // The initial order comes first because the saved configuration replaces it only when
            // it holds an order of its own.
            CargarOrdenacionInicial();
            CargarConfiguracionPersonal();
            // Cerrar saves only when this is set, so an incomplete load cannot replace the user's
            // saved filters.
            m_booConfiguracionCargada = true;
        }
    }
    m_dtbW = deposito::BaseDatos::Abrir(m_strBD, {m_booExclusivo, false}, kTituloCargar);
    if (!m_dtbW)
        ok = false;
    // The values come from the data database, so this has to follow its opening.
    for (const PComboConsulta& combo : m_colCombos)
        combo->CargarValores();
    // The texts are looked up once and kept for booMostrarConexionKeltoNet. A missing one is
    // reported and becomes empty, and the prompt then keeps its own wording.
    m_strMensajePregunta = m_objGestorMensajes.strMensaje("M_KELTONET_PREGUNTA");
    m_strMensajeCheck = m_objGestorMensajes.strMensaje("M_KELTONET_CHECK");
    m_strMensajeAviso = m_objGestorMensajes.strMensaje("M_KELTONET_AVISO");
    return ok;
}

namespace
{

// The rows of one definition table, each made a record by `cargar` and kept when it loads.
template <class T, class FuncionCargar>
bool booCargarDefinicion(deposito::BaseDatos& p_Bdl, const std::string& p_strTabla, const char* p_strTitulo,
                         clsGesPresentacion* p_Gestor, std::vector<std::shared_ptr<T>>& p_Destino,
                         FuncionCargar cargar)
{
    plataforma::Coleccion filas;
    // A query that fails is reported and makes the result false; the loop then handles whatever
    // rows arrived.
    bool ok = plataforma::Atrapar(p_strTitulo, [&] {
        return deposito::booBAS_CargarColeccion(
            &p_Bdl, filas, "SELECT * FROM [" + Nombre(p_strTabla) + "] ORDER BY ORDEN", 0);
    });
    for (const plataforma::Variant& v : filas) {
        auto registro = std::make_shared<T>();
        // The owner is set before the row is read, since a combo asks it for the language and for
        // its fields while loading.
        registro->objGesPresentacion = p_Gestor;
        // A record that fails is dropped and makes the result false, but the rows after it are
        // still loaded.
        if (cargar(*registro, *v.Como<plataforma::Coleccion>()))
            p_Destino.push_back(registro);
        else
            ok = false;
    }
    return ok;
}

} // namespace

bool clsGesPresentacion::booCargarCampos(deposito::BaseDatos& p_Bdl)
{
    return booCargarDefinicion<clsCampoConsulta>(
        p_Bdl, m_strNombre + "_CAMPOS", "Cargar Campos", this, m_colCampos,
        [this](clsCampoConsulta& c, const plataforma::Coleccion& fila) {
            // The row is read first because that sets strNombre. The record is not yet in
            // m_colCampos, so Campo finds only earlier rows, and a second field of the same name,
            // in any case, is refused.
            return c.booCargar(fila) && !Campo(c.strNombre);
        });
}

bool clsGesPresentacion::booCargarCombos(deposito::BaseDatos& p_Bdl)
{
    // Each combo finds its two fields through Campo, so m_colCampos must be filled by now.
    return booCargarDefinicion<clsComboConsulta>(
        p_Bdl, m_strNombre + "_COMBOS", "Cargar Combos", this, m_colCombos,
        [](clsComboConsulta& c, const plataforma::Coleccion& fila) { return c.booCargar(fila); });
}

void clsGesPresentacion::CargarOrdenacionInicial()
{
    m_colOrden.clear();
    // Positions are tried from 1 to the number of fields, so gaps are harmless and a position of 0
    // leaves a field out. With A at 2, B at 0 and C at 1 the order becomes C, A.
    for (size_t r = 1; r <= m_colCampos.size(); ++r)
        for (const PCampoConsulta& c : m_colCampos)
            if (c->intOrdenInicial == static_cast<int>(r)) {
                m_colOrden.push_back(c);
                // When two fields claim the same position, the first one loaded gets it and the
                // other stays out of the order.
                break;
            }
}

void clsGesPresentacion::CargarConfiguracionPersonal()
{
    plataforma::Atrapar("Cargar Configuracion Personal", [&] {
        // Without a configuration file the initial order and the filters stay as loaded.
        if (m_strFicConfiguracion.empty())
            return;
        const std::string seccion = "Gestion de Presentaciones - " + m_strNombre;
        auto leer = [&](const std::string& s, const std::string& k) {
            return plataforma::Trim(
                plataforma::GetPrivateProfileString(s, k, "", 256, m_strFicConfiguracion));
        };
        auto campo = [&](const std::string& nombre) {
            PCampoConsulta c = Campo(plataforma::Trim(nombre));
            // A saved name that no longer exists raises an error, which ends the whole restore;
            // what was set before it stays.
            if (!c)
                plataforma::Lanzar(plataforma::errSubindice, "No existe el campo '" + nombre + "'");
            return c;
        };
        // A missing key reads as empty text, which Val turns into 0, so the initial order is kept.
        const long orden = static_cast<long>(plataforma::Val(leer(seccion, "Numero Campos Ordenacion")));
        if (orden > 0) {
            m_colOrden.clear();
            for (long i = 1; i <= orden; ++i)
                m_colOrden.push_back(campo(leer(seccion, "Campo Ordenacion " + std::to_string(i))));
        }
        const long campos = static_cast<long>(plataforma::Val(leer(seccion, "Numero Campos")));
        for (long i = 1; i <= campos; ++i) {
            const std::string s = m_strNombre + " - Campo " + std::to_string(i);
            // The filter goes to the field named in the section, not to the field at position i,
            // so a saved file still fits after the definition rows are reordered.
            campo(leer(s, "Nombre"))->strValorSeleccion = leer(s, "Valor Seleccion");
        }
    });
}

void clsGesPresentacion::GuardarConfiguracionPersonal()
{
    plataforma::Atrapar("Guardar Configuracion Personal", [&] {
        if (m_strFicConfiguracion.empty())
            return;
        auto escribir = [&](const std::string& s, const std::string& k, const std::string& v) {
            // The first failed write raises an error, so the remaining keys are not tried and one
            // message is shown.
            if (!plataforma::WritePrivateProfileString(s, k, v, m_strFicConfiguracion))
                plataforma::Lanzar(plataforma::errPermisoDenegado,
                                   "No se puede escribir " + m_strFicConfiguracion);
        };
        const std::string seccion = "Gestion de Presentaciones - " + m_strNombre;
        // Sections and keys must match those in CargarConfiguracionPersonal, numbered from 1 on
        // both sides. An order of zero fields is read back as "keep the initial order".
        escribir(seccion, "Numero Campos", std::to_string(m_colCampos.size()));
        for (size_t i = 0; i < m_colCampos.size(); ++i) {
            const std::string s = m_strNombre + " - Campo " + std::to_string(i + 1);
            escribir(s, "Nombre", m_colCampos[i]->strNombre);
            escribir(s, "Valor Seleccion", m_colCampos[i]->strValorSeleccion);
        }
        escribir(seccion, "Numero Campos Ordenacion", std::to_string(m_colOrden.size()));
        for (size_t i = 0; i < m_colOrden.size(); ++i)
            escribir(seccion, "Campo Ordenacion " + std::to_string(i + 1), m_colOrden[i]->strNombre);
    });
}

std::string clsGesPresentacion::strSQL_SELECT(plataforma::Coleccion& p_Parametros)
{
    // The list is emptied first because its values must match the question marks of this statement
    // one by one.
    p_Parametros.Clear();
    return plataforma::Atrapar("strSQL_SELECT", std::string(), [&] {
        std::string columnas, condiciones, orden;
        for (const PCampoConsulta& c : m_colCampos) {
            columnas += (columnas.empty() ? "[" : ", [") + Nombre(c->strCampoTabla()) + "]";
            // strValorSQL serves only to tell whether there is a filter; the value itself is
            // bound, not written into the text. With fields A and B and a filter on B, the
            // statement is SELECT [A], [B] FROM [T] WHERE [B] = ? with one parameter.
            if (c->strValorSQL() != "NULL") {
                // The column name needs no second check, since the same name has just passed
                // Nombre for the column list.
                condiciones += (condiciones.empty() ? " WHERE [" : " AND [") + c->strCampoTabla() + "] = ?";
                p_Parametros.Add(c->varValorFiltro());
            }
        }
        // Text fields are sorted with the library's own collation, other types with the database's
        // default. With no order fields the ORDER BY clause is left out.
        for (const PCampoConsulta& c : m_colOrden)
            orden +=
                (orden.empty() ? " ORDER BY [" : ", [") + Nombre(c->strCampoTabla()) + "]" +
                (c->strTipo == "STR" ? std::string(" COLLATE ") + deposito::ColacionTexto : std::string());
        return "SELECT " + columnas + " FROM [" + Nombre(m_strConsulta) + "]" + condiciones + orden;
    });
}

bool clsGesPresentacion::booCargarDeclaraciones()
{
    // Emptied before anything can fail, so a failed load does not leave the previous declarations
    // on show.
    m_colDeclaraciones.Clear();
    return plataforma::Atrapar("Cargar Declaraciones", [&] {
        plataforma::Coleccion parametros;
        const std::string sql = strSQL_SELECT(parametros);
        // An empty statement means strSQL_SELECT failed and has already reported it.
        if (sql.empty())
            return false;
        const bool ok =
            deposito::booBAS_CargarColeccion(m_dtbW.get(), m_colDeclaraciones, sql, 0, &parametros);
        for (const PCampoConsulta& c : m_colCampos) {
            // Amounts are turned into display text inside the loaded rows, so whoever reads
            // m_colDeclaraciones later gets the formatted text and not the raw value.
            if (c->strFormateo != "IMPORTE")
                continue;
            for (plataforma::Variant& v : m_colDeclaraciones) {
                auto fila = v.Como<plataforma::Coleccion>();
                const long i = fila->Indice(c->strCampoTabla());
                // In place: same key, same position among the row's members.
                if (i > 0)
                    fila->Item(i) =
                        plataforma::Variant(conversiones::strCurrencyBAS_PAN(fila->Item(i).CStr(), "E"));
            }
        }
        return ok;
    });
}

bool clsGesPresentacion::booMostrarPantallaSeleccion()
{
    return plataforma::Atrapar("Mostrar Pantalla Seleccion", [&] {
        // The logic is declared before its view, so the view, which was made from it, is destroyed
        // first.
        clsSeleccion seleccion(*this);
        const std::unique_ptr<iVistaSeleccion> vista = m_Vistas.Seleccion(seleccion);
        // While this pointer is set, booActivarFormularioSeleccion can bring the open window
        // forward.
        m_frmSeleccion = &seleccion;
        seleccion.Cargar(*vista);
        vista->Mostrar();
        // The window's events run in this loop until it closes; no turn is a busy wait.
        if (seleccion.booActivo) {
            // The loop is entered only while the selection is still active. Had it already ended
            // inside Cargar or Mostrar, no later call of AlTerminar would come to leave the loop.
            QEventLoop bucle;
            seleccion.AlTerminar = [&bucle] { bucle.quit(); };
            bucle.exec();
        }
        // The selection is a local object, so the pointer must not outlive this call.
        m_frmSeleccion = nullptr;
    });
}

std::string clsGesPresentacion::strListaOrdenacion() const
{
    std::string lista;
    // Descriptions are joined in sort order, as in "Name, Date"; no order gives an empty text.
    for (const PCampoConsulta& c : m_colOrden)
        lista += (lista.empty() ? "" : ", ") + c->strDescripcion;
    return lista;
}

void clsGesPresentacion::MostrarFormularioImpresion()
{
    // Failures are passed over: the run then reads a window that was not accepted.
    plataforma::Callar(false, [&] {
        // The view lasts only for this call, while the logic is a member, so the user's choices
        // can still be read from it afterwards.
        const std::unique_ptr<iVistaImpresora> vista = m_Vistas.Impresora(m_frmImpresora);
        m_frmImpresora.Mostrar(*vista);
        return true;
    });
}

void clsGesPresentacion::booActivarFormularioSeleccion()
{
    // Does nothing unless booMostrarPantallaSeleccion is running.
    if (m_frmSeleccion)
        m_frmSeleccion->Activar();
}

bool clsGesPresentacion::booMostrarConexionKeltoNet()
{
    // Failures are passed over: the answer is then False.
    return plataforma::Callar(false, [&] {
        // A new prompt is made for each call, so no answer is carried over. The configuration file
        // passed on, when not empty, is the one that also holds the personal filters.
        clsConexionKeltonet conexion;
        const std::unique_ptr<iVistaKeltonet> vista = m_Vistas.Keltonet(conexion);
        return conexion.booConectarKeltonet(*vista, m_strIdioma, m_strMensajePregunta, m_strMensajeCheck,
                                            m_strMensajeAviso, m_strFicConfiguracion);
    });
}

std::string clsGesPresentacion::Texto(const std::string& p_strCastellano,
                                      const std::string& p_strEuskera) const
{
    // Only "E" selects the second text; an empty or unknown language falls back to the first.
    // Callers also use this with "C" and "E" to get a clean language code.
    return plataforma::UCase(plataforma::Trim(m_strIdioma)) == "E" ? p_strEuskera : p_strCastellano;
}

void clsGesPresentacion::Avisar(const std::string& p_strTexto) const
{
    plataforma::MsgBox(p_strTexto, plataforma::vbOKOnly | plataforma::vbInformation, kTituloLanzar);
}

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(QWidget* p_Formulario)
{
    // Each step's failure is passed over, so the host's window comes back in any case.
    plataforma::Callar(false, [&] {
        if (p_Formulario)
            p_Formulario->setVisible(false);
        return true;
    });
    // Hiding, showing the warning and restoring are separate steps, so an error in one does not
    // skip the next.
    plataforma::Callar(false, [&] {
        const auto vista = m_Vistas.AvisoFormaPago(m_frmAvisoCartaPago);
        m_frmAvisoCartaPago.Mostrar(*vista);
        return true;
    });
    if (p_Formulario)
        p_Formulario->setVisible(true);
}

void clsGesPresentacion::MostrarFormularioCambiarFP()
{
    plataforma::Callar(false, [&] {
        const auto vista = m_Vistas.CambiarFP(m_frmCambiarFP);
        m_frmCambiarFP.Mostrar(*vista);
        return true;
    });
}

void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP,
                                                              bool& p_booCancelado, QWidget* p_Formulario)
{
    // Set before anything can fail, so a failure counts as not cancelled.
    p_booCancelado = false;
    plataforma::Callar(false, [&] {
        if (p_Formulario)
            p_Formulario->setVisible(false);
        const std::string titulo = m_objGestorMensajes.strMensaje("M_MENTITULO");
        std::string texto;
        // Each positive count adds its own line: 3 and 0 give the first message followed by 3, and
        // two zeros show no box at all.
        if (p_intDomi > 0)
            texto = m_objGestorMensajes.strMensaje("M_MENSAJE1") + std::to_string(p_intDomi) + "\r\n";
        if (p_intCP > 0)
            texto += m_objGestorMensajes.strMensaje("M_MENSAJE2") + std::to_string(p_intCP);
        if (p_intDomi != 0 || p_intCP != 0)
            p_booCancelado = plataforma::MsgBox(texto, plataforma::vbOKCancel | plataforma::vbInformation,
                                                titulo) == plataforma::vbCancel;
        return true;
    });
    // Outside the guarded block, so the host's window comes back even when the message fails.
    if (p_Formulario)
        p_Formulario->setVisible(true);
}

void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje)
{
    plataforma::Callar(false, [&] {
        // The parameter is a message code and not the text; it is trimmed before the lookup.
        plataforma::Informar(m_objGestorMensajes.strMensaje(plataforma::Trim(p_strMensaje)),
                             m_objGestorMensajes.strMensaje("M_MENTITULO2"));
        return true;
    });
}

void clsGesPresentacion::Cerrar()
{
    // An explicit call is followed by another from the destructor, and this makes the second one
    // do nothing.
    if (m_booCerrado)
        return;
    m_booCerrado = true;
    // A manager that never restored the saved configuration must not write over it.
    if (m_booConfiguracionCargada)
        GuardarConfiguracionPersonal();
    // Saving reads m_colCampos and m_colOrden, so the lists may be emptied only after it. The data
    // database goes last, after the combos that read through it.
    m_colCombos.clear();
    m_colOrden.clear();
    m_colCampos.clear();
    m_colDeclaraciones.Clear();
    m_objPresentacion = nullptr;
    m_objGrabDatosBanco = nullptr;
    m_objArbolErrores.Inicializar();
    m_dtbW.reset();
}

bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                const plataforma::Coleccion& p_colDeclaraciones)
{
    return plataforma::Atrapar("", [&] {
        // Every row is compared with the first, which is enough to prove that they all agree.
        // Blanks around the value and case do not count, so "12a " equals "12A". An empty
        // collection answers true, and a row without the field raises an error.
        std::optional<std::string> primero;
        for (const plataforma::Variant& fila : p_colDeclaraciones) {
            const auto campos = fila.Como<plataforma::Coleccion>();
            if (!campos)
                throw plataforma::ErrorVB(plataforma::errTiposNoCoinciden);
            const std::string valor = plataforma::Trim(campos->Item(p_strCampo).CStr());
            if (!primero)
                primero = valor;
            else if (!plataforma::IgualesSinCaso(*primero, valor))
                return false;
        }
        return true;
    });
}

bool clsGesPresentacion::booEscribirParametros(const std::string& p_strFichero, const ParametrosImpresion& p)
{
    // MostrarFicherosSalida reads FICHEROINTERNET and IMPRESORA back from this section, so a
    // renamed key must change in both places.
    const std::vector<std::pair<std::string, std::string>> claves = {
        {"CopiasInteresado", std::to_string(p.lngCopiasInteresado)},
        {"COPIASADMINISTRACION", std::to_string(p.lngCopiasAdministracion)},
        {"IMPRESORA", p.strImpresora},
        {"IDIOMA", p.strIdioma},
        {"FICHERODATOS", p.strFicheroDatos},
        {"FICHEROERRORES", p.strFicheroErrores},
        {"FICHEROINTERNET", p.strFicheroInternet},
        {"FormatoDatos", ""},
        {"KTB", "S"},
        {"OrigenGrabación", "1"},
    };
    for (const auto& [clave, valor] : claves) {
        if (!plataforma::WritePrivateProfileString("Parametros", clave, valor, p_strFichero)) {
            Avisar(Texto("No se puede escribir el fichero de parámetros: ",
                         "Ezin da parametroen fitxategia idatzi: ") +
                   p_strFichero);
            // The keys already written stay in the file; the caller has to heed the false result
            // before running the module.
            return false;
        }
    }
    return true;
}

bool clsGesPresentacion::booLlamarModuloImpresion(const std::string& p_strPrograma,
                                                  const std::vector<std::string>& p_argumentos)
{
    // The flag tells "not started" apart from "ended badly", which the result alone cannot: an
    // empty program name returns true with the flag still false.
    m_booModuloIniciado = false;
    if (plataforma::Trim(p_strPrograma).empty())
        return true;
    // Blocks until the program has ended, so its files can be examined straight afterwards.
    const plataforma::ResultadoProceso r = plataforma::EjecutarYEsperar(p_strPrograma, p_argumentos);
    m_booModuloIniciado = r.iniciado;
    if (!r.iniciado) {
        Avisar(Texto("No se ha podido iniciar el módulo de impresión: ",
                     "Ezin izan da inprimatze-modulua abiarazi: ") +
               p_strPrograma);
        return false;
    }
    // A negative code means the run was cut short and has to be tested before the general non-zero
    // case, which would otherwise report it as an ordinary exit code.
    if (r.codigoSalida < 0) {
        Avisar(Texto("El módulo de impresión se ha interrumpido antes de terminar.",
                     "Inprimatze-modulua amaitu aurretik eten da."));
        return false;
    }
    if (r.codigoSalida != 0) {
        Avisar(Texto("El módulo de impresión ha terminado con el código de salida ",
                     "Inprimatze-moduluak irteera-kode honekin amaitu du: ") +
               std::to_string(r.codigoSalida) + ".");
        return false;
    }
    return true;
}

// Reduces the error file to one state, and an exception on the way counts as unreadable. The order
// of the tests decides: existence first, then contents, then the formats file, without which the
// kind column cannot be located.
clsGesPresentacion::EstadoErrores
clsGesPresentacion::ExaminarFicheroErrores(const std::string& p_strFicheroErrores,
                                           const std::string& p_strFicheroFormatos) const
{
    return plataforma::Atrapar(kTituloErrorGrave, EstadoErrores::Ilegible, [&] {
        std::error_code ec;
        // The overload with an error code does not throw; a folder of that name or a path that
        // cannot be queried counts as absent.
        if (!std::filesystem::is_regular_file(p_strFicheroErrores, ec))
            return EstadoErrores::Ausente;
        const std::optional<std::string> texto = LeerAnsi(p_strFicheroErrores);
        if (!texto)
            return EstadoErrores::Ilegible;
        tramas::clsProcesadorFicheros procesador;
        if (!procesador.booFormatos_Cargar(p_strFicheroFormatos))
            return EstadoErrores::SinFormato;
        bool hayEntradas = false;
        for (const std::string& linea : plataforma::PartirLineas(*texto)) {
            if (plataforma::Trim(linea).empty())
                continue;
            // Set before the kind is read: one non-blank line is enough to show that the module
            // wrote something.
            hayEntradas = true;
            const std::string tipo = procesador.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "");
            // One grave entry decides the result, so later lines are not read. A kind made of
            // blanks is not empty and counts as an ordinary entry.
            if (plataforma::Trim(tipo) == "GRV")
                return EstadoErrores::Grave;
            // Not even blanks: the line ends before its kind column, so the file was cut.
            if (tipo.empty())
                return EstadoErrores::Ilegible;
        }
        // Entries without a grave one give Limpio; a file of nothing but blank lines gives Vacio,
        // because it proves nothing about the run.
        return hayEntradas ? EstadoErrores::Limpio : EstadoErrores::Vacio;
    });
}

bool clsGesPresentacion::booEjecutarModuloImpresion(const std::string& p_strPrograma,
                                                    const std::string& p_strFicheroParametros,
                                                    const std::string& p_strFicheroErrores,
                                                    const std::string& p_strFicheroFormatos)
{
    // An error file left from an earlier run must not speak for this one.
    std::error_code ec;
    std::filesystem::remove(p_strFicheroErrores, ec);
    const bool salidaCorrecta = booLlamarModuloImpresion(p_strPrograma, {p_strFicheroParametros});
    // Covers a program that could not be started, already reported, and an empty program name,
    // which leaves the flag false as well.
    if (!m_booModuloIniciado)
        return false;
    const EstadoErrores estado = ExaminarFicheroErrores(p_strFicheroErrores, p_strFicheroFormatos);
    switch (estado) {
    // A grave entry outweighs the exit status: the file is shown and the run fails even when the
    // program ended with 0.
    case EstadoErrores::Grave:
        booMostrarFichero(p_strFicheroErrores);
        return false;
    case EstadoErrores::Limpio:
        // Success needs both signs, an exit code of 0 and an error file with entries but no grave
        // one. The output files are named only then.
        if (salidaCorrecta)
            MostrarFicherosSalida(p_strFicheroParametros);
        return salidaCorrecta;
    case EstadoErrores::Ausente:
        // After a bad exit booLlamarModuloImpresion has already shown a message, so a missing file
        // is mentioned only when the exit looked good. The empty file below follows the same rule.
        if (salidaCorrecta)
            Avisar(Texto("El módulo de impresión no ha dejado su fichero de errores: ",
                         "Inprimatze-moduluak ez du bere errore-fitxategia utzi: ") +
                   p_strFicheroErrores);
        return false;
    case EstadoErrores::Vacio:
        if (salidaCorrecta)
            Avisar(Texto("El fichero de errores del módulo de impresión está vacío: ",
                         "Inprimatze-moduluaren errore-fitxategia hutsik dago: ") +
                   p_strFicheroErrores);
        return false;
    case EstadoErrores::Ilegible:
    case EstadoErrores::SinFormato:
        Avisar(Texto("No se puede leer el fichero de errores del módulo de impresión: ",
                     "Ezin da inprimatze-moduluaren errore-fitxategia irakurri: ") +
               p_strFicheroErrores);
        return false;
    }
    return false;
}

void clsGesPresentacion::MostrarFicherosSalida(const std::string& p_strFicheroParametros) const
{
    auto parametro = [&](const char* clave) {
        // The values come from the parameters file and not from this object, so the message names
        // the files of the run that has just ended.
        return plataforma::Trim(
            plataforma::GetPrivateProfileString("Parametros", clave, "", 255, p_strFicheroParametros));
    };
    std::error_code ec;
    std::vector<std::string> partes;
    // The Internet file is what the user sends: named first, before the sheet that goes with it.
    const std::string internet = parametro("FICHEROINTERNET");
    // The parameter only says where the file was meant to go; it is announced only if it is really
    // there.
    const bool hayInternet = !internet.empty() && std::filesystem::is_regular_file(internet, ec);
    if (hayInternet)
        partes.push_back(
            Texto("El fichero Internet se ha guardado en ", "Interneteko fitxategia hemen gorde da: ") +
            internet);
    const std::string pdf = parametro("IMPRESORA");
    std::vector<std::string> ficheros;
    // Documents are numbered from 1 and the first missing number ends the search: with 1, 2 and 4
    // on disk, two are listed.
    if (plataforma::booEsDispositivoPdf(pdf))
        for (int n = 1; std::filesystem::is_regular_file(plataforma::strPdfDelDocumento(pdf, n), ec); ++n)
            ficheros.push_back(plataforma::strPdfDelDocumento(pdf, n));
    if (ficheros.size() == 1) {
        partes.push_back(plataforma::strDocumentoGuardadoEn(ficheros[0], Texto("C", "E")));
    } else if (!ficheros.empty()) {
        std::string texto = Texto("Los documentos se han guardado en:", "Dokumentuak hemen gorde dira:");
        for (const std::string& f : ficheros)
            texto += "\n" + f;
        partes.push_back(texto);
    }
    // An ordinary printer without an Internet file leaves nothing to name, so no box appears.
    if (partes.empty())
        return;
    std::string texto = partes[0];
    for (size_t i = 1; i < partes.size(); ++i)
        texto += "\n\n" + partes[i];
    // The title follows the Internet file when there is one, even if PDF documents are listed too.
    plataforma::Informar(texto, hayInternet ? Texto("Fichero Internet", "Interneteko Fitxategia")
                                            : Texto("Imprimir", "Inprimatu"));
}

std::string
clsGesPresentacion::strNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                             int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                             const std::string& p_strNif, const std::string& p_strModelo,
                                             const std::string& p_strRuta) const
{
    // Builds the file name from year, period letter, two-digit period, "i" or "c", then an
    // identifier or a counter, and the model as extension. For 2023, "t", period 2, model "300"
    // and one declaration of "12345678Z" it is 2023T02i12345678.300; for several declarations the
    // first free name is 2023T02cE000001.300. A failure gives an empty name.
    return plataforma::Callar(std::string(), [&] {
        std::string periodicidad = plataforma::UCase(plataforma::Trim(p_strPeriodicidad));
        int ejercicio = p_intEjercicio;
        if (ejercicio < 0 || ejercicio > 9999) {
            const int actual = plataforma::Reloj::Hoy().anio();
            plataforma::MsgBox("Ejercicio incorrecto '" + std::to_string(ejercicio) + "' se asume '" +
                               std::to_string(actual) + "'");
            ejercicio = actual;
        }
        // Exactly one declaration makes an individual file; any other count, 0 included, makes a
        // collective one.
        const bool individual = p_lngNumDeclaraciones == 1;
        const std::string extension = "." + plataforma::UCase(plataforma::Trim(p_strModelo));
        if (periodicidad != "M" && periodicidad != "T" && periodicidad != "S" && periodicidad != "A") {
            plataforma::MsgBox("Periodicidad para el nombre del fichero de internet incorrecta: '" +
                               periodicidad + "'");
            // An unknown letter is reported and replaced by "X", for which any period from 0 to 12
            // is accepted.
            periodicidad = "X";
        }
        int periodo = p_intNumeroPeriodo;
        if (periodo < 0 || periodo > 12) {
            plataforma::MsgBox("Número de periodo erróneo '" + std::to_string(periodo) + "' se asume 0");
            periodo = 0;
        } else if (periodicidad == "A") {
            // A yearly file has no period, so a valid number is dropped without a message.
            periodo = 0;
        } else if (periodicidad != "X") {
            // The upper limit is 12 for months, 4 for quarters and 2 for half-years. "T" with
            // period 5 is reported and becomes 0, and so is a period of 0.
            const int maximo = periodicidad == "M" ? 12 : periodicidad == "T" ? 4 : 2;
            if (periodo < 1 || periodo > maximo) {
                plataforma::MsgBox("Número de periodo erróneo '" + std::to_string(periodo) + "' " +
                                   "para una periodicidad '" + periodicidad + "'.(Se asume 0).");
                periodo = 0;
            }
        }
        // The checks above keep the year to four digits, the letter to one and the period to two,
        // so the root is always eight characters and fits the buffer.
        char raiz[16];
        std::snprintf(raiz, sizeof raiz, "%04d%s%02d%s", ejercicio, periodicidad.c_str(), periodo,
                      individual ? "i" : "c");
        // No counter here: the same person, period and model give the same path, whether or not
        // the file exists.
        if (individual)
            return plataforma::UnirRuta(
                p_strRuta,
                raiz + plataforma::Left(plataforma::UCase(plataforma::Trim(p_strNif)), 8) + extension);
        // The counters 1 to 4999 are tried in turn and the first path not on disk is returned.
        // Nothing is created, so the name is not reserved until the file is written.
        for (int c = 1; c < 5000; ++c) {
            char contador[16];
            std::snprintf(contador, sizeof contador, "E%06d", c);
            const std::string ruta =
                plataforma::UnirRuta(p_strRuta, raiz + std::string(contador) + extension);
            if (!plataforma::ExisteFichero(ruta))
                return ruta;
        }
        // Every counter taken: no name rather than one that would overwrite a file.
        return std::string();
    });
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero)
{
    plataforma::Atrapar(kTituloMostrar, [&] {
        // A file that cannot be read shows an empty window.
        const std::vector<std::string> lineas = plataforma::PartirLineas(LeerAnsi(p_strFichero).value_or(""));
        // A viewer that has been set takes the place of both the window and the box.
        if (m_VistaFichero) {
            m_VistaFichero(p_strFichero, lineas);
            return;
        }
        // Fixed-width lines in a fixed-width font, unwrapped: the error file's columns stay. Only
        // a program without widgets (no window can be made) tells the lines in a box instead.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // The window is owned by a temporary that lasts until the end of this statement, so it
            // exists for the whole of exec and is destroyed afterwards.
            VentanaFichero(p_strFichero, Texto("C", "E"))->exec();
            return;
        }
        std::string texto;
        // Padding at the right end of the fixed-width lines is removed, as it would only widen the
        // box.
        for (const std::string& l : lineas)
            texto += (texto.empty() ? "" : "\n") + plataforma::RTrim(l);
        plataforma::MsgBox(texto, plataforma::vbOKOnly, {});
    });
}

std::unique_ptr<F_MOSTRAR> clsGesPresentacion::VentanaFichero(const std::string& p_strFichero,
                                                              const std::string& p_strIdioma)
{
    // The caller owns the window although it has a Qt parent; it must be released before that
    // parent is destroyed, which would delete it as well.
    auto ventana = std::make_unique<F_MOSTRAR>(QApplication::activeWindow());
    // The path, the language and the text style are set before Cargar runs. The window comes back
    // loaded but not shown, so the caller decides when to run it.
    ventana->strFichero = p_strFichero;
    ventana->strIdioma = p_strIdioma;
    ventana->EstiloTexto();
    ventana->Cargar();
    return ventana;
}

} // namespace entrega
