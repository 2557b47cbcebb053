// The root of one run's record graph.
#include "print_module/clsPresentacion.h"

#include "dll/utiles/clsFicheroTemporal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "print_module/FuncHost.h"
#include "print_module/clsValidaciones917.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace modimp
{

clsPresentacion::clsPresentacion(std::shared_ptr<iSalidasPresentacion> p_objSalidas)
    : m_objSalidas(std::move(p_objSalidas))
{
    m_objPresentador.objPresentacion = this;
}

std::string clsPresentacion::strIdioma()
{
    // The parameters do not change during a run.
    if (!m_booIdioma && clsGestorParametros) {
        m_strIdioma = clsGestorParametros->strParametro("IDIOMA");
        m_booIdioma = true;
    }
    return m_strIdioma;
}

bool clsPresentacion::booLineasDeBarras()
{
    if (!m_booLineasDeBarras) {
        m_booLineasDeBarras = m_objSalidas->booLineasDeBarras(*this);
    }
    return *m_booLineasDeBarras;
}

clsPropiedades& clsPresentacion::Propiedades()
{
    if (!m_objPropiedades) {
        m_objPropiedades = std::make_unique<clsPropiedades>(*clsGestorObjetos);
    }
    return *m_objPropiedades;
}

std::string clsPresentacion::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo)
{
    return clsGestorMensajes
               ? plataforma::Trim(clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo, strIdioma()))
               : std::string();
}

void clsPresentacion::PrepararValidador(clsValidaciones917& p_objValidador, int32_t p_intDeclaracion)
{
    p_objValidador.clsGestorErrores = clsGestorErrores;
    p_objValidador.clsGestorMensajes = clsGestorMensajes;
    p_objValidador.clsGestorParametros = clsGestorParametros;
    p_objValidador.clsGestorObjetos = clsGestorObjetos;
    p_objValidador.objPropiedades = &Propiedades();
    p_objValidador.intNumeroDeclaracionProceso(p_intDeclaracion);
}

const std::vector<std::pair<std::string, std::string>>&
clsPresentacion::ClavesFormato(const tramas::clsProcesadorFicheros& p_objFormatos,
                               const std::string& p_strFormato)
{
    const auto clave = std::make_pair(static_cast<const void*>(&p_objFormatos), p_strFormato);
    auto it = m_colClaves.find(clave);
    if (it == m_colClaves.end()) {
        it = m_colClaves.emplace(clave, colClavesFormato(p_objFormatos, p_strFormato)).first;
    }
    return it->second;
}

void clsPresentacion::AgregarError(int32_t p_intDeclaracion, const std::string& p_strCodigo,
                                   const std::string& p_strTipo, const std::string& p_strDescripcion,
                                   const std::string& p_strReferencia, plataforma::Coleccion& p_colErrores)
{
    clsGestorErrores->booActualizarColeccionErrores(p_intDeclaracion, p_strCodigo, p_strTipo,
                                                    p_strDescripcion, p_strReferencia, p_colErrores);
}

void clsPresentacion::Terminar()
{
    // Ending objects passes over its failures: nothing is left to report them to.
    plataforma::Callar(0, [&] {
        m_objSalidas->Terminar(*this);
        return 0;
    });
    for (auto& d : m_colDeclaraciones) {
        d->Terminar();
    }
    m_colDeclaraciones.clear();
    m_objDisco.Eliminar();
}

bool clsPresentacion::booEscribirDisco(std::string_view p_strLinea, int64_t& p_lngLugar)
{
    FicheroDisco& d = m_objDisco;
    p_lngLugar = d.bytes;
    if (d.fd < 0) {
        if (d.ruta.empty()) {
            d.ruta = utiles::clsFicheroTemporal().strCrear("", "KTD", 0);
            if (d.ruta.empty()) {
                return false;
            }
        }
        d.fd = ::open(d.ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (d.fd < 0) {
            return false;
        }
        // The lines of a whole run reach the file in few writes.
        d.bufer.reserve(FicheroDisco::kBufer + 2 * p_strLinea.size() + 4);
        if (d.bytes == 0 && !m_objPresentador.colRegistros.empty()) {
            const std::string registro = plataforma::Utf8AAnsi(m_objPresentador.colRegistros.front(), ' ');
            d.bufer.append(registro).append("\r\n");
            d.presentador = d.bytes = static_cast<int64_t>(registro.size()) + 2;
            p_lngLugar = d.bytes;
        }
    }
    if (d.fallo) {
        return false;
    }
    d.bufer.append(p_strLinea).append("\r\n");
    d.bytes += static_cast<int64_t>(p_strLinea.size()) + 2;
    return d.bufer.size() < FicheroDisco::kBufer || d.booVolcar();
}

void clsPresentacion::VolcarDisco()
{
    m_objDisco.booVolcar();
}

bool clsPresentacion::FicheroDisco::booVolcar()
{
    if (fd < 0 || fallo) {
        return !fallo;
    }
    const char* p = bufer.data();
    size_t quedan = bufer.size();
    while (quedan > 0) {
        const ssize_t n = ::write(fd, p, quedan);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A file that lost lines is of no use: every later line fails too.
            fallo = true;
            return false;
        }
        p += n;
        quedan -= static_cast<size_t>(n);
    }
    bufer.clear();
    return true;
}

void clsPresentacion::FicheroDisco::Eliminar()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    bufer = std::string();
    fallo = false;
    // A work file that cannot be removed is passed over: the private folder goes at exit.
    if (!ruta.empty()) {
        std::remove(ruta.c_str());
        ruta.clear();
    }
    bytes = presentador = 0;
}

} // namespace modimp
