// Every rule lives in clsAsistenteImportacion; this window only shows its state, passes the
// user's clicks on, and lends the runs a progress dialog whose cancel button they watch.
#include "dll/ingesta/F_IMPORTAR.h"

#include "dll/entrega/F_MOSTRAR.h"
#include "dll/ingesta/BFG_GRID.h"
#include "dll/ingesta/F_MOD_CAMPO.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/gui/AnchoTitulo.h"
#include "plataforma/gui/DialogoFicheros.h"
#include "plataforma/gui/EstadoControles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace ingesta
{
namespace
{
// Builds and runs the four-step import wizard: choose the file and formats, process it, choose
// between adding and replacing, import. Clicks go to m_asistente, and the Refrescar methods then
// copy its state back into the controls, so the controls are not the source of the rules.
// Siguiente and Anterior change m_intPaso and call Mostrar, which shows the step and starts the
// run that belongs to it. Runs work on this same thread and keep the window alive through
// processEvents, so m_booOcupado guards against clicks that arrive in the middle of one.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A run's progress, its counters and the window's other events take their turn a few times a
// second, not for every record: painting them (and making their texts) per record, or per few
// hundred, cost more than the records' own checks.
class Turnos
{
  public:
    // In milliseconds, so there are at most about four turns a second.
    static constexpr qint64 kMsEntreTurnos = 250;
    Turnos() { m_reloj.start(); }
    // Asked once a record: the clock is read only every kLlamadas-th time, which for records
    // read in microseconds still falls well inside a turn.
    static constexpr unsigned kLlamadas = 16;
    // Calls 1 to 15 answer false without reading the clock; call 16 reads it and answers true only
    // if 250 ms have gone by. A short run may therefore get no turn at all, and callers must show
    // its last state themselves.
    bool booToca()
    {
        if (++m_llamadas % kLlamadas != 0)
            return false;
        const qint64 ahora = m_reloj.elapsed();
        if (ahora - m_ultimo < kMsEntreTurnos)
            return false;
        // Counts from now and not from the missed moment, so that a slow record is not followed by
        // a burst of turns.
        m_ultimo = ahora;
        return true;
    }

  private:
    QElapsedTimer m_reloj;
    qint64 m_ultimo = 0;
    // Wrapping round is harmless: the range of an unsigned is a multiple of 16, so the rhythm is
    // kept.
    unsigned m_llamadas = 0;
};

// The parent owns the label. The tag holds a message code for the constructor's CargarMensajes
// call; labels made without one get their text from this window's own code.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* tag = nullptr)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    if (tag)
        l->setProperty("Tag", tag);
    return l;
}
} // namespace

// The window keeps a reference to p_objGesImportacion, which must outlive it. The order matters:
// the controls are built first, then texts and remembered choices are loaded into them, and most
// signals are connected last.
F_IMPORTAR::F_IMPORTAR(clsGesImportacion& p_objGesImportacion, QWidget* p_padre)
    : QDialog(p_padre), m_ges(p_objGesImportacion), m_asistente(p_objGesImportacion)
{
    setObjectName("F_IMPORTAR");
    // Keeps MostrarPaso from handling events while the window is half built.
    m_booCargando = true;
    m_pasos = new QStackedWidget(this);
    // A page's index in the stack is its step number, which is how MostrarPaso uses m_intPaso.
    for (int i = 0; i < 4; ++i) {
        m_fra[i] = new QGroupBox(m_pasos);
        m_fra[i]->setObjectName(QString("Fra(%1)").arg(i));
        m_pasos->addWidget(m_fra[i]);
    }

    // Step 0: file, entities, format and character set.
    auto* p0 = new QVBoxLayout(m_fra[0]);
    auto* filaFichero = new QHBoxLayout;
    filaFichero->addWidget(Etiqueta(m_fra[0], "lbl(0)", "M_FICH"));
    m_txt0 = new QLineEdit(m_fra[0]);
    m_txt0->setObjectName("txt(0)");
    filaFichero->addWidget(m_txt0, 1);
    auto* buscar = new QPushButton(m_fra[0]);
    buscar->setObjectName("cmdBuscar");
    buscar->setProperty("Tag", "M_BUSCAR");
    filaFichero->addWidget(buscar);
    p0->addLayout(filaFichero);
    auto* fraDatos = new QGroupBox(m_fra[0]);
    fraDatos->setObjectName("FraDatosImportar");
    fraDatos->setProperty("Tag", "M_DATIMP");
    auto* rejillaDatos = new QGridLayout(fraDatos);
    for (long n = 0; n < m_asistente.lngNumEntidades(); ++n) {
        // Entities are numbered from 1 in m_ges and from 0 in the assistant and in the control
        // lists, hence the n + 1.
        const auto e = m_ges.Entidad(n + 1);
        auto* chk = new QCheckBox(Q(e->strDescripcionPlural()), fraDatos);
        chk->setObjectName(QString("chkDatos(%1)").arg(n));
        auto* lbl = new QLabel(Q(e->strListaMensaje()), fraDatos);
        lbl->setObjectName(QString("lblDatos(%1)").arg(n));
        lbl->setWordWrap(true);
        auto* cbo = new QComboBox(fraDatos);
        cbo->setObjectName(QString("cboDatos(%1)").arg(n));
        // Long declarations do not widen the wizard past a small screen.
        cbo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cbo->setMinimumContentsLength(16);
        for (const auto& elemento : m_asistente.ElementosLista(n))
            cbo->addItem(Q(elemento));
        rejillaDatos->addWidget(chk, n, 0);
        rejillaDatos->addWidget(lbl, n, 1);
        rejillaDatos->addWidget(cbo, n, 2);
        rejillaDatos->setColumnStretch(2, 1);
        m_chk.push_back(chk);
        m_lblDatos.push_back(lbl);
        m_cbo.push_back(cbo);
        // clicked comes only from the user. RefrescarEntidades calls setChecked, which would raise
        // toggled and lead back into this handler. Marking may change which lists show and which
        // fields the grid holds, so both are refreshed.
        connect(chk, &QCheckBox::clicked, this, [this, n](bool marcada) {
            m_asistente.Marcar(n, marcada);
            RefrescarEntidades();
            RefrescarGridFormato();
        });
        // activated, unlike currentIndexChanged, is not raised by setCurrentIndex, so a refresh
        // does not count as a choice.
        connect(cbo, &QComboBox::activated, this, [this, n](int i) { m_asistente.Elegir(n, i); });
    }
    p0->addWidget(fraDatos);
    auto* fraFormatos = new QGroupBox(m_fra[0]);
    fraFormatos->setObjectName("FraFormatos");
    auto* pf = new QVBoxLayout(fraFormatos);
    auto* filaFormato = new QHBoxLayout;
    filaFormato->addWidget(Etiqueta(fraFormatos, "lbl(1)", "M_FTO"));
    m_cboFormato = new QComboBox(fraFormatos);
    m_cboFormato->setObjectName("cboFormato");
    filaFormato->addWidget(m_cboFormato, 1);
    filaFormato->addWidget(Etiqueta(fraFormatos, "lbl(2)", "M_JUEGO"));
    m_cboJuego = new QComboBox(fraFormatos);
    m_cboJuego->setObjectName("cboJuego");
    filaFormato->addWidget(m_cboJuego);
    pf->addLayout(filaFormato);
    m_picAviso = new QWidget(fraFormatos);
    m_picAviso->setObjectName("picAviso");
    auto* pa = new QHBoxLayout(m_picAviso);
    pa->addWidget(Etiqueta(m_picAviso, "lbl(10)", "M_NOTA_IMPORTANTE"));
    m_lblAviso = Etiqueta(m_picAviso, "lblAviso");
    m_lblAviso->setWordWrap(true);
    pa->addWidget(m_lblAviso, 1);
    pf->addWidget(m_picAviso);
    // Six columns, the number that the headings, the design widths and RefrescarGridFormato also
    // rely on.
    m_grdFormatos = new QTableWidget(0, 6, fraFormatos);
    m_grdFormatos->setObjectName("grdFormatos");
    m_grdFormatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdFormatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdFormatos->verticalHeader()->hide();
    pf->addWidget(m_grdFormatos, 1);
    p0->addWidget(fraFormatos, 1);

    // Step 1: processing.
    auto* p1 = new QVBoxLayout(m_fra[1]);
    auto* paso1 = Etiqueta(m_fra[1], "Label1", "M_PASO1");
    paso1->setWordWrap(true);
    p1->addWidget(paso1);
    auto* filaF = new QHBoxLayout;
    filaF->addWidget(Etiqueta(m_fra[1], "lbl(4)", "M_FICHERO_DATOS"));
    m_lblFichero = Etiqueta(m_fra[1], "lblFichero");
    filaF->addWidget(m_lblFichero, 1);
    m_lblTama = Etiqueta(m_fra[1], "lblTama");
    filaF->addWidget(m_lblTama);
    m_lblProgreso = Etiqueta(m_fra[1], "lblProgreso");
    m_lblProgreso->hide();
    filaF->addWidget(m_lblProgreso);
    p1->addLayout(filaF);
    auto* cabecera = new QHBoxLayout;
    cabecera->addStretch(2);
    const char* titulos[4][2] = {{"lbl(3)", "M_PROCESADOS"},
                                 {"lbl(5)", "M_CORRECTOS"},
                                 {"lbl(6)", "M_ERRONEOS"},
                                 {"lbl(7)", "M_RECHAZADOS"}};
    for (const auto& t : titulos)
        cabecera->addWidget(Etiqueta(m_fra[1], t[0], t[1]), 1);
    p1->addLayout(cabecera);
    // Stays empty here: CargarPanelProceso puts a new panel in it for each run.
    m_filasProceso = new QVBoxLayout;
    p1->addLayout(m_filasProceso, 1);

    // Step 2: add or replace.
    auto* p2 = new QVBoxLayout(m_fra[2]);
    // Long texts wrap, so that the wizard fits a small screen.
    auto* aviso = Etiqueta(m_fra[2], "lbl(8)", "M_AVISO_IMPORTAR");
    aviso->setWordWrap(true);
    p2->addWidget(aviso);
    auto* grupo = new QButtonGroup(this);
    // Phrases 0 and 1 stand above the choices; phrases 2 and 3 stand beside buttons 0 and 1 as
    // their texts, so the buttons have none.
    for (int k = 0; k < 4; ++k) {
        m_lblFrase[k] = Etiqueta(m_fra[2], ("lblFrase(" + std::to_string(k) + ")").c_str());
        m_lblFrase[k]->setWordWrap(true);
    }
    p2->addWidget(m_lblFrase[0]);
    p2->addWidget(m_lblFrase[1]);
    for (int k = 0; k < 2; ++k) {
        m_opt[k] = new QRadioButton(m_fra[2]);
        m_opt[k]->setObjectName(QString("opt(%1)").arg(k));
        grupo->addButton(m_opt[k], k);
        auto* fila = new QHBoxLayout;
        fila->addWidget(m_opt[k]);
        fila->addWidget(m_lblFrase[k + 2], 1);
        p2->addLayout(fila);
        // Changing from button 0 to button 1 raises the signal twice, with false for 0 and true
        // for 1; only the one switched on sets the option.
        connect(m_opt[k], &QRadioButton::toggled, this, [this, k](bool si) {
            if (si)
                m_asistente.intOpcion(k);
        });
    }
    m_lblNotaPaso2 = Etiqueta(m_fra[2], "lblNotaPaso2");
    m_lblNotaPaso2->setWordWrap(true);
    p2->addWidget(m_lblNotaPaso2);
    p2->addStretch(1);

    // Step 3: import.
    auto* p3 = new QVBoxLayout(m_fra[3]);
    m_lbl9 = Etiqueta(m_fra[3], "lbl(9)");
    m_lbl9->setWordWrap(true);
    p3->addWidget(m_lbl9);
    m_lstErrores = new QListWidget(m_fra[3]);
    m_lstErrores->setObjectName("lstErrores");
    p3->addWidget(m_lstErrores, 1);

    // Buttons.
    auto* fraBotones = new QWidget(this);
    fraBotones->setObjectName("FraBotones");
    auto* pb = new QHBoxLayout(fraBotones);
    const char* tags[5] = {"M_ANTERIOR", "M_SIGUIENTE", "M_SALIR", "M_LST_RECHAZADOS", "M_LST_ERRORES"};
    for (int i = 0; i < 5; ++i) {
        m_cmd[i] = new QPushButton(fraBotones);
        m_cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        m_cmd[i]->setProperty("Tag", tags[i]);
    }
    // The places differ from the indexes: the two list buttons, 3 and 4, go to the left, and
    // previous, next and exit, 0 to 2, to the right.
    pb->addWidget(m_cmd[3]);
    pb->addWidget(m_cmd[4]);
    pb->addStretch(1);
    pb->addWidget(m_cmd[0]);
    pb->addWidget(m_cmd[1]);
    pb->addWidget(m_cmd[2]);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(m_pasos, 1);
    todo->addWidget(fraBotones);
    resize(760, 560);

    // Texts, remembered choices, lists.
    m_ges.objGestorMensajes().CargarMensajes(this, "M_CAPTION");
    // Steps are shown to the user from 1 to 4 and counted in the code from 0 to 3.
    for (int i = 0; i < 4; ++i)
        m_fra[i]->setTitle(Q(strTextoMensaje("M_PASO") + " - " + std::to_string(i + 1)));
    for (int c = 0; c < 6; ++c) {
        char codigo[16];
        // Gives the codes M_GRID_01 to M_GRID_06 for columns 0 to 5.
        std::snprintf(codigo, sizeof codigo, "M_GRID_%02d", c + 1);
        m_grdFormatos->setHorizontalHeaderItem(c, new QTableWidgetItem(Q(strTextoMensaje(codigo))));
    }
    m_lblNotaPaso2->setVisible(!m_ges.strNotaPaso2().empty());
    m_lblNotaPaso2->setText(Q(m_ges.strNotaPaso2()));
    for (long n = 0; n < m_asistente.lngNumEntidades(); ++n) {
        const auto e = m_ges.Entidad(n + 1);
        // Only entities that check for existing data bring phrases. When several do, the later one
        // overwrites the earlier, and one with fewer than four leaves the remaining labels as they
        // were.
        if (e->booComprobarExistencia())
            for (int k = 0; k < 4 && k < e->colFrases().Count(); ++k)
                m_lblFrase[k]->setText(Q(e->colFrases().Item(static_cast<long>(k) + 1).CStr()));
    }
    // Must come before the lists are filled and set below, as those read the assistant's format,
    // character set and file.
    m_asistente.Cargar();
    for (const auto& j : clsAsistenteImportacion::Juegos())
        m_cboJuego->addItem(Q(j));
    m_cboJuego->setCurrentIndex(m_asistente.intJuego());
    for (const auto& f : m_asistente.Formatos())
        m_cboFormato->addItem(Q(f));
    // Set after the items are in: on an empty list the index would select nothing.
    m_cboFormato->setCurrentIndex(m_asistente.intFormato());
    m_txt0->setText(Q(m_asistente.strFichero()));
    RefrescarEntidades();
    RefrescarGridFormato();
    // Design widths in twips; the stored ones replace them.
    const int anchos[6] = {1800, 3600, 1100, 1100, 800, 1000};
    for (int c = 0; c < 6; ++c)
        m_grdFormatos->setColumnWidth(c, plataforma::TwipsAPixeles(anchos[c]));
    // Must follow the design widths, because a column with nothing stored keeps the width it has
    // at this moment.
    CargarAnchoColumnas(*m_grdFormatos, "Formatos", m_ges.StrFicheroINI());
    MostrarPaso();
    // From here on MostrarPaso may handle events.
    m_booCargando = false;

    connect(buscar, &QPushButton::clicked, this, [this] { Buscar(); });
    // textEdited is raised by typing but not by setText, so code that fills the box must tell the
    // assistant itself, as Buscar does.
    connect(m_txt0, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_asistente.strFichero(t.toStdString()); });
    connect(m_cboFormato, &QComboBox::activated, this, [this](int i) {
        m_asistente.ElegirFormato(i);
        RefrescarGridFormato();
    });
    connect(m_cboJuego, &QComboBox::activated, this, [this](int i) { m_asistente.ElegirJuego(i); });
    // A double click on a field does the same as the modify button of step 0.
    connect(m_grdFormatos, &QTableWidget::cellDoubleClicked, this, [this] { Boton3(); });
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Anterior(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { Siguiente(); });
    connect(m_cmd[2], &QPushButton::clicked, this, [this] { Salir(); });
    connect(m_cmd[3], &QPushButton::clicked, this, [this] { Boton3(); });
    connect(m_cmd[4], &QPushButton::clicked, this, [this] { Boton4(); });
    // The handler holds this window's pointer, so closeEvent takes it back before the window goes.
    m_ges.Pregunta([this](const std::string& m) { return MensajeSiNo(m); });
}

std::string F_IMPORTAR::strTextoMensaje(const std::string& p_strCodigo) const
{
    return m_asistente.strTextoMensaje(p_strCodigo);
}

// Copies the marks and lists of the assistant into the controls, one way only. It relies on m_chk,
// m_lblDatos and m_cbo having one entry per entity, in the same order.
void F_IMPORTAR::RefrescarEntidades()
{
    for (long n = 0; n < m_asistente.lngNumEntidades(); ++n) {
        m_chk[n]->setChecked(m_asistente.booMarcada(n));
        const bool visible = m_asistente.booListaVisible(n);
        m_lblDatos[n]->setVisible(visible);
        m_cbo[n]->setVisible(visible);
        m_lblDatos[n]->setEnabled(m_asistente.booListaHabilitada(n));
        m_cbo[n]->setEnabled(m_asistente.booListaHabilitada(n));
        m_cbo[n]->setCurrentIndex(m_asistente.intElegido(n));
    }
}

void F_IMPORTAR::RefrescarGridFormato()
{
    const auto& filas = m_asistente.FilasGridFormato();
    // One blank row is kept when there are no fields, so the grid does not collapse to its
    // headings.
    m_grdFormatos->setRowCount(std::max<int>(1, static_cast<int>(filas.size())));
    // Removes the old items, which would otherwise stay in that one row when the new list is
    // empty.
    m_grdFormatos->clearContents();
    for (size_t r = 0; r < filas.size(); ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(Q(filas[r][c]));
            // Columns 0 and 1 are aligned left, 2 to 4 centred and 5 right.
            item->setTextAlignment(Qt::AlignVCenter | (c <= 1   ? Qt::AlignLeft
                                                       : c == 5 ? Qt::AlignRight
                                                                : Qt::AlignHCenter));
            m_grdFormatos->setItem(static_cast<int>(r), c, item);
        }
    m_picAviso->setVisible(!m_asistente.strNotaAviso().empty());
    m_lblAviso->setText(Q(m_asistente.strNotaAviso()));
    // Button 3 has another use in step 1, where ProcesarFichero decides its state.
    if (m_intPaso == 0)
        m_cmd[3]->setEnabled(m_asistente.booModificarCampoHabilitado());
}

// Sets pages, buttons and texts for m_intPaso without starting anything; Mostrar does that
// afterwards.
void F_IMPORTAR::MostrarPaso()
{
    m_pasos->setCurrentIndex(m_intPaso);
    // Only the choice of step 2 can be gone back from: step 1 is left forwards, and after step 3
    // the import has run.
    m_cmd[0]->setEnabled(m_intPaso == 2);
    m_cmd[1]->setEnabled(m_intPaso < 3);
    m_cmd[4]->setVisible(m_intPaso == 1);
    m_lblFichero->setText(m_txt0->text());
    std::error_code ec;
    // The form with an error code does not throw, so a missing file or an empty box simply leaves
    // the size blank.
    const auto tam = std::filesystem::file_size(plataforma::Trim(m_txt0->text().toStdString()), ec);
    m_lblTama->setText(ec ? QString()
                          : Q(plataforma::Format(plataforma::Variant(static_cast<double>(tam)), "#,##0") +
                              " " + strTextoMensaje("M_BYTES")));
    // With nothing to ask about replacing, the phrases and both options are shown but disabled.
    for (auto* l : m_lblFrase)
        l->setEnabled(m_asistente.booPreguntarSustituir());
    for (auto* o : m_opt)
        o->setEnabled(m_asistente.booPreguntarSustituir());
    m_cmd[1]->setText(Q(strTextoMensaje(m_intPaso == 2 ? "M_IMPORTAR" : "M_SIGUIENTE")));
    // Steps 0 and 1 share button 3 under different texts; the later steps have no use for it.
    m_cmd[3]->setVisible(m_intPaso <= 1);
    if (m_intPaso == 0) {
        m_cmd[3]->setText(Q(strTextoMensaje("M_MODIFICAR_CAMPO")));
        m_cmd[3]->setEnabled(m_asistente.booModificarCampoHabilitado());
    } else if (m_intPaso == 1) {
        m_cmd[3]->setText(Q(strTextoMensaje("M_REGISTROS_RECHAZADOS")));
    }
    // The window repaints before a run starts; not while it is still being built.
    if (!m_booCargando)
        QApplication::processEvents();
}

void F_IMPORTAR::Anterior()
{
    if (m_intPaso <= 0 || m_booOcupado)
        return;
    --m_intPaso;
    // False keeps step 1 from processing the file again: the figures and rows of the finished run
    // are still in its panel.
    Mostrar(false);
}

void F_IMPORTAR::Siguiente()
{
    if (m_booOcupado)
        return;
    bool ok = true;
    if (m_intPaso == 0) {
        // Takes the file name from the box once more, so that what is validated is what the user
        // sees.
        m_asistente.strFichero(m_txt0->text().toStdString());
        std::string foco;
        ok = m_asistente.booValidarPaso0(foco);
        if (!ok) {
            // foco comes back as an object name, so the names given in the constructor, such as
            // "txt(0)", must match those the assistant uses. An unknown name just moves no focus.
            if (auto* w = findChild<QWidget*>(Q(foco)))
                w->setFocus();
        }
    } else if (m_intPaso == 2) {
        ok = m_asistente.booValidarPaso2();
    }
    if (!ok)
        return;
    // Reached only when the step's check passed; step 1 has none here, because its button is
    // enabled only when there is data to import. The limit of 3 keeps the index on the last page.
    m_intPaso = std::min(m_intPaso + 1, 3);
    Mostrar(true);
}

void F_IMPORTAR::Mostrar(bool p_booAdelante)
{
    MostrarPaso();
    m_booOcupado = true;
    if (m_intPaso == 1 && p_booAdelante) {
        // The panel must exist before the run, which writes its counters while it reads.
        CargarPanelProceso();
        ProcesarFichero();
    } else if (m_intPaso == 2) {
        m_opt[0]->setAutoExclusive(false);
        m_opt[1]->setAutoExclusive(false);
        m_opt[0]->setChecked(false);
        m_opt[1]->setChecked(false);
        m_opt[0]->setAutoExclusive(true);
        m_opt[1]->setAutoExclusive(true);
        m_asistente.intOpcion(-1);
    } else if (m_intPaso == 3) {
        plataforma::EstadoControles estados;
        // The import handles events as it goes, so the window's controls are disabled first. The
        // progress dialog is created later, inside RealizarImportacion, and is not among them.
        estados.GuardarYDeshabilitar(*this);
        RealizarImportacion();
        estados.Restaurar();
        // There is no way back or on after an import, whatever its result; the exit button
        // remains.
        m_cmd[0]->setEnabled(false);
        m_cmd[1]->setEnabled(false);
    }
    m_booOcupado = false;
}

void F_IMPORTAR::CargarPanelProceso()
{
    // Deleting the panel deletes its labels and grids too. The pointers kept in m_contadores and
    // m_grdEntidad are then stale, and both lists are cleared below before anything reads them.
    if (m_panelProceso)
        delete m_panelProceso;
    m_panelProceso = new QWidget(m_fra[1]);
    m_filasProceso->addWidget(m_panelProceso);
    auto* lay = new QVBoxLayout(m_panelProceso);
    lay->setContentsMargins(0, 0, 0, 0);
    // Prepares the assistant's rows, which the loop below turns into one block of controls each.
    m_asistente.CargarPanelProceso();
    m_contadores.clear();
    m_grdEntidad.clear();
    const QFontMetrics fm(font());
    int i = 0;
    for (const auto& fila : m_asistente.colFilasProceso()) {
        auto* cab = new QHBoxLayout;
        auto* nombre = new QLabel(Q(fila.objEntidad->strDescripcionPlural()), m_panelProceso);
        nombre->setObjectName(QString("lblEntidad(%1)").arg(i));
        cab->addWidget(nombre, 2);
        // The order processed, correct, erroneous, rejected is also that of the headings and of
        // the values in RefrescarCuentas; change all three together.
        std::array<QLabel*, 4> c{};
        const char* nombres[4] = {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"};
        for (int k = 0; k < 4; ++k) {
            c[k] = new QLabel("0", m_panelProceso);
            c[k]->setObjectName(QString("%1(%2)").arg(nombres[k]).arg(i));
            cab->addWidget(c[k], 1);
        }
        lay->addLayout(cab);
        auto* grd = new QTableWidget(1, clsAsistenteImportacion::kMaxColumnasGrid, m_panelProceso);
        grd->setObjectName(QString("GrdEntidad(%1)").arg(i));
        grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grd->verticalHeader()->hide();
        for (int col = 0; col < clsAsistenteImportacion::kMaxColumnasGrid; ++col) {
            // A field of 10 characters with an "X" 8 pixels wide needs 10 * 8 + 12 = 92 pixels,
            // and gets more if its title or the minimum of 500 twips is wider. A field of no
            // characters gets 0.
            const auto& d = fila.colColumnas[col];
            grd->setHorizontalHeaderItem(col, new QTableWidgetItem(Q(d.strTitulo)));
            // Wide enough for the field's characters and for its whole title.
            const int ancho =
                d.lngCaracteres > 0
                    ? std::max(
                          {plataforma::TwipsAPixeles(500),
                           static_cast<int>(d.lngCaracteres) * fm.horizontalAdvance('X') + 12,
                           grd->horizontalHeader()->fontMetrics().horizontalAdvance(Q(d.strTitulo)) + 16})
                    : 0;
            grd->setColumnWidth(col, ancho);
            // A width of 0 marks a column this entity does not use. The grids have the same number
            // of columns for every entity, so the spare ones are hidden.
            grd->setColumnHidden(col, ancho == 0);
        }
        lay->addWidget(grd, 1);
        m_contadores.push_back(c);
        m_grdEntidad.push_back(grd);
        ++i;
    }
    auto* otros = new QHBoxLayout;
    auto* lblOtros = new QLabel(Q(strTextoMensaje("M_OTROS")), m_panelProceso);
    lblOtros->setObjectName("lblEntidad(99)");
    otros->addWidget(lblOtros, 2);
    // Name 2, gap 3 and counter 1 add up to the 2 + 4 of the rows above, which puts this count
    // under the rejected ones.
    otros->addStretch(3);
    m_lblOtros = new QLabel("0", m_panelProceso);
    m_lblOtros->setObjectName("lblRechazados(99)");
    otros->addWidget(m_lblOtros, 1);
    lay->addLayout(otros);
}

// The cheap part of the refresh, numbers only, which can be repeated during a run. The loop stops
// at the shorter list, so rows without labels are passed over.
void F_IMPORTAR::RefrescarCuentas()
{
    const auto& filas = m_asistente.colFilasProceso();
    for (size_t i = 0; i < filas.size() && i < m_contadores.size(); ++i) {
        const auto& f = filas[i];
        const long v[4] = {f.lngProcesados, f.lngCorrectos, f.lngErroneos, f.lngRechazados};
        for (int k = 0; k < 4; ++k)
            m_contadores[i][k]->setText(QString::number(v[k]));
    }
    if (m_lblOtros)
        m_lblOtros->setText(QString::number(m_asistente.lngOtros()));
}

// Adds the sample rows to the counts. It makes a new item for every cell, so it is called once,
// after the run, and not at each turn.
void F_IMPORTAR::RefrescarContadores()
{
    RefrescarCuentas();
    const auto& filas = m_asistente.colFilasProceso();
    for (size_t i = 0; i < filas.size() && i < m_grdEntidad.size(); ++i) {
        const auto& f = filas[i];
        auto* grd = m_grdEntidad[i];
        grd->setRowCount(std::max<int>(1, static_cast<int>(f.colFilas.size())));
        for (size_t r = 0; r < f.colFilas.size(); ++r)
            for (size_t c = 0; c < f.colFilas[r].size(); ++c) {
                auto* item = new QTableWidgetItem(Q(f.colFilas[r][c]));
                // Column c of a row takes its alignment from descriptor c, so a row must not have
                // more cells than there are descriptors.
                item->setTextAlignment(Qt::AlignVCenter |
                                       (f.colColumnas[c].booNumerica ? Qt::AlignRight : Qt::AlignLeft));
                grd->setItem(static_cast<int>(r), static_cast<int>(c), item);
            }
    }
}

void F_IMPORTAR::ProcesarFichero()
{
    // Events are handled during the run, so the buttons are switched off until it ends.
    for (auto* b : m_cmd)
        b->setEnabled(false);
    m_lblProgreso->show();
    // Override cursors are stacked: this one needs the restore at the end of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog avance(this);
    avance.setWindowTitle(windowTitle());
    avance.setMinimumWidth(plataforma::AnchoParaElTitulo(avance));
    avance.setCancelButtonText(Q(strTextoMensaje("M_CANCELAR")));
    // Progress is shown in thousandths, not bytes, which keeps the value within an int for a file
    // of whatever size.
    avance.setRange(0, 1000);
    // A run expected to take less than half a second shows no dialog.
    avance.setMinimumDuration(500);
    const auto mostrar = [&](const clsAsistenteImportacion::Progreso& p) {
        // With 3,000,000 of 12,000,000 bytes read the bar stands at 250. An empty file has a total
        // of 0 and counts as finished, which also avoids the division.
        avance.setValue(p.lngTotal > 0 ? static_cast<int>(p.lngBytes * 1000 / p.lngTotal) : 1000);
        avance.setLabelText(Q(p.strMensaje()));
        m_lblProgreso->setText(Q(p.strPorcentaje()));
        RefrescarCuentas();
        // Paints the new figures and lets a click on the cancel button arrive; without it
        // wasCanceled would not change.
        QApplication::processEvents();
    };
    Turnos turnos;
    clsAsistenteImportacion::Progreso ultimo;
    bool visto = false;
    m_asistente.fnProgreso = [&](const clsAsistenteImportacion::Progreso& p) {
        // A copy is kept of each report, because which one is the last is known only when the run
        // returns.
        ultimo = p;
        visto = true;
        if (turnos.booToca())
            mostrar(p);
        // Asked for every record, not just at turns, so a cancel is passed on with the next
        // report.
        return avance.wasCanceled();
    };
    m_asistente.ProcesarFichero();
    // The function refers to local variables of this method and must not outlive them.
    m_asistente.fnProgreso = nullptr;
    // The pass ends showing its final figures, wherever its last turn fell.
    if (visto)
        mostrar(ultimo);
    avance.reset();
    RefrescarContadores();
    // Switches all five on and then sets each one but exit by the result: no way back, the lists
    // only if they have something to show, and next only if there is data to import.
    for (auto* b : m_cmd)
        b->setEnabled(true);
    m_cmd[0]->setEnabled(false);
    m_cmd[3]->setEnabled(m_asistente.lngRechazados() > 0);
    m_cmd[4]->setEnabled(m_asistente.booHayErroneos());
    m_cmd[1]->setEnabled(m_asistente.booHayDatosImportar());
    m_lblProgreso->hide();
    QApplication::restoreOverrideCursor();
}

// Runs the import under its own progress dialog, then lists the messages and the outcome. Mostrar
// has disabled the window's controls before calling it.
void F_IMPORTAR::RealizarImportacion()
{
    m_lstErrores->clear();
    m_lbl9->setText(Q(strTextoMensaje("M_IMPORTANDO")));
    QProgressDialog avance(this);
    avance.setWindowTitle(Q(strTextoMensaje("M_IMPORTANDO")));
    // Its texts are short: the box is as wide as its title needs, or the title is cut.
    avance.setMinimumWidth(plataforma::AnchoParaElTitulo(avance));
    avance.setCancelButtonText(Q(strTextoMensaje("M_CANCELAR")));
    avance.setMinimumDuration(500);
    // Here the bar counts items, so its maximum is the number of items to import.
    avance.setRange(0, static_cast<int>(m_asistente.lngDatosImportar()));
    Turnos turnos;
    m_asistente.fnAvanceImportacion = [&](long i, long n) {
        // The last item is shown even outside a turn, so a short run still ends at its full count.
        if (turnos.booToca() || i == n) {
            avance.setValue(static_cast<int>(i));
            avance.setLabelText(QString("%1/%2").arg(i).arg(n));
            QApplication::processEvents();
        }
        return avance.wasCanceled();
    };
    m_asistente.RealizarImportacion();
    m_asistente.fnAvanceImportacion = nullptr;
    avance.reset();
    for (const auto& m : m_asistente.lstErrores())
        m_lstErrores->addItem(Q(m));
    // Makes the last message current, which brings the end of a long list into view.
    if (m_lstErrores->count() > 0)
        m_lstErrores->setCurrentRow(m_lstErrores->count() - 1);
    // A run that was cancelled or failed was undone as a whole: the user is told so.
    const char* resultado = m_asistente.booFallo()       ? "M_IMPORTACION_FALLIDA"
                            : m_asistente.booCancelada() ? "M_IMPORTACION_CANCELADA"
                                                         : "M_FINAL_IMPORTACION";
    // Failure is tested before cancelling, so a run marked as both is shown as failed.
    m_lbl9->setText(Q(strTextoMensaje(resultado)));
    // Only a failure also raises a message box; a cancel was the user's own act and the label is
    // enough.
    if (m_asistente.booFallo())
        lngMsgBox(strTextoMensaje(resultado), plataforma::vbExclamation, windowTitle().toStdString());
}

void F_IMPORTAR::Buscar()
{
    // The search starts in the folder of the file now in the box.
    const std::string carpeta = plataforma::CarpetaDe(m_txt0->text().toStdString());
    std::string elegido;
    // A caller can set this function to choose the file without a dialog.
    if (fnElegirFichero) {
        elegido = fnElegirFichero(carpeta);
    } else {
        const std::string filtro =
            strTextoMensaje("M_TODOS") + " (*)" + ";;" + strTextoMensaje("M_TEXTO") + " (*.txt)";
        elegido = plataforma::ElegirFicheroParaAbrir(this, windowTitle().toStdString(), carpeta, filtro);
    }
    // An empty answer means nothing was chosen, and the former file stays.
    if (elegido.empty())
        return;
    m_txt0->setText(Q(elegido));
    // setText does not raise textEdited, so the assistant is told here.
    m_asistente.strFichero(elegido);
    m_asistente.GuardarFichero();
}

// One button with two uses: in step 0 it edits the selected field of a custom format, in step 1 it
// shows the rejected records.
void F_IMPORTAR::Boton3()
{
    if (m_intPaso == 0) {
        if (!m_asistente.booFormatoPersonalizadoSeleccionado())
            return;
        // The assistant counts rows from 1 and Qt from 0. With no current row Qt gives -1 and fila
        // is 0, which is no field's row.
        const int fila = m_grdFormatos->currentRow() + 1;
        std::string formato, campo;
        if (!m_asistente.booCampoDeFila(fila, formato, campo))
            return;
        F_MOD_CAMPO dlg(m_ges, this);
        dlg.strEntidad =
            m_grdFormatos->item(fila - 1, 0) ? m_grdFormatos->item(fila - 1, 0)->text().toStdString() : "";
        dlg.strFormato = formato;
        dlg.strCampo = campo;
        // Loads the dialog from the entity, format and field set just above, so it must follow
        // them.
        dlg.Cargar();
        dlg.exec();
        if (dlg.booAceptar) {
            // The assistant reads its rows again before the grid is filled from them; the refresh
            // drops the old items, so the edited row is selected anew.
            m_asistente.CargarGridFormato();
            RefrescarGridFormato();
            SeleccionarFilaGrid(*m_grdFormatos, fila - 1);
        }
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    entrega::F_MOSTRAR ventana(this);
    ventana.strFichero = m_asistente.strFicheroLog();
    ventana.strIdioma = m_ges.strIdioma();
    ventana.strTitulo = strTextoMensaje("M_REGISTROS_RECHAZADOS");
    ventana.EstiloTexto();
    ventana.Cargar();
    // The wait cursor covers only the loading. It is taken off before exec, which does not return
    // until the viewer is closed.
    QApplication::restoreOverrideCursor();
    ventana.showMaximized();
    ventana.exec();
}

void F_IMPORTAR::Boton4()
{
    m_ges.objArbolErrores().MostrarVentana(&m_ges.objGestorMensajes(), true);
}

int F_IMPORTAR::MensajeSiNo(const std::string& p_strMensaje)
{
    // Answers the questions m_ges asks during its work, through the handler given to Pregunta in
    // the constructor.
    return lngMsgBox(p_strMensaje, plataforma::vbQuestion | plataforma::vbYesNo, windowTitle().toStdString());
}

int F_IMPORTAR::lngMsgBox(const std::string& p_strCaption, int p_lngParametros,
                          const std::string& p_strTitulo)
{
    // A box that cannot be shown answers 0, which is not vbYes, so a question left unasked is not
    // taken as agreed.
    return plataforma::Callar(0,
                              [&] { return plataforma::MsgBox(p_strCaption, p_lngParametros, p_strTitulo); });
}

bool F_IMPORTAR::booPuedeCerrar()
{
    // Closing in the middle of a run would destroy the controls that the run still writes to.
    if (m_booOcupado)
        return false;
    // Steps 1 and 2 hold processed data not yet imported, so the user must confirm. Steps 0 and 3
    // have nothing to lose and close at once.
    if ((m_intPaso == 1 || m_intPaso == 2) &&
        plataforma::MsgBox(strTextoMensaje("M_CONFIRMAR"), plataforma::vbQuestion | plataforma::vbYesNo,
                           windowTitle().toStdString()) != plataforma::vbYes)
        return false;
    return true;
}

void F_IMPORTAR::Salir()
{
    // Goes through closeEvent, so the button and the window's own close box follow the same
    // checks.
    close();
}

void F_IMPORTAR::closeEvent(QCloseEvent* p_evento)
{
    if (!booPuedeCerrar()) {
        p_evento->ignore();
        return;
    }
    // Widths are saved only once the closing is certain; the constructor reads them back from the
    // same section.
    GuardarAnchoColumnas(*m_grdFormatos, "Formatos", m_ges.StrFicheroINI());
    m_booActivo = false;
    // Takes back the handler that points at this window, since m_ges lives on after it.
    m_ges.Pregunta(nullptr);
    QDialog::closeEvent(p_evento);
}

} // namespace ingesta
