// Each column is read in its own trap, so a missing column is reported and the rest of the
// row still loads; the caller then gives up on the entity.
#include "dll/ingesta/clsEntidad.h"

#include "dll/ingesta/BFG_STR.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace ingesta
{
namespace
{
const char* const kTitulo = "Cargar Entidad";

std::string Columna(const plataforma::Coleccion& fila, const std::string& nombre)
{
    const plataforma::Variant& v = fila.Item(std::string_view(nombre));
    return v.IsNull() ? std::string() : v.CStr();
}

std::string Clave(const plataforma::Coleccion& fila, const std::string& nombre)
{
    return plataforma::UCase(plataforma::Trim(Columna(fila, nombre)));
}
} // namespace

clsEntidad::clsEntidad() = default;

bool clsEntidad::booComprobarExistencia() const
{
    return plataforma::Callar(false, [&] {
        // Only the data decides; a missing phrase is no error worth a box.
        return m_colFrases.Count() >= 1 && m_colFrases.Item(1L).CStr() != "-";
    });
}

bool clsEntidad::booCargar(const plataforma::Coleccion& p_Dato)
{
    bool ok = true;
    const std::string sufijo = m_strIdioma == "E" ? "_EUS" : "_CAS";
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar(kTitulo, cuerpo) && ok; };
    paso([&] { m_strNombre = Clave(p_Dato, "ENTIDAD"); });
    paso([&] { m_strDescricion = Columna(p_Dato, "DES" + sufijo); });
    paso([&] { m_strDescripcionPlural = Columna(p_Dato, "DES_PLURAL" + sufijo); });
    paso([&] { m_strPadre = Clave(p_Dato, "PADRE"); });
    paso([&] { m_strListaMensaje = Columna(p_Dato, "LISTA_MSG" + sufijo); });
    paso([&] { m_strListaCodigo = Clave(p_Dato, "LISTA_CODIGO"); });
    paso([&] { m_strListaCampo = Clave(p_Dato, "LISTA_CAMPO"); });
    paso([&] { m_strTipoRegistro = Clave(p_Dato, "TIPO_REGISTRO"); });
    paso([&] { m_strMensajeRechazo = Columna(p_Dato, "RECHAZO" + sufijo); });
    for (int i = 1; i <= 4; ++i)
        paso([&] { m_colFrases.Add(Columna(p_Dato, "FRASE" + std::to_string(i) + sufijo)); });
    // The associated entities are optional: a table without the column has none.
    const plataforma::Variant* asociadas = p_Dato.Buscar("ENTIDAD_ASOCIADA");
    const std::string texto = (asociadas && !asociadas->IsNull()) ? asociadas->CStr() : std::string();
    if (!texto.empty())
        paso([&] { DescomponerCadena(texto, ",", m_colEntidadesAsociadas, 0, true, true); });
    return ok;
}

bool clsEntidad::booEsEntidadAsociada(const std::string& p_strEntidad) const
{
    return plataforma::Callar(false, [&] { return m_colEntidadesAsociadas.Existe(p_strEntidad); });
}

} // namespace ingesta
