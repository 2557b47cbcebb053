// The rectification window over the screen manager and the rectification entity.
#include "main/F_RECTIFICACION.h"

#include "main/F_OPERACION.h"
#include "main/VarGlobal.h"
#include "main/clsRectificacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

// Edits one rectification in two blocks: boxes 0 to 6 hold the operation as declared, boxes 7 to
// 11 as rectified. Abrir reads the record into Datos, Cargar shows it and settles the type, and
// CompletarCaja reacts as boxes are left. Under the amount type, boxes 7 to 10 are copies of boxes
// 0 to 3, made by AplicarTipo and CompletarCaja. PasarPantallaMemoria carries the screen back into
// a collection, and booValidar and booGuardar hand such a collection to clsRectificacion. The
// array holds the four properties that AplicarTipo locks and unlocks together; the rectified base
// is not among them.
const char* const Rectificados[] = {"PAIS_R", "NIF_COM_R", "NOM_R", "CLAVE_R"};

} // namespace

F_RECTIFICACION::F_RECTIFICACION(QWidget* p_Padre) : F_EDICION_DATOS(p_Padre, "F_RECTIFICACION", 11475, 4650)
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
        // The clicked signal comes from the user and not from setChecked, so code that sets an
        // option itself must also call AplicarTipo, as PasarMemoriaPantalla does.
        connect(o, &QRadioButton::clicked, this, [this, i] { AplicarTipo(i); });
    }
    Opt(0)->setChecked(true);
    QLabel* nota = Etiqueta(
        "lbl(15)", "Nota: Algunas rectificaciones pueden originar varios registros en la declaración_", 120,
        4095, 8760, 450);
    nota->setWordWrap(true);
    // The boxes in the form's tab order: declared block, then rectified block.
    const int orden[] = {0, 1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11};
    // Each pass links a box to the one before it in orden, hence the start at 1: k = 5 puts box 3
    // after box 5.
    for (int k = 1; k < 12; ++k)
        setTabOrder(txt(orden[k - 1]), txt(orden[k]));
    ConectarCajas(11);
    connect(Boton("cmd(0)", "&Aceptar_", 9030, 4125, 1155, 435), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("cmd(1)", "&Cancelar", 10230, 4125, 1155, 435), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

QRadioButton* F_RECTIFICACION::Opt(int i) const
{
    // The search also goes through nested groups and gives null when no radio button has that
    // name.
    return findChild<QRadioButton*>(QString("Opt(%1)").arg(i));
}

void F_RECTIFICACION::Cargar()
{
    m_booNuevo = booAlta;
    // A new record is held to the amount type on each screen refresh until box 6 is left with
    // boxes 0 to 6 filled; CompletarCaja then drops the flag.
    if (booAlta)
        m_booImporteForzado = true;
    // While this is set, PasarMemoriaPantalla works out the type from the data. On later refreshes
    // an unforced type stays as the user chose it.
    m_booCargando = true;
    plataforma::Atrapar("Carga de Pantalla", [&] { PrepararPantalla(); });
    if (booAlta) {
        // In a new record these two buttons stay off until CompletarCaja first finds boxes 0 to 6
        // filled.
        findChild<QPushButton*>("cmdL(2)")->setEnabled(false);
        findChild<QPushButton*>("cmdL(3)")->setEnabled(false);
    } else {
        // A stored record brings its own rectified values, so CompletarCaja must not take it for a
        // first fill and overwrite the rectified base.
        m_booRectificadosIniciados = true;
    }
    PasarMemoriaPantalla(Datos);
    m_booCambios = false;
    m_booCargando = false;
}

void F_RECTIFICACION::AplicarTipo(int i)
{
    plataforma::Callar(false, [&] {
        if (i == 0) {
            // Box k goes to box 7 + k, so the key in box 3 lands in box 10. The base is left out
            // because it is the value this type corrects.
            for (int k = 0; k < 4; ++k)
                Texto(7 + k, Texto(k));
            Habilitar("RECTIFICACION", "BASE_IMP_R");
            for (const char* p : Rectificados)
                DesHabilitar("RECTIFICACION", p);
        } else {
            for (const char* p : Rectificados)
                Habilitar("RECTIFICACION", p);
        }
        return true;
    });
}

void F_RECTIFICACION::PasarMemoriaPantalla(Coleccion& p_Datos)
{
    plataforma::Atrapar("MEM->PAN", [&] {
        // The boxes are filled before the type is applied, because AplicarTipo copies from the
        // boxes and not from p_Datos.
        booMEM_PAN(p_Datos);
        const auto v = [&](const char* p) { return Trim(Valor(p_Datos, "RECTIFICACION", p)); };
        if (m_booImporteForzado) {
            Opt(0)->setChecked(true);
            AplicarTipo(0);
        } else if (m_booCargando) {
            // The type is not read from the data but deduced: equal key, VAT number, name and
            // country code with a different base mean amount. With all four equal, bases 1000 and
            // 1200 select option 0; bases 1000 and 1000 select option 1, as does a changed name.
            const bool importe = v("CLAVE_D") == v("CLAVE_R") && v("NIF_COM_D") == v("NIF_COM_R") &&
                                 v("NOM_D") == v("NOM_R") && v("COD_PAIS_D") == v("COD_PAIS_R") &&
                                 v("BASE_IMP_D") != v("BASE_IMP_R");
            Opt(importe ? 0 : 1)->setChecked(true);
            AplicarTipo(importe ? 0 : 1);
        }
    });
    m_booCambioPendiente = false;
}

void F_RECTIFICACION::PasarPantallaMemoria(Coleccion& s)
{
    // Each step has its own guard, so a failure in one does not keep the following ones from
    // running.
    const auto paso = [&](auto&& cuerpo) { plataforma::Atrapar("PAN->MEM", cuerpo); };
    paso([&] { m_Modelo.booObtenerDeclarante(s, ""); });
    paso([&] { m_Modelo.booObtenerDeclaracion(s, 0, "", strIdioma); });
    paso([&] { m_Modelo.booObtenerRectificacion(s, "", "", "", 0, "", strIdioma); });
    // The screen has to be in s before the steps below, which read the country and period
    // descriptions from s to find their codes.
    paso([&] { booPAN_MEM(s); });
    // The suffix builds both names: "_D" sets COD_PAIS_D from PAIS_D, "_R" sets COD_PAIS_R from
    // PAIS_R.
    for (const char* lado : {"_D", "_R"})
        paso([&] {
            Asignar(s, "RECTIFICACION", "RECTIFICACION", std::string("COD_PAIS") + lado,
                    CompletarOperador::strCodigoPais(Valor(s, "RECTIFICACION", std::string("PAIS") + lado),
                                                     strIdioma));
        });
    paso([&] {
        Asignar(s, "RECTIFICACION", "RECTIFICACION", "COD_PERIODO_D",
                CompletarOperador::strCodigoPeriodo(Valor(s, "RECTIFICACION", "PERIODO_D"), strIdioma));
    });
    paso([&] {
        Asignar(s, "DECLARACION", "DECLARACION", "COD_PERIODO",
                CompletarOperador::strCodigoPeriodo(Valor(s, "DECLARACION", "PERIODO"), strIdioma));
    });
}

void F_RECTIFICACION::CompletarCaja(int i)
{
    Pendientes();
    auto& g = VarGlobal::Global();
    plataforma::Callar(false, [&] {
        if (i == 0 && !Texto(0).empty()) {
            // Without a code for the typed country the list is offered; with one, the code goes on
            // to the completion of boxes 1 and 2.
            const std::string codigo = CompletarOperador::strPais(*this, 0, strIdioma);
            if (!codigo.empty())
                CompletarOperador::Nombre(*this, codigo, 1, 2);
            else
                Picker(0);
        } else if (i == 1 && !Texto(0).empty()) {
            // A VAT number is completed within its country, so nothing happens here while box 0 is
            // empty.
            CompletarOperador::Nombre(*this, CompletarOperador::strCodigoPais(Texto(0), strIdioma), 1, 2);
        } else if (i == 3 || i == 10) {
            // Unlike the other boxes, a key box is looked up even when empty. The result decides
            // whether the list opens; the box text is not rewritten.
            std::string clave = Texto(i);
            g.gobjGestorValidar->booRecuperarClave(*g.gcolListas->Item("CLAVES").Como<Coleccion>(), clave,
                                                   strIdioma);
            if (clave.empty())
                Picker(i == 3 ? 1 : 3);
        } else if (i == 5 && !Texto(5).empty()) {
            std::string periodo = Texto(5);
            g.gobjGestorValidar->booRecuperarRestoPeriodo(*g.gcolListas->Item("PERIODOS").Como<Coleccion>(),
                                                          periodo, strIdioma);
            // The looked-up period replaces the typed text, so a period that comes back empty
            // clears the box before the list opens.
            Texto(5, UCase(periodo));
            if (periodo.empty())
                Picker(4);
        } else if (i == 7 && !Texto(7).empty()) {
            if (CompletarOperador::strPais(*this, 7, strIdioma).empty() && Texto(7).empty())
                Picker(2);
        } else if (i == 8 && !Texto(7).empty()) {
            CompletarOperador::Nombre(*this, CompletarOperador::strCodigoPais(Texto(7), strIdioma), 8, 9);
        }
        return true;
    });
    plataforma::Callar(false, [&] {
        bool completo = true;
        for (int k = 0; k <= 6; ++k)
            completo = completo && !Texto(k).empty();
        // Runs on leaving any box, not just box 6: with the amount type it renews the copies after
        // each change to the declared block, and with either type it makes the first fill.
        if (completo && (Opt(0)->isChecked() || !m_booRectificadosIniciados)) {
            if (i == 6)
                m_booImporteForzado = false;
            findChild<QPushButton*>("cmdL(2)")->setEnabled(true);
            findChild<QPushButton*>("cmdL(3)")->setEnabled(true);
            for (int k = 0; k < 4; ++k)
                Texto(7 + k, Texto(k));
            // The base is copied on the first fill alone. If 500 was copied and then corrected to
            // 450 in box 11, a later change of box 6 leaves the 450 in place.
            if (!m_booRectificadosIniciados)
                Texto(11, Texto(6));
            m_booRectificadosIniciados = true;
        }
        return true;
    });
}

void F_RECTIFICACION::Picker(int i)
{
    // The three arrays run in parallel by picker number and must keep the same order: picker 4
    // takes PERIODOS, PERIODO_D and title 38.
    static const char* const listas[] = {"PAISES", "CLAVES", "PAISES", "CLAVES", "PERIODOS"};
    static const char* const propiedades[] = {"PAIS_D", "CLAVE_D", "PAIS_R", "CLAVE_R", "PERIODO_D"};
    static const int titulos[] = {35, 36, 35, 36, 38};
    plataforma::Atrapar("", [&] {
        m_Modelo.booMostrarListaDesc(listas[i], *this, strNombre(), "RECTIFICACION", propiedades[i],
                                     Mensaje("CLS", titulos[i]), strIdioma, i == 1 || i == 3, *this);
    });
}

bool F_RECTIFICACION::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    p_strObjeto = "RECTIFICACION";
    return clsRectificacion().booVALIDAR(s, strIdioma, p_strProp, true);
}

bool F_RECTIFICACION::booGuardar(Coleccion& s)
{
    // Datos holds the record as it was opened and s the edited one. m_booNuevo comes from Cargar,
    // which must have run before.
    return clsRectificacion().booMEM_BAS(Datos, s, m_booNuevo, strIdioma);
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
    // The declared period is not tested: a call giving a period but no country, VAT number, key or
    // exercise still counts as new. Cargar reads this flag, so it is set before the window is
    // shown.
    v->booAlta = p_strCodPais.empty() && p_strNifCom.empty() && p_strClave.empty() && p_lngEjercicioD == 0;
    plataforma::Atrapar("Rectificación", [&] {
        clsModelo917 modelo;
        modelo.booObtenerDeclarante(v->Datos, p_strNif);
        modelo.booObtenerDeclaracion(v->Datos, p_lngEjercicio, p_strPeriodo, p_strIdioma);
        modelo.booObtenerRectificacion(v->Datos, p_strCodPais, p_strNifCom, p_strClave, p_lngEjercicioD,
                                       p_strPeriodoD, p_strIdioma);
    });
    Mostrar<F_RECTIFICACION>(v, std::move(p_AlCerrar));
    return v;
}

} // namespace principal
