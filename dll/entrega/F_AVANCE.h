// The progress window of the main program's libraries: a title line, a message line, a bar
// along the bottom and an optional Cancel button, shown without waiting and driven step by
// step or by its own timer. The state lives here; the Qt window exists only while it is shown
// in a run with a QApplication, so that headless callers drive the same logic.
#pragma once

#include "dll/entrega/clsBarraAvance.h"

#include <cstdint>
#include <memory>
#include <string>

class QString;
class QWidget;

namespace entrega
{

class VistaAvance;

class F_AVANCE
{
  public:
    // The message that keeps the current message line.
    static constexpr const char* kSinMensaje = "@@##~%";
    static constexpr const char* kCaption = "Keltoriako Kontseilua";

    F_AVANCE();
    ~F_AVANCE();
    F_AVANCE(const F_AVANCE&) = delete;
    F_AVANCE& operator=(const F_AVANCE&) = delete;

    int32_t lngMinimo() const { return m_lngMinimo; }
    void lngMinimo(int32_t v) { m_lngMinimo = v; }
    int32_t lngMaximo() const { return m_lngMaximo; }
    void lngMaximo(int32_t v) { m_lngMaximo = v; }
    int32_t lngIncremento() const { return m_lngIncremento; }
    void lngIncremento(int32_t v) { m_lngIncremento = v; }
    bool booHabilitarCancelar() const { return m_booHabilitarCancelar; }
    void booHabilitarCancelar(bool v) { m_booHabilitarCancelar = v; }
    bool booAutoReverse() const { return m_booAutoReverse; }
    void booAutoReverse(bool v) { m_booAutoReverse = v; }
    bool booAutoIncremento() const { return m_booAutoIncremento; }
    void booAutoIncremento(bool v) { m_booAutoIncremento = v; }
    double dblSegundos() const { return m_dblSegundos; }
    void dblSegundos(double v) { m_dblSegundos = v; }
    bool booCancelarPulsado() const { return m_booCancelarPulsado; }
    void booCancelarPulsado(bool v) { m_booCancelarPulsado = v; }
    void strTitulo(const std::string& v);
    void strCancelar(const std::string& v);
    void strMensaje(const std::string& v);

    // Loads and shows the window without waiting (the modeless show).
    void Show();
    void Avanzar(const std::string& p_strMensaje);
    void Incrementar(int32_t p_lngValor, const std::string& p_strMensaje);
    // Runs the bar to its end first when asked, then closes the window.
    void Descargar(bool p_booAvanceRapido);
    void Clear();
    // The Cancel button (and Escape while it is enabled).
    void cmdCancelar_Click();
    // One tick of the window's timer.
    void Timer_Timer();

    // What the window shows, for callers and tests.
    bool booMostrado() const { return m_booMostrado; }
    const clsBarraAvance& Pgb() const { return m_Pgb; }
    std::string lblTitulo() const { return m_lblTitulo; }
    std::string lblMensaje() const { return m_lblMensaje; }
    std::string cmdCancelar() const { return m_strTextoCancelar; }
    bool booCancelarHabilitado() const { return m_booBotonHabilitado; }
    // The timer's period in milliseconds while it runs (set when the window loads); 0 otherwise.
    int intIntervaloTemporizador() const;
    // The Qt window while shown with a QApplication; nullptr otherwise.
    QWidget* Ventana() const;

  private:
    void Refrescar();
    void PonerTexto(std::string& p_strGuardado, std::string& p_strMostrado, const std::string& v,
                    void (*p_Poner)(VistaAvance&, const QString&));

    int32_t m_lngMinimo = 1;
    int32_t m_lngMaximo = 100;
    int32_t m_lngIncremento = 1;
    bool m_booHabilitarCancelar = false;
    bool m_booAutoReverse = false;
    bool m_booAutoIncremento = false;
    double m_dblSegundos = 0.3;
    bool m_booCancelarPulsado = false;
    std::string m_strTitulo;
    std::string m_strCancelar;
    std::string m_strMensaje;

    bool m_booMostrado = false;
    clsBarraAvance m_Pgb;
    std::string m_lblTitulo;
    std::string m_lblMensaje;
    std::string m_strTextoCancelar;
    bool m_booBotonHabilitado = false;
    int m_intIntervalo = 0;
    std::unique_ptr<VistaAvance> m_vista;
};

} // namespace entrega
