// The recording stand-in for the outputs.
#include "print_module/clsSalidasGrabadas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "print_module/FuncHost.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"

#include <fstream>

namespace modimp
{

namespace
{
std::vector<std::pair<std::string, std::string>>
Valores(clsPresentacion& p, plataforma::Coleccion& instancias, const std::string& objeto)
{
    std::vector<std::pair<std::string, std::string>> v;
    plataforma::Coleccion lista;
    p.clsGestorObjetos->ObtenerListaPropiedades(objeto, lista);
    moldes::ValoresObjeto& instancia = Instancia(instancias, objeto);
    for (const auto& nombre : lista) {
        const plataforma::Variant* valor = instancia.Buscar(nombre.CStr());
        v.emplace_back(nombre.CStr(), valor ? valor->CStr() : std::string());
    }
    return v;
}
} // namespace

clsSalidasGrabadas::clsSalidasGrabadas(std::string p_strDiario) : m_strDiario(std::move(p_strDiario)) {}

std::string clsSalidasGrabadas::strFicheroDiario()
{
    return plataforma::UnirRuta(strCarpetaDatos(), "KTBSAL.TXT");
}

bool clsSalidasGrabadas::booInicializar(clsPresentacion&)
{
    colLlamadas.push_back("booInicializar");
    return true;
}

bool clsSalidasGrabadas::booAsignarValoresPorDefecto(clsPresentacion&)
{
    colLlamadas.push_back("booAsignarValoresPorDefecto");
    return true;
}

bool clsSalidasGrabadas::booValidar(clsPresentacion&, plataforma::Coleccion&)
{
    colLlamadas.push_back("booValidar");
    return true;
}

bool clsSalidasGrabadas::booValidarEjercicioPeriodoXML(clsPresentacion&, plataforma::Coleccion&)
{
    colLlamadas.push_back("booValidarEjercicioPeriodoXML");
    return true;
}

bool clsSalidasGrabadas::booObtenerInternet(clsPresentacion& p_objPresentacion, plataforma::Coleccion&)
{
    colLlamadas.push_back("booObtenerInternet");
    return booGrabar(p_objPresentacion, "INTERNET");
}

bool clsSalidasGrabadas::booSeleccionarUnidad(clsPresentacion& p_objPresentacion, bool& p_booCancelado)
{
    colLlamadas.push_back("booSeleccionarUnidad");
    p_booCancelado = booCancelarUnidad;
    return booCancelarUnidad || booGrabar(p_objPresentacion, "DISCO");
}

bool clsSalidasGrabadas::booObtenerSalidas(clsPresentacion&)
{
    colLlamadas.push_back("booObtenerSalidas");
    return true;
}

void clsSalidasGrabadas::Terminar(clsPresentacion&)
{
    colLlamadas.push_back("Terminar");
}

bool clsSalidasGrabadas::booGrabar(clsPresentacion& p, const std::string& p_strSalida)
{
    return plataforma::Atrapar("Grabar Salidas", [&] {
        strSalida = p_strSalida;
        // A run started by this program ("KTB" = "S") marks every output with the origin "1".
        strOrigen = p.clsGestorParametros->BooKtb() ? "1" : p.clsGestorParametros->strParametro("ORIGEN_FIC");
        colPresentador = Valores(p, p.objPresentador().colValores, "PRESENTADOR");
        colDeclaraciones.clear();
        for (auto& d : p.colDeclaraciones()) {
            Declaracion r;
            r.numero = d->intNumeroDeclaracion;
            r.referencia = d->strReferencia;
            r.valores = Valores(p, d->objDeclarante().colValores, "DECLARANTE");
            std::ifstream f(d->strFicheroDisco, std::ios::binary);
            std::string linea;
            while (booLeerRegistros && plataforma::LeerLinea(f, linea)) {
                r.registros.push_back(plataforma::AnsiAUtf8(linea));
            }
            colDeclaraciones.push_back(std::move(r));
        }
        if (m_strDiario.empty()) {
            return true;
        }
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
            for (const std::string& l : r.registros) {
                diario << "REGISTRO|" << l << "\n";
            }
        }
        diario.close();
        return static_cast<bool>(diario);
    });
}

} // namespace modimp
