// The previous database is read through the storage object, shared and read-only (its own
// program may still have it open); the rows go in through bound values, so neither its path
// nor its values ever stand in a statement's text.
#include "main/arranque/clsCopiaAnterior.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>

namespace principal
{

namespace
{

// A table or column name as the schemas hold it, quoted; a name that cannot be quoted is refused.
std::string Quoted(const std::string& n)
{
    if (n.empty() || n.find_first_of("[]") != std::string::npos)
        plataforma::Lanzar(plataforma::errLlamadaNoValida, "Nombre de tabla o campo no válido: '" + n + "'");
    return "[" + n + "]";
}

bool Contiene(const std::vector<std::string>& columnas, const std::string& c)
{
    return std::any_of(columnas.begin(), columnas.end(),
                       [&](const std::string& x) { return plataforma::IgualesSinCaso(x, c); });
}

// Appends every row of one table; the columns are the previous table's, each of which the
// current table must have.
void Anexar(deposito::BaseDatos& origen, deposito::BaseDatos& destino, const std::string& tabla)
{
    const std::vector<std::string> columnas = origen.Columnas(tabla);
    if (columnas.empty())
        plataforma::Lanzar(plataforma::errMotorSinTabla,
                           deposito::TextoErrorMotor(plataforma::errMotorSinTabla) + " '" + tabla + "'");
    const std::vector<std::string> actuales = destino.Columnas(tabla);
    std::string lista, marcas;
    for (const std::string& c : columnas) {
        if (!Contiene(actuales, c))
            plataforma::Lanzar(plataforma::errMotorFaltanParametros,
                               "El campo '" + c + "' de la tabla '" + tabla +
                                   "' no existe en la base de datos actual.");
        lista += (lista.empty() ? "" : ", ") + Quoted(c);
        marcas += marcas.empty() ? "?" : ", ?";
    }
    const std::string insertar = "INSERT INTO " + Quoted(tabla) + " (" + lista + ") VALUES (" + marcas + ")";
    for (auto cur = origen.Consultar("SELECT " + lista + " FROM " + Quoted(tabla)); !cur->EOF_();
         cur->MoveNext()) {
        plataforma::Coleccion valores;
        for (int k = 0; k < cur->NumeroCampos(); ++k)
            valores.Add(cur->Valor(k));
        destino.Ejecutar(insertar, &valores);
    }
}

} // namespace

const std::vector<clsCopiaAnterior::Tabla>& clsCopiaAnterior::Tablas()
{
    static const std::vector<Tabla> tablas = {
        {"PERSONAS", false, false},    {"PRESENTADORES", false, false},  {"REPRESENTANTES_P", true, false},
        {"DECLARANTES", false, false}, {"REPRESENTANTES", true, false},  {"DECLARACIONES", false, true},
        {"OPERACIONES", false, true},  {"RECTIFICACIONES", false, true},
    };
    return tablas;
}

bool clsCopiaAnterior::booCopiarDatosAnterior()
{
    if (strBaseDatosAnterior.empty())
        return true;
    deposito::clsInterfazAlmacDAO36 anterior;
    if (!anterior.booConectar(strBaseDatosAnterior, false, true))
        return false;
    return plataforma::Atrapar("Recuperar Año Anterior", [&] {
        auto destino = deposito::BaseDatos::Abrir(strBaseDestino, {false, false});
        deposito::BaseDatos& origen = *anterior.Dtb();
        struct Deshacer {
            deposito::BaseDatos& bd;
            bool confirmada = false;
            ~Deshacer()
            {
                if (!confirmada)
                    bd.DeshacerTransaccion();
            }
        } deshacer{*destino};
        destino->ComenzarTransaccion();
        for (const Tabla& t : Tablas()) {
            if (t.soloCopiaExacta && !booCopiaExacta)
                break;
            if (t.opcional && !(origen.ExisteTabla(t.nombre) && destino->ExisteTabla(t.nombre)))
                continue;
            Anexar(origen, *destino, t.nombre);
        }
        destino->ConfirmarTransaccion();
        deshacer.confirmada = true;
        return true;
    });
}

} // namespace principal
