// What the declaration windows are given when they are opened: the two databases, the
// program's INI file, the edit dialogs, the locks, the presentation run and the place
// where a new window is shown.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "main/arranque/iBloqueos917.h"
#include "main/declaraciones/iEdicionListas.h"
#include "main/declaraciones/iPresentarDeclaracion.h"

#include <QWidget>

#include <functional>
#include <string>

namespace principal
{

struct ServiciosListas {
    deposito::PBaseDatos bdDatos;        // TR917_BDE.mdb
    deposito::PBaseDatos bdDefiniciones; // TR917_BDL.mdb
    std::string strFicheroINI;
    iEdicionListas* edicion = nullptr;
    iBloqueos917* bloqueo = nullptr;
    iPresentarDeclaracion* presentar = nullptr;
    // Shows a window the others open (an MDI child in the program); by default on its own.
    std::function<void(QWidget*)> Mostrar = [](QWidget* w) { w->show(); };
};

} // namespace principal
