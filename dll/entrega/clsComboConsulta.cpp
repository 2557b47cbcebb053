// A filter combo. Its values come from the declarations query by column names taken from the
// definition rows only; the choice is kept in the code field, so that it reaches the query and
// the personal configuration without a copy.
#include "dll/entrega/clsComboConsulta.h"

#include "dll/deposito/BFG_BAS.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/internal/Columna.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace entrega
{

namespace
{

// Turns a definition row into a filter list and carries the user's choice back to the code field.
// booCargar links the combo to two fields the manager already holds, CargarValores reads their
// distinct pairs, CargarComboBox turns those rows into texts and a current index, and
// lngValorSeleccionado turns a picked index into a filter. The fields must therefore be loaded
// before the combos, and the manager's data database opened before the values.
std::string Valor(const plataforma::Coleccion& p_Fila, const std::string& p_strColumna)
{
    const plataforma::Variant* v = p_Fila.Buscar(p_strColumna);
    return v ? v->CStr() : std::string();
}

} // namespace

bool clsComboConsulta::booCargar(const plataforma::Coleccion& v)
{
    bool ok = true;
    // Atrapar stands left of && so that a step still runs after an earlier one has failed; with
    // the operands swapped, the first failure would skip the rest.
    auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar("Cargar Valores de Combo", cuerpo) && ok; };
    const bool castellano = !objGesPresentacion || objGesPresentacion->strIdioma() == "C";
    paso([&] { strNombre = Clave(v, "NOMBRE"); });
    paso([&] { strDescripcion = Columna(v, castellano ? "DES_CAS" : "DES_EUS"); });
    auto campo = [&](const char* columna) {
        const std::string nombre = Clave(v, columna);
        PCampoConsulta c = objGesPresentacion ? objGesPresentacion->Campo(nombre) : nullptr;
        // The throw is caught by the surrounding step: the field pointer stays as it was and
        // booCargar answers false.
        if (!c)
            throw plataforma::ErrorVB(plataforma::errSubindice, "No existe el campo '" + nombre + "'");
        return c;
    };
    paso([&] { objCampoCodigo = campo("CAMPO_CODIGO"); });
    paso([&] { objCampoDescripcion = campo("CAMPO_DESCRIPCION"); });
    paso([&] { booOpcionTodos = Clave(v, "OPCION_TODOS") == "S"; });
    paso([&] { lngAnchura = static_cast<int32_t>(plataforma::Val(Columna(v, "ANCHURA"))); });
    return ok;
}

void clsComboConsulta::CargarValores()
{
    plataforma::Atrapar("Cargar", [&] {
        const std::string codigo = objCampoCodigo->strCampoTabla();
        const std::string descripcion = objCampoDescripcion->strCampoTabla();
        colValores.Clear();
        // The names come from the definition rows; no value enters the statement.
        deposito::booBAS_CargarColeccion(objGesPresentacion->dtbW().get(), colValores,
                                         "SELECT DISTINCT [" + codigo + "], [" + descripcion + "] FROM [" +
                                             objGesPresentacion->strConsulta() + "] ORDER BY [" + codigo +
                                             "]",
                                         0);
        // The empty row goes in front of row 1; an empty list has no such row, hence position 0.
        if (booOpcionTodos)
            colValores.Add(plataforma::Variant(plataforma::NuevaColeccion()), {},
                           colValores.Count() > 0 ? 1 : 0);
    });
}

clsComboConsulta::Entradas clsComboConsulta::CargarComboBox() const
{
    Entradas r;
    plataforma::Atrapar("Cargar Combo Box", [&] {
        r.strTooltip = objCampoDescripcion->strDescripcion;
        const std::string codigo = objCampoCodigo->strCampoTabla();
        const std::string descripcion = objCampoDescripcion->strCampoTabla();
        const std::string actual = plataforma::UCase(plataforma::Trim(objCampoCodigo->strValorSeleccion));
        for (const plataforma::Variant& e : colValores) {
            const auto fila = e.Como<plataforma::Coleccion>();
            if (!fila || fila->Count() == 0) {
                r.textos.push_back(objGesPresentacion->objGestorMensajes().strMensaje("(TODOS)"));
                // The "all" entry is current only when there is no filter.
                if (objCampoCodigo->strValorSeleccion.empty())
                    r.intActual = static_cast<int>(r.textos.size()) - 1;
                continue;
            }
            r.textos.push_back(Valor(*fila, descripcion));
            // Case and outer blanks are ignored. With the rows "all", A, B and the filter "b ",
            // three texts exist when B matches, so intActual is 2.
            if (plataforma::UCase(plataforma::Trim(Valor(*fila, codigo))) == actual)
                r.intActual = static_cast<int>(r.textos.size()) - 1;
        }
    });
    return r;
}

void clsComboConsulta::lngValorSeleccionado(int32_t p_lngIndice)
{
    std::string valor;
    // An element or value that cannot be read clears the filter.
    plataforma::Atrapar("Property let Valor Seleccionado", [&] {
        if (p_lngIndice < 0)
            return;
        // The index counts from 0 and the collection from 1. The "all" row is empty, so picking it
        // leaves valor empty and clears the filter, as -1 does.
        const auto fila = colValores.Item(p_lngIndice + 1).Como<plataforma::Coleccion>();
        if (fila && fila->Count() > 0)
            valor = Valor(*fila, objCampoCodigo->strCampoTabla());
    });
    if (objCampoCodigo)
        objCampoCodigo->strValorSeleccion = valor;
}

} // namespace entrega
