// The Qt window of the destination dialog over frmSeleccionarUnidad.
#pragma once

#include <QDialog>

namespace rumbo
{

class frmSeleccionarUnidad;

class VistaSeleccionarUnidad : public QDialog
{
  public:
    explicit VistaSeleccionarUnidad(frmSeleccionarUnidad& p_frm);
};

} // namespace rumbo
