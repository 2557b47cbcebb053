// Shows the two backup windows and hands back what the user chose.
#include "dll/respaldo/DialogosCopiaQt.h"

#include "dll/respaldo/F_ELEGIR.h"
#include "dll/respaldo/F_GUARDAR.h"

namespace respaldo
{

namespace
{

// Both windows are loaded, shown modally and read back the same way.
template <class Ventana> bool booMostrar(Ventana& ventana, std::string& p_strFichero)
{
    ventana.Cargar();
    ventana.exec();
    if (!ventana.booAceptar)
        return false;
    p_strFichero = ventana.strArchivoEscogido();
    return true;
}

} // namespace

bool DialogosCopiaQt::booElegirCopiaNueva(const std::string& p_strIdioma, const std::string& p_strCarpeta,
                                          const std::string& p_strNombreDefecto, std::string& p_strFichero)
{
    F_GUARDAR ventana;
    ventana.strIdioma = p_strIdioma;
    ventana.strPathDefecto = p_strCarpeta;
    ventana.strArchivoDefecto = p_strNombreDefecto;
    return booMostrar(ventana, p_strFichero);
}

bool DialogosCopiaQt::booElegirCopiaExistente(const std::string& p_strIdioma, const std::string& p_strCarpeta,
                                              std::string& p_strFichero)
{
    F_ELEGIR ventana;
    ventana.strIdioma = p_strIdioma;
    ventana.strPathDefecto = p_strCarpeta;
    ventana.AddExtension("*.KTB", "Copia de seguridad", "Segurtasun  kopia");
    return booMostrar(ventana, p_strFichero);
}

} // namespace respaldo
