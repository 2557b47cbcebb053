// The engine wrapper: the one class of the storage that talks to the database. It opens
// databases, builds SELECTs from name lists, reads rows into collections of texts, runs
// action statements recognising a duplicate key, runs saved queries and checks the design.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/Cursor.h"
#include "plataforma/Coleccion.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace deposito
{

class clsSGBD
{
  public:
    bool booClaveDuplicada() const;

    bool booRecuperarDatos_Extendida(BaseDatos* p_Dtb, plataforma::Coleccion& p_Campos,
                                     plataforma::Coleccion& p_Tablas, const std::string& p_strWhere,
                                     plataforma::Coleccion& p_Orden, plataforma::Coleccion& p_Datos,
                                     const std::string& p_strSQL, bool p_booIndexar,
                                     const plataforma::Coleccion* p_Parametros = nullptr);
    bool booRecuperarDatos(BaseDatos* p_Dtb, plataforma::Coleccion& p_Campos, plataforma::Coleccion& p_Tablas,
                           const std::string& p_strWhere, plataforma::Coleccion& p_Orden,
                           plataforma::Coleccion& p_Datos, const std::string& p_strSQL,
                           const plataforma::Coleccion* p_Parametros = nullptr);
    std::string strConstruirSELECT(plataforma::Coleccion& p_Campos, plataforma::Coleccion& p_Tablas,
                                   const std::string& p_strWhere, plataforma::Coleccion& p_Orden);
    bool booObtenerValores_Extendida(Cursor& p_Rs, plataforma::Coleccion& p_Campos,
                                     plataforma::Coleccion& p_Fila, bool p_booIndexar);
    bool booObtenerValores(Cursor& p_Rs, plataforma::Coleccion& p_Campos, plataforma::Coleccion& p_Fila);
    bool booConsulta(BaseDatos* p_Dtb, const std::string& p_strSQL, std::unique_ptr<Cursor>& p_Rs,
                     const plataforma::Coleccion* p_Parametros = nullptr);
    bool booAbrirBaseDatos(PBaseDatos& p_Dtb, const std::string& p_strRuta, bool p_booExclusivo,
                           bool p_booSoloLectura, bool p_booSilencioso);
    bool booValidarDiseñoBaseDatos(BaseDatos* p_Dtb, plataforma::Coleccion& p_Diseño);
    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        BaseDatos* p_Dtb, const plataforma::Coleccion* p_Parametros = nullptr);
    // The same with the values pointed at bound in order (a null pointer binds NULL).
    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        BaseDatos* p_Dtb, std::span<const plataforma::Variant* const> p_Valores);
    bool booObtenerDatosQuery(BaseDatos* p_Dtb, const std::string& p_strNombreQuery,
                              plataforma::Coleccion& p_colParametrosQuery,
                              plataforma::Coleccion& p_colResultado);

    // The number and text of the last failed execution (0 and "" after a success).
    long lngError() const { return m_lngError; }
    const std::string& strError() const { return m_strError; }
    // booEjecutarSQL in two halves (see BaseDatos::EjecutarAparte): the statement handed to the
    // connection's own thread (false when it was not: outside a transaction, or with its error
    // kept and no box), and the end of the oldest one not answered, answered and reported as
    // booEjecutarSQL does; whether that one has run; every one not answered let go.
    bool booEjecutarSQLAparte(const std::string& p_strSQL, BaseDatos* p_Dtb,
                              std::span<const plataforma::Variant* const> p_Valores);
    bool booEsperarSQLAparte(const std::string& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado, BaseDatos* p_Dtb);
    // The box of the last failed execution, as booEjecutarSQL shows it.
    void AvisarError(const std::string& p_strSQL, bool p_booMensajeSiDuplicado) const;
    // Rows changed by the last successful execution.
    long lngFilasAfectadas() const { return m_lngFilasAfectadas; }

  private:
    // One execution step with the last error and rows cleared first and recorded after; its box
    // shown, as booEjecutarSQL shows it, when p_booMensajeError.
    template <class F>
    bool booRegistrado(F&& p_Paso, const std::string& p_strSQL, bool p_booMensajeError,
                       bool p_booMensajeSiDuplicado);
    // Nothing after its box, when a name is refused.
    std::optional<std::string> strListaCampos(plataforma::Coleccion& p_Lista);
    bool booComprobarTabla(BaseDatos& p_Dtb, plataforma::Coleccion& p_Entrada);

    std::string m_strError;
    long m_lngError = 0;
    long m_lngFilasAfectadas = 0;
};

// A table, field or saved-query name as the definitions give it, optionally in square
// brackets; refused (ErrorVB 5) when it could step out of its brackets in SQL.
std::string NombreSinCorchetes(const std::string& nombre);
// The same check for code outside this library: nothing when the name is refused.
std::optional<std::string> NombreSeguro(const std::string& nombre) noexcept;

} // namespace deposito
