// The print options. The values live in one keyed store of ten keys, so that the caller reads
// them after the window has closed; each showing reloads the remembered ones from KTB.INI.
#include "dll/entrega/clsOpcionesImpresion.h"

#include "dll/utiles/clsValFecha.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"

namespace entrega
{

namespace
{

// Runs the print options window and keeps its values in a keyed store that the caller can read
// afterwards. The caller sets the language and the mode flags first, because Preparar fills the
// view from them, from the settings file and from the installed printers. While a view is
// attached, PerderFoco, MarcarCasilla, Aceptar and Cancelar respond to the user. Aceptar copies
// the controls to the store, checks them, saves four of them and closes; booAceptarPulsado tells
// the caller whether the values were confirmed.
constexpr const char* kSeccion = "OPCIONES IMPRESION";

// The number a copies text begins with, as decimal text.
std::string Copias(const std::string& p_strTexto)
{
    // The cast drops a fraction, so "2.5" is kept as "2"; a text without a leading number becomes
    // "0".
    return std::to_string(static_cast<long>(plataforma::Val(p_strTexto)));
}

} // namespace

clsOpcionesImpresion::clsOpcionesImpresion()
{
    // The set of keys is fixed here, as strValorParametro refuses to add others. An unmarked box
    // is "N" for APL and DEU but a blank for SUS and COM.
    for (const auto& [clave, valor] : {std::pair{"LOC", ""},
                                       {"FEC", ""},
                                       {"IMP", ""},
                                       {"INT", "1"},
                                       {"ADM", "1"},
                                       {"FIN", ""},
                                       {"APL", "N"},
                                       {"DEU", "N"},
                                       {"SUS", " "},
                                       {"COM", " "}})
        m_colParametros.Add(plataforma::Variant(std::string(valor)), clave);
}

std::string clsOpcionesImpresion::strFicheroIni()
{
    return plataforma::UnirRuta(plataforma::CarpetaWindows(), "KTB.INI");
}

bool clsOpcionesImpresion::booCastellano() const
{
    // An exact comparison: any other value, a lower-case "c" included, selects the Basque texts.
    return strIdioma == "C";
}

std::string clsOpcionesImpresion::strCaption() const
{
    if (booImpresion)
        return booCastellano() ? "Opciones de Impresión" : "Inprimatzeko aukerak";
    return booCastellano() ? "Obtener fichero para presentar por Internet"
                           : "Eskuratu Interneten bidez aurkezteko Fitxategia";
}

std::string clsOpcionesImpresion::strValorParametro(const std::string& p_strParametro) const
{
    const plataforma::Variant* v = m_colParametros.Buscar(p_strParametro);
    // An unknown key is reported and reads as an empty text, so the caller cannot tell it from an
    // empty value by the result.
    if (!v) {
        plataforma::Informar("No existe la clave: " + p_strParametro, "Get Parametros");
        return std::string();
    }
    return v->CStr();
}

void clsOpcionesImpresion::strValorParametro(const std::string& p_strParametro, const std::string& p_strValor)
{
    const long i = m_colParametros.Indice(p_strParametro);
    if (i <= 0) {
        plataforma::Informar("Intentaba insertar una Clave " + p_strParametro + " incorrecta",
                             "Let Parametro");
        return;
    }
    // Replaced by position, so that the item keeps its key.
    m_colParametros.Item(i) = plataforma::Variant(p_strValor);
}

void clsOpcionesImpresion::Preparar(iVistaImpresora& p_Vista)
{
    m_Vista = &p_Vista;
    // Cleared at each showing, so that a window closed without Aceptar does not count as accepted
    // from the time before.
    booAceptarPulsado = false;
    Cargar();
}

void clsOpcionesImpresion::Mostrar(iVistaImpresora& p_Vista)
{
    Preparar(p_Vista);
    p_Vista.Mostrar();
    // Once the view's Mostrar returns the pointer is dropped, and a late PerderFoco, Aceptar or
    // MarcarCasilla finds null and does nothing.
    m_Vista = nullptr;
}

void clsOpcionesImpresion::Cargar()
{
    // Each step is caught by itself, so that a failure, for instance in listing the printers, is
    // reported and the remembered values are still loaded. The order matters: later steps use what
    // earlier ones set.
    auto paso = [](auto&& cuerpo) { plataforma::Atrapar("Form_Load", cuerpo); };
    const bool c = booCastellano();
    paso([&] {
        m_Vista->Textos(
            strCaption(),
            {{"cmdAceptar", c ? "&Aceptar" : "&Onartu"},
             {"cmdCancelar", c ? "&Cancelar" : "&Utzi"},
             {"lblLocalidad", c ? "Localidad" : "Herria"},
             {"lblInteresado", booAdministracion ? (c ? "Copias Interesado" : "Interesatuaren Kopiak")
                                                 : (c ? "Número de copias" : "Aldakien Kopurua")},
             {"lblAdministracion", c ? "Copias Administración" : "Administrazioaren Kopiak"},
             {"lblFecha", c ? "Fecha" : "Data"},
             {"lblImpresora", c ? "Impresora" : "Inprimagailua"},
             {"lblFichero", c ? "Fichero Internet" : "Interneteko Fitxategia"},
             {"lblHoja", c ? "Impresión de la Hoja Informativa de las presentaciones telemáticas"
                           : "Aurkezpen telematikoen informazio orriaren inprimaketa"},
             {"chkAplazamiento", c ? "Solicitud de Aplazamiento" : "Gerorapen eskabidea"},
             {"chkDeuda", c ? "Reconocimiento de Deuda" : "Zorraren aintzatespena"},
             {"chkSustitutiva", c ? "Sustitutiva" : "Ordezkoa"},
             {"chkComplementaria", c ? "Complementaria" : "Osagarria"}});
    });
    paso([&] {
        // booValidar picks these by index: 0 for a wrong date, 1 for an existing file, 2 for no
        // copies.
        colMensajes =
            c ? std::vector<std::string>{"Fecha incorrecta", "El Fichero ya existe ¿Desea sobreescribirlo?",
                                         "El número de copias no puede ser 0"}
              : std::vector<std::string>{"Data oker dago",
                                         "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?",
                                         "0 aldaki inprimatzeko eskatu duzu"};
    });
    paso([&] { m_Vista->Modo(booImpresion, booAdministracion, booHabilDeudaAplaza, booHabilCompleSustit); });
    // Lives outside the steps because the printer step fills it and the last step uses it.
    std::string predeterminada;
    paso([&] {
        const plataforma::ListaImpresoras lista = plataforma::ImpresorasInstaladas();
        std::vector<iVistaImpresora::Dispositivo> dispositivos;
        for (const std::string& n : lista.nombres) {
            dispositivos.push_back({n, n});
            // The default counts only if it is in the list; otherwise the name stays empty and no
            // printer is preselected.
            if (n == lista.predeterminada)
                predeterminada = n;
        }
        // A PDF file in the data folder is always on offer, so that a machine without printers
        // can still make the printed forms and the Internet file's sheet.
        m_strPdf = plataforma::strNuevoPdfEnCarpetaDatos();
        // A printer gives its name for both fields. The PDF device pairs a name in the window's
        // language with the file path, and that path is what IMP holds further down.
        dispositivos.push_back({plataforma::strNombreDispositivoPdf(c ? "C" : "E"), m_strPdf});
        m_Vista->Impresoras(dispositivos);
        m_Vista->HabilitarAceptar(!dispositivos.empty());
    });
    // The date is not remembered: each showing starts with today.
    paso([&] { strValorParametro("FEC", plataforma::Reloj::Hoy().aTexto("dd/mm/yyyy")); });
    // Runs after the printer step, which sets m_strPdf, and before the controls are filled. Values
    // not read here, such as FIN and the four boxes, stay as an earlier showing left them.
    paso([&] {
        const std::string ini = strFicheroIni();
        for (const auto& [clave, ini_clave, defecto] : {std::tuple{"LOC", "Localidad", ""},
                                                        {"INT", "Interesado", "1"},
                                                        {"ADM", "Administracion", "1"},
                                                        {"IMP", "Impresora", ""}})
            strValorParametro(clave,
                              plataforma::GetPrivateProfileString(kSeccion, ini_clave, defecto, 1024, ini));
        // A remembered PDF file stands for the PDF device: this run prints on a new file.
        if (plataforma::booEsDispositivoPdf(strValorParametro("IMP")) && !m_strPdf.empty())
            strValorParametro("IMP", m_strPdf);
    });
    paso([&] {
        // Written and then read back on purpose: if the view does not return the printer it was
        // given, that printer cannot be chosen.
        EscribirControles();
        // A printer no longer installed (or none remembered): the default one stays chosen.
        iVistaImpresora::Controles v = m_Vista->Leer();
        if (strValorParametro("IMP").empty() || v.strImpresora != strValorParametro("IMP")) {
            v.strImpresora = predeterminada;
            // Just the view is corrected; IMP in the store follows when LeerControles next runs.
            m_Vista->Escribir(v);
        }
    });
}

void clsOpcionesImpresion::LeerControles()
{
    const iVistaImpresora::Controles v = m_Vista->Leer();
    // Trimmed of every blank the settings file drops, so that the place kept and printed is the
    // one the next showing reads back (a tab left at the end of the box is no place).
    strValorParametro("LOC", plataforma::UCase(plataforma::RecortarBlancosIni(v.strLocalidad)));
    // The date is stored as typed apart from outer blanks; booValidar judges it.
    strValorParametro("FEC", plataforma::Trim(v.strFecha));
    strValorParametro("IMP", v.strImpresora);
    strValorParametro("INT", Copias(v.strInteresado));
    strValorParametro("ADM", Copias(v.strAdministracion));
    strValorParametro("FIN", plataforma::Trim(v.strFichero));
    strValorParametro("APL", v.booAplazamiento ? "S" : "N");
    strValorParametro("DEU", v.booDeuda ? "S" : "N");
    // SUS is marked with "S" but COM with "C". EscribirControles compares with these same codes,
    // so both methods have to change together.
    strValorParametro("SUS", v.booSustitutiva ? "S" : " ");
    strValorParametro("COM", v.booComplementaria ? "C" : " ");
}

void clsOpcionesImpresion::EscribirControles()
{
    iVistaImpresora::Controles v;
    v.strLocalidad = strValorParametro("LOC");
    v.strInteresado = strValorParametro("INT");
    v.strAdministracion = strValorParametro("ADM");
    v.strFecha = strValorParametro("FEC");
    v.strFichero = strValorParametro("FIN");
    v.strImpresora = strValorParametro("IMP");
    // Anything but the exact code leaves the box unmarked.
    v.booAplazamiento = strValorParametro("APL") == "S";
    v.booDeuda = strValorParametro("DEU") == "S";
    v.booSustitutiva = strValorParametro("SUS") == "S";
    v.booComplementaria = strValorParametro("COM") == "C";
    m_Vista->Escribir(v);
}

void clsOpcionesImpresion::PerderFoco()
{
    if (!m_Vista)
        return;
    // Reading and writing back shows the user the stored form: a place typed as " bilbao " becomes
    // "BILBAO", and copies typed as "2.5" become "2".
    LeerControles();
    EscribirControles();
}

void clsOpcionesImpresion::Avisar(const std::string& p_strTexto, iVistaImpresora::Caja p_Caja)
{
    plataforma::Informar(p_strTexto, strCaption());
    // Set after the message is dismissed, so the user lands on the box to correct.
    m_Vista->Foco(p_Caja);
}

bool clsOpcionesImpresion::booValidar()
{
    using Caja = iVistaImpresora::Caja;
    const std::string obligatorio =
        booCastellano() ? "Falta dato obligatorio" : "Nahitezko datuak falta dira";
    // Works on the store, so LeerControles must have run before. Printing needs place, date and
    // copies; the Internet file needs only its name. The first failed check ends the method, so
    // one message is shown at a time.
    if (booImpresion) {
        if (strValorParametro("LOC").empty()) {
            Avisar(obligatorio, Caja::Localidad);
            return false;
        }
        if (strValorParametro("FEC").empty()) {
            Avisar(obligatorio, Caja::Fecha);
            return false;
        }
        utiles::clsValFecha fecha;
        fecha.strValor(plataforma::Trim(m_Vista->Leer().strFecha));
        if (!fecha.booVal_Correcto()) {
            Avisar(colMensajes[0], Caja::Fecha);
            return false;
        }
        strValorParametro("FEC", plataforma::Trim(m_Vista->Leer().strFecha));
        // One of the two may be 0: 0 and 2 pass, 0 and 0 are refused.
        if (plataforma::Val(strValorParametro("INT")) + plataforma::Val(strValorParametro("ADM")) == 0) {
            Avisar(colMensajes[2], Caja::Interesado);
            return false;
        }
        return true;
    }
    const std::string fichero = strValorParametro("FIN");
    if (fichero.empty()) {
        Avisar(obligatorio, Caja::Fichero);
        return false;
    }
    // The question is asked just for an existing file, and any answer but yes keeps the window
    // open.
    if (plataforma::ExisteFichero(fichero) &&
        plataforma::MsgBox(colMensajes[1], plataforma::vbYesNo | plataforma::vbInformation, strCaption()) !=
            plataforma::vbYes)
        return false;
    return true;
}

void clsOpcionesImpresion::Aceptar()
{
    if (!m_Vista)
        return;
    booAceptarPulsado = false;
    // Starts as false, so that an error while reading or checking also leaves the window open.
    bool valido = false;
    plataforma::Atrapar("Cmd_click", [&] {
        LeerControles();
        valido = booValidar();
    });
    if (!valido)
        return;
    // A failed write is reported but does not stop the acceptance: the values still hold for this
    // run and are merely not remembered. Date, file and boxes are not saved.
    plataforma::Atrapar("Cmd_click", [&] {
        const std::string ini = strFicheroIni();
        for (const auto& [clave, ini_clave] : {std::pair{"LOC", "Localidad"},
                                               {"INT", "Interesado"},
                                               {"ADM", "Administracion"},
                                               {"IMP", "Impresora"}})
            if (!plataforma::WritePrivateProfileString(kSeccion, std::string(ini_clave),
                                                       strValorParametro(clave), ini))
                plataforma::Informar("No se puede escribir " + ini, "Leer INI");
    });
    // Set before closing, so that whatever runs during Cerrar already sees the window as accepted.
    booAceptarPulsado = true;
    m_Vista->Cerrar();
}

void clsOpcionesImpresion::Cancelar()
{
    // The store is not rolled back: values that PerderFoco has already copied remain, so the
    // caller has to look at this flag before using them.
    booAceptarPulsado = false;
    if (m_Vista)
        m_Vista->Cerrar();
}

void clsOpcionesImpresion::MarcarCasilla(int p_intCasilla, bool p_booMarcada)
{
    // Unmarking a box changes nothing else, which allows all four to be off.
    if (!m_Vista || !p_booMarcada)
        return;
    iVistaImpresora::Controles v = m_Vista->Leer();
    // The index chooses by this order, where complementary (2) comes before substitute (3).
    // Marking 2 leaves only that box on, and a number outside 0 to 3 would clear all four.
    bool* casillas[] = {&v.booAplazamiento, &v.booDeuda, &v.booComplementaria, &v.booSustitutiva};
    for (int i = 0; i < 4; ++i)
        *casillas[i] = i == p_intCasilla;
    // Goes to the view alone; the store takes the boxes at the next LeerControles.
    m_Vista->Escribir(v);
}

} // namespace entrega
