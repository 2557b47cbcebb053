// The print module's error collection and error file. Error items (`ErrorModuloImpresion`:
// CORRELATIVO, CODIGO, TIPO, DESCRIPCION, REFERENCIA) are collected by the caller and appended
// to the error file as fixed-width records of format "ERROR", long descriptions cut over
// continuation lines, through the record format engine. The main program fails the
// presentation on any "GRV" line.
#pragma once

#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ajustes
{

class ClsGestorErrores
{
  public:
    // Starts with the shipped error layout loaded, so that a failure before the definition
    // file is read still reaches the error file.
    ClsGestorErrores();

    std::string strCodigoErroresEjecucion() const;
    void strCodigoErroresEjecucion(const std::string& p_strCodigo);
    std::string strFicheroErrores() const;
    void strFicheroErrores(const std::string& p_strFichero);

    bool booInicializar(const std::string& p_strFichero);
    // Appends the items in order; stops at the first item that fails.
    bool booGrabarListaErrores(plataforma::Coleccion& p_Errores);
    // One serious execution error (serial number 0, kind "GRV") for a failure of the whole run.
    bool booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef);
    bool booGrabarError(plataforma::Coleccion& p_Errores);
    bool booActualizarColeccionErrores(int32_t p_intNumeroDeclaracion, const std::string& p_strCodigo,
                                       const std::string& p_strTipo, const std::string& p_strDescripcion,
                                       const std::string& p_strReferencia,
                                       plataforma::Coleccion& p_colErrores);

  private:
    bool booEscribirError(std::FILE* p_intFichero, plataforma::Coleccion& p_Error);
    void DescomponerDescripcion(const std::string& p_strDescripcion, std::vector<std::string>& p_colTrozos);
    bool booEscribirLinea(std::FILE* p_intFichero, const std::string& p_strLinea);
    // Opens the error file for appending, runs the writer, closes; "Grabar Error" on failure.
    template <class F> bool booConFichero(F escribir);
    // Loads the built-in copy of the shipped layout through a private work file.
    bool booCargarDisenoIncorporado();
    // Format "ERROR" is there with the two fields the writer and the main program need.
    bool booDisenoUtilizable() const;

    std::string m_strCodigoErroresEjecucion;
    std::string m_strFicheroErrores;
    tramas::clsProcesadorFicheros m_objProcesador;
};

} // namespace ajustes
