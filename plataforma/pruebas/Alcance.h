// Whether a window can be used on a small screen: its frame inside the screen's available area
// (800 × 600 on the test platform) and every visible, enabled control wholly in view, not cut
// by the window's edge or its parents' (a scroll area's content counts through the area). And
// the picture of the screen as a user of that size sees it, under build/screens/800x600/.
// Header-only, for test programs that link Qt Widgets.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

namespace pruebas
{

namespace alcance
{

inline bool booEsControl(const QWidget* w)
{
    if (qobject_cast<const QLabel*>(w))
        return !static_cast<const QLabel*>(w)->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// A part of a control that its owner lays out and scrolls: the control itself is checked.
inline bool booDentroDeOtroControl(const QWidget* w, const QWidget* tope)
{
    for (const QWidget* a = w->parentWidget(); a && a != tope->window(); a = a->parentWidget()) {
        if (qobject_cast<const QMdiArea*>(a))
            continue;
        if (qobject_cast<const QAbstractScrollArea*>(a) || qobject_cast<const QComboBox*>(a) ||
            qobject_cast<const QAbstractSpinBox*>(a))
            return true;
    }
    return false;
}

inline std::string strNombre(const QWidget* w)
{
    std::string n = w->objectName().toStdString();
    if (n.empty())
        n = w->metaObject()->className();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        n += " \"" + b->text().toStdString() + "\"";
    if (const auto* l = qobject_cast<const QLabel*>(w))
        n += " \"" + l->text().left(30).toStdString() + "\"";
    return n;
}

inline std::string strCaja(const QRect& r)
{
    std::ostringstream s;
    s << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return s.str();
}

} // namespace alcance

// What of `w` (a window, or a part of one) a user of the screen's available area cannot reach;
// "" when everything can be reached.
inline std::string strFueraDeAlcance(QWidget& w)
{
    QWidget* ventana = w.window();
    std::ostringstream fallos;
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    const QRect area = pantalla->availableGeometry();
    const QRect marco = ventana->frameGeometry();
    if (!area.contains(marco))
        fallos << "the window " << alcance::strNombre(ventana) << " (" << alcance::strCaja(marco)
               << ") reaches past the screen (" << alcance::strCaja(area) << ")\n";
    QList<QWidget*> controles = w.findChildren<QWidget*>();
    controles.prepend(&w);
    for (QWidget* c : controles) {
        if (c->isWindow() || !c->isVisibleTo(ventana) || !c->isEnabled() || !alcance::booEsControl(c) ||
            c->width() <= 0 || c->height() <= 0 || alcance::booDentroDeOtroControl(c, &w))
            continue;
        // In window coordinates, cut by every parent up to the window, and by the screen.
        const QRect caja(c->mapTo(ventana, QPoint(0, 0)), c->size());
        QRect visto = caja;
        for (QWidget* a = c->parentWidget(); a && a != ventana; a = a->parentWidget()) {
            QWidget* recorte = a;
            if (auto* mdi = qobject_cast<QMdiArea*>(a))
                recorte = mdi->viewport();
            visto &= QRect(recorte->mapTo(ventana, QPoint(0, 0)), recorte->size());
        }
        visto &= ventana->rect();
        visto &= QRect(ventana->mapFromGlobal(area.topLeft()), area.size());
        if (visto != caja)
            fallos << alcance::strNombre(c) << " (" << alcance::strCaja(caja) << ") is seen only as "
                   << (visto.isEmpty() ? std::string("nothing") : alcance::strCaja(visto)) << "\n";
    }
    return fallos.str();
}

#ifdef KV_BINARY_DIR
// The screen as its user sees it with `w` in front: every visible window at its place, saved as
// build/screens/800x600/<nombre>.png (the size is the screen's); false when it was not written.
inline bool GuardarPantallaCompleta(QWidget& w, const std::string& nombre)
{
    const std::filesystem::path carpeta = std::filesystem::path(KV_BINARY_DIR) / "screens" / "800x600";
    std::filesystem::create_directories(carpeta);
    QWidget* delante = w.window();
    const QScreen* pantalla = delante->screen() ? delante->screen() : QGuiApplication::primaryScreen();
    const QRect area = pantalla->geometry();
    QImage imagen(area.size(), QImage::Format_RGB32);
    imagen.fill(QColor(58, 110, 165));
    QPainter p(&imagen);
    auto pintar = [&](QWidget* v) {
        p.fillRect(v->frameGeometry().translated(-area.topLeft()), QColor(60, 60, 60));
        p.drawImage(v->geometry().topLeft() - area.topLeft(), v->grab().toImage());
    };
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v != delante && v->isVisible() && !v->isMinimized() && !(v->windowType() == Qt::Desktop))
            pintar(v);
    pintar(delante);
    p.end();
    return imagen.save(QString::fromStdString((carpeta / (nombre + ".png")).string()));
}

// `w` on the screen's available area as a user of a small screen gets it: its window, when
// larger than the area, made as small as the area or its minimum size allow and moved inside
// (as a window manager does); then checked with strFueraDeAlcance and pictured with
// GuardarPantallaCompleta. The window's size and place are given back afterwards. The result
// is what cannot be reached ("" when nothing).
inline std::string strEnPantallaPequena(QWidget& w, const std::string& nombre)
{
    QWidget* ventana = w.window();
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    const QRect area = pantalla->availableGeometry();
    auto asentar = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    // What was just opened or closed settles first (a child window maximised, a layout run).
    {
        QEventLoop bucle;
        QTimer::singleShot(20, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    asentar();
    const QRect antes = ventana->geometry();
    const bool maximizada = ventana->isMaximized();
    const QMargins borde(ventana->geometry().left() - ventana->frameGeometry().left(),
                         ventana->geometry().top() - ventana->frameGeometry().top(),
                         ventana->frameGeometry().right() - ventana->geometry().right(),
                         ventana->frameGeometry().bottom() - ventana->geometry().bottom());
    const QSize cabe = area.size().shrunkBy(borde);
    std::string fallos;
    if (!maximizada && (antes.width() > cabe.width() || antes.height() > cabe.height())) {
        ventana->resize(std::min(antes.width(), cabe.width()), std::min(antes.height(), cabe.height()));
        asentar();
        if (ventana->width() > cabe.width() || ventana->height() > cabe.height())
            fallos += "the window " + alcance::strNombre(ventana) + " cannot be made smaller than " +
                      alcance::strCaja(QRect(QPoint(), ventana->size())) + "\n";
    }
    if (!area.contains(ventana->frameGeometry()) && ventana->frameGeometry().width() <= area.width() &&
        ventana->frameGeometry().height() <= area.height()) {
        const QRect marco = ventana->frameGeometry();
        ventana->move(std::clamp(marco.left(), area.left(), area.right() + 1 - marco.width()),
                      std::clamp(marco.top(), area.top(), area.bottom() + 1 - marco.height()));
        asentar();
    }
    fallos += strFueraDeAlcance(w);
    GuardarPantallaCompleta(w, nombre);
    if (ventana->geometry() != antes) {
        ventana->setGeometry(antes);
        asentar();
    }
    return fallos;
}
#endif

} // namespace pruebas
