// What the two backup windows share: placing a control by its design in twips, and a folder
// tree that opens on a folder once the file system model has read its way down to it.
#pragma once

#include <QString>

class QFileSystemModel;
class QTreeView;
class QWidget;

namespace respaldo
{

void Situar(QWidget* w, int izquierda, int arriba, int ancho, int alto);
// A tree of folders only, from the root, with its name column alone.
void PrepararArbolCarpetas(QTreeView* arbol, QFileSystemModel* modelo);
void AbrirCarpeta(QTreeView* arbol, QFileSystemModel* modelo, const QString& carpeta);

} // namespace respaldo
