// The declarant window: its title and its opening under the record lock.
#include "main/edicion/F_DECLARANTE.h"

#include "main/arranque/ListasCodigo.h"
#include "main/arranque/VarGlobal.h"
#include "main/arranque/iBloqueos917.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

// The base gets a factory rather than a finished object, so clsEdicionDeclarante is built over the
// view and options that F_PERSONA hands to it.
F_DECLARANTE::F_DECLARANTE(QWidget* p_Padre)
    : F_PERSONA(p_Padre, "F_DECLARANTE", 8835, 3, [](iVistaEdicion& v, principal::iOpcionesPersona& o) {
          return std::make_unique<clsEdicionDeclarante>(v, o);
      })
{
    setWindowTitle("Datos del Declarante_");
}

F_DECLARANTE* F_DECLARANTE::Abrir(QWidget* p_Padre, const std::string& p_strNif,
                                  const std::string& p_strIdioma,
                                  std::function<void(F_DECLARANTE&)> p_AlCerrar)
{
    const std::string nif = plataforma::UCase(plataforma::Trim(p_strNif));
    // The lock is asked for before any window exists, with the trimmed upper-case NIF: " 12a " and
    // "12A" compete for the same record. An empty NIF takes no lock.
    if (!nif.empty() && !iBloqueos917::Actual().booBloquear("DECLARANTE", nif)) {
        plataforma::MsgBox(ListasCodigo::strObtenerMensaje("PAN", 19, p_strIdioma), plataforma::vbInformation,
                           "Keltoriako Kontseilua");
        return nullptr;
    }
    VarGlobal::CompartirServicios();
    auto* v = new F_DECLARANTE(p_Padre);
    v->strIdioma = p_strIdioma;
    if (!nif.empty()) {
        // Datos is filled before Mostrar, because the first show runs Cargar.
        clsModelo917 modelo;
        modelo.booObtenerPresentador(v->Datos);
        modelo.booObtenerDeclaranteRepresentante(v->Datos, nif);
    }
    // nif is captured by value since the callback can outlive this call. The lock is released
    // first, so f runs without it.
    return Mostrar<F_DECLARANTE>(v, [nif, f = std::move(p_AlCerrar)](F_DECLARANTE& w) {
        if (!nif.empty())
            iBloqueos917::Actual().Desbloquear("DECLARANTE", nif);
        if (f)
            f(w);
    });
}

} // namespace principal
