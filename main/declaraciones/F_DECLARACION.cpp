// The declaration window: labels only, read from the declaration's row of the list view;
// counts of zero show the notices instead of the figures.
#include "main/declaraciones/F_DECLARACION.h"

#include "dll/deposito/Cursor.h"
#include "main/declaraciones/F_OPERACION_LISTA.h"
#include "main/declaraciones/F_RECTIFICACION_LISTA.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Currency.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// The labels are created first, then captioned and filled, and the buttons are connected last.
// MostrarDatos uses lbl(4) to lbl(9) and several lblDat labels without testing for null, so it
// cannot run before the grid is built.
F_DECLARACION::F_DECLARACION(ServiciosListas p_Servicios, DatosDeclaracion p_Datos,
                             const std::string& p_strIdioma, QWidget* p_Padre)
    : VentanaDeclaraciones("F_DECLARACION", std::move(p_Servicios), p_strIdioma, p_Padre),
      m_datos(std::move(p_Datos))
{
    auto* marco = new QGroupBox(this);
    marco->setObjectName("pnlRetenedor");
    auto* g = new QGridLayout(marco);
    // Texts wrap where the window is narrow (a small screen, longer Basque captions).
    auto etiqueta = [&](int i, int fila, int col, int span = 1) {
        // Caption labels are kept in m_lbl for lbl(i). The value labels made by dato are not, and
        // are found later by their object name, so the "lblDat(n)" names must stay as they are.
        auto* l = new QLabel(marco);
        l->setObjectName(QString("lbl(%1)").arg(i));
        l->setWordWrap(true);
        g->addWidget(l, fila, col, 1, span);
        m_lbl[i] = l;
        return l;
    };
    // With derecha the label holds a figure: right-aligned and on one line, so that a number is
    // not broken in two.
    auto dato = [&](int i, int fila, int col, bool derecha = false, int span = 1) {
        auto* l = new QLabel(marco);
        l->setObjectName(QString("lblDat(%1)").arg(i));
        l->setStyleSheet("QLabel { color: blue; }");
        l->setWordWrap(!derecha);
        if (derecha)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, fila, col, 1, span);
        return l;
    };
    auto boton = [&](int i, int fila) {
        auto* b = new QPushButton("...", marco);
        b->setObjectName(QString("cmd(%1)").arg(i));
        b->setFixedWidth(28);
        g->addWidget(b, fila, 0);
        return b;
    };
    etiqueta(0, 0, 1);
    dato(0, 0, 2);
    dato(1, 0, 3, false, 4);
    boton(0, 1);
    etiqueta(1, 1, 1);
    dato(2, 1, 2);
    dato(3, 1, 3);
    dato(4, 1, 4, false, 3);
    boton(1, 2);
    etiqueta(2, 2, 1);
    // Label 4 shares its cells with label 6 and value 5: it is the notice, they are the figures.
    // MostrarDatos shows one set and hides the other, so both must not be visible together.
    etiqueta(4, 2, 2, 2);
    etiqueta(6, 2, 2);
    dato(5, 2, 3, true);
    etiqueta(7, 2, 4);
    dato(6, 2, 5, true);
    boton(2, 3);
    etiqueta(3, 3, 1);
    // The same overlap for the rectifications: notice 5 lies over label 8 and value 7.
    etiqueta(5, 3, 2, 2);
    etiqueta(8, 3, 2);
    dato(7, 3, 3, true);
    etiqueta(9, 3, 4);
    dato(8, 3, 5, true);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    Cuerpo()->addWidget(marco);

    auto* barra = new QHBoxLayout;
    // Makes one button with its caption beside it. The caption numbers 10 and 11 continue those of
    // the grid, and both widgets belong to the window, not to the frame.
    auto presentar = [&](int i, int l, QStyle::StandardPixmap icono) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("cmd(%1)").arg(i));
        b->setIcon(style()->standardIcon(icono));
        b->setIconSize(QSize(24, 24));
        barra->addWidget(b);
        auto* t = new QLabel(this);
        t->setObjectName(QString("lbl(%1)").arg(l));
        t->setWordWrap(true);
        m_lbl[l] = t;
        barra->addWidget(t, 1);
    };
    presentar(3, 10, QStyle::SP_DialogSaveButton);
    presentar(4, 11, QStyle::SP_DriveNetIcon);
    Cuerpo()->addLayout(barra);
    Cuerpo()->addStretch();
    AnadirBoton(5, true);
    AplicarCaptions();
    MostrarDatos();

    // Buttons 0 to 4 were made here and are reached by object name; button 5 comes from
    // AnadirBoton and is reached through cmd(5). A renamed button would make findChild return null
    // and its connection fail.
    connect(findChild<QPushButton*>("cmd(0)"), &QPushButton::clicked, this, [this] { MostrarPeriodo(); });
    connect(findChild<QPushButton*>("cmd(1)"), &QPushButton::clicked, this, [this] { AbrirLista(true); });
    connect(findChild<QPushButton*>("cmd(2)"), &QPushButton::clicked, this, [this] { AbrirLista(false); });
    connect(findChild<QPushButton*>("cmd(3)"), &QPushButton::clicked, this, [this] { Presentar("P"); });
    connect(findChild<QPushButton*>("cmd(4)"), &QPushButton::clicked, this, [this] { Presentar("I"); });
    connect(cmd(5), &QPushButton::clicked, this, &QWidget::close);
    cmd(5)->setShortcut(Qt::Key_Escape);
}

// Enter is used up here and does not reach the base class; other keys are passed on.
void F_DECLARACION::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    VentanaDeclaraciones::keyPressEvent(e);
}

// Gives null for a number that has no caption label; the window has 0 to 11.
QLabel* F_DECLARACION::lbl(int i) const
{
    auto it = m_lbl.find(i);
    return it == m_lbl.end() ? nullptr : it->second;
}

// Can be called again at any time: it reads the row for the current key in m_datos and sets the
// text and visibility of every value, so nothing of an earlier declaration remains on screen.
void F_DECLARACION::MostrarDatos()
{
    // Filled inside the guarded read and used after it. If no row is found it stays empty, each
    // lookup below gives an empty text, and the window shows both notices.
    std::map<std::string, std::string> v;
    plataforma::Atrapar("MEM->PAN", [&] {
        Coleccion p;
        // The values must be added in the order of the question marks in the query: NIF, exercise,
        // period code.
        p.Add(Variant(m_datos.strNif));
        p.Add(Variant(static_cast<long long>(m_datos.lngEjercicio)));
        p.Add(Variant(m_datos.strPeriodo));
        auto rs =
            m_s.bdDatos->Consultar("SELECT * FROM LISTA_DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND "
                                   "COD_PERIODO = ?",
                                   &p);
        if (rs->EOF_())
            return;
        // Values are stored by column name, with NULL turned into an empty text, so the code below
        // need not tell the two apart.
        for (int i = 0; i < rs->NumeroCampos(); ++i)
            v[rs->NombreCampo(i)] = rs->EsNulo(i) ? std::string() : rs->Texto(i);
    });
    const bool eus = booVasco();
    // The description is also written back to m_datos, because the lists opened from here receive
    // a copy of it.
    m_datos.strDescPeriodo = v[eus ? "PERIODO_EUS" : "PERIODO_CAS"];
    auto poner = [&](int i, const std::string& t) {
        if (auto* l = findChild<QLabel*>(QString("lblDat(%1)").arg(i)))
            l->setText(QString::fromStdString(t));
    };
    // Text that cannot be read as a Currency gives an empty label, not a zero amount.
    auto importe = [](const std::string& t) {
        const auto c = plataforma::Currency::desdeTexto(t);
        return c ? plataforma::Format(Variant(*c), "#,##0.00") : std::string();
    };
    // A count of zero is no figure: the notice takes its place.
    auto cuenta = [](const std::string& t) { return plataforma::Val(t) == 0 ? std::string() : t; };
    poner(0, m_datos.strNif);
    poner(1, m_datos.strNom);
    poner(2, std::to_string(m_datos.lngEjercicio));
    poner(3, m_datos.strDescPeriodo);
    poner(4, v[eus ? "TIPO_EUS" : "TIPO_CAS"]);
    poner(5, cuenta(v["NUM_OPER"]));
    poner(6, importe(v["TOT_BASE_OPER"]));
    poner(7, cuenta(v["RECT_DEC"]));
    poner(8, importe(v["TOT_BASE_RECT"]));
    // The count alone decides, whatever the total says. With NUM_OPER "0" or empty, cuenta gives
    // an empty text, so notice 4 shows and the figures hide; with "3" it is the other way round.
    const bool sinOper = cuenta(v["NUM_OPER"]).empty(), sinRect = cuenta(v["RECT_DEC"]).empty();
    lbl(4)->setVisible(sinOper);
    for (int i : {6, 7})
        lbl(i)->setVisible(!sinOper);
    for (int i : {5, 6})
        findChild<QLabel*>(QString("lblDat(%1)").arg(i))->setVisible(!sinOper);
    lbl(5)->setVisible(sinRect);
    for (int i : {8, 9})
        lbl(i)->setVisible(!sinRect);
    for (int i : {7, 8})
        findChild<QLabel*>(QString("lblDat(%1)").arg(i))->setVisible(!sinRect);
}

// Changes the exercise or period of this declaration. An empty answer from the edit window leaves
// everything as it was.
void F_DECLARACION::MostrarPeriodo()
{
    plataforma::Atrapar("Mostrar Periodo", [&] {
        if (!m_s.edicion)
            return;
        const auto p = m_s.edicion->Periodo(m_datos.strNif, m_datos.lngEjercicio, m_datos.strPeriodo,
                                            strIdioma(), false);
        if (!p)
            return;
        // The new key must be in m_datos before MostrarDatos runs, since the query searches by it.
        // The opener also reads it through Datos() when this window closes.
        m_datos.lngEjercicio = p->lngEjercicio;
        m_datos.strPeriodo = p->strPeriodo;
        MostrarDatos();
    });
}

void F_DECLARACION::AbrirLista(bool booOperaciones)
{
    VentanaDeclaraciones* hija = nullptr;
    if (booOperaciones)
        hija = new F_OPERACION_LISTA(m_s, m_datos, strIdioma());
    else
        hija = new F_RECTIFICACION_LISTA(m_s, m_datos, strIdioma());
    // The closing callback has to ask the list a question, and the QPointer turns null if the list
    // is already destroyed; the casts then give null and no other list opens.
    QPointer<VentanaDeclaraciones> lista(hija);
    AbrirHija(hija, [this, lista, booOperaciones] {
        // The list may have added or removed rows, so counts and notices are read again before
        // anything else opens.
        MostrarDatos();
        bool otra = false;
        if (auto* o = dynamic_cast<F_OPERACION_LISTA*>(lista.data()); o && booOperaciones)
            otra = o->booRectificaciones();
        else if (auto* r = dynamic_cast<F_RECTIFICACION_LISTA*>(lista.data()); r && !booOperaciones)
            otra = r->booOperaciones();
        // Going from one list to the other is a new call made after the first has closed. Leaving
        // the operations with booRectificaciones() true calls AbrirLista(false), and that list can
        // lead back in the same way.
        if (otra)
            AbrirLista(!booOperaciones);
    });
}

// The buttons call this with "P" or "I"; the type goes unchanged to both the validation and the
// run.
void F_DECLARACION::Presentar(const std::string& strTipo)
{
    if (!m_s.presentar)
        return;
    plataforma::Atrapar("Presentar", [&] {
        // Validation comes first, and a single error is enough to stop: each text is shown in its
        // own box and the run is not started.
        const auto errores = m_s.presentar->Validar(m_datos.strNif, m_datos.lngEjercicio, m_datos.strPeriodo,
                                                    strTipo, strIdioma());
        if (!errores.empty()) {
            for (const auto& e : errores)
                plataforma::MsgBox(e, plataforma::vbInformation, booVasco() ? "AKATSA" : "ERROR");
            return;
        }
        // Nothing of the window answers while the run works.
        setEnabled(false);
        m_s.presentar->booRealizarPresentacion(m_datos.strNif, m_datos.lngEjercicio, m_datos.strPeriodo,
                                               strTipo, strIdioma());
        setEnabled(true);
        // The window comes to the front again only when the run reports that booKeltoNetMostrado
        // is false; otherwise it would take the focus from what was shown.
        if (!m_s.presentar->booKeltoNetMostrado())
            Activar();
    });
}

} // namespace principal
