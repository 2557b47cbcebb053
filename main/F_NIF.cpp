// The declarant NIF change window. The person's row changes and the data database carries
// the new NIF to the declarant, its representative link, declarations, operations and
// rectifications, all in the model's one transaction.
#include "main/F_NIF.h"

#include "dll/validators/clsValNIF.h"
#include "main/Globales.h"
#include "main/clsModelo917.h"
#include "main/iBloqueos917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Asks for a declarant's new NIF and has the model apply it. Abrir holds exclusive access to the
// data for as long as the window lives and puts the old NIF in strNif; Cargar moves it to
// m_strNifAnt, which frees strNif to carry the result. Accepting checks the format, then that no
// person has the NIF, and only then changes the data. The caller reads booModificado and strNif in
// the closing callback.
F_NIF::F_NIF(QWidget* p_Padre) : F_EDICION(p_Padre, "F_NIF", 3915, 1785)
{
    setWindowTitle("Nif del Declarante_");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* marco = new QFrame(this);
    marco->setObjectName("Frame1");
    marco->setFrameShape(QFrame::Box);
    marco->setGeometry(5, 4, plataforma::TwipsAPixeles(3750), plataforma::TwipsAPixeles(1155));
    Etiqueta("Lbl(1)", "Introduzca el nuevo Nif del declarante _", 180, 270, 3255, 300, marco);
    Etiqueta("Lbl(0)", "Nif _", 990, 705, 735, 210, marco)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ctlTextBox* caja = Caja(0, 1365 + 400, 705, 1095 + 300, 210, marco);
    caja->setFrame(true);
    caja->Change = [this] { m_booCambios = true; };
    // Leaving the box rewrites its text in the validator's automatic format, so the user sees the
    // NIF in that form before accepting.
    caja->LostFocus = [this, caja] {
        utiles::clsValNIF nif;
        nif.booAutoFormato(true);
        nif.strValor(caja->Text());
        caja->Text(nif.strValor());
    };
    connect(Boton("Cmd(0)", "&Aceptar_", 1590, 1320, 1125, 390), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("Cmd(1)", "&Cancelar_", 2715, 1305, 1110, 405), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

// strNif is both input and output: it arrives with the old NIF and stays empty until a change
// succeeds, so a cancelled window returns none.
void F_NIF::Cargar()
{
    booModificado = false;
    m_strNifAnt = strNif;
    strNif.clear();
    plataforma::Atrapar("Form load", [&] { PrepararPantalla(); });
    Texto(0, m_strNifAnt);
    // Cleared last, since filling the box can fire Change and a window just opened must not count
    // as modified.
    m_booCambios = false;
}

// Both buttons start here: the results of an earlier attempt are wiped before the box is read.
std::string F_NIF::Comenzar()
{
    Pendientes();
    booModificado = false;
    strNif.clear();
    return Texto(0);
}

void F_NIF::Aceptar()
{
    std::string nif;
    plataforma::Atrapar("Cmd Click", [&] { nif = Comenzar(); });
    // The order matters: booActualizarNif writes to the database, so it is reached only with a
    // well-formed NIF. If either step fails the window stays open, with strNif empty and
    // booModificado false.
    if (!booValidarNuevoNif(nif) || !booActualizarNif(nif, m_strNifAnt))
        return;
    strNif = nif;
    booModificado = true;
    accept();
}

void F_NIF::Cancelar()
{
    // Only the reset is wanted here; the text that Comenzar returns is dropped.
    plataforma::Atrapar("Cmd Click", [&] { Comenzar(); });
    CancelarConPregunta(m_booCambios, "Keltoriako Kontseilua", [this] { Aceptar(); });
}

bool F_NIF::booValidarNuevoNif(const std::string& p_strNif)
{
    return plataforma::Atrapar("Validar Nif", [&] {
        utiles::clsValNIF nif;
        nif.strValor(p_strNif);
        if (!nif.booVal_Correcto()) {
            plataforma::MsgBox(Mensaje("CLS", 4), plataforma::vbInformation, windowTitle().toStdString());
            return false;
        }
        return true;
    });
}

// A NIF already in PERSONAS is refused before the model is called. The row may be the declarant's
// own, so accepting the old NIF unchanged gets the same message.
bool F_NIF::booActualizarNif(const std::string& p_strNif, const std::string& p_strNifAnt)
{
    return plataforma::Atrapar("Update NIf", [&] {
        if (booExisteNif(p_strNif)) {
            plataforma::MsgBox(Mensaje("CLS", 3), plataforma::vbInformation, windowTitle().toStdString());
            return false;
        }
        return clsModelo917().booCambiarNifDeclarante(p_strNifAnt, p_strNif, strIdioma);
    });
}

bool F_NIF::booExisteNif(const std::string& p_strNif)
{
    return plataforma::Atrapar("Existe Nif", [&] {
        Coleccion p, filas;
        // Trimmed and upper-cased for the search, so " 12345678z " looks for "12345678Z".
        p.Add(Variant(plataforma::UCase(plataforma::Trim(p_strNif))));
        if (!Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT NIF FROM PERSONAS WHERE NIF = ?", p,
                                                            filas))
            return false;
        return filas.Count() > 0;
    });
}

F_NIF* F_NIF::Abrir(QWidget* p_Padre, const std::string& p_strNif, const std::string& p_strIdioma,
                    std::function<void(F_NIF&)> p_AlCerrar)
{
    // No other station works on the data while a NIF changes; the opener says why it may not.
    if (!iBloqueos917::Actual().booConectarAccesoExclusivo())
        return nullptr;
    auto* v = new F_NIF(p_Padre);
    v->strNif = p_strNif;
    v->strIdioma = p_strIdioma;
    // p_AlCerrar runs while access is still exclusive, so it can read the changed data before
    // other stations come back; shared access is restored after it.
    Mostrar<F_NIF>(v, [f = std::move(p_AlCerrar)](F_NIF& w) {
        if (f)
            f(w);
        iBloqueos917::Actual().booConectarAccesoCompartido();
    });
    return v;
}

} // namespace principal
