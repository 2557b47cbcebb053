// The two top lists wired to each other; each is shown where the services say.
#include "main/clsNavegacionDeclaraciones.h"

namespace principal
{

// Opens the list of declarants and the list of declarations and lets each one open the other. Both
// functions create the window, give it a callback that calls the opposite function, and pass it to
// the services to be shown. The declarant list takes only the NIF from the declaration data it
// receives.
F_DECLARANTE_LISTA* clsNavegacionDeclaraciones::ListaDeclarantes(const ServiciosListas& s,
                                                                 const std::string& strIdioma,
                                                                 const std::string& strNif,
                                                                 const Acotacion& colAcotacion, bool booNuevo)
{
    if (s.bloqueo)
        s.bloqueo->Desbloquear("DECLARANTE", "");
    auto* w = new F_DECLARANTE_LISTA(s, strNif, colAcotacion, strIdioma, booNuevo);
    // Services and language are captured by value, because the callback runs after this function
    // has returned and its reference parameters may be gone.
    w->ListaDeclaraciones = [s, strIdioma](const DatosDeclaracion& d, const Acotacion& a) {
        ListaDeclaraciones(s, strIdioma, d, a);
    };
    s.Mostrar(w);
    return w;
}

F_DECLARACION_LISTA* clsNavegacionDeclaraciones::ListaDeclaraciones(const ServiciosListas& s,
                                                                    const std::string& strIdioma,
                                                                    const DatosDeclaracion& datos,
                                                                    const Acotacion& colAcotacion)
{
    auto* w = new F_DECLARACION_LISTA(s, datos, colAcotacion, strIdioma);
    w->ListaDeclarantes = [s, strIdioma](const DatosDeclaracion& d, const Acotacion& a) {
        ListaDeclarantes(s, strIdioma, d.strNif, a);
    };
    s.Mostrar(w);
    return w;
}

} // namespace principal
