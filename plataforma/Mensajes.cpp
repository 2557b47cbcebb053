// The message sink in use and the headless recorder. Qt dialogs (registered by the widgets
// part) are chosen only when the run has a real display; everything else records the box and
// answers at once.
#include "plataforma/Mensajes.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include <cstdlib>
#include <cstring>

namespace plataforma
{

namespace
{

std::shared_ptr<SumideroMensajes>& Establecido()
{
    static std::shared_ptr<SumideroMensajes> sumidero;
    return sumidero;
}

struct Pantalla {
    SumideroMensajes& (*sumidero)() = nullptr;
    bool (*hayPantalla)() = nullptr;
};

Pantalla& Registrada()
{
    static Pantalla pantalla;
    return pantalla;
}

bool PlataformaSinPantalla(const char* nombre)
{
    return nombre && (std::strncmp(nombre, "offscreen", 9) == 0 || std::strncmp(nombre, "minimal", 7) == 0);
}

} // namespace

std::vector<int> BotonesMsg(int botones)
{
    switch (botones & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int BotonPorDefecto(int botones)
{
    const std::vector<int> lista = BotonesMsg(botones);
    const size_t indice = static_cast<size_t>((botones >> 8) & 3);
    // A default beyond the buttons there are falls back to the first, as the runtime does.
    return indice < lista.size() ? lista[indice] : lista.front();
}

int SumideroGrabador::MsgBox(const std::string& texto, int botones, const std::string& titulo)
{
    AvisoMostrado aviso;
    aviso.texto = texto;
    aviso.botones = botones;
    aviso.titulo = titulo;
    if (!m_respuestas.empty()) {
        aviso.respuesta = m_respuestas.front();
        m_respuestas.pop_front();
    } else {
        aviso.respuesta = BotonPorDefecto(botones);
    }
    m_avisos.push_back(aviso);
    return aviso.respuesta;
}

std::string SumideroGrabador::InputBox(const std::string& texto, const std::string& titulo,
                                       const std::string& porDefecto)
{
    AvisoMostrado aviso;
    aviso.texto = texto;
    aviso.botones = vbOKCancel;
    aviso.titulo = titulo;
    aviso.esEntrada = true;
    if (!m_textos.empty()) {
        aviso.respuestaTexto = m_textos.front();
        m_textos.pop_front();
    } else {
        aviso.respuestaTexto = porDefecto;
    }
    aviso.respuesta = aviso.respuestaTexto.empty() ? vbCancel : vbOK;
    m_avisos.push_back(aviso);
    return aviso.respuestaTexto;
}

int MsgBox(const std::string& texto, int botones, const std::string& titulo)
{
    return Sumidero().MsgBox(texto, botones, titulo);
}

std::string InputBox(const std::string& texto, const std::string& titulo, const std::string& porDefecto)
{
    return Sumidero().InputBox(texto, titulo, porDefecto);
}

SumideroMensajes& Sumidero()
{
    if (const auto& establecido = Establecido())
        return *establecido;
    if (!EsHeadless())
        return Registrada().sumidero();
    return Grabador();
}

void EstablecerSumidero(std::shared_ptr<SumideroMensajes> sumidero)
{
    Establecido() = std::move(sumidero);
}

std::shared_ptr<SumideroMensajes> SumideroEstablecido()
{
    return Establecido();
}

SumideroGrabador& Grabador()
{
    static SumideroGrabador grabador;
    return grabador;
}

bool EsHeadless()
{
    const char* headless = std::getenv("KV_HEADLESS");
    if (headless && *headless && std::strcmp(headless, "0") != 0)
        return true;
    if (PlataformaSinPantalla(std::getenv("QT_QPA_PLATFORM")))
        return true;
    // Dialogs need the widgets part, and a widget application on a real display (the platform
    // may also come from the command line, hence the widgets part's check of the running one).
    const Pantalla& pantalla = Registrada();
    return !pantalla.sumidero || !pantalla.hayPantalla || !pantalla.hayPantalla();
}

void RegistrarSumideroPantalla(SumideroMensajes& (*sumidero)(), bool (*hayPantalla)())
{
    Registrada() = Pantalla{sumidero, hayPantalla};
}

void Informar(const std::string& texto, const std::string& titulo)
{
    MsgBox(texto, vbInformation, titulo);
}

void InformarError(const std::exception& e, const std::string& titulo)
{
    Informar(DescripcionDe(e), titulo);
}

void InformarEnCurso(std::string_view titulo)
{
    Informar(ErrorEnCurso().Description(), std::string(titulo));
}

} // namespace plataforma
