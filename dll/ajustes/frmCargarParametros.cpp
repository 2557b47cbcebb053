// Building the rows of the parameter entry dialog, and its Accept and Cancel.
#include "dll/ajustes/frmCargarParametros.h"

#include "dll/ajustes/FuncIni.h"
#include "dll/ajustes/ModAjustes.h"
#include "dll/ajustes/internal/VistaCargarParametros.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QApplication>

#include <filesystem>

namespace ajustes
{

namespace
{
// One handler shared by all instances of the dialog, created on first use and empty until one is
// set.
std::function<void(frmCargarParametros&)>& RespuestaSinPantalla()
{
    static std::function<void(frmCargarParametros&)> f;
    return f;
}

// Positions and sizes are 16-bit values in the window: a sum beyond them is an overflow.
int16_t Sumar(long a, long b)
{
    // Added as long so that the excess is seen before narrowing: 32700 + 100 = 32800 passes 32767
    // and raises the overflow error.
    long r = a + b;
    if (r > INT16_MAX || r < INT16_MIN) {
        plataforma::Lanzar(plataforma::errDesbordamiento);
    }
    return static_cast<int16_t>(r);
}

// The folder of the running executable, taken from the link Linux keeps for the process; the
// current folder if the link cannot be read.
std::string CarpetaBiblioteca()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string Campo(plataforma::Coleccion& definicion, long n)
{
    return n <= definicion.Count() ? definicion.Item(n).CStr() : std::string();
}
} // namespace

// Starts with a parameter file next to the executable. Another one has to be set before
// booCrearControles, which reads the initial texts from it.
frmCargarParametros::frmCargarParametros()
    : m_strFicheroINI(plataforma::UnirRuta(CarpetaBiblioteca(), "~FicPar.ini"))
{
}

plataforma::Coleccion& frmCargarParametros::colPlantillaForm()
{
    return m_colPlantillaForm;
}

plataforma::Coleccion& frmCargarParametros::colValores()
{
    return m_colValores;
}

bool frmCargarParametros::booAceptar() const
{
    return m_booAceptar;
}

std::string frmCargarParametros::strFicheroINI() const
{
    return m_strFicheroINI;
}

void frmCargarParametros::strFicheroINI(const std::string& p_strFichero)
{
    m_strFicheroINI = p_strFichero;
}

// Needs colPlantillaForm filled, and has to succeed before Mostrar. After an error the rows built
// so far remain, but the result is false.
bool frmCargarParametros::booCrearControles()
{
    const auto fallo = plataforma::Capturar([&] {
        m_filas.clear();
        int16_t top = 200;
        int16_t tab = 0;
        int16_t filas = 0;
        for (plataforma::Variant& v : m_colPlantillaForm) {
            auto definicion = v.Como<plataforma::Coleccion>();
            if (!definicion) {
                plataforma::Lanzar(plataforma::errTiposNoCoinciden);
            }
            FilaParametro fila;
            // Field 9 chooses the control, compared exactly. A definition with another value there
            // gets no row, so Accept does not write its key.
            fila.strTipo = Campo(*definicion, 9);
            if (fila.strTipo != "TXT" && fila.strTipo != "SFC" && fila.strTipo != "PRI") {
                continue;
            }
            fila.strEtiqueta = Campo(*definicion, 4) + ":";
            // The parameter name, which is also the definition's key in the template; Accept uses
            // it to find the section and key to write.
            fila.strTag = Campo(*definicion, 5);
            fila.intTopEtiqueta = Sumar(top, 50);
            fila.intTop = top;
            fila.intTabEtiqueta = tab;
            fila.intTabTexto = Sumar(tab, 1);
            if (fila.strTipo == "SFC") {
                fila.intTabBoton = Sumar(tab, 2);
            }
            if (fila.strTipo == "PRI") {
                fila.colImpresoras = plataforma::ImpresorasInstaladas().nombres;
            }
            // The text last saved under this section and key, or "" if there is none.
            fila.strTexto =
                strFB_INILeerString(m_strFicheroINI, Campo(*definicion, 3), Campo(*definicion, 4), "");
            m_filas.push_back(std::move(fila));
            top = Sumar(top, 500);
            // The type is read from the stored row because fila has just been moved from. A file
            // row takes three tab positions (label, text, button), the others two.
            tab = Sumar(tab, m_filas.back().strTipo == "SFC" ? 3 : 2);
            filas = Sumar(filas, 1);
        }
        // Three rows give 1500 + 700 = 2200, with Accept at 750 and Cancel at 1200. Multiplying as
        // long lets Sumar see the excess: 64 rows reach 32700, and 65 would need 33200.
        m_intAltura = Sumar(static_cast<long>(filas) * 500, 700);
        m_intTopAceptar = Sumar(m_intAltura, -1450);
        m_intTopCancelar = Sumar(m_intAltura, -1000);
    });
    // This operation's box has OK and Cancel; the answer is not used.
    if (fallo) {
        plataforma::MsgBox(fallo->Description(), plataforma::vbOKCancel, "booCrearControles");
    }
    return !fallo;
}

// All texts are checked before any is written, so a refused one leaves the file untouched.
void frmCargarParametros::cmdAceptar_Click()
{
    // The file is Windows-1252: a text it cannot hold is refused here, where it was typed,
    // instead of leaving the file's old value to be read as the user's.
    for (const FilaParametro& fila : m_filas) {
        if (!plataforma::Utf8AAnsi(fila.strTexto)) {
            m_booAceptar = false;
            plataforma::MsgBox("El carácter '" + plataforma::PrimerCaracterSinAnsi(fila.strTexto) + "' de '" +
                                   fila.strEtiqueta +
                                   "' no se puede escribir en el fichero de "
                                   "parámetros.",
                               plataforma::vbInformation, "Cargar Parámetros");
            return;
        }
    }
    // A failed Accept shows nothing: the dialog stays open for the user to correct or cancel.
    const bool aceptado = plataforma::Callar(false, [&] {
        m_booAceptar = true;
        // A second Accept after a failed one would otherwise add names that are already there.
        m_colValores.Clear();
        for (const FilaParametro& fila : m_filas) {
            m_colValores.Add(fila.strTexto, fila.strTag);
            auto definicion = m_colPlantillaForm.Item(fila.strTag).Como<plataforma::Coleccion>();
            if (!definicion) {
                plataforma::Lanzar(plataforma::errTiposNoCoinciden);
            }
            // Written row by row: if a later row fails, the keys already written stay in the file,
            // and the next Accept writes them again.
            intFB_INIEscribirString(m_strFicheroINI, Campo(*definicion, 3), Campo(*definicion, 4),
                                    fila.strTexto);
        }
        return true;
    });
    if (aceptado) {
        m_booVisible = false;
    } else {
        m_booAceptar = false;
    }
}

// The file and the rows are left alone, and strFicheroINI still answers its path.
void frmCargarParametros::cmdCancelar_Click()
{
    m_booAceptar = false;
    m_booVisible = false;
}

// A cancelled choice, an empty name or a row outside 1 to the number of rows changes nothing.
void frmCargarParametros::cmdEscogerFichero_Click(int16_t Index,
                                                  const std::optional<std::string>& p_strElegido)
{
    if (p_strElegido && !p_strElegido->empty() && Index >= 1 && Index <= static_cast<long>(m_filas.size())) {
        m_filas[Index - 1].strTexto = *p_strElegido;
    }
}

void frmCargarParametros::Mostrar()
{
    m_booVisible = true;
    // Widgets need a QApplication; the cast gives null when there is no application object or just
    // a console one. The registered handler then plays the user on the form itself, and without
    // one the call returns at once with booAceptar unchanged.
    if (!plataforma::VentanasSinEspera() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        VistaCargarParametros vista(*this);
        vista.exec();
    } else if (RespuestaSinPantalla()) {
        RespuestaSinPantalla()(*this);
    }
    m_booVisible = false;
}

// Replaces the former handler; an empty function removes it.
void frmCargarParametros::EstablecerRespuestaSinPantalla(
    std::function<void(frmCargarParametros&)> p_fnRespuesta)
{
    RespuestaSinPantalla() = std::move(p_fnRespuesta);
}

const std::vector<FilaParametro>& frmCargarParametros::Filas() const
{
    return m_filas;
}

// Index counts from 1, and one out of range is ignored. Nothing reaches the file until Accept.
void frmCargarParametros::EscribirTexto(int16_t Index, const std::string& p_strTexto)
{
    if (Index >= 1 && Index <= static_cast<long>(m_filas.size())) {
        m_filas[Index - 1].strTexto = p_strTexto;
    }
}

// In twips and with the caption included, which the view takes off; set by booCrearControles.
int16_t frmCargarParametros::intAltura() const
{
    return m_intAltura;
}

int16_t frmCargarParametros::intTopAceptar() const
{
    return m_intTopAceptar;
}

int16_t frmCargarParametros::intTopCancelar() const
{
    return m_intTopCancelar;
}

bool frmCargarParametros::booVisible() const
{
    return m_booVisible;
}

} // namespace ajustes
