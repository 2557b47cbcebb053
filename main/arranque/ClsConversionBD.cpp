// The version check and the table transfer over SQLite. Table and column names come from the
// registered lists and the databases' own schema, and are refused when they cannot be quoted;
// values are bound.
#include "main/arranque/ClsConversionBD.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include <filesystem>

#include <sys/stat.h>

namespace principal
{

namespace
{

// Brackets let a name with spaces or a reserved word stand in SQL text, where names cannot be
// bound. SQLite has no escape for ']' inside brackets, so such a name raises an error: Fecha Alta
// gives [Fecha Alta], A]B is refused.
std::string Nombre(const std::string& n)
{
    if (n.empty() || n.find(']') != std::string::npos)
        plataforma::Lanzar(plataforma::errLlamadaNoValida, "Nombre de tabla o campo no válido: '" + n + "'");
    return "[" + n + "]";
}

// NOCASE makes t_version match T_VERSION, as SQLite itself treats table names; the type filter
// leaves views out.
bool TieneTabla(deposito::BaseDatos& bd, const std::string& tabla)
{
    plataforma::Coleccion p;
    p.Add(tabla);
    return !bd.Consultar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                         &p)
                ->EOF_();
}

std::vector<std::string> Columnas(deposito::BaseDatos& bd, const std::string& esquema,
                                  const std::string& tabla)
{
    std::vector<std::string> c;
    for (auto cur = bd.Consultar("PRAGMA " + esquema + ".table_info(" + Nombre(tabla) + ")"); !cur->EOF_();
         cur->MoveNext())
        c.push_back(cur->Texto(cur->IndiceCampo("name")));
    return c;
}

bool Copiar(const std::string& origen, const std::string& destino)
{
    std::error_code ec;
    std::filesystem::copy_file(origen, destino, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        plataforma::MsgBox(plataforma::DescripcionError(plataforma::NumeroDeErrno(ec.value())) +
                               "\r\nOrigen: " + origen + "\r\nDestino: " + destino,
                           plataforma::vbInformation, "Copiar Fichero");
    return !ec;
}

void NoEscrita(const std::string& mostrado, const std::error_code& ec)
{
    plataforma::MsgBox("No se ha podido escribir la base de datos '" + mostrado +
                           "': " + plataforma::DescripcionError(plataforma::NumeroDeErrno(ec.value())) + ".",
                       plataforma::vbInformation, "Transpasar Datos");
}

// The converted file put in the destination's place: copied beside it with the destination's
// permissions (a shared folder's other users keep theirs; the work copy is private) and
// renamed over it, so that the destination is either the old file or the whole new one. A
// failure is told under the destination's name alone.
bool Sustituir(const std::string& temporal, const std::string& destino, const std::string& mostrado)
{
    // A rename replaces the destination in one step only within one file system, and the temporary
    // folder may be on another; hence this second copy in the destination's own folder.
    const std::string nuevo = destino + ".nuevo";
    std::error_code ec;
    std::filesystem::copy_file(temporal, nuevo, std::filesystem::copy_options::overwrite_existing, ec);
    struct stat info {
    };
    // The mask drops the file type bits and keeps the permissions: 0100664 becomes 0664. When the
    // destination does not exist yet, stat fails and this step is skipped.
    if (!ec && ::stat(destino.c_str(), &info) == 0)
        std::filesystem::permissions(nuevo, static_cast<std::filesystem::perms>(info.st_mode & 07777),
                                     std::filesystem::perm_options::replace, ec);
    if (!ec)
        std::filesystem::rename(nuevo, destino, ec);
    if (!ec)
        return true;
    // A separate code for the clean-up, so that ec still holds the first failure for the message.
    std::error_code otro;
    std::filesystem::remove(nuevo, otro);
    NoEscrita(mostrado, ec);
    return false;
}

} // namespace

// Nothing is trapped here: an error while opening or reading goes up to the caller instead of
// turning into 0.
long ClsConversionBD::lngVersionMaxima(const std::string& p_strBD)
{
    auto bd = deposito::BaseDatos::Abrir(p_strBD, {false, true});
    if (!TieneTabla(*bd, "T_VERSION"))
        return 0;
    auto c = bd->Consultar("SELECT MAX(NUMERO) FROM T_VERSION");
    // MAX over an empty table still returns one row, holding null, so it is the null test that
    // turns a T_VERSION without rows into 0.
    return c->EOF_() || c->EsNulo(0) ? 0 : c->Valor(0).CLng();
}

// The text is used as a table name by booEsNuevaVersion, not run as a query.
void ClsConversionBD::AgregarTablasNuevas(const std::string& p_strConsulta)
{
    if (!p_strConsulta.empty())
        m_colTablasNuevas.push_back(p_strConsulta);
}

void ClsConversionBD::AgregarTablas(const std::string& p_strTabla)
{
    if (!p_strTabla.empty())
        m_colTablasDatos.push_back(p_strTabla);
}

bool ClsConversionBD::booEsNuevaVersion(const std::string& p_strBDVersionAnterior,
                                        const std::string& p_strBDNuevaVersion)
{
    // Both paths are tested before leaving, so two empty ones bring two messages.
    bool error = false;
    if (p_strBDVersionAnterior.empty()) {
        plataforma::MsgBox("Debe establecer el parametro 'strVersionAnterior'.", plataforma::vbOKOnly, "");
        error = true;
    }
    if (p_strBDNuevaVersion.empty()) {
        plataforma::MsgBox("Debe establecer el parametro 'strVersionActual'.", plataforma::vbOKOnly, "");
        error = true;
    }
    if (error)
        return false;
    return plataforma::Atrapar("Nueva Versión", [&] {
        auto a = deposito::BaseDatos::Abrir(p_strBDVersionAnterior, {false, true});
        auto b = deposito::BaseDatos::Abrir(p_strBDNuevaVersion, {false, true});
        for (const std::string& tabla : m_colTablasNuevas) {
            // A table missing from the database under test means an older design: no message.
            if (!TieneTabla(*a, tabla) || !TieneTabla(*a, "T_VERSION"))
                return false;
            // The second database's highest number is looked up as a row of the first, not
            // compared with its maximum: if the second ends at 4, a first holding 3, 4 and 5
            // passes, and one ending at 3 does not.
            auto max = b->Consultar("SELECT MAX(NUMERO) FROM T_VERSION");
            if (max->EOF_() || max->EsNulo(0))
                plataforma::Lanzar(plataforma::errUsoNoValidoNull);
            plataforma::Coleccion p;
            p.Add(plataforma::Variant(max->Valor(0).CInt()));
            if (a->Consultar("SELECT NUMERO FROM T_VERSION WHERE NUMERO = ?", &p)->EOF_())
                return false;
        }
        return true;
    });
}

bool ClsConversionBD::booTranspasarDatos(const std::string& p_strBD_Origen,
                                         const std::string& p_strBD_Destino, bool p_booComprobarVersion)
{
    bool error = false;
    if (p_strBD_Origen.empty()) {
        plataforma::MsgBox("Debe establecer el parametro 'strBD_Origen'.", plataforma::vbOKOnly, "");
        error = true;
    }
    if (p_strBD_Destino.empty()) {
        plataforma::MsgBox("Debe establecer el parametro 'strBD_Destino'.", plataforma::vbOKOnly, "");
        error = true;
    }
    if (error)
        return false;
    return plataforma::Atrapar("Transpasar Datos", [&] {
        // An origin that already has the current design needs no conversion: it is copied whole,
        // or left alone when both paths are the same text.
        if (p_booComprobarVersion && booEsNuevaVersion(p_strBD_Origen, m_strBDVacia))
            return p_strBD_Origen == p_strBD_Destino || Copiar(p_strBD_Origen, p_strBD_Destino);
        // The work copy holds taxpayer data: private temp folder, removed after use.
        const std::string temporal = plataforma::GetTempFileName("", "_$$");
        // The destructor removes the work copy however the lambda ends, by return or by exception;
        // the error code overload keeps a failed removal from throwing during unwinding.
        struct Borrar {
            std::string ruta;
            ~Borrar()
            {
                std::error_code ec;
                std::filesystem::remove(ruta, ec);
            }
        } borrar{temporal};
        const std::string mostrado = m_strNombreMostrado.empty() ? p_strBD_Destino : m_strNombreMostrado;
        std::error_code ec;
        // The work copy starts as the template, so a table not registered with AgregarTablas keeps
        // the template's rows.
        std::filesystem::copy_file(m_strBDVacia, temporal, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            NoEscrita(mostrado, ec);
            return false;
        }
        // The destination is touched only once all the rows are committed in the work copy; a
        // failed transfer stops before Sustituir.
        return booCopiarRegistros(p_strBD_Origen, temporal) && Sustituir(temporal, p_strBD_Destino, mostrado);
    });
}

bool ClsConversionBD::booCopiarRegistros(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    return plataforma::Atrapar("Copia Registro de Tablas", [&] {
        auto t = deposito::BaseDatos::Abrir(p_strDestino, {false, false});
        plataforma::Coleccion ruta;
        ruta.Add(p_strOrigen);
        t->Ejecutar("ATTACH DATABASE ? AS origen", &ruta);
        t->ComenzarTransaccion();
        for (const std::string& tabla : m_colTablasDatos) {
            t->Ejecutar("DELETE FROM main." + Nombre(tabla));
            // The origin's columns make the list, so the order of columns may differ between
            // designs. With A and B in the origin and A, B and C in the template, the statement
            // names [A], [B] on both sides and C takes its default. A column that only the origin
            // has makes the INSERT fail.
            const auto columnas = Columnas(*t, "origen", tabla);
            if (columnas.empty())
                plataforma::Lanzar(plataforma::errMotorSinTabla,
                                   "La tabla '" + tabla + "' no existe en el origen");
            std::string lista;
            for (const std::string& c : columnas)
                lista += (lista.empty() ? "" : ", ") + Nombre(c);
            t->Ejecutar("INSERT INTO main." + Nombre(tabla) + " (" + lista + ") SELECT " + lista +
                        " FROM origen." + Nombre(tabla));
        }
        t->ConfirmarTransaccion();
        // Detached after the commit, because SQLite refuses to detach a database that an open
        // transaction is using.
        t->Ejecutar("DETACH DATABASE origen");
        return true;
    });
}

} // namespace principal
