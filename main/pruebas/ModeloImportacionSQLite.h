// The import callbacks' model over a SQLite data database of four small tables, for the
// tests and the benchmark that need real storage: rows written in one transaction, undone
// by a rollback or by the journal after the process dies.
#pragma once

#include "main/presentacion/iModeloImportacion.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/moldes/clsgestorObjetos.h"

#include <memory>
#include <string>

namespace prueba
{

// Turns the bags of instances that the importer hands over into positional SQL parameters, and
// answers its questions from the rows stored so far. A bag is keyed by object name, and the object
// manager reads each property out of the instance found there. Look-ups, inserts, deletes and the
// transaction calls all go through the one database handle opened by the constructor, so a check
// made in the middle of an import also sees the rows that import has not yet confirmed.
class ModeloImportacionSQLite : public principal::iModeloImportacion
{
  public:
    // Declarants and declarations have primary keys, so SQLite refuses a repeated one. OPER_DECL
    // is not unique: repeated operations are kept out only if the caller asks booExisteOperacion
    // first. Its six columns match that look-up, and the first three also serve
    // booBorrarOperaciones.
    static constexpr const char* kEsquema =
        "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
        "CREATE TABLE DECLARACIONES (NIF TEXT, EJERCICIO INTEGER, PERIODO TEXT, PRIMARY KEY (NIF, EJERCICIO, "
        "PERIODO));"
        "CREATE TABLE OPERACIONES (NIF_DECL TEXT, EJER_DECL INTEGER, PERIODO_DECL TEXT, COD_PAIS TEXT, "
        "NIF_COM TEXT,"
        " CLAVE TEXT, NOMBRE TEXT, BASE_IMP INTEGER);"
        "CREATE INDEX OPER_DECL ON OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE);"
        "CREATE TABLE RECTIFICACIONES (NIF_DECL TEXT, EJER_DECL INTEGER, PERIODO_DECL TEXT, COD_PAIS_D TEXT,"
        " NIF_COM_D TEXT, NIF_COM_R TEXT);";

    ModeloImportacionSQLite(std::shared_ptr<moldes::clsgestorObjetos> g, const std::string& ruta, bool crear)
        : gestor(std::move(g))
    {
        // With crear false the four tables must already be in the file, as nothing here checks for
        // them.
        if (crear) {
            dtb = deposito::BaseDatos::Crear(ruta);
            dtb->EjecutarGuion(kEsquema);
            // Let go of the creating handle before the same path is opened again; both cases then
            // work on a handle that came from Abrir.
            dtb.reset();
        }
        dtb = deposito::BaseDatos::Abrir(ruta, {});
    }

    // obj serves twice, as the key of the instance in the bag and as the object name the manager
    // looks up, so both must match.
    std::string T(const plataforma::Coleccion& b, const char* obj, const char* prop)
    {
        std::string v;
        gestor->RecuperarValor(obj, prop, v, *b.Item(std::string_view(obj)).Como<plataforma::Coleccion>());
        return v;
    }
    int32_t L(const plataforma::Coleccion& b, const char* obj, const char* prop)
    {
        int32_t v = 0;
        gestor->RecuperarValor(obj, prop, v, *b.Item(std::string_view(obj)).Como<plataforma::Coleccion>());
        return v;
    }
    // Currency counts ten-thousandths, and the division leaves whole cents: 1000.5 is 10005000,
    // which gives 100050. Anything below a cent is cut towards zero, so 0.0199 gives 1.
    long long Cent(const plataforma::Coleccion& b, const char* obj, const char* prop)
    {
        plataforma::Currency v;
        gestor->RecuperarValor(obj, prop, v, *b.Item(std::string_view(obj)).Como<plataforma::Coleccion>());
        return v.diezMilesimas() / 100;
    }
    // The order of the values is the order of the question marks in the statement.
    plataforma::Coleccion P(std::initializer_list<plataforma::Variant> valores)
    {
        plataforma::Coleccion c;
        for (const auto& v : valores)
            c.Add(v);
        return c;
    }
    // Only the presence of a first row matters, hence the SELECT 1 of the callers.
    bool Hay(const std::string& sql, const plataforma::Coleccion& p)
    {
        auto c = dtb->Consultar(sql, &p);
        return !c->EOF_();
    }

    bool booExisteNifDecte(const std::string& n) override
    {
        return Hay("SELECT 1 FROM DECLARANTES WHERE NIF = ?", P({n}));
    }
    bool booExisteDeclaracion(const std::string& n, int32_t e, const std::string& p) override
    {
        return Hay("SELECT 1 FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?",
                   P({n, e, p}));
    }
    // Name and amount are not compared: an operation with the same six key values but another
    // BASE_IMP counts as already there.
    bool booExisteOperacion(const plataforma::Coleccion& b) override
    {
        return Hay("SELECT 1 FROM OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ? AND "
                   "COD_PAIS = ? AND NIF_COM = ? AND CLAVE = ?",
                   P({T(b, "DECLARANTE", "NIF"), L(b, "DECLARACION", "EJERCICIO"),
                      T(b, "DECLARACION", "COD_PERIODO"), T(b, "OPERACION", "COD_PAIS"),
                      T(b, "OPERACION", "NIF_COM"), T(b, "OPERACION", "CLAVE")}));
    }
    // NIF_COM_R is left out, so a second rectification of the same declared counterpart is found
    // even if it changes to another number.
    bool booExisteRectificacion(const plataforma::Coleccion& b) override
    {
        return Hay(
            "SELECT 1 FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ? AND "
            "COD_PAIS_D = ? AND NIF_COM_D = ?",
            P({T(b, "DECLARANTE", "NIF"), L(b, "DECLARACION", "EJERCICIO"),
               T(b, "DECLARACION", "COD_PERIODO"), T(b, "RECTIFICACION", "COD_PAIS_D"),
               T(b, "RECTIFICACION", "NIF_COM_D")}));
    }
    bool booGuardarDeclarante(plataforma::Coleccion& b, const std::string&) override
    {
        const auto p = P({T(b, "DECLARANTE", "NIF"), T(b, "DECLARANTE", "NOM")});
        // The INSERT names no columns, so the values must follow the column order of kEsquema.
        dtb->Ejecutar("INSERT INTO DECLARANTES VALUES (?, ?)", &p);
        return true;
    }
    bool booGuardarDeclaracion(plataforma::Coleccion& b, const std::string&) override
    {
        const auto p = P({T(b, "DECLARANTE", "NIF"), L(b, "DECLARACION", "EJERCICIO"),
                          T(b, "DECLARACION", "COD_PERIODO")});
        dtb->Ejecutar("INSERT INTO DECLARACIONES VALUES (?, ?, ?)", &p);
        return true;
    }
    bool booGuardarOperacion(plataforma::Coleccion& b, const std::string&) override
    {
        const auto p = P({T(b, "DECLARANTE", "NIF"), L(b, "DECLARACION", "EJERCICIO"),
                          T(b, "DECLARACION", "COD_PERIODO"), T(b, "OPERACION", "COD_PAIS"),
                          T(b, "OPERACION", "NIF_COM"), T(b, "OPERACION", "CLAVE"), T(b, "OPERACION", "NOM"),
                          static_cast<long long>(Cent(b, "OPERACION", "BASE_IMP"))});
        dtb->Ejecutar("INSERT INTO OPERACIONES VALUES (?, ?, ?, ?, ?, ?, ?, ?)", &p);
        return true;
    }
    bool booGuardarRectificacion(plataforma::Coleccion& b, const std::string&) override
    {
        const auto p = P({T(b, "DECLARANTE", "NIF"), L(b, "DECLARACION", "EJERCICIO"),
                          T(b, "DECLARACION", "COD_PERIODO"), T(b, "RECTIFICACION", "COD_PAIS_D"),
                          T(b, "RECTIFICACION", "NIF_COM_D"), T(b, "RECTIFICACION", "NIF_COM_R")});
        dtb->Ejecutar("INSERT INTO RECTIFICACIONES VALUES (?, ?, ?, ?, ?, ?)", &p);
        return true;
    }
    // The declaration's own row and its rectifications stay; having nothing to delete also gives
    // true.
    bool booBorrarOperaciones(const std::string& n, int32_t e, const std::string& p) override
    {
        const auto par = P({n, e, p});
        dtb->Ejecutar("DELETE FROM OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
                      &par);
        return true;
    }
    bool booBorrarRectificaciones(const std::string& n, int32_t e, const std::string& p) override
    {
        const auto par = P({n, e, p});
        dtb->Ejecutar("DELETE FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
                      &par);
        return true;
    }
    // No table holds a presenter, so both texts come back empty whatever the caller had in them.
    void LeerPresentador(std::string& n, std::string& t) override
    {
        n.clear();
        t.clear();
    }
    bool booComenzarTransaccion() override
    {
        dtb->ComenzarTransaccion();
        return true;
    }
    bool booConfirmarTransaccion() override
    {
        dtb->ConfirmarTransaccion();
        return true;
    }
    // The tables survive this, since the constructor made them before any transaction could begin
    // here.
    void DeshacerTransaccion() override { dtb->DeshacerTransaccion(); }

    // Needs the definitions of the objects read above loaded before the first call that takes a
    // bag.
    std::shared_ptr<moldes::clsgestorObjetos> gestor;
    deposito::PBaseDatos dtb;
};

} // namespace prueba
