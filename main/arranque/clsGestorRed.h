// Several copies of the program on one shared working folder: each holds a numbered user slot
// file (a lock on it that the system drops when the copy ends, however it ends), keeps the lock
// database open shared or exclusive, and takes record locks as rows of its table BLOQUEOS.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "main/arranque/iBloqueos917.h"

#include <memory>
#include <string>
#include <vector>

namespace principal
{

class clsGestorRed : public iBloqueos917
{
  public:
    // Reads the network settings from the INI files of the program folders, in this order (the
    // application folder, then the data folder that holds what the program would write beside it).
    explicit clsGestorRed(std::vector<std::string> p_colCarpetasPrograma);
    // Lets go of the own locks, closes the lock database and frees the slot.
    ~clsGestorRed() override;
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;

    // What the start-up does: a slot in the working folder's users folder and the shared
    // connection to its lock database; null, after the refusal's message, when either fails.
    static std::shared_ptr<clsGestorRed> Iniciar(std::vector<std::string> p_colCarpetasPrograma,
                                                 const std::string& p_strCarpetaTrabajo);

    const std::string& strBD_RED() const { return m_strBD_RED; }
    void strBD_RED(const std::string& s) { m_strBD_RED = s; }
    // The holder of the last refused lock while it runs; empty otherwise.
    const std::string& strUsuarioenLinea() const { return m_strUsuarioenLinea; }
    void strUsuarioenLinea(const std::string& s) { m_strUsuarioenLinea = s; }
    bool booConectado() const;
    bool booActivo() const;

    // Takes a slot in the users folder (a non-empty argument replaces the configured one).
    bool booInicializar(std::string& p_strCarpetaUsuarios);
    bool booConectarAccesoCompartido() override;
    // False while another copy runs; the instance is then connected shared again.
    bool booConectarAccesoExclusivo() override;
    // True when the own user holds the lock afterwards; a refusal shows nothing (the caller
    // shows its own message).
    bool booBloquear(const std::string& p_strObjeto, const std::string& p_strValor) override;
    void Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor) override;

    // The own user name (the held slot file's name); empty while no slot is held.
    const std::string& strUsuario() const { return m_strUsuario; }
    bool booHabilitado() const { return m_booHabilitado; }
    const std::string& strFicheroIni() const { return m_strFicheroIni; }
    const std::string& strCarpetaUsuarios() const { return m_strCarpetaUsuarios; }

  private:
    std::string strRutaUsuario(const std::string& p_strFichero) const;
    bool booCrearUsuario();
    bool booAbrirFicheroUsuario(const std::string& p_strFichero);
    // p_booConservarBloqueos: the shared use taken back after a refused exclusive request,
    // the station's own locks kept.
    bool booConectar(bool p_booExclusivo, bool p_booConservarBloqueos = false);
    void Desconectar();
    void LiberarUsuario();
    void BorrarBloqueosUsuario(const std::string& p_strUsuario);
    bool booUsuarioEnLinea(const std::string& p_strUsuario);
    std::string strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    void CargarConfiguracionRed(const std::vector<std::string>& p_colCarpetas);
    bool booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    bool booBorrar(const std::string& p_strSQL, const plataforma::Coleccion& p_Parametros);

    std::string m_strBD_RED;
    std::string m_strUsuarioenLinea;
    bool m_booHabilitado = true;
    std::string m_strFicheroIni;
    std::string m_strCarpetaUsuarios;
    std::string m_strUsuario;
    int m_intFichero = -1;
    // The engine number of the last failed connection (0 after a success).
    long m_lngErrorConexion = 0;
    deposito::PBaseDatos m_dtbRed;
};

} // namespace principal
