// A page of the print layout: decides whether it prints (vital page or a vital field with a
// value), paints its background and draft marking, and draws its fields, listing rows or annex
// items.
#include "dll/papel/internal/clsPagina.h"

#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/papel/internal/ModImpresion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace papel
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

// The two tables are read in step, one entry for each draft picture: the first goes to the page's
// corner and the others to x 4000 at heights 2000, 7000 and 12000 twips. The loop in
// ImprimirPreImpreso runs over four entries, so both tables and its limit must change together.
const long kBorradorX[] = {0, 4000, 4000, 4000};
const long kBorradorY[] = {0, 2000, 7000, 12000};

} // namespace

std::string clsPagina::strPropiedadesGrid() const
{
    return strCodigo + "\t" + strDescripcion + "\t" + strFichero + "\t" + (booVital ? "S" : "N") + "\t" +
           strTag;
}

std::string clsPagina::strPropiedadesCampos(long p_lngNum) const
{
    // Numbers count from 1, so the check must come before the subtraction: with two fields, 0 and
    // 3 both give the empty text.
    if (p_lngNum < 1 || p_lngNum > static_cast<long>(Campos.size()))
        return {};
    return Campos[p_lngNum - 1]->strPropiedadesGrid();
}

bool clsPagina::booPasaPruebaVital(const Coleccion& p_Datos) const
{
    if (booVital)
        return true;
    // The trim matters because strValor pads to the field's width: a blank value aligned in 9
    // comes back as nine spaces and must not count. Only vital fields are looked up, and one whose
    // item is missing is reported and noted as a failure by strValor.
    return std::any_of(Campos.begin(), Campos.end(), [&](const auto& campo) {
        return campo->booVital && !Trim(campo->strValor(p_Datos)).empty();
    });
}

void clsPagina::ImprimirPreImpreso()
{
    QPainter& pintor = Procesador->Pintor();
    const std::string ruta = plataforma::UnirRuta(Procesador->strRutaArchivo(), strFichero);
    // A background that cannot be read is reported, yet the fields are still drawn over the bare
    // page.
    if (!booPintarImagen(pintor, ruta, 0, 0, false, true))
        plataforma::Informar(plataforma::DescripcionError(plataforma::errFicheroNoEncontrado) + ": " + ruta,
                             "Imprimir Preimpreso");
    const std::string borrador = Trim(Procesador->strBorradorWMF());
    if (borrador.empty())
        return;
    plataforma::Callar(false, [&] {
        // Painted as ink, the draft picture leaves the background visible under its white parts.
        for (int i = 0; i < 4; ++i)
            booPintarImagen(pintor, borrador, kBorradorX[i], kBorradorY[i], true, true);
        pintor.setPen(Qt::black);
        // drawText places the baseline, so the font's ascent is added to bring the letters down
        // inside the page.
        pintor.drawText(QPointF(0, QFontMetricsF(pintor.font()).ascent()),
                        QString::fromUtf8("Ejemplar no válido para su presentación."));
        return true;
    });
}

bool clsPagina::ImprimirPag(const Coleccion& p_Datos, bool p_booImprimirSiempre)
{
    // A forced page skips the vital test altogether, its lookups included.
    bool imprimir = p_booImprimirSiempre;
    if (!imprimir)
        imprimir = plataforma::Atrapar("Imprimir Pagina", false, [&] { return booPasaPruebaVital(p_Datos); });
    if (!imprimir)
        return false;
    // ImprimirCampo catches its own failures, so one bad field stops neither the rest nor the page
    // break, which must come last.
    const bool impresa = plataforma::Atrapar("Imprimir Página", [&] {
        ImprimirPreImpreso();
        for (const auto& campo : Campos)
            campo->ImprimirCampo(p_Datos);
        Procesador->NuevaPagina();
    });
    // A page the printer could not take must not pass for printed.
    if (!impresa)
        Procesador->AnotarFallo();
    return true;
}

// Takes the printed rows off the front of p_DatosList and leaves the others for a further call.
// When the vital test says no, the list stays untouched, so a caller cannot count on it shrinking.
// No page break is made here.
void clsPagina::ImprimirListado(const Coleccion& p_Datos, Coleccion& p_DatosList, long p_lngMax)
{
    const bool imprimir =
        plataforma::Atrapar("Imprimir listado", false, [&] { return booPasaPruebaVital(p_Datos); });
    if (!imprimir)
        return;
    plataforma::Atrapar("Imprimir Página Listado", [&] {
        ImprimirPreImpreso();
        for (const auto& campo : Campos)
            if (!campo->booTabla)
                campo->ImprimirCampo(p_Datos);
        // Fixed before the loop, as the removals shrink the count: with 30 rows and a maximum of
        // 12, 12 are printed and 18 stay.
        const long filas = std::min(p_lngMax, p_DatosList.Count());
        for (long i = 1; i <= filas; ++i) {
            // The next row is the first item each time, while i only sets the height: row 3 falls
            // 400 twips below row 1. An item that is no collection leaves its row blank.
            const auto fila = p_DatosList.Item(1).Como<Coleccion>();
            if (fila)
                for (const auto& campo : Campos)
                    if (campo->booTabla)
                        campo->ImprimirCampoListado(*fila, i);
            p_DatosList.Remove(1);
        }
    });
}

void clsPagina::ImprimirAnexo(Coleccion& p_Datos)
{
    plataforma::Atrapar("Imprimir Anexo", [&] { ImprimirPreImpreso(); });
    while (p_Datos.Count() > 0) {
        plataforma::Atrapar("Imprimir Anexo", [&] {
            const auto item = p_Datos.Item(1).Como<Coleccion>();
            if (item) {
                const std::string texto = plataforma::Atrapar("Alinear", std::string(), [&] {
                    return strAlinear(item->Item("K_ALIN").CStr(), item->Item("K_VALOR").CStr(),
                                      plataforma::CLng(item->Item("K_LON").CDbl()));
                });
                ImprimirEnPosicion(*Procesador, texto, plataforma::CLng(item->Item("K_PX").CDbl()),
                                   plataforma::CLng(item->Item("K_PY").CDbl()), false);
            }
        });
        // Outside the guarded step, so that an item that failed is removed too and the loop ends.
        p_Datos.Remove(1);
    }
    plataforma::Atrapar("Imprimir Anexo", [&] { Procesador->NuevaPagina(); });
}

void clsPagina::ImprimirPaginaPrueba()
{
    plataforma::Atrapar("Impresion de prueba", [&] {
        ImprimirPreImpreso();
        // The fields draw their counter filled out with X: counter 7 in a width of 9 gives
        // "7XXXXXXXX".
        for (const auto& campo : Campos)
            campo->ImprimirCampoPrueba();
    });
}

void clsPagina::AgregarCampo(std::unique_ptr<clsCampoImpresion> campo)
{
    plataforma::Atrapar("Agregar Campo", [&] {
        // Set before the move empties the pointer. The field keeps this raw address, so the page
        // must not change its place in memory afterwards.
        campo->Pagina = this;
        Campos.push_back(std::move(campo));
    });
}

void clsPagina::AsignarPropiedades(const Coleccion& c)
{
    const auto paso = [](auto&& cuerpo) { plataforma::Atrapar("Asignar Propiedades", cuerpo); };
    paso([&] { strCodigo = UCase(Trim(c.Item(2).CStr())); });
    paso([&] { strDescripcion = Trim(c.Item(3).CStr()); });
    paso([&] { strFichero = UCase(Trim(c.Item(4).CStr())); });
    paso([&] { strTag = UCase(Trim(c.Item(6).CStr())); });
    paso([&] { booVital = UCase(Trim(c.Item(5).CStr())) == "S"; });
}

} // namespace papel
