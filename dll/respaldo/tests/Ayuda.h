// Shared helpers of the backup tests: a stand-in for the dialogs, a small data database made
// through the storage layer, and every table of a database as the sqlite3 shell dumps it.
#pragma once

#include "plataforma/pruebas/Avisos.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/respaldo/clsGestorCopiaSeguridad.h"
#include "dll/respaldo/iDialogosCopia.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"
#include "plataforma/pruebas/Oraculo.h"

#include <filesystem>
#include <memory>
#include <string>

namespace prueba
{

using pruebas::Avisos;

// Answers the dialogs at once: the path given, or a cancel when it is empty.
class DialogosPrueba : public respaldo::iDialogosCopia
{
  public:
    std::string nueva, existente;
    int llamadas = 0;
    bool booElegirCopiaNueva(const std::string&, const std::string&, const std::string& nombre,
                             std::string& fichero) override
    {
        ++llamadas;
        nombrePropuesto = nombre;
        fichero = nueva;
        return !nueva.empty();
    }
    bool booElegirCopiaExistente(const std::string&, const std::string&, std::string& fichero) override
    {
        ++llamadas;
        fichero = existente;
        return !existente.empty();
    }
    std::string nombrePropuesto;
};

// A data database with a few tables; `filas` operations in one transaction, each name with
// `azar` random bytes (in hexadecimal) that compress poorly, so a small database still makes
// an archive of many pieces.
inline void CrearBase(const std::string& ruta, int filas, const std::string& marca = "A", int azar = 0)
{
    auto bd = deposito::BaseDatos::Crear(ruta);
    bd->EjecutarGuion(
        "CREATE TABLE T_VERSION (VERSION TEXT);"
        "INSERT INTO T_VERSION VALUES ('2003.1');"
        "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
        "CREATE TABLE OPERACIONES (ID INTEGER PRIMARY KEY, NIF TEXT, PAIS TEXT, BASE INTEGER, NOMBRE TEXT);");
    bd->ComenzarTransaccion();
    bd->Ejecutar("INSERT INTO DECLARANTES VALUES ('12345678Z', 'Muñoz Ibáñez, Ñandú " + marca + "')");
    for (int i = 0; i < filas; ++i)
        bd->Ejecutar("INSERT INTO OPERACIONES (NIF, PAIS, BASE, NOMBRE) VALUES ('12345678Z', 'FR', " +
                     std::to_string(i * 37 % 100000) + ", 'Operador " + marca + std::to_string(i) + "'" +
                     (azar > 0 ? " || hex(randomblob(" + std::to_string(azar) + "))" : "") + ")");
    bd->ConfirmarTransaccion();
}

// Every table and row, as the sqlite3 shell writes them: the independent reading of the rows.
inline std::string Volcado(const std::string& ruta)
{
    const pruebas::SalidaOrden s = pruebas::Ejecutar("sqlite3", {ruta, ".dump"});
    EXPECT_TRUE(s.ok()) << s.errores;
    return s.salida;
}

using Paso = respaldo::clsGestorCopiaSeguridad::Paso;

// A manager over `carpeta` with the stand-in dialogs and the data database registered.
inline std::unique_ptr<respaldo::clsGestorCopiaSeguridad> Gestor(const std::string& carpeta,
                                                                 std::shared_ptr<DialogosPrueba> dialogos)
{
    auto g = std::make_unique<respaldo::clsGestorCopiaSeguridad>();
    g->strRuta(carpeta);
    g->strModelo("917");
    g->intEjercicio(2004);
    g->Dialogos(std::move(dialogos));
    g->booAgregarFichero("", "TR917_BDE.mdb");
    return g;
}

} // namespace prueba
