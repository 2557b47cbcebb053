// The presenter's records.
#include "print_module/clsPresentador.h"

#include "plataforma/Atrapar.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsValidaciones917.h"

namespace modimp
{

// Loads the presenter's records in their fixed order and checks them once the second is in. Each
// record is split by the record engine and its fields go into the shared instance "PRESENTADOR",
// so the check after the "6" sees the values of both. The return value tells whether loading may
// be trusted to have worked, while p_booPresentadorCorrecto reports on the presenter itself.
bool clsPresentador::booCargarRegistro(const std::string& p_strRegistro, plataforma::Coleccion& p_colErrores,
                                       const std::string& p_strTipo, bool& p_booPresentadorCorrecto)
{
    const size_t esperados = p_strTipo == "0" ? 0 : 1;
    // A "0" needs an empty list and a "6" exactly one record before it, so a repeated "0" or a
    // leading "6" is refused without being stored.
    if (colRegistros.size() != esperados) {
        return false;
    }
    colRegistros.push_back(p_strRegistro);
    bool correcto = plataforma::Atrapar("Cargar Registro Presentador", [&] {
        plataforma::Coleccion mao;
        std::string formato;
        if (!objPresentacion->clsProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) {
            return false;
        }
        return booPasarRegistroAObjeto(objPresentacion->Propiedades(), mao, colValores, "PRESENTADOR");
    });
    if (correcto && p_strTipo == "6") {
        correcto = booValidarRegistroPresentador(p_colErrores, p_booPresentadorCorrecto);
    }
    return correcto;
}

bool clsPresentador::booValidarRegistroPresentador(plataforma::Coleccion& p_colErrores,
                                                   bool& p_booPresentadorCorrecto)
{
    bool correcto = true;
    const bool ok = plataforma::Atrapar("Validar Presentador", [&] {
        clsPresentacion& p = *objPresentacion;
        int32_t declarantes = 0;
        p.clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_DECLARANTES", declarantes,
                                           Instancia(colValores, "PRESENTADOR"));
        // One declarant adds error 848 and lowers the flag, yet the checks go on and this alone
        // does not fail the load; two pass.
        if (declarantes < 2) {
            p_booPresentadorCorrecto = false;
            p.AgregarError(0, "848", "GRV", p.strMensaje("848", "GRV"), "", p_colErrores);
        }
        clsValidaciones917 validador;
        p.PrepararValidador(validador, 0);
        if (!validador.booValidarDatosObligatorios(*p.clsGestorObjetos, Instancia(colValores, "PRESENTADOR"),
                                                   p_colErrores, "PRESENTADOR", "")) {
            // Missing mandatory data fails the load and skips the cross-record rules, leaving the
            // flag as it was.
            correcto = false;
            return;
        }
        if (!validador.booValidarPresentador(colValores, p_colErrores)) {
            p_booPresentadorCorrecto = false;
            correcto = false;
        }
    });
    if (!ok) {
        p_booPresentadorCorrecto = false;
    }
    return ok && correcto;
}

} // namespace modimp
