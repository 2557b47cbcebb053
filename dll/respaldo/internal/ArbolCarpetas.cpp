// The folder tree of the backup windows.
#include "dll/respaldo/internal/ArbolCarpetas.h"

#include "plataforma/Twips.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace respaldo
{

// Lays out the controls and the folder tree of the backup windows. PrepararArbolCarpetas has to
// give the tree its model before AbrirCarpeta runs, because AbrirCarpeta selects and expands by
// indexes of that same model; after that a connection keeps the chosen folder in view while the
// model goes on loading.
void Situar(QWidget* w, int izquierda, int arriba, int ancho, int alto)
{
    w->setGeometry(plataforma::TwipsAPixeles(izquierda), plataforma::TwipsAPixeles(arriba),
                   plataforma::TwipsAPixeles(ancho), plataforma::TwipsAPixeles(alto));
}

void PrepararArbolCarpetas(QTreeView* arbol, QFileSystemModel* modelo)
{
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modelo->setRootPath("/");
    arbol->setModel(modelo);
    for (int c = 1; c < modelo->columnCount(); ++c)
        arbol->hideColumn(c);
    arbol->header()->hide();
}

void AbrirCarpeta(QTreeView* arbol, QFileSystemModel* modelo, const QString& carpeta)
{
    const QModelIndex i = modelo->index(carpeta);
    arbol->setCurrentIndex(i);
    // A row shows only when its ancestors are expanded, so the walk climbs from the parent to the
    // root, where the index turns invalid.
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        arbol->expand(p);
    arbol->scrollTo(i, QAbstractItemView::PositionAtCenter);
    // The model reads folders as it goes; keep the chosen one in sight as they arrive.
    QObject::connect(modelo, &QFileSystemModel::directoryLoaded, arbol, [arbol, modelo, carpeta] {
        const QModelIndex j = modelo->index(carpeta);
        // Once the user has picked another folder, later loads leave the scrolling alone.
        if (arbol->currentIndex() == j)
            arbol->scrollTo(j, QAbstractItemView::PositionAtCenter);
    });
}

} // namespace respaldo
