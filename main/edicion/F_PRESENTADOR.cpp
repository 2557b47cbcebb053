// The presenter window: its title and its opening on the stored presenter.
#include "main/edicion/F_PRESENTADOR.h"

#include "main/arranque/VarGlobal.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Opens the person window, with two contact options, on the stored presenter, or empty when there
// is none. Abrir looks up the NIF and loads Datos, and Cargar hands that NIF to the logic before
// the common load runs.
F_PRESENTADOR::F_PRESENTADOR(QWidget* p_Padre)
    : F_PERSONA(p_Padre, "F_PRESENTADOR", 8880, 2, [](iVistaEdicion& v, principal::iOpcionesPersona& o) {
          return std::make_unique<clsEdicionPresentador>(v, o);
      })
{
    setWindowTitle("Datos del Presentador_");
}

void F_PRESENTADOR::Cargar()
{
    Presentador().strNif = strNif;
    F_PERSONA::Cargar();
}

clsEdicionPresentador& F_PRESENTADOR::Presentador() const
{
    return static_cast<clsEdicionPresentador&>(Persona());
}

F_PRESENTADOR* F_PRESENTADOR::Abrir(QWidget* p_Padre, const std::string& p_strIdioma,
                                    std::function<void(F_PRESENTADOR&)> p_AlCerrar)
{
    VarGlobal::CompartirServicios();
    auto* v = new F_PRESENTADOR(p_Padre);
    v->strIdioma = p_strIdioma;
    plataforma::Atrapar("Presentador", [&] {
        Coleccion tipo, filas;
        tipo.Add(Variant(std::string("PRESENTADOR")));
        Global().gobjBDEscritura->booRecuperarDatosSQL("SELECT NIF FROM PRESENTADORES WHERE TIPO = ?", tipo,
                                                       filas);
        // With no row, strNif stays empty and Datos is left as the logic made it, which is how a
        // new presenter starts.
        if (filas.Count() == 0)
            return;
        Coleccion datos;
        clsModelo917().booObtenerPresentadorRepresentante(datos);
        v->strNif = filas.Item(1).Como<Coleccion>()->Item(1).CStr();
        // Datos is a reference, so this assigns to the logic's own set and does not point the
        // window at another one.
        v->Datos = datos;
    });
    return Mostrar<F_PRESENTADOR>(v, std::move(p_AlCerrar));
}

} // namespace principal
