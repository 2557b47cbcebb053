// Texts from the screen definition "F_INFOR"; the check box writes "Mostrar" at every click.
#include "main/arranque/F_INFOR.h"

#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Ini.h"
#include "plataforma/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace principal
{

// Lists the declarations that can be made and stores whether the user wants to see the list again.
// The constructor puts in Castilian texts, and the first showEvent applies the screen definition
// for strIdioma, so the language must be set before that. The window only writes the "Mostrar"
// setting; it never reads it, and it does not decide whether to appear.
F_INFOR::F_INFOR(QWidget* p_Padre) : QDialog(p_Padre)
{
    setObjectName("F_INFOR");
    setWindowTitle("Declaraciones válidas_");
    setFixedSize(plataforma::TwipsAPixeles(6165), plataforma::TwipsAPixeles(3510));
    auto* v = new QVBoxLayout(this);
    // Labels appear in the order of the calls; the number only forms the object name, which is why
    // 7 can stand between 0 and 1. The indent shows the level: 0 for the heading, 12 for a group
    // and 30 for its entries.
    auto etiqueta = [&](int n, const char* texto, bool negrita, int sangria) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString("lbl(%1)").arg(n));
        QFont f = l->font();
        f.setBold(negrita);
        l->setFont(f);
        l->setIndent(sangria);
        // The window's size is fixed: a text longer than its width (the Castilian heading)
        // goes on a second line rather than being cut.
        l->setWordWrap(true);
        v->addWidget(l);
    };
    etiqueta(0, "Con esta versión se pueden realizar las siguientes declaraciones: _", true, 0);
    etiqueta(7, "Impresos y soporte_", true, 12);
    etiqueta(1, "Anuales de los ejercicios 2002 y 2003_", false, 30);
    etiqueta(2, "Trimestrales de los ejercicios 2002, 2003 y 2004_", false, 30);
    etiqueta(4, "Presentación telemática_", true, 12);
    etiqueta(5, "Anuales y 4ºTrimestre del 2003_", false, 30);
    etiqueta(6, "Trimestrales del ejercicio 2004_", false, 30);
    v->addStretch();
    auto* pie = new QHBoxLayout;
    auto* chk = new QCheckBox("No volver a mostrar esta pantalla_", this);
    chk->setObjectName("chk(0)");
    auto* cmd = new QPushButton("&Aceptar_", this);
    cmd->setObjectName("cmd(0)");
    cmd->setDefault(true);
    pie->addWidget(chk);
    pie->addStretch();
    pie->addWidget(cmd);
    // Until this call the row has no parent; adding it hands its ownership to the main layout.
    v->addLayout(pie);
    // clicked answers the user alone, so a state set from code would write nothing. The pointer is
    // captured by value because the local variable is gone when the click comes.
    connect(chk, &QCheckBox::clicked, this, [chk] {
        // The check box ignores errors.
        plataforma::Callar(false, [&] {
            // The stored value is the reverse of the box: ticked writes "N", do not show, and
            // unticked writes "S".
            return plataforma::WritePrivateProfileString("Instalacion", std::string("Mostrar"),
                                                         std::string(chk->isChecked() ? "N" : "S"),
                                                         VarGlobal::strFicheroIni());
        });
    });
    connect(cmd, &QPushButton::clicked, this, &QDialog::accept);
}

void F_INFOR::showEvent(QShowEvent* e)
{
    // The definition is applied at the first show only, and a load that fails is not repeated.
    if (!m_booCargado) {
        m_booCargado = true;
        plataforma::Atrapar("Carga del formulario",
                            [&] { VarGlobal::AplicarDefinicion(this, "F_INFOR", strIdioma, true); });
    }
    QDialog::showEvent(e);
}

} // namespace principal
