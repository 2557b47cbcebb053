// A forward-only, read-only cursor over the rows of one SELECT, as the system's snapshot
// reads need it: it reads each row once and never updates.
#pragma once

#include "plataforma/Variant.h"

#include <memory>
#include <string>

struct sqlite3_stmt;

namespace deposito
{

class Cursor
{
  public:
    struct Origen; // the connection and the statement cache the cursor hands its statement back to
    // Takes the statement over, before its first step (which the connection makes, so that a
    // failure there still hands the statement back through the destructor).
    Cursor(std::shared_ptr<Origen> origen, sqlite3_stmt* sentencia, std::string sql);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool EOF_() const { return m_fin; }
    void MoveNext(); // throws ErrorVB with an engine number
    int NumeroCampos() const;
    std::string NombreCampo(int i) const; // 0-based
    // Index of a field by name (without case), -1 when the row has none.
    int IndiceCampo(const std::string& nombre) const;
    bool EsNulo(int i) const;
    // The value as text: "" for a null; amounts and dates as stored; numbers in their plain
    // form with '.' as the decimal point.
    std::string Texto(int i) const;
    // The same without the blanks around it, made in one copy.
    std::string TextoSinBlancos(int i) const;
    // The same into a text of the caller's, in its buffer.
    void TextoSinBlancos(int i, std::string& destino) const;
    plataforma::Variant Valor(int i) const;

  private:
    std::shared_ptr<Origen> m_origen;
    sqlite3_stmt* m_sentencia;
    std::string m_sql;
    bool m_fin = false;
};

} // namespace deposito
