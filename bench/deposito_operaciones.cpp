// Operation rows written through the SQL generator and the storage and read back into object
// instances, each beside raw SQLite doing the same work on the same table: prepared INSERTs
// with bound values, and a read that copies every column into a row of its own.
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "plataforma/Currency.h"

#include "bench/Proporciones.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

constexpr long FilasPorVuelta = 10000;
const std::string App = KV_APP_DIR;

std::string NifComunitario(long i)
{
    return std::to_string(10000000000L + i);
}
std::string Nombre(long i)
{
    return "CLIENTE Nº " + std::to_string(i) + " O'BRIEN";
}

// The declarant and the declaration that every operation row hangs from.
const char* const Padres =
    "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'DECLARANTE');"
    "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
    "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('12345678Z', 2004, '1T');";

// What every benchmark shares: the definitions loaded, and one copy of the empty data
// database for our storage and another for raw SQLite. Raw SQLite checks the table's
// relations as our connections do, so that both do the same work for each row.
struct Entorno {
    std::string carpeta;
    deposito::clsInterfazAlmacDAO36 bdl, bde;
    moldes::clsgestorObjetos gestor;
    sentencias::clsGestorConexSQL sql;
    sqlite3* crudo = nullptr;
    plataforma::PColeccion operacion = plataforma::NuevaColeccion();
    Coleccion instancias;

    Entorno()
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "kvbenchXXXXXX").string();
        carpeta = ::mkdtemp(plantilla.data());
        for (const char* n : {"/TR917_BDE.mdb", "/CRUDO.mdb"}) {
            std::filesystem::copy_file(App + "/BDV.mdb", carpeta + n);
            std::filesystem::permissions(carpeta + n, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        if (!bdl.booConectar(App + "/TR917_BDL.mdb", false, true) || !gestor.booCargarGestorObjetos(bdl) ||
            !sql.booCargarConexiones(bdl) || !bde.booConectar(carpeta + "/TR917_BDE.mdb", false, false) ||
            sqlite3_open((carpeta + "/CRUDO.mdb").c_str(), &crudo) != SQLITE_OK) {
            std::fprintf(stderr, "no se pudieron cargar las definiciones\n");
            std::exit(1);
        }
        Crudo("PRAGMA foreign_keys=ON");
        Crudo(Padres);
        std::string padres = Padres;
        for (size_t desde = 0, fin; (fin = padres.find(';', desde)) != std::string::npos; desde = fin + 1)
            bde.booEjecutarSQL(padres.substr(desde, fin - desde), true, true);
        auto declarante = plataforma::NuevaColeccion(), declaracion = plataforma::NuevaColeccion();
        gestor.booCrearObjeto("DECLARANTE", *declarante);
        gestor.booCrearObjeto("DECLARACION", *declaracion);
        gestor.booCrearObjeto("OPERACION", *operacion);
        instancias.Add(Variant(declarante), "DECLARANTE");
        instancias.Add(Variant(declaracion), "DECLARACION");
        instancias.Add(Variant(operacion), "OPERACION");
        gestor.AsignarValor("DECLARANTE", "NIF", Variant("12345678Z"), *declarante);
        gestor.AsignarValor("DECLARACION", "EJERCICIO", Variant(2004), *declaracion);
        gestor.AsignarValor("DECLARACION", "COD_PERIODO", Variant("1T"), *declaracion);
        Poner("COD_PAIS", Variant("FR"));
        Poner("CLAVE", Variant("E"));
    }
    ~Entorno()
    {
        sqlite3_close(crudo);
        bde.CerrarBD();
        bdl.CerrarBD();
        std::filesystem::remove_all(carpeta);
    }
    void Poner(const char* propiedad, Variant v)
    {
        gestor.AsignarValor("OPERACION", propiedad, v, *operacion);
    }
    // Row i into the instance and through the generator into the storage.
    bool Insertar(long i, Coleccion& lista, Coleccion& parametros)
    {
        Poner("NIF_COM", Variant(NifComunitario(i)));
        Poner("NOM", Variant(Nombre(i)));
        Poner("BASE_IMP", Variant(plataforma::Currency::desdeDiezMilesimas(i * 1234500L)));
        lista.Clear();
        parametros.Clear();
        return sql.booGenerarINSERT("OPERACION", instancias, gestor, lista, parametros) &&
               bde.booEjecutarSQL(lista.Item(1).CStr(), *parametros.Item(1).Como<Coleccion>(), true, true);
    }
    void Crudo(const char* sentencia) { sqlite3_exec(crudo, sentencia, nullptr, nullptr, nullptr); }
};

Entorno& Comun()
{
    static Entorno e;
    return e;
}

// Ours: each row's values into the instance, the generator's INSERT with bound values, the
// storage running it; one transaction per round.
void InsertarGeneradorYAlmacenamiento(benchmark::State& estado)
{
    Entorno& e = Comun();
    Coleccion lista, parametros;
    for (auto _ : estado) {
        bool ok = e.bde.booComenzarTransaccion();
        for (long i = 1; ok && i <= FilasPorVuelta; ++i)
            ok = e.Insertar(i, lista, parametros);
        ok = e.bde.booConfirmarTransaccion() && ok;
        estado.PauseTiming();
        e.bde.booEjecutarSQL("DELETE FROM OPERACIONES", true, true);
        estado.ResumeTiming();
        if (!ok) {
            estado.SkipWithError("falló la inserción");
            break;
        }
    }
    estado.SetItemsProcessed(estado.iterations() * FilasPorVuelta);
}

// Raw SQLite: one prepared INSERT of the same columns, values bound, one transaction per round.
void InsertarSQLiteDirecto(benchmark::State& estado)
{
    Entorno& e = Comun();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        e.crudo,
        "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, "
        "NOM, BASE_IMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &st, nullptr);
    for (auto _ : estado) {
        bool ok = true;
        e.Crudo("BEGIN IMMEDIATE");
        for (long i = 1; i <= FilasPorVuelta; ++i) {
            const std::string nif = NifComunitario(i), nombre = Nombre(i),
                              base = plataforma::Currency::desdeDiezMilesimas(i * 1234500L).aTexto('.');
            sqlite3_bind_text(st, 1, "12345678Z", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, 2004);
            sqlite3_bind_text(st, 3, "1T", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, "FR", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 5, nif.c_str(), static_cast<int>(nif.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, "E", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 7, nombre.c_str(), static_cast<int>(nombre.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 8, base.c_str(), static_cast<int>(base.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE && ok;
            sqlite3_reset(st);
        }
        e.Crudo("COMMIT");
        estado.PauseTiming();
        e.Crudo("DELETE FROM OPERACIONES");
        estado.ResumeTiming();
        if (!ok) {
            estado.SkipWithError("falló la inserción");
            break;
        }
    }
    sqlite3_finalize(st);
    estado.SetItemsProcessed(estado.iterations() * FilasPorVuelta);
}

// Fills both databases with the same rows for the reads.
void PrepararLectura()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    Entorno& e = Comun();
    e.bde.booEjecutarSQL("DELETE FROM OPERACIONES", true, true);
    e.Crudo("DELETE FROM OPERACIONES");
    Coleccion lista, parametros;
    e.bde.booComenzarTransaccion();
    for (long i = 1; i <= FilasPorVuelta; ++i)
        e.Insertar(i, lista, parametros);
    e.bde.booConfirmarTransaccion();
    e.Crudo(("ATTACH '" + e.carpeta + "/TR917_BDE.mdb' AS nuestra").c_str());
    e.Crudo("INSERT INTO OPERACIONES SELECT * FROM nuestra.OPERACIONES");
    e.Crudo("DETACH nuestra");
}

// Ours: the generator's list query read by the storage, each row then into the instance.
void LeerAInstancias(benchmark::State& estado)
{
    PrepararLectura();
    Entorno& e = Comun();
    std::string consulta;
    Coleccion vacia, filas;
    e.sql.booGenerarCONSULTA("OPERACION", e.instancias, vacia, vacia, e.gestor, consulta);
    for (auto _ : estado) {
        if (!e.bde.booRecuperarDatosSQL(consulta, filas) || filas.Count() != FilasPorVuelta) {
            estado.SkipWithError("falló la lectura");
            break;
        }
        for (auto& f : filas)
            e.sql.booBAS_MEM("OPERACION", *f.Como<Coleccion>(), e.instancias, e.gestor);
    }
    estado.SetItemsProcessed(estado.iterations() * FilasPorVuelta);
}

// Raw SQLite: the same rows stepped through and every column copied into a row of texts.
void LeerSQLiteDirecto(benchmark::State& estado)
{
    PrepararLectura();
    Entorno& e = Comun();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(e.crudo, "SELECT DISTINCT * FROM OPERACIONES", -1, &st, nullptr);
    std::vector<std::vector<std::string>> filas;
    for (auto _ : estado) {
        filas.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto& fila = filas.emplace_back();
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                auto t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                fila.emplace_back(t ? t : "");
            }
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(filas.data());
        if (filas.size() != static_cast<size_t>(FilasPorVuelta)) {
            estado.SkipWithError("falló la lectura");
            break;
        }
    }
    sqlite3_finalize(st);
    estado.SetItemsProcessed(estado.iterations() * FilasPorVuelta);
}

BENCHMARK(InsertarGeneradorYAlmacenamiento)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertarSQLiteDirecto)->Unit(benchmark::kMillisecond);
BENCHMARK(LeerAInstancias)->Unit(benchmark::kMillisecond);
BENCHMARK(LeerSQLiteDirecto)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return banco::Ejecutar(argc, argv,
                           {{"InsertarGeneradorYAlmacenamiento", "InsertarSQLiteDirecto"},
                            {"LeerAInstancias", "LeerSQLiteDirecto"}},
                           "filas");
}
