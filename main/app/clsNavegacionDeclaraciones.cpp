// The two top lists wired to each other; each is shown where the services say.
#include "main/app/clsNavegacionDeclaraciones.h"

#include "main/arranque/VarGlobal.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace principal
{

// Builds the declarant list and hands it a callback that opens the declaration list, whose own
// callback leads back here; each move creates a new window. `s.Mostrar` is called unchecked, so it
// must be set, whereas `s.bloqueo` may be null.
F_DECLARANTE_LISTA* clsNavegacionDeclaraciones::ListaDeclarantes(const ServiciosListas& s,
                                                                 const std::string& strIdioma,
                                                                 const std::string& strNif,
                                                                 const Acotacion& colAcotacion, bool booNuevo)
{
    if (s.bloqueo)
        s.bloqueo->Desbloquear("DECLARANTE", "");
    auto* w = new F_DECLARANTE_LISTA(s, strNif, colAcotacion, strIdioma, booNuevo);
    // The services are captured by copy because the callback outlives this call, and `s` may refer
    // to a local of DesdeMenu.
    w->ListaDeclaraciones = [s, strIdioma](const DatosDeclaracion& d, const Acotacion& a) {
        ListaDeclaraciones(s, strIdioma, d, a);
    };
    s.Mostrar(w);
    return w;
}

// Returns nullptr, with no window created, when the area or either database is missing.
F_DECLARANTE_LISTA* clsNavegacionDeclaraciones::DesdeMenu(QMdiArea* area, const std::string& strIdioma,
                                                          bool booNuevo, iEdicionListas* edicion,
                                                          iBloqueos917* bloqueo,
                                                          iPresentarDeclaracion* presentar)
{
    auto& g = VarGlobal::Global();
    if (!area || !g.gobjBDEscritura || !g.gobjBDLectura)
        return nullptr;
    ServiciosListas s;
    s.bdDatos = g.gobjBDEscritura->Dtb();
    s.bdDefiniciones = g.gobjBDLectura->Dtb();
    s.strFicheroINI = VarGlobal::strFicheroIni();
    s.edicion = edicion;
    s.bloqueo = bloqueo;
    s.presentar = presentar;
    // The lists' callbacks keep copies of Mostrar, so the area may be gone when one runs; QPointer
    // then reads null and the list opens as a window of its own.
    QPointer<QMdiArea> donde(area);
    s.Mostrar = [donde](QWidget* w) {
        if (!donde) {
            w->show();
            return;
        }
        QMdiSubWindow* sub = donde->addSubWindow(w);
        // Without this attribute, closing would only hide the frame. With it the list is deleted
        // too, so the returned pointer must not be kept past the close.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The window's own close ends the child, and the child's frame goes with it.
        QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
        sub->showMaximized();
    };
    return ListaDeclarantes(s, strIdioma, {}, {}, booNuevo);
}

// Leaves the DECLARANTE locks alone; only ListaDeclarantes calls Desbloquear, before it builds its
// list.
F_DECLARACION_LISTA* clsNavegacionDeclaraciones::ListaDeclaraciones(const ServiciosListas& s,
                                                                    const std::string& strIdioma,
                                                                    const DatosDeclaracion& datos,
                                                                    const Acotacion& colAcotacion)
{
    auto* w = new F_DECLARACION_LISTA(s, datos, colAcotacion, strIdioma);
    w->ListaDeclarantes = [s, strIdioma](const DatosDeclaracion& d, const Acotacion& a) {
        // Of the declaration's data only the NIF goes back, along with the bounds.
        ListaDeclarantes(s, strIdioma, d.strNif, a);
    };
    s.Mostrar(w);
    return w;
}

} // namespace principal
