// Records what the data-file loop handed the outputs (the presenter, each declaration in order
// with its declarant's values and its diskette lines, the origin of the file) in memory and,
// when given a path, as a UTF-8 journal (for the tests that run the program); then hands every call on
// to the real outputs when given them. Without them it is a stand-in that produces nothing.
#pragma once

#include "print_module/iSalidasPresentacion.h"

#include <memory>
#include <string>
#include <vector>

namespace modimp
{

class clsSalidasGrabadas : public iSalidasPresentacion
{
  public:
    struct Declaracion {
        int numero = 0;
        std::string referencia;
        std::vector<std::pair<std::string, std::string>> valores; // declarant's properties
        std::vector<std::string> registros;                       // diskette lines, in order
        std::vector<std::string> barras; // barcode lines as written (host characters), when read
    };

    explicit clsSalidasGrabadas(std::string p_strDiario = {},
                                std::shared_ptr<iSalidasPresentacion> p_objSalidas = nullptr);

    // Where the program keeps a journal of what a run handed its outputs: only a test asks for
    // one, through KV_PRUEBAS_DIARIO_SALIDAS; "" (none) otherwise.
    static std::string strFicheroDiario();

    bool booInicializar(clsPresentacion& p_objPresentacion) override;
    bool booAsignarValoresPorDefecto(clsPresentacion& p_objPresentacion) override;
    bool booValidar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booValidarEjercicioPeriodoXML(clsPresentacion& p_objPresentacion,
                                       plataforma::Coleccion& p_colErrores) override;
    bool booComprobar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booObtenerInternet(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booSeleccionarUnidad(clsPresentacion& p_objPresentacion, bool& p_booCancelado) override;
    bool booObtenerSalidas(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores) override;
    bool booLineasDeBarras(clsPresentacion& p_objPresentacion) override;
    bool booConfirmar(clsPresentacion& p_objPresentacion) override;
    void Deshacer(clsPresentacion& p_objPresentacion) override;
    void Terminar(clsPresentacion& p_objPresentacion) override;

    // What was recorded.
    std::string strSalida; // "DISCO" or "INTERNET"; empty when no output was asked for
    std::string strOrigen; // the origin every output of the run carries
    std::vector<std::pair<std::string, std::string>> colPresentador;
    std::vector<Declaracion> colDeclaraciones;
    std::vector<std::string> colLlamadas; // the operations called, in order

    // Reads back each declaration's diskette lines (a benchmark of the loading leaves them).
    bool booLeerRegistros = true;
    // Reads back each declaration's barcode lines too; the journal does not carry them.
    bool booLeerBarras = false;
    // Answers the next call of booSeleccionarUnidad as a cancel.
    bool booCancelarUnidad = false;

  private:
    bool booGrabar(clsPresentacion& p_objPresentacion, const std::string& p_strSalida);

    std::string m_strDiario;
    std::shared_ptr<iSalidasPresentacion> m_objSalidas;
};

} // namespace modimp
