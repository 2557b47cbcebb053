// Listing lines through the display rules, printed on the one printer object.
#include "dll/lupa/ListadoVisor.h"

#include "dll/lupa/ComposicionRegistro.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/Impresora.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace lupa
{

// The list lives outside the guarded block, so stopping early still hands back the lines built so
// far.
std::vector<LineaListado> ListadoVisor::Lineas(clsVisor& p_visor, const std::vector<std::string>& p_registros)
{
    std::vector<LineaListado> lineas;
    plataforma::Atrapar("Click Boton", [&] {
        std::string anterior;
        long sangria = 0;
        const int tamano = static_cast<int>(p_visor.lngTamano());
        for (const std::string& registro : p_registros) {
            const std::string tipo = p_visor.strObtenerFormato(registro);
            // A skipped record leaves the previous type alone, so a run of one type goes on across
            // it without a second heading.
            if (tipo.empty())
                continue;
            plataforma::Coleccion definiciones;
            p_visor.GesFicheros().ObtenerDatosFormato(tipo, definiciones);
            // Headings follow changes of type, not distinct types: records of types 1, 2, 2, 1 get
            // three headings. The previous type starts empty and an empty type never gets here, so
            // the first listed record has one too.
            if (tipo != anterior) {
                anterior = tipo;
                // The indent stays in force for the rest of the run. A type whose number is 2 is
                // set in by four spaces, the same as the fallback type.
                sangria = tipo == p_visor.strFormatoDesconocido()
                              ? 2
                              : static_cast<long>(std::nearbyint(plataforma::Val(tipo)));
                const std::string margen = plataforma::Space(2 * sangria);
                const std::string cabecera =
                    ComposicionRegistro::strComponerRegistro(plataforma::Coleccion(), definiciones);
                lineas.push_back({true, 7, ""});
                lineas.push_back({true, tamano, margen + cabecera});
                // The dashes are counted on the trimmed heading, so padding at its ends is not
                // underlined.
                lineas.push_back(
                    {true, tamano,
                     margen + plataforma::String(plataforma::Len(plataforma::Trim(cabecera)), "-")});
            }
            plataforma::Coleccion valores;
            // The heading of a new type is already in the list by now, so the listing can end in a
            // heading with no records.
            if (!p_visor.GesFicheros().booFTO_CamposValoresCOL(registro, valores, tipo))
                break;
            lineas.push_back({false, tamano,
                              plataforma::Space(2 * sangria) +
                                  ComposicionRegistro::strComponerRegistro(valores, definiciones)});
        }
    });
    return lineas;
}

bool ListadoVisor::booImprimir(const std::vector<LineaListado>& p_lineas)
{
    return plataforma::Atrapar("Click Boton", [&] {
        plataforma::Impresora& impresora = plataforma::Impresora::Global();
        bool primera = true;
        for (const LineaListado& l : p_lineas) {
            // The font is chosen before the painter is fetched; bold is then set on a copy of the
            // painter's font. It is set either way for each line, so a plain line after a heading
            // does not stay bold.
            impresora.Fuente("Courier New", l.intTamano);
            QPainter& p = impresora.Pintor();
            if (primera) {
                if (auto* d = dynamic_cast<QPagedPaintDevice*>(p.device()))
                    d->setPageOrientation(QPageLayout::Landscape);
                primera = false;
            }
            QFont f = p.font();
            f.setBold(l.booNegrita);
            p.setFont(f);
            impresora.ImprimirLinea(l.strTexto);
        }
        return impresora.booFinalizar();
    });
}

} // namespace lupa
