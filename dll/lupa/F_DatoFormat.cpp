// The field grid window, placed as designed in twips; texts from the viewer's message table.
#include "dll/lupa/F_DatoFormat.h"

#include "dll/lupa/ComposicionRegistro.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/Variant.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableWidget>

namespace lupa
{

using plataforma::TwipsAPixeles;

// Builds a tool window with a label and a three-column table, then fills both from one record. The
// constructor places the widgets, measures the space around the table and calls Cargar, which
// finds the record's format, gets its definitions and values, and turns them into rows through
// ComposicionRegistro::Filas. After that only resizing changes the layout, using the measured
// space. The widgets are children of the dialog, which deletes them.
F_DatoFormat::F_DatoFormat(clsVisor& p_objVisor, const std::string& p_strNombre,
                           const std::string& p_strRegistro, QWidget* padre)
    : QDialog(padre, Qt::Tool), m_objVisor(p_objVisor)
{
    setProperty("Tag", "M_FRM_DATOF");
    resize(TwipsAPixeles(6150), TwipsAPixeles(6405));
    m_lblLongitud = new QLabel("#", this);
    m_lblLongitud->setObjectName("lblLongitud");
    m_lblLongitud->setProperty("Tag", "M_FRM_DATOF_LBL");
    m_lblLongitud->setGeometry(TwipsAPixeles(315), TwipsAPixeles(150), TwipsAPixeles(5715),
                               TwipsAPixeles(225));
    m_grid = new QTableWidget(1, 3, this);
    m_grid->setObjectName("GridValorCampo");
    m_grid->setGeometry(TwipsAPixeles(240), TwipsAPixeles(450), TwipsAPixeles(5790), TwipsAPixeles(5505));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Measured once both sizes are set: in twips 6150 - 5790 = 360 across and 6405 - 5505 = 900
    // down. The first resize event comes only when the window is shown, so resizeEvent finds this
    // value ready.
    m_margen = size() - m_grid->geometry().size();
    Cargar(p_strNombre, p_strRegistro);
}

void F_DatoFormat::Cargar(const std::string& p_strNombre, const std::string& p_strRegistro)
{
    plataforma::Atrapar("Frm Grid Datos", [&] {
        // The messages come first because the window title and the label's text are extended
        // below, not replaced.
        m_objVisor.objGesMsg().CargarMensajes(this, "M_FRM_DATOF");
        setWindowTitle(windowTitle() + " " + QString::fromStdString(p_strNombre));
        const std::string tipo = m_objVisor.strObtenerFormato(p_strRegistro);
        plataforma::Coleccion definiciones, valores;
        m_objVisor.GesFicheros().ObtenerDatosFormato(tipo, definiciones);
        // Leaving here keeps the table's single empty row, without headings, and the label without
        // a total.
        if (!m_objVisor.GesFicheros().booFTO_CamposValoresCOL(p_strRegistro, valores, tipo))
            return;
        long total = 0;
        const auto filas = ComposicionRegistro::Filas(valores, definiciones, total);
        const bool eus = m_objVisor.strIdioma() == "E";
        m_grid->setHorizontalHeaderLabels(
            {eus ? "Eremua" : "Campo", eus ? "Luzera" : "Longitud", eus ? "Balioa" : "Valor"});
        m_grid->setColumnWidth(0, TwipsAPixeles(1600));
        m_grid->setColumnWidth(1, TwipsAPixeles(1600));
        m_grid->horizontalHeader()->setStretchLastSection(true);
        // The rows must exist before the items are set, as setItem does not add any. The table
        // then owns the items.
        m_grid->setRowCount(static_cast<int>(filas.size()));
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = static_cast<int>(i);
            m_grid->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(filas[i].strDescripcion)));
            auto* longitud = new QTableWidgetItem(QString::number(filas[i].lngLongitud));
            longitud->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            m_grid->setItem(r, 1, longitud);
            auto* valor = new QTableWidgetItem(QString::fromStdString(filas[i].strValor));
            // The cell shows the value as stored; the tooltip shows it as the listing would, so
            // "000000123456" in an amount field reads "1.234,56".
            valor->setToolTip(QString::fromStdString(filas[i].strValorEscrito));
            m_grid->setItem(r, 2, valor);
        }
        // The total is the sum of the format's field lengths, not of the lengths in the second
        // column.
        m_lblLongitud->setText(
            m_lblLongitud->text() +
            QString::fromStdString(
                plataforma::Format(plataforma::Variant(static_cast<int32_t>(total)), "#,##0") +
                (eus ? " Karaktere." : " Caracteres.")));
        if (m_grid->rowCount() > 0) {
            m_grid->selectRow(0);
            m_grid->scrollToTop();
        }
    });
}

void F_DatoFormat::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The table keeps its top left corner and takes all but the measured space; a window smaller
    // than that space leaves the table as it was.
    const QSize s = e->size() - m_margen;
    if (s.width() > 0 && s.height() > 0)
        m_grid->resize(s);
}

} // namespace lupa
