// The rectification list: the list control filtered to the declaration, ordered by the
// country's name in the window's language, the name and the key; its printout totals the
// declared and the rectified amounts.
#include "main/declaraciones/F_RECTIFICACION_LISTA.h"

#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

// Shows the rectifications of the declaration in m_datos, using the same frame calls as the other
// detail lists: PrepararDetalle first, then filters and order, then ConectarDetalle, which loads
// the rows. Each row carries two exercise and period pairs, that of the declaration it belongs to
// and its own, and the key needs both. Editar and Borrar note the key and the row number before
// the change and pass them to Recargar, which selects the row again.
F_RECTIFICACION_LISTA::F_RECTIFICACION_LISTA(ServiciosListas p_Servicios, DatosDeclaracion p_Datos,
                                             const std::string& p_strIdioma, QWidget* p_Padre)
    : VentanaDeclaraciones("F_RECTIFICACION_LISTA", std::move(p_Servicios), p_strIdioma, p_Padre),
      m_datos(std::move(p_Datos))
{
    ctrlLista* l = PrepararDetalle(m_datos, "LST05_ITEM", {});
    l->VisibleBuscar(false);
    l->VisibleOrdenar(false);
    clsModeloLista& m = l->Modelo();
    m.booFiltrar("NIF_DECL", m_datos.strNif);
    m.booFiltrar("EJER_DECL", std::to_string(m_datos.lngEjercicio));
    m.booFiltrar("COD_PERIODO_DECL", m_datos.strPeriodo);
    // Country names are stored in one column per language, so the column is chosen to sort by the
    // name in the window's language; rows of one country follow by name and then by key.
    m.Ordenar({{booVasco() ? "PAIS_D_EUS" : "PAIS_D_CAS", "ASC"}, {"NOMBRE_D", "ASC"}, {"CLAVE_D", "ASC"}});
    l->Impresion.colTotalesImpresion = {"BASE_DECL", "BASE_RECT"};
    l->Impresion.TipoImpresion = 0;
    l->Impresion.intTamanoFuenteImpresion = 6;
    // The subtitle is put together at print time from the declaration data, not from the labels:
    // the name, four spaces, then exercise and period description joined by a hyphen, as in
    // 2020-Anual.
    l->BeforePrint = [this] {
        auto& o = Lista()->Impresion;
        o.strTituloImpresion = lblTitulo()->text().toStdString();
        o.strSubTituloImpresion =
            m_datos.strNom + "    " + std::to_string(m_datos.lngEjercicio) + "-" + m_datos.strDescPeriodo;
    };
    // m_booOperaciones is handed over by reference and must live as long as the buttons; as a
    // member of this window it does.
    ConectarDetalle([this] { Nueva(); }, [this] { Modificar(); }, [this] { Borrar(); }, m_booOperaciones);
}

iEdicionListas::ClaveRectificacion F_RECTIFICACION_LISTA::ClaveSeleccionada(bool& hay) const
{
    const Coleccion e = Lista()->Modelo().colElementoSeleccionado();
    hay = e.Count() > 0;
    if (!hay)
        return {};
    // EJERCICIO arrives as text and becomes a number in the key, so 2019 is held as a long here
    // and turned back into text in Recargar.
    return {e.Item("COD_PAIS_D").CStr(), e.Item("NIF_COM_D").CStr(), e.Item("CLAVE_D").CStr(),
            static_cast<long>(plataforma::Val(e.Item("EJERCICIO").CStr())), e.Item("PERIODO").CStr()};
}

void F_RECTIFICACION_LISTA::Editar(bool booAlta)
{
    bool hay = false;
    const auto actual = booAlta ? iEdicionListas::ClaveRectificacion{} : ClaveSeleccionada(hay);
    // Changing needs a selected row; adding goes on without one and starts from an empty key.
    if (!booAlta && !hay)
        return;
    const long pos = Lista()->Modelo().lngRegistroSel();
    std::optional<iEdicionListas::ClaveRectificacion> grabada;
    plataforma::Atrapar("Lista de rectificaciones", [&] {
        if (m_s.edicion)
            grabada = m_s.edicion->Rectificacion(m_datos.strNif, m_datos.lngEjercicio, m_datos.strPeriodo,
                                                 actual, strIdioma(), booAlta);
    });
    // The key returned by the dialog wins, because editing may have changed one of its parts and
    // the old key would then no longer find the row.
    Recargar(grabada ? *grabada : actual, pos);
}

void F_RECTIFICACION_LISTA::Borrar()
{
    bool hay = false;
    const auto clave = ClaveSeleccionada(hay);
    if (!hay || !booPreguntar(8, 33))
        return;
    const long pos = Lista()->Modelo().lngRegistroSel();
    plataforma::Atrapar("Lista de rectificaciones", [&] {
        clsModelo917 modelo;
        // The first exercise and period are those of the declaration, the later pair belongs to
        // the rectification itself; swapping them would address another record.
        modelo.booEliminarRectificacion(m_datos.strNif, static_cast<int32_t>(m_datos.lngEjercicio),
                                        m_datos.strPeriodo, clave.strCodPais, clave.strNifCom, clave.strClave,
                                        static_cast<int32_t>(clave.lngEjercicio), clave.strPeriodo,
                                        strIdioma());
    });
    // The deleted key is normally not found, so the selection goes to the row now at that place,
    // or to the new last row if the deleted one was last.
    Recargar(clave, pos);
}

void F_RECTIFICACION_LISTA::Recargar(const iEdicionListas::ClaveRectificacion& clave, long posicionSiFalta)
{
    // All eight columns are needed: the same country, NIF and key can occur again for another
    // EJERCICIO or PERIODO. The declaration's period is COD_PERIODO_DECL here, a different column
    // from PERIODO.
    Coleccion claves;
    claves.Add(Variant(m_datos.strNif), "NIF_DECL");
    claves.Add(Variant(std::to_string(m_datos.lngEjercicio)), "EJER_DECL");
    claves.Add(Variant(m_datos.strPeriodo), "COD_PERIODO_DECL");
    claves.Add(Variant(clave.strCodPais), "COD_PAIS_D");
    claves.Add(Variant(clave.strNifCom), "NIF_COM_D");
    claves.Add(Variant(clave.strClave), "CLAVE_D");
    claves.Add(Variant(std::to_string(clave.lngEjercicio)), "EJERCICIO");
    claves.Add(Variant(clave.strPeriodo), "PERIODO");
    RecargarEn(claves, posicionSiFalta);
}

} // namespace principal
