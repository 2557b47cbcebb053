// Loading of a display format from its definition row, with the fixed values of each kind.
#include "dll/ventanas/clsFormato.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace ventanas
{

using plataforma::Trim;
using plataforma::UCase;

bool clsFormato::booSiNo(const std::string& p_strTexto)
{
    // Trimming and upper-casing first makes " s " and "S" read alike, and a column of blanks
    // counts as empty, so as no.
    const std::string t = UCase(Trim(p_strTexto));
    if (t == "S" || t == "X")
        return true;
    if (t == "N" || t.empty())
        return false;
    // Numbers are tried after the letters: "0" gives no, "1" or "2" gives yes. Text that is no
    // number falls through to the last test, where a word other than TRUE reads as no without any
    // message.
    if (auto n = plataforma::TextoANumero(t))
        return *n != 0;
    return t == "TRUE";
}

bool clsFormato::booCargar(const plataforma::Coleccion& p_Valores)
{
    // Records a missing column for the caller without stopping the load, so a false result still
    // leaves a usable record.
    bool correcto = true;
    // A missing column leaves its member at the default and loading goes on.
    auto columna = [&](const char* nombre, std::string& destino) {
        if (!plataforma::Atrapar("Cargar", [&] { destino = p_Valores.Item(nombre).CStr(); }))
            correcto = false;
        return destino;
    };
    // The column is read into a local text first, so a missing one leaves the flag as it was:
    // booSigno stays true, the other yes/no flags except booCualquierCaracter stay false.
    auto siNo = [&](const char* nombre, bool& destino) {
        std::string t;
        if (!plataforma::Atrapar("Cargar", [&] { t = p_Valores.Item(nombre).CStr(); })) {
            correcto = false;
            return;
        }
        destino = booSiNo(t);
    };
    auto entero = [&](const char* nombre, int32_t& destino) {
        std::string t;
        if (!plataforma::Atrapar("Cargar", [&] { t = p_Valores.Item(nombre).CStr(); })) {
            correcto = false;
            return;
        }
        destino = conversiones::lngEnteroBAS_MEM(t, 20);
    };
    std::string t;
    strFormato = UCase(Trim(columna("FORMATO", t)));
    // t must be emptied here: columna returns whatever its target holds, so without this a missing
    // FORMATO_GENERICO would take the format's own name as its kind.
    t.clear();
    strFormatoGenerico = UCase(Trim(columna("FORMATO_GENERICO", t)));
    const std::string& k = strFormatoGenerico;
    // The generic kind decides which columns are read. Columns that do not apply to a kind are not
    // looked up, so they cannot make the load report a failure.
    if (k == "FECHA") {
        // Dates and times have a fixed length; the row's LONGITUD is not consulted.
        lngLongitud = 10;
    } else if (k == "HORA") {
        lngLongitud = 8;
    } else if (k == "IMPORTE") {
        siNo("SEPARADORES_MILES", booSeparadoresMiles);
        siNo("SIGNO", booSigno);
        siNo("PUNTO_COMA", booPuntoComa);
        entero("LONGITUD", lngLongitud);
        // An amount without a length gets 21 here, so CompletarFormato does not replace it with
        // the property's size. A negative length passes this test and becomes 0 at the end.
        if (lngLongitud == 0)
            lngLongitud = 21;
        lngDecimales = 2;
        siNo("MOSTRAR_CERO", booMostrarCero);
    } else if (k == "NUMERO") {
        siNo("SIGNO", booSigno);
        siNo("SEPARADORES_MILES", booSeparadoresMiles);
        entero("LONGITUD", lngLongitud);
        siNo("PUNTO_COMA", booPuntoComa);
        siNo("MOSTRAR_CERO", booMostrarCero);
        entero("DECIMALES", lngDecimales);
    } else if (k == "CODIGO") {
        siNo("CEROS_DERECHA", booCerosDER);
        siNo("CEROS_IZQUIERDA", booCerosIZQ);
        entero("LONGITUD", lngLongitud);
        siNo("MOSTRAR_CERO", booMostrarCero);
        entero("DECIMALES", lngDecimales);
    } else if (k == "TEXTO") {
        siNo("MAYUSCULAS", booMayusculas);
        // Zero means no length of its own: CompletarFormato then takes the length from the
        // property's definition.
        lngLongitud = 0;
        siNo("CUALQUIER_CARACTER", booCualquierCaracter);
        if (booCualquierCaracter) {
            // These locals serve the contradiction check alone. The members keep false, so marked
            // options cause a message but do not narrow the accepted characters, and the result
            // stays as it was.
            bool alfa = false, dig = false, esp = false;
            std::string otros;
            siNo("ALFABETICOS", alfa);
            siNo("DIGITOS", dig);
            siNo("ESPACIOS", esp);
            columna("OTROS_CARACTERES", otros);
            if (alfa || dig || esp || !Trim(otros).empty())
                plataforma::MsgBox(
                    "Error al cargar el formato de pantalla '" + strFormato + "'\r\nEn un campo del tipo '" +
                        k +
                        "' si ha marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de "
                        "las siguientes opciones: 'Alfabetico', 'Digitos', 'Espacios', 'Otros "
                        "Caracteres'.",
                    plataforma::vbInformation, "Cargar Formato");
        } else {
            siNo("ALFABETICOS", booAlfabeticos);
            siNo("DIGITOS", booDigitos);
            siNo("ESPACIOS", booEspacios);
            std::string otros;
            strOtrosCaracteres = Trim(columna("OTROS_CARACTERES", otros));
        }
        // Forbidden characters apply in both branches, and they are stored untrimmed, so a blank
        // can be one of them.
        columna("PROHIBIDOS", strProhibidos);
    } else {
        // An unknown or empty kind is reported but does not make the result false; the record
        // keeps its defaults.
        plataforma::MsgBox("Formato Genérico desconocido: '" + k + "'", plataforma::vbInformation,
                           "Cargar Formatos");
    }
    if (lngLongitud < 0)
        lngLongitud = 0;
    return correcto;
}

} // namespace ventanas
