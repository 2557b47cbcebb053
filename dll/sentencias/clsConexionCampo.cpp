// A mapped column: loading from its map row and writing its value in database form.
#include "dll/sentencias/clsConexionCampo.h"

#include "dll/deposito/Avisar.h"
#include "dll/sentencias/FuncConversionSQL.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cstdint>

namespace sentencias
{
using deposito::DescripcionDe;
using deposito::InformarError;
using deposito::TextoDe;
using plataforma::Coleccion;
using plataforma::Variant;

// Answers a reference, not a copy: it points into the instance held by p_Datos and lasts no longer
// than that value does. The fallback is static so that the reference also holds when the lookup
// fails.
const Variant& clsConexionCampo::ValorEn(Coleccion& p_Datos) const
{
    static const Variant sinValor;
    const Variant* valor = &sinValor;
    plataforma::Atrapar("strValorBAS", [&] {
        const auto* instancia = p_Datos.Item(m_strObjeto).ComoPuntero<Coleccion>();
        if (!instancia)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
        valor = &instancia->Item(m_strPropiedad);
    });
    return *valor;
}

std::string clsConexionCampo::strTextoBAS(const Variant& p_varValor,
                                          moldes::clsgestorObjetos& p_GestorObjetos)
{
    std::string tipoMemoria;
    int32_t longitud = 0;
    // The type is not asked for, as strValorMEM_BAS goes by the type of the value itself; only the
    // length is used.
    TipoYNumero(p_GestorObjetos, tipoMemoria, longitud, false);
    return strValorMEM_BAS(p_varValor, longitud);
}

bool clsConexionCampo::booLeidoDeLaCarga(moldes::clsgestorObjetos& p_GestorObjetos)
{
    const uint64_t carga = p_GestorObjetos.lngCarga();
    // Load number 0 never counts as already read, so under it each call asks the manager again.
    if (carga != 0 && carga == m_lngCargaLeida)
        return true;
    // The read below writes straight into the members, so the old load number is dropped first; a
    // read that fails halfway cannot then pass for the earlier load's data.
    m_lngCargaLeida = 0;
    if (!p_GestorObjetos.booTipoYNumero(m_strObjeto, m_strPropiedad, m_strTipoLeido, m_lngNumeroLeido))
        return false;
    m_lngCargaLeida = carga;
    m_ClaseLeida = moldes::clsDefinicionObjeto::ClaseDeTipo(m_strTipoLeido);
    return true;
}

bool clsConexionCampo::TipoYNumero(moldes::clsgestorObjetos& p_GestorObjetos, std::string& p_strTipo,
                                   int32_t& p_lngNumero, bool p_booConTipo)
{
    // On this road p_strTipo is left as the caller had it unless p_booConTipo is set. On the other
    // road it is filled in either case.
    if (!booLeidoDeLaCarga(p_GestorObjetos)) {
        if (p_booConTipo)
            p_strTipo = p_GestorObjetos.strTipoMemoria(m_strObjeto, m_strPropiedad);
        p_lngNumero = p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad);
        return false;
    }
    p_strTipo = m_strTipoLeido;
    p_lngNumero = m_lngNumeroLeido;
    return true;
}

bool clsConexionCampo::booClaseYNumero(moldes::clsgestorObjetos& p_GestorObjetos,
                                       plataforma::TipoVariant& p_Clase, int32_t& p_lngNumero)
{
    // On false both outputs keep what the caller put in them, so they must not be used.
    if (!booLeidoDeLaCarga(p_GestorObjetos))
        return false;
    p_Clase = m_ClaseLeida;
    p_lngNumero = m_lngNumeroLeido;
    return true;
}

std::string clsConexionCampo::strValorBAS(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos)
{
    std::string texto = strTextoBAS(ValorEn(p_Datos), p_GestorObjetos);
    // Checked before the column type, so an empty text is NULL for NUM, FEC and TXT alike.
    if (texto.empty())
        return "NULL";
    // A number goes into the statement without quotes, so its text must first prove to be digits
    // with an optional minus and full stop.
    if (m_strTipo == "NUM") {
        if (!booEsNumeroBAS(texto))
            plataforma::Lanzar(plataforma::errTiposNoCoinciden,
                               "El valor '" + texto + "' del campo '" + m_strNombre + "' no es numérico.");
        return texto;
    }
    // A text that is no valid date is written as NULL, with no error raised here.
    if (m_strTipo == "FEC") {
        std::string fecha = strFechaMEM_BAS(texto);
        return fecha.empty() ? "NULL" : "'" + fecha + "'";
    }
    // O'Neil is written as 'O''Neil', so the quote inside does not end the literal.
    return "'" + plataforma::Replace(texto, "'", "''") + "'";
}

Variant clsConexionCampo::varValorBAS(Coleccion& p_Datos, moldes::clsgestorObjetos& p_GestorObjetos)
{
    return varValorBAS(ValorEn(p_Datos), p_GestorObjetos);
}

Variant clsConexionCampo::varValorBAS(const Variant& p_varValor, moldes::clsgestorObjetos& p_GestorObjetos)
{
    Variant propio;
    const Variant* v = ValorEnlazable(p_varValor, p_GestorObjetos, propio);
    if (!v)
        return Variant::Null();
    // A converted value belongs to this call and is moved out; any other belongs to the caller and
    // is copied.
    return v == &propio ? std::move(propio) : *v;
}

// The answer points at p_varValor or at p_Propio, so both must stay alive and unchanged while it
// is in use.
const Variant* clsConexionCampo::ValorEnlazable(const Variant& p_varValor,
                                                moldes::clsgestorObjetos& p_GestorObjetos, Variant& p_Propio)
{
    std::string tipoMemoria;
    int32_t longitud = 0;
    // Taking the length from the member spares the copy of the type text that TipoYNumero makes.
    if (booLeidoDeLaCarga(p_GestorObjetos))
        longitud = m_lngNumeroLeido;
    else
        TipoYNumero(p_GestorObjetos, tipoMemoria, longitud, false);
    return ValorConLongitud(p_varValor, p_varValor.VarType(), longitud, p_Propio);
}

const Variant* clsConexionCampo::ValorSinAvisos(const Variant& p_varValor,
                                                moldes::clsgestorObjetos& p_GestorObjetos, Variant& p_Propio,
                                                bool& p_booSinAvisos)
{
    // The manager's boxes come only when its load cannot say the length, the conversion's only
    // for kinds it cannot write.
    const plataforma::TipoVariant tipo = p_varValor.VarType();
    // These are the kinds strValorMEM_BAS writes without reaching its message box, so the two
    // lists must change together. Even for them the length must come from the manager's load.
    switch (tipo) {
    case plataforma::TipoVariant::Integer:
    case plataforma::TipoVariant::Long:
    case plataforma::TipoVariant::Currency:
    case plataforma::TipoVariant::String:
    case plataforma::TipoVariant::Boolean:
        p_booSinAvisos = booLeidoDeLaCarga(p_GestorObjetos);
        break;
    default:
        p_booSinAvisos = false;
    }
    return p_booSinAvisos ? ValorConLongitud(p_varValor, tipo, m_lngNumeroLeido, p_Propio) : nullptr;
}

const Variant* clsConexionCampo::ValorConLongitud(const Variant& p_varValor, plataforma::TipoVariant p_Tipo,
                                                  int32_t p_lngLongitud, Variant& p_Propio)
{
    // The usual values need no trip through their database text: a whole number of a NUM
    // column (zero is NULL, as its empty text), and a text of a TXT column already trimmed
    // and within the property's length (no wider in bytes, so none in characters).
    const bool numero = m_booNumero;
    // A Long binds as it stands. Zero answers null, the same NULL its empty text would give.
    if (numero && p_Tipo == plataforma::TipoVariant::Long)
        return p_varValor.CLng() == 0 ? nullptr : &p_varValor;
    // An Integer is widened into p_Propio, so whole numbers reach the database as one kind, Long.
    if (numero && p_Tipo == plataforma::TipoVariant::Integer) {
        const int32_t n = p_varValor.CLng();
        return n == 0 ? nullptr : &(p_Propio = Variant(static_cast<long>(n)));
    }
    // An amount of no more decimals than the property keeps is its own database value.
    if (numero && p_Tipo == plataforma::TipoVariant::Currency) {
        // paso is the smallest step the kept decimals allow, in ten-thousandths. With 2 decimals
        // it is 100: 12.34 is 123400, a multiple, and binds as it is; 12.345 is 123450, leaves 50
        // over and goes through the text below to be rounded. Zero also goes that way and ends as
        // NULL.
        int64_t paso = 1;
        for (int32_t d = std::clamp<int32_t>(p_lngLongitud, 0, 4); d < 4; ++d)
            paso *= 10;
        const int64_t v = p_varValor.CCur().diezMilesimas();
        if (v != 0 && v % paso == 0)
            return &p_varValor;
    }
    // The length is compared in bytes, so a text with accented letters may miss this shortcut
    // although it fits; the road below then gives the same text.
    if (const std::string* t = p_varValor.SiTexto();
        t && m_booTexto && !t->empty() && t->front() != ' ' && t->back() != ' ' &&
        (p_lngLongitud <= 0 || t->size() <= static_cast<size_t>(p_lngLongitud)))
        return &p_varValor;
    // Whatever is left takes the trip through its database text, which trims, cuts and rounds.
    std::string texto = strValorMEM_BAS(p_varValor, p_lngLongitud);
    if (texto.empty())
        return nullptr;
    if (numero) {
        if (!booEsNumeroBAS(texto))
            plataforma::Lanzar(plataforma::errTiposNoCoinciden,
                               "El valor '" + texto + "' del campo '" + m_strNombre + "' no es numérico.");
        if (p_Tipo == plataforma::TipoVariant::Long || p_Tipo == plataforma::TipoVariant::Integer)
            return &(p_Propio = Variant(std::stol(texto)));
        // A rounded amount is bound as an amount again: 12.345 kept to 2 decimals binds as 12.35.
        // A number that came as a String stays a text.
        if (auto importe = plataforma::Currency::desdeTexto(texto);
            importe && p_Tipo == plataforma::TipoVariant::Currency)
            return &(p_Propio = Variant(*importe));
        return &(p_Propio = Variant(std::move(texto)));
    }
    if (m_strTipo == "FEC") {
        std::string fecha = strFechaMEM_BAS(texto);
        return fecha.empty() ? nullptr : &(p_Propio = Variant(std::move(fecha)));
    }
    return &(p_Propio = Variant(std::move(texto)));
}

bool clsConexionCampo::booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                                            Coleccion& p_col)
{
    return plataforma::Atrapar("Cargar Propiedades", [&]() -> bool {
        // Names come out trimmed and in upper case, so later comparisons with the object and
        // property names depend on upper case.
        auto valor = [&](long i) { return plataforma::UCase(plataforma::Trim(TextoDe(p_col.Item(i)))); };
        // The row's places are fixed: column name, key mark, object, property and type. The
        // connection and table names must have been taken off before. Any key mark other than "S"
        // means the column is no key.
        m_strNombre = valor(1);
        m_strNombreSQL = "[" + m_strNombre + "]";
        m_booClave = valor(2) == "S";
        m_strObjeto = valor(3);
        m_strPropiedad = valor(4);
        m_strTipo = valor(5);
        m_booNumero = m_strTipo == "NUM";
        m_booTexto = m_strTipo == "TXT";
        // strValorBAS and ValorConLongitud treat whatever is neither NUM nor FEC as text, so an
        // unknown type is stopped at load.
        if (m_strTipo != "TXT" && m_strTipo != "NUM" && m_strTipo != "FEC") {
            plataforma::MsgBox("Tipo de campo de conexión incorrecto: " + p_strConexion + "," + p_strTabla +
                                   "," + m_strNombre + " de tipo '" + m_strTipo + "'",
                               plataforma::vbInformation, "Carga de Campo");
            return false;
        }
        // Names go into statements as they are: only plain names are accepted.
        if (!booNombreValido(m_strNombre) || !booNombreValido(p_strTabla)) {
            plataforma::MsgBox("Nombre de tabla o campo no válido: " + p_strConexion + "," + p_strTabla +
                                   "," + m_strNombre,
                               plataforma::vbInformation, "Carga de Campo");
            return false;
        }
        return true;
    });
}

} // namespace sentencias
