// The bindings of one screen (its INTERFACES_PAN rows) and the one transfer routine that moves
// values along them: formats to controls, instances to controls and back, instances to a grid
// line or to a printed list.
#pragma once

#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"

#include <QObject>
#include <QWidget>

#include <string>

namespace ventanas
{

class clsFormato;
class clsGestorPantallas;

class clsInterfazPantalla : public plataforma::Objeto
{
  public:
    enum class Modo : int { PAN_INI = 0, MEM_PAN = 1, PAN_MEM = 2, MEM_GRID = 3, MEM_LIST = 4 };

    const std::string& strKey() const { return strPantalla; }

    std::string strMEM_GRID(plataforma::Coleccion& p_Valores, moldes::clsgestorObjetos& p_GestorObjetos,
                            clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma);
    void MEM_LIST(plataforma::Coleccion& p_Valores, moldes::clsgestorObjetos& p_GestorObjetos,
                  clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma,
                  plataforma::Coleccion* p_colValoresListado);
    bool booPAN_INI(QWidget* p_Form, moldes::clsgestorObjetos& p_GestorObjetos,
                    const std::string& p_strIdioma);
    bool booMEM_PAN(QWidget* p_Form, plataforma::Coleccion& p_Valores,
                    moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    // A screen text that does not convert, or is longer than its field, is refused with a box,
    // the focus goes to its control and the instance keeps its old value; the answer is false.
    bool booPAN_MEM(QWidget* p_Form, plataforma::Coleccion& p_Valores,
                    moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    bool booObtenerControl(QWidget* p_Form, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                           QObject*& p_Control);

    // Not owned: the manager that loaded this screen.
    clsGestorPantallas* GestorPantallas = nullptr;
    // Binding rows (8 texts each), keyed by field key.
    plataforma::Coleccion Controles;
    std::string strPantalla;

  private:
    bool Transferir(QWidget* p_Form, plataforma::Coleccion* p_Valores,
                    moldes::clsgestorObjetos& p_GestorObjetos, Modo p_Modo, std::string& p_strLinea,
                    const std::string& p_strIdioma, plataforma::Coleccion* p_colLista);
    void CompletarFormato(const std::string& p_strFormato, const std::string& p_strObjeto,
                          const std::string& p_strPropiedad, moldes::clsgestorObjetos& p_GestorObjetos,
                          clsFormato& p_Fto);
};

using PInterfazPantalla = std::shared_ptr<clsInterfazPantalla>;

} // namespace ventanas
