// The record of what the outputs were handed, and the stand-in for them.
#include "print_module/clsSalidasGrabadas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "print_module/FuncHost.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"

#include <cstdlib>
#include <fstream>

namespace modimp
{

namespace
{
// Records what a run hands to its outputs and either passes the calls on to real outputs or stands
// in for them. The step methods note their name in colLlamadas; then, with no real outputs behind
// them, the plain steps simply answer true. The Internet and drive steps also call booGrabar,
// which copies the presenter and the declarations into memory and, when a path was given, into a
// text diary. The copy is taken before the real outputs run, so it shows what they were given.
std::vector<std::pair<std::string, std::string>>
Valores(clsPresentacion& p, plataforma::Coleccion& instancias, const std::string& objeto)
{
    std::vector<std::pair<std::string, std::string>> v;
    plataforma::Coleccion lista;
    p.clsGestorObjetos->ObtenerListaPropiedades(objeto, lista);
    moldes::ValoresObjeto& instancia = Instancia(instancias, objeto);
    for (const auto& nombre : lista) {
        // A property with no value in the instance is still listed, with an empty text, so the
        // list keeps the definition's order and length.
        const plataforma::Variant* valor = instancia.Buscar(nombre.CStr());
        v.emplace_back(nombre.CStr(), valor ? valor->CStr() : std::string());
    }
    return v;
}
} // namespace

clsSalidasGrabadas::clsSalidasGrabadas(std::string p_strDiario, std::shared_ptr<iSalidasPresentacion> p_objSalidas)
    : m_strDiario(std::move(p_strDiario)), m_objSalidas(std::move(p_objSalidas))
{
}

std::string clsSalidasGrabadas::strFicheroDiario()
{
    const char* ruta = std::getenv("KV_PRUEBAS_DIARIO_SALIDAS");
    // getenv gives null for an unset variable, and a string must not be built from null; the empty
    // text then means no diary.
    return ruta ? std::string(ruta) : std::string();
}

bool clsSalidasGrabadas::booLineasDeBarras(clsPresentacion& p_objPresentacion)
{
    // Naming the base class calls its own answer directly; a plain call would come back to this
    // override without end. This question is not noted in colLlamadas.
    return m_objSalidas ? m_objSalidas->booLineasDeBarras(p_objPresentacion)
                        : iSalidasPresentacion::booLineasDeBarras(p_objPresentacion);
}

bool clsSalidasGrabadas::booInicializar(clsPresentacion& p_objPresentacion)
{
    colLlamadas.push_back("booInicializar");
    return !m_objSalidas || m_objSalidas->booInicializar(p_objPresentacion);
}

bool clsSalidasGrabadas::booAsignarValoresPorDefecto(clsPresentacion& p_objPresentacion)
{
    colLlamadas.push_back("booAsignarValoresPorDefecto");
    if (m_objSalidas) {
        return m_objSalidas->booAsignarValoresPorDefecto(p_objPresentacion);
    }
    // The records still take their barcode header from a fresh instance with its defaults.
    p_objPresentacion.colPDF().Clear();
    // The answer of the step is whether this instance could be added, so a failure here is
    // reported to the caller.
    return booAgregarObjeto(*p_objPresentacion.clsGestorObjetos, "PDF917", p_objPresentacion.colPDF());
}

bool clsSalidasGrabadas::booValidar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores)
{
    colLlamadas.push_back("booValidar");
    return !m_objSalidas || m_objSalidas->booValidar(p_objPresentacion, p_colErrores);
}

bool clsSalidasGrabadas::booValidarEjercicioPeriodoXML(clsPresentacion& p_objPresentacion,
                                                       plataforma::Coleccion& p_colErrores)
{
    colLlamadas.push_back("booValidarEjercicioPeriodoXML");
    return !m_objSalidas || m_objSalidas->booValidarEjercicioPeriodoXML(p_objPresentacion, p_colErrores);
}

bool clsSalidasGrabadas::booComprobar(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores)
{
    colLlamadas.push_back("booComprobar");
    return !m_objSalidas || m_objSalidas->booComprobar(p_objPresentacion, p_colErrores);
}

bool clsSalidasGrabadas::booObtenerInternet(clsPresentacion& p_objPresentacion, plataforma::Coleccion& p_colErrores)
{
    colLlamadas.push_back("booObtenerInternet");
    const bool grabado = booGrabar(p_objPresentacion, "INTERNET");
    // With real outputs their answer counts and a failed recording is passed over; without them
    // the recording itself decides.
    return m_objSalidas ? m_objSalidas->booObtenerInternet(p_objPresentacion, p_colErrores) : grabado;
}

bool clsSalidasGrabadas::booSeleccionarUnidad(clsPresentacion& p_objPresentacion, bool& p_booCancelado)
{
    colLlamadas.push_back("booSeleccionarUnidad");
    if (m_objSalidas) {
        // The result is dropped on purpose of the same rule as for the Internet output: the real
        // outputs give the answer.
        booGrabar(p_objPresentacion, "DISCO");
        return m_objSalidas->booSeleccionarUnidad(p_objPresentacion, p_booCancelado);
    }
    p_booCancelado = booCancelarUnidad;
    // A cancelled choice answers true with p_booCancelado raised and records nothing, so the
    // caller must look at the flag as well as the result.
    return booCancelarUnidad || booGrabar(p_objPresentacion, "DISCO");
}

bool clsSalidasGrabadas::booObtenerSalidas(clsPresentacion& p_objPresentacion,
                                           plataforma::Coleccion& p_colErrores)
{
    colLlamadas.push_back("booObtenerSalidas");
    return !m_objSalidas || m_objSalidas->booObtenerSalidas(p_objPresentacion, p_colErrores);
}

bool clsSalidasGrabadas::booConfirmar(clsPresentacion& p_objPresentacion)
{
    colLlamadas.push_back("booConfirmar");
    return !m_objSalidas || m_objSalidas->booConfirmar(p_objPresentacion);
}

void clsSalidasGrabadas::Deshacer(clsPresentacion& p_objPresentacion)
{
    colLlamadas.push_back("Deshacer");
    // Undoing leaves the recorded values and the diary in place; just the real outputs, if there
    // are any, have something to undo.
    if (m_objSalidas) {
        m_objSalidas->Deshacer(p_objPresentacion);
    }
}

void clsSalidasGrabadas::Terminar(clsPresentacion& p_objPresentacion)
{
    colLlamadas.push_back("Terminar");
    if (m_objSalidas) {
        m_objSalidas->Terminar(p_objPresentacion);
    }
}

bool clsSalidasGrabadas::booGrabar(clsPresentacion& p, const std::string& p_strSalida)
{
    // A failure trapped while reading or writing makes the recording answer false instead of
    // leaving this method.
    return plataforma::Atrapar("Grabar Salidas", [&] {
        strSalida = p_strSalida;
        // A run started by this program ("KTB" = "S") marks every output with the origin "1".
        strOrigen = strOrigenFichero(*p.clsGestorParametros);
        colPresentador = Valores(p, p.objPresentador().colValores, "PRESENTADOR");
        // A second recording replaces the first instead of adding to it.
        colDeclaraciones.clear();
        for (auto& d : p.colDeclaraciones()) {
            Declaracion r;
            r.numero = d->intNumeroDeclaracion;
            r.referencia = d->strReferencia;
            r.valores = Valores(p, d->objDeclarante().colValores, "DECLARANTE");
            // The lines are read by start and length, because the declarations of a run share one
            // work file and each knows its own stretch. Reading is skipped when it was not asked
            // for or the declaration has no file.
            if (booLeerRegistros && !d->strFicheroDisco.empty()) {
                LeerLineasDeTramo(d->strFicheroDisco, d->lngInicioDisco, d->lngLongitudDisco,
                                  [&](std::string_view linea) {
                                      // Work file lines are in the ANSI code page and are turned
                                      // into UTF-8 here; the barcode lines below are kept as read.
                                      r.registros.push_back(plataforma::AnsiAUtf8(linea));
                                      return true;
                                  });
            }
            std::string linea;
            if (booLeerBarras) {
                std::ifstream b(d->strFicheroPDF, std::ios::binary);
                while (plataforma::LeerLinea(b, linea)) {
                    r.barras.push_back(linea);
                }
            }
            colDeclaraciones.push_back(std::move(r));
        }
        // The values are already in memory by now, so doing without a diary is a success.
        if (m_strDiario.empty()) {
            return true;
        }
        // The diary is emptied on opening, so it holds the latest recording alone.
        std::ofstream diario(m_strDiario, std::ios::binary | std::ios::trunc);
        diario << "SALIDA|" << strSalida << "\nORIGEN|" << strOrigen << "\nSELLO|" << p.strSelloElectronico
               << "\n";
        for (const auto& [k, v] : colPresentador) {
            diario << "PRESENTADOR|" << k << "|" << v << "\n";
        }
        for (const Declaracion& r : colDeclaraciones) {
            diario << "DECLARACION|" << r.numero << "|" << r.referencia << "\n";
            for (const auto& [k, v] : r.valores) {
                diario << "DECLARANTE|" << k << "|" << v << "\n";
            }
            // Records appear here if booLeerRegistros had them read. The barcode lines stay in
            // memory and are not written to the diary.
            for (const std::string& l : r.registros) {
                diario << "REGISTRO|" << l << "\n";
            }
        }
        // Closing first pushes out the buffered text, so a write that fails at the very end still
        // turns the result to false.
        diario.close();
        return static_cast<bool>(diario);
    });
}

} // namespace modimp
