// Loading, checking and answering the print module's parameters.
#include "dll/ajustes/clsGestorParametros.h"

#include "dll/ajustes/FuncIni.h"
#include "dll/ajustes/FuncModuloImpresion.h"
#include "dll/ajustes/ModAjustes.h"
#include "dll/ajustes/frmCargarParametros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace ajustes
{

namespace
{
// Positions, from 1, in a definition line. In "S|NUM|General|Copias|COPIAS|3||1|TXT" the value is
// mandatory and numeric, is read from key Copias of section General, is asked for as COPIAS or by
// counter 3, and defaults to 1. Field 9 is read by the entry dialog.
enum CampoEntrada : long {
    Obligatorio = 1,
    Tipo = 2,
    Seccion = 3,
    Clave = 4,
    Nombre = 5,
    Contador = 6,
    PorDefecto = 8,
};

// A field past the end reads as "", so a short definition behaves as one with empty fields; a
// value that is not a collection raises a type error.
std::string Campo(const plataforma::Variant& definicion, long n)
{
    auto col = definicion.Como<plataforma::Coleccion>();
    if (!col) {
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    }
    return n <= col->Count() ? col->Item(n).CStr() : std::string();
}

std::string TextoEntrada(const plataforma::Variant& definicion)
{
    return "en la entrada '" + Campo(definicion, Clave) + "' de la sección '" + Campo(definicion, Seccion) +
           "'";
}
} // namespace

std::string clsGestorParametros::strFicheroParametros() const
{
    return m_strFicheroParametros;
}

// Changes the path alone: the loaded values stay, while BooKtb reads the new file from its next
// call.
void clsGestorParametros::strFicheroParametros(const std::string& p_strFichero)
{
    m_strFicheroParametros = p_strFichero;
}

// The text is obtained first, with its own error handling; a text that does not convert to a whole
// number then gives 0.
int32_t clsGestorParametros::lngParametro(const std::string& p_strNombre)
{
    const std::string valor = strParametro(p_strNombre);
    return plataforma::Atrapar("lngParametro", int32_t{0}, [&] { return plataforma::Variant(valor).CLng(); });
}

// A pending printer look-up for this name is dropped first, or a later read would replace the
// given value with the default printer. Removing and adding are trapped apart, so that a name not
// yet present is still added.
void clsGestorParametros::strParametro(const std::string& p_strNombre, const std::string& p_strValor)
{
    if (booImpresoraPorBuscar(p_strNombre)) {
        m_strImpresoraPorBuscar.clear();
    }
    plataforma::Atrapar("Establecer valor Parámetro", [&] { m_colValores.Remove(p_strNombre); });
    plataforma::Atrapar("Establecer valor Parámetro", [&] { m_colValores.Add(p_strValor, p_strNombre); });
}

// KTB is answered before the stored values are looked at. For other names a pending printer is
// settled first, so that the value read next already holds its name.
std::string clsGestorParametros::strParametro(const std::string& p_strNombre)
{
    if (plataforma::UCase(plataforma::Trim(p_strNombre)) == "KTB") {
        return BooKtb() ? "S" : "N";
    }
    BuscarImpresora(p_strNombre);
    return strParametroDado(p_strNombre);
}

// A name that is not stored gives "" by way of the error handling.
std::string clsGestorParametros::strParametroDado(const std::string& p_strNombre)
{
    return plataforma::Atrapar("strParametro", std::string(),
                               [&] { return m_colValores.Item(p_strNombre).CStr(); });
}

// An empty member means that nothing is pending, so an empty name does not match it. Case and
// outer spaces of the asked name are ignored.
bool clsGestorParametros::booImpresoraPorBuscar(const std::string& p_strNombre) const
{
    return !m_strImpresoraPorBuscar.empty() &&
           plataforma::UCase(plataforma::Trim(p_strNombre)) == plataforma::UCase(m_strImpresoraPorBuscar);
}

// Makes a single attempt: the pending mark is cleared before the system is asked, so without a
// default printer the value stays "" and later reads do not ask again.
void clsGestorParametros::BuscarImpresora(const std::string& p_strNombre)
{
    if (!booImpresoraPorBuscar(p_strNombre)) {
        return;
    }
    // Copied because the member is cleared on the next line; this stored spelling, not the
    // caller's, is the key to write under.
    const std::string nombre = m_strImpresoraPorBuscar;
    m_strImpresoraPorBuscar.clear();
    const std::string predeterminada = plataforma::ImpresorasInstaladas().predeterminada;
    if (!predeterminada.empty()) {
        strParametro(nombre, predeterminada);
    }
}

// Only "S" counts as set, in either case and with spaces around it; an absent key reads as "N".
bool clsGestorParametros::BooKtb()
{
    if (plataforma::Trim(m_strFicheroParametros).empty()) {
        plataforma::MsgBox("No se puede recupera Ktb antes de cargar el fichero de parámetros",
                           plataforma::vbOKOnly);
    }
    std::string valor = strFB_INILeerString(m_strFicheroParametros, "Parametros", "KTB", "N");
    return plataforma::UCase(plataforma::Trim(valor)) == "S";
}

// Takes the first definition whose counter equals the number, compared as numbers and not as text.
// No match gives "" without an error.
std::string clsGestorParametros::strParametroCont(int16_t p_intContador)
{
    return plataforma::Atrapar("strParametro", std::string(), [&] {
        for (const plataforma::Variant& definicion : m_colDefiniciones) {
            if (plataforma::Val(Campo(definicion, Contador)) == p_intContador) {
                const std::string nombre = Campo(definicion, Nombre);
                // Safe inside the loop: it may change m_colValores, while the loop walks
                // m_colDefiniciones.
                BuscarImpresora(nombre);
                return m_colValores.Item(nombre).CStr();
            }
        }
        return std::string();
    });
}

// Must run before booCargar_FicParametros, which walks these definitions. They are emptied at the
// start, and a load that stops midway keeps those read up to then.
bool clsGestorParametros::booCargar_FicConfiguracion(const std::string& p_strFichero)
{
    return plataforma::Atrapar("Cargar Configuración", [&] {
        m_colDefiniciones.Clear();
        return booLeerDefinicion(p_strFichero, [&](const std::string& linea) {
            // True here means go on with the next line; false would end the load.
            if (plataforma::Trim(linea).empty()) {
                return true;
            }
            auto definicion = plataforma::NuevaColeccion();
            if (!booSepararCampos(linea, *definicion, "|", 9)) {
                return false;
            }
            const std::string nombre = definicion->Item(Nombre).CStr();
            // The name is reserved: strParametro answers it from the file, so a value stored under
            // it could not be reached by name.
            if (plataforma::UCase(plataforma::Trim(nombre)) == "KTB") {
                plataforma::MsgBox("No se puede utilizar KTB como parametro", plataforma::vbOKOnly);
                return false;
            }
            // The name is the key, so a repeated name is an error and the load fails. The dialog
            // later finds the definition by this same key.
            m_colDefiniciones.Add(plataforma::Variant(definicion), nombre);
            return true;
        });
    });
}

// The result and p_booAceptado are separate answers: after a cancelled dialog this can return true
// with p_booAceptado false, so a caller has to look at both.
bool clsGestorParametros::booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado)
{
    return plataforma::Atrapar("Cargar Parámetros", [&] {
        p_booAceptado = true;
        m_colValores.Clear();
        m_strImpresoraPorBuscar.clear();
        std::string fichero = p_strFichero;
        if (fichero.empty()) {
            frmCargarParametros dialogo;
            // The keys are copied along with the definitions, since the dialog's Accept looks each
            // one up by its parameter name.
            for (long i = 1; i <= m_colDefiniciones.Count(); ++i) {
                dialogo.colPlantillaForm().Add(m_colDefiniciones.Item(i), m_colDefiniciones.Clave(i));
            }
            if (!dialogo.booCrearControles()) {
                return false;
            }
            // Returns once the dialog is closed. The values come back through the INI file that
            // Accept wrote, so the reading below serves both a given file and the dialog.
            dialogo.Mostrar();
            p_booAceptado = dialogo.booAceptar();
            fichero = dialogo.strFicheroINI();
        }
        if (fichero.empty()) {
            return false;
        }
        // Read as an INI, a missing or empty file would only show as a missing first value. A
        // cancelled dialog may leave none: that run ends without work all the same.
        if (p_booAceptado) {
            // With an error code these calls do not throw. On failure file_size returns its
            // largest value, not 0, which is why ec is tested after it and a file that cannot be
            // measured is reported as empty.
            std::error_code ec;
            std::string falta;
            if (!std::filesystem::is_regular_file(fichero, ec)) {
                falta = "No se encuentra el fichero de parámetros: ";
            } else if (std::filesystem::file_size(fichero, ec) == 0 || ec) {
                falta = "El fichero de parámetros está vacío: ";
            }
            if (!falta.empty()) {
                plataforma::MsgBox(falta + fichero, plataforma::vbExclamation, "Cargar Parámetros");
                return false;
            }
        }
        // Set after the checks, so a refused file leaves the former path in place, although the
        // former values are already gone.
        m_strFicheroParametros = fichero;
        for (const plataforma::Variant& definicion : m_colDefiniciones) {
            std::string porDefecto = Campo(definicion, PorDefecto);
            const std::string seccion = Campo(definicion, Seccion);
            const std::string clave = Campo(definicion, Clave);
            // The default printer's name is looked up when first asked for, and only when the file
            // names no printer.
            const bool impresora = plataforma::UCase(plataforma::Trim(porDefecto)) == "$(PRINTER)";
            // The marker is not a printer name: emptied here, it cannot come back from the INI
            // read as the value.
            if (impresora) {
                porDefecto.clear();
            }
            const std::string valor = strFB_INILeerString(fichero, seccion, clave, porDefecto);
            if (impresora && valor.empty()) {
                m_strImpresoraPorBuscar = Campo(definicion, Nombre);
            }
            // A key that is present but blank also takes the default: "Copias=" with default "1"
            // stores "1".
            m_colValores.Add(valor.empty() ? porDefecto : valor, Campo(definicion, Nombre));
        }
        return true;
    });
}

// Stops at the first definition in error and leaves its message in p_strError, which is empty when
// the result is true. Needs definitions and values already loaded.
bool clsGestorParametros::booValidarParametros(std::string& p_strError)
{
    p_strError.clear();
    for (const plataforma::Variant& definicion : m_colDefiniciones) {
        // A definition that cannot be checked is passed over, without a box.
        const bool fallo = plataforma::Callar(false, [&] {
            const bool obligatorio = Campo(definicion, Obligatorio) == "S";
            const std::string tipo = plataforma::UCase(plataforma::Trim(Campo(definicion, Tipo)));
            // A mandatory printer needs its real name before it can be tested for being empty. An
            // optional one stays pending, which spares the look-up.
            if (obligatorio) {
                BuscarImpresora(Campo(definicion, Nombre));
            }
            const std::string valor = m_colValores.Item(Campo(definicion, Nombre)).CStr();
            const std::string prefijo = "Error en Fichero de Parámetros. ";
            // The order of the tests matters. An optional "" skips the first two and passes the
            // third as 0; a mandatory "" or "0" stops at the second; an optional "-1" and any
            // "40000" stop at the third, whose limit is 32767.
            if (tipo == "NUM") {
                if (!valor.empty() && !plataforma::IsNumeric(valor)) {
                    p_strError = prefijo + "No hay un dato numérico " + TextoEntrada(definicion);
                } else if (obligatorio && plataforma::TextoANumero(valor).value_or(0) <= 0) {
                    p_strError =
                        prefijo + "Se espera un valor numérico mayor que 0 " + TextoEntrada(definicion);
                } else if (const double n = plataforma::TextoANumero(valor).value_or(0);
                           n < 0 || n > INT16_MAX || n != std::floor(n)) {
                    // Counts of copies: a 16-bit whole number, never negative.
                    p_strError = prefijo + "El valor '" + valor + "' no es un número entero de 0 a " +
                                 std::to_string(INT16_MAX) + " " + TextoEntrada(definicion);
                }
            } else if (tipo == "TXT" && obligatorio && valor.empty()) {
                // Types other than NUM and TXT have no check of their own here, even when
                // mandatory.
                p_strError = prefijo + "Se espera un valor " + TextoEntrada(definicion);
            }
            // Applied whatever the type, but not over an earlier message. It matters because the
            // message look-up takes anything but "E" as Castilian, so a mistyped "X" would
            // otherwise go unnoticed.
            if (p_strError.empty() && plataforma::UCase(Campo(definicion, Nombre)) == "IDIOMA") {
                const std::string idioma = plataforma::UCase(plataforma::Trim(valor));
                if (idioma != "C" && idioma != "E") {
                    // The texts exist only in Castilian ("C") and Basque ("E").
                    p_strError =
                        prefijo + "El idioma '" + valor + "' no es C ni E " + TextoEntrada(definicion);
                }
            }
            return !p_strError.empty();
        });
        if (fallo) {
            return false;
        }
    }
    return true;
}

} // namespace ajustes
