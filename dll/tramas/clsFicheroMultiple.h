// A container that keeps several files in one: each member is a header line (its size,
// name and description as a brace list) followed by its bytes. Creates, opens, appends
// to, lists and unpacks containers; unpacking writes only inside the target folder.
#pragma once

#include "plataforma/Coleccion.h"

#include <string>

namespace tramas
{

class clsFicheroMultiple
{
  public:
    bool booCrear(const std::string& p_strFichero);
    bool booAbrir(const std::string& p_strFichero);
    void Cerrar();
    bool booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion);
    bool booExtraerFichero(long p_lngFichero, std::string& p_strNuevaRuta,
                           const std::string& p_strNuevoNombre);
    const std::string& strNombre() const { return m_nombre; }
    long lngItemNumero() const;
    std::string strItemNombre(long p_lngIndice) const;
    std::string strItemDescripcion(long p_lngIndice) const;
    long lngItemPosicion(long p_lngIndice) const;
    long lngItemTamaño(long p_lngIndice) const;

  private:
    bool booCargarIndice();
    const plataforma::Coleccion* Entrada(long indice) const;

    std::string m_nombre;
    plataforma::Coleccion m_indice;
};

} // namespace tramas
