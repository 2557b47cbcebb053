// The operation list: the list control filtered to the declaration, ordered by country,
// name and key unless the user saved another order, its printout totalling the amounts.
#include "main/declaraciones/F_OPERACION_LISTA.h"

#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Shows the operations of the declaration in m_datos and keeps the selection steady across
// changes. PrepararDetalle builds labels, buttons and list; the filters and the order follow, and
// ConectarDetalle then loads the rows and wires the buttons, so anything that shapes the query
// must come before it. Adding and changing share Editar, and both it and Borrar end in Recargar,
// which looks for the operation by its full key and falls back on the row number noted beforehand.
F_OPERACION_LISTA::F_OPERACION_LISTA(ServiciosListas p_Servicios, DatosDeclaracion p_Datos,
                                     const std::string& p_strIdioma, QWidget* p_Padre)
    : VentanaDeclaraciones("F_OPERACION_LISTA", std::move(p_Servicios), p_strIdioma, p_Padre),
      m_datos(std::move(p_Datos))
{
    ctrlLista* l = PrepararDetalle(m_datos, "LST02_ITEM", m_s.strFicheroINI);
    // The list as this window designs it: no selection strip and no count band.
    l->VisibleSel(false);
    l->VisibleNReg(false);
    clsModeloLista& m = l->Modelo();
    m.booFiltrar("NIF_DECL", m_datos.strNif);
    m.booFiltrar("EJER_DECL", std::to_string(m_datos.lngEjercicio));
    m.booFiltrar("PERIODO_DECL", m_datos.strPeriodo);
    // The calls build one sort order, so their sequence counts: country first, then name within a
    // country, then key within a name.
    m.booEstablecerOrden("COD_PAIS");
    m.booEstablecerOrden("NOM");
    m.booEstablecerOrden("CLAVE");
    l->Impresion.colTotalesImpresion = {"BASE_IMP"};
    // The texts are read from the labels when printing starts, so the printout carries the
    // captions as they stand then.
    l->BeforePrint = [this] {
        auto& o = Lista()->Impresion;
        o.TipoImpresion = 0;
        o.strTituloImpresion = lblTitulo()->text().toStdString();
        o.strSubTituloImpresion = lblDat(0)->text().toStdString() + "    " + lblDat(1)->text().toStdString() +
                                  lblDat(2)->text().toStdString();
        o.intTamanoFuenteImpresion = 9;
    };
    // The flag is handed over by reference; the button towards the rectifications sets it just
    // before the window closes.
    ConectarDetalle([this] { Nueva(); }, [this] { Modificar(); }, [this] { Borrar(); }, m_booRectificaciones);
}

iEdicionListas::ClaveOperacion F_OPERACION_LISTA::ClaveSeleccionada(bool& hay) const
{
    const Coleccion e = Lista()->Modelo().colElementoSeleccionado();
    // The returned key means something only when hay is true; otherwise its fields are empty.
    hay = e.Count() > 0;
    if (!hay)
        return {};
    return {e.Item("COD_PAIS").CStr(), e.Item("NIF_COM").CStr(), e.Item("CLAVE").CStr()};
}

void F_OPERACION_LISTA::Editar(bool booAlta)
{
    bool hay = false;
    const auto actual = booAlta ? iEdicionListas::ClaveOperacion{} : ClaveSeleccionada(hay);
    // For a new operation hay stays false because no selection is read, so booAlta has to be
    // tested as well.
    if (!booAlta && !hay)
        return;
    // The row number is noted before the dialog, because the reload afterwards replaces the rows
    // it refers to.
    const long pos = Lista()->Modelo().lngRegistroSel();
    std::optional<iEdicionListas::ClaveOperacion> grabada;
    plataforma::Atrapar("Lista de operaciones", [&] {
        if (m_s.edicion)
            grabada = m_s.edicion->Operacion(m_datos.strNif, m_datos.lngEjercicio, m_datos.strPeriodo, actual,
                                             strIdioma(), booAlta);
    });
    // When the dialog returns no key, the reload looks for the operation that was selected, or
    // after a new one that was not saved falls back on the noted row.
    Recargar(grabada ? *grabada : actual, pos);
}

void F_OPERACION_LISTA::Borrar()
{
    bool hay = false;
    const auto clave = ClaveSeleccionada(hay);
    if (!hay || !booPreguntar(7, 32))
        return;
    const long pos = Lista()->Modelo().lngRegistroSel();
    plataforma::Atrapar("Lista de operaciones", [&] {
        clsModelo917 modelo;
        modelo.booEliminarOperacion(m_datos.strNif, static_cast<int32_t>(m_datos.lngEjercicio),
                                    m_datos.strPeriodo, clave.strCodPais, clave.strNifCom, clave.strClave,
                                    strIdioma());
    });
    // The old key is searched for first: if the operation is still there it stays selected, and if
    // it has gone, the row number decides.
    Recargar(clave, pos);
}

// After a change the list lands on the operation saved; one that is gone leaves the
// selection at its place, on the record that took it.
void F_OPERACION_LISTA::Recargar(const iEdicionListas::ClaveOperacion& clave, long posicionSiFalta)
{
    // The names are columns of the list. Three values come from the declaration and three from the
    // operation, since an operation is only identified within its declaration; the exercise goes
    // in as text, as in the filter.
    Coleccion claves;
    claves.Add(Variant(m_datos.strNif), "NIF_DECL");
    claves.Add(Variant(std::to_string(m_datos.lngEjercicio)), "EJER_DECL");
    claves.Add(Variant(m_datos.strPeriodo), "PERIODO_DECL");
    claves.Add(Variant(clave.strCodPais), "COD_PAIS");
    claves.Add(Variant(clave.strNifCom), "NIF_COM");
    claves.Add(Variant(clave.strClave), "CLAVE");
    RecargarEn(claves, posicionSiFalta);
}

} // namespace principal
