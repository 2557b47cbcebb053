// The program description: the model's title and description in Basque and in Castilian side
// by side, and one button.
#pragma once

#include <QDialog>

#include <string>

namespace principal
{

class F_ESCUDO : public QDialog
{
  public:
    explicit F_ESCUDO(QWidget* p_Padre = nullptr);

    std::string strTituloCas = "Descripción Modelo - XXX";
    std::string strMsgCas1 =
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su "
        "declaración de .... - Modelo ....";
    std::string strMsgCas2 =
        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo "
        "caso, prevalecerá esta.";
    std::string strTituloEus = "Ereduaren Descripzioa - XXX";
    std::string strMsgEus1 = "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.";
    std::string strMsgEus2 = "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.";

  protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace principal
