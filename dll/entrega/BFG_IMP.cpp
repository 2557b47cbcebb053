// Failures are passed over: a listing goes on printing what it can, line after line.
#include "dll/entrega/BFG_IMP.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/Impresora.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>

namespace entrega
{

namespace
{

void PonerFuente(const std::string& p_strNombre, bool p_booNegrita, int32_t p_lngTamano)
{
    auto& impresora = plataforma::Impresora::Global();
    impresora.Fuente(p_strNombre, p_lngTamano);
    QPainter& pintor = impresora.Pintor();
    QFont f = pintor.font();
    f.setBold(p_booNegrita);
    pintor.setFont(f);
    pintor.setBackgroundMode(Qt::TransparentMode);
}

} // namespace

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t p_lngTamano)
{
    // A listing prints what it can: a line that fails is left out and the next one follows.
    plataforma::Callar(false, [&] {
        PonerFuente("Courier New", p_booNegrita, p_lngTamano);
        auto& impresora = plataforma::Impresora::Global();
        const std::string tomada =
            plataforma::UCase(plataforma::Trim(QFontInfo(impresora.Pintor().font()).family().toStdString()));
        if (tomada.rfind("COURIER NEW", 0) != 0 && tomada.rfind("LIBERATION MONO", 0) != 0)
            PonerFuente("Courier", p_booNegrita, p_lngTamano);
        impresora.ImprimirLinea(p_strCadena);
        return true;
    });
}

} // namespace entrega
