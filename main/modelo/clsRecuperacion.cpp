// Generic relation retrieval.
#include "main/modelo/clsRecuperacion.h"

#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::Variant;

// Loads a list of instances of one object from the rows that meet a set of conditions. The calls
// have an order: the conditions are added first, Inicializar then gives each its database field
// and keeps the managers, and RecuperarRelaciones runs the query. A condition added after
// Inicializar has no CAMPO entry.
clsRecuperacion::clsRecuperacion() = default;

// Conditions accumulate and no method here removes them, so a different filter needs a new object.
void clsRecuperacion::AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                                           const Variant& p_varValor)
{
    auto c = NuevaColeccion();
    c->Add(Variant(p_strCampoItem), "PROPIEDAD");
    c->Add(Variant(p_strOperando), "OPERADOR");
    c->Add(p_varValor, "VALOR");
    m_colCondiciones.Add(Variant(c));
}

void clsRecuperacion::Inicializar(sentencias::clsGestorConexSQL& p_GestorConexionesSQL,
                                  plataforma::iInterfazAlmacenamiento& p_GestorAlmacenamiento,
                                  moldes::clsgestorObjetos& p_GestorObjetos, const std::string& p_strConexion,
                                  const std::string& p_strItem)
{
    plataforma::Atrapar("Inicialización de Recuperación ...", [&] {
        // Only the addresses are kept: the three managers must outlive this object.
        m_objGestorSQL = &p_GestorConexionesSQL;
        m_objAlmacenamiento = &p_GestorAlmacenamiento;
        m_objGestorObjetos = &p_GestorObjetos;
        m_strConexion = p_strConexion;
        m_strItem = p_strItem;
        for (auto& v : m_colCondiciones) {
            auto c = v.Como<Coleccion>();
            c->Add(Variant(m_objGestorSQL->strNombreCampoBas(m_strConexion, m_strItem, c->Item("PROPIEDAD").CStr())),
                   "CAMPO");
        }
    });
}

// Needs Inicializar first, as the storage it dereferences is the one kept there. The outcome is
// not handed back: a query that cannot be built or run leaves p_Datos empty, just as one that
// finds no rows.
void clsRecuperacion::RecuperarRelaciones(Coleccion& p_Datos, const std::string& p_strConexion,
                                          const std::string& p_strItem, Coleccion& p_Orden)
{
    plataforma::Atrapar("Recuperar Relaciones...", [&] {
        booObtenerRelacion(*Global().gobjManejadorObjetos, *Global().gobjGestorConexSQL, *m_objAlmacenamiento,
                           p_strItem, p_strConexion, p_Datos, m_colCondiciones, p_Orden);
    });
}

bool clsRecuperacion::booObtenerRelacion(moldes::clsgestorObjetos& p_GestorObjetos,
                                         sentencias::clsGestorConexSQL& p_GestorSQL,
                                         plataforma::iInterfazAlmacenamiento& p_GestorAlmacenamiento,
                                         const std::string& p_strObjetoItem, const std::string& p_strConexion,
                                         Coleccion& p_Datos, Coleccion& p_Condiciones, Coleccion& p_Orden)
{
    // The list is emptied before anything can fail, so rows of an earlier load never remain.
    // Positions count from 1, and removing the first moves the rest down.
    while (p_Datos.Count() > 0)
        p_Datos.Remove(1);
    return plataforma::Atrapar("Carga de una lista", [&] {
        auto inst = NuevaColeccion();
        p_GestorObjetos.booCrearObjeto(p_strObjetoItem, *inst);
        for (auto& v : p_Condiciones) {
            auto c = v.Como<Coleccion>();
            // The generator receives the conditions' values in an instance of the object as well
            // as in the conditions. A value that the object does not accept ends the load before
            // any SQL is built.
            if (!p_GestorObjetos.AsignarValor(p_strObjetoItem, c->Item("PROPIEDAD").CStr(), c->Item("VALOR"), *inst))
                return false;
        }
        Coleccion valores, parametros, filas;
        valores.Add(Variant(inst), p_strObjetoItem);
        std::string sql;
        // The query runs only if its text and parameters could be generated.
        if (!p_GestorSQL.booGenerarCONSULTA(p_strConexion, valores, p_Orden, p_Condiciones, p_GestorObjetos, sql,
                                            parametros) ||
            !p_GestorAlmacenamiento.booRecuperarDatosSQL(sql, parametros, filas))
            return false;
        // The rows are converted with what Inicializar kept.
        auto& objetos = m_objGestorObjetos ? *m_objGestorObjetos : p_GestorObjetos;
        auto& generador = m_objGestorSQL ? *m_objGestorSQL : p_GestorSQL;
        // The kept names win over the arguments here, while the query above used the arguments. If
        // Inicializar was given "OPERACION" and the call asks for "RECTIFICACION", rows selected
        // for the second would be converted as the first, so both calls must name the same item
        // and connection.
        const std::string item = m_strItem.empty() ? p_strObjetoItem : m_strItem;
        const std::string conexion = m_strConexion.empty() ? p_strConexion : m_strConexion;
        for (auto& f : filas) {
            // Each row gets an instance of its own, so the entries of the list are independent.
            // The conversion's result is not consulted: every row read adds one entry.
            auto fila = NuevaColeccion();
            objetos.booCrearObjeto(item, *fila);
            Coleccion bolsa;
            bolsa.Add(Variant(fila), item);
            generador.booBAS_MEM(conexion, *f.Como<Coleccion>(), bolsa, objetos);
            p_Datos.Add(Variant(fila));
        }
        return true;
    });
}

} // namespace principal
