// The list windows' edit requests served by the edit windows, one modal window at a time.
#include "main/declaraciones/EdicionListasVentanas.h"

#include "main/edicion/F_DECLARANTE.h"
#include "main/edicion/F_NIF.h"
#include "main/edicion/F_OPERACION.h"
#include "main/edicion/F_PERIODO.h"
#include "main/edicion/F_RECTIFICACION.h"
#include "main/edicion/clsEdicionDatos.h"
#include "plataforma/Espera.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QEventLoop>
#include <QPointer>

namespace principal
{

namespace
{

using plataforma::Coleccion;

// Opens a window through its entry point and waits, without spinning, until it has closed
// (or was never opened); the answer is what p_Leer made of it on closing.
template <class Ventana, class Respuesta, class Abrir>
std::optional<Respuesta> Esperar(Abrir p_Abrir, std::function<std::optional<Respuesta>(Ventana&)> p_Leer)
{
    // A headless run never waits for a window: it is left open to its script, and the list
    // is not told what it saved.
    if (plataforma::VentanasSinEspera()) {
        // The callback passed here is an empty std::function, so no reference to this frame's
        // locals can outlive the return below.
        p_Abrir(std::function<void(Ventana&)>{});
        // The list reads this empty answer in the same way as a window closed without saving.
        return std::nullopt;
    }
    // Stays empty unless the closing callback fills it, so every way out that skips the callback
    // answers "nothing saved".
    std::optional<Respuesta> respuesta;
    QEventLoop bucle;
    bool cerrada = false;
    // The lambda writes to respuesta, cerrada and bucle by reference. That holds because this
    // function stays on the stack, inside bucle.exec(), until the window has closed or been
    // destroyed.
    QPointer<Ventana> ventana = p_Abrir(std::function<void(Ventana&)>([&](Ventana& v) {
        respuesta = p_Leer(v);
        cerrada = true;
        bucle.quit();
    }));
    // A window that closed while p_Abrir was still running has already called quit() on a loop
    // that was not yet running, which has no effect. Without the cerrada test the exec() below
    // could then wait with nobody left to end it.
    if (!ventana || cerrada)
        return respuesta;
    // Covers a window destroyed without its closing callback having run: the loop still ends and
    // respuesta is still empty.
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    bucle.exec();
    return respuesta;
}

constexpr auto Valor = &clsEdicionDatos::Valor;

} // namespace

// The answer is the NIF found in the saved data, not the strNif passed in, so the list can look
// for the record under the key it was stored with.
std::optional<std::string> EdicionListasVentanas::Declarante(const std::string& strNif,
                                                             const std::string& strIdioma)
{
    return Esperar<F_DECLARANTE, std::string>(
        [&](auto fin) { return F_DECLARANTE::Abrir(m_Padre, strNif, strIdioma, fin); },
        [](F_DECLARANTE& v) -> std::optional<std::string> {
            // DatosGrabados is tested before it is dereferenced; without saved data there is no
            // key to hand back and the list keeps what it had.
            if (!v.DatosGrabados)
                return std::nullopt;
            return Valor(*v.DatosGrabados, "DECLARANTE", "NIF");
        });
}

// Answers with the window's own strNif once booModificado is set, which is the number to use from
// then on in place of the argument. An unchanged number gives an empty answer.
std::optional<std::string> EdicionListasVentanas::CambiarNif(const std::string& strNif,
                                                             const std::string& strIdioma)
{
    return Esperar<F_NIF, std::string>(
        [&](auto fin) { return F_NIF::Abrir(m_Padre, strNif, strIdioma, fin); },
        [](F_NIF& v) -> std::optional<std::string> {
            if (!v.booModificado)
                return std::nullopt;
            return v.strNif;
        });
}

// Serves both a new period (booAlta true) and a change to an existing one. The callers use the
// exercise and period answered here as the new key of the declaration.
std::optional<iEdicionListas::DatosPeriodo> EdicionListasVentanas::Periodo(const std::string& strNif,
                                                                          long lngEjercicio,
                                                                          const std::string& strPeriodo,
                                                                          const std::string& strIdioma,
                                                                          bool booAlta)
{
    return Esperar<F_PERIODO, DatosPeriodo>(
        [&](auto fin) {
            return F_PERIODO::Abrir(m_Padre, strNif, static_cast<int32_t>(lngEjercicio), strPeriodo, booAlta,
                                    strIdioma, fin);
        },
        [](F_PERIODO& v) -> std::optional<DatosPeriodo> {
            // Accepting is not enough for an existing period: with booAlta false and booModificado
            // false the answer is empty, so the caller does not reload for nothing. A new period
            // counts as soon as it is accepted.
            if (!v.booAceptar || !(v.booAlta || v.booModificado))
                return std::nullopt;
            return DatosPeriodo{v.lngEjercicio, v.strPeriodo, v.strTipoDec};
        });
}

// The NIF, exercise and period say which declaration the operation belongs to; clave says which
// operation inside it, and matters only when booAlta is false.
std::optional<iEdicionListas::ClaveOperacion> EdicionListasVentanas::Operacion(
    const std::string& strNif, long lngEjercicio, const std::string& strPeriodo, const ClaveOperacion& clave,
    const std::string& strIdioma, bool booAlta)
{
    // A new operation starts from a blank key even if the list passes the key of its selected row;
    // otherwise the window would be opened on that row.
    const ClaveOperacion abierta = booAlta ? ClaveOperacion{} : clave;
    return Esperar<F_OPERACION, ClaveOperacion>(
        [&](auto fin) {
            return F_OPERACION::Abrir(m_Padre, strNif, static_cast<int32_t>(lngEjercicio), strPeriodo,
                                      abierta.strCodPais, abierta.strNifCom, abierta.strClave, strIdioma, fin);
        },
        [](F_OPERACION& v) -> std::optional<ClaveOperacion> {
            if (!v.DatosGrabados)
                return std::nullopt;
            const Coleccion& d = *v.DatosGrabados;
            // The key is rebuilt from the saved values because the user may have edited any of its
            // three parts, and the list needs the stored ones to find the row.
            return ClaveOperacion{Valor(d, "OPERACION", "COD_PAIS"), Valor(d, "OPERACION", "NIF_COM"),
                                  Valor(d, "OPERACION", "CLAVE")};
        });
}

// Works as Operacion does, with a longer key: a rectification is also told apart by the exercise
// and period held in clave, which are separate from the lngEjercicio and strPeriodo of the
// declaration it is entered in.
std::optional<iEdicionListas::ClaveRectificacion> EdicionListasVentanas::Rectificacion(
    const std::string& strNif, long lngEjercicio, const std::string& strPeriodo, const ClaveRectificacion& clave,
    const std::string& strIdioma, bool booAlta)
{
    // For a new rectification the exercise and period of the key are dropped together with the
    // country, NIF and clave.
    const ClaveRectificacion abierta = booAlta ? ClaveRectificacion{} : clave;
    return Esperar<F_RECTIFICACION, ClaveRectificacion>(
        [&](auto fin) {
            return F_RECTIFICACION::Abrir(m_Padre, strNif, static_cast<int32_t>(lngEjercicio), strPeriodo,
                                          abierta.strCodPais, abierta.strNifCom, abierta.strClave,
                                          static_cast<int32_t>(abierta.lngEjercicio), abierta.strPeriodo,
                                          strIdioma, fin);
        },
        [](F_RECTIFICACION& v) -> std::optional<ClaveRectificacion> {
            if (!v.DatosGrabados)
                return std::nullopt;
            const Coleccion& d = *v.DatosGrabados;
            // Valor gives text while the key holds the exercise as a number, hence Val and CLng:
            // "2009" becomes 2009. The order of the values must follow the order of the fields in
            // ClaveRectificacion.
            return ClaveRectificacion{Valor(d, "RECTIFICACION", "COD_PAIS_D"),
                                      Valor(d, "RECTIFICACION", "NIF_COM_D"),
                                      Valor(d, "RECTIFICACION", "CLAVE_D"),
                                      plataforma::CLng(plataforma::Val(Valor(d, "RECTIFICACION", "EJERCICIO_D"))),
                                      Valor(d, "RECTIFICACION", "COD_PERIODO_D")};
        });
}

} // namespace principal
