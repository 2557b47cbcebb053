// Error-record formats: loading from the definition file and building records by position.
#include "dll/gestor_modulo_impresion/clsFormatoErrores.h"

#include "dll/gestor_modulo_impresion/FuncModuloImpresion.h"
#include "dll/gestor_modulo_impresion/ModAjustes.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <optional>

namespace ajustes
{

namespace
{
// The layout that "F_LOG.TXT" ships with.
const char* const DefinicionErrorPorDefecto[] = {
    "ERROR|1|CORRELATIVO|NUM|5", "ERROR|2|SEPARADOR_1|TXT|1",  "ERROR|3|REFERENCIA|TXT|30",
    "ERROR|4|SEPARADOR_2|TXT|1", "ERROR|5|CODIGO_ERROR|TXT|3", "ERROR|6|SEPARADOR_3|TXT|1",
    "ERROR|7|TIPO_ERROR|TXT|5",  "ERROR|8|SEPARADOR_4|TXT|1",  "ERROR|9|DESCRIPCION_ERROR|TXT|80",
};

// The name, type and length columns of a field line; an empty first column marks a comment.
std::optional<std::vector<std::string>> LeerLineaDefinicion(const std::string& linea)
{
    plataforma::Coleccion col;
    // Blank lines are dropped before the split, so they don't raise the invalid-call error that a
    // line booSepararCampos rejects does.
    if (plataforma::Trim(linea).empty()) {
        return std::nullopt;
    }
    if (!booSepararCampos(linea, col, "|", 14)) {
        plataforma::Lanzar(plataforma::errLlamadaNoValida);
    }
    // Column 1 is the format name. A line such as "|Formato del fichero" has it empty and is
    // skipped as a comment.
    std::string formato = plataforma::UCase(col.Item(1).CStr());
    if (formato.empty()) {
        return std::nullopt;
    }
    // The result is format, name, type, length, at indexes 0 to 3. Column 2, the field's number,
    // is left out, so the order of the lines alone fixes the order of the fields.
    return std::vector<std::string>{formato, plataforma::UCase(col.Item(3).CStr()),
                                    plataforma::UCase(col.Item(4).CStr()), col.Item(5).CStr()};
}
} // namespace

// Fills the "ERROR" format from the built-in lines. Split counts from 0, so
// "ERROR|1|CORRELATIVO|NUM|5" gives partes[2] = CORRELATIVO, partes[3] = NUM and a length of 5.
// The nine widths add up to a record of 127 characters.
clsFormatoErrores::clsFormatoErrores()
{
    for (const char* linea : DefinicionErrorPorDefecto) {
        std::vector<std::string> partes = plataforma::Split(linea, "|");
        m_formatos["ERROR"].push_back({partes[2], partes[3], std::stol(partes[4])});
    }
}

bool clsFormatoErrores::booFormatos_Cargar(const std::string& p_strFichero)
{
    try {
        // Formats are gathered in a local map and replace m_formatos only once the whole file has
        // been read. A bad line or a missing file therefore leaves the earlier formats, at first
        // the built-in one, in use.
        std::map<std::string, Formato> nuevos;
        for (const std::string& linea : LeerLineas(p_strFichero)) {
            auto l = LeerLineaDefinicion(linea);
            if (!l) {
                continue;
            }
            const std::string& longitud = (*l)[3];
            // A field needs a name and a numeric length above zero; the type isn't checked here,
            // and FormatearValor treats whatever isn't "NUM" as text.
            if ((*l)[1].empty() || !plataforma::IsNumeric(longitud) || plataforma::Val(longitud) <= 0) {
                plataforma::Lanzar(plataforma::errLlamadaNoValida,
                                   "Campo '" + (*l)[1] + "' del formato '" + (*l)[0] + "' mal definido.");
            }
            nuevos[(*l)[0]].push_back({(*l)[1], (*l)[2], static_cast<long>(plataforma::Val(longitud))});
        }
        m_formatos = std::move(nuevos);
        return true;
    } catch (const std::exception& e) {
        InformarError(e, "Cargar Formatos");
        return false;
    }
}

// Finds a field's width with case ignored. These formats have no tables, so a non-empty p_strTabla
// never matches. A miss is raised as a subscript error and caught below, which means the user sees
// a box before the caller gets 0.
int32_t clsFormatoErrores::lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                            const std::string& p_strCampo)
{
    try {
        auto f = m_formatos.find(plataforma::UCase(p_strFormato));
        if (f != m_formatos.end() && p_strTabla.empty()) {
            for (const Campo& c : f->second) {
                if (plataforma::IgualesSinCaso(c.strNombre, p_strCampo)) {
                    return static_cast<int32_t>(c.lngLongitud);
                }
            }
        }
        plataforma::Lanzar(plataforma::errSubindice);
    } catch (const std::exception& e) {
        InformarError(e, "Longitud Campo");
        return 0;
    }
}

// Brings one value to exactly the field's width, which keeps the fields after it in their columns.
// Numbers that don't fit raise an error, while text is cut.
std::string clsFormatoErrores::FormatearValor(const Campo& campo, const std::string& valor)
{
    std::string v = plataforma::Trim(valor);
    if (campo.strTipo == "NUM") {
        if (v.empty()) {
            v = "0";
        }
        // Only digits pass, so signs and decimal points are refused. With a width of 5, "42"
        // becomes "00042", an empty value "00000", and "123456" raises the overflow error.
        if (v.find_first_not_of("0123456789") != std::string::npos ||
            plataforma::Len(v) > campo.lngLongitud) {
            plataforma::Lanzar(plataforma::errDesbordamiento,
                               "El valor '" + v + "' no cabe en el campo '" + campo.strNombre + "'.");
        }
        return std::string(campo.lngLongitud - v.size(), '0') + v;
    }
    // Text is cut first, so the padding count can't go below zero: "GRV" in a field of 5 gains two
    // trailing blanks. Len is used for the padding because size() counts bytes, and an accented
    // UTF-8 letter takes more than one.
    v = plataforma::Left(v, campo.lngLongitud);
    return v + plataforma::Space(campo.lngLongitud - plataforma::Len(v));
}

// Builds a record by pairing the format's fields, in order, with the items of p_Datos, which count
// from 1. An unknown format or an empty collection is told in a box and gives "".
std::string clsFormatoErrores::strCOL_FTO(const std::string& p_strTipo, plataforma::Coleccion& p_Datos)
{
    const std::string tipo = plataforma::UCase(plataforma::Trim(p_strTipo));
    auto f = m_formatos.find(tipo);
    if (f == m_formatos.end()) {
        plataforma::MsgBox("No se encuentra el formato '" + tipo + "'.", plataforma::vbInformation,
                           "Generar registro");
        return "";
    }
    if (p_Datos.Count() == 0) {
        plataforma::MsgBox("Intenta generar un registro del tipo '" + tipo + "' sin datos.",
                           plataforma::vbInformation, "Generar Registro");
        return "";
    }
    try {
        std::string registro;
        long i = 1;
        for (const Campo& campo : f->second) {
            // With fewer values than fields, the remaining ones are formatted from an empty
            // string, as zeros for NUM and blanks otherwise, so the record keeps its full width.
            // Values beyond the last field are ignored.
            registro += FormatearValor(campo, i <= p_Datos.Count() ? p_Datos.Item(i).CStr() : std::string());
            ++i;
        }
        return registro;
    } catch (const std::exception& e) {
        InformarError(e, "Generar Registro");
        return "";
    }
}

} // namespace ajustes
