// The online-service prompt (the window F_KELTONET's logic): whether to ask, the question
// and the two login pages from an INI file, the answer, and the "do not ask again" switch.
// A page is opened only when its address is https://.
#pragma once

#include "dll/entrega/iVistaKeltonet.h"

#include <functional>
#include <string>

namespace entrega
{

class clsConexionKeltonet
{
  public:
    clsConexionKeltonet();

    bool booActivo = true;
    bool booSiPulsado = false;

    // True when the user asked for the login page; False when the prompt is switched off or
    // the user said No or closed it.
    bool booConectarKeltonet(iVistaKeltonet& p_Vista, const std::string& p_strIdioma,
                             const std::string& p_strMensajePregunta, const std::string& p_strMensajeCheck,
                             const std::string& p_strMensajeAviso,
                             const std::string& p_strFicheroConfiguracion);
    // Reads the settings and puts the texts on the view; false when the prompt is switched off.
    bool booPreparar(iVistaKeltonet& p_Vista, const std::string& p_strIdioma,
                     const std::string& p_strMensajePregunta, const std::string& p_strMensajeCheck,
                     const std::string& p_strMensajeAviso, const std::string& p_strFicheroConfiguracion);
    // The window's buttons: 0 Yes, 1 No; and its close box.
    void Pulsar(int p_intBoton);
    void CerrarVentana();

    std::string strFicheroConfiguracion() const { return m_strFichero; }
    std::string strPaginaCastellano() const { return m_strPaginaCas; }
    std::string strPaginaEuskera() const { return m_strPaginaEus; }

    // Opens an address in the browser (tests replace it); answers whether it was handed over.
    using FuncionAbrir = std::function<bool(const std::string&)>;
    static void Abridor(FuncionAbrir p_Abrir);
    // Opens the address if it is https://; any other is refused with a message.
    static bool booAbrirPagina(const std::string& p_strDireccion);

  private:
    iVistaKeltonet* m_Vista = nullptr;
    std::string m_strFichero;
    std::string m_strPregunta, m_strCheck, m_strAviso;
    std::string m_strIdioma = "C";
    std::string m_strPaginaCas, m_strPaginaEus;
    bool m_booMostrarCheck = true;
};

} // namespace entrega
