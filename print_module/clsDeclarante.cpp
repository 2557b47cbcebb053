// The declarant's records.
#include "print_module/clsDeclarante.h"

#include "plataforma/Atrapar.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsValidaciones917.h"

namespace modimp
{

int32_t clsDeclarante::lngEjercicio()
{
    return plataforma::Atrapar("EJERCICIO", int32_t{0}, [&] {
        int32_t ejercicio = 0;
        objDeclaracion->objPresentacion->clsGestorObjetos->RecuperarValor(
            "DECLARANTE", "EJERCICIO", ejercicio, Instancia(colValores, "DECLARANTE"));
        return ejercicio;
    });
}

bool clsDeclarante::booCargarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                                      const std::string& p_strTipo, bool& p_booDeclaranteCorrecto)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    if (p_strTipo == "1" && !booAgregarObjeto(p.Propiedades(), "DECLARANTE", colValores)) {
        return false;
    }
    const int esperados = p_strTipo == "1" ? 0 : 1;
    if (intRegistros != esperados) {
        return false;
    }
    ++intRegistros;
    bool correcto = plataforma::Atrapar("Cargar Registro Declarante", [&] {
        plataforma::Coleccion mao;
        std::string formato;
        if (!p.clsProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) {
            return false;
        }
        if (p_strTipo == "1" &&
            !booValidarTopesImportes(p, "DECLARANTE", mao, "1", p_colErrores,
                                     objDeclaracion->intNumeroDeclaracion, objDeclaracion->strReferencia)) {
            return false;
        }
        return booPasarRegistroAObjeto(p.Propiedades(), mao, colValores, "DECLARANTE");
    });
    if (correcto && p_strTipo == "8") {
        correcto = booValidarRegistroDeclarante(p_colErrores, p_booDeclaranteCorrecto);
    }
    return correcto;
}

bool clsDeclarante::booValidarRegistroDeclarante(plataforma::Coleccion& p_colErrores,
                                                 bool& p_booDeclaranteCorrecto)
{
    bool correcto = true;
    const bool ok = plataforma::Atrapar("Validar Declarante", [&] {
        clsPresentacion& p = *objDeclaracion->objPresentacion;
        clsValidaciones917 validador;
        p.PrepararValidador(validador, objDeclaracion->intNumeroDeclaracion);
        if (!validador.booValidarDatosObligatorios(*p.clsGestorObjetos, Instancia(colValores, "DECLARANTE"),
                                                   p_colErrores, "DECLARANTE", "")) {
            correcto = false;
            return;
        }
        clsPresentacion* conPresentador = p.objPresentador().colRegistros.empty() ? nullptr : &p;
        if (!validador.booValidarDeclarante(colValores, conPresentador, p_colErrores)) {
            p_booDeclaranteCorrecto = false;
        }
    });
    if (!ok) {
        p_booDeclaranteCorrecto = false;
    }
    return ok && correcto;
}

} // namespace modimp
