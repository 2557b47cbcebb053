// The declaration period window: every statement bound, the row written by the window itself.
#include "main/edicion/F_PERIODO.h"

#include "main/arranque/VarGlobal.h"
#include "main/edicion/clsPeriodoDeclaracion.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Fecha.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

namespace principal
{

using plataforma::Coleccion;

// Lets the user choose a declaration's exercise, period and type, and stores them on Accept, as an
// insert when booAlta is set and as an update otherwise. Abrir passes the current pair in
// lngEjercicio and strPeriodo; Cargar moves it to the Ant members, which later tell the update
// which row to change, and clears the public ones. These are filled again only when the write
// returns 0, together with booModificado.
F_PERIODO::F_PERIODO(QWidget* p_Padre) : F_EDICION(p_Padre, "F_PERIODO", 4290, 2460)
{
    plataforma::Atrapar("Keltoriako Kontseilua", [&] {
        // The one list serves twice: Cargar fills the combo from it, and Aceptar turns the chosen
        // position back into a code.
        m_colPeriodos = VarGlobal::Global().gcolListas->Item("PERIODOS").Como<Coleccion>();
    });
    setWindowTitle("PERIODO DE LA DECLARACIÓN_");
    // No close box: the window ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* marco = new QFrame(this);
    marco->setObjectName("Frame1");
    marco->setFrameShape(QFrame::Box);
    marco->setGeometry(2, 2, plataforma::TwipsAPixeles(4200), plataforma::TwipsAPixeles(1785));
    Etiqueta("Lbl(0)", "Ejercicio_", 225, 195, 1170, 225, marco);
    m_cboEjercicio = new QComboBox(marco);
    m_cboEjercicio->setObjectName("CboEjercicio");
    m_cboEjercicio->setGeometry(15, 30, 88, 21);
    Etiqueta("Lbl(1)", "Periodo_", 1905, 195, 1170, 225, marco);
    m_cboPeriodo = new QComboBox(marco);
    m_cboPeriodo->setObjectName("CboPeriodo");
    m_cboPeriodo->setGeometry(127, 30, 136, 21);
    for (int i = 0; i < 3; ++i) {
        // The index carries the meaning that Aceptar reads back: 0 sets no mark, 1 sets C and 2
        // sets S.
        static const char* const textos[] = {"Normal_", "Complementaria_", "Sustitutiva_"};
        auto* o = Opcion("opt(" + std::to_string(i) + ")", textos[i], 1215, 930 + 255 * i, 1845, 225, marco);
        connect(o, &QRadioButton::clicked, this, [this] { m_booCambios = true; });
    }
    findChild<QRadioButton*>("opt(0)")->setChecked(true);
    // Qt raises activated only for a choice made by the user, so the selections that Cargar makes
    // in code mark no change. The same goes for clicked on the options, which setChecked does not
    // raise.
    connect(m_cboEjercicio, &QComboBox::activated, this, [this] { m_booCambios = true; });
    connect(m_cboPeriodo, &QComboBox::activated, this, [this] { m_booCambios = true; });
    connect(Boton("Cmd(0)", "&Aceptar_", 1845, 1920, 1170, 435), &QPushButton::clicked, this,
            [this] { Aceptar(); });
    connect(Boton("Cmd(1)", "&Cancelar_", 3060, 1920, 1170, 435), &QPushButton::clicked, this,
            [this] { Cancelar(); });
}

void F_PERIODO::Cargar()
{
    plataforma::Atrapar("Form Load",
                        [&] { VarGlobal::AplicarDefinicion(this, strNombre(), strIdioma, false); });
    plataforma::Atrapar("Form Load", [&] {
        // Emptied first, so that loading a second time does not list the exercises twice.
        m_cboEjercicio->clear();
        for (int32_t e = clsPeriodoDeclaracion::lngEjercicioMinimo();
             e <= clsPeriodoDeclaracion::lngEjercicioMaximo(); ++e)
            m_cboEjercicio->addItem(QString::number(e));
        m_cboPeriodo->clear();
        // The periods go in by collection order, without sorting or skipping, because Aceptar
        // finds the code by position. Language C shows DES_CAS and any other value shows DES_EUS.
        if (m_colPeriodos)
            for (const auto& v : *m_colPeriodos)
                m_cboPeriodo->addItem(QString::fromStdString(
                    v.Como<Coleccion>()->Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS").CStr()));
    });
    // The incoming pair is saved before it is cleared; the branch for a stored declaration below
    // works from the saved copy alone.
    m_strPeriodoAnt = strPeriodo;
    m_lngEjercicioAnt = lngEjercicio;
    strPeriodo.clear();
    lngEjercicio = 0;
    plataforma::Atrapar("Form Load", [&] {
        if (booAlta) {
            const plataforma::Fecha hoy = plataforma::Reloj::Hoy();
            m_cboPeriodo->setCurrentIndex(clsPeriodoDeclaracion::intPeriodoPropuesto(hoy));
            m_cboEjercicio->setCurrentText(
                QString::number(clsPeriodoDeclaracion::lngEjercicioPropuesto(hoy)));
        } else {
            // An exercise outside the edition's is listed too, so that the window shows the
            // declaration as stored; Accept then refuses it until another is chosen.
            if (m_lngEjercicioAnt < clsPeriodoDeclaracion::lngEjercicioMinimo() ||
                m_lngEjercicioAnt > clsPeriodoDeclaracion::lngEjercicioMaximo())
                m_cboEjercicio->addItem(QString::number(m_lngEjercicioAnt));
            // On a combo that is not editable, setCurrentText selects the entry with that text and
            // does nothing when there is none, so the exercise must be in the list by now.
            m_cboEjercicio->setCurrentText(QString::number(m_lngEjercicioAnt));
            // The first character of the stored period is used as the combo index: a period that
            // begins with 2 selects the third entry. The order of the PERIODOS list has to agree
            // with those digits.
            const std::string primero = m_strPeriodoAnt.substr(0, 1);
            m_cboPeriodo->setCurrentIndex(plataforma::CLng(plataforma::Val(primero)));
            const int tipo =
                clsPeriodoDeclaracion::intIndiceTipoDeclaracion(strNif, m_lngEjercicioAnt, m_strPeriodoAnt);
            findChild<QRadioButton*>(QString("opt(%1)").arg(tipo))->setChecked(true);
        }
    });
    // Stays last, so that nothing done while loading makes Cancel ask about changes.
    m_booCambios = false;
}

bool F_PERIODO::booErrorPantalla()
{
    // The answer is 0 for an accepted pair and otherwise the number of the message to show. The
    // period goes in as its displayed text, which depends on the language, so the language goes
    // with it.
    const int mensaje = clsPeriodoDeclaracion::intComprobar(
        plataforma::CLng(plataforma::Val(m_cboEjercicio->currentText().toStdString())),
        m_cboPeriodo->currentText().toStdString(), strIdioma);
    if (mensaje == 0)
        return false;
    plataforma::MsgBox(Mensaje("CLS", mensaje), plataforma::vbInformation, Titulo());
    m_cboPeriodo->setFocus();
    return true;
}

void F_PERIODO::Aceptar()
{
    booAceptar = false;
    // Results of an earlier attempt are dropped, so a refused Accept leaves exercise 0 and an
    // empty period.
    lngEjercicio = 0;
    strPeriodo.clear();
    booAceptar = true;
    if (booErrorPantalla())
        return;
    bool ok = false;
    std::string comp, sust;
    plataforma::Atrapar("Cmd Click", [&] {
        const int32_t ejercicio =
            plataforma::CLng(plataforma::Val(m_cboEjercicio->currentText().toStdString()));
        // The combo counts from 0 and the collection from 1, so combo index 2 reads item 3.
        const std::string periodo =
            m_colPeriodos->Item(m_cboPeriodo->currentIndex() + 1).Como<Coleccion>()->Item("CODIGO").CStr();
        // The first option leaves comp and sust empty, which becomes type N further down.
        if (findChild<QRadioButton*>("opt(0)")->isChecked()) {
        } else if (findChild<QRadioButton*>("opt(1)")->isChecked()) {
            comp = "C";
        } else if (findChild<QRadioButton*>("opt(2)")->isChecked()) {
            sust = "S";
        }
        // An update receives both the new pair and the one the window was opened with, since the
        // exercise and the period may themselves have changed.
        const int resultado =
            booAlta ? clsPeriodoDeclaracion::intInsertar(periodo, ejercicio, strNif, comp, sust)
                    : clsPeriodoDeclaracion::intActualizar(periodo, m_strPeriodoAnt, ejercicio,
                                                           m_lngEjercicioAnt, strNif, comp, sust);
        if (resultado > 0)
            plataforma::MsgBox(Mensaje("CLS", resultado), plataforma::vbInformation, Titulo());
        // Only 0 is success; a negative result shows no message but still keeps the window open.
        ok = resultado == 0;
        if (ok) {
            strPeriodo = periodo;
            lngEjercicio = ejercicio;
            booModificado = true;
        }
    });
    // A C in comp gives C, otherwise an S in sust gives S, and neither gives N. This is set even
    // when ok is false, so it tells the type chosen, while booModificado tells that it was stored.
    strTipoDec = comp == "C" ? "C" : (sust == "S" ? "S" : "N");
    if (ok)
        accept();
}

void F_PERIODO::Cancelar()
{
    booAceptar = false;
    lngEjercicio = 0;
    strPeriodo.clear();
    // The results are already cleared here; if the question leads to Aceptar, that call sets them
    // anew.
    CancelarConPregunta(m_booCambios, Titulo(), [this] { Aceptar(); });
}

F_PERIODO* F_PERIODO::Abrir(QWidget* p_Padre, const std::string& p_strNif, int32_t p_lngEjercicio,
                            const std::string& p_strPeriodo, bool p_booAlta, const std::string& p_strIdioma,
                            std::function<void(F_PERIODO&)> p_AlCerrar)
{
    // Every field is set before Mostrar, because Cargar reads them when the window is shown.
    auto* v = new F_PERIODO(p_Padre);
    v->strNif = p_strNif;
    v->lngEjercicio = p_lngEjercicio;
    v->strPeriodo = p_strPeriodo;
    v->booAlta = p_booAlta;
    v->strIdioma = p_strIdioma;
    return Mostrar(v, std::move(p_AlCerrar));
}

} // namespace principal
