// The person windows' common layout; F_DECLARANTE and F_PRESENTADOR add their titles.
#include "main/edicion/F_PERSONA.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace principal
{

namespace
{

// The signer's position has a row of its own below the province: the contact section, the lower
// frame and the buttons stand this much lower than the runtime's window had them.
constexpr int kCargo = 300;

// Box index, left, top, width of the person boxes of a frame (the representative's are 13 on).
struct Sitio {
    int caja, x, y, ancho;
};
constexpr Sitio Arriba[] = {
    {0, 735, 330, 1185},   {1, 3525, 675, 4755},  {2, 375, 1305, 405},    {3, 1215, 1305, 3675},
    {4, 4935, 1305, 780},  {5, 5760, 1305, 525},  {6, 6330, 1305, 720},   {7, 7095, 1305, 555},
    {8, 7695, 1305, 570},  {9, 375, 1845, 2265},  {10, 3030, 1845, 2580}, {11, 5655, 1845, 1005},
    {12, 6705, 1845, 990}, {28, 375, 2325, 2265}, {26, 390, 3660, 4830},  {27, 5265, 3660, 885}};
constexpr Sitio Abajo[] = {{13, 750, 345, 1185},   {14, 3540, 690, 4755},  {15, 390, 1320, 405},
                           {16, 1230, 1320, 3675}, {17, 4950, 1320, 780},  {18, 5775, 1320, 525},
                           {19, 6345, 1320, 720},  {20, 7110, 1320, 555},  {21, 7710, 1320, 570},
                           {22, 390, 1860, 2265},  {23, 3045, 1860, 2580}, {24, 5670, 1860, 1005},
                           {25, 6720, 1860, 990},  {29, 390, 2310, 2265}};
const char* const Rotulos[] = {"Nif_",       "Apellidos y Nombre o Razón Social_",
                               "Siglas_",    "Vía Pública_",
                               "Número_",    "Letra_",
                               "Escalera_",  "Piso_",
                               "Mano_",      "Provincia_",
                               "Municipio_", "Código Postal_",
                               "Teléfono_"};

// A box's label: the NIF and name labels on the box's row to its left, the others above it.
struct Rotulo {
    int caja, x, y, ancho;
    std::string Texto() const
    {
        if (caja == 26)
            return "Apellidos y Nombre_";
        if (caja == 27)
            return "Teléfono_";
        if (caja == 28 || caja == 29)
            return "Cargo_";
        return Rotulos[caja >= 13 ? caja - 13 : caja];
    }
    bool Alado() const { return caja % 13 <= 1 && caja < 26; }
};

} // namespace

F_PERSONA::F_PERSONA(QWidget* p_Padre, const std::string& p_strNombre, int p_intAncho, int p_intOpciones,
                     const FabricaPersona& p_Fabrica)
    : F_EDICION_DATOS(p_Padre, p_strNombre, p_intAncho, 7065 + kCargo,
                      [this, &p_Fabrica](iVistaEdicion& v) -> std::unique_ptr<clsEdicionDatos> {
                          return p_Fabrica(v, static_cast<iOpcionesPersona&>(*this));
                      })
{
    const auto rotular = [this](const Sitio& s, QWidget* marco) {
        const Rotulo r{s.caja, s.x, s.y, s.ancho};
        const std::string nombre = "lbl(" + std::to_string(s.caja) + ")";
        if (r.Alado()) {
            const int w = s.caja % 13 == 0 ? 600 : 3400;
            Etiqueta(nombre, r.Texto(), s.x - w - 30, s.y + 15, w, 225, marco)
                ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            // As wide as the gap to the next box allows.
            Etiqueta(nombre, r.Texto(), s.x, s.y - 220, std::max(s.ancho + 45, 700), 225, marco);
        }
    };
    QGroupBox* arriba = Marco("Fra(0)", "Datos del declarante_", 60, 60, p_intAncho - 120, 3720 + kCargo);
    QGroupBox* abajo = Marco("Fra(1)", "Datos del representante_", 60, 3795 + kCargo, p_intAncho - 120, 2670);
    for (const Sitio& s : Arriba) {
        Caja(s.caja, s.x, s.y, s.ancho, 195, arriba);
        rotular(s, arriba);
    }
    for (const Sitio& s : Abajo) {
        Caja(s.caja, s.x, s.y, s.ancho, 195, abajo);
        rotular(s, abajo);
    }
    const std::pair<int, QGroupBox*> selectores[] = {{0, arriba}, {1, arriba}, {2, abajo}, {3, abajo}};
    const int xs[] = {825, 2685, 840, 2700}, ys[] = {1305, 1845, 1320, 1860};
    for (const auto& [i, marco] : selectores)
        connect(Selector(i, xs[i], ys[i], marco), &QPushButton::clicked, this,
                [this, i = i] { Persona().Picker(i); });
    auto* linea = new QFrame(arriba);
    linea->setObjectName("Line1(2)");
    linea->setFrameShape(QFrame::HLine);
    linea->setGeometry(plataforma::TwipsAPixeles(210), plataforma::TwipsAPixeles(2400 + kCargo),
                       plataforma::TwipsAPixeles(8160), 2);
    // The options stand on a row of their own below their heading: the captions of both
    // languages are wider than the runtime's font made them.
    Etiqueta("lbl(30)", "Persona de contacto_", 375, 2560 + kCargo, 3000, 255, arriba);
    const int opX3[] = {375, 3700, 6050}, opA3[] = {3300, 2300, 2500};
    const int opX2[] = {375, 3700}, opA2[] = {3300, 2500};
    for (int i = 0; i < p_intOpciones; ++i) {
        const int x = p_intOpciones == 3 ? opX3[i] : opX2[i], a = p_intOpciones == 3 ? opA3[i] : opA2[i];
        QRadioButton* o =
            Opcion("Opt(" + std::to_string(i) + ")", "Opción_", x, 2800 + kCargo, a, 285, arriba);
        connect(o, &QRadioButton::clicked, this, [this, i] { Persona().OpcionClick(i); });
    }
    Opt(p_intOpciones == 3 ? 0 : 1)->setChecked(true);
    ConectarCajas(29);
    connect(Boton("cmd(0)", "&Aceptar_", p_intAncho - 2685, 6525 + kCargo, 1170, 435), &QPushButton::clicked,
            this, [this] { Aceptar(); });
    connect(Boton("cmd(1)", "&Cancelar_", p_intAncho - 1485, 6525 + kCargo, 1170, 435), &QPushButton::clicked,
            this, [this] { Cancelar(); });
}

QRadioButton* F_PERSONA::Opt(int i) const
{
    return findChild<QRadioButton*>(QString("Opt(%1)").arg(i));
}

void F_PERSONA::Cargar()
{
    Persona().strIdioma = strIdioma;
    plataforma::Atrapar("Carga de Pantalla", [&] { PrepararPantalla(); });
    Persona().Cargar();
}

int F_PERSONA::intOpcion() const
{
    for (int i = 0; QRadioButton* o = Opt(i); ++i)
        if (o->isChecked())
            return i;
    return -1;
}

void F_PERSONA::MarcarOpcion(int i)
{
    Opt(i)->setChecked(true);
}

clsEdicionPersona& F_PERSONA::Persona() const
{
    return static_cast<clsEdicionPersona&>(Logica());
}

} // namespace principal
