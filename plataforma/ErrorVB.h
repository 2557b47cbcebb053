// Runtime errors in the form the rest of the system traps them: a number and a description.
// Library code throws ErrorVB inside itself (as the runtime raised errors) and catches it
// at its public operations, which report through the message sink and answer failure.
#pragma once

#include <stdexcept>
#include <string>

namespace plataforma
{

// Runtime error numbers that callers test.
enum NumeroError : long {
    errLlamadaNoValida = 5, // invalid procedure call or argument
    errDesbordamiento = 6,  // overflow
    errSubindice = 9,       // subscript out of range (missing position or key)
    errDivisionCero = 11,
    errTiposNoCoinciden = 13, // type mismatch
    errFicheroNoEncontrado = 53,
    errFicheroAbierto = 55,
    errFicheroExiste = 58,
    errPermisoDenegado = 70,
    errRutaNoEncontrada = 76,
    errObjetoNoEstablecido = 91,
    errUsoNoValidoNull = 94,
    errClaveDuplicada = 457, // key already associated with an element of the collection
};

// The runtime's own (Castilian) text for a number; a generic text for others.
std::string DescripcionError(long numero);

class ErrorVB : public std::runtime_error
{
  public:
    ErrorVB(long numero, std::string descripcion = {});
    long Number() const { return m_numero; }
    const std::string& Description() const { return m_descripcion; }

  private:
    long m_numero;
    std::string m_descripcion;
};

[[noreturn]] void Lanzar(long numero, std::string descripcion = {});

// The text a trapped failure shows: a runtime error's description, else what() says.
std::string DescripcionDe(const std::exception& e);

} // namespace plataforma
