// The operation window: its widgets, passing texts and events to its logic.
#include "main/edicion/F_OPERACION.h"

#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace principal
{

using plataforma::Coleccion;

// Lays out the five boxes of one operation and hands their events, the two pickers and Accept to
// clsEdicionOperacion. Abrir decides whether the operation is new, loads declarant, declaration
// and operation into Datos, and then shows the window. Cargar passes the language and the
// new-or-stored mode to the logic, so both must be set between construction and loading.
F_OPERACION::F_OPERACION(QWidget* p_Padre)
    : F_EDICION_DATOS(p_Padre, "F_OPERACION", 9315, 3060,
                       [](iVistaEdicion& v) { return std::make_unique<clsEdicionOperacion>(v); })
{
    setWindowTitle("Datos de la Operación Intracomunitaria_");
    Cabecera({{180, 810}, {960, 630}, {3045, 1500}}, {{3000, 1125}, {4125, 4770}, {180, 585}, {945, 1875}});
    QGroupBox* marco = Marco("Fra(0)", "Datos de la operación intracomunitaria_", 60, 795, 9000, 1560);
    Etiqueta("lbl(3)", "País_", 105, 315, 945, 225, marco);
    Caja(0, 105, 555, 1815, 195, marco);
    connect(Selector(0, 1965, 555, marco), &QPushButton::clicked, this, [this] { Picker(0); });
    Etiqueta("lbl(4)", "NIF comunitario_", 2295, 315, 1245, 225, marco)->setAlignment(Qt::AlignCenter);
    Caja(1, 2265, 555, 1740, 195, marco);
    Etiqueta("lbl(5)", "Apellidos y Nombre o Razón Social_", 4065, 315, 4050, 225, marco);
    Caja(2, 4065, 555, 4755, 195, marco);
    Etiqueta("lbl(7)", "Clave_", 1110, 870, 945, 225, marco);
    Caja(4, 1200, 1110, 255, 195, marco);
    connect(Selector(1, 1500, 1110, marco), &QPushButton::clicked, this, [this] { Picker(1); });
    Etiqueta("lbl(6)", "Base imponible_", 2025, 870, 1500, 225, marco)->setAlignment(Qt::AlignCenter);
    Caja(3, 2025, 1110, 1500, 195, marco);
    // The key's box sits before the amount's in the tab order, as on the form.
    setTabOrder(txt(2), txt(4));
    setTabOrder(txt(4), txt(3));
    // Has to follow the Caja calls, because only boxes that already exist are wired; 4 is the
    // highest index, although box 3 comes last in the tab order.
    ConectarCajas(4);
    connect(Boton("cmd(0)", "&Aceptar_", 6660, 2505, 1155, 435), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("cmd(1)", "&Cancelar", 7875, 2505, 1155, 435), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

void F_OPERACION::Cargar()
{
    // The logic gets the language before its own Cargar runs, so that its load can already use it.
    Operacion().strIdioma = strIdioma;
    plataforma::Atrapar("Carga de Pantalla", [&] { PrepararPantalla(); });
    Operacion().Cargar(booAlta);
}

void F_OPERACION::Picker(int i)
{
    Operacion().Picker(i);
}

clsEdicionOperacion& F_OPERACION::Operacion() const
{
    // The cast holds because the constructor's factory makes a clsEdicionOperacion and m_Logica is
    // not replaced afterwards.
    return static_cast<clsEdicionOperacion&>(Logica());
}

F_OPERACION* F_OPERACION::Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                                const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                const std::string& p_strNifCom, const std::string& p_strClave,
                                const std::string& p_strIdioma, std::function<void(F_OPERACION&)> p_AlCerrar)
{
    VarGlobal::CompartirServicios();
    auto* v = new F_OPERACION(p_Padre);
    v->strIdioma = p_strIdioma;
    // The operation is new only when all three parts of its key are empty; a country given alone,
    // with no NIF and no key, still counts as a stored one.
    v->booAlta = p_strCodPais.empty() && p_strNifCom.empty() && p_strClave.empty();
    // Datos refers to the logic's own set, so these three calls fill the logic directly, and they
    // do it before the window is shown.
    plataforma::Atrapar("Operación", [&] {
        clsModelo917 modelo;
        modelo.booObtenerDeclarante(v->Datos, p_strNif);
        modelo.booObtenerDeclaracion(v->Datos, p_lngEjercicio, p_strPeriodo, p_strIdioma);
        modelo.booObtenerOperacion(v->Datos, p_strCodPais, p_strNifCom, p_strClave, p_strIdioma);
    });
    return Mostrar<F_OPERACION>(v, std::move(p_AlCerrar));
}

} // namespace principal
