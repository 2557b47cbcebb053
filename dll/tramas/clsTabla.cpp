// A table of repeated groups inside a record format.
#include "dll/tramas/clsTabla.h"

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

// The name is normalised once, here, and AnadirValorFichero later looks the table's rows up in the
// data under this stored form.
void clsTabla::strNombre(const std::string& v)
{
    m_nombre = Mayusculas(SinEspacios(v));
}

// Sums the real field lengths, marks included, so a row of a NE+ of 5 (9 characters) and a NUM of
// 3 is 12 wide. Positions, row counts and the table length all rest on this figure.
long clsTabla::lngLongitudFila() const
{
    long n = 0;
    for (const auto& c : m_campos)
        n += c->lngLongRealCampo();
    return n;
}

long clsTabla::lngLongRealTabla() const
{
    // The product is taken in 64 bits because long may have only 32. 100000 rows of 30000
    // characters make 3000000000, past the 32-bit limit, and the answer is then 0.
    const long long n = static_cast<long long>(lngLongitudFila()) * m_filas;
    return n > std::numeric_limits<int32_t>::max() ? 0 : static_cast<long>(n);
}

void clsTabla::AsignarPropiedades(const Coleccion& p_Datos)
{
    // Each column on its own, so that a column that can not be read leaves the others set.
    const auto paso = [](auto&& accion) { plataforma::Atrapar("Asignar Propiedades", accion); };
    paso([&] { strNombre(TextoDeValor(p_Datos.Item(3L))); });
    // Cleared before the column is read, so a text that is no number, a negative count or a failed
    // read leaves the table with no rows instead of an earlier count.
    m_filas = 0;
    paso([&] {
        const std::string filas = TextoDeValor(p_Datos.Item(4L));
        if (!EsNumero(filas))
            return;
        const long n = ALong(filas);
        if (n < 0)
            plataforma::Lanzar(plataforma::errLlamadaNoValida);
        m_filas = n;
    });
    intCamposEsperados = 0;
    paso([&] {
        const std::string campos = TextoDeValor(p_Datos.Item(5L));
        // Just the leading digits count: "12A" gives 12 and "x" leaves 0. At most ten digits are
        // converted, and an error in the conversion keeps the 0 set above.
        size_t i = 0;
        while (i < campos.size() && campos[i] >= '0' && campos[i] <= '9')
            ++i;
        if (i > 0)
            intCamposEsperados = plataforma::CInt(ALong(campos.substr(0, std::min<size_t>(i, 10))));
    });
    m_camposDeclarados = intCamposEsperados;
}

// Each field line uses up one of the expected ones: a table declared with 2 fields takes two
// calls, and a third is reported and dropped.
void clsTabla::AgregarCampo(const Coleccion& p_Datos, bool p_booConClave)
{
    if (intCamposEsperados <= 0) {
        Informar("La tabla '" + m_nombre + "' ya tiene los campos que necesita.", "Gestor Ficheros");
        return;
    }
    plataforma::Atrapar("Agregar Campo", [&] {
        auto campo = std::make_shared<ClsCampo>();
        campo->AsignarPropiedades(p_Datos, p_booConClave);
        --intCamposEsperados;
        // Add goes before push_back, so a field the keyed collection refuses does not enter the
        // ordered list either. Its line has already been counted by then.
        m_colCampos.Add(campo, campo->strNombreCampo());
        m_campos.push_back(campo);
    });
}

// Places row 1 and moves the caller's position past the whole table. From 20, with fields of 3 and
// 12 characters and 4 rows, the fields start at 20 and 23 and the next item at 20 + 4 * 15 = 80.
bool clsTabla::booAgregar_LngIni_Campos(long& p_lngInicial)
{
    // A table without fields is reported and takes no room; a table past the longest record
    // fails the format.
    if (m_campos.empty()) {
        Informar(plataforma::DescripcionError(plataforma::errSubindice), "Longitud Inicial Campo");
        return true;
    }
    const long fila = lngLongitudFila();
    // A working copy: when a field or the end check fails, the caller's position stays as it was.
    long pos = p_lngInicial;
    for (const auto& c : m_campos)
        if (!c->booAgregar_LngIni_Campos(true, pos, fila))
            return false;
    // Measured from the first field's start, because pos has by now advanced over one row only.
    const long long fin = static_cast<long long>(m_campos.front()->lngPosicionInicial(1)) +
                          static_cast<long long>(m_filas) * fila;
    if (fin > std::numeric_limits<int32_t>::max()) {
        Informar(plataforma::DescripcionError(plataforma::errDesbordamiento), "Longitud Inicial Campo");
        return false;
    }
    p_lngInicial = static_cast<long>(fin);
    return true;
}

ClsCampo* clsTabla::Campo(const std::string& nombre) const
{
    const auto* v = m_colCampos.Buscar(nombre);
    return v ? v->Como<ClsCampo>().get() : nullptr;
}

// Answers the declared length (intLongCampo), not the real one that the row width adds up. A
// failed lookup ends as 0 through Atrapar.
long clsTabla::lngLongitudCampo(const std::string& p_strCampo) const
{
    return plataforma::Atrapar("Longitud Campo", 0L,
                               [&]() -> long { return Existente(Campo(p_strCampo)).intLongCampo(); });
}

// Writes all the declared rows whatever the data holds, so the record keeps its fixed width. With
// 5 rows declared and 2 supplied, rows 3 to 5 are written from an empty collection; supplied rows
// beyond the fifth are ignored.
bool clsTabla::AnadirValorFichero(SalidaRegistro& salida, const Coleccion& p_Datos) const
{
    const plataforma::Variant* filas = p_Datos.Buscar(m_nombre);
    // Without a collection under the table's name nothing is appended, not even blank rows.
    if (!filas || !filas->Como<Coleccion>()) {
        Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), "Fichero Datos");
        Informar("No se encuentra la Tabla '" + m_nombre + "' en el objeto '" + m_nombre + "'.",
                 "Valor Fichero");
        return false;
    }
    const Coleccion& rows = *filas->Como<Coleccion>();
    const Coleccion vacia;
    bool ok = true;
    for (long r = 1; r <= m_filas; ++r) {
        const Coleccion* fila = &vacia;
        if (r <= rows.Count()) {
            auto p = rows.Item(r).Como<Coleccion>();
            // An item that is not a collection counts as an empty row.
            fila = p ? p.get() : &vacia;
        }
        // The call stands before "&& ok" so that every field is still written after one has
        // failed; the other way round, the remaining fields would be skipped and the text would
        // come out short.
        for (const auto& c : m_campos)
            ok = c->AnadirPorNombre(salida, *fila) && ok;
    }
    return ok;
}

std::string clsTabla::strValorFichero(const Coleccion& p_Datos, const std::string&) const
{
    bool ok = true;
    std::string s = Escrito([&](SalidaRegistro& salida) { ok = AnadirValorFichero(salida, p_Datos); });
    if (!ok)
        return {};
    return s;
}

// A row counts as soon as its first character is inside the record. With the table at 20 and rows
// of 15, 19 characters hold none, 34 hold one and 35 hold two, up to the declared rows. The guards
// also answer 0 for a table not yet placed and keep a zero width out of the division.
long clsTabla::FilasEnRegistro(long caracteres) const
{
    if (m_campos.empty())
        return 0;
    const long inicio = m_campos.front()->lngPosicionInicial(1);
    const long fila = lngLongitudFila();
    if (inicio < 1 || fila <= 0 || caracteres < inicio)
        return 0;
    return std::min<long>(m_filas, (caracteres - inicio) / fila + 1);
}

bool clsTabla::booObtenerValorCampo(const std::string& p_strRegistro, Coleccion& p_Datos) const
{
    const VistaRegistro vista(p_strRegistro);
    bool ok = true;
    const long filas = FilasEnRegistro(vista.Longitud());
    for (long r = 1; r <= filas; ++r) {
        auto fila = NuevaColeccion();
        for (const auto& c : m_campos)
            ok = c->LlenarColeccion(vista, static_cast<int>(r), *fila) && ok;
        // A row that yielded nothing is left out, so an item's index in p_Datos need not be its
        // row number.
        if (fila->Count() > 0)
            p_Datos.Add(fila);
    }
    return ok;
}

bool clsTabla::booCargar_Maestro(const std::string& p_strRegistro, Coleccion& p_Maestro,
                                 const std::string& p_strMaestro) const
{
    const VistaRegistro vista(p_strRegistro);
    bool ok = true;
    const long filas = FilasEnRegistro(vista.Longitud());
    for (long r = 1; r <= filas; ++r) {
        auto fila = NuevaColeccion();
        for (const auto& c : m_campos) {
            // The first field that fails ends its row, but the fields loaded before it are still
            // added and the next row is tried.
            if (!c->CargarMaestro(vista, static_cast<int>(r), *fila, p_strMaestro)) {
                ok = false;
                break;
            }
        }
        if (fila->Count() > 0)
            p_Maestro.Add(fila);
    }
    return ok;
}

bool clsTabla::booFTO_CamposValoresCOL(const std::string& p_strRegistro, Coleccion& p_Datos) const
{
    const VistaRegistro vista(p_strRegistro);
    bool ok = true;
    const long filas = FilasEnRegistro(vista.Longitud());
    // The fields of all rows go into the same collection, with no collection per row as in
    // booObtenerValorCampo.
    for (long r = 1; r <= filas; ++r)
        for (const auto& c : m_campos)
            ok = c->CamposValoresCOL(vista, static_cast<int>(r), p_Datos) && ok;
    return ok;
}

bool clsTabla::booVerificarRegistro(const std::string& p_strRegistro, long, Coleccion& p_Errores) const
{
    // The rows the record holds and the first one wholly past its end, whose errors stand for
    // every later row: the list follows the record, not the rows the table declares.
    const VistaRegistro vista(p_strRegistro);
    bool ok = true;
    // With 5 rows of 15 from position 20 and a record of 45 characters, 2 rows start inside it, so
    // rows 1 to 3 are checked.
    const long filas = std::min<long>(m_filas, FilasEnRegistro(vista.Longitud()) + 1);
    for (long r = 1; r <= filas; ++r)
        for (const auto& c : m_campos)
            ok = c->VerificarRegistro(vista, r, p_Errores) && ok;
    return ok;
}

// The counter is raised before use: entering with 4, the first field is number 5, and 2 rows of 3
// fields leave 10.
void clsTabla::ObtenerInforme(Coleccion& p_Datos, int& p_intNumCampo) const
{
    for (long r = 1; r <= m_filas; ++r)
        for (const auto& c : m_campos)
            c->ObtenerInforme(static_cast<int>(r), p_Datos, ++p_intNumCampo);
}

void clsTabla::ObtenerDatosTabla(Coleccion& p_Datos, int& p_intNumCampo,
                                 const std::string& p_strRegistro) const
{
    // Here the counter is raised after use, unlike in ObtenerInforme: entering with 4, the first
    // field is number 4, though 2 rows of 3 fields leave 10 as well.
    for (long r = 1; r <= m_filas; ++r)
        for (const auto& c : m_campos) {
            auto fila = NuevaColeccion();
            fila->Add(p_strRegistro);
            c->ObtenerDatosCampo(p_intNumCampo++, static_cast<int>(r), *fila);
            p_Datos.Add(fila);
        }
}

bool clsTabla::booLstbox_Maestro(Coleccion& p_Datos, Coleccion& p_colLst, std::string& p_strObjeto) const
{
    bool ok = true;
    for (long r = 1; r <= m_filas; ++r)
        for (const auto& c : m_campos)
            if (!c->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                ok = false;
                // Leaves the current row only; the following rows are still listed and the answer
                // stays false.
                break;
            }
    return ok;
}

// Column order is a contract with AsignarPropiedades, which reads the name, rows and field count
// back as items 3, 4 and 5.
std::string clsTabla::strLineaTabla(const std::string& formato, const std::string& separador,
                                    const std::string& nombre, long filas, long campos)
{
    std::string f = formato, t = "TAB", n = nombre;
    return " " + strAjustarTexto(5, f, false) + separador + " " + strAjustarTexto(4, t, false) + separador +
           " " + strAjustarTexto(32, n, false) + separador + " " + strAjustarNumeroEntero(filas, 3) + " " +
           separador + " " + strAjustarNumeroEntero(campos, 2);
}

std::string clsTabla::strLineaCierre(const std::string& formato, const std::string& separador)
{
    return strLineaTabla(formato, separador, std::string(), 0, 0);
}

bool clsTabla::booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                                 Coleccion& p_Datos) const
{
    return plataforma::Atrapar("Fichero Formato", [&] {
        // The count written is that of the fields held, since intCamposEsperados has been counted
        // down while they were added. Lines added before a failing field stay in p_Datos.
        p_Datos.Add(
            strLineaTabla(p_strTipo, p_strSeparador, m_nombre, m_filas, static_cast<long>(m_campos.size())));
        for (const auto& c : m_campos)
            if (!c->booFicheroFormato(p_strTipo, p_strSeparador, p_Datos))
                return false;
        // A table without fields would take the next line as its own when read again.
        if (m_campos.empty())
            p_Datos.Add(strLineaCierre(p_strTipo, p_strSeparador));
        return true;
    });
}

} // namespace tramas
