// A list-shaped view of validation errors: groups of error items, one heading line per group
// that holds errors and one line per error, in the window's language.
#pragma once

#include "plataforma/Coleccion.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace principal
{

class F_ERRORES : public QDialog
{
  public:
    explicit F_ERRORES(QWidget* p_Padre = nullptr);
    // Each group: element 1 and 2 head it, element 3 holds its error items; the messages are
    // a code list whose entries "K_" + number carry DES_CAS and DES_EUS.
    void Inicializar(plataforma::PColeccion p_colErrores, plataforma::PColeccion p_colMensajes);
    std::string strIdioma = "C";

    // The lines of the list for these groups and messages.
    static std::vector<std::string> Lineas(const plataforma::Coleccion& p_colErrores,
                                           const plataforma::Coleccion& p_colMensajes,
                                           const std::string& p_strIdioma);
    QListWidget* lstError() const { return m_lst; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    plataforma::PColeccion m_colErrores = plataforma::NuevaColeccion();
    plataforma::PColeccion m_colMensajes = plataforma::NuevaColeccion();
    QListWidget* m_lst;
    bool m_booCargado = false;
};

} // namespace principal
