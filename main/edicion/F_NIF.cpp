// The declarant NIF change window over clsCambioNif.
#include "main/edicion/F_NIF.h"

#include "main/arranque/iBloqueos917.h"
#include "main/edicion/clsCambioNif.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace principal
{

// Asks for a replacement NIF and writes it through clsCambioNif, with strNif serving first as
// input and later as result. Abrir takes exclusive access and fills strNif; Cargar moves that
// value to m_strNifAnt and empties strNif. Aceptar fills it again only after the update has
// returned 0, so a caller reads booModificado to tell a change from a cancel.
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
    caja->LostFocus = [caja] { caja->Text(clsCambioNif::strFormatear(caja->Text())); };
    connect(Boton("Cmd(0)", "&Aceptar_", 1590, 1320, 1125, 390), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("Cmd(1)", "&Cancelar_", 2715, 1305, 1110, 405), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

void F_NIF::Cargar()
{
    booModificado = false;
    m_strNifAnt = strNif;
    strNif.clear();
    plataforma::Atrapar("Form load", [&] { PrepararPantalla(); });
    Texto(0, m_strNifAnt);
    // Comes after the box is filled, so that a Change raised by the filling does not count as an
    // edit.
    m_booCambios = false;
}

std::string F_NIF::Comenzar()
{
    // Pending events run before the box is read, so that a LostFocus still waiting can format the
    // text returned below.
    Pendientes();
    booModificado = false;
    strNif.clear();
    return Texto(0);
}

void F_NIF::Aceptar()
{
    std::string nif;
    plataforma::Atrapar("Cmd Click", [&] { nif = Comenzar(); });
    const std::string titulo = windowTitle().toStdString();
    if (!clsCambioNif::booValidarNuevoNif(nif)) {
        plataforma::MsgBox(Mensaje("CLS", 4), plataforma::vbInformation, titulo);
        return;
    }
    const int resultado = clsCambioNif::intActualizarNif(nif, m_strNifAnt, strIdioma);
    // A positive result is the number of a message to show. A negative one ends without a message,
    // and in both cases the window stays open with strNif empty.
    if (resultado > 0)
        plataforma::MsgBox(Mensaje("CLS", resultado), plataforma::vbInformation, titulo);
    if (resultado != 0)
        return;
    strNif = nif;
    booModificado = true;
    accept();
}

void F_NIF::Cancelar()
{
    // Called for its resets alone: the text it returns is dropped, and strNif ends up empty.
    plataforma::Atrapar("Cmd Click", [&] { Comenzar(); });
    CancelarConPregunta(m_booCambios, "Keltoriako Kontseilua", [this] { Aceptar(); });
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
    return Mostrar<F_NIF>(v, [f = std::move(p_AlCerrar)](F_NIF& w) {
        // The caller's function runs before shared access comes back, so whatever it reads or
        // refreshes still happens under exclusive access.
        if (f)
            f(w);
        iBloqueos917::Actual().booConectarAccesoCompartido();
    });
}

} // namespace principal
