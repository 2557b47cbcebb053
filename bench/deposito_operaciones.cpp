// Inserts 100,000 operation rows through the SQL generator and the storage in one
// transaction, then reads them back, and prints rows per second each way.
#include "dll/gestor_objetos/clsgestorObjetos.h"
#include "dll/sql/clsGestorConexSQL.h"
#include "dll/storage/clsInterfazAlmacDAO36.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using plataforma::Coleccion;
using plataforma::Variant;
using Reloj = std::chrono::steady_clock;

namespace
{
double Segundos(Reloj::time_point desde)
{
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}
} // namespace

int main(int argc, char** argv)
{
    const long filasPedidas = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::string app = KV_APP_DIR;
    std::string plantilla = (std::filesystem::temp_directory_path() / "kvbenchXXXXXX").string();
    const std::string carpeta = ::mkdtemp(plantilla.data());
    const std::string datos = carpeta + "/TR917_BDE.mdb";
    std::filesystem::copy_file(app + "/BDV.mdb", datos);

    deposito::clsInterfazAlmacDAO36 bdl, bde;
    moldes::clsgestorObjetos gestor;
    sentencias::clsGestorConexSQL sql;
    if (!bdl.booConectar(app + "/TR917_BDL.mdb", false, true) || !gestor.booCargarGestorObjetos(bdl) ||
        !sql.booCargarConexiones(bdl) || !bde.booConectar(datos, false, false)) {
        std::fprintf(stderr, "no se pudieron cargar las definiciones\n");
        return 1;
    }

    auto operacion = plataforma::NuevaColeccion();
    gestor.booCrearObjeto("OPERACION", *operacion);
    Coleccion instancias;
    instancias.Add(Variant(operacion), "OPERACION");
    auto poner = [&](const char* p, Variant v) { gestor.AsignarValor("OPERACION", p, v, *operacion); };
    poner("NIF_DECLARANTE", Variant("12345678Z"));
    poner("EJERCICIO", Variant(2003));
    poner("PERIODO", Variant("1T"));
    poner("PAIS", Variant("FR"));
    poner("CLAVE_OPERACION", Variant("E"));
    poner("FECHA_ALTA", Variant("25-12-2003"));

    double generacion = 0, ejecucion = 0;
    auto inicio = Reloj::now();
    bool ok = bde.booComenzarTransaccion();
    Coleccion lista, parametros;
    for (long i = 1; ok && i <= filasPedidas; ++i) {
        poner("NUM_OPERACION", Variant(i));
        poner("NIF_COMUNITARIO", Variant("FR" + std::to_string(10000000000L + i)));
        poner("NOMBRE", Variant("CLIENTE Nº " + std::to_string(i) + " O'BRIEN"));
        poner("BASE_IMPONIBLE", Variant(plataforma::Currency::desdeDiezMilesimas(i * 1234500L)));
        lista.Clear();
        parametros.Clear();
        auto t0 = Reloj::now();
        ok = sql.booGenerarINSERT("OPERACION", instancias, gestor, lista, parametros);
        auto t1 = Reloj::now();
        ok =
            ok && bde.booEjecutarSQL(lista.Item(1).CStr(), *parametros.Item(1).Como<Coleccion>(), true, true);
        generacion += std::chrono::duration<double>(t1 - t0).count();
        ejecucion += Segundos(t1);
    }
    ok = ok && bde.booConfirmarTransaccion();
    double escritura = Segundos(inicio);
    if (!ok) {
        std::fprintf(stderr, "falló la inserción\n");
        return 1;
    }

    inicio = Reloj::now();
    Coleccion filas;
    std::string consulta;
    Coleccion vacia;
    sql.booGenerarCONSULTA("OPERACION", instancias, vacia, vacia, gestor, consulta);
    ok = bde.booRecuperarDatosSQL(consulta, filas);
    double lectura = Segundos(inicio);

    inicio = Reloj::now();
    for (auto& f : filas)
        sql.booBAS_MEM("OPERACION", *f.Como<Coleccion>(), instancias, gestor);
    double copia = Segundos(inicio);

    std::printf(
        "filas insertadas: %ld en %.3f s: %.0f filas/s (generador + almacenamiento, una transacción)\n",
        filasPedidas, escritura, filasPedidas / escritura);
    std::printf("  de ello: generar %.3f s, ejecutar %.3f s, el resto rellenar las instancias\n", generacion,
                ejecucion);
    std::printf("filas leídas:     %ld en %.3f s: %.0f filas/s (almacenamiento)\n", filas.Count(), lectura,
                filas.Count() / lectura);
    std::printf("filas copiadas a instancias: %.0f filas/s (BAS->MEM)\n", filas.Count() / copia);
    bde.CerrarBD();
    bdl.CerrarBD();
    std::filesystem::remove_all(carpeta);
    return ok && filas.Count() == filasPedidas ? 0 : 1;
}
