// The pick list: a modal window in which the user picks one entry of a code list by its code
// or its description, in Castilian or Basque.
#pragma once

#include "plataforma/Coleccion.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdint>
#include <string>

namespace ventanas
{

class F_LISTA : public QDialog
{
  public:
    F_LISTA();

    int32_t lngAlto = 0;  // twips; 0 keeps the designed height
    int32_t lngAncho = 0; // twips; 0 keeps the designed width
    std::string strTitulo = "Keltoriako Kontseilua";
    std::string strDescripcionOption1;
    std::string strDescripcionOption2;
    std::string strIdioma = "C";
    // Not owned: entries with CODIGO, DES_CAS and DES_EUS, read by position.
    const plataforma::Coleccion* Lista = nullptr;
    bool booAceptar = false;
    std::string strCodigo;
    std::string strDescripcion;
    bool booOrdenable = true;

    // Sorts the rows by column 0 (code) or 1 (description): numbers as numbers, else as text.
    void Ordenar(int p_intColumna);
    void Aceptar();
    void Cancelar();
    QTableWidget* grdLista() const { return m_grd; }

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Home and End on the grid go to its first and last row.
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Cargar();

    QTableWidget* m_grd;
    QRadioButton* m_opt[2];
    QPushButton* m_cmd[2];
    std::string m_strCampoDescripcion = "DES_CAS";
    bool m_booCargado = false;
    QSize m_tamDiseno;
};

} // namespace ventanas
