// A field of the print layout: its value from the page's data, aligned in its width, drawn at
// its place; filled from a field line of the layout file.
#include "dll/papel/internal/clsCampoImpresion.h"

#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/papel/internal/ModImpresion.h"
#include "dll/papel/internal/clsPagina.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

namespace papel
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

std::string Columna(const Coleccion& c, long n)
{
    return Trim(c.Item(n).CStr());
}

// A column read as a whole number; a text that is none fails the step, leaving 0.
long Entero(const Coleccion& c, long n)
{
    const std::string t = Columna(c, n);
    if (!plataforma::IsNumeric(t))
        plataforma::Lanzar(plataforma::errTiposNoCoinciden);
    return plataforma::CLng(plataforma::Val(t));
}

bool EsSi(const Coleccion& c, long n)
{
    return UCase(Columna(c, n)) == "S";
}

} // namespace

std::string clsCampoImpresion::strValor(const Coleccion& p_Datos) const
{
    const std::string clave = "K_" + std::to_string(lngContador);
    const plataforma::Variant* v = p_Datos.Buscar(clave);
    if (!v) {
        plataforma::Informar(strDescripcion + " Contador '" + std::to_string(lngContador) + "'",
                             "Valor Campo");
        // A blank where the layout expects a value must not pass for a printed form.
        if (Pagina && Pagina->Procesador)
            Pagina->Procesador->AnotarFallo();
        return {};
    }
    const std::string valor = v->CStr();
    if (strTipo == "BMP")
        return valor;
    // A field with no alignment code prints its whole value, whatever its length.
    if (strAlineacion == "D" || strAlineacion == "C" || strAlineacion == "I")
        return strAlinear(strAlineacion, valor, lngLongitud);
    return valor;
}

void clsCampoImpresion::Dibujar(const std::string& texto, long x, long y) const
{
    ImprimirEnPosicion(*Pagina->Procesador, texto, x, y, strTipo == "BMP");
}

void clsCampoImpresion::ImprimirCampo(const Coleccion& p_Datos) const
{
    plataforma::Atrapar("Imprimir Campo", [&] { Dibujar(strValor(p_Datos), lngPx, lngPy); });
}

void clsCampoImpresion::ImprimirCampoListado(const Coleccion& p_Datos, long p_lngFila) const
{
    plataforma::Atrapar("Imprimir Campo",
                        [&] { Dibujar(strValor(p_Datos), lngPx, lngPy + (p_lngFila - 1) * 200); });
}

void clsCampoImpresion::ImprimirCampoPrueba() const
{
    const std::string dato = StrDatoPrueba();
    if (strTipo == "BMP") {
        if (!plataforma::BuscarRuta(Trim(dato)))
            return;
    }
    Dibujar(dato, lngPx, lngPy);
}

std::string clsCampoImpresion::StrDatoPrueba() const
{
    return plataforma::Atrapar("Valor Prueba", std::string(), [&] {
        const std::string c = std::to_string(lngContador);
        const long w = lngLongitud;
        const long n = static_cast<long>(c.size());
        if (n == w)
            return c;
        if (n > w)
            return plataforma::String(w, "X");
        return c + plataforma::String(w - n, "X");
    });
}

void clsCampoImpresion::AsignarPropiedades(const Coleccion& c)
{
    // Each column is a step of its own: one that fails is shown and leaves its default.
    const auto paso = [](auto&& cuerpo) { plataforma::Atrapar("Asignar Propiedades", cuerpo); };
    paso([&] { strPagina = UCase(Columna(c, 2)); });
    paso([&] { lngPx = Entero(c, 4); });
    paso([&] { lngPy = Entero(c, 3); });
    paso([&] { lngLongitud = Entero(c, 14); });
    paso([&] { strAlineacion = UCase(Columna(c, 10)); });
    paso([&] { strObjeto = UCase(Columna(c, 12)); });
    paso([&] { strPropiedad = UCase(Columna(c, 13)); });
    paso([&] { strTag = UCase(Columna(c, 7)); });
    paso([&] { lngContador = Entero(c, 6); });
    paso([&] { strDescripcion = Columna(c, 15); });
    paso([&] { booVital = EsSi(c, 11); });
    paso([&] { booTabla = EsSi(c, 16); });
    strTipo = "TXT";
    const std::string leido = c.Count() >= 9 ? c.Item(9).CStr() : std::string();
    const std::string letra = UCase(Trim(leido));
    if (letra == "T")
        strTipo = "TXT";
    else if (letra == "N")
        strTipo = "NUM";
    else if (letra == "I")
        strTipo = "IMP";
    else if (letra == "B")
        strTipo = "BMP";
    else
        plataforma::MsgBox("El fichero tiene un campo de tipo no tratable '" + leido + "'",
                           plataforma::vbOKOnly, strTituloAplicacion());
}

std::string clsCampoImpresion::strPropiedadesGrid() const
{
    return strDescripcion + "\t" + std::to_string(lngPx) + "\t" + std::to_string(lngPy) + "\t" +
           std::to_string(lngContador) + "\t" + (booVital ? "S" : "N");
}

} // namespace papel
