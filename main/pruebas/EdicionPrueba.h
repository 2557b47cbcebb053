// Typing, pasting and leaving boxes of the edit windows as a user does, offscreen, and the
// program started as the user starts it on a data folder of the test's own.
#pragma once

#include "main/app/Mdi.h"
#include "main/app/TR917_MAIN.h"
#include "main/edicion/F_EDICION.h"
#include "main/edicion/ctlTextBox.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace pruebas
{

// One key press per character, with its text (accented letters included).
inline void Teclear(QWidget* w, const std::string& texto)
{
    for (QChar c : QString::fromStdString(texto)) {
        const int tecla =
            c.unicode() < 128 && c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltada);
    }
}

inline void Pegar(QWidget* w, const std::string& texto)
{
    QApplication::clipboard()->setText(QString::fromStdString(texto));
    QTest::keySequence(w, QKeySequence::Paste);
}

// Focus to the box, its text selected as the focus leaves it, then typed or pasted over.
inline void Escribir(principal::ctlTextBox* c, const std::string& texto, bool pegado = false)
{
    c->setFocus();
    QApplication::processEvents();
    c->selectAll();
    if (texto.empty())
        QTest::keyClick(c, Qt::Key_Delete);
    else if (pegado)
        Pegar(c, texto);
    else
        Teclear(c, texto);
}

// The focus moves on with Tab, so the box's completion and the window's handling run.
inline void Salir(principal::ctlTextBox* c)
{
    c->setFocus();
    QApplication::processEvents();
    c->clearFocus();
    QApplication::processEvents();
}

// Types each (box, text) of an edit window and leaves the box, as a user moving through it.
inline void Rellenar(principal::F_EDICION& v, std::initializer_list<std::pair<int, const char*>> p_Cajas)
{
    for (const auto& [i, texto] : p_Cajas) {
        ASSERT_TRUE(v.txt(i)) << v.objectName().toStdString() << " txt(" << i << ")";
        Escribir(v.txt(i), texto);
        Salir(v.txt(i));
    }
}

// The program as started on a data folder of the test's own; the main window is up.
class ProgramaPrueba : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { AplicacionQt::Terminar(); }
    void SetUp() override
    {
        setenv("KTB_DATOS", carpeta.ruta().c_str(), 1);
        setenv("KTB_WINDIR", carpeta.Ruta("win").c_str(), 1);
        plataforma::Grabador().Limpiar();
        Arrancar();
    }
    void TearDown() override
    {
        Cerrar();
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }
    void Arrancar()
    {
        mdi = principal::TR917_MAIN::Main(KV_APP_DIR);
        ASSERT_TRUE(mdi) << Avisos();
        mdi->setWindowState(Qt::WindowNoState);
        mdi->resize(900, 650);
        mdi->activateWindow();
        // The first activation shows the description window a moment later: it is let come
        // and closed, so that it blocks no window of the test.
        (void)QTest::qWaitForWindowActive(mdi.get());
        QTest::qWait(50);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mdi.get() && w->isVisible() && qobject_cast<QDialog*>(w))
                w->close();
        QApplication::processEvents();
    }
    void Cerrar()
    {
        if (!mdi)
            return;
        // The main window refuses to close while a list is open over it, as a user would find.
        mdi->Area()->closeAllSubWindows();
        EXPECT_TRUE(mdi->close());
        mdi.reset();
        QApplication::processEvents();
    }
    // The window of that name the main window holds, active; nullptr when none is open.
    template <class V> V* Abierta(const char* p_strNombre)
    {
        QApplication::processEvents();
        return Activa(mdi->findChild<V*>(p_strNombre));
    }
    template <class V> static V* Activa(V* v)
    {
        QApplication::processEvents();
        if (v) {
            v->activateWindow();
            QApplication::processEvents();
        }
        return v;
    }
    static std::string Avisos()
    {
        std::string r;
        for (const auto& a : plataforma::Grabador().Avisos())
            r += "[" + a.titulo + "] " + a.texto + "\n";
        return r;
    }
    CarpetaTemporal carpeta{"kvedicion"};
    std::unique_ptr<principal::Mdi> mdi;
};

} // namespace pruebas
