// The one message sink: every message box and input box of the system goes through here.
// With a display it shows Qt dialogs; headless runs (tests, CI, QT_QPA_PLATFORM=offscreen,
// KV_HEADLESS=1) record each box and answer from a script, never blocking.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace plataforma
{

// Buttons, icons and answers with the runtime's numbers.
enum BotonesMsg : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum RespuestaMsg : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

struct AvisoMostrado {
    std::string texto;
    int botones = vbOKOnly;
    std::string titulo;
    int respuesta = vbOK;
    bool esEntrada = false;     // an input box
    std::string respuestaTexto; // what an input box answered
};

class SumideroMensajes
{
  public:
    virtual ~SumideroMensajes() = default;
    virtual int MsgBox(const std::string& texto, int botones, const std::string& titulo) = 0;
    // Answers the typed text, or "" when cancelled.
    virtual std::string InputBox(const std::string& texto, const std::string& titulo,
                                 const std::string& porDefecto) = 0;
};

// Headless sink: records every box; answers from the queued answers, else the default
// button (the first, or the one vbDefaultButton2/3 names); input boxes answer queued texts,
// else their default.
class SumideroGrabador : public SumideroMensajes
{
  public:
    int MsgBox(const std::string& texto, int botones, const std::string& titulo) override;
    std::string InputBox(const std::string& texto, const std::string& titulo,
                         const std::string& porDefecto) override;

    void Responder(int respuesta) { m_respuestas.push_back(respuesta); }
    void ResponderTexto(std::string texto) { m_textos.push_back(std::move(texto)); }
    const std::vector<AvisoMostrado>& Avisos() const { return m_avisos; }
    void Limpiar()
    {
        m_avisos.clear();
        m_respuestas.clear();
        m_textos.clear();
    }

  private:
    std::vector<AvisoMostrado> m_avisos;
    std::deque<int> m_respuestas;
    std::deque<std::string> m_textos;
};

int MsgBox(const std::string& texto, int botones = vbOKOnly, const std::string& titulo = {});
std::string InputBox(const std::string& texto, const std::string& titulo = {},
                     const std::string& porDefecto = {});

// How every library reports a trapped failure: a box with the information icon and the title
// of the routine's task.
void Informar(const std::string& texto, const std::string& titulo);
void InformarError(const std::exception& e, const std::string& titulo);

// The answers of the buttons of a MsgBox button set, in the order the default-button bits count.
std::vector<int> BotonesMsg(int botones);
// The answer of the default button of a MsgBox button set (vbDefaultButton2/3 bits included).
int BotonPorDefecto(int botones);

// The sink in use: the dialog sink of the widgets part (plataforma_gui) when a program links
// it, a QApplication with a display exists and the run is not headless; else the process-wide
// recorder.
SumideroMensajes& Sumidero();
void EstablecerSumidero(std::shared_ptr<SumideroMensajes> sumidero); // nullptr: back to default
// The sink EstablecerSumidero set, or nullptr when the default is in use.
std::shared_ptr<SumideroMensajes> SumideroEstablecido();
// The process-wide recorder (what headless runs use); tests read and script it.
SumideroGrabador& Grabador();
bool EsHeadless();

// How the widgets part offers its dialogs without the core depending on widgets: the sink of
// runs with a display, and whether this run has one. Registered once, at start-up.
void RegistrarSumideroPantalla(SumideroMensajes& (*sumidero)(), bool (*hayPantalla)());

} // namespace plataforma
