// A field that is not modifiable keeps its length: its length box is disabled and a note
// takes the place of the maximum.
#include "dll/ingesta/F_MOD_CAMPO.h"

#include "dll/ingesta/clsGesImportacion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Twips.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ingesta
{

// Lets the user move and resize one field of the custom format. The constructor only builds the
// widgets and wires the buttons. The caller then sets the three names and calls Cargar, which
// looks the field up, keeps it in m_campo and fills the boxes from it. Aceptar checks the boxes,
// writes the numbers into that same object and asks the format manager to save it. booAceptar
// tells the caller afterwards whether the save went through.
F_MOD_CAMPO::F_MOD_CAMPO(clsGesImportacion& p_objGestorImportacion, QWidget* p_padre)
    : QDialog(p_padre), m_ges(p_objGestorImportacion)
{
    setObjectName("F_MOD_CAMPO");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const char* tags[7] = {"M_REGISTRO",       "M_CAMPO",           "M_POSICION_INICIAL", "M_LONGITUD",
                           "M_AVISO_POSICION", "M_LONGITUD_MAXIMA", "M_AVISO_LONGITUD"};
    for (int i = 0; i < 7; ++i) {
        m_lbl[i] = new QLabel(this);
        m_lbl[i]->setObjectName(QString("lbl(%1)").arg(i));
        // The labels get no text here, just a code in their Tag property; Cargar later hands the
        // whole dialog to the message manager's CargarMensajes.
        m_lbl[i]->setProperty("Tag", tags[i]);
    }
    m_lbl[4]->setWordWrap(true);
    QFont subrayada = font();
    subrayada.setUnderline(true);
    m_lbl[6]->setFont(subrayada);
    QFont negrita = font();
    negrita.setBold(true);
    for (int i = 0; i < 4; ++i) {
        m_lblDato[i] = new QLabel(this);
        m_lblDato[i]->setObjectName(QString("lblDato(%1)").arg(i));
        QFont f = negrita;
        // Values 2 and 3, the mandatory or optional word and the maximum length, are underlined as
        // well as bold.
        f.setUnderline(i >= 2);
        m_lblDato[i]->setFont(f);
    }
    for (int i = 0; i < 2; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(QString("txt(%1)").arg(i));
        m_txt[i]->setAlignment(Qt::AlignCenter);
        m_txt[i]->setMaximumWidth(80);
        // On leaving a box its text is rewritten as the number Aceptar will read from it, so
        // "12abc" turns into 12 before the user accepts.
        connect(m_txt[i], &QLineEdit::editingFinished, this, [this, i] {
            m_txt[i]->setText(QString::number(ValorNumerico(m_txt[i]->text().toStdString())));
        });
    }
    const char* botones[2] = {"M_ACEPTAR", "M_CANCELAR"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        m_cmd[i]->setProperty("Tag", botones[i]);
    }
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(m_lbl[0], 0, 0);
    rejilla->addWidget(m_lblDato[0], 0, 1, 1, 2);
    rejilla->addWidget(m_lbl[1], 1, 0);
    rejilla->addWidget(m_lblDato[1], 1, 1);
    rejilla->addWidget(m_lblDato[2], 1, 2);
    rejilla->addWidget(m_lbl[2], 2, 0);
    rejilla->addWidget(m_txt[0], 2, 1);
    rejilla->addWidget(m_lbl[4], 3, 0, 1, 3);
    rejilla->addWidget(m_lbl[3], 4, 0);
    rejilla->addWidget(m_txt[1], 4, 1);
    rejilla->addWidget(m_lbl[5], 5, 0);
    rejilla->addWidget(m_lblDato[3], 5, 1);
    rejilla->addWidget(m_lbl[6], 6, 0, 1, 3);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(m_cmd[0]);
    pie->addWidget(m_cmd[1]);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(pie);
    resize(plataforma::TwipsAPixeles(7440), plataforma::TwipsAPixeles(3075));
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] {
        booAceptar = false;
        reject();
    });
}

long F_MOD_CAMPO::ValorNumerico(const std::string& p_strTexto)
{
    // The boxes' rewrite and Aceptar both convert through here, so the number shown and the number
    // saved agree.
    return plataforma::CLng(plataforma::Val(p_strTexto));
}

void F_MOD_CAMPO::Cargar()
{
    m_ges.objGestorMensajes().CargarMensajes(this, "");
    const bool ok = plataforma::Atrapar("Form Load", [&] {
        const auto fmt =
            m_ges.objFP()->colFormatos()->Item(std::string_view(strFormato)).Como<tramas::clsFPFormato>();
        m_campo = fmt->colCampos()->Item(std::string_view(strCampo)).Como<tramas::clsFPCampo>();
    });
    // When the lookup fails or yields no field, the boxes, the visibility of the notes and the
    // title stay as they were.
    if (!ok || !m_campo)
        return;
    m_lblDato[0]->setText(QString::fromStdString(strEntidad));
    m_lblDato[1]->setText(QString::fromStdString(m_ges.strIdioma() == "C" ? m_campo->strDescripcionCAS()
                                                                          : m_campo->strDescripcionEUS()));
    m_lblDato[2]->setText(QString::fromStdString(
        m_ges.objGestorMensajes().strMensaje(m_campo->booObligatorio() ? "M_OBLIGATORIO" : "M_OPCIONAL")));
    m_txt[0]->setText(QString::number(m_campo->lngPosicionInicial()));
    m_txt[1]->setText(QString::number(m_campo->lnglongitud()));
    // A maximum of -1 stands for none defined, and the field's present length is then the limit.
    // Aceptar applies the same rule, so what is shown here is what is checked there.
    m_lblDato[3]->setText(QString::number(m_campo->lngLongitudMaxima() == -1 ? m_campo->lnglongitud()
                                                                             : m_campo->lngLongitudMaxima()));
    const bool fijo = !m_campo->booModificable();
    m_lbl[6]->setVisible(fijo);
    m_lbl[5]->setVisible(!fijo);
    m_lblDato[3]->setVisible(!fijo);
    m_txt[1]->setEnabled(!fijo);
    // The title reuses the description just put in lblDato(1), so this has to come after that
    // label is filled.
    setWindowTitle(QString::fromStdString(m_ges.objGestorMensajes().strMensaje("M_CAMPO")) + ": " +
                   m_lblDato[1]->text());
}

void F_MOD_CAMPO::Aceptar()
{
    booAceptar = false;
    if (!m_campo)
        return;
    plataforma::Atrapar("Validar/Guardar Campo", [&] {
        const long posicion = ValorNumerico(m_txt[0]->text().toStdString());
        const long longitud = ValorNumerico(m_txt[1]->text().toStdString());
        const long maximo =
            m_campo->lngLongitudMaxima() != -1 ? m_campo->lngLongitudMaxima() : m_campo->lnglongitud();
        std::string codigo;
        int foco = 0;
        // One code is kept, that of the first failing check, and foco is the index of the box to
        // return to: 0 for the position, 1 for the length. An optional field may have a position
        // below 1. With a maximum of 10, a length of 12 gives M_ERROR_LONGITUD_MAXIMA and 0 gives
        // M_ERROR_LONGITUD_CERO.
        if (m_campo->booObligatorio() && posicion < 1)
            codigo = "M_ERROR_POSICION_INICIAL";
        else if (longitud > maximo)
            codigo = "M_ERROR_LONGITUD_MAXIMA", foco = 1;
        else if (longitud < 1)
            codigo = "M_ERROR_LONGITUD_CERO", foco = 1;
        if (!codigo.empty()) {
            plataforma::MsgBox(m_ges.objGestorMensajes().strMensaje(codigo), plataforma::vbInformation,
                               windowTitle().toStdString());
            m_txt[foco]->setFocus();
            return;
        }
        // booGuardarCampo receives just the two names, so the new numbers must be in the field
        // object before it is called. A refused save leaves booAceptar false and the dialog open.
        m_campo->lngPosicionInicial(posicion);
        m_campo->lnglongitud(longitud);
        if (!m_ges.objFP()->booGuardarCampo(strFormato, strCampo))
            return;
        booAceptar = true;
        accept();
    });
}

} // namespace ingesta
