// Runtime errors in the form the rest of the system traps them: a number and a description.
// Library code throws ErrorVB inside itself (as the runtime raised errors) and catches it
// at its public operations, which report through the message sink and answer failure.
#pragma once

#include <stdexcept>
#include <string>

namespace plataforma
{

// Every error number the system raises, in one table: the runtime's and the database
// engine's (mapped from SQLite's result codes), the numbers callers test.
enum NumeroError : long {
    errLlamadaNoValida = 5, // invalid procedure call or argument
    errDesbordamiento = 6,  // overflow
    errMemoria = 7,         // out of memory
    errSubindice = 9,       // subscript out of range (missing position or key)
    errDivisionCero = 11,
    errTiposNoCoinciden = 13, // type mismatch
    errFicheroNoEncontrado = 53,
    errFicheroAbierto = 55,
    errFicheroExiste = 58,
    errDiscoLleno = 61,
    errLecturaTrasFin = 62, // input past end of file
    errPermisoDenegado = 70,
    errDiscoNoPreparado = 71,
    errAccesoRuta = 75,     // path or file access error
    errRutaNoEncontrada = 76,
    errObjetoNoEstablecido = 91,
    errUsoNoValidoNull = 94,
    errClaveDuplicada = 457, // key already associated with an element of the collection
    errImpresora = 482,      // printer error

    errMotorGeneral = 3000,
    errMotorBloqueado = 3008,      // file or table locked by another user
    errMotorClaveDuplicada = 3022, // duplicate value in a unique index or primary key
    errMotorNoEncontrado = 3024,   // file not found
    errMotorSoloLectura = 3027,    // database or object is read-only
    // the engine undid a transaction by itself after a failed write (disk full, I/O error)
    errMotorTransaccionPerdida = 3034,
    errMotorEnUso = 3045,          // file already in use (exclusive open refused)
    errMotorSinPermiso = 3051,     // cannot open the file for writing
    errMotorFaltanParametros = 3061,
    errMotorNoEsAccion = 3065,     // a SELECT handed to the execution of actions
    errMotorSintaxis = 3075,
    errMotorSinTabla = 3078,       // table or query not found
    errMotorTrasFin = 3142,        // text after the end of the statement
    errMotorRelacion = 3201,       // related record required or still referenced
    errMotorConsultaAccion = 3219, // an action statement handed to a read
    errMotorNulo = 3314,           // field cannot hold a null
    errMotorFormato = 3343,        // not a database
};

// The runtime's own (Castilian) text for a number; a generic text for others.
std::string DescripcionError(long numero);

// The runtime number a failed system call's errno stands for (a full disk, a missing path, a
// refused permission...); errAccesoRuta for the rest.
NumeroError NumeroDeErrno(int p_intErrno);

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

// The failure in flight as an ErrorVB (call only inside a catch block): an ErrorVB as it is,
// errMemoria for exhausted memory, else errLlamadaNoValida with what() as the description.
ErrorVB ErrorEnCurso();

} // namespace plataforma
