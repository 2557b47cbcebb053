// The layout as designed in twips; texts from the screen definition "F_ATTCON".
#include "main/arranque/F_ATTCON.h"

#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Twips.h"

#include <QFrame>
#include <QLabel>

namespace principal
{

using plataforma::TwipsAPixeles;

namespace
{

// Position and width come in twips, and the height is fixed at 255. The object name matters:
// showEvent finds the labels by it.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, int x, int y, int ancho, Qt::Alignment alineacion)
{
    auto* l = new QLabel("#", padre);
    l->setObjectName(nombre);
    l->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(ancho), TwipsAPixeles(255));
    l->setAlignment(alineacion | Qt::AlignVCenter);
    return l;
}

void Linea(QWidget* padre, int n, int y)
{
    auto* l = new QFrame(padre);
    l->setObjectName(QString("Line1(%1)").arg(n));
    l->setFrameShape(QFrame::HLine);
    l->setGeometry(TwipsAPixeles(60), TwipsAPixeles(y), TwipsAPixeles(6495), 2);
}

} // namespace

F_ATTCON::F_ATTCON(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_ATTCON");
    setWindowTitle("#");
    setFixedSize(TwipsAPixeles(6615), TwipsAPixeles(4290));
    auto* cabecera = Etiqueta(this, "Lbl(0)", 60, 120, 6495, Qt::AlignHCenter);
    cabecera->setWordWrap(true);
    // Replaces the one-line height set by Etiqueta with 600 twips, so that the wrapped text has
    // room.
    cabecera->setGeometry(TwipsAPixeles(60), TwipsAPixeles(120), TwipsAPixeles(6495), TwipsAPixeles(600));
    Linea(this, 0, 810);
    // Per block: title label, then (label, data) rows of Monday, Friday, telephone, e-mail.
    struct Bloque {
        int titulo, tituloY;
        // Each row holds the label's index, the data label's index and their common top: {5, 0,
        // 1290} makes Lbl(5) and LblDat(0) side by side at 1290.
        int filas[4][3];
        const char* color;
    };
    const Bloque bloques[2] = {
        {4, 930, {{5, 0, 1290}, {6, 1, 1560}, {2, 2, 1830}, {3, 3, 2100}}, "#000080"},
        {7, 2430, {{9, 4, 2850}, {8, 5, 3120}, {11, 6, 3390}, {10, 7, 3660}}, "#006400"}};
    for (const Bloque& b : bloques) {
        auto* t = Etiqueta(this, QString("Lbl(%1)").arg(b.titulo), 120, b.tituloY, 6375, Qt::AlignLeft);
        t->setStyleSheet(QString("color: %1; font-weight: bold;").arg(b.color));
        for (const auto& f : b.filas) {
            Etiqueta(this, QString("Lbl(%1)").arg(f[0]), 120, f[2], 2400, Qt::AlignRight);
            auto* d = Etiqueta(this, QString("LblDat(%1)").arg(f[1]), 2640, f[2], 3855, Qt::AlignHCenter);
            d->setStyleSheet(QString("background: white; color: %1;").arg(b.color));
        }
    }
    // The line falls in the gap between the blocks: the last row of the first ends at 2100 + 255 =
    // 2355 and the second begins at 2430.
    Linea(this, 1, 2370);
    Linea(this, 2, 3960);
    auto* costo = Etiqueta(this, "Lbl(1)", 3300, 4020, 3255, Qt::AlignRight);
    QFont f = costo->font();
    f.setItalic(true);
    f.setPointSizeF(f.pointSizeF() * 0.8);
    costo->setFont(f);
}

void F_ATTCON::showEvent(QShowEvent* e)
{
    // Runs at the first showing only, since a second pass would move the rows up again and put the
    // telephone on top of Monday. strIdioma and booModoLV must therefore be set before the window
    // is first shown.
    if (!m_booCargado) {
        m_booCargado = true;
        plataforma::Atrapar("Form load",
                            [&] { VarGlobal::AplicarDefinicion(this, "F_ATTCON", strIdioma, true); });
        if (booModoLV) {
            // The result is used without a null test, so the names below must match those given in
            // the constructor.
            auto c = [this](const QString& n) { return findChild<QLabel*>(n); };
            // Per block: e-mail to the telephone row, telephone to Friday, Friday to Monday.
            const QString bloques[2][8] = {
                {"Lbl(3)", "LblDat(3)", "Lbl(2)", "LblDat(2)", "Lbl(6)", "LblDat(1)", "Lbl(5)", "LblDat(0)"},
                {"Lbl(10)", "LblDat(7)", "Lbl(11)", "LblDat(6)", "Lbl(8)", "LblDat(5)", "Lbl(9)",
                 "LblDat(4)"}};
            for (const auto& b : bloques) {
                c(b[4])->hide();
                c(b[5])->hide();
                // Each pair takes the height of the next pair before that one moves, so the order
                // from the bottom up is essential. In the first block e-mail goes from 2100 to
                // 1830, telephone from 1830 to 1560, and the hidden Friday row to 1290. In the
                // opposite order all would end at 1290.
                for (int k = 0; k < 6; k += 2)
                    for (int j = 0; j < 2; ++j)
                        c(b[k + j])->move(c(b[k + j])->x(), c(b[k + 2 + j])->y());
            }
        }
    }
    QDialog::showEvent(e);
}

} // namespace principal
