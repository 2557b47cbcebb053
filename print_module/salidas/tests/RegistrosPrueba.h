// Stand-ins for the record objects the outputs read, for the tests and the benchmarks: values
// and records set by hand.
#pragma once

#include "print_module/salidas/iDeclaracion.h"
#include "print_module/salidas/iPresentador.h"

#include <string>
#include <vector>

namespace prueba
{

class PresentadorPrueba : public modimp::iPresentador
{
  public:
    plataforma::Coleccion& colValores() override { return valores; }
    const std::vector<std::string>& colRegistros() const override { return registros; }
    std::string strReferencia() const override { return {}; }
    std::string strFicheroDisco() const override { return disco; }
    int64_t lngLongitudDisco() const override { return longitud; }
    std::vector<rumbo::TramoDisco> colPartesDisco() const override { return partes; }

    plataforma::Coleccion valores;
    std::vector<std::string> registros;
    std::string disco; // a work file that opens with the first record, `longitud` bytes
    int64_t longitud = -1;
    std::vector<rumbo::TramoDisco> partes; // its part files, when it is a folder of them
};

class DeclarantePrueba : public modimp::iDeclarante
{
  public:
    plataforma::Coleccion& colValores() override { return valores; }
    int32_t lngEjercicio() const override { return ejercicio; }

    plataforma::Coleccion valores;
    int32_t ejercicio = 0;
};

class DeclaracionPrueba : public modimp::iDeclaracion
{
  public:
    modimp::iDeclarante& objDeclarante() override { return declarante; }
    std::string strReferencia() const override { return referencia; }
    int32_t intNumeroDeclaracion() const override { return numero; }
    std::string strFicheroDisco() const override { return disco; }
    int64_t lngInicioDisco() const override { return inicio; }
    int64_t lngLongitudDisco() const override { return longitud; }
    std::string strFicheroPDF() const override { return pdf; }
    int32_t lngTotalOperadores() const override { return operadores; }
    void Terminar() override { terminada = true; }

    DeclarantePrueba declarante;
    std::string referencia, disco, pdf;
    int64_t inicio = 0, longitud = -1; // its stretch of `disco`; -1: the whole file
    int32_t numero = 1;
    int32_t operadores = 0;
    bool terminada = false;
};

} // namespace prueba
