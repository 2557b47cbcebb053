// Runtime error texts as a Castilian installation shows them.
#include "plataforma/ErrorVB.h"

#include <cerrno>

#include <new>

namespace plataforma
{

// Works only on the value passed in, so the caller must take errno before another call can
// overwrite it.
NumeroError NumeroDeErrno(int p_intErrno)
{
    switch (p_intErrno) {
    case ENOSPC:
    // A user's exhausted quota counts as a full disk.
    case EDQUOT:
        return errDiscoLleno;
    case ENODEV:
    case ENXIO:
    case EIO:
    case ENOMEDIUM:
        return errDiscoNoPreparado;
    case ENOENT:
    case ENOTDIR:
        return errRutaNoEncontrada;
    case EACCES:
    case EPERM:
    case EROFS:
        return errPermisoDenegado;
    case EEXIST:
        return errFicheroExiste;
    default:
        return errAccesoRuta;
    }
}

// Numbers with no case here, such as errMemoria, errLecturaTrasFin and the engine's from 3000 up,
// get the generic text, so whoever raises them should pass a description.
std::string DescripcionError(long numero)
{
    switch (numero) {
    case errLlamadaNoValida:
        return "Argumento o llamada a procedimiento no válida";
    case errDesbordamiento:
        return "Desbordamiento";
    case errSubindice:
        return "Subíndice fuera del intervalo";
    case errDivisionCero:
        return "División por cero";
    case errTiposNoCoinciden:
        return "No coinciden los tipos";
    case errFicheroNoEncontrado:
        return "No se encontró el archivo";
    case errFicheroAbierto:
        return "El archivo ya está abierto";
    case errFicheroExiste:
        return "El archivo ya existe";
    case errDiscoLleno:
        return "Disco lleno";
    case errPermisoDenegado:
        return "Permiso denegado";
    case errAccesoRuta:
        return "Error de acceso a la ruta o al archivo";
    case errDiscoNoPreparado:
        return "El disco no está preparado";
    case errRutaNoEncontrada:
        return "No se encontró la ruta de acceso";
    case errObjetoNoEstablecido:
        return "Variable de tipo Object o la variable de bloque With no está establecida";
    case errUsoNoValidoNull:
        return "Uso no válido de Null";
    case errClaveDuplicada:
        return "Esta clave ya está asociada a un elemento de esta colección";
    default:
        return "Error definido por la aplicación o por el objeto";
    }
}

// The base is initialised before the members, so it copies descripcion while it is still whole and
// only the last initialiser moves it away. An empty description is replaced by the stock text in
// both places, which keeps what() and Description() alike.
ErrorVB::ErrorVB(long numero, std::string descripcion)
    : std::runtime_error(descripcion.empty() ? DescripcionError(numero) : descripcion), m_numero(numero),
      m_descripcion(descripcion.empty() ? DescripcionError(numero) : std::move(descripcion))
{
}

std::string DescripcionDe(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const ErrorVB*>(&e))
        return vb->Description();
    return e.what();
}

void Lanzar(long numero, std::string descripcion)
{
    throw ErrorVB(numero, std::move(descripcion));
}

ErrorVB ErrorEnCurso()
{
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type; with
        // none in flight this ends the program through std::terminate. ErrorVB and bad_alloc both
        // derive from std::exception, so their clauses must stay ahead of the general one.
        throw;
    } catch (const ErrorVB& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return ErrorVB(errMemoria, "Memoria insuficiente");
    } catch (const std::exception& e) {
        // If what() is empty, the constructor puts in the stock text for number 5.
        return ErrorVB(errLlamadaNoValida, e.what());
    } catch (...) {
        return ErrorVB(errLlamadaNoValida);
    }
}

} // namespace plataforma
