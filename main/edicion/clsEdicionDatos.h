// The logic of an edit window over a data set (person, operation, rectification) without its
// widgets: the data set shown at load and the one saved, the change flags, the completion of
// a box just left and the rebuild of the screen from data, and Accept's read, check and save.
#pragma once

#include "main/edicion/iVistaEdicion.h"
#include "main/modelo/clsModelo917.h"

namespace principal
{

class clsEdicionDatos
{
  public:
    explicit clsEdicionDatos(iVistaEdicion& p_Vista) : m_Vista(p_Vista) {}
    virtual ~clsEdicionDatos() = default;
    clsEdicionDatos(const clsEdicionDatos&) = delete;
    clsEdicionDatos& operator=(const clsEdicionDatos&) = delete;

    plataforma::Coleccion Datos;
    // The data set as saved; nullptr while nothing was saved.
    plataforma::PColeccion DatosGrabados;
    std::string strIdioma = "C";

    // Box i's text changed / box i was left (its completion, then the rebuild when changed).
    void CajaCambiada(int i);
    void CajaDejada(int i);
    // Reads the screen, checks (the first error's field takes the focus) and saves; true when
    // saved, DatosGrabados then holding what was saved.
    bool booAceptar();
    bool booCambios() const { return m_booCambios; }

    // An instance of a data set (ErrorVB 91 when missing), one value as text, one text stored
    // under the object's definition.
    static plataforma::PColeccion Instancia(const plataforma::Coleccion& p_Datos,
                                            const std::string& p_strClave);
    static std::string Valor(const plataforma::Coleccion& p_Datos, const std::string& p_strClave,
                             const std::string& p_strPropiedad);
    // One of the program's code lists (countries, keys, periods, provinces...) by its name.
    static const plataforma::Coleccion& Lista(const std::string& p_strNombre);
    static void Asignar(plataforma::Coleccion& p_Datos, const std::string& p_strClave,
                        const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        const plataforma::Variant& p_Valor);

  protected:
    virtual void PasarPantallaMemoria(plataforma::Coleccion& p_Datos) = 0;
    virtual void PasarMemoriaPantalla(plataforma::Coleccion& p_Datos) = 0;
    // The entity's check of the data set; p_strObjeto and p_strProp name the first error's field.
    virtual bool booValidar(plataforma::Coleccion& p_Datos, std::string& p_strObjeto,
                            std::string& p_strProp) = 0;
    virtual bool booGuardar(plataforma::Coleccion& p_Datos) = 0;
    // What leaving box i completes, before the rebuild.
    virtual void CompletarCaja(int i) = 0;
    // What a change of box i marks besides the change flags.
    virtual void MarcarCambio(int) {}

    // PasarPantallaMemoria into a new data set, then shown.
    void Reconstruir();
    // Message text of the group and number in the window's language.
    std::string Mensaje(const std::string& p_strGrupo, long p_lngNumero) const;

    iVistaEdicion& m_Vista;
    clsModelo917 m_Modelo;
    bool m_booNuevo = false;
    bool m_booCambioPendiente = false;
    bool m_booCambios = false;
};

} // namespace principal
