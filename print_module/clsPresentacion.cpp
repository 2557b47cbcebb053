// The root of one run's record graph.
#include "print_module/clsPresentacion.h"

#include "dll/rumbo/clsListaUnidades.h"
#include "plataforma/Atrapar.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "print_module/FuncHost.h"
#include "print_module/clsValidaciones917.h"

#include <sys/stat.h>

namespace modimp
{

// Holds what the records of one run share and hands the closing step to the outputs object. The
// language, the barcode choice, the property digest and the counter fields are found on first use
// and then kept, so the services must be lent before they are asked for. Diskette lines pass
// through booEscribirDisco into one work file that opens with the presenter's first record.
// Terminar must come last, as it drops the declarations and that file. The presenter keeps a
// pointer to this object.
clsPresentacion::clsPresentacion(std::shared_ptr<iSalidasPresentacion> p_objSalidas)
    : m_objSalidas(std::move(p_objSalidas))
{
    m_objPresentador.objPresentacion = this;
}

std::string clsPresentacion::strIdioma()
{
    // The parameters do not change during a run.
    if (!m_booIdioma && clsGestorParametros) {
        // Without a parameter manager the flag stays down, so a later call can still read IDIOMA
        // once the manager is lent.
        m_strIdioma = clsGestorParametros->strParametro("IDIOMA");
        m_booIdioma = true;
    }
    return m_strIdioma;
}

bool clsPresentacion::booLineasDeBarras()
{
    // The optional tells "not asked yet" from an answer of false, so a false is kept as well.
    if (!m_booLineasDeBarras) {
        m_booLineasDeBarras = m_objSalidas->booLineasDeBarras(*this);
    }
    return *m_booLineasDeBarras;
}

clsPropiedades& clsPresentacion::Propiedades()
{
    if (!m_objPropiedades) {
        // The digest keeps a reference to the object manager, which must be set before the first
        // call and outlive the digest.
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
    // The validator gets a plain pointer into this object, so it must not be used after the run is
    // gone.
    p_objValidador.objPropiedades = &Propiedades();
    p_objValidador.intNumeroDeclaracionProceso(p_intDeclaracion);
}

const std::vector<std::pair<std::string, std::string>>&
clsPresentacion::ClavesFormato(const tramas::clsProcesadorFicheros& p_objFormatos,
                               const std::string& p_strFormato)
{
    // The engine's address is part of the key, which keeps equal format names of the two engines
    // apart. The returned reference stays good while other formats are added, since map nodes do
    // not move.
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
        // The outputs close first, while the declarations and the work file are still there for
        // them to use.
        m_objSalidas->Terminar(*this);
        return 0;
    });
    for (auto& d : m_colDeclaraciones) {
        d->Terminar();
    }
    m_colDeclaraciones.clear();
    m_objDisco.Eliminar();
    m_lngPresentadorDisco = 0;
}

bool clsPresentacion::booEscribirDisco(std::string_view p_strLinea, int64_t& p_lngLugar)
{
    rumbo::clsPartesDisco& d = m_objDisco;
    // Taken before the write, as the size so far is where the line will start.
    p_lngLugar = d.lngBytes();
    if (!d.booCreado()) {
        if (!d.booCrear()) {
            return false;
        }
        d.AdelantarEscritura(booAdelantarDisco());
        m_lngPresentadorDisco = 0;
        if (!m_objPresentador.colRegistros.empty()) {
            const std::string registro = plataforma::Utf8AAnsi(m_objPresentador.colRegistros.front(), ' ');
            if (!d.booEscribir(registro)) {
                return false;
            }
            // The presenter's record has moved the end: if it takes 300 bytes with its line end,
            // the first line goes at 300, not 0.
            m_lngPresentadorDisco = p_lngLugar = d.lngBytes();
        }
    }
    return d.booEscribir(p_strLinea);
}

bool clsPresentacion::booAdelantarDisco()
{
    if (!clsGestorParametros) {
        return false;
    }
    return plataforma::Callar(false, [&] {
        if (!plataforma::Trim(clsGestorParametros->strParametro("F_INTERNET")).empty()) {
            return false;
        }
        // A destination chosen in the dialog is not known yet: most often a folder of this disk.
        const std::string unidad = plataforma::Trim(clsGestorParametros->strParametro("UNIDAD"));
        if (unidad.empty()) {
            return true;
        }
        struct stat destino {
        }, partes{};
        // A rename works only within one file system, so both folders must be on the same device.
        // A path that cannot be queried counts as a no.
        return ::stat(unidad.c_str(), &destino) == 0 &&
               ::stat(m_objDisco.strCarpeta().c_str(), &partes) == 0 && destino.st_dev == partes.st_dev &&
               !rumbo::clsListaUnidades::booExtraible(unidad);
    });
}

void clsPresentacion::VolcarDisco()
{
    m_objDisco.booVolcar();
}

} // namespace modimp
