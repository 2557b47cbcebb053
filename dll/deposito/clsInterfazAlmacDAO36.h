// The storage object: the main program's door to one database. It holds the open database
// and the engine wrapper, and answers the storage contract that the object manager, the SQL
// generator and the screen manager call, with statements in text form or with bound values.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/clsSGBD.h"
#include "plataforma/Coleccion.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <functional>
#include <span>
#include <string>

namespace deposito
{

class clsInterfazAlmacDAO36 : public plataforma::iInterfazAlmacenamiento, public plataforma::Objeto
{
  public:
    PBaseDatos Dtb() const;
    void Dtb(PBaseDatos p_Dtb);

    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // The same with the values of the statement's ? placeholders bound in order.
    bool booEjecutarSQL(const std::string& p_strSQL, const plataforma::Coleccion& p_Parametros,
                        bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // The same with the values pointed at bound in order (a null pointer binds NULL): for a
    // caller that keeps its values where they stand instead of in a collection.
    bool booEjecutarSQL(const std::string& p_strSQL, std::span<const plataforma::Variant* const> p_Valores,
                        bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // The last one in two halves: started on the connection's own thread, and its end (see
    // clsSGBD::booEjecutarSQLAparte).
    bool booEjecutarSQLAparte(const std::string& p_strSQL,
                              std::span<const plataforma::Variant* const> p_Valores);
    bool booEsperarSQLAparte(const std::string& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado);
    long lngPendientesAparte() const;
    bool booHayTerminadaAparte() const;
    void DescartarAparte();
    bool booClaveDuplicada() const;
    bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    bool booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                         bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                         const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                         const std::string& p_strTabla, plataforma::Coleccion& p_Listas);
    bool booRecuperarDatosSQL(const std::string& p_strSQL, plataforma::Coleccion& p_Datos,
                              bool p_booIndexar = false) override;
    bool booRecuperarDatosSQL(const std::string& p_strSQL, const plataforma::Coleccion& p_Parametros,
                              plataforma::Coleccion& p_Datos, bool p_booIndexar = false) override;
    bool booObtenerDatosQuery(std::string& p_strNombreQuery, plataforma::Coleccion& p_colParametrosQuery,
                              plataforma::Coleccion& p_colResultado);
    bool booRecuperarDatos(plataforma::Coleccion& p_Campos, plataforma::Coleccion& p_Tablas,
                           plataforma::Coleccion& p_Opciones, plataforma::Coleccion& p_CamposOrdenacion,
                           plataforma::Coleccion& p_Datos) override;
    void CerrarBD();
    bool booValidarDiseñoBaseDatos(plataforma::Coleccion& p_Diseño);
    bool booCargarColeccion(plataforma::Coleccion& p_Col, std::string& p_strSQL, long p_lngMaximo);

    // Several statements of one save, all or nothing: item i of p_Parametros (a collection,
    // or empty) holds the values of statement i. A failure undoes the statements before it.
    // p_colFilas, when given, receives the rows each statement changed (0: an UPDATE or
    // DELETE that met no record).
    bool booEjecutarTransaccion(const plataforma::Coleccion& p_SQL, const plataforma::Coleccion& p_Parametros,
                                bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                                plataforma::Coleccion* p_colFilas = nullptr);
    // For callers that group many statements themselves (bulk loads).
    bool booComenzarTransaccion();
    bool booConfirmarTransaccion();
    void DeshacerTransaccion();
    // Rows changed by the last successful execution: 0 tells an UPDATE or DELETE that met no row.
    long lngFilasAfectadas() const;

  private:
    // The WHERE text with ? placeholders, and the values bound to them in p_Valores.
    std::string strConstruirWhere(plataforma::Coleccion& p_Opciones, plataforma::Coleccion& p_Valores,
                                  bool& p_booOk);
    // One step of a transaction on the held database, its failure shown in the save box.
    bool booEnTransaccion(const std::function<void(BaseDatos&)>& p_Paso);
    bool booCrearLista(plataforma::Coleccion& p_Especificacion, bool p_booCodigoNumerico,
                       plataforma::Coleccion& p_Lista);

    PBaseDatos m_Dtb;
    clsSGBD m_SGBD;
};

} // namespace deposito
