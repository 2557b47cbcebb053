// The operation window over the screen manager and the operation entity.
#include "main/F_OPERACION.h"

#include "main/Globales.h"
#include "main/VarGlobal.h"
#include "main/clsOperacion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace principal
{

using plataforma::Coleccion;
using plataforma::UCase;

namespace
{

// Edits one intra-Community operation of a declaration and gives the rectification window the same
// completion of country, name and period. Abrir loads declarant, declaration and operation into
// Datos, and Cargar shows them. Leaving a box looks its text up in the code lists of VarGlobal, so
// these must be loaded beforehand, and opens a picker when a country or key is not recognised.
// Each rebuild reads the screen into a separate data set, and saving hands both that set and the
// loaded one to the operation entity.
const Coleccion& Lista(const char* p_strNombre)
{
    return *VarGlobal::Global().gcolListas->Item(p_strNombre).Como<Coleccion>();
}

} // namespace

// The validator reports success apart from the code; the two are folded into one result, so
// callers need only test for an empty string.
std::string CompletarOperador::strCodigoPais(const std::string& p_strPais, const std::string& p_strIdioma)
{
    bool correcta = false;
    std::string codigo;
    VarGlobal::Global().gobjGestorValidar->booRecuperarCodPais(Lista("PAISES"), p_strPais, correcta,
                                                               p_strIdioma, codigo);
    return correcta ? codigo : std::string();
}

// Same convention as strCodigoPais: a description that the validator does not accept gives an
// empty code.
std::string CompletarOperador::strCodigoPeriodo(const std::string& p_strPeriodo,
                                                const std::string& p_strIdioma)
{
    bool correcta = false;
    std::string codigo;
    VarGlobal::Global().gobjGestorValidar->booValidarDescPeriodo(Lista("PERIODOS"), p_strPeriodo, correcta,
                                                                 p_strIdioma, codigo, false);
    return correcta ? codigo : std::string();
}

std::string CompletarOperador::strPais(F_EDICION& p_Ventana, int p_intPais, const std::string& p_strIdioma)
{
    std::string pais = p_Ventana.Texto(p_intPais);
    // pais goes in as typed and comes back completed through the reference.
    VarGlobal::Global().gobjGestorValidar->booRecuperarRestoPais(Lista("PAISES"), pais, p_strIdioma);
    p_Ventana.Texto(p_intPais, UCase(pais));
    // The box is read again so that the code belongs to the text now shown, not to the fragment
    // the user typed.
    return strCodigoPais(p_Ventana.Texto(p_intPais), p_strIdioma);
}

// Without a VAT number there is nothing to look up, and a name already in the box is kept, so a
// stored name never replaces one the user typed.
void CompletarOperador::Nombre(F_EDICION& p_Ventana, const std::string& p_strCodPais, int p_intNif,
                               int p_intNombre)
{
    const std::string nif = p_Ventana.Texto(p_intNif);
    if (nif.empty() || !p_Ventana.Texto(p_intNombre).empty())
        return;
    std::string nombre;
    VarGlobal::Global().gobjGestorValidar->booRecuperarOperador(p_strCodPais, nif, nombre);
    p_Ventana.Texto(p_intNombre, UCase(nombre));
}

F_OPERACION::F_OPERACION(QWidget* p_Padre) : F_EDICION_DATOS(p_Padre, "F_OPERACION", 9315, 3060)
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
    // With the line above, Tab goes from the name (2) to the key (4) and then to the amount (3),
    // although the boxes were created with 3 after 4 and are numbered the other way.
    setTabOrder(txt(4), txt(3));
    // Has to follow the creation of the boxes, because ConectarCajas passes over those that do not
    // exist. 4 is the highest box number, not the last in tab order.
    ConectarCajas(4);
    connect(Boton("cmd(0)", "&Aceptar_", 6660, 2505, 1155, 435), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("cmd(1)", "&Cancelar", 7875, 2505, 1155, 435), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

// booAlta must be set before this runs, as it decides whether saving adds or changes an operation.
void F_OPERACION::Cargar()
{
    m_booNuevo = booAlta;
    plataforma::Atrapar("Carga de Pantalla", [&] { PrepararPantalla(); });
    PasarMemoriaPantalla(Datos);
    // Showing the data can set the change flag through the boxes, so it is cleared afterwards;
    // otherwise Cancel would ask about changes nobody made.
    m_booCambios = false;
}

void F_OPERACION::PasarMemoriaPantalla(Coleccion& p_Datos)
{
    plataforma::Atrapar("MEM->PAN", [&] { booMEM_PAN(p_Datos); });
    // The screen now matches the data, so no rebuild is due. m_booCambios is left alone: after a
    // rebuild the user's changes are still unsaved.
    m_booCambioPendiente = false;
}

// Each step is trapped on its own, so an error in one does not keep the others from filling s. The
// three model calls lay out the records with empty keys, and booPAN_MEM then brings in the
// screen's values.
void F_OPERACION::PasarPantallaMemoria(Coleccion& s)
{
    const auto paso = [&](auto&& cuerpo) { plataforma::Atrapar("PAN->MEM", cuerpo); };
    paso([&] { m_Modelo.booObtenerDeclarante(s, ""); });
    paso([&] { m_Modelo.booObtenerDeclaracion(s, 0, "", strIdioma); });
    paso([&] { m_Modelo.booObtenerOperacion(s, "", "", "", strIdioma); });
    paso([&] { booPAN_MEM(s); });
    // The country and period codes are derived from descriptions in s, so both steps must come
    // after booPAN_MEM.
    paso([&] {
        Asignar(s, "OPERACION", "OPERACION", "COD_PAIS",
                CompletarOperador::strCodigoPais(Valor(s, "OPERACION", "PAIS"), strIdioma));
    });
    paso([&] {
        Asignar(s, "DECLARACION", "DECLARACION", "COD_PERIODO",
                CompletarOperador::strCodigoPeriodo(Valor(s, "DECLARACION", "PERIODO"), strIdioma));
    });
}

// Box 0 is the country, 1 the VAT number and 4 the key; the other boxes need no completion. An
// empty country is left alone, so the user can pass through the box without the list opening.
void F_OPERACION::CompletarCaja(int i)
{
    plataforma::Callar(false, [&] {
        if (i == 0 && !Texto(0).empty()) {
            const std::string codigo = CompletarOperador::strPais(*this, 0, strIdioma);
            // The operator is looked up by country code and VAT number together, so without a code
            // the list of countries is offered instead.
            if (!codigo.empty())
                CompletarOperador::Nombre(*this, codigo, 1, 2);
            else
                Picker(0);
        } else if (i == 1 && !Texto(0).empty()) {
            // The same lookup from the other side: it fills the name when the country was entered
            // before the number.
            CompletarOperador::Nombre(*this, CompletarOperador::strCodigoPais(Texto(0), strIdioma), 1, 2);
        } else if (i == 4) {
            std::string clave = Texto(4);
            // The validator works on a local copy, and an empty result opens the list of keys; the
            // box itself is not rewritten here.
            VarGlobal::Global().gobjGestorValidar->booRecuperarClave(Lista("CLAVES"), clave, strIdioma);
            if (clave.empty())
                Picker(1);
        }
        return true;
    });
}

// i is the number of the selector button, not of the box: 0 lists countries for box 0, and 1 lists
// keys for box 4.
void F_OPERACION::Picker(int i)
{
    plataforma::Atrapar("", [&] {
        m_Modelo.booMostrarListaDesc(i == 0 ? "PAISES" : "CLAVES", *this, strNombre(), "OPERACION",
                                     i == 0 ? "PAIS" : "CLAVE", Mensaje("CLS", i == 0 ? 35 : 36), strIdioma,
                                     i == 1, *this);
    });
}

bool F_OPERACION::booValidar(Coleccion& s, std::string& p_strObjeto, std::string& p_strProp)
{
    // The entity's check names only the property in error, so the object is given here; Aceptar
    // needs both to put the focus on the field.
    p_strObjeto = "OPERACION";
    return clsOperacion().booVALIDAR(s, strIdioma, p_strProp, true);
}

bool F_OPERACION::booGuardar(Coleccion& s)
{
    // Datos still holds the operation as loaded, because Reconstruir works on a separate set. The
    // entity thus gets the old values beside the new ones, even when country, VAT number or key
    // has changed.
    return clsOperacion().booMEM_BAS(Datos, s, m_booNuevo, strIdioma);
}

F_OPERACION* F_OPERACION::Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                                const std::string& p_strPeriodo, const std::string& p_strCodPais,
                                const std::string& p_strNifCom, const std::string& p_strClave,
                                const std::string& p_strIdioma, std::function<void(F_OPERACION&)> p_AlCerrar)
{
    VarGlobal::CompartirServicios();
    auto* v = new F_OPERACION(p_Padre);
    v->strIdioma = p_strIdioma;
    // New only when all three parts of the key are empty; a country alone, such as "FR" with the
    // other two blank, already counts as an existing operation.
    v->booAlta = p_strCodPais.empty() && p_strNifCom.empty() && p_strClave.empty();
    // Loaded before the window is shown, since Cargar only displays what Datos holds. An error is
    // trapped here and the window opens all the same, with what was loaded up to then.
    plataforma::Atrapar("Operación", [&] {
        clsModelo917 modelo;
        modelo.booObtenerDeclarante(v->Datos, p_strNif);
        modelo.booObtenerDeclaracion(v->Datos, p_lngEjercicio, p_strPeriodo, p_strIdioma);
        modelo.booObtenerOperacion(v->Datos, p_strCodPais, p_strNifCom, p_strClave, p_strIdioma);
    });
    Mostrar<F_OPERACION>(v, std::move(p_AlCerrar));
    return v;
}

} // namespace principal
