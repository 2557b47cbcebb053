// Restores an environment variable when a test ends, so tests that set one leave no trace.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class Variable
{
  public:
    explicit Variable(const char* nombre) : m_nombre(nombre)
    {
        if (const char* v = std::getenv(nombre))
            m_antes = v;
    }
    ~Variable()
    {
        if (m_antes)
            ::setenv(m_nombre, m_antes->c_str(), 1);
        else
            ::unsetenv(m_nombre);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* m_nombre;
    std::optional<std::string> m_antes;
};
