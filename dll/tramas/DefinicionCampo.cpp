// A field's definition row: reading it by position or by key, checking it, writing it back.
#include "dll/tramas/DefinicionCampo.h"

#include "dll/tramas/ModComun.h"
#include "dll/tramas/ModFunction.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <limits>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;

namespace
{
// A column read by position (1-based) or by key.
std::string Columna(const Coleccion& datos, bool conClave, long posicion, const char* clave)
{
    return TextoDeValor(conClave ? datos.Item(std::string_view(clave)) : datos.Item(posicion));
}
} // namespace

// Column 1 is not read here: strCadenaFormato writes the format's name there, and the field's own
// data start at column 2. Since each column is trapped separately, a failing one leaves a partly
// filled definition instead of stopping the load, and nothing is returned to tell the caller so.
void DefinicionCampo::AsignarPropiedades(const Coleccion& p_Datos, bool p_booConClave)
{
    // Each column on its own: one that can not be read is reported and the next one is read.
    const auto paso = [](auto&& accion) { plataforma::Atrapar("Asignar Propiedades", accion); };
    const auto col = [&](long pos, const char* clave) { return Columna(p_Datos, p_booConClave, pos, clave); };
    const auto mayus = [&](long pos, const char* clave) { return Mayusculas(SinEspacios(col(pos, clave))); };
    m_contador = 0;
    // A counter that is not a number, such as "-", leaves the 0 set above, and 0 is what the
    // writers below turn back into "-".
    paso([&] {
        const std::string c = col(2, "CPO_CON");
        if (EsNumero(c))
            m_contador = ALong(c);
    });
    paso([&] { m_nombre = mayus(3, "CPO_NOM"); });
    paso([&] { m_tipo = TipoCampo(mayus(4, "CPO_TIP")); });
    // A non-numeric length is skipped without a report and the earlier length stays. The member is
    // assigned last, so a value refused on the way, such as -1, does not reach it. The 16-bit step
    // makes 32767 the longest length that can be stored.
    paso([&] {
        const std::string l = col(5, "CPO_LON");
        if (!EsNumero(l))
            return;
        const int16_t n = plataforma::CInt(static_cast<double>(ALong(l)));
        // A field can not take fewer than no characters: the layout would run backwards.
        if (n < 0)
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        m_longitud = n;
    });
    paso([&] { m_ciego = mayus(6, "CPO_CIE"); });
    // The flag is cleared before its column is read, so a failed read gives false and not the
    // value of an earlier load. Only "S" sets it, after trimming and upper-casing: " s " counts as
    // true. The mandatory flag below follows the same rule.
    m_defineTipo = false;
    paso([&] { m_defineTipo = mayus(7, "CPO_DEF") == "S"; });
    // The description is kept exactly as read, with its case and blanks, unlike the other text
    // columns.
    paso([&] { m_descripcion = col(8, "CPO_DES"); });
    m_obligatorio = false;
    paso([&] { m_obligatorio = mayus(9, "CPO_OBL") == "S"; });
    paso([&] { m_objeto = mayus(10, "CPO_OBJ"); });
    paso([&] { m_propiedad = mayus(11, "CPO_PRO"); });
    paso([&] { m_visor = mayus(12, "CPO_VIS"); });
    // This decides whether strCadenaFormato checks the field before writing it: a keyed
    // description is checked, a split line is not.
    m_leidoDeLinea = !p_booConClave;
}

void DefinicionCampo::AgregarErrorCampo(const std::string& clave, const std::string& mensaje,
                                        Coleccion& errores)
{
    // An error entry that can not be made has nothing to say beyond the check's answer.
    plataforma::Callar(false, [&] {
        // Each error is a small collection of its own, added to the list without a key, so readers
        // reach it by position.
        auto e = NuevaColeccion();
        e->Add(clave, "CAMPO");
        e->Add(mensaje, "MENSAJE");
        errores.Add(e);
        return true;
    });
}

bool DefinicionCampo::booValidarCampo(const Coleccion& p_Datos, Coleccion& p_Errores)
{
    const bool ok = plataforma::Atrapar("Validar Campo", [&] {
        // Errors from an earlier check are dropped first, because the final answer depends on the
        // count being zero.
        p_Errores.Clear();
        const auto item = [&](const char* clave) {
            return TextoDeValor(p_Datos.Item(std::string_view(clave)));
        };
        const std::string con = item("CPO_CON"), nom = item("CPO_NOM"), tip = item("CPO_TIP"),
                          lon = item("CPO_LON"), cie = item("CPO_CIE");
        // The value is discarded. The read is there so that a failed look-up of this key fails the
        // whole check, as it does for the keys whose values are used.
        item("CPO_DEF");
        const std::string pro = item("CPO_PRO"), obj = item("CPO_OBJ");

        const std::string c = Mayusculas(SinEspacios(con));
        if (c != "-" && c != "TAB") {
            if (c.empty())
                AgregarErrorCampo("CPO_CON", "Falta Dato Obligatorio", p_Errores);
            else if (!TipoCampo::booSoloDigitos(con))
                AgregarErrorCampo("CPO_CON", "Dato No Numérico, Ni Guión", p_Errores);
        }
        if (nom.empty())
            AgregarErrorCampo("CPO_NOM", "Falta Dato Obligatorio", p_Errores);
        // Object and property go together: both blank or both filled. The error is filed under the
        // one that is missing, so a property without an object reports CPO_OBJ.
        const bool hayPro = !SinEspacios(pro).empty(), hayObj = !SinEspacios(obj).empty();
        if (hayPro && !hayObj)
            AgregarErrorCampo("CPO_OBJ", "Falta Dato Obligatorio", p_Errores);
        if (!hayPro && hayObj)
            AgregarErrorCampo("CPO_PRO", "Falta Dato Obligatorio", p_Errores);
        // An unknown type does not end the check; the later rules still run, so that one pass can
        // gather several errors.
        const TipoCampo tipo(tip);
        if (!tipo.booConocido())
            AgregarErrorCampo("CPO_TIP", "No se encuentra el tipo del campo '" + tip + "'", p_Errores);
        using F = TipoCampo::Formateo;
        const F kind = tipo.formateo();
        long longitud = 0;
        // Up to nine digits fit a 32-bit long, so stol can not overflow; longer texts take the
        // largest 32-bit value instead. An empty text that gets this far counts as 0 and fails the
        // minimum below.
        if (!TipoCampo::booSoloDigitos(lon)) {
            AgregarErrorCampo("CPO_LON", "Dato no Numérico", p_Errores);
        } else {
            // Digits only, so the value is plain; an overflowing length is still a number.
            longitud =
                lon.empty() ? 0 : (lon.size() > 9 ? std::numeric_limits<int32_t>::max() : std::stol(lon));
            // The minimum depends on the type: 2 for NumSigno, 6 for Dec3 and 1 for the rest. A
            // Dec3 field of length 5 is refused and one of 6 passes. A NumSigno field of length 0
            // gets the message about 2, not the one about 0.
            if (kind == F::NumSigno && longitud < 2)
                AgregarErrorCampo("CPO_LON", "La longitud del campo no puede ser inferior a 2", p_Errores);
            else if (kind == F::Dec3 && longitud < 6)
                AgregarErrorCampo("CPO_LON", "La longitud del campo no puede ser inferior a 6", p_Errores);
            else if (kind != F::NumSigno && kind != F::Dec3 && longitud == 0)
                AgregarErrorCampo("CPO_LON", "La longitud de un campo no puede ser 0", p_Errores);
        }
        const std::string ciego = Mayusculas(SinEspacios(cie));
        // The blind value is checked only when all the rest passed, since it is measured against a
        // type and a length that must be valid first. An empty value and FILLER are exempt, even
        // from the length limit.
        if (p_Errores.Count() == 0 && !ciego.empty() && ciego != "FILLER") {
            if (kind == F::Num && !TipoCampo::booSoloDigitos(ciego))
                AgregarErrorCampo("CPO_CIE", "Dato no Numérico", p_Errores);
            else if (kind == F::NumSigno && !TipoCampo::booNumeroConSigno(ciego))
                AgregarErrorCampo("CPO_CIE", "Dato no Numérico con signo", p_Errores);
            else if (kind == F::Dec3 && !TipoCampo::booDecimalCorrecto(ciego, 3))
                AgregarErrorCampo("CPO_CIE", "Dato no Numérico con 3 decimales", p_Errores);
            // The limit is in characters, not bytes. With length 3, "1234" is refused because 3 <
            // 4; a Num value "12A4" would add this error as well as the one for its digits.
            if (longitud < Caracteres(ciego))
                AgregarErrorCampo("CPO_CIE",
                                  "La longitud del valor ciego no puede superar la longitud del campo",
                                  p_Errores);
        }
    });
    // A trapped failure also answers false, possibly with an empty error list, so callers must not
    // assume there is an entry to show.
    return ok && p_Errores.Count() == 0;
}

void DefinicionCampo::ColPropiedadesCampo(Coleccion& datos) const
{
    // The keys must match the ones booValidarCampo reads, because strCadenaFormato passes this
    // collection straight to it.
    plataforma::Atrapar("Col Propiedades", [&] {
        datos.Add(m_contador == 0 ? std::string("-") : std::to_string(m_contador), "CPO_CON");
        datos.Add(m_nombre, "CPO_NOM");
        datos.Add(m_tipo.strCodigo(), "CPO_TIP");
        datos.Add(std::to_string(m_longitud), "CPO_LON");
        datos.Add(m_ciego, "CPO_CIE");
        datos.Add(std::string(m_defineTipo ? "S" : ""), "CPO_DEF");
        datos.Add(m_descripcion, "CPO_DES");
        datos.Add(std::string(m_obligatorio ? "S" : "N"), "CPO_OBL");
        datos.Add(m_propiedad, "CPO_PRO");
        datos.Add(m_objeto, "CPO_OBJ");
    });
}

std::string DefinicionCampo::strCadenaFormato(const std::string& formato, const std::string& separador) const
{
    // Any failure while the line is built gives an empty text, the same answer as a failed check.
    return plataforma::Atrapar("Cadena Formato", std::string(), [&] {
        Coleccion datos, errores;
        ColPropiedadesCampo(datos);
        // A field read from a definition line is written back as it was read, so that what
        // loads saves and loads again; the check guards the descriptions typed in an edit.
        if (!m_leidoDeLinea && !booValidarCampo(datos, errores)) {
            // Only the first error is shown. The count is tested because the check can fail
            // without leaving an entry.
            if (errores.Count() > 0) {
                const Coleccion& e = ColeccionDe(errores.Item(1L));
                Informar(TextoDeValor(e.Item(std::string_view("CAMPO"))) + " - " +
                             TextoDeValor(e.Item(std::string_view("MENSAJE"))),
                         "Campo");
            }
            return std::string();
        }
        const std::string& s = separador;
        // The order of the columns is the contract with AsignarPropiedades, which reads them back
        // by position; moving one here means changing its number there.
        std::string linea = " " + strAjustarTexto(5, formato, false) + s;
        // A counter of 0 is written as "-", which is not numeric and so loads as 0 again. The
        // different blanks around the two forms make up for the missing trailing one, keeping the
        // column equally wide.
        if (m_contador != 0)
            linea += " " + strAjustarNumeroEntero(m_contador, 5) + " " + s;
        else
            linea += "  " + strAjustarTexto(5, "-", false) + s;
        linea += " " + strAjustarTexto(32, m_nombre, false) + s;
        linea += " " + strAjustarTexto(4, m_tipo.strCodigo(), false) + s;
        linea += " " + strAjustarNumeroEntero(m_longitud, 5) + " " + s;
        linea += " " + strAjustarTexto(7, m_ciego, false) + s;
        linea += " " + strAjustarTexto(2, m_defineTipo ? "S" : "", false) + s;
        linea += " " + strAjustarTexto(2, m_descripcion, false) + " " + s;
        // Not mandatory is a blank here but "N" in the keyed form; both read back as false.
        linea += " " + strAjustarTexto(2, m_obligatorio ? "S" : " ", false) + s;
        // Object comes before property, as in columns 10 and 11. The property has no separator
        // after it, so the viewer text adds its own.
        linea += " " + strAjustarTexto(2, m_objeto, false) + " " + s;
        linea += " " + strAjustarTexto(2, m_propiedad, false);
        // The viewer attributes follow only when there are any, so that they are not lost.
        if (!m_visor.empty())
            linea += " " + s + " " + m_visor;
        return linea;
    });
}

} // namespace tramas
