// Renders 1,000,000 amounts and 1,000,000 dates from memory to their record-file texts through
// the object definition, reads the texts back into memory, checks the round trip and prints the
// values per second of each direction.
#include "dll/conversiones/FuncConversionYColecciones.h"
#include "dll/gestor_objetos/clsDefinicionObjeto.h"
#include "plataforma/Coleccion.h"
#include "plataforma/Fecha.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace conversiones;
using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

namespace
{
constexpr int N = 1000000;

void Propiedad(moldes::clsDefinicionObjeto& d, const char* campo, const char* tipo, const char* tipoDato)
{
    const char* f[22] = {"BANCO", "1", campo,    "", "", tipo, "", "",  "10", "",  "1",
                         "0",     "",  tipoDato, "", "", "0",  "", "0", "",   "0", ""};
    Coleccion fila;
    for (const char* v : f)
        fila.Add(std::string(v));
    d.booCargarPropiedad(fila);
}

double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void Imprimir(const char* que, double s)
{
    std::printf("%-28s %8.3f s  %12.0f values/s\n", que, s, N / s);
}
} // namespace

int main()
{
    moldes::clsDefinicionObjeto def;
    def.strNombreObjeto("BANCO");
    Propiedad(def, "IMPORTE", "CUR", "IMPORTE");
    Propiedad(def, "FECHA", "STR", "FECHA");

    std::mt19937_64 azar(917);
    std::uniform_int_distribution<int64_t> importes(-99999999999999, 99999999999999);
    std::uniform_int_distribution<int> dias(0, 36500);
    std::vector<Currency> memoriaImportes(N);
    std::vector<std::string> memoriaFechas(N);
    const plataforma::Fecha base = *plataforma::Fecha::desdeYMD(1951, 1, 1);
    for (int i = 0; i < N; ++i) {
        memoriaImportes[i] = Currency::desdeDiezMilesimas(importes(azar) * 100); // two decimals
        memoriaFechas[i] = base.sumarDias(dias(azar)).aTexto("dd/mm/yyyy");
    }

    Coleccion instancia;
    instancia.Add(Currency(), "IMPORTE");
    instancia.Add(std::string(), "FECHA");
    Variant& importe = instancia.Item("IMPORTE");
    Variant& fecha = instancia.Item("FECHA");
    std::vector<std::string> ficImportes(N), ficFechas(N);

    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < N; ++i) {
        importe = memoriaImportes[i];
        ficImportes[i] = def.strValorFIC("IMPORTE", instancia);
    }
    const double sImporteFIC = Segundos(t);

    t = std::chrono::steady_clock::now();
    for (int i = 0; i < N; ++i) {
        fecha = memoriaFechas[i];
        ficFechas[i] = def.strValorFIC("FECHA", instancia);
    }
    const double sFechaFIC = Segundos(t);

    // Record-file texts back into memory: the amount's full stop is the decimal point, the date
    // YYYYMMDD is read as a day-month-year text.
    long errores = 0;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < N; ++i) {
        if (curImportePAN_MEM(strPuntoAComa(ficImportes[i]), 2) != memoriaImportes[i])
            ++errores;
    }
    const double sImporteMEM = Segundos(t);

    t = std::chrono::steady_clock::now();
    for (int i = 0; i < N; ++i) {
        const std::string& f = ficFechas[i];
        if (strNormalizarFecha(f.substr(6, 2) + "/" + f.substr(4, 2) + "/" + f.substr(0, 4)) !=
            memoriaFechas[i])
            ++errores;
    }
    const double sFechaMEM = Segundos(t);

    Imprimir("amounts MEM->FIC", sImporteFIC);
    Imprimir("dates   MEM->FIC", sFechaFIC);
    Imprimir("amounts FIC->MEM", sImporteMEM);
    Imprimir("dates   FIC->MEM", sFechaMEM);
    const double total = sImporteFIC + sFechaFIC + sImporteMEM + sFechaMEM;
    std::printf("%-28s %8.3f s  %12.0f values/s\n", "all four (4,000,000 values)", total, 4.0 * N / total);
    std::printf("round-trip mismatches: %ld\n", errores);
    return errores == 0 ? 0 : 1;
}
