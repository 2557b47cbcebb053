// Driving the import wizard's window as a user would, for the tests that run it offscreen:
// the first step's choices, and the counters of the processing step.
#pragma once

#include "dll/ingesta/F_IMPORTAR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace prueba
{

// The file, the first format, the character set (0 ANSI, 1 ASCII) and every entity it offers.
inline void ElegirFicheroYDatos(ingesta::F_IMPORTAR& w, const std::string& fichero, int juego)
{
    w.fnElegirFichero = [fichero](const std::string&) { return fichero; };
    w.findChild<QPushButton*>("cmdBuscar")->click();
    w.cboFormato()->setCurrentIndex(0);
    w.cboJuego()->setCurrentIndex(juego);
    emit w.cboJuego()->activated(juego);
    for (int n = 0; n < 3; ++n)
        if (w.chkDatos(n)->isEnabled() && !w.chkDatos(n)->isChecked())
            w.chkDatos(n)->click();
}

// A counter of the processing step: "lblProcesados", "lblCorrectos", "lblErroneos" or
// "lblRechazados" of an entity's row (99 the lines no entity took).
inline long Contador(ingesta::F_IMPORTAR& w, const char* nombre, int fila)
{
    return w.findChild<QLabel*>(QString("%1(%2)").arg(nombre).arg(fila))->text().toLong();
}

} // namespace prueba
