// The message table. A table that cannot be read is reported once by the loader and leaves
// the table empty; each missing text is then reported where it is asked for.
#include "dll/entrega/clsGesMSG.h"

#include "dll/deposito/BFG_BAS.h"
#include "dll/entrega/internal/NombreSql.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace entrega
{

using namespace plataforma;

namespace
{
// Table and column names come from the calling code; anything but a plain name is refused.
void ComprobarNombre(const std::string& p_strNombre)
{
    if (p_strNombre.empty())
        Lanzar(errLlamadaNoValida, "Nombre de tabla o campo vacío");
    if (!booNombrePlano(p_strNombre))
        Lanzar(errLlamadaNoValida, "Nombre de tabla o campo no válido: '" + p_strNombre + "'");
}
} // namespace

clsGesMSG::clsGesMSG() : m_colMensajes(NuevaColeccion()) {}

void clsGesMSG::colMensajes(PColeccion p_col)
{
    m_colMensajes = p_col ? std::move(p_col) : NuevaColeccion();
}

std::string clsGesMSG::strConsulta() const
{
    return "SELECT " + m_strCampoCas + "," + m_strCampoEus + "," + m_strCampoCodigo + " FROM " + m_strTabla;
}

bool clsGesMSG::booCargar(deposito::BaseDatos* p_Dtb)
{
    bool ok = Atrapar("", [&] {
        while (m_colMensajes->Count() > 0)
            m_colMensajes->Remove(1L);
        for (const std::string* n : {&m_strCampoCas, &m_strCampoEus, &m_strCampoCodigo, &m_strTabla})
            ComprobarNombre(*n);
    });
    if (!ok)
        return false;
    Coleccion filas;
    if (!deposito::booBAS_CargarColeccion(p_Dtb, filas, strConsulta(), 0))
        return false;
    return Atrapar("", [&] {
        const std::string cas = UCase(Trim(m_strCampoCas)), eus = UCase(Trim(m_strCampoEus)),
                          codigo = UCase(Trim(m_strCampoCodigo));
        while (filas.Count() > 0) {
            const auto fila = filas.Item(1L).Como<Coleccion>();
            auto entrada = NuevaColeccion();
            entrada->Add(fila->Item(cas), "C");
            entrada->Add(fila->Item(eus), "E");
            m_colMensajes->Add(Variant(entrada), fila->Item(codigo).CStr());
            filas.Remove(1L);
        }
    });
}

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo)
{
    const Variant* entrada = m_colMensajes->Buscar(p_strCodigo);
    if (entrada != nullptr)
        if (const auto textos = entrada->Como<Coleccion>())
            if (const Variant* texto = textos->Buscar(m_strIdioma))
                return texto->CStr();
    MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + m_strIdioma + "'.",
           vbOKOnly | vbInformation);
    return {};
}

namespace
{
// The code a control carries, as stored (never trimmed).
std::string TagDe(const QObject* p_Objeto)
{
    return p_Objeto->property("Tag").toString().toStdString();
}

void PonerCaption(QObject* p_Objeto, const QString& p_Texto)
{
    if (auto* boton = qobject_cast<QAbstractButton*>(p_Objeto))
        boton->setText(p_Texto);
    else if (auto* etiqueta = qobject_cast<QLabel*>(p_Objeto))
        etiqueta->setText(p_Texto);
    else if (auto* marco = qobject_cast<QGroupBox*>(p_Objeto))
        marco->setTitle(p_Texto);
    else if (auto* accion = qobject_cast<QAction*>(p_Objeto))
        accion->setText(p_Texto);
}
} // namespace

void clsGesMSG::CargarMensajes(QWidget* p_Form, std::string p_strCodigoCaption)
{
    if (p_Form == nullptr)
        return;
    // Nothing is raised: a control that cannot be translated keeps going to the next one.
    Callar(false, [&] {
        if (!p_strCodigoCaption.empty())
            p_Form->setWindowTitle(QString::fromStdString(strMensaje(p_strCodigoCaption)));
        return true;
    });
    for (QObject* control : p_Form->findChildren<QObject*>()) {
        Callar(false, [&] {
            const std::string tag = TagDe(control);
            if (!tag.empty())
                PonerCaption(control, QString::fromStdString(strMensaje(tag)));
            return true;
        });
    }
}

} // namespace entrega
