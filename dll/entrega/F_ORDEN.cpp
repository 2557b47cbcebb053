// The sort order dialog. Each line carries its field's position as item data, as designed.
#include "dll/entrega/F_ORDEN.h"

#include "dll/entrega/clsGesMSG.h"
#include "dll/entrega/clsOrden.h"
#include "dll/entrega/internal/Colocar.h"

#include <QGroupBox>
#include <QLabel>

namespace entrega
{

// Builds the two lists and the buttons and sends each click to the logic. The lists start empty
// and change only through Listas, so moving a field means the logic calls back with new contents.
F_ORDEN::F_ORDEN(clsOrden& p_Logica, QWidget* p_Padre) : QDialog(p_Padre), m_Logica(p_Logica)
{
    setObjectName("F_ORDEN");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Definición de la ordenación de la lista _"));
    // The message codes are kept in the Tag property. The window's own code is the same one that
    // Traducir passes to CargarMensajes, so the two must change together.
    setProperty("Tag", "M_FORM_ORDEN");
    resize(plataforma::TwipsAPixeles(7100), plataforma::TwipsAPixeles(4485));
    auto* fra = new QGroupBox(this);
    // The lists are wide enough for the longest field name ("Número de rectificaciones").
    Colocar(fra, 90, 30, 6920, 3585);
    // Makes a heading inside the group box. Only the horizontal position varies, and 120 and 3900
    // match the left edges of the lists below.
    auto cabecera = [&](const char* nombre, const char* texto, const char* tag, int x) {
        auto* l = new QLabel(QString::fromUtf8(texto), fra);
        l->setObjectName(nombre);
        l->setProperty("Tag", tag);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(
            "font-weight: bold; font-size: 8pt; background-color: #ffffc0; border: 1px solid #808080;");
        Colocar(l, x, 120, 2900, 480);
    };
    cabecera("lblDisponibles", "Campos Diponibles _", "M_LISTA_DISP", 120);
    cabecera("lblOrden", "Campos por los que se ordenará la lista _", "M_LISTA_ORDEN", 3900);
    m_lstDisponibles = new QListWidget(fra);
    m_lstDisponibles->setObjectName("lstDisponibles");
    Colocar(m_lstDisponibles, 120, 630, 2900, 2865);
    m_lstOrden = new QListWidget(fra);
    m_lstOrden->setObjectName("lstOrden");
    for (QListWidget* l : {m_lstDisponibles, m_lstOrden})
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Colocar(m_lstOrden, 3900, 630, 2900, 2865);
    // The buttons stand 600 twips apart, at 900, 1500, 2100 and 2700, and are named cmdMover(0) to
    // cmdMover(3) in the order of the texts.
    int y = 900;
    int i = 0;
    for (const char* texto : {">", ">>", "<", "<<"}) {
        auto* b = new QPushButton(texto, fra);
        b->setObjectName(QString("cmdMover(%1)").arg(i));
        Colocar(b, 3150, y, 615, 420);
        y += 600;
        // i is captured by value, so each button keeps its own number. Captured by reference, it
        // would refer to a variable that no longer exists when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] {
            switch (i) {
            case 0:
                m_Logica.Agregar();
                break;
            case 1:
                m_Logica.AgregarTodos();
                break;
            case 2:
                m_Logica.Quitar();
                break;
            default:
                m_Logica.QuitarTodos();
            }
        });
        ++i;
    }
    auto* salir = new QPushButton("&Salir _", this);
    salir->setObjectName("cmdSalir");
    salir->setProperty("Tag", "M_SALIR");
    Colocar(salir, 5690, 3720, 1320, 420);
    connect(salir, &QPushButton::clicked, this, [this] { m_Logica.Salir(); });
}

void F_ORDEN::Traducir(clsGesMSG& p_Mensajes)
{
    p_Mensajes.CargarMensajes(this, "M_FORM_ORDEN");
}

// Rebuilds both lists from scratch, which also drops the selection. The loop pairs each widget
// with a pointer to its lines, so the lines themselves are not copied.
void F_ORDEN::Listas(const Lineas& p_Disponibles, const Lineas& p_Orden)
{
    for (auto [lista, lineas] :
         {std::pair{m_lstDisponibles, &p_Disponibles}, std::pair{m_lstOrden, &p_Orden}}) {
        lista->clear();
        for (const auto& [texto, numero] : *lineas) {
            auto* item = new QListWidgetItem(QString::fromStdString(texto), lista); // owned by the list
            // The number travels with the item, since the row alone changes as fields move between
            // the lists.
            item->setData(Qt::UserRole, static_cast<qlonglong>(numero));
        }
    }
}

// Gives the row, counted from 0 in the order last passed to Listas, or -1. A list can have a
// current item that is not selected, so both conditions are tested; an empty list has no current
// item and gives -1.
int F_ORDEN::intSeleccionDisponible() const
{
    return m_lstDisponibles->currentItem() && m_lstDisponibles->currentItem()->isSelected()
               ? m_lstDisponibles->currentRow()
               : -1;
}

// Same rule as for the available fields, applied to the sort fields.
int F_ORDEN::intSeleccionOrden() const
{
    return m_lstOrden->currentItem() && m_lstOrden->currentItem()->isSelected() ? m_lstOrden->currentRow()
                                                                                : -1;
}

void F_ORDEN::Mostrar()
{
    // Runs modally until Cerrar accepts the dialog or the user dismisses it.
    exec();
}

void F_ORDEN::Cerrar()
{
    accept();
}

} // namespace entrega
