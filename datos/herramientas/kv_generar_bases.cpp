// Builds the definitions database TR917_BDL.mdb and the empty data database BDV.mdb from
// the readable sources of the datos folder. The data database's tables and columns come
// from the connection-map rows and the memory types of the properties they name, so the
// three cannot drift apart; any row that names something missing stops the build.
#include "datos/herramientas/LectorTsv.h"
#include "dll/deposito/BaseDatos.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Coleccion.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

using kvdatos::LeerTsv;
using kvdatos::Tabla;

const std::string TipoTexto = std::string("TEXT COLLATE ") + deposito::ColacionEsquema;

void Volcar(deposito::BaseDatos& db, const Tabla& t, const std::string& restricciones = {})
{
    std::string sql = "CREATE TABLE [" + t.nombre + "] (";
    std::string marcas;
    for (size_t i = 0; i < t.columnas.size(); ++i) {
        sql += (i ? ", [" : "[") + t.columnas[i] + "] " + t.tipos[i];
        marcas += i ? ", ?" : "?";
    }
    db.Ejecutar(sql + restricciones + ")");
    std::string insert = "INSERT INTO [" + t.nombre + "] VALUES (" + marcas + ")";
    for (const auto& fila : t.filas) {
        Coleccion valores;
        for (size_t i = 0; i < fila.size(); ++i) {
            if (fila[i].empty())
                valores.Add(Variant::Null());
            else if (t.tipos[i] == "INTEGER")
                valores.Add(Variant(std::stol(fila[i])));
            else
                valores.Add(Variant(fila[i]));
        }
        db.Ejecutar(insert, &valores);
    }
}

std::string Mayus(const std::string& s)
{
    return plataforma::UCase(s);
}

// Column type in the data database by the property's memory type: whole numbers as
// integers; amounts as exact decimal text; Booleans as "S"/"N"; texts and dates as text.
std::string TipoColumna(const std::string& tipoMemoria, const std::string& tipoBas)
{
    if (tipoMemoria == "LNG")
        return "INTEGER";
    if (tipoMemoria == "CUR" || tipoMemoria == "BOO" || tipoBas == "FEC")
        return "TEXT";
    return std::string("TEXT COLLATE ") + deposito::ColacionEsquema;
}

void CrearBDV(deposito::BaseDatos& db, const Tabla& propiedades, const Tabla& conexiones,
              const std::vector<fs::path>& guiones)
{
    std::map<std::string, std::string> tipoMemoria; // OBJETO.CAMPO -> TIPO
    for (const auto& f : propiedades.filas)
        tipoMemoria[Mayus(f[propiedades.Columna("OBJETO")]) + "." + Mayus(f[propiedades.Columna("CAMPO")])] =
            Mayus(f[propiedades.Columna("TIPO")]);

    struct Columna {
        std::string tipo;
        bool clave = false;
    };
    std::map<std::string, std::vector<std::pair<std::string, Columna>>> tablas;
    std::vector<std::string> ordenTablas;
    for (const auto& f : conexiones.filas) {
        std::string tabla = Mayus(f[conexiones.Columna("TABLA")]),
                    campo = Mayus(f[conexiones.Columna("CAMPO")]);
        std::string propiedad =
            Mayus(f[conexiones.Columna("OBJETO")]) + "." + Mayus(f[conexiones.Columna("PROPIEDAD")]);
        std::string tipoBas = Mayus(f[conexiones.Columna("TIPO_BAS")]);
        if (!tipoMemoria.count(propiedad))
            throw std::runtime_error("conexiones.tsv: la propiedad " + propiedad + " no está definida");
        if (tipoBas != "NUM" && tipoBas != "TXT" && tipoBas != "FEC")
            throw std::runtime_error("conexiones.tsv: tipo " + tipoBas + " de " + tabla + "." + campo);
        Columna c{TipoColumna(tipoMemoria[propiedad], tipoBas), Mayus(f[conexiones.Columna("CLAVE")]) == "S"};
        if (!tablas.count(tabla))
            ordenTablas.push_back(tabla);
        auto& cols = tablas[tabla];
        auto it = std::find_if(cols.begin(), cols.end(), [&](auto& p) { return p.first == campo; });
        if (it == cols.end())
            cols.emplace_back(campo, c);
        else if (it->second.tipo != c.tipo)
            throw std::runtime_error("conexiones.tsv: " + tabla + "." + campo + " con dos tipos");
        else
            it->second.clave = it->second.clave || c.clave;
    }
    // Tables and views that the schema scripts define are not created from the maps.
    std::string guionVistas;
    for (const auto& guion : guiones)
        if (const auto texto = plataforma::LeerFichero(guion.string()))
            guionVistas += *texto + "\n";
    for (const auto& tabla : ordenTablas) {
        if (Mayus(guionVistas).find("CREATE VIEW " + tabla + " ") != std::string::npos ||
            Mayus(guionVistas).find("CREATE TABLE " + tabla + " ") != std::string::npos)
            continue;
        std::string sql = "CREATE TABLE [" + tabla + "] (", claves;
        bool primera = true;
        for (const auto& [campo, c] : tablas[tabla]) {
            sql += (primera ? "[" : ", [") + campo + "] " + c.tipo + (c.clave ? " NOT NULL" : "");
            if (c.clave)
                claves += (claves.empty() ? "[" : ", [") + campo + "]";
            primera = false;
        }
        if (!claves.empty())
            sql += ", PRIMARY KEY (" + claves + ")";
        db.Ejecutar(sql + ")");
    }
    if (!guionVistas.empty())
        db.EjecutarGuion(guionVistas);
    // The design the program checks at start-up must hold in what was built.
    for (const auto& tabla : ordenTablas) {
        if (!db.ExisteTabla(tabla) && !db.ExisteVista(tabla))
            throw std::runtime_error("BDV.mdb: falta " + tabla);
        auto columnas = db.Columnas(tabla);
        for (const auto& [campo, c] : tablas[tabla])
            if (std::find(columnas.begin(), columnas.end(), campo) == columnas.end())
                throw std::runtime_error("BDV.mdb: falta " + tabla + "." + campo);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "uso: kv_generar_bases <carpeta de fuentes> <carpeta de la aplicación>\n";
        return 2;
    }
    const fs::path fuentes = argv[1], salida = argv[2];
    plataforma::ErrorVB error(0);
    const int estado = plataforma::Capturar(error, 1, [&] {
        fs::create_directories(salida);
        Tabla propiedades = LeerTsv(fuentes / "propiedades.tsv", "OBJETOS", TipoTexto);
        Tabla conexiones = LeerTsv(fuentes / "conexiones.tsv", "INTERFACES_BAS", TipoTexto);
        Tabla mensajes = LeerTsv(fuentes / "mensajes.tsv", "MENSAJES", TipoTexto);
        std::vector<Tabla> listas;
        std::vector<fs::path> ficheros;
        if (fs::exists(fuentes / "tablas"))
            for (const auto& e : fs::directory_iterator(fuentes / "tablas"))
                if (e.path().extension() == ".tsv")
                    ficheros.push_back(e.path());
        std::sort(ficheros.begin(), ficheros.end());
        // "NAME.part.tsv" adds its rows to table NAME, so each window's rows can stand in a file of
        // their own; every part must declare the same columns.
        for (const auto& p : ficheros) {
            const std::string raiz = p.stem().string();
            Tabla t = LeerTsv(p, Mayus(raiz.substr(0, raiz.find('.'))), TipoTexto);
            auto igual = std::find_if(listas.begin(), listas.end(),
                                      [&](const Tabla& o) { return o.nombre == t.nombre; });
            if (igual == listas.end()) {
                listas.push_back(std::move(t));
                continue;
            }
            if (igual->columnas != t.columnas || igual->tipos != t.tipos)
                throw std::runtime_error(t.fuente + ": columnas distintas de " + igual->fuente);
            for (auto& f : t.filas)
                igual->filas.push_back(std::move(f));
        }

        const fs::path bdl = salida / "TR917_BDL.mdb.nuevo", bdv = salida / "BDV.mdb.nuevo";
        fs::remove(bdl);
        fs::remove(bdv);
        {
            auto db = deposito::BaseDatos::Crear(bdl.string());
            db->ComenzarTransaccion();
            Volcar(*db, propiedades, ", UNIQUE ([OBJETO], [CAMPO])");
            Volcar(*db, conexiones);
            Volcar(*db, mensajes, ", UNIQUE ([OBJETO], [CODIGO])");
            for (const auto& t : listas)
                Volcar(*db, t);
            // The import wizard's entities and texts stand as a script of their own.
            if (const auto importacion = plataforma::LeerFichero((fuentes / "importacion.sql").string()))
                db->EjecutarGuion(*importacion);
            db->ConfirmarTransaccion();
        }
        {
            auto db = deposito::BaseDatos::Crear(bdv.string());
            db->ComenzarTransaccion();
            // The code lists that the views join are copied in, so every view stays plain.
            for (const auto& t : listas)
                Volcar(*db, t);
            CrearBDV(*db, propiedades, conexiones, {fuentes / "esquema_bdv.sql", fuentes / "vistas_bdv.sql"});
            db->ConfirmarTransaccion();
        }
        // Each database took its lock file away when it closed.
        fs::rename(bdl, salida / "TR917_BDL.mdb");
        fs::rename(bdv, salida / "BDV.mdb");
        return 0;
    });
    if (estado != 0)
        std::cerr << "kv_generar_bases: " << error.Description() << "\n";
    return estado;
}
