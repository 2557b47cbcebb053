// The database message manager: bilingual texts by group and number from the message
// table of the definitions database. Two groups are held whole in memory; other groups are
// read one message at a time and kept in a first-in, first-out cache of 500 texts.
#pragma once

#include "dll/avisos/clsTablaMensajes.h"
#include "dll/deposito/BaseDatos.h"
#include "plataforma/Coleccion.h"

#include <string>

namespace avisos
{

class clsGestorMensajes : public plataforma::Objeto
{
  public:
    static constexpr long TamanoCache = 500;

    std::string strCampoCas() const;
    void strCampoCas(const std::string& v);
    std::string strCampoEus() const;
    void strCampoEus(const std::string& v);
    std::string strCampoObjeto() const;
    void strCampoObjeto(const std::string& v);
    std::string strCampoCodigo() const;
    void strCampoCodigo(const std::string& v);
    std::string strTabla() const;
    void strTabla(const std::string& v);

    bool booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                        const std::string& p_strTablaLocal);
    bool booCargarTablaMensajes(const std::string& p_strNombre);
    std::string strMensaje(const std::string& p_strObjeto, long p_lngCodigo, const std::string& p_strIdioma);
    std::string strMensajeInmediato(const std::string& p_strObjeto, long p_lngCodigo,
                                    const std::string& p_strIdioma);

  private:
    bool booConectarServidor(const std::string& p_strBaseDatos);
    void CerrarBaseDatos();
    bool booCargarTablaObjeto(const std::string& p_strNombre, clsTablaMensajes& p_Tabla);
    std::string strClaveCache(const std::string& p_strObjeto, long p_lngCodigo,
                              const std::string& p_strIdioma) const;
    // The cached text under a key, or nullptr.
    const std::string* strBuscarCache(const std::string& p_strClave) const;
    void GuardarCache(const std::string& p_strClave, const std::string& p_strTexto);
    // SELECT * FROM the table WHERE the group field = ?1 [AND the number field = ?2].
    std::string strSelect(bool p_booConCodigo) const;

    std::string m_strCampoCas = "TXT_CAS";
    std::string m_strCampoEus = "TXT_EUS";
    std::string m_strCampoObjeto = "OBJETO";
    std::string m_strCampoCodigo = "CODIGO";
    std::string m_strTabla = "MENSAJES";
    clsTablaMensajes m_objTablaGlobal;
    clsTablaMensajes m_objTablaLocal;
    plataforma::Coleccion m_colCache;
    deposito::PBaseDatos m_dtbMensajes;
};

} // namespace avisos
