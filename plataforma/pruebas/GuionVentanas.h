// Drives windows that run their own event loop (modal dialogs, a window waited for): the test
// queues, before the call that opens them, what to do with each window as it comes up, and a
// timer that keeps firing inside those loops does it. A window that does not come, or one that
// comes unexpected, is recorded and closed, so that a fault fails the test instead of hanging it;
// a step that fails fatally abandons the rest. For test programs that link Qt Widgets.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pruebas
{

class GuionVentanas
{
  public:
    using Accion = std::function<void(QWidget&)>;
    using Listo = std::function<bool(QWidget&)>;

    explicit GuionVentanas(int p_intPlazoMs = 20000) : m_intPlazoMs(p_intPlazoMs)
    {
        m_Reloj.setInterval(10);
        QObject::connect(&m_Reloj, &QTimer::timeout, [this] { Mirar(); });
        m_Reloj.start();
    }
    ~GuionVentanas() { m_Reloj.stop(); }
    GuionVentanas(const GuionVentanas&) = delete;
    GuionVentanas& operator=(const GuionVentanas&) = delete;

    // Once the window of that object name is up (the active modal one, or a shown top-level
    // window when no modal one is active), enabled and, when p_Listo is given, ready by it,
    // p_Accion runs on it; steps run in order. A window that is not modal is taken only once
    // the earlier steps' actions have returned (what they clicked has run to its end).
    // p_intPlazoMs: how long it may take to come after the step before (0: the guion's own).
    void Luego(const std::string& p_strNombre, Accion p_Accion, Listo p_Listo = {}, int p_intPlazoMs = 0)
    {
        if (m_Pasos.empty())
            m_Espera.restart();
        m_Pasos.push_back({p_strNombre, std::move(p_Accion), std::move(p_Listo),
                           p_intPlazoMs > 0 ? p_intPlazoMs : m_intPlazoMs});
    }
    // True when every queued step has run.
    bool booTerminado() const { return m_Pasos.empty() && m_booLibre; }
    // What went wrong: steps whose window never came, windows nobody expected.
    const std::vector<std::string>& Fallos() const { return m_Fallos; }
    std::string strFallos() const
    {
        std::string r;
        for (const auto& f : m_Fallos)
            r += f + "\n";
        return r;
    }
    void LimpiarFallos() { m_Fallos.clear(); }
    // Runs the event loop until every queued step has run or `p_intPlazoMs` passed, fails the
    // test with what is still pending or went wrong (and the boxes `p_Avisos` tells of), and
    // starts the next steps with no failure kept.
    void EsperarFin(int p_intPlazoMs, const std::function<std::string()>& p_Avisos)
    {
        QElapsedTimer t;
        t.start();
        while (!booTerminado() && t.elapsed() < p_intPlazoMs) {
            QEventLoop bucle;
            QTimer::singleShot(20, &bucle, &QEventLoop::quit);
            bucle.exec();
        }
        EXPECT_TRUE(booTerminado()) << "windows still expected: " << strPendientes();
        EXPECT_TRUE(m_Fallos.empty()) << strFallos() << "boxes:\n" << p_Avisos();
        LimpiarFallos();
    }
    // The steps still waiting for their window.
    std::string strPendientes() const
    {
        std::string r;
        for (const auto& p : m_Pasos)
            r += (r.empty() ? "" : ", ") + p.nombre;
        return r;
    }

    // The shown top-level window of that name, or nullptr.
    static QWidget* Ventana(const std::string& p_strNombre)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName().toStdString() == p_strNombre)
                return w;
        return nullptr;
    }

  private:
    struct Paso {
        std::string nombre;
        Accion accion;
        Listo listo;
        int plazo;
    };

    void Mirar()
    {
        if (!m_booLibre)
            return; // a step is about to run
        QWidget* modal = QApplication::activeModalWidget();
        if (m_Pasos.empty()) {
            // Nothing more is expected: a window that stays up would hang the test.
            QWidget* w = modal ? modal : Suelta();
            if (w && Inesperada(w))
                Cerrar(w, "an unexpected window '" + Nombre(w) + "' (" + Titulo(w) + ")");
            return;
        }
        const Paso& paso = m_Pasos.front();
        QWidget* w = modal ? (Nombre(modal) == paso.nombre ? modal : nullptr) : Ventana(paso.nombre);
        const bool aSuTiempo = modal || m_intEnCurso == 0;
        if (w && aSuTiempo && w->isEnabled() && (!paso.listo || paso.listo(*w))) {
            Paso ahora = std::move(m_Pasos.front());
            m_Pasos.pop_front();
            m_Inesperada = nullptr;
            m_Espera.restart();
            // The step runs from a timer of its own, so that this one keeps firing inside any
            // window the step opens.
            m_booLibre = false;
            QPointer<QWidget> objetivo(w);
            QTimer::singleShot(0, [this, objetivo, ahora = std::move(ahora)] {
                m_booLibre = true;
                if (!objetivo) {
                    m_Fallos.push_back("the window '" + ahora.nombre + "' closed before its step ran");
                    return;
                }
                const int fatales = Fatales();
                ++m_intEnCurso;
                ahora.accion(*objetivo);
                --m_intEnCurso;
                m_Espera.restart();
                if (Fatales() > fatales && !m_Pasos.empty()) {
                    m_Fallos.push_back("the step of '" + ahora.nombre +
                                       "' failed; abandoned: " + strPendientes());
                    m_Pasos.clear();
                }
            });
            return;
        }
        if (modal && !w && Inesperada(modal)) {
            Cerrar(modal, "the window '" + Nombre(modal) + "' (" + Titulo(modal) +
                              ") came while waiting for '" + paso.nombre + "'");
            return;
        }
        // While an earlier action still runs (a print run, say) its window may wait longer.
        if (m_Espera.elapsed() > (aSuTiempo ? paso.plazo : 10 * paso.plazo)) {
            m_Fallos.push_back("the window '" + paso.nombre + "' " +
                               (w ? "is up but stays disabled or not ready" : "never came up") + " (" +
                               std::to_string(paso.plazo) + " ms); still expected: " + strPendientes());
            m_Pasos.clear();
            // Whatever is up is closed, so that the test goes on to report.
            for (QWidget* v = modal ? modal : Suelta(); v;
                 v = QApplication::activeModalWidget() ? nullptr : Suelta())
                Cerrar(v, "closed '" + Nombre(v) + "' to go on");
        }
    }
    // The fatal failures of the running test so far.
    static int Fatales()
    {
        const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!prueba)
            return 0;
        int n = 0;
        for (int i = 0; i < prueba->result()->total_part_count(); ++i)
            n += prueba->result()->GetTestPartResult(i).fatally_failed() ? 1 : 0;
        return n;
    }
    // A shown top-level window other than the main one and the popups.
    static QWidget* Suelta()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("QMainWindow") &&
                (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
                !w->property("kvCerrada").toBool())
                return w;
        return nullptr;
    }
    // A window that stays up a while without a step for it.
    bool Inesperada(QWidget* w)
    {
        if (m_Inesperada != w) {
            m_Inesperada = w;
            m_Visto.start();
            return false;
        }
        return m_Visto.elapsed() > 1500;
    }
    void Cerrar(QWidget* w, const std::string& p_strFallo)
    {
        m_Fallos.push_back(p_strFallo);
        m_Inesperada = nullptr;
        // Marked, so that a window that refuses to close is not tried forever.
        w->setProperty("kvCerrada", true);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }
    static std::string Nombre(QWidget* w) { return w->objectName().toStdString(); }
    static std::string Titulo(QWidget* w) { return w->windowTitle().toStdString(); }

    int m_intPlazoMs;
    QTimer m_Reloj;
    QElapsedTimer m_Espera, m_Visto;
    std::deque<Paso> m_Pasos;
    std::vector<std::string> m_Fallos;
    QWidget* m_Inesperada = nullptr;
    bool m_booLibre = true;
    int m_intEnCurso = 0; // step actions running (a modal window's loop may hold them)
};

} // namespace pruebas
