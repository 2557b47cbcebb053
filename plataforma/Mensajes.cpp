// The message sink in use and the headless recorder. Qt dialogs are chosen only when the run
// has a real display; everything else records the box and answers at once.
#include "plataforma/Mensajes.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/SumideroQt.h"

#include <QApplication>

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

bool PlataformaSinPantalla(const char* nombre)
{
    return nombre && (std::strncmp(nombre, "offscreen", 9) == 0 || std::strncmp(nombre, "minimal", 7) == 0);
}

} // namespace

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
    if (!EsHeadless()) {
        static SumideroQt dialogos;
        return dialogos;
    }
    return Grabador();
}

void EstablecerSumidero(std::shared_ptr<SumideroMensajes> sumidero)
{
    Establecido() = std::move(sumidero);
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
    // Dialogs need a widget application on a real display (the platform may also come from
    // the command line, hence the check of the running one).
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    return PlataformaSinPantalla(QGuiApplication::platformName().toUtf8().constData());
}

void Informar(const std::string& texto, const std::string& titulo)
{
    MsgBox(texto, vbInformation, titulo);
}

void InformarError(const std::exception& e, const std::string& titulo)
{
    Informar(DescripcionDe(e), titulo);
}

void InformarEnCurso(const std::string& titulo)
{
    Informar(ErrorEnCurso().Description(), titulo);
}

} // namespace plataforma
