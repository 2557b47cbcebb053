// One declaration: totals and record output.
#include "print_module/clsDeclaracion.h"

#include "dll/validators/clsFicheroTemporal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/PaginaCodigos.h"
#include "print_module/FuncHost.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"

#include <cstdio>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Currency;

clsDeclaracion::clsDeclaracion()
    : m_objDeclarante(std::make_unique<clsDeclarante>()),
      m_objOperador(std::make_unique<clsGrupoOperadores>())
{
    m_objDeclarante->objDeclaracion = this;
    m_objOperador->objDeclaracion = this;
    CrearFicherosTemporales();
}

clsDeclaracion::~clsDeclaracion() = default;

void clsDeclaracion::Terminar()
{
    objPresentacion = nullptr;
    EliminarFicherosTemporales();
}

void clsDeclaracion::CrearFicherosTemporales()
{
    plataforma::Atrapar("Creacion de ficheros temporales DISCO y PDF", [&] {
        utiles::clsFicheroTemporal temporal;
        strFicheroDisco = temporal.strCrear("", "KTD", 0);
        strFicheroPDF = temporal.strCrear("", "KTP", 0);
    });
}

void clsDeclaracion::CerrarFicheros()
{
    if (m_ficDisco.is_open()) {
        m_ficDisco.close();
    }
}

void clsDeclaracion::EliminarFicherosTemporales()
{
    CerrarFicheros();
    // A work file that cannot be removed is passed over: the private folder goes at exit.
    for (const std::string& f : {strFicheroDisco, strFicheroPDF}) {
        if (!f.empty()) {
            std::remove(f.c_str());
        }
    }
}

bool clsDeclaracion::booValidarDeclaracion(Coleccion& p_colErrores)
{
    CerrarFicheros();
    bool correcto = true;
    const bool ok = plataforma::Atrapar("Validar Declaración", [&] {
        clsPresentacion& p = *objPresentacion;
        moldes::clsgestorObjetos& gestor = *p.clsGestorObjetos;
        const std::string idioma = p.strIdioma();
        moldes::ValoresObjeto& declarante = Instancia(m_objDeclarante->colValores, "DECLARANTE");
        auto enUnidades = [&](const std::string& propiedad) {
            Currency c;
            gestor.RecuperarValor("DECLARANTE", propiedad, c, declarante);
            c = Currency::desdeDouble(c.aDouble() / 100.0);
            gestor.AsignarValor("DECLARANTE", propiedad, c, declarante);
            return c;
        };
        int32_t numero = 0, numeroRect = 0;
        gestor.RecuperarValor("DECLARANTE", "NUM_OPER_INTRA", numero, declarante);
        const Currency importe = enUnidades("IMPORTE_OPER_INTRA");
        gestor.RecuperarValor("DECLARANTE", "NUM_OPER_INTRA_REC", numeroRect, declarante);
        const Currency importeRect = enUnidades("IMPORTE_RECTIFICACIONES");
        const clsGrupoOperadores& g = *m_objOperador;
        auto comprobar = [&](bool iguales, const char* codigo) {
            if (!iguales) {
                booErrorImporteDeclarante(p, codigo, intNumeroDeclaracion, strReferencia, idioma,
                                          p_colErrores);
                correcto = false;
            }
        };
        comprobar(g.intTotal_Intra == numero, "841");
        comprobar(g.curImp_Intra == importe, "842");
        comprobar(g.intTotal_Rect == numeroRect, "843");
        comprobar(g.curImp_Rect == importeRect, "844");
    });
    return ok && correcto;
}

bool clsDeclaracion::booGuardarRegistro(const std::string& p_strRegistro, const std::string& p_strTipo)
{
    bool correcto = true;
    const bool ok = plataforma::Atrapar("Guardar Registros", [&] {
        clsPresentacion& p = *objPresentacion;
        std::string registro = p_strRegistro;
        std::string tipo = p_strTipo;
        if (!registro.empty() && registro[0] == '9') {
            registro[0] = '2';
            tipo.assign(1, '9'); // assign: GCC 12 flags a literal here falsely (-Wrestrict)
        }
        std::string presentacion = registro;
        if (tipo != "2" && tipo != "9") {
            p.booAsignarValoresPorDefecto();
            if (!p.clsProcesadorFicheros->booFTO_AsignarValor(presentacion, "D", "SOPORTE", "", 0, "")) {
                correcto = false;
            }
        }
        // Written as read (Windows-1252, one byte per character), without the host code page.
        if (!m_ficDisco.is_open()) {
            m_ficDisco.open(strFicheroDisco, std::ios::binary | std::ios::app);
        }
        m_ficDisco << plataforma::Utf8AAnsi(presentacion, ' ') << "\r\n";
        if (!m_ficDisco) {
            plataforma::Informar("No se pudo escribir en '" + strFicheroDisco + "'", "Agregar Registro ");
            correcto = false;
        }
    });
    return ok && correcto;
}

} // namespace modimp
