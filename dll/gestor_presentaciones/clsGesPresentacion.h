// The presentation manager: the shared state of one presentation (language, error tree,
// message table) and the meeting point with the print module, which it starts with an argument
// list, waits for and judges by its exit status and its error file.
#pragma once

#include "dll/gestor_presentaciones/clsArbolErrores.h"
#include "dll/gestor_presentaciones/clsGesMSG.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace entrega
{

class clsGesPresentacion
{
  public:
    // What the print module is told through its parameter file.
    struct ParametrosImpresion {
        long lngCopiasInteresado = 0;
        long lngCopiasAdministracion = 0;
        std::string strImpresora;
        std::string strIdioma = "C";
        std::string strFicheroDatos;
        std::string strFicheroErrores;
        std::string strFicheroInternet;
    };

    // How the print module's error file turned out.
    enum class EstadoErrores { Limpio, Grave, Ausente, Vacio, Ilegible, SinFormato };

    clsGesPresentacion();

    std::string strNombre() const { return m_strNombre; }
    void strNombre(const std::string& v) { m_strNombre = v; }
    std::string strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    std::string strCaption() const { return m_strCaption; }
    void strCaption(const std::string& v) { m_strCaption = v; }
    std::string strBD() const { return m_strBD; }
    void strBD(const std::string& v) { m_strBD = v; }
    std::string strConsulta() const { return m_strConsulta; }
    void strConsulta(const std::string& v) { m_strConsulta = v; }
    bool booExclusivo() const { return m_booExclusivo; }
    void booExclusivo(bool v) { m_booExclusivo = v; }
    std::string strFicConfiguracion() const { return m_strFicConfiguracion; }
    void strFicConfiguracion(const std::string& v) { m_strFicConfiguracion = v; }
    clsGesMSG& objGestorMensajes() { return m_objGestorMensajes; }
    clsArbolErrores& objArbolErrores() { return m_objArbolErrores; }

    // Releases what the visit held; a second call does nothing.
    void Cerrar();
    // True when every row holds the same value of the field (blanks around and case aside).
    bool booComprobarCampoComun(const std::string& p_strCampo,
                                const plataforma::Coleccion& p_colDeclaraciones);

    // Writes the print module's parameter file, key by key in the order the module expects.
    bool booEscribirParametros(const std::string& p_strFichero, const ParametrosImpresion& p_Parametros);
    // Starts the program and waits for its end while windows repaint. True only when it ran and
    // exited with status 0; otherwise the user is told why.
    bool booLlamarModuloImpresion(const std::string& p_strPrograma,
                                  const std::vector<std::string>& p_argumentos);
    // Reads the error file through the error record format of the definitions file.
    EstadoErrores ExaminarFicheroErrores(const std::string& p_strFicheroErrores,
                                         const std::string& p_strFicheroFormatos) const;
    // One print run from start to judgement: the program with the parameter file as its argument,
    // then its error file. True only for exit status 0 and an error file with entries but no
    // serious one; an error file with a serious entry is shown, any other failure is told.
    bool booEjecutarModuloImpresion(const std::string& p_strPrograma,
                                    const std::string& p_strFicheroParametros,
                                    const std::string& p_strFicheroErrores,
                                    const std::string& p_strFicheroFormatos);
    // Shows the lines of a text file (the view set with VistaFichero; without one, a message box).
    void booMostrarFichero(const std::string& p_strFichero);

    // The Internet file's path in p_strRuta: exercise, periodicity, period, "i" with the tax id for
    // one declaration or "c" with the first free counter for several, the form as extension.
    // Values out of range are told and replaced; "" when no collective name is free.
    std::string strNombreFicheroInternet(int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                         int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                         const std::string& p_strNif, const std::string& p_strModelo,
                                         const std::string& p_strRuta) const;

    using FuncionVistaFichero =
        std::function<void(const std::string& p_strFichero, const std::vector<std::string>&)>;
    void VistaFichero(FuncionVistaFichero p_Vista) { m_VistaFichero = std::move(p_Vista); }

  private:
    std::string Texto(const std::string& p_strCastellano, const std::string& p_strEuskera) const;
    void Avisar(const std::string& p_strTexto) const;

    std::string m_strNombre = "PRESENTACION";
    std::string m_strIdioma = "C";
    std::string m_strCaption;
    std::string m_strBD;
    std::string m_strConsulta;
    bool m_booExclusivo = false;
    std::string m_strFicConfiguracion;
    clsGesMSG m_objGestorMensajes;
    clsArbolErrores m_objArbolErrores;
    FuncionVistaFichero m_VistaFichero;
    bool m_booCerrado = false;
    bool m_booModuloIniciado = false; // whether the last launch started the program
};

} // namespace entrega
