// The forward-only cursor: steps its prepared statement and hands it back to the
// connection's cache when it is done.
#include "dll/deposito/Cursor.h"

#include "dll/deposito/internal/MotorInterno.h"
#include "plataforma/Texto.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace deposito
{

namespace
{
// Shortest text that reads back as the same double, with '.' as the decimal point.
std::string TextoReal(double d)
{
    char buf[40];
    // Fifteen digits are tried first so that 0.1 comes out as "0.1"; 0.1 + 0.2 fails the read-back
    // at 15 and 16 and ends as "0.30000000000000004". Seventeen digits identify a finite double,
    // so the last pass needs no check.
    for (int prec = 15; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (std::strtod(buf, nullptr) == d)
            break;
    }
    return buf;
}
} // namespace

Cursor::Cursor(std::shared_ptr<Origen> origen, sqlite3_stmt* sentencia, std::string sql)
    : m_origen(std::move(origen)), m_sentencia(sentencia), m_sql(std::move(sql))
{
}

Cursor::~Cursor()
{
    // The SQL text goes back with the statement. m_origen is shared, so the Origen still exists
    // here even when the BaseDatos object was let go before the cursor.
    if (m_sentencia)
        m_origen->impl->Devolver(m_sentencia, m_sql, m_origen->lista);
}

void Cursor::MoveNext()
{
    // Stepping a finished statement again would make SQLite restart the SELECT from its first row,
    // so a call past the end does nothing.
    if (m_fin)
        return;
    // Statements handed to the connection's own thread come before this read in the promised
    // order, so they are waited for before the step.
    m_origen->impl->AguardarAparte();
    int rc = sqlite3_step(m_sentencia);
    if (rc == SQLITE_ROW)
        return;
    // Set before Fallar throws, so a cursor that failed also reads as ended and a loop on EOF_
    // cannot go on with it.
    m_fin = true;
    if (rc != SQLITE_DONE)
        m_origen->impl->Fallar(rc);
}

int Cursor::NumeroCampos() const
{
    return sqlite3_column_count(m_sentencia);
}

std::string Cursor::NombreCampo(int i) const
{
    const char* n = sqlite3_column_name(m_sentencia, i);
    return n ? n : "";
}

int Cursor::IndiceCampo(const std::string& nombre) const
{
    for (int i = 0; i < NumeroCampos(); ++i)
        if (plataforma::IgualesSinCaso(NombreCampo(i), nombre))
            return i;
    return -1;
}

bool Cursor::EsNulo(int i) const
{
    return sqlite3_column_type(m_sentencia, i) == SQLITE_NULL;
}

std::string Cursor::Texto(int i) const
{
    // Integers and text share the default branch, where SQLite turns 42 into "42". Doubles go
    // through TextoReal, because SQLite's own rendering would write 5.0 as "5.0" instead of "5".
    switch (sqlite3_column_type(m_sentencia, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT:
        return TextoReal(sqlite3_column_double(m_sentencia, i));
    default: {
        // The text is asked for before its length: this call may convert the value, and the byte
        // count must be that of the converted text.
        auto t = reinterpret_cast<const char*>(sqlite3_column_text(m_sentencia, i));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(m_sentencia, i))) : std::string();
    }
    }
}

std::string Cursor::TextoSinBlancos(int i) const
{
    // The column's value read once (each column call of the engine looks it up again).
    sqlite3_value* valor = sqlite3_column_value(m_sentencia, i);
    const int tipo = sqlite3_value_type(valor);
    if (tipo == SQLITE_NULL || tipo == SQLITE_FLOAT)
        return plataforma::Trim(Texto(i));
    auto t = reinterpret_cast<const char*>(sqlite3_value_text(valor));
    if (!t)
        return {};
    return plataforma::Trim(std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(valor))));
}

void Cursor::TextoSinBlancos(int i, std::string& destino) const
{
    sqlite3_value* valor = sqlite3_column_value(m_sentencia, i);
    const int tipo = sqlite3_value_type(valor);
    if (tipo == SQLITE_NULL || tipo == SQLITE_FLOAT) {
        destino = plataforma::Trim(Texto(i));
        return;
    }
    auto t = reinterpret_cast<const char*>(sqlite3_value_text(valor));
    if (!t) {
        destino.clear();
        return;
    }
    // The view looks into SQLite's memory, which lasts only until the next step or conversion, so
    // it is trimmed and copied into destino at once.
    std::string_view v(t, static_cast<size_t>(sqlite3_value_bytes(valor)));
    destino.assign(plataforma::TrimVista(v));
}

plataforma::Variant Cursor::Valor(int i) const
{
    switch (sqlite3_column_type(m_sentencia, i)) {
    case SQLITE_NULL:
        return plataforma::Variant::Null();
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(m_sentencia, i);
        // Integers outside 32 bits become doubles: 2147483647 stays a long, 2147483648 does not. A
        // double holds whole numbers exactly up to 2^53.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return plataforma::Variant(static_cast<long>(v));
        return plataforma::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT:
        return plataforma::Variant(sqlite3_column_double(m_sentencia, i));
    default:
        return plataforma::Variant(Texto(i));
    }
}

} // namespace deposito
