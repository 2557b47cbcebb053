// The viewer window, placed as designed in twips, with its texts from the viewer's message
// table. The last file shown is remembered in the viewer's settings and loaded on opening.
#include "dll/lupa/F_PANTALLA_VISOR.h"

#include "dll/lupa/F_DatoFormat.h"
#include "dll/lupa/ListadoVisor.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Ini.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"
#include "plataforma/Variant.h"
#include "plataforma/gui/DialogoFicheros.h"
#include "plataforma/gui/EstadoControles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace lupa
{

using plataforma::TwipsAPixeles;

namespace
{

void Situar(QWidget* w, int izquierda, int arriba, int ancho, int alto)
{
    w->setGeometry(TwipsAPixeles(izquierda), TwipsAPixeles(arriba), TwipsAPixeles(ancho),
                   TwipsAPixeles(alto));
}

constexpr qint64 kMsEntreTurnos = 250;

// A tree node that keeps no string of its own: its text and its line's position are read from
// the window's blocks (a file of a million records makes a million nodes).
class NodoArbol final : public QTreeWidgetItem
{
  public:
    explicit NodoArbol(const char* p_Datos) : QTreeWidgetItem(UserType), m_datos(p_Datos)
    {
        // No node gets children once the tree is shown; a parent loses the mark with its first.
        setFlags(flags() | Qt::ItemNeverHasChildren);
    }
    QVariant data(int columna, int rol) const override
    {
        if (columna == 0 && (rol == Qt::DisplayRole || rol == Qt::EditRole)) {
            uint32_t largo;
            std::memcpy(&largo, m_datos + sizeof(int64_t), sizeof largo);
            return QString::fromUtf8(m_datos + sizeof(int64_t) + sizeof largo, static_cast<qsizetype>(largo));
        }
        if (columna == 0 && rol == Qt::UserRole) {
            int64_t posicion;
            std::memcpy(&posicion, m_datos, sizeof posicion);
            return QVariant::fromValue<qlonglong>(posicion);
        }
        return QTreeWidgetItem::data(columna, rol);
    }

  private:
    const char* m_datos; // the position, the text's length, the text
};

} // namespace

struct F_PANTALLA_VISOR::Textos {
    static constexpr size_t kBloque = 1 << 20;
    std::vector<std::unique_ptr<char[]>> bloques;
    char* libre = nullptr; // the unused end of the last block
    size_t quedan = 0;

    // Where a node's position and text are kept for as long as the tree holds them.
    const char* Guardar(int64_t p_lngPosicion, std::string_view p_strTexto)
    {
        const auto largo = static_cast<uint32_t>(p_strTexto.size());
        const size_t n = sizeof p_lngPosicion + sizeof largo + largo;
        if (n > quedan) {
            quedan = std::max(n, kBloque);
            bloques.push_back(std::make_unique_for_overwrite<char[]>(quedan));
            libre = bloques.back().get();
        }
        char* p = libre;
        std::memcpy(p, &p_lngPosicion, sizeof p_lngPosicion);
        std::memcpy(p + sizeof p_lngPosicion, &largo, sizeof largo);
        std::memcpy(p + sizeof p_lngPosicion + sizeof largo, p_strTexto.data(), largo);
        libre += n;
        quedan -= n;
        return p;
    }
};

namespace
{

std::string Miles(int64_t n)
{
    return plataforma::Format(plataforma::Variant(static_cast<double>(n)), "#,##0");
}

} // namespace

F_PANTALLA_VISOR::F_PANTALLA_VISOR(clsVisor& p_objVisor, QWidget* padre)
    : QDialog(padre), m_objVisor(p_objVisor), m_cargador(p_objVisor)
{
    setProperty("Tag", "M_FRM_ARCHIVOS");
    // Wide enough for the longest caption of either language beside its button.
    resize(TwipsAPixeles(9705), TwipsAPixeles(4830));
    m_arbol = new QTreeWidget(this);
    m_arbol->setObjectName("Arbol");
    m_arbol->setHeaderHidden(true);
    Situar(m_arbol, 120, 240, 6345, 4125);
    m_lblFichero = new QLabel("...", this);
    m_lblFichero->setObjectName("lblFichero");
    Situar(m_lblFichero, 120, 4410, 6345, 240);
    const struct {
        int arriba, lblIzq, lblArriba;
        const char* tag;
        QStyle::StandardPixmap icono;
    } botones[4] = {{180, 450, 270, "M_LBLBUSCAR", QStyle::SP_DialogOpenButton},
                    {705, 450, 795, "M_LBLMOSTRAR", QStyle::SP_FileDialogContentsView},
                    {2160, 510, 2220, "M_LBLIMPRIMIR", QStyle::SP_DialogSaveButton},
                    {1215, 450, 1305, "M_LBLSALIR", QStyle::SP_DialogCloseButton}};
    const int etiqueta[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        m_cmd[i]->setIcon(style()->standardIcon(botones[i].icono));
        Situar(m_cmd[i], 6585, 120 + botones[i].arriba, 375, 390);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        QLabel*& l = m_lbl[etiqueta[i]];
        l = new QLabel(this);
        l->setObjectName(QString("Lbl(%1)").arg(etiqueta[i]));
        l->setProperty("Tag", botones[i].tag);
        Situar(l, 6585 + botones[i].lblIzq, 120 + botones[i].lblArriba, 2600, 240);
    }
    plataforma::Atrapar("Form load", [&] {
        m_objVisor.objGesMsg().CargarMensajes(this, "M_FRM_ARCHIVOS");
        if (!m_objVisor.strFicheroConfiguracion().empty()) {
            const std::string ultimo = plataforma::Trim(plataforma::GetPrivateProfileString(
                "Visor", "Fichero", "", 256, m_objVisor.strFicheroConfiguracion()));
            if (plataforma::ExisteFichero(ultimo))
                m_lblFichero->setText(QString::fromStdString(ultimo));
        }
    });
}

F_PANTALLA_VISOR::~F_PANTALLA_VISOR()
{
    // The nodes point into the texts: they go first.
    m_arbol->clear();
}

void F_PANTALLA_VISOR::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_booActivado)
        return;
    m_booActivado = true;
    const std::string ultimo = m_lblFichero->text().toStdString();
    if (plataforma::ExisteFichero(ultimo))
        CargarArbol(ultimo);
}

void F_PANTALLA_VISOR::closeEvent(QCloseEvent* e)
{
    if (m_booOcupado) {
        e->ignore();
        return;
    }
    m_cargador.BorrarFicheroDescomprimido();
    m_booActivo = false;
    QDialog::closeEvent(e);
}

void F_PANTALLA_VISOR::CargarArbol(const std::string& p_strRuta)
{
    m_booOcupado = true;
    plataforma::EstadoControles estado;
    estado.GuardarYDeshabilitar(*this);
    m_lblFichero->setText(QString::fromStdString(p_strRuta));
    m_arbol->clear();
    m_textos.reset();
    QProgressDialog progreso(QString::fromStdString(m_objVisor.strMensaje("M_CONFIGURACION")),
                             QString::fromStdString(m_objVisor.strMensaje("M_CANCELAR")), 0, 100, this);
    progreso.setWindowTitle(QString::fromStdString(m_objVisor.strMensaje("M_CONFIGURACION")));
    progreso.setMinimumDuration(500);
    // The dialog and the window's events take their turn a few times a second, not at every
    // line: repainting per line cost more than reading the file.
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultimoTurno = -kMsEntreTurnos;
    // The nodes are joined before the tree holds them, so that it lays them out once.
    m_textos = std::make_unique<Textos>();
    std::vector<QTreeWidgetItem*> hechos; // by number, while children may still come
    QList<QTreeWidgetItem*> arriba;
    const auto alNodo = [&](const NodoLeido& n) {
        auto* item = new NodoArbol(m_textos->Guardar(n.lngPosicion, n.strTexto));
        QTreeWidgetItem* padre = n.lngPadre >= 1 && n.lngPadre <= static_cast<int64_t>(hechos.size())
                                     ? hechos[n.lngPadre - 1]
                                     : nullptr;
        if (!padre) {
            arriba.append(item);
        } else {
            if (padre->childCount() == 0)
                padre->setFlags(padre->flags() & ~Qt::ItemNeverHasChildren);
            padre->addChild(item);
        }
        hechos.push_back(item);
    };
    const bool valido = m_cargador.booCargar(p_strRuta, alNodo, [&](int64_t leidos, int64_t total) {
        if (reloj.elapsed() - ultimoTurno >= kMsEntreTurnos || leidos >= total) {
            ultimoTurno = reloj.elapsed();
            progreso.setMaximum(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
            progreso.setValue(static_cast<int>(std::min<int64_t>(leidos, INT32_MAX)));
            progreso.setLabelText(QString::fromStdString(Miles(leidos) + " / " + Miles(total) + " Bytes."));
            QCoreApplication::processEvents();
        }
        if (fnAlAvanzar)
            fnAlAvanzar();
        return !progreso.wasCanceled();
    });
    progreso.close();
    hechos = {};
    if (!valido) {
        qDeleteAll(arriba); // with their children
        arriba.clear();
    }
    m_arbol->addTopLevelItems(arriba);
    // Every node expanded: those with children are, and the rest are marked as never having any,
    // so that the view keeps no expanded mark for each of them.
    m_arbol->expandAll();
    estado.Restaurar();
    m_booOcupado = false;
}

std::string F_PANTALLA_VISOR::strBuscarArchivo(const std::string& p_strActual)
{
    return plataforma::Atrapar("Buscar Archivo", std::string(), [&] {
        const std::string carpeta = plataforma::CarpetaDe(plataforma::Trim(p_strActual));
        const std::string filtro =
            m_objVisor.strMensaje("M_TIPO_INT") + " (" + m_objVisor.strMascaraFicInternet() + ");;" +
            m_objVisor.strMensaje("M_TIPO_DIS") + " (" + m_objVisor.strMascaraFicDisquete() + ")";
        if (fnElegirFichero)
            return fnElegirFichero(filtro, carpeta);
        const std::string segundo = QString::fromStdString(filtro).split(";;").value(1).toStdString();
        return plataforma::ElegirFicheroParaAbrir(this, "", carpeta, filtro, segundo);
    });
}

void F_PANTALLA_VISOR::MostrarRegistro()
{
    QTreeWidgetItem* item = m_arbol->currentItem();
    if (!item) {
        plataforma::MsgBox(m_objVisor.strMensaje("M_ERR_TREE"), plataforma::vbInformation,
                           windowTitle().toStdString());
    } else {
        const std::string registro = m_cargador.strLeerRegistro(item->data(0, Qt::UserRole).toLongLong());
        F_DatoFormat grid(m_objVisor, item->text(0).toStdString(), registro, this);
        grid.exec();
    }
    m_arbol->setFocus();
}

void F_PANTALLA_VISOR::Cmd_Click(int indice)
{
    plataforma::Atrapar("Click Boton", [&] {
        switch (indice) {
        case 0: {
            const std::string elegido = strBuscarArchivo(m_lblFichero->text().toStdString());
            if (!elegido.empty())
                CargarArbol(elegido);
            break;
        }
        case 1:
            MostrarRegistro();
            break;
        case 2:
            if (m_arbol->topLevelItemCount() > 0)
                ListadoVisor::booImprimir(ListadoVisor::Lineas(m_objVisor, m_cargador.Registros()));
            break;
        case 3:
            close();
            break;
        }
    });
}

} // namespace lupa
