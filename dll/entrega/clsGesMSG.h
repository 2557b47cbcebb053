// The bilingual message table of the presentation library: every row of one database table
// read once into memory, then the text of a code in the current language.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "plataforma/Coleccion.h"

#include <string>

class QWidget;

namespace entrega
{

class clsGesMSG : public plataforma::Objeto
{
  public:
    clsGesMSG();

    std::string strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    // Entries keyed by code, each the pair of texts keyed "C" and "E".
    plataforma::PColeccion colMensajes() const { return m_colMensajes; }
    void colMensajes(plataforma::PColeccion p_col);
    std::string strCampoCodigo() const { return m_strCampoCodigo; }
    void strCampoCodigo(const std::string& v) { m_strCampoCodigo = v; }
    std::string strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(const std::string& v) { m_strCampoCas = v; }
    std::string strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(const std::string& v) { m_strCampoEus = v; }
    std::string strTabla() const { return m_strTabla; }
    void strTabla(const std::string& v) { m_strTabla = v; }

    // The query text the load runs (the names are the calling code's, never a user's).
    std::string strConsulta() const;
    bool booCargar(deposito::BaseDatos* p_Dtb);
    // The text, or "" after one box naming the code and the language.
    std::string strMensaje(const std::string& p_strCodigo);
    // Translates a window: its caption from p_strCodigoCaption (left alone when empty) and
    // the caption of every control and menu entry whose "Tag" property holds a code. A
    // control without a caption is passed over, though its code is still looked up.
    void CargarMensajes(QWidget* p_Form, std::string p_strCodigoCaption);

  private:
    std::string m_strIdioma = "C";
    plataforma::PColeccion m_colMensajes;
    std::string m_strCampoCodigo = "CODIGO";
    std::string m_strCampoCas = "DES_CAS";
    std::string m_strCampoEus = "DES_EUS";
    std::string m_strTabla = "MENSAJES";
};

} // namespace entrega
