// The engine wrapper over BaseDatos: every operation traps its own failures, shows them
// in the box its callers expect and answers false.
#include "dll/deposito/clsSGBD.h"

#include "dll/deposito/Avisar.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <utility>
#include <vector>

namespace deposito
{
using plataforma::Coleccion;
using plataforma::Lanzar;
using plataforma::MsgBox;
using plataforma::Variant;

namespace
{
// Turns a missing database into an ordinary error. It throws, so each operation calls it inside
// its trapped step, where the failure becomes a box or a recorded error number instead of a null
// access.
BaseDatos& Requerir(BaseDatos* db)
{
    if (!db)
        Lanzar(plataforma::errObjetoNoEstablecido, "No hay ninguna base de datos abierta.");
    return *db;
}

} // namespace

// The name comes back trimmed and without its outer brackets, ready to be put between brackets
// again: " [Clientes] " gives "Clientes". "[]" gives nothing, since no name is left inside.
std::optional<std::string> NombreSeguro(const std::string& nombre) noexcept
{
    return plataforma::Callar(std::optional<std::string>(), [&]() -> std::optional<std::string> {
        // Only running out of memory can throw here; it refuses the name like a bad one.
        std::string n = plataforma::Trim(nombre);
        // One pair of brackets is taken off, not more: "[[x]]" leaves "[x]", which the loop below
        // refuses.
        if (n.size() >= 2 && n.front() == '[' && n.back() == ']')
            n = n.substr(1, n.size() - 2);
        if (n.empty())
            return std::nullopt;
        // Read as unsigned so that the bytes of accented letters, negative in a signed char, are
        // not taken for control characters below 0x20.
        for (unsigned char c : n)
            if (c < 0x20 || c == '[' || c == ']' || c == '"' || c == '`' || c == ';')
                return std::nullopt;
        return n;
    });
}

// Throws instead of answering, so it belongs inside a trapped step. The message quotes the name as
// it was given, brackets included.
std::string NombreSinCorchetes(const std::string& nombre)
{
    auto n = NombreSeguro(nombre);
    if (!n)
        Lanzar(plataforma::errLlamadaNoValida, "Nombre de tabla o campo no válido: '" + nombre + "'");
    return *n;
}

// Speaks of the last step that went through booRegistrado. Reads do not touch the recorded number,
// so a SELECT made after a failed INSERT does not change this answer.
bool clsSGBD::booClaveDuplicada() const
{
    return m_lngError == errMotorClaveDuplicada;
}

// Runs p_strSQL when it has text; otherwise builds the SELECT from the names, and only then do
// p_Tablas, p_strWhere and p_Orden count. With p_booIndexar each value is stored under its field
// name, else by position alone.
bool clsSGBD::booRecuperarDatos_Extendida(BaseDatos* p_Dtb, Coleccion& p_Campos, Coleccion& p_Tablas,
                                          const std::string& p_strWhere, Coleccion& p_Orden,
                                          Coleccion& p_Datos, const std::string& p_strSQL, bool p_booIndexar,
                                          const Coleccion* p_Parametros)
{
    return plataforma::Atrapar("booRecuperarDatos", [&] {
        // Rows of an earlier read that nobody else holds are filled again where they stand,
        // texts in their own buffers: a list read again allocates little.
        std::vector<plataforma::PColeccion> anteriores;
        // A count of 2 means the holders are p_Datos and f itself. A row that a caller also keeps
        // counts 3 or more and is left out, so its contents do not change under that caller. This
        // must come before the Clear, which drops the rows.
        for (const auto& v : p_Datos)
            if (auto f = v.Como<Coleccion>(); f && f.use_count() == 2)
                anteriores.push_back(std::move(f));
        // Cleared before anything can fail, so a query that cannot run does not leave the rows of
        // the earlier read behind.
        p_Datos.Clear();
        std::string sql =
            p_strSQL.empty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_Orden) : p_strSQL;
        // An empty text means the SELECT could not be built and its box has already been shown, so
        // this ends without a second one.
        if (sql.empty())
            return false;
        std::unique_ptr<Cursor> rs;
        if (!booConsulta(p_Dtb, sql, rs, p_Parametros))
            return false;
        // No rows is a success: p_Datos stays empty, and p_Campos is left as it came, its names
        // not looked up.
        if (rs->EOF_())
            return true;
        // Without a field list the result's own columns become the list, and the caller gets their
        // names back in p_Campos.
        if (p_Campos.Count() == 0)
            for (int i = 0; i < rs->NumeroCampos(); ++i)
                p_Campos.Add(Variant(rs->NombreCampo(i)));
        // Field positions are found once; every row then reads by position.
        std::vector<int> indices;
        std::vector<std::string> nombres;
        for (long i = 1; i <= p_Campos.Count(); ++i) {
            nombres.push_back(TextoDe(p_Campos.Item(i)));
            // The lookup uses the bare name while nombres keeps the text as given, which is also
            // the key: "[Nombre]" finds the column Nombre, but its value is stored under
            // "[Nombre]".
            indices.push_back(rs->IndiceCampo(NombreSinCorchetes(nombres.back())));
        }
        // Every row after the first has its keys: it shares their index and fills its places.
        const Coleccion* primera = nullptr;
        const long n = static_cast<long>(indices.size());
        // An earlier row of this shape: the first with these keys in this order, any other
        // with the first's very index.
        const auto deEstaForma = [&](const Coleccion& fila) {
            if (fila.Count() != n)
                return false;
            // Rows built from the first share its key index, so one comparison of identities
            // replaces n comparisons of texts. Until there is a first row, the keys are compared
            // one by one, an empty key being expected when p_booIndexar is false.
            if (primera)
                return fila.IdentidadClaves() == primera->IdentidadClaves();
            for (long k = 1; k <= n; ++k)
                if (fila.Clave(k) != (p_booIndexar ? nombres[static_cast<size_t>(k - 1)] : std::string()))
                    return false;
            return true;
        };
        // Row r tries only the earlier row r. With 3 reusable rows and 5 new ones, the first 3 may
        // be refilled and the last 2 are made; an earlier row of another shape is passed over and
        // freed at the end.
        for (size_t r = 0; !rs->EOF_(); rs->MoveNext(), ++r) {
            plataforma::PColeccion fila;
            if (r < anteriores.size() && deEstaForma(*anteriores[r]))
                fila = std::move(anteriores[r]);
            // The positions are the same for every row, so a missing field stops the read at the
            // first one, before anything is added to p_Datos.
            for (size_t k = 0; k < indices.size(); ++k) {
                if (indices[k] < 0) {
                    MsgBox(plataforma::DescripcionError(plataforma::errLlamadaNoValida) + " ('" + nombres[k] +
                               "')",
                           plataforma::vbInformation, "booObtenerValores '" + nombres[k] + "'");
                    return false;
                }
            }
            if (fila) {
                for (size_t k = 0; k < indices.size(); ++k) {
                    // A value that is already text is overwritten in its own buffer; one of
                    // another type is replaced by a new text.
                    Variant& item = fila->Item(static_cast<long>(k) + 1);
                    if (std::string* texto = item.SiTexto())
                        rs->TextoSinBlancos(indices[k], *texto);
                    else
                        item = Variant(rs->TextoSinBlancos(indices[k]));
                }
            } else {
                // A row made from the first already has its n places and keys, so its values are
                // assigned by position below. Only the first row adds them, and so defines the
                // keys for the rest.
                fila = primera ? std::make_shared<Coleccion>(Coleccion::ConClavesDe(*primera))
                               : plataforma::NuevaColeccion();
                if (!primera)
                    fila->Reservar(n);
                for (size_t k = 0; k < indices.size(); ++k) {
                    Variant v(rs->TextoSinBlancos(indices[k]));
                    if (primera)
                        fila->Item(static_cast<long>(k) + 1) = std::move(v);
                    else if (p_booIndexar)
                        fila->Add(std::move(v), nombres[k]);
                    else
                        fila->Add(std::move(v));
                }
            }
            // The row goes into p_Datos before primera points at it: fila ends with this turn of
            // the loop, and p_Datos is what keeps the first row alive for the later ones.
            p_Datos.Add(Variant(fila));
            if (!primera)
                primera = fila.get();
        }
        return true;
    });
}

bool clsSGBD::booRecuperarDatos(BaseDatos* p_Dtb, Coleccion& p_Campos, Coleccion& p_Tablas,
                                const std::string& p_strWhere, Coleccion& p_Orden, Coleccion& p_Datos,
                                const std::string& p_strSQL, const Coleccion* p_Parametros)
{
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_Orden, p_Datos, p_strSQL,
                                       false, p_Parametros);
}

// Fields A and B, table T, condition "X=?" and order A give SELECT DISTINCT [A],[B] FROM [T] WHERE
// X=? ORDER BY [A] COLLATE and the collation name. The condition comes without the word WHERE, and
// the values of its placeholders travel apart, in the reader's p_Parametros. After a failure the
// result is empty.
std::string clsSGBD::strConstruirSELECT(Coleccion& p_Campos, Coleccion& p_Tablas,
                                        const std::string& p_strWhere, Coleccion& p_Orden)
{
    return plataforma::Atrapar("Construir SELECT", std::string(), [&] {
        // A refused name has shown its box inside strListaCampos, so the empty text returned here
        // adds none.
        auto campos = strListaCampos(p_Campos), lista = strListaCampos(p_Tablas);
        if (!campos || !lista)
            return std::string();
        std::string tablas = "FROM " + *lista;
        std::string where = plataforma::Trim(p_strWhere).empty() ? "" : "WHERE " + p_strWhere;
        // Names sort in our folding order (Ñ after N, accents beside their letter).
        std::string orden;
        for (long i = 1; i <= p_Orden.Count(); ++i)
            orden += (i > 1 ? "," : "ORDER BY ") +
                     ("[" + NombreSinCorchetes(TextoDe(p_Orden.Item(i))) + "] COLLATE " + ColacionTexto);
        return plataforma::Trim("SELECT DISTINCT " + *campos + " " + tablas + " " + where + " " + orden);
    });
}

// Reads the row the cursor stands on and does not move it; advancing is the caller's work. After a
// failure p_Fila keeps the fields before the bad one: with A, X, B and no column X, it holds A
// alone.
bool clsSGBD::booObtenerValores_Extendida(Cursor& p_Rs, Coleccion& p_Campos, Coleccion& p_Fila,
                                          bool p_booIndexar)
{
    p_Fila.Clear();
    // Each field under a box naming it; the first that fails ends the row.
    for (long i = 1; i <= p_Campos.Count(); ++i) {
        const std::string nombre = TextoDe(p_Campos.Item(i));
        if (!plataforma::Atrapar("booObtenerValores '" + nombre + "'", [&] {
                int k = p_Rs.IndiceCampo(NombreSinCorchetes(nombre));
                if (k < 0)
                    Lanzar(plataforma::errLlamadaNoValida, "No se encuentra el campo '" + nombre + "'.");
                Variant v(plataforma::Trim(p_Rs.Texto(k)));
                if (p_booIndexar)
                    p_Fila.Add(std::move(v), nombre);
                else
                    p_Fila.Add(std::move(v));
            }))
            return false;
    }
    return true;
}

bool clsSGBD::booObtenerValores(Cursor& p_Rs, Coleccion& p_Campos, Coleccion& p_Fila)
{
    return booObtenerValores_Extendida(p_Rs, p_Campos, p_Fila, false);
}

// The old cursor is let go before the new query starts, and p_Rs stays null after a failure, so a
// caller cannot go on reading the earlier result by mistake.
bool clsSGBD::booConsulta(BaseDatos* p_Dtb, const std::string& p_strSQL, std::unique_ptr<Cursor>& p_Rs,
                          const Coleccion* p_Parametros)
{
    p_Rs.reset();
    return plataforma::Atrapar("Consulta SQL",
                               [&] { p_Rs = Requerir(p_Dtb).Consultar(p_strSQL, p_Parametros); });
}

// Tries until the database opens, the user gives up or, in silent mode, the first failure. p_Dtb
// changes only on success, so a database already held there survives a failed attempt.
bool clsSGBD::booAbrirBaseDatos(PBaseDatos& p_Dtb, const std::string& p_strRuta, bool p_booExclusivo,
                                bool p_booSoloLectura, bool p_booSilencioso)
{
    for (;;) {
        plataforma::ErrorVB error(0);
        auto db = plataforma::Capturar(error, PBaseDatos(), [&] {
            return BaseDatos::Abrir(p_strRuta, ModoApertura{p_booExclusivo, p_booSoloLectura});
        });
        if (db) {
            p_Dtb = std::move(db);
            return true;
        }
        if (p_booSilencioso)
            return false;
        // Cancel is the default answer so that an unattended run cannot retry for ever.
        int r = MsgBox(error.Description(),
                       plataforma::vbRetryCancel | plataforma::vbExclamation | plataforma::vbDefaultButton2,
                       "Base de Datos");
        if (r != plataforma::vbRetry)
            return false;
    }
}

// Uses up p_Diseño: each entry is removed before it is checked, and the first failure leaves the
// later ones unchecked in the collection. A caller that needs the design again must keep its own
// copy.
bool clsSGBD::booValidarDiseñoBaseDatos(BaseDatos* p_Dtb, Coleccion& p_Diseño)
{
    return plataforma::Atrapar("Validación del diseño de la base de datos", [&] {
        BaseDatos& db = Requerir(p_Dtb);
        while (p_Diseño.Count() > 0) {
            // This shared pointer keeps the entry alive once the next line takes it out of the
            // collection.
            auto entrada = p_Diseño.Item(1).Como<Coleccion>();
            p_Diseño.Remove(1);
            if (!entrada)
                Lanzar(plataforma::errTiposNoCoinciden);
            if (!booComprobarTabla(db, *entrada))
                return false;
        }
        return true;
    });
}

// Accepts a table or a view under TABLA, and takes the names out of CAMPOS as it checks them. The
// first missing name shows its box and ends the check. If CAMPOS does not hold a collection, only
// the table's existence is checked.
bool clsSGBD::booComprobarTabla(BaseDatos& p_Dtb, Coleccion& p_Entrada)
{
    const std::string titulo = "Comprobación del diseño de la Base de Datos";
    std::string nombre = TextoDe(p_Entrada.Item("TABLA"));
    std::string real = NombreSinCorchetes(nombre);
    bool esTabla = p_Dtb.ExisteTabla(real);
    if (!esTabla && !p_Dtb.ExisteVista(real)) {
        MsgBox("No existe la tabla ni la consulta '" + nombre + "' en la base de datos.",
               plataforma::vbInformation, titulo);
        return false;
    }
    // Read once for the table and compared with every field, ignoring case, so "NOMBRE" matches a
    // column Nombre.
    std::vector<std::string> columnas = p_Dtb.Columnas(real);
    auto campos = p_Entrada.Item("CAMPOS").Como<Coleccion>();
    while (campos && campos->Count() > 0) {
        std::string campo = TextoDe(campos->Item(1));
        campos->Remove(1);
        std::string buscado = NombreSinCorchetes(campo);
        bool hallado = false;
        for (const auto& c : columnas)
            hallado = hallado || plataforma::IgualesSinCaso(c, buscado);
        if (!hallado) {
            MsgBox("No existe el campo '" + campo + "' en la " + (esTabla ? "Tabla" : "consulta") + " '" +
                       nombre + "' de la base de datos.",
                   plataforma::vbInformation, titulo);
            return false;
        }
    }
    return true;
}

// The step itself stores its row count, and one that throws never reaches that assignment, so the
// count stays at the 0 set here. The error number is recorded even when no box is wanted, which
// lets a silent caller still ask booClaveDuplicada.
template <class F>
bool clsSGBD::booRegistrado(F&& p_Paso, const std::string& p_strSQL, bool p_booMensajeError,
                            bool p_booMensajeSiDuplicado)
{
    m_lngError = 0;
    m_strError.clear();
    m_lngFilasAfectadas = 0;
    const auto error = plataforma::Capturar(std::forward<F>(p_Paso));
    if (!error)
        return true;
    m_lngError = error->Number();
    m_strError = error->Description();
    if (p_booMensajeError)
        AvisarError(p_strSQL, p_booMensajeSiDuplicado);
    return false;
}

// Requerir runs inside the step, so having no open database is recorded and reported like any
// engine failure.
bool clsSGBD::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado, BaseDatos* p_Dtb, const Coleccion* p_Parametros)
{
    return booRegistrado([&] { m_lngFilasAfectadas = Requerir(p_Dtb).Ejecutar(p_strSQL, p_Parametros); },
                         p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado);
}

bool clsSGBD::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado, BaseDatos* p_Dtb,
                             std::span<const Variant* const> p_Valores)
{
    return booRegistrado([&] { m_lngFilasAfectadas = Requerir(p_Dtb).Ejecutar(p_strSQL, p_Valores); },
                         p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado);
}

// booRegistrado has to come first in the condition, because it runs the step that sets empezada. A
// false answer has two meanings, told apart by lngError: 0 when the statement was not taken,
// another number when handing it over failed. Either way the previous row count is cleared.
bool clsSGBD::booEjecutarSQLAparte(const std::string& p_strSQL, BaseDatos* p_Dtb,
                                   std::span<const Variant* const> p_Valores)
{
    bool empezada = false;
    return booRegistrado([&] { empezada = Requerir(p_Dtb).EjecutarAparte(p_strSQL, p_Valores); }, p_strSQL,
                         false, false) &&
           empezada;
}

// p_strSQL is not run here; it is only the text shown in the box, so it should be that of the
// oldest statement still unanswered, whose rows and error are recorded now.
bool clsSGBD::booEsperarSQLAparte(const std::string& p_strSQL, bool p_booMensajeError,
                                  bool p_booMensajeSiDuplicado, BaseDatos* p_Dtb)
{
    return booRegistrado([&] { m_lngFilasAfectadas = Requerir(p_Dtb).EsperarAparte(); }, p_strSQL,
                         p_booMensajeError, p_booMensajeSiDuplicado);
}

// A duplicate key stays silent unless p_booMensajeSiDuplicado is true; other errors show their box
// whatever its value. It uses the recorded number and text, so it must be called before another
// execution clears them.
void clsSGBD::AvisarError(const std::string& p_strSQL, bool p_booMensajeSiDuplicado) const
{
    if (p_booMensajeSiDuplicado || m_lngError != errMotorClaveDuplicada)
        MsgBox(m_strError + "\r\n\r\n" + p_strSQL, plataforma::vbInformation,
               "Error de grabación en Base de Datos ");
}

// Parameters Zona = 3 and Tipo = 7 on the view V run SELECT * FROM [V] WHERE [Zona]=? AND [Tipo]=?
// with 3 and 7 bound. Without parameters every row of the view comes back.
bool clsSGBD::booObtenerDatosQuery(BaseDatos* p_Dtb, const std::string& p_strNombreQuery,
                                   Coleccion& p_colParametrosQuery, Coleccion& p_colResultado)
{
    return plataforma::Atrapar("booObtenerDatosQuery", [&] {
        BaseDatos& db = Requerir(p_Dtb);
        std::string vista = NombreSinCorchetes(p_strNombreQuery);
        if (!db.ExisteVista(vista))
            Lanzar(errMotorSinTabla, TextoErrorMotor(errMotorSinTabla) + " ('" + p_strNombreQuery + "')");
        // Comes after the check of the view, so an unknown query leaves p_colResultado as it was,
        // while a bad parameter further down leaves it empty.
        p_colResultado.Clear();
        // A saved query is a view; its parameters select on the output fields of their names.
        std::vector<std::string> columnas = db.Columnas(vista);
        std::string where;
        Coleccion valores;
        for (long i = 1; i <= p_colParametrosQuery.Count(); ++i) {
            auto item = p_colParametrosQuery.Item(i).Como<Coleccion>();
            if (!item)
                Lanzar(plataforma::errTiposNoCoinciden);
            // The name is written into the SQL, so it must pass the name check and also be a
            // column of the view; the value never enters the text.
            std::string parametro = NombreSinCorchetes(TextoDe(item->Item("PARAMETRO")));
            bool hallado = false;
            for (const auto& c : columnas)
                hallado = hallado || plataforma::IgualesSinCaso(c, parametro);
            if (!hallado)
                Lanzar(plataforma::errSubindice, "El parámetro '" + parametro +
                                                     "' no existe en la consulta '" + p_strNombreQuery +
                                                     "'.");
            where += (where.empty() ? " WHERE [" : " AND [") + parametro + "]=?";
            // Added in the same turn as its placeholder, which keeps the values in the order of
            // the ? marks.
            valores.Add(item->Item("VALOR"));
        }
        auto rs = db.Consultar("SELECT * FROM [" + vista + "]" + where, &valores);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto fila = plataforma::NuevaColeccion();
            // Each value is stored under its column name, as the cursor gives it, without the
            // trimming done in booObtenerValores_Extendida. A repeated column name keeps the first
            // value.
            for (int k = 0; k < rs->NumeroCampos(); ++k)
                fila->AddSiNoExiste(Variant(rs->Texto(k)), rs->NombreCampo(k));
            p_colResultado.Add(Variant(fila));
        }
    });
}

// "Código" and "[Nombre]" give "[Código],[Nombre]". An empty list gives an empty text, which is a
// valid result; the optional is what tells it from a refused name.
std::optional<std::string> clsSGBD::strListaCampos(Coleccion& p_Lista)
{
    return plataforma::Atrapar("Lista Campos", std::optional<std::string>(), [&] {
        std::string r;
        for (long i = 1; i <= p_Lista.Count(); ++i)
            r += (i > 1 ? "," : "") + ("[" + NombreSinCorchetes(TextoDe(p_Lista.Item(i))) + "]");
        return std::optional<std::string>(r);
    });
}

} // namespace deposito
