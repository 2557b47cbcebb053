// The rectification window: its widgets, passing texts and events to its logic.
#include "main/edicion/F_RECTIFICACION.h"

#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace principal
{

using plataforma::Coleccion;

// Shows one rectification in two blocks: the operation as declared in boxes 0 to 6, and its
// rectified data in boxes 7 to 11, with a choice between amount and other data. Box events,
// pickers and Accept go to clsEdicionRectificacion. The logic can in turn read and set the choice,
// and enable pickers, through iTipoRectificacion, which this window implements. Abrir settles
// booAlta and fills Datos before showing the window, and Cargar then passes the language and the
// mode on.
F_RECTIFICACION::F_RECTIFICACION(QWidget* p_Padre)
    : F_EDICION_DATOS(p_Padre, "F_RECTIFICACION", 11475, 4650, [this](iVistaEdicion& v) {
          // This runs while the base class is still being built, so the logic's constructor may
          // keep the reference but must not call through it: the options and pickers do not exist
          // yet.
          return std::make_unique<clsEdicionRectificacion>(v, static_cast<iTipoRectificacion&>(*this));
      })
{
    setWindowTitle("Datos de la Rectificación de períodos anteriores_");
    Cabecera({{180, 810}, {1020, 630}, {3315, 1500}}, {{3270, 1125}, {4395, 4770}, {180, 585}, {975, 2085}});
    QGroupBox* d = Marco("FrA(0)", "Datos de la operación intracomunitaria_", 105, 795, 11340, 1545);
    Etiqueta("lbl(3)", "País_", 105, 315, 945, 225, d);
    Caja(0, 105, 555, 1815, 195, d);
    connect(Selector(0, 1965, 555, d), &QPushButton::clicked, this, [this] { Picker(0); });
    Etiqueta("lbl(4)", "NIF comunitario_", 2295, 315, 1245, 225, d)->setAlignment(Qt::AlignCenter);
    Caja(1, 2295, 555, 1635, 195, d);
    Etiqueta("lbl(5)", "Apellidos y Nombre o Razón Social_", 3975, 315, 4125, 225, d);
    Caja(2, 3975, 555, 4290, 195, d);
    Etiqueta("lbl(7)", "Ejercicio_", 8280, 315, 690, 225, d);
    Caja(4, 8310, 555, 645, 195, d);
    Etiqueta("lbl(8)", "Período_", 8985, 315, 660, 225, d);
    Caja(5, 9000, 555, 1950, 195, d);
    // Picker numbers do not follow the screen: 0, 1 and 4 belong to the declared block, 2 and 3 to
    // the rectified one.
    connect(Selector(4, 10995, 555, d), &QPushButton::clicked, this, [this] { Picker(4); });
    Etiqueta("lbl(6)", "Clave_", 1365, 870, 945, 225, d);
    Caja(3, 1440, 1110, 255, 195, d);
    connect(Selector(1, 1740, 1110, d), &QPushButton::clicked, this, [this] { Picker(1); });
    Etiqueta("lbl(9)", "Base imponible_", 2175, 870, 1500, 225, d)->setAlignment(Qt::AlignCenter);
    Caja(6, 2265, 1110, 1500, 195, d);
    QGroupBox* r = Marco("FrA(1)", "Datos de la rectificación_", 105, 2430, 11340, 1545);
    Etiqueta("lbl(10)", "País_", 105, 315, 945, 225, r);
    Caja(7, 105, 585, 1815, 195, r);
    connect(Selector(2, 1965, 585, r), &QPushButton::clicked, this, [this] { Picker(2); });
    Etiqueta("lbl(11)", "NIF comunitario_", 2280, 315, 1245, 225, r)->setAlignment(Qt::AlignCenter);
    Caja(8, 2325, 585, 1635, 195, r);
    Etiqueta("lbl(12)", "Apellidos y Nombre o Razón Social_", 4005, 315, 4755, 225, r);
    Caja(9, 4005, 585, 4290, 195, r);
    Etiqueta("lbl(13)", "Clave_", 1425, 870, 525, 225, r);
    Caja(10, 1500, 1095, 255, 195, r);
    connect(Selector(3, 1800, 1095, r), &QPushButton::clicked, this, [this] { Picker(3); });
    Etiqueta("lbl(14)", "Base imponible_", 2175, 870, 1500, 225, r)->setAlignment(Qt::AlignCenter);
    Caja(11, 2265, 1095, 1500, 195, r);
    QGroupBox* tipo = Marco("FrA(2)", "Tipo de rectificación_", 8715, 420, 2400, 975, r);
    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = Opcion("Opt(" + std::to_string(i) + ")", i == 0 ? "Importe_" : "Otros Datos_", 150,
                                 300 + 300 * i, 2200, 255, tipo);
        // Qt raises clicked for the user's choice and not for setChecked, so a choice set by the
        // logic through Importe does not come back as a call to AplicarTipo.
        connect(o, &QRadioButton::clicked, this, [this, i] { Rectificacion().AplicarTipo(i); });
    }
    Opt(0)->setChecked(true);
    QLabel* nota = Etiqueta(
        "lbl(15)", "Nota: Algunas rectificaciones pueden originar varios registros en la declaración_", 120,
        4095, 8760, 450);
    nota->setWordWrap(true);
    // The boxes in the form's tab order: declared block, then rectified block.
    const int orden[] = {0, 1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11};
    // Each call places one box after its predecessor, giving 0-1, 1-2, 2-4, 4-5, 5-3 and so on.
    // The pairs must be set in this sequence for the chain to hold.
    for (int k = 1; k < 12; ++k)
        setTabOrder(txt(orden[k - 1]), txt(orden[k]));
    // With true, events still pending run before the logic hears that a box was left. All twelve
    // boxes must exist by now, as missing ones are passed over.
    ConectarCajas(11, true);
    connect(Boton("cmd(0)", "&Aceptar_", 9030, 4125, 1155, 435), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("cmd(1)", "&Cancelar", 10230, 4125, 1155, 435), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

QRadioButton* F_RECTIFICACION::Opt(int i) const
{
    // Gives null for an index without a button, so callers keep to 0 and 1.
    return findChild<QRadioButton*>(QString("Opt(%1)").arg(i));
}

void F_RECTIFICACION::Cargar()
{
    Rectificacion().strIdioma = strIdioma;
    plataforma::Atrapar("Carga de Pantalla", [&] { PrepararPantalla(); });
    Rectificacion().Cargar(booAlta);
}

bool F_RECTIFICACION::booImporte() const
{
    return Opt(0)->isChecked();
}

void F_RECTIFICACION::Importe(bool p_booImporte)
{
    // Radio buttons in one frame exclude each other, so checking the wanted one also clears the
    // other.
    Opt(p_booImporte ? 0 : 1)->setChecked(true);
}

void F_RECTIFICACION::SelectoresRectificados(bool p_booHabilitados)
{
    // Only the country and key pickers of the rectified block are switched; those of the declared
    // block keep their state.
    findChild<QPushButton*>("cmdL(2)")->setEnabled(p_booHabilitados);
    findChild<QPushButton*>("cmdL(3)")->setEnabled(p_booHabilitados);
}

void F_RECTIFICACION::Picker(int i)
{
    Rectificacion().Picker(i);
}

clsEdicionRectificacion& F_RECTIFICACION::Rectificacion() const
{
    // Holds because the constructor's factory makes exactly this type of logic.
    return static_cast<clsEdicionRectificacion&>(Logica());
}

F_RECTIFICACION* F_RECTIFICACION::Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                                        const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                        const std::string& p_strNifCom, const std::string& p_strClave,
                                        int32_t p_lngEjercicioD, const std::string& p_strPeriodoD,
                                        const std::string& p_strIdioma,
                                        std::function<void(F_RECTIFICACION&)> p_AlCerrar)
{
    VarGlobal::CompartirServicios();
    auto* v = new F_RECTIFICACION(p_Padre);
    v->strIdioma = p_strIdioma;
    // The exercise of the rectified operation counts too: an exercise of 2009 with the other parts
    // empty is taken as a stored rectification. The period plays no part in the decision.
    v->booAlta = p_strCodPais.empty() && p_strNifCom.empty() && p_strClave.empty() && p_lngEjercicioD == 0;
    plataforma::Atrapar("Rectificación", [&] {
        clsModelo917 modelo;
        modelo.booObtenerDeclarante(v->Datos, p_strNif);
        modelo.booObtenerDeclaracion(v->Datos, p_lngEjercicio, p_strPeriodo, p_strIdioma);
        // Two pairs are in play: the plain exercise and period select the declaration above, while
        // the D pair, with country, NIF and key, selects the rectification.
        modelo.booObtenerRectificacion(v->Datos, p_strCodPais, p_strNifCom, p_strClave, p_lngEjercicioD,
                                       p_strPeriodoD, p_strIdioma);
    });
    return Mostrar<F_RECTIFICACION>(v, std::move(p_AlCerrar));
}

} // namespace principal
